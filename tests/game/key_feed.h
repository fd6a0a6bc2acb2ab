#pragma once

#include <string>

#include "platform/fault.h"
#include "platform/headless_backend.h"

namespace quarlton::testing {

// Thrown when the game asks for a key after the test's keys are used up.
struct OutOfKeys {};

// A headless backend that hands out its keys only from a given moment on
// (so a title page that ends by itself does not eat them) and ends the run
// when they are used up, instead of waiting for ever.
class KeyFeed : public HeadlessBackend {
public:
    std::string readKey() override {
        if (nowMs < keysFromMs) return "";
        if (keys.empty()) throw OutOfKeys{};
        return HeadlessBackend::readKey();
    }
    double keysFromMs = 0;
};

// Runs `body` until the program ends or the keys run out.
template <typename Body>
void runUntilEnd(Body body) {
    try {
        body();
    } catch (const ProgramEnd&) {
    } catch (const OutOfKeys&) {
    }
}

}  // namespace quarlton::testing
