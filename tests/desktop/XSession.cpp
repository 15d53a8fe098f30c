#include "XSession.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

const XSession* current = nullptr;

// The program's file, found along PATH before the fork: the child may only make system calls.
std::string ProgramFile(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string file = folders.substr(start, end - start) + "/" + name;
        if (access(file.c_str(), X_OK) == 0)
            return file;
        start = end + 1;
    }
    throw std::runtime_error("cannot start " + name + " (is it installed?)");
}

// The child ends with the test program, however that ends: a server left behind would hold the
// test runner's output pipe open and keep it waiting.
pid_t Spawn(const std::vector<std::string>& command)
{
    const std::string file = ProgramFile(command[0]);
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("cannot start " + command[0]);
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        execve(file.c_str(), argv.data(), environ);
        _exit(127);
    }
    return pid;
}

// The status of the child once it has ended.
int Wait(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

void Stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    Wait(pid);
}

// An exclusive lock shared by the test programs of this machine, held while it lives.
class StartLock {
public:
    StartLock() : fd_(open("/tmp/lumistrel-tests-xvfb.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        if (fd_ < 0)
            throw std::runtime_error("cannot open the lock file of the X servers");
        while (flock(fd_, LOCK_EX) < 0 && errno == EINTR) {
        }
    }
    ~StartLock() { close(fd_); }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

private:
    int fd_;
};

// Connections of our own, apart from Qt's, to watch the server and the window manager.
struct Connection {
    xcb_connection_t* c;
    explicit Connection(const std::string& display) : c(xcb_connect(display.c_str(), nullptr)) {}
    ~Connection() { xcb_disconnect(c); }
    bool Ok() const { return xcb_connection_has_error(c) == 0; }
};

// The window a WINDOW property of the root window names, or none.
xcb_window_t RootWindowProperty(const Connection& x, const std::string& name)
{
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        x.c, xcb_intern_atom(x.c, 1, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    if (!atom)
        return XCB_NONE;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x.c)).data->root;
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        x.c, xcb_get_property(x.c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t window = XCB_NONE;
    if (property && xcb_get_property_value_length(property) == sizeof window)
        window = *static_cast<const xcb_window_t*>(xcb_get_property_value(property));
    free(property);
    free(atom);
    return window;
}

bool WindowManagerRunning(const std::string& display)
{
    Connection x(display);
    return x.Ok() && RootWindowProperty(x, "_NET_SUPPORTING_WM_CHECK") != XCB_NONE;
}

} // namespace

XSession::XSession(bool withWindowManager)
{
    try {
        Start(withWindowManager);
    } catch (...) {
        Stop(wm_);
        Stop(server_);
        throw;
    }
}

// Starts Xvfb on a free display; the display's name once it serves it, else empty.
std::string XSession::StartServer()
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    std::string number;
    {
        // Xvfb picks a free display by trying the numbers in turn, and two that try at once can
        // take each other's lock and socket files: one test program starts its server at a time.
        const StartLock serversStartOneByOne;
        // Xvfb writes the number of its display to the descriptor once it serves it.
        fcntl(fds[1], F_SETFD, 0);
        server_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                         "tcp"});
        close(fds[1]);
        pollfd reported{fds[0], POLLIN, 0};
        char c;
        while (poll(&reported, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
    }
    if (!number.empty() && Connection(":" + number).Ok())
        return ":" + number;
    Stop(server_);
    server_ = 0;
    return {};
}

void XSession::Start(bool withWindowManager)
{
    // A server left behind by another run can hold a display's files so that a new one reports
    // a display it does not serve: such a start is tried again on another.
    for (int attempt = 0; attempt < 3 && display_.empty(); ++attempt)
        display_ = StartServer();
    if (display_.empty())
        throw std::runtime_error("Xvfb did not start");
    setenv("DISPLAY", display_.c_str(), 1);
    if (withWindowManager) {
        wm_ = Spawn({"openbox", "--sm-disable"});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!WindowManagerRunning(display_)) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("openbox did not start");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // A window manager just started now and then misses the first key that comes through
    // XTEST, with which the server's keyboard switches to the XTEST device: a test's Alt+F4
    // would go by unseen. A Shift press takes that first key before any test.
    const int status = Wait(Spawn({"xdotool", "key", "shift"}));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("xdotool failed");
}

XSession::~XSession()
{
    Stop(wm_);
    Stop(server_);
}

const XSession& Session()
{
    return *current;
}

void SetSession(const XSession* session)
{
    current = session;
}

namespace {

struct WindowPlace {
    QPoint frame;
    bool framed = false;
};

WindowPlace PlaceOf(const QWidget& window)
{
    Connection x(Session().Display());
    const xcb_window_t id = static_cast<xcb_window_t>(window.winId());
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x.c, xcb_query_tree(x.c, id), nullptr);
    WindowPlace place;
    if (!tree)
        return place;
    place.framed = tree->parent != tree->root;
    const xcb_window_t outer = place.framed ? tree->parent : id;
    xcb_translate_coordinates_reply_t* at =
        xcb_translate_coordinates_reply(x.c, xcb_translate_coordinates(x.c, outer, tree->root, 0, 0), nullptr);
    if (at) {
        // The frame's border lies outside its origin.
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(x.c, xcb_get_geometry(x.c, outer), nullptr);
        const int border = geometry ? geometry->border_width : 0;
        place.frame = QPoint(at->dst_x - border, at->dst_y - border);
        free(geometry);
    }
    free(at);
    free(tree);
    return place;
}

} // namespace

QPoint FramePosition(const QWidget& window)
{
    return PlaceOf(window).frame;
}

bool IsFramed(const QWidget& window)
{
    return PlaceOf(window).framed;
}

bool IsActiveForWindowManager(const QWidget& window)
{
    Connection x(Session().Display());
    return x.Ok() && RootWindowProperty(x, "_NET_ACTIVE_WINDOW") == static_cast<xcb_window_t>(window.winId());
}

bool RunTool(const std::vector<std::string>& command)
{
    QProcess process;
    QStringList arguments;
    for (std::size_t i = 1; i < command.size(); ++i)
        arguments << QString::fromStdString(command[i]);
    process.start(QString::fromStdString(command[0]), arguments);
    if (!process.waitForStarted())
        return false;
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 20000))
        return false;

    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}
