/*
 * Plays the winning page, WINGAME, on a virtual clock whose key feed hands out keys only from
 * given moments and shows every presented picture to the test. One test lets the whole tune play,
 * counting pictures with fireworks, random draws and queued music. Another ends the page with a
 * key at 10 s and works out from the queued seconds how many bursts ran. The last goes from the
 * saloon through the wedding, name entry, top scores and report to the program's end, recording
 * which page each picture showed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/buildings/buildings.h"
#include "game/data.h"
#include "game/view/view.h"
#include "game_folder.h"
#include "key_feed.h"
#include "platform/fault.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/music.h"
#include "platform/random_time.h"
#include "screen_probe.h"

namespace quarlton {
namespace {

using testing::showsText;

// Keys that arrive at given moments of the virtual clock; every picture
// shown can be looked at.
class TimedFeed : public HeadlessBackend {
public:
    // A key is handed out only once the clock has reached its time, and "" is returned otherwise;
    // with no keys left and the clock past giveUpMs it throws, so a page waiting for keys cannot
    // run forever.
    std::string readKey() override {
        if (!timed.empty() && nowMs >= timed.front().first) {
            std::string key = timed.front().second;
            timed.pop_front();
            return key;
        }
        if (timed.empty() && nowMs > giveUpMs) throw testing::OutOfKeys{};
        return "";
    }
    // Each presented picture also goes to onPresent, when that is set.
    void present(const Image& picture, const ChangedArea& changed) override {
        HeadlessBackend::present(picture, changed);
        if (onPresent) onPresent(picture);
    }
    std::deque<std::pair<double, std::string>> timed;
    std::function<void(const Image&)> onPresent;
    double giveUpMs = 400000;
};

// Replays `draws` draws on a fresh Platform to give the expected generator state.
int32_t seedAfter(int32_t seed, int draws) {
    HeadlessBackend b;
    Platform p(b);
    p.QSEED = seed;
    for (int i = 0; i < draws; ++i) QRND(p);
    return p.QSEED;
}

// Seconds of the first `phrases` phrases of the tune.
double tuneSeconds(size_t phrases) {
    // A fresh platform, so only the setup string and the first `phrases` phrases are queued.
    HeadlessBackend b;
    Platform p(b);
    PLAYMUSIC(p, "MBL16T155");
    for (size_t i = 0; i < phrases; ++i) PLAYMUSIC(p, std::string(kWeddingTune[i]));
    return MUSICQUEUED(p);
}

// The total length of all tones the backend was given.
double secondsQueued(const HeadlessBackend& b) {
    double total = 0;
    for (const auto& t : b.tones) total += t.seconds;
    return total;
}

const std::string kWon = "\xBA You have won the game! \xBA";
const std::string kNamePrompt = "You have a high score!  Please Enter your name.";
const std::string kLater = "And Later.. In Your Nuptial Bed...";

class Wedding : public ::testing::Test {
protected:
    void SetUp() override {
        g.P.env = [](const std::string&) { return std::string(); };
        INPUTINIT(g.P);
        GFXINIT(g.P, -1);
        MAKEFIGURES(g);
        g.HEALTH = 100;
        g.K = "*";
        g.P.QSEED = 31337;
    }
    bool pageShows(int row, int column, const std::string& text, int colour) const {
        return showsText(g.P.canvas, row + g.P.SYR, column + g.P.SXC, text, colour);
    }

    TimedFeed backend;
    Game g{backend};
};

TEST_F(Wedding, FullTuneWithEighteenBurstsThatLeaveNoTrace) {
    Image firstShown;
    int picturesWithFireworks = 0;
    // The first picture is the plain page; any later picture that differs from it has fireworks on
    // it.
    backend.onPresent = [&](const Image& picture) {
        if (firstShown.px.empty()) {
            firstShown = picture;
            EXPECT_TRUE(pageShows(12, 28, kWon, 14));
            EXPECT_TRUE(pageShows(20, 25, kLater, 14));
            return;
        }
        if (picture.px != firstShown.px) ++picturesWithFireworks;
    };
    WINGAME(g);
    ASSERT_FALSE(firstShown.px.empty());
    // 18 bursts of 72 draws each make 1296 draws from 31337.
    EXPECT_EQ(g.P.QSEED, seedAfter(31337, 18 * 72));
    EXPECT_NEAR(secondsQueued(backend), tuneSeconds(kWeddingTune.size()), 1e-9);
    // The whole tune is queued, and it comes to 90 s.
    EXPECT_NEAR(secondsQueued(backend), 90, 1e-9);
    // About a second of the tune is left for the next page.
    EXPECT_GT(MUSICQUEUED(g.P), 1.0);
    EXPECT_LT(MUSICQUEUED(g.P), 1.5);
    // More than 18 × 90 = 1620 pictures carried fireworks.
    EXPECT_GT(picturesWithFireworks, 18 * 90);
    // Every point drawn was erased again: only the page's text remains.
    const Image& now = g.P.canvas.screen();
    // Each pixel must be black or as in the first picture, so the fireworks left nothing behind.
    for (size_t i = 0; i < now.px.size(); ++i)
        ASSERT_TRUE(now.px[i] == 0 || now.px[i] == firstShown.px[i]) << i;
}

TEST_F(Wedding, KeyEndsThePageAtTheNextCheckAndTheTunePlaysOn) {
    backend.timed = {{10000, "q"}};
    WINGAME(g);
    // The phrases queued tell how far the tune got: the key is found after
    // the last phrase is queued and before its burst.
    size_t phrases = 1;
    // Counts up phrases until their length matches what was queued; a count past the tune's size
    // means no prefix matched.
    while (phrases <= kWeddingTune.size() &&
           std::abs(tuneSeconds(phrases) - secondsQueued(backend)) > 1e-9)
        ++phrases;
    ASSERT_LE(phrases, kWeddingTune.size()) << "the queue holds whole phrases";
    // Each queued phrase except the last had its burst before the key was found.
    const auto bursts = static_cast<int>(phrases) - 1;
    ASSERT_GE(bursts, 1);
    ASSERT_LT(bursts, 18);
    EXPECT_TRUE(backend.timed.empty());  // the key was read
    EXPECT_EQ(g.K, "*");                 // and goes nowhere
    // 72 draws for each burst, plus two more.
    EXPECT_EQ(g.P.QSEED, seedAfter(31337, 72 * bursts + 2));
    EXPECT_GE(backend.nowMs, 10000);
    // The key is found less than 100/60 s plus the first phrase's length after its moment.
    EXPECT_LT(backend.nowMs, 10000 + 1000 * (100.0 / 60 + tuneSeconds(1)));
    EXPECT_GT(MUSICQUEUED(g.P), 0);
    EXPECT_LE(MUSICQUEUED(g.P), 3);
}

TEST_F(Wedding, WinningAudienceShowsWeddingScoresAndReportThenEnds) {
    testing::GameFolder folder;
    g.P.DATADIR = folder.path();
    // A bank of 20000.5 with the ring held.
    g.BANK = 20000.5f;
    g.INV[SLOT_RING] = TILE_RING;
    // "a" is read in the saloon at 0.1 s; "B", "o" and Enter at 100 s give the name "Bo"; the
    // spaces at 105 s and 110 s close the scores and the report.
    backend.timed = {{100, "a"},     {100000, "B"}, {100000, "o"},
                     {100000, "\r"}, {105000, " "}, {110000, " "}};
    std::vector<std::string> pages;
    backend.onPresent = [&](const Image&) {
        // Fireworks may pass over the text: pictures that show no page's
        // text are skipped. The table is printed over the name prompt.
        std::string page;
        if (showsText(g.P.canvas, 10, 20 + g.P.IXC, "What can we do for you, cutie?", 15))
            page = "saloon";
        else if (pageShows(12, 28, kWon, 14) || pageShows(20, 25, kLater, 14))
            page = "wedding";
        else if (pageShows(3, 23, "Quarlton Top Ten Scores", 15))
            page = "scores";
        else if (pageShows(20, 5, kNamePrompt, 14) || pageShows(20, 5, kNamePrompt, 15))
            page = "name";
        else if (pageShows(14, 1, "press any key to continue...", 15))
            page = "report";
        if (page.empty()) return;
        // A run of pictures from one page counts once, so pages lists each change of page in
        // order.
        if (pages.empty() || pages.back() != page) pages.push_back(page);
    };
    OPENINTERIOR(g);
    bool ended = false;
    try {
        // The visit is expected to end the program by throwing ProgramEnd.
        SALOONVISIT(g);
    } catch (const ProgramEnd&) {
        ended = true;
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(pages, (std::vector<std::string>{"saloon", "wedding", "name", "scores", "report"}));
    EXPECT_EQ(g.winnerMark, 1);
    // "Bo" went into place 2 of the table, and HFLAG marks that place.
    EXPECT_EQ(g.HNAME[2], "Bo");
    EXPECT_EQ(g.HFLAG[2], 1);
    // The report prints the health and the bank, including its half dollar.
    EXPECT_TRUE(pageShows(10, 1, "Your Health was % 100 .", 15));
    EXPECT_TRUE(pageShows(11, 1, "Your final Account was $ 20000.5 .", 15));
    EXPECT_TRUE(pageShows(12, 1, "Thanks for Playing Quarlton.  Hope you had a good time.", 15));
    EXPECT_TRUE(pageShows(13, 1, "May the hair on your toes never fall off... Zorvick", 15));
    EXPECT_TRUE(backend.timed.empty());
}

}  // namespace
}  // namespace quarlton
