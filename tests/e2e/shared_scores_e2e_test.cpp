#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/game_file_io.h"
#include "run_game.h"
#include "score_tables.h"
#include "screen_text.h"

namespace quarlton::e2e {
namespace {

namespace fs = std::filesystem;

// The wide layout's page view starts at text row 3, column 21.
constexpr int kPageRow = 2, kPageColumn = 20;

// One installation of the game, played from by several players at once: a
// copy of the program with its library and a table of low scores.
class Installation {
public:
    Installation() {
        std::random_device random;
        do {
            folder_ = fs::temp_directory_path() / ("quarlton-shared-" + std::to_string(random()));
        } while (!fs::create_directory(folder_));
        const fs::path built = QUARLTON_BINARY;
        program_ = folder_ / built.filename();
        fs::copy_file(built, program_);
        fs::copy_file(built.parent_path() / "QUARLTON.LBR", folder_ / "QUARLTON.LBR");
        std::ofstream(folder_ / "QUARLTON.SCR", std::ios::binary) << lowTable();
    }
    ~Installation() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    // A player's game: the balance of $1,500 enters the table as `name`,
    // `wait` requests after the name was typed.
    GameRunOptions game(const std::string& name, int wait) const {
        GameRunOptions options;
        options.program = program_;
        options.copyProgram = false;
        options.script = "  X" + name + "{WAIT " + std::to_string(wait) + "}{CR}  ";
        options.time = "09:00:00";
        return options;
    }
    std::string table() const { return readFileBytes(folder_ / "QUARLTON.SCR"); }

private:
    fs::path folder_;
    fs::path program_;
};

std::string entry(const std::string& name) { return " 1500 ,\"" + name + "\", 0 \r\n"; }

struct Pair {
    int firstWait;      // requests between the first name and its Enter
    int secondStartMs;  // when the second game starts, after the first
    int secondWait;
};

// Two games that end together on one table: whoever writes last must not
// write over the other's entry. Each pair plays on its own installation, all
// at once, with the second game's end falling before, during and after the
// first one's.
TEST(EndToEndSharedScores, TwoGamesEndingTogetherKeepBothEntries) {
    const std::vector<Pair> pairs = {
        {120, 300, 0}, {60, 100, 0}, {30, 0, 30},  {0, 0, 0},
        {0, 50, 0},    {10, 0, 40},  {45, 150, 5}, {0, 200, 60},
    };
    std::vector<std::unique_ptr<Installation>> installations;
    for (size_t i = 0; i < pairs.size(); ++i)
        installations.push_back(std::make_unique<Installation>());
    std::vector<std::thread> players;
    std::vector<int> statuses(pairs.size() * 2, -2);
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Pair pair = pairs[i];
        const Installation& at = *installations[i];
        players.emplace_back([&, pair, i] {
            GameRun run(at.game("Alpha", pair.firstWait));
            statuses[2 * i] = run.exitStatus;
        });
        players.emplace_back([&, pair, i] {
            std::this_thread::sleep_for(std::chrono::milliseconds(pair.secondStartMs));
            GameRun run(at.game("Bravo", pair.secondWait));
            statuses[2 * i + 1] = run.exitStatus;
        });
    }
    for (std::thread& player : players) player.join();

    const std::string low = lowTable();
    for (size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE("pair " + std::to_string(i));
        EXPECT_EQ(statuses[2 * i], 0);
        EXPECT_EQ(statuses[2 * i + 1], 0);
        const std::string table = installations[i]->table();
        // Either order is right: equal scores go below the entry written first.
        const std::string both = table.substr(0, 2 * entry("Alpha").size());
        EXPECT_TRUE(both == entry("Alpha") + entry("Bravo") ||
                    both == entry("Bravo") + entry("Alpha"))
            << table;
        // The eight best low scores follow; the last two dropped out.
        EXPECT_EQ(table.substr(both.size()), low.substr(0, low.find(" 200 ,\"Low9\"")));
    }
}

// Another game that holds the table longer than the game waits for it: the
// entry is not written, the page says why, and the game goes on to its end.
TEST(EndToEndSharedScores, TableLockedByAnotherIsReportedAndTheGameGoesOn) {
    Installation installation;
    GameRunOptions options = installation.game("Pat", 0);
    options.script = "  XPat{CR}{SHOT table} {SHOT report} ";
    std::optional<UpdateLock> held;
    options.prepare = [&](const fs::path&) {
        held = tryLockForUpdate((options.program.parent_path() / "QUARLTON.SCR").string());
        ASSERT_TRUE(held.has_value());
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
