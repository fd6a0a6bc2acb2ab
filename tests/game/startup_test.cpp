#include <gtest/gtest.h>

#include "game/globals.h"
#include "game/turn_loop.h"
#include "platform/fault.h"
#include "platform/headless_backend.h"

namespace quarlton {
namespace {

TEST(Startup, StartingValuesAreSet) {
    HeadlessBackend backend;
    backend.pushKey("a");
    Game g(backend);
    STARTUP(g);
    EXPECT_EQ(g.X, 35);
    EXPECT_EQ(g.Y, 4);
    EXPECT_EQ(g.BANK, 1500);
    EXPECT_EQ(g.K, "A");
}

}  // namespace
}  // namespace quarlton
