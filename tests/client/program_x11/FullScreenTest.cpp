// Full screen and the window on a display larger than the window (1280 x 1024), switched as a player switches
// them: Alt+Enter, the settings dialog's box and resolution, the window resized from outside, the window manager's
// maximise. Each start form (in a window, full screen without a size, with the config.ini a first start wrote) on
// a screen of its own (the login screen, the offline table, the lobby, a room), bare and under a window manager
// (openbox) that the check starts on its display. Each step is judged as FullScreenUnderX
// judges full screen and the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "QuillLib/net/MessageId.h"
#include "tests/client/program_x11/FullScreenUnderX.h"
#include "tests/client/program_x11/UnderWindowManager.h"
#include "tests/support/net/GameServerScripts.h"
#include "tests/support/net/RoomMessages.h"
#include "tests/support/x11/BusyLoops.h"

// A namespace of its own: the build compiles the checks' files together.
namespace kv::test::full_screen {
namespace {

using quill::MessageId;
// The cases' suite name.
using FullScreen = FullScreenUnderX;

// The login screen with the config.ini a first start wrote: full screen shows the 1024 x 768 picture scaled.
TEST_F(FullScreen, ALoginScreenStartedAsTheFirstStartLeftItSwitchesSixTimes) {
    LoginScreenStartedAsTheFirstStartLeftItSwitchesSixTimes();
}

// The offline table started full screen without a size: the start shows the desktop's 1280 x 1024, and every
// later full screen the settings' 1024 x 768 scaled.
TEST_F(FullScreen, AnOfflineTableStartedFullScreenWithoutASizeSwitchesSixTimes) {
    ExpectFullScreenPicture(FullScreenWithoutASize());
    std::ofstream(folder() / "config.ini", std::ios::binary) << FullScreenWithoutASize();
    OfflineTable();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(Judge(Mode::Full, "0_start", Gear()));
    ExpectFullScreenPicture(InAWindow());
    SwitchOn(Mode::Full, 6, Gear());
    CloseIfRunning();
}

// A first start (no config.ini) on a 1920 x 1080 display: full screen at the desktop's size, and config.ini written
// with the settings' 1024 x 768 and a 60 Hz rate, which the virtual display does not report. Alt+Enter twice: full
// screen shows the settings' 1024 x 768 scaled to 1440 x 1080 at (240, 0), and a click where it shows the gear
// opens the settings.
TEST_F(FullScreen, AFirstStartShowsTheSettingsSizeInItsNextFullScreen) {
    ExpectFullScreenPicture(FullScreenWithoutASize());
    OfflineAtLogin("", Mode::Full);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(Judge(Mode::Full, "0_start", Gear()));
    ExpectFullScreenPicture(InAWindow());
    const XWindowGeometry shown = PictureIn(Mode::Full).Shown();
    ASSERT_TRUE(SameGeometry(shown, {240, 0, 1440, 1080})) << "the 1024 x 768 picture is judged at " << Describe(shown);
    SwitchOn(Mode::Full, 2, Gear());
    CloseIfRunning();
    const std::string config = ReadFile(folder() / "config.ini");
    EXPECT_NE(config.find("width= 1024\r\nheight= 768\r\n"), std::string::npos) << config;
    EXPECT_NE(config.find("refreshrate= 60\r\n"), std::string::npos) << config;
}

// A first start on a 1920 x 1080 display, on the login screen: only V-sync applied in the settings. Full screen then
// shows the settings' 1024 x 768 laid out for that size, not the desktop's layout cut off by the smaller picture.
TEST_F(FullScreen, VSyncAppliedAfterAFirstStartLaysTheSettingsSizeOut) {
    ExpectFullScreenPicture(FullScreenWithoutASize());
    const Picture start = OfflineAtLogin("", Mode::Full);
    ASSERT_FALSE(HasFailure());
    ApplyOneOptionOfAFirstStart(start, kVsyncX, kVsyncY);
    const std::string config = ReadFile(folder() / "config.ini");
    EXPECT_NE(config.find("vsync= 1\r\n"), std::string::npos) << config;
}

// The same on the offline table, with only the image quality applied (low).
TEST_F(FullScreen, TextureQualityAppliedAfterAFirstStartLaysTheSettingsSizeOut) {
    ExpectFullScreenPicture(FullScreenWithoutASize());
    const Picture start = OfflineTable();
    ASSERT_FALSE(HasFailure());
    ApplyOneOptionOfAFirstStart(start, kLowQualityX, kLowQualityY);
    const std::string config = ReadFile(folder() / "config.ini");
    EXPECT_NE(config.find("texturedetail= 2\r\n"), std::string::npos) << config;
}

using FullScreenManaged = UnderWindowManager<FullScreen>;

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
// then in full screen from Alt+Enter, the display's own resolution chosen from its list and applied: full screen
// shows that size.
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
    // The list opens below its box, its rows 19 pixels apart: the program's own 1024 x 768 first, then the display's
    // one mode.
    ApplyInSettings(picture, "4_resolution_settings", [&] {
        ClickInSettings(picture, kResolutionX + 60, kResolutionY + 10);
        Capture(folder() / "4_resolution_list.png");
        ClickInSettings(picture, kResolutionX + 60, kResolutionY + 20 + 19 + 8);
    });
    // Apply writes config.ini, when the program comes to it: the size full screen shows from now on.
    const XWindowGeometry screen = x.Screen();
    WaitInProgramTime(kSwitchLimit, [&] {
        ExpectFullScreenPicture(ReadFile(folder() / "config.ini"));
        return fullWidth_ == screen.width && fullHeight_ == screen.height;
    });
    EXPECT_TRUE(fullWidth_ == screen.width && fullHeight_ == screen.height)
        << "the list's second resolution, the display's own, was not applied: config.ini has " << fullWidth_ << " x "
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

class FullScreenSwitches : public FullScreen {
protected:
    // How soon a switch must show its picture once the window stands in its new place.
    static constexpr auto kShownLimit = 5s;

    // The picture of the mode drawn whole: its title bar's last button where the picture puts it, and around it
    // full screen's black, or the display as the server leaves it around a window.
    bool ShowsWhole(Mode mode, const Screenshot& shot) {
        const Picture picture = PictureIn(mode);
        if (!TitleButtonShows(shot, picture)) return false;
        if (mode == Mode::Full) return CountAround(shot, picture.Shown(), 1, [](uint32_t rgb) { return rgb != 0; }) == 0;
        return CountAround(shot, picture.Shown(), 0, [](uint32_t rgb) { return rgb != 0xFFFFFF; }) == 0;
    }
    // Alt+Enter on a busy machine: once the window stands in the mode's place, the mode's picture shows within
    // kShownLimit, written as <name>.png.
    void SwitchesAtOnceWhileBusy(Mode mode, const std::string& name) {
        const BusyLoops busy;
        AltEnter();
        WaitForInputRead();
        ASSERT_TRUE(WaitForMode(mode)) << name << ": the window stands at " << Describe(*x.Geometry(window()));
        const Screenshot shot = WaitForScreen(folder() / (name + ".png"), [&](const Screenshot& s) {
            return ShowsWhole(mode, s);
        }, kShownLimit);
        EXPECT_TRUE(ShowsWhole(mode, shot)) << name << ": the window stood in its new place " << kShownLimit.count()
                                            << " s without showing its picture whole: see " << name << ".png";
    }
    // The login screen's moving table, below the title bar and above the buttons at the bottom.
    static XWindowGeometry DemoTable(const Picture& picture) { return picture.Area(0, 120, 700, 400); }
    bool DemoMoves(const Picture& picture, const Screenshot& from, const Screenshot& to) {
        const XWindowGeometry demo = DemoTable(picture);
        return DifferingPixels(from, to, demo.x, demo.y, demo.x + demo.width, demo.y + demo.height) > 0;
    }
};

// In a window on the bare display, the room at rest: Alt+Enter while every processor is busy shows the room scaled
// over the screen as soon as the window covers it, not the window's last picture in its corner while the device
// makes its textures again; Alt+Enter back shows the window's picture as soon as it stands in its place.
TEST_F(FullScreenSwitches, ASwitchOnABusyMachineShowsTheStillRoomWholeAtOnce) {
    ExpectFullScreenPicture(InAWindow());
    JoinScriptedRoom(InAWindow());
    ASSERT_FALSE(HasFailure());
    ScreenAtRest(PictureIn(Mode::Window), "0_window");
    SwitchesAtOnceWhileBusy(Mode::Full, "1_full_screen");
    ASSERT_TRUE(Alive("the switch to full screen"));
    SwitchesAtOnceWhileBusy(Mode::Window, "2_window");
    ASSERT_TRUE(Alive("the switch back"));
    Judge(Mode::Window, "3_window", [&](const Picture& p, const std::string& step) { MenusCloseClosesIt(p, step); });
    CloseIfRunning();
}

// Full screen on the bare display, the login screen's table moving: another program's window takes the focus for
// a moment and goes. The program stops its frames, as an inactive full-screen program does, and no window manager
// gives the focus back: one click on the picture does, the table moves again, and the place the other window left
// shows the picture again.
TEST_F(FullScreenSwitches, FullScreenThatLostTheFocusMovesAgainAfterAClick) {
    const std::string video = "[Video]\r\nfullscreen= 1\r\nwidth= 1024\r\nheight= 768\r\n";
    ExpectFullScreenPicture(video);
    const Picture picture = OfflineAtLogin(video, Mode::Full);
    ASSERT_FALSE(HasFailure());
    const Screenshot first = Capture(folder() / "0_full_screen.png");
    ASSERT_TRUE(DemoMoves(picture, first, WaitForScreen(folder() / "0_moving.png", [&](const Screenshot& s) {
        return DemoMoves(picture, first, s);
    }))) << "the login screen's table does not move: see 0_full_screen.png and 0_moving.png";

    const XWindowGeometry otherPlace{1000, 900, 200, 100};
    const unsigned long other = x.OpenFocusedWindow(otherPlace);
    ASSERT_NE(other, 0u);
    ASSERT_EQ(x.FocusedWindow(), other) << "the other program's window did not take the focus";
    WaitForInputRead();
    std::this_thread::sleep_for(1s);
    x.CloseOtherWindow(other);
    const Screenshot still = CaptureAtRest(folder() / "1_focus_lost.png", {DemoTable(picture)});
    ASSERT_TRUE(Alive("the focus's loss"));

    Click(picture.X(512), picture.Y(300));
    const Screenshot moving = WaitForScreen(folder() / "2_clicked.png", [&](const Screenshot& s) {
        return DemoMoves(picture, still, s);
    });
    EXPECT_TRUE(DemoMoves(picture, still, moving))
        << "the click on the program's window left its picture still: see 1_focus_lost.png and 2_clicked.png";
    EXPECT_EQ(x.FocusedWindow(), window()) << "the click gave the program's window no focus";
    // The other program's white window left no hole in the moving picture.
    const auto filled = [&](const Screenshot& s) {
        const auto white = [](uint32_t rgb) { return rgb == 0xFFFFFF; };
        const XWindowGeometry& o = otherPlace;
        return Count(s, o.x, o.y, o.x + o.width, o.y + o.height, white) < o.width * o.height / 100;
    };
    EXPECT_TRUE(filled(WaitForScreen(folder() / "3_uncovered.png", filled)))
        << "the picture still shows the other program's window where it stood: see 3_uncovered.png";
    EXPECT_TRUE(Alive("the click"));
    CloseIfRunning();
}

// Full screen on the bare display, resized by another program soon after Alt+Enter: the window covers the screen
// again, its picture scaled over it, and the gear opens the settings.
TEST_F(FullScreen, AFullScreenWindowResizedFromOutsideCoversTheScreenAgain) {
    ExpectFullScreenPicture(InAWindow());
    OfflineAtLogin(InAWindow(), Mode::Window);
    ASSERT_FALSE(HasFailure());
    AltEnter();
    ASSERT_TRUE(WaitForMode(Mode::Full)) << "Alt+Enter showed no full screen";
    x.MoveResize(window(), {0, 0, 1116, 888});
    Judge(Mode::Full, "1_resized_from_outside", Gear());
    CloseIfRunning();
}

class FullScreenKeys : public FullScreen {
protected:
    // The times the window left the place it had before the keys or came back to it, its geometry read every
    // 20 ms while the keys are given, then every 100 ms until the program read them all and two seconds of its time
    // after (WaitInProgramTime: a loaded program reads the keys and switches late, and a switch's device reset
    // leaves its input unread): the switches the keys made (a switch may take the window through several
    // places on its way, none of them the one it left).
    int SwitchesWhile(const std::function<void()>& keys) {
        const XWindowGeometry before = x.Geometry(window()).value_or(XWindowGeometry{});
        int switches = 0;
        bool was = true;
        const auto look = [&] {
            const bool now = SameGeometry(x.Geometry(window()).value_or(XWindowGeometry{}), before);
            switches += now != was ? 1 : 0;
            was = now;
        };
        std::atomic<bool> done = false;
        std::thread player([&] {
            keys();
            done = true;
        });
        while (!done) {
            look();
            std::this_thread::sleep_for(20ms);
        }
        player.join();
        // The answer to a ping sent now comes once the program read every key before it.
        const long read = x.SendPing(window());
        WaitInProgramTime(20s, [&] {
            look();
            return x.PingAnswered(read);
        });
        WaitInProgramTime(2s, [&] {
            look();
            return false;
        });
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

using FullScreenKeysManaged = UnderWindowManager<FullScreenKeys>;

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
