/*
 * Opens the dialogs of the dialog service without a user and checks where they stand and what they
 * answer. A timer is started before each blocking call, so that it fires inside the dialog's own
 * event loop and closes the dialog from there. The placement tests share two forms and go through
 * one list of dialog kinds; the others check the printer's resolution, the answer to Escape and
 * the line breaks in a box's text.
 */
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Printer.h"
#include "platform/Forms.h"
#include "platform/QtDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What a dialog of the service showed while it was open: the window it opened over and its
// frame. The dialog is closed from the event loop as soon as it is open.
struct Opened {
    QWidget* owner = nullptr;
    QRect frame;
};

// The call to open blocks until its dialog closes, so the timer works meanwhile: it polls until a
// modal dialog is visible, notes it and closes it. If open returns without showing one, the result
// has a null owner and an empty frame.
Opened OpenAndClose(const std::function<void()>& open, bool accept = false)
{
    Opened opened;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the dialog closes, so that no later timeout notes or closes another one.
        poll.stop();
        opened = {dialog->parentWidget(), dialog->frameGeometry()};
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    poll.start();
    open();
    return opened;
}

struct DialogKind {
    const char* name;
    std::function<void(TQtDialogService&)> open;
};

const std::vector<DialogKind>& DialogKinds()
{
    static const std::vector<DialogKind> kinds = {
        {"message", [](TQtDialogService& dialogs) { dialogs.MessageDlg("Save changes?", mtConfirmation, mbYesNoCancel); }},
        {"error box", [](TQtDialogService& dialogs) { dialogs.ErrorBox("Lumistrel", "Not a valid number."); }},
        {"open", [](TQtDialogService& dialogs) { dialogs.ExecuteOpen({"Open", "ORV Files|*.orv", "*.orv", "", false}); }},
        {"save", [](TQtDialogService& dialogs) { dialogs.ExecuteSave({"Save", "ORV Files|*.orv", "*.orv", "a.orv", true}); }},
        {"print", [](TQtDialogService& dialogs) { dialogs.ExecutePrint(); }},
    };
    return kinds;
}

// The main form, not yet shown, at the program's first position, and a second form.
class DialogPlacement : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Application().MainForm(), &main);
        main.SetLeft(150);
        main.SetTop(3);
    }

    // Declared, and so constructed, before the other form; SetUp ends the test unless the
    // application has this one as its main form.
    TForm main{"Main", clWhite};
    TForm other{"Other", clYellow};
    TQtDialogService dialogs;
};

TEST_F(DialogPlacement, DialogsOpenCentredOverTheProgramsWindow)
{
    struct Case {
        const char* name;
        std::function<void(TForm& main, TForm& other)> arrange;
        bool mainOwns;
    };
    const std::vector<Case> cases = {
        {"before the first show: over where the main form will stand", [](TForm&, TForm&) {}, true},
        {"the main form shown", [](TForm& main, TForm&) { main.Show(); }, true},
        {"another form shown, the main form hidden",
         [](TForm& main, TForm& other) {
             main.Hide();
             other.SetLeft(160);
             other.SetTop(30);
             other.Show();
         },
         false},
    };
    // The cases build on each other and their order matters: the main form is unshown in the
    // first, shown in the second and hidden again in the third.
    for (const Case& c : cases) {
        c.arrange(main, other);
        TForm& owner = c.mainOwns ? main : other;
        std::vector<Opened> opened;
        for (const DialogKind& kind : DialogKinds())
            opened.push_back(OpenAndClose([&] { kind.open(dialogs); }));
        // Where the owner stands, or stands once shown.
        owner.Show();
        const QRect ownerFrame = owner.frameGeometry();
        for (std::size_t i = 0; i < opened.size(); ++i) {
            const std::string name = std::string(c.name) + ", " + DialogKinds()[i].name;
            const QRect& frame = opened[i].frame;
            EXPECT_EQ(opened[i].owner, &owner) << name;
            // Centres are whole pixels, so an odd width over an even one cannot match exactly: 51
            // over 100 leaves 49 to split, 24 and 25. One pixel in all, across and down together,
            // is let through.
            EXPECT_LE((frame.center() - ownerFrame.center()).manhattanLength(), 1)
                << name << ": dialog " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        }
    }
}

TEST_F(DialogPlacement, ADialogCentredOverAWindowAtTheScreensEdgeStaysOnTheScreen)
{
    main.SetLeft(-500);
    main.SetTop(-560);
    // The available area leaves out panels and the like, so the dialog's frame has to start at its
    // corner and not at that of the whole screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const DialogKind& kind : DialogKinds()) {
        const Opened opened = OpenAndClose([&] { kind.open(dialogs); });
        EXPECT_EQ(opened.frame.left(), screen.left()) << kind.name;
        EXPECT_EQ(opened.frame.top(), screen.top()) << kind.name;
    }
}

TEST(PrintDialog, APdfFileChosenPrintsAt300DotsPerInch)
{
    TQtDialogService dialogs;
    QPrinter& device = QtPrinter().Device();
    device.setOutputFormat(QPrinter::PdfFormat);
    bool confirmed = false;
    OpenAndClose([&] { confirmed = dialogs.ExecutePrint(); }, true);
    ASSERT_TRUE(confirmed);
    // Accepting the dialog could have changed the output format, and the figures below hold for a
    // PDF file only.
    ASSERT_EQ(device.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(device.resolution(), 300);
    const QRect page = device.pageLayout().paintRectPixels(300);
    EXPECT_EQ(QtPrinter().PageWidth(), page.width());
    EXPECT_EQ(QtPrinter().PageHeight(), page.height());
}

} // namespace

namespace {

// A message box closed by Escape, without a button: OK alone answers OK, a box with Cancel
// answers Cancel, and a box of Yes and No answers neither.
TEST(MessageBox, ClosedWithoutAButton)
{
    struct Case {
        const char* name;
        unsigned buttons;
        TModalResult result;
    };
    const Case cases[] = {
        {"OK", mbOK, mrOk},
        {"Yes, No, Cancel", mbYesNoCancel, mrCancel},
        {"Yes, No", mbYesNo, mrCancel},
    };
    TQtDialogService dialogs;
    for (const Case& c : cases) {
        // Queued before MessageDlg blocks, so it runs once the box's event loop does.
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Escape);
        });
        EXPECT_EQ(dialogs.MessageDlg("Go on?", mtConfirmation, c.buttons), c.result) << c.name;
    }
}

} // namespace

namespace {

TEST(MessageBox, LineBreaksOfEitherOrderAreOneBreak)
{
    struct Case {
        const char* name;
        std::string text;
        QString shown;
    };
    // Breaks pair from the left: LF CR LF CR is two pairs and so two breaks, not LF, CR LF and CR,
    // which would be three. Spaces before a break stay.
    const Case cases[] = {
        {"LF CR", "one \n\rtwo  \n\rthree", "one \ntwo  \nthree"},
        {"CR LF", "one\r\ntwo", "one\ntwo"},
        {"lone LF and CR", "one\ntwo\rthree", "one\ntwo\nthree"},
        {"two breaks", "one\n\r\n\rtwo", "one\n\ntwo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoxText(c.text), c.shown) << c.name;
}

} // namespace
