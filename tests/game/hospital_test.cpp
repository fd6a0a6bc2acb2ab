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

// Seeds whose next draw gives floor(QRND * 13) or floor(QRND * 5) as named;
// after kSeedDay0 the second draw gives 7 for a day.
constexpr int32_t kSeedDay0 = 65, kSeedDay12 = 72;
constexpr int32_t kSeedRest0 = 53, kSeedRest2 = 16, kSeedRest4 = 72;

const std::vector<std::string> kRequired = {"Surgery is", "required. "};
const std::vector<std::string> kNoMessage = {"old 9", "old 10"};

struct CareCase {
    const char* name;
    float health;
    int32_t seed;
    std::vector<std::string> keys;
    float healthAfter, bankAfter;
    int draws;
    std::vector<std::string> messageLines;  // the box's last lines, oldest first
};

class HospitalCare : public ::testing::TestWithParam<CareCase>, public VisitFixture {};

TEST_P(HospitalCare, TreatmentsAndRefusals) {
    const CareCase& c = GetParam();
    g.HEALTH = c.health;
    g.P.QSEED = c.seed;
    g.MSGL[9] = "old 9";
    g.MSGL[10] = "old 10";
    run(HOSPITALVISIT, c.keys);
    EXPECT_EQ(g.HEALTH, c.healthAfter);
    EXPECT_EQ(g.BANK, c.bankAfter);
    EXPECT_EQ(g.P.QSEED, seedAfter(c.seed, c.draws));
    const size_t n = c.messageLines.size();
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(g.MSGL[11 - n + i], c.messageLines[i]);
    EXPECT_EQ(g.K, "X");
    EXPECT_EQ(g.P.PADMN, 0);
}

INSTANTIATE_TEST_SUITE_P(
    HospitalKeys, HospitalCare,
    ::testing::Values(
        CareCase{"DayAt10Refused", 10, 0, {"D", "X"}, 10, 1500, 0, kRequired},
        CareCase{"RestAt10Refused", 10, 0, {"A", "X"}, 10, 1500, 0, kRequired},
        CareCase{"SurgeryAt10",
                 10,
                 0,
                 {"S", "X"},
                 25,
                 1200,
                 0,
                 {" Ruzer's  ", "razor was ", "  rusty!  "}},
        CareCase{
            "RestAt11To99", 11, kSeedRest2, {"A", "X"}, 99, 620, 1, {"Bedrest is", "wonderful."}},
        CareCase{"RestAt100To101",
                 100,
                 kSeedRest0,
                 {"A", "X"},
                 101,
                 1490,
                 1,
                 {"Bedrest is", "wonderful."}},
        // A target below the present health credits the account.
        CareCase{"RestAt100To97",
                 100,
                 kSeedRest4,
                 {"a", "X"},
                 97,
                 1530,
                 1,
                 {"Bedrest is", "wonderful."}},
        CareCase{
            "DayAt50Least", 50, kSeedDay0, {"D", "X"}, 52, 1400, 1, {"1 day can ", "do wonders"}},
        CareCase{"DayAt100Most",
                 100,
                 kSeedDay12,
                 {"D", "X"},
                 114,
                 1400,
                 1,
                 {"1 day can ", "do wonders"}},
        // Above 100 % nothing more is sold, in this visit or the next.
        CareCase{"SurgeryThenLocked",
                 100,
                 0,
                 {"S", "S", "D", "A", "X"},
                 115,
                 1200,
                 0,
                 {" Ruzer's  ", "razor was ", "  rusty!  "}},
        CareCase{"LockedAbove100", 101, 0, {"D", "S", "A", "X"}, 101, 1500, 0, kNoMessage},
        CareCase{"TwoDays",
                 50,
                 kSeedDay0,
                 {"D", "D", "X"},
                 52 + 9,
                 1300,
                 2,
                 {"1 day can ", "do wonders"}},
        CareCase{"OtherKeys", 50, 0, {"Z", "P", "8", "X"}, 50, 1500, 0, kNoMessage}),
    [](const auto& info) { return std::string(info.param.name); });

struct EstimateCase {
    float health;
    const char* diagnosis;
    const char* estimate;
};

class HospitalRows : public ::testing::TestWithParam<EstimateCase>, public VisitFixture {};

TEST_P(HospitalRows, DiagnosisAndBedrestEstimate) {
    const EstimateCase& c = GetParam();
    g.HEALTH = c.health;
    run(HOSPITALVISIT, {"X"});
    EXPECT_TRUE(showsText(g.P.canvas, 14, screenColumn(15), c.diagnosis, 15));
    EXPECT_TRUE(showsText(
        g.P.canvas, 15, screenColumn(15),
        std::string("Your bedrest will probably be about ") + c.estimate + "day(s).   ", 15));
}

constexpr const char* kImmediate = "You are in immediate need of Surgery!";
constexpr const char* kMaybe = "You may be in need of Surgery.       ";

INSTANTIATE_TEST_SUITE_P(
    HospitalEstimates, HospitalRows,
    ::testing::Values(EstimateCase{0, kImmediate, " 10 "}, EstimateCase{10, kImmediate, " 9 "},
                      EstimateCase{11, kMaybe, " 8.9 "}, EstimateCase{97, kMaybe, " .3 "},
                      EstimateCase{100, kMaybe, " 0 "}, EstimateCase{101, kMaybe, "-.1 "},
                      EstimateCase{110, kMaybe, "-1 "}));

class HospitalPage : public ::testing::Test, public VisitFixture {};

TEST_F(HospitalPage, StaticPageMenuAndRowsRedrawnAfterTreatment) {
    g.HEALTH = 10;
    std::vector<bool> seen;
    int pass = 0;
    backend.onKey = [&] {
        ++pass;
        const auto at = [&](int row, int column, const std::string& text, int colour) {
            seen.push_back(showsText(g.P.canvas, row, screenColumn(column), text, colour));
        };
        if (pass == 1) {
            at(3, 20, "\xC9" + std::string(28, '\xCD') + "\xBB", 12);
            at(4, 20, "\xBA St.Ruzer Memorial Hospital \xBA", 12);
            at(5, 20, "\xC8" + std::string(28, '\xCD') + "\xBC", 12);
            at(9, 5, "In God we trust, all others pay cash (No insurance accepted)", 15);
            at(22, 15, "press S for Surgical procedures ($300).", 15);
            seen.push_back(g.P.PADMN == 4 && g.P.PADMK[1] == "X" && g.P.PADMC[1] == 20 &&
                           g.P.PADMK[4] == "S" && g.P.PADMR[4] == 22);
        } else {
            // The longer line of the last pass is covered whole.
            at(14, 15, kMaybe, 15);
            at(15, 15, "Your bedrest will probably be about  7.5 day(s).   ", 15);
            seen.push_back(showsText(g.P.canvas, 10, g.P.HX, "$ 1,200.00", 10));
        }
    };
    run(HOSPITALVISIT, {"S", "X"});
    EXPECT_EQ(seen, std::vector<bool>(9, true));
}

}  // namespace
}  // namespace quarlton
