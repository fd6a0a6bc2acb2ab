#include <filesystem>
#include <system_error>

#include "platform/sprites.h"

namespace quarlton {

namespace {
constexpr char kLibraryName[] = "QUARLTON.LBR";

// Game paths are UTF-8 on every system.
std::filesystem::path fileSystemPath(const std::string& path) {
    return std::u8string(path.begin(), path.end());
}
}  // namespace

void INITDATADIR(Platform& p) {
    p.DATADIR = p.programFolder;
    // The game's files live beside the program only when the library does; a
    // folder of that name is not the library.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileSystemPath(p.DATADIR + kLibraryName), ec))
        p.DATADIR.clear();
}

std::string DATAPATH(const Platform& p, const std::string& name) { return p.DATADIR + name; }

}  // namespace quarlton
