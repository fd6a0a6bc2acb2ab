#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/fault.h"
#include "platform/input.h"
#include "platform/read_number.h"
#include "platform/screenshot.h"
#include "platform/upper_case.h"

namespace quarlton {

namespace {

constexpr std::string_view kButtonNames = " UP DOWN LEFT RIGHT A B X Y LB RB RT START BACK ";

// The count of empty answers still owed after a WAIT item: n - 1, rounded
// half to even; counts beyond the 16-bit range are held at its ends.
int16_t waitCount(std::string_view text) {
    const double n = readNumber(text) - 1.0;
    if (std::isnan(n)) return 0;
    return static_cast<int16_t>(std::clamp(std::nearbyint(n), -32768.0, 32767.0));
}

}  // namespace

// One request for a key from the script. Brace items:
//   {L} {R} {U} {D} arrows, {CR} Enter, {PAD name} a controller button,
//   {SHOT name} saves the screen as name.png, {WAIT n} n empty answers.
// A "{" that is never closed makes the rest of the script its item text, and
// the script ends with that item. {SHOT} without a name saves "screenshot.png".
std::string SCRIPTKEY(Platform& p) {
    if (p.SKIPN >= 1) {
        --p.SKIPN;
        return "";
    }
    const std::string& script = p.SCRIPT;
    for (;;) {
        const size_t at = static_cast<size_t>(p.SCRIPTP - 1);
        if (p.SCRIPTP < 1 || at >= script.size()) throw ProgramEnd{0};
        if (script[at] != '{') {
            p.SCRIPTP += 1;
            return std::string(1, script[at]);
        }
        const size_t close = script.find('}', at);
        const size_t end = close == std::string::npos ? script.size() : close;
        const std::string item = script.substr(at + 1, end - at - 1);
        p.SCRIPTP = static_cast<int32_t>(end) + 2;

        const std::string head = upperCase(std::string_view(item).substr(0, 4));
        const std::string_view rest5 = item.size() > 4 ? std::string_view(item).substr(4) : "";
        const std::string_view rest6 = item.size() > 5 ? std::string_view(item).substr(5) : "";
        if (head == "L") return kKeyLeft;
        if (head == "R") return kKeyRight;
        if (head == "U") return kKeyUp;
        if (head == "D") return kKeyDown;
        if (head == "CR") return "\r";
        if (head == "PAD ") {
            const int16_t button = PADID(std::string(rest5));
            if (button != 0) return padEvent(button);
        } else if (head == "SHOT") {
            const std::string name = rest6.empty() ? "screenshot" : std::string(rest6);
            writePng(p.canvas.screen(), name + ".png");
        } else if (head == "WAIT") {
            p.SKIPN = waitCount(rest6);
            return "";
        }
        // Anything else is used up without a key; read on.
    }
}

int16_t PADID(const std::string& name) {
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return 0;
    const size_t last = name.find_last_not_of(' ');
    const std::string key =
        " " + upperCase(std::string_view(name).substr(first, last - first + 1)) + " ";
    const size_t at = kButtonNames.find(key);
    if (at == std::string_view::npos) return 0;
    return static_cast<int16_t>(
        std::count(kButtonNames.begin(), kButtonNames.begin() + at + 1, ' '));
}

}  // namespace quarlton
