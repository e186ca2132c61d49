// Full screen and the window on a display larger than the window (1280 x 1024), switched as a player switches
// them: Alt+Enter, the settings dialog's box and resolution, the window resized from outside, the window manager's
// maximise. Each start form (in a window, full screen without a size, with the config.ini a first start wrote) on
// a screen of its own (the login screen, the offline table, the lobby, a room), bare and under a window manager
// (openbox) that the check starts on its display.
//
// After every step the program still runs and its log holds no X protocol error. Full screen covers the screen,
// its picture scaled to fit and centred (Picture::FullScreen): what the layout anchors at the top right (the title
// bar's buttons) shows inside the screen's top-right corner, and a click where the picture shows a button acts on
// it. A window is 1024 x 768 with nothing drawn around it, and the same click acts. The steps' screens are
// written as <step>_<state>.png, what the click opened as <step>_<state>_clicked.png.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "QuillLib/net/MessageId.h"
#include "tests/client/program_x11/RoomUnderX.h"
#include "tests/support/net/GameServerScripts.h"
#include "tests/support/net/RoomMessages.h"

extern char** environ;

// A namespace of its own: the build compiles the checks' files together.
namespace kv::test::full_screen {
namespace {

using namespace std::chrono_literals;
using quill::MessageId;

constexpr int kWindowWidth = 1024, kWindowHeight = 768;
// The corner of the screen where full screen must show what the layout anchors at the top right.
constexpr int kCorner = 256;
// The title bar's last button, 68 pixels from the right and 34 high.
constexpr int kTitleButtonFromRight = 68, kTitleButtonHeight = 34;
// The settings dialog (427 x 547, centred): Apply (85 x 32 at (160, 496)); its video page from (30, 89) with the
// full-screen box at (259, 26) and the resolution list at (91, 1), 133 x 20.
constexpr int kSettingsWidth = 427, kSettingsHeight = 547;
constexpr int kApplyX = 160 + 42, kButtonsY = 496 + 16;
constexpr int kFullScreenBoxX = 30 + 259 + 8, kFullScreenBoxY = 89 + 26 + 8;
constexpr int kResolutionX = 30 + 91, kResolutionY = 89 + 1;
// The lobby's "Create New Game" (122 x 122 at (286, 450) of the room panel at (20, 40)) and its dialog (427 x 627)
// with Cancel (85 x 32 at (230, 590)).
constexpr int kCreateX = 20 + 286 + 61, kCreateY = 40 + 450 + 61;
constexpr int kCreateWidth = 427, kCreateHeight = 627;
constexpr int kCancelX = 230 + 42, kCancelY = 590 + 16;
// How long a switch may take to reach the X server on a loaded machine.
constexpr auto kSwitchLimit = 20s;

std::string Describe(const XWindowGeometry& g) {
    return std::to_string(g.x) + ", " + std::to_string(g.y) + " (" + std::to_string(g.width) + " x " +
           std::to_string(g.height) + ")";
}

bool SameGeometry(const XWindowGeometry& a, const XWindowGeometry& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// A window manager on the test's display, started by the check and ended with it.
class WindowManager {
public:
    WindowManager(const XTestInjector& x, const std::filesystem::path& log) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::string program = "openbox", noSession = "--sm-disable";
        char* argv[] = {program.data(), noSession.data(), nullptr};
        if (posix_spawnp(&pid_, "openbox", &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        for (const auto deadline = std::chrono::steady_clock::now() + 30s;
             pid_ > 0 && !x.WindowManagerAnnounced() && std::chrono::steady_clock::now() < deadline;)
            std::this_thread::sleep_for(50ms);
        announced_ = pid_ > 0 && x.WindowManagerAnnounced();
    }
    ~WindowManager() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    bool Announced() const { return announced_; }

private:
    pid_t pid_ = -1;
    bool announced_ = false;
};

class FullScreen : public RoomUnderX {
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
        const auto there = [&](const XWindowGeometry& g) {
            return mode == Mode::Full ? SameGeometry(g, screen) : g.width == kWindowWidth && g.height == kWindowHeight;
        };
        XWindowGeometry last{};
        auto since = Clock::now();
        for (const auto deadline = Clock::now() + kSwitchLimit; Running() && Clock::now() < deadline;) {
            const XWindowGeometry now = x.Geometry(window()).value_or(XWindowGeometry{});
            if (!SameGeometry(now, last) || !there(now)) since = Clock::now();
            last = now;
            if (Clock::now() - since >= 500ms) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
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
    // program draws), written as <name>.png.
    Screenshot ScreenAtRest(const Picture& picture, const std::string& name) {
        return WaitForScreenAtRest(folder() / (name + ".png"),
                                   {picture.Area(picture.width - 210, 0, 210, kTitleButtonHeight)},
                                   [&](const Screenshot& shot) { return TitleButtonShows(shot, picture); });
    }

    void ExpectTitleButtonDrawn(const Screenshot& shot, const Picture& picture, const std::string& name) {
        const ButtonPixels pixels = TitleButtonPixels(shot, picture);
        EXPECT_TRUE(TitleButtonShows(shot, picture))
            << name << ": the title bar's last button is not drawn at " << Describe(TitleButton(picture)) << " ("
            << pixels.face << " of its " << pixels.all << " pixels show the face, " << pixels.mark
            << " the mark): see " << name << ".png";
    }
    // Full screen: the window covers the screen, and the title bar's last button shows drawn inside the screen's
    // top-right corner.
    void ExpectFullScreen(const Screenshot& shot, const std::string& name) {
        const XWindowGeometry screen = x.Screen();
        const XWindowGeometry placed = x.Geometry(window()).value_or(XWindowGeometry{});
        EXPECT_TRUE(SameGeometry(placed, screen))
            << name << ": full screen's window stands at " << Describe(placed) << ", not over the whole screen "
            << Describe(screen) << ": see " << name << ".png";
        const Picture picture = PictureIn(Mode::Full);
        const XWindowGeometry button = TitleButton(picture);
        EXPECT_TRUE(button.x >= screen.width - kCorner && button.y + button.height <= kCorner)
            << name << ": the picture " << Describe(picture.Shown()) << " puts its top-right corner outside the screen's";
        ExpectTitleButtonDrawn(shot, picture, name);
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
        const int frame = Managed() ? 40 : 0;
        const int left = placed.x - frame, top = placed.y - frame, right = placed.x + placed.width + frame,
                  bottom = placed.y + placed.height + frame;
        int drawn = 0;
        for (int y = 0; y < shot.height; ++y) {
            for (int px = 0; px < shot.width; ++px) {
                const bool around = px < left || px >= right || y < top || y >= bottom;
                drawn += around && shot.At(px, y) != 0xFFFFFF ? 1 : 0;
            }
        }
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
    void SwitchSixTimes(Mode start, const ClickActs& clickActs) {
        Mode mode = start;
        if (!Judge(mode, "0_start", clickActs)) return;
        for (int step = 1; step <= 6; ++step) {
            AltEnter();
            mode = mode == Mode::Full ? Mode::Window : Mode::Full;
            if (!Judge(mode, std::to_string(step) + "_alt_enter", clickActs)) return;
        }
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
    Picture OfflineAtLogin(const std::string& video, Mode mode) {
        ExpectFullScreenPicture(video);
        std::ofstream(folder() / "config.ini", std::ios::binary) << video;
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

// The login screen with the config.ini a first start wrote: full screen shows the 1024 x 768 picture scaled.
TEST_F(FullScreen, ALoginScreenStartedAsTheFirstStartLeftItSwitchesSixTimes) {
    LoginScreenStartedAsTheFirstStartLeftItSwitchesSixTimes();
}

// The offline table started full screen without a size: full screen shows the desktop's 1280 x 1024.
TEST_F(FullScreen, AnOfflineTableStartedFullScreenWithoutASizeSwitchesSixTimes) {
    ExpectFullScreenPicture(FullScreenWithoutASize());
    std::ofstream(folder() / "config.ini", std::ios::binary) << FullScreenWithoutASize();
    OfflineTable();
    ASSERT_FALSE(HasFailure());
    SwitchSixTimes(Mode::Full, Gear());
    CloseIfRunning();
}

class FullScreenManaged : public FullScreen {
protected:
    void SetUp() override {
        FullScreen::SetUp();
        if (!HasFatalFailure()) StartWindowManager();
    }
};

// Under the window manager, the login screen with the config.ini a first start wrote: the start that showed its
// picture in the bottom-left corner of the screen.
TEST_F(FullScreenManaged, ALoginScreenStartedAsTheFirstStartLeftItSwitchesSixTimes) {
    LoginScreenStartedAsTheFirstStartLeftItSwitchesSixTimes();
}

// Under the window manager, the lobby started online with the [Video] section a first start wrote: reached
// through the scaled picture.
TEST_F(FullScreenManaged, ALobbyStartedAsTheFirstStartLeftItSwitchesSixTimes) {
    const std::string video = WrittenByAFirstStart();
    ASSERT_FALSE(HasFailure());
    ExpectFullScreenPicture(video);
    ASSERT_GT(StartOnline(video), 0);
    kvtest::InstallLobbyScript(server());
    WaitForWindow();
    ASSERT_TRUE(WaitForMode(Mode::Full)) << "the start's window stands at " << Describe(*x.Geometry(window()));
    const Picture picture = PictureIn(Mode::Full);
    ASSERT_TRUE(EnterFirstChannel(picture)) << ReadFile(folder() / "StartLog.log");
    const auto lobbyShown = [&](const Screenshot& shot) { return LobbyShown(shot, picture); };
    ASSERT_TRUE(lobbyShown(WaitForScreen(folder() / "lobby.png", lobbyShown)))
        << "the lobby does not show where full screen puts the scaled picture: see lobby.png";
    SwitchSixTimes(Mode::Full, [&](const Picture& p, const std::string& name) { CreateOpensItsDialog(p, name); });
    CloseIfRunning();
}

// Under the window manager, a room started in a window.
TEST_F(FullScreenManaged, ARoomStartedInAWindowSwitchesSixTimes) {
    JoinScriptedRoom(InAWindow());
    ASSERT_FALSE(HasFailure());
    SwitchSixTimes(Mode::Window, [&](const Picture& p, const std::string& name) { MenusCloseClosesIt(p, name); });
    CloseIfRunning();
}

// In a window on the login screen: the settings dialog's Full screen ticked and applied, unticked and applied;
// then in full screen from Alt+Enter, the first resolution of its list applied: full screen shows that size.
TEST_F(FullScreen, SettingsDialogSwitchesAndAppliesAResolution) {
    ExpectFullScreenPicture(InAWindow());
    Picture picture = OfflineAtLogin(InAWindow(), Mode::Window);
    ASSERT_FALSE(HasFailure());
    ApplyInSettings(picture, "1_ticked_settings", [&] { ClickInSettings(picture, kFullScreenBoxX, kFullScreenBoxY); });
    CloseSettingsIfShown(Mode::Full);
    if (!Judge(Mode::Full, "1_ticked", Gear())) return;
    picture = PictureIn(Mode::Full);
    ApplyInSettings(picture, "2_unticked_settings", [&] { ClickInSettings(picture, kFullScreenBoxX, kFullScreenBoxY); });
    CloseSettingsIfShown(Mode::Window);
    if (!Judge(Mode::Window, "2_unticked", Gear())) return;

    AltEnter();
    if (!Judge(Mode::Full, "3_alt_enter", Gear())) return;
    picture = PictureIn(Mode::Full);
    // The list opens below its box; its first row is the first resolution.
    ApplyInSettings(picture, "4_resolution_settings", [&] {
        ClickInSettings(picture, kResolutionX + 60, kResolutionY + 10);
        Capture(folder() / "4_resolution_list.png");
        ClickInSettings(picture, kResolutionX + 60, kResolutionY + 20 + 8);
    });
    std::this_thread::sleep_for(1s);
    // Apply writes config.ini: the size full screen shows from now on.
    ExpectFullScreenPicture(ReadFile(folder() / "config.ini"));
    const XWindowGeometry screen = x.Screen();
    EXPECT_TRUE(fullWidth_ == screen.width && fullHeight_ == screen.height)
        << "the list's first resolution, the display's own, was not applied: config.ini has " << fullWidth_ << " x "
        << fullHeight_ << ": see 4_resolution_list.png and 4_resolution_settings_set.png";
    CloseSettingsIfShown(Mode::Full);
    Judge(Mode::Full, "4_resolution", Gear());
    CloseIfRunning();
}

// In a window on the bare display, resized from outside to 1200 x 900 (and moved to stay on the screen): the picture is laid out for the new size,
// drawn 1:1 over the whole window, the title bar's button at its new top right takes the click. Alt+Enter then
// takes it to full screen.
TEST_F(FullScreen, AWindowResizedFromOutsideIsLaidOutAnew) {
    ExpectFullScreenPicture(InAWindow());
    OfflineAtLogin(InAWindow(), Mode::Window);
    ASSERT_FALSE(HasFailure());
    // Centred, so that the whole window stays on the screen.
    x.MoveResize(window(), {40, 62, 1200, 900});
    const auto resized = [&] {
        const auto g = x.Geometry(window());
        return g && g->width == 1200 && g->height == 900;
    };
    for (const auto deadline = Clock::now() + kSwitchLimit; !resized() && Clock::now() < deadline;)
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(resized()) << "the window was not resized: " << Describe(*x.Geometry(window()));
    ASSERT_TRUE(Alive("the resize"));
    const Picture picture = *x.Geometry(window());
    const Screenshot shot = ScreenAtRest(picture, "1_resized_window");
    ExpectWindow(shot, "1_resized_window", 1200, 900);
    GearOpensSettings(picture, "1_resized_window");
    ASSERT_TRUE(Alive("the click in the resized window"));
    AltEnter();
    Judge(Mode::Full, "2_alt_enter", Gear());
    CloseIfRunning();
}

// Under the window manager, a window maximised as a pager asks: the program goes full screen.
TEST_F(FullScreenManaged, MaximisedTheWindowGoesFullScreen) {
    ExpectFullScreenPicture(InAWindow());
    OfflineAtLogin(InAWindow(), Mode::Window);
    ASSERT_FALSE(HasFailure());
    if (!Judge(Mode::Window, "0_start", Gear())) return;
    x.RequestMaximise(window());
    if (!Judge(Mode::Full, "1_maximised", Gear())) return;
    AltEnter();
    Judge(Mode::Window, "2_alt_enter", Gear());
    CloseIfRunning();
}

class FullScreenKeys : public FullScreen {
protected:
    // The times the window left the place it had before the keys or came back to it, its geometry read every
    // 20 ms from the first key's press to two seconds after the last's release: the switches the keys made (a
    // switch may take the window through several places on its way, none of them the one it left).
    int SwitchesWhile(const std::function<void()>& keys) {
        const XWindowGeometry before = x.Geometry(window()).value_or(XWindowGeometry{});
        const auto atTheStart = [&] { return SameGeometry(x.Geometry(window()).value_or(XWindowGeometry{}), before); };
        int switches = 0;
        bool was = true;
        std::atomic<bool> done = false;
        std::thread player([&] {
            keys();
            done = true;
        });
        std::optional<Clock::time_point> until;
        while (!until || Clock::now() < *until) {
            if (done && !until) until = Clock::now() + 2s;
            const bool now = atTheStart();
            switches += now != was ? 1 : 0;
            was = now;
            std::this_thread::sleep_for(20ms);
        }
        player.join();
        return switches;
    }
    void AltEnterHeldSwitchesOnce() {
        ExpectFullScreenPicture(InAWindow());
        OfflineAtLogin(InAWindow(), Mode::Window);
        ASSERT_FALSE(HasFailure());
        x.SetAutoRepeat(300, 30);
        const int switches = SwitchesWhile([&] {
            x.Key("Alt_L", true);
            x.Key("Return", true);
            std::this_thread::sleep_for(1200ms);
            x.Key("Return", false);
            x.Key("Alt_L", false);
        });
        EXPECT_EQ(switches, 1) << "Alt+Enter held 1.2 s switched the display " << switches << " times";
        Judge(Mode::Full, "1_held", Gear());
        CloseIfRunning();
    }
    // The picture of the room as the window now stands: full screen shows the room at the screen's size (the
    // size RoomUnderX starts it with).
    Picture RoomNow() { return x.Geometry(window()).value_or(XWindowGeometry{}); }
    // Under the server's notice, Return held past the auto-repeat's delay and rolled into Alt, five times: the
    // notice closes each time, the display stays as it was (Return's repeats under Alt are no Alt+Enter press),
    // and the next F1 opens the help.
    void ReturnRolledIntoAltUnderTheNotice() {
        JoinScriptedRoom();
        ASSERT_FALSE(HasFailure());
        x.SetAutoRepeat(300, 30);
        for (int round = 1; round <= 5; ++round) {
            const std::string name = "notice" + std::to_string(round);
            server().Send(kvtest::EmptyMessage(MessageId::ExitNotAllowed));
            Picture room = RoomNow();
            const auto noticeShown = [&](const Screenshot& shot) { return MessageBoxShown(shot, room); };
            ASSERT_TRUE(noticeShown(WaitForScreen(folder() / (name + ".png"), noticeShown))) << "see " << name << ".png";
            const int switches = SwitchesWhile([&] { RollIntoAlt("Return", 600ms); });
            ASSERT_TRUE(Alive(name));
            EXPECT_EQ(switches, 0) << name << ": Return's repeats under Alt switched the display " << switches
                                   << " times";
            room = RoomNow();
            const Screenshot closed = WaitForScreenAtRest(folder() / (name + "_closed.png"), {room.Shown()},
                                                          [&](const Screenshot& shot) { return !noticeShown(shot); });
            EXPECT_FALSE(noticeShown(closed)) << name << ": the notice stayed: see " << name << "_closed.png";
            ExpectHelpAtF1(room, name);
            ASSERT_TRUE(Alive(name + "'s F1"));
            ASSERT_FALSE(HasFailure());
        }
        CloseIfRunning();
    }
};

class FullScreenKeysManaged : public FullScreenKeys {
protected:
    void SetUp() override {
        FullScreenKeys::SetUp();
        if (!HasFatalFailure()) StartWindowManager();
    }
};

// With the auto-repeat on, Alt+Enter held 1.2 s in a window switches once, to full screen.
TEST_F(FullScreenKeys, AltEnterHeldSwitchesOnce) { AltEnterHeldSwitchesOnce(); }

TEST_F(FullScreenKeysManaged, AltEnterHeldSwitchesOnce) { AltEnterHeldSwitchesOnce(); }

TEST_F(FullScreenKeys, ReturnRolledIntoAltUnderTheNoticeLosesNoKey) { ReturnRolledIntoAltUnderTheNotice(); }

TEST_F(FullScreenKeysManaged, ReturnRolledIntoAltUnderTheNoticeLosesNoKey) { ReturnRolledIntoAltUnderTheNotice(); }

// Esc held over the game's result board in a window, Alt+Enter tapped meanwhile (to full screen) and Esc let go:
// the board closes as after a tap, and the next F1 opens the help.
TEST_F(FullScreenKeys, EscHeldOverTheResultBoardAcrossAltEnterClosesIt) {
    ExpectFullScreenPicture(InAWindow());
    const Picture windowed = PlayersTurn(InAWindow());
    ASSERT_FALSE(HasFailure());
    x.SetAutoRepeat(300, 30);
    server().Send(kvtest::GameEndMessage(u"Rival", 2, 3, kWon, 1));
    const auto boardUp = [&](const Picture& room, const Screenshot& shot) {
        return Faces(shot, room, (room.width - kBoardWidth) / 2, (room.height - kBoardHeight) / 2, kBoardWidth,
                     kBoardHeight) > 20000;
    };
    const Screenshot results = WaitForScreenAtRest(folder() / "results.png", {windowed.Shown()},
                                                   [&](const Screenshot& shot) { return boardUp(windowed, shot); });
    ASSERT_TRUE(boardUp(windowed, results)) << "the result board: see results.png";
    x.Key("Escape", true);
    std::this_thread::sleep_for(600ms);
    AltEnter();
    std::this_thread::sleep_for(300ms);
    x.Key("Escape", false);
    ASSERT_TRUE(WaitForMode(Mode::Full)) << "Alt+Enter over the board did not go full screen: the window stands at "
                                         << Describe(*x.Geometry(window()));
    ASSERT_TRUE(Alive("Alt+Enter over the board"));
    const Picture full = PictureIn(Mode::Full);
    // Esc's character opens the room's menu after the board, as after a tap; the menu closed, the board is gone.
    Screenshot after = CaptureAtRest(folder() / "after.png", {full.Shown()});
    if (RoomMenuFaces(after, full) > 20000) {
        CloseRoomMenu(full, "menu_closed");
        after = CaptureAtRest(folder() / "closed.png", {full.Shown()});
    }
    EXPECT_FALSE(boardUp(full, after)) << "the result board stayed up: see after.png and closed.png";
    ExpectHelpAtF1(full, "board");
    EXPECT_TRUE(Alive("F1"));
    CloseIfRunning();
}

}  // namespace
}  // namespace kv::test::full_screen
