/*
 * Checks the installer's window against its design and in its different states. The design tests
 * open a fresh window in the fixture's constructor and compare the frame, each control's
 * properties, the tab order and the painted pixels. The state tests prepare the installation set
 * first, then open the window, press Install as often as their row says and compare what is shown.
 * Both tables are run as parameterised tests, one instance for each row.
 */
#include "InstallerFixture.h"

#include "platform/Controls.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Gives the colour as "#rrggbb", the same form as ColourAt, so the two can be compared as text and
// a failure shows both.
std::string Name(TColor color)
{
    return ToQColor(color).name().toStdString();
}

// The window is already open when a test body starts. Tests that must change something before it
// opens derive from InstallerTest directly, as InstallerState does.
class InstallerWindow : public InstallerTest {
protected:
    InstallerWindow() { OpenWindow(); }
};

TEST_F(InstallerWindow, Frame)
{
    EXPECT_EQ(window->Caption(), "Orvik Lumistrel Installation  version 4.0 ");
    EXPECT_EQ(window->Client()->size(), QSize(519, 220));
    EXPECT_EQ(window->size(), QSize(519, 220));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->Color(), clGreen);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->font().families().value(0), "MS Sans Serif");
    EXPECT_EQ(window->font().pixelSize(), 10);
    EXPECT_FALSE(window->font().bold());
}

// The table is built before any window exists, so a row holds functions that find the control, its
// parent and its text in the window of the running test, not pointers.
struct ControlRow {
    const char* name;
    std::function<QWidget*(const TForm1&)> control;
    std::function<QWidget*(const TForm1&)> parent;
    QRect geometry;
    std::function<std::string(const TForm1&)> text;
    std::string expectedText;
    std::string face;
    int pixelHeight;
    TColor fontColor;
};

// gtest finds this overload through the argument's type and shows the row's name instead of its
// raw bytes.
void PrintTo(const ControlRow& row, std::ostream* out)
{
    *out << row.name;
}

QWidget* ClientOf(const TForm1& form)
{
    return form.Client();
}

std::string ButtonText(const TButton* button)
{
    return button->Caption();
}

// Geometry is relative to the parent: Edit1 at (7, 29) inside GroupBox1 at (6, 26) stands at (13,
// 55) in the client area. The three buttons are 84 wide with gaps of 46, as 88 + 84 + 46 = 218 and
// 218 + 84 + 46 = 348. For Edit1 the widget is Edit1Box, while the text is read through Edit1.
const std::vector<ControlRow> Controls = {
    {"Button1", [](const TForm1& f) { return f.Button1; }, ClientOf, QRect(88, 143, 84, 33),
     [](const TForm1& f) { return ButtonText(f.Button1); }, "Install", "MS Sans Serif", 15, clBlack},
    {"Button2", [](const TForm1& f) { return f.Button2; }, ClientOf, QRect(348, 143, 84, 33),
     [](const TForm1& f) { return ButtonText(f.Button2); }, "Cancel", "MS Sans Serif", 15, clBlack},
    {"GroupBox1", [](const TForm1& f) { return f.GroupBox1; }, ClientOf, QRect(6, 26, 508, 79),
     [](const TForm1& f) { return f.GroupBox1->title().toStdString(); },
     "Enter desired Orvik Lumistrel directory path.", "Times New Roman Special G1", 15, clYellow},
    {"Edit1", [](const TForm1& f) { return f.Edit1Box; }, [](const TForm1& f) { return f.GroupBox1; },
     QRect(7, 29, 494, 28), [](const TForm1& f) { return f.Edit1.Text(); }, "C:\\Orvik", "Arial", 11, clBlack},
    {"Button3", [](const TForm1& f) { return f.Button3; }, ClientOf, QRect(218, 143, 84, 33),
     [](const TForm1& f) { return ButtonText(f.Button3); }, "OK", "MS Sans Serif", 15, clBlack},
};

class InstallerControl : public InstallerWindow, public testing::WithParamInterface<ControlRow> {};

TEST_P(InstallerControl, StandsAsDesigned)
{
    const ControlRow& row = GetParam();
    QWidget* control = row.control(*window);
    EXPECT_EQ(control->parentWidget(), row.parent(*window));
    EXPECT_EQ(control->geometry(), row.geometry);
    EXPECT_EQ(row.text(*window), row.expectedText);
    const QFont font = control->font();
    EXPECT_EQ(font.families().value(0).toStdString(), row.face);
    EXPECT_EQ(font.pixelSize(), row.pixelHeight);
    EXPECT_TRUE(font.bold());
    // The edit box, the group box and the buttons each paint their text from a different palette
    // role, so the font colour has to be looked up under the right one.
    const QPalette::ColorRole role = control == window->Edit1Box ? QPalette::Text
                                     : control == window->GroupBox1 ? QPalette::WindowText
                                                                    : QPalette::ButtonText;
    EXPECT_EQ(control->palette().color(role).name().toStdString(), Name(row.fontColor));
}

// The names become part of the test names, so they have to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Controls, InstallerControl, testing::ValuesIn(Controls),
                         [](const testing::TestParamInfo<ControlRow>& info) { return std::string(info.param.name); });

TEST_F(InstallerWindow, TabOrderAndDefaultButton)
{
    std::vector<QWidget*> order;
    QWidget* widget = window->Edit1Box;
    // The focus chain is a ring, so the walk ends when it is back at Edit1Box; testing at the end
    // lets the first step leave it. The ring also holds widgets that Tab does not reach, which the
    // focus policy filters out.
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != window->Edit1Box);
    EXPECT_EQ(order, (std::vector<QWidget*>{window->Edit1Box, window->Button1, window->Button2, window->Button3}));
    EXPECT_TRUE(window->Button3->isDefault());
    EXPECT_FALSE(window->Button1->isDefault());
    EXPECT_FALSE(window->Button2->isDefault());
}

std::string ColourAt(const QImage& picture, QPoint at)
{
    return QColor(picture.pixel(at)).name().toStdString();
}

// The style shades the inside of a group box a little.
bool NearlyGreen(QRgb pixel)
{
    // Each channel may be off by up to 7, so green passes from 0x79 to 0x87.
    return qRed(pixel) < 8 && std::abs(qGreen(pixel) - 0x80) < 8 && qBlue(pixel) < 8;
}

bool IsYellow(QRgb pixel)
{
    // Loose limits also accept the blended edges of letters, while white is ruled out by its blue.
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) < 80;
}

// What the user sees: the group box on the window's green with its caption in yellow, the
// edit box white with black text.
TEST_F(InstallerWindow, Colours)
{
    const QImage picture = window->grab().toImage();
    // The picture covers the whole window, so positions inside a control are first mapped to
    // window coordinates.
    const QPoint box = window->GroupBox1->mapTo(window.get(), QPoint(0, 0));
    // Row 70 lies below the edit box, which ends at 29 + 28 = 57, and still inside the group box,
    // which is 79 high.
    EXPECT_TRUE(NearlyGreen(picture.pixel(box + QPoint(250, 70)))) << ColourAt(picture, box + QPoint(250, 70));
    EXPECT_EQ(ColourAt(picture, box - QPoint(3, 0)), Name(clGreen));
    // Counts over a strip 300 wide and 20 high at the top of the group box, where the caption
    // stands. The exact number depends on how the font is drawn, so the test asks only for more
    // than 20.
    int yellow = 0;
    for (int y = box.y(); y < box.y() + 20; ++y)
        for (int x = box.x(); x < box.x() + 300; ++x)
            yellow += IsYellow(picture.pixel(x, y));
    EXPECT_GT(yellow, 20);
    const QPoint edit = window->Edit1Box->mapTo(window.get(), QPoint(0, 0));
    // Near the right end of the 494 wide box and at half its height, beyond the short path, so the
    // background is met and not a letter.
    EXPECT_EQ(ColourAt(picture, edit + QPoint(480, 14)), Name(clWhite));
}

// A row gives the conditions, the number of presses on Install, and then what the window must show
// afterwards.
struct StateRow {
    const char* name;
    bool pocketHelpMissing;
    int presses;
    std::string state;
    std::string edit1;
    std::string status;
};

void PrintTo(const StateRow& row, std::ostream* out)
{
    *out << row.name;
}

const std::vector<StateRow> States = {
    {"Ready", false, 0, Ready, "C:\\Orvik", Proposed},
    {"CopyFailed", true, 1, CopyFailedState, Incomplete, FilesMissing},
    {"Done", false, 1, Done, "Use [Start Menu][Orvik Graphics] or click on [.orv] file to run [Lumistrel.exe].",
     "Orvik Lumistrel is installed in [C:\\Orvik]"},
};

class InstallerState : public InstallerTest, public testing::WithParamInterface<StateRow> {};

TEST_P(InstallerState, ShownByTheButtons)
{
    const StateRow& row = GetParam();
    // The file has to go before the window opens, so that everything the window does happens
    // without it.
    if (row.pocketHelpMissing)
        std::filesystem::remove(installSet + "/Pocket Help.txt");
    OpenWindow();
    // The answer is prepared before the presses, so that it is there when a message asks for it.
    // The Ready row prepares it too, although it presses nothing.
    if (!row.pocketHelpMissing)
        dialogs.AnswerMessage(mrNo);
    for (int press = 0; press < row.presses; ++press)
        ClickInstall();
    EXPECT_EQ(WindowState(), row.state);
    EXPECT_EQ(window->Edit1Box->text().toStdString(), row.edit1);
    EXPECT_EQ(window->GroupBox1->title().toStdString(), row.status);
}

INSTANTIATE_TEST_SUITE_P(States, InstallerState, testing::ValuesIn(States),
                         [](const testing::TestParamInfo<StateRow>& info) { return std::string(info.param.name); });

} // namespace
