// The registry object on the system's registry, and the hive text of this machine's store
// imported by the system's registry editor.
#include "platform/Registry.h"
#include "platform/RegistryText.h"
#include "platform/WinApi.h"
#include "tests/support/CaseName.h"
#include "tests/windows/WinTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

using namespace std::string_literals;
using case_name::PrintTo;

// Has no leading backslash, as the system's calls want it; the calls on TRegistry put one in
// front.
const std::string TestKey = "Software\\Orvik\\LumistrelTests";

// Turns only an ERegistryException into text; any other exception passes through and fails the
// test.
std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ERegistryException& error) {
        return error.Message();
    }
    return "no error";
}

// The test's own key below HKEY_CURRENT_USER, gone before and after.
class SystemRegistry : public testing::Test {
protected:
    // On a first run there is no key and the call fails, which is ignored.
    void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, TestKey.c_str()); }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, TestKey.c_str()); }

    // The value as the system's call reports it.
    static RegistryValue Queried(const std::string& key, const std::string& name)
    {
        HKEY opened = nullptr;
        // The bracketed texts keep a missing key and a missing value apart from each other and
        // from a value with empty data.
        if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
            return {REG_NONE, "(no key)"};
        DWORD type = 0;
        DWORD size = 0;
        RegistryValue value;
        // Called without a buffer, the query gives the type and the size in bytes. A value without
        // data succeeds with size 0 and so still comes back with its type.
        if (RegQueryValueExA(opened, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
            std::string data(size, '\0');
            // size goes in as the room and comes back as the bytes written, to which data is then
            // cut.
            RegQueryValueExA(opened, name.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(data.data()), &size);
            data.resize(size);
            value = {type, data};
        } else {
            value = {REG_NONE, "(no value)"};
        }
        RegCloseKey(opened);
        return value;
    }
};

struct ValueCase {
    const char* name;
    RegistryDataType type;
    std::string bytes;
    // The bytes as the registry keeps them, where they differ.
    std::optional<std::string> stored = std::nullopt;

    // What a reader should get: the written bytes, unless the case names others.
    RegistryValue Stored() const { return {type, stored.value_or(bytes)}; }
};

// The s suffix keeps NULs inside and at the end of a text, where a plain literal would stop at the
// first. Texts written without a final NUL are stored with one added, so "one\0two" becomes
// "one\0two\0" and not a list with two NULs at its end. Binary data and numbers stay as they are,
// even a REG_DWORD of three bytes, and so does a type number that the system has no name for.
const ValueCase ValueCases[] = {
    {"String", REG_SZ, "C:\\Orvik\\Lumistrel.exe\0"s},
    {"EmptyString", REG_SZ, "\0"s},
    {"StringWithoutData", REG_SZ, ""s},
    {"StringWithoutNul", REG_SZ, "C:\\Orvik"s, "C:\\Orvik\0"s},
    {"ExpandStringWithoutNul", REG_EXPAND_SZ, "%SystemRoot%"s, "%SystemRoot%\0"s},
    {"MultiStringWithoutNul", REG_MULTI_SZ, "one\0two"s, "one\0two\0"s},
    {"StringOfLatin1Letters", REG_SZ, "Gr\xE9\xE9n \xFC\0"s},
    {"StringWithQuotesAndBackslashes", REG_SZ, "\"C:\\Orvik\\\" \\\\\0"s},
    {"ExpandString", REG_EXPAND_SZ, "%SystemRoot%\\Lumistrel.exe\0"s},
    {"MultiString", REG_MULTI_SZ, "one\0two\0\0"s},
    {"Binary", REG_BINARY, "\x00\x01\x7F\x80\xFE\xFF"s},
    {"EmptyBinary", REG_BINARY, ""s},
    {"Dword", REG_DWORD, "\x78\x56\x34\x12"s},
    {"DwordOfThreeBytes", REG_DWORD, "\x01\x02\x03"s},
    {"DwordBigEndian", REG_DWORD_BIG_ENDIAN, "\x12\x34\x56\x78"s},
    {"NoType", REG_NONE, "\x01\x02"s},
    {"Qword", 11, "\x01\x02\x03\x04\x05\x06\x07\x08"s},
    {"TypeOfItsOwn", 0x4C554D49, "lumi"s},
};

// Takes WithParamInterface rather than TestWithParam, which would bring in testing::Test a second
// time beside the one from SystemRegistry.
class SystemRoundTrip : public SystemRegistry, public testing::WithParamInterface<ValueCase> {};

TEST_P(SystemRoundTrip, EveryTypeAndByteReadsBack)
{
    const ValueCase& c = GetParam();
    {
        // The writer's scope ends before the checks, so the value is read through keys opened
        // anew.
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("\\" + TestKey, true));
        registry.WriteRawValue("Value", c.type, c.bytes);
    }
    // Checked by the system's call first: errors in WriteRawValue and ReadRawValue that cancel
    // each other out would pass the second comparison alone.
    EXPECT_EQ(Queried(TestKey, "Value"), c.Stored()) << "as the system stores it";
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\" + TestKey, false));
    EXPECT_EQ(registry.ReadRawValue("Value"), c.Stored());
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemRoundTrip, testing::ValuesIn(ValueCases), ByCaseName());

// The hive text as this machine's store writes it, imported by the system's registry editor.
class HiveImport : public SystemRegistry, public testing::WithParamInterface<ValueCase> {
protected:
    TempFolder dir;
};

TEST_P(HiveImport, ReadsBackValueForValue)
{
    const ValueCase& c = GetParam();
    HiveKey hive;
    // These are the parts of TestKey and must change with it, or the import lands beside the key
    // that is read and cleaned up.
    HiveKey& key = MakeKey(hive, {"Software", "Orvik", "LumistrelTests"});
    key.SetValue("Value", {c.type, c.bytes});
    // A second value beside the tested one, read back at the end, shows whether the tested value's
    // text spoils its neighbour.
    key.SetValue("", {REG_SZ, "default\0"s});
    const std::string file = dir.File("HKEY_CURRENT_USER.reg");
    WriteWholeFile(file, FormatHive(hive, RegistryRoot::CurrentUser));
    // /s imports without asking for confirmation, which would hold up the test. The exit code
    // alone does not show what arrived, so both values are read back below.
    ASSERT_EQ(RunProgram("regedit.exe /s \"" + file + "\"", dir.Path()), 0ul);

    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\" + TestKey, false)) << ReadWholeFile(file);
    EXPECT_EQ(registry.ReadRawValue("Value"), c.Stored()) << ReadWholeFile(file);
    EXPECT_EQ(registry.ReadString(""), "default");
}

INSTANTIATE_TEST_SUITE_P(Cases, HiveImport, testing::ValuesIn(ValueCases), ByCaseName());

// Creates a key and a value in one spelling, then finds, reads and overwrites them in others.
TEST_F(SystemRegistry, NamesMatchWithoutRegardToCase)
{
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("\\" + TestKey + "\\Settings", true));
        registry.WriteString("PathName", "C:\\Orvik\\");
    }
    TRegistry registry;
    EXPECT_TRUE(registry.KeyExists("\\SOFTWARE\\orvik\\LUMISTRELTESTS\\settings"));
    ASSERT_TRUE(registry.OpenKey("\\software\\ORVIK\\lumistreltests\\SETTINGS", false));
    EXPECT_EQ(registry.ReadString("PATHNAME"), "C:\\Orvik\\");
    // Has to hit the value that is there, not add a second one that differs only in case.
    registry.WriteString("pathname", "D:\\");
    registry.CloseKey();

    // The name keeps the case it was first given.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, (TestKey + "\\Settings").c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    char name[32] = {};
    // Goes in as the room with the NUL and comes back as the length without it; PathName takes 9
    // of the 32 bytes.
    DWORD nameSize = sizeof name;
    EXPECT_EQ(RegEnumValueA(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(std::string(name), "PathName");
    // The data is that of the second write, kept under the name of the first.
    EXPECT_EQ(Queried(TestKey + "\\Settings", "PathName"), (RegistryValue{REG_SZ, "D:\\\0"s}));
}

struct MissingCase {
    const char* name;
    // Gets an object on which no key has been opened yet, so an action that needs TestKey opens it
    // first.
    std::function<std::string(TRegistry&)> action;
    // The text that the action returns: a word for its yes or no, or the message of the exception.
    std::string outcome;
};

class MissingOnTheSystem : public SystemRegistry, public testing::WithParamInterface<MissingCase> {};

TEST_P(MissingOnTheSystem, AsOnThisMachine)
{
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("\\" + TestKey, true));
        // Written and then deleted, so that the key is there while its value is not.
        registry.WriteString("Gone", "soon");
    }
    HKEY key = nullptr;
    // KEY_SET_VALUE is the right that deleting a value takes.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, TestKey.c_str(), 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(key, "Gone"), ERROR_SUCCESS);
    RegCloseKey(key);
    TRegistry registry;
    EXPECT_EQ(GetParam().action(registry), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingOnTheSystem,
    testing::Values(
        MissingCase{"KeyIsNotOpened", [](TRegistry& r) { return r.OpenKey("\\" + TestKey + "\\None", false) ? "opened" : "not opened"; },
                    "not opened"},
        MissingCase{"KeyDoesNotExist", [](TRegistry& r) { return r.KeyExists("\\" + TestKey + "\\None") ? "exists" : "missing"; },
                    "missing"},
        MissingCase{"KeyBelowAMissingKey",
                    [](TRegistry& r) { return r.KeyExists("\\Software\\None\\Orvik") ? "exists" : "missing"; }, "missing"},
        MissingCase{"DeletedValueDoesNotExist",
                    [](TRegistry& r) {
                        r.OpenKey("\\" + TestKey, false);
                        return r.ValueExists("Gone") ? "exists" : "missing";
                    },
                    "missing"},
        MissingCase{"DeletedValueCannotBeRead",
                    [](TRegistry& r) {
                        r.OpenKey("\\" + TestKey, false);
                        // The message names the value as it was asked for, "gone", not as it was
                        // once written.
                        return ErrorOf([&] { r.ReadString("gone"); });
                    },
                    "Failed to get data for 'gone'"},
        MissingCase{"ValueOfAnotherTypeCannotBeReadAsANumber",
                    [](TRegistry& r) {
                        r.OpenKey("\\" + TestKey, false);
                        r.WriteString("Text", "1");
                        // The text "1" would do as a number, but the stored type decides, so the
                        // read throws.
                        return ErrorOf([&] { r.ReadInteger("Text"); });
                    },
                    "Invalid data type for 'Text'"},
        MissingCase{"ValueOfAKeyDeletedMeanwhileIsNotWritten",
                    [](TRegistry& r) {
                        r.OpenKey("\\" + TestKey, false);
                        // Removes the key while r still has it open. The handle stays, but the
                        // system refuses a write through it.
                        RegDeleteTreeA(HKEY_CURRENT_USER, TestKey.c_str());
                        return ErrorOf([&] { r.WriteString("Late", "x"); });
                    },
                    "Failed to set data for 'Late'"}),
    ByCaseName());

} // namespace
