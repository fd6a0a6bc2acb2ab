// Any bytes as the saved game, restored with "R" on the street and then
// played: a restore the game accepts never leads to a fault in the turns
// that follow. The input is the save file, then a NUL byte and the keys to
// play after the restore (each byte picks one key; the first also picks
// the layout); without a NUL byte a fixed walk into the shaft and down is
// played.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "game/files/data_file.h"
#include "game/globals.h"
#include "game/mine/mine.h"
#include "game/turn_loop.h"
#include "game/view/view.h"
#include "platform/fault.h"
#include "platform/headless_backend.h"
#include "platform/input.h"
#include "platform/layout.h"

namespace {

constexpr char kKeys[] = "2468TBYDPQHE";
constexpr size_t kMostKeys = 64;
const std::string kDefaultKeys = "66666B22228888T4444222266662222";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quarlton;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.rfind('\0');
    const std::string saved = input.substr(0, split);
    std::string keys = kDefaultKeys;
    bool wide = true;
    if (split != std::string::npos) {
        keys.clear();
        for (size_t i = split + 1; i < input.size() && keys.size() < kMostKeys; ++i)
            keys += kKeys[static_cast<uint8_t>(input[i]) % (sizeof kKeys - 1)];
        wide = split + 1 >= input.size() || (input[split + 1] & 0x80) == 0;
    }
    fuzz::writeScratchFile(kSaveFileName, reinterpret_cast<const uint8_t*>(saved.data()),
                           saved.size());

    HeadlessBackend backend;
    Game g(backend);
    g.P.DATADIR = fuzz::scratchFolder();
    const std::string script = "R" + keys;
    g.P.env = [&](const std::string& name) {
        if (name == "QUARLTON_SCRIPT") return script;
        return name == "QUARLTON_TIME" ? std::string("12:00:00") : std::string();
    };
    INPUTINIT(g.P);
    GFXINIT(g.P, wide ? -1 : 0);
    MAKEFIGURES(g);
    setStartingValues(g);
    READSURFACE(g);
    MAKEMINE(g);
    DRAWVIEW(g);
    try {
        TURNLOOP(g);
    } catch (const ProgramEnd&) {
    } catch (const Fault& fault) {
        std::fprintf(stderr, "fault after the restore: %s\n", fault.what());
        std::abort();
    }
    fuzz::clearScratchFolder();
    return 0;
}
