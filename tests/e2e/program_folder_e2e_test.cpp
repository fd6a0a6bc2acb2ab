#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "run_game.h"
#include "score_tables.h"

namespace quarlton::e2e {
namespace {

namespace fs = std::filesystem;

struct StartCase {
    const char* label;
    const char* startAs;  // the name the program is started by
    const char* path;     // PATH ("" leaves the test's own)
    const char* link;     // a symbolic link to the program made first, "" for none
};

class EndToEndProgramFolder : public ::testing::TestWithParam<StartCase> {};

// The program and its files lie in bin/ and it starts in the folder above,
// by a name that does not say where it lies. It asks the system where it
// is, so it finds its sprite library and writes its own score table.
TEST_P(EndToEndProgramFolder, FilesBesideTheProgramAreFoundHoweverItIsStarted) {
    const StartCase& c = GetParam();
    const std::string program = fs::path(QUARLTON_BINARY).filename().string();
    GameRunOptions options;
    options.script = "  XPat{CR}  ";
    options.time = "09:00:00";
    options.programFolder = "bin";
    options.startAs = c.startAs;
    if (*c.path) options.environment = {std::string("PATH=") + c.path};
    options.prepare = [&](const fs::path& folder) {
        std::ofstream(folder / "bin" / "QUARLTON.SCR", std::ios::binary) << lowTable();
        if (*c.link) {
            fs::create_directories((folder / c.link).parent_path());
            fs::create_symlink(
                fs::relative(folder / "bin" / program, (folder / c.link).parent_path()),
                folder / c.link);
        }
    };
    GameRun run(options);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
    EXPECT_EQ(run.errorOutput.find("quarlton:"), std::string::npos) << run.errorOutput;
    const std::string table = readFileBytes(run.file("bin/QUARLTON.SCR"));
    EXPECT_EQ(table.substr(0, table.find('\n') + 1), " 1500 ,\"Pat\", 0 \r\n");
    EXPECT_FALSE(fs::exists(run.file("QUARLTON.SCR")));
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, EndToEndProgramFolder,
                         ::testing::Values(StartCase{"ThroughPath", "quarlton", "bin", ""},
                                           StartCase{"ThroughALink", "./quarlton", "", "quarlton"},
                                           StartCase{"ThroughALinkOnPath", "quarlton", "links",
                                                     "links/quarlton"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace quarlton::e2e
