#include <gtest/gtest.h>

#include <random>
#include <string>

#include "game/globals.h"
#include "game/turn_loop.h"
#include "game_folder.h"
#include "platform/fault.h"
#include "platform/headless_backend.h"

namespace quarlton {
namespace {

// Whole games of random keys, some after buying everything the store has:
// every game must end the ordinary way (its script runs out, or an end
// page is left), never with a fault such as a map index off the map.
TEST(RandomPlay, GamesOfRandomKeysNeverFault) {
    const std::string keys = "2222224444666688EDPTBYQH2468ACFGV R";
    for (int game = 0; game < 24; ++game) {
        std::mt19937 pick(static_cast<unsigned>(game));
        std::string script = game % 2 ? "  444444444EABCDEFGVVX" : "  ";
        if (game % 3 == 0) script += "66666666666662222222222222";
        for (int i = 0; i < 300; ++i) script += keys[pick() % keys.size()];
        const auto two = [](int n) {
            return std::string(1, char('0' + n / 10)) + char('0' + n % 10);
        };
        const std::string time =
            two(game % 24) + ":" + two(game * 7 % 60) + ":" + two(game * 13 % 60);

        testing::GameFolder folder;
        HeadlessBackend backend;
        Game g(backend);
        g.P.programFolder = folder.path();
        g.P.commandLine = game % 4 == 1 ? "/CLASSIC" : "";
        g.P.env = [&](const std::string& name) {
            if (name == "QUARLTON_SCRIPT") return script;
            if (name == "QUARLTON_TIME") return time;
            return std::string();
        };
        try {
            RUNGAME(g);
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.status, 0);
        } catch (const Fault& fault) {
            ADD_FAILURE() << "game " << game << " (" << time << "): " << fault.what() << " at ("
                          << g.X << ", " << g.Y << ")";
        }
    }
}

}  // namespace
}  // namespace quarlton
