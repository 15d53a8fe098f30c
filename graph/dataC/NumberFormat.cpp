/*
 * Turns numbers into short texts. FormatNumber and FormatCellNumber share one path and differ in
 * the separator: zero, very small or large values and whole values each have a form of their own,
 * and the rest is fixed text cut to width and trimmed. FormatExpLabel stands apart, with two
 * decimals and an exponent.
 */
#include "NumberFormat.h"

#include "platform/NumberText.h"

#include <cmath>

namespace {

// FloatToStrF's fixed text with Separator in place of the locale's: the separator is the first
// character after the sign that is not a digit.
std::string FixedText(Extended value, char separator)
{
    std::string text = FloatToStrF(value, ffFixed, 12, 12);
    if (separator != DecimalSeparator()) {
        const std::size_t at = text.find_first_not_of("0123456789", text[0] == '-' ? 1 : 0);
        if (at != std::string::npos)
            text[at] = separator;
    }
    return text;
}

std::string FormatNumberWith(Extended value, int width, char separator)
{
    if (value == 0)
        return "0";
    const Extended magnitude = std::fabs(value);
    if (magnitude <= 2E-9L || magnitude >= 2E9L) {
        std::string text = Str(value, width);
        if (!text.empty() && text[0] == ' ')
            text.erase(0, 1);
        return text;
    }
    if (Frac(value) == 0)
        return IntToStr(Round(value));

    std::string text = FixedText(value, separator);
    std::size_t point = text.find('.');
    if (point == std::string::npos)
        point = text.find(',');
    // 1-based position of the separator, 0 when there is none.
    const int p = point == std::string::npos ? 0 : static_cast<int>(point) + 1;
    // The cut drops digits without rounding. With width 12, 0.250000000000 becomes 0.2500000000,
    // then 0.25 and finally .25; a whole part longer than width stays complete.
    if (width > p)
        text.resize(std::min(text.size(), static_cast<std::size_t>(width)));
    else
        text.resize(static_cast<std::size_t>(p - 1));
    if (p > 0)
        while (!text.empty() && text.back() == '0' && static_cast<int>(text.size()) > p)
            text.pop_back();
    // With width 12, 123456.0000001 has lost all its decimals by here, so the bare separator goes
    // too.
    if (static_cast<int>(text.size()) == p)
        text.pop_back();
    if (!text.empty() && text[0] == '0')
        text.erase(0, 1);
    if (text.size() >= 2 && text[0] == '-' && text[1] == '0')
        text.erase(1, 1);
    return text;
}

} // namespace

std::string FormatNumber(Extended value, int width)
{
    return FormatNumberWith(value, width, DecimalSeparator());
}

std::string FormatCellNumber(Extended value, int width)
{
    return FormatNumberWith(value, width, '.');
}

std::string FormatExpLabel(Extended value)
{
    if (value == 0)
        return "0";
    const std::string text = FloatToStrF(value, ffExponent, 6, 2);
    const std::size_t e = text.find('E');
    // One more character for the minus sign; 12378 gives 1.23780E+04 and so 1.23E+04, cut and not
    // rounded.
    const std::size_t lead = value < 0 ? 5 : 4;
    return text.substr(0, lead) + "E" + (e == std::string::npos ? std::string() : text.substr(e + 1));
}
