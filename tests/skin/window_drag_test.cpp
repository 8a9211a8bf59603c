#include "window_drag.h"
#include "window_system.h"

#include <QString>
#include <gtest/gtest.h>

#include <vector>

namespace {

// What the drag asked of the window.
struct Requests {
    std::vector<QPoint> moves;
    int systemMoves = 0;
};

class RecordingWindow : public DraggedWindow {
public:
    explicit RecordingWindow(Requests& requests) : requests(requests) {}
    bool exists() const override { return true; }
    void moveTo(QPoint topLeft) override { requests.moves.push_back(topLeft); }
    bool startSystemMove() override { return ++requests.systemMoves, true; }

private:
    Requests& requests;
};

// A press at (10, 5) in a window whose top-left is (100, 200), then the pointer
// travels 1, 10 and 30 pixels right with the button held, and is let go.
Requests dragAcross(bool systemMove, std::vector<bool>* started = nullptr)
{
    Requests requests;
    WindowDrag drag(systemMove);
    drag.press(std::make_unique<RecordingWindow>(requests), {110, 205}, {10, 5});
    for (int travel : {1, 10, 30}) {
        const bool startsNow = drag.move({110 + travel, 205}, true);
        if (started)
            started->push_back(startsNow);
    }
    drag.release();
    return requests;
}

TEST(WindowDrag, OnXTheWindowFollowsThePointersTravel)
{
    std::vector<bool> started;
    const Requests requests = dragAcross(false, &started);
    EXPECT_EQ(requests.moves, (std::vector<QPoint>{{110, 200}, {130, 200}})); // none within the threshold
    EXPECT_EQ(requests.systemMoves, 0);
    EXPECT_EQ(started, (std::vector<bool>{false, true, false}));
}

TEST(WindowDrag, OnWaylandTheCompositorMovesItOncePerDrag)
{
    std::vector<bool> started;
    const Requests requests = dragAcross(true, &started);
    EXPECT_TRUE(requests.moves.empty()); // the program never places the window itself
    EXPECT_EQ(requests.systemMoves, 1);
    EXPECT_EQ(started, (std::vector<bool>{false, true, false}));
}

TEST(WindowDrag, AClickOrAMoveWithoutTheButtonMovesNothing)
{
    for (bool systemMove : {false, true}) {
        Requests requests;
        WindowDrag drag(systemMove);
        drag.press(std::make_unique<RecordingWindow>(requests), {110, 205}, {10, 5});
        EXPECT_FALSE(drag.move({111, 206}, true));
        EXPECT_FALSE(drag.move({150, 205}, false)); // the release was missed: the drag is over
        EXPECT_FALSE(drag.move({160, 205}, true));
        EXPECT_TRUE(requests.moves.empty()) << systemMove;
        EXPECT_EQ(requests.systemMoves, 0) << systemMove;
    }
}

TEST(WindowSystem, OnlyWaylandPlatformsAreNativeWayland)
{
    for (const char* name : {"wayland", "wayland-egl", "wayland-brcm"})
        EXPECT_TRUE(isNativeWaylandPlatform(QString::fromLatin1(name))) << name;
    for (const char* name : {"xcb", "offscreen", "minimal", "", "eglfs"})
        EXPECT_FALSE(isNativeWaylandPlatform(QString::fromLatin1(name))) << name;
}

}
