#include "game/turn_loop.h"

#include <string>

#include "game/buildings/buildings.h"
#include "game/mine/mine.h"
#include "game/screens/screens.h"
#include "game/view/view.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/sprites.h"
#include "platform/upper_case.h"

namespace quarlton {

namespace {

bool commandLineAsksClassic(const std::string& commandLine) {
    return upperCase(commandLine).find("/CLASSIC") != std::string::npos;
}

// K read as a number is above 0: a leading digit 1-9 (K is one character).
bool isDigitKey(const std::string& k) { return k.size() == 1 && k[0] >= '1' && k[0] <= '9'; }

// A light whose timer has reached 0 goes out, even if a flood already took
// it from its slot.
void lightGoesOut(Game& g, float& timer, int slot, float light, const char* text, float colour) {
    timer -= 1;
    g.INV[slot] = 0;
    g.LIGHT -= light;
    g.message(text, colour);
    SHOWINVENTORY(g);
}

// The lantern and torch count down once a turn and go out at 0.
void runLightTimers(Game& g) {
    if (g.LANTERNT > 0) g.LANTERNT -= 1;
    if (g.TORCHT > 0) g.TORCHT -= 1;
    if (g.LANTERNT == 0) lightGoesOut(g, g.LANTERNT, SLOT_LANTERN, 20, "Lantern is; used up. ;", 2);
    if (g.TORCHT == 0) lightGoesOut(g, g.TORCHT, SLOT_TORCH, 10, "The torch ;is used up;", 4);
}

void playOneTurn(Game& g) {
    GETKEY(g);
    if (isDigitKey(g.K)) {
        MOVESTEP(g);
        g.K = CMD_NONE;
    }
    if (g.K == CMD_ENTER) {
        ENTERBUILDING(g);
        g.K = CMD_NONE;
    }
    if (g.K == CMD_DRILL || g.K == CMD_PUMP) PUMPDRILL(g);
    if (g.K == CMD_TOP || (g.K == CMD_BOTTOM && g.X == kShaftColumn)) RIDEELEVATOR(g);
    if (g.K == CMD_QUIET) g.SOUNDON = g.SOUNDON == 0 ? 1 : 0;
    if (g.K == CMD_SAVE) SAVEGAME(g);
    if (g.K == CMD_RESTORE) {
        RESTOREGAME(g);
        g.K = CMD_NONE;
    }
    if (g.K == CMD_HELP) {
        g.message("  Help!!  ;", 10);
        SHOWHELP(g);
        GETKEY(g);
        DRAWVIEW(g);
        DRAWFIGURE(g);
    }
    if (g.K == CMD_BLAST) BLASTDYNAMITE(g);
    if (g.HEALTH < 0 || g.BANK < -100) ENDGAME(g);
    runLightTimers(g);
}

}  // namespace

void GETKEY(Game& g) {
    const std::string key = WAITKEY(g.P);
    if (key.size() == 1) {
        g.K = std::string(1, upperCase(key[0]));
        return;
    }
    // Of a two-byte key only the scan code counts.
    switch (static_cast<unsigned char>(key[1])) {
        case 75:
            g.K = CMD_LEFT;
            break;
        case 77:
            g.K = CMD_RIGHT;
            break;
        case 72:
            g.K = CMD_UP;
            break;
        case 80:
            g.K = CMD_DOWN;
            break;
        default:
            g.K = CMD_NONE;
            break;
    }
}

void setStartingValues(Game& g) {
    g.X = 35;
    g.OLDX = 35;
    g.Y = 4;
    g.OLDY = 4;
    g.OFFX = 8;
    g.OFFY = 0;
    g.HEALTH = 100;
    g.PT = 0;
    g.BANK = 1500;
    g.K = CMD_NONE;
    g.FACE = 1;
    g.ELEV = 4;
    g.SHAFT = 20;
    g.LIGHT = 0;
    g.TOOLS = 0;
    g.SOUNDON = 1;
    g.TORCHT = -1;
    g.LANTERNT = -1;
}

void STARTUP(Game& g) {
    INITDATADIR(g.P);
    INPUTINIT(g.P);
    GFXINIT(g.P, commandLineAsksClassic(g.P.commandLine) ? 0 : -1);
    g.P.text.hideCursor();
    SHOWTITLE(g);
    MAKEFIGURES(g);
    setStartingValues(g);
    DRAWFRAME(g);
    SHOWHELP(g);
    READSURFACE(g);
    MAKEMINE(g);
    GETKEY(g);
    g.message("Welcome to; Quarlton ;", 14);
    DRAWVIEW(g);
    DRAWFIGURE(g);
}

void TURNLOOP(Game& g) {
    while (g.K != CMD_EXIT) playOneTurn(g);
    ENDGAME(g);
}

void RUNGAME(Game& g) {
    STARTUP(g);
    TURNLOOP(g);
}

}  // namespace quarlton
