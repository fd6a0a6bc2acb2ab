/*
 * Checks the text the platform gives numbers through numberText, integerText, numberWithBlank and
 * moneyPicture. Each test walks a table of inputs and expected strings, and streams the input into
 * a failure message so the failing row is named. Signed forms put a blank before non-negative
 * numbers and a minus before negative ones. They keep seven significant digits and switch to E
 * notation beyond them. Money goes into a dollar picture that gains a percent sign once the amount
 * no longer fits.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/text_screen.h"

namespace quarlton {
namespace {

// Worked rows: 2.0 / 3 keeps seven digits with the last rounded up and no zero before the point,
// giving .6666667; 12345678 needs an eighth digit, so it becomes 1.234568E+07; 1e-7 still fits
// seven places after the point, while 1e-8 does not.
TEST(NumberText, SevenSignificantDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, " 0"},
        {1, " 1"},
        {-1, "-1"},
        {.5, " .5"},
        {-.1, "-.1"},
        {1500, " 1500"},
        {123.25, " 123.25"},
        {1.0 / 3, " .3333333"},
        {2.0 / 3, " .6666667"},
        {-1234567.8, "-1234568"},
        {9999999, " 9999999"},
        {9999999.5, " 1E+07"},  // rounds up to 10 million
        {15000000, " 1.5E+07"},
        {-123456789, "-1.234568E+08"},
        {1e-7, " .0000001"},
        {1e-8, " 1E-08"},
        {.012345678, " 1.234568E-02"},
        {.0123456, " .0123456"},
        {-0.0, " 0"},
        {100.0 / 3, " 33.33333"},
        {0.1f + 0.2f, " .3"},
        {123.456f, " 123.456"},
        {12345678, " 1.234568E+07"},
        {1.5e-7f, " 1.5E-07"},
        {1e10, " 1E+10"},
        {3.4028235e38, " 3.402823E+38"},
        // Exact halves at the eighth digit round up, not to even.
        {1234566.5, " 1234567"},
        {-1234566.5, "-1234567"},
        {123456.25, " 123456.3"},
        {12345685, " 1.234569E+07"},
    };
    // Streaming c.value adds the input to any failure message, so a failing row of the table can
    // be found.
    for (const auto& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

// The game faults before it would print one, but whatever it is given, the
// text holds no NUL byte that could reach a file.
TEST(NumberText, NonFiniteValuesAreWords) {
    // Both infinities and NaN come out as words with the usual sign column, and so do doubles too
    // large for single precision, such as 1e39.
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {inf, " inf"},    {-inf, "-inf"}, {std::numeric_limits<double>::quiet_NaN(), " nan"},
        {1e39, " inf"},  // beyond single precision
        {-1e300, "-inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numberText(c.value), c.text) << c.value;
        // Only the absence of a NUL byte is checked for the money picture here, not its exact
        // text.
        EXPECT_EQ(moneyPicture(c.value).find('\0'), std::string::npos) << c.value;
    }
}

TEST(NumberText, IntegersAndTrailingBlank) {
    EXPECT_EQ(integerText(0), " 0");
    EXPECT_EQ(integerText(42), " 42");
    EXPECT_EQ(integerText(-7), "-7");
    // numberWithBlank is the signed number text with one blank added after it, for both whole and
    // fractional values.
    EXPECT_EQ(numberWithBlank(576), " 576 ");
    EXPECT_EQ(numberWithBlank(-2.5), "-2.5 ");
}

// The picture is a dollar sign and nine characters wide. Every row comes out with .00 because the
// amount is first rounded to a whole number, halves away from zero. An amount of 100,000 and up,
// or -10,000 and below, gets a percent sign and widens instead of being cut.
TEST(NumberText, MoneyPicture) {
    const struct {
        double amount;
        const char* text;
    } cases[] = {
        {1500, "$ 1,500.00"},        {0, "$     0.00"},        {.49, "$     0.00"},
        {2.5, "$     3.00"},  // halves away from zero
        {-2.5, "$    -3.00"},        {-50, "$   -50.00"},      {999, "$   999.00"},
        {-1234, "$-1,234.00"},       {-9999, "$-9,999.00"},    {99999, "$99,999.00"},
        {99999.5, "$%100,000.00"},   {100000, "$%100,000.00"}, {-10000, "$%-10,000.00"},
        {1234567, "$%1,234,567.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(moneyPicture(c.amount), c.text) << c.amount;
}

}  // namespace
}  // namespace quarlton
