#include <string>

#include "game/screens/screens.h"
#include "game/turn_loop.h"
#include "platform/fault.h"
#include "platform/layout.h"

namespace quarlton {

void ENDGAME(Game& g) {
    Platform& p = g.P;
    SCENEBEGIN(p);
    // A saved game is not over: it gets no place in the table.
    if (g.K != "S") HIGHSCORES(g);

    // Texts come in the colour left in force (15), on black.
    if (g.HEALTH > 0) {
        LOCATES(p, 1, 1);
        p.text.print("Your Health was %");
        p.text.print(numberWithBlank(g.HEALTH));
        p.text.print(".", true);
    } else {
        TOMBSTONE(g);
    }

    LOCATES(p, 2, 1);
    if (g.BANK > 0) {
        p.text.print("Your final Account was $");
        p.text.print(numberWithBlank(g.BANK));
        p.text.print(".", true);
    } else {
        p.text.print("You ran out of money.  Better luck next time.", true);
    }
    closingLines(g, 3);
}

void closingLines(Game& g, float row) {
    Platform& p = g.P;
    LOCATES(p, row, 1);
    p.text.print("Thanks for Playing Quarlton.  Hope you had a good time.", true);
    LOCATES(p, row + 1, 1);
    p.text.print("May the hair on your toes never fall off... Zorvick", true);
    LOCATES(p, row + 2, 1);
    p.text.print("press any key to continue...", true);
    GETKEY(g);
    throw ProgramEnd{0};
}

}  // namespace quarlton
