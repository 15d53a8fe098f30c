/*
 * Checks TRegistry, which keeps each root key as one REGEDIT4 text file, by comparing both the
 * exact text of that file and what an object reads back from it. Creating a key changes the file
 * at once, but values written to an open key wait in the object until that key is closed, left for
 * another or the object is freed. Tests therefore end a scope, close the key or open one again
 * before they expect the values in the file or in a second object. The fixture supplies the
 * folder, the current user's file and the expected text of the header and the settings key. The
 * location tests at the end use no fixture and choose the folder through environment variables
 * themselves.
 */
#include "RegistryFixture.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/Together.h"

#include <cctype>
#include <climits>

namespace {

using namespace std::string_literals;

// One value with its exact bytes and the line the file must hold for it. The data may contain
// NULs, so such literals need the s suffix; a plain literal would stop at its first NUL. The line
// is a borrowed pointer, and its text must outlive the table.
struct RawCase {
    const char* name;
    RegistryDataType type;
    std::string data;
    const char* line;
};

std::string AllBytes()
{
    std::string bytes;
    // The counter is an int because an unsigned char wraps from 255 to 0 and would never end the
    // loop.
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

// Builds the expected text for AllBytes as a single line: however long the data is, the file is
// expected to hold it without continuation lines.
std::string AllBytesLine()
{
    std::string line = "\"All bytes\"=hex:";
    const char* digits = "0123456789abcdef";
    for (int b = 0; b < 256; ++b) {
        if (b > 0)
            line += ',';
        // The high half of the byte comes first: for 233 (0xe9), 233 >> 4 is 14, giving 'e', and
        // 233 & 15 is 9, giving '9'.
        line += digits[b >> 4];
        line += digits[b & 15];
    }
    return line;
}

// Sends the whole table through one key and checks it at four points: in the writing object before
// it closes, in the file text, in a fresh object, and in the file again after each value is
// rewritten under an upper-case name.
TEST_F(RegistryTest, EveryTypeByteAndNameComesBack)
{
    // A named string, because the table keeps only its c_str(); a temporary would be gone before
    // the table is used.
    const std::string allBytesLine = AllBytesLine();
    // The cases fix which form a value takes. A REG_SZ is quoted when its only NUL is the last
    // byte and the rest is plain text; a tab, a line break, a byte such as 0xe9, an inner NUL or a
    // second NUL turns it into hex(1). A REG_DWORD of other than four bytes becomes hex(4), so
    // "\x01\x02" gives hex(4):01,02. Names stay quoted even with 0xe9 in them, and the empty name
    // is written as @, while a value really named @ is quoted.
    const std::vector<RawCase> cases = {
        {"myTop", REG_DWORD, "\x03\0\0\0"s, "\"myTop\"=dword:00000003"},
        {"All Ones", REG_DWORD, "\xff\xff\xff\xff", "\"All Ones\"=dword:ffffffff"},
        {"PathName", REG_SZ, "C:\\Orvik\\Lumistrel.orv\0"s, "\"PathName\"=\"C:\\\\Orvik\\\\Lumistrel.orv\""},
        {"Quote \"in\" Name", REG_SZ, "say \"hi\"\0"s, "\"Quote \\\"in\\\" Name\"=\"say \\\"hi\\\"\""},
        {"", REG_SZ, "orvfile\0"s, "@=\"orvfile\""},
        {"@", REG_SZ, "at\0"s, "\"@\"=\"at\""},
        {"Caf\xe9 \\ Name", REG_SZ, "v\0"s, "\"Caf\xe9 \\\\ Name\"=\"v\""},
        {"Only NUL", REG_SZ, "\0"s, "\"Only NUL\"=\"\""},
        {"Empty Text", REG_SZ, "", "\"Empty Text\"=hex(1):"},
        {"Two NULs", REG_SZ, "a\0\0"s, "\"Two NULs\"=hex(1):61,00,00"},
        {"NUL Inside", REG_SZ, "a\0b\0"s, "\"NUL Inside\"=hex(1):61,00,62,00"},
        {"Latin-1", REG_SZ, "\xe9t\xe9\0"s, "\"Latin-1\"=hex(1):e9,74,e9,00"},
        {"Line Break", REG_SZ, "a\r\nb\0"s, "\"Line Break\"=hex(1):61,0d,0a,62,00"},
        {"Tab", REG_SZ, "a\tb\0"s, "\"Tab\"=hex(1):61,09,62,00"},
        {"Expand", REG_EXPAND_SZ, "%PATH%\0"s, "\"Expand\"=hex(2):25,50,41,54,48,25,00"},
        {"EditFlags", REG_BINARY, "\0\0\x01\0"s, "\"EditFlags\"=hex:00,00,01,00"},
        {"All bytes", REG_BINARY, AllBytes(), allBytesLine.c_str()},
        {"Empty Binary", REG_BINARY, "", "\"Empty Binary\"=hex:"},
        {"Short DWORD", REG_DWORD, "\x01\x02", "\"Short DWORD\"=hex(4):01,02"},
        {"None", REG_NONE, "", "\"None\"=hex(0):"},
        {"Big Endian", REG_DWORD_BIG_ENDIAN, "\0\0\0\x01"s, "\"Big Endian\"=hex(5):00,00,00,01"},
        {"Multi", REG_MULTI_SZ, "a\0b\0\0"s, "\"Multi\"=hex(7):61,00,62,00,00"},
        {"Odd Type", 0xabcdef12, "x", "\"Odd Type\"=hex(abcdef12):78"},
    };
    const std::string emptyKey = "\\Software\\Orvik\\Empty Key";
    const std::string valueKey = "\\Software\\Orvik\\Round Trip";
    // Brackets and quotes stand unescaped in a key's line, so a reader that stopped at the first
    // closing bracket would cut this name after "[1".
    const std::string oddKey = "\\Software\\Orvik\\Sch\xf6n [1] \"x\"";
    {
        TRegistry registry;
        // The keys are created in another order than the expected text lists them, which shows
        // that creation order does not decide their place in the file. Values, in contrast, are
        // expected in the order they were written.
        registry.CreateKey(oddKey);
        registry.CreateKey(emptyKey);
        ASSERT_TRUE(registry.OpenKey(valueKey, true));
        for (const RawCase& c : cases)
            registry.WriteRawValue(c.name, c.type, c.data);
        // Nothing is stored yet, so these reads must be answered from the object's waiting writes,
        // byte for byte.
        for (const RawCase& c : cases)
            EXPECT_EQ(registry.ReadRawValue(c.name), (RegistryValue{c.type, c.data})) << c.name;
    }
    // The two parent keys were never created by name, yet each gets a line of its own.
    std::string expected = Head + "[HKEY_CURRENT_USER\\Software]\r\n\r\n"
                                  "[HKEY_CURRENT_USER\\Software\\Orvik]\r\n\r\n"
                                  "[HKEY_CURRENT_USER\\Software\\Orvik\\Empty Key]\r\n\r\n"
                                  "[HKEY_CURRENT_USER\\Software\\Orvik\\Round Trip]\r\n";
    for (const RawCase& c : cases)
        expected += c.line + "\r\n"s;
    // The first line break ends the value list with the empty line that follows each key.
    expected += "\r\n[HKEY_CURRENT_USER\\Software\\Orvik\\Sch\xf6n [1] \"x\"]\r\n\r\n";
    EXPECT_EQ(HiveText(), expected);

    TRegistry fresh;
    EXPECT_TRUE(fresh.KeyExists(emptyKey));
    EXPECT_TRUE(fresh.KeyExists(oddKey));
    ASSERT_TRUE(fresh.OpenKey(valueKey, false));
    for (const RawCase& c : cases) {
        EXPECT_EQ(fresh.ReadRawValue(c.name), (RegistryValue{c.type, c.data})) << c.name;
        // The size counts stored bytes with the closing NUL: "orvfile" reports 8.
        const RegistryDataInfo info = fresh.GetDataInfo(c.name);
        EXPECT_EQ(info.Type, c.type) << c.name;
        EXPECT_EQ(info.Size, c.data.size()) << c.name;
    }
    // Written again under other cases, the names keep their first case.
    for (const RawCase& c : cases) {
        std::string upper = c.name;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which bytes such as 0xe9 give where char is signed.
        for (char& ch : upper)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        fresh.WriteRawValue(upper, c.type, c.data);
    }
    // Closing stores the rewritten values. The text can only stay equal if each one replaced its
    // old entry in place instead of being added at the end.
    fresh.CloseKey();
    EXPECT_EQ(HiveText(), expected);
}

// A text as handed to the object, as a fresh object must read it after storing, and as its line in
// the file. The name becomes part of the test's name, so it may hold only letters and digits and
// must not repeat.
struct StoredTextCase {
    const char* name;
    RegistryDataType type;
    std::string written;
    std::string stored;
    std::string line;
};

// GoogleTest finds this function through the parameter's namespace and uses it in failure
// messages; without it the parameter would be printed as raw bytes.
void PrintTo(const StoredTextCase& c, std::ostream* out)
{
    *out << c.name;
}

// Joins the fixture's folder and helpers with GetParam, which TEST_P needs.
class StoredText : public RegistryTest, public testing::WithParamInterface<StoredTextCase> {};

// As the system's registry stores texts: one whose bytes do not end in a NUL gets one when the
// key's writes are stored; until then the object's own reads see the bytes as written.
TEST_P(StoredText, ATextWithoutItsNulIsStoredWithOne)
{
    const StoredTextCase& c = GetParam();
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(UserKey, true));
        registry.WriteRawValue("Value", c.type, c.written);
        EXPECT_EQ(registry.ReadRawValue("Value"), (RegistryValue{c.type, c.written}));
    }
    EXPECT_EQ(HiveText(), Head + UserKeyLines + c.line + "\r\n\r\n");
    TRegistry fresh;
    ASSERT_TRUE(fresh.OpenKey(UserKey, false));
    // A fresh object has only the file to go by, so it sees the added NUL: "abc" went in as three
    // bytes and comes back as four.
    EXPECT_EQ(fresh.ReadRawValue("Value"), (RegistryValue{c.type, c.stored}));
}

// One missing NUL is added and no more: the list a NUL b grows from three bytes to four, while a
// list that already ends in a single NUL is left alone, without a second one to close the list.
// Empty text stays at zero bytes, and binary data is not touched.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredText,
    testing::Values(StoredTextCase{"TextWithoutNul", REG_SZ, "abc", "abc\0"s, "\"Value\"=\"abc\""},
                    StoredTextCase{"ExpandableWithoutNul", REG_EXPAND_SZ, "%A%", "%A%\0"s, "\"Value\"=hex(2):25,41,25,00"},
                    StoredTextCase{"ListWithoutItsLastNul", REG_MULTI_SZ, "a\0b\0"s, "a\0b\0"s, "\"Value\"=hex(7):61,00,62,00"},
                    StoredTextCase{"ListWithoutNul", REG_MULTI_SZ, "a\0b"s, "a\0b\0"s, "\"Value\"=hex(7):61,00,62,00"},
                    StoredTextCase{"EmptyTextStaysEmpty", REG_SZ, "", "", "\"Value\"=hex(1):"},
                    StoredTextCase{"BinaryKeptAsWritten", REG_BINARY, "abc", "abc", "\"Value\"=hex:61,62,63"}),
    [](const testing::TestParamInfo<StoredTextCase>& info) { return std::string(info.param.name); });

TEST_F(RegistryTest, TypedWritesAndReads)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(UserKey, true));
    // Integers are stored as four bytes with the lowest first: 150 is 0x96 and gives 96 00 00 00,
    // and 0x12345678 gives 78 56 34 12. The extremes and -1 show that the sign survives the trip.
    const std::vector<std::pair<Integer, std::string>> integers = {
        {3, "\x03\0\0\0"s}, {150, "\x96\0\0\0"s}, {-1, "\xff\xff\xff\xff"}, {INT_MIN, "\0\0\0\x80"s},
        {INT_MAX, "\xff\xff\xff\x7f"}, {0x12345678, "\x78\x56\x34\x12"},
    };
    for (const auto& [number, bytes] : integers) {
        // The same name is written on each pass, so a read that returned an older number would be
        // noticed.
        registry.WriteInteger("myTop", number);
        EXPECT_EQ(registry.ReadRawValue("myTop"), (RegistryValue{REG_DWORD, bytes})) << number;
        ASSERT_TRUE(registry.OpenKey(UserKey, false)) << "opening the key again stores its writes";
        TRegistry fresh;
        fresh.OpenKey(UserKey, false);
        EXPECT_EQ(fresh.ReadInteger("myTop"), number);
    }
    const std::vector<std::string> texts = {"", "C:\\Orvik\\Lumistrel.orv", "\xe9t\xe9 \"q\"\r\n"};
    for (const std::string& text : texts) {
        registry.WriteString("PathName", text);
        // WriteString adds the closing NUL and ReadString takes it off. Empty text is therefore
        // stored as one byte, which differs from a value with no data at all.
        EXPECT_EQ(registry.ReadRawValue("PathName"), (RegistryValue{REG_SZ, text + '\0'}));
        EXPECT_EQ(registry.ReadString("PathName"), text);
    }
    registry.WriteBinaryData("EditFlags", "\0\0\x01\0"s);
    EXPECT_EQ(registry.ReadRawValue("EditFlags"), (RegistryValue{REG_BINARY, "\0\0\x01\0"s}));
    EXPECT_EQ(registry.ReadBinaryData("EditFlags"), "\0\0\x01\0"s);
    // The two messages tell a value of the wrong type from a value that is not there.
    EXPECT_EQ(ErrorOf([&] { registry.ReadBinaryData("PathName"); }), "Invalid data type for 'PathName'");
    EXPECT_EQ(ErrorOf([&] { registry.ReadBinaryData("Missing"); }), "Failed to get data for 'Missing'");
}

// A stored value and what ReadString makes of it. Without a stored value nothing is written, which
// gives the missing case.
struct StringReadCase {
    const char* name;
    std::optional<RegistryValue> stored;
    std::string result;  // text, or the error message
};

TEST_F(RegistryTest, StringReadRules)
{
    const std::string invalid = "Invalid data type for 'PathName'";
    // With data present, only REG_SZ and REG_EXPAND_SZ read as text, up to the first NUL:
    // "ab\0cd\0" gives "ab". With no data, the types listed here, even integer and binary, read as
    // empty text instead of raising the type error.
    const std::vector<StringReadCase> cases = {
        {"with its NUL", RegistryValue{REG_SZ, "C:\\a.orv\0"s}, "C:\\a.orv"},
        {"without a NUL", RegistryValue{REG_SZ, "C:\\a.orv"}, "C:\\a.orv"},
        {"up to the first NUL", RegistryValue{REG_SZ, "ab\0cd\0"s}, "ab"},
        {"NUL alone", RegistryValue{REG_SZ, "\0"s}, ""},
        {"expandable, not expanded", RegistryValue{REG_EXPAND_SZ, "%HOME%\\x\0"s}, "%HOME%\\x"},
        {"expandable without a NUL", RegistryValue{REG_EXPAND_SZ, "%HOME%"}, "%HOME%"},
        {"empty text", RegistryValue{REG_SZ, ""}, ""},
        {"empty integer", RegistryValue{REG_DWORD, ""}, ""},
        {"empty binary", RegistryValue{REG_BINARY, ""}, ""},
        {"empty of no type", RegistryValue{REG_NONE, ""}, ""},
        {"integer", RegistryValue{REG_DWORD, "\x03\0\0\0"s}, invalid},
        {"binary", RegistryValue{REG_BINARY, "abc"}, invalid},
        {"list of texts", RegistryValue{REG_MULTI_SZ, "a\0\0"s}, invalid},
        {"missing", std::nullopt, "Failed to get data for 'PathName'"},
    };
    for (const StringReadCase& c : cases) {
        // Each case starts without a file; otherwise the missing case would find the value left by
        // the one before it.
        std::filesystem::remove(HiveFile());
        {
            // The writer must be freed before the reader opens the key, since that is what stores
            // the value. The reader thus meets the texts in their stored form, with a closing NUL
            // added where one was absent.
            TRegistry writer;
            writer.OpenKey(UserKey, true);
            if (c.stored)
                writer.WriteRawValue("PathName", c.stored->Type, c.stored->Data);
        }
        TRegistry reader;
        ASSERT_TRUE(reader.OpenKey(UserKey, false));
        std::string result;
        const std::string error = ErrorOf([&] { result = reader.ReadString("PathName"); });
        // ErrorOf returns "no error" when nothing was raised; only then is the text that was read
        // the outcome to compare.
        EXPECT_EQ(error == "no error" ? result : error, c.result) << c.name;
    }
}

// The error is looked at only when no result is given, so cases that succeed leave it empty.
struct IntegerReadCase {
    const char* name;
    std::optional<RegistryValue> stored;
    std::optional<Integer> result;  // nothing: the read error
    const char* error;
};

TEST_F(RegistryTest, IntegerReadRules)
{
    const char* invalid = "Invalid data type for 'myLeft'";
    // An integer is accepted only as REG_DWORD with exactly four bytes, so the bytes 96 00 00 00
    // give 150 as REG_DWORD but an error as REG_BINARY. An empty integer is an error too, although
    // ReadString accepts the same value as empty text.
    const std::vector<IntegerReadCase> cases = {
        {"integer", RegistryValue{REG_DWORD, "\x96\0\0\0"s}, 150, ""},
        {"negative", RegistryValue{REG_DWORD, "\xfe\xff\xff\xff"}, -2, ""},
        {"missing", std::nullopt, std::nullopt, "Failed to get data for 'myLeft'"},
        {"text", RegistryValue{REG_SZ, "150\0"s}, std::nullopt, invalid},
        {"four binary bytes", RegistryValue{REG_BINARY, "\x96\0\0\0"s}, std::nullopt, invalid},
        {"big-endian integer", RegistryValue{REG_DWORD_BIG_ENDIAN, "\0\0\0\x96"s}, std::nullopt, invalid},
        {"integer of three bytes", RegistryValue{REG_DWORD, "\x96\0\0"s}, std::nullopt, invalid},
        {"integer of five bytes", RegistryValue{REG_DWORD, "\x96\0\0\0\0"s}, std::nullopt, invalid},
        {"empty integer", RegistryValue{REG_DWORD, ""}, std::nullopt, invalid},
    };
    for (const IntegerReadCase& c : cases) {
        std::filesystem::remove(HiveFile());
        TRegistry registry;
        registry.OpenKey(UserKey, true);
        if (c.stored)
            registry.WriteRawValue("myLeft", c.stored->Type, c.stored->Data);
        // The reading object is the one that wrote, so these rules are checked on writes that are
        // still waiting, not on the file.
        if (c.result) {
            EXPECT_EQ(registry.ReadInteger("myLeft"), *c.result) << c.name;
        } else {
            EXPECT_EQ(ErrorOf([&] { registry.ReadInteger("myLeft"); }), c.error) << c.name;
        }
    }
}

TEST_F(RegistryTest, OpenKeyWithoutCreateOnAMissingKey)
{
    TRegistry registry;
    EXPECT_FALSE(registry.KeyExists(UserKey));
    EXPECT_FALSE(registry.OpenKey(UserKey, false));
    EXPECT_FALSE(registry.HasCurrentKey());
    EXPECT_TRUE(FolderEntries(dir.Path()).empty()) << "a read writes nothing";

    // A key is opened first so that the failed open after it has something to lose: the path must
    // still name this key, not the missing one and not nothing.
    ASSERT_TRUE(registry.OpenKey("\\Software", true));
    EXPECT_FALSE(registry.OpenKey("\\Software\\Missing", false));
    EXPECT_EQ(registry.CurrentPath(), "Software") << "the open key stays";
    EXPECT_FALSE(registry.KeyExists("\\Software\\Missing"));

    EXPECT_TRUE(registry.OpenKey(UserKey, true));
    // The path is given without the root's name and without a leading backslash.
    EXPECT_EQ(registry.CurrentPath(), "Software\\Orvik\\Lumistrel");
    EXPECT_TRUE(registry.KeyExists(UserKey));
    // The object still has the key open, yet the key and its parents are already in the file; only
    // values wait for the close.
    EXPECT_EQ(HiveText(), Head + UserKeyLines + "\r\n");
}

TEST_F(RegistryTest, RelativeAndAbsolutePaths)
{
    TRegistry registry;
    registry.CreateKey(UserKey);
    EXPECT_FALSE(registry.HasCurrentKey()) << "creating opens nothing";

    // Each step starts from the key the previous one left open, so the steps cannot be reordered
    // or run alone.
    struct Step {
        const char* key;
        bool opens;
        const char* pathAfter;
    };
    // A leading backslash starts at the root; other paths continue from the open key. That is why
    // the second "Software" fails: it is looked up below Software\Orvik\Lumistrel. One trailing
    // backslash is ignored, an empty path opens the same key again, and a lone backslash opens the
    // root, whose path is empty. The path keeps the letters the caller used, and a doubled
    // backslash means an empty name, which matches no key.
    const std::vector<Step> steps = {
        {"Software", true, "Software"},
        {"Orvik\\Lumistrel", true, "Software\\Orvik\\Lumistrel"},
        {"Software", false, "Software\\Orvik\\Lumistrel"},
        {"\\Software\\Orvik", true, "Software\\Orvik"},
        {"Lumistrel\\", true, "Software\\Orvik\\Lumistrel"},
        {"", true, "Software\\Orvik\\Lumistrel"},
        {"\\", true, ""},
        {"software\\orvik", true, "software\\orvik"},
        {"\\Software\\\\Orvik", false, "software\\orvik"},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(registry.OpenKey(step.key, false), step.opens) << step.key;
        // Checked after failed steps as well, where the path must be the one from the step before.
        EXPECT_EQ(registry.CurrentPath(), step.pathAfter) << step.key;
    }

    ASSERT_TRUE(registry.OpenKey("\\Software", false));
    // KeyExists follows the same rule as OpenKey: from \Software, "Orvik" is found but "Software"
    // is not, unless a backslash leads it back to the root.
    EXPECT_TRUE(registry.KeyExists("Orvik"));
    EXPECT_FALSE(registry.KeyExists("Software"));
    EXPECT_TRUE(registry.KeyExists("\\Software"));
    // A relative path creates below the open key, parents included, and the open key stays the
    // same.
    registry.CreateKey("New\\Deeper");
    EXPECT_TRUE(registry.KeyExists("\\Software\\New\\Deeper"));
    EXPECT_EQ(registry.CurrentPath(), "Software");

    registry.CloseKey();
    EXPECT_FALSE(registry.HasCurrentKey());
    // With no key open, a relative path starts at the root.
    EXPECT_TRUE(registry.KeyExists("Software\\New"));
    EXPECT_TRUE(registry.OpenKey("Software\\New", false));

    // An empty name between backslashes and a line break are refused when a key is made. A key
    // takes one line of the file, so a break inside its name would split that line.
    EXPECT_EQ(ErrorOf([&] { registry.CreateKey("\\Software\\\\Empty"); }), "Failed to create key \\Software\\\\Empty");
    EXPECT_EQ(ErrorOf([&] { registry.OpenKey("\\Line\nBreak", true); }), "Failed to create key \\Line\nBreak");
    EXPECT_FALSE(registry.KeyExists("\\Software\\\\New"));
    // Only one leading backslash marks the root; the second leaves an empty first name, which
    // matches nothing.
    EXPECT_FALSE(registry.KeyExists("\\\\Software"));
}

TEST_F(RegistryTest, ValuesOfTheRootKey)
{
    TRegistry registry;
    // The root opens without the create flag although no file exists yet.
    ASSERT_TRUE(registry.OpenKey("\\", false));
    registry.WriteInteger("AtRoot", 1);
    registry.CreateKey("Sub");
    registry.CloseKey();
    // The root gets a line of its own here because it holds a value; expected texts elsewhere show
    // no line for a root without values.
    EXPECT_EQ(HiveText(), Head + "[HKEY_CURRENT_USER]\r\n\"AtRoot\"=dword:00000001\r\n\r\n"
                                 "[HKEY_CURRENT_USER\\Sub]\r\n\r\n");
    TRegistry fresh;
    // With no key open, an empty path means the root, as a lone backslash does.
    fresh.OpenKey("", false);
    EXPECT_EQ(fresh.ReadInteger("atroot"), 1);
}

TEST_F(RegistryTest, NamesMatchWithoutCaseAndKeepTheirFirstCase)
{
    TRegistry registry;
    registry.CreateKey(UserKey);
    // Opening under other letters must not rename the key: the text expected at the end still has
    // its first spelling.
    ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\orvik\\LUMISTREL", false));
    registry.WriteString("PathName", "a");
    EXPECT_TRUE(registry.ValueExists("PATHNAME"));
    registry.WriteString("pathname", "b");
    EXPECT_EQ(registry.ReadString("PathNAME"), "b");
    // 0xc9 and 0xe9 are the capital and small e with acute accent in Latin-1, so ignoring case has
    // to reach beyond ASCII.
    registry.WriteString("\xc9t\xe9", "latin");
    EXPECT_EQ(registry.ReadString("\xe9T\xc9"), "latin");
    EXPECT_FALSE(registry.ValueExists("\xf7")) << "the division sign is no letter";
    // The multiplication and division signs, 0xd7 and 0xf7, lie 0x20 apart just like a pair of
    // letters. Matching that merely ignored that bit would take one for the other.
    registry.WriteString("\xd7", "times");
    EXPECT_FALSE(registry.ValueExists("\xf7"));
    // The existing parents are matched without case and keep their spelling; only Sub is new.
    registry.CreateKey("\\software\\ORVIK\\lumistrel\\Sub");
    EXPECT_TRUE(registry.KeyExists("\\Software\\Orvik\\Lumistrel\\SUB"));
    registry.CloseKey();
    EXPECT_EQ(HiveText(), Head + UserKeyLines + "\"PathName\"=\"b\"\r\n"
                                                "\"\xc9t\xe9\"=\"latin\"\r\n"
                                                "\"\xd7\"=\"times\"\r\n\r\n"
                                                "[HKEY_CURRENT_USER\\Software\\Orvik\\Lumistrel\\Sub]\r\n\r\n");
}

TEST_F(RegistryTest, ValueAccessNeedsAnOpenKeyThatStillExists)
{
    TRegistry registry;
    // Asking whether a value exists gives false without an open key, whereas reading, writing and
    // asking for its data information raise an error.
    EXPECT_FALSE(registry.ValueExists("myTop"));
    EXPECT_EQ(ErrorOf([&] { registry.WriteString("PathName", "x"); }), "Failed to set data for 'PathName'");
    EXPECT_EQ(ErrorOf([&] { registry.ReadString("PathName"); }), "Failed to get data for 'PathName'");
    EXPECT_EQ(ErrorOf([&] { registry.GetDataInfo("PathName"); }), "Failed to get data for 'PathName'");

    ASSERT_TRUE(registry.OpenKey(UserKey, true));
    // A name with a line break or a NUL is refused by the write itself, not later when the key
    // closes.
    EXPECT_EQ(ErrorOf([&] { registry.WriteInteger("line\nbreak", 1); }), "Failed to set data for 'line\nbreak'");
    // The s suffix is needed on both texts; without it they would end at the NUL and the case
    // would test an ordinary name.
    EXPECT_EQ(ErrorOf([&] { registry.WriteInteger("nul\0inside"s, 1); }), "Failed to set data for 'nul\0inside'"s);

    // Another program rewrote the store without the key: writing does not bring it back.
    WriteWholeFile(HiveFile(), Head);
    // The key was open before the file changed, so the object must consult the file again instead
    // of relying on what it saw when opening.
    EXPECT_FALSE(registry.ValueExists("myTop"));
    EXPECT_EQ(ErrorOf([&] { registry.WriteInteger("myTop", 3); }), "Failed to set data for 'myTop'");
    EXPECT_EQ(HiveText(), Head);

    registry.SetRootKey(HKEY_CLASSES_ROOT);
    EXPECT_FALSE(registry.HasCurrentKey()) << "a new root closes the key";
}

TEST_F(RegistryTest, OneFilePerRoot)
{
    {
        TRegistry registry;
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        EXPECT_FALSE(registry.OpenKey("software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAppMgr.exe", false));
        registry.SetRootKey(HKEY_CLASSES_ROOT);
        // The same key is made under two roots, so a store that mixed the roots would show it in
        // the wrong file or under the wrong root name.
        registry.CreateKey("\\.orv");
        registry.SetRootKey(HKEY_CURRENT_USER);
        registry.CreateKey("\\.orv");
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        // This key stays open until the scope ends, and freeing the object is what stores its
        // value.
        registry.OpenKey("\\Software", true);
        registry.WriteString("Where", "machine");
    }
    EXPECT_EQ(FolderEntries(dir.Path()),
              (std::vector<std::string>{"HKEY_CLASSES_ROOT.reg", "HKEY_CURRENT_USER.reg", "HKEY_LOCAL_MACHINE.reg"}));
    EXPECT_EQ(ReadWholeFile(HiveFile("HKEY_CLASSES_ROOT")), Head + "[HKEY_CLASSES_ROOT\\.orv]\r\n\r\n");
    EXPECT_EQ(ReadWholeFile(HiveFile("HKEY_LOCAL_MACHINE")),
              Head + "[HKEY_LOCAL_MACHINE\\Software]\r\n\"Where\"=\"machine\"\r\n\r\n");
    TRegistry registry;
    // A new object starts at the current user's root, whatever root another object chose before.
    EXPECT_EQ(registry.RootKey(), HKEY_CURRENT_USER);
    EXPECT_FALSE(registry.KeyExists("\\Software"));
}

// The settings key as the program leaves it at exit, and the file type as the installer
// registers it: the whole text.
TEST_F(RegistryTest, ExactFileText)
{
    {
        TRegistry registry;
        registry.CreateKey(UserKey);
        registry.OpenKey(UserKey, false);
        registry.WriteInteger("myTop", 3);
        registry.WriteInteger("myLeft", 150);
        registry.WriteString("PathName", "C:\\Orvik\\Lumistrel.orv");
        registry.WriteString("FileName", "Lumistrel.orv");
    }
    // Spelled out in full instead of using the fixture's header and key lines, so a mistake shared
    // by those constants and the code would show here. The number 150 appears in hexadecimal as
    // 00000096.
    EXPECT_EQ(HiveText(), "REGEDIT4\r\n"
                          "\r\n"
                          "[HKEY_CURRENT_USER\\Software]\r\n"
                          "\r\n"
                          "[HKEY_CURRENT_USER\\Software\\Orvik]\r\n"
                          "\r\n"
                          "[HKEY_CURRENT_USER\\Software\\Orvik\\Lumistrel]\r\n"
                          "\"myTop\"=dword:00000003\r\n"
                          "\"myLeft\"=dword:00000096\r\n"
                          "\"PathName\"=\"C:\\\\Orvik\\\\Lumistrel.orv\"\r\n"
                          "\"FileName\"=\"Lumistrel.orv\"\r\n"
                          "\r\n");
    {
        TRegistry registry;
        registry.SetRootKey(HKEY_CLASSES_ROOT);
        registry.CreateKey("\\.orv");
        registry.OpenKey("\\.orv", false);
        registry.WriteString("", "orvfile");
        registry.WriteString("Content Type", "ORV File");
        // Made while values of .orv are still waiting; those values must neither be lost nor end
        // up under the new key.
        registry.CreateKey("\\orvfile\\DefaultIcon");
        registry.CreateKey("\\orvfile\\shell\\open\\command");
        // Leaving one key for the next is what stores the values written so far, so no explicit
        // close is needed between them.
        registry.OpenKey("\\orvfile", false);
        registry.WriteString("", "Orvik Lumistrel");
        registry.WriteBinaryData("EditFlags", "\0\0\x01\0"s);
        registry.OpenKey("\\orvfile\\DefaultIcon", false);
        registry.WriteString("", "C:\\Orvik\\Lumistrel.exe,0");
        registry.OpenKey("\\orvfile\\shell", false);
        // The empty name is the key's default value. WriteString stores a NUL even for empty text,
        // so the line is @="" and not the hex form used for a value without data.
        registry.WriteString("", "");
        registry.OpenKey("\\orvfile\\shell\\open", false);
        registry.WriteString("", "");
        registry.WriteBinaryData("EditFlags", "\x01\0\0\0"s);
        registry.OpenKey("\\orvfile\\shell\\open\\command", false);
        // Quotes and backslashes are both escaped in the file, while the percent sign stays as it
        // is.
        registry.WriteString("", "\"C:\\Orvik\\Lumistrel.exe\" \"%1\"");
    }
    EXPECT_EQ(ReadWholeFile(HiveFile("HKEY_CLASSES_ROOT")),
              "REGEDIT4\r\n"
              "\r\n"
              "[HKEY_CLASSES_ROOT\\.orv]\r\n"
              "@=\"orvfile\"\r\n"
              "\"Content Type\"=\"ORV File\"\r\n"
              "\r\n"
              "[HKEY_CLASSES_ROOT\\orvfile]\r\n"
              "@=\"Orvik Lumistrel\"\r\n"
              "\"EditFlags\"=hex:00,00,01,00\r\n"
              "\r\n"
              "[HKEY_CLASSES_ROOT\\orvfile\\DefaultIcon]\r\n"
              "@=\"C:\\\\Orvik\\\\Lumistrel.exe,0\"\r\n"
              "\r\n"
              "[HKEY_CLASSES_ROOT\\orvfile\\shell]\r\n"
              "@=\"\"\r\n"
              "\r\n"
              "[HKEY_CLASSES_ROOT\\orvfile\\shell\\open]\r\n"
              "@=\"\"\r\n"
              "\"EditFlags\"=hex:01,00,00,00\r\n"
              "\r\n"
              "[HKEY_CLASSES_ROOT\\orvfile\\shell\\open\\command]\r\n"
              "@=\"\\\"C:\\\\Orvik\\\\Lumistrel.exe\\\" \\\"%1\\\"\"\r\n"
              "\r\n");
}

// Files as the registry editor exports them or as written by hand.
TEST_F(RegistryTest, ReadsTheFormsOfTheEditor)
{
    // Mixes accepted variations: both kinds of line end, a comment, a root name in small letters,
    // spaces around the equals sign and at line ends, type names in capitals, numbers with fewer
    // digits, and hex data continued after a backslash. The key appears twice, and its two parts
    // must merge, with the later PathName replacing the first.
    const std::string text = "REGEDIT4\n"
                             "; written by hand\n"
                             "\n"
                             "[hkey_current_user\\Software\\Orvik\\Lumistrel]   \n"
                             "\"myTop\" = DWORD:3\n"
                             "\"myLeft\"=dword:000000FF\n"
                             "\"Long\"=hex:01,02,\\\n"
                             "  03,04,\\\n"
                             "  05\n"
                             "\"Upper\"=HEX(2):41,0,42\n"
                             "\"PathName\"=\"first\"\n"
                             "[HKEY_CURRENT_USER\\Software\\Orvik\\Lumistrel]\r\n"
                             "\"pathname\"=\"C:\\\\a \\\"b\\\".orv\"  \r\n"
                             "@=\"default\"\r\n";
    WriteWholeFile(HiveFile(), text);
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(UserKey, false));
    EXPECT_EQ(registry.ReadInteger("myTop"), 3);
    EXPECT_EQ(registry.ReadInteger("myLeft"), 255);
    EXPECT_EQ(registry.ReadRawValue("Long"), (RegistryValue{REG_BINARY, "\x01\x02\x03\x04\x05"}));
    // The single digit 0 counts as a whole byte, giving 41 00 42. Reading adds no closing NUL,
    // although storing such a text would.
    EXPECT_EQ(registry.ReadRawValue("Upper"), (RegistryValue{REG_EXPAND_SZ, "A\0B"s}));
    EXPECT_EQ(registry.ReadRawValue("PathName"), (RegistryValue{REG_SZ, "C:\\a \"b\".orv\0"s}));
    EXPECT_EQ(registry.ReadString(""), "default");
    EXPECT_EQ(HiveText(), text) << "reading changes nothing";

    // The object still has its key open, and must notice the emptied file on the next question.
    WriteWholeFile(HiveFile(), "");
    EXPECT_TRUE(registry.KeyExists("\\")) << "an empty file is an empty store";
    EXPECT_FALSE(registry.KeyExists("\\Software"));
}

TEST_F(RegistryTest, TwoObjectsSeeEachOthersWritesOnceTheKeyCloses)
{
    TRegistry first;
    TRegistry second;
    ASSERT_TRUE(first.OpenKey(UserKey, true));
    ASSERT_TRUE(second.OpenKey(UserKey, false));
    first.WriteInteger("myTop", 10);
    second.WriteInteger("myLeft", 20);
    first.WriteString("PathName", "p");
    EXPECT_FALSE(first.ValueExists("myLeft")) << "the other object's write is not stored yet";
    second.CloseKey();
    // The first object's own writes are still waiting, yet it already sees what the second one
    // stored: a read combines the file with the object's waiting writes.
    EXPECT_EQ(first.ReadInteger("myLeft"), 20);
    // Storing must add to the file as it is now. Writing back a copy from the time the key was
    // opened would drop myLeft.
    first.CloseKey();
    ASSERT_TRUE(second.OpenKey(UserKey, false));
    EXPECT_EQ(second.ReadString("PathName"), "p");
    second.WriteInteger("myTop", 11);
    second.CloseKey();
    ASSERT_TRUE(first.OpenKey(UserKey, false));
    EXPECT_EQ(first.ReadInteger("myTop"), 11);
    // The order is that of storing, not of writing: the second object closed first, so myLeft (20,
    // hexadecimal 14) leads although myTop was written before it. The later 11 (0b) replaced myTop
    // in place.
    EXPECT_EQ(HiveText(), Head + UserKeyLines + "\"myLeft\"=dword:00000014\r\n"
                                                "\"myTop\"=dword:0000000b\r\n"
                                                "\"PathName\"=\"p\"\r\n\r\n");
}

struct CloseCase {
    const char* name;
    // Ends the open key; nothing: the object is freed.
    std::function<void(TRegistry&)> close;
};

const std::vector<CloseCase>& CloseCases()
{
    // The functions return nothing because ASSERT_TRUE demands that, and a failed one leaves only
    // the function itself. Choosing the root that is already chosen still counts as closing the
    // key. A null entry makes an empty function, which callers must test before calling.
    static const std::vector<CloseCase> cases = {
        {"closing the key", [](TRegistry& registry) { registry.CloseKey(); }},
        {"opening another key", [](TRegistry& registry) { ASSERT_TRUE(registry.OpenKey("\\Software", false)); }},
        {"opening the same key again", [](TRegistry& registry) { ASSERT_TRUE(registry.OpenKey(UserKey, false)); }},
        {"creating and opening another key", [](TRegistry& registry) { registry.OpenKey("\\Other", true); }},
        {"choosing a root", [](TRegistry& registry) { registry.SetRootKey(HKEY_CURRENT_USER); }},
        {"freeing the object", nullptr},
    };
    return cases;
}

// A fresh store with the settings key open and another key beside it, for the closings that
// open a key.
void OpenTheSettingsKeyAfresh(std::optional<TRegistry>& registry, const std::string& hive)
{
    // Must come before the object makes its keys, so that nothing from the previous way of closing
    // is left in the file.
    std::filesystem::remove(hive);
    // The optional lets a caller free the object in the middle of a test, which is one of the ways
    // to close the key.
    registry.emplace();
    // Without this key, the case that creates and opens it would add a line to the file, and the
    // expected text could not be the same for all cases.
    registry->CreateKey("\\Other");
    ASSERT_TRUE(registry->OpenKey(UserKey, true));
}

// The settings of one program reach the file in one replace: none of them before the key
// closes, all of them when it does.
TEST_F(RegistryTest, WritesOfAnOpenKeyReachTheFileTogetherWhenItCloses)
{
    // Two names are written twice below, yet each value is expected once, with its last data and
    // its first spelling: "pathname" only updates PathName.
    const std::string stored = Head + "[HKEY_CURRENT_USER\\Other]\r\n\r\n" + UserKeyLines +
                               "\"myTop\"=dword:00000002\r\n"
                               "\"PathName\"=\"q\"\r\n"
                               "\"FileName\"=\"q.orv\"\r\n\r\n";
    for (const CloseCase& c : CloseCases()) {
        std::optional<TRegistry> registry;
        // A failed assertion in the helper ends only the helper, so the caller has to check for it
        // before using the object.
        ASSERT_NO_FATAL_FAILURE(OpenTheSettingsKeyAfresh(registry, HiveFile()));
        const std::string before = HiveText();
        registry->WriteInteger("myTop", 1);
        registry->WriteString("PathName", "p");
        registry->WriteInteger("myTop", 2);
        registry->WriteString("pathname", "q");
        registry->WriteString("FileName", "q.orv");
        EXPECT_EQ(HiveText(), before) << c.name;
        EXPECT_EQ(registry->ReadInteger("MYTOP"), 2) << c.name;
        EXPECT_EQ(registry->ReadString("PathName"), "q") << c.name;
        EXPECT_TRUE(registry->ValueExists("fileNAME")) << c.name;
        // The size already follows the waiting write: "q" and its NUL make two bytes.
        EXPECT_EQ(registry->GetDataInfo("PathName").Size, 2u) << c.name;
        {
            TRegistry other;
            ASSERT_TRUE(other.OpenKey(UserKey, false));
            EXPECT_FALSE(other.ValueExists("myTop")) << c.name;
        }
        // An empty function stands for freeing the object, so that is done here through the
        // optional.
        if (c.close)
            c.close(*registry);
        else
            registry.reset();
        EXPECT_EQ(HiveText(), stored) << c.name;
    }
}

// The writes fail only when they reach the file: whatever closes the key raises the error,
// the file stays as it was, and freeing the object stays quiet.
TEST_F(RegistryTest, AFailedFinalWriteRaisesAtTheCloseAndKeepsTheFile)
{
    for (const CloseCase& c : CloseCases()) {
        std::optional<TRegistry> registry;
        ASSERT_NO_FATAL_FAILURE(OpenTheSettingsKeyAfresh(registry, HiveFile()));
        const std::string before = HiveText();
        EXPECT_EQ(ErrorOf([&] {
            registry->WriteInteger("myTop", 1);
            // Long enough to exceed the limit set below, yet accepted without an error because
            // nothing goes to the file so far.
            registry->WriteString("PathName", std::string(2000, 'p'));
        }), "no error") << c.name;
        {
            // Leaves room for the old text and 100 bytes more, while the new text needs over 2000
            // more. The limit is confined to this scope, so the checks after it run without it.
            FileSizeLimit diskFull(before.size() + 100);
            if (c.close)
                EXPECT_EQ(ErrorOf([&] { c.close(*registry); }),
                          "Cannot write the registry file " + HiveFile() + ": File too large") << c.name;
            else
                registry.reset();
        }
        EXPECT_EQ(HiveText(), before) << c.name;
        // No half-written or temporary file may stay beside the store after the failure.
        EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"HKEY_CURRENT_USER.reg"}) << c.name;
        if (registry) {
            // The key counts as closed even though storing its values failed, and the values are
            // dropped. A second close therefore has nothing left to store and raises nothing.
            EXPECT_FALSE(registry->HasCurrentKey()) << c.name;
            EXPECT_EQ(ErrorOf([&] { registry->CloseKey(); }), "no error") << c.name << ": the writes are gone";
        }
    }

    // Another program rewrote the store without the key after the writes: the close does not
    // bring it back.
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(UserKey, true));
    registry.WriteInteger("myTop", 1);
    WriteWholeFile(HiveFile(), Head);
    // Here the value was accepted while the key still existed, so the loss can only be noticed at
    // the close, and the error names the value that could not be stored.
    EXPECT_EQ(ErrorOf([&] { registry.CloseKey(); }), "Failed to set data for 'myTop'");
    EXPECT_EQ(HiveText(), Head);
}

TEST_F(RegistryTest, TwoProgramsWritingAtOnceLoseNothing)
{
    constexpr int Writers = 2;
    constexpr int ValuesEach = 60;
    {
        TRegistry registry;
        registry.CreateKey(UserKey);
    }
    // Both writers change the same file at the same time. If one stored a copy read before the
    // other's change, that change would vanish, and the checks below would miss a value or a key.
    const std::vector<int> statuses = RunTogether(Writers, [&](int writer) {
        TRegistry registry;
        // A return value other than 0 makes the comparison of the statuses fail, so a writer that
        // could not open the key does not go unnoticed.
        if (!registry.OpenKey(UserKey, false))
            return 2;
        for (int i = 0; i < ValuesEach; ++i) {
            // The writer's number is part of the name, so the writers never touch the same value:
            // 2 times 60 values must exist at the end, and as many keys.
            registry.WriteInteger("W" + std::to_string(writer) + "-" + std::to_string(i), i);
            // Opening the key again stores the value: one change of the file per value.
            registry.OpenKey(UserKey, false);
            registry.CreateKey("\\Software\\W" + std::to_string(writer) + "\\" + std::to_string(i));
        }
        registry.CloseKey();
        return 0;
    });
    EXPECT_EQ(statuses, std::vector<int>(Writers, 0));
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(UserKey, false));
    for (int writer = 0; writer < Writers; ++writer)
        for (int i = 0; i < ValuesEach; ++i) {
            const std::string name = "W" + std::to_string(writer) + "-" + std::to_string(i);
            EXPECT_TRUE(registry.ValueExists(name)) << name;
            EXPECT_TRUE(registry.KeyExists("\\Software\\W" + std::to_string(writer) + "\\" + std::to_string(i)));
        }
    // Anything the writers needed beside the store while they worked must be gone as well.
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"HKEY_CURRENT_USER.reg"});
}

// Shows the order in which the folder is chosen: the registry's own variable, then the
// configuration folder, then .config below the home folder. A variable that is set but empty is
// passed over like one that is not set.
TEST(RegistryLocation, FolderFromTheEnvironment)
{
    TempDir dir;
    const std::string xdg = dir.Path() + "/xdg";
    const std::string home = dir.Path() + "/home";
    struct Case {
        const char* name;
        std::optional<std::string> registry;
        std::optional<std::string> config;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"own folder", dir.Path() + "/own", xdg, dir.Path() + "/own/HKEY_CURRENT_USER.reg"},
        {"configuration folder", std::nullopt, xdg, xdg + "/Orvik/registry/HKEY_CURRENT_USER.reg"},
        {"empty own folder", "", xdg, xdg + "/Orvik/registry/HKEY_CURRENT_USER.reg"},
        {"home folder", std::nullopt, std::nullopt, home + "/.config/Orvik/registry/HKEY_CURRENT_USER.reg"},
        {"empty configuration folder", std::nullopt, "", home + "/.config/Orvik/registry/HKEY_CURRENT_USER.reg"},
    };
    for (const Case& c : cases) {
        // Starts each case with an empty folder; a folder made by an earlier case would break the
        // check that a read makes none.
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        // The variables are set before the object exists and, being declared earlier, are also
        // released after it, so it sees the same environment throughout its life.
        ScopedEnv registryFolder("LUMISTREL_REGISTRY", c.registry);
        ScopedEnv config("XDG_CONFIG_HOME", c.config);
        ScopedEnv homeFolder("HOME", home);
        TRegistry registry;
        EXPECT_FALSE(registry.KeyExists(UserKey)) << c.name;
        EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{}) << c.name << ": a read makes no folder";
        // The first change has to create the whole chain of missing folders, not just the last
        // one.
        registry.CreateKey(UserKey);
        EXPECT_EQ(ReadWholeFile(c.file), Head + UserKeyLines + "\r\n") << c.name;
    }
}

TEST(RegistryLocation, UnwritableFolderRaisesTheError)
{
    TempDir dir;
    WriteWholeFile(dir.File("plain file"), "x");
    // A plain file stands where a parent folder would have to be. Creating the folder then fails
    // even for a user whom permission bits do not stop.
    ScopedEnv folder("LUMISTREL_REGISTRY", dir.File("plain file") + "/registry");
    TRegistry registry;
    // A read treats the unreachable folder as an empty store and answers false; only the attempt
    // to create a key raises the error.
    EXPECT_FALSE(registry.OpenKey(UserKey, false));
    EXPECT_EQ(ErrorOf([&] { registry.OpenKey(UserKey, true); }),
              "Cannot create the registry folder " + dir.File("plain file") + "/registry");
    // The failed creation must not leave the object believing that a key is open.
    EXPECT_FALSE(registry.HasCurrentKey());
}

} // namespace
