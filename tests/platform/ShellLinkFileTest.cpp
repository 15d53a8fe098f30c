/*
 * Checks the bytes ShellLinkFileBytes makes for a shell link, first against a layout spelled out
 * by hand, then by reading them back. Hex and Utf16Le build the hand-made bytes. The table of
 * WriterCase goes through ShellLinkFileBytes and ReadShellLink, and the fields that come out must
 * equal those from ExpectedShellLink. The last test passes a working folder one character too long
 * and wants an empty result.
 */
#include "platform/ShellLinkFile.h"
#include "tests/support/ShellLinkExpected.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// Bytes written as pairs of hexadecimal digits, blanks between them.
std::string Hex(const std::string& digits)
{
    std::string bytes;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (std::isspace(static_cast<unsigned char>(digits[i])))
            continue;
        // The two digits of a pair must touch: "4C" gives the byte 0x4C, and the extra step of i
        // below passes the second digit.
        bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
        ++i;
    }
    return bytes;
}

// Each character gets a zero high byte, so the 8 characters of C:\Orvik become 16 bytes.
std::string Utf16Le(const std::string& ascii)
{
    std::string bytes;
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

TEST(ShellLinkFileBytes, ProgramLinkByteForByte)
{
    // The three times differ, so swapped fields would show. Each is stored lowest byte first:
    // 0x01C4334D12345678 becomes 78563412 4D33C401.
    const ShellLinkContents link = {"C:\\Orvik\\Lumistrel.exe", "C:\\Orvik",
                                    {0x20, 0x01C4334D12345678, 0x01C4334E9ABCDEF0, 0x01C4334F00112233, 0x0004F5A1}};
    // The LinkInfo offsets add up: 0x1C + 0x11 = 0x2D for the path, whose 22 characters and NUL
    // end at 0x44; the NUL of the empty suffix makes the size 0x45.
    const std::string expected =
        // Header: size, the shell-link class, HasLinkInfo | HasWorkingDir | IsUnicode, the archive attribute,
        // creation, access and write times, size, icon 0, SW_SHOWNORMAL, no hot key, reserved.
        Hex("4C000000 01140200 00000000 C0000000 00000046 92000000 20000000"
            "78563412 4D33C401 F0DEBC9A 4E33C401 33221100 4F33C401 A1F50400"
            "00000000 01000000 0000 0000 00000000 00000000") +
        // LinkInfo: size, header size, VolumeIDAndLocalBasePath, VolumeID at 0x1C, LocalBasePath at 0x2D,
        // no network link, CommonPathSuffix at 0x44; VolumeID: size, DRIVE_FIXED, serial 0, label at 0x10.
        Hex("45000000 1C000000 01000000 1C000000 2D000000 00000000 44000000"
            "11000000 03000000 00000000 10000000 00") +
        std::string("C:\\Orvik\\Lumistrel.exe") + Hex("00 00") +
        // WORKING_DIR: 8 characters in UTF-16, then the terminal block.
        Hex("0800") + Utf16Le("C:\\Orvik") + Hex("00000000");
    EXPECT_EQ(ShellLinkFileBytes(link), expected);
}

struct WriterCase {
    const char* name;
    ShellLinkContents link;
    ShellLinkFields fields;
};

TEST(ShellLinkFileBytes, ReadBackWhole)
{
    const LinkTargetData program = {0x20, 127283008891234567, 126859502457654321, 127283008891234567, 1234};
    const ExpectedTarget programFields = {0x20, 127283008891234567, 126859502457654321, 127283008891234567, 1234};
    const std::string startMenu = "C:\\Documents and Settings\\All Users\\Start Menu\\Programs\\Orvik Graphics\\";
    const std::vector<WriterCase> cases = {
        {"program", {"C:\\Orvik\\Lumistrel.exe", "C:\\Orvik", program},
         ExpectedShellLink("C:\\Orvik\\Lumistrel.exe", "C:\\Orvik", programFields)},
        {"target found nowhere", {"C:\\Orvik\\Gone.txt", "C:\\Orvik", {}}, ExpectedShellLink("C:\\Orvik\\Gone.txt", "C:\\Orvik", {})},
        {"read-only folder as target", {startMenu, "C:\\", {0x11, 5, 6, 7, 0}},
         ExpectedShellLink(startMenu, "C:\\", {0x11, 5, 6, 7, 0})},
        {"size of 4 GiB and more keeps its low 32 bits", {"D:\\big.dat", "D:\\", {0x20, 1, 2, 3, 0x123456789}},
         ExpectedShellLink("D:\\big.dat", "D:\\", {0x20, 1, 2, 3, 0x23456789})},
        {"no working folder", {"C:\\Orvik\\Lumistrel.exe", "", program}, ExpectedShellLink("C:\\Orvik\\Lumistrel.exe", "", programFields)},
        {"no target", {"", "C:\\Orvik", {}}, ExpectedShellLink("", "C:\\Orvik", {})},
        {"Latin-1 texts", {"C:\\Caf\xe9\\Lumistrel.exe", "C:\\Caf\xe9 \xff", program},
         ExpectedShellLink("C:\\Caf\xe9\\Lumistrel.exe", "C:\\Caf\xe9 \xff", programFields)},
        {"working folder of 65535 characters", {"C:\\a", std::string(65535, 'w'), {}},
         ExpectedShellLink("C:\\a", std::string(65535, 'w'), {})},
    };
    for (const WriterCase& c : cases) {
        const std::optional<std::string> bytes = ShellLinkFileBytes(c.link);
        // Leaves the test at once, because the empty optional must not be dereferenced below.
        ASSERT_TRUE(bytes) << c.name;
        // An exception from the reader becomes a failure with the case's name, and the remaining
        // cases still run.
        try {
            EXPECT_EQ(ReadShellLink(*bytes), c.fields) << c.name;
        } catch (const std::exception& error) {
            ADD_FAILURE() << c.name << ": " << error.what();
        }
    }
}

TEST(ShellLinkFileBytes, WorkingFolderPastTheFormatGivesNothing)
{
    // The character count is stored in two bytes, so 65535 is the most it can hold; 65536 is
    // 0x10000.
    EXPECT_FALSE(ShellLinkFileBytes({"C:\\a", std::string(65536, 'w'), {}}));
}

} // namespace
