#include "platform/WinProgram.h"
#include "platform/WindowsPaths.h"
#include "tests/platform/DrivesFixture.h"
#include "tests/support/ArgumentReport.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// What the process writes to standard error within the scope.
class CapturedStandardError {
public:
    // The descriptor is duplicated before it is redirected, as the copy is the only way back to
    // the real standard error.
    CapturedStandardError() : file_(std::tmpfile()), saved_(::dup(STDERR_FILENO))
    {
        // Sends out what was buffered earlier, so that it goes to the old target and not into the
        // capture.
        std::fflush(stderr);
        ::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~CapturedStandardError()
    {
        // Has to come before the file is closed, and does nothing if Text has already restored the
        // descriptor.
        Restore();
        std::fclose(file_);
    }
    // A copy would restore and close the same descriptor and file a second time.
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    std::string Text()
    {
        // Ends the capture: the output must be flushed into the file before it is read, and later
        // output goes to the real standard error again.
        Restore();
        std::string text;
        std::rewind(file_);
        // The character is held as an int, so that EOF stays distinct from a byte of value 0xFF.
        for (int c; (c = std::fgetc(file_)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }

private:
    void Restore()
    {
        // -1 marks a finished restore, which makes the call from the destructor after Text
        // harmless.
        if (saved_ < 0)
            return;
        // Flushed while the descriptor still leads to the file; after the switch the buffered text
        // would miss the capture.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }

    std::FILE* file_;
    int saved_;
};

const std::string Manager = "C:\\Program Files\\Handheld Sync\\CEAppMgr.exe";
// Of 260 characters and 261 with the NUL, the most the launcher reads.
const std::string LongestManager = "C:\\Sync\\" + std::string(239, 'a') + "\\CEAppMgr.exe";
// One character more: 8 + 240 + 13 = 261, and 262 bytes with the NUL, so the launcher cannot read
// the value and ends with exit code 2.
const std::string TooLongManager = "C:\\Sync\\" + std::string(240, 'a') + "\\CEAppMgr.exe";
// 3 + 100 + 1 + 100 + 1 + 100 = 305 characters, too many for a buffer made for 257.
const std::string DeepFolder =
    "D:\\" + std::string(100, 'a') + "\\" + std::string(100, 'b') + "\\" + std::string(100, 'c');

// Caption and text joined by "|", the form in which a box is compared.
const std::string NotFound = "Error|Unable to find Application Manager for PocketPC Applications";
const std::string NotLaunched = "Error|Unable to Launch Application Manager for PocketPC Applications";

// The system's own names, in another case than the launcher asks for.
const std::string AppPathsKey =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAPPMGR.EXE]\r\n";

// Doubles backslashes, as strings in a hive file need it: C:\Sync becomes C:\\Sync. Quotes are not
// escaped, so a path passed in must not contain one.
std::string Escaped(const std::string& path)
{
    std::string text;
    for (char c : path) {
        if (c == '\\')
            text += '\\';
        text += c;
    }
    return text;
}

std::string DefaultValue(const std::string& path)
{
    return "@=\"" + Escaped(path) + "\"\r\n";
}

// The path's bytes as a value of the given type, with the NUL or without it.
std::string HexValue(const std::string& type, const std::string& path, bool nul)
{
    static const char* const digits = "0123456789abcdef";
    std::string text = "@=" + type + ":";
    const std::string bytes = nul ? path + '\0' : path;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Made unsigned first, because a byte from 0x80 up could otherwise be negative and index
        // before the digits. "C" is 0x43, which gives "4" and then "3".
        const auto u = static_cast<unsigned char>(bytes[i]);
        text += i ? "," : "";
        text += digits[u >> 4];
        text += digits[u & 0xF];
    }
    return text + "\r\n";
}

enum class ManagerFile { None, Runnable, NotRunnable };

struct LaunchCase {
    const char* name;
    // The HKEY_LOCAL_MACHINE hive after its header; nothing: no hive file.
    std::optional<std::string> hive = {};
    // Where the stand-in manager lies, and whether it may run there.
    std::string managerPath = Manager;
    ManagerFile manager = ManagerFile::Runnable;
    std::string folder = "D:\\Pocket Setup";
    // 0 means started, 1 that the key could not be opened, 2 that its default value could not be
    // read, and 3 that the start failed.
    int exitCode = 0;
    // "caption|text"; none for a start.
    std::optional<std::string> box = {};
    // The parameter the manager gets, once it is started; also in the trace when it is tried.
    bool tried = true;
};

void PrintTo(const LaunchCase& c, std::ostream* out)
{
    *out << c.name;
}

class PocketSetupTest : public DrivesTest, public testing::WithParamInterface<LaunchCase> {
protected:
    std::string HiveFile() const { return registry.File("HKEY_LOCAL_MACHINE.reg"); }

    // Declared before the variable below, whose initializer needs this folder's path; members are
    // built in the order of declaration.
    TempDir registry;
    ScopedEnv registryVariable{"LUMISTREL_REGISTRY", registry.Path()};
    // Stands in for the boxes the launcher would show and records them, so that no case waits for
    // a user.
    ScriptedDialogs dialogs;
};

TEST_P(PocketSetupTest, HandsSetupIniToTheManager)
{
    const LaunchCase& c = GetParam();
    if (c.hive)
        WriteWholeFile(HiveFile(), "REGEDIT4\r\n\r\n" + *c.hive);
    const std::string manager = HostPath(c.managerPath);
    if (c.manager != ManagerFile::None)
        PlaceReporter(manager, c.manager == ManagerFile::Runnable);
    std::filesystem::create_directories(HostPath(c.folder));
    // Must hold until the end of the test: the launcher builds the parameter from the current
    // folder, and the last check compares the manager's folder with it.
    const CurrentFolder here(HostPath(c.folder));

    char name[] = "PocketSetup";
    char* argv[] = {name, nullptr};
    // The capture spans just the launcher's run and is read out before the checks, so that their
    // own messages are not swallowed.
    CapturedStandardError standardError;
    const int exitCode = RunWinMain(WinMain, 1, argv);
    const std::string trace = standardError.Text();

    EXPECT_EQ(exitCode, c.exitCode);
    std::vector<std::string> boxes;
    for (const ScriptedDialogs::Question& question : dialogs.Asked())
        boxes.push_back(question.kind + ": " + question.text);
    // Comparing whole lists also catches a second box, or a box in a case that should show none.
    EXPECT_EQ(boxes, c.box ? std::vector<std::string>{"system box: " + *c.box} : std::vector<std::string>{});
    // The file itself is not created in this test, so the launcher has to pass the path on without
    // requiring the file to exist.
    const std::string parameter = c.folder + "\\Setup.ini";
    EXPECT_EQ(trace, c.tried ? "Launching " + c.managerPath + " \"" + parameter + "\"\n" : "");
    // Only a successful start leaves a report. After a failure, waiting for one would be in vain.
    if (c.exitCode == 0) {
        const std::optional<ArgumentReport> report = AwaitReport(manager);
        ASSERT_TRUE(report) << "the manager was not started";
        EXPECT_EQ(report->Arguments, std::vector<std::string>{parameter});
        EXPECT_EQ(report->Folder, std::filesystem::current_path().string());
    }
}

// The 261-byte value without a NUL fills the launcher's room completely, so the path must still be
// ended correctly to start the right file. The hex(2) case shows that the value's type is not
// checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, PocketSetupTest,
    testing::Values(
        LaunchCase{.name = "StartedInAFolderWithBlanks", .hive = AppPathsKey + DefaultValue(Manager)},
        LaunchCase{.name = "StartedInDPocket", .hive = AppPathsKey + DefaultValue(Manager), .folder = "D:\\Pocket"},
        LaunchCase{.name = "CurrentFolderLongerThan257Characters", .hive = AppPathsKey + DefaultValue(Manager),
                   .folder = DeepFolder},
        LaunchCase{.name = "NoHiveFile", .hive = {}, .exitCode = 1, .box = NotFound, .tried = false},
        LaunchCase{.name = "NoAppPathsKey",
                   .hive = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths]\r\n",
                   .exitCode = 1, .box = NotFound, .tried = false},
        LaunchCase{.name = "NoDefaultValue", .hive = AppPathsKey + "\"Path\"=\"" + Escaped(Manager) + "\"\r\n",
                   .exitCode = 2, .box = NotFound, .tried = false},
        LaunchCase{.name = "ValueOf262Bytes", .hive = AppPathsKey + DefaultValue(TooLongManager),
                   .managerPath = TooLongManager, .exitCode = 2, .box = NotFound, .tried = false},
        LaunchCase{.name = "ValueOf261Bytes", .hive = AppPathsKey + DefaultValue(LongestManager),
                   .managerPath = LongestManager},
        LaunchCase{.name = "ValueOf261BytesWithoutItsNul",
                   .hive = AppPathsKey + HexValue("hex(1)", LongestManager + "x", false),
                   .managerPath = LongestManager + "x"},
        LaunchCase{.name = "ValueOfAnotherType", .hive = AppPathsKey + HexValue("hex(2)", Manager, true)},
        LaunchCase{.name = "RegisteredFileGone", .hive = AppPathsKey + DefaultValue(Manager),
                   .manager = ManagerFile::None, .exitCode = 3, .box = NotLaunched},
        LaunchCase{.name = "RegisteredFileCannotBeRun", .hive = AppPathsKey + DefaultValue(Manager),
                   .manager = ManagerFile::NotRunnable, .exitCode = 3, .box = NotLaunched}),
    [](const testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

} // namespace
