#include <gtest/gtest.h>

#include <string>

#include "run_game.h"
#include "screen_text.h"

namespace quarlton::e2e {
namespace {

// The controller's START opens the pause menu over the mine; DOWN twice
// selects the sound entry, A picks it, and the screen comes back as it was.
// Opened again, the entry offers to turn the sound back on.
TEST(EndToEndPauseMenu, TurnSoundOffFromThePauseMenu) {
    GameRunOptions options;
    options.script =
        "  {SHOT before}{PAD START}{PAD DOWN}{PAD DOWN}{SHOT menu}{PAD A}{SHOT after}"
        "{PAD START}{SHOT again}{PAD B}{SHOT closed}";
    options.time = "11:11:11";
    GameRun run(options);
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;

    PngPicture before, menu, again;
    ASSERT_TRUE(readPng(run.file("before.png"), before));
    ASSERT_TRUE(readPng(run.file("menu.png"), menu));
    ASSERT_TRUE(readPng(run.file("again.png"), again));

    // The wide layout's box covers rows 12-21 from column 30.
    const std::string bar(24, '\xCD');
    EXPECT_TRUE(showsText(menu, 12, 30, "\xC9" + bar + "\xBB", 14));
    EXPECT_TRUE(showsText(menu, 13, 30, "\xBA         Paused         \xBA", 14));
    EXPECT_TRUE(showsText(menu, 15, 32, "  Resume               ", 7));
    EXPECT_TRUE(showsText(menu, 17, 32, "\x10 Turn sound off       ", 14));
    EXPECT_TRUE(showsText(again, 15, 32, "\x10 Resume               ", 14));
    EXPECT_TRUE(showsText(again, 17, 32, "  Turn sound on        ", 7));

    // Leaving the menu, by A or by B, restores the screen exactly.
    const std::string original = readFileBytes(run.file("before.png"));
    EXPECT_EQ(readFileBytes(run.file("after.png")), original);
    EXPECT_EQ(readFileBytes(run.file("closed.png")), original);
}

}  // namespace
}  // namespace quarlton::e2e
