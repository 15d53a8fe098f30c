#include "Forms.h"

#include "Application.h"
#include "Controls.h"
#include "QtText.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

TForm::TForm(const std::string& caption, TColor color)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      menuBar_(new QMenuBar(this)),
      client_(new QWidget(this)),
      color_(color)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    client_->setFixedSize(ClientWidth, ClientHeight);
    layout->addWidget(client_);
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

int TForm::Top() const
{
    return frameGeometry().top();
}

int TForm::Left() const
{
    return frameGeometry().left();
}

void TForm::SetTop(int top)
{
    move(frameGeometry().left(), top);
}

void TForm::SetLeft(int left)
{
    move(left, frameGeometry().top());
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
    Guarded([this] { FormShow(); });
    show();
    raise();
    activateWindow();
}

void TForm::Hide()
{
    if (!isVisible())
        return;
    Guarded([this] { FormHide(); });
    hide();
}

void TForm::Close()
{
    bool allowed = false;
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
    return menuBar_->addMenu(ToQString(caption));
}

QAction* TForm::AddItem(QMenu* menu, const std::string& caption, std::function<void()> handler)
{
    QAction* action = menu->addAction(ToQString(caption));
    QObject::connect(action, &QAction::triggered, this, [handler = std::move(handler)] { Guarded(handler); });
    return action;
}

QAction* TForm::AddBarCommand(const std::string& caption, std::function<void()> handler)
{
    QAction* action = menuBar_->addAction(ToQString(caption));
    QObject::connect(action, &QAction::triggered, this, [handler = std::move(handler)] { Guarded(handler); });
    return action;
}
