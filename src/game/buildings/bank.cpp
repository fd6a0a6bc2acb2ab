#include <cmath>
#include <string>

#include "game/buildings/buildings.h"
#include "game/buildings/visit_text.h"
#include "game/turn_loop.h"
#include "game/view/view.h"
#include "platform/layout.h"
#include "platform/pad_menu.h"
#include "platform/random_time.h"
#include "platform/sprites.h"
#include "platform/text_screen.h"

namespace quarlton {
namespace {

using visittext::PageText;
using visittext::printItems;

constexpr PageText kBankTexts[] = {
    {8, 5, "Welcome to The Community Bank.  We are pleased to assay"},
    {9, 5, "for you. Our rates are not only competetive..."},
    {10, 25, " they are the only ones in town!"},
    {12, 23, "Press X to Leave the Bank"},
    {18, 15, "press A to cash in all of your Minerals"},
    {20, 15, "press P to cash in all of your Platinum"},
    {22, 15, "press G to cash in all of your Gold"},
    {24, 15, "press S to cash in all of your Silver"},
    {26, 15, "press D to cash in all of your Gemstones"},
};

struct PageSprite {
    float sprite, x;
};

constexpr PageSprite kBankSprites[] = {
    {TILE_SILVER, 44},   {TILE_GOLD, 62},     {TILE_PLATINUM, 80},
    {TILE_BANKEND, 444}, {TILE_DIAMOND, 462}, {TILE_BANKEND, 480},
};

float tenthsDraw(Game& g) { return static_cast<float>(std::floor(QRND(g.P) * 10)); }

// Dollars an ounce, new at every visit.
struct Quotes {
    float platinum, gold, silver;
};

// The base first, the others spread above it; silver keeps its fifths.
Quotes todaysQuotes(Game& g) {
    const float base = tenthsDraw(g) + 45;
    Quotes q{};
    q.platinum = tenthsDraw(g) + base * 5;
    q.gold = tenthsDraw(g) + base;
    q.silver = tenthsDraw(g) + base / 5;
    return q;
}

// The product is single precision, then rounded to the nearest dollar.
float assay(float price, float ounces) {
    const float value = noOverflow(price * ounces);
    return static_cast<float>(std::floor(static_cast<double>(value) + 0.5));
}

void assayPlatinum(Game& g, const Quotes& q) {
    g.BANK = noOverflow(g.BANK + assay(q.platinum, g.PT));
    g.PT = 0;
}

void assayGold(Game& g, const Quotes& q) {
    g.BANK = noOverflow(g.BANK + assay(q.gold, g.AU));
    g.AU = 0;
}

void assaySilver(Game& g, const Quotes& q) {
    g.BANK = noOverflow(g.BANK + assay(q.silver, g.AG));
    g.AG = 0;
}

// Rows 14-16: today's prices, the ores carried and what they are worth.
// Rows 14 and 15 are printed over the last pass; row 16 is blanked first.
void showQuotes(Game& g, const Quotes& q) {
    LOCATEI(g.P, 14, 5);
    printItems(g,
               {"Today's Quotes: Platinum ", numberWithBlank(q.platinum), " : Gold ",
                numberWithBlank(q.gold), " : Silver ", numberWithBlank(q.silver), "   "},
               false);
    LOCATEI(g.P, 15, 5);
    printItems(g,
               {"Your Mineral Oz Platinum ", numberWithBlank(g.PT), " : Gold ",
                numberWithBlank(g.AU), " : Silver ", numberWithBlank(g.AG), "   "},
               false);
    LOCATEI(g.P, 16, 5);
    g.P.text.print(std::string(61, ' '));
    LOCATEI(g.P, 16, 5);
    printItems(g,
               {"Your Minerals $ Platinum ", numberWithBlank(noOverflow(g.PT * q.platinum)),
                " : Gold ", numberWithBlank(noOverflow(q.gold * g.AU)), " : Silver ",
                numberWithBlank(noOverflow(q.silver * g.AG))},
               true);
}

void actOnKey(Game& g, const Quotes& q) {
    if (g.K == "P") {
        assayPlatinum(g, q);
        g.message("Platinum  ;is Assayed;", 8);
    } else if (g.K == "G") {
        assayGold(g, q);
        g.message("Your Gold ;is Assayed;", 14);
    } else if (g.K == "S") {
        assaySilver(g, q);
        g.message("All Silver;is Assayed;", 7);
    } else if (g.K == "A") {
        assayPlatinum(g, q);
        assayGold(g, q);
        assaySilver(g, q);
        g.message(" Minerals ; Assayed  ;", 10);
    } else if (g.K == "D" && g.INV[SLOT_DIAMOND] > 0) {
        g.INV[SLOT_DIAMOND] = 0;
        g.BANK += 1000;
        SHOWINVENTORY(g);
        SHOWSTATUS(g);
        g.message("Diamonds! ;", 3);
    }
}

}  // namespace

void BANKVISIT(Game& g) {
    g.P.text.setColour(10);
    visittext::drawTitleBox(g, 3, 24, "  The Community Bank  ");
    for (const PageSprite& s : kBankSprites) PUTSPR(g.P, s.sprite, s.x, 38);
    const Quotes quotes = todaysQuotes(g);

    g.P.text.setColour(15);
    visittext::printTexts(g, kBankTexts);
    PADMENU(g.P, "X1221 A1813 P2013 G2213 S2413 D2613");

    g.K = "*";
    while (g.K != "X") {
        SHOWSTATUS(g);
        SHOWINVENTORY(g);
        g.P.text.setColour(15);
        showQuotes(g, quotes);
        GETKEY(g);
        actOnKey(g, quotes);
    }
    PADMENU(g.P, "");
}

}  // namespace quarlton
