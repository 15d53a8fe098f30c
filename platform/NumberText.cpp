/*
 * Turns decimal text into Extended and integer values and back. The float readers scan a text into
 * index ranges, a 64-bit digit accumulator and an exponent, scale the digits by a power of ten and
 * put the sign on last. The writers start from 18 rounded decimal digits, round them again to the
 * number asked for and lay them out as plain, fixed or exponent text. The decimal separator is one
 * unguarded variable shared by StrToFloat and the FloatToStr family, so it has to be set before
 * those run; Val and Str work with a point whatever it holds.
 */
#include "NumberText.h"

#include "Exceptions.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <limits>

char number_text_detail::decimalSeparator = '.';

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Each entry is ten times the one before, so the table is exact only while the last power fits the
// type. 10^27 without its factors of two needs 63 bits, which Extended holds; 10^38 is the last
// power of ten below 2^128.
template <class Number, std::size_t Count>
constexpr std::array<Number, Count> PowersOfTen()
{
    std::array<Number, Count> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < Count; ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}

// 10^n as the nearest Extended: exact up to 10^27 (a table of exact products), the C
// library's correctly rounded reading beyond.
constexpr auto ExactPowers = PowersOfTen<Extended, 28>();

// N must not be negative, since it becomes a table index unchecked; ComposeValue divides by
// Pow10(-scale) for that reason.
Extended Pow10(long long n)
{
    if (n < static_cast<long long>(ExactPowers.size()))
        return ExactPowers[static_cast<std::size_t>(n)];
    // Extended ends near 10^4932, so these powers are infinite anyway and need no text.
    if (n > 6000)
        return HUGE_VALL;
    char text[32];
    std::snprintf(text, sizeof text, "1e%lld", n);
    return std::strtold(text, nullptr);
}

Extended LongMantissa(std::string_view text, std::size_t intBegin, std::size_t intEnd, std::size_t fracBegin,
                      std::size_t fracEnd);

// The ranges are half open positions in the scanned text; an equal begin and end means no digits
// there.
struct Scan {
    std::size_t intBegin = 0, intEnd = 0, fracBegin = 0, fracEnd = 0;
    long long exponent = 0;
    bool negative = false;
    // The mantissa's digits as one integer, taken while they are scanned; it holds them
    // exactly while there are at most 19.
    std::uint64_t exact = 0;
};

// The mantissa digits accumulated as an integer in Extended, then scaled by ten to the power
// of Exponent minus the number of fraction digits.
Extended ComposeValue(std::string_view text, const Scan& scan)
{
    // Leading zeros count here too, so a short number behind many zeros takes the long way, with
    // the same result.
    const std::size_t digits = (scan.intEnd - scan.intBegin) + (scan.fracEnd - scan.fracBegin);
    // Nineteen digits are exact in 64 bits, as they are in Extended.
    Extended mantissa = digits <= 19 ? static_cast<Extended>(scan.exact)
                                     : LongMantissa(text, scan.intBegin, scan.intEnd, scan.fracBegin, scan.fracEnd);
    // Zero must leave before the scaling: "0e9999" would otherwise multiply 0 by infinity and give
    // NaN. An infinite mantissa goes back as it is, and the callers refuse it.
    if (mantissa == 0 || !std::isfinite(mantissa))
        return mantissa;
    // For "12.34e1" the mantissa is 1234, the exponent 1 and the fraction has 2 digits, so the
    // scale is -1 and the result 1234 / 10 = 123.4.
    long long scale = scan.exponent - static_cast<long long>(scan.fracEnd - scan.fracBegin);
    if (scale >= 0)
        return mantissa * Pow10(scale);
    // Scales far below the range come in steps, so that a large mantissa keeps its digits.
    while (scale < -4000 && mantissa != 0) {
        // A scale of -9000 goes to -5000 and then -1000, which the final division handles; 10^9000
        // in one piece would be infinite and turn any mantissa into 0. The zero test ends the loop
        // early for exponents such as -1000000000.
        mantissa /= Pow10(4000);
        scale += 4000;
    }
    // A value too small for Extended becomes 0 and is accepted, unlike an overflow.
    if (mantissa == 0)
        return 0;
    // Dividing by a positive power keeps 0.1 at one rounding, 1 / 10, where multiplying by 10^-1
    // would start from an inexact factor.
    return mantissa / Pow10(-scale);
}

// The digits of a long mantissa: the first 19 significant ones exact in 64 bits, as they
// are in Extended, every further one times ten plus the digit in Extended.
Extended LongMantissa(std::string_view text, std::size_t intBegin, std::size_t intEnd, std::size_t fracBegin,
                      std::size_t fracEnd)
{
    std::uint64_t exact = 0;
    int exactDigits = 0;
    Extended mantissa = 0;
    bool beyondExact = false;
    auto take = [&](char digit) {
        if (!beyondExact) {
            exact = exact * 10 + static_cast<std::uint64_t>(digit - '0');
            // Leading zeros leave exact at 0 and are not counted. Nineteen nines still fit in 64
            // bits; a twentieth digit might not, so the sum moves to Extended here.
            if (exact != 0 && ++exactDigits == 19) {
                beyondExact = true;
                mantissa = static_cast<Extended>(exact);
            }
        } else {
            mantissa = mantissa * 10 + (digit - '0');
        }
    };
    for (std::size_t i = intBegin; i < intEnd; ++i)
        take(text[i]);
    for (std::size_t i = fracBegin; i < fracEnd; ++i)
        take(text[i]);
    // Reached with fewer than 19 significant digits, as when a long text is mostly leading zeros.
    if (!beyondExact)
        mantissa = static_cast<Extended>(exact);
    return mantissa;
}

constexpr long long ExponentLimit = 1000000000;

// Reads the exponent digits from Pos on; Val takes them all (saturating).
long long ReadExponentDigits(std::string_view text, std::size_t& pos, bool negative)
{
    long long value = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        // Capping at every step keeps value * 10 + 9 far inside 64 bits however many digits
        // follow.
        value = std::min(value * 10 + (text[pos] - '0'), ExponentLimit);
        ++pos;
    }
    return negative ? -value : value;
}

// The digits from Pos on, taken into Exact (which wraps beyond 19 digits, unused then).
void ScanDigits(std::string_view text, std::size_t& pos, std::size_t& begin, std::size_t& end, std::uint64_t& exact)
{
    begin = pos;
    while (pos < text.size() && IsDigit(text[pos])) {
        // The accumulator carries on from the integer digits to the fraction digits, so "12.34"
        // leaves 1234 in it.
        exact = exact * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        ++pos;
    }
    end = pos;
}

// Works on the finished value, so "-0" reads as negative zero.
Extended Signed(const Scan& scan, Extended value)
{
    return scan.negative ? -value : value;
}

// Decimal form: |value| = 0.d1 d2 ... dn x 10^exponent, without trailing zeros.
struct DecimalForm {
    bool negative = false;
    // Empty for zero; otherwise the first digit is not 0.
    std::string digits;
    // 12.5 is "125" with exponent 2, and 0.05 is "5" with exponent -1.
    int exponent = 0;
    bool IsZero() const { return digits.empty(); }
};

// Expand18 in integers for |Value| = Significand * 2^-Shift with 1 <= Shift <= 191: Digits =
// Significand * 10^Power * 2^-Shift rounded to nearest, ties to even, for Power = 18 - Exponent
// within 0..38; false when Power falls outside.
bool ExpandByIntegers(std::uint64_t significand, int shift, int exponent, char (&digits)[18], int& exponentOut)
{
    using Wide = unsigned __int128;
    // Up to 10^38, which is why a larger Power is turned away below.
    static constexpr auto powers = PowersOfTen<Wide, 39>();
    constexpr std::uint64_t Lowest = 100000000000000000ULL; // 10^17
    // The exponent passed in is an estimate; an attempt that shows it one off corrects it and
    // tries again. If no attempt settles, the caller falls back to the C library.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int power = 18 - exponent;
        if (power < 0 || power > 38)
            return false;
        // Significand * 10^Power as High * 2^64 + Low.
        const Wide scale = powers[static_cast<std::size_t>(power)];
        // The product needs up to 192 bits, so it is built from the two 64-bit halves of the
        // scale, with the upper half of low carried into high.
        const Wide low = static_cast<Wide>(significand) * static_cast<std::uint64_t>(scale);
        const Wide high = static_cast<Wide>(significand) * static_cast<std::uint64_t>(scale >> 64) + (low >> 64);
        const auto lowBits = static_cast<std::uint64_t>(low);
        auto bitAt = [&](int k) {
            return k >= 64 ? static_cast<unsigned>(high >> (k - 64)) & 1 : static_cast<unsigned>(lowBits >> k) & 1;
        };
        // Tells whether a bit below position k is set, which separates an exact half from more
        // than half.
        auto anyBelow = [&](int k) {
            if (k >= 64)
                return lowBits != 0 || (k > 64 && (high & ((Wide(1) << (k - 64)) - 1)) != 0);
            return k > 0 && (lowBits & ((std::uint64_t(1) << k) - 1)) != 0;
        };
        const Wide truncated = shift >= 64 ? high >> (shift - 64) : (high << (64 - shift)) | (lowBits >> shift);
        // For 1000 the estimate is 3: Power 15 gives 10^18, one digit too many, so the next
        // attempt uses exponent 4 and gets 10^17.
        if (truncated >= 10 * Wide(Lowest)) {
            ++exponent;
            continue;
        }
        if (truncated < Lowest) {
            --exponent;
            continue;
        }
        auto kept = static_cast<std::uint64_t>(truncated);
        // The first dropped bit is worth one half. With nothing below it the tie goes to the even
        // neighbour: a kept value ending in 4 stays, one ending in 5 goes up.
        if (bitAt(shift - 1) && (anyBelow(shift - 1) || (kept & 1)))
            ++kept;
        // Rounding up eighteen nines gives a 19-digit number; it becomes 10^17 with the exponent
        // one higher, so that the digits still fill the array exactly.
        if (kept == 10 * Lowest) {
            kept = Lowest;
            ++exponent;
        }
        for (int i = 17; i >= 0; --i) {
            digits[i] = static_cast<char>('0' + kept % 10);
            kept /= 10;
        }
        exponentOut = exponent;
        return true;
    }
    return false;
}

// The exact 18-digit expansion of |Value| (Value not zero), rounded to nearest, ties to even.
void Expand18(Extended value, char (&digits)[18], int& exponent)
{
    static_assert(std::numeric_limits<Extended>::digits == 64, "80-bit Extended");
    // Takes the x87 layout apart in little-endian order: 8 bytes of significand, then sign and
    // exponent. For 1.0 the significand is 2^63 and the binary exponent 0, so shift is 63 and 2^63
    // * 2^-63 = 1.
    unsigned char bytes[10];
    std::memcpy(bytes, &value, sizeof bytes);
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    const int binaryExponent = (signAndExponent & 0x7FFF) - 16383;
    const int shift = 63 - binaryExponent;
    // Lets through normalised numbers from 2^-128 to below 2^63; the others, denormals among them,
    // are expanded by the C library below.
    if ((signAndExponent & 0x7FFF) != 0 && (significand >> 63) != 0 && shift >= 1 && shift <= 191) {
        // 10^(Exponent-1) <= |Value| < 10^Exponent, or one more.
        const int estimate = static_cast<int>(std::floor(binaryExponent * 0.30102999566398120)) + 1;
        if (ExpandByIntegers(significand, shift, estimate, digits, exponent))
            return;
    }
    // The value must be finite: the text of an infinity or NaN has no 'e' to search for.
    // FloatToStrF and Str sort those out before they come here.
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(value));
    // d<point>ddddddddddddddddde+XXXX; the point follows the C library's locale.
    const char* e = std::strrchr(buffer, 'e');
    int count = 0;
    // Picks out the digits alone, so the point is skipped whatever character the locale gives it.
    for (const char* p = buffer; p < e && count < 18; ++p)
        if (IsDigit(*p))
            digits[count++] = *p;
    while (count < 18)
        digits[count++] = '0';
    int sign = 1;
    const char* p = e + 1;
    if (*p == '-' || *p == '+')
        sign = *p++ == '-' ? -1 : 1;
    int power = 0;
    while (IsDigit(*p))
        power = power * 10 + (*p++ - '0');
    // The C library writes d.ddd, while the exponent here belongs to 0.dddd, hence one more: 1.5
    // is printed with e+00 and gets exponent 1.
    exponent = sign * power + 1;
}

// Cuts the 18 digits to at most precision significant ones and at most decimals places after the
// point, whichever is fewer, and rounds by the first digit dropped.
DecimalForm Generate(Extended value, int precision, int decimals)
{
    DecimalForm form;
    if (value == 0)
        return form;
    char s[18];
    int e;
    Expand18(value, s, e);
    // 123.456 with 2 decimals has e = 3, so n = 5: "12345" is kept, the following 6 rounds it up,
    // and the result is 123.46.
    const long long n = std::min<long long>(static_cast<long long>(e) + decimals, precision);
    // Here the value is less than a tenth of the last place, so it cannot round up to it: 0.001
    // with 1 decimal gives n = -1 and zero.
    if (n < 0)
        return form;
    std::string kept;
    // All digits are kept; s[n] in the other branch would lie past the array.
    if (n >= 18) {
        kept.assign(s, 18);
    } else {
        kept.assign(s, static_cast<std::size_t>(n));
        if (s[n] >= '5') {
            int i = static_cast<int>(n) - 1;
            while (i >= 0 && kept[i] == '9')
                kept[i--] = '0';
            // The carry ran out at the front, or nothing was kept at all. 9.99 to two digits
            // becomes "1" with exponent 2, and 0.07 with 1 decimal, where n is 0, becomes 0.1.
            if (i < 0) {
                kept = "1";
                ++e;
            } else {
                ++kept[i];
            }
        }
    }
    while (!kept.empty() && kept.back() == '0')
        kept.pop_back();
    // A value rounded away to zero returns the empty form without its sign, so -0.04 with 1
    // decimal prints as "0.0".
    if (kept.empty())
        return form;
    form.negative = value < 0;
    form.digits = std::move(kept);
    form.exponent = e;
    return form;
}

// Trailing zeros were stripped from the form, so places past its end read as '0': 1200 is stored
// as "12" with exponent 4.
char DigitAt(const DecimalForm& form, int index)
{
    return index < static_cast<int>(form.digits.size()) ? form.digits[index] : '0';
}

std::string GeneralLayout(const DecimalForm& form, int precision)
{
    if (form.IsZero())
        return "0";
    const int e = form.exponent;
    const int count = static_cast<int>(form.digits.size());
    std::string text = form.negative ? "-" : "";
    // Plain notation covers this range of exponents only: 0.00012 has e = -3 and is written out,
    // 0.00001 has e = -4 and becomes "1E-5". At 15 digits, 10^15 has e = 16 and becomes "1E15".
    if (e >= -3 && e <= precision) {
        if (e > 0) {
            for (int i = 0; i < e; ++i)
                text += DigitAt(form, i);
            if (count > e) {
                text += DecimalSeparator();
                text.append(form.digits, static_cast<std::size_t>(e));
            }
        } else {
            text += '0';
            text += DecimalSeparator();
            text.append(static_cast<std::size_t>(-e), '0');
            text += form.digits;
        }
        return text;
    }
    text += form.digits[0];
    if (count > 1) {
        text += DecimalSeparator();
        text.append(form.digits, 1);
    }
    text += 'E';
    text += std::to_string(e - 1);
    return text;
}

// Minimum pads and does not cut: 5 with 2 gives "+05", -120 with 2 gives "-120".
std::string ExponentDigits(int exponent, int minimum)
{
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minimum)
        digits.insert(0, static_cast<std::size_t>(minimum - static_cast<int>(digits.size())), '0');
    return (exponent < 0 ? "-" : "+") + digits;
}

std::string ExponentLayout(const DecimalForm& form, int precision, int digits)
{
    // The zero form has no first digit to print, so its text is built apart, with two exponent
    // digits whatever digits asks for. Precision must be at least 1 here; FloatToStrF passes 2 or
    // more.
    if (form.IsZero())
        return "0" + std::string(1, DecimalSeparator()) + std::string(static_cast<std::size_t>(precision - 1), '0') +
               "E+00";
    std::string text = form.negative ? "-" : "";
    text += form.digits[0];
    text += DecimalSeparator();
    for (int i = 1; i < precision; ++i)
        text += DigitAt(form, i);
    text += 'E';
    text += ExponentDigits(form.exponent - 1, digits);
    return text;
}

std::string FixedLayout(const DecimalForm& form, int precision, int digits)
{
    const int e = form.exponent;
    // More integer digits than the precision would mean printing invented zeros, so such a number
    // goes to exponent notation: 100 at precision 2 becomes "1E2".
    if (!form.IsZero() && e > precision)
        return GeneralLayout(form, precision);
    std::string text = form.negative ? "-" : "";
    if (!form.IsZero() && e > 0) {
        for (int i = 0; i < e; ++i)
            text += DigitAt(form, i);
    } else {
        text += '0';
    }
    // A negative digits writes no fraction; Generate has then already rounded to the left of the
    // point, so 123 with -1 gives "120".
    const int decimals = std::min(digits, 18);
    if (decimals > 0) {
        text += DecimalSeparator();
        int written = 0;
        int next = 0;
        if (!form.IsZero()) {
            // A negative exponent means zeros right after the separator: 0.05 with 3 digits writes
            // one zero, then the 5, then one zero of padding, "0.050".
            if (e < 0) {
                const int zeros = std::min(-e, decimals);
                text.append(static_cast<std::size_t>(zeros), '0');
                written = zeros;
            } else {
                next = e;
            }
            for (; written < decimals && next < static_cast<int>(form.digits.size()); ++written)
                text += form.digits[next++];
        }
        text.append(static_cast<std::size_t>(decimals - written), '0');
    }
    return text;
}

std::string NonFiniteText(Extended value)
{
    // Tested first, because NaN compares false with 0 and would come out as "INF".
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

[[noreturn]] void RefuseFloat(const std::string& text)
{
    throw EConvertError("'" + text + "' is not a valid floating point value");
}

[[noreturn]] void RefuseInt(const std::string& text)
{
    throw EConvertError("'" + text + "' is not a valid integer value");
}

} // namespace

int HexDigit(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void SetDecimalSeparator(char separator)
{
    number_text_detail::decimalSeparator = separator;
}

// setlocale acts on the whole process, so call this while no other thread reads or formats numbers
// through the C library.
void ReadDecimalSeparatorFromLocale()
{
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because the next setlocale call may overwrite the string it returned.
    const std::string saved = current ? current : "C";
    if (std::setlocale(LC_NUMERIC, "")) {
        const std::lconv* conventions = std::localeconv();
        // The setting is a single char, so a separator of several bytes is passed over and the old
        // one stays.
        if (conventions->decimal_point && conventions->decimal_point[0] && !conventions->decimal_point[1])
            number_text_detail::decimalSeparator = conventions->decimal_point[0];
    }
    // Puts the C library's own number routines back to the locale they had.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

int Val(std::string_view text, Extended& value)
{
    bool strToFloatAlike;
    return Val(text, value, strToFloatAlike);
}

int Val(std::string_view text, Extended& value, bool& strToFloatAlike)
{
    strToFloatAlike = false;
    const std::size_t length = text.size();
    // The error position for a text that stops before it is complete, and for a value that
    // overflows.
    const int tooEarly = static_cast<int>(length) + 1;
    std::size_t pos = 0;
    while (pos < length && text[pos] == ' ')
        ++pos;
    Scan scan;
    if (pos < length && (text[pos] == '-' || text[pos] == '+'))
        scan.negative = text[pos++] == '-';
    if (pos == length)
        return tooEarly;
    ScanDigits(text, pos, scan.intBegin, scan.intEnd, scan.exact);
    scan.fracBegin = scan.fracEnd = pos;
    bool point = false;
    if (pos < length && text[pos] == '.') {
        point = true;
        ++pos;
        ScanDigits(text, pos, scan.fracBegin, scan.fracEnd, scan.exact);
    }
    std::size_t exponentDigits = 0;
    if (pos < length && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < length && (text[pos] == '-' || text[pos] == '+'))
            negativeExponent = text[pos++] == '-';
        if (pos == length)
            return tooEarly;
        if (!IsDigit(text[pos]))
            return static_cast<int>(pos) + 1;
        const std::size_t digitsBegin = pos;
        scan.exponent = ReadExponentDigits(text, pos, negativeExponent);
        // Counted as written, leading zeros included, so "1E0005" does not count as alike although
        // its value is plain.
        exponentDigits = pos - digitsBegin;
    }
    // No digit is demanded before this point: "." and "E5" both pass as 0. Anything left over is
    // reported by position, 3 for "12a".
    if (pos != length)
        return static_cast<int>(pos) + 1;
    const Extended result = ComposeValue(text, scan);
    if (!std::isfinite(result))
        return tooEarly;
    // Written only on success; a refused text leaves the caller's value as it was.
    value = Signed(scan, result);
    // StrToFloat takes the same form with its separator for the point, a digit or the
    // separator before any exponent, and reads up to three exponent digits in full.
    strToFloatAlike = DecimalSeparator() == '.' && (scan.intEnd > scan.intBegin || point) && exponentDigits <= 3;
    return 0;
}

bool ValAccepts(std::string_view text, Extended& value, bool& strToFloatAlike)
{
    return Val(text, value, strToFloatAlike) == 0;
}

bool ValAccepts(std::string_view text, Extended& value)
{
    return Val(text, value) == 0;
}

bool ValAccepts(std::string_view text)
{
    Extended value;
    return ValAccepts(text, value);
}

// Differs from Val in taking the program-wide separator and blanks at the end. Value is set only
// when the result is true.
bool TryStrToFloat(std::string_view text, Extended& value)
{
    const std::size_t length = text.size();
    std::size_t pos = 0;
    while (pos < length && text[pos] == ' ')
        ++pos;
    Scan scan;
    if (pos < length && (text[pos] == '-' || text[pos] == '+'))
        scan.negative = text[pos++] == '-';
    ScanDigits(text, pos, scan.intBegin, scan.intEnd, scan.exact);
    scan.fracBegin = scan.fracEnd = pos;
    bool separator = false;
    if (pos < length && text[pos] == DecimalSeparator()) {
        separator = true;
        ++pos;
        ScanDigits(text, pos, scan.fracBegin, scan.fracEnd, scan.exact);
    }
    if (scan.intBegin == scan.intEnd && !separator)
        return false;
    if (pos < length && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < length && (text[pos] == '-' || text[pos] == '+'))
            negativeExponent = text[pos++] == '-';
        // Without digits the exponent stays 0, so "1E" reads as 1, which Val refuses.
        long long exponent = 0;
        // Stops once the exponent reaches 500, which lets three digits through in every case and a
        // fourth only after a smaller start: "1E-4000" is read, "1E-5000" is refused by the test
        // below.
        while (pos < length && IsDigit(text[pos]) && exponent < 500)
            exponent = exponent * 10 + (text[pos++] - '0');
        if (pos < length && IsDigit(text[pos]))
            return false;
        scan.exponent = negativeExponent ? -exponent : exponent;
    }
    while (pos < length && text[pos] == ' ')
        ++pos;
    if (pos != length)
        return false;
    const Extended result = ComposeValue(text, scan);
    if (!std::isfinite(result))
        return false;
    value = Signed(scan, result);
    return true;
}

bool StrToFloatReadsAsVal(std::string_view text)
{
    Extended value;
    bool alike = false;
    return ValAccepts(text, value, alike) && alike;
}

Extended StrToFloat(std::string_view text)
{
    Extended value;
    if (!TryStrToFloat(text, value))
        RefuseFloat(std::string(text));
    return value;
}

Integer StrToInt(const std::string& text)
{
    const std::size_t length = text.size();
    std::size_t pos = 0;
    while (pos < length && text[pos] == ' ')
        ++pos;
    long long value = 0;
    bool hex = false;
    // The hexadecimal prefix is looked for before any sign, so "-$10" and "$-1" are both refused.
    if (pos < length && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
        hex = true;
        ++pos;
    } else if (pos + 1 < length && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        hex = true;
        pos += 2;
    }
    constexpr long long Limit = 2147483648LL;
    if (hex) {
        if (pos == length)
            RefuseInt(text);
        for (; pos < length; ++pos) {
            const int digit = HexDigit(text[pos]);
            if (digit < 0)
                RefuseInt(text);
            value = value * 16 + digit;
            // Checked after each digit, so value cannot overflow, and $80000000 and up are refused
            // instead of turning negative.
            if (value >= Limit)
                RefuseInt(text);
        }
        return static_cast<Integer>(value);
    }
    bool negative = false;
    if (pos < length && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    if (pos == length)
        RefuseInt(text);
    for (; pos < length; ++pos) {
        if (!IsDigit(text[pos]))
            RefuseInt(text);
        value = value * 10 + (text[pos] - '0');
        // Lets 2147483648 itself pass, because "-2147483648" is valid; without the minus sign the
        // last test refuses it.
        if (value > Limit)
            RefuseInt(text);
    }
    if (negative)
        value = -value;
    if (value >= Limit)
        RefuseInt(text);
    return static_cast<Integer>(value);
}

std::string IntToStr(Int64 value)
{
    return std::to_string(value);
}

std::string FloatToStrF(Extended value, TFloatFormat format, int precision, int digits)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    // Expand18 has no more than 18 digits to give, and ExponentLayout relies on at least one digit
    // after the separator.
    precision = std::clamp(precision, 2, 18);
    // Outside fixed format the large number makes precision alone decide, even for the smallest
    // exponents of Extended.
    const int decimals = format == ffFixed ? digits : 9999;
    const DecimalForm form = Generate(value, precision, decimals);
    switch (format) {
    case ffExponent: return ExponentLayout(form, precision, digits);
    case ffFixed: return FixedLayout(form, precision, digits);
    case ffGeneral: break;
    }
    return GeneralLayout(form, precision);
}

std::string FloatToStr(Extended value)
{
    return FloatToStrF(value, ffGeneral, 15, 0);
}

std::string Str(Extended value, int width)
{
    // The other 8 characters are the sign place, the point, 'E', the exponent's sign and its four
    // digits. 1.5 at width 10 keeps 2 digits and gives " 1.5E+0000".
    const int significant = std::clamp(width - 8, 2, 18);
    std::string text;
    if (!std::isfinite(value)) {
        text = NonFiniteText(value);
    } else {
        std::string kept(static_cast<std::size_t>(significant), '0');
        int power = 0;
        if (value != 0) {
            char s[18];
            int e;
            Expand18(value, s, e);
            kept.assign(s, static_cast<std::size_t>(significant));
            if (significant < 18 && s[significant] >= '5') {
                int i = significant - 1;
                while (i >= 0 && kept[i] == '9')
                    kept[i--] = '0';
                // All kept digits were nines and are now zeros, so a leading 1 completes the carry
                // and the length stays: 9.96 at width 10 becomes " 1.0E+0001".
                if (i < 0) {
                    kept[0] = '1';
                    ++e;
                } else {
                    ++kept[i];
                }
            }
            power = e - 1;
        }
        text = value < 0 ? "-" : " ";
        text += kept[0];
        text += '.';
        text.append(kept, 1);
        text += 'E';
        text += ExponentDigits(power, 4);
    }
    // Pads on the left only; a text longer than width is left whole.
    if (width > static_cast<int>(text.size()))
        text.insert(0, static_cast<std::size_t>(width - static_cast<int>(text.size())), ' ');
    return text;
}

Int64 Round(Extended value)
{
    constexpr Extended Limit = 9223372036854775808.0L;
    // rint may raise the inexact flag, which nothing tests; it rounds as nearbyint does.
    const Extended rounded = std::rint(value);
    // Written as a negated range test so that NaN, which fails both comparisons, is thrown out
    // too. -2^63 is allowed, 2^63 is not.
    if (!(rounded >= -Limit && rounded < Limit))
        throw EInvalidOp();
    // A whole number in range: the conversion in the rounding mode gives it as it stands.
    return std::llrint(rounded);
}

Int64 Trunc(Extended value)
{
    constexpr Extended Limit = 9223372036854775808.0L;
    const Extended truncated = std::trunc(value);
    if (!(truncated >= -Limit && truncated < Limit))
        throw EInvalidOp();
    return static_cast<Int64>(truncated);
}

// Keeps the sign of the value: -2.75 gives -0.75, and Int then gives -2.
Extended Frac(Extended value)
{
    return value - std::trunc(value);
}

Extended Int(Extended value)
{
    return value - Frac(value);
}
