// Any bytes as the sprite library: loaded, or a fault naming it, and
// nothing else.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "platform/fault.h"
#include "platform/headless_backend.h"
#include "platform/sprites.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quarlton;
    fuzz::writeScratchFile("QUARLTON.LBR", data, size);
    HeadlessBackend backend;
    Platform p(backend);
    p.DATADIR = fuzz::scratchFolder();
    try {
        LOADSPRITES(p);
    } catch (const Fault&) {
    }
    return 0;
}
