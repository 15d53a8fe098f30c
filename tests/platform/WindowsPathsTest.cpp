/*
 * Checks the translation between Windows paths and host paths in both directions. HostPath maps a
 * drive to a folder such as "c:" below the drives folder and lays out drive C: on first use;
 * WindowsPath goes back, following links, and falls back to drive Z: for what lies on no other
 * drive. The tests build real folders and links, since the results depend on what exists, and
 * change the environment to move the drives folder.
 */
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "platform/WindowsPaths.h"
#include "tests/platform/DrivesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

class WindowsPaths : public DrivesTest {};

struct HostCase {
    const char* name;
    std::string path;
    std::string host;
    bool onDrives; // host is below the drives folder
};

// Only a letter, a colon and a separator make a drive path. The other forms come back unchanged,
// backslashes included, so "C:Graph.orv" stays as it is. On a drive, doubled separators and dot
// folders vanish, and ".." stops at the root: "C:\..\..\etc\passwd" ends up in "/c:/etc/passwd"
// below the drives folder.
TEST_F(WindowsPaths, HostPathOfAPath)
{
    const std::vector<HostCase> cases = {
        {"drive C:", "C:\\Orvik\\Lumistrel.orv", "/c:/Orvik/Lumistrel.orv", true},
        {"lower-case letter and forward slashes", "c:/Orvik/Lumistrel.orv", "/c:/Orvik/Lumistrel.orv", true},
        {"separators mixed and doubled", "D:\\Tools/Graph\\\\b.gra", "/d:/Tools/Graph/b.gra", true},
        {"trailing backslash", "D:\\Tools\\Graph\\", "/d:/Tools/Graph", true},
        {"drive root", "E:\\", "/e:", true},
        {"blanks and 8-bit characters kept", "C:\\My Files\\\xe9t\xe9.orv", "/c:/My Files/\xe9t\xe9.orv", true},
        {"dot folders", "C:\\.\\Orvik\\.\\a.orv", "/c:/Orvik/a.orv", true},
        {"parent folders", "C:\\Orvik\\old\\..\\a.orv", "/c:/Orvik/a.orv", true},
        {"parent folders stop at the drive's root", "C:\\..\\..\\etc\\passwd", "/c:/etc/passwd", true},
        {"path of this machine", "/home/u/graphs/b.orv", "/home/u/graphs/b.orv", false},
        {"relative path", "graphs\\b.orv", "graphs\\b.orv", false},
        {"drive-relative path", "C:Graph.orv", "C:Graph.orv", false},
        {"drive letter alone", "C:", "C:", false},
        {"server share", "\\\\server\\share\\a.orv", "\\\\server\\share\\a.orv", false},
        {"root of the current drive", "\\Orvik\\a.orv", "\\Orvik\\a.orv", false},
        {"digit before the colon", "1:\\a.orv", "1:\\a.orv", false},
        {"8-bit letter before the colon", "\xc9:\\a.orv", "\xc9:\\a.orv", false},
        {"empty", "", "", false},
    };
    for (const HostCase& c : cases)
        EXPECT_EQ(HostPath(c.path), c.onDrives ? drives + c.host : c.host) << c.name;
}

struct LayoutCase {
    const char* name;
    std::string wineDriveC; // an existing drive C: linked as in a Wine prefix, with this folder
    std::string path;
    // What lies below the drives folder afterwards. A linked "c:" is listed as one entry, and its
    // contents appear under "drive_c" only.
    std::vector<std::string> drivesAfter;
};

TEST_F(WindowsPaths, DriveCIsLaidOutTheFirstTimeItIsUsed)
{
    const std::vector<LayoutCase> cases = {
        {"fresh drives folder", "", "C:\\Orvik\\Lumistrel.orv",
         {"c:", "c:/Documents and Settings", "c:/Documents and Settings/All Users",
          "c:/Documents and Settings/All Users/Desktop", "c:/Documents and Settings/All Users/Start Menu",
          "c:/Documents and Settings/All Users/Start Menu/Programs", "c:/WINDOWS"}},
        {"drive C: there already, as in a Wine prefix", "windows", "c:/Orvik/Lumistrel.orv",
         {"c:", "drive_c", "drive_c/windows"}},
        {"another drive", "", "D:\\Orvik\\Lumistrel.orv", {}},
    };
    for (const LayoutCase& c : cases) {
        // Each row needs a drives folder without a drive C:, since the layout is made only when
        // there is none.
        std::filesystem::remove_all(drives);
        if (!c.wineDriveC.empty()) {
            MakeFolder("drive_c/" + c.wineDriveC);
            // The link's target is relative to the folder the link is in, so it leads to the
            // "drive_c" made just above.
            std::filesystem::create_directory_symlink("drive_c", OnDrives("c:"));
        }
        // Called for its side effect, the layout; the path it returns is not needed. The row for
        // drive D: shows that other drives create nothing.
        HostPath(c.path);
        EXPECT_EQ(EntriesBelow(drives), c.drivesAfter) << c.name;
    }
}

TEST_F(WindowsPaths, TheWindowsFolderIsThereOnceDriveCIsUsed)
{
    // HostPath runs first and creates the folder, so the check needs no preparation of its own.
    EXPECT_TRUE(std::filesystem::is_directory(HostPath(WindowsFolder)));
}

struct WindowsCase {
    const char* name;
    std::string hostPath; // below the drives folder, or absolute when it starts with "/"
    std::string windowsPath;
};

// A path is on a drive only if the drive's folder exists: "d:/x" becomes "D:\x", while "e:/x" is
// reported on Z: because no "e:" was made. The last part of a path need not exist, as "new.orv"
// shows.
TEST_F(WindowsPaths, WindowsPathOfAHostPath)
{
    MakeFolder("c:/Orvik");
    MakeFolder("d:");
    // Begins like a drive but has more after the colon, so it must be taken as a plain folder and
    // reported on Z:.
    MakeFolder("c:x");
    // A second way into drive C: from outside the drives folder. The result must name the drive
    // and not the link.
    std::filesystem::create_directory_symlink(OnDrives("c:"), dir.File("link to C"));
    const std::vector<WindowsCase> cases = {
        {"folder on drive C:", "c:/Orvik", "C:\\Orvik"},
        {"drive root", "c:", "C:\\"},
        {"drive root with its slash", "c:/", "C:\\"},
        {"file not there yet", "c:/Orvik/new.orv", "C:\\Orvik\\new.orv"},
        {"dot and parent folders", "c:/Orvik/../Orvik/./a.orv", "C:\\Orvik\\a.orv"},
        {"parent folder of the drive root", "c:/..", OnDriveZ(drives)},
        {"another drive", "d:/x", "D:\\x"},
        {"drive without its folder", "e:/x", OnDriveZ(drives + "/e:/x")},
        {"folder named like a drive and more", "c:x/a", OnDriveZ(drives + "/c:x/a")},
        {"through a link into a drive", dir.File("link to C") + "/Orvik", "C:\\Orvik"},
        {"machine root", "/", "Z:\\"},
        {"path of this machine", "/home/u/graphs", "Z:\\home\\u\\graphs"},
    };
    for (const WindowsCase& c : cases) {
        const std::string host = c.hostPath.starts_with('/') ? c.hostPath : OnDrives(c.hostPath);
        EXPECT_EQ(WindowsPath(host), c.windowsPath) << c.name;
    }
}

// The empty path stands for the current folder itself, like ".", and ".." climbs from C:\Orvik to
// the drive's root.
TEST_F(WindowsPaths, RelativeHostPathsAreTakenAgainstTheCurrentFolder)
{
    MakeFolder("c:/Orvik");
    const CurrentFolder here(OnDrives("c:/Orvik"));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"new.orv", "C:\\Orvik\\new.orv"},
        {"", "C:\\Orvik"},
        {".", "C:\\Orvik"},
        {"..", "C:\\"},
    };
    for (const auto& [hostPath, windowsPath] : cases)
        EXPECT_EQ(WindowsPath(hostPath), windowsPath) << "\"" << hostPath << "\"";
}

TEST_F(WindowsPaths, TheDosdevicesFolderOfAWinePrefixServesAsItIs)
{
    const std::string prefix = dir.File("prefix");
    std::filesystem::create_directories(prefix + "/drive_c/Orvik");
    std::filesystem::create_directories(prefix + "/dosdevices");
    // Relative to "dosdevices", so it leads to the prefix's own "drive_c", where the Orvik folder
    // lies.
    std::filesystem::create_directory_symlink("../drive_c", prefix + "/dosdevices/c:");
    // With Z: linked to the machine's root, every absolute path is also on Z:. The first two rows
    // show that C:, the closer match, is preferred.
    std::filesystem::create_directory_symlink("/", prefix + "/dosdevices/z:");
    WriteWholeFile(prefix + "/drive_c/Orvik/Lumistrel.orv", "x");
    // Replaces the fixture's drives folder for the rest of this test; the calls below then look up
    // their drives among the links.
    const ScopedEnv wine("LUMISTREL_DRIVES", prefix + "/dosdevices");
    EXPECT_TRUE(FileExists("C:\\Orvik\\Lumistrel.orv"));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {prefix + "/drive_c/Orvik", "C:\\Orvik"},
        {prefix + "/dosdevices/c:/Orvik", "C:\\Orvik"},
        {"/home/u", "Z:\\home\\u"},
        {"/", "Z:\\"},
    };
    for (const auto& [hostPath, windowsPath] : cases)
        EXPECT_EQ(WindowsPath(hostPath), windowsPath) << hostPath;
}

// Uses no fixture, as it sets the variables itself. The drives variable wins, then the data folder
// with "/Orvik/drives" added, then the home folder's ".local/share". An empty variable counts as
// absent, and the folder must be worked out anew on each call, since the rows differ only in the
// environment.
TEST(DrivesLocation, FolderFromTheEnvironment)
{
    struct Case {
        const char* name;
        std::optional<std::string> drives;
        std::optional<std::string> data;
        std::string folder;
    };
    const std::vector<Case> cases = {
        {"own folder", "/srv/drives", "/xdg", "/srv/drives"},
        {"data folder", std::nullopt, "/xdg", "/xdg/Orvik/drives"},
        {"empty own folder", "", "/xdg", "/xdg/Orvik/drives"},
        {"home folder", std::nullopt, std::nullopt, "/home/u/.local/share/Orvik/drives"},
        {"empty data folder", std::nullopt, "", "/home/u/.local/share/Orvik/drives"},
    };
    for (const Case& c : cases) {
        const ScopedEnv drives("LUMISTREL_DRIVES", c.drives);
        const ScopedEnv data("XDG_DATA_HOME", c.data);
        const ScopedEnv home("HOME", "/home/u");
        EXPECT_EQ(DrivesFolder(), c.folder) << c.name;
        // Asks for drive D: on purpose: drive C: would be laid out, which means creating folders
        // under places such as /srv on the machine.
        EXPECT_EQ(HostPath("D:\\a.orv"), c.folder + "/d:/a.orv") << c.name;
    }
}

} // namespace
