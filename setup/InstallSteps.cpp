/*
 * Works out the default folders when the window opens, then copies the install set, makes the
 * shortcuts and registers the file type when the user clicks Install. OpenInstaller has to run
 * first, because it fills the shortcut folders that RunInstallation uses. The steps share the
 * folder variables and CopyFailed, which carries a failed copy over to the next click: that second
 * run skips reading the target and copying, and goes on with what is in the folder. All output
 * goes through the TInstallerScreen or a message box.
 */
#include "InstallSteps.h"

#include "ShellLinkUtil.h"

#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "platform/WinFiles.h"


std::string InstallDir;
std::string WindowsDir;
std::string StartMenuDir;
std::string DesktopDir;
// Set by OpenInstaller when "Documents and Settings" cannot be created, which is taken to mean
// that it is there.
bool UseAllUsersProfile = false;
// Once set, it stays set until ResetInstallerState, so the closing status still tells of missing
// files after Continue.
bool CopyFailed = false;

namespace {

// The graphing program's per-user key; the installer writes its first document there.
const char* const UserSettingsKey = "\\Software\\Orvik\\Lumistrel";

// The install set, in the order of the copies.
const char* const SampleDocument = "Lumistrel.orv";
const char* const ReadmeFile = "Graph Readme.txt";
const char* const HelpFile = "Lumistrel Help.txt";
const char* const PocketHelpFile = "Pocket Help.txt";
const char* const ProgramFile = "Lumistrel.exe";

// These are compared with the result of CreateFolder, which is 0 or the system's error code.
constexpr int FolderMade = 0;
constexpr int FolderExistsOld = 52;
constexpr int FolderExists = 183;

std::string Repeated(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// A path the system reports into a buffer: asked for with Size first, again with the size it
// needs when that was too small.
template <class Call>
std::string ReportedPath(unsigned size, Call call)
{
    std::string text(size, '\0');
    unsigned length = call(text.data(), size);
    // A length below the size is the finished text without its NUL. For "C:\WINDOWS" it is 10, and
    // the 150 bytes are cut to 10 at the end.
    if (length >= size) {
        text.assign(length, '\0');
        length = call(text.data(), length);
    }
    // A second answer that still does not fit gives an empty text instead of a cut-off path.
    text.resize(length < text.size() ? length : 0);
    return text;
}

// Everything up to and including the last "\" or ":".
std::string FolderPart(const std::string& path)
{
    // "D:\Setup\SetupLumistrel.exe" gives "D:\Setup\"; a name without a folder gives an empty
    // text.
    const std::size_t end = path.find_last_of("\\:");
    return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

void ReadTargetFolder(const TInstallerScreen& screen)
{
    InstallDir = screen.TargetText();
    // File names are later added with their own "\", so "C:\Orvik\" is kept as "C:\Orvik".
    if (!InstallDir.empty() && InstallDir.back() == '\\')
        InstallDir.pop_back();
}

// False when the user answered No to installing into the existing folder.
bool PrepareTargetFolder()
{
    // Creating the folder is also the test for it. An error other than the two "exists" codes is
    // not reported here: the copies then fail, and ReportCopyError tells the user.
    const int code = CreateFolder(InstallDir);
    if (code == FolderExistsOld || code == FolderExists) {
        const std::string question =
            FileExists(InstallDir + "\\" + ProgramFile)
                ? "A prior copy of Orvik Lumistrel Program was found.  Update only program files not user data?"
                : "Directory " + InstallDir + " already exists.  Proceed with installation??";
        return Dialogs().MessageDlg(question, mtConfirmation, mbYesNo) != mrNo;
    }
    if (code == FolderMade)
        Dialogs().MessageDlg("New directory " + InstallDir + " created ", mtInformation, mbOK);
    return true;
}

void ShowProgress(TInstallerScreen& screen, int blocks)
{
    // The box that held the target folder now shows the bar, so InstallDir must have been read
    // from it before.
    screen.SetTargetText(Repeated(ProgressBlock, blocks));
    screen.Repaint();
}

// True when a copy failed. After Yes to the prior-copy question the user's sample document
// stays as it is.
bool CopyProgramFiles(TInstallerScreen& screen, bool keepSampleDocument)
{
    struct Step {
        int blocks;
        const char* file;
    };
    // The first number is the length of the bar in blocks: 7 blocks of 11 strokes make 77. The
    // entries without a file only draw the bar, at the start and at the full 12 blocks.
    const Step steps[] = {{1, nullptr},         {2, SampleDocument}, {3, ReadmeFile}, {4, HelpFile},
                          {7, PocketHelpFile}, {9, ProgramFile},    {12, nullptr}};
    bool anyCopyFailed = false;
    for (const Step& step : steps) {
        ShowProgress(screen, step.blocks);
        if (!step.file)
            continue;
        // Comparing the pointers is enough, since the table holds the very pointer SampleDocument.
        if (step.file == SampleDocument && keepSampleDocument)
            continue;
        // The loop goes on after a failure, so that as many files as possible arrive before the
        // error is shown.
        if (CopyInstallFile(step.file) != 0)
            anyCopyFailed = true;
    }
    return anyCopyFailed;
}

void ReportCopyError(TInstallerScreen& screen)
{
    Dialogs().MessageDlg("File copy Error. You may be running the installation \n\r"
                         "from a ZIP file VIEWER. Please use an uncompressed  \n\r"
                         "directory to run SetupLumistrel.exe.",
                         mtError, mbOK);
    screen.SetTargetText("Orvik Lumistrel installation may not be complete.");
    screen.SetStatus("Some Orvik Lumistrel files may be missing.");
    // Makes the next click on the button, now "Continue", finish the installation without reading
    // the box, which holds a message by now.
    CopyFailed = true;
    screen.ShowCancel(true);
    screen.SetInstallCaption("Continue");
}

void MakeTextShortcuts()
{
    for (const char* file : {ReadmeFile, HelpFile, PocketHelpFile}) {
        const std::string path = InstallDir + "\\" + file;
        // A file that did not arrive gets no shortcut; this matters after Continue.
        if (FileExists(path))
            CreateShellLink(path, InstallDir, StartMenuDir);
    }
}

// True when the desktop shortcut was made.
bool MakeProgramShortcuts(const std::string& exeInTarget)
{
    CreateShellLink(exeInTarget, InstallDir, StartMenuDir);
    if (Dialogs().MessageDlg("Do you want a desktop icon for Orvik Lumistrel?", mtConfirmation, mbYesNo) != mrYes)
        return false;
    CreateShellLink(exeInTarget, InstallDir, DesktopDir);
    return true;
}

// Opens a key that was created just before; a key that cannot be opened is the registry error.
void OpenCreatedKey(TRegistry& registry, const std::string& key)
{
    // The false asks for no creation, so a key that is not there ends in the exception.
    if (!registry.OpenKey(key, false))
        throw ERegistryException("Failed to open key " + key);
}

void RegisterOrvFileType(TRegistry& registry, const std::string& exeInTarget)
{
    registry.SetRootKey(HKEY_CLASSES_ROOT);
    registry.CreateKey("\\.orv");
    OpenCreatedKey(registry, "\\.orv");
    registry.WriteString("", "orvfile");
    registry.WriteString("Content Type", "ORV File");
    registry.CreateKey("\\orvfile\\DefaultIcon");
    // The missing parents come into being with this key, which is why "shell" and "open" can be
    // opened below without a CreateKey of their own.
    registry.CreateKey("\\orvfile\\shell\\open\\command");
    OpenCreatedKey(registry, "\\orvfile");
    registry.WriteString("", "Orvik Lumistrel");
    // The length is given because the bytes contain NULs; without it the text would end at the
    // first one.
    registry.WriteBinaryData("EditFlags", std::string("\x00\x00\x01\x00", 4));
    OpenCreatedKey(registry, "\\orvfile\\DefaultIcon");
    registry.WriteString("", exeInTarget + ",0");
    OpenCreatedKey(registry, "\\orvfile\\shell");
    registry.WriteString("", "");
    OpenCreatedKey(registry, "\\orvfile\\shell\\open");
    registry.WriteString("", "");
    registry.WriteBinaryData("EditFlags", std::string("\x01\x00\x00\x00", 4));
    OpenCreatedKey(registry, "\\orvfile\\shell\\open\\command");
    // Both parts are quoted so that paths with spaces stay whole: "C:\Orvik\Lumistrel.exe" "%1",
    // where the shell puts the clicked document for %1.
    registry.WriteString("", "\"" + exeInTarget + "\" \"%1\"");
    registry.CloseKey();
}

void StoreDataFileLocation(TRegistry& registry)
{
    registry.SetRootKey(HKEY_CURRENT_USER);
    // An existing key keeps its other values; the two below are overwritten at each installation.
    if (!registry.KeyExists(UserSettingsKey))
        registry.CreateKey(UserSettingsKey);
    OpenCreatedKey(registry, UserSettingsKey);
    registry.WriteString("PathName", InstallDir + "\\" + SampleDocument);
    registry.WriteString("FileName", SampleDocument);
    registry.CloseKey();
}

void ShowInstallResult(TInstallerScreen& screen, bool desktopIconMade)
{
    screen.SetTargetText(desktopIconMade
                             ? "Use Start Menu-Orvik Graphics, desktop icon or click on .orv file to run Lumistrel.exe."
                             : "Use [Start Menu][Orvik Graphics] or click on [.orv] file to run [Lumistrel.exe].");
    screen.SetStatus(CopyFailed ? "Some files may be missing in directory [" + InstallDir + "]"
                                : "Orvik Lumistrel is installed in [" + InstallDir + "]");
}

void ShowFinalState(TInstallerScreen& screen)
{
    screen.HideInstall();
    screen.ShowOk(true);
    screen.SetTargetReadOnly();
    screen.Repaint();
}

} // namespace

void ResetInstallerState()
{
    InstallDir.clear();
    WindowsDir.clear();
    StartMenuDir.clear();
    DesktopDir.clear();
    UseAllUsersProfile = false;
    CopyFailed = false;
}

void OpenInstaller(TInstallerScreen& screen)
{
    WindowsDir = ReportedPath(150, [](char* buffer, unsigned size) { return GetWindowsDirectoryA(buffer, size); });
    // "C:\WINDOWS" gives "C:\", so the probe, the shared profile folders and the proposed
    // "C:\Orvik" all lie on the drive of Windows.
    const std::string drive = WindowsDir.substr(0, 3);
    const std::string probe = drive + "Documents and Settings";
    if (CreateFolder(probe) != FolderMade) {
        UseAllUsersProfile = true;
    } else {
        // The probe was created by the test itself, so it is taken away again before the folders
        // under WindowsDir are chosen.
        const int removed = RemoveFolder(probe);
        if (removed != 0)
            throw EInOutError(removed);
    }
    if (UseAllUsersProfile) {
        StartMenuDir = probe + "\\All Users\\Start Menu\\Programs\\Orvik Graphics\\";
        DesktopDir = probe + "\\All Users\\Desktop\\";
    } else {
        StartMenuDir = WindowsDir + "\\Start Menu\\Programs\\Orvik Graphics\\";
        DesktopDir = WindowsDir + "\\Desktop\\";
    }
    // The result is not looked at, as the folder is already there after an earlier installation.
    CreateFolder(StartMenuDir);
    InstallDir = drive + "Orvik";
    screen.SetTargetText(InstallDir);
    screen.ShowOk(false);
}

void RunInstallation(TInstallerScreen& screen)
{
    // After a failed copy the box holds the error text, and InstallDir keeps the folder of the
    // first run.
    if (!CopyFailed)
        ReadTargetFolder(screen);
    screen.ShowCancel(false);
    const std::string setupDir = FolderPart(
        ReportedPath(260, [](char* buffer, unsigned size) { return GetModuleFileNameA(nullptr, buffer, size); }));
    // A target that is the setup's own folder has the files already, so the question and the
    // copies are left out.
    if (!CopyFailed && !SameFolder(InstallDir, setupDir)) {
        // After the prior-copy question the user's document stays; a new folder gets the sample.
        const bool keepSampleDocument = FileExists(InstallDir + "\\" + ProgramFile) &&
                                        FileExists(InstallDir + "\\" + SampleDocument);
        if (!PrepareTargetFolder()) {
            // The user said No: Cancel comes back, and a new click on Install reads the folder
            // again.
            screen.ShowCancel(true);
            return;
        }
        screen.SetStatus("Please wait, files being transfred to [" + InstallDir + "]");
        if (CopyProgramFiles(screen, keepSampleDocument)) {
            ReportCopyError(screen);
            return;
        }
    }
    MakeTextShortcuts();
    const std::string exeInTarget = InstallDir + "\\" + ProgramFile;
    // Without the program there is no shortcut to it, no file type and no closing hint, but the
    // window still goes to its final state.
    if (FileExists(exeInTarget)) {
        const bool desktopIconMade = MakeProgramShortcuts(exeInTarget);
        {
            // An exception from the registry leaves the function here, before the result and the
            // final state are shown.
            TRegistry registry;
            RegisterOrvFileType(registry, exeInTarget);
            StoreDataFileLocation(registry);
        }
        ShowInstallResult(screen, desktopIconMade);
    }
    ShowFinalState(screen);
}

int CopyInstallFile(const std::string& name)
{
    const std::string destination = InstallDir + "\\" + name;
    // FALSE lets the copy replace an older file, which an update relies on. The source name has no
    // folder and so is taken from the current one.
    if (!CopyFileA(name.c_str(), destination.c_str(), FALSE)) {
        Dialogs().MessageBeep(MB_OK);
        return 1;
    }
    return 0;
}
