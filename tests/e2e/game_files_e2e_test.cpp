#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "file_setup.h"
#include "run_game.h"
#include "score_tables.h"
#include "screen_text.h"

namespace quarlton::e2e {
namespace {

namespace fs = std::filesystem;

// The wide layout's page view starts at text row 3, column 21; the last two
// lines of the message box are rows 21 and 22 from column 98.
constexpr int kPageRow = 2, kPageColumn = 20;
constexpr int kMessageRow = 21, kMessageColumn = 98;

void expectCleanEnd(const GameRun& run) {
    EXPECT_FALSE(run.timedOut) << "the program did not end by itself";
    EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
    EXPECT_EQ(run.errorOutput.find("quarlton:"), std::string::npos) << run.errorOutput;
}

bool showsMessage(const PngPicture& shot, const std::string& first, const std::string& second,
                  int colour) {
    return showsText(shot, kMessageRow, kMessageColumn, first, colour) &&
           showsText(shot, kMessageRow + 1, kMessageColumn, second, colour);
}

PngPicture picture(const GameRun& run, const std::string& name) {
    PngPicture shot;
    EXPECT_TRUE(readPng(run.file(name + ".png"), shot)) << "no " << name << ".png";
    return shot;
}

unsigned modeOf(const fs::path& file) {
    return static_cast<unsigned>(fs::symlink_status(file).permissions() & fs::perms::mask);
}

enum class Bad { Pipe, Folder, Unreadable };

struct BadFileCase {
    const char* label;
    const char* file;
    Bad bad;
};

class EndToEndBadFile : public ::testing::TestWithParam<BadFileCase> {};

// Puts the bad thing under the name; an unreadable file keeps what it held.
void putBadFile(const fs::path& folder, const BadFileCase& c) {
    const fs::path path = folder / c.file;
    if (c.bad == Bad::Unreadable) {
        if (!fs::exists(path)) {
            std::ofstream(path) << "held\r\n";
            // The player's own file, which only its bits keep him from.
            if (runsAsRoot()) giveToOrdinaryUser(path);
        }
        fs::permissions(path, fs::perms::none);
        return;
    }
    fs::remove(path);
    if (c.bad == Bad::Folder) fs::create_directory(path);
    if (c.bad == Bad::Pipe) makePipe(path);
}

// Whatever stands under a game file's name, the program neither hangs nor
// shows the C++ library's words: the library's fault names it, R refuses the
// restore and S the save while the game goes on, and the end of the game
// reports the score file and shows its pages.
TEST_P(EndToEndBadFile, IsReportedAndNothingHangs) {
    const BadFileCase& c = GetParam();
    const std::string file = c.file;
    const std::string reason = c.bad == Bad::Unreadable ? "Permission denied" : "File not found";
    GameRunOptions options;
    options.time = "09:00:00";
    options.timeoutSeconds = 15;
    options.asOrdinaryUser = true;  // root would read the unreadable file
    options.prepare = [&](const fs::path& folder) { putBadFile(folder, c); };
    if (file == "QUARLTON.LBR") options.script = "ab";
    if (file == "QUARLTON.SAV") options.script = "  R{SHOT restore}S{SHOT save}";
    if (file == "QUARLTON.SCR") options.script = "  X{SHOT table} {SHOT report} ";
    GameRun run(options);
    ASSERT_FALSE(run.timedOut) << "the program hung";
    EXPECT_EQ(run.errorOutput.find("basic_filebuf"), std::string::npos) << run.errorOutput;

    if (file == "QUARLTON.LBR") {
        EXPECT_EQ(run.exitStatus, 1);
        // Named by its whole path: beside the program when it is a file there
        // (unreadable), in the current folder otherwise; here both are the run's.
        const std::string named = run.file(file).string();
        EXPECT_NE(run.errorOutput.find("quarlton: " + reason + " (" + named + ")"),
                  std::string::npos)
            << run.errorOutput;
    } else if (file == "QUARLTON.SAV") {
        expectCleanEnd(run);
        if (c.bad == Bad::Unreadable)
            EXPECT_TRUE(showsMessage(picture(run, "restore"), "Saved game", "unreadable", 12));
        else
            EXPECT_TRUE(showsMessage(picture(run, "restore"), "Can't find", "saved game", 12));
        EXPECT_TRUE(showsMessage(picture(run, "save"), "Can't save", "the game. ", 12));
    } else {
        expectCleanEnd(run);
        const PngPicture table = picture(run, "table");
        EXPECT_TRUE(showsText(table, kPageRow + 20, kPageColumn + 5,
                              "The high scores cannot be read:", 12));
        EXPECT_TRUE(
            showsText(table, kPageRow + 21, kPageColumn + 5, reason + ": QUARLTON.SCR", 12));
        EXPECT_TRUE(showsText(picture(run, "report"), kPageRow + 1, kPageColumn + 1,
                              "Your Health was % 100 .", 15));
    }
    // The bad thing is left as it was.
    if (c.bad == Bad::Folder) {
        EXPECT_TRUE(fs::is_directory(run.file(file)));
    } else if (c.bad == Bad::Pipe) {
        EXPECT_TRUE(fs::is_fifo(run.file(file)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, EndToEndBadFile,
    ::testing::Values(BadFileCase{"LibraryPipe", "QUARLTON.LBR", Bad::Pipe},
                      BadFileCase{"LibraryFolder", "QUARLTON.LBR", Bad::Folder},
                      BadFileCase{"LibraryUnreadable", "QUARLTON.LBR", Bad::Unreadable},
                      BadFileCase{"SavePipe", "QUARLTON.SAV", Bad::Pipe},
                      BadFileCase{"SaveFolder", "QUARLTON.SAV", Bad::Folder},
                      BadFileCase{"SaveUnreadable", "QUARLTON.SAV", Bad::Unreadable},
                      BadFileCase{"ScoresPipe", "QUARLTON.SCR", Bad::Pipe},
                      BadFileCase{"ScoresFolder", "QUARLTON.SCR", Bad::Folder},
                      BadFileCase{"ScoresUnreadable", "QUARLTON.SCR", Bad::Unreadable}),
    [](const auto& info) { return std::string(info.param.label); });

// "X" ends the game with a balance that enters the table as "Pat".
GameRunOptions entryRun() {
    GameRunOptions options;
    options.script = "  XPat{CR}  ";
    options.time = "09:00:00";
    options.files = {{"QUARLTON.SCR", lowTable()}};
    return options;
}

const std::string kFirstEntry = " 1500 ,\"Pat\", 0 \r\n";

// Players share one table through links to it: the entry reaches the table
// and the link stays a link.
TEST(EndToEndScoreFile, SharedTableBehindALinkGetsTheEntry) {
    GameRunOptions options = entryRun();
    options.prepare = [](const fs::path& folder) {
        fs::create_directory(folder.parent_path() / "shared");
        fs::rename(folder / "QUARLTON.SCR", folder.parent_path() / "shared" / "QUARLTON.SCR");
        fs::create_symlink("../shared/QUARLTON.SCR", folder / "QUARLTON.SCR");
    };
    GameRun run(options);
    expectCleanEnd(run);
    EXPECT_TRUE(fs::is_symlink(run.file("QUARLTON.SCR")));
    EXPECT_EQ(fs::read_symlink(run.file("QUARLTON.SCR")), "../shared/QUARLTON.SCR");
    const fs::path shared = run.folder().parent_path() / "shared";
    EXPECT_EQ(readFileBytes(shared / "QUARLTON.SCR").substr(0, kFirstEntry.size()), kFirstEntry);
    EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1);
}

// A player who may write the table but not its folder still gets his entry.
TEST(EndToEndScoreFile, WritableTableInAReadOnlyFolderGetsTheEntry) {
    GameRunOptions options = entryRun();
    options.asOrdinaryUser = true;
    options.prepare = [](const fs::path& folder) {
        if (runsAsRoot()) giveToRoot(folder);
        fs::permissions(folder, static_cast<fs::perms>(0555));
    };
    GameRun run(options);
    fs::permissions(run.folder(), fs::perms::owner_all);
    expectCleanEnd(run);
    EXPECT_EQ(readFileBytes(run.file("QUARLTON.SCR")).substr(0, kFirstEntry.size()), kFirstEntry);
}

TEST(EndToEndScoreFile, PermissionBitsAreKept) {
    GameRunOptions options = entryRun();
    options.prepare = [](const fs::path& folder) {
        fs::permissions(folder / "QUARLTON.SCR", static_cast<fs::perms>(0600));
    };
    GameRun run(options);
    expectCleanEnd(run);
    EXPECT_EQ(readFileBytes(run.file("QUARLTON.SCR")).substr(0, kFirstEntry.size()), kFirstEntry);
    EXPECT_EQ(modeOf(run.file("QUARLTON.SCR")), 0600u);
}

// Links planted where the game once put its temporary file, or named like
// the ones it puts there now, are never written through.
TEST(EndToEndScoreFile, LinksAtTemporaryNamesLeaveTheirTargetsAlone) {
    GameRunOptions options = entryRun();
    const char* const planted[] = {"QUARLTON.SCR.tmp", "QUARLTON.SCR.tmp-AAAAAA"};
    options.prepare = [&](const fs::path& folder) {
        std::ofstream(folder.parent_path() / "victim") << "untouched";
        for (const char* name : planted) fs::create_symlink("../victim", folder / name);
    };
    GameRun run(options);
    expectCleanEnd(run);
    EXPECT_EQ(readFileBytes(run.folder().parent_path() / "victim"), "untouched");
    EXPECT_FALSE(fs::is_symlink(run.file("QUARLTON.SCR")));
    EXPECT_EQ(readFileBytes(run.file("QUARLTON.SCR")).substr(0, kFirstEntry.size()), kFirstEntry);
    for (const char* name : planted) EXPECT_TRUE(fs::is_symlink(run.file(name))) << name;
}

// A saved game whose first line is `lineOne`, with nothing carried and
// every mine cell a tunnel.
std::string savedGame(const std::string& lineOne) {
    std::string text = lineOne + "\r\n";
    for (int slot = 1; slot <= 12; ++slot) text += " 0 ,";
    text += "\r\n";
    for (int row = 6; row <= 118; ++row) {
        for (int column = 1; column <= 39; ++column) text += " 1 ,";
        text += "\r\n";
    }
    return text;
}

// A shaft that would take the cage off the map is refused; the deepest
// that stays in the mine is ridden to the bottom and a step beyond.
TEST(EndToEndSaveFile, AbsurdShaftDepthIsRefusedAndTheDeepestPlays) {
    struct Case {
        const char* shaft;
        bool restored;
    };
    for (const Case& c : {Case{" 500 ", false}, Case{" 118 ", true}}) {
        SCOPED_TRACE(c.shaft);
        GameRunOptions options;
        options.script = "  R{SHOT restored}66666B2{SHOT bottom}";
        options.time = "09:00:00";
        options.files = {{"QUARLTON.SAV", savedGame(" 0 , 0 , 0 , 1500 , 100 , 35 , 4 , 8 ," +
                                                    std::string(c.shaft) + ", 0 , 0 ,-1 ,-1 ")}};
        GameRun run(options);
        expectCleanEnd(run);
        if (c.restored)
            EXPECT_TRUE(showsMessage(picture(run, "restored"), "Restoring ", "Your Game.", 15));
        else
            EXPECT_TRUE(showsMessage(picture(run, "restored"), "Saved game", "unreadable", 12));
        EXPECT_TRUE(fs::exists(run.file("bottom.png")));
    }
}

// Ounces and balances that a restore accepts can be too large to sell: the
// program ends with "Overflow" before an infinity reaches the screen or a
// file, and records no score.
TEST(EndToEndSaveFile, SaleBeyondSinglePrecisionIsAnOverflow) {
    struct Case {
        const char* what;
        const char* lineOne;  // standing at the bank's door
        const char* keys;     // in the bank
    };
    const Case cases[] = {
        {"ounces worth too much to show",
         " 3E+38 , 0 , 0 , 1500 , 100 , 12 , 4 , 8 , 20 , 0 , 0 ,-1 ,-1 ", ""},
        {"a sale beyond the largest balance",
         " 1E+36 , 0 , 0 , 3E+38 , 100 , 12 , 4 , 8 , 20 , 0 , 0 ,-1 ,-1 ", "P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRunOptions options;
        options.script = "  R{SHOT restored}E" + std::string(c.keys) + "{SHOT sold}X  ";
        options.time = "09:00:00";
        options.files = {{"QUARLTON.SAV", savedGame(c.lineOne)}, {"QUARLTON.SCR", lowTable()}};
        GameRun run(options);
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.errorOutput.find("quarlton: Overflow"), std::string::npos) << run.errorOutput;
        EXPECT_TRUE(showsMessage(picture(run, "restored"), "Restoring ", "Your Game.", 15));
        EXPECT_FALSE(fs::exists(run.file("sold.png")));
        EXPECT_EQ(readFileBytes(run.file("QUARLTON.SCR")), lowTable());
        EXPECT_EQ(readFileBytes(run.file("QUARLTON.SAV")), savedGame(c.lineOne));
    }
}

// Root may write any file, but one whose bits say nobody may write it is
// left alone all the same.
TEST(EndToEndScoreFile, ReadOnlyTableIsLeftAloneEvenByRoot) {
    GameRunOptions options = entryRun();
    options.script = "  XPat{CR}{SHOT table} ";
    options.prepare = [](const fs::path& folder) {
        fs::permissions(folder / "QUARLTON.SCR", static_cast<fs::perms>(0444));
    };
    GameRun run(options);
    expectCleanEnd(run);
    EXPECT_EQ(readFileBytes(run.file("QUARLTON.SCR")), lowTable());
    EXPECT_EQ(modeOf(run.file("QUARLTON.SCR")), 0444u);
    EXPECT_TRUE(showsText(picture(run, "table"), kPageRow + 23, kPageColumn + 5,
                          "Cannot write QUARLTON.SCR: Permission denied", 12));
}

// A game that ends without a new entry, played from an installation in a
// folder of its own.
GameRunOptions noEntryRun() {
    GameRunOptions options;
    options.script = "  X{SHOT table} ";
    options.time = "09:00:00";
    options.programFolder = "install";
    options.files = {{"install/QUARLTON.SCR", highTable()}};
    return options;
}

// Without a new entry the table is shown and the file is left as it was:
// not written again, not even with the same bytes.
TEST(EndToEndScoreFile, TableWithoutANewEntryIsNotRewritten) {
    GameRunOptions options = noEntryRun();
    // A day back from its own time, which is in the steps the system keeps.
    fs::file_time_type past;
    options.prepare = [&](const fs::path& folder) {
        const fs::path table = folder / "install" / "QUARLTON.SCR";
        past = fs::last_write_time(table) - std::chrono::hours(24);
        fs::last_write_time(table, past);
    };
    GameRun run(options);
    expectCleanEnd(run);
    const fs::path table = run.file("install/QUARLTON.SCR");
    EXPECT_EQ(readFileBytes(table), highTable());
    EXPECT_EQ(fs::last_write_time(table), past);
    EXPECT_EQ(std::distance(fs::directory_iterator(table.parent_path()), fs::directory_iterator()),
              3);  // the program, its library and the table
    const PngPicture shot = picture(run, "table");
    EXPECT_TRUE(showsText(shot, kPageRow + 15, kPageColumn + 20, "High10", 10));
    EXPECT_FALSE(showsText(shot, kPageRow + 22, kPageColumn + 5, "The high scores", 12));
}

// An installation for every player of the machine, whose table the player
// may read but not write: a game without a new entry shows the very page
// it would show where he may write it.
TEST(EndToEndScoreFile, ReadOnlyInstallationWithoutANewEntryShowsThePlainPage) {
    GameRunOptions options = noEntryRun();
    const GameRun writable(options);
    expectCleanEnd(writable);

    options.asOrdinaryUser = true;
    options.prepare = [](const fs::path& folder) {
        const fs::path install = folder / "install";
        if (runsAsRoot()) {
            for (const auto& entry : fs::directory_iterator(install)) giveToRoot(entry.path());
            giveToRoot(install);
        }
        fs::permissions(install / "QUARLTON.SCR", static_cast<fs::perms>(0444));
        fs::permissions(install, static_cast<fs::perms>(0555));
    };
    const GameRun readOnly(options);
    fs::permissions(readOnly.file("install"), fs::perms::owner_all);
    expectCleanEnd(readOnly);
    EXPECT_EQ(readFileBytes(readOnly.file("install/QUARLTON.SCR")), highTable());
    const PngPicture expected = picture(writable, "table"), shown = picture(readOnly, "table");
    EXPECT_TRUE(shown.pixels == expected.pixels) << "the pages differ";
}

}  // namespace
}  // namespace quarlton::e2e
