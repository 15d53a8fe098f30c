#pragma once

#include <string>

// The run-time library's conversions between the 8-bit texts of the system's code page
// (Latin-1, as everywhere in the program) and UTF-16, in the system's character type for it
// (WCHAR).

// Writes Source into Dest, which holds DestSize characters, and ends it with a NUL. A Source
// longer than DestSize - 1 characters does not fit and gives the empty text. Returns Dest.
template <class WideChar>
WideChar* StringToWideChar(const std::string& source, WideChar* dest, int destSize)
{
    if (destSize <= 0)
        return dest;
    std::size_t written = 0;
    if (source.size() < static_cast<std::size_t>(destSize)) {
        for (char c : source)
            dest[written++] = static_cast<unsigned char>(c);
    }
    dest[written] = 0;
    return dest;
}

// The 8-bit text of a NUL-terminated UTF-16 text; a character the code page lacks becomes "?".
template <class WideChar>
std::string WideCharToString(const WideChar* source)
{
    std::string text;
    for (; *source; ++source)
        text += *source <= 0xFF ? static_cast<char>(*source) : '?';
    return text;
}
