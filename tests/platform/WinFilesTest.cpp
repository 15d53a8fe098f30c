/*
 * Checks how the Windows file calls behave when the drives are ordinary folders of the host: the
 * two calls that report a path, and CopyFileA. The path calls run through Report, which lends them
 * a guarded buffer and returns result and text as one value that a table row can state. The copy
 * test rebuilds the drives folder for each row, turns the Windows paths into host paths, sets the
 * modes, copies as an unprivileged user and then inspects the host file. Rows run in one loop, so
 * whatever a row leaves in the drives folder must be cleared before the next.
 */
#include "platform/WinErrors.h"
#include "platform/WinFiles.h"
#include "platform/WindowsPaths.h"
#include "tests/platform/DrivesFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

class WinFiles : public DrivesTest {};

// What a call that reports a path left: its result and the buffer's text ("#..." untouched).
struct Reported {
    DWORD result;
    std::string text;
    bool operator==(const Reported&) const = default;
};

// GoogleTest finds this by its name and prints result and text when a comparison fails, in place
// of the object's raw bytes.
void PrintTo(const Reported& reported, std::ostream* out)
{
    *out << reported.result << " \"" << reported.text << "\"";
}

// The buffer holds Size characters; a write past them fails the test.
template <typename Call>
Reported Report(DWORD size, Call call)
{
    // The fill character shows which part the call left alone. With size 10 the buffer is ten "#"
    // and one "!", and the call is told of the ten only.
    std::string buffer(size, '#');
    buffer += '!';
    // Size 0 passes a null pointer, so this also covers asking for the needed size without a
    // buffer.
    const DWORD result = call(size, size ? buffer.data() : nullptr);
    EXPECT_EQ(buffer.back(), '!') << "written past the buffer's size " << size;
    // The text ends at the first NUL. Without one, find gives npos and the minimum cuts at size,
    // which keeps the guard out of the text.
    return {result, buffer.substr(0, std::min<std::size_t>(buffer.find('\0'), size))};
}

// "C:\WINDOWS" has 10 characters. A buffer of 11 holds it with its NUL and the result is 10, the
// length without the NUL. A buffer of 10 is one short: the result becomes 11, the room needed with
// the NUL, and nothing is written.
TEST_F(WinFiles, TheWindowsFolderIsReportedAsTheCallsDo)
{
    const std::vector<std::pair<UINT, Reported>> cases = {
        {150, {10, "C:\\WINDOWS"}},
        {11, {10, "C:\\WINDOWS"}},
        {10, {11, "##########"}},
        {0, {11, ""}},
    };
    // The lambda swaps the arguments, since GetWindowsDirectoryA takes the buffer first and Report
    // passes the size first.
    for (const auto& [size, reported] : cases)
        EXPECT_EQ(Report(size, [](DWORD n, LPSTR buffer) { return GetWindowsDirectoryA(buffer, n); }), reported)
            << "size " << size;
}

struct CurrentCase {
    const char* name;
    std::string folder; // below the drives folder, or absolute when it starts with "/"
    DWORD size;
    Reported reported;
};

TEST_F(WinFiles, TheCurrentFolderIsReportedAsAWindowsPath)
{
    // 6 + 120 + 1 + 120 + 1 + 120 gives 368 characters, and 371 with "C:\" in front. Splitting the
    // path keeps each folder name at 120, short enough for the host's file systems.
    const std::string deep = "Orvik/" + std::string(120, 'a') + "/" + std::string(120, 'b') + "/" + std::string(120, 'c');
    std::string deepWindows = "C:\\" + deep;
    std::replace(deepWindows.begin(), deepWindows.end(), '/', '\\');
    MakeFolder("c:/" + deep);
    MakeFolder("d:/Pocket");
    std::filesystem::create_directories(dir.File("elsewhere"));
    // Success reports the length without the NUL, a short buffer the length with it: "C:\Orvik"
    // gives 8 with room for 258, but 9 with room for 8. The deep folder needs 372, so 258 "#" come
    // back unchanged. A folder outside the drives is reported on drive Z:.
    const std::vector<CurrentCase> cases = {
        {"folder on drive C:", "c:/Orvik", 258, {8, "C:\\Orvik"}},
        {"drive root", "d:", 258, {3, "D:\\"}},
        {"folder on drive D:", "d:/Pocket", 258, {9, "D:\\Pocket"}},
        {"folder outside the drives", dir.File("elsewhere"), 4096,
         {static_cast<DWORD>(OnDriveZ(dir.File("elsewhere")).size()), OnDriveZ(dir.File("elsewhere"))}},
        {"longer than 257 characters", "c:/" + deep, 4096, {static_cast<DWORD>(deepWindows.size()), deepWindows}},
        {"buffer without room for the NUL", "c:/Orvik", 8, {9, "########"}},
        {"buffer far too small", "c:/" + deep, 258, {static_cast<DWORD>(deepWindows.size() + 1), std::string(258, '#')}},
    };
    for (const CurrentCase& c : cases) {
        // Lives for one row, so the folder is current while Report runs and the next row sets its
        // own.
        const CurrentFolder here(c.folder.starts_with('/') ? c.folder : OnDrives(c.folder));
        EXPECT_EQ(Report(c.size, GetCurrentDirectoryA), c.reported) << c.name;
    }
}

TEST_F(WinFiles, ACurrentFolderThatWasRemovedCannotBeReported)
{
    MakeFolder("c:/Gone");
    const CurrentFolder here(OnDrives("c:/Gone"));
    // A POSIX host lets the current folder be removed while a process is still in it, which leaves
    // the call with no path to report.
    std::filesystem::remove(OnDrives("c:/Gone"));
    char buffer[258];
    EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), 0u);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// Both texts have 11 characters, so the file's size could not tell old from new; the test compares
// contents.
const std::string OldProgram = "old program";
const std::string NewProgram = "new program";

struct CopyCase {
    const char* name;
    // A source mode of nothing skips writing the source. The row where source and target are one
    // file needs this, since the old target is then the source too.
    std::optional<mode_t> sourceMode; // nothing: no source file
    std::optional<mode_t> targetMode; // of the old target; nothing: no target
    std::string source = "D:\\Setup\\Lumistrel.exe";
    std::string target = "C:\\Orvik\\Lumistrel.exe";
    bool targetFolderMade = true;
    mode_t targetFolderMode = 0777;
    // Must not be below the 11 characters of NewProgram: the padding is computed by an unsigned
    // subtraction that would wrap round to a huge count.
    std::size_t sourceSize = NewProgram.size();
    rlim_t sizeLimit = 0; // 0: none
    BOOL failIfExists = FALSE;
    std::string outcome;     // "copied", or "failed with" and the last error
    std::string targetAfter; // "new", "old" or "none"
    bool runnable = false;
};

// The copy made by nobody, who may not pass over the permissions.
std::string CopyAsNobody(const std::string& reachable, const CopyCase& c)
{
    // The last error is read in the same callback as the copy, and only text is handed back to the
    // test.
    return RunUnprivileged(reachable, [&] {
        // The limit is optional because 0 stands for no limit, not for a limit of zero bytes. It
        // is declared outside the if so that it still holds during the copy.
        std::optional<FileSizeLimit> limit;
        if (c.sizeLimit)
            limit.emplace(c.sizeLimit);
        if (CopyFileA(c.source.c_str(), c.target.c_str(), c.failIfExists))
            return std::string("copied");
        return "failed with " + std::to_string(GetLastError());
    });
}

std::vector<std::string> FileNames(const std::string& folder)
{
    std::vector<std::string> names;
    // With an error code the iterator does not throw for a missing folder but starts at its end,
    // so the result is an empty list. Rows without a target folder count on that.
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST_F(WinFiles, CopyFileReplacesTheTargetWholeOrNotAtAll)
{
    // Makes a target of 9 + 362 + 14 = 385 characters, well past 260, while each name in it stays
    // valid on the host.
    const std::string deep = std::string(120, 'a') + "\\" + std::string(120, 'b') + "\\" + std::string(120, 'c');
    const std::vector<CopyCase> cases = {
        {.name = "new target", .sourceMode = 0755, .targetMode = {}, .outcome = "copied", .targetAfter = "new",
         .runnable = true},
        {.name = "old target overwritten", .sourceMode = 0644, .targetMode = 0666, .outcome = "copied",
         .targetAfter = "new"},
        {.name = "run bit of the program kept over a target without it", .sourceMode = 0755, .targetMode = 0666,
         .outcome = "copied", .targetAfter = "new", .runnable = true},
        {.name = "a text stays not runnable over a runnable target", .sourceMode = 0644, .targetMode = 0777,
         .outcome = "copied", .targetAfter = "new"},
        {.name = "path of more than 260 characters", .sourceMode = 0755, .targetMode = {},
         .target = "C:\\Orvik\\" + deep + "\\Lumistrel.exe", .outcome = "copied", .targetAfter = "new",
         .runnable = true},
        {.name = "paths of this machine", .sourceMode = 0755, .targetMode = 0666, .source = "", .target = "",
         .outcome = "copied", .targetAfter = "new", .runnable = true},
        {.name = "source and target the same file", .sourceMode = {}, .targetMode = 0777,
         .source = "C:\\Orvik\\Lumistrel.exe", .outcome = "copied", .targetAfter = "old", .runnable = true},
        {.name = "existing target kept when asked to fail", .sourceMode = 0755, .targetMode = 0666,
         .failIfExists = TRUE, .outcome = "failed with 80", .targetAfter = "old"},
        {.name = "no target to keep when asked to fail", .sourceMode = 0755, .targetMode = {}, .failIfExists = TRUE,
         .outcome = "copied", .targetAfter = "new", .runnable = true},
        {.name = "source missing", .sourceMode = {}, .targetMode = 0666, .outcome = "failed with 2",
         .targetAfter = "old"},
        {.name = "source is a folder", .sourceMode = {}, .targetMode = 0666, .source = "D:\\Setup",
         .outcome = "failed with 5", .targetAfter = "old"},
        {.name = "target folder missing", .sourceMode = 0755, .targetMode = {}, .targetFolderMade = false,
         .outcome = "failed with 3", .targetAfter = "none"},
        {.name = "target is a folder", .sourceMode = 0755, .targetMode = {}, .target = WindowsFolder,
         .outcome = "failed with 5", .targetAfter = "none"},
        {.name = "path the system refuses", .sourceMode = 0755, .targetMode = {},
         .target = "C:\\" + std::string(5000, 'x') + "\\Lumistrel.exe", .targetFolderMade = false,
         .outcome = "failed with 206", .targetAfter = "none"},
        {.name = "target folder read-only: the old file stays whole", .sourceMode = 0755, .targetMode = 0666,
         .targetFolderMode = 0555, .outcome = "failed with 5", .targetAfter = "old"},
        {.name = "read-only target kept", .sourceMode = 0755, .targetMode = 0444, .outcome = "failed with 5",
         .targetAfter = "old"},
        {.name = "disk full part way: the old file stays whole", .sourceMode = 0755, .targetMode = 0666,
         .sourceSize = 100000, .sizeLimit = 4096, .outcome = "failed with 223", .targetAfter = "old"},
    };
    // Opens the temporary folder to other users; without it the unprivileged copy could fail on
    // the way to the files, whatever the row is about.
    const FolderMode reachable(dir.Path(), 0755);
    // A copy of the row, because the row with empty paths gets its paths filled in below.
    for (CopyCase c : cases) {
        std::filesystem::remove_all(drives);
        if (c.source.empty() && c.target.empty()) {
            c.source = dir.File("Lumistrel.exe");
            c.target = dir.File("Orvik/Lumistrel.exe");
        }
        // The conversion has to follow remove_all: using drive C: lays out its folders again,
        // among them the Windows folder that one row names as its target.
        const std::string source = HostPath(c.source);
        const std::string target = HostPath(c.target);
        const std::string targetFolder = std::filesystem::path(target).parent_path().string();
        std::filesystem::create_directories(OnDrives("d:/Setup"));
        std::error_code refused;
        if (c.targetFolderMade)
            std::filesystem::create_directories(targetFolder, refused);
        // Size 100000 gives the 11 characters of NewProgram and 99989 of "p", far more than the
        // 4096 bytes that row may write.
        const std::string sourceBytes = NewProgram + std::string(c.sourceSize - NewProgram.size(), 'p');
        if (c.sourceMode) {
            WriteWholeFile(source, sourceBytes);
            chmod(source.c_str(), *c.sourceMode);
        }
        if (c.targetMode) {
            WriteWholeFile(target, OldProgram);
            // The mode is set after writing, as a mode of 0444 would keep an ordinary user from
            // writing the old contents. chmod also sets the bits exactly, whatever the umask.
            chmod(target.c_str(), *c.targetMode);
        }
        std::string outcome;
        {
            // The inner block limits the folder's mode to the copy, so the checks below do not run
            // under a read-only folder.
            const FolderMode folderMode(targetFolder, c.targetFolderMode);
            outcome = CopyAsNobody(dir.Path(), c);
        }
        EXPECT_EQ(outcome, c.outcome) << c.name;
        struct stat info {};
        const bool isFile = stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode);
        // Whatever differs from the old contents counts as "new", a half-written file too. That is
        // why a "new" target is then compared byte for byte with the source.
        const std::string after = !isFile ? "none" : ReadWholeFile(target) == OldProgram ? "old" : "new";
        EXPECT_EQ(after, c.targetAfter) << c.name;
        if (after == "new") {
            EXPECT_EQ(ReadWholeFile(target), sourceBytes) << c.name;
        }
        if (isFile) {
            EXPECT_EQ((info.st_mode & S_IXUSR) != 0, c.runnable) << c.name;
        }
        // A temporary file that a copy forgot would show up here as a second name. The Windows
        // folder's row is left out, because its parent is the drive root, which holds other
        // folders.
        const std::vector<std::string> leftBehind = isFile ? std::vector<std::string>{"Lumistrel.exe"}
                                                           : std::vector<std::string>{};
        if (c.target != WindowsFolder) {
            EXPECT_EQ(FileNames(targetFolder), leftBehind) << c.name << ": nothing else in the folder";
        }
    }
}

} // namespace
