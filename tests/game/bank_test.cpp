#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/buildings/buildings.h"
#include "screen_probe.h"
#include "visit_fixture.h"

namespace quarlton {
namespace {

using testing::showsText;
using testing::VisitFixture;

// Seeds whose four draws give the digits named.
constexpr int32_t kSeedBase45Zeros = 5962;   // 0, 0, 0, 0
constexpr int32_t kSeedBase54Nines = 21239;  // 9, 9, 9, 9
constexpr int32_t kSeedBase51Zeros = 8624;   // 6, 0, 0, 0: 255, 51, 10.2
constexpr int32_t kSeedBase46Zeros = 5298;   // 1, 0, 0, 0: 230, 46, 9.2

struct PriceCase {
    int32_t seed;
    const char* quotes;  // the prices, as the page shows them
};

class BankPrices : public ::testing::TestWithParam<PriceCase>, public VisitFixture {};

TEST_P(BankPrices, FourDrawsInOrderAndTheQuotesRow) {
    const PriceCase& c = GetParam();
    g.P.QSEED = c.seed;
    run(BANKVISIT, {"X"});
    EXPECT_EQ(g.P.QSEED, seedAfter(c.seed, 4));
    EXPECT_TRUE(showsText(g.P.canvas, 14, screenColumn(5), c.quotes, 15));
    EXPECT_EQ(g.K, "X");
}

INSTANTIATE_TEST_SUITE_P(
    BankDraws, BankPrices,
    ::testing::Values(
        PriceCase{kSeedBase45Zeros, "Today's Quotes: Platinum  225  : Gold  45  : Silver  9    "},
        PriceCase{kSeedBase54Nines,
                  "Today's Quotes: Platinum  279  : Gold  63  : Silver  19.8    "},
        PriceCase{kSeedBase51Zeros,
                  "Today's Quotes: Platinum  255  : Gold  51  : Silver  10.2    "},
        // From 0 the digits are 7, 3, 1, 7: each price takes its own draw.
        PriceCase{0, "Today's Quotes: Platinum  263  : Gold  53  : Silver  17.4    "}));

struct SaleCase {
    const char* name;
    int32_t seed;
    std::vector<std::string> keys;
    float pt, au, ag;
    int16_t diamond;
    float bank;  // expected
    float ptAfter, auAfter, agAfter;
    int16_t diamondAfter;
    std::vector<std::string> messageLines;  // the box's last lines, oldest first
};

class BankSales : public ::testing::TestWithParam<SaleCase>, public VisitFixture {};

TEST_P(BankSales, AssayAndBuy) {
    const SaleCase& c = GetParam();
    g.P.QSEED = c.seed;
    g.PT = c.pt;
    g.AU = c.au;
    g.AG = c.ag;
    g.INV[SLOT_DIAMOND] = c.diamond;
    g.MSGL[9] = "old 9";
    g.MSGL[10] = "old 10";
    run(BANKVISIT, c.keys);
    EXPECT_EQ(g.BANK, c.bank);
    EXPECT_EQ(g.PT, c.ptAfter);
    EXPECT_EQ(g.AU, c.auAfter);
    EXPECT_EQ(g.AG, c.agAfter);
    EXPECT_EQ(g.INV[SLOT_DIAMOND], c.diamondAfter);
    const size_t n = c.messageLines.size();
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(g.MSGL[11 - n + i], c.messageLines[i]);
    EXPECT_EQ(g.P.QSEED, seedAfter(c.seed, 4));  // no draws after the prices
    EXPECT_EQ(g.P.PADMN, 0);
}

INSTANTIATE_TEST_SUITE_P(BankKeys, BankSales,
                         ::testing::Values(SaleCase{"All",
                                                    kSeedBase51Zeros,
                                                    {"A", "X"},
                                                    2,
                                                    10,
                                                    3,
                                                    0,
                                                    1500 + 1051,
                                                    0,
                                                    0,
                                                    0,
                                                    0,
                                                    {" Minerals ", " Assayed  "}},
                                           SaleCase{"Platinum",
                                                    kSeedBase51Zeros,
                                                    {"P", "X"},
                                                    2,
                                                    10,
                                                    3,
                                                    0,
                                                    2010,
                                                    0,
                                                    10,
                                                    3,
                                                    0,
                                                    {"Platinum  ", "is Assayed"}},
                                           SaleCase{"GoldLowercase",
                                                    kSeedBase51Zeros,
                                                    {"g", "X"},
                                                    2,
                                                    10,
                                                    3,
                                                    0,
                                                    2010,
                                                    2,
                                                    0,
                                                    3,
                                                    0,
                                                    {"Your Gold ", "is Assayed"}},
                                           SaleCase{"Silver",
                                                    kSeedBase51Zeros,
                                                    {"S", "X"},
                                                    2,
                                                    10,
                                                    3,
                                                    0,
                                                    1531,
                                                    2,
                                                    10,
                                                    0,
                                                    0,
                                                    {"All Silver", "is Assayed"}},
                                           SaleCase{"NothingToAssay",
                                                    kSeedBase51Zeros,
                                                    {"P", "X"},
                                                    0,
                                                    0,
                                                    0,
                                                    0,
                                                    1500,
                                                    0,
                                                    0,
                                                    0,
                                                    0,
                                                    {"Platinum  ", "is Assayed"}},
                                           // Silver at 9.2: 27.6 rounds up, 9.2 and 46 stay.
                                           SaleCase{"SilverFive",
                                                    kSeedBase46Zeros,
                                                    {"S", "X"},
                                                    0,
                                                    0,
                                                    5,
                                                    0,
                                                    1546,
                                                    0,
                                                    0,
                                                    0,
                                                    0,
                                                    {"All Silver", "is Assayed"}},
                                           SaleCase{"SilverThree",
                                                    kSeedBase46Zeros,
                                                    {"S", "X"},
                                                    0,
                                                    0,
                                                    3,
                                                    0,
                                                    1528,
                                                    0,
                                                    0,
                                                    0,
                                                    0,
                                                    {"All Silver", "is Assayed"}},
                                           SaleCase{"SilverOne",
                                                    kSeedBase46Zeros,
                                                    {"S", "X"},
                                                    0,
                                                    0,
                                                    1,
                                                    0,
                                                    1509,
                                                    0,
                                                    0,
                                                    0,
                                                    0,
                                                    {"All Silver", "is Assayed"}},
                                           SaleCase{"Diamond",
                                                    kSeedBase51Zeros,
                                                    {"D", "X"},
                                                    2,
                                                    0,
                                                    0,
                                                    TILE_DIAMOND,
                                                    2500,
                                                    2,
                                                    0,
                                                    0,
                                                    0,
                                                    {"old 10", "Diamonds! "}},
                                           SaleCase{"DiamondTwice",
                                                    kSeedBase51Zeros,
                                                    {"D", "D", "X"},
                                                    0,
                                                    0,
                                                    0,
                                                    TILE_DIAMOND,
                                                    2500,
                                                    0,
                                                    0,
                                                    0,
                                                    0,
                                                    {"old 10", "Diamonds! "}},
                                           SaleCase{"NoDiamondNoMessage",
                                                    kSeedBase51Zeros,
                                                    {"D", "X"},
                                                    2,
                                                    0,
                                                    0,
                                                    0,
                                                    1500,
                                                    2,
                                                    0,
                                                    0,
                                                    0,
                                                    {"old 9", "old 10"}},
                                           SaleCase{"OtherKeys",
                                                    kSeedBase51Zeros,
                                                    {"Z", "4", "E", "X"},
                                                    2,
                                                    10,
                                                    3,
                                                    0,
                                                    1500,
                                                    2,
                                                    10,
                                                    3,
                                                    0,
                                                    {"old 9", "old 10"}}),
                         [](const auto& info) { return std::string(info.param.name); });

class BankPage : public ::testing::Test, public VisitFixture {};

TEST_F(BankPage, StaticPageMenuAndRowsRedrawnEachPass) {
    g.P.QSEED = kSeedBase51Zeros;
    g.PT = 2;
    g.AU = 10;
    g.AG = 3;
    std::vector<bool> seen;
    int pass = 0;
    backend.onKey = [&] {
        ++pass;
        const auto at = [&](int row, int column, const std::string& text, int colour) {
            seen.push_back(showsText(g.P.canvas, row, screenColumn(column), text, colour));
        };
        if (pass == 1) {
            at(3, 24, "\xC9" + std::string(22, '\xCD') + "\xBB", 10);
            at(4, 24, "\xBA  The Community Bank  \xBA", 10);
            at(5, 24, "\xC8" + std::string(22, '\xCD') + "\xBC", 10);
            at(10, 25, " they are the only ones in town!", 15);
            at(26, 15, "press D to cash in all of your Gemstones", 15);
            at(15, 5, "Your Mineral Oz Platinum  2  : Gold  10  : Silver  3    ", 15);
            at(16, 5, "Your Minerals $ Platinum  510  : Gold  510  : Silver  30.6 ", 15);
            seen.push_back(g.P.PADMN == 6 && g.P.PADMK[1] == "X" && g.P.PADMR[1] == 12 &&
                           g.P.PADMK[6] == "D" && g.P.PADMR[6] == 26);
        } else {
            at(15, 5, "Your Mineral Oz Platinum  0  : Gold  0  : Silver  0    ", 15);
            // Row 16 is blanked before it is written again.
            const std::string worth = "Your Minerals $ Platinum  0  : Gold  0  : Silver  0 ";
            at(16, 5, worth + std::string(61 - worth.size(), ' '), 15);
            // The new balance is in the panel before the next key.
            seen.push_back(showsText(g.P.canvas, 10, g.P.HX, "$ 2,551.00", 10));
        }
    };
    run(BANKVISIT, {"A", "X"});
    EXPECT_EQ(seen, std::vector<bool>(11, true));
}

}  // namespace
}  // namespace quarlton
