/*
 * Checks the registry calls against a hive kept as a text file. The fixture writes the machine
 * hive before each test, and the tests then open keys and query values through the same calls a
 * program would use. One parameterized suite covers which keys open, told apart by their default
 * values, and another covers what a query reports in code, type, size and buffer. The remaining
 * tests cover a foreign handle and a hive file that cannot be read.
 */
#include "RegistryFixture.h"

#include "platform/WinErrors.h"
#include "platform/WinRegistry.h"
#include "tests/support/Unprivileged.h"

#include <sys/stat.h>

namespace {

using namespace std::string_literals;

// SOFTWARE has no section of its own and exists only as the parent of Orvik, yet it must open.
// Backslashes are escaped once for C++ and once for the file, so the stored default value is
// C:\Orvik. The bytes of Expand are "%A%" and its NUL.
const std::string MachineHive = "REGEDIT4\n\n"
                                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvik]\n"
                                "@=\"C:\\\\Orvik\"\n"
                                "\"Count\"=dword:00000007\n"
                                "\"Expand\"=hex(2):25,41,25,00\n\n"
                                "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvik\\Lumistrel]\n"
                                "@=\"Lumistrel\"\n";

class WinRegistry : public RegistryTest {
protected:
    // Writes no hive for the current user, which is why the same path below HKEY_CURRENT_USER is
    // expected to be missing.
    void SetUp() override { WriteWholeFile(HiveFile("HKEY_LOCAL_MACHINE"), MachineHive); }
};

// The default value of an opened key, as text, to tell which key it is.
std::string DefaultText(HKEY key)
{
    // The array is zeroed and one byte is held back from the size, so the text ends in a NUL even
    // if the stored data had none.
    char text[64] = {};
    DWORD size = sizeof text - 1;
    const LONG code = RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<LPBYTE>(text), &size);
    // A key can be open and still have no default value. The code in the text keeps this apart
    // from a failed open: "opened, default value: 2" against "failed with 2".
    return code == ERROR_SUCCESS ? "opened " + std::string(text) : "opened, default value: " + std::to_string(code);
}

struct OpenCase {
    const char* name;
    PredefinedKey root;
    // Opened first, and the key that SubKey is below; nothing: the root.
    std::optional<std::string> first;
    // Null and "" both mean the parent key itself, so the pointer is passed on as it is.
    const char* subKey;
    std::string outcome;
};

void PrintTo(const OpenCase& c, std::ostream* out)
{
    *out << c.name;
}

class RegOpenKey : public WinRegistry, public testing::WithParamInterface<OpenCase> {};

TEST_P(RegOpenKey, OpensTheKeysThatExist)
{
    const OpenCase& c = GetParam();
    // Stays the predefined root unless the row names a first key, whose handle then replaces it.
    HKEY parent = c.root;
    if (c.first) {
        ASSERT_EQ(RegOpenKeyExA(c.root, c.first->c_str(), 0, KEY_READ, &parent), ERROR_SUCCESS);
    }
    // Starts as a non-null address that is no key. If it began as null, the check after a failed
    // open would pass even when the call had not touched it.
    HKEY key = reinterpret_cast<HKEY>(&parent);
    const LONG code = RegOpenKeyExA(parent, c.subKey, 0, KEY_READ, &key);
    if (code != ERROR_SUCCESS) {
        EXPECT_EQ(key, nullptr) << "a failed open leaves no handle";
        EXPECT_EQ("failed with " + std::to_string(code), c.outcome);
    } else {
        EXPECT_EQ(DefaultText(key), c.outcome);
    }
}

// The rows' names become part of the test names, so they may hold only letters, digits and
// underscores, and no two may be alike.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegOpenKey,
    testing::Values(OpenCase{"KeyNamesInAnotherCase", HKEY_LOCAL_MACHINE, {}, "software\\ORVIK", "opened C:\\Orvik"},
                    OpenCase{"KeyTwoLevelsDown", HKEY_LOCAL_MACHINE, {}, "SOFTWARE\\Orvik\\Lumistrel",
                             "opened Lumistrel"},
                    OpenCase{"SubkeyOfAnOpenedKey", HKEY_LOCAL_MACHINE, "SOFTWARE", "orvik\\lumistrel",
                             "opened Lumistrel"},
                    OpenCase{"NullSubkeyIsTheKeyItself", HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvik", nullptr,
                             "opened C:\\Orvik"},
                    OpenCase{"EmptySubkeyIsTheKeyItself", HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvik", "",
                             "opened C:\\Orvik"},
                    OpenCase{"RootWithoutDefaultValue", HKEY_LOCAL_MACHINE, {}, nullptr,
                             "opened, default value: 2"},
                    OpenCase{"MissingKey", HKEY_LOCAL_MACHINE, {}, "SOFTWARE\\None", "failed with 2"},
                    OpenCase{"MissingKeyBelowAMissingKey", HKEY_LOCAL_MACHINE, {}, "None\\Orvik", "failed with 2"},
                    OpenCase{"AnotherRootIsAnotherHive", HKEY_CURRENT_USER, {}, "SOFTWARE\\Orvik", "failed with 2"}),
    [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// A type no row expects from a stored value; finding it afterwards proves that the call left the
// type alone, as it must for a missing value.
constexpr DWORD UntouchedType = 0xDEAD;

struct QueryCase {
    const char* name;
    const char* value;
    // Room in the buffer; nothing: no buffer, the size alone is asked for.
    std::optional<DWORD> room;
    LONG code;
    DWORD type;
    // What the size holds after the call: the stored length on success and when the buffer is too
    // small, but the caller's own number when the value is missing.
    DWORD size;
    // The buffer after the call, "#" where nothing was written.
    std::string data;
};

void PrintTo(const QueryCase& c, std::ostream* out)
{
    *out << c.name;
}

class RegQueryValue : public WinRegistry, public testing::WithParamInterface<QueryCase> {};

TEST_P(RegQueryValue, ReportsTheValueAsStored)
{
    const QueryCase& c = GetParam();
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvik", 0, KEY_READ, &key), ERROR_SUCCESS);
    // One guard character follows the room. Without any room the buffer is the guard alone, and
    // the call gets a null pointer.
    std::string buffer(c.room.value_or(0), '#');
    buffer += '!';
    DWORD type = UntouchedType;
    // Goes in as the room and comes out as the data's size: room 8 for the 9 bytes of "C:\Orvik"
    // and its NUL gives ERROR_MORE_DATA and 9.
    DWORD size = c.room.value_or(0);
    const LONG code = RegQueryValueExA(key, c.value, nullptr, &type, c.room ? reinterpret_cast<LPBYTE>(buffer.data()) : nullptr,
                                       &size);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(buffer.back(), '!') << "written past the buffer";
    // Drops the guard, so that the rest has exactly the room's length. With room for 12, the 9
    // stored bytes are followed by three "#".
    buffer.pop_back();
    EXPECT_EQ(buffer, c.data);
}

// The s suffix keeps NULs inside the expected data; a plain literal would be cut at the first one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegQueryValue,
    testing::Values(QueryCase{"DefaultValueByNullName", nullptr, 12, ERROR_SUCCESS, REG_SZ, 9, "C:\\Orvik\0###"s},
                    QueryCase{"DefaultValueByEmptyName", "", 12, ERROR_SUCCESS, REG_SZ, 9, "C:\\Orvik\0###"s},
                    QueryCase{"NameInAnotherCase", "count", 4, ERROR_SUCCESS, REG_DWORD, 4, "\x07\0\0\0"s},
                    QueryCase{"TypeReportedNotChecked", "EXPAND", 4, ERROR_SUCCESS, REG_EXPAND_SZ, 4, "%A%\0"s},
                    QueryCase{"DataThatFitsExactly", nullptr, 9, ERROR_SUCCESS, REG_SZ, 9, "C:\\Orvik\0"s},
                    QueryCase{"DataOneByteLongerThanTheBuffer", nullptr, 8, ERROR_MORE_DATA, REG_SZ, 9, "########"},
                    QueryCase{"SizeAloneWithoutABuffer", nullptr, {}, ERROR_SUCCESS, REG_SZ, 9, ""},
                    QueryCase{"MissingValue", "None", 4, ERROR_FILE_NOT_FOUND, UntouchedType, 4, "####"}),
    [](const testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

TEST_F(WinRegistry, AHandleThatNoCallGaveIsRefused)
{
    // The address of a local variable is not null, so a mere null check in the calls would not be
    // enough to refuse it.
    int notAKey = 0;
    const HKEY key = reinterpret_cast<HKEY>(&notAKey);
    HKEY opened = nullptr;
    DWORD size = 0;
    EXPECT_EQ(RegOpenKeyExA(key, "SOFTWARE", 0, KEY_READ, &opened), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
}

// A store that fails is a result, not an error that escapes the call.
TEST_F(WinRegistry, AHiveThatCannotBeReadIsAResult)
{
    // Lets the unprivileged user reach the folder, so that the hive's own mode is what stops the
    // read.
    const FolderMode reachable(dir.Path(), 0755);
    // Mode 0 does not hold back a privileged user, hence the open below runs unprivileged. The
    // code travels back as text and is compared out here.
    chmod(HiveFile("HKEY_LOCAL_MACHINE").c_str(), 0);
    EXPECT_EQ(RunUnprivileged(dir.Path(),
                              [] {
                                  HKEY key = nullptr;
                                  return std::to_string(
                                      RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvik", 0, KEY_READ, &key));
                              }),
              std::to_string(ERROR_REGISTRY_IO_FAILED));
}

} // namespace
