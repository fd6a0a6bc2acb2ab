// Any bytes as the score file, at the end of a game that enters the table:
// the table is read, shown and written back, or the page says it cannot be
// read, and nothing else. A table the game could read and wrote back reads
// again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "game/files/data_file.h"
#include "game/files/field_reader.h"
#include "game/globals.h"
#include "game/screens/screens.h"
#include "platform/fault.h"
#include "platform/headless_backend.h"
#include "platform/input.h"
#include "platform/layout.h"

namespace {

bool readsAsATable(quarlton::Platform& p) {
    using namespace quarlton;
    try {
        FieldReader in(DataFile(p, kScoreFileName).read(), kScoreFileName);
        for (int field = 0; field < 10; ++field) {
            in.single();
            in.name();
            in.single();
        }
    } catch (const Fault&) {
        return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quarlton;
    fuzz::writeScratchFile(kScoreFileName, data, size);
    HeadlessBackend backend;
    Game g(backend);
    g.P.DATADIR = fuzz::scratchFolder();
    g.P.env = [](const std::string& name) {
        return name == "QUARLTON_SCRIPT" ? std::string("Pat{CR} ") : std::string();
    };
    INPUTINIT(g.P);
    GFXINIT(g.P, -1);
    const bool readable = readsAsATable(g.P);
    g.BANK = 1500;
    try {
        HIGHSCORES(g);
    } catch (const ProgramEnd&) {
    }
    if (readable && !readsAsATable(g.P)) std::abort();
    return 0;
}
