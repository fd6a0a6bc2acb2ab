#pragma once

#include "game/globals.h"

namespace quarlton {

// The title page, the end of the game, high scores, save and restore.
void SHOWTITLE(Game& g);
void DRAWTITLE(Game& g);
void ENDGAME(Game& g);
void TOMBSTONE(Game& g);
// The last page's closing lines from `row` down; the key that follows ends the program.
[[noreturn]] void closingLines(Game& g, float row);
void HIGHSCORES(Game& g);
void SAVEGAME(Game& g);
void RESTOREGAME(Game& g);

}  // namespace quarlton
