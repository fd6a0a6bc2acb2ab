#include "platform/game_file_io.h"
#include "platform/sprites.h"

namespace quarlton {

namespace {
constexpr char kLibraryName[] = "QUARLTON.LBR";

// Paths here use "/" between folders, so the program's folder ends at the last one.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

void INITDATADIR(Platform& p) {
    p.DATADIR = folderOf(p.programPath);
    // The game's files live beside the program only when the library does; a
    // folder of that name is not the library.
    if (!isRegularFile(p.DATADIR + kLibraryName)) p.DATADIR.clear();
}

std::string DATAPATH(const Platform& p, const std::string& name) { return p.DATADIR + name; }

}  // namespace quarlton
