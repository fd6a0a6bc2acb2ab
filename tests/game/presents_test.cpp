#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "game/globals.h"
#include "game/turn_loop.h"
#include "game_folder.h"
#include "platform/fault.h"
#include "platform/headless_backend.h"
#include "platform/layout.h"

namespace quarlton {
namespace {

// Types keys one a request, "~" being a request without a key, which lets
// the waiting game present what it drew; the game ends when they run out.
// Keeps each present's changed rectangle and counts the presents that left
// out a pixel which differs from the picture presented before, and those
// after which the window, built from the changed rectangles alone, does not
// show the picture (which also holds for the first present of a size).
class PresentWatch : public HeadlessBackend {
public:
    explicit PresentWatch(std::string keys) : keys_(std::move(keys)) {}

    std::string readKey() override {
        if (next_ >= keys_.size()) throw ProgramEnd{};
        const char key = keys_[next_++];
        return key == '~' ? "" : std::string(1, key);
    }
    void present(const Image& picture, const ChangedArea& changed) override {
        if (shown_.w == picture.w && shown_.h == picture.h && !onlyInside(picture, changed))
            ++missed;
        shown_ = picture;
        rects.push_back(changed.bounds());
        areas.push_back(changed);
        HeadlessBackend::present(picture, changed);
        if (window.px != picture.px) ++wrongWindows;
    }

    std::vector<PixelRect> rects;  // the bounds of each present's changed area
    std::vector<ChangedArea> areas;
    int missed = 0;
    int wrongWindows = 0;

private:
    // Whether the picture equals the one shown before outside `changed`.
    // Rows that stayed the same are passed over whole: most of them do.
    bool onlyInside(const Image& picture, const ChangedArea& changed) const {
        const size_t width = static_cast<size_t>(picture.w);
        for (int y = 0; y < picture.h; ++y) {
            const uint8_t* now = picture.px.data() + y * width;
            const uint8_t* before = shown_.px.data() + y * width;
            if (std::memcmp(now, before, width) == 0) continue;
            for (int x = 0; x < picture.w; ++x)
                if (now[x] != before[x] && !changed.contains(x, y)) return false;
        }
        return true;
    }

    std::string keys_;
    size_t next_ = 0;
    Image shown_;
};

struct WatchedGame {
    WatchedGame(const std::string& keys, const std::string& time, bool classic) : watch(keys) {
        g.P.programFolder = folder.path();
        g.P.commandLine = classic ? "/CLASSIC" : "";
        g.P.env = [time](const std::string& name) {
            return name == "QUARLTON_TIME" ? time : std::string();
        };
        try {
            RUNGAME(g);
        } catch (const ProgramEnd&) {
        }
    }
    testing::GameFolder folder;
    PresentWatch watch;
    Game g{watch};
};

// A step on the street shows again only the cell the figure left and the
// part of the next cell that the figure covers.
TEST(Presents, StreetStepPresentsOnlyTheTwoCellsItDrewIn) {
    // Title and help page, a pass that shows the street, then a step left
    // and a step back right, each followed by a pass that shows it.
    WatchedGame game("  ~4~6~", "09:15:42", false);
    const auto& rects = game.watch.rects;
    ASSERT_GE(rects.size(), 3u);
    const PixelRect left = rects[rects.size() - 2], right = rects.back();
    const int x35 = static_cast<int>(CELLX(game.g.P, 35)), x34 = x35 - 16;
    const int y = static_cast<int>(CELLY(game.g.P, 4));
    // Leaving cell 35 for 34: cell 35 whole, the left-facing figure in
    // columns 3-12 of cell 34.
    EXPECT_EQ(left.x1, x34 + 3);
    EXPECT_EQ(left.x2, x35 + 15);
    // Back: cell 34 whole, the right-facing figure in columns 4-13 of cell 35.
    EXPECT_EQ(right.x1, x34);
    EXPECT_EQ(right.x2, x35 + 13);
    for (const PixelRect& r : {left, right}) {
        EXPECT_EQ(r.y1, y);
        EXPECT_EQ(r.y2, y + 23);
        EXPECT_LE(r.width() * r.height(), 2000);
    }
    EXPECT_EQ(game.watch.missed, 0);
    EXPECT_EQ(game.watch.wrongWindows, 0);
}

// Whole games of random keys, with a pass after most of them, in both
// layouts: every present's rectangle holds every pixel that changed since
// the one before (the pictures, the pages, the buildings, the fills of the
// title and the tombstone, the pause of a sound effect).
TEST(Presents, EveryPresentHoldsAllThatChanged) {
    const std::string keys = "2222224444666688EDPTBYQH2468ACFGV R~~~~~~~";
    for (int game = 0; game < 4; ++game) {
        std::mt19937 pick(static_cast<unsigned>(game));
        std::string script = game % 2 ? "  ~444444444EADX" : "  ~";
        if (game / 2 == 0) script += "66666666666662222222222222";
        for (int i = 0; i < 300; ++i) script += keys[pick() % keys.size()];
        script += "X~ ~ ~ ~";
        SCOPED_TRACE(::testing::Message() << "game " << game);
        WatchedGame watched(script, "1" + std::to_string(game) + ":20:00", game % 2 == 1);
        EXPECT_GT(watched.watch.rects.size(), 20u);
        EXPECT_EQ(watched.watch.missed, 0);
        EXPECT_EQ(watched.watch.wrongWindows, 0);
    }
}

}  // namespace
}  // namespace quarlton
