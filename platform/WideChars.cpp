/*
 * Converts text one character at a time, with no multi-byte decoding.
 */
#include "WideChars.h"

WCHAR* StringToWideChar(const std::string& source, WCHAR* dest, int destSize)
{
    if (destSize <= 0)
        return dest;
    std::size_t written = 0;
    if (source.size() < static_cast<std::size_t>(destSize)) {
        // The unsigned cast keeps a byte such as 0xE9 from widening to 0xFFE9 where char is
        // signed.
        for (char c : source)
            dest[written++] = static_cast<unsigned char>(c);
    }
    dest[written] = 0;
    return dest;
}

std::string WideCharToString(const WCHAR* source)
{
    std::string text;
    for (; *source; ++source)
        text += *source <= 0xFF ? static_cast<char>(*source) : '?';
    return text;
}
