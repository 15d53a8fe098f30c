/*
 * Checks how a start turns the settings key and the command line into the window position and
 * document globals, and how an exit writes them back to the key. A test puts registry values, a
 * hive file or a document in place, calls Create, which reads them, and compares globals such as
 * WindowTop and DocPathName. Exit tests then call Destroy, which stores the settings, and read the
 * key through a fresh TRegistry. The last test skips windows and calls WriteSettingsKey from
 * several programs at once.
 */
#include "graph/Graph.h"
#include "graph/SettingsKey.h"
#include "graph/Windows.h"
#include "graph/dataC/Grid.h"
#include "tests/support/CaseName.h"
#include "tests/support/WindowsFixture.h"

#include "platform/Registry.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Together.h"

#include <filesystem>
#include <optional>

namespace {

// What the settings key holds before the start, value by value; nothing means absent.
struct KeyBefore {
    // Raw values rather than plain integers and strings let a row store a wrong type or leave out
    // a terminator.
    std::optional<RegistryValue> myTop, myLeft, PathName, FileName;
};

// Lays the value out lowest byte first, as REG_DWORD data is stored: 150 is 0x96 and gives 96 00
// 00 00, while 300 gives 2C 01 00 00. The cast to unsigned keeps the shift well defined for
// negative values.
RegistryValue Dword(Integer value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    return {REG_DWORD, bytes};
}

// The terminating NUL counts as part of REG_SZ data, so String("") holds one byte, not none.
// Passing false gives data that ends with its last character.
RegistryValue String(const std::string& text, bool withNul = true)
{
    return {REG_SZ, withNul ? text + std::string(1, '\0') : text};
}

// Creates the key even when no value is set, so an existing but empty key differs from an absent
// one.
void WriteKey(const KeyBefore& key)
{
    TRegistry registry;
    registry.OpenKey(UserSettingsKey, true);
    // The pairs point into the caller's key instead of copying its values. An empty optional is
    // skipped, which leaves that value absent in the registry.
    const std::pair<const char*, const std::optional<RegistryValue>*> values[] = {
        {"myTop", &key.myTop}, {"myLeft", &key.myLeft}, {"PathName", &key.PathName}, {"FileName", &key.FileName}};
    for (const auto& [name, value] : values)
        if (*value)
            registry.WriteRawValue(name, (*value)->Type, (*value)->Data);
}

// One row of the table. The key is written only if keyExists is true, so values given beside false
// would have no effect; the fields from top to openAtStart are what the start must produce.
struct StartCase {
    const char* name;
    bool keyExists;
    KeyBefore key;
    std::vector<std::string> arguments;
    int top, left;
    std::string pathName, fileName;
    bool openAtStart;
    // A document written below LUMISTREL_DRIVES before the start, which the first show opens.
    std::string documentOnDrives = {};
};

// A document whose main title tells that it was read.
const std::string DocumentOnDrives = "Orvik Graph v4.0\r\n1\r\n10\r\n\r\n\r\n\r\n********\r\n"
                                     "Y\r\nX\r\nRead from the drive\r\n40\r\n0\r\n4\r\n0\r\n5\r\n5\r\n5\r\n5\r\n8\r\n8\r\n1\r\n0\r\n";

class Startup : public WindowsFixture {};

using case_name::PrintTo;

// The relative paths are made full against the folder the tests run in.
std::vector<StartCase> StartCases()
{
    // The rows for relative paths hold this folder as it was when the table was built, so the
    // current folder must not change before they run.
    const std::string here = std::filesystem::current_path().string();
    // A key with a missing myLeft or an integer PathName is dropped as a whole: the stored top of
    // 10 gives way to 3, and in the first of these rows the command line is ignored too. A missing
    // FileName costs only the name, which becomes NoName.orv while the path is kept.
    return {
        {"first start", false, {}, {}, 3, 150, "", "NoName.orv", false},
        {"installed document", true,
         {Dword(3), Dword(150), String("C:\\Orvik\\Lumistrel.orv"), String("Lumistrel.orv")}, {},
         3, 150, "C:\\Orvik\\Lumistrel.orv", "Lumistrel.orv", true},
        {"strings without their NUL", true,
         {Dword(40), Dword(60), String("C:\\a.orv", false), String("a.orv", false)}, {},
         40, 60, "C:\\a.orv", "a.orv", true},
        {"quoted path on the command line", true,
         {Dword(3), Dword(150), String("C:\\other.orv"), String("other.orv")}, {"C:\\My Files\\a.orv"},
         3, 150, "C:\\My Files\\a.orv", "a.orv", true},
        {"two arguments joined with one blank", false, {}, {"C:\\My", "Files\\a.orv"},
         3, 150, "C:\\My Files\\a.orv", "a.orv", true},
        {"unix path", false, {}, {"/home/u/graphs/b.gra"}, 3, 150, "/home/u/graphs/b.gra", "b.gra", true},
        {"relative path made full against the current folder", false, {}, {"graphs/my", "run.orv"}, 3, 150,
         here + "/graphs/my run.orv", "my run.orv", true},
        {"relative path in the current folder", false, {}, {"./b.orv"}, 3, 150, here + "/b.orv", "b.orv", true},
        {"myTop without myLeft", true, {Dword(10), std::nullopt, String("C:\\a.orv"), String("a.orv")},
         {"C:\\b.orv"}, 3, 150, "", "NoName.orv", false},
        {"PathName stored as an integer", true, {Dword(10), Dword(20), Dword(5), String("a.orv")}, {},
         3, 150, "", "NoName.orv", false},
        {"PathName without FileName", true, {Dword(3), Dword(150), String("C:\\x.gra"), std::nullopt}, {},
         3, 150, "C:\\x.gra", "NoName.orv", true},
        {"expandable string read as it stands", true,
         {Dword(3), Dword(150), RegistryValue{REG_EXPAND_SZ, std::string("%HOME%\\a.orv") + '\0'}, std::nullopt},
         {}, 3, 150, "%HOME%\\a.orv", "NoName.orv", true},
        {"installed document read from drive C: at the first show", true,
         {Dword(3), Dword(150), String("C:\\Orvik\\Lumistrel.orv"), String("Lumistrel.orv")}, {},
         3, 150, "C:\\Orvik\\Lumistrel.orv", "Lumistrel.orv", true, "c:/Orvik/Lumistrel.orv"},
        {"document on drive D: from the command line, with forward slashes", false, {}, {"d:/Graphs/run", "2.orv"},
         3, 150, "d:/Graphs/run 2.orv", "run 2.orv", true, "d:/Graphs/run 2.orv"},
    };
}

class StartupCase : public Startup, public testing::WithParamInterface<StartCase> {};

// The key and the document have to be in place before Create, since that is where the start reads
// its settings.
TEST_P(StartupCase, ReadsTheKeyAndTheCommandLine)
{
    const StartCase& c = GetParam();
    {
        if (c.keyExists)
            WriteKey(c.key);
        if (!c.documentOnDrives.empty()) {
            // The drive letter becomes a folder: the row with c:/Orvik/Lumistrel.orv writes that
            // path below Drives(), and the stored C:\Orvik\Lumistrel.orv must find it.
            const std::filesystem::path document = Drives() + "/" + c.documentOnDrives;
            std::filesystem::create_directories(document.parent_path());
            WriteWholeFile(document.string(), DocumentOnDrives);
        }
        Create(c.arguments);
        EXPECT_EQ(WindowTop, c.top) << c.name;
        EXPECT_EQ(WindowLeft, c.left) << c.name;
        EXPECT_EQ(f1graph->Top(), c.top) << c.name;
        EXPECT_EQ(f1graph->Left(), c.left) << c.name;
        EXPECT_EQ(DocPathName, c.pathName) << c.name;
        EXPECT_EQ(DocFileName, c.fileName) << c.name;
        EXPECT_EQ(OpenDocAtStart, c.openAtStart) << c.name;
        // Create only notes the path; the document is read by Show. The title and a grid cell show
        // that both heading and data arrived, and an empty dialog list that no error was reported.
        if (!c.documentOnDrives.empty()) {
            f1graph->Show();
            EXPECT_EQ(MainTitle, "Read from the drive") << c.name;
            EXPECT_EQ(sgrid.Cells(2, 1), "10") << c.name;
            EXPECT_EQ(DocPathName, c.pathName) << c.name;
            EXPECT_TRUE(dialogs.Asked().empty()) << c.name;
        }
        Destroy();
    }
}

INSTANTIATE_TEST_SUITE_P(Startup, StartupCase, testing::ValuesIn(StartCases()), ByCaseName());

// The key is read while the program still runs, so the position must come from the start and not
// from an exit. Passing false to OpenKey keeps the test from creating the key itself.
TEST_F(Startup, FirstStartCreatesTheKey)
{
    Create();
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(UserSettingsKey, false));
    EXPECT_EQ(registry.ReadInteger("myTop"), 3);
    EXPECT_EQ(registry.ReadInteger("myLeft"), 150);
    EXPECT_FALSE(registry.ValueExists("PathName"));
}

TEST_F(Startup, ExitWritesTheMainWindowsOwnPosition)
{
    Create();
    f1graph->SetTop(77);
    f1graph->SetLeft(88);
    // These differ from the window's 77 and 88, so an exit that stored the globals instead of the
    // window's own position would show up as 5 and 6.
    WindowTop = 5;
    WindowLeft = 6;
    Destroy();
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(UserSettingsKey, false));
    EXPECT_EQ(registry.ReadInteger("myTop"), 77);
    EXPECT_EQ(registry.ReadInteger("myLeft"), 88);
    // The raw comparison also covers type and terminator: an empty path is stored as a REG_SZ of
    // one NUL byte.
    EXPECT_EQ(registry.ReadRawValue("PathName"), String(""));
    EXPECT_EQ(registry.ReadString("FileName"), "NoName.orv");
}

TEST_F(Startup, ExitWritesTheDocumentsFileNameFromItsPath)
{
    Create();
    DocPathName = "/data/graphs/run 3.orv";
    // This name disagrees with the path on purpose: the exit must store run 3.orv, the part after
    // the last slash.
    DocFileName = "NoName.orv";
    Destroy();
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(UserSettingsKey, false));
    EXPECT_EQ(registry.ReadString("PathName"), "/data/graphs/run 3.orv");
    EXPECT_EQ(registry.ReadString("FileName"), "run 3.orv");
}

TEST_F(Startup, ADamagedHiveIsToldOnceAndTheStartIsAFirstStart)
{
    const std::string hive = RegistryFolder() + "/HKEY_CURRENT_USER.reg";
    WriteWholeFile(hive, "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Orvik\\Lumistrel]\r\nmyTop=3\r\n");
    Create({"/data/a.orv"});
    EXPECT_EQ(f1graph->Top(), 3);
    EXPECT_EQ(f1graph->Left(), 150);
    EXPECT_EQ(DocPathName, "/data/a.orv") << "the command line is read as at a first start";
    Destroy();
    // The name given to the moved file is not fixed here, so it is found as the one entry beside
    // the new hive. The assertion on the count also guards the uses of aside[0] below.
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(RegistryFolder()))
        if (entry.path() != hive)
            aside.push_back(entry.path().string());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadWholeFile(aside[0]), "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Orvik\\Lumistrel]\r\nmyTop=3\r\n");
    EXPECT_EQ(dialogs.AskedTexts(),
              std::vector<std::string>{"The registry file " + hive + " was damaged at line 4. It has been moved to " +
                                       aside[0] + " and the settings start afresh."});
    EXPECT_EQ(dialogs.Asked()[0].type, mtWarning);
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(UserSettingsKey, false));
        EXPECT_EQ(registry.ReadInteger("myTop"), 3);
        EXPECT_EQ(registry.ReadInteger("myLeft"), 150);
        EXPECT_EQ(registry.ReadString("PathName"), "/data/a.orv");
        EXPECT_EQ(registry.ReadString("FileName"), "a.orv");
    }
    // Forgets the first warning, so the final check speaks for the second start and exit alone.
    dialogs.Clear();
    Create();
    EXPECT_EQ(DocPathName, "/data/a.orv");
    Destroy();
    EXPECT_TRUE(dialogs.Asked().empty());
}

TEST_F(Startup, ExitShowsAFailedWriteOfTheKey)
{
    Create();
    const std::string hive = RegistryFolder() + "/HKEY_CURRENT_USER.reg";
    const std::string before = ReadWholeFile(hive);
    DocPathName = "/data/" + std::string(500, 'd') + ".orv";
    {
        // The new path has 510 characters, well over the 100 bytes of room, so the write must
        // fail. The limit covers Destroy alone, and the old hive must survive byte for byte.
        FileSizeLimit diskFull(before.size() + 100);
        Destroy();
    }
    EXPECT_EQ(dialogs.AskedTexts(),
              std::vector<std::string>{"Lumistrel|Cannot write the registry file " + hive + ": File too large."});
    EXPECT_EQ(ReadWholeFile(hive), before);
}

// Programs that end at the same moment: the key holds all four values of one of them.
TEST_F(Startup, ProgramsExitingTogetherEachStoreAllTheirSettings)
{
    constexpr int Programs = 4;
    constexpr int Rounds = 40;
    {
        TRegistry registry;
        registry.CreateKey(UserSettingsKey);
    }
    for (int round = 0; round < Rounds; ++round) {
        // All four values follow from the program number: program 2 stores 102, 202, its own path
        // and run2.orv.
        const std::vector<int> statuses = RunTogether(Programs, [](int program) {
            DocPathName = "/graphs/program " + std::to_string(program) + "/run" + std::to_string(program) + ".orv";
            WriteSettingsKey(100 + program, 200 + program);
            return 0;
        });
        ASSERT_EQ(statuses, std::vector<int>(Programs, 0));
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(UserSettingsKey, false));
        // Any program may be the last to write, so myTop tells which one it was: 102 means program
        // 2. A left of 203 beside it would reveal a mixture of two writers.
        const int program = registry.ReadInteger("myTop") - 100;
        ASSERT_TRUE(program >= 0 && program < Programs) << "round " << round;
        const std::string name = std::to_string(program);
        EXPECT_EQ(registry.ReadInteger("myLeft"), 200 + program) << "round " << round;
        EXPECT_EQ(registry.ReadString("PathName"), "/graphs/program " + name + "/run" + name + ".orv") << "round " << round;
        EXPECT_EQ(registry.ReadString("FileName"), "run" + name + ".orv") << "round " << round;
    }
}

} // namespace
