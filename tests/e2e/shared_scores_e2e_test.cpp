#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "installation.h"
#include "platform/game_file_io.h"
#include "run_game.h"
#include "score_tables.h"
#include "screen_text.h"

namespace quarlton::e2e {
namespace {

namespace fs = std::filesystem;

// The wide layout's page view starts at text row 3, column 21.
constexpr int kPageRow = 2, kPageColumn = 20;

std::string entry(const std::string& name) { return " 1500 ,\"" + name + "\", 0 \r\n"; }

struct Pair {
    const char* label;
    int firstWait;      // requests between the first name and its Enter
    int secondStartMs;  // when the second game starts, after the first
    int secondWait;
};

class EndToEndSharedScores : public ::testing::TestWithParam<Pair> {};

// Two games that end together on one table: whoever writes last must not
// write over the other's entry. The second game's end falls before, during
// and after the first one's.
TEST_P(EndToEndSharedScores, TwoGamesEndingTogetherKeepBothEntries) {
    const Pair pair = GetParam();
    const Installation installation;
    int firstStatus = -2;
    std::thread first([&] {
        GameRun run(installation.game("Alpha", pair.firstWait));
        firstStatus = run.exitStatus;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(pair.secondStartMs));
    const GameRun second(installation.game("Bravo", pair.secondWait));
    first.join();

    EXPECT_EQ(firstStatus, 0);
    EXPECT_EQ(second.exitStatus, 0);
    const std::string table = installation.table();
    // Either order is right: equal scores go below the entry written first.
    const std::string both = table.substr(0, 2 * entry("Alpha").size());
    EXPECT_TRUE(both == entry("Alpha") + entry("Bravo") || both == entry("Bravo") + entry("Alpha"))
        << table;
    // The eight best low scores follow; the last two dropped out.
    const std::string low = lowTable();
    EXPECT_EQ(table.substr(both.size()), low.substr(0, low.find(" 200 ,\"Low9\"")));
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, EndToEndSharedScores,
                         ::testing::Values(Pair{"SecondEndsWhileFirstWaits", 120, 300, 0},
                                           Pair{"SecondEndsSoonAfter", 60, 100, 0},
                                           Pair{"BothWait", 30, 0, 30}, Pair{"Together", 0, 0, 0},
                                           Pair{"SecondJustAfter", 0, 50, 0},
                                           Pair{"SecondWaitsLonger", 10, 0, 40},
                                           Pair{"SecondLater", 45, 150, 5},
                                           Pair{"SecondEndsLast", 0, 200, 60}),
                         [](const auto& info) { return std::string(info.param.label); });

// Another game that holds the table longer than the game waits for it: the
// entry is not written, the page says why, and the game goes on to its end.
TEST(EndToEndLockedScores, TableLockedByAnotherIsReportedAndTheGameGoesOn) {
    Installation installation;
    GameRunOptions options = installation.game("Pat", 0);
    options.script = "  XPat{CR}{SHOT table} {SHOT report} ";
    std::optional<UpdateLock> held;
    options.prepare = [&](const fs::path&) {
        held.emplace(GameFile((options.program.parent_path() / "QUARLTON.SCR").string()).tryLock());
        ASSERT_EQ(held->outcome(), UpdateLock::Outcome::Locked);
    };
    GameRun run(options);
    held.reset();
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
    EXPECT_EQ(installation.table(), lowTable());
    PngPicture table;
    ASSERT_TRUE(readPng(run.file("table.png"), table));
    EXPECT_TRUE(
        showsText(table, kPageRow + 22, kPageColumn + 5, "The high scores cannot be saved:", 12));
    EXPECT_TRUE(showsText(table, kPageRow + 23, kPageColumn + 5,
                          "Cannot write QUARLTON.SCR: in use by another game", 12));
    // The entry is shown as it would have stood.
    EXPECT_TRUE(showsText(table, kPageRow + 6, kPageColumn + 20, "Pat", 1));
    PngPicture report;
    ASSERT_TRUE(readPng(run.file("report.png"), report));
    EXPECT_TRUE(showsText(report, kPageRow + 1, kPageColumn + 1, "Your Health was % 100 .", 15));
}

}  // namespace
}  // namespace quarlton::e2e
