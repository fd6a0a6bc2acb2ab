#include <gtest/gtest.h>

#include <string>

#include "run_game.h"
#include "score_tables.h"
#include "screen_text.h"

namespace quarlton::e2e {
namespace {

// A game folder whose path goes far beyond the 260 characters that
// Windows once allowed (the program is started by its short name there).
const std::string kLongFolder =
    std::string(100, 'a') + "/" + std::string(100, 'b') + "/" + std::string(100, 'c') + "/";

GameRunOptions inLongFolder(const std::string& script) {
    GameRunOptions options;
    options.programFolder = kLongFolder;
    options.script = script;
    options.time = "09:00:00";
    return options;
}

void expectCleanEnd(const GameRun& run) {
    EXPECT_FALSE(run.timedOut) << "the program did not end by itself";
    EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
    EXPECT_EQ(run.errorOutput.find("quarlton:"), std::string::npos) << run.errorOutput;
}

// The game in such a folder finds its library, records its entry in the
// table beside it, saves there and restores what it saved.
TEST(EndToEndLongFolder, GameFolderBeyondTheOldPathLimitWorks) {
    GameRunOptions options = inLongFolder("  XPat{CR}  ");
    options.files = {{kLongFolder + "QUARLTON.SCR", lowTable()}};
    {
        const GameRun run(options);
        expectCleanEnd(run);
        const std::string entry = " 1500 ,\"Pat\", 0 \r\n";
        EXPECT_EQ(readFileBytes(run.file(kLongFolder + "QUARLTON.SCR")).substr(0, entry.size()),
                  entry);
    }
    std::string saved;
    {
        const GameRun run(inLongFolder("  S  "));
        expectCleanEnd(run);
        saved = readFileBytes(run.file(kLongFolder + "QUARLTON.SAV"));
    }
    ASSERT_FALSE(saved.empty());
    options = inLongFolder("  R{SHOT restored}");
    options.files = {{kLongFolder + "QUARLTON.SAV", saved}};
    const GameRun run(options);
    expectCleanEnd(run);
    PngPicture restored;
    ASSERT_TRUE(readPng(run.file("restored.png"), restored));
    EXPECT_TRUE(showsText(restored, 21, 98, "Restoring ", 15));
    EXPECT_TRUE(showsText(restored, 22, 98, "Your Game.", 15));
}

}  // namespace
}  // namespace quarlton::e2e
