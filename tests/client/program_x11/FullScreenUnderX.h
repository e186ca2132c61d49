#pragma once
// The real program switched between full screen and the window on a display larger than the window, bare or
// under a window manager that the check starts on its display, and each state judged on the screen's pixels.
//
// After every step the program still runs and its log holds no X protocol error. Full screen covers the screen,
// its picture scaled to fit and centred (Picture::FullScreen) with black around it: what the layout anchors at
// the top right (the title bar's buttons) shows inside the screen's top-right corner, and a click where the
// picture shows a button acts on it. A window is 1024 x 768 (or the size a step gave it) with nothing drawn
// around it, and the same click acts. The steps' screens are written as <step>_<state>.png, what the click opened
// as <step>_<state>_clicked.png.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "tests/client/program_x11/RoomUnderX.h"
#include "tests/client/program_x11/WindowManager.h"

namespace kv::test::full_screen {

using namespace std::chrono_literals;

inline constexpr int kWindowWidth = 1024, kWindowHeight = 768;
// The corner of the screen where full screen must show what the layout anchors at the top right.
inline constexpr int kCorner = 256;
// The title bar's last button, 68 pixels from the right and 34 high.
inline constexpr int kTitleButtonFromRight = 68, kTitleButtonHeight = 34;
// The settings dialog (427 x 547, centred): Apply (85 x 32 at (160, 496)); its video page from (30, 89) with the
// full-screen box at (259, 26) and the resolution list at (91, 1), 133 x 20.
inline constexpr int kSettingsWidth = 427, kSettingsHeight = 547;
inline constexpr int kApplyX = 160 + 42, kButtonsY = 496 + 16;
inline constexpr int kFullScreenBoxX = 30 + 259 + 8, kFullScreenBoxY = 89 + 26 + 8;
inline constexpr int kResolutionX = 30 + 91, kResolutionY = 89 + 1;
// On the video page: the V-sync box (31 x 18 at (349, 26)) and the low image quality's (at (220, 158)).
inline constexpr int kVsyncX = 30 + 349 + 15, kVsyncY = 89 + 26 + 9;
inline constexpr int kLowQualityX = 30 + 220 + 15, kLowQualityY = 89 + 158 + 9;
// The lobby's "Create New Game" (122 x 122 at (286, 450) of the room panel at (20, 40)) and its dialog (427 x 627)
// with Cancel (85 x 32 at (230, 590)).
inline constexpr int kCreateX = 20 + 286 + 61, kCreateY = 40 + 450 + 61;
inline constexpr int kCreateWidth = 427, kCreateHeight = 627;
inline constexpr int kCancelX = 230 + 42, kCancelY = 590 + 16;
// How long a switch may take to reach the X server on a loaded machine, in the program's time.
inline constexpr auto kSwitchLimit = 20s;

inline std::string Describe(const XWindowGeometry& g) {
    return std::to_string(g.x) + ", " + std::to_string(g.y) + " (" + std::to_string(g.width) + " x " +
           std::to_string(g.height) + ")";
}

inline bool SameGeometry(const XWindowGeometry& a, const XWindowGeometry& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

class FullScreenUnderX : public RoomUnderX {
protected:
    enum class Mode { Window, Full };
    // What a click where the picture shows a button must do, judged on the screen: the step's name for its PNGs.
    using ClickActs = std::function<void(const Picture&, const std::string&)>;

    void TearDown() override {
        RoomUnderX::TearDown();
        windowManager_.reset();
    }

    void StartWindowManager() {
        windowManager_.emplace(x, folder() / "openbox.log");
        ASSERT_TRUE(windowManager_->Announced()) << "openbox did not announce itself: see openbox.log";
    }
    bool Managed() const { return windowManager_.has_value(); }

    // config.ini's [Video] section for the three start forms.
    static std::string InAWindow() { return "[Video]\r\nfullscreen= 0\r\nwidth= 1024\r\nheight= 768\r\n"; }
    static std::string FullScreenWithoutASize() { return "[Video]\r\nfullscreen= 1\r\n"; }
    // Offline with no config.ini until the window shows, then closed: the [Video] section the first start wrote.
    std::string WrittenByAFirstStart() {
        std::filesystem::remove(folder() / "config.ini");
        EXPECT_GT(Start({"offline"}), 0);
        WaitForWindow();
        EXPECT_EQ(CloseAndWait(30s), 0) << ReadFile(folder() / "program.out");
        const std::string config = ReadFile(folder() / "config.ini");
        const size_t video = config.find("[Video]");
        EXPECT_NE(video, std::string::npos) << "the first start wrote no [Video]: " << config;
        if (video == std::string::npos) return {};
        const size_t next = config.find('[', video + 1);
        return config.substr(video, next == std::string::npos ? std::string::npos : next - video);
    }
    // The picture full screen shows for the [Video] section: its own size, the desktop's without one.
    void ExpectFullScreenPicture(const std::string& video) {
        const auto number = [&](const std::string& key) {
            const size_t at = video.find(key + "=");
            return at == std::string::npos ? 0 : std::atoi(video.c_str() + at + key.size() + 1);
        };
        const XWindowGeometry screen = x.Screen();
        fullWidth_ = number("width") > 0 ? number("width") : screen.width;
        fullHeight_ = number("height") > 0 ? number("height") : screen.height;
    }

    // The picture in the mode it should be in, the window's place read from the X server.
    Picture PictureIn(Mode mode) {
        if (mode == Mode::Full) return Picture::FullScreen(x.Screen(), fullWidth_, fullHeight_);
        return x.Geometry(window()).value_or(XWindowGeometry{});
    }
    // Waits for the window to be as the mode has it, covering the screen or 1024 x 768 within it, and to stay
    // in place for half a second: a switch may resize the window and then move it.
    bool WaitForMode(Mode mode) {
        const XWindowGeometry screen = x.Screen();
        return WaitForPlace([&](const XWindowGeometry& g) {
            return mode == Mode::Full ? SameGeometry(g, screen) : g.width == kWindowWidth && g.height == kWindowHeight;
        });
    }
    // Waits for the window to stand where there() holds, unmoved for half a second, within kSwitchLimit of the
    // program's time: a switch asked while the program still resets its device for the one before comes after it.
    bool WaitForPlace(const std::function<bool(const XWindowGeometry&)>& there) {
        XWindowGeometry last{};
        auto since = Clock::now();
        bool placed = false;
        WaitInProgramTime(kSwitchLimit, [&] {
            const XWindowGeometry now = x.Geometry(window()).value_or(XWindowGeometry{});
            if (!SameGeometry(now, last) || !there(now)) since = Clock::now();
            last = now;
            placed = Clock::now() - since >= 500ms;
            return placed || !Running();
        });
        return placed && Running();
    }

    // The program still runs, has not crashed (a crash leaves its dump and shows a box while the process lives
    // on) and its log holds no X protocol error.
    ::testing::AssertionResult Alive(const std::string& step) {
        if (!Running())
            return ::testing::AssertionFailure()
                   << "the program ended at " << step << " (status " << WaitForExit(0s) << "): see program.out:\n"
                   << ReadFile(folder() / "program.out");
        if (std::filesystem::exists(folder() / "ErrorDump.dmp"))
            return ::testing::AssertionFailure() << "the program crashed at " << step
                                                 << ": see ErrorDump.dmp and program.out:\n"
                                                 << ReadFile(folder() / "program.out");
        if (Logged("X protocol error") > 0)
            return ::testing::AssertionFailure() << "StartLog.log has an X protocol error after " << step;
        return ::testing::AssertionSuccess();
    }

    // The title bar's last button, as the picture shows it on the screen.
    static XWindowGeometry TitleButton(const Picture& picture) {
        return picture.Area(picture.width - kTitleButtonFromRight, 0, kTitleButtonFromRight, kTitleButtonHeight);
    }
    // The title bar's last button where the picture shows it: the skin's slate face over most of it, its light
    // mark on the face. Neither the black around a picture, the white of a display that nothing drew on, nor
    // what a picture laid out for another size shows there looks so.
    struct ButtonPixels {
        int face = 0;
        int mark = 0;
        int all = 0;
    };
    static ButtonPixels TitleButtonPixels(const Screenshot& shot, const Picture& picture) {
        const XWindowGeometry b = TitleButton(picture);
        return {Count(shot, b.x, b.y, b.x + b.width, b.y + b.height, IsSlate),
                Count(shot, b.x, b.y, b.x + b.width, b.y + b.height, IsLight), b.width * b.height};
    }
    static bool TitleButtonShows(const Screenshot& shot, const Picture& picture) {
        const ButtonPixels pixels = TitleButtonPixels(shot, picture);
        return pixels.face > pixels.all / 2 && pixels.mark > pixels.all / 20;
    }
    // The screen once the picture's title bar shows at rest (a switch reaches the screen with the next frames the
    // program draws), written as <name>.png. The bar's last two buttons are judged, not what lies between the
    // bar's buttons: a wide picture shows the login screen's moving scene there.
    Screenshot ScreenAtRest(const Picture& picture, const std::string& name) {
        return WaitForScreenAtRest(folder() / (name + ".png"),
                                   {picture.Area(picture.width - kTitleButtonFromRight, 0, kTitleButtonFromRight - 2,
                                                 kTitleButtonHeight)},
                                   [&](const Screenshot& shot) { return TitleButtonShows(shot, picture); });
    }

    void ExpectTitleButtonDrawn(const Screenshot& shot, const Picture& picture, const std::string& name) {
        const ButtonPixels pixels = TitleButtonPixels(shot, picture);
        EXPECT_TRUE(TitleButtonShows(shot, picture))
            << name << ": the title bar's last button is not drawn at " << Describe(TitleButton(picture)) << " ("
            << pixels.face << " of its " << pixels.all << " pixels show the face, " << pixels.mark
            << " the mark): see " << name << ".png";
    }
    // Full screen: the window covers the screen, the picture fills it along one side at least, the title bar's
    // last button shows drawn inside the picture's top-right corner, and the screen around the picture is black.
    void ExpectFullScreen(const Screenshot& shot, const std::string& name) {
        const XWindowGeometry screen = x.Screen();
        const XWindowGeometry placed = x.Geometry(window()).value_or(XWindowGeometry{});
        EXPECT_TRUE(SameGeometry(placed, screen))
            << name << ": full screen's window stands at " << Describe(placed) << ", not over the whole screen "
            << Describe(screen) << ": see " << name << ".png";
        const Picture picture = PictureIn(Mode::Full);
        const XWindowGeometry button = TitleButton(picture), shown = picture.Shown();
        EXPECT_TRUE((shown.width == screen.width || shown.height == screen.height) &&
                    button.x >= shown.x + shown.width - kCorner && button.y + button.height <= shown.y + kCorner)
            << name << ": the picture " << Describe(shown) << " does not fill the screen " << Describe(screen)
            << " with its top-right corner in the picture's";
        ExpectTitleButtonDrawn(shot, picture, name);
        // The picture's edges may blend into the black by a pixel.
        const int drawn = CountAround(shot, picture.Shown(), 1, [](uint32_t rgb) { return rgb != 0; });
        EXPECT_EQ(drawn, 0) << name << ": " << drawn << " pixels around the picture at " << Describe(picture.Shown())
                            << " are not black: see " << name << ".png";
    }
    // The pixels of the screen that pass the test, outside the rectangle grown by the margin on every side.
    static int CountAround(const Screenshot& shot, const XWindowGeometry& r, int margin,
                           const std::function<bool(uint32_t)>& test) {
        const int left = r.x - margin, top = r.y - margin, right = r.x + r.width + margin,
                  bottom = r.y + r.height + margin;
        int count = 0;
        for (int y = 0; y < shot.height; ++y) {
            for (int px = 0; px < shot.width; ++px) {
                const bool around = px < left || px >= right || y < top || y >= bottom;
                count += around && test(shot.At(px, y)) ? 1 : 0;
            }
        }
        return count;
    }
    // A window: 1024 x 768 (or the size given), and the display around it as the server leaves it (white), but for
    // a window manager's frame.
    void ExpectWindow(const Screenshot& shot, const std::string& name, int width = kWindowWidth,
                      int height = kWindowHeight) {
        const XWindowGeometry placed = x.Geometry(window()).value_or(XWindowGeometry{});
        EXPECT_TRUE(placed.width == width && placed.height == height)
            << name << ": the window is " << Describe(placed) << ", not " << width << " x " << height << ": see "
            << name << ".png";
        ExpectTitleButtonDrawn(shot, placed, name);
        // On the bare display the window comes back where it was: the first window state's place.
        if (!Managed() && !windowPlace_) windowPlace_ = placed;
        if (!Managed()) {
            EXPECT_TRUE(placed.x == windowPlace_->x && placed.y == windowPlace_->y)
                << name << ": the window came back at " << Describe(placed) << ", not where it was, "
                << Describe(*windowPlace_) << ": see " << name << ".png";
        }
        const int drawn = CountAround(shot, placed, Managed() ? 40 : 0, [](uint32_t rgb) { return rgb != 0xFFFFFF; });
        EXPECT_EQ(drawn, 0) << name << ": " << drawn << " pixels drawn around the window at " << Describe(placed)
                            << ": see " << name << ".png";
    }

    // The state the step left judged: the program lives, the window is as the mode has it, the picture shows,
    // and the click acts. False when the check failed: the steps after a failed one would only wait for what
    // does not come.
    bool Judge(Mode mode, const std::string& step, const ClickActs& clickActs) {
        const std::string name = step + (mode == Mode::Full ? "_full_screen" : "_window");
        if (!WaitForMode(mode))
            ADD_FAILURE() << name << ": the window never became " << (mode == Mode::Full ? "full screen" : "a window")
                          << "; it stands at " << Describe(x.Geometry(window()).value_or(XWindowGeometry{}));
        const ::testing::AssertionResult alive = Alive(name);
        EXPECT_TRUE(alive);
        if (!alive) return false;
        const Picture picture = PictureIn(mode);
        const Screenshot shot = ScreenAtRest(picture, name);
        if (mode == Mode::Full) {
            ExpectFullScreen(shot, name);
        } else {
            ExpectWindow(shot, name);
        }
        if (!HasFailure()) clickActs(picture, name);
        EXPECT_TRUE(Alive(name + "'s click"));
        return !HasFailure();
    }
    // The program, when it still runs, closed as the window manager closes it: it ends well.
    void CloseIfRunning() {
        if (Running()) {
            EXPECT_EQ(CloseAndWait(30s), 0) << ReadFile(folder() / "program.out");
        }
    }
    // Alt+Enter tapped.
    void AltEnter() {
        x.Key("Alt_L", true);
        PressKey("Return");
        x.Key("Alt_L", false);
    }
    // The start judged, then Alt+Enter six times, each state judged.
    void SwitchSixTimes(Mode start, const ClickActs& clickActs) { Switch(start, 6, clickActs); }
    // The start judged, then Alt+Enter the times given, each state judged; whether every state was as judged.
    bool Switch(Mode start, int times, const ClickActs& clickActs) {
        return Judge(start, "0_start", clickActs) && SwitchOn(start, times, clickActs);
    }
    // From the mode shown, Alt+Enter the times given, each state judged.
    bool SwitchOn(Mode shown, int times, const ClickActs& clickActs) {
        Mode mode = shown;
        for (int step = 1; step <= times; ++step) {
            AltEnter();
            mode = mode == Mode::Full ? Mode::Window : Mode::Full;
            if (!Judge(mode, std::to_string(step) + "_alt_enter", clickActs)) return false;
        }
        return true;
    }

    // The picture's title bar's settings button (its last) opens the settings dialog; Esc closes it.
    void GearOpensSettings(const Picture& picture, const std::string& name) {
        Click(picture.X(picture.width - kTitleButtonFromRight + 16), picture.Y(17));
        ExpectSettingsShown(picture, name + "_clicked");
        PressKey("Escape");
        ExpectSettingsClosed(picture, name + "_closed");
    }
    bool SettingsShown(const Screenshot& shot, const Picture& picture) {
        return DialogShown(shot, picture, kSettingsWidth, kSettingsHeight);
    }
    Screenshot ExpectSettingsShown(const Picture& picture, const std::string& name) {
        const Screenshot shot = WaitForScreen(folder() / (name + ".png"), [&](const Screenshot& s) {
            return SettingsShown(s, picture);
        });
        EXPECT_TRUE(SettingsShown(shot, picture))
            << name << ": the click on the title bar's settings button opened no settings dialog: see " << name
            << ".png";
        return shot;
    }
    void ExpectSettingsClosed(const Picture& picture, const std::string& name) {
        const Screenshot shot = WaitForScreen(folder() / (name + ".png"), [&](const Screenshot& s) {
            return !SettingsShown(s, picture);
        });
        EXPECT_FALSE(SettingsShown(shot, picture)) << name << ": the settings dialog stayed: see " << name << ".png";
    }
    // The lobby's Create New Game opens the creation dialog; its Cancel closes it.
    void CreateOpensItsDialog(const Picture& picture, const std::string& name) {
        const auto shown = [&](const Screenshot& s) { return DialogShown(s, picture, kCreateWidth, kCreateHeight); };
        Click(picture.X(kCreateX), picture.Y(kCreateY));
        const Screenshot dialog = WaitForScreen(folder() / (name + "_clicked.png"), shown);
        EXPECT_TRUE(shown(dialog)) << name << ": Create New Game opened no dialog: see " << name << "_clicked.png";
        Click(picture.X((picture.width - kCreateWidth) / 2 + kCancelX),
              picture.Y((picture.height - kCreateHeight) / 2 + kCancelY));
        const Screenshot closed = WaitForScreen(folder() / (name + "_closed.png"), [&](const Screenshot& s) {
            return !shown(s);
        });
        EXPECT_FALSE(shown(closed)) << name << ": the creation dialog's Cancel left it: see " << name << "_closed.png";
    }
    // Esc opens the room's menu; a click on its Close closes it.
    void MenusCloseClosesIt(const Picture& picture, const std::string& name) {
        PressKey("Escape");
        WaitForRoomMenu(picture, name + "_menu");
        const int menuX = (picture.width - kMenuWidth) / 2, menuY = (picture.height - kMenuHeight) / 2;
        Click(picture.X(menuX + 50 + 43), picture.Y(menuY + 70 + 4 * 23 + 10));
        const Screenshot closed = WaitForScreen(folder() / (name + "_clicked.png"), [&](const Screenshot& shot) {
            return RoomMenuFaces(shot, picture) < 5000;
        });
        EXPECT_LT(RoomMenuFaces(closed, picture), 5000)
            << name << ": the click on the menu's Close left the menu: see " << name << "_clicked.png";
        if (RoomMenuFaces(closed, picture) >= 5000) PressKey("Escape");
    }

    // The settings dialog opened with the title bar's button, set (change clicks what is to change in it) and
    // applied; the dialog closed when it stays open after Apply. name.png shows the dialog before Apply.
    void ApplyInSettings(const Picture& picture, const std::string& name, const std::function<void()>& change) {
        Click(picture.X(picture.width - kTitleButtonFromRight + 16), picture.Y(17));
        ExpectSettingsShown(picture, name);
        change();
        Capture(folder() / (name + "_set.png"));
        Click(picture.X((picture.width - kSettingsWidth) / 2 + kApplyX),
              picture.Y((picture.height - kSettingsHeight) / 2 + kButtonsY));
    }
    // A first start's full screen, at the desktop's size with the settings at 1024 x 768: the settings opened by the
    // gear, one option clicked at (x0, y0) of the dialog and applied. Full screen shows the settings' size laid out
    // for it: its title bar's buttons in the scaled picture's top-right corner, and its gear opens the settings.
    void ApplyOneOptionOfAFirstStart(const Picture& start, int x0, int y0) {
        ApplyInSettings(start, "1_settings", [&] { ClickInSettings(start, x0, y0); });
        ExpectFullScreenPicture(InAWindow());
        Judge(Mode::Full, "1_applied", Gear());
        CloseIfRunning();
    }
    // A click at the settings dialog's point (in the dialog's own coordinates).
    void ClickInSettings(const Picture& picture, int x0, int y0) {
        Click(picture.X((picture.width - kSettingsWidth) / 2 + x0), picture.Y((picture.height - kSettingsHeight) / 2 + y0));
        std::this_thread::sleep_for(300ms);
    }
    // Once a switch made by the dialog is done: the dialog closed with Esc where it still shows.
    void CloseSettingsIfShown(Mode mode) {
        if (!WaitForMode(mode)) return;
        const Picture picture = PictureIn(mode);
        if (SettingsShown(ScreenAtRest(picture, "applied"), picture)) PressKey("Escape");
    }

    // Offline, the intro skipped, at the login screen (its Offline button shows): the picture of the mode.
    // Full screen's picture is set before (ExpectFullScreenPicture). No [Video] section: a first start, without
    // config.ini.
    Picture OfflineAtLogin(const std::string& video, Mode mode) {
        if (!video.empty()) std::ofstream(folder() / "config.ini", std::ios::binary) << video;
        EXPECT_GT(Start({"offline"}), 0);
        WaitForWindow();
        if (HasFailure()) return {};
        EXPECT_TRUE(WaitForMode(mode)) << "the start's window stands at " << Describe(*x.Geometry(window()));
        if (HasFailure()) return {};
        if (mode == Mode::Window && !Managed()) {
            const XWindowGeometry placed = *x.Geometry(window()), screen = x.Screen();
            EXPECT_TRUE(placed.x == (screen.width - kWindowWidth) / 2 && placed.y == (screen.height - kWindowHeight) / 2)
                << "a start in a window stands at " << Describe(placed) << ", not in the middle of the screen";
        }
        const Picture picture = PictureIn(mode);
        SkipIntro(picture);
        WaitForScreen(folder() / "login.png", [&](const Screenshot& shot) {
            return shot.At(picture.X(picture.width - 210 + 57), picture.Y(20)) != 0;
        });
        return picture;
    }

    // The title bar's settings button as the click that must act.
    ClickActs Gear() {
        return [this](const Picture& picture, const std::string& name) { GearOpensSettings(picture, name); };
    }
    void LoginScreenStartedAsTheFirstStartLeftItSwitchesSixTimes() {
        const std::string video = WrittenByAFirstStart();
        ASSERT_FALSE(HasFailure());
        ExpectFullScreenPicture(video);
        OfflineAtLogin(video, Mode::Full);
        ASSERT_FALSE(HasFailure());
        SwitchSixTimes(Mode::Full, Gear());
        CloseIfRunning();
    }

    int fullWidth_ = kWindowWidth;
    int fullHeight_ = kWindowHeight;
    std::optional<WindowManager> windowManager_;
    // Where the window stood in its first state as a window; resized windows are judged apart.
    std::optional<XWindowGeometry> windowPlace_;
};

}  // namespace kv::test::full_screen
