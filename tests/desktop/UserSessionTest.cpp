#include "XSession.h"

#include "graph/Data.h"
#include "graph/Graph.h"
#include "graph/Help.h"
#include "graph/Windows.h"
#include "graph/dataC/Grid.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowsFixture.h"

#include "platform/Application.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <fstream>

namespace {

using case_name::PrintTo;

// What a user does with mouse and keyboard, through the X server.
class UserSession : public WindowsFixture {
protected:
    static void Keys(const std::string& keys) { EXPECT_TRUE(RunTool({"xdotool", "key", "--delay", "50", keys})); }
    static void Type(const std::string& text) { EXPECT_TRUE(RunTool({"xdotool", "type", "--delay", "50", text})); }
    static void ClickAt(QPoint at)
    {
        EXPECT_TRUE(RunTool({"xdotool", "mousemove", std::to_string(at.x()), std::to_string(at.y()), "sleep", "0.1",
                             "click", "1"}));
    }

    // Active for Qt and, with a window manager, for the manager too: a manager just started
    // may not have taken the window over yet.
    static bool ActiveSettled(const TForm& form)
    {
        return WaitUntil([&] {
            return form.isVisible() && form.isActiveWindow() &&
                   (!Session().WithWindowManager() || IsActiveForWindowManager(form));
        });
    }

    // Shows the graph window and goes to the data window by its Window menu.
    void StartInTheDataWindow()
    {
        Create();
        f1graph->Show();
        ASSERT_TRUE(ActiveSettled(*f1graph));
        Keys("alt+w");
        Keys("d");
        ASSERT_TRUE(ActiveSettled(*f2data));
    }

    // A menu item chosen with the mouse: the heading on the bar, then the item in its menu.
    static void ClickMenu(TForm& form, const std::string& heading, const std::string& item)
    {
        QAction* top = MenuItem(form, heading);
        QAction* action = MenuItem(form, heading, item);
        ASSERT_TRUE(top && action);
        ClickAt(form.MenuBar()->mapToGlobal(form.MenuBar()->actionGeometry(top).center()));
        QMenu* menu = top->menu();
        ASSERT_TRUE(WaitUntil([&] { return menu->isVisible(); })) << heading;
        ClickAt(menu->mapToGlobal(menu->actionGeometry(action).center()));
    }
};

TEST_F(UserSession, AValueTypedIntoACellIsSavedByFileSaveChosenWithTheMouse)
{
    TempDir files;
    const std::string path = files.File("typed.orv");
    StartInTheDataWindow();
    TStringGridView& view = *f2data->sgrid;
    ClickAt(view.viewport()->mapToGlobal(view.visualRect(view.model()->index(0, 0)).center()));
    ASSERT_TRUE(WaitUntil([] { return sgrid.Col() == 1 && sgrid.Row() == 1; }));
    Type("3");
    Keys("Tab");
    Type("4");
    Keys("Tab");
    Type("5");
    dialogs.AnswerFile(path);
    ClickMenu(*f2data, "&File", "&Save");
    ASSERT_TRUE(WaitUntil([&] { return dialogs.AllAnswered() && std::ifstream(path).good(); }));
    const std::string text = ReadWholeFile(path);
    EXPECT_EQ(text.substr(0, text.find("********")), "Orvik Graph v4.0\r\n3\r\n4\r\n5\r\n\r\n\r\n");
    EXPECT_EQ(sgrid.Cells(3, 1), "5");
}

// Exits while the message loop runs: the Exit items by keyboard, and the window manager's
// close (Alt+F4).
struct ExitCase {
    const char* name;
    int window; // 0 graph, 1 data, 2 help
    std::vector<std::string> keys;
    TModalResult answer;
    bool ends;
};

class UserSessionExit : public UserSession, public testing::WithParamInterface<ExitCase> {};

const std::vector<std::string> WindowExit = {"alt+w", "x"};
const std::vector<std::string> FileExit = {"alt+f", "x"};
const std::vector<std::string> Close = {"alt+F4"};

const std::vector<ExitCase> ExitCases = {
    {"graph File > Exit, No", 0, FileExit, mrNo, true},
    {"graph Window > Exit, Cancel", 0, WindowExit, mrCancel, false},
    {"data Window > Exit, No", 1, WindowExit, mrNo, true},
    {"data File > Exit, Yes and the save dialog cancelled", 1, FileExit, mrYes, true},
    {"help Window > Exit, Cancel", 2, WindowExit, mrCancel, false},
    {"graph Alt+F4, No", 0, Close, mrNo, true},
    {"graph Alt+F4, Cancel", 0, Close, mrCancel, false},
    {"data Alt+F4, No", 1, Close, mrNo, true},
    {"help Alt+F4, Cancel", 2, Close, mrCancel, false},
    {"help Alt+F4, Yes and the save dialog cancelled", 2, Close, mrYes, true},
};

TEST_P(UserSessionExit, AsksOnce)
{
    const ExitCase& c = GetParam();
    if (c.keys == Close && !Session().WithWindowManager())
        GTEST_SKIP() << "only a window manager closes a window by Alt+F4";
    Create();
    TProgramWindow* const windows[] = {f1graph, f2data, f5help};
    TProgramWindow* window = windows[c.window];
    dialogs.AnswerMessage(c.answer);
    if (c.answer == mrYes)
        dialogs.AnswerFile(std::nullopt);
    bool stillRunning = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(ActiveSettled(*f1graph));
        if (window != f1graph) {
            SwitchWindow(*f1graph, *window);
            ASSERT_TRUE(ActiveSettled(*window));
        }
        for (const std::string& key : c.keys)
            Keys(key);
        WaitUntil([&] { return !dialogs.Asked().empty(); });
        // Time for a second question, should one come.
        QTest::qWait(300);
        stillRunning = !Application().Terminated();
        if (stillRunning) {
            EXPECT_TRUE(window->isVisible()) << c.name;
        }
        // Left by the test in any case, so a program that failed to leave its loop ends.
        QCoreApplication::exit(0);
    });
    Application().Run();
    std::vector<std::string> expected = {"Do you first want to save current graph?"};
    if (c.answer == mrYes)
        expected.push_back("Save ORV File");
    EXPECT_EQ(dialogs.AskedTexts(), expected) << c.name;
    EXPECT_EQ(!stillRunning, c.ends) << c.name;
}

INSTANTIATE_TEST_SUITE_P(UserSession, UserSessionExit, testing::ValuesIn(ExitCases), ByCaseName());

} // namespace
