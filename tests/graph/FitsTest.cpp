/*
 * Checks curve fitting from the text in the grid cells to the finished coefficients. A case writes
 * X and Y into the grid, selects a curve through GraphType, calls ComputeFit and reads the globals
 * that carry the result: FitType, two error flags, FitCoef and FitSums. EvalFit takes its curve
 * from FitType and FitCoef, so it is tested both after a fit and on values set by hand. As this
 * state is global, many tests plant stale values first to show what a call resets. The determinant
 * routines are compared with an independent integer elimination, and a further test pins their
 * order of rounding.
 */
#include "graph/dataC/Fits.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "tests/support/CaseName.h"
#include "tests/support/GridFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <tuple>

namespace {

using case_name::PrintTo;

using Coefs = std::array<Extended, 7>;
// (X text, Y text) of the rows from row 1 on.
using Points = std::vector<std::pair<std::string, std::string>>;

// TooFew and Domain name the flag that must be raised; Fitted means that neither is. Fitted
// promises neither solved coefficients nor silence: kind 100 ends with zeros throughout, and a fit
// of equal Y values beeps once.
enum Outcome { Fitted, TooFew, Domain };

// Zeros are expected where ComputeFit clears a set without finding a curve, the filler where it
// must not write at all. The two values have to differ, or a cleared set could not be told from an
// untouched one.
constexpr Coefs Zero{};
constexpr Extended Filler = 7;

// |Actual - Expected| <= Tolerance in Extended; the message shows 21 digits.
testing::AssertionResult Near(Extended actual, Extended expected, Extended tolerance)
{
    // A NaN difference makes this comparison false, so a NaN result is reported as a failure and
    // cannot slip through. The same holds for two equal infinities, whose difference is NaN.
    if (std::fabs(actual - expected) <= tolerance)
        return testing::AssertionSuccess();
    // Room for two 21-digit numbers with sign and exponent besides the words; snprintf would cut a
    // longer text rather than run past the end.
    char text[160];
    std::snprintf(text, sizeof text, "%.21Lg differs from %.21Lg by more than %.3Lg", actual, expected,
                  tolerance);
    return testing::AssertionFailure() << text;
}

// Copies the set so that it can be compared as one value. For the polynomials element j belongs to
// X^j, for the other curves only elements 0 and 1 are used, and element 6 is R² for all of them.
Coefs CoefsOf(int set)
{
    Coefs coefs;
    for (int i = 0; i <= 6; ++i)
        coefs[static_cast<std::size_t>(i)] = FitCoef[set][i];
    return coefs;
}

// Fills element 6 as well, so that a stale R² is noticed just like a stale coefficient.
void FillCoefs(int set, Extended value)
{
    for (int i = 0; i <= 6; ++i)
        FitCoef[set][i] = value;
}

// Shared preparation for the tests that go through the grid. The helpers are static because they
// work on the program's globals; the usual order is SetPoints, GraphType, Dirty and then the call
// under test.
class Fits : public GridFixture {
protected:
    // Puts the points into column Set + 1 and sets NumRows (all the rows unless given).
    static void SetPoints(int set, const Points& points, int numRows = -1)
    {
        // X goes to column 1 for every set, so filling a second set with other X values would
        // change the first one too. The Y column moves with the set: set 3 is read from column 4.
        for (std::size_t i = 0; i < points.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            sgrid.SetCells(1, row, points[i].first);
            sgrid.SetCells(set + 1, row, points[i].second);
        }
        // A negative numRows stands for the number of points. An explicit count may be smaller
        // than the data, to prove that later rows are ignored, or larger than the grid, to prove
        // that reading stops at its last row.
        NumRows = numRows >= 0 ? numRows : static_cast<int>(points.size());
    }

    // Flags and every coefficient set beforehand, so that the call must clear them.
    static void Dirty()
    {
        FitTooFewPoints = true;
        FitDomainError = true;
        // A kind that differs from the 0 expected where no fit is selected, so that FitType must
        // really be written.
        FitType = 3;
        for (int set = 1; set <= 4; ++set)
            FillCoefs(set, Filler);
    }

    static void ExpectOtherSetsUntouched(int set, const std::string& name)
    {
        // Relies on Dirty having filled all four sets. Passing a set outside 1 to 4, such as 0,
        // excludes none and therefore checks all four.
        const Coefs filled{Filler, Filler, Filler, Filler, Filler, Filler, Filler};
        for (int other = 1; other <= 4; ++other)
            if (other != set) {
                EXPECT_EQ(CoefsOf(other), filled) << name << " set " << other;
            }
    }
};

// The cases are written as positional initialisers, so the order of the fields matters: a new
// field belongs at the end and needs a default, or the existing rows shift or fail to compile.
struct FitCase {
    const char* name;
    int graphType;
    Points points;
    Outcome outcome;
    // Expected number of beeps. It is independent of the outcome, because a successful fit of
    // equal Y values beeps too.
    int beeps;
    // Expected coefficients, with R² in the last element; for a failed fit that element must be 0
    // as well.
    Coefs coefs;
    // 0 compares every coefficient exactly.
    Extended tolerance = 0;
    // Expected system determinant, compared only when given. The cases with too few points leave
    // it out, while the singular ones demand exactly 0.
    std::optional<Extended> dsys = std::nullopt;
    int set = 1;
    // Handed on to SetPoints, where -1 means all the points.
    int numRows = -1;
};

void ExpectCoefs(const Coefs& actual, const Coefs& expected, Extended tolerance, const std::string& name)
{
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // Exact comparison is meant for data whose sums and quotients come out without a rounding
        // error in the result; sixths or logarithms need a tolerance.
        if (tolerance == 0)
            EXPECT_EQ(actual[i], expected[i]) << name << " coefficient " << i;
        else
            EXPECT_TRUE(Near(actual[i], expected[i], tolerance)) << name << " coefficient " << i;
    }
}

class FitsComputeFit : public Fits, public testing::WithParamInterface<FitCase> {
public:
    static std::vector<FitCase> Cases();
};

// The expected fractions can be worked out by hand. Linear with residuals, points (0,0), (1,1),
// (2,1): the means are 1 and 2/3, the slope is 1/2, the intercept 2/3 - 1/2 = 1/6. The squared
// deviations sum to 2 in X and 2/3 in Y, the products to 1, so R² = 1 / (2 · 2/3) = 3/4.
std::vector<FitCase> FitsComputeFit::Cases()
{
    // The exponential is a straight line through ln Y. For Y 0.5, 1, 2 at X -1, 0, 1 the
    // logarithms are -ln 2, 0, ln 2: the slope is ln 2 and the factor e^0 = 1. The log curve uses
    // ln X instead, hence the slope -1/ln 2 through (1,0) and (2,-1).
    const Extended ln2 = std::log(2.0L);
    // A polynomial of order n needs n + 1 points and as many distinct X; repeated X make the
    // system singular, which is reported like too few points. Values such as 0.1 or 2005.1 have no
    // exact binary form, so their sums could leave a tiny determinant instead of 0, and those
    // cases demand a true 0. A value outside the domain is reported before the count: one point at
    // X = 0 is a domain error for the power curve, not a missing point.
    return {
        {"linear through three points", gtLinearFit, {{"1", "2"}, {"2", "4"}, {"3", "6"}}, Fitted, 0,
         {0, 2, 0, 0, 0, 0, 1}, 0, 6},
        {"second order through three points", gtPoly2Fit, {{"0", "1"}, {"1", "2"}, {"2", "5"}}, Fitted, 0,
         {1, 0, 1, 0, 0, 0, 1}, 0, 4},
        {"third order through four exact points", gtPoly3Fit,
         {{"-1", "1"}, {"0", "3"}, {"1", "3"}, {"2", "13"}}, Fitted, 0, {3, -1, -1, 2, 0, 0, 1}, 0},
        {"fourth order through five exact points", gtPoly4Fit,
         {{"-2", "21"}, {"-1", "0"}, {"0", "1"}, {"1", "6"}, {"2", "45"}}, Fitted, 0,
         {1, 2, 0, 1, 2, 0, 1}, 0},
        {"linear with residuals", gtLinearFit, {{"0", "0"}, {"1", "1"}, {"2", "1"}}, Fitted, 0,
         {1.0L / 6, 0.5L, 0, 0, 0, 0, 0.75L}, 1E-18L, 6},
        {"2nd order with residuals", gtPoly2Fit,
         {{"-2", "3"}, {"-1", "1"}, {"0", "0"}, {"1", "2"}, {"2", "2"}, {"3", "5"}, {"4", "9"}}, Fitted, 0,
         {0.5L, -2.0L / 21, 23.0L / 42, 0, 0, 0, 1117.0L / 1152}, 1E-18L},
        {"3rd order with residuals", gtPoly3Fit,
         {{"0", "1"}, {"1", "3"}, {"2", "2"}, {"3", "5"}, {"4", "4"}, {"5", "8"}}, Fitted, 0,
         {19.0L / 18, 1745.0L / 756, -235.0L / 252, 4.0L / 27, 0, 0, 671.0L / 777}, 1E-18L},
        {"4th order with residuals", gtPoly4Fit,
         {{"1", "5"}, {"2", "3"}, {"3", "2"}, {"4", "5"}, {"5", "4"}, {"6", "8"}, {"7", "7"}, {"8", "11"}},
         Fitted, 0, {729.0L / 56, -128431.0L / 11088, 4495.0L / 1056, -959.0L / 1584, 1.0L / 32, 0,
                     98240.0L / 110649}, 1E-16L},
        {"5th order with residuals", gtPoly5Fit,
         {{"0", "1"}, {"1", "3"}, {"2", "2"}, {"3", "5"}, {"4", "4"}, {"5", "8"}, {"6", "7"}, {"7", "9"}},
         Fitted, 0, {877.0L / 858, 42101.0L / 8580, -16127.0L / 3432, 4245.0L / 2288, -337.0L / 1144,
                     17.0L / 1040, 181853.0L / 202059}, 1E-16L},
        {"empty Y cells are no points", gtLinearFit,
         {{"1", "2"}, {"9", ""}, {"2", "4"}, {"", ""}, {"3", "6"}}, Fitted, 0, {0, 2, 0, 0, 0, 0, 1}, 0, 6},
        {"rows beyond NumRows unread", gtLinearFit, {{"1", "2"}, {"2", "4"}, {"3", "6"}, {"4", "100"}},
         Fitted, 0, {0, 2, 0, 0, 0, 0, 1}, 0, 6, 1, 3},
        {"NumRows beyond the grid: read to its last row", gtLinearFit, {{"1", "2"}, {"2", "4"}, {"3", "6"}},
         Fitted, 0, {0, 2, 0, 0, 0, 0, 1}, 0, 6, 1, 5000},
        {"set 3 reads column 4", gtLinearFit, {{"1", "2"}, {"2", "4"}, {"3", "6"}}, Fitted, 0,
         {0, 2, 0, 0, 0, 0, 1}, 0, 6, 3},
        {"set 4 reads column 5", gtPoly2Fit, {{"0", "1"}, {"1", "2"}, {"2", "5"}}, Fitted, 0,
         {1, 0, 1, 0, 0, 0, 1}, 0, 4, 4},

        {"power y = 3x^2", gtPowerFit, {{"1", "3"}, {"2", "12"}, {"4", "48"}}, Fitted, 0,
         {3, 2, 0, 0, 0, 0, 1}, 1E-15L},
        {"exponential takes negative and zero X", gtExpFit, {{"-1", "0.5"}, {"0", "1"}, {"1", "2"}}, Fitted,
         0, {1, ln2, 0, 0, 0, 0, 1}, 1E-15L},
        {"log takes negative and zero Y", gtLogFit, {{"1", "0"}, {"2", "-1"}}, Fitted, 0,
         {0, -1 / ln2, 0, 0, 0, 0, 1}, 1E-15L},

        {"no point, linear", gtLinearFit, {}, TooFew, 1, Zero},
        {"no point, 5th order", gtPoly5Fit, {}, TooFew, 1, Zero},
        {"no point, power", gtPowerFit, {}, TooFew, 1, Zero},
        {"no point, exponential", gtExpFit, {}, TooFew, 1, Zero},
        {"no point, log", gtLogFit, {}, TooFew, 1, Zero},
        {"one point, linear", gtLinearFit, {{"1", "1"}}, TooFew, 1, Zero},
        {"one point, 2nd order", gtPoly2Fit, {{"1", "1"}}, TooFew, 1, Zero},
        {"one point, power", gtPowerFit, {{"1", "1"}}, TooFew, 1, Zero},
        {"one point, exponential", gtExpFit, {{"1", "1"}}, TooFew, 1, Zero},
        {"one point, log", gtLogFit, {{"1", "1"}}, TooFew, 1, Zero},
        {"2nd order needs three points", gtPoly2Fit, {{"1", "1"}, {"2", "2"}}, TooFew, 1, Zero},
        {"3rd order needs four points", gtPoly3Fit, {{"1", "1"}, {"2", "2"}, {"3", "1"}}, TooFew, 1, Zero},
        {"5th order needs six points", gtPoly5Fit,
         {{"1", "1"}, {"2", "2"}, {"3", "1"}, {"4", "5"}, {"5", "3"}}, TooFew, 1, Zero},

        {"power of one point at X = 0: domain before count", gtPowerFit, {{"0", "1"}}, Domain, 1, Zero},
        {"power with a Y of 0", gtPowerFit, {{"1", "0"}, {"2", "1"}}, Domain, 1, Zero},
        {"power with a negative X", gtPowerFit, {{"1", "1"}, {"-2", "1"}}, Domain, 1, Zero},
        {"exponential with a Y of 0", gtExpFit, {{"1", "0"}, {"2", "1"}}, Domain, 1, Zero},
        {"exponential with a negative Y, last row", gtExpFit, {{"1", "1"}, {"2", "1"}, {"3", "-1"}}, Domain,
         1, Zero},
        {"log with an X of 0", gtLogFit, {{"0", "1"}, {"1", "2"}}, Domain, 1, Zero},
        {"log with a negative X", gtLogFit, {{"1", "1"}, {"-1", "2"}}, Domain, 1, Zero},

        {"linear, equal X: D = 0", gtLinearFit, {{"2", "1"}, {"2", "3"}}, TooFew, 1, Zero, 0, 0},
        {"2nd order, two distinct X: D = 0", gtPoly2Fit, {{"1", "1"}, {"1", "2"}, {"2", "3"}}, TooFew, 1,
         Zero, 0, 0},
        {"5th order, one X six times: D = 0", gtPoly5Fit,
         {{"2", "1"}, {"2", "2"}, {"2", "1"}, {"2", "5"}, {"2", "3"}, {"2", "4"}}, TooFew, 1, Zero, 0, 0},
        {"log, ln 1 only: D = 0", gtLogFit, {{"1", "1"}, {"1", "2"}}, TooFew, 1, Zero, 0, 0},
        {"linear, one X of no exact mean: D = 0", gtLinearFit,
         {{"2005.1", "1"}, {"2005.1", "2"}, {"2005.1", "4"}}, TooFew, 1, Zero, 0, 0},
        {"2nd order, two distinct X of no exact sums: D = 0", gtPoly2Fit,
         {{"0.1", "1"}, {"0.1", "2"}, {"0.3", "3"}}, TooFew, 1, Zero, 0, 0},
        {"3rd order, three distinct years: D = 0", gtPoly3Fit,
         {{"2000", "1"}, {"2000", "2"}, {"2001", "3"}, {"2001", "5"}, {"2002", "4"}, {"2002", "8"}}, TooFew,
         1, Zero, 0, 0},
        {"power, one X of no exact mean of ln X: D = 0", gtPowerFit,
         {{"6", "1"}, {"6", "2"}, {"6", "4"}}, TooFew, 1, Zero, 0, 0},
        {"5th order, five distinct X of no exact sums: D = 0", gtPoly5Fit,
         {{"0.1", "1"}, {"0.2", "2"}, {"0.3", "1"}, {"0.4", "5"}, {"0.5", "3"}, {"0.5", "4"}}, TooFew, 1,
         Zero, 0, 0},

        {"all Y equal: R2 = 1 and a beep", gtLinearFit, {{"1", "5"}, {"2", "5"}, {"3", "5"}}, Fitted, 1,
         {5, 0, 0, 0, 0, 0, 1}, 0, 6},
        {"exponential of equal Y: R2 = 1 and a beep", gtExpFit, {{"-1", "1"}, {"0", "1"}, {"1", "1"}},
         Fitted, 1, {1, 0, 0, 0, 0, 0, 1}, 0, 6},

        {"kind 9: no domain test, no solving", 25, {{"-1", "-2"}, {"0", "0"}}, Fitted, 0, Zero, 0, 0},
        {"kind 100: no solving", 116, {{"1", "2"}, {"2", "4"}, {"3", "6"}}, Fitted, 0, Zero, 0, 0},
        {"kind 9 needs two points", 25, {{"1", "2"}}, TooFew, 1, Zero},
    };
}

TEST_P(FitsComputeFit, FitsTheSet)
{
    const FitCase& c = GetParam();
    SetPoints(c.set, c.points, c.numRows);
    GraphType[c.set] = c.graphType;
    Dirty();
    // A determinant of -1 is not expected by any case, so an expected 0 must have been stored by
    // the call.
    FitSums.Dsys = -1;
    ScriptedDialogs dialogs;
    ComputeFit(c.set);
    // The kind is the graph type less 16, so type 25 gives kind 9 and type 116 kind 100. It must
    // be set even when the fit fails.
    EXPECT_EQ(FitType, c.graphType - 16) << c.name;
    EXPECT_EQ(FitTooFewPoints, c.outcome == TooFew) << c.name;
    EXPECT_EQ(FitDomainError, c.outcome == Domain) << c.name;
    // Compares the number of beeps and their codes at once: the recorded list must hold c.beeps
    // entries, each of them 0.
    EXPECT_EQ(dialogs.Beeps(), std::vector<unsigned>(static_cast<std::size_t>(c.beeps), 0u)) << c.name;
    EXPECT_TRUE(dialogs.Asked().empty()) << c.name;
    ExpectCoefs(CoefsOf(c.set), c.coefs, c.tolerance, c.name);
    if (c.dsys) {
        EXPECT_EQ(FitSums.Dsys, *c.dsys) << c.name;
    }
    // Runs for failed fits too, so neither an error path nor the clearing may reach a neighbouring
    // set.
    ExpectOtherSetsUntouched(c.set, c.name);
}

INSTANTIATE_TEST_SUITE_P(Fits, FitsComputeFit, testing::ValuesIn(FitsComputeFit::Cases()), ByCaseName());

// The sums are over u less the mean of u and v less the first v: X 0, 1, 5 gives u -2, -1, 3,
// and Y 1, 4, 6 gives v 0, 3, 5.
TEST_F(Fits, SumsInTheirOrder)
{
    // The X mean is 2, an integer, so the centred values and all their powers are exact and can be
    // compared without a tolerance.
    SetPoints(1, {{"0", "1"}, {"1", "4"}, {"5", "6"}});
    GraphType[1] = gtLinearFit;
    ComputeFit(1);
    const TFitSums& s = FitSums;
    // The order here must match the expected list below; a mismatch shows only as a difference at
    // some index.
    const std::array<Extended, 19> fields = {s.Su1, s.Su2, s.Su3,  s.Su4, s.Su5,  s.Su6,  s.Su7,
                                             s.Su8, s.Su9, s.Su10, s.Sv,  s.Svv,  s.Suv,  s.Su2v,
                                             s.Su3v, s.Su4v, s.Su5v, s.Sn, s.Dsys};
    // For u = -2, -1, 3 the squares give 4 + 1 + 9 = 14 and the cubes -8 - 1 + 27 = 18. With v =
    // 0, 3, 5 the products u·v give 0 - 3 + 15 = 12. The determinant of the straight line is 3 ·
    // 14 - 0² = 42.
    const std::array<Extended, 19> expected = {0,  14, 18,  98,  210, 794, 2058, 6818, 19170, 60074,
                                               8,  34, 12,  48,  132, 408, 1212, 3,    42};
    EXPECT_EQ(fields, expected);
}

// A call that must not fit anything, either because the set's graph type is no fit or because the
// set number lies outside 1 to 4.
struct NoFitCase {
    const char* name;
    int set;
    int graphType;
    // True for sets 1 to 4, whose old coefficients must be zeroed; false where there is no set to
    // clear and nothing may be written.
    bool coefsCleared;
};

class FitsNoFit : public Fits, public testing::WithParamInterface<NoFitCase> {};

// Code 16 is the border case: less 16 it gives kind 0, no fit. Codes 0 and -20 would give negative
// kinds, yet FitType must still end as 0.
const std::vector<NoFitCase> NoFitCases = {
    {"line", 1, gtLine, true},
    {"bar", 2, gtBar, true},
    {"bar and line", 3, gtBarAndLine, true},
    {"only points", 4, gtOnlyPoints, true},
    {"code 16", 1, 16, true},
    {"code 0", 2, 0, true},
    {"negative code", 3, -20, true},
    {"set 0", 0, gtLinearFit, false},
    {"set 5", 5, gtLinearFit, false},
    {"set -1", -1, gtLinearFit, false},
};

TEST_P(FitsNoFit, AndSetsOutsideOneToFour)
{
    const NoFitCase& c = GetParam();
    // All four sets get valid data and a linear fit, so that a call which picked the wrong set
    // would produce coefficients and be noticed.
    for (int set = 1; set <= 4; ++set) {
        SetPoints(set, {{"1", "2"}, {"2", "4"}, {"3", "7"}});
        GraphType[set] = gtLinearFit;
    }
    // For set numbers out of range every graph type stays a linear fit; the number alone must then
    // prevent the fit.
    if (c.set >= 1 && c.set <= 4)
        GraphType[c.set] = c.graphType;
    Dirty();
    ScriptedDialogs dialogs;
    ComputeFit(c.set);
    EXPECT_EQ(FitType, 0) << c.name;
    EXPECT_FALSE(FitTooFewPoints) << c.name;
    EXPECT_FALSE(FitDomainError) << c.name;
    EXPECT_TRUE(dialogs.Beeps().empty()) << c.name;
    if (c.coefsCleared) {
        EXPECT_EQ(CoefsOf(c.set), Zero) << c.name;
        ExpectOtherSetsUntouched(c.set, c.name);
    } else {
        // Set 0 excludes none here, so all four sets must still hold the filler.
        ExpectOtherSetsUntouched(0, c.name);
    }
    // Uses the FitType of 0 that ComputeFit has just left. EvalFit must return 0 for any set
    // number, and X of -1 or 0, outside the domain of a logarithm, must not raise the flag.
    for (const Extended x : {-1.0L, 0.0L, 2.0L}) {
        FitDomainError = true;
        EXPECT_EQ(EvalFit(c.set, x), 0) << c.name << " at " << static_cast<double>(x);
        EXPECT_FALSE(FitDomainError) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Fits, FitsNoFit, testing::ValuesIn(NoFitCases), ByCaseName());

// Cells that cannot be converted to numbers. An empty X is an error only beside a filled Y, since
// a row with an empty Y is no point at all.
struct RefusedCellCase {
    const char* name;
    int graphType;
    Points points;
    std::string message;
};

class FitsRefusedCells : public Fits, public testing::WithParamInterface<RefusedCellCase> {};

// In the last case the empty X stands one row above the negative X, so the conversion error has to
// come first.
const std::vector<RefusedCellCase> RefusedCellCases = {
    {"filled Y beside an empty X", gtLinearFit, {{"1", "2"}, {"", "3"}, {"3", "6"}},
     "'' is not a valid floating point value"},
    {"a Y text refused", gtPoly2Fit, {{"1", "2"}, {"2", "abc"}, {"3", "6"}},
     "'abc' is not a valid floating point value"},
    {"comma with the point as separator", gtPowerFit, {{"1", "1,5"}, {"2", "3"}},
     "'1,5' is not a valid floating point value"},
    {"an empty X before a domain fault", gtLogFit, {{"", "1"}, {"-1", "2"}},
     "'' is not a valid floating point value"},
};

TEST_P(FitsRefusedCells, RaiseTheConversionError)
{
    const RefusedCellCase& c = GetParam();
    SetPoints(1, c.points);
    GraphType[1] = c.graphType;
    Dirty();
    ScriptedDialogs dialogs;
    // The message is compared as well as the type, because it quotes the refused text and so shows
    // which cell stopped the reading.
    try {
        ComputeFit(1);
        ADD_FAILURE() << c.name << ": no error";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), c.message) << c.name;
    }
    // Flags, kind and coefficients are reset before the cells are read: after the error they
    // describe the new fit without a result, not the previous one.
    EXPECT_FALSE(FitTooFewPoints) << c.name;
    EXPECT_FALSE(FitDomainError) << c.name;
    EXPECT_EQ(FitType, c.graphType - 16) << c.name;
    EXPECT_EQ(CoefsOf(1), Zero) << c.name;
    EXPECT_TRUE(dialogs.Beeps().empty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Fits, FitsRefusedCells, testing::ValuesIn(RefusedCellCases), ByCaseName());

struct GraphTypeCase {
    const char* name;
    int graphType;
};

class FitsOverflowingPowerOfX : public Fits, public testing::WithParamInterface<GraphTypeCase> {};

// Curves that sum powers of X itself. Power and log are absent because they use ln X, which is
// only about 1151 for 1E500, so its tenth power stays well within the range.
const std::vector<GraphTypeCase> OverflowingPowerCases = {
    {"linear", gtLinearFit},
    {"2nd order", gtPoly2Fit},
    {"exponential", gtExpFit},
    {"kind 9", 25},
};

// X = 1E500: its tenth power overflows even though a straight line needs only two.
TEST_P(FitsOverflowingPowerOfX, LeavesNoCoefficientWritten)
{
    const int graphType = GetParam().graphType;
    SetPoints(1, {{"1", "2"}, {"1E500", "4"}, {"3", "6"}});
    GraphType[1] = graphType;
    ScriptedDialogs dialogs;
    // The mean is about 3.3E499, so the largest centred X is still near 6.7E499 and its tenth
    // power lies far beyond the limit of about 1.2E4932.
    EXPECT_THROW(ComputeFit(1), EOverflow) << graphType;
    EXPECT_EQ(CoefsOf(1), Zero) << graphType;
    EXPECT_FALSE(FitTooFewPoints);
    EXPECT_FALSE(FitDomainError);
    EXPECT_TRUE(dialogs.Beeps().empty());
}

INSTANTIATE_TEST_SUITE_P(Fits, FitsOverflowingPowerOfX, testing::ValuesIn(OverflowingPowerCases), ByCaseName());

TEST_F(Fits, FloatingPointFaultsLeaveWithTheCoefficientsWrittenSoFar)
{
    // e^c0 overflows: the intercept 2·ln 1E4000 - ln 1E100, the slope and R² stay written.
    SetPoints(1, {{"1", "1E4000"}, {"2", "1E100"}});
    // Both Y values are valid numbers and so are their logarithms; the overflow arises only when
    // the intercept is turned back into a factor.
    GraphType[1] = gtExpFit;
    EXPECT_THROW(ComputeFit(1), EOverflow);
    const Extended ln10 = std::log(10.0L);
    // The slope is (100 - 4000) · ln 10, so the intercept at X = 0 is (4000 + 3900) · ln 10.
    // Finding it in element 0 shows that the coefficients are stored before e^c0 replaces it.
    EXPECT_TRUE(Near(FitCoef[1][0], 7900 * ln10, 1E-12L));
    EXPECT_TRUE(Near(FitCoef[1][1], -3900 * ln10, 1E-12L));
    EXPECT_TRUE(Near(FitCoef[1][6], 1, 1E-15L));
    EXPECT_EQ(FitCoef[1][2], 0);

    // The error leaves no pending fault behind: the next fit succeeds.
    FreshDocument();
    SetPoints(1, {{"1", "2"}, {"2", "4"}, {"3", "6"}});
    GraphType[1] = gtLinearFit;
    EXPECT_NO_THROW(ComputeFit(1));
    EXPECT_EQ(FitCoef[1][1], 2);
}

// A polynomial of order 5 through six integer points. The products of the cofactor expansion
// run beyond the 64-bit significand and are rounded, yet for these points the rounding errors
// cancel and the integer coefficients come back to the last bit; since the order of every
// operation is fixed, the comparison is exact.
struct FifthOrderCase {
    const char* name;
    int firstX;
    // Coefficient of X^j at index j, integers so that the Y values are exact and can be passed as
    // text without loss.
    std::array<Int64, 6> coefs;
};

class FitsFifthOrder : public Fits, public testing::WithParamInterface<FifthOrderCase> {};

const std::vector<FifthOrderCase> FifthOrderCases = {
    {"X 0 to 5", 0, {2, 1, -3, 1, 2, -1}},
    {"X -2 to 3", -2, {7, -3, 0, 0, 0, 1}},
};

TEST_P(FitsFifthOrder, ThroughSixPoints)
{
    const FifthOrderCase& c = GetParam();
    Points points;
    // Six consecutive X, the fewest that determine a fifth order. For X = 2 the first case adds 2
    // + 2 - 12 + 8 + 32 - 32, so Y is 0.
    for (Int64 x = c.firstX; x < c.firstX + 6; ++x) {
        Int64 y = 0;
        Int64 power = 1;
        for (const Int64 coef : c.coefs) {
            y += coef * power;
            power *= x;
        }
        points.emplace_back(IntToStr(x), IntToStr(y));
    }
    SetPoints(2, points);
    GraphType[2] = gtPoly5Fit;
    ScriptedDialogs dialogs;
    ComputeFit(2);
    EXPECT_FALSE(FitTooFewPoints) << c.name;
    EXPECT_FALSE(FitDomainError) << c.name;
    EXPECT_TRUE(dialogs.Beeps().empty()) << c.name;
    for (int j = 0; j <= 5; ++j)
        EXPECT_EQ(FitCoef[2][j], static_cast<Extended>(c.coefs[static_cast<std::size_t>(j)]))
            << c.name << " coefficient " << j;
    // Unlike the coefficients, R² is allowed a small rounding error.
    EXPECT_TRUE(Near(FitCoef[2][6], 1, 1E-18L)) << c.name;
    // Completes the circle: the curve evaluated at each X must return the Y that was written into
    // the grid, exactly.
    for (const auto& [x, y] : points)
        EXPECT_EQ(EvalFit(2, StrToFloat(x)), StrToFloat(y)) << c.name << " at " << x;
}

INSTANTIATE_TEST_SUITE_P(Fits, FitsFifthOrder, testing::ValuesIn(FifthOrderCases), ByCaseName());

// Coefficients and kind are set directly, without a fit, so a failure points to EvalFit alone.
struct EvalCase {
    const char* name;
    int fitType;
    std::array<Extended, 6> coefs;
    Extended x;
    Extended expected;
    bool domainError = false;
    Extended tolerance = 0;
};

TEST_F(Fits, EvalFit)
{
    // The straight line at X = 1E1000 has zeros for the higher terms: X^5 would overflow, so such
    // terms must not be computed. The 1 vanishes in rounding and exactly 2E1000 remains. The fifth
    // order at 2 adds 1 + 2 + 4 + 8 + 16 + 32 = 63.
    const std::vector<EvalCase> cases = {
        {"no fit", 0, {}, 5, 0},
        {"line", 1, {1, 2}, 3, 7},
        {"line at a negative X", 1, {1, 2}, -3, -5},
        {"fifth order, all six terms", 5, {1, 1, 1, 1, 1, 1}, 2, 63},
        {"fifth order at 0", 5, {4, 1, 1, 1, 1, 1}, 0, 4},
        {"zero coefficients give 0, no X^5", 1, {1, 2}, 1E1000L, 2E1000L},
        {"negative kind is a polynomial", -3, {1, 2}, 3, 7},
        {"power", 6, {3, 2}, 2, 12, false, 1E-15L},
        {"power at X = 0", 6, {3, 2}, 0, 0, true},
        {"power at a negative X", 6, {3, 2}, -2, 0, true},
        {"exponential at 0", 7, {3, 5}, 0, 3},
        {"exponential at a negative X", 7, {2, std::log(2.0L)}, -1, 1, false, 1E-18L},
        {"log at 1", 8, {4, 9}, 1, 4},
        {"log at e", 8, {4, 9}, std::exp(1.0L), 13, false, 1E-17L},
        {"log at X = 0", 8, {4, 9}, 0, 0, true},
        {"log at a negative X", 8, {4, 9}, -1, 0, true},
        {"kind 9 as the log curve", 9, {4, 9}, 1, 4},
        {"kind 9 at X = 0", 9, {4, 9}, 0, 0, true},
    };
    for (const EvalCase& c : cases) {
        for (int j = 0; j <= 5; ++j)
            FitCoef[2][j] = c.coefs[static_cast<std::size_t>(j)];
        FitType = c.fitType;
        // The flag starts with the opposite of the expected value, so EvalFit must both raise it
        // and clear it.
        FitDomainError = !c.domainError;
        const Extended value = EvalFit(2, c.x);
        if (c.tolerance == 0)
            EXPECT_EQ(value, c.expected) << c.name;
        else
            EXPECT_TRUE(Near(value, c.expected, c.tolerance)) << c.name;
        EXPECT_EQ(FitDomainError, c.domainError) << c.name;
    }
}

// Results beyond the range must surface as exceptions, not as infinities or NaN.
TEST_F(Fits, EvalFitFaults)
{
    struct Case {
        const char* name;
        int fitType;
        std::array<Extended, 6> coefs;
        Extended x;
        bool invalid;
    };
    // At X = 1E3000 the square and the cube both overflow, and adding them with opposite signs
    // gives infinity less infinity: the invalid operation must be reported, not the overflow. In
    // the exponential case e^20000 exceeds the range, whose limit is near e^11356.
    const std::vector<Case> cases = {
        {"X^5 beyond the range", 5, {0, 0, 0, 0, 0, 1}, 1E1000L, false},
        {"opposite infinities", 3, {0, 0, 1, -1}, 1E3000L, true},
        {"e^(c1·X) beyond the range", 7, {1, 1}, 20000, false},
        {"power beyond the range", 6, {1, 100}, 1E100L, false},
    };
    for (const Case& c : cases) {
        for (int j = 0; j <= 5; ++j)
            FitCoef[1][j] = c.coefs[static_cast<std::size_t>(j)];
        FitType = c.fitType;
        if (c.invalid)
            EXPECT_THROW(EvalFit(1, c.x), EInvalidOp) << c.name;
        else
            EXPECT_THROW(EvalFit(1, c.x), EOverflow) << c.name;
    }
    FitType = 1;
    FitCoef[1][0] = 1;
    FitCoef[1][1] = 1;
    // A floating-point flag kept from the faults above would make this plain 1 + 1 fail.
    EXPECT_EQ(EvalFit(1, 1), 2) << "no fault left pending";
}

TEST(Power, OfAPositiveBase)
{
    // A base of 1 and an exponent of 0 must give exactly 1; the other results may carry the
    // rounding of a logarithm and an exponential.
    EXPECT_EQ(Power(1, 7), 1);
    EXPECT_EQ(Power(5, 0), 1);
    EXPECT_TRUE(Near(Power(2, 10), 1024, 1E-15L));
    EXPECT_TRUE(Near(Power(9, 0.5L), 3, 1E-17L));
}

// Exact integer determinant by fraction-free elimination, independent of the cofactor routines.
Int64 ReferenceDet(std::vector<Int64> m, int n)
{
    Int64 sign = 1;
    Int64 previous = 1;
    for (int k = 0; k < n - 1; ++k) {
        // A zero pivot cannot serve as the next divisor, so a lower row is swapped in and the sign
        // changes. If the whole rest of the column is 0, the determinant is 0.
        if (m[k * n + k] == 0) {
            int swap = k + 1;
            while (swap < n && m[swap * n + k] == 0)
                ++swap;
            if (swap == n)
                return 0;
            for (int col = 0; col < n; ++col)
                std::swap(m[k * n + col], m[swap * n + col]);
            sign = -sign;
        }
        // Each new entry is itself a minor of the matrix, which makes the division by the previous
        // pivot exact. For rows 2 1 and 3 4 the one step gives (4 · 2 - 3 · 1) / 1 = 5, the
        // determinant. With entries from -5 to 5 and at most six rows the products stay far inside
        // Int64.
        for (int i = k + 1; i < n; ++i)
            for (int j = k + 1; j < n; ++j)
                m[i * n + j] = (m[i * n + j] * m[k * n + k] - m[i * n + k] * m[k * n + j]) / previous;
        previous = m[k * n + k];
    }
    return sign * m[(n - 1) * n + (n - 1)];
}

// A std::array can be unpacked by std::apply, so its elements become the separate arguments of a
// determinant routine, row by row.
template <int N>
std::array<Extended, N * N> Matrix(const std::vector<Int64>& values)
{
    std::array<Extended, N * N> matrix{};
    for (int i = 0; i < N * N; ++i)
        matrix[i] = static_cast<Extended>(values[i]);
    return matrix;
}

// Repeatable pseudo-random values from -5 to 5; the unsigned arithmetic wraps by definition. Seed
// 1 becomes 1015568748, whose top byte is 60, and 60 % 11 - 5 = 0 is the first value.
std::vector<Int64> SmallIntegers(int count, std::uint32_t seed)
{
    std::vector<Int64> values;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        values.push_back(static_cast<Int64>((seed >> 24) % 11) - 5);
    }
    return values;
}

// Entry (i, j) is h[i + j], so n rows need 2n - 1 values: for n = 3 the rows are h0 h1 h2, h1 h2
// h3 and h2 h3 h4. Sums of powers in a polynomial fit form a matrix of this shape.
std::vector<Int64> HankelMatrix(const std::vector<Int64>& h, int n)
{
    std::vector<Int64> m;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m.push_back(h[i + j]);
    return m;
}

template <int N, auto Det, auto HankelDet>
void ExpectDeterminantsOfSize()
{
    // Each seed checks the general routine on a free matrix, then both routines on the same Hankel
    // matrix, so that a fault in the short form can be told from one in the general form.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const std::vector<Int64> general = SmallIntegers(N * N, seed);
        EXPECT_EQ(std::apply(Det, Matrix<N>(general)), static_cast<Extended>(ReferenceDet(general, N)))
            << "Det" << N << " seed " << seed;
        // The offset keeps these seeds apart from those of the general matrices.
        const std::vector<Int64> h = SmallIntegers(2 * N - 1, seed + 100);
        std::array<Extended, 2 * N - 1> hankel{};
        for (int i = 0; i < 2 * N - 1; ++i)
            hankel[i] = static_cast<Extended>(h[i]);
        const Int64 reference = ReferenceDet(HankelMatrix(h, N), N);
        EXPECT_EQ(std::apply(HankelDet, hankel), static_cast<Extended>(reference))
            << "HankelDet" << N << " seed " << seed;
        EXPECT_EQ(std::apply(Det, Matrix<N>(HankelMatrix(h, N))), static_cast<Extended>(reference))
            << "Det" << N << " of a Hankel matrix, seed " << seed;
    }
}

TEST(Determinants, OfSmallIntegerMatrices)
{
    ExpectDeterminantsOfSize<3, Det3, HankelDet3>();
    ExpectDeterminantsOfSize<4, Det4, HankelDet4>();
    ExpectDeterminantsOfSize<5, Det5, HankelDet5>();
    ExpectDeterminantsOfSize<6, Det6, HankelDet6>();
}

TEST(Determinants, ArithmeticOrder)
{
    // 2^80 and 1 are 80 binary places apart, more than the 64-bit significand holds, so the 1
    // survives only if the two large terms cancel first.
    const Extended big = std::ldexp(1.0L, 40);
    const Extended tiny = std::ldexp(1.0L, -40);
    // Terms 2^80, 2^80 and 1: ((t1 - t2) + t3) is 1, while t1 - (t2 - t3) would be 0.
    EXPECT_EQ(Det3(1, 1, 1, big, big, 0, -tiny, 0, big), 1);
    // Both products of a bracket are rounded before the difference: a fused x·x - x·x would
    // leave the rounding error of x·x.
    const Extended x = 0.1L;
    EXPECT_EQ(Det3(1, 0, 0, 0, x, x, 0, x, x), 0);
}

} // namespace
