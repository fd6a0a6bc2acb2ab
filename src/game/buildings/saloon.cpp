#include <algorithm>
#include <string>
#include <string_view>

#include "game/buildings/buildings.h"
#include "game/buildings/visit_text.h"
#include "game/screens/screens.h"
#include "game/turn_loop.h"
#include "game/view/view.h"
#include "platform/layout.h"
#include "platform/pad_menu.h"
#include "platform/sprites.h"
#include "platform/text_screen.h"

namespace quarlton {

namespace {

using visittext::PageText;

constexpr PageText kSaloonTexts[] = {
    {8, 5, "Welcome to Miss Rize's Hospitality House.  The beer is cold,"},
    {9, 5, "the food is warm, and the girls are hot!  Stay for the show!"},
    {10, 20, "What can we do for you, cutie?"},
    {12, 15, "Press X to Leave the Hospitality House."},
    {15, 15, "Our fees are $50 per night, $10 per meal,"},
    {16, 15, "$2 per brew, and $5 for a condom."},
    {18, 15, "press A for an audience with Rize."},
    {20, 15, "press B to have a brew at the bar."},
    {22, 15, "press S for a night to remember."},
    {24, 15, "press M for a square meal."},
    {26, 15, "press C to purchase a condom."},
};

void drawSaloonPage(Game& g) {
    Platform& p = g.P;
    p.text.setColour(12);
    visittext::drawTitleBox(g, 3, 20, "   Sweet Miss Rize's Place  ");

    PUTSPR(p, TILE_SALOONRIGHT, 62, 38);
    PUTSPR(p, TILE_CONDOM, 80, 38);
    PUTSPR(p, TILE_RING, 444, 38);
    PUTSPR(p, TILE_SALOONRIGHT, 462, 38);

    p.text.setColour(15);
    visittext::printTexts(g, kSaloonTexts);
    PADMENU(p, "X1213 A1813 B2013 S2213 M2413 C2613");
    g.K = "*";
}

void showHealthRemark(Game& g) {
    constexpr std::string_view kEager = "You are in immediate need of Hospitality!";
    constexpr std::string_view kWary = "You might want to wait on the Hospitality.";
    // Blanks after the shorter remark cover the rest of the longer one.
    std::string remark(g.HEALTH >= 50 ? kEager : kWary);
    remark.resize(std::max(kEager.size(), kWary.size()), ' ');
    g.P.text.setColour(15);
    LOCATEI(g.P, 14, 15);
    g.P.text.print(remark);
}

// The winner's last page; the program ends after it.
[[noreturn]] void finalReport(Game& g) {
    Platform& p = g.P;
    SCENEBEGIN(p);
    // Still in the colour the score table left.
    LOCATES(p, 10, 1);
    visittext::printItems(g, {"Your Health was %", numberWithBlank(g.HEALTH), "."}, true);
    LOCATES(p, 11, 1);
    visittext::printItems(g, {"Your final Account was $", numberWithBlank(g.BANK), "."}, true);
    closingLines(g, 12);
}

void audience(Game& g) {
    if (g.BANK <= 10000) {
        g.message("She won't ;see you...;", 9);
    } else if (g.INV[SLOT_RING] > 0 && g.BANK > 20000) {
        WINGAME(g);
        g.winnerMark = 1;
        HIGHSCORES(g);
        finalReport(g);
    } else {
        g.message("Yer almost;my husband;Loverboy! ;", 10);
        g.LIGHT -= 2;
        g.HEALTH += 2;
        SHOWSTATUS(g);
    }
}

void night(Game& g) {
    g.BANK -= 50;
    if (g.INV[SLOT_CONDOM] > 0) {
        g.HEALTH += 1;
        g.MS = " Whoopee! ;";
        g.MSCOL = 15;
        g.INV[SLOT_CONDOM] = 0;
        SHOWINVENTORY(g);
    } else {
        g.HEALTH -= 20;
        g.MS = "You get a ; VD.  Try ;Safe Sex. ;";
        g.MSCOL = 13;
    }
    TELLRUMOR(g);
    SHOWMESSAGE(g);
    SHOWSTATUS(g);
}

void serveKey(Game& g) {
    if (g.K == "B") {
        g.BANK -= 2;
        g.message("   Burp!  ;", 14);
        TELLRUMOR(g);
    } else if (g.K == "S") {
        night(g);
    } else if (g.K == "M") {
        g.BANK -= 10;
        g.message(" Yummee!  ;", 15);
    } else if (g.K == "C") {
        g.BANK -= 5;
        g.message("Smart Move;", 15);
        g.INV[SLOT_CONDOM] = TILE_CONDOM;
        SHOWINVENTORY(g);
    } else if (g.K == "A") {
        audience(g);
    }
}

}  // namespace

void SALOONVISIT(Game& g) {
    drawSaloonPage(g);
    while (g.K != "X") {
        SHOWSTATUS(g);
        SHOWINVENTORY(g);
        showHealthRemark(g);
        GETKEY(g);
        serveKey(g);
        g.MNA = g.HEALTH;
        g.MNB = 115;
        MINPAIR(g);
        g.HEALTH = g.MNR;
    }
    PADMENU(g.P, "");
}

}  // namespace quarlton
