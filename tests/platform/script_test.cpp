/*
 * Tests scripted input. When QUARLTON_SCRIPT is set, INPUTINIT makes INPUTNEXT take the script's
 * items one per request instead of keys, and throw ProgramEnd with status 0 once the script is
 * used up. A plain character is one item, and braces hold named items such as WAIT with a count,
 * cursor letters, CR, PAD with a button name, and SHOT with a file name. The requests helper runs
 * a script in a fresh platform and records up to count answers, with kEnd for the program's end.
 * PADID maps a pad name to its number.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include "platform/fault.h"
#include "platform/headless_backend.h"
#include "platform/input.h"

namespace quarlton {
namespace {

const std::string kEnd = "<end>";

// Runs a script request by request; ProgramEnd shows as "<end>".
std::vector<std::string> requests(const std::string& script, int count, Platform* out = nullptr) {
    HeadlessBackend backend;
    Platform p(backend);
    p.env = [&](const std::string& name) { return name == "QUARLTON_SCRIPT" ? script : ""; };
    INPUTINIT(p);
    backend.pushKey("k");  // keys typed while a script runs are ignored
    std::vector<std::string> got;
    for (int i = 0; i < count; ++i) {
        try {
            // ProgramEnd stops the recording, so a script that ends early gives fewer answers than
            // count.
            got.push_back(INPUTNEXT(p));
        } catch (const ProgramEnd& e) {
            EXPECT_EQ(e.status, 0);
            got.push_back(kEnd);
            break;
        }
    }
    // Only the flags are copied, since the local platform is gone once the helper returns.
    if (out != nullptr) {
        out->SCRIPTPAD = p.SCRIPTPAD;
        out->SCRIPTP = p.SCRIPTP;
    }
    return got;
}

using Keys = std::vector<std::string>;

TEST(ScriptKeys, RequestsTakeOneItemEach) {
    const std::string nul(1, '\0');
    // WAIT n gives n empty answers before the next item, and a missing, zero or negative count
    // gives one. Blanks inside the count are skipped, so 1 0 is ten. Unknown names such as LEFT,
    // ENTER, Z and an empty pair of braces give nothing, and so does PAD with an unknown name. L,
    // R, U and D give a NUL followed by a letter. Pad names ignore case and blanks.
    const std::map<std::string, Keys> cases = {
        {"ab", {"a", "b", kEnd}},
        {"", {"k", "", ""}},  // no script: the keyboard
        {"{WAIT 3}x", {"", "", "", "x", kEnd}},
        {"{WAIT}x", {"", "x", kEnd}},
        {"{WAIT 0}x", {"", "x", kEnd}},
        {"{wait -4}x", {"", "x", kEnd}},
        {"{WAIT 2.5}x", {"", "", "", "x", kEnd}},  // 1.5 rounds to 2 more
        {"{WAIT 1 0}x", {"", "", "", "", "", "", "", "", "", "", "x", kEnd}},  // blanks are skipped
        {"{LEFT}a", {"a", kEnd}},
        {"{ENTER}{PAD}{Z}{}", {kEnd}},
        {"{L}{r}{U}{d}{cr}{CRX}", {nul + "K", nul + "M", nul + "H", nul + "P", "\r", kEnd}},
        {"{PAD  start }{pad rt}{PAD RT}{PAD Z}{PAD up}",
         {padEvent(12), padEvent(11), padEvent(11), padEvent(1), kEnd}},
        {"a{b", {"a", kEnd}},   // unterminated item runs to the end
        {"{CR", {"\r", kEnd}},  // and is still read as an item
        {"}{", {"}", kEnd}},
    };
    for (const auto& [script, expected] : cases) {
        EXPECT_EQ(requests(script, static_cast<int>(expected.size())), expected)
            << "script: " << script;
    }
}

// A replay of a long game is read to its end, past the 32767th key.
TEST(ScriptKeys, LongScriptsAreReadToTheEnd) {
    // 40000 plain items, more than a 16-bit count can hold, then a z and the end.
    const std::string script = std::string(40000, 'a') + "z";
    const Keys got = requests(script, 40002);
    ASSERT_EQ(got.size(), 40002u);
    EXPECT_EQ(got[39999], "a");
    EXPECT_EQ(got[40000], "z");
    EXPECT_EQ(got[40001], kEnd);
}

TEST(ScriptKeys, PadNames) {
    // Case and surrounding blanks are ignored, only the first word counts, and a name must match
    // in full, so STAR gives 0, as do empty and unknown names.
    const std::map<std::string, int> names = {
        {"UP", 1},    {"down", 2}, {" LEFT", 3}, {"RIGHT ", 4}, {"A", 5},    {"B", 6},
        {"X", 7},     {"Y", 8},    {"LB", 9},    {"RB", 10},    {"rt", 11},  {"START", 12},
        {"BACK", 13}, {"", 0},     {"  ", 0},    {"Z", 0},      {"STAR", 0}, {"UP DOWN", 1}};
    for (const auto& [name, number] : names) EXPECT_EQ(PADID(name), number) << name;
}

TEST(ScriptKeys, ScriptPadFlag) {
    HeadlessBackend backend;
    Platform p(backend);
    // The flag is -1 when the script holds an opening brace followed by PAD in any case, even
    // unterminated. PAD without a brace or with a blank inside does not count.
    for (const auto& [script, flag] : std::map<std::string, int>{
             {"xx{pAd", -1}, {"{PAD A}", -1}, {"PAD", 0}, {"{PA D}", 0}, {"", 0}}) {
        // A count of 0 only runs INPUTINIT, which sets the flag.
        requests(script, 0, &p);
        EXPECT_EQ(p.SCRIPTPAD, flag) << script;
    }
}

TEST(ScriptKeys, ShotSavesTheScreenAndReadsOn) {
    const auto dir = std::filesystem::temp_directory_path() / "quarlton_script_test";
    std::filesystem::create_directories(dir);
    const std::string name = (dir / "pic").string();
    // Removing any old picture first means the check at the end shows that this run wrote it.
    std::filesystem::remove(name + ".png");
    const std::string script = "a{SHOT " + name + "}b";
    HeadlessBackend backend;
    Platform p(backend);
    p.env = [&](const std::string&) { return script; };
    // Opening a 640 by 480 canvas gives the SHOT item a screen to save.
    p.canvas.open(640, 480);
    INPUTINIT(p);
    EXPECT_EQ(INPUTNEXT(p), "a");
    // The SHOT item is not an answer itself; the request after a goes straight on to b.
    EXPECT_EQ(INPUTNEXT(p), "b");
    EXPECT_THROW(INPUTNEXT(p), ProgramEnd);
    EXPECT_TRUE(std::filesystem::exists(name + ".png"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quarlton
