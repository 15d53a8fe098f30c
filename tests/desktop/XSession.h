#pragma once

#include <QPoint>

#include <functional>

#include <string>
#include <vector>

class QWidget;

// A real X display for the tests that need frames and a running event loop: Xvfb on a free
// display and, unless bare, the openbox window manager on it.
class XSession {
public:
    explicit XSession(bool withWindowManager);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    const std::string& Display() const { return display_; }
    bool WithWindowManager() const { return wm_ != 0; }

private:
    void Start(bool withWindowManager);
    std::string StartServer();

    int server_ = 0;
    int wm_ = 0;
    std::string display_;
};

// The session the test program runs in.
const XSession& Session();
void SetSession(const XSession* session);

// The screen position of the window's frame as the X server has it: the window manager's
// frame window around it, or the window itself when nothing framed it.
QPoint FramePosition(const QWidget& window);
bool IsFramed(const QWidget& window);

// The window is the one the window manager has focused (its _NET_ACTIVE_WINDOW), so that the
// manager's own keys, such as Alt+F4, act on it.
bool IsActiveForWindowManager(const QWidget& window);

// Runs a command (xdotool, say) to its end while the event loop goes on; true when it
// exited with 0.
bool RunTool(const std::vector<std::string>& command);

// Waits, with the event loop running, until the condition holds; false after the timeout.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
