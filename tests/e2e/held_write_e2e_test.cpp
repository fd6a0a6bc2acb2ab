#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "../temporary_folder.h"
#include "file_setup.h"
#include "installation.h"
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

// One game is held in the middle of writing the table, as a slow disk
// would hold it, while a second game ends on the same table, reached
// through its own installation where the table has a second name, or in a
// folder the players may write to but not list. The second waits for the
// first, and both entries are kept.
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
    const char* asan = std::getenv("ASAN_OPTIONS");
    held.environment = {
        std::string("LD_PRELOAD=") + QUARLTON_FILE_STEPS,
        // The sanitizers' runtime must otherwise come first of all libraries.
        std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":verify_asan_link_order=0",
        "QUARLTON_STEP_FILE=QUARLTON.SCR", "QUARLTON_HOLD_FOLDER=" + hold.string()};
    held.asOrdinaryUser = unlisted;
    GameRunOptions other = secondPlayed.game("Bravo", 0);
    other.asOrdinaryUser = unlisted;

    auto firstRun = std::async(std::launch::async, [&] { return GameRun(held).exitStatus; });
    ASSERT_TRUE(waitFor(hold / "held", 20)) << "the first game never came to its write";
    auto secondRun = std::async(std::launch::async, [&] {
        const GameRun run(other);
        return std::make_pair(run.exitStatus, run.errorOutput);
    });
    // The first goes on after a while, or once the second is over, whichever
    // comes first; the second must not be over before it does.
    const bool secondEndedFirst =
        secondRun.wait_for(std::chrono::milliseconds(1500)) == std::future_status::ready;
    std::ofstream(hold / "go") << "go";
    EXPECT_EQ(firstRun.get(), 0);
    const auto [secondStatus, secondErrors] = secondRun.get();
    EXPECT_EQ(secondStatus, 0) << secondErrors;
    EXPECT_FALSE(secondEndedFirst) << "the second game wrote while the first was writing";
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

}  // namespace
}  // namespace quarlton::e2e
