// The program built under ThreadSanitizer at the login screen, its demo shots playing, while the display changes
// again and again: the window resized from outside, switched to full screen and back, and resized by its grip. Each
// change resets the device and lays the screens out anew while the game thread plays the demo, releasing and
// making the cue's models and their static batches: ThreadSanitizer reports any access of the two threads that no
// lock orders (the program then ends at once), and the program closes well.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/client/program_x11/FullScreenUnderX.h"

// A namespace of its own: the build compiles the checks' files together.
namespace kv::test::display_changes {
namespace {

using namespace full_screen;

constexpr int kOutsideResizes = 40;
constexpr int kAltEnterPairs = 10;
constexpr int kGripDrags = 5;

class DisplayChanges : public FullScreenUnderX {
protected:
    XWindowGeometry Place() { return x.Geometry(window()).value_or(XWindowGeometry{}); }

    // What ThreadSanitizer or the thread contract said in the program's output, if anything.
    std::string ThreadReports() {
        const std::string out = ReadFile(folder() / "program.out");
        for (const char* mark : {"ThreadSanitizer", "Thread contract broken"}) {
            if (out.find(mark) != std::string::npos) return out;
        }
        return {};
    }

    ::testing::AssertionResult Clean(const std::string& step) {
        const std::string reports = ThreadReports();
        if (!reports.empty()) return ::testing::AssertionFailure() << "at " << step << ", program.out:\n" << reports;
        return Alive(step);
    }

    // Sizes from 1024 x 768 to 1184 x 888 in turn, 90 to 110 ms apart as a window manager's live resize sends
    // them (some rest long enough to be followed, some not), the last 1024 x 768 again.
    void ResizeFromOutside(const XWindowGeometry& start) {
        for (int n = 1; n <= kOutsideResizes; ++n) {
            const int grow = n == kOutsideResizes ? 0 : (n % 5) * 40;
            x.MoveResize(window(), {start.x, start.y, kWindowWidth + grow, kWindowHeight + grow * 3 / 4});
            std::this_thread::sleep_for(std::chrono::milliseconds(90 + (n % 3) * 10));
        }
        EXPECT_TRUE(WaitForMode(Mode::Window)) << "after the resizes the window stands at " << Describe(Place());
    }

    // Alt+Enter into full screen and back, each switch waited for.
    void SwitchInPairs() {
        for (int pair = 1; pair <= kAltEnterPairs && !HasFailure(); ++pair) {
            AltEnter();
            EXPECT_TRUE(WaitForMode(Mode::Full)) << "pair " << pair << ": no full screen; the window stands at "
                                                 << Describe(Place());
            AltEnter();
            EXPECT_TRUE(WaitForMode(Mode::Window)) << "pair " << pair << ": no window; it stands at "
                                                   << Describe(Place());
        }
    }

    // The corner's grip dragged out by 120, 90 and back in turn, in ten steps each as a hand drags.
    void DragTheGrip() {
        for (int drag = 0; drag < kGripDrags && !HasFailure(); ++drag) {
            const XWindowGeometry from = Place();
            const int step = drag % 2 == 0 ? 12 : -12;
            x.MovePointer(from.x + from.width - 4, from.y + from.height - 4);
            x.Button(1, true);
            x.MovePointerInSteps(10, step, step * 3 / 4, 50);
            x.Button(1, false);
            WaitForInputRead();
            EXPECT_TRUE(WaitForPlace([&](const XWindowGeometry& g) { return g.width != from.width; }))
                << "drag " << drag << ": the grip left the window at " << Describe(Place());
        }
    }
};

TEST_F(DisplayChanges, NeverRunBesideTheGameThreadsUpdate) {
    ExpectFullScreenPicture(InAWindow());
    OfflineAtLogin(InAWindow(), Mode::Window);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(Clean("the login screen"));
    ResizeFromOutside(Place());
    ASSERT_TRUE(Clean("the outside resizes"));
    SwitchInPairs();
    ASSERT_TRUE(Clean("the switches to full screen and back"));
    DragTheGrip();
    ASSERT_TRUE(Clean("the grip's drags"));
    EXPECT_EQ(CloseAndWait(60s), 0) << ReadFile(folder() / "program.out");
    EXPECT_EQ(ThreadReports(), "");
}

}  // namespace
}  // namespace kv::test::display_changes
