#include <cmath>
#include <string>

#include "game/view/view.h"
#include "platform/text_screen.h"

namespace quarlton {

namespace {

constexpr int kShownSlots = 10;

// The box scrolls up one line: the oldest line leaves, slot 10 takes `line`.
void pushLine(Game& g, const std::string& line) {
    for (int slot = 1; slot <= kShownSlots; ++slot) {
        g.MSGL[slot] = g.MSGL[slot + 1];
        g.MSGC[slot] = g.MSGC[slot + 1];
    }
    g.MSGL[kShownSlots] = line;
    g.MSGC[kShownSlots] = g.MSCOL;
}

}  // namespace

void SHOWMESSAGE(Game& g) {
    // Each ";" closes a line; whatever follows the last one is dropped.
    std::string line;
    for (const char ch : g.MS) {
        if (ch == ';') {
            pushLine(g, line);
            line.clear();
        } else {
            line += ch;
        }
    }
    DRAWMESSAGES(g);
}

void DRAWMESSAGES(Game& g) {
    // Nothing is blanked: every line of the game is ten characters and
    // covers the one before it.
    TextScreen& text = g.P.text;
    for (g.CC = 1; g.CC <= kShownSlots; g.CC += 1) {
        const int slot = static_cast<int>(g.CC);
        text.setColour(static_cast<int>(std::nearbyint(g.MSGC[slot])));
        text.locate(slot + 12, g.P.HX);
        text.print(g.MSGL[slot]);
    }
}

}  // namespace quarlton
