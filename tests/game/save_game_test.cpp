#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/file_size_limit.h"
#include "../temporary_folder.h"
#include "game/files/field_reader.h"
#include "game/globals.h"
#include "game/mine/mine.h"
#include "game/screens/screens.h"
#include "game/view/view.h"
#include "key_feed.h"
#include "platform/fault.h"
#include "platform/input.h"
#include "platform/layout.h"

namespace quarlton {
namespace {

namespace fs = std::filesystem;
using testing::KeyFeed;
using testing::OutOfKeys;

// Everything a save or restore may change, and what it must leave alone.
struct State {
    std::vector<float> values;
    std::array<int16_t, 13> INV;
    MapGrid M;
    bool operator==(const State& o) const {
        return values == o.values && INV == o.INV && M.cells == o.M.cells;
    }
};

State stateOf(const Game& g) {
    return {{g.PT,   g.AU,    g.AG,      g.BANK,  g.HEALTH, g.X,         g.Y,
             g.OFFX, g.SHAFT, g.LIGHT,   g.TOOLS, g.TORCHT, g.LANTERNT,  g.OFFY,
             g.FACE, g.ELEV,  g.SOUNDON, g.OLDX,  g.OLDY,   g.winnerMark},
            g.INV,
            g.M};
}

// A game on the street at its starting values, its data folder a fresh one.
class SaveGame : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing::makeTemporaryFolder("quarlton-save-");
        g.P.DATADIR = dir.string() + "/";
        g.P.env = [](const std::string& name) {
            return name == "QUARLTON_TIME" ? std::string("12:00:30") : std::string();
        };
        INPUTINIT(g.P);
        GFXINIT(g.P, -1);
        MAKEFIGURES(g);
        g.X = g.OLDX = 35, g.Y = g.OLDY = 4, g.OFFX = 8, g.OFFY = 0;
        g.HEALTH = 100, g.BANK = 1500, g.K = "*", g.FACE = 1, g.ELEV = 4, g.SHAFT = 20;
        g.SOUNDON = 1, g.TORCHT = -1, g.LANTERNT = -1;
        READSURFACE(g);
        MAKEMINE(g);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Saves with K "S", as the turn loop does; true when the game went on.
    bool save() {
        g.K = "S";
        backend.pushKey("x");  // the report page's key
        try {
            SAVEGAME(g);
        } catch (const ProgramEnd&) {
            return false;
        } catch (const OutOfKeys&) {
            ADD_FAILURE() << "the end of the game asked for more than one key";
            return false;
        }
        backend.keys.clear();
        return true;
    }
    std::string saveFile() const {
        std::ifstream in(dir / "QUARLTON.SAV", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void writeSaveFile(const std::string& bytes) {
        std::ofstream(dir / "QUARLTON.SAV", std::ios::binary) << bytes;
    }
    std::string lastMessage() const { return g.MSGL[9] + ";" + g.MSGL[10] + ";"; }

    fs::path dir;
    KeyFeed backend;
    Game g{backend};
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) {
            lines.push_back(text.substr(pos) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

TEST_F(SaveGame, StartOfTheGameIsWrittenInTheExactForm) {
    g.M(1, 6) = -3;
    g.M(39, 118) = 32767;
    EXPECT_FALSE(save());  // the game ends, without the high-score table
    EXPECT_EQ(lastMessage(), "Saving the;Game now. ;");
    const auto lines = linesOf(saveFile());
    ASSERT_EQ(lines.size(), 115u);
    EXPECT_EQ(lines[0], " 0 , 0 , 0 , 1500 , 100 , 35 , 4 , 8 , 20 , 0 , 0 ,-1 ,-1 ");
    std::string inventory;
    for (int i = 0; i < 12; ++i) inventory += " 0 ,";
    EXPECT_EQ(lines[1], inventory);
    for (int row = 6; row <= 118; ++row) {
        std::string expected;
        for (int column = 1; column <= 39; ++column)
            expected += numberWithBlank(g.M(column, row)) + ",";
        EXPECT_EQ(lines[row - 4], expected) << "row " << row;
    }
    EXPECT_EQ(lines[2].substr(0, 4), "-3 ,");
    EXPECT_EQ(lines[114].substr(lines[114].size() - 8), " 32767 ,");
}

TEST_F(SaveGame, RestoreBringsBackTheSavedGameAndNothingElse) {
    g.PT = 3.5f, g.AU = 12, g.AG = 7, g.BANK = 12345678, g.HEALTH = 87.25f;
    g.X = 20, g.OFFX = 3, g.SHAFT = 60, g.LIGHT = 30, g.TOOLS = 2, g.TORCHT = 15;
    for (int slot = 1; slot <= 12; ++slot) g.INV[slot] = static_cast<int16_t>(slot % 3 ? slot : 0);
    g.M(1, 117) = 0;  // the lowest and highest sprite numbers
    g.M(39, 118) = 63;
    g.M(17, 60) = TILE_TUNNEL;
    save();
    State saved = stateOf(g);
    saved.values[3] = 12345680;  // seven digits kept

    // Everything changes, saved or not.
    Game& h = g;
    h.PT = h.AU = h.AG = 1, h.BANK = 5, h.HEALTH = 50, h.X = 30, h.OFFX = 0, h.SHAFT = 20;
    h.LIGHT = h.TOOLS = 0, h.TORCHT = h.LANTERNT = 9, h.INV.fill(7);
    h.OFFY = 2, h.FACE = -1, h.ELEV = 40, h.SOUNDON = 0, h.OLDX = 31, h.OLDY = 4;
    for (auto& cell : h.M.cells) cell = TILE_WATER;
    const State changed = stateOf(g);

    RESTOREGAME(g);
    EXPECT_EQ(lastMessage(), "Restoring ;Your Game.;");
    const State now = stateOf(g);
    for (size_t i = 0; i < 13; ++i) EXPECT_EQ(now.values[i], saved.values[i]) << "field " << i;
    for (size_t i = 13; i < now.values.size(); ++i)
        EXPECT_EQ(now.values[i], changed.values[i]) << i;
    saved.INV[0] = changed.INV[0];  // slot 0 is not saved
    EXPECT_EQ(now.INV, saved.INV);
    for (int row = 0; row <= 120; ++row)
        for (int column = 0; column <= 40; ++column) {
            const bool kept = row >= 6 && row <= 118 && column >= 1 && column <= 39;
            ASSERT_EQ(g.M(column, row), (kept ? saved : changed).M(column, row))
                << column << "," << row;
        }
    // The file stays: the same game can be restored again.
    EXPECT_TRUE(fs::exists(dir / "QUARLTON.SAV"));
}

TEST_F(SaveGame, BelowTheStreetBothAreRefused) {
    writeSaveFile("old");
    g.Y = g.OLDY = 5;
    const State before = stateOf(g);
    EXPECT_TRUE(save());
    EXPECT_EQ(lastMessage(), "Only from ; the top. ;");
    g.MSGL[10].clear();
    RESTOREGAME(g);
    EXPECT_EQ(lastMessage(), "Only from ; the top. ;");
    EXPECT_TRUE(stateOf(g) == before);
    EXPECT_EQ(saveFile(), "old");
}

TEST_F(SaveGame, BadSaveFileLeavesTheGameUntouched) {
    g.M(39, 118) = 63;  // the highest sprite number
    save();
    const std::string good = saveFile();
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        const char* label;
        std::string bytes;  // "" : no file
        std::string message;
    };
    const Case cases[] = {
        {"missing", "", "Can't find;saved game;"},
        {"cut short", good.substr(0, good.size() / 2), "Saved game;unreadable;"},
        {"last field missing", good.substr(0, good.rfind(',')), "Saved game;unreadable;"},
        {"too large for the map", replaced("\r\n 0 ,", "\r\n 40000 ,"), "Saved game;unreadable;"},
        {"too large a number", replaced(" 1500 ", " 1E+39 "), "Saved game;unreadable;"},
        {"off the map", replaced(" 35 ", " 99 "), "Saved game;unreadable;"},
        {"not a whole column", replaced(" 35 ", " 1E+20 "), "Saved game;unreadable;"},
        {"item not a sprite", replaced("\r\n 0 ,", "\r\n-1 ,"), "Saved game;unreadable;"},
        {"cell not a sprite", replaced(" 63 ,", " 64 ,"), "Saved game;unreadable;"},
    };
    for (const Case& c : cases) {
        fs::remove(dir / "QUARLTON.SAV");
        if (!c.bytes.empty()) writeSaveFile(c.bytes);
        g.BANK = 777, g.INV[1] = 3, g.M(5, 50) = TILE_GOLD;
        const State before = stateOf(g);
        RESTOREGAME(g);
        EXPECT_EQ(lastMessage(), c.message) << c.label;
        EXPECT_TRUE(stateOf(g) == before) << c.label;
    }
}

// The classic layout shows columns OFFX + 1 to OFFX + 32 of the map.
TEST_F(SaveGame, ClassicViewMustStayOnTheMap) {
    GFXINIT(g.P, 0);
    for (float offx : {8.0f, 9.0f}) {
        g.OFFX = offx;
        save();
        g.OFFX = 0;
        RESTOREGAME(g);
        EXPECT_EQ(g.OFFX, offx == 8 ? 8 : 0);
        EXPECT_EQ(lastMessage(), offx == 8 ? "Restoring ;Your Game.;" : "Saved game;unreadable;");
    }
}

// The shaft's depth is where the ride to the bottom takes the player and
// how far the cage steps down from there: a depth that would put either
// off the map is refused; every depth in the mine plays, in both layouts.
TEST_F(SaveGame, ShaftMustEndInTheMine) {
    save();
    const std::string good = saveFile();
    const std::string field = ", 20 ,";
    ASSERT_LT(good.find(field), good.find("\r\n"));  // the shaft's field in line 1
    struct Case {
        const char* shaft;
        bool restored;
    };
    const Case cases[] = {
        {" 10 ", true},   {" 60 ", true},    {" 118 ", true}, {" 9 ", false},     {" 119 ", false},
        {" 500 ", false}, {" 20.5 ", false}, {"-5 ", false},  {" 1E+30 ", false},
    };
    for (int16_t wide : {-1, 0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.shaft) + (wide ? " wide" : " classic"));
            GFXINIT(g.P, wide);
            g.X = 35, g.Y = 4, g.OFFX = 8, g.OFFY = 0, g.ELEV = 4, g.SHAFT = 20;
            std::string bytes = good;
            writeSaveFile(
                bytes.replace(bytes.find(field), field.size(), std::string(",") + c.shaft + ","));
            RESTOREGAME(g);
            EXPECT_EQ(lastMessage(),
                      c.restored ? "Restoring ;Your Game.;" : "Saved game;unreadable;");
            if (!c.restored) {
                EXPECT_EQ(g.SHAFT, 20);
                continue;
            }
            // Into the cage, down to the bottom, a step further, and back up.
            g.X = kShaftColumn;
            try {
                g.K = "B";
                RIDEELEVATOR(g);
                EXPECT_EQ(g.Y, g.SHAFT);
                for (const char* key : {"2", "2", "8", "8", "8"}) {
                    g.K = key;
                    MOVESTEP(g);
                }
            } catch (const Fault& fault) {
                ADD_FAILURE() << fault.what();
            }
        }
    }
}

TEST_F(SaveGame, FailedSaveKeepsTheOldFileAndTheGame) {
    writeSaveFile("old");
    testing::FileSizeLimit noRoom(0);  // the new file cannot be written
    EXPECT_TRUE(save());
    EXPECT_EQ(lastMessage(), "Can't save;the game. ;");
    EXPECT_EQ(saveFile(), "old");
}

// The reading rules shared by both files.
TEST(SaveGameFields, FieldsEndAtCommasAndLineEnds) {
    FieldReader in(
        "12abc, 7\r\n\t5,  x y \t\n -1.5E+02 ,\"a,b\r\nc\"  junk,3\n\r2.5,3.5,32767.4,-32768,"
        "\n\n",
        "TEST");
    EXPECT_EQ(in.single(), 12);
    EXPECT_EQ(in.single(), 7);
    EXPECT_EQ(in.single(), 0);  // a tab is not skipped
    EXPECT_EQ(in.name(), "x y");
    EXPECT_EQ(in.single(), -150);
    EXPECT_EQ(in.name(), "a,b\r\nc");
    EXPECT_EQ(in.single(), 3);
    EXPECT_EQ(in.integer(), 2);  // halves to even
    EXPECT_EQ(in.integer(), 4);
    EXPECT_EQ(in.integer(), 32767);
    EXPECT_EQ(in.integer(), -32768);
    EXPECT_EQ(in.single(), 0);  // the empty field after the last comma
    EXPECT_EQ(in.single(), 0);  // an empty line
    EXPECT_THROW(in.single(), Fault);

    FieldReader big(" 32768 ,", "TEST");
    EXPECT_THROW(big.integer(), Fault);
    FieldReader lastComma("5,", "TEST");
    EXPECT_EQ(lastComma.single(), 5);
    EXPECT_EQ(lastComma.name(), "");
    EXPECT_THROW(lastComma.single(), Fault);
}

}  // namespace
}  // namespace quarlton
