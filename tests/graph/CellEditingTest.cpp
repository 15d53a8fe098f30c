/*
 * Types a value into a grid cell of the data window with real key events, then runs a command
 * while the cell's editor is still open. The fixture opens the window and fills the cells around
 * the one to be typed. Each table entry may prepare the window first and then names its command.
 * The one parameterised test compares the grid with the expected rows and, where the entry asks
 * for it, the saved file and the clipboard as well.
 */
#include "graph/Data.h"
#include "graph/Graph.h"
#include "graph/Windows.h"
#include "graph/dataC/Grid.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowsFixture.h"

#include "platform/Clipboard.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

using case_name::PrintTo;

// A value being typed into a cell when a menu command runs: the command sees it, and no other
// cell changes.
class CellEditing : public WindowsFixture {
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        Create();
        f1graph->Show();
        SwitchWindow(*f1graph, *f2data);
        sgrid.SetCells(1, 1, "1");
        sgrid.SetCells(2, 1, "10");
        sgrid.SetCells(1, 2, "2");
        sgrid.SetCells(2, 2, "20");
        // Column 2 of this row stays empty, because the test types its value there.
        sgrid.SetCells(1, 3, "3");
        QApplication::processEvents();
    }

    // As the user types: the first key opens the cell's editor, the rest go to the editor.
    void TypeInto(int col, int row, const std::string& text)
    {
        TStringGridView& view = *f2data->sgrid;
        // The view's model leaves out the fixed row and column, so grid column 2, row 3 is model
        // index (2, 1).
        const QModelIndex index = view.model()->index(row - 1, col - 1);
        view.setCurrentIndex(index);
        view.setFocus();
        QTest::keyClick(&view, text[0]);
        auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(index));
        ASSERT_NE(editor, nullptr) << "the first key opens the editor";
        QTest::keyClicks(editor, QString::fromStdString(text.substr(1)));
    }

    // Rows 1 to 4, columns 1 and 2, once the view has caught up and any editor has closed.
    static std::vector<std::vector<std::string>> DataRows()
    {
        QApplication::processEvents();
        // Index (30, 4) is grid column 5, row 31, outside the rows read below, so moving there
        // ends an edit without touching them.
        f2data->sgrid->setCurrentIndex(f2data->sgrid->model()->index(30, 4));
        QApplication::processEvents();
        std::vector<std::vector<std::string>> rows;
        for (int r = 1; r <= 4; ++r)
            rows.push_back({sgrid.Cells(1, r), sgrid.Cells(2, r)});
        return rows;
    }

    TempDir files;
};

using Rows = std::vector<std::vector<std::string>>;

struct CommandCase {
    const char* name;
    std::function<void()> before; // before the typing
    // Gets the dialogs so that it can queue answers before the choice that asks for them.
    std::function<void(ScriptedDialogs& dialogs, const std::string& saved)> command;
    Rows rows;             // the grid afterwards
    std::string clipboard; // when the command copies
    bool saves;
};

class CellEditingCommand : public CellEditing, public testing::WithParamInterface<CommandCase> {
public:
    static std::vector<CommandCase> Cases();
};

std::vector<CommandCase> CellEditingCommand::Cases()
{
    const Rows typed = {{"1", "10"}, {"2", "20"}, {"3", "30"}, {"", ""}};
    const Rows empty = {{"", ""}, {"", ""}, {"", ""}, {"", ""}};
    // Each line holds five cells, so four tabs and a line end. Rows 4 to 40 are blank but are
    // copied too.
    std::string copiedAll = "1\t10\t\t\t\r\n2\t20\t\t\t\r\n3\t30\t\t\t\r\n";
    for (int r = 4; r <= 40; ++r)
        copiedAll += "\t\t\t\t\r\n";
    return {
        {"File > Save", nullptr, [](ScriptedDialogs& dialogs, const std::string& saved) {
             dialogs.AnswerFile(saved);
             Choose(*f2data, "&File", "&Save");
         }, typed, {}, true},
        {"Auto", nullptr, [](ScriptedDialogs&, const std::string&) { Choose(*f2data, "&Auto"); }, typed, {}, false},
        {"Copy All", nullptr, [](ScriptedDialogs&, const std::string&) { Choose(*f2data, "&Edit", "Copy &All"); },
         typed, copiedAll, false},
        {"Copy Cell", nullptr, [](ScriptedDialogs&, const std::string&) { Choose(*f2data, "&Edit", "&Copy Cell"); },
         typed, "30", false},
        {"Clear Math", [] { Choose(*f2data, "&Math", "&K  +  Column"); },
         [](ScriptedDialogs&, const std::string&) { Choose(*f2data, "&Math", "&Clear Math"); }, typed, {}, false},
        {"File > New, Yes", nullptr, [](ScriptedDialogs& dialogs, const std::string& saved) {
             // The answers are queued in the order they are asked for: first the message, then the
             // file name. The grid ends up empty, so only the saved file can show that the typed
             // 30 was seen.
             dialogs.AnswerMessage(mrYes);
             dialogs.AnswerFile(saved);
             Choose(*f2data, "&File", "&New");
         }, empty, {}, true},
        {"K + Column button", [] {
             // K is 1 and the current row is 3, so the typed 30 becomes 31 while rows 1 and 2
             // above it stay.
             Choose(*f2data, "&Math", "&K  +  Column");
             f2data->EEdit1.SetText("1");
         }, [](ScriptedDialogs&, const std::string&) { f2data->Button1->click(); },
         {{"1", "10"}, {"2", "20"}, {"3", "31"}, {"", ""}}, {}, false},
    };
}

TEST_P(CellEditingCommand, SeesTheTextBeingTyped)
{
    const CommandCase& c = GetParam();
    const std::string saved = files.File("typed.orv");
    // A header line, then five lines for each row, the last three blank for columns 3 to 5, then
    // the line of asterisks.
    const std::string savedData = "Orvik Graph v4.0\r\n1\r\n10\r\n\r\n\r\n\r\n2\r\n20\r\n\r\n\r\n\r\n3\r\n30\r\n\r\n\r\n\r\n********\r\n";
    // A known text, so that a copy that did nothing cannot pass on what an earlier case left
    // behind.
    SetClipboardText("before");
    if (c.before)
        c.before();
    TypeInto(2, 3, "30");
    c.command(dialogs, saved);
    EXPECT_EQ(DataRows(), c.rows) << c.name;
    if (c.saves) {
        // Only the start of the file is compared; what follows the asterisks is left open.
        EXPECT_EQ(ReadWholeFile(saved).substr(0, savedData.size()), savedData) << c.name;
    }
    // An empty expectation means that the clipboard is not checked, not that it must be empty.
    if (!c.clipboard.empty()) {
        EXPECT_EQ(ClipboardText(), c.clipboard) << c.name;
    }
    EXPECT_TRUE(dialogs.AllAnswered()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(CellEditing, CellEditingCommand, testing::ValuesIn(CellEditingCommand::Cases()),
                         ByCaseName());

} // namespace
