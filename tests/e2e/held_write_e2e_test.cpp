#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "../temporary_folder.h"
#include "file_setup.h"
#include "installation.h"
#include "platform/game_file_io.h"
#include "run_game.h"

namespace quarlton::e2e {
namespace {

namespace fs = std::filesystem;

std::string entry(const std::string& name) { return " 1500 ,\"" + name + "\", 0 \r\n"; }

enum class Sharing { OneFolder, HardLinkedIntoTwoFolders, FolderThePlayerMayNotList };

struct HeldCase {
    const char* label;
    Sharing sharing;
};

bool waitFor(const fs::path& file, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!fs::exists(file)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class EndToEndHeldWrite : public ::testing::TestWithParam<HeldCase> {};

// The environment of a game with the preload watching the score table, and
// the preload's further settings.
std::vector<std::string> preloaded(std::vector<std::string> settings) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    settings.insert(
        settings.end(),
        {std::string("LD_PRELOAD=") + QUARLTON_FILE_STEPS,
         // The sanitizers' runtime must otherwise come first of all libraries.
         std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":verify_asan_link_order=0",
         "QUARLTON_STEP_FILE=QUARLTON.SCR"});
    return settings;
}

// One game is held in the middle of writing the table, as a slow disk
// would hold it, while a second game ends on the same table, reached
// through its own installation where the table has a second name, or in a
// folder the players may write to but not list. The second finds the table
// locked and waits for the first, and both entries are kept.
TEST_P(EndToEndHeldWrite, SecondGameWaitsForTheFirstsWrite) {
    const HeldCase& c = GetParam();
    const bool unlisted = c.sharing == Sharing::FolderThePlayerMayNotList;
    if (unlisted && !runsAsRoot()) GTEST_SKIP() << "only root can close a folder to the player";
    const Installation first;
    const Installation second(&first);
    const Installation& secondPlayed =
        c.sharing == Sharing::HardLinkedIntoTwoFolders ? second : first;
    if (unlisted) {
        fs::permissions(first.tablePath(), static_cast<fs::perms>(0666));
        fs::permissions(first.folder(), static_cast<fs::perms>(0733));
    }
    const fs::path hold = testing::makeTemporaryFolder("quarlton-hold-");
    fs::permissions(hold, fs::perms::all);

    GameRunOptions held = first.game("Alpha", 0);
    held.environment = preloaded({"QUARLTON_HOLD_FOLDER=" + hold.string()});
    held.asOrdinaryUser = unlisted;
    GameRunOptions other = secondPlayed.game("Bravo", 0);
    other.environment = preloaded({"QUARLTON_BUSY_FOLDER=" + hold.string()});
    other.asOrdinaryUser = unlisted;

    auto firstRun = std::async(std::launch::async, [&] { return GameRun(held).exitStatus; });
    ASSERT_TRUE(waitFor(hold / "held", 20)) << "the first game never came to its write";
    auto secondRun = std::async(std::launch::async, [&] {
        const GameRun run(other);
        return std::make_pair(run.exitStatus, run.errorOutput);
    });
    // The first goes on once the second has found the table locked, or once
    // the second is over, if it never does.
    while (!fs::exists(hold / "trying") &&
           secondRun.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
    }
    const bool secondFoundItLocked = fs::exists(hold / "trying");
    std::ofstream(hold / "go") << "go";
    EXPECT_EQ(firstRun.get(), 0);
    const auto [secondStatus, secondErrors] = secondRun.get();
    EXPECT_EQ(secondStatus, 0) << secondErrors;
    EXPECT_TRUE(secondFoundItLocked) << "the second game wrote while the first was writing";
    fs::remove_all(hold);

    const std::string table = first.table();
    EXPECT_EQ(table.substr(0, 2 * entry("Alpha").size()), entry("Alpha") + entry("Bravo")) << table;
    const std::string low = lowTable();
    EXPECT_EQ(table.substr(2 * entry("Alpha").size()), low.substr(0, low.find(" 200 ,\"Low9\"")));
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, EndToEndHeldWrite,
    ::testing::Values(HeldCase{"OneFolder", Sharing::OneFolder},
                      HeldCase{"HardLinkedIntoTwoFolders", Sharing::HardLinkedIntoTwoFolders},
                      HeldCase{"FolderThePlayerMayNotList", Sharing::FolderThePlayerMayNotList}),
    [](const auto& info) { return std::string(info.param.label); });

// Another game replaces the table right before this one locks it, and
// locks the new table: the lock this game gets is on a file that is gone
// from the table's name, so it takes the lock afresh on the new one, and
// waits for it like for any other game's lock.
TEST(EndToEndReplacedTable, LockOfAReplacedTableIsTakenAfreshOnTheNewOne) {
    const Installation installation;
    const fs::path replacement = installation.folder() / "replacement";
    std::string newer = lowTable();
    newer.replace(newer.find("Low1"), 4, "New1");
    std::ofstream(replacement, std::ios::binary) << newer;
    // The other game's lock on the new table, held for the whole game.
    const int other = ::open(replacement.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    GameRunOptions options = installation.game("Pat", 0);
    options.environment = preloaded({"QUARLTON_SWAP_IN=" + replacement.string()});
    const GameRun run(options);
    ::close(other);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
    EXPECT_FALSE(fs::exists(replacement)) << "the table was never replaced";
    EXPECT_EQ(installation.table(), newer);
}

// The entry of a game on the table of an installation of its own, played
// with the preload's further settings.
std::string tableAfterAGame(const std::vector<std::string>& settings) {
    const Installation installation;
    GameRunOptions options = installation.game("Pat", 0);
    options.environment = preloaded(settings);
    const GameRun run(options);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
    for (const auto& file : fs::directory_iterator(installation.folder()))
        EXPECT_FALSE(isTemporaryNameOf(file.path().filename().string(), "QUARLTON.SCR"))
            << file.path();
    return installation.table();
}

// On a file system without locks nothing can keep two games apart, and the
// game goes on unlocked, as it always did, rather than waiting for a lock
// that nobody holds.
TEST(EndToEndWithoutLocks, EntryIsWrittenUnlocked) {
    EXPECT_EQ(tableAfterAGame({"QUARLTON_NO_LOCKS=1"}).substr(0, entry("Pat").size()),
              entry("Pat"));
}

// Another game's clean-up may take a new temporary file for a leftover in
// the moment between its making and its lock, and remove it: the write
// finds its name gone and makes another.
TEST(EndToEndTakenTemporaryFile, WriteGoesOnUnderAnotherName) {
    EXPECT_EQ(tableAfterAGame({"QUARLTON_TAKE_NEW=1"}).substr(0, entry("Pat").size()),
              entry("Pat"));
}

}  // namespace
}  // namespace quarlton::e2e
