/*
 * Drives the installer's window through whole runs and checks what each leaves behind. A RunRow
 * holds the preparation, the typed folder, the scripted answers and the number of presses,
 * followed by the expected messages, files, links, registry entries and window texts.
 * InstallationRun plays one row on a fresh InstallerTest fixture: arrange, open, type, queue
 * answers, press, compare. Two further tests cover the painting of the progress bar and a cancel
 * straight after opening.
 */
#include "InstallerFixture.h"
#include "InstallerResults.h"

#include "platform/Application.h"
#include "platform/Registry.h"
#include "platform/WinTypes.h"
#include "platform/WindowsPaths.h"

#include <QEvent>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Edit1 ends with this text when the desktop icon was accepted, and with StartMenuHint when it was
// declined or the question closed.
const std::string DesktopHint = "Use Start Menu-Orvik Graphics, desktop icon or click on .orv file to run Lumistrel.exe.";
const std::string StartMenuHint = "Use [Start Menu][Orvik Graphics] or click on [.orv] file to run [Lumistrel.exe].";


// The space at the end belongs to the message, and the comparison is exact.
std::string NewDirectory(const std::string& folder)
{
    return "information OK: New directory " + folder + " created ";
}

std::string AlreadyExists(const std::string& folder)
{
    return "confirmation Yes No: Directory " + folder + " already exists.  Proceed with installation??";
}

// Asked in place of the AlreadyExists question when the folder holds an old installation; the rows
// expect one or the other, not both.
const std::string PriorCopy =
    "confirmation Yes No: A prior copy of Orvik Lumistrel Program was found.  Update only program files not user data?";
const std::string CopyError = "error OK: File copy Error. You may be running the installation \n\r"
                              "from a ZIP file VIEWER. Please use an uncompressed  \n\r"
                              "directory to run SetupLumistrel.exe.";
const std::string DesktopQuestion = "confirmation Yes No: Do you want a desktop icon for Orvik Lumistrel?";

// Stand-ins in the rows for what only the test's run knows.
const std::string RegistryToken = "{registry}";
// Used as a Windows path in texts and, in folderHost, as a mark for FolderHost.
const std::string ProgramFolderToken = "{program folder}";

// /proc/self/exe links to the running executable, so this is the host folder of the test program
// whatever the current folder is.
std::string ProgramFolder()
{
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

std::string Replaced(std::string text, const std::string& token, const std::string& by)
{
    // The search resumes behind the inserted text, so a replacement that contains the token itself
    // is not replaced again and the loop ends.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + by.size()))
        text.replace(at, token.size(), by);
    return text;
}

using FileContents = std::map<std::string, std::string>;

// The install set's files as MakeInstallSet writes them.
FileContents SetFiles(const std::string& prefix, const std::vector<std::string>& names = InstallSet)
{
    // Each file holds its prefix and its own name, so the content tells which set it was copied
    // from: "other Lumistrel.exe" comes from the set made with the prefix "other ".
    FileContents files;
    for (const std::string& name : names)
        files[name] = prefix + name;
    return files;
}

// Four links for five files: the sample document Lumistrel.orv gets none.
const std::vector<std::string> AllStartMenuLinks = {"Graph Readme.lnk", "Lumistrel Help.lnk", "Lumistrel.lnk",
                                                     "Pocket Help.lnk"};

// One run and its expected outcome. The rows below are initialised by position, so a new field
// must be added to each row in the same place.
struct RunRow {
    const char* name;
    // Edit1 before Install; empty: the proposed folder is kept.
    std::string typed;
    // The folder the run installs into, and its host path below the drives folder.
    std::string folder;
    std::string folderHost;
    // Before the window opens, and between opening and the first press.
    std::function<void(InstallerTest&)> arrange;
    // Runs after the typed folder has been set, while the window is already open.
    std::function<void(InstallerTest&)> beforeInstall;
    // One answer for each Yes/No question in the order asked; messages with just an OK button take
    // none. NewFolder shows two messages but needs one answer.
    std::vector<TModalResult> answers;
    // A second press is the click on Continue after a failed copy.
    int presses;
    std::vector<std::string> shown;
    // One for each file that could not be copied: 1 when a single file is missing from the set, 5
    // when the target's parent folder does not exist.
    int beeps;
    // Of the five names, those in the folder afterwards, with their contents.
    FileContents files;
    // File names of the links expected in the Start menu folder; empty when the run ended before
    // making any.
    std::vector<std::string> startMenuLinks;
    std::vector<std::string> desktopLinks;
    // Whether the .orv file type must be registered. When false, HKEY_CLASSES_ROOT must have no
    // entries at all.
    bool fileType;
    bool dataFileLocation;
    // The expected texts of Edit1 and of the group box's title, and the state as WindowState words
    // it. Tokens are filled in for the first two, not for the state.
    std::string edit1;
    std::string status;
    std::string state;
    std::function<void(InstallerTest&)> alsoCheck;
};

// GoogleTest finds this overload when it prints a parameter; without it a failure would show the
// row's raw bytes.
void PrintTo(const RunRow& row, std::ostream* out)
{
    *out << row.name;
}

// The contents differ from those of the install set, so a file that was replaced can be told from
// one that was kept.
void MakeOldInstallation(InstallerTest& t)
{
    t.MakeFolder("c:/Orvik");
    WriteWholeFile(t.OnDrives("c:/Orvik/Lumistrel.exe"), "old program");
    WriteWholeFile(t.OnDrives("c:/Orvik/Lumistrel.orv"), "the user's graph");
    WriteWholeFile(t.OnDrives("c:/Orvik/Graph Readme.txt"), "old read-me");
}

// The key of a graphing program that has run: its position and its last document.
void MakeUsedSettingsKey(InstallerTest&)
{
    // The registry lies in the folder named by LUMISTREL_REGISTRY, which the fixture sets, so the
    // parameter is needed just to fit RunRow's function type.
    TRegistry registry;
    registry.OpenKey("\\Software\\Orvik\\Lumistrel", true);
    registry.WriteInteger("myTop", 40);
    registry.WriteInteger("myLeft", 50);
    registry.WriteString("PathName", "C:\\Graphs\\old.orv");
    registry.WriteString("FileName", "old.orv");
}

void ExpectPositionKept(InstallerTest&)
{
    TRegistry registry;
    // Opened without creating the key. If it is missing, the ASSERT returns at once and the reads
    // are skipped.
    ASSERT_TRUE(registry.OpenKey("\\Software\\Orvik\\Lumistrel", false));
    EXPECT_EQ(registry.ReadInteger("myTop"), 40);
    EXPECT_EQ(registry.ReadInteger("myLeft"), 50);
}

// Works on its own copy of files; an entry of the same name is replaced, otherwise one is added.
FileContents WithFile(FileContents files, const std::string& name, const std::string& content)
{
    files[name] = content;
    return files;
}

// Closing a question counts differently by question: mrCancel on the existing folder goes on with
// the installation, as Yes does, while on the desktop icon it means No. In ClassesRootRefused the
// files and links are already in place when the error comes, so they are expected although the
// file type and the document's location are not.
const std::vector<RunRow> Rows = {
    {"NewFolder", "", "C:\\Orvik", "c:/Orvik", nullptr, nullptr, {mrYes}, 1,
     {NewDirectory("C:\\Orvik"), DesktopQuestion}, 0, SetFiles(""), AllStartMenuLinks, {"Lumistrel.lnk"}, true, true,
     DesktopHint, "Orvik Lumistrel is installed in [C:\\Orvik]", Done, nullptr},
    {"TypedFolderWithTrailingBackslash", "D:\\Tools\\Graph\\", "D:\\Tools\\Graph", "d:/Tools/Graph",
     [](InstallerTest& t) { t.MakeFolder("d:/Tools"); }, nullptr, {mrYes}, 1,
     {NewDirectory("D:\\Tools\\Graph"), DesktopQuestion}, 0, SetFiles(""), AllStartMenuLinks, {"Lumistrel.lnk"}, true,
     true, DesktopHint, "Orvik Lumistrel is installed in [D:\\Tools\\Graph]", Done, nullptr},
    {"ExistingFolderNo", "", "C:\\Orvik", "c:/Orvik", [](InstallerTest& t) { t.MakeFolder("c:/Orvik"); }, nullptr,
     {mrNo}, 1, {AlreadyExists("C:\\Orvik")}, 0, {}, {}, {}, false, false, "C:\\Orvik", Proposed, Ready, nullptr},
    {"ExistingFolderYes", "", "C:\\Orvik", "c:/Orvik", [](InstallerTest& t) { t.MakeFolder("c:/Orvik"); }, nullptr,
     {mrYes, mrYes}, 1, {AlreadyExists("C:\\Orvik"), DesktopQuestion}, 0, SetFiles(""), AllStartMenuLinks,
     {"Lumistrel.lnk"}, true, true, DesktopHint, "Orvik Lumistrel is installed in [C:\\Orvik]", Done, nullptr},
    {"ExistingFolderQuestionClosed", "", "C:\\Orvik", "c:/Orvik", [](InstallerTest& t) { t.MakeFolder("c:/Orvik"); },
     nullptr, {mrCancel, mrYes}, 1, {AlreadyExists("C:\\Orvik"), DesktopQuestion}, 0, SetFiles(""), AllStartMenuLinks,
     {"Lumistrel.lnk"}, true, true, DesktopHint, "Orvik Lumistrel is installed in [C:\\Orvik]", Done, nullptr},
    {"PriorCopyNo", "", "C:\\Orvik", "c:/Orvik", MakeOldInstallation, nullptr, {mrNo}, 1, {PriorCopy}, 0,
     {{"Lumistrel.exe", "old program"}, {"Lumistrel.orv", "the user's graph"}, {"Graph Readme.txt", "old read-me"}}, {},
     {}, false, false, "C:\\Orvik", Proposed, Ready, nullptr},
    {"PriorCopyYesKeepsTheUsersDocumentAndPosition", "", "C:\\Orvik", "c:/Orvik",
     [](InstallerTest& t) {
         // Updating must replace the program and the read-me but leave Lumistrel.orv as the user
         // had it, and the window position in the registry must survive.
         MakeOldInstallation(t);
         MakeUsedSettingsKey(t);
     },
     nullptr, {mrYes, mrYes}, 1, {PriorCopy, DesktopQuestion}, 0,
     WithFile(SetFiles(""), "Lumistrel.orv", "the user's graph"), AllStartMenuLinks, {"Lumistrel.lnk"}, true, true,
     DesktopHint, "Orvik Lumistrel is installed in [C:\\Orvik]", Done, ExpectPositionKept},
    {"PriorCopyWithoutTheSampleDocument", "", "C:\\Orvik", "c:/Orvik",
     [](InstallerTest& t) {
         // The program is still there, so the prior copy question is asked as before. With no
         // document to protect, the set's own Lumistrel.orv is copied.
         MakeOldInstallation(t);
         std::filesystem::remove(t.OnDrives("c:/Orvik/Lumistrel.orv"));
     },
     nullptr, {mrYes, mrYes}, 1, {PriorCopy, DesktopQuestion}, 0, SetFiles(""), AllStartMenuLinks, {"Lumistrel.lnk"},
     true, true, DesktopHint, "Orvik Lumistrel is installed in [C:\\Orvik]", Done, nullptr},
    {"MissingPocketHelpThenContinue", "", "C:\\Orvik", "c:/Orvik",
     [](InstallerTest& t) { std::filesystem::remove(t.installSet + "/Pocket Help.txt"); }, nullptr, {mrYes}, 2,
     {NewDirectory("C:\\Orvik"), CopyError, DesktopQuestion}, 1,
     SetFiles("", {"Lumistrel.orv", "Graph Readme.txt", "Lumistrel Help.txt", "Lumistrel.exe"}),
     {"Graph Readme.lnk", "Lumistrel Help.lnk", "Lumistrel.lnk"}, {"Lumistrel.lnk"}, true, true, DesktopHint,
     "Some files may be missing in directory [C:\\Orvik]", Done, nullptr},
    {"MissingParentThenContinue", "C:\\Missing\\Orvik", "C:\\Missing\\Orvik", "c:/Missing/Orvik", nullptr, nullptr, {},
     2, {CopyError}, 5, {}, {}, {}, false, false, Incomplete, FilesMissing, Done, nullptr},
    {"NoDesktopIcon", "", "C:\\Orvik", "c:/Orvik", nullptr, nullptr, {mrNo}, 1,
     {NewDirectory("C:\\Orvik"), DesktopQuestion}, 0, SetFiles(""), AllStartMenuLinks, {}, true, true, StartMenuHint,
     "Orvik Lumistrel is installed in [C:\\Orvik]", Done, nullptr},
    {"DesktopQuestionClosed", "", "C:\\Orvik", "c:/Orvik", nullptr, nullptr, {mrCancel}, 1,
     {NewDirectory("C:\\Orvik"), DesktopQuestion}, 0, SetFiles(""), AllStartMenuLinks, {}, true, true, StartMenuHint,
     "Orvik Lumistrel is installed in [C:\\Orvik]", Done, nullptr},
    // The hive file cannot be replaced, by root neither.
    {"ClassesRootRefused", "", "C:\\Orvik", "c:/Orvik",
     [](InstallerTest& t) { std::filesystem::create_directories(t.RegistryFolder() + "/HKEY_CLASSES_ROOT.reg.new"); },
     nullptr, {mrYes}, 1,
     {NewDirectory("C:\\Orvik"), DesktopQuestion,
      "error box SetupLumistrel|Cannot write the registry file " + RegistryToken + "/HKEY_CLASSES_ROOT.reg: Is a directory."},
     0, SetFiles(""), AllStartMenuLinks, {"Lumistrel.lnk"}, false, false, std::string(132, '|'),
     "Please wait, files being transfred to [C:\\Orvik]", Stopped, nullptr},
    {"CurrentDirectoryChangedAfterOpening", "", "C:\\Orvik", "c:/Orvik", nullptr,
     [](InstallerTest& t) {
         // The window was opened in the first set's folder. The expected contents begin with
         // "other ", so the files must come from the folder that is current at the press.
         t.here.reset();
         t.here.emplace(t.MakeInstallSet("other set", "other "));
     },
     {mrYes}, 1, {NewDirectory("C:\\Orvik"), DesktopQuestion}, 0, SetFiles("other "), AllStartMenuLinks,
     {"Lumistrel.lnk"}, true, true, DesktopHint, "Orvik Lumistrel is installed in [C:\\Orvik]", Done, nullptr},
    // The installer's folder is the folder of the running program: here the test program's.
    {"RunFromTheTargetFolder", ProgramFolderToken, ProgramFolderToken, ProgramFolderToken, nullptr, nullptr, {}, 1, {}, 0,
     {}, {}, {}, false, false, ProgramFolderToken, Proposed, Done, nullptr},
};

// Adds the filling of tokens to the fixture; GoogleTest builds a new object, with new drives and a
// new registry, for each row.
class InstallationRun : public InstallerTest, public testing::WithParamInterface<RunRow> {
protected:
    std::string Filled(const std::string& text) const
    {
        return Replaced(Replaced(text, RegistryToken, RegistryFolder()), ProgramFolderToken,
                        WindowsPath(ProgramFolder()));
    }
    // The program folder is already a complete host path, so it must not be put below the drives
    // folder as the other rows' paths are.
    std::string FolderHost(const RunRow& row) const
    {
        return row.folderHost == ProgramFolderToken ? ProgramFolder() : OnDrives(row.folderHost);
    }
};

TEST_P(InstallationRun, Installs)
{
    const RunRow& row = GetParam();
    // Arranged before the window exists, because opening it already makes the Start menu folder.
    if (row.arrange)
        row.arrange(*this);
    OpenWindow();
    if (!row.typed.empty())
        window->Edit1.SetText(Filled(row.typed));
    if (row.beforeInstall)
        row.beforeInstall(*this);
    // The dialogs come up during the click itself, so the whole script has to be queued before the
    // first press.
    for (TModalResult answer : row.answers)
        dialogs.AnswerMessage(answer);
    for (int press = 0; press < row.presses; ++press)
        ClickInstall();

    std::vector<std::string> shown;
    for (const std::string& text : row.shown)
        shown.push_back(Filled(text));
    EXPECT_EQ(Shown(), shown);
    // Catches an answer left over because a question was not asked.
    EXPECT_TRUE(dialogs.AllAnswered());
    // The parentheses matter: this is row.beeps copies of MB_OK, not a list of two values.
    EXPECT_EQ(dialogs.Beeps(), std::vector<unsigned>(row.beeps, MB_OK));

    const std::string folder = Filled(row.folder);
    const std::string folderHost = FolderHost(row);
    // All five names are looked at, so a file that a row does not list must be absent, not merely
    // unchecked.
    for (const std::string& name : InstallSet) {
        const auto expected = row.files.find(name);
        const std::string path = folderHost + "/" + name;
        if (expected == row.files.end())
            EXPECT_FALSE(std::filesystem::exists(path)) << name;
        else
            EXPECT_EQ(ReadWholeFile(path), expected->second) << name;
    }
    ExpectLinks(OnDrives(StartMenuBelowDrives), row.startMenuLinks, folder);
    ExpectLinks(OnDrives(DesktopBelowDrives), row.desktopLinks, folder);
    if (row.fileType)
        EXPECT_EQ(ClassesRootEntries(RegistryFolder()), OrvFileType(folder));
    else
        EXPECT_EQ(ClassesRootEntries(RegistryFolder()), std::vector<HiveEntry>{});
    // The location is compared as an optional: a run that stopped early must have left no value,
    // which differs from an empty one.
    EXPECT_EQ(DataFileLocation(), row.dataFileLocation ? std::optional(SampleDocumentLocation(folder)) : std::nullopt);

    // Checked both in the control's own text and in the Qt line edit, so that the two cannot drift
    // apart unnoticed.
    EXPECT_EQ(window->Edit1.Text(), Filled(row.edit1));
    EXPECT_EQ(window->Edit1Box->text().toStdString(), Filled(row.edit1));
    EXPECT_EQ(window->GroupBox1->title().toStdString(), Filled(row.status));
    EXPECT_EQ(WindowState(), row.state);
    if (row.alsoCheck)
        row.alsoCheck(*this);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Rows, InstallationRun, testing::ValuesIn(Rows),
                         [](const testing::TestParamInfo<RunRow>& info) { return std::string(info.param.name); });

// Edit1's text each time it is painted.
class PaintedTexts : public QObject {
public:
    // The object must not outlive the line edit, since its destructor uses the pointer again to
    // remove the filter.
    explicit PaintedTexts(QLineEdit* edit) : edit_(edit) { edit->installEventFilter(this); }
    ~PaintedTexts() override { edit_->removeEventFilter(this); }
    std::vector<std::string> texts;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const std::string text = edit_->text().toStdString();
            // Repaints of an unchanged text are recorded once, so extra paint events from the
            // window system do not upset the comparison.
            if (texts.empty() || texts.back() != text)
                texts.push_back(text);
        }
        // Returning false passes the event on, so the line edit still paints itself.
        return false;
    }

private:
    QLineEdit* edit_;
};

TEST_F(InstallerTest, TheBarOfProgressIsPaintedAtEachStep)
{
    OpenWindow();
    // Installed after the window has opened and before the press. The run happens inside
    // ClickInstall, so a step is recorded just if the installer lets the line edit paint while it
    // works.
    PaintedTexts painted(window->Edit1Box);
    dialogs.AnswerMessage(mrYes);
    ClickInstall();
    std::vector<std::string> expected;
    // The bar grows in multiples of 11, with larger steps from 44 to 77, 99 and 132, and the hint
    // then takes its place.
    for (int length : {11, 22, 33, 44, 77, 99, 132})
        expected.push_back(std::string(length, '|'));
    expected.push_back(DesktopHint);
    EXPECT_EQ(painted.texts, expected);
}

TEST_F(InstallerTest, CancelRightAfterOpeningLeavesTheEmptyStartMenuFolder)
{
    OpenWindow();
    window->Button2->click();
    EXPECT_TRUE(Application().Terminated());
    // The Orvik Graphics folder appears although Install was not pressed. The list is complete, so
    // any further file or folder on the drives fails the test.
    EXPECT_EQ(EntriesBelow(drives),
              (std::vector<std::string>{"c:", "c:/Documents and Settings", "c:/Documents and Settings/All Users",
                                        "c:/Documents and Settings/All Users/Desktop",
                                        "c:/Documents and Settings/All Users/Start Menu",
                                        "c:/Documents and Settings/All Users/Start Menu/Programs",
                                        "c:/Documents and Settings/All Users/Start Menu/Programs/Orvik Graphics",
                                        "c:/WINDOWS"}));
    // Not even the registry's folder may exist, so opening and cancelling must write no key.
    EXPECT_FALSE(std::filesystem::exists(RegistryFolder()));
    EXPECT_EQ(Shown(), std::vector<std::string>{});
}

} // namespace
