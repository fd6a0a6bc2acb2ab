#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "run_game.h"
#include "screen_text.h"

namespace quarlton::e2e {
namespace {

// The wide layout's page view starts at text row 3, column 21.
constexpr int kPageRow = 2, kPageColumn = 20;

// "X" ends the game: the score table (a balance of $1,500 does not make
// it), then the report page; the last key ends the program and the score
// file is left as it was.
TEST(EndToEndGameEnd, QuitShowsTheTableThenTheReport) {
    GameRunOptions options;
    options.script = "  X{SHOT table} {SHOT report} ";
    options.time = "08:00:00";
    GameRun run(options);
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;

    PngPicture table, report;
    ASSERT_TRUE(readPng(run.file("table.png"), table));
    ASSERT_TRUE(readPng(run.file("report.png"), report));
    EXPECT_TRUE(showsText(report, kPageRow + 1, kPageColumn + 1, "Your Health was % 100 .", 15));
    EXPECT_TRUE(
        showsText(report, kPageRow + 2, kPageColumn + 1, "Your final Account was $ 1500 .", 15));
    EXPECT_EQ(readFileBytes(run.file("QUARLTON.SCR")),
              readFileBytes(std::string(QUARLTON_SCORE_FILE)));
}

// "S" on the street saves and ends the game without the table; a new run
// restores the saved game with "R" and shows the same map field.
TEST(EndToEndGameEnd, SaveThenRestoreInANewRun) {
    std::string saved, before;
    {
        GameRunOptions options;
        // The facing is not saved: end the walk facing right, as a new game starts.
        options.script = "  4446{SHOT before}S{SHOT report} ";
        options.time = "08:00:00";
        GameRun run(options);
        ASSERT_FALSE(run.timedOut);
        ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
        saved = readFileBytes(run.file("QUARLTON.SAV"));
        before = readFileBytes(run.file("before.png"));
        PngPicture report;
        ASSERT_TRUE(readPng(run.file("report.png"), report));
        EXPECT_TRUE(
            showsText(report, kPageRow + 1, kPageColumn + 1, "Your Health was % 100 .", 15));
    }
    ASSERT_FALSE(saved.empty());
    int lines = 0;
    for (size_t at = saved.find("\r\n"); at != std::string::npos; at = saved.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 115);

    GameRunOptions options;
    options.script = "  R{SHOT restored}";
    options.time = "17:30:05";  // another mine, replaced by the saved one
    options.files = {{"QUARLTON.SAV", saved}};
    GameRun run(options);
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;

    PngPicture restored, original;
    ASSERT_TRUE(readPng(run.file("restored.png"), restored));
    std::ofstream(run.file("before.png"), std::ios::binary) << before;
    ASSERT_TRUE(readPng(run.file("before.png"), original));
    int differing = 0;
    for (int y = 30; y < 510; ++y)  // the map field
        for (int x = 16; x < 656; ++x)
            if (restored.pixels[y * restored.width + x] != original.pixels[y * original.width + x])
                ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(showsText(restored, 21, 98, "Restoring ", 15));
    EXPECT_TRUE(showsText(restored, 22, 98, "Your Game.", 15));
}

}  // namespace
}  // namespace quarlton::e2e
