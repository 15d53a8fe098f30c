/*
 * Tests the conversions between numbers and text in both directions, and the rounding functions
 * beside them. Two readers of floating-point text are held against each other and against strtold,
 * since they accept different forms but must agree on values. The writers are checked by example
 * tables, and their 18-digit expansion against the C library's printf, for chosen border values
 * and for random ones. The readers and writers other than Val and Str follow the decimal separator
 * in force, so tests that depend on it set it for their scope.
 */
#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "tests/support/CaseName.h"
#include "tests/support/SeparatorScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

struct ReadCase {
    const char* name;
    std::string text;
    bool accepted;
    Extended value;
};

TEST(Val, AcceptsAndRefuses)
{
    // Val allows blanks in front but none behind, and takes a missing mantissa as 0, so "E5" reads
    // as 0. An exponent too low gives zero, but a mantissa out of range is refused even when a
    // negative exponent would bring it back, as with 5000 nines and e-999999999.
    const std::vector<ReadCase> cases = {
        {"plain", "12.5", true, 12.5L},
        {"leading blank", " 12.5", true, 12.5L},
        {"plus sign", "+3", true, 3},
        {"no integer digits", "-.5", true, -0.5L},
        {"no fraction digits", "5.", true, 5},
        {"small e", "1e3", true, 1000},
        {"signed exponent", "1E+03", true, 1000},
        {"lone point", ".", true, 0},
        {"exponent without mantissa", "E5", true, 0},
        {"sign point exponent", "-.e2", true, 0},
        {"leading zeros", "007", true, 7},
        {"empty", "", false, 0},
        {"two blanks", "  ", false, 0},
        {"lone minus", "-", false, 0},
        {"trailing blank", "12.5 ", false, 0},
        {"comma", "1,5", false, 0},
        {"second point", "1.2.3", false, 0},
        {"exponent without digits", "5E", false, 0},
        {"lone E", "E", false, 0},
        {"tab", "\t1", false, 0},
        {"overflow", "1E5000", false, 0},
        {"huge exponent", "1E999999999999999999999", false, 0},
        {"underflow is zero", "1E-99999999999", true, 0},
        {"mantissa beyond the range", std::string(5000, '9') + "e-999999999", false, 0},
        {"twenty digits", "12345678901234567890", true, 12345678901234567890.0L},
    };
    for (const ReadCase& c : cases) {
        // A value that no case expects, so a reader that reports success without storing a result
        // is caught.
        Extended value = -99;
        const int position = Val(c.text, value);
        // Val returns 0 for success and otherwise the position of the error.
        EXPECT_EQ(position == 0, c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_EQ(value, c.value) << c.name;
        }
    }
}

TEST(Val, ErrorPositions)
{
    // Positions count from 1. A wrong character gives its own place, such as 4 for the second
    // point of "1.2.3"; a text that ends too early gives the place just past its end, such as 3
    // for "5E" and 1 for the empty text.
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 1}, {"-", 2}, {"1.2.3", 4}, {"5E", 3}, {"12x", 3}, {"E", 2}, {"1,5", 2},
    };
    for (const auto& [text, expected] : cases) {
        Extended value;
        EXPECT_EQ(Val(text, value), expected) << text;
    }
}

TEST(StrToFloat, PointSeparator)
{
    // The rules differ from Val's: blanks may follow the number, an exponent letter without digits
    // counts as exponent 0, and "E5" is refused because it has no mantissa. "1E4932" still fits an
    // Extended, while "2E4932" is beyond its largest value of about 1.19E4932.
    const std::vector<ReadCase> cases = {
        {"between blanks", " 12.5 ", true, 12.5L},
        {"exponent letter alone", "1E", true, 1},
        {"exponent sign alone", "1E+", true, 1},
        {"lone point", ".", true, 0},
        {"largest exponent read", "1E4932", true, 1E4932L},
        {"exponent 500 digits stop", "1E5000", false, 0},
        {"no mantissa", "E5", false, 0},
        {"comma", "1,5", false, 0},
        {"empty", "", false, 0},
        {"lone sign", "-", false, 0},
        {"negative", "-2.5e-3", true, -0.0025L},
        {"overflow", "2E4932", false, 0},
        {"underflow", "1E-4999", true, 0},
        {"leading zeros in exponent", "1E0000000005", true, 100000},
    };
    SeparatorScope point('.');
    for (const ReadCase& c : cases) {
        Extended value = -99;
        EXPECT_EQ(TryStrToFloat(c.text, value), c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_EQ(value, c.value) << c.name;
        }
    }
}

TEST(StrToFloat, CommaSeparator)
{
    SeparatorScope comma(',');
    EXPECT_EQ(StrToFloat("1,5"), 1.5L);
    EXPECT_THROW(StrToFloat("1.5"), EConvertError);
    Extended value;
    // Val keeps to the point whatever the separator is, so it takes exactly the text that
    // StrToFloat has just refused.
    EXPECT_EQ(Val("1.5", value), 0);
    EXPECT_NE(Val("1,5", value), 0);
}

TEST(StrToFloat, MessageNamesTheText)
{
    try {
        StrToFloat("abc");
        FAIL();
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'abc' is not a valid floating point value");
    }
}

TEST(StrToFloat, BothReadersAgree)
{
    // The texts are written with a point, so that has to be the separator in force here.
    for (const char* text : {"0.1", "3.14159265358979323846", "1e-300", "123456789012345678901234567890",
                             "6.02E23", "0.000000000000000000001", "1.7976931348623157E308"}) {
        Extended a, b;
        ASSERT_EQ(Val(text, a), 0) << text;
        ASSERT_TRUE(TryStrToFloat(text, b)) << text;
        EXPECT_EQ(a, b) << text;
    }
}

// Up to 19 digits scaled by at most 10^27 take one correctly rounded step, as the C library
// reads them: random texts of every length, the digits split anywhere by the point.
TEST(Readers, ShortTextsAsTheCLibraryReadsThem)
{
    const SeparatorScope separator('.');
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937_64 random(19);
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 19);
        std::string mantissa;
        for (int d = 0; d < digits; ++d)
            mantissa += static_cast<char>('0' + random() % 10);
        // Ranges from 0 to digits + 1. With three digits, 0 gives ".123", 3 gives "123.", and 4
        // lies past the end and leaves the number without a point.
        const auto point = static_cast<std::size_t>(random() % (digits + 2));
        if (point <= mantissa.size())
            mantissa.insert(point, ".");
        std::string text = (random() % 3 == 0 ? "-" : "") + mantissa;
        // Exponents run from -8 to 8. With up to 19 digits behind the point, the scale reaches
        // 10^-27 at the most, which is the limit this test is about.
        if (random() % 2 == 0)
            text += "E" + IntToStr(static_cast<Int64>(random() % 17) - 8);
        Extended byVal = 0, byFloat = 0;
        ASSERT_EQ(Val(text, byVal), 0) << text;
        ASSERT_TRUE(TryStrToFloat(text, byFloat)) << text;
        const Extended expected = std::strtold(text.c_str(), nullptr);
        ASSERT_EQ(byVal, expected) << text;
        ASSERT_EQ(byFloat, expected) << text;
    }
}

TEST(StrToFloat, CorrectlyRoundedForShortTexts)
{
    EXPECT_EQ(StrToFloat("0.1"), 0.1L);
    EXPECT_EQ(StrToFloat("2.5E-9"), 2.5E-9L);
    EXPECT_EQ(StrToFloat("1234567890.5"), 1234567890.5L);
}

TEST(Readers, LongTextsStayFast)
{
    // Two million characters each: digits that overflow, zeros that lead to an underflow, and an
    // exponent far too long for an integer type. Work that grew with the square of the length
    // would make this test crawl.
    const std::string digits(2000000, '7');
    const std::string zeros = "0." + std::string(2000000, '0') + "1";
    const std::string exponent = "1E" + std::string(2000000, '9');
    Extended value;
    EXPECT_NE(Val(digits, value), 0);
    EXPECT_FALSE(TryStrToFloat(digits, value));
    EXPECT_EQ(Val(zeros, value), 0);
    EXPECT_EQ(value, 0);
    EXPECT_NE(Val(exponent, value), 0);
    EXPECT_FALSE(TryStrToFloat(exponent, value));
}

TEST(StrToInt, Forms)
{
    // The lowest value is written as a difference because 2147483648 does not fit a 32-bit
    // integer, and the minus sign would apply only after the literal is read.
    const std::vector<std::pair<std::string, Integer>> accepted = {
        {"$1F", 31}, {"0x10", 16}, {"X10", 16}, {"-2147483648", -2147483647 - 1}, {"2147483647", 2147483647},
        {" 8", 8}, {"+8", 8}, {"$7FFFFFFF", 2147483647}, {"0", 0},
    };
    for (const auto& [text, expected] : accepted)
        EXPECT_EQ(StrToInt(text), expected) << text;
    // Hexadecimal text stops at $7FFFFFFF: $80000000 is refused rather than wrapped to a negative
    // number, and a sign before the $ is refused as well. Unlike a leading blank, a trailing one
    // is an error.
    for (const char* text : {"2147483648", "-2147483649", "-$10", "8.0", "8 ", "1E1", "", "$", "0x", "$80000000",
                             "99999999999999999999"})
        EXPECT_THROW(StrToInt(text), EConvertError) << text;
}

TEST(StrToInt, MessageOfEmptyText)
{
    try {
        StrToInt("");
        FAIL();
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'' is not a valid integer value");
    }
}

struct FormatCase {
    const char* name;
    Extended value;
    TFloatFormat format;
    // Significant digits, to which the value is rounded before it is laid out.
    int precision;
    // Decimals in the fixed form, and the least number of exponent digits in the exponent form.
    int digits;
    std::string expected;
};

TEST(FloatToStrF, Forms)
{
    // Rounding to the precision comes first: 123.4567 with precision 4 becomes 123.5, and two
    // decimals then pad it to "123.50". Where the integer part has more digits than the precision,
    // the fixed form gives way to an exponent, so 125 with precision 2 is "1.3E2". Halves go away
    // from zero, a negative value that rounds to zero loses its sign, and a precision of 0 is
    // raised to 2.
    const std::vector<FormatCase> cases = {
        {"fixed half away from zero", 12.5L, ffFixed, 2, 0, "13"},
        {"fixed beyond precision", 125, ffFixed, 2, 0, "1.3E2"},
        {"fixed padded decimals", 123.4567L, ffFixed, 4, 2, "123.50"},
        {"fixed too small", 0.005L, ffFixed, 3, 1, "0.0"},
        {"fixed rounds up to one digit", 0.05L, ffFixed, 3, 1, "0.1"},
        {"fixed negative zero", -0.0004L, ffFixed, 12, 2, "0.00"},
        {"fixed zero", 0, ffFixed, 12, 3, "0.000"},
        {"fixed leading zeros", 0.0123L, ffFixed, 12, 5, "0.01230"},
        {"fixed negative", -2.5L, ffFixed, 4, 1, "-2.5"},
        {"fixed no digits", 7.6L, ffFixed, 3, 0, "8"},
        {"general thousands", 2000, ffGeneral, 10, 3, "2000"},
        {"general decimal", 0.6L, ffGeneral, 10, 3, "0.6"},
        {"general small exponent", 1.23E-6L, ffGeneral, 10, 3, "1.23E-6"},
        {"general zero", 0, ffGeneral, 15, 0, "0"},
        {"exponent three digits", 123, ffExponent, 6, 2, "1.23000E+02"},
        {"exponent negative", -0.000456L, ffExponent, 6, 2, "-4.56000E-04"},
        {"exponent rounds", 1.9999999L, ffExponent, 6, 2, "2.00000E+00"},
        {"exponent zero", 0, ffExponent, 6, 2, "0.00000E+00"},
        {"exponent three digit power", 1.23456E100L, ffExponent, 6, 2, "1.23456E+100"},
        {"exponent four digit power", 1E-1000L, ffExponent, 6, 2, "1.00000E-1000"},
        {"precision clamped low", 3.14159L, ffGeneral, 0, 0, "3.1"},
    };
    SeparatorScope point('.');
    for (const FormatCase& c : cases)
        EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), c.expected) << c.name;
}

TEST(FloatToStrF, CommaSeparator)
{
    SeparatorScope comma(',');
    EXPECT_EQ(FloatToStrF(123.4567L, ffFixed, 4, 2), "123,50");
    EXPECT_EQ(FloatToStrF(123, ffExponent, 6, 2), "1,23000E+02");
    EXPECT_EQ(FloatToStr(-2.5L), "-2,5");
}

TEST(FloatToStr, Examples)
{
    // Fifteen significant digits are shown. A number needing more than fifteen integer digits goes
    // to the exponent form, so 123456789012345 stays plain and 1E15 does not; on the small side
    // 0.0001 is plain and 0.00001 becomes "1E-5". The sixteen digits 1234567890123456 round to
    // 1.23456789012346E15.
    const std::vector<std::pair<Extended, std::string>> cases = {
        {8, "8"},
        {0.1L, "0.1"},
        {-2.5L, "-2.5"},
        {1.0L / 3, "0.333333333333333"},
        {2.0L / 3, "0.666666666666667"},
        {0.0001L, "0.0001"},
        {0.00001L, "1E-5"},
        {1E-10L, "1E-10"},
        {123456789012345.0L, "123456789012345"},
        {1E15L, "1E15"},
        {1234567890123456.0L, "1.23456789012346E15"},
        {1E4932L, "1E4932"},
    };
    SeparatorScope point('.');
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(FloatToStr(value), expected);
}

TEST(FloatToStr, ReadsBackWithFifteenDigits)
{
    SeparatorScope point('.');
    const Extended value = 1.0L / 7;
    // The text holds fewer digits than the value, so reading it back gives the number nearest to
    // those fifteen digits, and the comparison is with that and not with 1/7.
    EXPECT_EQ(StrToFloat(FloatToStr(value)), StrToFloat("0.142857142857143"));
}

TEST(Str, WidthTwelve)
{
    // The sign place, the point and the six characters of the exponent take 8 of the 12, which
    // leaves four digits. 9.9996E9 rounds to 10.00 at four digits, so it moves to 1.000 with the
    // exponent one higher.
    const std::vector<std::pair<Extended, std::string>> cases = {
        {2E-9L, " 2.000E-0009"},
        {-2.5E10L, "-2.500E+0010"},
        {6.02E23L, " 6.020E+0023"},
        {9.9996E9L, " 1.000E+0010"},
        {0, " 0.000E+0000"},
        {1E4932L, " 1.000E+4932"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(Str(value, 12), expected);
}

TEST(Str, WidthsOutsideTheDigitRange)
{
    // At least two digits are shown even if the text grows past the width, here to 10 characters
    // instead of 5. At the other end the digits stop at 18, which makes 25 characters with the
    // sign place, and five blanks fill the 30.
    EXPECT_EQ(Str(1.5L, 5), " 1.5E+0000");
    EXPECT_EQ(Str(1.5L, 30), "     1.50000000000000000E+0000");
    EXPECT_EQ(Str(1.5L, 30).size(), 30u);
}

// FloatToStrF's exponent form with 18 digits shows the whole 18-digit expansion that every
// number text is made from: it is the C library's correctly rounded one.
std::string CLibraryExponentText(Extended value)
{
    char buffer[80];
    // One digit before the point and 17 after it make the 18.
    std::snprintf(buffer, sizeof buffer, "%.17Le", value);
    std::string text = buffer;
    const std::size_t e = text.find('e');
    char exponent[16];
    // The C library writes at least two exponent digits after a small e, so the exponent is
    // written again as a sign and at least four digits: e-09 becomes E-0009. The width of 5
    // includes the sign.
    std::snprintf(exponent, sizeof exponent, "E%+05d", std::atoi(text.c_str() + e + 1));
    return text.substr(0, e) + exponent;
}

struct ExpansionCase {
    const char* name;
    Extended value;
};

class EighteenDigits : public testing::TestWithParam<ExpansionCase> {};

// Values at the borders of the conversion. In 123456789012345678.5 the half lies just below the
// 18th digit and the even 8 stays, while 123456789012345677.5 goes up to the same 8.
// 999999999999999999.5 carries through all its nines to 1.00000000000000000E+0018. The halves are
// exact only in a type with a 64-bit significand.
const std::vector<ExpansionCase> ExpansionCases = {
    {"a third", 1.0L / 3},
    {"short decimal", 1234.125L},
    {"a hundredth", 0.01L},
    {"eighteen digits exactly", 12345678901234567.5L},
    {"tie below the last digit, kept even", 123456789012345678.5L},
    {"tie below the last digit, rounded up to even", 123456789012345677.5L},
    {"rounding carries into a new digit", 999999999999999999.5L},
    {"just below a power of ten", 0.099999999999999999999L},
    {"a power of ten", 1E17L},
    {"ten to the eighteenth", 1E18L},
    {"ten to the minus twenty", 1E-20L},
    {"negative", -2.5E-9L},
    {"two to the sixty-third", 9223372036854775808.0L},
    {"largest below two to the sixty-third", 9223372036854775807.0L},
    {"smallest with an exponent in range", 0x1p-127L},
    {"far below one", 1E-300L},
    {"far above one", 6.02E300L},
    {"subnormal", 0x1p-16430L},
    {"largest", 1.18973149535723176502E4932L},
};

TEST_P(EighteenDigits, AsTheCLibraryRoundsThem)
{
    const Extended value = GetParam().value;
    // Precision 18 asks for the full expansion, and 4 exponent digits match the form that
    // CLibraryExponentText builds.
    EXPECT_EQ(FloatToStrF(value, ffExponent, 18, 4), CLibraryExponentText(value));
}

INSTANTIATE_TEST_SUITE_P(FloatToStrF, EighteenDigits, testing::ValuesIn(ExpansionCases), ByCaseName());

struct RandomExpansionCase {
    const char* name;
    // Both ends of the range are included.
    int lowestBinaryExponent;
    int highestBinaryExponent;
    // Significands with only this many leading bits, as short decimals and sums of them have.
    int significantBits;
};

class EighteenDigitsAtRandom : public testing::TestWithParam<RandomExpansionCase> {};

const std::vector<RandomExpansionCase> RandomExpansionCases = {
    {"full significands near one", -70, 70, 64},
    {"full significands, every exponent of the integer reckoning", -140, 64, 64},
    {"short significands, ties likely", -70, 64, 12},
    {"the whole range", -16400, 16383, 64},
};

TEST_P(EighteenDigitsAtRandom, AsTheCLibraryRoundsThem)
{
    const RandomExpansionCase& c = GetParam();
    std::mt19937_64 random(2026);
    std::uniform_int_distribution<int> exponents(c.lowestBinaryExponent, c.highestBinaryExponent);
    for (int i = 0; i < 100000; ++i) {
        // The top bit is set so that the significand fills 64 bits, which makes the drawn exponent
        // the true binary exponent of the value.
        const std::uint64_t bits = random() | (std::uint64_t(1) << 63);
        // Clears the bits below the wanted ones: 12 significant bits clear the lower 52, and 64
        // give an empty mask that keeps them all. The count must lie from 1 to 64, since a shift
        // by 64 is undefined.
        const std::uint64_t significand = bits & ~((std::uint64_t(1) << (64 - c.significantBits)) - 1);
        // The significand lies from 2^63 up to 2^64, so taking 63 off puts the value between 2^e
        // and 2^(e+1) for a drawn exponent e. At the lowest exponents of the whole range the
        // result is subnormal and loses low bits.
        Extended value = std::ldexp(static_cast<Extended>(significand), exponents(random) - 63);
        if (i % 2)
            value = -value;
        if (value == 0 || !std::isfinite(value))
            continue;
        // Stops at the first mismatch and shows the value in hexadecimal, which gives its bits
        // exactly.
        ASSERT_EQ(FloatToStrF(value, ffExponent, 18, 4), CLibraryExponentText(value))
            << std::hexfloat << value;
    }
}

INSTANTIATE_TEST_SUITE_P(FloatToStrF, EighteenDigitsAtRandom, testing::ValuesIn(RandomExpansionCases),
                         ByCaseName());

TEST(Rounding, RoundTruncIntFrac)
{
    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2. 2.4999999 must not be taken for
    // a half.
    const std::vector<std::pair<Extended, Int64>> rounds = {
        {0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-2.6L, -3}, {2.4999999L, 2},
    };
    for (const auto& [value, expected] : rounds)
        EXPECT_EQ(Round(value), expected) << static_cast<double>(value);
    EXPECT_EQ(Trunc(-2.75L), -2);
    EXPECT_EQ(Trunc(2.75L), 2);
    // Int and Frac both keep the sign, so they add up to the value again: -2 and -0.75 make -2.75.
    EXPECT_EQ(Frac(-2.75L), -0.75L);
    EXPECT_EQ(Int(-2.75L), -2);
    EXPECT_EQ(Round(-9223372036854775807.0L), -9223372036854775807LL);
    // 2^63 is one more than the largest Int64, so it throws instead of wrapping; a NaN has no
    // integer value and throws too.
    EXPECT_THROW(Round(9223372036854775808.0L), EInvalidOp);
    EXPECT_THROW(Trunc(-1E30L), EInvalidOp);
    EXPECT_THROW(Round(std::nanl("")), EInvalidOp);
}

TEST(IntToStr, Forms)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-7), "-7");
    EXPECT_EQ(IntToStr(1999999999), "1999999999");
}

} // namespace
