#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../platform/file_size_limit.h"
#include "../temporary_folder.h"
#include "game/globals.h"
#include "game/screens/screens.h"
#include "key_feed.h"
#include "platform/canvas.h"
#include "platform/draw.h"
#include "platform/game_file_io.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "screen_probe.h"

namespace quarlton {
namespace {

namespace fs = std::filesystem;
using testing::KeyFeed;

struct Entry {
    float score;
    std::string name;
    float flag;
};

// The score file as the game writes it.
std::string scoreFile(const std::vector<Entry>& table) {
    std::string text;
    for (const Entry& e : table)
        text +=
            numberWithBlank(e.score) + ",\"" + e.name + "\"," + numberWithBlank(e.flag) + "\r\n";
    return text;
}

// 9000, 8000, ... 0, the older entries named O1 to O10.
std::vector<Entry> tensTable() {
    std::vector<Entry> t;
    for (int i = 0; i < 10; ++i) t.push_back({9000.0f - 1000 * i, "O" + std::to_string(i + 1), 0});
    return t;
}

// Keeps the screen as it is when each key is asked for, and can let
// another game act once, right before a given key is handed out.
class ShotFeed : public KeyFeed {
public:
    std::string readKey() override {
        if (platform) shot = platform->canvas.screen();
        if (meanwhile && !keys.empty() && keys.front() == meanwhileAt)
            std::exchange(meanwhile, {})();
        return KeyFeed::readKey();
    }
    const Platform* platform = nullptr;
    Image shot;
    std::string meanwhileAt;
    std::function<void()> meanwhile;
};

// A game at its end, with a score file in a folder of its own.
class HighScores : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing::makeTemporaryFolder("quarlton-scores-");
        g.P.DATADIR = dir.string() + "/";
        g.P.env = [](const std::string&) { return std::string(); };
        INPUTINIT(g.P);
        GFXINIT(g.P, -1);
        backend.platform = &g.P;
    }
    void TearDown() override { fs::remove_all(dir); }

    void writeScores(const std::string& bytes) {
        std::ofstream(dir / "QUARLTON.SCR", std::ios::binary) << bytes;
    }
    std::string scoresOnDisk() const {
        std::ifstream in(dir / "QUARLTON.SCR", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Runs the table with these keys; every key must be used, no more asked for.
    void run(const std::vector<std::string>& keys) {
        for (const std::string& k : keys) backend.pushKey(k);
        HIGHSCORES(g);
        EXPECT_TRUE(backend.keys.empty());
    }
    std::vector<Entry> table() const {
        std::vector<Entry> t;
        for (int i = 1; i <= 10; ++i) t.push_back({g.HSCORE[i], g.HNAME[i], g.HFLAG[i]});
        return t;
    }
    // What the page showed at the last key, at page position (row, column).
    bool shown(int row, int column, const std::string& text, int colour) const {
        Canvas c;
        c.open(g.P.canvas.width(), g.P.canvas.height());
        restoreScreen(c, backend.shot);
        return testing::showsText(c, row + g.P.SYR, column + g.P.SXC, text, colour);
    }

    fs::path dir;
    ShotFeed backend;
    Game g{backend};
};

std::vector<Entry> withEntry(std::vector<Entry> t, int slot, Entry e) {
    t.insert(t.begin() + (slot - 1), e);
    t.pop_back();
    return t;
}

struct PlacementCase {
    const char* label;
    float bank;
    int slot;  // 0: not placed
};

class HighScoresPlacement : public HighScores,
                            public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(HighScoresPlacement, NewEntryGoesBelowEqualScoresAndIsWrittenBack) {
    const PlacementCase& c = GetParam();
    writeScores(scoreFile(tensTable()));
    g.BANK = c.bank;
    g.winnerMark = 0;
    if (c.slot > 0)
        run({"N", "e", "w", "\r", "x"});
    else
        run({"x"});  // no name asked: the only key closes the table
    const auto expected =
        c.slot > 0 ? withEntry(tensTable(), c.slot, {c.bank, "New", 0}) : tensTable();
    EXPECT_EQ(scoreFile(table()), scoreFile(expected));
    EXPECT_EQ(scoresOnDisk(), scoreFile(expected));
    EXPECT_EQ(g.K, "X");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HighScoresPlacement,
    ::testing::Values(PlacementCase{"Top", 9500, 1}, PlacementCase{"EqualGoesBelow", 8000, 3},
                      PlacementCase{"Middle", 4500.5f, 6}, PlacementCase{"Last", 1, 10},
                      PlacementCase{"EqualToLast", 0, 0}, PlacementCase{"Below", -50, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(HighScores, NegativeScoresTakeOneEntry) {
    std::vector<Entry> t = tensTable();
    for (int i = 5; i < 10; ++i) t[i].score = -100.0f * i;  // -500 ... -900
    writeScores(scoreFile(t));
    g.BANK = -650;
    run({"Z", "\r", "x"});
    EXPECT_EQ(scoreFile(table()), scoreFile(withEntry(t, 8, {-650, "Z", 0})));
}

// Another game ends while the name is typed and writes its own entry: the
// entry goes into the table as that game left it, by the same rule.
TEST_F(HighScores, EntryGoesIntoTheTableAsAnotherGameLeftIt) {
    std::vector<Entry> higher;
    for (int i = 0; i < 10; ++i) higher.push_back({9900.0f - 10 * i, "H" + std::to_string(i), 0});
    struct Case {
        const char* what;
        std::vector<Entry> meanwhile;  // what the other game wrote
        std::vector<Entry> after;
    };
    const Case cases[] = {
        {"its entry above", withEntry(tensTable(), 2, {8600, "Other", 0}),
         withEntry(withEntry(tensTable(), 2, {8600, "Other", 0}), 3, {8500, "Me", 0})},
        {"its equal entry", withEntry(tensTable(), 2, {8500, "Other", 0}),
         withEntry(withEntry(tensTable(), 2, {8500, "Other", 0}), 3, {8500, "Me", 0})},
        {"a table the score no longer enters", higher, higher},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeScores(scoreFile(tensTable()));
        g.BANK = 8500;
        g.winnerMark = 0;
        backend.meanwhileAt = "\r";
        backend.meanwhile = [&] { writeScores(scoreFile(c.meanwhile)); };
        run({"M", "e", "\r", "x"});
        EXPECT_EQ(scoresOnDisk(), scoreFile(c.after));
        EXPECT_EQ(scoreFile(table()), scoreFile(c.after));  // the page shows what was written
    }
}

TEST_F(HighScores, FileIsWrittenInTheExactForm) {
    writeScores(scoreFile(tensTable()));
    g.BANK = 12345678;  // shown and stored with 7 digits
    g.winnerMark = 1;
    run({"A", "l", "\r", "x"});
    const std::string file = scoresOnDisk();
    EXPECT_EQ(file.substr(0, file.find('\n') + 1), " 1.234568E+07 ,\"Al\", 1 \r\n");
    EXPECT_EQ(file.substr(file.rfind('\r', file.size() - 3) + 2), " 1000 ,\"O9\", 0 \r\n");
}

TEST_F(HighScores, NamesAreCutAndKeptOutOfTheQuotes) {
    struct Case {
        std::string typed, stored;
    };
    const Case cases[] = {
        {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrst"},
        {"", ""},
        {"Bob \"Lucky\", Jr", "Bob 'Lucky', Jr"},
    };
    for (const Case& c : cases) {
        writeScores(scoreFile(tensTable()));
        g.BANK = 9999;
        std::vector<std::string> keys;
        for (char ch : c.typed) keys.emplace_back(1, ch);
        keys.insert(keys.end(), {"\r", "x"});
        run(keys);
        EXPECT_EQ(g.HNAME[1], c.stored) << c.typed;
        EXPECT_EQ(scoresOnDisk(), scoreFile(withEntry(tensTable(), 1, {9999, c.stored, 0})));
    }
}

TEST_F(HighScores, LooseFileReadsAndComesBackInTheStandardForm) {
    // LF line ends, no leading blanks, bare names with trailing blanks, a
    // quoted name holding a comma, LF CR taken as one line end.
    std::string loose = "9000,O1  ,0\n8000,\"O2, Jr\",1\n\r";
    for (int i = 3; i <= 10; ++i)
        loose += std::to_string(10000 - 1000 * i) + " ,O" + std::to_string(i) + "\t,0\n";
    writeScores(loose);
    g.BANK = 0;
    run({"x"});
    std::vector<Entry> t = tensTable();
    t[1] = {8000, "O2, Jr", 1};
    EXPECT_EQ(scoresOnDisk(), scoreFile(t));
}

// The update lock of a file, held on a thread of its own as another game
// would hold it: a Windows mutex lets the thread that holds it take it again.
class HeldElsewhere {
public:
    explicit HeldElsewhere(const std::string& path)
        : thread_([this, path] {
              const UpdateLock lock = GameFile(path).tryLock();
              taken_.set_value(lock.outcome() == UpdateLock::Outcome::Locked);
              release_.get_future().wait();
          }) {
        EXPECT_TRUE(taken_.get_future().get()) << "the lock was not to be had";
    }
    ~HeldElsewhere() {
        release_.set_value();
        thread_.join();
    }
    HeldElsewhere(const HeldElsewhere&) = delete;
    HeldElsewhere& operator=(const HeldElsewhere&) = delete;

private:
    std::promise<bool> taken_;
    std::promise<void> release_;
    std::thread thread_;
};

// Without a new entry, a table in the written form is left as it is: not
// written (its time stays), not waited for while another game holds it,
// and no fault where the player may not write it.
TEST_F(HighScores, TableWithoutANewEntryIsLeftAlone) {
    struct Case {
        const char* what;
        fs::perms mode;
        bool heldByAnother;
    };
    const fs::path file = dir / "QUARLTON.SCR";
    for (const Case& c :
         {Case{"writable", fs::perms(0644), false}, Case{"read-only", fs::perms(0444), false},
          Case{"held by another game", fs::perms(0644), true}}) {
        SCOPED_TRACE(c.what);
        writeScores(scoreFile(tensTable()));
        fs::permissions(file, c.mode);
        const auto past = fs::last_write_time(file) - std::chrono::hours(24);
        fs::last_write_time(file, past);
        std::optional<HeldElsewhere> held;
        if (c.heldByAnother) held.emplace(file.string());
        const double start = backend.monotonicMs();
        g.BANK = 0;
        run({"x"});
        EXPECT_EQ(fs::last_write_time(file), past);
        EXPECT_EQ(scoresOnDisk(), scoreFile(tensTable()));
        EXPECT_LT(backend.monotonicMs() - start, 1000);
        EXPECT_TRUE(shown(15, 20, "O10", 10));
        EXPECT_FALSE(shown(22, 5, "The high scores cannot be saved:", 12));
        fs::permissions(file, fs::perms(0644));
    }
}

// A table not in the written form, held by another game: that game writes
// it in the written form, so a game without an entry leaves it to that one,
// and neither waits nor says anything.
TEST_F(HighScores, LooseTableHeldByAnotherGameIsLeftToIt) {
    std::string loose = scoreFile(tensTable());
    for (size_t at = loose.find('\r'); at != std::string::npos; at = loose.find('\r', at))
        loose.erase(at, 1);
    writeScores(loose);
    const HeldElsewhere held((dir / "QUARLTON.SCR").string());
    const double start = backend.monotonicMs();
    g.BANK = 0;
    run({"x"});
    EXPECT_EQ(scoresOnDisk(), loose);
    EXPECT_LT(backend.monotonicMs() - start, 1000);
    EXPECT_TRUE(shown(15, 20, "O10", 10));
    EXPECT_FALSE(shown(22, 5, "The high scores cannot be saved:", 12));
}

TEST_F(HighScores, PageShowsPromptAndTable) {
    std::vector<Entry> t = tensTable();
    t[0].flag = 1;
    writeScores(scoreFile(t));
    g.BANK = 8500;
    run({"K", "i", "t", "\r", "x"});
    EXPECT_TRUE(shown(20, 5, "You have a high score!  Please Enter your name.Kit", 15));
    EXPECT_TRUE(shown(3, 23, "Quarlton Top Ten Scores", 15));
    EXPECT_TRUE(shown(5, 8, "\xC9" + std::string(53, '\xCD') + "\xBB", 15));
    EXPECT_TRUE(shown(16, 8, "\xC8" + std::string(53, '\xCD') + "\xBC", 15));
    EXPECT_TRUE(shown(6, 8, "\xBA", 15));
    EXPECT_TRUE(shown(6, 10, " 9000 ", 1));
    EXPECT_TRUE(shown(6, 20, "O1", 1));
    EXPECT_TRUE(shown(6, 50, "With Rize!", 1));
    EXPECT_TRUE(shown(7, 10, " 8500 ", 2));
    EXPECT_TRUE(shown(7, 20, "Kit", 2));
    EXPECT_TRUE(shown(15, 62, "\xBA", 15));
    EXPECT_TRUE(shown(15, 20, "O9", 10));
    EXPECT_TRUE(shown(25, 15, "press any key to continue", 15));
    EXPECT_EQ(g.P.text.foreground(), 15);
    EXPECT_EQ(g.P.VIEWKIND, VIEW_PAGE);
}

TEST_F(HighScores, UnreadableFileIsToldAndLeftAlone) {
    const std::string cases[] = {
        "",                                                   // no file at all
        scoreFile(tensTable()).substr(0, 150),                // ends before its 30th field
        " 1E+39 ,\"Huge\", 0 \r\n" + scoreFile(tensTable()),  // too large a score
    };
    for (const std::string& bytes : cases) {
        fs::remove(dir / "QUARLTON.SCR");
        if (!bytes.empty()) writeScores(bytes);
        g.BANK = 99999;
        run({"x"});  // no name asked
        EXPECT_EQ(scoresOnDisk(), bytes);
        EXPECT_EQ(fs::exists(dir / "QUARLTON.SCR"), !bytes.empty());
        EXPECT_TRUE(shown(20, 5, "The high scores cannot be read:", 12));
    }
}

TEST_F(HighScores, FailedWriteKeepsTheOldFile) {
    writeScores(scoreFile(tensTable()));
    testing::FileSizeLimit noRoom(0);  // the new file cannot be written
    g.BANK = 9500;
    run({"N", "\r", "x"});
    EXPECT_EQ(scoresOnDisk(), scoreFile(tensTable()));
    EXPECT_TRUE(shown(22, 5, "The high scores cannot be saved:", 12));
}

TEST_F(HighScores, SuppliedFileHasTenBeatableEntries) {
    std::ifstream in(QUARLTON_SCORE_FILE, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    writeScores(s.str());
    g.BANK = 0;
    run({"x"});
    EXPECT_EQ(scoresOnDisk(), s.str());  // already in the written form
    for (int i = 1; i <= 10; ++i) {
        EXPECT_FALSE(g.HNAME[i].empty());
        EXPECT_LE(g.HNAME[i].size(), 20u);
        if (i > 1) {
            EXPECT_LE(g.HSCORE[i], g.HSCORE[i - 1]);
        }
    }
    EXPECT_GT(g.HSCORE[10], 1500);  // above the starting balance, within reach
}

}  // namespace
}  // namespace quarlton
