/*
 * Checks polynomial fits made by ComputeFit against references held in GMP rationals, so that
 * rounding in the reference cannot hide or fake an error. Each test builds its points twice: as
 * text, which Fit writes into the grid, and as exact numbers, from which the expected values come.
 * Fit works through shared globals (sgrid, NumRows, GraphType) and the results are read back from
 * FitCoef[1], so it has to run before any expectation. One suite uses points lying exactly on a
 * known polynomial, the other uses scattered readings.
 */
#include "graph/dataC/Fits.h"
#include "platform/NumberText.h"
#include "tests/support/CaseName.h"
#include "tests/support/GridFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <gmpxx.h>

#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

// Polynomial fits of X far from zero (years, time stamps) against the least-squares fit in exact
// rational arithmetic.

namespace {

using case_name::PrintTo;

// The exact value of an Extended.
mpq_class Exact(Extended value)
{
    // frexp splits the magnitude into a fraction in [0.5, 1) and a power of two. Scaling by 2^64
    // makes the fraction an integer that still fits 64 bits, provided the mantissa has no more
    // than 64. For 3 the fraction is 0.75 with exponent 2, so 0.75·2^64 is shifted right by 62 and
    // gives 3 again. Zero yields 0 and stays 0.
    int exponent = 0;
    const Extended fraction = std::frexp(std::fabs(value), &exponent);
    mpq_class exact{mpz_class{static_cast<unsigned long>(std::ldexp(fraction, 64))}};
    exponent -= 64;
    if (exponent >= 0)
        exact <<= static_cast<unsigned long>(exponent);
    else
        exact >>= static_cast<unsigned long>(-exponent);
    // The sign was removed by fabs, because the integer above is unsigned, and is put back here.
    return value < 0 ? mpq_class{-exact} : exact;
}

// The exact value of a decimal text such as "-14.3".
mpq_class Decimal(const std::string& text)
{
    // The point is dropped and each digit after it multiplies the denominator by 10. The sign
    // stays with the digits, so "-14.3" becomes -143 over 10.
    std::string digits;
    mpz_class denominator = 1;
    bool fraction = false;
    for (const char c : text) {
        if (c == '.') {
            fraction = true;
            continue;
        }
        digits += c;
        if (fraction)
            denominator *= 10;
    }
    mpq_class value{mpz_class{digits}, denominator};
    // GMP expects rationals in lowest terms and this constructor does not reduce them: 146/10 has
    // to become 73/5 before it is used in arithmetic.
    value.canonicalize();
    return value;
}

// |Actual - Expected| / |Expected|, or |Actual| when Expected is 0.
double RelativeError(Extended actual, const mpq_class& expected)
{
    // The subtraction is done in rationals, so nearly equal values lose no digits; only the
    // finished quotient is converted to double.
    const mpq_class difference = abs(Exact(actual) - expected);
    return sgn(expected) == 0 ? difference.get_d() : mpq_class{difference / abs(expected)}.get_d();
}

struct ExactFit {
    std::vector<mpq_class> coefs; // c0 ... c(order)
    mpq_class determination;      // 1 - residual sum of squares / total sum of squares
};

// The least-squares polynomial of the points: the normal equations in powers of X solved by
// Gauss-Jordan elimination, all in rationals.
ExactFit ExactLeastSquares(const std::vector<mpq_class>& xs, const std::vector<mpq_class>& ys, int order)
{
    // A polynomial of this order has order + 1 coefficients. The matrix has one more column, which
    // holds the right-hand side.
    const std::size_t size = static_cast<std::size_t>(order) + 1;
    std::vector<std::vector<mpq_class>> m(size, std::vector<mpq_class>(size + 1));
    for (std::size_t p = 0; p < xs.size(); ++p) {
        std::vector<mpq_class> powers{1};
        for (std::size_t k = 1; k < 2 * size; ++k)
            powers.push_back(powers.back() * xs[p]);
        // Sums over the points: m[i][j] collects x^(i+j) and the last column x^i·y. The highest
        // power read is 2·order.
        for (std::size_t i = 0; i < size; ++i) {
            for (std::size_t j = 0; j < size; ++j)
                m[i][j] += powers[i + j];
            m[i][size] += powers[i] * ys[p];
        }
    }
    // No row exchange is needed: with more than order distinct X the matrix is positive definite,
    // so no pivot is zero. With fewer, the division by the pivot would fail.
    for (std::size_t col = 0; col < size; ++col) {
        // Copied, since the loop overwrites m[col][col] with 1 on its first pass and the rest of
        // the row still needs the old value. The factor below is copied for the same reason.
        const mpq_class pivot = m[col][col];
        for (std::size_t j = col; j <= size; ++j)
            m[col][j] /= pivot;
        for (std::size_t i = 0; i < size; ++i)
            if (i != col) {
                const mpq_class factor = m[i][col];
                for (std::size_t j = col; j <= size; ++j)
                    m[i][j] -= factor * m[col][j];
            }
    }
    ExactFit fit;
    for (std::size_t i = 0; i < size; ++i)
        fit.coefs.push_back(m[i][size]);
    mpq_class mean = 0;
    for (const mpq_class& y : ys)
        mean += y;
    mean /= static_cast<unsigned long>(ys.size());
    mpq_class residual = 0;
    mpq_class total = 0;
    for (std::size_t p = 0; p < xs.size(); ++p) {
        mpq_class curve = 0;
        // Horner's scheme from the highest power down; testing before the decrement lets the
        // unsigned index reach 0 and stop. Coefficients {7, 3} at X = 2 give 3, then 3·2 + 7 = 13.
        for (std::size_t k = size; k-- > 0;)
            curve = curve * xs[p] + fit.coefs[k];
        residual += (ys[p] - curve) * (ys[p] - curve);
        total += (ys[p] - mean) * (ys[p] - mean);
    }
    // The division requires Y values that are not all equal, otherwise total is 0.
    fit.determination = 1 - residual / total;
    return fit;
}

// Indexed by the order itself, so entry 0 only fills the place before the line.
constexpr std::array<int, 6> PolynomialFit = {0, gtLinearFit, gtPoly2Fit, gtPoly3Fit, gtPoly4Fit, gtPoly5Fit};

class FitsFarFromZero : public GridFixture {
protected:
    // Fits the texts as data set 1 with a polynomial of the order.
    static void Fit(const std::vector<std::string>& xs, const std::vector<std::string>& ys, int order)
    {
        // X goes into column 1 and Y into column 2, with element i in row i + 1. ys must be at
        // least as long as xs.
        for (std::size_t i = 0; i < xs.size(); ++i) {
            sgrid.SetCells(1, static_cast<int>(i) + 1, xs[i]);
            sgrid.SetCells(2, static_cast<int>(i) + 1, ys[i]);
        }
        NumRows = static_cast<int>(xs.size());
        GraphType[1] = PolynomialFit[static_cast<std::size_t>(order)];
        ComputeFit(1);
    }

    static void ExpectCoefficients(const ExactFit& exact, int order, double tolerance,
                                   double determinationTolerance, const std::string& name)
    {
        // Coefficients above the fitted order must be exactly 0, not merely small, so values left
        // from a higher order would be noticed.
        for (int k = 0; k <= 5; ++k) {
            if (k <= order)
                EXPECT_LE(RelativeError(FitCoef[1][k], exact.coefs[static_cast<std::size_t>(k)]), tolerance)
                    << name << " coefficient " << k;
            else
                EXPECT_EQ(FitCoef[1][k], 0) << name << " coefficient " << k;
        }
        // Element 6 follows the six possible coefficients and holds R².
        EXPECT_LE(RelativeError(FitCoef[1][6], exact.determination), determinationTolerance) << name << " R2";
    }
};

// What the data determine in Extended. A curve whose values are small beside the terms of its
// coefficients in X (a polynomial of small coefficients in X - centre) determines all of them;
// a curve of the size of those terms (small coefficients in X) only itself: the data carry the
// values to about 19 digits, and the coefficients of the low powers of X lie below that. Both
// determine R² = 1.
enum Determined { Coefficients, Curve };

// y = Σ b(j)·(x - centre)^j at Count X from FirstX on, Step apart.
struct PolynomialCase {
    const char* name;
    Int64 firstX;
    Int64 step;
    int count;
    Int64 centre;
    // The order of the fit follows from the length: {7, 3} is a line.
    std::vector<Int64> b;
    Determined determined;
};

class FitsFarFromZeroPolynomial : public FitsFarFromZero, public testing::WithParamInterface<PolynomialCase> {
public:
    static std::vector<PolynomialCase> Cases();
};

std::vector<PolynomialCase> FitsFarFromZeroPolynomial::Cases()
{
    // The centre decides what is hard about a case. {5, -2, 3} around 2000 gives y = 5 at X =
    // 2000, yet in powers of X it is 12004005 - 12002·X + 3·X², whose terms cancel almost
    // completely.
    constexpr Int64 stamp = 1700000000;
    return {
        {"line over years", 2000, 1, 12, 2000, {7, 3}, Coefficients},
        {"2nd order over years", 2000, 1, 12, 2000, {5, -2, 3}, Coefficients},
        {"3rd order over years", 2000, 1, 12, 2000, {1, 4, -2, 1}, Coefficients},
        {"4th order over years", 2000, 1, 12, 2000, {2, -1, 3, -1, 1}, Coefficients},
        {"5th order over years", 2000, 1, 12, 2000, {3, -2, 1, 2, -1, 1}, Coefficients},
        {"line over time stamps a minute apart", stamp, 60, 12, stamp, {7, 3}, Coefficients},
        {"2nd order over time stamps", stamp, 60, 12, stamp, {5, -2, 3}, Coefficients},
        {"3rd order over time stamps", stamp, 60, 12, stamp, {1, 4, -2, 1}, Coefficients},
        {"4th order over time stamps", stamp, 60, 12, stamp, {2, -1, 3, -1, 1}, Coefficients},
        {"5th order over time stamps", stamp, 60, 12, stamp, {3, -2, 1, 2, -1, 1}, Coefficients},
        {"cubic in X through X 100 to 108", 100, 1, 9, 0, {1, 1, 1, 1}, Coefficients},
        {"5th order in X over years", 2000, 1, 12, 0, {1, 1, 1, 1, 1, 1}, Curve},
        {"line in X over time stamps", stamp, 60, 12, 0, {5, 3}, Curve},
        {"2nd order in X from 1E9 on", 1000000000, 1, 12, 0, {5, 3, 2}, Curve},
    };
}

TEST_P(FitsFarFromZeroPolynomial, MatchesTheExactFit)
{
    const PolynomialCase& c = GetParam();
    const int order = static_cast<int>(c.b.size()) - 1;
    std::vector<std::string> xTexts, yTexts;
    std::vector<mpq_class> xs, ys;
    for (int i = 0; i < c.count; ++i) {
        const Int64 x = c.firstX + i * c.step;
        // Y is computed in integers, so its text and its rational are the same number and the
        // points lie on the polynomial without any rounding.
        mpz_class y = 0;
        for (std::size_t j = c.b.size(); j-- > 0;)
            y = y * (x - c.centre) + c.b[j];
        xTexts.push_back(IntToStr(x));
        yTexts.push_back(y.get_str());
        xs.emplace_back(x);
        ys.emplace_back(y);
    }
    // Created before Fit so that beeps during the fit can be checked afterwards.
    ScriptedDialogs dialogs;
    Fit(xTexts, yTexts, order);
    // Stops the test here, since without a fit there are no results worth comparing.
    ASSERT_FALSE(FitTooFewPoints) << c.name;
    EXPECT_TRUE(dialogs.Beeps().empty()) << c.name;
    if (c.determined == Coefficients) {
        ExpectCoefficients(ExactLeastSquares(xs, ys, order), order, 1E-12, 1E-12, c.name);
    } else {
        // The points lie exactly on the curve, so R² is compared with 1 and the fitted values with
        // the Y values themselves; no reference fit is needed.
        EXPECT_LE(RelativeError(FitCoef[1][6], 1), 1E-12) << c.name << " R2";
        for (int i = 0; i < c.count; ++i)
            EXPECT_LE(RelativeError(EvalFit(1, StrToFloat(xTexts[i])), ys[i]), 1E-12)
                << c.name << " at " << xTexts[i];
    }
}

INSTANTIATE_TEST_SUITE_P(FitsFarFromZero, FitsFarFromZeroPolynomial,
                         testing::ValuesIn(FitsFarFromZeroPolynomial::Cases()), ByCaseName());

// Readings with one decimal, which no binary number holds exactly, fitted with orders 1 to 5.
struct ReadingsCase {
    const char* name;
    Int64 firstX;
    Int64 step;
};

const std::vector<ReadingsCase> ReadingsCases = {
    {"years", 2000, 1},
    {"time stamps an hour apart", 1700000000, 3600},
};

class FitsFarFromZeroReadings : public FitsFarFromZero,
                                public testing::WithParamInterface<std::tuple<ReadingsCase, int>> {};

TEST_P(FitsFarFromZeroReadings, AgainstTheExactFit)
{
    const auto& [c, order] = GetParam();
    const std::vector<std::string> readings = {"14.3", "14.1", "14.6", "14.4", "14.9", "14.7",
                                               "15.2", "14.8", "15.4", "15.1", "15.6", "15.3"};
    std::vector<std::string> xTexts;
    std::vector<mpq_class> xs, ys;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const Int64 x = c.firstX + static_cast<Int64>(i) * c.step;
        xTexts.push_back(IntToStr(x));
        xs.emplace_back(x);
        // The reference uses 143/10 for "14.3", not the nearest binary number, so the tolerance
        // also has to cover the rounding of the readings when the grid text is converted.
        ys.push_back(Decimal(readings[i]));
    }
    const std::string name = std::string(c.name) + ", order " + IntToStr(order);
    ScriptedDialogs dialogs;
    Fit(xTexts, readings, order);
    ASSERT_FALSE(FitTooFewPoints) << name;
    EXPECT_TRUE(dialogs.Beeps().empty()) << name;
    ExpectCoefficients(ExactLeastSquares(xs, ys, order), order, 1E-12, 1E-12, name);
}

std::string ReadingsName(const testing::TestParamInfo<std::tuple<ReadingsCase, int>>& info)
{
    // The order is part of the name because each set of readings runs once per order, and test
    // names within a suite must differ.
    return CaseName(std::get<0>(info.param).name) + "_order_" + std::to_string(std::get<1>(info.param));
}

// Range leaves out its end, so the orders are 1 to 5; with two sets of readings that makes 10
// tests.
INSTANTIATE_TEST_SUITE_P(FitsFarFromZero, FitsFarFromZeroReadings,
                         testing::Combine(testing::ValuesIn(ReadingsCases), testing::Range(1, 6)), ReadingsName);

} // namespace
