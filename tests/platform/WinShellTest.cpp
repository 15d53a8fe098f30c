/*
 * Checks ShellExecuteExA by starting real files placed on the drives folder. A started program
 * runs on its own, so the tests learn of it through what it leaves behind: a report of its
 * arguments, or a file in its current folder. Failed starts are judged by the last error and by
 * the number in the request's instance field. The file has to be in place before the request is
 * made.
 */
#include "platform/WinErrors.h"
#include "platform/WinShell.h"
#include "platform/WinUser.h"
#include "platform/WindowsPaths.h"
#include "tests/platform/CommandLineCases.h"
#include "tests/platform/DrivesFixture.h"
#include "tests/support/ArgumentReport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace {

const std::string Program = "C:\\Sync\\CEAppMgr.exe";

// The request keeps a pointer into file's characters, so file must outlive it; a temporary string
// would leave it dangling. The fields not set here are zero, and the instance field's null is what
// the refusal test later compares with.
SHELLEXECUTEINFOA Request(const std::string& file, const char* parameters)
{
    SHELLEXECUTEINFOA request{};
    request.cbSize = sizeof request;
    request.lpFile = file.c_str();
    request.lpParameters = parameters;
    request.nShow = SW_SHOWDEFAULT;
    return request;
}

// The field is typed as a handle but carries a number: above 32 means started, a lower one tells
// the kind of failure.
std::uintptr_t InstanceCode(const SHELLEXECUTEINFOA& request)
{
    return reinterpret_cast<std::uintptr_t>(request.hInstApp);
}

class CommandLineSplit : public DrivesTest, public testing::WithParamInterface<SplitCase> {};

TEST_P(CommandLineSplit, TheProgramGetsTheArgumentsAsTheSystemSplitsThem)
{
    const SplitCase& c = GetParam();
    PlaceReporter(HostPath(Program));
    SHELLEXECUTEINFOA request = Request(Program, c.parameters);
    ASSERT_TRUE(ShellExecuteExA(&request)) << "last error " << GetLastError();
    // The call returns without waiting for the program, so its report may come later and has to be
    // awaited.
    const std::optional<ArgumentReport> report = AwaitReport(HostPath(Program));
    ASSERT_TRUE(report) << "the program was not started";
    EXPECT_EQ(report->Arguments, c.arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineSplit,
    testing::ValuesIn(CommandLineCases),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

enum class FileKind { Missing, NotRunnable, Folder, NotAProgram };

struct FailureCase {
    const char* name;
    FileKind kind;
    DWORD lastError;
    // Kept apart from the last error because the two differ for a file that is no program:
    // ERROR_BAD_EXE_FORMAT beside 11.
    std::uintptr_t instanceCode;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShellStartFailure : public DrivesTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(ShellStartFailure, AFileThatCannotBeStartedIsReported)
{
    const FailureCase& c = GetParam();
    const std::string file = HostPath(Program);
    // Made for the missing file as well, so that the file alone is absent and not its folder.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    switch (c.kind) {
    case FileKind::Missing: break;
    case FileKind::NotRunnable: PlaceReporter(file, false); break;
    case FileKind::Folder: std::filesystem::create_directories(file); break;
    case FileKind::NotAProgram:
        // The text has no "#!" line, so the run bit set below gets it past the permission check
        // and the system then refuses it as a program.
        WriteWholeFile(file, "not a program\n");
        chmod(file.c_str(), 0755);
        break;
    }
    SHELLEXECUTEINFOA request = Request(Program, "\"D:\\Pocket\\Setup.ini\"");
    // Clears what earlier calls left, so that the error checked below comes from this start.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(ShellExecuteExA(&request), FALSE);
    EXPECT_EQ(GetLastError(), c.lastError);
    EXPECT_EQ(InstanceCode(request), c.instanceCode);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShellStartFailure,
                         testing::Values(FailureCase{"FileMissing", FileKind::Missing, ERROR_FILE_NOT_FOUND, 2},
                                         FailureCase{"FileWithoutRunBit", FileKind::NotRunnable, ERROR_ACCESS_DENIED, 5},
                                         FailureCase{"Folder", FileKind::Folder, ERROR_ACCESS_DENIED, 5},
                                         FailureCase{"RunnableFileThatIsNoProgram", FileKind::NotAProgram,
                                                     ERROR_BAD_EXE_FORMAT, 11}),
                         [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

class ShellStart : public DrivesTest {};

TEST_F(ShellStart, TheProgramRunsInTheCurrentFolderWithoutBeingWaitedFor)
{
    // The blank in the folder's name also shows that the folder reaches the program unbroken.
    MakeFolder("d:/Pocket Setup");
    const CurrentFolder here(OnDrives("d:/Pocket Setup"));
    const std::string file = HostPath(Program);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // Waits for "release" in its current folder, a few seconds at most, then leaves "finished".
    WriteWholeFile(file, "#!/bin/sh\n"
                         "i=0\n"
                         "while [ ! -e release ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i+1)); done\n"
                         ": > finished\n");
    chmod(file.c_str(), 0755);
    SHELLEXECUTEINFOA request = Request(Program, nullptr);
    ASSERT_TRUE(ShellExecuteExA(&request)) << "last error " << GetLastError();
    EXPECT_GT(InstanceCode(request), 32u);
    // The script cannot have finished yet, as "release" is not written. Had the call waited, the
    // loop would have run out after 100 rounds of 0.05 seconds, about five in all, and left the
    // file.
    EXPECT_FALSE(std::filesystem::exists(OnDrives("d:/Pocket Setup/finished"))) << "the call waited for the program";
    WriteWholeFile(OnDrives("d:/Pocket Setup/release"), "");
    EXPECT_TRUE(AwaitFile(OnDrives("d:/Pocket Setup/finished")));
    // Nobody is left to reap the program: it is not this process's child.
    errno = 0;
    // With a child still running this would return 0, and with an ended one its process id. Only a
    // process without children gets -1 and ECHILD.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(ShellStart, ARequestOfAnotherSizeIsRefusedAndLeftAsItWas)
{
    // A program that could be started is in place, so the structure's size is the one thing wrong
    // with the request.
    PlaceReporter(HostPath(Program));
    SHELLEXECUTEINFOA request = Request(Program, nullptr);
    // The 32-bit structure's size.
    request.cbSize = 60;
    EXPECT_EQ(ShellExecuteExA(&request), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // Still the null that Request put there: a refused request gets no instance code.
    EXPECT_EQ(request.hInstApp, nullptr);
}

} // namespace
