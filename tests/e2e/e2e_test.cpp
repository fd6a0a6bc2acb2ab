#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_game.h"

namespace quarlton::e2e {
namespace {

// A run that ended by itself, with status 0 and no fault report.
void expectCleanEnd(const GameRun& run) {
    EXPECT_FALSE(run.timedOut) << "the program did not end by itself";
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
    EXPECT_EQ(run.errorOutput.find("quarlton:"), std::string::npos) << run.errorOutput;
}

struct LayoutCase {
    const char* name;
    std::vector<std::string> args;
    int width, height;
};

class EndToEndLayout : public testing::TestWithParam<LayoutCase> {};

// Title and help page take a key each, the screenshot is taken, a short wait,
// then "X" leaves the game and the script runs out on the next request.
TEST_P(EndToEndLayout, ScreenshotHasThePictureSizeAndTheRunEndsWhenTheScriptDoes) {
    GameRunOptions options;
    options.script = "ab{SHOT one}{WAIT 3}x";
    options.time = "10:00:00";
    options.args = GetParam().args;
    GameRun run(options);
    expectCleanEnd(run);

    PngPicture shot;
    ASSERT_TRUE(readPng(run.file("one.png"), shot)) << "no readable one.png";
    EXPECT_EQ(shot.width, GetParam().width);
    EXPECT_EQ(shot.height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, EndToEndLayout,
                         testing::Values(LayoutCase{"Wide", {}, 960, 540},
                                         LayoutCase{"Classic", {"/CLASSIC"}, 640, 480},
                                         LayoutCase{"ClassicAnyCase", {"x", "/classic"}, 640, 480}),
                         [](const auto& info) { return std::string(info.param.name); });

// A script and a fixed time replay a game exactly: the same pictures, byte
// for byte, on every run. The program runs where it was built, so it also
// finds its sprite library in its own folder from a different current one.
TEST(EndToEndReplay, SameScriptAndTimeGiveIdenticalScreenshots) {
    GameRunOptions options;
    options.script = "ab{SHOT start}6644{SHOT moved}";
    options.time = "07:31:12";
    options.copyProgram = false;
    std::string first[2], second[2];
    {
        GameRun run(options);
        expectCleanEnd(run);
        first[0] = readFileBytes(run.file("start.png"));
        first[1] = readFileBytes(run.file("moved.png"));
    }
    {
        GameRun run(options);
        expectCleanEnd(run);
        second[0] = readFileBytes(run.file("start.png"));
        second[1] = readFileBytes(run.file("moved.png"));
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(first[i].empty()) << "screenshot " << i << " missing";
        EXPECT_TRUE(first[i] == second[i]) << "screenshot " << i << " differs between runs";
    }
}

// A fault is reported on standard error and ends the program with a
// non-zero status: here the sprite library is missing. With none beside the
// program it was looked for in the current folder, which the report names.
TEST(EndToEndFault, MissingSpriteLibraryIsReportedAndEndsTheProgram) {
    GameRunOptions options;
    options.script = "ab";
    options.copyDataFiles = false;
    GameRun run(options);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.errorOutput.find("quarlton: File not found (" +
                                   run.file("QUARLTON.LBR").string() + ")"),
              std::string::npos)
        << run.errorOutput;
}

struct DisplayCase {
    const char* name;
    std::vector<std::string> environment;
    const char* report;  // what it ends at once with; nullptr: it runs
};

constexpr char kNoDisplay[] =
    "quarlton: Cannot open the window: no display (set DISPLAY, or SDL_VIDEODRIVER=dummy for a "
    "run without one)\n";

class EndToEndDisplay : public testing::TestWithParam<DisplayCase> {};

// Without a display, SDL would quietly draw off screen and the player would
// wait for a window that never comes. Its off-screen drivers serve only a
// run that names them; the noise of SDL's search stays out of the report,
// which names the displays that were named but could not be reached.
TEST_P(EndToEndDisplay, NoDisplayEndsAtOnceUnlessAnOffScreenDriverIsNamed) {
    GameRunOptions options;
    options.script = "ab";
    options.dummyVideo = false;
    // XDG_RUNTIME_DIR would let SDL find a Wayland session without WAYLAND_DISPLAY.
    options.unset = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
    options.environment = GetParam().environment;
    options.timeoutSeconds = 10;
    GameRun run(options);
    if (!GetParam().report) {
        expectCleanEnd(run);
        return;
    }
    EXPECT_FALSE(run.timedOut) << "the program waited without a window";
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.errorOutput, GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, EndToEndDisplay,
    testing::Values(DisplayCase{"NoneSet", {}, kNoDisplay},
                    DisplayCase{"EmptyNames", {"DISPLAY=", "WAYLAND_DISPLAY="}, kNoDisplay},
                    DisplayCase{"DisplayNotThere",
                                {"DISPLAY=:4093"},
                                "quarlton: Cannot open the window: cannot reach display :4093\n"},
                    DisplayCase{
                        "WaylandDisplayNotThere",
                        {"WAYLAND_DISPLAY=wayland-4093"},
                        "quarlton: Cannot open the window: cannot reach display wayland-4093\n"},
                    // SDL tries X before Wayland.
                    DisplayCase{"BothNotThere",
                                {"WAYLAND_DISPLAY=wayland-4093", "DISPLAY=:4093"},
                                "quarlton: Cannot open the window: cannot reach display :4093 or "
                                "wayland-4093\n"},
                    DisplayCase{"OffScreenNamed", {"SDL_VIDEODRIVER=x11,Offscreen"}, nullptr},
                    DisplayCase{"DummyNamed", {"SDL_VIDEODRIVER=dummy"}, nullptr}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quarlton::e2e
