// Shell links through the system's COM: the installer's CreateShellLink, and the link files of
// this machine's stand-in loaded by the system.
#include "platform/ShellLinkFile.h"
#include "platform/WinApi.h"
#include "setup/ShellLinkUtil.h"
#include "tests/support/CaseName.h"
#include "tests/windows/WinTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using case_name::PrintTo;

// Both fields take part in the defaulted equality, so one EXPECT_EQ checks a whole link.
struct LinkRead {
    std::string Target;
    std::string WorkingDirectory;
    bool operator==(const LinkRead&) const = default;
};

void PrintTo(const LinkRead& link, std::ostream* out)
{
    *out << "target \"" << link.Target << "\", working folder \"" << link.WorkingDirectory << "\"";
}

std::wstring Widened(const std::string& text)
{
    // The length -1 makes the conversion count the terminator, hence the extra element. For "abc"
    // the buffer holds 4, the call returns 4, and dropping the terminator leaves 3.
    std::wstring wide(text.size() + 1, L'\0');
    wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(),
                                                             static_cast<int>(wide.size()))));
    // A failed conversion returns 0 and leaves the string empty, where pop_back would be
    // undefined.
    if (!wide.empty())
        wide.pop_back();
    return wide;
}

// What the system's shell-link object reads from the file: its target as recorded, without
// looking it up, and its working folder.
LinkRead LoadedLink(const std::string& file)
{
    // COM must already be initialised on this thread. Failures come back as text in Target, so the
    // caller's comparison fails and prints the reason.
    IShellLinkA* link = nullptr;
    if (CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                         reinterpret_cast<void**>(&link)) != S_OK)
        return {"(no object)", ""};
    LinkRead read;
    IPersistFile* persist = nullptr;
    if (link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)) == S_OK) {
        if (persist->Load(Widened(file).c_str(), STGM_READ) == S_OK) {
            char text[MAX_PATH] = {};
            WIN32_FIND_DATAA found{};
            // The raw path is read without a Resolve call, so a link whose target does not exist
            // still gives its recorded path.
            if (SUCCEEDED(link->GetPath(text, MAX_PATH, &found, SLGP_RAWPATH)))
                read.Target = text;
            // The buffer is shared with the target; clearing it keeps that path from being taken
            // for the working folder.
            text[0] = '\0';
            if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH)))
                read.WorkingDirectory = text;
        } else {
            read.Target = "(not loaded)";
        }
        persist->Release();
    }
    link->Release();
    return read;
}

class SystemShellLink : public testing::Test {
protected:
    // Declared before the folder, so it is constructed first and destroyed after the folder has
    // been removed.
    ShellLinkUtilScope com;
    TempFolder dir;
};

TEST_F(SystemShellLink, CreateShellLinkWritesALinkThatReadsBack)
{
    const std::string target = dir.File("Lumistrel.exe");
    WriteWholeFile(target, "program");
    CreateDirectoryA(dir.File("Orvik Graphics").c_str(), nullptr);
    // The link folder is passed with a trailing backslash, and the expected path has just one
    // there; the link takes the target's name with .lnk in place of .exe.
    const std::string link = CreateShellLink(target, dir.Path(), dir.File("Orvik Graphics\\"));
    EXPECT_EQ(link, dir.File("Orvik Graphics\\Lumistrel.lnk"));
    EXPECT_EQ(LoadedLink(link), (LinkRead{target, dir.Path()}));
}

struct StandInCase {
    const char* name;
    // Below the test's folder; the target is made when Exists.
    std::string target;
    // Empty stands for a link without a working folder.
    std::string workingFolder;
    bool exists;
};

class StandInLinkFile : public SystemShellLink, public testing::WithParamInterface<StandInCase> {};

TEST_P(StandInLinkFile, LoadsWithTheSameTargetAndWorkingFolder)
{
    const StandInCase& c = GetParam();
    const std::string target = dir.File(c.target);
    // File("") would give the test's folder with a backslash at its end, so an empty name is
    // passed on as empty.
    const std::string workingFolder = c.workingFolder.empty() ? "" : dir.File(c.workingFolder);
    CreateDirectoryA(dir.File("Orvik").c_str(), nullptr);
    if (c.exists)
        WriteWholeFile(target, "program");
    // Keeps its defaults when the target does not exist, as in TargetNotThere.
    LinkTargetData data;
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (c.exists && GetFileAttributesExA(target.c_str(), GetFileExInfoStandard, &attributes)) {
        data.Attributes = attributes.dwFileAttributes;
        // The low half holds the whole size of so small a file: 7 for "program".
        data.Size = attributes.nFileSizeLow;
    }
    const std::optional<std::string> bytes = ShellLinkFileBytes({target, workingFolder, data});
    // Stops the test here, since the bytes are dereferenced below.
    ASSERT_TRUE(bytes);
    const std::string file = dir.File("Lumistrel.lnk");
    WriteWholeFile(file, *bytes);
    EXPECT_EQ(LoadedLink(file), (LinkRead{target, workingFolder}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandInLinkFile,
    testing::Values(StandInCase{"ProgramLink", "Orvik\\Lumistrel.exe", "Orvik", true},
                    StandInCase{"DocumentWithBlanks", "Orvik\\Graph Readme.txt", "Orvik", true},
                    StandInCase{"TargetNotThere", "Orvik\\Pocket Help.txt", "Orvik", false},
                    StandInCase{"NoWorkingFolder", "Orvik\\Lumistrel.exe", "", true}),
    ByCaseName());

} // namespace
