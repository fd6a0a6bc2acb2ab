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
    for (g.V281C = 1; g.V281C <= 4; g.V281C += 1) {
        for (g.V283C = 1; g.V283C <= 3; g.V283C += 1) {
            const int slot = static_cast<int>((g.V283C - 1) * 4 + g.V281C);
            PUTABS(g.P, g.INV[slot], g.V281C * 16 + 544 + static_cast<float>(panelShift),
                   g.V283C * 24 + 362);
        }
    }
}

}  // namespace quarlton
