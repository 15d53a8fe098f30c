// The launcher PocketSetup.exe on the system, with a stand-in application manager.
#include "platform/Registry.h"
#include "platform/WinApi.h"
#include "tests/support/CaseName.h"
#include "tests/windows/WinTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using case_name::PrintTo;

// The key lies in the part of the registry shared by the whole machine, so these tests need the
// right to write there.
const char* const AppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAppMgr.exe";

enum class Manager { Registered, KeyMissing, ValueMissing, PathTooLong, FileGone };

struct LaunchCase {
    const char* name;
    Manager manager;
    // As the cases below have it: 1 without the key, 2 for a value that is missing or too long, 3
    // when the registered file is gone.
    unsigned long exitCode;
};

// Text after the last NUL is dropped: "a\0b\0" gives a and b, but "a\0b" gives only a.
std::vector<std::string> NulEnded(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    return parts;
}

class Launcher : public testing::TestWithParam<LaunchCase> {
protected:
    void SetUp() override
    {
        // Takes away a registration that was there before the test. With none there the call
        // fails, and its result is not looked at.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, AppPathsKey);
        // Both folder names hold a blank, so a path passed on without quotes would fall apart into
        // several arguments.
        CreateDirectoryA(dir.File("Handheld Sync").c_str(), nullptr);
        CreateDirectoryA(pocket.c_str(), nullptr);
        ASSERT_TRUE(CopyFileA(BuiltProgram("AppManagerStandIn.exe").c_str(), manager.c_str(), FALSE));
    }
    void TearDown() override { RegDeleteTreeA(HKEY_LOCAL_MACHINE, AppPathsKey); }

    void Register(const std::string& path, bool withValue)
    {
        TRegistry registry;
        registry.SetRootKey(RegistryRoot::LocalMachine);
        // With true the key is created when it is missing; without withValue it then stays without
        // a default value.
        ASSERT_TRUE(registry.OpenKey(std::string("\\") + AppPathsKey, true));
        if (withValue)
            registry.WriteString("", path);
    }

    // Must stay above manager and pocket, whose initializers use it: members are initialized in
    // the order of their declaration.
    TempFolder dir;
    const std::string manager = dir.File("Handheld Sync\\CEAppMgr.exe");
    const std::string pocket = dir.File("Pocket Setup");
};

TEST_P(Launcher, ExitCodeAndTheManagersArgument)
{
    const LaunchCase& c = GetParam();
    switch (c.manager) {
    case Manager::Registered: Register(manager, true); break;
    case Manager::KeyMissing: break;
    case Manager::ValueMissing: Register(manager, false); break;
    // The folder, a backslash, 300 less the folder's length in x and ".exe" make 305 characters
    // whatever the folder, beyond the 260 of MAX_PATH. A folder path longer than 300 would make
    // the subtraction wrap.
    case Manager::PathTooLong: Register(dir.Path() + "\\" + std::string(300 - dir.Path().size(), 'x') + ".exe", true); break;
    case Manager::FileGone:
        Register(manager, true);
        DeleteFileA(manager.c_str());
        break;
    }
    EXPECT_EQ(RunProgram("\"" + BuiltProgram("PocketSetup.exe") + "\"", pocket), c.exitCode);
    // Only a manager that was started writes a report, so the other cases end with the exit code.
    if (c.manager != Manager::Registered)
        return;
    const std::optional<std::string> report = AwaitWholeFile(manager + ".report");
    ASSERT_TRUE(report) << "the manager was not started";
    const std::vector<std::string> parts = NulEnded(*report);
    ASSERT_EQ(parts.size(), 3u) << "its folder, its command line and one argument";
    EXPECT_EQ(parts[0], pocket) << "started in the launcher's current folder";
    const std::string quoted = "\"" + pocket + "\\Setup.ini\"";
    // Only the end is compared, which leaves open how the program's name is written in front. The
    // min keeps the start at 0 when the line is shorter than the expected end; the subtraction
    // would wrap otherwise.
    EXPECT_EQ(parts[1].substr(parts[1].size() - std::min(parts[1].size(), quoted.size())), quoted) << parts[1];
    // The same path after splitting: the quotes are gone and the blank is kept.
    EXPECT_EQ(parts[2], pocket + "\\Setup.ini");
}

INSTANTIATE_TEST_SUITE_P(Cases, Launcher,
                         testing::Values(LaunchCase{"ManagerStarted", Manager::Registered, 0},
                                         LaunchCase{"KeyMissing", Manager::KeyMissing, 1},
                                         LaunchCase{"DefaultValueMissing", Manager::ValueMissing, 2},
                                         LaunchCase{"PathLongerThanItsRoom", Manager::PathTooLong, 2},
                                         LaunchCase{"ManagerFileGone", Manager::FileGone, 3}),
                         ByCaseName());

} // namespace
