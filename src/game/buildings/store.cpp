#include <string>

#include "game/buildings/buildings.h"
#include "game/buildings/visit_text.h"
#include "game/turn_loop.h"
#include "game/view/view.h"
#include "platform/layout.h"
#include "platform/pad_menu.h"
#include "platform/sprites.h"
#include "platform/text_screen.h"

namespace quarlton {

namespace {

struct StockItem {
    float price;
    const char* offer;
    const char* message;
    float colour;
    float tools;     // digging aids added
    float light;     // light level added
    float lanternT;  // turns added to the lantern
    float torchT;    // turns added to the torch
};

// Keys "A" to "G": the key's code minus 64 is the slot, minus 62 the sprite
// kept in it.
constexpr StockItem kStock[] = {
    {100, "press A to buy this for $100", "The finest;of shovels;", 7, 1, 0, 0, 0},
    {150, "press B to buy this for $150", "A perfect ;pick, sir.;", 8, 1, 0, 0, 0},
    {250, "press C to buy this for $250", "A durable ;drill, sir;", 7, 0, 0, 0, 0},
    {300, "press D to buy this for $300", "A Vizered ;lantern.  ;", 2, 0, 20, 2000, 0},
    {200, "press E to buy this for $200", "A bucket  ;for water.;", 9, 0, 0, 0, 0},
    {100, "press F to buy this for $100", "Be careful;with fire.;", 14, 0, 10, 0, 1500},
    {300, "press G to buy this for $300", "Not a toy.;Dynamite! ;", 4, 0, 0, 0, 0},
};

constexpr char kFirstItem = 'A', kLastItem = 'G';

// Ten more rows of shaft for $100, sold until the shaft is 110 rows deep.
constexpr float kShaftStep = 10, kShaftPrice = 100, kShaftLastSold = 100;

constexpr const char* kStoreMenu = "X1221 V1403 A1618 B1818 C2018 D2218 E2418 F2618 G2818";

constexpr visittext::PageText kStoreTexts[] = {
    {8, 5, "Howdy stranger! Welcome to Dode' new and used Mining Equip-"},
    {9, 5, "ment. We don't take returns so... What would you like to buy?"},
    {12, 23, "Press X to Leave the store"},
};

void drawStorePage(Game& g) {
    g.P.text.setColour(15);
    visittext::drawTitleBox(g, 3, 24, "    General Store    ");
    visittext::printTexts(g, kStoreTexts);
    for (int n = TILE_SHOVEL; n <= TILE_DYNAMITE; ++n) PUTSPR(g.P, n, 96, 31 * n + 150);
    for (int i = 0; i < 7; ++i) visittext::printLine(g, 16 + 2 * i, 20, kStock[i].offer);
}

// Three digits of feet make the line 61 characters, so it covers the last one.
void drawShaftDepth(Game& g) {
    TextScreen& text = g.P.text;
    text.setColour(15);
    LOCATEI(g.P, 14, 5);
    text.print("Your Elevator depth is");
    text.print(numberWithBlank(g.SHAFT * 6));
    text.print("ft. Press V to buy 60 ft. for $100", true);
}

bool isItemKey(const std::string& k) {
    return k.size() == 1 && k[0] >= kFirstItem && k[0] <= kLastItem;
}

}  // namespace

void STOREVISIT(Game& g) {
    drawStorePage(g);
    PADMENU(g.P, kStoreMenu);
    g.K = "*";
    while (g.K != "X") {
        SHOWSTATUS(g);
        SHOWINVENTORY(g);
        drawShaftDepth(g);
        GETKEY(g);
        if (isItemKey(g.K)) {
            const int code = static_cast<unsigned char>(g.K[0]);
            if (g.INV[code - 64] > 0) {
                g.message("You have  ;it already;", 7);
                g.K = "Z";  // refused: nothing below may act on it
            } else {
                g.INV[code - 64] = static_cast<int16_t>(code - 62);
            }
        }
        if (g.K == "V") {
            if (g.SHAFT <= kShaftLastSold) {
                g.SHAFT += kShaftStep;
                g.BANK -= kShaftPrice;
            }
        } else if (isItemKey(g.K)) {
            // The balance is not checked: the end of the turn judges it.
            const StockItem& item = kStock[g.K[0] - kFirstItem];
            g.BANK -= item.price;
            g.message(item.message, item.colour);
            g.TOOLS += item.tools;
            g.LIGHT += item.light;
            g.LANTERNT += item.lanternT;
            g.TORCHT += item.torchT;
        }
    }
    PADMENU(g.P, "");
}

}  // namespace quarlton
