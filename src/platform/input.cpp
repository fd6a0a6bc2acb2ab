#include "platform/input.h"

#include "platform/pad.h"
#include "platform/pad_menu.h"
#include "platform/upper_case.h"

namespace quarlton {

std::string padEvent(int button) { return std::string(1, '\xFF') + static_cast<char>(button); }

bool isPadEvent(const std::string& key) { return key.size() == 2 && key[0] == '\xFF'; }

void INPUTINIT(Platform& p) {
    p.SCRIPT = p.env("QUARLTON_SCRIPT");
    p.SCRIPTP = 1;
    p.SCRIPTPAD = upperCase(p.SCRIPT).find("{PAD") != std::string::npos ? -1 : 0;
    p.PADIDX = -1;
}

std::string INPUTNEXT(Platform& p) {
    // A script replaces the keyboard and the controller for the whole run.
    if (!p.SCRIPT.empty()) return SCRIPTKEY(p);
    std::string key = p.backend.readKey();
    if (!key.empty()) return key;
    const int16_t button = PADPOLL(p);
    if (button != 0) return padEvent(button);
    return "";
}

std::string KEYIN(Platform& p) {
    std::string key = INPUTNEXT(p);
    if (isPadEvent(key)) {
        return PADKEY(p, static_cast<int16_t>(static_cast<unsigned char>(key[1])));
    }
    return key;
}

namespace {

// Looks at `source` until it gives a key: the first look at once, then one
// limiter pass before each further look.
std::string waitFor(Platform& p, std::string (*source)(Platform&)) {
    for (;;) {
        // Let the window hand over keys typed since the last look.
        p.backend.pumpEvents();
        std::string key = source(p);
        if (!key.empty()) return key;
        limiterPass(p);
    }
}

}  // namespace

std::string WAITKEY(Platform& p) { return waitFor(p, KEYIN); }

std::string INPUTWAIT(Platform& p) { return waitFor(p, INPUTNEXT); }

void IDLE(Platform& p) { limiterPass(p); }

}  // namespace quarlton
