/*
 * Checks how axis ends and grid counts are chosen from the data in the grid. The tests write cell
 * texts, run AutoScaleCommand or AutoScale, and compare both the axis variables and the texts in
 * SettingsBoxes. AutoScaleCommand takes the grid as a user leaves it; AutoScale needs rows already
 * packed, X sorted and NumRows set, which the comma and random tests see to by hand. Tables pin
 * exact results, refused and overflowing data show how far a failing run gets, and random data
 * checks that the axes hold what the grid holds.
 */
#include "graph/AutoScale.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "tests/support/CaseName.h"
#include "tests/support/GridFixture.h"
#include "tests/support/SeparatorScope.h"
#include "tests/support/RecordingCanvas.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

namespace {

using case_name::PrintTo;

// One value can need two texts, because the end of the axis matters: 6 is "6.0" as a maximum but
// "6" as a minimum.
struct ScaleTextCase {
    Extended value;
    std::string maximum;
    std::string minimum;
};

TEST(ScaleText, Table)
{
    // The rows sit around the changes of form: 10000000 is still written out while 1.27E8 takes an
    // exponent, and 0.0001 stays a decimal while 6E-5 does not. 12345.678912 is cut to ten digits,
    // and a negative zero loses its sign.
    const std::vector<ScaleTextCase> cases = {
        {2000, "2000", "2000"},
        {6, "6.0", "6"},
        {0.6L, "0.60", "0.60"},
        {4.9L, "4.90", "4.90"},
        {0.06L, "0.06", "0.06"},
        {-6, "-6", "-6"},
        {0, "0", "0"},
        {10000000, "10000000", "10000000"},
        {3E8L, "3.00E+08", "3.00E+08"},
        {1.27E8L, "1.27E+08", "1.27E+08"},
        {6E-5L, "6.00E-05", "6.00E-05"},
        {-3E8L, "-3.00E+08", "-3.00E+08"},
        {1E-7L, "1.00E-07", "1.00E-07"},
        {0.0001L, "0.0001", "0.0001"},
        {12345.678912L, "12345.67891", "12345.67891"},
        {1.23456E100L, "1.23E+100", "1.23E+100"},
        {-0.0L, "0", "0"},
    };
    for (const ScaleTextCase& c : cases) {
        EXPECT_EQ(ScaleText(c.value, ScaleEnd::Maximum), c.maximum) << FloatToStr(c.value);
        EXPECT_EQ(ScaleText(c.value, ScaleEnd::Minimum), c.minimum) << FloatToStr(c.value);
    }
}

TEST(ScaleText, CommaSeparatorKeepsTextsReadable)
{
    SeparatorScope comma(',');
    // The tests look for "." itself, so 0,6 gets no zero; the decimal added to a one-digit
    // maximum uses the separator, so that the text reads back.
    const std::vector<ScaleTextCase> cases = {
        {6, "6,0", "6"},
        {0.6L, "0,6", "0,6"},
        {3E8L, "3,00E+08", "3,00E+08"},
        {2000, "2000", "2000"},
    };
    for (const ScaleTextCase& c : cases) {
        EXPECT_EQ(ScaleText(c.value, ScaleEnd::Maximum), c.maximum) << FloatToStr(c.value);
        EXPECT_EQ(ScaleText(c.value, ScaleEnd::Minimum), c.minimum) << FloatToStr(c.value);
        EXPECT_NO_THROW(StrToFloat(ScaleText(c.value, ScaleEnd::Maximum)));
    }
}

// Low and high are cell texts, the rest is what scaling must leave behind. The grid count is the
// number of parts between the ends: 1590 to 1670 in 16 parts makes steps of 5.
struct RangeCase {
    const char* name;
    std::string low;
    std::string high;
    Extended min;
    Extended max;
    Integer grid;
    std::string minText;
    std::string maxText;
};

// The ends are compared exactly, with no tolerance, so an end that carries a rounding error from
// added steps fails against a literal such as 0.6L. Maximum comes before minimum in both the
// numbers and the boxes; a swapped call would still compile.
void ExpectAxis(const RangeCase& c, const char* axis, Extended max, Extended min, Integer grid, const TEdit& maxBox,
                const TEdit& minBox, const TEdit& gridBox)
{
    EXPECT_EQ(max, c.max) << c.name << " " << axis << " max " << FloatToStr(max);
    EXPECT_EQ(min, c.min) << c.name << " " << axis << " min " << FloatToStr(min);
    EXPECT_EQ(grid, c.grid) << c.name << " " << axis;
    EXPECT_EQ(gridBox.Text(), IntToStr(c.grid)) << c.name << " " << axis;
    EXPECT_EQ(minBox.Text(), c.minText) << c.name << " " << axis;
    EXPECT_EQ(maxBox.Text(), c.maxText) << c.name << " " << axis;
}

class AutoScaleGrid : public GridFixture {
protected:
    // Two rows: X Low then High, Y1 High then Low.
    static void FillRange(const std::string& low, const std::string& high)
    {
        // The Y column runs downward, so its minimum stands in the last row: for 1600 and 1650, X
        // reads 1600, 1650 and Y reads 1650, 1600. Y ends taken from the first and last row, as
        // sorted X allows, would come out reversed.
        FillRows({{low, high}, {high, low}});
    }

    // Groups the six texts so that one comparison covers them and a failure prints both axes
    // whole. The order is maximum, minimum, grid: {"160", "0", "8", ...} means X from 0 to 160 in
    // 8 parts.
    struct Boxes {
        std::string xMax, xMin, xGrid, yMax, yMin, yGrid;
        bool operator==(const Boxes&) const = default;
        friend void PrintTo(const Boxes& b, std::ostream* out)
        {
            *out << "X [" << b.xMin << ", " << b.xMax << "] " << b.xGrid << ", Y [" << b.yMin << ", " << b.yMax
                 << "] " << b.yGrid;
        }
    };
    static Boxes CurrentBoxes()
    {
        // The odd-numbered boxes belong to X and the even-numbered ones to Y, in the member order
        // of Boxes.
        return {SettingsBoxes.Edit5.Text(), SettingsBoxes.Edit7.Text(), SettingsBoxes.Edit9.Text(),
                SettingsBoxes.Edit4.Text(), SettingsBoxes.Edit6.Text(), SettingsBoxes.Edit8.Text()};
    }
};

// Each range is the X data and the Y data at once.
class AutoScaleRange : public AutoScaleGrid, public testing::WithParamInterface<RangeCase> {
protected:
    // Both axes are held to the same expected row, so a table entry fails if X and Y are scaled
    // differently.
    static void ExpectAxes(const RangeCase& c)
    {
        ExpectAxis(c, "X", Xmax, Xmin, XGridCount, SettingsBoxes.Edit5, SettingsBoxes.Edit7, SettingsBoxes.Edit9);
        ExpectAxis(c, "Y", Ymax, Ymin, YGridCount, SettingsBoxes.Edit4, SettingsBoxes.Edit6, SettingsBoxes.Edit8);
    }
};

class AutoScaleWorkedExamples : public AutoScaleRange {
public:
    static std::vector<RangeCase> Cases();
};

// The upper rows follow the ordinary steps. Data from 0 to 160 gets an axis to 200 in 20 parts of
// 10, and 0 to 1000 goes on to 2000 although 1000 is round already. Data on both sides of zero
// gets equal ends, so -3 to 5 becomes -6 to 6, and wholly negative data is scaled as its mirror
// image: -10 to -2 becomes -12 to -1.
std::vector<RangeCase> AutoScaleWorkedExamples::Cases()
{
    // In the rows of rounding outward the ends are whole multiples of the step: 477786 alone gets
    // 475000 to 480000 in 10 parts of 500, and 8.03 to 8E9 gets 0 to 8E9 in 8 parts of 1E9. Here
    // an end may coincide with the data, as 8E9 does, but may not cut into it.
    return {
        {"a, 0 .. 1600", "0", "1600", 0, 2000, 20, "0", "2000"},
        {"a, 0 .. 160", "0", "160", 0, 200, 20, "0", "200"},
        {"b, 1600 .. 1650", "1600", "1650", 1590, 1670, 16, "1590", "1670"},
        {"b, 4980 .. 5000", "4980", "5000", 4970, 5020, 10, "4970", "5020"},
        {"b, 1 .. 10", "1", "10", 0, 12, 12, "0", "12"},
        {"a, 3 .. 98", "3", "98", 0, 100, 10, "0", "100"},
        {"a, 250 .. 760", "250", "760", 100, 800, 14, "100", "800"},
        {"a, 0.1 .. 0.5", "0.1", "0.5", 0, 0.6L, 6, "0", "0.60"},
        {"a, 0.25 .. 0.75", "0.25", "0.75", 0.1L, 0.8L, 7, "0.10", "0.80"},
        {"a, 0 .. 2.5", "0", "2.5", 0, 3, 30, "0", "3.0"},
        {"b, equal ends 5", "5", "5", 4.9L, 5.2L, 3, "4.90", "5.20"},
        {"a, equal ends 0", "0", "0", 0, 0.1L, 1, "0", "0.10"},
        {"straddles -3 .. 5", "-3", "5", -6, 6, 12, "-6", "6.0"},
        {"straddles -1600 .. 0", "-1600", "0", -2000, 2000, 40, "-2000", "2000"},
        {"mirrored -10 .. -2", "-10", "-2", -12, -1, 11, "-12", "-1"},
        {"exponent 0 .. 2.1E8", "0", "2.1E8", 0, 3E8L, 30, "0", "3.00E+08"},
        {"exponent 2E8 .. 3E8", "2E8", "3E8", 1E8L, 4E8L, 30, "1.00E+08", "4.00E+08"},
        {"exponent 0 .. 5E-5", "0", "5E-5", 0, 6E-5L, 12, "0", "6.00E-05"},
        {"single digit raised, 0 .. 1000", "0", "1000", 0, 2000, 20, "0", "2000"},
        {"single digit raised, 0 .. 20", "0", "20", 0, 30, 30, "0", "30"},
        {"one-digit range 0 .. 3", "0", "3", 0, 4, 40, "0", "4.0"},
        {"one-digit range 0 .. 4", "0", "4", 0, 5, 10, "0", "5.0"},
        {"one-digit range 0 .. 7", "0", "7", 0, 8, 16, "0", "8.0"},
        {"symmetric about zero", "-0.25", "0.1", -0.3L, 0.3L, 6, "-0.3", "0.30"},
        {"mirrored exponents -3E8 .. -2E8", "-3E8", "-2E8", -4E8L, -1E8L, 30, "-4.00E+08", "-1.00E+08"},
        {"mirrored exponents -3E9 .. -9E8", "-3E9", "-9E8", -4E9L, 0, 40, "-4.00E+09", "0"},
        {"mirrored mixed -5 .. -1E-8", "-5", "-1E-8", -6, 0, 12, "-6", "0"},
        {"range of 10000000, 0 .. 9000000", "0", "9000000", 0, 10000000, 1, "0", "10000000"},
        {"range of 12000000, -5E6 .. 5E6", "-5E6", "5E6", -6000000, 6000000, 1, "-6000000", "6000000"},
        {"small decimals lose digits", "0", "0.0004", 0, 0.001L, 1, "0", "0.001"},
        // The steps fail here; the range is rounded outward to whole steps instead.
        {"end of exactly 10000000", "0", "10000000", 0, 10000000, 10, "0", "10000000"},
        {"mixed magnitudes 8.03 .. 8E9", "8.03", "8E9", 0, 8E9L, 8, "0", "8.00E+09"},
        {"mixed magnitudes -7E11 .. -7.07", "-7E11", "-7.07", -7E11L, 0, 7, "-7.00E+11", "0"},
        {"equal texts 1.234E8 .. 1.235E8", "1.234E8", "1.235E8", 1.23E8L, 1.24E8L, 5, "1.23E+08", "1.24E+08"},
        {"equal texts of large equal ends", "78130200000", "78130200000", 7.8E10L, 7.9E10L, 10, "7.80E+10",
         "7.90E+10"},
        {"equal texts of plain equal ends", "477786", "477786", 475000, 480000, 10, "475000", "480000"},
        {"equal texts of tiny equal ends", "6.03568E-192", "6.03568E-192", 6E-192L, 6.1E-192L, 10, "6.00E-192",
         "6.10E-192"},
        {"cut text below the data", "2.84E-8", "2.84032376E-8", 2.84E-8L, 2.85E-8L, 20, "2.84E-08", "2.85E-08"},
        {"cut text below huge data", "1E3828", "1.000008E3828", StrToFloat("1E3828"), StrToFloat("1.01E3828"), 20,
         "1.00E+3828", "1.01E+3828"},
        {"minus read as a digit, small other end", "-2.1733021", "-2.27E-14", -2.5L, 0, 5, "-2.5", "0"},
        {"mixed with an end of exactly 10000000", "-10000000", "7.5E-2918", -10000000, 1000000, 11, "-10000000",
         "1000000"},
    };
}

TEST_P(AutoScaleWorkedExamples, ScalesBothAxes)
{
    const RangeCase& c = GetParam();
    FillRange(c.low, c.high);
    // The whole command runs here, packing included, so the table covers the path from raw cells
    // to boxes.
    AutoScaleCommand();
    ExpectAxes(c);
}

INSTANTIATE_TEST_SUITE_P(AutoScaleGrid, AutoScaleWorkedExamples, testing::ValuesIn(AutoScaleWorkedExamples::Cases()),
                         ByCaseName());

// The "." tests of the steps find no "," and count whole texts instead; the grid is taken
// as packed and sorted, since the packing accepts only ".".
class AutoScaleCommaSeparator : public AutoScaleRange {};

// Some results differ from those with a point on purpose: 0,1 to 0,5 gets 12 parts where 0.1 to
// 0.5 gets 6, and 0 to 0,0004 ends at 0,0005 where the point gives 0.001. Rows without decimals in
// their cells, such as 1600 to 1650, come out alike.
const std::vector<RangeCase> CommaSeparatorCases = {
    {"a, 0 .. 1600", "0", "1600", 0, 2000, 20, "0", "2000"},
    {"b, 1600 .. 1650", "1600", "1650", 1590, 1670, 16, "1590", "1670"},
    {"a, 0 .. 2.5", "0", "2,5", 0, 3, 30, "0", "3,0"},
    {"whole decimal text counts for the grid", "0,1", "0,5", 0, 0.6L, 12, "0", "0,6"},
    {"whole decimal text scales", "0", "0,0004", 0, 0.0005L, 10, "0", "0,0005"},
    {"exponent 2E8 .. 3E8", "2E8", "3E8", 1E8L, 4E8L, 30, "1,00E+08", "4,00E+08"},
    {"long decimals scale past the digits", "11134,728", "11140,863235128", 11134, 11141, 7, "11134", "11141"},
    {"mixed magnitudes 8.03 .. 8E9", "8,03", "8E9", 0, 8E9L, 8, "0", "8,00E+09"},
};

TEST_P(AutoScaleCommaSeparator, ScalesBothAxes)
{
    SeparatorScope comma(',');
    const RangeCase& c = GetParam();
    FillRange(c.low, c.high);
    // AutoScale goes by this count, and the packing that AutoScaleCommand would do first is
    // bypassed here, so it is set by hand to the two rows of FillRange.
    NumRows = 2;
    AutoScale();
    ExpectAxes(c);
}

INSTANTIATE_TEST_SUITE_P(AutoScaleGrid, AutoScaleCommaSeparator, testing::ValuesIn(CommaSeparatorCases),
                         ByCaseName());

// X comes unsorted as 3, 1, 2 and the Y extremes lie in different sets, -2 in the third and 7.5 in
// the second. The larger distance from zero, 7.5, is raised to 8 and mirrored, which gives -8 to 8
// in 16 parts.
TEST_F(AutoScaleGrid, YRangeOverAllSetsAndEmptyCells)
{
    FillRows({{"3", "5", "", "-2", ""}, {"1", "", "7.5", "", ""}, {"2", "", "", "", "1"}});
    AutoScaleCommand();
    EXPECT_EQ(CurrentBoxes(), (Boxes{"4.0", "0", "40", "8.0", "-8", "16"}));
    EXPECT_EQ(Ymax, 8);
    EXPECT_EQ(Ymin, -8);
    EXPECT_EQ(Xmax, 4);
    EXPECT_EQ(Xmin, 0);
}

struct RowCountCase {
    const char* name;
    int rows;
};

class AutoScaleTooFewRows : public AutoScaleGrid, public testing::WithParamInterface<RowCountCase> {};

TEST_P(AutoScaleTooFewRows, ChangeNothing)
{
    const int rows = GetParam().rows;
    // Four different values, with each maximum below its minimum, which no scaling would produce:
    // a write to any of them shows, and so does a swap.
    Xmax = 11;
    Xmin = 12;
    Ymax = 13;
    Ymin = 14;
    if (rows == 1)
        FillRows({{"5", "7"}});
    AutoScaleCommand();
    EXPECT_EQ(NumRows, rows);
    // These are the texts the boxes hold before any scaling, so neither axis may have been
    // written.
    EXPECT_EQ(CurrentBoxes(), (Boxes{"160", "0", "8", "1600", "0", "8"})) << rows;
    EXPECT_EQ(Xmax, 11);
    EXPECT_EQ(Xmin, 12);
    EXPECT_EQ(Ymax, 13);
    EXPECT_EQ(Ymin, 14);
    EXPECT_EQ(XGridCount, 8);
    EXPECT_EQ(YGridCount, 8);
}

INSTANTIATE_TEST_SUITE_P(AutoScaleGrid, AutoScaleTooFewRows,
                         testing::Values(RowCountCase{"no data row", 0}, RowCountCase{"one data row", 1}),
                         ByCaseName());

// The refused text names the cell that must be met first, which pins the order of reading when
// several cells are bad.
struct RefusedCase {
    const char* name;
    std::vector<std::vector<std::string>> rows;
    std::string refused;
};

class AutoScaleRefusedCell : public AutoScaleGrid, public testing::WithParamInterface<RefusedCase> {};

// Val accepts E5, StrToFloat does not.
const std::vector<RefusedCase> RefusedCases = {
    {"Y cell", {{"1", "2"}, {"2", "E5"}}, "E5"},
    {"first in the order Y1 to Y4", {{"1", "2", "E5"}, {"2", "E6"}}, "E6"},
    {"X cell before the Y cells", {{"1", "E7"}, {"E8", "2"}}, "E8"},
};

// In the second case E6 is reported although E5 stands in a higher row: Y1 is read down all its
// rows before Y2 begins. In the third case the X column comes before both.
TEST_P(AutoScaleRefusedCell, EndsTheCommandWithNothingChanged)
{
    const RefusedCase& c = GetParam();
    FillRows(c.rows);
    try {
        AutoScaleCommand();
        ADD_FAILURE() << c.name << ": no conversion error";
    } catch (const EConvertError& error) {
        // The message is checked, not just the type, because only its text tells which cell
        // stopped the command.
        EXPECT_EQ(error.Message(), "'" + c.refused + "' is not a valid floating point value") << c.name;
    }
    EXPECT_EQ(CurrentBoxes(), (Boxes{"160", "0", "8", "1600", "0", "8"})) << c.name;
    // In the first case the X cells are good, yet X stays as it was: every cell is converted
    // before the first axis is stored, so a bad Y cell cannot leave a half-scaled graph.
    EXPECT_EQ(Xmax, 0) << c.name;
    EXPECT_EQ(Ymax, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(AutoScaleGrid, AutoScaleRefusedCell, testing::ValuesIn(RefusedCases), ByCaseName());

TEST_F(AutoScaleGrid, RangeBeyondExtendedLeavesTheXAxisDone)
{
    // No range that holds -1.1E4932 .. 1.1E4932 has a width within Extended.
    FillRows({{"1", "-1.1E4932"}, {"2", "1.1E4932"}});
    // The cells themselves are valid numbers; it is the width of about 2.2E4932 that overflows. By
    // then X is finished, 1 to 2 having become 0 to 3.0 in 30 parts, and it is not rolled back,
    // while the Y boxes keep their old texts.
    EXPECT_THROW(AutoScaleCommand(), EOverflow);
    EXPECT_EQ(CurrentBoxes(), (Boxes{"3.0", "0", "30", "1600", "0", "8"}));
}

TEST_F(AutoScaleGrid, NearTheEndOfExtended)
{
    // Extended ends near 1.19E4932, so the next round end, 1.2E4932, cannot be represented. The
    // data's own end serves as the maximum, in 23 parts of 5E4930.
    FillRows({{"0", "0"}, {"1.15E4932", "1.15E4932"}});
    AutoScaleCommand();
    EXPECT_EQ(SettingsBoxes.Edit5.Text(), "1.15E+4932");
    EXPECT_EQ(SettingsBoxes.Edit7.Text(), "0");
    EXPECT_EQ(XGridCount, 23);
}

// Random data of every magnitude and sign, written into the grid as FloatToStr texts.
class RandomData {
public:
    // With a constant seed one build draws the same cases on each run, so a failure can be
    // repeated.
    explicit RandomData(std::uint64_t seed) : random_(seed) {}

    Extended Value()
    {
        // Each shape favours a different form of text: whole numbers, plain decimals, three digits
        // with a moderate exponent, and exponents far outside the range of a double. In the first,
        // 123456789 / 1E4 gives 12345 once Int has dropped the fraction.
        Extended value = 0;
        switch (Between(0, 5)) {
        case 0: value = Between(0, 1000000000) / PowerOfTen(Between(0, 9)); value = Int(value); break;
        case 1: value = Between(0, 100000000) / PowerOfTen(Between(1, 8)); break;
        case 2: value = Between(100, 999) * PowerOfTen(Between(-32, 28)); break;
        case 3: value = Between(1, 999999) * PowerOfTen(Between(-305, 295)); break;
        case 4: value = Between(1, 99) * PowerOfTen(Between(-4000, 4000)); break;
        default: value = Between(1, 9999999) * PowerOfTen(Between(-12, 0)); break;
        }
        return Between(0, 1) ? -value : value;
    }

    // Two ends in one of the shapes that matter, as the texts of the grid read them.
    std::pair<Extended, Extended> Range()
    {
        Extended a = Value();
        Extended b = Value();
        // Two independent values would rarely be equal, close together or start at zero, so those
        // shapes are made on purpose. Close ends differ by a factor of 1E-9 to 1E-4.
        switch (Between(0, 6)) {
        case 0: b = a; break;                                                    // equal ends
        case 1: a = -std::fabs(a); b = std::fabs(b); break;                     // around zero
        case 2: a = -std::fabs(a); b = -std::fabs(b); break;                    // both negative
        case 3: b = a * (1 + Between(1, 100000) * 1E-9L); break;                // close ends
        case 4: a = 0; break;                                                    // from zero
        default: break;
        }
        // FloatToStr keeps fewer digits than Extended has. Without this round trip the expected
        // ends could differ from the numbers in the cells, and a right axis could seem to miss the
        // data by a last digit.
        a = StrToFloat(FloatToStr(a));
        b = StrToFloat(FloatToStr(b));
        // The shapes give no order: a negative value with a close partner, for one, has the
        // partner below it.
        return {std::min(a, b), std::max(a, b)};
    }

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    // The text holds no decimal separator, so it reads the same under a point and a comma.
    static Extended PowerOfTen(int exponent) { return StrToFloat("1E" + IntToStr(exponent)); }

    std::mt19937_64 random_;
};

// Reads the boxes at the moment of the call. The test macros evaluate it only on a failure, after
// AutoScale has run, so it shows the result that failed and costs nothing otherwise.
std::string Describe(Extended xLow, Extended xHigh, Extended yLow, Extended yHigh)
{
    std::ostringstream text;
    text << "X " << FloatToStr(xLow) << " .. " << FloatToStr(xHigh) << ", Y " << FloatToStr(yLow) << " .. "
         << FloatToStr(yHigh) << " -> X [" << SettingsBoxes.Edit7.Text() << ", " << SettingsBoxes.Edit5.Text() << "] "
         << SettingsBoxes.Edit9.Text() << ", Y [" << SettingsBoxes.Edit6.Text() << ", " << SettingsBoxes.Edit4.Text()
         << "] " << SettingsBoxes.Edit8.Text();
    return text.str();
}

// The box texts read back as a maximum above the minimum that hold the data, and the grid
// count lies in 1 to 40.
::testing::AssertionResult HoldsData(const TEdit& maxBox, const TEdit& minBox, const TEdit& gridBox, Integer gridCount,
                                     Extended max, Extended min, Extended low, Extended high)
{
    Extended shownMax;
    Extended shownMin;
    // The texts are read with the separator in force, so a box written with the other one fails
    // here.
    if (!TryStrToFloat(maxBox.Text(), shownMax) || !TryStrToFloat(minBox.Text(), shownMin))
        return ::testing::AssertionFailure() << "unreadable box text";
    // Written as a negated comparison so that a result that is not a number fails as well.
    if (!(shownMax > shownMin))
        return ::testing::AssertionFailure() << "maximum not above minimum";
    // The texts must hold the data as well as the numbers do, since a text is cut to few digits: a
    // maximum of 2.84032376E-8 shown as 2.84E-08 would lie below the data.
    if (!(shownMax >= high && shownMin <= low && max >= high && min <= low))
        return ::testing::AssertionFailure() << "data outside the range";
    if (gridCount < 1 || gridCount > 40 || gridBox.Text() != IntToStr(gridCount))
        return ::testing::AssertionFailure() << "grid count";
    return ::testing::AssertionSuccess();
}

class AutoScaleProperty : public AutoScaleGrid, public ::testing::WithParamInterface<char> {};

TEST_P(AutoScaleProperty, BoxesHoldTheData)
{
    // Set before any data is drawn, because both the cell texts and the numbers read back from
    // them depend on it.
    SeparatorScope separator(GetParam());
    RandomData random(20261221);
    constexpr int Cases = 4000;
    for (int i = 0; i < Cases; ++i) {
        FreshDocument();
        const auto [xLow, xHigh] = random.Range();
        const auto [yLow, yHigh] = random.Range();
        // Sorted X from xLow to xHigh; the Y ends in random sets and rows, the rows between
        // holding values inside.
        const int rows = random.Between(2, 5);
        NumRows = rows;
        for (int r = 1; r <= rows; ++r) {
            // The rows between share the midpoint, so column X is in ascending order as AutoScale
            // needs it. Rounding to text cannot move the midpoint past either end.
            const Extended x = r == 1 ? xLow : r == rows ? xHigh : xLow / 2 + xHigh / 2;
            sgrid.SetCells(1, r, FloatToStr(x));
            sgrid.SetCells(random.Between(2, 5), r, FloatToStr(yLow / 2 + yHigh / 2));
        }
        // Each end replaces whatever its cell held. The high end may land on the cell of the low
        // one, and then the low end is no longer in the grid.
        sgrid.SetCells(random.Between(2, 5), random.Between(1, rows), FloatToStr(yLow));
        sgrid.SetCells(random.Between(2, 5), random.Between(1, rows), FloatToStr(yHigh));
        // The Y range is therefore taken from the grid and not from yLow and yHigh. Every row has
        // at least one Y cell, so the infinite starting values are always replaced.
        Extended readLowY = HUGE_VALL;
        Extended readHighY = -HUGE_VALL;
        for (int r = 1; r <= rows; ++r)
            for (int c = 2; c <= 5; ++c)
                if (!sgrid.Cells(c, r).empty()) {
                    readLowY = std::min(readLowY, StrToFloat(sgrid.Cells(c, r)));
                    readHighY = std::max(readHighY, StrToFloat(sgrid.Cells(c, r)));
                }

        // An assertion, so the first bad case ends the run with its data instead of being followed
        // by thousands of others.
        ASSERT_NO_THROW(AutoScale()) << Describe(xLow, xHigh, yLow, yHigh);
        ASSERT_TRUE(HoldsData(SettingsBoxes.Edit5, SettingsBoxes.Edit7, SettingsBoxes.Edit9, XGridCount, Xmax, Xmin,
                              xLow, xHigh))
            << Describe(xLow, xHigh, yLow, yHigh);
        ASSERT_TRUE(HoldsData(SettingsBoxes.Edit4, SettingsBoxes.Edit6, SettingsBoxes.Edit8, YGridCount, Ymax, Ymin,
                              readLowY, readHighY))
            << Describe(xLow, xHigh, yLow, yHigh);
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, AutoScaleProperty, ::testing::Values('.', ','),
                         [](const ::testing::TestParamInfo<char>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // separators are spelled as words.
                             return std::string(info.param == '.' ? "Point" : "Comma");
                         });

} // namespace
