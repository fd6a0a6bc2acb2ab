#include "platform/game_file_io.h"
#include "platform/sprites.h"

namespace quarlton {

namespace {
constexpr char kLibraryName[] = "QUARLTON.LBR";

}  // namespace

void INITDATADIR(Platform& p) {
    p.DATADIR = p.programFolder;
    // The game's files live beside the program only when the library does; a
    // folder of that name is not the library.
    if (!GameFile(p.DATADIR + kLibraryName).isRegular()) p.DATADIR.clear();
}

std::string DATAPATH(const Platform& p, const std::string& name) { return p.DATADIR + name; }

}  // namespace quarlton
