#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/buildings/buildings.h"
#include "game/data.h"
#include "platform/random_time.h"
#include "screen_probe.h"
#include "town_fixture.h"

namespace quarlton {
namespace {

using testing::runUntilEnd;
using testing::showsText;

constexpr const char* kEager = "You are in immediate need of Hospitality!";
constexpr const char* kWary = "You might want to wait on the Hospitality.";

class Saloon : public testing::TownFixture {
protected:
    void visit(std::initializer_list<std::string> list) {
        keys(list);
        OPENINTERIOR(g);
        runUntilEnd([&] { SALOONVISIT(g); });
    }
    int screenColumn(int column) const { return column + g.P.IXC; }
    bool showsInterior(int row, int column, const std::string& text, int colour) const {
        return showsText(g.P.canvas, row, screenColumn(column), text, colour);
    }
    // The rumour the next draw picks from `list`.
    template <size_t N>
    std::string nextRumour(const std::array<std::string_view, N>& list) const {
        HeadlessBackend b;
        Platform p(b);
        p.QSEED = g.P.QSEED;
        return std::string(list[static_cast<size_t>(std::floor(QRND(p) * N))]);
    }
};

struct Service {
    const char* key;  // as typed
    float price;
    const char* message;  // "" when none
    float colour;
    float health;  // after the visit, from 100
    int16_t condom;
    int draws;
};

class SaloonService : public Saloon, public ::testing::WithParamInterface<Service> {};

TEST_P(SaloonService, ChargesAndActs) {
    const Service& c = GetParam();
    g.P.QSEED = 4242;
    const int32_t seed = g.P.QSEED;
    visit({c.key, "X"});
    EXPECT_EQ(g.BANK, 1500 - c.price);
    if (*c.message != '\0') {
        EXPECT_TRUE(lastMessage(c.message, c.colour));
    } else {
        EXPECT_EQ(messageBox(), "");
    }
    EXPECT_EQ(g.HEALTH, c.health);
    EXPECT_EQ(g.INV[SLOT_CONDOM], c.condom);
    HeadlessBackend b;
    Platform p(b);
    p.QSEED = seed;
    for (int i = 0; i < c.draws; ++i) QRND(p);
    EXPECT_EQ(g.P.QSEED, p.QSEED);
    EXPECT_EQ(g.K, "X");
    EXPECT_EQ(g.P.PADMN, 0);  // the menu is gone
}

INSTANTIATE_TEST_SUITE_P(
    Menu, SaloonService,
    ::testing::Values(Service{"B", 2, "   Burp!  ;", 14, 100, 0, 1},
                      Service{"s", 50, "You get a ; VD.  Try ;Safe Sex. ;", 13, 80, 0, 1},
                      Service{"M", 10, " Yummee!  ;", 15, 100, 0, 0},
                      Service{"c", 5, "Smart Move;", 15, 100, TILE_CONDOM, 0},
                      Service{"Z", 0, "", 0, 100, 0, 0}, Service{"4", 0, "", 0, 100, 0, 0}));

TEST_F(Saloon, PageAndMenuOnEntry) {
    backend.onRead = [&] { EXPECT_EQ(g.P.PADMN, 6); };
    visit({"X"});
    EXPECT_TRUE(showsInterior(4, 21, "   Sweet Miss Rize's Place  ", 12));
    EXPECT_TRUE(showsInterior(10, 20, "What can we do for you, cutie?", 15));
    EXPECT_TRUE(showsInterior(26, 15, "press C to purchase a condom.", 15));
    EXPECT_TRUE(showsInterior(14, 15, kEager, 15));
}

TEST_F(Saloon, NightWithACondomUsesItUpAndHealthIsCappedAt115) {
    g.INV[SLOT_CONDOM] = TILE_CONDOM;
    g.HEALTH = 115;
    visit({"S", "X"});
    EXPECT_EQ(g.INV[SLOT_CONDOM], 0);
    EXPECT_TRUE(lastMessage(" Whoopee! ;", 15));
    EXPECT_EQ(g.HEALTH, 115);
    EXPECT_EQ(g.BANK, 1450);
}

TEST_F(Saloon, SecondCondomCostsFiveAndChangesNothingElse) {
    g.INV[SLOT_CONDOM] = TILE_CONDOM;
    visit({"C", "X"});
    EXPECT_EQ(g.INV[SLOT_CONDOM], TILE_CONDOM);
    EXPECT_EQ(g.BANK, 1495);
}

TEST_F(Saloon, NightsWithoutACondomGoBelowZeroHealthAndBank) {
    g.HEALTH = 30;
    g.BANK = 60;
    visit({"S", "S", "X"});
    EXPECT_EQ(g.HEALTH, -10);
    EXPECT_EQ(g.BANK, -40);
    EXPECT_EQ(g.K, "X");
}

struct Audience {
    float bank;
    bool ring;
    const char* message;
};

TEST_F(Saloon, AudienceRepliesByBalanceAndRing) {
    for (const Audience& c : {Audience{10000, true, "She won't ;see you...;"},
                              Audience{-50, false, "She won't ;see you...;"},
                              Audience{10001, false, "Yer almost;my husband;Loverboy! ;"},
                              Audience{20000, true, "Yer almost;my husband;Loverboy! ;"},
                              Audience{50000, false, "Yer almost;my husband;Loverboy! ;"}}) {
        testing::KeyFeed feed;
        Game game{feed};
        game.P.env = [](const std::string&) { return std::string(); };
        GFXINIT(game.P, -1);
        game.HEALTH = 100;
        game.LIGHT = 20;
        game.BANK = c.bank;
        game.INV[SLOT_RING] = c.ring ? TILE_RING : 0;
        OPENINTERIOR(game);
        feed.pushKey("A");
        feed.pushKey("X");
        runUntilEnd([&] { SALOONVISIT(game); });
        const bool nearMiss = c.message[0] == 'Y';
        EXPECT_EQ(game.MSGL[8] + ";" + game.MSGL[9] + ";" + game.MSGL[10] + ";",
                  std::string(nearMiss ? "" : ";") + c.message)
            << c.bank;
        EXPECT_EQ(game.LIGHT, nearMiss ? 18 : 20) << c.bank;
        EXPECT_EQ(game.HEALTH, nearMiss ? 102 : 100) << c.bank;
        EXPECT_EQ(game.BANK, c.bank);  // an audience is free
        EXPECT_EQ(game.winnerMark, 0);
    }
}

TEST_F(Saloon, RepeatedNearMissesTakeLightBelowZeroAndHealthStopsAt115) {
    g.BANK = 15000;
    g.LIGHT = 2;
    g.HEALTH = 110;
    std::vector<float> shown;
    backend.onRead = [&] { shown.push_back(g.HEALTH); };
    visit({"A", "A", "A", "X"});
    EXPECT_EQ(g.LIGHT, -4);
    EXPECT_EQ(g.HEALTH, 115);
    EXPECT_EQ(shown, (std::vector<float>{110, 112, 114, 115}));
}

TEST_F(Saloon, HealthRemarkFollowsHealthAndCoversTheOldOne) {
    g.BANK = 15000;
    g.HEALTH = 49;
    std::vector<bool> eager, wary;
    backend.onRead = [&] {
        // The remark plus the cell after it: a shorter remark leaves no tail.
        eager.push_back(showsInterior(14, 15, std::string(kEager) + " ", 15));
        wary.push_back(showsInterior(14, 15, kWary, 15));
    };
    visit({"A", "S", "X"});  // 49 -> 51 -> 31
    EXPECT_EQ(eager, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(wary, (std::vector<bool>{true, false, true}));
}

TEST_F(Saloon, RumoursFromTheBarAndTheNightInDrawOrder) {
    g.P.QSEED = 777;
    const std::string bar = nextRumour(kBarRumours);
    std::string night;
    std::vector<bool> barShown;
    backend.onRead = [&] {
        if (g.K == "B") {
            barShown.push_back(showsInterior(28, 4, "Rumor:" + bar, 13));
            night = nextRumour(kNightRumours);
        }
    };
    visit({"B", "S", "X"});
    ASSERT_GT(bar.size(), night.size());  // so the wipe shows
    EXPECT_EQ(barShown, std::vector<bool>{true});
    // The night's rumour, and the earlier, longer line wiped behind it.
    std::string line = "Rumor:" + night;
    line.resize(62, ' ');
    EXPECT_TRUE(showsInterior(28, 4, line, 13));
}

}  // namespace
}  // namespace quarlton
