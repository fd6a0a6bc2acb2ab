#include "game/turn_loop.h"

#include <string>

#include "game/buildings/buildings.h"
#include "game/mine/mine.h"
#include "game/screens/screens.h"
#include "game/view/view.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/sprites.h"

namespace quarlton {

namespace {

bool commandLineAsksClassic(const std::string& commandLine) {
    std::string upper = commandLine;
    for (char& ch : upper)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return upper.find("/CLASSIC") != std::string::npos;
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
        g.K = "*";
    }
    if (g.K == "E") {
        ENTERBUILDING(g);
        g.K = "*";
    }
    if (g.K == "D" || g.K == "P") PUMPDRILL(g);
    if (g.K == "T" || (g.K == "B" && g.X == 40)) RIDEELEVATOR(g);
    if (g.K == "Q") g.SOUNDON = g.SOUNDON == 0 ? 1 : 0;
    if (g.K == "S") SAVEGAME(g);
    if (g.K == "R") {
        RESTOREGAME(g);
        g.K = "*";
    }
    if (g.K == "H") {
        g.message("  Help!!  ;", 10);
        SHOWHELP(g);
        GETKEY(g);
        DRAWVIEW(g);
        DRAWFIGURE(g);
    }
    if (g.K == "Y") BLASTDYNAMITE(g);
    if (g.HEALTH < 0 || g.BANK < -100) ENDGAME(g);
    runLightTimers(g);
}

}  // namespace

void GETKEY(Game& g) {
    g.V2824 = WAITKEY(g.P);
    if (g.V2824.size() == 1) {
        char ch = g.V2824[0];
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        g.K = std::string(1, ch);
        return;
    }
    g.V292A = static_cast<unsigned char>(g.V2824[1]);
    switch (g.V292A) {
        case 75:
            g.K = "4";
            break;
        case 77:
            g.K = "6";
            break;
        case 72:
            g.K = "8";
            break;
        case 80:
            g.K = "2";
            break;
        default:
            g.K = "*";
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
    g.K = "*";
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
    while (g.K != "X") playOneTurn(g);
    ENDGAME(g);
}

void RUNGAME(Game& g) {
    STARTUP(g);
    TURNLOOP(g);
}

}  // namespace quarlton
