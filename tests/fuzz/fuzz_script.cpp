// Any text as QUARLTON_SCRIPT, read key by key as the game reads it, until
// it runs out. Screenshot names lose their slashes, so that every picture
// the script asks for lands in the scratch folder.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "platform/fault.h"
#include "platform/headless_backend.h"
#include "platform/input.h"
#include "platform/layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quarlton;
    static const bool inScratch = ::chdir(fuzz::scratchFolder().c_str()) == 0;
    if (!inScratch) std::abort();
    std::string script = fuzz::variableText(data, size);
    std::replace(script.begin(), script.end(), '/', '_');

    HeadlessBackend backend;
    Platform p(backend);
    p.env = [&](const std::string& name) { return name == "QUARLTON_SCRIPT" ? script : ""; };
    INPUTINIT(p);
    GFXINIT(p, -1);
    try {
        for (int request = 0; request < 100000; ++request) KEYIN(p);
    } catch (const ProgramEnd&) {
    }
    fuzz::clearScratchFolder();
    return 0;
}
