/*
 * Checks the title page drawn by DRAWTITLE, and the wait in SHOWTITLE, on a headless backend whose
 * clock text comes from QUARLTON_TIME. The letter test replays the random generator on a second
 * Platform, reseeded the same way, to predict every outline and fill colour. Another test floods
 * the black pixels around each letter to prove that the fills close every pocket and never leak.
 * The remaining tests check the texts in the wide and classic layouts, and how the wait ends: by a
 * key, after three seconds, or at midnight.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "game/globals.h"
#include "game/screens/screens.h"
#include "game/screens/title_letters.h"
#include "platform/headless_backend.h"
#include "platform/layout.h"
#include "platform/random_time.h"
#include "screen_probe.h"

namespace quarlton {
namespace {

using testing::showsText;

class TitlePage : public ::testing::Test {
protected:
    // The clock text reaches the page only through env; GFXINIT gets -1 for the wide layout and 0
    // for the classic one.
    void open(const std::string& time, bool wide = true) {
        g.P.env = [time](const std::string& name) {
            return name == "QUARLTON_TIME" ? time : std::string();
        };
        GFXINIT(g.P, wide ? -1 : 0);
    }
    // The colour of a point of a letter, in screen pixels.
    int colourAt(const TitleLetter& letter, LetterPoint at) const {
        // Letter points are relative to the letter's left edge and the title baseline, inside a
        // page placed at SXP, SYP.
        return g.P.canvas.screen().at(g.P.SXP + letter.left + at.x,
                                      g.P.SYP + kTitleBaseline + at.y);
    }
    HeadlessBackend backend;
    Game g{backend};
};

// Maps a draw in [0, 1) to colours 1 to 12: 0.5 gives floor(6) + 1 = 7, and 0.99 gives 12.
int colourOf(double value) { return static_cast<int>(std::floor(value * 12)) + 1; }

// The page reseeds from the clock's seconds and draws nine values: the state
// it leaves is the replay's. Each letter of the five is outlined in the
// colour last drawn (the fresh seed for the first), the last three in 12-14.
TEST_F(TitlePage, NineDrawsColourTheLettersByTheRules) {
    // Each clock text with the seed expected from it: ten times the seconds (37 gives 370, 59
    // gives 590), and 0 when the seconds are missing or unreadable.
    const std::pair<std::string, double> times[] = {
        {"10:20:37", 370}, {"23:59:59", 590}, {"12:00", 0}, {"00:00:0x", 0}};
    for (const auto& [time, seed] : times) {
        SCOPED_TRACE(time);
        open(time);
        // The reference copies this state before reseeding, so both sides start alike.
        g.P.QSEED = 0x1234AB;

        HeadlessBackend refBackend;
        Platform ref(refBackend);
        ref.QSEED = g.P.QSEED;
        QRANDOMIZE(ref, seed);
        // The first outline is the value read right after reseeding; the nine fill colours then
        // come from nine draws, in drawing order.
        std::vector<int> outlines{colourOf(QRND0(ref))};
        std::deque<int> fills;
        for (int i = 0; i < 9; ++i) fills.push_back(colourOf(QRND(ref)));

        DRAWTITLE(g);
        // Equal states show that the page made exactly the nine draws and no more.
        EXPECT_EQ(g.P.QSEED, ref.QSEED);

        const auto& letters = titleLetters();
        ASSERT_EQ(letters.size(), 8u);
        // Five letters with 1 + 2 + 1 + 3 + 2 = 9 fills use up the nine draws; the last three
        // letters have none.
        const size_t fillCounts[] = {1, 2, 1, 3, 2, 0, 0, 0};
        int outline = outlines[0];
        for (size_t i = 0; i < letters.size(); ++i) {
            SCOPED_TRACE(i);
            const TitleLetter& letter = letters[i];
            ASSERT_EQ(letter.fills.size(), fillCounts[i]);
            // Each later letter's outline is the previous fill colour, so letter 1 is outlined in
            // the colour of letter 0's only fill; letters 5, 6 and 7 take 12, 13 and 14.
            if (i >= 5) outline = 12 + static_cast<int>(i) - 5;
            EXPECT_EQ(colourAt(letter, letter.loops[0][0]), outline);
            for (LetterPoint at : letter.fills) {
                EXPECT_EQ(colourAt(letter, at), fills.front());
                outline = fills.front();
                fills.pop_front();
            }
        }
    }
}

// Every closed pocket of the first five letters is filled but the counters,
// and no fill runs out into the page.
TEST_F(TitlePage, FillsCoverEachLetterAndStayInIt) {
    open("08:00:13");
    DRAWTITLE(g);
    const Image& s = g.P.canvas.screen();
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const TitleLetter& letter = titleLetters()[i];
        // The bounds start outside any point, so the first point sets them.
        int x1 = 1000, y1 = 1000, x2 = -1000, y2 = -1000;
        for (const auto& loop : letter.loops)
            for (LetterPoint p : loop) {
                x1 = std::min(x1, p.x), x2 = std::max(x2, p.x);
                y1 = std::min(y1, p.y), y2 = std::max(y2, p.y);
            }
        // Black pixels of the box grown by one, reached from its edge or from
        // a counter, in screen coordinates.
        const int ox = g.P.SXP + letter.left + x1 - 1, oy = g.P.SYP + kTitleBaseline + y1 - 1;
        const int w = x2 - x1 + 3, h = y2 - y1 + 3;
        std::vector<char> seen(static_cast<size_t>(w * h), 0);
        std::vector<std::pair<int, int>> todo;
        // Seeds the flood with every pixel of the box's border.
        for (int x = 0; x < w; ++x) todo.insert(todo.end(), {{x, 0}, {x, h - 1}});
        for (int y = 0; y < h; ++y) todo.insert(todo.end(), {{0, y}, {w - 1, y}});
        // Counters must stay black, and seeding them marks their holes as reached rather than as
        // unfilled pockets.
        for (LetterPoint c : letter.counters) {
            EXPECT_EQ(colourAt(letter, c), 0);
            todo.emplace_back(c.x - x1 + 1, c.y - y1 + 1);
        }
        while (!todo.empty()) {
            auto [x, y] = todo.back();
            todo.pop_back();
            if (x < 0 || y < 0 || x >= w || y >= h || seen[y * w + x]) continue;
            // Any coloured pixel is a wall, so the flood cannot cross the outline.
            if (s.at(ox + x, oy + y) != 0) continue;
            seen[y * w + x] = 1;
            todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
        }
        int pockets = 0;
        // A black pixel the flood never reached lies in a closed pocket that no fill covered.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (s.at(ox + x, oy + y) == 0 && !seen[y * w + x]) ++pockets;
        EXPECT_EQ(pockets, 0);
    }
    // The area from the screen's top to 40 rows below the page origin must still be black.
    EXPECT_TRUE(testing::allPixels(g.P.canvas, 0, 0, 959, g.P.SYP + 40, 0));
}

TEST_F(TitlePage, TextsInTheirRowsAndColours) {
    for (bool wide : {true, false}) {
        SCOPED_TRACE(wide);
        open("08:00:13", wide);
        DRAWTITLE(g);
        // r and c are the page's text offsets for the current layout, so the rows and columns
        // below are page-relative.
        const int r = g.P.SYR, c = g.P.SXC;
        EXPECT_TRUE(showsText(g.P.canvas, 15 + r, 20 + c, "Quarl", 6));
        EXPECT_TRUE(showsText(g.P.canvas, 15 + r, 25 + c, "t", 12));
        EXPECT_TRUE(showsText(g.P.canvas, 15 + r, 26 + c, "o", 13));
        EXPECT_TRUE(showsText(g.P.canvas, 15 + r, 27 + c, "n", 14));
        EXPECT_TRUE(
            showsText(g.P.canvas, 15 + r, 28 + c, " - A sprite based game for VGA only", 15));
        EXPECT_TRUE(showsText(g.P.canvas, 28 + r, 17 + c,
                              "Please wait while I load in the sprite library.", 12));
        // After the loading line, the cursor sits one row below it, still in colour 12.
        EXPECT_EQ(g.P.text.foreground(), 12);
        EXPECT_EQ(g.P.text.row(), 29 + r);
        EXPECT_EQ(g.P.VIEWKIND, VIEW_PAGE);
    }
}

// The wait after the page: a key ends it at once and is thrown away, else
// three seconds, or the clock passing midnight.
struct WaitCase {
    const char* name;
    double startOfDay;
    bool key;
    double endsAtMs;
};

class TitleWait : public TitlePage, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(TitleWait, EndsByKeyThreeSecondsOrMidnight) {
    open("08:00:13");
    // The wait also loads the sprite library, so DATADIR is set to its folder, keeping the
    // trailing "/".
    const std::string library = QUARLTON_SPRITE_LIBRARY;
    g.P.DATADIR = library.substr(0, library.rfind('/') + 1);
    // 36000 is 10:00; 86398.5 leaves 1.5 s to midnight, which ends the wait at 1500 ms.
    backend.startOfDaySeconds = GetParam().startOfDay;
    if (GetParam().key) backend.pushKey("x");
    // K is set beforehand so the check below shows the key was discarded rather than stored.
    g.K = "*";
    const double start = backend.nowMs;
    SHOWTITLE(g);
    const double waited = backend.nowMs - start;
    // The wait may run past its end by less than one frame at 60 per second, plus 1 ms.
    EXPECT_GT(waited, GetParam().endsAtMs - 1e-6);
    EXPECT_LT(waited, GetParam().endsAtMs + 1000.0 / 60 + 1);
    EXPECT_TRUE(backend.keys.empty());
    EXPECT_EQ(g.K, "*");
    EXPECT_GT(g.P.SPRCOUNT, 0);
    EXPECT_TRUE(showsText(g.P.canvas, 28 + g.P.SYR, 17 + g.P.SXC,
                          "Please wait while I load in the sprite library.", 12));
}

// Test names come from each case's name.
INSTANTIATE_TEST_SUITE_P(Cases, TitleWait,
                         ::testing::Values(WaitCase{"Key", 36000, true, 0},
                                           WaitCase{"ThreeSeconds", 36000, false, 3000},
                                           WaitCase{"Midnight", 86398.5, false, 1500}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quarlton
