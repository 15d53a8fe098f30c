/*
 * Saves shell links through the COM interfaces and checks the result code, the last error and the
 * files left on disk. The fixture builds a small tree of drives in a temporary folder and points
 * LUMISTREL_DRIVES at it; its Save helper runs the whole sequence from CoCreateInstance to Release
 * and returns both codes as one text. The tests compare that text with the expected one, then look
 * at the folder from the host's side, so that a stray or missing file shows as well.
 */
#include "platform/Com.h"
#include "platform/WinErrors.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ShellLinkReader.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Each char becomes one code unit of the same value, which holds for the ASCII names passed here.
std::u16string Wide(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// Two folder levels of 120 characters each, for names near the length limit with short parts.
const std::string DeepFolder = std::string(120, 'f') + "\\" + std::string(120, 'g');
// The same two folders as the host sees them, with the drive as a folder named "c:". It must be
// changed together with DeepFolder.
const std::string DeepHostFolder = "drives/c:/" + std::string(120, 'f') + "/" + std::string(120, 'g');

class ShellLinkSave : public ::testing::Test {
protected:
    ShellLinkSave()
    {
        // COM must be initialised on this thread before Save calls CoCreateInstance; the
        // destructor holds the matching OleUninitialize.
        OleInitialize(nullptr);
        std::filesystem::create_directories(dir_.File("drives/c:/Orvik"));
        std::filesystem::create_directories(dir_.File("drives/c:/Locked"));
        WriteWholeFile(dir_.File("drives/c:/Orvik/Lumistrel.exe"), "program");
        WriteWholeFile(dir_.File("drives/c:/plain.txt"), "text");
        std::filesystem::create_directories(dir_.File(DeepHostFolder));
    }
    ~ShellLinkSave() override
    {
        // The last error belongs to the thread and outlives the fixture, so it is cleared for
        // whatever test runs next.
        SetLastError(ERROR_SUCCESS);
        OleUninitialize();
    }

    // Save's result and the thread's last error after it, for a link to the program.
    static std::string Save(const std::u16string& name, const std::string& workingDir = "C:\\Orvik")
    {
        // Without this, a code left by an earlier call would show up in outcomes such as "80004005
        // 0", where Save sets no last error.
        SetLastError(ERROR_SUCCESS);
        IShellLinkA* link = nullptr;
        IPersistFile* file = nullptr;
        // The order matters: link is only used for QueryInterface once CoCreateInstance has
        // returned S_OK.
        if (CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                             reinterpret_cast<void**>(&link)) != S_OK ||
            link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)) != S_OK)
            return "no object";
        link->SetWorkingDirectory(workingDir.c_str());
        link->SetPath("C:\\Orvik\\Lumistrel.exe");
        const HRESULT result = file->Save(name.c_str(), TRUE);
        file->Release();
        link->Release();
        char text[40];
        // The cast to unsigned prints a negative HRESULT as eight hexadecimal digits. At most 8 +
        // 1 + 10 characters and the NUL are written, well within 40.
        std::snprintf(text, sizeof text, "%08X %u", static_cast<unsigned>(result), static_cast<unsigned>(GetLastError()));
        return text;
    }

    // Must stay the first member: the two below take their paths from it when they are built, and
    // are destroyed before it.
    TempDir dir_;
    FolderMode reachable_{dir_.Path(), 0755};
    ScopedEnv drives_{"LUMISTREL_DRIVES", dir_.File("drives")};
};

struct FailureCase {
    const char* name;
    std::u16string linkName;
    bool asNobody;
    std::string workingDir;
    // The HRESULT in hexadecimal, then the last error in decimal. A system error is carried in the
    // low half: 0x800700CE holds 0xCE, which is 206.
    const char* outcome;
};

TEST_F(ShellLinkSave, FailureWritesNothing)
{
    // The long name counts 3 + 241 + 1 + 11 + 4 = 260 characters, one more than fits in MAX_PATH
    // with its NUL.
    const std::vector<FailureCase> cases = {
        {"folder that does not exist", u"C:\\Missing\\Lumistrel.lnk", false, "C:\\Orvik", "80070003 3"},
        {"folder nobody may write", u"C:\\Locked\\Lumistrel.lnk", true, "C:\\Orvik", "80070005 5"},
        {"empty name", u"", false, "C:\\Orvik", "80070003 3"},
        {"name of 260 characters", Wide("C:\\" + DeepFolder + "\\" + std::string(11, 'n') + ".lnk"), false, "C:\\Orvik", "800700CE 206"},
        {"a folder in the file's place", u"C:\\Locked", false, "C:\\Orvik", "80070005 5"},
        {"a file in the folder's place", u"C:\\plain.txt\\Lumistrel.lnk", false, "C:\\Orvik", "80070003 3"},
        {"working folder too long for the file", u"C:\\Orvik\\Lumistrel.lnk", false, std::string(65536, 'w'),
         "80004005 0"},
    };
    // The list holds files, not folders. Comparing it after each case also catches a partly
    // written or temporary file left behind.
    const std::vector<std::string> before = FilesBelow(dir_.Path());
    for (const FailureCase& c : cases) {
        const std::string outcome = c.asNobody ? RunUnprivileged(dir_.Path(), [&] { return Save(c.linkName, c.workingDir); })
                                               : Save(c.linkName, c.workingDir);
        EXPECT_EQ(outcome, c.outcome) << c.name;
        EXPECT_EQ(FilesBelow(dir_.Path()), before) << c.name;
    }
}

TEST_F(ShellLinkSave, NameOf259CharactersIsSaved)
{
    const std::string name = "C:\\" + DeepFolder + "\\" + std::string(10, 'n') + ".lnk";
    // Guards the arithmetic: if the folder names change length, the test stops here instead of
    // checking some other limit.
    ASSERT_EQ(name.size(), 259u);
    EXPECT_EQ(Save(Wide(name)), "00000000 0");
    EXPECT_NO_THROW(ReadShellLink(ReadWholeFile(dir_.File(DeepHostFolder + "/" + std::string(10, 'n') + ".lnk"))));
}

// An empty optional leaves the variable unset, which is not the same as setting it to an empty
// text.
struct PlaceCase {
    const char* name;
    std::optional<std::string> drives;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string linkName;
    std::string file;
};

TEST_F(ShellLinkSave, WhereTheFileGoes)
{
    const std::string d = dir_.Path();
    const std::vector<PlaceCase> cases = {
        {"drive C below LUMISTREL_DRIVES", d + "/drives", d + "/xdg", d + "/home", "C:\\Orvik\\a.lnk", "drives/c:/Orvik/a.lnk"},
        {"drive letter in lower case", d + "/drives", std::nullopt, d + "/home", "d:\\b.lnk", "drives/d:/b.lnk"},
        {"XDG data folder without LUMISTREL_DRIVES", std::nullopt, d + "/xdg", d + "/home", "C:\\c.lnk",
         "xdg/Orvik/drives/c:/c.lnk"},
        {"empty LUMISTREL_DRIVES counts as none", "", d + "/xdg", d + "/home", "C:\\d.lnk", "xdg/Orvik/drives/c:/d.lnk"},
        {"home without XDG data folder", std::nullopt, std::nullopt, d + "/home", "C:\\e.lnk",
         "home/.local/share/Orvik/drives/c:/e.lnk"},
    };
    for (const PlaceCase& c : cases) {
        const std::filesystem::path file = dir_.File(c.file);
        // Save does not make missing folders; without this the case would end in 80070003.
        std::filesystem::create_directories(file.parent_path());
        {
            // These hide the fixture's own setting until the block ends.
            ScopedEnv drives("LUMISTREL_DRIVES", c.drives);
            ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
            ScopedEnv home("HOME", c.home);
            EXPECT_EQ(Save(Wide(c.linkName)), "00000000 0") << c.name;
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << c.name;
        // With the expected file gone, anything beyond the fixture's two files was written to a
        // wrong place.
        std::filesystem::remove(file);
        EXPECT_EQ(FilesBelow(d), (std::vector<std::string>{"drives/c:/Orvik/Lumistrel.exe", "drives/c:/plain.txt"})) << c.name;
    }
}

TEST_F(ShellLinkSave, ReplacesALongerFileWhole)
{
    const std::string file = dir_.File("drives/c:/Orvik/Lumistrel.lnk");
    // Far longer than a link to this program, so writing over it without cutting it short would
    // leave a tail of x behind.
    WriteWholeFile(file, std::string(5000, 'x'));
    EXPECT_EQ(Save(u"C:\\Orvik\\Lumistrel.lnk"), "00000000 0");
    EXPECT_NO_THROW(ReadShellLink(ReadWholeFile(file)));
}

} // namespace
