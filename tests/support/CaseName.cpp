/*
 * Turns a free description into a test name in one pass, remembering skipped characters as a gap.
 */
#include "CaseName.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetterOrDigit(char c)
{
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::string CaseName(std::string_view text)
{
    std::string name;
    bool gap = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool beforeNumber = i + 1 < text.size() && (IsDigit(text[i + 1]) || text[i + 1] == '.');
        // A sign counts only before a digit or a dot and not right after a letter or digit, so
        // "a-1" becomes a_1 while "a -1" becomes a_minus1.
        const bool sign = (c == '-' || c == '+') && beforeNumber && (i == 0 || !IsLetterOrDigit(text[i - 1]));
        if (!sign && !IsLetterOrDigit(c)) {
            gap = true;
            continue;
        }
        if (gap && !name.empty())
            name += '_';
        gap = false;
        if (sign)
            name += c == '-' ? "minus" : "plus";
        else
            name += c;
    }
    return name;
}
