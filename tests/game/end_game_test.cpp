/*
 * Checks ENDGAME's closing report: the health and account lines, the farewell, and that one key
 * ends the program by throwing ProgramEnd. The fixture points the data folder at a temporary
 * GameFolder, gives an empty environment, and starts input and wide graphics. K set to "S" marks a
 * save, which skips the high-score table.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/globals.h"
#include "game/screens/screens.h"
#include "game_folder.h"
#include "key_feed.h"
#include "platform/fault.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "screen_probe.h"

namespace quarlton {
namespace {

using testing::KeyFeed;
using testing::showsText;

class EndReport : public ::testing::Test {
protected:
    void SetUp() override {
        // Every environment lookup comes back empty.
        g.P.env = [](const std::string&) { return std::string(); };
        g.P.DATADIR = folder.path();
        INPUTINIT(g.P);
        GFXINIT(g.P, -1);
        g.K = "S";  // after a save: no high-score table in between
        g.HEALTH = 100;
        g.BANK = 1500;
    }
    // The page's text at page row and column.
    bool shows(int row, int column, const std::string& text) const {
        // Page rows and columns are offset by SYR and SXC, and the text is looked for in colour
        // 15.
        return showsText(g.P.canvas, row + g.P.SYR, column + g.P.SXC, text, 15);
    }
    testing::GameFolder folder;
    KeyFeed backend;
    Game g{backend};
};

struct ReportCase {
    float health, bank;
    const char* healthLine;
    const char* bankLine;
};

class EndReportTexts : public EndReport, public ::testing::WithParamInterface<ReportCase> {};

// The report waits for one key, then the program ends.
TEST_P(EndReportTexts, HealthAndBalanceLinesThenOneKeyEnds) {
    g.HEALTH = GetParam().health;
    g.BANK = GetParam().bank;
    // Two keys are queued, so the one left over shows that the report read exactly one.
    backend.pushKey("q");
    backend.pushKey("z");
    EXPECT_THROW(ENDGAME(g), ProgramEnd);
    EXPECT_EQ(backend.keys.size(), 1u);
    EXPECT_EQ(g.K, "Q");
    EXPECT_TRUE(shows(1, 1, GetParam().healthLine));
    EXPECT_TRUE(shows(2, 1, GetParam().bankLine));
    EXPECT_TRUE(shows(3, 1, "Thanks for Playing Quarlton.  Hope you had a good time."));
    EXPECT_TRUE(shows(4, 1, "May the hair on your toes never fall off... Zorvick"));
    EXPECT_TRUE(shows(5, 1, "press any key to continue..."));
    // The cursor rests on the row after the prompt.
    EXPECT_EQ(g.P.text.row(), 6 + g.P.SYR);
}

// Numbers print without a leading zero (0.5 as .5); a balance of 0 or below swaps the account line
// for the out-of-money line, while .5 still counts as money.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndReportTexts,
    ::testing::Values(ReportCase{100, 1500, "Your Health was % 100 .",
                                 "Your final Account was $ 1500 ."},
                      ReportCase{1, 0.5f, "Your Health was % 1 .", "Your final Account was $ .5 ."},
                      ReportCase{0.25f, 0, "Your Health was % .25 .",
                                 "You ran out of money.  Better luck next time."},
                      ReportCase{42, -99, "Your Health was % 42 .",
                                 "You ran out of money.  Better luck next time."}));

// Every end but a save shows the high-score table first, which takes a key
// of its own.
TEST_F(EndReport, TableComesFirstExceptAfterASave) {
    // Any K but "S" leads to the table.
    g.K = "X";
    g.BANK = 1;  // no place in the table
    backend.pushKey("a");
    backend.pushKey("b");
    EXPECT_THROW(ENDGAME(g), ProgramEnd);
    // Both keys are used up: one by the table and one by the report.
    EXPECT_TRUE(backend.keys.empty());
    EXPECT_TRUE(shows(1, 1, "Your Health was % 100 ."));
}

}  // namespace
}  // namespace quarlton
