// A dialog open while the picture becomes smaller, on a 1920 x 1080 display: the settings dialog opened centred in
// a picture larger than 1024 x 768 (full screen at the display's size, or a window resized from outside), then the
// picture made 1024 x 768 (Alt+Enter, or a resize from outside). The dialog is moved whole inside the window by the
// least move, its right and bottom edges on the window's, and a click on its Close closes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "tests/client/program_x11/FullScreenUnderX.h"

// A namespace of its own: the build compiles the checks' files together.
namespace kv::test::dialog_on_picture {
namespace {

using namespace full_screen;

// The settings dialog's Close, 85 x 32 at (295, 496): its middle.
constexpr int kCloseX = 295 + 42;
// A window resized from outside to a picture in which the centred settings dialog reaches beyond 1024 x 768.
constexpr XWindowGeometry kLarge{10, 20, 1900, 1040};

class DialogOnPicture : public FullScreenUnderX {
protected:
    // The settings dialog's top-left in the window's picture, where the least move brings it from its place centred
    // in a picture of the size given.
    static XWindowGeometry SettingsMovedInside(int width, int height) {
        return {std::min((width - kSettingsWidth) / 2, kWindowWidth - kSettingsWidth),
                std::min((height - kSettingsHeight) / 2, kWindowHeight - kSettingsHeight), kSettingsWidth,
                kSettingsHeight};
    }
    // The settings dialog shows at the place in the picture: its title bar along its top and its Close caption's
    // white near its bottom.
    static bool SettingsAt(const Screenshot& shot, const Picture& picture, const XWindowGeometry& place) {
        const Picture face(picture.X(place.x), picture.Y(place.y), kSettingsWidth, kSettingsHeight, picture.scale);
        const XWindowGeometry close = face.Area(kCloseX - 30, kButtonsY - 8, 60, 16);
        return DialogShown(shot, face, kSettingsWidth, kSettingsHeight) &&
               Count(shot, close.x, close.y, close.x + close.width, close.y + close.height, IsLight) > 20;
    }

    // The settings opened with the gear of the large picture; then shrink() makes the picture the window's 1024 x 768:
    // the dialog shows whole inside it, where the least move brings it, and its Close closes it.
    void SettingsComeInside(const Picture& large, const std::function<void()>& shrink) {
        Click(large.X(large.width - kTitleButtonFromRight + 16), large.Y(17));
        ExpectSettingsShown(large, "1_settings");
        ASSERT_TRUE(Alive("the gear's click"));
        shrink();
        ASSERT_TRUE(WaitForMode(Mode::Window))
            << "the window never became 1024 x 768: it stands at " << Describe(*x.Geometry(window()));
        ASSERT_TRUE(Alive("the change of size"));
        const Picture picture = PictureIn(Mode::Window);
        const XWindowGeometry place = SettingsMovedInside(large.width, large.height);
        // Judged at rest above the frame rate the dialog shows beside its buttons.
        const XWindowGeometry judged = picture.Area(place.x, place.y, kSettingsWidth, kButtonsY - 20);
        const Screenshot shot = WaitForScreenAtRest(folder() / "2_smaller.png", {judged},
                                                    [&](const Screenshot& s) { return SettingsAt(s, picture, place); });
        ASSERT_TRUE(SettingsAt(shot, picture, place))
            << "the settings dialog opened in the " << large.width << " x " << large.height
            << " picture does not show whole inside the 1024 x 768 window at " << Describe(place)
            << ": see 2_smaller.png";
        Click(picture.X(place.x + kCloseX), picture.Y(place.y + kButtonsY));
        const Screenshot closed = WaitForScreen(folder() / "3_closed.png", [&](const Screenshot& s) {
            return !SettingsAt(s, picture, place);
        });
        EXPECT_FALSE(SettingsAt(closed, picture, place))
            << "the click on the settings dialog's Close left it open: see 3_closed.png";
        EXPECT_TRUE(Alive("the Close's click"));
        CloseIfRunning();
    }
};

// A first start (no config.ini) goes full screen at the display's size; Alt+Enter makes it a 1024 x 768 window.
TEST_F(DialogOnPicture, SettingsOpenAcrossAltEnterComeInsideTheWindow) {
    const XWindowGeometry screen = x.Screen();
    ASSERT_TRUE(screen.width == 1920 && screen.height == 1080) << "the display is " << Describe(screen);
    ExpectFullScreenPicture("");
    const Picture full = OfflineAtLogin("", Mode::Full);
    ASSERT_FALSE(HasFailure());
    SettingsComeInside(full, [&] { AltEnter(); });
}

// A window resized from outside to a large picture, then back to 1024 x 768 from outside.
TEST_F(DialogOnPicture, SettingsOpenAcrossAnOutsideResizeComeInsideTheWindow) {
    ExpectFullScreenPicture(InAWindow());
    OfflineAtLogin(InAWindow(), Mode::Window);
    ASSERT_FALSE(HasFailure());
    x.MoveResize(window(), kLarge);
    ASSERT_TRUE(WaitForPlace([](const XWindowGeometry& g) { return SameGeometry(g, kLarge); }))
        << "the window was not resized from outside: it stands at " << Describe(*x.Geometry(window()));
    // Laid out for the large picture once its title bar's button shows at the window's new top right.
    ExpectTitleButtonDrawn(ScreenAtRest(kLarge, "0_large"), kLarge, "0_large");
    ASSERT_TRUE(Alive("the resize to the large picture"));
    ASSERT_FALSE(HasFailure());
    SettingsComeInside(kLarge, [&] { x.MoveResize(window(), {kLarge.x, kLarge.y, kWindowWidth, kWindowHeight}); });
}

}  // namespace
}  // namespace kv::test::dialog_on_picture
