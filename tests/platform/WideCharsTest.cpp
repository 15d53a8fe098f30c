/*
 * Checks the conversions between 8-bit text and UTF-16 in both directions: StringToWideChar into a
 * buffer of given size, and WideCharToString back to a string.
 */
#include "platform/WideChars.h"
#include "platform/WinApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ToWideCase {
    const char* name;
    std::string source;
    // Counts the closing NUL: 259 characters fill a buffer of 260.
    int destSize;
    std::u16string wide;
};

TEST(StringToWideChar, FitsOrGivesTheEmptyText)
{
    // A text that does not fit is not cut short: "abc" needs 4 places, so a buffer of 3 receives
    // the empty text.
    const std::vector<ToWideCase> cases = {
        {"short text", "C:\\Orvik", MAX_PATH, u"C:\\Orvik"},
        {"empty text", "", MAX_PATH, u""},
        {"259 characters fit", std::string(259, 'a'), MAX_PATH, std::u16string(259, u'a')},
        {"260 characters do not", std::string(260, 'a'), MAX_PATH, u""},
        {"room for the NUL alone", "", 1, u""},
        {"one character too many for a small buffer", "abc", 3, u""},
        {"Latin-1 letters", "Caf\xe9 \xff", MAX_PATH, u"Caf\u00e9 \u00ff"},
    };
    for (const ToWideCase& c : cases) {
        // One element more than the function is told of; its # must survive. Filling with # also
        // shows that the closing NUL was really written.
        std::vector<char16_t> buffer(static_cast<std::size_t>(c.destSize) + 1, u'#');
        EXPECT_EQ(StringToWideChar(c.source, buffer.data(), c.destSize), buffer.data()) << c.name;
        EXPECT_EQ(std::u16string(buffer.data()), c.wide) << c.name;
        EXPECT_EQ(buffer.back(), u'#') << c.name << ": written past the buffer";
    }
}

struct ToStringCase {
    const char* name;
    std::u16string wide;
    std::string text;
};

TEST(WideCharToString, LatinOneOrQuestionMark)
{
    // Code units up to 0xFF keep their value; each one above becomes a single question mark.
    const std::vector<ToStringCase> cases = {
        {"plain path", u"C:\\Orvik\\Lumistrel.lnk", "C:\\Orvik\\Lumistrel.lnk"},
        {"empty text", u"", ""},
        {"Latin-1 letters", u"Caf\u00e9\u00ff", "Caf\xe9\xff"},
        {"beyond Latin-1", u"\u0100\u20ac", "??"},
    };
    for (const ToStringCase& c : cases)
        EXPECT_EQ(WideCharToString(c.wide.c_str()), c.text) << c.name;
}

} // namespace
