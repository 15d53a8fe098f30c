#pragma once

#include "Colors.h"

#include <QElapsedTimer>
#include <QWidget>

#include <functional>
#include <string>

class QMenu;
class QMenuBar;
class QAction;
class QTimer;

// How a form is built: its client area, its frame and where it first opens.
struct TFormDesign {
    int ClientWidth = 500;
    int ClientHeight = 538;
    bool MenuBar = true;
    // A dialog frame, with only the close box in its title bar; else the system menu and the
    // minimise button as well.
    bool DialogFrame = false;
    // The first show centres the frame on the screen.
    bool ScreenCenter = false;
};

// A window of a program: a fixed frame, by default with a menu bar over a client area of
// 500 x 538, that the user cannot resize, without a maximise button. The first form created
// is the application's main form; closing it ends the program.
class TForm : public QWidget {
public:
    static constexpr int ClientWidth = 500;
    static constexpr int ClientHeight = 538;

    TForm(const std::string& caption, TColor color, const TFormDesign& design = {});
    ~TForm() override;

    // The frame's screen position, also before the first show and while hidden: where the
    // frame stands, or will stand once shown.
    int Top() const;
    int Left() const;
    void SetTop(int top);
    void SetLeft(int left);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    // Show and Hide run FormShow and FormHide inside the default handler; the window is shown
    // or hidden even when the handler fails.
    void Show();
    void Hide();
    bool Visible() const { return isVisible(); }
    // Asks FormCloseQuery, then runs FormClose; the main form then ends the program, any
    // other form hides.
    void Close();

    QWidget* Client() const { return client_; }

    // Menu bar: a heading with items, or a command on the bar itself. "&" marks the
    // accelerator. Every handler runs inside the default handler.
    QMenu* AddMenu(const std::string& caption);
    QAction* AddItem(QMenu* menu, const std::string& caption, std::function<void()> handler);
    QAction* AddBarCommand(const std::string& caption, std::function<void()> handler);
    QMenuBar* MenuBar() const { return menuBar_; }

protected:
    virtual void FormShow() {}
    virtual void FormHide() {}
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() {}

    void closeEvent(QCloseEvent* event) override;

private:
    // Puts the frame at framePos_, as far as the frame's margins are known.
    void PlaceFrame();
    void FramePlaced();
    // The frame's position that centres it on the screen, with the margins known so far.
    QPoint ScreenCentre() const;

    QMenuBar* menuBar_;
    QWidget* client_;
    TColor color_;
    // Centred at the first show, and again once the frame's margins are known.
    bool centring_;
    QPoint framePos_;
    // Shown, but the window manager may not have framed it yet: the frame is placed again
    // once its margins are known.
    bool placing_ = false;
    int placingAttempts_ = 0;
    QTimer* placingCheck_;
    QElapsedTimer placingSince_;
};
