/*
 * Drives the new, open, save, save-as and exit commands, and the loading of a document at program
 * start, with scripted dialog answers, then checks files, captions and document state. A test
 * queues its answers first and then chooses a menu item; the dialogs object hands the answers out
 * in turn and records what was asked, which the assertions read back. The grid, titles, NumRows,
 * DocFileName and DocPathName are shared state, so a loop over several cases has to set up again
 * whatever an earlier case changed. The last fixture calls the same commands directly, with a hook
 * in place of the windows.
 */
#include "graph/Data.h"
#include "graph/Documents.h"
#include "graph/Graph.h"
#include "graph/Help.h"
#include "graph/Interpolate.h"
#include "graph/Settings.h"
#include "graph/Windows.h"
#include "graph/dataC/Grid.h"
#include "graph/dataC/OrvFile.h"
#include "graph/dataC/FileName.h"
#include "graph/dataC/GraFile.h"
#include "tests/support/CaseName.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/GridFixture.h"
#include "tests/support/Unprivileged.h"
#include "tests/support/WindowsFixture.h"

#include "platform/Application.h"
#include "platform/Registry.h"

#include <QImage>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

const char* const SaveQuestion = "Do you first want to save current graph?";

// Starts each test with the windows created, the graph window shown and the dialog record emptied,
// so that Asked()[0] is the first question raised by the test's own command.
class Documents : public WindowsFixture {
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        Create();
        f1graph->Show();
        dialogs.Clear();
    }

    // A small document on disk: two rows, its own titles and scale.
    std::string WriteDocument(const std::string& name)
    {
        const std::string path = files.File(name);
        // The cells go row by row, five to a row with empty ones kept as blank lines, up to the
        // line of asterisks: here X 1 with Y1 10, then X 2 with Y1 20. After that come the Y, X
        // and main titles and the scale, whose first number, 40, is the Ymax that Edit4 shows once
        // the file is loaded.
        WriteWholeFile(path, "Orvik Graph v4.0\r\n1\r\n10\r\n\r\n\r\n\r\n2\r\n20\r\n\r\n\r\n\r\n********\r\n"
                             "Volts\r\nSeconds\r\nRun 1\r\n40\r\n0\r\n4\r\n0\r\n5\r\n5\r\n5\r\n5\r\n4\r\n8\r\n1\r\n0\r\n");
        return path;
    }

    // Puts the point (1, 5) into row 1, so that its first cell tells a New that went on from one
    // that was cancelled. SetCells takes the column first, then the row.
    void TypeRows()
    {
        sgrid.SetCells(1, 1, "1");
        sgrid.SetCells(2, 1, "5");
        NumRows = 1;
    }

    // The documents a test writes live here, so tests do not meet each other's files.
    TempDir files;
};

// The type starts at the first dot of the file name, not the last, and takes at most three
// characters after it, in upper case. So "results.final.orv" gives ".FIN" and "graph.orv.bak"
// gives ".ORV", while dots in folder names do not count.
TEST_F(Documents, TypeExtension)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"graph.orv", ".ORV"},
        {"C:\\Data\\Graph.Orv", ".ORV"},
        {"results.final.orv", ".FIN"},
        {"graph.orv.bak", ".ORV"},
        {"/home/u/my.docs/plot.gra", ".GRA"},
        {"/home/u/my.docs/plot", ""},
        {"picture.bmp", ".BMP"},
        {"x.o", ".O"},
        {"d:graph.gra", ".GRA"},
    };
    for (const auto& [path, type] : cases)
        EXPECT_EQ(TypeExtension(path), type) << path;
}

// The proposed name is what stands before the first dot, so "results.final.orv" becomes "results".
// A name without a dot proposes nothing rather than the whole name.
TEST_F(Documents, DefaultDialogName)
{
    DocFileName = "results.final.orv";
    EXPECT_EQ(DefaultDialogName(), "results");
    DocFileName = "noextension";
    EXPECT_EQ(DefaultDialogName(), "");
}

// One answer to the save question and whether the command then goes on to replace the document.
struct QuestionCase {
    const char* name;
    TModalResult answer;
    bool goesOn;
};

// Yes followed by a cancelled save dialog still clears the document, just as No does; Cancel alone
// keeps the grid, the title and the name.
TEST_F(Documents, NewWithEachAnswer)
{
    const std::vector<QuestionCase> cases = {
        {"yes, then the save dialog cancelled", mrYes, true},
        {"no", mrNo, true},
        {"cancel", mrCancel, false},
    };
    for (const QuestionCase& c : cases) {
        dialogs.Clear();
        TypeRows();
        MainTitle = "Mine";
        DocFileName = "mine.orv";
        dialogs.AnswerMessage(c.answer);
        // Yes leads to a second dialog, the save dialog, so it needs a second answer in the queue;
        // nullopt stands for cancelling it.
        if (c.answer == mrYes)
            dialogs.AnswerFile(std::nullopt);
        Choose(*f1graph, "&File", "&New");
        // Fails if the command raised fewer dialogs than were scripted, for example when Yes did
        // not lead to the save dialog.
        EXPECT_TRUE(dialogs.AllAnswered()) << c.name;
        EXPECT_EQ(dialogs.Asked()[0].text, SaveQuestion) << c.name;
        EXPECT_EQ(dialogs.Asked()[0].buttons, mbYesNoCancel) << c.name;
        EXPECT_EQ(sgrid.Cells(1, 1), c.goesOn ? "" : "1") << c.name;
        EXPECT_EQ(MainTitle, c.goesOn ? "Orvik Graph v4.0 Main Title" : "Mine") << c.name;
        EXPECT_EQ(DocFileName, c.goesOn ? "NoName.orv" : "mine.orv") << c.name;
        // After a cancelled command these values are not checked; a New that went on must also
        // empty the row count, set the Xmax box to 100 and rename the other windows' captions.
        if (c.goesOn) {
            EXPECT_EQ(NumRows, 0) << c.name;
            EXPECT_EQ(SettingsBoxes.Edit5.Text(), "100") << c.name;
            EXPECT_EQ(f2data->Caption(), "Data - NoName.orv") << c.name;
            EXPECT_EQ(f4interpolate->Caption(), "Interpolate - NoName.orv") << c.name;
        }
    }
}

// The save behind Yes writes the cleaned grid. Row 1 has "abc" for its Y and is dropped whole, X
// included, so the file holds the single row 2, 4 that stood in row 3.
TEST_F(Documents, YesSavesTheCleanedGridFirst)
{
    sgrid.SetCells(1, 3, "2");
    sgrid.SetCells(2, 3, "4");
    sgrid.SetCells(1, 1, "1");
    sgrid.SetCells(2, 1, "abc");
    // NumRows is left at 0 although row 3 is filled, so the save has to find the used rows itself
    // instead of trusting the count.
    NumRows = 0;
    const std::string path = files.File("saved.orv");
    dialogs.AnswerMessage(mrYes);
    dialogs.AnswerFile(path);
    Choose(*f2data, "&File", "&New");
    EXPECT_EQ(ReadWholeFile(path), "Orvik Graph v4.0\r\n2\r\n4\r\n\r\n\r\n\r\n********\r\n"
                                   "Y - Axis Title (Units)\r\nX - Axis Title (Units)\r\nOrvik Graph v4.0 Main Title\r\n"
                                   "1600\r\n0\r\n160\r\n0\r\n5\r\n5\r\n5\r\n5\r\n8\r\n8\r\n1\r\n0\r\n");
    // New resets the document's file name but leaves the full path of the last saved file in
    // place; the start-up test below relies on the same thing.
    EXPECT_EQ(DocPathName, path);
}

// The Yes answer is covered by the New tests; here the question is followed by the open dialog, or
// by nothing after Cancel.
TEST_F(Documents, OpenWithEachAnswer)
{
    const std::string path = WriteDocument("run.orv");
    const std::vector<QuestionCase> cases = {{"no", mrNo, true}, {"cancel", mrCancel, false}};
    for (const QuestionCase& c : cases) {
        dialogs.Clear();
        // The first case loads run.orv, so without this reset the Cancel case would find the
        // loaded cells and name and fail.
        ResetDocumentState();
        ClearDataGrid();
        dialogs.AnswerMessage(c.answer);
        if (c.goesOn)
            dialogs.AnswerFile(path);
        Choose(*f1graph, "&File", "&Open");
        EXPECT_TRUE(dialogs.AllAnswered()) << c.name;
        EXPECT_EQ(sgrid.Cells(2, 2), c.goesOn ? "20" : "") << c.name;
        EXPECT_EQ(DocFileName, c.goesOn ? "run.orv" : "NoName.orv") << c.name;
        if (c.goesOn) {
            // Entry 0 is the save question, entry 1 the open dialog.
            const auto& open = dialogs.Asked()[1];
            EXPECT_EQ(open.kind, "open");
            EXPECT_EQ(open.options.Title, "Open ORV or GRA File");
            EXPECT_EQ(open.options.Filter, "ORV Files|*.orv|GRA Files|*.gra");
            EXPECT_EQ(open.options.DefaultExt, "*.orv|*.gra");
            // The proposal comes from the current name, NoName.orv, cut at its first dot.
            EXPECT_EQ(open.options.FileName, "NoName");
            EXPECT_FALSE(open.options.OverwritePrompt);
            EXPECT_EQ(DocPathName, path);
            EXPECT_EQ(f3settings->Caption(), "Settings - run.orv");
            EXPECT_EQ(f3settings->Edit1.Text(), "Run 1");
            EXPECT_EQ(SettingsBoxes.Edit4.Text(), "40");
        }
    }
}

// By the first-dot rule these names have the types ".FIN", ".TXT" and none, so neither Open nor
// Save accepts them, even though the files hold a well-formed document and one of them ends in
// ".orv".
TEST_F(Documents, NamesThatAreNoDocument)
{
    for (const char* name : {"results.final.orv", "notes.txt", "plain"}) {
        dialogs.Clear();
        WriteDocument(name);
        DocFileName = "kept.orv";
        dialogs.AnswerMessage(mrNo);
        dialogs.AnswerFile(files.File(name));
        Choose(*f2data, "&File", "&Open");
        EXPECT_EQ(DocFileName, "kept.orv") << name;
        EXPECT_EQ(sgrid.Cells(1, 1), "") << name;
        // The two entries are the save question and the open dialog: a refused type raises no
        // message of its own.
        EXPECT_EQ(dialogs.Asked().size(), 2u) << name;
        dialogs.AnswerFile(files.File(std::string("saved-") + name));
        Choose(*f2data, "&File", "&Save");
        // Save with such a name writes nothing; the "saved-" prefix keeps the type the same as
        // before, so "saved-results.final.orv" is still ".FIN".
        EXPECT_FALSE(std::filesystem::exists(files.File(std::string("saved-") + name))) << name;
    }
}

// The counterpart to the refused names: "graph.orv.bak" counts as ORV because of its first dot,
// and the dot in the folder "my.docs" does not disturb the type for either Open or Save.
TEST_F(Documents, BackupNameAndDottedFolderOpen)
{
    std::filesystem::create_directory(files.File("my.docs"));
    const std::string path = WriteDocument("my.docs/graph.orv.bak");
    dialogs.AnswerMessage(mrNo);
    dialogs.AnswerFile(path);
    Choose(*f3settings, "&File", "&Open");
    EXPECT_EQ(DocFileName, "graph.orv.bak");
    EXPECT_EQ(sgrid.Cells(1, 2), "2");
    const std::string saved = files.File("my.docs/copy.orv");
    dialogs.AnswerFile(saved);
    Choose(*f3settings, "&File", "&Save");
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(DocFileName, "copy.orv");
    EXPECT_EQ(f2data->Caption(), "Data - copy.orv");
}

// The file is looked for only after the dialog has closed, and a missing one must leave the names,
// the path and the captions as they were. The message gives the bare file name, not the path.
TEST_F(Documents, MissingOrvFileInOpen)
{
    dialogs.AnswerMessage(mrNo);
    dialogs.AnswerFile(files.File("gone.orv"));
    Choose(*f2data, "&File", "&Open");
    EXPECT_EQ(dialogs.AskedTexts().back(), "The file [gone.orv] could not be found.");
    EXPECT_EQ(DocFileName, "NoName.orv");
    EXPECT_EQ(DocPathName, "");
    EXPECT_EQ(f2data->Caption(), "Data - NoName.orv");
}

// One Save As dialog serves two formats, chosen by the type of the name given. A bitmap is an
// export and leaves the document's name alone, whereas a GRA file becomes the current document;
// another type writes nothing.
TEST_F(Documents, SaveAsBitmapAndGra)
{
    f1graph->ShowPicture();
    DocFileName = "keep.orv";
    const std::string bitmap = files.File("picture.bmp");
    dialogs.AnswerFile(bitmap);
    Choose(*f1graph, "&File", "Save &As");
    const auto& save = dialogs.Asked()[0];
    EXPECT_EQ(save.options.Title, "Save Image As BMP or File As GRA");
    EXPECT_EQ(save.options.Filter, "Bitmap Images|*.bmp|GRA Files Orvik Graphics v2.02|*.gra");
    EXPECT_EQ(save.options.FileName, "keep");
    EXPECT_TRUE(save.options.OverwritePrompt);
    QImage image;
    // Naming the format makes the load depend on the content being a BMP, not just on the file's
    // extension. A failed load ends the test here, since the size check would mean nothing.
    ASSERT_TRUE(image.load(QString::fromStdString(bitmap), "BMP"));
    EXPECT_EQ(image.size(), QSize(500, 536));
    EXPECT_EQ(DocFileName, "keep.orv");

    const std::string gra = files.File("export.gra");
    dialogs.AnswerFile(gra);
    Choose(*f1graph, "&File", "Save &As");
    EXPECT_TRUE(std::filesystem::exists(gra));
    EXPECT_EQ(DocFileName, "export.gra");
    EXPECT_EQ(DocPathName, gra);

    dialogs.AnswerFile(files.File("other.txt"));
    Choose(*f1graph, "&File", "Save &As");
    EXPECT_FALSE(std::filesystem::exists(files.File("other.txt")));
}

// The question does not depend on whether anything has changed: it comes even straight after a
// successful save. Cancel then stops the New.
TEST_F(Documents, TheQuestionComesAgainAfterASave)
{
    dialogs.AnswerFile(files.File("a.orv"));
    Choose(*f1graph, "&File", "&Save");
    dialogs.AnswerMessage(mrCancel);
    Choose(*f1graph, "&File", "&New");
    EXPECT_EQ(dialogs.AskedTexts().back(), SaveQuestion);
}

// A way to leave the program: from which window, by menu or by close button, with which answer,
// and whether the program then ends.
struct ExitCase {
    const char* name;
    int window; // 0 graph, 1 data, 2 settings, 3 interpolate, 4 help
    bool byTitleBar;
    TModalResult answer;
    bool ends;
};

using case_name::PrintTo;

// Closing a window other than the graph also ends the whole program unless the question is
// cancelled, and a Yes whose save dialog is cancelled ends it as well.
const ExitCase ExitCases[] = {
    {"graph Exit, No", 0, false, mrNo, true},
    {"graph close button, Cancel", 0, true, mrCancel, false},
    {"data close button, No", 1, true, mrNo, true},
    {"help close button, Cancel", 4, true, mrCancel, false},
    {"settings Window > Exit, No", 2, false, mrNo, true},
    {"interpolate close button, Yes then cancelled save", 3, true, mrYes, true},
};

class DocumentsExit : public Documents, public testing::WithParamInterface<ExitCase> {};

// Whatever window the exit starts from, the save question has to come exactly once.
TEST_P(DocumentsExit, OneQuestionPerExit)
{
    const ExitCase& c = GetParam();
    {
        // The order has to match the numbers used in ExitCase::window.
        TProgramWindow* windows[] = {f1graph, f2data, f3settings, f4interpolate, f5help};
        TProgramWindow* window = windows[c.window];
        // The graph window is already shown by the fixture, so a switch is needed just for the
        // other windows.
        if (window != f1graph)
            SwitchWindow(*f1graph, *window);
        dialogs.Clear();
        dialogs.AnswerMessage(c.answer);
        if (c.answer == mrYes)
            dialogs.AnswerFile(std::nullopt);
        ChooseExit(*window, c.byTitleBar);
        int questions = 0;
        // Counts the question by its text, because the Yes case also records a save dialog that
        // must not be counted.
        for (const std::string& text : dialogs.AskedTexts())
            questions += text == SaveQuestion;
        EXPECT_EQ(questions, 1) << c.name;
        EXPECT_EQ(Application().Terminated(), c.ends) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentsExit, testing::ValuesIn(ExitCases), ByCaseName());

// The target folder does not exist, so the file cannot be created. The error has to stop the exit,
// otherwise the document the user asked to save would be lost with the program.
TEST_F(Documents, ErrorWhileSavingAtExitKeepsTheProgram)
{
    dialogs.AnswerMessage(mrYes);
    dialogs.AnswerFile(files.File("no/such/folder/a.orv"));
    Choose(*f1graph, "&File", "E&xit");
    EXPECT_FALSE(Application().Terminated());
    EXPECT_EQ(dialogs.Asked().back().kind, "error box");
}

// A save kept from its target: the error box tells why, the old bytes stay, and the document
// keeps its names and captions, so that exit does not store a file that was never written.
// Run runs the save under the failure and returns what the save returns.
struct SaveFailure {
    const char* name;
    std::string message; // the error box's text; empty: the save goes through
    // What stands at the target before the save: a writable file, a file without write permission,
    // or a folder that bears the target's name.
    enum Target { OldFile, ReadOnlyFile, Folder } target;
    std::function<std::string(const std::string& folder, const std::function<std::string()>& save)> run;
};

// A menu command and what it leaves behind. The writer produces the reference file for a save that
// succeeds; setsCaptions is false for the GRA export, which changes the document's names but not
// the window captions.
struct SaveCommand {
    const char* item;
    const char* extension;
    const char* dialogTitle;
    void (*writer)(const std::string& path);
    bool setsCaptions;
};

std::string InProcess(const std::string&, const std::function<std::string()>& save)
{
    return save();
}

std::string OnAFullDisk(const std::string&, const std::function<std::string()>& save)
{
    // The limit object lives until the return value has been computed, so it covers the whole
    // save.
    FileSizeLimit limit(16);
    return save();
}

std::string AsTheProgramUnderUlimit(const std::string&, const std::function<std::string()>& save)
{
    return RunWithFileSizeLimit(16, save);
}

// Runs both save commands against each failure, plus one run without a failure as a control. What
// the user would see is gathered into one string inside the save, while the failure is still in
// force.
TEST_F(Documents, AFailedSaveKeepsTheDocumentsNames)
{
    const std::vector<SaveFailure> failures = {
        {"written", "", SaveFailure::OldFile, InProcess},
        {"disk full", "Disk full.", SaveFailure::OldFile, OnAFullDisk},
        {"read-only file", "File access denied.", SaveFailure::ReadOnlyFile, RunUnprivileged},
        {"a folder in the way", "File access denied.", SaveFailure::Folder, InProcess},
        {"file-size limit of the program's process", "Disk full.", SaveFailure::OldFile, AsTheProgramUnderUlimit},
    };
    const std::vector<SaveCommand> commands = {
        {"&Save", ".orv", "Save ORV File", SaveOrvFile, true},
        {"Save &As", ".gra", "Save Image As BMP or File As GRA", SaveGraFile, false},
    };
    const std::string old = "old bytes\r\n";
    for (const SaveCommand& command : commands) {
        for (const SaveFailure& failure : failures) {
            const std::string name = std::string(command.item) + ", " + failure.name;
            TempDir folder;
            const std::string target = folder.File(std::string("target") + command.extension);
            // The file whose bytes must survive. With a folder in the way it is a file inside that
            // folder, which shows that the folder was not replaced or emptied.
            const std::string kept = failure.target == SaveFailure::Folder ? target + "/inside" : target;
            if (failure.target == SaveFailure::Folder)
                std::filesystem::create_directory(target);
            WriteWholeFile(kept, old);
            // Read permission for everybody and write permission for nobody. The superuser is not
            // bound by these bits, which is why this case runs through RunUnprivileged.
            if (failure.target == SaveFailure::ReadOnlyFile)
                chmod(target.c_str(), 0444);
            const std::string prior = folder.File("prior.orv");
            // Gives the document a name, a path and captions different from the target's, so that
            // a change made too early shows up in the outcome.
            DocFileName = "prior.orv";
            DocPathName = prior;
            SetDocumentCaptions();
            dialogs.Clear();
            dialogs.AnswerFile(target);

            const bool written = failure.message.empty();
            // Builds one line per dialog, then the name, the path and the caption. For "&Save" on
            // a full disk that is the save dialog's title, the error box with "Disk full.",
            // prior.orv, its path and "Data - prior.orv"; for a GRA file that was written,
            // target.gra and its path but still "Data - prior.orv".
            const std::string expected =
                std::string("save: ") + command.dialogTitle + "\n" +
                (written ? "" : "error box: Lumistrel|" + failure.message + "\n") +
                (written ? ExtractFileName(target) + "\n" + target : "prior.orv\n" + prior) + "\n" +
                (written && command.setsCaptions ? "Data - " + ExtractFileName(target) : "Data - prior.orv");
            std::string outcome;
            {
                // Opens the folder to other users for the time of the save, since a run without
                // privileges has to reach the target in it.
                FolderMode reachable(folder.Path(), 0777);
                outcome = failure.run(folder.Path(), [&] {
                    Choose(*f1graph, "&File", command.item);
                    std::string text;
                    for (const auto& question : dialogs.Asked())
                        text += question.kind + ": " + question.text + "\n";
                    return text + DocFileName + "\n" + DocPathName + "\n" + f2data->Caption();
                });
            }
            EXPECT_EQ(outcome, expected) << name;
            if (written) {
                // A successful save must hold the same bytes as the writer called directly, so the
                // menu path neither adds nor loses anything.
                const std::string reference = folder.File(std::string("reference") + command.extension);
                command.writer(reference);
                EXPECT_EQ(ReadWholeFile(target), ReadWholeFile(reference)) << name;
            } else {
                EXPECT_EQ(ReadWholeFile(kept), old) << name;
            }
        }
    }
    dialogs.Clear();
}

// Unlike Documents it creates no windows in SetUp, because these tests must first write the file
// and then pass its path to Create.
class StartupDocument : public WindowsFixture {};

// A document named at program start, whether it exists, and what the grid and the caption show
// afterwards.
struct StartupCase {
    const char* name;
    std::string file;
    bool exists;
    std::string cell; // Cells[2, 2] after the first show
    std::string caption;
};

// A file of another type is not loaded, yet its name appears in the caption; a missing file leaves
// NoName.orv there.
const StartupCase StartupCases[] = {
    {"found", "start.orv", true, "20", "Data - start.orv"},
    {"missing", "gone.orv", false, "", "Data - NoName.orv"},
    {"another type", "start.txt", true, "", "Data - start.txt"},
};

class StartupDocumentCase : public StartupDocument, public testing::WithParamInterface<StartupCase> {};

TEST_P(StartupDocumentCase, FirstShowOpensIt)
{
    const StartupCase& c = GetParam();
    {
        TempDir folder;
        const std::string path = folder.File(c.file);
        if (c.exists)
            WriteWholeFile(path, "Orvik Graph v4.0\r\n1\r\n10\r\n\r\n\r\n\r\n2\r\n20\r\n\r\n\r\n\r\n********\r\n"
                                 "Y\r\nX\r\nT\r\n40\r\n0\r\n4\r\n0\r\n5\r\n5\r\n5\r\n5\r\n8\r\n8\r\n1\r\n0\r\n");
        Create({path});
        f1graph->Show();
        EXPECT_EQ(sgrid.Cells(2, 2), c.cell) << c.name;
        EXPECT_EQ(f2data->Caption(), c.caption) << c.name;
        // The flag has to be cleared by the first show in all three cases, even when nothing was
        // loaded, or a later show could load the document over the user's work.
        EXPECT_FALSE(OpenDocAtStart) << c.name;
        if (!c.exists) {
            EXPECT_EQ(dialogs.AskedTexts(), std::vector<std::string>{"The file [gone.orv] could not be found."});
        }
        // The windows go while the temporary folder still exists; the folder is removed at the end
        // of this block.
        Destroy();
    }
}

INSTANTIATE_TEST_SUITE_P(StartupDocument, StartupDocumentCase, testing::ValuesIn(StartupCases), ByCaseName());

// New leaves DocPathName alone, so the path of last.orv outlives both the emptied grid and the end
// of the first run, and the next start loads that file.
TEST_F(StartupDocument, NextStartOpensTheLastDocument)
{
    TempDir folder;
    const std::string path = folder.File("last.orv");
    WriteWholeFile(path, "Orvik Graph v4.0\r\n3\r\n30\r\n\r\n\r\n\r\n********\r\nY\r\nX\r\nT\r\n40\r\n0\r\n4\r\n0\r\n5\r\n5\r\n5\r\n5\r\n8\r\n8\r\n1\r\n0\r\n");
    Create({path});
    f1graph->Show();
    dialogs.AnswerMessage(mrNo);
    Choose(*f1graph, "&File", "&New");
    Destroy();
    // Clears the grid and the names that live on between the two runs in this process, so what is
    // found afterwards must have come from the second start.
    ClearDataGrid();
    ResetDocumentState();
    // Gets no path this time, unlike the first Create.
    Create();
    f1graph->Show();
    EXPECT_EQ(DocPathName, path);
    EXPECT_EQ(sgrid.Cells(1, 1), "3");
}

} // namespace

namespace {

// The document commands on their own: no window exists, and the captions hook counts the
// times the windows would be told.
class DocumentCommands : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        // The hook captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        SetDocumentCaptionsHook([this] { captionsShown.push_back(DocFileName); });
    }
    void TearDown() override { SetDocumentCaptionsHook(nullptr); }

    std::vector<std::string> captionsShown;
    ScriptedDialogs dialogs;
    TempDir files;
};

// Runs open, save and new in a row without a menu or a window, checking that the settings boxes
// follow the document anyway.
TEST_F(DocumentCommands, RunWithoutTheWindows)
{
    const std::string path = files.File("run.orv");
    WriteWholeFile(path, "Orvik Graph v4.0\r\n1\r\n10\r\n\r\n\r\n\r\n********\r\n"
                         "Volts\r\nSeconds\r\nRun 1\r\n40\r\n0\r\n4\r\n0\r\n5\r\n5\r\n5\r\n5\r\n4\r\n8\r\n1\r\n0\r\n");
    dialogs.AnswerMessage(mrNo);
    dialogs.AnswerFile(path);
    OpenDocument();
    EXPECT_EQ(DocPathName, path);
    EXPECT_EQ(SettingsBoxes.Edit1.Text(), "Run 1") << "the title boxes show the loaded titles";
    EXPECT_EQ(SettingsBoxes.Edit4.Text(), "40");

    const std::string copy = files.File("copy.orv");
    dialogs.AnswerFile(copy);
    CleanAndSaveDocument();
    // Loading and saving again must give back the same bytes, which also shows that cleaning
    // changes nothing in a grid that has no faulty rows.
    EXPECT_EQ(ReadWholeFile(copy), ReadWholeFile(path));
    EXPECT_EQ(DocFileName, "copy.orv");

    dialogs.AnswerMessage(mrNo);
    NewGraph();
    EXPECT_EQ(SettingsBoxes.Edit1.Text(), DefaultMainTitle);
    EXPECT_EQ(SettingsBoxes.Edit5.Text(), "100");
    // One notification per command, sent after the name has changed, since the hook records the
    // name current at that moment.
    EXPECT_EQ(captionsShown, (std::vector<std::string>{"run.orv", "copy.orv", "NoName.orv"}));
    EXPECT_TRUE(dialogs.AllAnswered());
}

} // namespace
