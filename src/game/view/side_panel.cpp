#include <string>

#include "game/view/view.h"
#include "platform/sprites.h"
#include "platform/text_screen.h"

namespace quarlton {

namespace {

// A label and then a number, each an item of its own, as the panel has
// always printed them.
void printLabelled(TextScreen& text, int row, int column, const std::string& label, float value) {
    text.locate(row, column);
    text.print(label);
    text.print(numberWithBlank(value));
}

// The money picture is written without the fit test: a text too long for
// the row runs on into the next one instead of moving there whole.
void printRunningOn(TextScreen& text, const std::string& s) {
    for (char ch : s) text.print(std::string(1, ch));
}

}  // namespace

void SHOWSTATUS(Game& g) {
    TextScreen& text = g.P.text;
    const int hx = g.P.HX;
    text.setColour(8);
    printLabelled(text, 2, hx, "PT: ", g.PT);
    text.setColour(14);
    printLabelled(text, 3, hx, "AU: ", g.AU);
    text.setColour(15);
    printLabelled(text, 4, hx, "AG: ", g.AG);
    text.setColour(g.HEALTH > 20 ? 9 : 12);
    text.locate(6, hx);
    text.print("Health %");
    text.locate(7, hx);
    text.print(numberWithBlank(g.HEALTH));
    text.setColour(10);
    text.locate(9, hx);
    text.print("Bank Accnt");
    text.locate(10, hx);
    printRunningOn(text, moneyPicture(g.BANK));
    text.setColour(7);
    text.locate(12, hx);
    text.print("Messages");
    DRAWMESSAGES(g);
    text.setColour(9);
    text.locate(24, hx);
    text.print("You Have");
}

void SHOWINVENTORY(Game& g) {
    // A 4 x 3 grid of item sprites below "You Have", slots filled row by row.
    const int panelShift = (g.P.HX - 70) * 8;
    for (int column = 1; column <= 4; ++column) {
        for (int row = 1; row <= 3; ++row) {
            const int slot = (row - 1) * 4 + column;
            PUTABS(g.P, g.INV[slot], static_cast<float>(column * 16 + 544 + panelShift),
                   static_cast<float>(row * 24 + 362));
        }
    }
}

}  // namespace quarlton
