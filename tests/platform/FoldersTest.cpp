/*
 * Checks the result codes of creating and removing one folder level, and the state of the disk
 * after each call. The fixture builds a small drive C: in a temporary folder, and tables of paths
 * are run against it in order. Refusals by permission are tried separately as an unprivileged
 * user, since a privileged one would pass over them.
 */
#include "platform/Folders.h"
#include "platform/WindowsPaths.h"
#include "tests/platform/DrivesFixture.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

bool IsFolder(const std::string& path)
{
    // The overload with an error code returns false where the other would throw, as for the link
    // that leads to itself.
    std::error_code refused;
    return std::filesystem::is_directory(HostPath(path), refused);
}

// Drive C: laid out, with a file C:\a.orv, a folder C:\Full that holds it too, a link that
// leads to itself, and C:\Locked, which nobody may write.
class Folders : public DrivesTest {
protected:
    void SetUp() override
    {
        // Called for its effect: it lays out drive C:, so it has to come before the files and
        // folders placed there.
        HostPath("C:\\");
        WriteWholeFile(OnDrives("c:/a.orv"), "x");
        MakeFolder("c:/Full");
        WriteWholeFile(OnDrives("c:/Full/a.orv"), "x");
        MakeFolder("c:/Locked/Empty");
        // The target is relative to the link's own folder, so "loop" names the link itself and
        // following it never ends.
        std::filesystem::create_symlink("loop", OnDrives("c:/loop"));
    }

    // The code of the call as nobody, who may neither pass over the permissions nor write in
    // C:\Locked.
    std::string AsNobody(int (*call)(const std::string&), const std::string& path)
    {
        // Everyone may pass through the temporary folder, so that a refusal comes from C:\Locked
        // and not from a folder above it. Mode 0555 lets its content be read but not changed. Both
        // modes have to hold until the call has returned.
        const FolderMode reachable(dir.Path(), 0755);
        const FolderMode locked(OnDrives("c:/Locked"), 0555);
        return RunUnprivileged(dir.Path(), [&] { return std::to_string(call(path)); });
    }
};

struct FolderCase {
    const char* name;
    std::string path;
    int code;
    // Tells apart cases that share a code: 183 is reported for an existing folder and for a file
    // of that name, but just the first is a folder afterwards.
    bool folderAfter;
};

TEST_F(Folders, CreationOfOneLevelReportsItsCode)
{
    const std::string longName(300, 'n');
    const std::vector<FolderCase> cases = {
        {"new folder", "C:\\Orvik", 0, true},
        {"new folder with a trailing backslash", "C:\\Graphs\\", 0, true},
        {"folder of this machine", dir.File("host folder"), 0, true},
        {"already there", "C:\\WINDOWS", 183, true},
        {"a file of that name", "C:\\a.orv", 183, false},
        {"parent missing", "C:\\No\\Such", 3, false},
        {"parent is a file", "C:\\a.orv\\Sub", 3, false},
        {"drive missing", "Q:\\Orvik", 3, false},
        {"name too long", "C:\\" + longName, 3, false},
        {"other failures keep the system's code: a link to itself", "C:\\loop\\Sub", ELOOP, false},
    };
    for (const FolderCase& c : cases) {
        EXPECT_EQ(CreateFolder(c.path), c.code) << c.name;
        EXPECT_EQ(IsFolder(c.path), c.folderAfter) << c.name;
    }
    // The code comes back as text, hence the quotes. The check after it runs with the test's own
    // rights.
    EXPECT_EQ(AsNobody(CreateFolder, "C:\\Locked\\New"), "5");
    EXPECT_FALSE(std::filesystem::exists(OnDrives("c:/Locked/New")));
}

TEST_F(Folders, RemovalOfAnEmptyFolderReportsItsCode)
{
    MakeFolder("c:/Empty");
    const std::vector<FolderCase> cases = {
        {"empty folder", "C:\\Empty", 0, false},
        {"not empty", "C:\\Full", 145, true},
        {"no such folder", "C:\\Nowhere", 2, false},
        {"parent missing", "C:\\No\\Such", 3, false},
        {"a file", "C:\\a.orv", 267, false},
    };
    for (const FolderCase& c : cases) {
        EXPECT_EQ(RemoveFolder(c.path), c.code) << c.name;
        EXPECT_EQ(IsFolder(c.path), c.folderAfter) << c.name;
    }
    // IsFolder is false for a file whether or not it survived, so this shows that the refusal with
    // 267 left it in place.
    EXPECT_TRUE(std::filesystem::exists(OnDrives("c:/a.orv")));
    EXPECT_EQ(AsNobody(RemoveFolder, "C:\\Locked\\Empty"), "5");
    EXPECT_TRUE(std::filesystem::is_directory(OnDrives("c:/Locked/Empty")));
}

// The installer's probe: creating the folder of the user profiles tells whether it is there.
TEST_F(Folders, AProbeFolderMadeIsRemovedAgain)
{
    // Without this the folder could already be there, and the creation would give 183 instead of
    // 0.
    std::filesystem::remove_all(OnDrives("c:/Documents and Settings"));
    EXPECT_EQ(CreateFolder("C:\\Documents and Settings"), 0);
    EXPECT_EQ(RemoveFolder("C:\\Documents and Settings"), 0);
    EXPECT_FALSE(std::filesystem::exists(OnDrives("c:/Documents and Settings")));
}

} // namespace
