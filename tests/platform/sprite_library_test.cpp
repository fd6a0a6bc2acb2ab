#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fault.h"
#include "platform/headless_backend.h"
#include "platform/sprites.h"

namespace quarlton {
namespace {

namespace fs = std::filesystem;

// A record line with the two header values and 96 plane words, all "0" unless
// overridden (field index 0 is plane 0 of row 0).
std::string record(const std::vector<std::pair<int, std::string>>& words = {},
                   const std::string& name = "\"s\",") {
    std::vector<std::string> fields(96, "0");
    for (const auto& [index, text] : words) fields[index] = text;
    std::string line = name + "16,24";
    for (const auto& f : fields) line += "," + f;
    return line;
}

int word(int row, int plane) { return 4 * row + plane; }

class SpriteLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("quarlton_sprite_library_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        p_.DATADIR = dir_.string() + "/";
    }
    void TearDown() override { fs::remove_all(dir_); }

    void writeLibrary(const std::string& text) {
        std::ofstream(dir_ / "QUARLTON.LBR", std::ios::binary) << text;
    }
    // A library of the given records, with CR LF line ends.
    void writeRecords(const std::vector<std::string>& records, int highest = -2) {
        std::string text =
            "sprites," + std::to_string(highest == -2 ? int(records.size()) - 1 : highest) + "\r\n";
        for (const auto& r : records) text += r + "\r\n";
        writeLibrary(text);
    }
    const Image& sprite(int n) {
        EXPECT_TRUE(p_.SPRIMG[n].has_value());
        return *p_.SPRIMG[n];
    }
    std::string faultOf() {
        try {
            LOADSPRITES(p_);
        } catch (const Fault& f) {
            return f.what();
        }
        return "";
    }

    HeadlessBackend backend_;
    Platform p_{backend_};
    fs::path dir_;
};

struct PixelCase {
    const char* what;
    std::vector<std::pair<int, std::string>> words;
    int x, y, colour;
};

TEST_F(SpriteLibrary, DecodesPlaneWordsAndValueTexts) {
    const std::vector<PixelCase> cases = {
        {"128 is the leftmost pixel", {{word(0, 0), "128"}}, 0, 0, 1},
        {"1 is pixel 7", {{word(0, 0), "1"}}, 7, 0, 1},
        {"32768 is pixel 8", {{word(5, 1), "32768"}}, 8, 5, 2},
        {"256 is pixel 15", {{word(23, 3), "256"}}, 15, 23, 8},
        {"planes 0 and 2 give 5", {{word(3, 0), "128"}, {word(3, 2), "128"}}, 0, 3, 5},
        {"all planes give 15",
         {{word(2, 0), "1"}, {word(2, 1), "1"}, {word(2, 2), "1"}, {word(2, 3), "1"}},
         7,
         2,
         15},
        {"no plane gives 0", {{word(2, 0), "127"}}, 0, 2, 0},
        {"65535 sets the whole row", {{word(1, 0), "65535"}}, 12, 1, 1},
        {"-1 is the same word as 65535", {{word(1, 0), "-1"}}, 12, 1, 1},
        {"2.5 rounds to 2", {{word(0, 0), "2.5"}}, 6, 0, 1},
        {"2.5 does not give 3", {{word(0, 0), "2.5"}}, 7, 0, 0},
        {"3.5 rounds to 4", {{word(0, 0), "3.5"}}, 5, 0, 1},
        {"&H80 is hexadecimal", {{word(0, 0), "&h80"}}, 0, 0, 1},
        {"&B1 is base 2", {{word(0, 0), "&B1"}}, 7, 0, 1},
        {"&O200 is octal", {{word(0, 0), "&O200"}}, 0, 0, 1},
        {"blanks and tabs inside are skipped", {{word(0, 0), " 1 2\t8 "}}, 0, 0, 1},
        {"reading stops at a stray character", {{word(0, 0), "128x5"}}, 0, 0, 1},
        {"65536 + 128 keeps the low 16 bits", {{word(0, 0), "65664"}}, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeRecords({record(c.words)});
        LOADSPRITES(p_);
        EXPECT_EQ(sprite(0).at(c.x, c.y), c.colour);
    }
}

std::string zeros(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += ",0";
    return s;
}

TEST_F(SpriteLibrary, EmptyFieldsAddNoValueButBlankFieldsAddZero) {
    writeRecords({
        "\"s\",16,24,,128" + zeros(95),       // doubled comma: 128 moves up to plane 0
        "\"s\",16,24, ,128" + zeros(94),      // blank field: 0, and 128 stays in plane 1
        "\"s\",16,24,128" + zeros(95) + ",",  // a comma at the end adds nothing
    });
    LOADSPRITES(p_);
    EXPECT_EQ(sprite(0).at(0, 0), 1);
    EXPECT_EQ(sprite(1).at(0, 0), 2);
    EXPECT_EQ(sprite(2).at(0, 0), 1);
}

TEST_F(SpriteLibrary, ValuesStartAfterTheQuotedNameOrAtTheSecondCharacter) {
    writeRecords({
        record({{0, "128"}}, "\"a,b\",x"),  // commas in the name, any character after it
        "x16,24,128" + zeros(95),           // no quotes: read from the second character
        "\"x16,24,128" + zeros(95),         // one quote only: the same
    });
    LOADSPRITES(p_);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(sprite(n).at(0, 0), 1) << "record " << n;
}

TEST_F(SpriteLibrary, LinesEndAtCrLfLfOrCrAndTheLastNeedsNoEnd) {
    writeLibrary("a,b,3\n" + record({{0, "128"}}) + "\r" + record({{0, "1"}}) + "\r\n" +
                 record({{0, "32768"}}) + "\n" + record({{0, "256"}}));
    LOADSPRITES(p_);
    EXPECT_EQ(sprite(0).at(0, 0), 1);
    EXPECT_EQ(sprite(1).at(7, 0), 1);
    EXPECT_EQ(sprite(2).at(8, 0), 1);
    EXPECT_EQ(sprite(3).at(15, 0), 1);
    EXPECT_EQ(p_.SPRCOUNT, 4);
}

TEST_F(SpriteLibrary, RecordCountDecidesWhatIsReadAndKept) {
    writeRecords(std::vector<std::string>(54, record()), 53);
    LOADSPRITES(p_);
    EXPECT_EQ(p_.SPRCOUNT, 54);
    EXPECT_TRUE(p_.SPRIMG[53].has_value());
    EXPECT_FALSE(p_.SPRIMG[54].has_value());

    // Records 64-69 are read (and must be well-formed) but dropped.
    Platform q(backend_);
    q.DATADIR = p_.DATADIR;
    writeRecords(std::vector<std::string>(70, record({{0, "128"}})), 69);
    LOADSPRITES(q);
    EXPECT_EQ(q.SPRCOUNT, 70);
    for (const auto& entry : q.SPRIMG) EXPECT_TRUE(entry.has_value());

    // A line 1 without a comma is the count itself; lines after the records are not read.
    Platform r(backend_);
    r.DATADIR = p_.DATADIR;
    writeLibrary(" 0 \r\n" + record() + "\r\nnot a record");
    LOADSPRITES(r);
    EXPECT_EQ(r.SPRCOUNT, 1);
    EXPECT_FALSE(r.SPRIMG[1].has_value());
}

TEST_F(SpriteLibrary, FaultsOnMissingOrShortLibraries) {
    EXPECT_EQ(faultOf().rfind("File not found (", 0), 0u);

    writeRecords({record(), record()}, 2);
    EXPECT_EQ(faultOf().rfind("Input past end of file (", 0), 0u);

    writeLibrary("");
    EXPECT_EQ(faultOf().rfind("Input past end of file (", 0), 0u);

    writeRecords({"\"s\",16,24" + zeros(95)});  // the last pixel row lacks plane 3
    EXPECT_EQ(faultOf().rfind("Illegal function call (", 0), 0u);

    // Even a record past the table is decoded in full.
    std::vector<std::string> records(65, record());
    records[64] = "\"s\",16,24";
    writeRecords(records);
    EXPECT_EQ(faultOf().rfind("Illegal function call (", 0), 0u);
}

// Makes a folder the current one for as long as it lives.
class InFolder {
public:
    explicit InFolder(const fs::path& folder) : before_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~InFolder() { fs::current_path(before_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    fs::path before_;
};

struct WhereCase {
    const char* what;
    bool besideProgram;  // the data folder is the program's; otherwise the current one
    bool root;           // the current folder is the root of the drive, not the test folder
    bool damaged;        // a library that ends too soon; otherwise none
    bool lookedBesideProgram = false;  // first, in a program folder without it
};

// The player is told the whole path the library was looked for at, both when
// the data folder is the program's and when it is the current one; missing,
// it is told every place it was looked for.
TEST_F(SpriteLibrary, FaultsNameTheWholePathOfTheLibrary) {
    const std::string beside = p_.DATADIR + "QUARLTON.LBR";
    const std::string current = (fs::canonical(dir_) / "QUARLTON.LBR").string();
    const std::string atRoot = dir_.root_path().string() + "QUARLTON.LBR";
    const std::vector<WhereCase> cases = {
        {"missing beside the program", true, true, false},
        {"damaged beside the program", true, true, true},
        {"missing in the current folder", false, false, false},
        {"damaged in the current folder", false, false, true},
        {"missing at the root, whose name ends in a separator", false, true, false},
        {"missing beside the program and in the current folder", false, false, false, true},
        {"damaged in the current folder, missing beside the program", false, false, true, true},
    };
    const std::string programFolder = (dir_ / "bin").string() + "/";
    for (const WhereCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir_ / "QUARLTON.LBR");
        if (c.damaged) writeRecords({record()}, 1);
        const InFolder inFolder(c.root ? dir_.root_path() : dir_);
        Platform p(backend_);
        p.DATADIR = c.besideProgram ? p_.DATADIR : "";
        if (c.lookedBesideProgram) p.programFolder = programFolder;
        std::string fault;
        try {
            LOADSPRITES(p);
        } catch (const Fault& f) {
            fault = f.what();
        }
        std::string path = c.besideProgram ? beside : c.root ? atRoot : current;
        if (c.lookedBesideProgram && !c.damaged) path = programFolder + "QUARLTON.LBR or " + path;
        EXPECT_EQ(fault, std::string(c.damaged ? "Input past end of file" : "File not found") +
                             " (" + path + ")");
    }
}

TEST(SpriteLibraryShipped, HoldsEverySpriteTheGameDraws) {
    HeadlessBackend backend;
    Platform p(backend);
    const std::string path = QUARLTON_SPRITE_LIBRARY;
    p.DATADIR = path.substr(0, path.rfind('/') + 1);
    LOADSPRITES(p);
    EXPECT_EQ(p.SPRCOUNT, 54);
    for (int n = 0; n <= 53; ++n) EXPECT_TRUE(p.SPRIMG[n].has_value()) << "sprite " << n;
}

}  // namespace
}  // namespace quarlton
