// The program's own frame around its picture, on a display larger than the window, bare and under a window
// manager (openbox): the window's grips follow the pointer and leave the picture laid out for the new size; a
// window smaller than the picture takes the clicks where it shows the title bar's buttons and drags only by the
// picture's top band, which moves the window also where no window manager does (to the pixel where the pointer is
// let go, whatever motion the display reports, and no further once Alt+Enter came); the manager resizes the window no
// smaller than 640 x 480; a size in config.ini that the start corrected stays corrected at every switch into full
// screen; and the settings dialog offers the program's own 1024 x 768 beside the display's only mode. Each state
// is judged as FullScreenUnderX judges full screen and the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/client/program_x11/FullScreenUnderX.h"
#include "tests/client/program_x11/UnderWindowManager.h"

// A namespace of its own: the build compiles the checks' files together.
namespace kv::test::window_frame {
namespace {

using namespace full_screen;

// The title bar's Exit, 35 pixels from the picture's right edge.
constexpr int kExitFromRight = 35;
// How far from the size it must have a grip's drag may leave the window.
constexpr int kSizeSlack = 2;
// The window resized from outside, smaller than the picture (and in the middle of the 1280 x 1024 screen).
constexpr XWindowGeometry kSmall{320, 272, 640, 480};
// The settings dialog's resolution list opens below its box: rows 19 pixels apart from 19 below the box's top.
constexpr int kListTop = kResolutionY + 19, kRowStep = 19;

class WindowFrame : public FullScreenUnderX {
protected:
    enum class Grip { Corner, Right };

    XWindowGeometry Place() { return x.Geometry(window()).value_or(XWindowGeometry{}); }

    // Pressed at the screen's point, moved by (dx, dy) in ten steps as a hand drags, let go. Where the window
    // follows the drag (its own move), the window moves once the program has read the step and, under a window
    // manager, the manager has taken the move the program asked of it, which a loaded machine may take seconds to
    // do: as a player who sees the window lag behind, each step then waits up to three seconds of the program's
    // time for the window to follow it.
    void Drag(int px, int py, int dx, int dy, bool windowFollows = false) {
        x.MovePointer(px, py);
        x.Button(1, true);
        if (!windowFollows) x.MovePointerInSteps(10, dx / 10, dy / 10, 50);
        for (int step = 0; windowFollows && step < 10; ++step) {
            const XWindowGeometry last = Place();
            x.MovePointerBy(dx / 10, dy / 10);
            WaitInProgramTime(3s, [&] { return !SameGeometry(Place(), last); });
        }
        x.Button(1, false);
    }

    // The grip dragged by (dx, dy) from 4 pixels inside the window's corner (or 2 inside its right edge, half way
    // down): the window width x height (within slack) where it stood, the picture laid out for that size and
    // drawn 1:1 over the whole window, and a click on its gear opens the settings. False when the program no
    // longer runs.
    bool GripDrags(const std::string& name, Grip grip, int dx, int dy, int width, int height, int slack = kSizeSlack) {
        const XWindowGeometry from = Place();
        Drag(from.x + from.width - (grip == Grip::Corner ? 4 : 2),
             from.y + (grip == Grip::Corner ? from.height - 4 : from.height / 2), dx, dy);
        WaitForInputRead();
        const auto sized = [&](const XWindowGeometry& g) {
            return std::abs(g.width - width) <= slack && std::abs(g.height - height) <= slack;
        };
        WaitForPlace(sized);
        const XWindowGeometry placed = Place();
        EXPECT_TRUE(sized(placed)) << name << ": the " << (grip == Grip::Corner ? "corner" : "right edge")
                                   << "'s grip dragged by " << dx << ", " << dy << " from " << Describe(from)
                                   << " left the window " << Describe(placed) << ", not " << width << " x " << height;
        EXPECT_TRUE(placed.x == from.x && placed.y == from.y)
            << name << ": the grip moved the window from " << Describe(from) << " to " << Describe(placed);
        const ::testing::AssertionResult alive = Alive(name);
        EXPECT_TRUE(alive);
        if (!alive) return false;
        const Screenshot shot = ScreenAtRest(placed, name);
        ExpectWindow(shot, name, placed.width, placed.height);
        ExpectPictureFills(shot, placed, name);
        GearOpensSettings(placed, name);
        return true;
    }
    // No black bars at the window's sides, which a picture of another size scaled into it leaves (and a frame
    // of a smaller size drawn 1:1 at its right): the left and right four columns over the upper middle of the
    // window show the login screen's scene.
    void ExpectPictureFills(const Screenshot& shot, const XWindowGeometry& w, const std::string& name) {
        const int top = w.y + w.height / 4, bottom = w.y + w.height / 2, all = 4 * (bottom - top);
        const auto black = [](uint32_t rgb) { return rgb == 0; };
        const int left = Count(shot, w.x, top, w.x + 4, bottom, black);
        const int right = Count(shot, w.x + w.width - 4, top, w.x + w.width, bottom, black);
        EXPECT_TRUE(left < all / 10 && right < all / 10)
            << name << ": the picture does not fill the window " << Describe(w) << ": " << left << " and " << right
            << " of the " << all << " pixels at its left and right edges are black: see " << name << ".png";
    }

    // At the login screen in a window asked from outside to stand at the geometry given, which leaves it 640 x 480:
    // the 1024 x 768 picture scaled into it, its title bar drawn at rest (<name>.png).
    Picture SmallAsked(const XWindowGeometry& asked, const std::string& name) {
        ExpectFullScreenPicture(InAWindow());
        OfflineAtLogin(InAWindow(), Mode::Window);
        if (HasFailure()) return {};
        x.MoveResize(window(), asked);
        const bool small = WaitForPlace(
            [](const XWindowGeometry& g) { return g.width == kSmall.width && g.height == kSmall.height; });
        EXPECT_TRUE(small) << name << ": the window asked from outside to be " << asked.width << " x " << asked.height
                           << " stands at " << Describe(Place()) << ", not 640 x 480";
        if (!small) return {};
        const XWindowGeometry placed = Place();
        const Picture picture(placed.x, placed.y, kWindowWidth, kWindowHeight,
                              static_cast<double>(placed.width) / kWindowWidth);
        const Screenshot shot = ScreenAtRest(picture, name);
        ExpectTitleButtonDrawn(shot, picture, name);
        return picture;
    }
    Picture Small() { return SmallAsked(kSmall, "1_small_window"); }

    // A drag by (dx, dy) from the picture's (200, 12), in the band's left part (its top 25 pixels, left of its
    // rightmost 300), moves the window by the drag; the picture then shows at rest where the window went
    // (<name>.png), and a click on its gear opens the settings.
    void BandDragMoves(const Picture& picture, int dx, int dy, const std::string& name) {
        const XWindowGeometry before = Place();
        Drag(picture.X(200), picture.Y(12), dx, dy, true);
        // The window's own move (no window manager) takes the window to the pixel.
        const int slack = Managed() ? kSizeSlack : 0;
        const auto moved = [&](const XWindowGeometry& g) {
            return std::abs(g.x - before.x - dx) <= slack && std::abs(g.y - before.y - dy) <= slack;
        };
        WaitForPlace(moved);
        const XWindowGeometry placed = Place();
        EXPECT_TRUE(moved(placed)) << name << ": a drag by " << dx << ", " << dy << " from the picture's (200, 12) left "
                                   << "the window at " << Describe(placed) << ", from " << Describe(before);
        if (!moved(placed) || !Alive(name)) return;
        const Picture there(placed.x, placed.y, picture.width, picture.height, picture.scale);
        ExpectTitleButtonDrawn(ScreenAtRest(there, name), there, name);
        GearOpensSettings(there, name + "_gear");
        EXPECT_TRUE(Alive(name + "'s gear"));
    }

    // How the pointer travels in a drag: by relative motion in ten even steps 50 ms apart, or in eleven uneven ones
    // 16 ms apart; by absolute motion; by the display's warps, which come with no motion of a device.
    enum class Motion { Steps, UnevenSteps, Absolute, Warps };
    static std::string Named(Motion motion) {
        switch (motion) {
            case Motion::Steps: return "steps";
            case Motion::UnevenSteps: return "uneven_steps";
            case Motion::Absolute: return "absolute";
            case Motion::Warps: return "warps";
        }
        return {};
    }
    // Takes the pressed pointer from (px, py) by (dx, dy) as the motion says (dx, dy: multiples of 10).
    void Travel(Motion motion, int px, int py, int dx, int dy) {
        static constexpr int kUneven[11] = {3, 17, 9, 1, 12, 8, 20, 5, 11, 7, 7};  // parts of 100
        switch (motion) {
            case Motion::Steps:
                x.MovePointerInSteps(10, dx / 10, dy / 10, 50);
                return;
            case Motion::UnevenSteps:
                for (const int part : kUneven) {
                    x.MovePointerBy(dx * part / 100, dy * part / 100);
                    std::this_thread::sleep_for(16ms);
                }
                return;
            case Motion::Absolute:
            case Motion::Warps:
                for (int step = 1; step <= 10; ++step) {
                    const int tx = px + dx * step / 10, ty = py + dy * step / 10;
                    motion == Motion::Absolute ? x.MovePointer(tx, ty) : x.WarpPointer(tx, ty);
                    std::this_thread::sleep_for(30ms);
                }
                return;
        }
    }
    // Pressed at the picture's (200, 12), in the band, the pointer taken by about (dx, dy) as the motion says, let
    // go: the window rests moved by the pointer's travel on the screen, to the pixel.
    void OwnMoveFollows(Motion motion, int dx, int dy, const std::string& name) {
        const XWindowGeometry before = Place();
        x.MovePointer(before.x + 200, before.y + 12);
        x.WatchPlaces(window());
        x.Button(1, true);
        const auto pressed = x.PointerPosition().value_or(std::pair{0, 0});
        Travel(motion, pressed.first, pressed.second, dx, dy);
        const auto released = x.PointerPosition().value_or(std::pair{0, 0});
        x.Button(1, false);
        const int tx = released.first - pressed.first, ty = released.second - pressed.second;
        const auto moved = [&](const XWindowGeometry& g) { return g.x - before.x == tx && g.y - before.y == ty; };
        WaitForPlace(moved);
        const XWindowGeometry placed = Place();
        EXPECT_TRUE(moved(placed)) << name << ": a drag of the band by " << Named(motion) << " took the pointer by "
                                   << tx << ", " << ty << " and left the window at " << Describe(placed)
                                   << ", moved by " << placed.x - before.x << ", " << placed.y - before.y;
        EXPECT_TRUE(SteadyWay(x.TakePlaces(), before, tx, ty)) << name;
    }

    // Each place the window took on its way from where it stood (XTestInjector::TakePlaces) goes on from the one
    // before it in the drag's direction, and none lies beyond the pointer's travel (tx, ty): the window never went
    // back, nor ahead of the pointer.
    static ::testing::AssertionResult SteadyWay(const std::vector<std::pair<int, int>>& places,
                                                const XWindowGeometry& from, int tx, int ty) {
        const auto onTheWay = [](int from, int previous, int now, int travel) {
            const int direction = (travel > 0) - (travel < 0);
            return direction == 0 ? now == previous
                                  : (now - previous) * direction >= 0 && (now - from) * direction <= travel * direction;
        };
        int x0 = from.x, y0 = from.y;
        for (const auto& [px, py] : places) {
            if (!onTheWay(from.x, x0, px, tx) || !onTheWay(from.y, y0, py, ty)) {
                std::string way;
                for (const auto& [wx, wy] : places) way += " (" + std::to_string(wx) + ", " + std::to_string(wy) + ")";
                return ::testing::AssertionFailure() << "on its way by " << tx << ", " << ty << " from " << from.x
                                                     << ", " << from.y << " the window went from " << x0 << ", " << y0
                                                     << " to " << px << ", " << py << "; its places:" << way;
            }
            x0 = px;
            y0 = py;
        }
        return ::testing::AssertionSuccess();
    }

    // Offline at the login screen in a window, its title bar drawn at rest (0_login.png): the band takes a press.
    XWindowGeometry WindowAtLogin() {
        ExpectFullScreenPicture(InAWindow());
        OfflineAtLogin(InAWindow(), Mode::Window);
        if (HasFailure()) return {};
        const XWindowGeometry placed = Place();
        ExpectTitleButtonDrawn(ScreenAtRest(placed, "0_login"), placed, "0_login");
        return placed;
    }

    // A click where the picture shows the title bar's Exit ends the program, exit 0; the screen of a program
    // still running 30 s after the click is <name>.png.
    void ExitEnds(const Picture& picture, const std::string& name) {
        Click(picture.X(picture.width - kExitFromRight + 16), picture.Y(17));
        for (const auto deadline = Clock::now() + 30s; Running() && Clock::now() < deadline;)
            std::this_thread::sleep_for(100ms);
        if (Running()) Capture(folder() / (name + ".png"));
        const int status = WaitForExit(0s);
        EXPECT_EQ(status, 0) << name << ": the click on the title bar's Exit at "
                             << Describe(picture.Area(picture.width - kExitFromRight, 0, 33, 34))
                             << " did not end the program well (-1: it still ran 30 s later): see " << name << ".png";
    }

    // Started at the login screen with the [Video] section's size (one that the display cannot show) in the
    // mode given, then Alt+Enter twice: every full screen shows the checked 1024 x 768 picture scaled, and at
    // the end a click on the Exit it shows ends the program.
    void CheckedSizeHolds(const std::string& size, Mode start) {
        const std::string video =
            std::string("[Video]\r\nfullscreen= ") + (start == Mode::Full ? "1" : "0") + "\r\n" + size;
        // The display lists neither size: the program's own 1024 x 768 is the checked one.
        fullWidth_ = kWindowWidth;
        fullHeight_ = kWindowHeight;
        OfflineAtLogin(video, start);
        ASSERT_FALSE(HasFailure());
        if (!Switch(start, 2, [](const Picture&, const std::string&) {})) return;
        ExitEnds(PictureIn(start), "3_exit");
    }

    // The rows of the open resolution list: each wears the box's light face, which fills most of a row's right
    // half between its text's letters (the refresh rate's box, under the list's second row, ends left of it).
    static constexpr int kMostRows = 8;
    static int ListRows(const Screenshot& shot, const Picture& picture) {
        const int left = (picture.width - kSettingsWidth) / 2 + kResolutionX + 70;
        const int top = (picture.height - kSettingsHeight) / 2 + kListTop + 4;
        int rows = 0;
        for (; rows < kMostRows; ++rows) {
            const XWindowGeometry r = picture.Area(left, top + rows * kRowStep, 60, 12);
            if (Count(shot, r.x, r.y, r.x + r.width, r.y + r.height, IsLight) * 2 < r.width * r.height) break;
        }
        return rows;
    }
    struct Listed {
        int rows = 0;        // as the list showed them first
        bool applied = false;
    };
    // Full screen's settings dialog opened anew for each row of its resolution list in turn, the row chosen and
    // applied, until config.ini holds width x height: the rows' order is the program's own. The list's screens
    // are <name>_row<n>_list.png.
    Listed ApplyListed(const std::string& name, int width, int height) {
        Listed listed;
        for (int row = 0; !listed.applied && (row == 0 || row < listed.rows); ++row) {
            const Picture picture = PictureIn(Mode::Full);
            const std::string step = name + "_row" + std::to_string(row);
            ApplyInSettings(picture, step, [&] {
                ClickInSettings(picture, kResolutionX + 60, kResolutionY + 10);
                const XWindowGeometry rows =
                    picture.Area((picture.width - kSettingsWidth) / 2 + kResolutionX,
                                 (picture.height - kSettingsHeight) / 2 + kListTop, 133, kMostRows * kRowStep);
                const Screenshot list = WaitForScreenAtRest(folder() / (step + "_list.png"), {rows},
                                                            [&](const Screenshot& shot) { return ListRows(shot, picture) > 0; });
                if (row == 0) listed.rows = ListRows(list, picture);
                ClickInSettings(picture, kResolutionX + 60, kListTop + row * kRowStep + 10);
            });
            // Apply saves config.ini and closes the dialog.
            WaitForScreen(folder() / (step + "_applied.png"),
                          [&](const Screenshot& shot) { return !SettingsShown(shot, picture); });
            ExpectFullScreenPicture(ReadFile(folder() / "config.ini"));
            listed.applied = fullWidth_ == width && fullHeight_ == height;
            CloseSettingsIfShown(Mode::Full);
        }
        return listed;
    }
    // The window moved from outside to the screen's top-left corner, then the bottom-right grip dragged out, back,
    // and past the least size, and the right edge's grip out between: the window stays where it was moved and
    // follows the pointer, down to 1024 x 768.
    void GripsFollowThePointer() {
        ExpectFullScreenPicture(InAWindow());
        OfflineAtLogin(InAWindow(), Mode::Window);
        ASSERT_FALSE(HasFailure());
        // The pointer stops at the screen's edge: the corner leaves the window room for the drags.
        x.MoveResize(window(), {0, 0, kWindowWidth, kWindowHeight});
        ASSERT_TRUE(WaitForPlace([](const XWindowGeometry& g) { return g.x == 0 && g.y == 0; }))
            << "the window was not moved to the screen's corner: it stands at " << Describe(Place());
        const XWindowGeometry start = Place(), screen = x.Screen();
        ASSERT_TRUE(start.x + 1276 <= screen.width && start.y + 900 <= screen.height)
            << "the window stands at " << Describe(start) << ": no room for the grips' drags on the screen "
            << Describe(screen);
        if (!GripDrags("1_corner_out", Grip::Corner, 200, 100, 1224, 868)) return;
        if (!GripDrags("2_corner_back", Grip::Corner, -100, -50, 1124, 818)) return;
        const XWindowGeometry before = Place();
        if (!GripDrags("3_right_out", Grip::Right, 150, 0, before.width + 150, before.height)) return;
        if (!GripDrags("4_corner_past_the_least", Grip::Corner, -400, -400, kWindowWidth, kWindowHeight, 0)) return;
        CloseIfRunning();
    }
};

using WindowFrameManaged = UnderWindowManager<WindowFrame>;

TEST_F(WindowFrame, GripsFollowThePointer) { GripsFollowThePointer(); }

TEST_F(WindowFrameManaged, GripsFollowThePointer) { GripsFollowThePointer(); }

// The picture scaled into a 640 x 480 window: a click where it shows the gear opens the settings.
TEST_F(WindowFrame, ASmallWindowsGearOpensTheSettings) {
    const Picture picture = Small();
    ASSERT_FALSE(HasFailure());
    GearOpensSettings(picture, "2_gear");
    EXPECT_TRUE(Alive("the gear's click"));
    CloseIfRunning();
}

// The picture scaled into a 640 x 480 window: a click where it shows the Exit ends the program.
TEST_F(WindowFrame, ASmallWindowsExitEndsTheProgram) {
    const Picture picture = Small();
    ASSERT_FALSE(HasFailure());
    ExitEnds(picture, "2_exit");
}

// Under the window manager, the picture scaled into a 640 x 480 window: the gear takes its click, and a drag from
// the band's left part moves the window by the drag.
TEST_F(WindowFrameManaged, ASmallWindowTakesTheGearsClickAndDragsByTheBand) {
    const Picture picture = Small();
    ASSERT_FALSE(HasFailure());
    GearOpensSettings(picture, "2_gear");
    ASSERT_TRUE(Alive("the gear's click"));
    BandDragMoves(picture, 100, 60, "3_dragged");
    CloseIfRunning();
}

// Without a window manager the window moves itself: a drag from the band's left part moves it by the drag, shown
// one to one and scaled into 640 x 480 alike, and the picture then takes the gear's click where it went.
TEST_F(WindowFrame, TheBandMovesTheWindowWithoutAWindowManager) {
    ExpectFullScreenPicture(InAWindow());
    const Picture picture = OfflineAtLogin(InAWindow(), Mode::Window);
    ASSERT_FALSE(HasFailure());
    BandDragMoves(picture, 100, 60, "1_dragged");
    ASSERT_FALSE(HasFailure());
    x.MoveResize(window(), kSmall);
    ASSERT_TRUE(WaitForPlace([](const XWindowGeometry& g) { return g.width == kSmall.width; }))
        << "the window was not resized to 640 x 480: it stands at " << Describe(Place());
    const XWindowGeometry small = Place();
    BandDragMoves(Picture(small.x, small.y, kWindowWidth, kWindowHeight,
                          static_cast<double>(small.width) / kWindowWidth),
                  -150, -90, "2_small_dragged");
    CloseIfRunning();
}

// Without a window manager, the window's own move ends where the pointer is let go, whatever motion the display
// reports: relative motion in even and uneven steps, absolute motion and warps, each there and back. The picture
// then shows where the window went and takes the gear's click.
TEST_F(WindowFrame, TheOwnMoveFollowsEveryKindOfMotionToThePixel) {
    WindowAtLogin();
    ASSERT_FALSE(HasFailure());
    int drag = 0;
    for (const Motion motion : {Motion::Steps, Motion::UnevenSteps, Motion::Absolute, Motion::Warps}) {
        for (const int sign : {1, -1}) {
            OwnMoveFollows(motion, sign * 100, sign * 60, std::to_string(++drag) + "_" + Named(motion));
            ASSERT_TRUE(Alive(Named(motion)));
        }
    }
    // Let go, and moved on before the program read the release: the window ends where the button was let go.
    const XWindowGeometry before = Place();
    x.MovePointer(before.x + 200, before.y + 12);
    x.Button(1, true);
    x.MovePointerInSteps(10, 10, 6, 50);
    WhileStopped([&] {
        x.Button(1, false);
        x.MovePointerBy(40, 40);
    });
    EXPECT_TRUE(WaitForPlace([&](const XWindowGeometry& g) { return g.x == before.x + 100 && g.y == before.y + 60; }))
        << "a drag by 100, 60 let go before the pointer went on left the window at " << Describe(Place()) << ", from "
        << Describe(before);
    const XWindowGeometry placed = Place();
    ExpectTitleButtonDrawn(ScreenAtRest(placed, "9_moved"), placed, "9_moved");
    GearOpensSettings(placed, "9_moved_gear");
    CloseIfRunning();
}

// Alt+Enter with the band's drag still held goes full screen over the whole screen at its corner; the drag's motion
// after it moves nothing, and the picture takes the gear's click.
TEST_F(WindowFrame, TheOwnMoveEndsAtAltEnterAndFullScreenCoversTheScreen) {
    const Picture picture = WindowAtLogin();
    ASSERT_FALSE(HasFailure());
    x.MovePointer(picture.X(200), picture.Y(12));
    x.Button(1, true);
    x.MovePointerInSteps(20, 5, 3, 30);
    AltEnter();
    x.MovePointerInSteps(10, 5, 3, 30);
    x.Button(1, false);
    Judge(Mode::Full, "1_alt_enter_in_the_move", Gear());
    CloseIfRunning();
}

// The band's drag upward in steps that each take the pointer out of the window, where it makes no notice to the
// program once SDL let it go (as it does when the pointer re-enters the window): while the button is held the
// window comes to the pointer's place after most of the steps, never going back, and the last step with the release
// at once takes it to where the pointer was let go. One click on the gear then opens the settings.
TEST_F(WindowFrame, TheOwnMoveFollowsThePointerOutOfTheWindow) {
    WindowAtLogin();
    ASSERT_FALSE(HasFailure());
    // Near the screen's bottom, for room above; each step takes the pointer 28 pixels above the window's top.
    constexpr int kStepX = -5, kStepY = -40, kHeldSteps = 12;
    x.MoveResize(window(), {128, 880, kWindowWidth, kWindowHeight});
    ASSERT_TRUE(WaitForPlace([](const XWindowGeometry& g) { return g.y == 880; }))
        << "the window was not moved to 128, 880: it stands at " << Describe(Place());
    const XWindowGeometry from = Place();
    const auto after = [&](int steps) {
        return [=](const XWindowGeometry& g) {
            return g.x == from.x + steps * kStepX && g.y == from.y + steps * kStepY;
        };
    };
    x.MovePointer(from.x + 200, from.y + 12);
    x.Button(1, true);
    // The first step goes out while the program holds the pointer; the window follows, the pointer is in it again,
    // and the program has read that.
    x.MovePointerBy(kStepX, kStepY);
    ASSERT_TRUE(WaitForPlace(after(1))) << "the band's first step left the window at " << Describe(Place());
    WaitForInputRead();
    x.WatchPlaces(window());
    for (int step = 0; step < kHeldSteps; ++step) {
        x.MovePointerBy(kStepX, kStepY);
        std::this_thread::sleep_for(150ms);
    }
    const bool held = WaitForPlace(after(1 + kHeldSteps));
    std::vector<std::pair<int, int>> places = x.TakePlaces();
    int reached = 0;
    for (int step = 2; step <= 1 + kHeldSteps; ++step) {
        const std::pair place{from.x + step * kStepX, from.y + step * kStepY};
        reached += std::find(places.begin(), places.end(), place) != places.end() ? 1 : 0;
    }
    const XWindowGeometry second = {from.x + kStepX, from.y + kStepY, from.width, from.height};
    EXPECT_TRUE(held) << "held after " << 1 + kHeldSteps << " steps, the window stands at " << Describe(Place());
    EXPECT_GE(reached, kHeldSteps / 2) << "the window came to the pointer's place after " << reached << " of "
                                       << kHeldSteps << " steps outside it";
    EXPECT_TRUE(SteadyWay(places, second, kHeldSteps * kStepX, kHeldSteps * kStepY));
    ASSERT_FALSE(HasFailure());
    x.MovePointerByThenButton(kStepX, kStepY, 1, false);
    const int steps = 2 + kHeldSteps;
    EXPECT_TRUE(WaitForPlace(after(steps))) << "the release after " << steps << " steps left the window at "
                                            << Describe(Place());
    const XWindowGeometry placed = Place();
    ExpectTitleButtonDrawn(ScreenAtRest(placed, "1_released"), placed, "1_released");
    GearOpensSettings(placed, "2_gear");
    EXPECT_TRUE(Alive("the gear's click"));
    CloseIfRunning();
}

// Another program's window takes the focus in the middle of the band's drag and the button is let go over it: once
// the focus is given back, one click on the gear opens the settings.
TEST_F(WindowFrame, TheOwnMoveEndsAtALossOfFocusAndTheNextClickActs) {
    const XWindowGeometry from = WindowAtLogin();
    ASSERT_FALSE(HasFailure());
    x.MovePointer(from.x + 200, from.y + 12);
    x.Button(1, true);
    x.MovePointerInSteps(5, 10, 6, 50);
    ASSERT_TRUE(WaitForPlace([&](const XWindowGeometry& g) { return g.x == from.x + 50 && g.y == from.y + 30; }))
        << "the band's drag by 50, 30 left the window at " << Describe(Place());
    // The other program's window, where the next five steps take the pointer, clear of the title bar's buttons.
    const auto [px, py] = x.PointerPosition().value_or(std::pair{0, 0});
    const unsigned long other = x.OpenFocusedWindow({px - 50, py - 20, 200, 100});
    ASSERT_NE(other, 0u) << "the other program's window did not open";
    // The program hears of the loss of focus; the pointer goes on for half a second and is let go over the other
    // window.
    WaitForInputRead();
    x.MovePointerInSteps(5, 10, 6, 100);
    x.Button(1, false);
    WaitForInputRead();
    x.CloseOtherWindow(other);
    x.Focus(window());
    WaitForInputRead();
    ASSERT_TRUE(WaitForPlace([](const XWindowGeometry&) { return true; }));
    const XWindowGeometry placed = Place();
    ExpectTitleButtonDrawn(ScreenAtRest(placed, "1_focus_back"), placed, "1_focus_back");
    GearOpensSettings(placed, "2_gear");
    EXPECT_TRUE(Alive("the gear's click"));
    CloseIfRunning();
}

// Under the window manager, a resize to 300 x 200 asked as a user's resize of the window's frame: the manager
// leaves the window at the least size it was given, 640 x 480, where the picture shows scaled and its gear opens
// the settings.
TEST_F(WindowFrameManaged, AResizeBelowTheLeastSizeStopsAt640By480) {
    const Picture picture = SmallAsked({kSmall.x, kSmall.y, 300, 200}, "1_asked_300x200");
    ASSERT_FALSE(HasFailure());
    GearOpensSettings(picture, "2_gear");
    EXPECT_TRUE(Alive("the gear's click"));
    CloseIfRunning();
}

// config.ini's size larger than the 1280 x 1024 display, or impossible: the start corrects it to 1024 x 768, and
// so does every switch into full screen after it, started in a window or full screen.
TEST_F(WindowFrame, ATooLargeSizeStartedInAWindowStaysCheckedInFullScreen) {
    CheckedSizeHolds("width= 2560\r\nheight= 1600\r\n", Mode::Window);
}

TEST_F(WindowFrame, ATooLargeSizeStartedFullStaysCheckedInFullScreen) {
    CheckedSizeHolds("width= 2560\r\nheight= 1600\r\n", Mode::Full);
}

TEST_F(WindowFrame, AnImpossibleSizeStartedInAWindowStaysCheckedInFullScreen) {
    CheckedSizeHolds("width= -5\r\nheight= 99999\r\n", Mode::Window);
}

TEST_F(WindowFrame, AnImpossibleSizeStartedFullStaysCheckedInFullScreen) {
    CheckedSizeHolds("width= -5\r\nheight= 99999\r\n", Mode::Full);
}

// On a display of one mode (1920 x 1080), full screen at 1024 x 768: the settings dialog's list offers both sizes;
// the desktop's applied, and 1024 x 768 chosen from the list again and applied, full screen shows it scaled.
TEST_F(WindowFrame, OneModeDisplaysListOffersTheProgramsOwnSizeBesideIt) {
    const std::string video = "[Video]\r\nfullscreen= 1\r\nwidth= 1024\r\nheight= 768\r\n";
    ExpectFullScreenPicture(video);
    OfflineAtLogin(video, Mode::Full);
    ASSERT_FALSE(HasFailure());
    const XWindowGeometry screen = x.Screen();
    const Listed desktop = ApplyListed("1_desktop", screen.width, screen.height);
    EXPECT_GE(desktop.rows, 2) << "1_desktop: the resolution list offers " << desktop.rows
                               << " size(s), not 1024 x 768 beside the display's " << screen.width << " x " << screen.height
                               << ": see 1_desktop_row0_list.png";
    ASSERT_TRUE(desktop.applied) << "1_desktop: no row of the list applied the display's size: config.ini holds "
                                 << fullWidth_ << " x " << fullHeight_;
    if (!Judge(Mode::Full, "1_desktop", Gear())) return;
    const Listed own = ApplyListed("2_own", kWindowWidth, kWindowHeight);
    EXPECT_GE(own.rows, 2) << "2_own: with the display's size applied the resolution list offers " << own.rows
                           << " size(s): see 2_own_row0_list.png";
    ASSERT_TRUE(own.applied) << "2_own: no row of the list applied 1024 x 768 again: config.ini holds " << fullWidth_
                             << " x " << fullHeight_;
    Judge(Mode::Full, "2_own", Gear());
    CloseIfRunning();
}

}  // namespace
}  // namespace kv::test::window_frame
