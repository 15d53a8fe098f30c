/*
 * Checks where the X server puts the windows' frames when the program starts, switches windows,
 * has them dragged and starts again. Input goes out through xdotool and positions come back from
 * the server, so a test waits for a frame to arrive before it goes on. A switch by the Window menu
 * hands the frame position of the window being left to the next one, by way of the shared
 * WindowTop and WindowLeft. The graph window's own position goes to the user's registry key and
 * returns at the next start.
 */
#include "XSession.h"

#include "graph/Data.h"
#include "graph/Graph.h"
#include "graph/Help.h"
#include "graph/Interpolate.h"
#include "graph/Settings.h"
#include "graph/SettingsKey.h"
#include "graph/Windows.h"
#include "tests/support/WindowsFixture.h"

#include "platform/Registry.h"

#include <QTest>

namespace {

class WindowPlacement : public WindowsFixture {
protected:
    std::vector<TForm*> All() const { return {f1graph, f2data, f3settings, f4interpolate, f5help}; }

    // The window is shown, framed when there is a window manager, and its frame stands there.
    static bool FrameSettlesAt(const TForm& form, QPoint at)
    {
        // A managed window can be visible before its frame is around it, so the frame is awaited
        // too; without a window manager only visibility and position count.
        return WaitUntil([&] {
            return form.isVisible() && (IsFramed(form) || !Session().WithWindowManager()) && FramePosition(form) == at;
        });
    }

    // Settled, and still there a moment later.
    static void ExpectFrameAt(const TForm& form, QPoint at, const std::string& row)
    {
        EXPECT_TRUE(FrameSettlesAt(form, at)) << row << ": frame at " << FramePosition(form).x() << ", "
                                              << FramePosition(form).y();
        // The event loop runs during this pause, so a late move by the program or the window
        // manager shows up in the second look.
        QTest::qWait(200);
        EXPECT_EQ(FramePosition(form), at) << row;
        EXPECT_EQ(QPoint(form.Left(), form.Top()), at) << row;
    }

    static void Keys(const std::string& keys) { EXPECT_TRUE(RunTool({"xdotool", "key", "--delay", "50", keys})); }

    // Drags the window by its title bar, as a user moves it.
    static void DragBy(const TForm& form, QPoint by)
    {
        // The grip must lie in the title bar. For a frame at (150, 3) it is (400, 11); a drag by
        // (120, 70) then passes (460, 46) and ends at (520, 81).
        const QPoint grip = FramePosition(form) + QPoint(250, 8);
        const QPoint to = grip + by;
        EXPECT_TRUE(RunTool({"xdotool", "mousemove", std::to_string(grip.x()), std::to_string(grip.y()), "sleep",
                             "0.1", "mousedown", "1", "sleep", "0.1", "mousemove", std::to_string(grip.x() + by.x() / 2),
                             std::to_string(grip.y() + by.y() / 2), "sleep", "0.1", "mousemove", std::to_string(to.x()),
                             std::to_string(to.y()), "sleep", "0.1", "mouseup", "1"}));
    }

    void Start()
    {
        Create();
        f1graph->Show();
        ExpectFrameAt(*f1graph, {150, 3}, "start");
    }
};

TEST_F(WindowPlacement, TheFirstStartPutsTheFrameAtTheDefault)
{
    Start();
    if (Session().WithWindowManager()) {
        EXPECT_TRUE(IsFramed(*f1graph));
        EXPECT_NE(f1graph->geometry().topLeft(), QPoint(150, 3)) << "the client area stands inside the frame";
    }
}

TEST_F(WindowPlacement, ARoundOfSwitchesKeepsEveryFrameInPlace)
{
    Start();
    // Each hop starts from the window reached before it, so a small shift per switch, such as the
    // frame's thickness, would add up and fail.
    const std::vector<std::pair<std::string, TForm*>> route = {
        {"d", f2data}, {"s", f3settings}, {"i", f4interpolate}, {"h", f5help}, {"g", f1graph},
        {"h", f5help}, {"d", f2data},     {"g", f1graph},       {"i", f4interpolate}, {"s", f3settings},
        {"g", f1graph},
    };
    for (const auto& [key, target] : route) {
        Keys("alt+w");
        Keys(key);
        ExpectFrameAt(*target, {150, 3}, std::string("Window > ") + key + " to " + target->Caption());
    }
    EXPECT_EQ(WindowTop, 3);
    EXPECT_EQ(WindowLeft, 150);
}

TEST_F(WindowPlacement, AMovedWindowHandsItsFramePositionOn)
{
    if (!Session().WithWindowManager())
        GTEST_SKIP() << "only a window manager lets the user move a window";
    Start();
    DragBy(*f1graph, {120, 70});
    // The move must have reached the server before the switch, which hands on the position of that
    // moment: (150 + 120, 3 + 70).
    ASSERT_TRUE(WaitUntil([&] { return FramePosition(*f1graph) == QPoint(270, 73); }))
        << FramePosition(*f1graph).x() << ", " << FramePosition(*f1graph).y();
    Keys("alt+w");
    Keys("d");
    ExpectFrameAt(*f2data, {270, 73}, "data after the move");
    EXPECT_EQ(WindowTop, 73);
    EXPECT_EQ(WindowLeft, 270);
    DragBy(*f2data, {-50, 100});
    ASSERT_TRUE(WaitUntil([&] { return FramePosition(*f2data) == QPoint(220, 173); }));
    Keys("alt+w");
    Keys("g");
    ExpectFrameAt(*f1graph, {220, 173}, "graph after the data window's move");
}

TEST_F(WindowPlacement, TheKeyGetsTheMainWindowsFramePosition)
{
    if (!Session().WithWindowManager())
        GTEST_SKIP() << "only a window manager lets the user move a window";
    Start();
    DragBy(*f1graph, {60, 40});
    ASSERT_TRUE(WaitUntil([&] { return FramePosition(*f1graph) == QPoint(210, 43); }));
    Keys("alt+w");
    Keys("d");
    ExpectFrameAt(*f2data, {210, 43}, "data");
    // The data window moves after the last switch, so the two windows now stand apart and the key
    // shows whose position it got: 210, 43 from the graph window, not 310, 143.
    DragBy(*f2data, {100, 100});
    ASSERT_TRUE(WaitUntil([&] { return FramePosition(*f2data) == QPoint(310, 143); }));
    Destroy();
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(UserSettingsKey, false));
        EXPECT_EQ(registry.ReadInteger("myTop"), 43);
        EXPECT_EQ(registry.ReadInteger("myLeft"), 210);
    }
    // The next start puts the frame where it stood.
    Create();
    f1graph->Show();
    ExpectFrameAt(*f1graph, {210, 43}, "next start");
}

} // namespace
