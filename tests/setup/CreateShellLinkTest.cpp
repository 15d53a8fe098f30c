/*
 * Runs CreateShellLink against a temporary folder tree that plays the part of the Windows drives.
 * The fixture makes targets with known sizes, modes and times, points LUMISTREL_DRIVES at the tree
 * and initialises COM for the test's thread. The tests pass Windows paths in and check the outcome
 * through host paths: links are read back and compared field by field, a failed save must leave
 * the list of files unchanged, and threads without COM must get an EShellOleError.
 */
#include "platform/WinErrors.h"
#include "setup/ShellLinkUtil.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ShellLinkExpected.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

using namespace std::string_literals;

// Each folder is written twice, as the Windows path handed to CreateShellLink and as the host path
// where the file must turn up. Both end in a separator, because the tests append file names
// directly.
const std::string StartMenu = "C:\\Documents and Settings\\All Users\\Start Menu\\Programs\\Orvik Graphics\\";
const std::string StartMenuHost = "drives/c:/Documents and Settings/All Users/Start Menu/Programs/Orvik Graphics/";
const std::string Desktop = "C:\\Documents and Settings\\All Users\\Desktop\\";
const std::string DesktopHost = "drives/c:/Documents and Settings/All Users/Desktop/";

// Folders that make Folder + "Lumistrel.lnk" exactly 259 and 260 characters long.
const std::string Long259 = "C:\\" + std::string(120, 'f') + "\\" + std::string(121, 'g') + "\\";
const std::string Long259Host = "drives/c:/" + std::string(120, 'f') + "/" + std::string(121, 'g') + "/";
const std::string Long260 = "C:\\" + std::string(120, 'f') + "\\" + std::string(122, 'g') + "\\";
const std::string Long260Host = "drives/c:/" + std::string(120, 'f') + "/" + std::string(122, 'g') + "/";

// The times given to the targets: 2004-05-06 07:08:09.1234567 and 2003-01-02 03:04:05.7654321 UTC.
constexpr timespec WriteTime = {1083827289, 123456700};
// WriteTime in steps of 100 nanoseconds since 1601: (1083827289 + 11644473600) * 10000000 +
// 1234567. The nanoseconds above are a multiple of 100, so the conversion loses nothing.
constexpr std::uint64_t WriteFileTime = 127283008891234567;
constexpr timespec AccessTime = {1041476645, 765432100};
constexpr std::uint64_t AccessFileTime = 126859502457654321;

// The current time as a FILETIME count, shifted by secondsLater, which may be negative. The clock
// is read in whole seconds, so limits made from it need some slack.
std::uint64_t FileTimeNow(int secondsLater)
{
    return (static_cast<std::uint64_t>(std::time(nullptr) + secondsLater) + 11644473600) * 10'000'000;
}

// The install folder with the program and a read-only text, the All Users Start menu and
// desktop, and COM for the test's thread.
class ShellLinkFolders : public ::testing::Test {
protected:
    ShellLinkFolders()
    {
        for (const std::string& folder : {"drives/c:/Orvik"s, StartMenuHost, DesktopHost, "drives/c:/Caf\xe9"s, Long259Host, Long260Host})
            std::filesystem::create_directories(dir_.File(folder));
        // The sizes 1234 and 77 come back in the expected link data, so they must change together
        // with the test rows.
        MakeTarget("drives/c:/Orvik/Lumistrel.exe", std::string(1234, 'p'), 0755);
        MakeTarget("drives/c:/Orvik/Graph Readme.txt", std::string(77, 't'), 0444);
        // The folder comes after its files, because creating an entry in a folder changes the
        // folder's own write time.
        MakeTarget("drives/c:/Orvik", "", 0755);
        createdBy_ = FileTimeNow(2);
    }

    void MakeTarget(const std::string& file, const std::string& bytes, mode_t mode)
    {
        // Writing comes before utimensat, since it would otherwise replace the times set here. For
        // an existing folder the bytes are ignored and just the mode and times are set.
        const std::string path = dir_.File(file);
        if (!std::filesystem::is_directory(path))
            WriteWholeFile(path, bytes);
        chmod(path.c_str(), mode);
        // utimensat expects the access time first and the write time second.
        const timespec times[2] = {AccessTime, WriteTime};
        utimensat(AT_FDCWD, path.c_str(), times, 0);
    }

    // The members below are initialised from dir_, so it must stay declared first; it is also
    // destroyed last.
    TempDir dir_;
    FolderMode reachable_{dir_.Path(), 0755};
    ScopedEnv drives_{"LUMISTREL_DRIVES", dir_.File("drives")};
    ShellLinkUtilScope com_;
    // Set before the constructor's body runs, so before any target exists. Together with
    // createdBy_, taken after the last one, it encloses the creation times, which utimensat cannot
    // set.
    const std::uint64_t createdAfter_ = FileTimeNow(-2);
    std::uint64_t createdBy_ = 0;
};

// One link to make: target, workFolder and folder are Windows paths, linkFile is the host path of
// the result below the temporary folder. Empty data means that the target does not exist.
struct LinkCase {
    const char* name;
    std::string target;
    std::string workFolder;
    std::string folder;
    std::string linkFile;
    ExpectedTarget data;
};

TEST_F(ShellLinkFolders, WritesTheLinkAndReturnsItsPath)
{
    // 0x20 is the archive attribute; the read-only text adds 0x01 to make 0x21, and a folder has
    // 0x10. The zero after it is the creation time, filled in from the link once that has been
    // checked.
    const ExpectedTarget program = {0x20, 0, AccessFileTime, WriteFileTime, 1234};
    const std::vector<LinkCase> cases = {
        {"program in the Start menu", "C:\\Orvik\\Lumistrel.exe", "C:\\Orvik", StartMenu, StartMenuHost + "Lumistrel.lnk", program},
        {"program on the desktop", "C:\\Orvik\\Lumistrel.exe", "C:\\Orvik", Desktop, DesktopHost + "Lumistrel.lnk", program},
        {"read-only text", "C:\\Orvik\\Graph Readme.txt", "C:\\Orvik", StartMenu, StartMenuHost + "Graph Readme.lnk",
         {0x21, 0, AccessFileTime, WriteFileTime, 77}},
        {"target that is not there", "C:\\Orvik\\Pocket Help.txt", "C:\\Orvik", StartMenu, StartMenuHost + "Pocket Help.lnk", {}},
        {"folder as target", "C:\\Orvik", "C:\\", Desktop, DesktopHost + "Orvik.lnk", {0x10, 0, AccessFileTime, WriteFileTime, 0}},
        {"Latin-1 folders", "C:\\Orvik\\Lumistrel.exe", "C:\\Caf\xe9", "C:\\Caf\xe9\\", "drives/c:/Caf\xe9/Lumistrel.lnk", program},
        {"link path of 259 characters", "C:\\Orvik\\Lumistrel.exe", "C:\\Orvik", Long259, Long259Host + "Lumistrel.lnk", program},
    };
    for (const LinkCase& c : cases) {
        EXPECT_EQ(CreateShellLink(c.target, c.workFolder, c.folder), c.folder + ReplaceFileExt(c.target, "lnk")) << c.name;
        ShellLinkFields link;
        // An unreadable or missing link fails its own row, and the loop goes on with the next one.
        try {
            link = ReadShellLink(ReadWholeFile(dir_.File(c.linkFile)));
        } catch (const std::exception& error) {
            ADD_FAILURE() << c.name << ": " << error.what();
            continue;
        }
        ShellLinkFields expected = ExpectedShellLink(c.target, c.workFolder, c.data);
        // A target that exists has a creation time known just to within a few seconds. It is
        // checked against the limits, then copied into expected so that the whole structures can
        // be compared.
        if (c.data.Attributes != 0) {
            EXPECT_GE(link.CreationTime, createdAfter_) << c.name;
            EXPECT_LE(link.CreationTime, createdBy_) << c.name;
            expected.CreationTime = link.CreationTime;
        }
        EXPECT_EQ(link, expected) << c.name;
    }
}

struct FailedSaveCase {
    const char* name;
    std::string folder;
    bool asNobody;
};

// The path is returned even when no link could be written, so the return value alone does not tell
// a caller that the link exists.
TEST_F(ShellLinkFolders, LinkThatCannotBeSavedIsLeftOutSilently)
{
    const std::vector<FailedSaveCase> cases = {
        {"Folder that does not exist", "C:\\Missing\\", false},
        {"Folder nobody may write", StartMenu, true},
        {"link path of 260 characters", Long260, false},
    };
    const std::vector<std::string> before = FilesBelow(dir_.Path());
    for (const FailedSaveCase& c : cases) {
        const auto create = [&] { return CreateShellLink("C:\\Orvik\\Lumistrel.exe", "C:\\Orvik", c.folder); };
        // Root passes the permission checks on folders, so the row about the unwritable folder has
        // to run the call unprivileged.
        EXPECT_EQ(c.asNobody ? RunUnprivileged(dir_.Path(), create) : create(), c.folder + "Lumistrel.lnk") << c.name;
        EXPECT_EQ(FilesBelow(dir_.Path()), before) << c.name;
    }
}

struct UninitialisedCase {
    const char* name;
    // Set on the new thread before the call; the message must repeat it in hexadecimal, so 183
    // becomes $B7.
    DWORD lastErrorBefore;
    std::string message;
};

TEST_F(ShellLinkFolders, WithoutOleInitializeTheObjectIsRefused)
{
    const std::vector<UninitialisedCase> cases = {
        {"fresh thread", ERROR_SUCCESS, "OLE function call failed. HResult is $800401F0. GetLastError is $0"},
        {"a failed call left its code", 183, "OLE function call failed. HResult is $800401F0. GetLastError is $B7"},
    };
    const std::vector<std::string> before = FilesBelow(dir_.Path());
    for (const UninitialisedCase& c : cases) {
        std::string message = "no error";
        // COM is initialised per thread, and the fixture has done it for the test's own. A new
        // thread starts without it, and its last error is its own too, which is why SetLastError
        // is called inside.
        std::thread([&] {
            SetLastError(c.lastErrorBefore);
            try {
                CreateShellLink("C:\\Orvik\\Lumistrel.exe", "C:\\Orvik", StartMenu);
            } catch (const EShellOleError& error) {
                message = error.Message();
            }
        }).join();
        EXPECT_EQ(message, c.message) << c.name;
        EXPECT_EQ(FilesBelow(dir_.Path()), before) << c.name;
    }
}

TEST_F(ShellLinkFolders, TheUnitInitialisesCOMForItsThread)
{
    std::vector<std::string> outcomes;
    // Records either the returned path or the error's message, so that the order of outcomes tells
    // when COM was ready.
    const auto attempt = [&] {
        try {
            outcomes.push_back(CreateShellLink("C:\\Orvik\\Lumistrel.exe", "C:\\Orvik", StartMenu));
        } catch (const EShellOleError& error) {
            outcomes.push_back(error.Message());
        }
    };
    // Five attempts: before the scope, inside it, after it, between InitShellLinkUtil and
    // DoneShellLinkUtil, and after that pair. The two inside must succeed, and the last shows that
    // the pair also undoes its work.
    std::thread([&] {
        attempt();
        {
            ShellLinkUtilScope unit;
            attempt();
        }
        attempt();
        InitShellLinkUtil();
        attempt();
        DoneShellLinkUtil();
        attempt();
    }).join();
    const std::string refused = "OLE function call failed. HResult is $800401F0. GetLastError is $0";
    const std::string made = StartMenu + "Lumistrel.lnk";
    EXPECT_EQ(outcomes, (std::vector<std::string>{refused, made, refused, made, refused}));
    // Two attempts succeeded with the same path, so the second link replaced the first and one
    // file remains.
    EXPECT_EQ(FilesBelow(dir_.File(StartMenuHost)), std::vector<std::string>{"Lumistrel.lnk"});
}

} // namespace
