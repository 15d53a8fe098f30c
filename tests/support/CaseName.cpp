#include "CaseName.h"

namespace {

bool IsAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::string CaseName(std::string_view text)
{
    std::string name;
    bool gap = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string_view word(&text[i], 1);
        const bool number = i + 1 < text.size() && ((text[i + 1] >= '0' && text[i + 1] <= '9') || text[i + 1] == '.');
        const bool sign = (c == '-' || c == '+') && number && (i == 0 || !IsAlnum(text[i - 1]));
        if (sign)
            word = c == '-' ? "minus" : "plus";
        else if (!IsAlnum(c)) {
            gap = true;
            continue;
        }
        if (gap && !name.empty())
            name += '_';
        gap = false;
        name += word;
    }
    return name;
}
