/*
 * Runs a fixed-size top-level window and keeps its frame at a wanted screen position. That
 * position lives in framePos_, which the setters, centring and hiding update and PlaceFrame
 * applies. Under X the frame's margins are known only some time after the window is mapped, so
 * Show starts a timer that calls FramePlaced until the margins arrive or a timeout passes. Until
 * then the position is reported from framePos_, not from the window. Program handlers run through
 * Guarded, and closing passes through Close whether the title bar or the code asks for it.
 */
#include "Forms.h"

#include "Application.h"
#include "Controls.h"
#include "QtText.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

Qt::WindowFlags FrameFlags(const TFormDesign& design)
{
    // CustomizeWindowHint drops Qt's default buttons, so only those named here appear and there is
    // no maximise button.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (!design.DialogFrame)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
    return flags;
}

} // namespace

TForm::TForm(const std::string& caption, TColor color, const TFormDesign& design)
    : QWidget(nullptr, FrameFlags(design)),
      menuBar_(design.MenuBar ? new QMenuBar(this) : nullptr),
      client_(new QWidget(this)),
      color_(color),
      centring_(design.ScreenCenter),
      placingCheck_(new QTimer(this))
{
    // The window manager tells the frame's margins by a property, with no event to the widget.
    placingCheck_->setInterval(10);
    connect(placingCheck_, &QTimer::timeout, this, [this] { FramePlaced(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (menuBar_)
        layout->setMenuBar(menuBar_);
    client_->setFixedSize(design.ClientWidth, design.ClientHeight);
    layout->addWidget(client_);
    // The window takes its size from the client area and menu bar, and the user cannot drag it to
    // another.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QFont font = FormFont();
    font.setPointSize(8);
    setFont(font);
    SetCaption(caption);
    SetColor(color);
    Application().FormCreated(this);
}

TForm::~TForm()
{
    Application().FormDestroyed(this);
}

namespace {

// The margins of the frames the window manager gives the forms, learnt from the first framed
// form: every form has the same kind of frame.
QMargins KnownFrameMargins;

// How long after a show the window manager may take to frame the window.
constexpr int FramingTimeoutMs = 2000;

bool FramedLater()
{
    // Only an X window manager frames a window after it is mapped; other platforms know the
    // frame before the show, or have none.
    return QGuiApplication::platformName() == "xcb";
}

} // namespace

int TForm::Top() const
{
    // While placing_ is set the window may still lack its frame, so frameGeometry could give the
    // wrong corner.
    return isVisible() && !placing_ ? frameGeometry().top() : framePos_.y();
}

int TForm::Left() const
{
    return isVisible() && !placing_ ? frameGeometry().left() : framePos_.x();
}

void TForm::SetTop(int top)
{
    framePos_.setY(top);
    if (isVisible())
        PlaceFrame();
}

void TForm::SetLeft(int left)
{
    framePos_.setX(left);
    if (isVisible())
        PlaceFrame();
}

void TForm::PlaceFrame()
{
    if (!FramedLater()) {
        move(framePos_);
        return;
    }
    // Starts from the margins learnt from an earlier form, which are zero until one has been
    // framed; this window's own margins win once known.
    QMargins margins = KnownFrameMargins;
    if (isVisible() && windowHandle() && !windowHandle()->frameMargins().isNull())
        margins = windowHandle()->frameMargins();
    // Brings size() up to date before it is used below.
    if (layout())
        layout()->activate();
    // The client area's position, so the window manager has nothing left to choose.
    setGeometry(QRect(framePos_ + QPoint(margins.left(), margins.top()), size()));
}

void TForm::FramePlaced()
{
    if (!placing_)
        return;
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // Null margins mean the window is not framed yet, so the timer keeps running.
    if (!margins.isNull()) {
        KnownFrameMargins = margins;
        if (centring_)
            framePos_ = ScreenCentre();
        // The counter moves only when the frame is off its place. After three corrections the
        // position the window manager chose is accepted, so the two cannot fight forever.
        if (frameGeometry().topLeft() != framePos_ && ++placingAttempts_ <= 3) {
            PlaceFrame();
            return;
        }
    }
    // The timeout ends the wait for a window that never gets a frame.
    if (!margins.isNull() || placingSince_.elapsed() > FramingTimeoutMs) {
        placing_ = false;
        centring_ = false;
        placingCheck_->stop();
    }
}

QPoint TForm::ScreenCentre() const
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    QMargins margins = KnownFrameMargins;
    if (windowHandle() && !windowHandle()->frameMargins().isNull())
        margins = windowHandle()->frameMargins();
    // The frame is centred, not the client area: a 500 x 560 window with margins of 1 left, right
    // and below and 30 above counts as 502 x 591.
    QRect frame(QPoint(), size().grownBy(margins));
    frame.moveCenter(screen->availableGeometry().center());
    return frame.topLeft();
}

std::string TForm::Caption() const
{
    return FromQString(windowTitle());
}

void TForm::SetCaption(const std::string& caption)
{
    setWindowTitle(ToQString(caption));
}

void TForm::SetColor(TColor color)
{
    color_ = color;
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, QColor(RedOf(color), GreenOf(color), BlueOf(color)));
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);
}

void TForm::Show()
{
    if (isVisible())
        return;
    // Runs before the placing, so a position the handler sets is used, unless the form is still to
    // be centred.
    Guarded([this] { FormShow(); });
    if (centring_) {
        if (layout())
            layout()->activate();
        framePos_ = ScreenCentre();
        // Under X centring_ stays set, so that FramePlaced can centre again with the real margins.
        if (!FramedLater())
            centring_ = false;
    }
    PlaceFrame();
    show();
    raise();
    activateWindow();
    if (FramedLater()) {
        placing_ = true;
        placingAttempts_ = 0;
        placingSince_.start();
        placingCheck_->start();
    }
}

void TForm::Hide()
{
    if (!isVisible())
        return;
    Guarded([this] { FormHide(); });
    // During placing framePos_ already holds the wanted position, and the window's own may not be
    // final.
    if (!placing_)
        framePos_ = frameGeometry().topLeft();
    placing_ = false;
    placingCheck_->stop();
    hide();
}

void TForm::Close()
{
    bool allowed = false;
    // The form stays open when the query refuses or Guarded returns false.
    if (!Guarded([&] { allowed = FormCloseQuery(); }) || !allowed)
        return;
    Guarded([this] { FormClose(); });
    if (Application().MainForm() == this)
        Application().Terminate();
    else
        Hide();
}

void TForm::closeEvent(QCloseEvent* event)
{
    // The title bar's close goes the program's own way; Qt closes nothing itself.
    event->ignore();
    Close();
}

QMenu* TForm::AddMenu(const std::string& caption)
{
    // Needs a form designed with a menu bar, as menuBar_ is null otherwise; the same holds for
    // AddBarCommand.
    return menuBar_->addMenu(ToQString(caption));
}

QAction* TForm::AddItem(QMenu* menu, const std::string& caption, std::function<void()> handler)
{
    QAction* action = menu->addAction(ToQString(caption));
    // With the form as context object, the connection ends when the form is destroyed.
    QObject::connect(action, &QAction::triggered, this, [handler = std::move(handler)] { Guarded(handler); });
    return action;
}

QAction* TForm::AddBarCommand(const std::string& caption, std::function<void()> handler)
{
    QAction* action = menuBar_->addAction(ToQString(caption));
    QObject::connect(action, &QAction::triggered, this, [handler = std::move(handler)] { Guarded(handler); });
    return action;
}
