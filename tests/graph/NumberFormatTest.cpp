/*
 * Compares the texts of three number formatters with fixed expected strings, so that a rounded
 * digit, an extra zero or a wrong separator fails a row. FormatNumber and FormatExpLabel follow
 * the separator in force, which a SeparatorScope sets ahead of the calls, while FormatCellNumber
 * must give a point under each separator tried. Some results are also read back with Val or
 * StrToFloat.
 */
#include "graph/dataC/NumberFormat.h"
#include "platform/NumberText.h"
#include "tests/support/SeparatorScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct NumberCase {
    const char* name;
    Extended value;
    std::string expected;
};

// Magnitudes from 2E9 up and from 2E-9 down take the exponent form, both bounds included:
// 1999999999 and 3E-9 stay fixed. Zero lies below the lower bound and still gives "0".
TEST(FormatNumber, Forms)
{
    // The cuts fit 12 characters counted with the leading zero that is then dropped: 0.3333333333
    // has 12 and shows as .3333333333. The sign takes a place too, so -1234567890.5 with its 13
    // loses the last digit and the bare point.
    const std::vector<NumberCase> cases = {
        {"zero", 0, "0"},
        {"pi cut not rounded", 3.14159265358979L, "3.1415926535"},
        {"half", 0.5L, ".5"},
        {"negative quarter", -0.25L, "-.25"},
        {"tenth", 0.1L, ".1"},
        {"third", 1.0L / 3, ".3333333333"},
        {"negative two thirds", -2.0L / 3, "-.666666666"},
        {"three decimals", 123.456L, "123.456"},
        {"small fixed", 2.5E-9L, ".0000000025"},
        {"small fixed cut", 1.23456789E-5L, ".0000123456"},
        {"ten digits and a half", 1234567890.5L, "1234567890.5"},
        {"negative ten digits cut", -1234567890.5L, "-1234567890"},
        {"almost whole", 5.000000000001L, "5"},
        {"rounds to a whole", 1999999999.9999L, "2000000000"},
        {"lower bound inclusive", 2E-9L, "2.000E-0009"},
        {"upper bound inclusive", 2E9L, "2.000E+0009"},
        {"large negative", -2.5E10L, "-2.500E+0010"},
        {"small negative", -5E-11L, "-5.000E-0011"},
        {"just inside upper bound", 1999999999, "1999999999"},
        {"just inside lower bound", 3E-9L, ".000000003"},
        {"whole", 42, "42"},
        {"negative whole", -7, "-7"},
        {"one and a half", 1.5L, "1.5"},
        {"thousand", 1000, "1000"},
    };
    SeparatorScope point('.');
    for (const NumberCase& c : cases)
        EXPECT_EQ(FormatNumber(c.value, 12), c.expected) << c.name;
}

TEST(FormatNumber, CommaSeparator)
{
    SeparatorScope comma(',');
    EXPECT_EQ(FormatNumber(0.5L, 12), ",5");
    EXPECT_EQ(FormatNumber(-0.25L, 12), "-,25");
    EXPECT_EQ(FormatNumber(3.14159265358979L, 12), "3,1415926535");
    EXPECT_EQ(FormatNumber(2E9L, 12), "2.000E+0009");
}

struct CellNumberCase {
    const char* name;
    char separator;
    Extended value;
    std::string expected;
};

// Grid cells are read back by Val, which knows only ".", whatever the locale's separator.
TEST(FormatCellNumber, WritesThePointInEveryLocale)
{
    const std::vector<CellNumberCase> cases = {
        {"half, comma locale", ',', 0.5L, ".5"},
        {"negative quarter, comma locale", ',', -0.25L, "-.25"},
        {"pi cut, comma locale", ',', 3.14159265358979L, "3.1415926535"},
        {"ten digits and a half, comma locale", ',', 1234567890.5L, "1234567890.5"},
        {"whole, comma locale", ',', 42, "42"},
        {"almost whole, comma locale", ',', 5.000000000001L, "5"},
        {"exponent form, comma locale", ',', 2E9L, "2.000E+0009"},
        {"small fixed, comma locale", ',', 2.5E-9L, ".0000000025"},
        {"zero, comma locale", ',', 0, "0"},
        {"another separator", ';', -1.5L, "-1.5"},
        {"half, point locale", '.', 0.5L, ".5"},
        {"negative two thirds, point locale", '.', -2.0L / 3, "-.666666666"},
    };
    for (const CellNumberCase& c : cases) {
        // Declared inside the loop, so one row's separator scope ends before the next row's
        // begins.
        SeparatorScope separator(c.separator);
        const std::string text = FormatCellNumber(c.value, 12);
        EXPECT_EQ(text, c.expected) << c.name;
        Extended read;
        // 0 means Val accepted the whole text. The value read is not compared, since cut digits
        // are lost.
        EXPECT_EQ(Val(text, read), 0) << c.name;
    }
}

TEST(FormatExpLabel, Forms)
{
    // The value is first rounded to six digits, then cut to two decimals: 98765 gives 9.87, while
    // 1.9999999 is already 2.00000 before the cut.
    const std::vector<NumberCase> cases = {
        {"zero", 0, "0"},
        {"hundreds", 123, "1.23E+02"},
        {"negative small", -0.000456L, "-4.56E-04"},
        {"cut not rounded again", 9.8765E4L, "9.87E+04"},
        {"rounded by the six digits", 1.9999999L, "2.00E+00"},
        {"half", 0.5L, "5.00E-01"},
        {"negative thousands", -1600, "-1.60E+03"},
        {"large", 3E8L, "3.00E+08"},
        {"three-digit exponent kept whole", 1.23456E100L, "1.23E+100"},
        {"four-digit exponent kept whole", -1.5E-1000L, "-1.50E-1000"},
    };
    SeparatorScope point('.');
    for (const NumberCase& c : cases)
        EXPECT_EQ(FormatExpLabel(c.value), c.expected) << c.name;
}

TEST(FormatExpLabel, CommaSeparatorReadsBack)
{
    SeparatorScope comma(',');
    EXPECT_EQ(FormatExpLabel(123), "1,23E+02");
    // Both sides are read from text, as the label has dropped the 456 of 1.23456E100.
    EXPECT_EQ(StrToFloat(FormatExpLabel(1.23456E100L)), StrToFloat("1,23E+100"));
}

} // namespace
