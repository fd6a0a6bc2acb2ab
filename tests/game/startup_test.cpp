#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/globals.h"
#include "game/turn_loop.h"
#include "game/view/view.h"
#include "game_folder.h"
#include "key_feed.h"
#include "screen_probe.h"

namespace quarlton {
namespace {

using testing::KeyFeed;
using testing::runUntilEnd;
using testing::showsText;

// Keys come only after the title page has had its three seconds.
class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        backend.keysFromMs = 3500;
        g.P.programFolder = folder.path();
        g.P.env = [](const std::string&) { return std::string(); };
    }
    // The figure stands on the player's cell and nothing was drawn over it:
    // drawing it again changes no pixel, and redrawing its cell does.
    bool figureDrawnLast() {
        const std::vector<uint8_t> shown = g.P.canvas.screen().px;
        DRAWFIGURE(g);
        if (g.P.canvas.screen().px != shown) return false;
        g.CC = g.X;
        g.RR = g.Y;
        DRAWCELL(g);
        return g.P.canvas.screen().px != shown;
    }
    testing::GameFolder folder;  // the end of the game rewrites the score file
    KeyFeed backend;
    Game g{backend};
};

TEST_F(Startup, StartingStateAfterTheHelpPage) {
    backend.pushKey("a");
    STARTUP(g);
    EXPECT_EQ(g.K, "A");
    EXPECT_EQ(g.P.WIDE, -1);
    EXPECT_EQ(g.X, 35);
    EXPECT_EQ(g.OLDX, 35);
    EXPECT_EQ(g.Y, 4);
    EXPECT_EQ(g.OLDY, 4);
    EXPECT_EQ(g.OFFX, 8);
    EXPECT_EQ(g.OFFY, 0);
    EXPECT_EQ(g.HEALTH, 100);
    EXPECT_EQ(g.BANK, 1500);
    EXPECT_EQ(g.FACE, 1);
    EXPECT_EQ(g.ELEV, 4);
    EXPECT_EQ(g.SHAFT, 20);
    EXPECT_EQ(g.SOUNDON, 1);
    EXPECT_EQ(g.TORCHT, -1);
    EXPECT_EQ(g.LANTERNT, -1);
    EXPECT_EQ(g.LIGHT, 0);
    EXPECT_EQ(g.TOOLS, 0);
    EXPECT_EQ(g.FIGR.size(), 268u);
    // The welcome in the box, the panel drawn, the figure last.
    EXPECT_EQ(g.MSGL[9], "Welcome to");
    EXPECT_EQ(g.MSGL[10], " Quarlton ");
    EXPECT_TRUE(showsText(g.P.canvas, 22, 98, " Quarlton ", 14));
    EXPECT_TRUE(showsText(g.P.canvas, 10, 98, "$ 1,500.00", 10));
    EXPECT_TRUE(figureDrawnLast());
}

TEST_F(Startup, ClassicFromTheCommandLineInAnyCase) {
    g.P.commandLine = "-v /Classic";
    backend.pushKey("a");
    STARTUP(g);
    EXPECT_EQ(g.P.WIDE, 0);
    EXPECT_EQ(g.X, 35);
    EXPECT_TRUE(figureDrawnLast());
}

TEST_F(Startup, XAtTheHelpPageEndsBeforeTheFirstTurn) {
    backend.pushKey("x");
    backend.pushKey("Q");  // would switch the sound off if a turn were played
    runUntilEnd([&] { RUNGAME(g); });
    // "Q" closed the end pages instead.
    EXPECT_EQ(g.SOUNDON, 1);
    EXPECT_EQ(g.MSGL[10], " Quarlton ");
}

TEST_F(Startup, KeyThatClosesTheHelpPageIsNotACommand) {
    backend.pushKey("q");
    backend.pushKey("X");
    runUntilEnd([&] { RUNGAME(g); });
    EXPECT_EQ(g.SOUNDON, 1);
}

}  // namespace
}  // namespace quarlton
