// What the window system loses of the program's picture comes back at once from the last frame, on a still screen
// that draws no new one: another program's window closed over it (that window focused for a while or not), full
// screen paused while that window had the focus, full screen resized or moved by another program and put back.
// The offline table at rest on a display larger than the window (1280 x 1024), bare or under a window manager
// (openbox); the table at rest before is the picture the screen must show again, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "tests/client/program_x11/FullScreenUnderX.h"
#include "tests/client/program_x11/UnderWindowManager.h"

namespace kv::test::full_screen {
namespace {

class PictureWhole : public FullScreenUnderX {
protected:
    // The table's chalk, which blinks over the chalk slot at the left of the still table (picture pixels).
    static constexpr int kChalkX = 14, kChalkY = 484, kChalkSize = 30;

    // The offline table's aiming view at rest, in a window or full screen (the 1024 x 768 picture scaled); the screen
    // then.
    Screenshot StillTable(Mode mode) {
        const std::string video = std::string("[Video]\r\nfullscreen= ") + (mode == Mode::Full ? "1" : "0") +
                                  "\r\nwidth= 1024\r\nheight= 768\r\n";
        ExpectFullScreenPicture(video);
        picture_ = OfflineAtLogin(video, mode);
        if (HasFailure()) return {};
        Click(picture_.X(picture_.width - 210 + 57), picture_.Y(20));  // "Offline"
        EXPECT_TRUE(WaitForLog("Scene 11 ready", std::chrono::seconds(30))) << ReadFile(folder() / "StartLog.log");
        if (HasFailure()) return {};
        WaitForMode(mode);
        picture_ = PictureIn(mode);
        const Picture& p = picture_;
        const int below = kChalkY + kChalkSize;
        const auto aiming = [&](const Screenshot& shot) { return AimingView(shot, p.Shown()); };
        const Screenshot table = WaitForScreenAtRest(
            folder() / "0_table.png",
            {p.Area(0, 0, p.width, kChalkY), p.Area(0, below, p.width, p.height - below),
             p.Area(0, kChalkY, kChalkX, kChalkSize),
             p.Area(kChalkX + kChalkSize, kChalkY, p.width - kChalkX - kChalkSize, kChalkSize)},
            aiming);
        EXPECT_TRUE(aiming(table)) << "the table's aiming view never came to rest: see 0_table.png";
        return table;
    }
    // The pixels of the rectangle that do not show the still table as it was, the blinking chalk left out.
    int Differing(const Screenshot& before, const Screenshot& shot, const XWindowGeometry& r) const {
        const XWindowGeometry chalk = picture_.Area(kChalkX, kChalkY, kChalkSize, kChalkSize);
        const int left = std::max(r.x, chalk.x), top = std::max(r.y, chalk.y);
        const int right = std::min(r.x + r.width, chalk.x + chalk.width);
        const int bottom = std::min(r.y + r.height, chalk.y + chalk.height);
        const int inChalk = left < right && top < bottom ? DifferingPixels(before, shot, left, top, right, bottom) : 0;
        return DifferingPixels(before, shot, r.x, r.y, r.x + r.width, r.y + r.height) - inChalk;
    }
    // The screen shows the still table as it was within the rectangle, soon: written as <name>.png.
    void ExpectShownAgain(const Screenshot& before, const XWindowGeometry& r, const std::string& name) {
        const Screenshot shot = WaitForScreen(folder() / (name + ".png"), [&](const Screenshot& s) {
            return Differing(before, s, r) == 0;
        });
        EXPECT_EQ(Differing(before, shot, r), 0)
            << name << ": pixels of " << Describe(r) << " do not show the still table as it was: see 0_table.png and "
            << name << ".png";
    }
    // Another program's white window over the table's cloth until the screen shows it, given the keyboard focus
    // first when focused (full screen then stops its frames), then closed: the place it covered, with a window
    // manager's frame around it, shows the table again.
    void WindowClosedOver(const Screenshot& before, bool focused, const std::string& name) {
        const XWindowGeometry place{picture_.X(400), picture_.Y(300), 300, 100};
        const unsigned long other = focused ? x.OpenFocusedWindow(place) : x.OpenWindow(place);
        ASSERT_NE(other, 0u);
        const auto covered = [&](const Screenshot& s) {
            const auto white = [](uint32_t rgb) { return rgb == 0xFFFFFF; };
            return Count(s, place.x, place.y, place.x + place.width, place.y + place.height, white) ==
                   place.width * place.height;
        };
        ASSERT_TRUE(covered(WaitForScreen(folder() / (name + "_covered.png"), covered)))
            << name << ": the other window never showed: see " << name << "_covered.png";
        if (focused) {
            ASSERT_EQ(x.FocusedWindow(), other) << name << ": the other window did not take the focus";
            WaitForInputRead();
        }
        x.CloseOtherWindow(other);
        const int frame = Managed() ? 40 : 0;
        const XWindowGeometry shown = picture_.Shown();
        const int left = std::max(place.x - frame, shown.x), top = std::max(place.y - frame, shown.y);
        const int right = std::min(place.x + place.width + frame, shown.x + shown.width);
        const int bottom = std::min(place.y + place.height + frame, shown.y + shown.height);
        ExpectShownAgain(before, {left, top, right - left, bottom - top}, name);
        EXPECT_TRUE(Alive(name));
    }
    // The still table in the mode: another program's window over it, then closed, once without the focus and once
    // after it took the focus (full screen then stands still until a click gives the focus back).
    void WindowClosedOverTwice(Mode mode) {
        const Screenshot before = StillTable(mode);
        ASSERT_FALSE(HasFailure());
        WindowClosedOver(before, false, "1_closed");
        WindowClosedOver(before, true, "2_focused_closed");
        CloseIfRunning();
    }
    // Full screen, placed by another program where it does not cover the screen: once the program put it back
    // over the screen, the whole screen shows the still table as it was.
    void PlacedFromOutside(const Screenshot& before, const XWindowGeometry& to, const std::string& name) {
        x.MoveResize(window(), to);
        ASSERT_TRUE(WaitForMode(Mode::Full)) << name << ": the window stands at " << Describe(*x.Geometry(window()));
        ExpectShownAgain(before, x.Screen(), name);
        EXPECT_TRUE(Alive(name));
    }

    Picture picture_;
};

// In a window on the bare display.
TEST_F(PictureWhole, AWindowClosedOverTheStillTableLeavesNoTrace) { WindowClosedOverTwice(Mode::Window); }

using PictureWholeManaged = UnderWindowManager<PictureWhole>;

// The same under the window manager, which frames the other window and gives it the focus as it maps.
TEST_F(PictureWholeManaged, AWindowClosedOverTheStillTableLeavesNoTrace) { WindowClosedOverTwice(Mode::Window); }

// Full screen on the bare display.
TEST_F(PictureWhole, AWindowClosedOverStillFullScreenLeavesNoTrace) { WindowClosedOverTwice(Mode::Full); }

// Full screen on the bare display, resized by another program, then moved: each time the program puts it back over
// the screen, and the still table shows whole as it was.
TEST_F(PictureWhole, StillFullScreenPlacedFromOutsideShowsWholeAgain) {
    const Screenshot before = StillTable(Mode::Full);
    ASSERT_FALSE(HasFailure());
    PlacedFromOutside(before, {0, 0, 1116, 888}, "1_resized");
    const XWindowGeometry screen = x.Screen();
    PlacedFromOutside(before, {100, 80, screen.width, screen.height}, "2_moved");
    CloseIfRunning();
}

}  // namespace
}  // namespace kv::test::full_screen
