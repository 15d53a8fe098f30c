/*
 * Drives a single-line edit box through its different inputs and checks that the widget and the
 * TEdit bound to it agree afterwards. Text goes in either through the widget, as a user's would,
 * or through the TEdit, as the program's does, and both sides are then read back. The focus test
 * checks the other link, from TEdit::SetFocus to the widget's selection. The widgets need a
 * running QApplication, and the focus test also a window that can become active.
 */
#include "platform/Controls.h"
#include "platform/Edit.h"
#include "platform/QtText.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// How a text reaches the box.
enum class Way { Paste, PasteKey, Insert, InputMethod, ProgramSetText };

struct LineBreakCase {
    const char* name;
    std::string before;
    int cursor;
    // Applied after the cursor is placed, so the incoming text then replaces the whole old text.
    bool selectAll;
    Way way;
    std::string incoming;
    std::string after;
    int cursorAfter;
};

// Only ProgramSetText goes through the edit; the other ways act on the widget, and the edit has to
// learn of the change from it. Paste calls the widget's slot directly, while PasteKey sends the
// key sequence and so passes through its key handling too.
void Deliver(TEdit& edit, TEditBox& box, Way way, const std::string& text)
{
    switch (way) {
    case Way::Paste:
        QGuiApplication::clipboard()->setText(ToQString(text));
        box.paste();
        break;
    case Way::PasteKey:
        QGuiApplication::clipboard()->setText(ToQString(text));
        QTest::keySequence(&box, QKeySequence::Paste);
        break;
    case Way::Insert:
        box.insert(ToQString(text));
        break;
    case Way::InputMethod: {
        QInputMethodEvent event;
        event.setCommitString(ToQString(text));
        QApplication::sendEvent(&box, &event);
        break;
    }
    case Way::ProgramSetText:
        edit.SetText(text);
        break;
    }
}

// A single-line box takes a text only up to its first line break, however it comes in.
TEST(EditBox, TakesTextUpToTheFirstLineBreak)
{
    // For "xy" with the cursor at 1, pasting "a\r\nb" inserts just "a", giving "xay" with the
    // cursor at 2. A break at the front leaves nothing to insert, so "xy" and its cursor stay.
    // Setting the text replaces the old one even then: "\n160" gives an empty box.
    const std::vector<LineBreakCase> cases = {
        {"pasted LF", "xy", 1, false, Way::Paste, "a\nb", "xay", 2},
        {"pasted CR", "xy", 1, false, Way::Paste, "a\rb", "xay", 2},
        {"pasted CR LF", "xy", 1, false, Way::Paste, "a\r\nb", "xay", 2},
        {"pasted with Ctrl+V", "xy", 2, false, Way::PasteKey, "Run 7\r\nsecond line\r\n", "xyRun 7", 7},
        {"pasted line break first", "xy", 1, false, Way::Paste, "\nb", "xy", 1},
        {"pasted over the whole text", "hello", 0, true, Way::Paste, "one\ntwo\nthree", "one", 3},
        {"pasted without a line break", "xy", 2, false, Way::Paste, "ab", "xyab", 4},
        {"inserted", "12", 2, false, Way::Insert, "3\r\n4", "123", 3},
        {"committed by an input method", "xy", 0, false, Way::InputMethod, "q\nr", "qxy", 1},
        {"set by the program with CR LF", "old", 0, false, Way::ProgramSetText, "Title\r\nsecond", "Title", 5},
        {"set by the program with CR", "old", 0, false, Way::ProgramSetText, "2.5\r", "2.5", 3},
        {"set by the program with LF first", "old", 0, false, Way::ProgramSetText, "\n160", "", 0},
        {"set by the program, the first of several breaks", "old", 0, false, Way::ProgramSetText, "a\rb\nc", "a", 1},
    };
    for (const LineBreakCase& c : cases) {
        // The order of these three matters. The box is destroyed first and leaves its parent, so
        // the window does not try to delete an object on the stack, and the edit outlives the box
        // that refers to it.
        TEdit edit(c.before);
        QWidget window;
        TEditBox box(&window, edit, 0, 0, 200);
        box.setCursorPosition(c.cursor);
        if (c.selectAll)
            box.selectAll();
        Deliver(edit, box, c.way, c.incoming);
        EXPECT_EQ(FromQString(box.text()), c.after) << c.name;
        EXPECT_EQ(edit.Text(), c.after) << c.name;
        EXPECT_EQ(box.cursorPosition(), c.cursorAfter) << c.name;
    }
}

TEST(EditBox, AnUnboundBoxTakesTheProgramsTextUpToTheFirstLineBreak)
{
    // With no box bound there is no widget to shorten the text, so TEdit has to do it itself.
    TEdit edit;
    edit.SetText("1600\r\n160");
    EXPECT_EQ(edit.Text(), "1600");
    edit.SetText("\r");
    EXPECT_EQ(edit.Text(), "");
}

// The focus the program gives a box selects its whole text, so the first character typed
// replaces it.
TEST(EditBox, FocusFromTheProgramSelectsTheWholeText)
{
    TEdit first("1600");
    TEdit second("160");
    QWidget window;
    window.resize(300, 100);
    TEditBox firstBox(&window, first, 0, 0, 100);
    TEditBox secondBox(&window, second, 0, 30, 100);
    window.show();
    window.activateWindow();
    // Qt gives keyboard focus only within the active window, so the checks below mean nothing
    // until it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    firstBox.setFocus();
    // Leaves the second box with a cursor and no selection, so a selection found later must come
    // from SetFocus.
    secondBox.setCursorPosition(1);

    // The text is set before the focus, so the selection has to cover the new text and not the old
    // three characters.
    second.SetText("ERROR");
    second.SetFocus();
    EXPECT_TRUE(secondBox.hasFocus());
    EXPECT_EQ(secondBox.selectedText(), "ERROR");
    QTest::keyClicks(&secondBox, "7");
    EXPECT_EQ(second.Text(), "7");
    EXPECT_EQ(FromQString(secondBox.text()), "7");

    first.SetFocus();
    EXPECT_EQ(firstBox.selectedText(), "1600");
    EXPECT_FALSE(secondBox.hasSelectedText());
}

} // namespace
