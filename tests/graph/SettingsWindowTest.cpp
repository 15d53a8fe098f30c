/*
 * Drives the settings window through its boxes and radio buttons and checks the globals behind
 * them. Each test starts with the graph window shown and then switched to the settings window;
 * switching back is what stores the boxes into the titles, scales and grid counts. The tests cover
 * validation with its error markers and focus, line breaks in pasted text, and the link between
 * the data set radios and the graph type radios. Box numbers follow the names Edit1 to Edit9
 * throughout.
 */
#include "graph/Graph.h"
#include "graph/Settings.h"
#include "graph/Windows.h"
#include "graph/dataC/GraFile.h"
#include "graph/dataC/OrvFile.h"
#include "tests/support/RadioLooks.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowsFixture.h"

#include "platform/Exceptions.h"
#include "platform/QtText.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

class SettingsWindow : public WindowsFixture {
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        Create();
        f1graph->Show();
        SwitchWindow(*f1graph, *f3settings);
        // Drops whatever was asked while the windows opened, so a test sees the messages of its
        // own actions.
        dialogs.Clear();
        // The focus reaches the boxes' widgets once the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f3settings));
    }

    TEdit* Box(int number) const
    {
        // Entry 0 is a filler that lets the box number serve as the index, so number must be 1 to
        // 9. The title boxes belong to the window, the other six to the global SettingsBoxes.
        TEdit* boxes[] = {nullptr, &f3settings->Edit1, &f3settings->Edit2, &f3settings->Edit3, &SettingsBoxes.Edit4,
                          &SettingsBoxes.Edit5, &SettingsBoxes.Edit6, &SettingsBoxes.Edit7, &SettingsBoxes.Edit8,
                          &SettingsBoxes.Edit9};
        return boxes[number];
    }

    // Needs six texts in the order Ymax, Xmax, Ymin, Xmin, Y grid count, X grid count. The ORV
    // file uses another order, with Ymin ahead of Xmax and the X count first.
    void SetBoxes(const std::vector<std::string>& texts)
    {
        for (int i = 0; i < 6; ++i)
            Box(4 + i)->SetText(texts[i]);
    }

    // The widget showing a box; the window creates them in the order Edit1 to Edit9.
    static QLineEdit* Widget(int number)
    {
        const QList<QLineEdit*> widgets = f3settings->Client()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
        // The position in the list stands for the box number, so another line edit directly in the
        // client area would shift it. The count catches that.
        EXPECT_EQ(widgets.size(), 9);
        return widgets.at(number - 1);
    }

    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (int i = 4; i <= 9; ++i)
            texts.push_back(Box(i)->Text());
        return texts;
    }
};

struct ValidateCase {
    const char* name;
    std::vector<std::string> boxes; // Edit4 to Edit9
    bool passes;
    // The texts expected afterwards: a refused scale is replaced by ERROR, a refused grid count by
    // ER.
    std::vector<std::string> after;
    int focused; // box number, 0 when none failed
};

TEST_F(SettingsWindow, ValidateEntries)
{
    // A scale must convert as a number, with a point and no blanks. A grid count must be a whole
    // number from 1 to 40: 1E1 passes as 10, while 8.0 and 41 fail. Maximum and minimum are not
    // compared with each other. When several boxes fail, the one with the highest number gets the
    // focus.
    const std::vector<ValidateCase> cases = {
        {"design texts", {"1600", "160", "0", "0", "8", "8"}, true, {"1600", "160", "0", "0", "8", "8"}, 0},
        {"scale and grid fail", {"abc", "160", "0", "0", "8", "0"}, false, {"ERROR", "160", "0", "0", "8", "ER"}, 9},
        {"grid bounds pass", {"1", "2", "3", "4", "1", "40"}, true, {"1", "2", "3", "4", "1", "40"}, 0},
        {"grid 41 and 8.0 fail", {"1", "2", "3", "4", "41", "8.0"}, false, {"1", "2", "3", "4", "ER", "ER"}, 9},
        {"grid text fails", {"1", "2", "3", "4", "abc", "8"}, false, {"1", "2", "3", "4", "ER", "8"}, 8},
        {"exponent grid passes", {"1", "2", "3", "4", "1E1", "8"}, true, {"1", "2", "3", "4", "1E1", "8"}, 0},
        {"scale forms pass", {"1.5e3", "-0.25", "1E-7", "0", "8", "8"}, true, {"1.5e3", "-0.25", "1E-7", "0", "8", "8"}, 0},
        {"comma fails", {"1,5", "2", "3", "4", "8", "8"}, false, {"ERROR", "2", "3", "4", "8", "8"}, 4},
        {"maximum below minimum passes", {"5", "2", "10", "4", "8", "8"}, true, {"5", "2", "10", "4", "8", "8"}, 0},
        {"all fail, last takes focus", {"", " ", "x", "1 ", "0", "-1"}, false, {"ERROR", "ERROR", "ERROR", "ERROR", "ER", "ER"}, 9},
    };
    for (const ValidateCase& c : cases) {
        dialogs.Clear();
        SetBoxes(c.boxes);
        // Parks the focus on a title box, so that focus on a failing box can come from
        // ValidateEntries alone.
        Box(1)->SetFocus();
        EXPECT_EQ(f3settings->ValidateEntries(), c.passes) << c.name;
        EXPECT_EQ(BoxTexts(), c.after) << c.name;
        if (c.focused) {
            EXPECT_TRUE(Box(c.focused)->Focused()) << c.name;
            EXPECT_EQ(QApplication::focusWidget(), Widget(c.focused)) << c.name;
            EXPECT_EQ(FromQString(Widget(c.focused)->selectedText()), Box(c.focused)->Text())
                << c.name << ": the marker is selected";
        }
        // One message covers all the failures, even when six boxes are refused at once.
        EXPECT_EQ(dialogs.AskedTexts(),
                  c.passes ? std::vector<std::string>{} : std::vector<std::string>{"Data entry error please correct."})
            << c.name;
    }
}

TEST_F(SettingsWindow, TypingReplacesTheMarkerOfTheFocusedBox)
{
    const std::vector<ValidateCase> cases = {
        {"scale box", {"1600", "160", "x", "0", "8", "8"}, false, {"1600", "160", "7", "0", "8", "8"}, 6},
        {"grid box", {"1600", "160", "0", "0", "8", "41"}, false, {"1600", "160", "0", "0", "8", "7"}, 9},
        {"the last failing box", {"x", "160", "0", "0", "0", "8"}, false, {"ERROR", "160", "0", "0", "7", "8"}, 8},
    };
    for (const ValidateCase& c : cases) {
        dialogs.Clear();
        SetBoxes(c.boxes);
        Box(1)->SetFocus();
        EXPECT_FALSE(f3settings->ValidateEntries()) << c.name;
        ASSERT_EQ(QApplication::focusWidget(), Widget(c.focused)) << c.name;
        // The marker is selected, so the key replaces it. Without the selection the box would end
        // up with the 7 next to ERROR or ER.
        QTest::keyClicks(Widget(c.focused), "7");
        EXPECT_EQ(BoxTexts(), c.after) << c.name;
        EXPECT_EQ(FromQString(Widget(c.focused)->text()), "7") << c.name;
    }
}

struct LineBreakCase {
    const char* name;
    int box;
    bool pasted; // through the clipboard and the widget, else set by the program
    std::string text;
    std::string kept;
};

struct DocumentFormatCase {
    const char* name;
    void (*save)(const std::string&);
    void (*load)(const std::string&);
};

// One value a line: a line break in a title or a scale would add a line to the document.
TEST_F(SettingsWindow, LineBreaksInTheBoxesLeaveTheDocumentsWhole)
{
    // The text is kept up to the first CR or LF, and the rest is dropped: "Run 7\nsecond line"
    // leaves "Run 7". Pasting goes through the widget and setting goes through the box, so both
    // ways in need the cut.
    const std::vector<LineBreakCase> cases = {
        {"main title pasted with LF", 1, true, "Run 7\nsecond line", "Run 7"},
        {"Y title pasted with CR LF", 2, true, "Volts\r\n", "Volts"},
        {"X title pasted with CR", 3, true, "Time\rseconds", "Time"},
        {"main title set with CR LF", 1, false, "Set\r\nby the program", "Set"},
        {"Ymax pasted with CR LF", 4, true, "2.5\r\n", "2.5"},
        {"Xmax pasted with LF", 5, true, "10\n20", "10"},
        {"Ymin set with LF", 6, false, "-1\n", "-1"},
        {"Xmin set with CR", 7, false, "1\r2", "1"},
    };
    const std::vector<DocumentFormatCase> formats = {
        {"ORV", SaveOrvFile, LoadOrvFile},
        {"GRA", SaveGraFile, LoadGraFile},
    };
    const std::vector<std::string> baseline = {"Main", "Y", "X", "1600", "160", "0", "0"};
    const TempDir dir;
    const std::string path = dir.File("doc");
    const auto document = [] {
        return MainTitle + "|" + YAxisTitle + "|" + XAxisTitle + "|" + SettingsBoxes.Edit4.Text() + "|" +
               SettingsBoxes.Edit5.Text() + "|" + SettingsBoxes.Edit6.Text() + "|" + SettingsBoxes.Edit7.Text();
    };
    for (const DocumentFormatCase& format : formats)
        for (const LineBreakCase& c : cases) {
            const std::string name = std::string(format.name) + ", " + c.name;
            dialogs.Clear();
            // Resets the seven boxes, so each case differs from the baseline in one box only.
            for (int i = 1; i <= 7; ++i)
                Box(i)->SetText(baseline[i - 1]);
            if (c.pasted) {
                // With the old text selected the paste replaces it; otherwise the two texts would
                // be joined.
                Widget(c.box)->selectAll();
                QGuiApplication::clipboard()->setText(ToQString(c.text));
                Widget(c.box)->paste();
            } else {
                Box(c.box)->SetText(c.text);
            }
            EXPECT_EQ(Box(c.box)->Text(), c.kept) << name;
            // Leaving the window copies the title boxes into the globals that the save writes. No
            // message here means the shortened scale text also passed validation.
            SwitchWindow(*f3settings, *f1graph);
            EXPECT_TRUE(dialogs.AskedTexts().empty()) << name;
            format.save(path);
            const std::string saved = document();

            // Empties the titles and scales, so the comparison after the load can succeed only
            // with what the file supplied. An extra line in the file would shift the fields or
            // raise a conversion error.
            MainTitle = YAxisTitle = XAxisTitle = "";
            for (int i = 4; i <= 7; ++i)
                Box(i)->SetText("");
            std::string error;
            try {
                format.load(path);
            } catch (const Exception& e) {
                error = e.Message();
            }
            EXPECT_EQ(error, "") << name;
            EXPECT_EQ(document(), saved) << name;
            SwitchWindow(*f1graph, *f3settings);
        }
}

TEST_F(SettingsWindow, HideStoresTitlesAndScales)
{
    f3settings->Edit1.SetText("Run 7");
    SetBoxes({"2.5", "10", "-1", "1", "5", "4"});
    // The switch hides the settings window, and that is the moment the values are taken over.
    // Fifth and sixth text go to YGridCount and XGridCount in that order.
    SwitchWindow(*f3settings, *f1graph);
    EXPECT_EQ(MainTitle, "Run 7");
    EXPECT_EQ(Ymax, 2.5L);
    EXPECT_EQ(Xmax, 10);
    EXPECT_EQ(Ymin, -1);
    EXPECT_EQ(Xmin, 1);
    EXPECT_EQ(YGridCount, 5);
    EXPECT_EQ(XGridCount, 4);
}

TEST_F(SettingsWindow, ShowFillsTheTitleBoxesButNotTheScales)
{
    SwitchWindow(*f3settings, *f1graph);
    MainTitle = "Loaded";
    // The box still shows 1600 afterwards: changing a scale number does not reach the boxes by
    // showing the window, and ShowScaleValues has to be called for that.
    Ymax = 99;
    SwitchWindow(*f1graph, *f3settings);
    EXPECT_EQ(f3settings->Edit1.Text(), "Loaded");
    EXPECT_EQ(SettingsBoxes.Edit4.Text(), "1600");
}

TEST_F(SettingsWindow, ShowScaleValuesWritesTheNumbers)
{
    Ymax = 1600;
    Xmax = 100;
    Ymin = 0;
    Xmin = -2.5L;
    YGridCount = 8;
    XGridCount = 10;
    f3settings->ShowScaleValues();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"1600", "100", "0", "-2.5", "8", "10"}));
}

TEST_F(SettingsWindow, DataSetClickShowsThatSetsGraphType)
{
    GraphType[2] = 19;
    // Radios 1 to 4 are the data sets; those from 5 up carry the graph type code as their number.
    f3settings->RadioButtons.at(2)->click();
    EXPECT_EQ(CurrentDataSet, 2);
    EXPECT_TRUE(f3settings->RadioButtons.at(19)->Checked());
    // Moving the type radio from the program counts as a click as well, so the type must still be
    // 19 once the handlers have run.
    EXPECT_EQ(GraphType[2], 19);
}

TEST_F(SettingsWindow, GraphTypeClickSetsTheCurrentSet)
{
    CurrentDataSet = 1;
    f3settings->RadioButtons.at(24)->click();
    EXPECT_EQ(GraphType[1], 24);
    EXPECT_EQ(GraphType[2], 5);
}

TEST_F(SettingsWindow, ClickOnTheSelectedRadioChangesNothing)
{
    GraphType[1] = 9; // no radio: the Line radio stays selected
    f3settings->SelectGraphTypeRadio();
    ASSERT_TRUE(f3settings->RadioButtons.at(5)->Checked());
    // A click on a radio that is already selected must not reach the handler, which would replace
    // the 9 with 5.
    f3settings->RadioButtons.at(5)->click();
    EXPECT_EQ(GraphType[1], 9);
}

TEST_F(SettingsWindow, SelectingFromTheProgramIsAClickOnlyWhenItChanges)
{
    int clicks = 0;
    auto* radio = f3settings->RadioButtons.at(7);
    const auto original = radio->OnClick;
    // Wraps the window's own handler and still calls it, so the count is added while GraphType is
    // set as usual. The second SetChecked changes nothing and must not be counted.
    radio->OnClick = [&] { ++clicks; original(); };
    radio->SetChecked(true);
    radio->SetChecked(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(f3settings->RadioButtons.at(5)->Checked());
    EXPECT_EQ(GraphType[CurrentDataSet], 7);
}

TEST_F(SettingsWindow, DataSetOutsideTheFourSelectsNothing)
{
    // Only sets 1 to 4 exist. With 7 the selection calls must leave the radios alone, and the
    // click on a type must not write to a set.
    CurrentDataSet = 7;
    f3settings->SelectDataSetRadio();
    f3settings->SelectGraphTypeRadio();
    f3settings->RadioButtons.at(18)->click();
    EXPECT_TRUE(f3settings->RadioButtons.at(1)->Checked());
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(GraphType[k], 5);
}

TEST_F(SettingsWindow, RadiosKeepTheirIndicatorOnEveryFace)
{
    struct Case {
        const char* name;
        int radio;
        int neighbour; // of the same group, selected to clear the radio
        TColor face;
        bool whiteCaption;
    };
    const std::vector<Case> cases = {
        {"Y1 on blue", 1, 2, clBlue, true},
        {"Y2 on red", 2, 1, clRed, true},
        {"Y3 on green", 3, 1, clGreen, true},
        {"Y4 on black", 4, 1, clBlack, true},
        {"Line on the group's yellow", 5, 6, clYellow, false},
        {"Log Fit on the group's yellow", 24, 5, clYellow, false},
    };
    for (const Case& c : cases) {
        for (bool checked : {false, true}) {
            const std::string name = std::string(c.name) + (checked ? ", checked" : ", clear");
            // A radio of an exclusive group is cleared by selecting another one, so the clear
            // state is reached through the neighbour.
            f3settings->RadioButtons.at(checked ? c.radio : c.neighbour)->setChecked(true);
            // Stops the test if the state was not reached, since the looks would then be judged
            // for the wrong state.
            ASSERT_EQ(f3settings->RadioButtons.at(c.radio)->Checked(), checked) << name;
            ExpectRadioLooks(*f3settings->RadioButtons.at(c.radio), ToQColor(c.face), c.whiteCaption, name);
        }
    }
}

TEST_F(SettingsWindow, ExitItemsDoNotCheckTheEntries)
{
    SettingsBoxes.Edit4.SetText("abc");
    // Has No ready in case the exit asks a question. The loop below accepts other messages and
    // rules out the entry error alone, although "abc" would fail validation.
    dialogs.AnswerMessage(mrNo);
    Choose(*f3settings, "&Window", "E&xit");
    for (const std::string& text : dialogs.AskedTexts())
        EXPECT_NE(text, "Data entry error please correct.");
}

} // namespace
