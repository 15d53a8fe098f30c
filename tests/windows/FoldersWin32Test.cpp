// The folder routines and the file calls on the system: the result codes that the stand-ins
// give on this machine.
#include "platform/Folders.h"
#include "platform/WinApi.h"
#include "platform/WindowsPaths.h"
#include "tests/support/CaseName.h"
#include "tests/windows/WinTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using case_name::PrintTo;

// What stands at the tested path before the call.
enum class Place { Nothing, Folder, FolderWithAFile, File };

// Makes folders with the system's own call, so that the setup does not lean on the CreateFolder
// under test.
void Make(Place place, const std::string& path)
{
    switch (place) {
    case Place::Nothing: break;
    case Place::Folder: CreateDirectoryA(path.c_str(), nullptr); break;
    case Place::FolderWithAFile:
        CreateDirectoryA(path.c_str(), nullptr);
        WriteWholeFile(path + "\\file.txt", "text");
        break;
    case Place::File: WriteWholeFile(path, "text"); break;
    }
}

struct FolderCase {
    const char* name;
    int (*call)(const std::string& path);
    Place there;
    // Below the test's folder.
    const char* path;
    int code;
};

// The test framework builds a new fixture, and with it a new dir, for each case, so the cases can
// all use the same names.
class FolderCodes : public testing::TestWithParam<FolderCase> {
protected:
    TempFolder dir;
};

TEST_P(FolderCodes, AreTheSystemsCodes)
{
    const FolderCase& c = GetParam();
    Make(c.there, dir.File(c.path));
    EXPECT_EQ(c.call(dir.File(c.path)), c.code);
}

// The numbers are the system's error codes: 183 for a name already taken, by a folder or a file,
// 145 for a folder that is not empty and 267 for a name that is no folder. A missing last part
// gives 2, while a missing parent, as None in None\Orvik, gives 3.
const FolderCase FolderCases[] = {
    {"CreateNewFolder", CreateFolder, Place::Nothing, "Orvik", 0},
    {"CreateFolderThere", CreateFolder, Place::Folder, "Orvik", 183},
    {"CreateFileOfThatName", CreateFolder, Place::File, "Orvik", 183},
    {"CreateParentMissing", CreateFolder, Place::Nothing, "None\\Orvik", 3},
    {"RemoveEmptyFolder", RemoveFolder, Place::Folder, "Orvik", 0},
    {"RemoveNotEmpty", RemoveFolder, Place::FolderWithAFile, "Orvik", 145},
    {"RemoveNoSuchFolder", RemoveFolder, Place::Nothing, "Orvik", 2},
    {"RemoveParentMissing", RemoveFolder, Place::Nothing, "None\\Orvik", 3},
    {"RemoveAFile", RemoveFolder, Place::File, "Orvik", 267},
};

INSTANTIATE_TEST_SUITE_P(Cases, FolderCodes, testing::ValuesIn(FolderCases), ByCaseName());

struct ExistsCase {
    const char* name;
    Place there;
    bool exists;
};

class FileExistsTest : public testing::TestWithParam<ExistsCase> {
protected:
    TempFolder dir;
};

// The folder case tells FileExists from a mere check that the name is taken.
TEST_P(FileExistsTest, OnlyForAFile)
{
    const ExistsCase& c = GetParam();
    Make(c.there, dir.File("Lumistrel.orv"));
    EXPECT_EQ(FileExists(dir.File("Lumistrel.orv")), c.exists);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileExistsTest,
                         testing::Values(ExistsCase{"File", Place::File, true}, ExistsCase{"Folder", Place::Folder, false},
                                         ExistsCase{"Nothing", Place::Nothing, false}),
                         ByCaseName());

// The target before the copy; ReadOnly is a present file with the attribute set afterwards.
enum class Target { Missing, Present, ReadOnly };

struct CopyCase {
    const char* name;
    bool sourceThere;
    Target target;
    // Handed to CopyFileA as it stands: TRUE makes an existing target an error, FALSE lets it be
    // overwritten.
    BOOL failIfExists;
    // The last error of a copy that fails; 0 for one that succeeds.
    DWORD error;
    // The target's content after the call. A copy that fails has to leave "old" in place.
    const char* targetAfter;
};

// Wine keeps the read-only attribute as the file's permissions, which bind no superuser.
bool WritableAnyway(const std::string& path)
{
    // OPEN_EXISTING neither creates nor truncates, so trying the file leaves its content as it
    // was.
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

class CopyFileCodes : public testing::TestWithParam<CopyCase> {
protected:
    TempFolder dir;
};

TEST_P(CopyFileCodes, CopyAndResultAsOnThisMachine)
{
    const CopyCase& c = GetParam();
    const std::string source = dir.File("new.exe");
    const std::string target = dir.File("old.exe");
    if (c.sourceThere)
        WriteWholeFile(source, "new");
    if (c.target != Target::Missing)
        WriteWholeFile(target, "old");
    // The attribute is set only after the text is written, as it would keep the write out.
    if (c.target == Target::ReadOnly) {
        SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY);
        if (WritableAnyway(target)) {
            // GTEST_SKIP leaves the test body at once, so the clearing at its end would not be
            // reached.
            SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
            GTEST_SKIP() << "this user may write a read-only file (Wine run by the superuser)";
        }
    }
    // Clears what the setup calls left behind, so that the code compared below comes from the
    // copy.
    SetLastError(ERROR_SUCCESS);
    const BOOL copied = CopyFileA(source.c_str(), target.c_str(), c.failIfExists);
    // The last error counts only after a failure; a call that succeeds need not reset it.
    EXPECT_EQ(copied ? DWORD{0} : GetLastError(), c.error);
    EXPECT_EQ(FileExists(target) ? ReadWholeFile(target) : "(none)", c.targetAfter);
    // Windows refuses to delete a read-only file, so the attribute must not stay on the target.
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopyFileCodes,
    testing::Values(CopyCase{"NewTarget", true, Target::Missing, FALSE, 0, "new"},
                    CopyCase{"TargetOverwritten", true, Target::Present, FALSE, 0, "new"},
                    CopyCase{"TargetKeptWhenItMustNotExist", true, Target::Present, TRUE, ERROR_FILE_EXISTS, "old"},
                    CopyCase{"ReadOnlyTargetKept", true, Target::ReadOnly, FALSE, ERROR_ACCESS_DENIED, "old"},
                    CopyCase{"SourceMissing", false, Target::Present, FALSE, ERROR_FILE_NOT_FOUND, "old"}),
    ByCaseName());

// The calls that report a path: its length, or the size needed with the NUL and the buffer
// left alone.
struct ReportCase {
    const char* name;
    // Takes the buffer first and the size second. The functions below bring both system calls to
    // this one signature.
    DWORD (*call)(LPSTR buffer, DWORD size);
};

DWORD WindowsDirectory(LPSTR buffer, DWORD size)
{
    return GetWindowsDirectoryA(buffer, size);
}

// Swaps the arguments, since GetCurrentDirectoryA takes the size first.
DWORD CurrentDirectory(LPSTR buffer, DWORD size)
{
    return GetCurrentDirectoryA(size, buffer);
}

class PathReport : public testing::TestWithParam<ReportCase> {};

// With C:\windows, 10 characters long, the calls give 10 with ample room, 11 for a buffer of 4, 11
// for a buffer of exactly 10 and 10 again for a buffer of 11.
TEST_P(PathReport, LengthOrTheSizeNeeded)
{
    char full[MAX_PATH + 1] = {};
    const DWORD length = GetParam().call(full, sizeof full);
    // A length of at least 4 needs 5 bytes with its NUL, so the four bytes of small are sure to be
    // too few.
    ASSERT_GT(length, 3u);
    EXPECT_EQ(std::strlen(full), length);
    char small[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(GetParam().call(small, sizeof small), length + 1);
    // The array holds no NUL, so the string is built with its size; a single changed byte would
    // show.
    EXPECT_EQ(std::string(small, sizeof small), "####");
    EXPECT_EQ(GetParam().call(full, length), length + 1) << "no room for the NUL";
    EXPECT_EQ(GetParam().call(full, length + 1), length);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathReport,
                         testing::Values(ReportCase{"WindowsFolder", WindowsDirectory},
                                         ReportCase{"CurrentFolder", CurrentDirectory}),
                         ByCaseName());

// The stand-in names the folder in capitals, as older systems did; the system ignores case.
TEST(WindowsFolder, IsTheStandInsFolder)
{
    char folder[MAX_PATH] = {};
    GetWindowsDirectoryA(folder, MAX_PATH);
    // The -1 says that the texts end at their NUL. Equality is CSTR_EQUAL here, not 0 as with
    // strcmp, and the invariant locale keeps the user's language settings out of the result.
    EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, folder, -1, WindowsFolder, -1), CSTR_EQUAL)
        << folder;
}

} // namespace
