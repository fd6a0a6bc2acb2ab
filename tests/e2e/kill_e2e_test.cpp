#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/game_file_io.h"
#include "run_game.h"
#include "score_tables.h"

namespace quarlton::e2e {
namespace {

namespace fs = std::filesystem;

struct KillCase {
    const char* label;
    const char* file;
    const char* script;
    std::string old;  // what the file held before the run
};

// The permission bits of a temporary file of `file` in the folder, if there is one.
std::optional<fs::perms> temporaryFileOf(const fs::path& folder, const std::string& file) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (isTemporaryNameOf(entry.path().filename().string(), file))
            return entry.symlink_status().permissions();
    return std::nullopt;
}

class EndToEndKill : public testing::TestWithParam<KillCase> {};

// The program is killed at every step of writing the file in turn, from
// opening it to syncing its folder, and once more halfway through each
// write. Whenever it dies the file is the whole old one or the whole new
// one, and the next write leaves no temporary file behind. Until the new
// file is complete it is the player's alone.
TEST_P(EndToEndKill, FileIsAlwaysTheWholeOldOrTheWholeNewOne) {
    const KillCase& c = GetParam();
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::vector<std::string> killedBytes;
    int leftBehind = 0, leftPrivate = 0;
    std::string finished;
    for (int step = 1; step <= 40 && finished.empty(); ++step) {
        GameRunOptions options;
        options.script = c.script;
        options.time = "09:00:00";
        options.files = {{c.file, c.old}};
        // The sanitizers' runtime must otherwise come first of all libraries.
        options.environment = {
            std::string("LD_PRELOAD=") + QUARLTON_FILE_STEPS,
            std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":verify_asan_link_order=0",
            std::string("QUARLTON_STEP_FILE=") + c.file,
            "QUARLTON_KILL_AT=" + std::to_string(step)};
        GameRun run(options);
        ASSERT_FALSE(run.timedOut) << "step " << step;
        const std::string bytes = readFileBytes(run.file(c.file));
        if (run.signal != SIGKILL) {
            ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
            ASSERT_GE(step, 5) << "the program was never killed: is the preload working?";
            finished = bytes;
            break;
        }
        killedBytes.push_back(bytes);
        const fs::perms finalMode = fs::status(run.file(c.file)).permissions();
        if (const auto leftover = temporaryFileOf(run.folder(), c.file)) {
            ++leftBehind;
            if (*leftover == (fs::perms::owner_read | fs::perms::owner_write))
                ++leftPrivate;
            else
                EXPECT_EQ(*leftover, finalMode) << "step " << step;
        }
        GameFile(run.file(c.file).string()).replace("later");
        EXPECT_FALSE(temporaryFileOf(run.folder(), c.file)) << "step " << step;
    }
    ASSERT_FALSE(finished.empty()) << "the program never finished";
    ASSERT_NE(finished, c.old);
    int old = 0, fresh = 0;
    for (size_t i = 0; i < killedBytes.size(); ++i) {
        if (killedBytes[i] == c.old) ++old;
        if (killedBytes[i] == finished) ++fresh;
        EXPECT_TRUE(killedBytes[i] == c.old || killedBytes[i] == finished)
            << "killed at step " << i + 1 << ", the file held:\n"
            << killedBytes[i];
    }
    // The kills fell before, during and after the replacement.
    EXPECT_GT(old, 0);
    EXPECT_GT(fresh, 0);
    EXPECT_GT(leftBehind, 0);
    EXPECT_GT(leftPrivate, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, EndToEndKill,
    testing::Values(KillCase{"Save", "QUARLTON.SAV", "  S", "an older saved game\r\n"},
                    KillCase{"Scores", "QUARLTON.SCR", "  XPat{CR}  ", lowTable()}),
    [](const auto& info) { return std::string(info.param.label); });

// A table with a second name is rewritten where it stands, which a kill in
// the middle of its bytes can leave half new. Until then it is the old file
// exactly: taking room for the new bytes neither lengthens it nor leaves a
// tail of NUL bytes behind a kill.
TEST(EndToEndKillInPlace, TableIsTheOldOneUntilItsBytesAreWritten) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string old = lowTable();
    bool wrote = false;
    for (int step = 1; step <= 40 && !wrote; ++step) {
        GameRunOptions options;
        options.script = "  XPatricia Longname{CR}  ";  // a longer table than the old
        options.time = "09:00:00";
        options.files = {{"QUARLTON.SCR", old}};
        options.prepare = [](const fs::path& folder) {
            fs::create_hard_link(folder / "QUARLTON.SCR", folder / "second-name");
        };
        options.environment = {
            std::string("LD_PRELOAD=") + QUARLTON_FILE_STEPS,
            std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":verify_asan_link_order=0",
            "QUARLTON_STEP_FILE=QUARLTON.SCR", "QUARLTON_KILL_AT=" + std::to_string(step)};
        GameRun run(options);
        ASSERT_FALSE(run.timedOut) << "step " << step;
        ASSERT_EQ(run.signal, SIGKILL) << "step " << step << ": the write was never reached";
        const std::string bytes = readFileBytes(run.file("QUARLTON.SCR"));
        EXPECT_EQ(bytes.find('\0'), std::string::npos) << "step " << step;
        // The first write is cut off halfway at the step after it begins.
        wrote = bytes != old;
        if (wrote) {
            EXPECT_EQ(bytes.substr(0, old.size()), old) << "step " << step;
        }
    }
    EXPECT_TRUE(wrote);
}

}  // namespace
}  // namespace quarlton::e2e
