/*
 * Runs tables of cases through the helpers behind the installer's shortcuts: two searches for the
 * last occurrence of a text, the derivation of a link's file name, and the check that turns an OLE
 * result into an exception. Each test loops over its own table and adds the case's name to a
 * failure, so one wrong case does not hide the rest. The tests share nothing but the thread's last
 * error, which the final one sets and puts back.
 */
#include "platform/WinErrors.h"
#include "setup/ShellLinkUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Positions count from 1, and 0 means that nothing was found.
struct LastPosCase {
    const char* name;
    std::string sub;
    std::string s;
    int position;
};

TEST(LastPos, Positions)
{
    // Overlapping occurrences count: "aa" occurs in "aaa" at 1 and at 2, so the answer is 2. In
    // the last case the s suffix keeps the NUL inside the text; the "b" behind it must not be
    // found.
    const std::vector<LastPosCase> cases = {
        {"last of several", ".", "a.b.c", 4},
        {"at the first position", ".", ".abc", 1},
        {"at the last position", "c", "abc", 3},
        {"the whole text", "abc", "abc", 1},
        {"empty substring", "", "abc", 0},
        {"both empty", "", "", 0},
        {"longer than the text", "abcd", "abc", 0},
        {"not there", "x", "abc", 0},
        {"letter case counts", "A", "abc", 0},
        {"overlapping occurrences", "aa", "aaa", 2},
        {"last backslash of a path", "\\", "C:\\Orvik\\Lumistrel.exe", 9},
        {"8-bit character", "\xe9", "caf\xe9 caf\xe9s", 9},
        {"text ends at its NUL", "b", "a\0b"s, 0},
    };
    for (const LastPosCase& c : cases)
        EXPECT_EQ(LastPos(c.sub, c.s), c.position) << c.name;
}

// Offsets count from 0, unlike the positions of LastPos, so a match at the very start is 0 and not
// a miss.
struct StrLastPosCase {
    const char* name;
    const char* str;
    const char* subStr;
    int offset; // -1: nullptr
};

TEST(StrLastPos, PointsIntoStr)
{
    const std::vector<StrLastPosCase> cases = {
        {"last of several", "a.b.c", ".", 3},
        {"first character", ".abc", ".", 0},
        {"whole text", "abc", "abc", 0},
        {"Str nullptr", nullptr, "a", -1},
        {"SubStr nullptr", "abc", nullptr, -1},
        {"both nullptr", nullptr, nullptr, -1},
        {"empty SubStr", "abc", "", -1},
        {"empty Str", "", "a", -1},
        {"longer SubStr", "ab", "abc", -1},
        {"prefix of SubStr at the end", "xab", "abc", -1},
    };
    for (const StrLastPosCase& c : cases) {
        const char* found = StrLastPos(c.str, c.subStr);
        // The cases without a match are kept apart because an offset can only be added to a real
        // str. In the other branch the pointers themselves are compared, so the result must point
        // into str and not at an equal text elsewhere.
        if (c.offset < 0)
            EXPECT_EQ(found, nullptr) << c.name;
        else
            EXPECT_EQ(found, c.str + c.offset) << c.name;
    }
}

// newExt is given without its dot. The result has the dot even when newExt is empty, as in
// "Readme.".
struct ReplaceFileExtCase {
    const char* name;
    std::string path;
    std::string newExt;
    std::string result;
};

TEST(ReplaceFileExt, NameWithTheNewExtension)
{
    // The folder is dropped as well as the old extension. A backslash or a drive's colon ends the
    // folder part, and only a dot after it starts an extension, so "C:\Orvik.1\Readme" keeps its
    // whole name. In ".profile" the whole name is the extension, which leaves just ".lnk".
    const std::vector<ReplaceFileExtCase> cases = {
        {"text file in a folder", "C:\\Orvik\\Graph Readme.txt", "lnk", "Graph Readme.lnk"},
        {"program", "C:\\Orvik\\Lumistrel.exe", "lnk", "Lumistrel.lnk"},
        {"no extension", "C:\\Orvik\\Readme", "lnk", "Readme.lnk"},
        {"only the last extension goes", "a.b.txt", "lnk", "a.b.lnk"},
        {"dot in a folder does not count", "C:\\Orvik.1\\Readme", "lnk", "Readme.lnk"},
        {"name after the drive", "C:Readme.txt", "lnk", "Readme.lnk"},
        {"name beginning with a dot", "C:\\.profile", "lnk", ".lnk"},
        {"name ending in a dot", "C:\\name.", "lnk", "name.lnk"},
        {"folder without a name", "C:\\Orvik\\", "lnk", ".lnk"},
        {"empty path", "", "lnk", ".lnk"},
        {"slash is no separator", "a/b.txt", "lnk", "a/b.lnk"},
        {"empty extension", "C:\\Orvik\\Readme.txt", "", "Readme."},
    };
    for (const ReplaceFileExtCase& c : cases)
        EXPECT_EQ(ReplaceFileExt(c.path, c.newExt), c.result) << c.name;
}

struct CheckCase {
    const char* name;
    HRESULT result;
    DWORD lastError;
    std::string message; // empty: no error
};

TEST(CheckOleResult, RaisesForAllButS_OK)
{
    // Both numbers are written as unsigned hex without padding: -1 appears as $FFFFFFFF and
    // 0x00000ABC as $ABC. Every result but S_OK raises, even S_FALSE and positive values that COM
    // counts as success.
    const std::vector<CheckCase> cases = {
        {"S_OK passes", S_OK, 0, ""},
        {"S_OK passes whatever the last error", S_OK, 5, ""},
        {"S_FALSE raises", S_FALSE, 0, "OLE function call failed. HResult is $1. GetLastError is $0"},
        {"E_FAIL", E_FAIL, 0, "OLE function call failed. HResult is $80004005. GetLastError is $0"},
        {"CO_E_NOTINITIALIZED", CO_E_NOTINITIALIZED, 0, "OLE function call failed. HResult is $800401F0. GetLastError is $0"},
        {"last error in upper case", E_FAIL, 0xB7, "OLE function call failed. HResult is $80004005. GetLastError is $B7"},
        {"no leading zeros", 0x00000ABC, 0x0000000C, "OLE function call failed. HResult is $ABC. GetLastError is $C"},
        {"largest positive", 0x7FFFFFFF, 0x10000, "OLE function call failed. HResult is $7FFFFFFF. GetLastError is $10000"},
        {"all bits", -1, 0xFFFFFFFF, "OLE function call failed. HResult is $FFFFFFFF. GetLastError is $FFFFFFFF"},
    };
    for (const CheckCase& c : cases) {
        // Set right before the call, because the message quotes the last error.
        SetLastError(c.lastError);
        std::string message;
        // A call that raises nothing leaves message empty, which is how the table marks a pass. An
        // exception of another type is not caught here and fails the test.
        try {
            CheckOleResult(c.result);
        } catch (const EShellOleError& error) {
            message = error.Message();
        }
        EXPECT_EQ(message, c.message) << c.name;
    }
    // Keeps the last case's 0xFFFFFFFF from being seen by later tests in the same process.
    SetLastError(ERROR_SUCCESS);
}

} // namespace
