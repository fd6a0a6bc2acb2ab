#include <gtest/gtest.h>

#include <string>

#include "game/buildings/buildings.h"
#include "screen_probe.h"
#include "town_fixture.h"

namespace quarlton {
namespace {

using testing::allPixels;
using testing::showsText;
using testing::solidSprite;

class HelpPage : public testing::TownFixture, public ::testing::WithParamInterface<int16_t> {};

TEST_P(HelpPage, KeyTableAndSpritesInTheInterior) {
    GFXINIT(g.P, GetParam());
    g.P.SPRIMG[TILE_SHOVEL] = solidSprite(12);
    g.P.SPRIMG[TILE_PLATINUM] = solidSprite(11);
    keys({"Z"});
    SHOWHELP(g);
    EXPECT_EQ(g.P.VIEWKIND, VIEW_INTERIOR);
    const Canvas& cv = g.P.canvas;
    const int c = g.P.IXC;
    EXPECT_TRUE(showsText(cv, 3, 24 + c, "\xC9" + std::string(21, '\xCD') + "\xBB", 9));
    EXPECT_TRUE(showsText(cv, 4, 24 + c, "\xBA    ", 9));
    EXPECT_TRUE(showsText(cv, 4, 29 + c, "Quarlton", 5));
    EXPECT_TRUE(showsText(cv, 4, 37 + c, " Help    \xBA", 9));
    EXPECT_TRUE(
        showsText(cv, 7, 5 + c, "Quarl is a game of rare earths mining.  You mine platinum,", 15));
    EXPECT_TRUE(showsText(cv, 11, 10 + c, "   Key        Function", 4));
    EXPECT_TRUE(showsText(cv, 13, 10 + c, "Arrow Keys    Move Quarl in four (4) directions", 4));
    EXPECT_TRUE(
        showsText(cv, 22, 14 + c, "D         Drill Granite (you need at least a drill)", 4));
    EXPECT_TRUE(showsText(cv, 24, 14 + c, "Y         Initiate dynamite blast", 4));
    EXPECT_TRUE(showsText(cv, 26, 5 + c,
                          "A shovel and a pick will reduce the costs of mining.  A torch", 15));
    EXPECT_TRUE(showsText(cv, 28, 24 + c, "Press any key to continue", 6));
    // Sprites have their top at 38, from 26 to 498 pixels into the page.
    const int x0 = g.P.IXP;
    EXPECT_TRUE(allPixels(cv, x0 + 26, 38, x0 + 41, 61, 12));
    EXPECT_TRUE(allPixels(cv, x0 + 498, 38, x0 + 513, 61, 11));
    EXPECT_EQ(backend.keys.size(), 1u);  // it does not wait for a key
}

INSTANTIATE_TEST_SUITE_P(Layouts, HelpPage, ::testing::Values(-1, 0), [](const auto& info) {
    return std::string(info.param ? "wide" : "classic");
});

}  // namespace
}  // namespace quarlton
