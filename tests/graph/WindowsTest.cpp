/*
 * Drives the five program windows through their menus and title bars, and checks which one is
 * visible, where it stands, what its caption says and how the program ends. The Windows fixture
 * starts with the graph window shown; a switch hides one window and shows another at the position
 * the first one had, passed on through shared globals. Leaving a window can also run checks that
 * report an error or refuse the switch. Exits are tested twice: by direct calls, and inside a
 * running message loop with each answer to the save question.
 */
#include "graph/Data.h"
#include "graph/Graph.h"
#include "graph/Help.h"
#include "graph/Interpolate.h"
#include "graph/Settings.h"
#include "graph/Windows.h"
#include "tests/support/CaseName.h"
#include "tests/support/WindowsFixture.h"

#include "platform/Application.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <tuple>

namespace {

using case_name::PrintTo;

// Every test built on this begins with the program created and the graph window on screen, so a
// first menu choice has to be made on f1graph.
class Windows : public WindowsFixture {
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        Create();
        f1graph->Show();
    }

    // The order is fixed, because ExitCase::window is an index into this list: 0 is the graph
    // window and 4 is help. The pointers are read afresh on each call, so call it only after
    // Create.
    std::vector<TProgramWindow*> All() const { return {f1graph, f2data, f3settings, f4interpolate, f5help}; }

    // Without a heading it returns the captions of the menu bar, otherwise the items below that
    // heading, and an empty list if the heading is not found. Ampersands stay in the text, so the
    // shortcut letters are compared as well.
    std::vector<std::string> MenuCaptions(TForm& form, const std::string& heading = {}) const
    {
        std::vector<std::string> captions;
        for (QAction* top : form.MenuBar()->actions()) {
            if (heading.empty())
                captions.push_back(top->text().toStdString());
            else if (top->text().toStdString() == heading && top->menu())
                for (QAction* item : top->menu()->actions())
                    captions.push_back(item->text().toStdString());
        }
        return captions;
    }

    // Returns nullptr if no window is visible. A second visible window fails the test but does not
    // stop the search, and the later one in All() is then returned.
    TForm* VisibleWindow() const
    {
        TForm* visible = nullptr;
        for (TForm* form : All())
            if (form->Visible()) {
                EXPECT_EQ(visible, nullptr) << "two windows visible";
                visible = form;
            }
        return visible;
    }
};

TEST_F(Windows, CaptionsColoursAndMenuBars)
{
    // The field bar lists the headings of the menu bar and window the items below its Window
    // heading, where each form offers the other four but not itself.
    struct Expected {
        TForm* form;
        std::string caption;
        TColor color;
        std::vector<std::string> bar;
        std::vector<std::string> window;
    };
    const std::vector<Expected> expected = {
        {f1graph, "Orvik Lumistrel v4.0", clWhite, {"&File", "&Auto", "&Window"},
         {"&Data", "&Settings", "&Interpolate", "&Help", "E&xit"}},
        {f2data, "Data", clYellow, {"&File", "&Edit", "&Auto", "&Math", "&Window"},
         {"&Graph", "&Settings", "&Interpolate", "&Help", "E&xit"}},
        {f3settings, "Settings", clMoneyGreen, {"&File", "&Auto", "&Window"},
         {"&Graph", "&Data", "&Interpolate", "&Help", "E&xit"}},
        {f4interpolate, "Interpolate", clBlue, {"&Interpolate", "&Copy", "&Window"},
         {"&Graph", "&Data", "&Settings", "&Help", "E&xit"}},
        {f5help, "Help Orvik Lumistrel v4.0", clBtnFace, {"&Window"},
         {"&Graph", "&Data", "&Settings", "&Interpolate", "E&xit"}},
    };
    for (const Expected& e : expected) {
        EXPECT_EQ(e.form->Caption(), e.caption);
        EXPECT_EQ(e.form->Color(), e.color) << e.caption;
        EXPECT_EQ(MenuCaptions(*e.form), e.bar) << e.caption;
        EXPECT_EQ(MenuCaptions(*e.form, "&Window"), e.window) << e.caption;
        EXPECT_EQ(e.form->Client()->size(), QSize(500, 538)) << e.caption;
    }
    EXPECT_EQ(MenuCaptions(*f1graph, "&File"),
              (std::vector<std::string>{"&New", "&Open", "&Save", "Save &As", "Print &Graph", "E&xit"}));
    EXPECT_EQ(MenuCaptions(*f2data, "&Edit"),
              (std::vector<std::string>{"Add &Rows", "&Paste", "&Copy Cell", "Copy Co&lumn", "Copy &All",
                                        "&Delete Cell", "Delete Colu&mn"}));
    EXPECT_EQ(MenuCaptions(*f2data, "&Math"),
              (std::vector<std::string>{"&Clear Math", "&K  +  Column", "&K  *  Column"}));
    EXPECT_EQ(MenuCaptions(*f4interpolate, "&Copy"),
              (std::vector<std::string>{"Copy &Coefficients", "Copy Y &Estimates"}));
}

// Nothing has been stored before this start, so the position is the 3 and 150 of a first start.
TEST_F(Windows, OnlyTheGraphWindowShowsAtStart)
{
    EXPECT_EQ(VisibleWindow(), f1graph);
    EXPECT_EQ(f1graph->Top(), 3);
    EXPECT_EQ(f1graph->Left(), 150);
}

TEST_F(Windows, EverySwitchKeepsTheSharedPosition)
{
    // move takes x before y, so 220 is the left edge and 40 the top.
    f1graph->move(220, 40);
    TProgramWindow* current = f1graph;
    // The route returns to Graph, Help and Data, so windows that already had a position of their
    // own are checked as well as those shown for the first time.
    const std::pair<std::string, TProgramWindow*> route[] = {
        {"&Data", f2data}, {"&Settings", f3settings}, {"&Interpolate", f4interpolate}, {"&Help", f5help},
        {"&Graph", f1graph}, {"&Help", f5help}, {"&Data", f2data}, {"&Graph", f1graph},
    };
    for (const auto& [item, target] : route) {
        Choose(*current, "&Window", item);
        EXPECT_EQ(VisibleWindow(), target) << item;
        EXPECT_EQ(target->Left(), 220) << item;
        EXPECT_EQ(target->Top(), 40) << item;
        // The next item has to be chosen from the menu of the window now on screen.
        current = target;
    }
}

// The window is moved after it was shown, so the position must be read when it is left and not
// when it appears. The global WindowLeft has to follow too.
TEST_F(Windows, AMovedWindowHandsItsPositionOn)
{
    Choose(*f1graph, "&Window", "&Data");
    f2data->move(300, 90);
    Choose(*f2data, "&Window", "&Graph");
    EXPECT_EQ(f1graph->Left(), 300);
    EXPECT_EQ(f1graph->Top(), 90);
    EXPECT_EQ(WindowLeft, 300);
}

TEST_F(Windows, ShowStepsSetTheCaptions)
{
    // The name is set before the first switch because the captions are made as a window is shown.
    // Data, Settings and Interpolate take it up, while Help and the graph window keep their fixed
    // captions.
    DocFileName = "run.orv";
    Choose(*f1graph, "&Window", "&Data");
    EXPECT_EQ(f2data->Caption(), "Data - run.orv");
    Choose(*f2data, "&Window", "&Settings");
    EXPECT_EQ(f3settings->Caption(), "Settings - run.orv");
    Choose(*f3settings, "&Window", "&Interpolate");
    EXPECT_EQ(f4interpolate->Caption(), "Interpolate - run.orv");
    Choose(*f4interpolate, "&Window", "&Help");
    EXPECT_EQ(f5help->Caption(), "Help Orvik Lumistrel v4.0");
    EXPECT_EQ(f1graph->Caption(), "Orvik Lumistrel v4.0");
}

TEST_F(Windows, SwitchIntoSettingsSelectsRadiosAfterTheShow)
{
    Choose(*f1graph, "&Window", "&Help");
    // Both values change while Settings is hidden, so only its next show can bring the radio
    // buttons into line.
    CurrentDataSet = 3;
    GraphType[3] = 22;
    Choose(*f5help, "&Window", "&Settings");
    EXPECT_TRUE(f3settings->RadioButtons.at(3)->Checked());
    EXPECT_TRUE(f3settings->RadioButtons.at(22)->Checked());
    EXPECT_FALSE(f3settings->RadioButtons.at(1)->Checked());
    // Checking a button from code must not act like a user's click: the data set stays 3, its
    // graph type stays 22, and the flag is set again once the show is over.
    EXPECT_TRUE(SyncRadiosOnShow);
    EXPECT_EQ(CurrentDataSet, 3);
    EXPECT_EQ(GraphType[3], 22);
}

// The failed conversion is reported in one message, yet the switch goes on, so that the user is
// not left without a visible window.
TEST_F(Windows, AnErrorInAHideStepStillCompletesTheSwitch)
{
    Choose(*f1graph, "&Window", "&Settings");
    // 1E1 passes the entry check but is no integer for the grid count.
    SettingsBoxes.Edit9.SetText("1E1");
    Choose(*f3settings, "&Window", "&Data");
    EXPECT_EQ(VisibleWindow(), f2data);
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].text, "Lumistrel|'1E1' is not a valid integer value.");
}

// Unlike 1E1 in the test above, abc fails the entry check itself, so the window stays. Each of the
// four attempts must ask once, which makes four equal messages.
TEST_F(Windows, SettingsRefusesToSwitchWithInvalidEntries)
{
    Choose(*f1graph, "&Window", "&Settings");
    SettingsBoxes.Edit4.SetText("abc");
    for (const char* item : {"&Graph", "&Data", "&Interpolate", "&Help"}) {
        Choose(*f3settings, "&Window", item);
        EXPECT_EQ(VisibleWindow(), f3settings) << item;
    }
    EXPECT_EQ(dialogs.AskedTexts(), std::vector<std::string>(4, "Data entry error please correct."));
}

struct ExitCase {
    const char* name;
    int window; // index into All()
    bool byTitleBar;
};

class WindowsExitPath : public Windows, public testing::WithParamInterface<ExitCase> {};

const std::vector<ExitCase> ExitCases = {
    {"graph File > Exit", 0, false}, {"graph title bar", 0, true},   {"data Window > Exit", 1, false},
    {"data title bar", 1, true},     {"settings title bar", 2, true}, {"interpolate title bar", 3, true},
    {"help Window > Exit", 4, false}, {"help title bar", 4, true},
};

// No message loop runs here, so the test sees only what the exit call itself sets.
TEST_P(WindowsExitPath, EndsTheProgram)
{
    const ExitCase& c = GetParam();
    TProgramWindow* window = All()[c.window];
    // The graph window is already on screen and needs no switch.
    if (window != f1graph)
        SwitchWindow(*f1graph, *window);
    // The answer has to be ready before the exit, which may ask whether to save.
    dialogs.AnswerMessage(mrNo);
    ChooseExit(*window, c.byTitleBar);
    EXPECT_TRUE(Application().Terminated()) << c.name;
    // Only a title bar of a window other than the graph sets this flag: the row with data title
    // bar expects true, graph title bar and data Window > Exit expect false.
    EXPECT_EQ(SaveQueryAnswered, c.byTitleBar && window != f1graph) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowsExitPath, testing::ValuesIn(ExitCases), ByCaseName());

// The exits taken inside the running message loop, as a user takes them.
struct ExitPath {
    std::string name;
    int window; // 0 graph ... 4 help
    enum { FileExit, WindowExit, TitleBar } how;
};

struct ExitAnswer {
    const char* name;
    TModalResult result;
};

// Derives from WindowsFixture directly, not from Windows, because Run creates and destroys the
// program itself around the message loop.
class ExitWhileRunning : public WindowsFixture,
                         public testing::WithParamInterface<std::tuple<ExitPath, ExitAnswer>> {
protected:
    // What is left after one exit attempt; visible is an index in the order of ExitPath::window,
    // or -1 if no window is on screen.
    struct Outcome {
        std::vector<std::string> asked;
        bool ended = false;
        int visible = -1;
    };

    // Takes one exit path with one answer and gathers the result. The answers are queued first,
    // since the dialogs come up inside the loop, where the test has no other chance to reply.
    Outcome Run(const ExitPath& path, TModalResult answer)
    {
        Create();
        TProgramWindow* const windows[] = {f1graph, f2data, f3settings, f4interpolate, f5help};
        TProgramWindow* window = windows[path.window];
        dialogs.AnswerMessage(answer);
        // Only Yes leads on to the file dialog; nullopt stands for cancelling it.
        if (answer == mrYes)
            dialogs.AnswerFile(std::nullopt);
        // The timer fires once the loop is running. Capturing by reference holds because Run()
        // does not return before the loop ends, so the locals are still alive.
        QTimer::singleShot(0, [&] {
            if (window != f1graph)
                SwitchWindow(*f1graph, *window);
            switch (path.how) {
            case ExitPath::FileExit: Choose(*window, "&File", "E&xit"); break;
            case ExitPath::WindowExit: Choose(*window, "&Window", "E&xit"); break;
            case ExitPath::TitleBar: window->close(); break;
            }
            // A program that did not end is left by the test, not by its own exit.
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        });
        Application().Run();
        Outcome outcome;
        outcome.asked = dialogs.AskedTexts();
        // Tells the program's own end from the exit forced by the timer: after Cancel the loop
        // stops through QCoreApplication::exit, but Terminated() stays false.
        outcome.ended = Application().Terminated();
        for (int i = 0; i < 5; ++i)
            if (windows[i]->Visible())
                outcome.visible = i;
        // The outcome must be complete by now, because Clear drops the recorded questions and
        // Destroy ends the windows whose visibility was just read.
        dialogs.Clear();
        Destroy();
        return outcome;
    }
};

// Interpolate and Help have no File heading in their menu bars, hence no File > Exit rows. The 13
// paths and 3 answers combine to 39 tests.
const std::vector<ExitPath> ExitPaths = {
    {"graph File > Exit", 0, ExitPath::FileExit},       {"graph Window > Exit", 0, ExitPath::WindowExit},
    {"graph title bar", 0, ExitPath::TitleBar},          {"data File > Exit", 1, ExitPath::FileExit},
    {"data Window > Exit", 1, ExitPath::WindowExit},     {"data title bar", 1, ExitPath::TitleBar},
    {"settings File > Exit", 2, ExitPath::FileExit},     {"settings Window > Exit", 2, ExitPath::WindowExit},
    {"settings title bar", 2, ExitPath::TitleBar},       {"interpolate Window > Exit", 3, ExitPath::WindowExit},
    {"interpolate title bar", 3, ExitPath::TitleBar},    {"help Window > Exit", 4, ExitPath::WindowExit},
    {"help title bar", 4, ExitPath::TitleBar},
};

const std::vector<ExitAnswer> ExitAnswers = {
    {"Yes, save dialog cancelled", mrYes}, {"No", mrNo}, {"Cancel", mrCancel}};

// The save question must come exactly once, even from a window other than the graph. After Yes the
// save dialog follows, and cancelling that dialog still ends the program; only Cancel on the
// question itself keeps it running.
TEST_P(ExitWhileRunning, AsksOnceAndEndsUnlessCancelled)
{
    const auto& [path, answered] = GetParam();
    const TModalResult answer = answered.result;
    const std::string question = "Do you first want to save current graph?";
    const std::string row = path.name + ", " + answered.name;
    std::vector<std::string> expectedAsked = {question};
    if (answer == mrYes)
        expectedAsked.push_back("Save ORV File");
    const Outcome outcome = Run(path, answer);
    EXPECT_EQ(outcome.asked, expectedAsked) << row;
    EXPECT_EQ(outcome.ended, answer != mrCancel) << row;
    // After Cancel the user must still see the window the exit was tried from; for the other
    // answers visibility is left unchecked.
    if (answer == mrCancel) {
        EXPECT_EQ(outcome.visible, path.window) << row;
    }
}

// Joins the names of path and answer, since test names within a suite must be unique and either
// one alone would repeat.
std::string ExitName(const testing::TestParamInfo<std::tuple<ExitPath, ExitAnswer>>& info)
{
    return CaseName(std::get<0>(info.param).name) + "_" + CaseName(std::get<1>(info.param).name);
}

INSTANTIATE_TEST_SUITE_P(Windows, ExitWhileRunning,
                         testing::Combine(testing::ValuesIn(ExitPaths), testing::ValuesIn(ExitAnswers)), ExitName);

} // namespace
