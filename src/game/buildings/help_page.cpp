#include "game/buildings/buildings.h"
#include "game/buildings/title_box.h"
#include "game/view/view.h"
#include "platform/layout.h"
#include "platform/sprites.h"

namespace quarlton {

namespace {

struct HelpSprite {
    int16_t sprite;
    int16_t x;
};

// Tools on the left, the things found underground on the right.
constexpr HelpSprite kHelpSprites[] = {
    {TILE_SHOVEL, 26}, {TILE_PICK, 44},      {TILE_DRILL, 62},   {TILE_LANTERN, 80},
    {TILE_BUCKET, 98}, {TILE_GRANITE, 426},  {TILE_SPRING, 444}, {TILE_SILVER, 462},
    {TILE_GOLD, 480},  {TILE_PLATINUM, 498},
};

struct HelpLine {
    int16_t row, column, colour;
    const char* text;
};

constexpr HelpLine kHelpLines[] = {
    {7, 5, 15, "Quarl is a game of rare earths mining.  You mine platinum,"},
    {8, 5, 15, "gold, and silver.  You may have your minerals assayed at the"},
    {9, 5, 15, "bank. Watch your health, make frequent stops at the hospital."},
    {11, 10, 4, "   Key        Function"},
    {12, 10, 4, "----------    ----------------------------"},
    {13, 10, 4, "Arrow Keys    Move Quarl in four (4) directions"},
    {14, 14, 4, "T         Move Elevator to the Top of the shaft"},
    {15, 14, 4, "B         Move Elevator to the Bottom of the shaft"},
    {16, 14, 4, "H         Display Screen of Help (this screen)"},
    {17, 14, 4, "X         Exit to DOS (note: your game is lost)"},
    {18, 14, 4, "Q         Quiet! Toggle the sound effects"},
    {19, 14, 4, "S         Save the game (to QUARLTON.SAV)"},
    {20, 14, 4, "R         Restore the game (from QUARLTON.SAV)"},
    {21, 14, 4, "P         Pump water (you need at least a bucket)"},
    {22, 14, 4, "D         Drill Granite (you need at least a drill)"},
    {23, 14, 4, "E         Enter, used to enter buildings"},
    {24, 14, 4, "Y         Initiate dynamite blast"},
    {26, 5, 15, "A shovel and a pick will reduce the costs of mining.  A torch"},
    {27, 5, 15, "and a lantern will increase your chance to find minerals."},
    {28, 24, 6, "Press any key to continue"},
};

}  // namespace

// The page stays up: the turn loop reads the key that closes it.
void SHOWHELP(Game& g) {
    Platform& p = g.P;
    TextScreen& text = p.text;
    OPENINTERIOR(g);

    text.setColour(9);
    LOCATEI(p, 3, 24);
    text.print(titleBoxTop(), true);
    LOCATEI(p, 4, 24);
    text.print("\xBA    ");
    text.setColour(5);
    text.print("Quarlton");
    text.setColour(9);
    text.print(" Help    \xBA", true);
    LOCATEI(p, 5, 24);
    text.print(titleBoxBottom(), true);

    for (const HelpSprite& s : kHelpSprites) PUTSPR(p, s.sprite, s.x, 38);

    for (const HelpLine& line : kHelpLines) {
        text.setColour(line.colour);
        LOCATEI(p, line.row, line.column);
        text.print(line.text, true);
    }
}

}  // namespace quarlton
