// Any text as QUARLTON_TIME: every reading of the time of day, and the
// reseeding from it, works for each of several readings a second apart.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/headless_backend.h"
#include "platform/random_time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quarlton;
    const std::string time = fuzz::variableText(data, size);
    HeadlessBackend backend;
    Platform p(backend);
    p.env = [&](const std::string& name) { return name == "QUARLTON_TIME" ? time : ""; };
    for (int reading = 0; reading < 5; ++reading) {
        QRANDOMIZE(p, secondsField(QTIME(p)) * 10);
        QRND(p);
        backend.advanceMs(1000);
    }
    return 0;
}
