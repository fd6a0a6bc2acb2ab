#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/globals.h"
#include "game/turn_loop.h"
#include "platform/fault.h"
#include "platform/headless_backend.h"
#include "run_game.h"
#include "screen_text.h"

namespace quarlton::e2e {
namespace {

// Close the title and the help page, walk to the shaft, step into the cage,
// ride down six rows, then dig two cells to the left and two upwards.
const std::string kWalk = "  66666";
const std::string kRide = "222222";
const std::string kDig = "4488";
const std::string kTime = "09:15:42";

// The same game played in this process on the headless backend, to know
// what the real program's screenshots must show.
struct ReplayedGame {
    HeadlessBackend backend;
    std::unique_ptr<Game> game = std::make_unique<Game>(backend);
};

std::unique_ptr<ReplayedGame> replay(const std::string& script, bool classic) {
    auto replayed = std::make_unique<ReplayedGame>();
    Game& g = *replayed->game;
    g.P.programFolder =
        (std::filesystem::path(QUARLTON_SPRITE_LIBRARY).parent_path() / "").string();
    g.P.commandLine = classic ? "/CLASSIC" : "";
    g.P.env = [script](const std::string& name) {
        if (name == "QUARLTON_SCRIPT") return script;
        if (name == "QUARLTON_TIME") return kTime;
        return std::string();
    };
    try {
        RUNGAME(g);
    } catch (const ProgramEnd&) {
    }
    return replayed;
}

// How many pixels of the screenshot differ from the replayed screen.
int differingPixels(const PngPicture& shot, const Image& screen) {
    int differing = 0;
    for (int y = 0; y < screen.h; ++y)
        for (int x = 0; x < screen.w; ++x)
            if (shot.pixels[static_cast<size_t>(y) * shot.width + x] != kPalette[screen.at(x, y)])
                ++differing;
    return differing;
}

class EndToEndGameplay : public testing::TestWithParam<bool> {};

// The real program, driven by a script, digs a tunnel below the town: its
// screenshots show the tunnel, the new balance and the messages, exactly as
// the same game replayed here shows them.
TEST_P(EndToEndGameplay, RideDownAndDigShowsTunnelBalanceAndMessages) {
    const bool classic = GetParam();
    GameRunOptions options;
    options.script = kWalk + kRide + "{SHOT ride}" + kDig + "{SHOT dug}";
    options.time = kTime;
    if (classic) options.args = {"/CLASSIC"};
    GameRun run(options);
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;

    auto atRide = replay(kWalk + kRide, classic);
    auto atEnd = replay(kWalk + kRide + kDig, classic);
    const Game& g = *atEnd->game;

    PngPicture ride, dug;
    ASSERT_TRUE(readPng(run.file("ride.png"), ride));
    ASSERT_TRUE(readPng(run.file("dug.png"), dug));
    EXPECT_EQ(differingPixels(ride, atRide->game->P.canvas.screen()), 0);
    EXPECT_EQ(differingPixels(dug, g.P.canvas.screen()), 0);

    // The cage took the player to row 10 for $30; the digging cost more.
    EXPECT_EQ(atRide->game->Y, 10);
    EXPECT_EQ(atRide->game->BANK, 1470);
    EXPECT_LT(g.BANK, 1470);
    EXPECT_EQ(g.M(39, 10), TILE_TUNNEL);

    // The panel shows the balance, and the box the messages, of the replay.
    EXPECT_TRUE(showsText(dug, 10, g.P.HX, moneyPicture(g.BANK), 10));
    int shown = 0;
    for (int slot = 1; slot <= 10; ++slot) {
        if (g.MSGL[slot].empty()) continue;
        ++shown;
        EXPECT_TRUE(showsText(dug, slot + 12, g.P.HX, g.MSGL[slot], static_cast<int>(g.MSGC[slot])))
            << "message slot " << slot;
    }
    EXPECT_GE(shown, 2);  // at least the welcome
}

// The ride to the bottom shows its fare on the panel at once, and the help
// page, which redraws only the map field, leaves it shown.
TEST_P(EndToEndGameplay, RideToTheBottomShowsTheNewBalance) {
    const bool classic = GetParam();
    GameRunOptions options;
    options.script = kWalk + "B{SHOT bottom}Ha{SHOT back}";
    options.time = kTime;
    if (classic) options.args = {"/CLASSIC"};
    GameRun run(options);
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;

    const int panelColumn = classic ? 70 : 98;  // the side panel's text column
    for (const char* name : {"bottom.png", "back.png"}) {
        SCOPED_TRACE(name);
        PngPicture shot;
        ASSERT_TRUE(readPng(run.file(name), shot));
        EXPECT_TRUE(showsText(shot, 10, panelColumn, "$ 1,460.00", 10));
    }
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, EndToEndGameplay, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Classic" : "Wide"; });

}  // namespace
}  // namespace quarlton::e2e
