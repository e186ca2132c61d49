// The main window procedure on a headless window with a recording owner: the windowed frame, routing to the
// scene, activation, sizing and the accelerator commands of the program's table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppTestWindow.h"
#include "client/app/AppCursor.h"
#include "client/app/LauncherWindow.h"
#include "client/app/MainWindowProc.h"
#include "client/app/SystemKeyGuard.h"
#include "client/app/WindowFrameAreas.h"
#include "platform/window/MessageIds.h"
#include "platform/window/MessageParams.h"
#include "platform/window/VirtualKey.h"
#include "platform/window/Window.h"
#include "platform/window/headless/HeadlessWindowBackend.h"
#include "resources/ProgramResources.h"

namespace kestrovan {
namespace {

using platform::Message;
namespace Msg = platform::Msg;

class FakeHost : public MainWindowHost {
public:
    bool IsFullScreen() const override { return fullScreen; }
    bool IsRunning() const override { return running; }
    bool FramesRunning() const override { return framesRunning; }
    bool ResumeAllowed() const override { return resume; }
    bool DialogBoxModeWanted() const override { return false; }
    void SetDisplayState(uint32_t word) override { stateWord = word; }
    uint32_t GetDisplayState() const override { return stateWord; }
    void SetMousePoll(bool poll) override { mousePoll = poll; }
    void PauseGameThread() override { framesRunning = false; calls.push_back("Pause"); }
    void ResumeGameThread() override { framesRunning = true; calls.push_back("Resume"); }
    void ToggleFullScreen() override { fullScreen = !fullScreen; calls.push_back("ToggleFullScreen"); }
    void SaveScreenshot() override { calls.push_back("Screenshot"); }
    void PostQuit() override { calls.push_back("Quit"); }
    ScreenSize GetScreenSize() const override { return screen; }
    void SetScreenSize(ScreenSize size) override { screen = size; }
    void FollowOutsideResize() override { calls.push_back("FollowOutsideResize"); }
    void CoverScreen() override { calls.push_back("CoverScreen"); }
    void ShowLastFrame() override { calls.push_back("ShowLastFrame"); }
    platform::PixelRect GetWindowRect() const override { return windowRect; }
    void SetWindowRect(const platform::PixelRect& rect) override { windowRect = rect; }
    uint32_t CursorMode() const override { return cursorMode; }
    bool HandleSceneMessage(uint32_t id, platform::WParam, platform::LParam lParam) override {
        scene.push_back(Message{platform::kMainWindow, id, 0, lParam, 0});
        return sceneTakes;
    }
    void NotifyCaptionHover(bool over) override { captionHover = over; }
    void ActivateCurrentScene(bool active) override { calls.push_back(active ? "SceneActive" : "SceneInactive"); }
    void SendChatMacro(int slot) override { calls.push_back("Chat" + std::to_string(slot)); }

    bool fullScreen = false;
    bool running = true;
    bool framesRunning = true;
    bool resume = true;
    bool sceneTakes = false;
    bool mousePoll = true;
    bool captionHover = false;
    uint32_t stateWord = 0;
    uint32_t cursorMode = 0;
    ScreenSize screen{1024, 768};
    platform::PixelRect windowRect{200, 100, 1224, 868};
    std::vector<std::string> calls;
    std::vector<Message> scene;
};

class MainWindowProcTest : public ::testing::Test {
protected:
    MainWindowProcTest() {
        cursor = std::make_unique<AppCursor>(*window);
        proc = std::make_unique<MainWindowProc>(*window, host, *cursor);
        proc->Install();
    }

    platform::LResult Send(uint32_t id, platform::WParam wParam = 0, platform::LParam lParam = 0) {
        return app.Send(id, wParam, lParam);
    }
    // The pointer at (x, y) of the window, through the window's mapping as the display reports it.
    void Pointer(platform::InputEventKind kind, int x, int y) {
        platform::InputEvent event;
        event.kind = kind;
        event.x = x;
        event.y = y;
        app.Feed(event);
    }
    void Pump() { app.Pump(); }

    FakeHost host;
    test::AppTestWindow app{host.windowRect};
    platform::HeadlessWindowBackend* backend = app.backend;
    std::unique_ptr<platform::Window>& window = app.window;
    std::unique_ptr<AppCursor> cursor;
    std::unique_ptr<MainWindowProc> proc;
};

// The band is where the picture shows its top 25 rows less its rightmost 300 columns, on a window showing it one
// to one or scaled (a 1200 x 600 window shows the 1024 x 768 picture 800 wide from x 200, black beside it): a press
// the window system's hit test takes for the band never reaches the scene, and every other press does. Hovering the
// band shows the title bar.
TEST_F(MainWindowProcTest, HitTestProcedureAndHoverAgreeOnTheDragBandAtEverySize) {
    struct Case {
        int width, height, pictureWidth, pictureHeight;
        std::vector<platform::PixelPoint> inBand, outOfBand;
    };
    const Case cases[] = {{640, 480, 1024, 768, {{440, 14}, {0, 0}}, {{607, 10}, {10, 16}}},  // the gear, scaled down
                          {1024, 768, 1024, 768, {{723, 24}, {0, 24}}, {{724, 0}, {0, 25}, {723, 25}}},
                          {1200, 600, 1024, 768, {{200, 0}, {700, 5}, {765, 19}}, {{150, 5}, {199, 0}, {766, 5}, {300, 20}}},
                          {1280, 1024, 1280, 1024, {{979, 0}}, {{980, 0}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        window->SetWindowPos(platform::PixelRect{100, 0, 100 + c.width, c.height}, false);
        window->SetPictureSize(c.pictureWidth, c.pictureHeight);
        for (const platform::PixelPoint& point : c.inBand) {
            EXPECT_TRUE(backend->InDragBand(point)) << point.x << ", " << point.y;
            Pointer(platform::InputEventKind::MouseMove, point.x, point.y);
            EXPECT_TRUE(host.captionHover) << point.x << ", " << point.y;
        }
        for (const platform::PixelPoint& point : c.outOfBand) {
            EXPECT_FALSE(backend->InDragBand(point)) << point.x << ", " << point.y;
            Pointer(platform::InputEventKind::MouseMove, point.x, point.y);
            EXPECT_FALSE(host.captionHover) << point.x << ", " << point.y;
        }
        for (int y = 0; y < 40; y += 3) {
            for (int x = 0; x < c.width - 10; x += 7) {  // left of the right grip
                host.scene.clear();
                Pointer(platform::InputEventKind::ButtonDown, x, y);
                Pointer(platform::InputEventKind::ButtonUp, x, y);
                const bool sceneGotIt = !host.scene.empty() && host.scene.front().id == Msg::LButtonDown;
                ASSERT_NE(sceneGotIt, backend->InDragBand(platform::PixelPoint{x, y})) << x << ", " << y;
            }
        }
    }
    host.fullScreen = true;
    EXPECT_FALSE(backend->InDragBand(platform::PixelPoint{10, 10}));
}

// The corner grip follows the pointer's travel in the window's pixels, whatever picture the window shows meanwhile
// (the picture keeps its size until the resize is applied), down to 1024 x 768 and no further.
TEST_F(MainWindowProcTest, CornerGripFollowsThePointerDownTo1024By768) {
    window->SetPictureSize(1024, 768);
    Pointer(platform::InputEventKind::ButtonDown, 1020, 764);
    EXPECT_EQ(proc->ResizeModeNow(), ResizeMode::Both);
    EXPECT_TRUE(backend->Captured());
    EXPECT_EQ(backend->CursorShape(), platform::SystemCursor::SizeNwse);
    EXPECT_TRUE(proc->Sizing());  // the size-move began: frames pause
    EXPECT_FALSE(host.framesRunning);

    Pointer(platform::InputEventKind::MouseMove, 1220, 864);
    EXPECT_EQ(host.screen.width, 1224);
    EXPECT_EQ(host.screen.height, 868);
    EXPECT_EQ(window->GetWindowRect(), (platform::PixelRect{200, 100, 1424, 968}));
    // The 1024 x 768 picture now shows scaled on the larger window; the grip still follows the pointer.
    Pointer(platform::InputEventKind::MouseMove, 1270, 914);
    EXPECT_EQ(window->GetWindowRect(), (platform::PixelRect{200, 100, 1474, 1018}));
    Pointer(platform::InputEventKind::MouseMove, 500, 300);
    EXPECT_EQ(host.screen.width, 1024);
    EXPECT_EQ(host.screen.height, 768);

    Pointer(platform::InputEventKind::ButtonUp, 500, 300);
    EXPECT_FALSE(backend->Captured());
    EXPECT_FALSE(proc->Sizing());
    EXPECT_EQ(host.stateWord, 4u);  // the size changed while sizing
    EXPECT_TRUE(host.scene.empty());

    // The right and bottom grips resize one side each.
    Pointer(platform::InputEventKind::ButtonDown, 1021, 100);
    EXPECT_EQ(proc->ResizeModeNow(), ResizeMode::Width);
    Pointer(platform::InputEventKind::MouseMove, 1121, 300);
    EXPECT_EQ(host.screen.width, 1124);
    EXPECT_EQ(host.screen.height, 768);
    Pointer(platform::InputEventKind::ButtonUp, 1121, 300);
    EXPECT_EQ(GripAt(platform::PixelPoint{5, 765}, 1024, 768).mode, ResizeMode::Height);
}

// A window smaller than its picture (resized from outside) shows it scaled down: its grip is at the window's corner
// and grows it by the pointer's travel.
TEST_F(MainWindowProcTest, TheGripOfAWindowShowingItsPictureScaledDownFollowsThePointer) {
    window->SetWindowPos(platform::PixelRect{200, 100, 840, 580}, false);
    window->SetPictureSize(1024, 768);
    Pointer(platform::InputEventKind::ButtonDown, 636, 476);
    ASSERT_EQ(proc->ResizeModeNow(), ResizeMode::Both);
    Pointer(platform::InputEventKind::MouseMove, 836, 676);
    EXPECT_EQ(window->GetWindowRect(), (platform::PixelRect{200, 100, 1224, 868}));  // 840 x 680 is below the least
    Pointer(platform::InputEventKind::MouseMove, 1136, 876);
    EXPECT_EQ(window->GetWindowRect(), (platform::PixelRect{200, 100, 1340, 980}));
    Pointer(platform::InputEventKind::ButtonUp, 1136, 876);
}

TEST_F(MainWindowProcTest, InputIsRoutedToTheSceneAndTheWheelOnlyInsideTheWindow) {
    host.sceneTakes = true;
    for (const uint32_t id : {Msg::KeyDown, Msg::KeyUp, Msg::Char, Msg::SysKeyDown, Msg::SysKeyUp, Msg::RButtonDown,
                              Msg::RButtonUp, Msg::DropFiles}) {
        EXPECT_EQ(Send(id, 'A'), 0);
    }
    EXPECT_EQ(host.scene.size(), 8u);
    Pointer(platform::InputEventKind::MouseMove, 300, 400);
    EXPECT_EQ(cursor->LastPosition(), platform::MakePointLParam(300, 400));
    EXPECT_TRUE(host.captionHover == false);

    host.scene.clear();
    Send(Msg::MouseWheel, platform::MakeWheelWParam(0, 120), platform::MakePointLParam(210, 130));
    Send(Msg::MouseWheel, platform::MakeWheelWParam(0, 120), platform::MakePointLParam(10, 10));  // outside
    ASSERT_EQ(host.scene.size(), 1u);
    EXPECT_EQ(host.scene[0].lParam, platform::MakePointLParam(10, 30));
    // Full screen at the screen's corner, while the host keeps the windowed place to go back to.
    host.fullScreen = true;
    window->SetWindowPos(platform::PixelRect{0, 0, 1024, 768}, true);
    Send(Msg::MouseWheel, platform::MakeWheelWParam(0, 120), platform::MakePointLParam(10, 10));
    ASSERT_EQ(host.scene.size(), 2u);
    EXPECT_EQ(host.scene[1].lParam, platform::MakePointLParam(10, 10));
    host.fullScreen = false;

    // Nothing reaches the scene before the main loop runs.
    host.running = false;
    Send(Msg::KeyDown, 'B');
    EXPECT_EQ(host.scene.size(), 2u);

    // Over the drag band the scene hears of it, and cursor mode 1 shows the pen.
    host.cursorMode = 1;
    Pointer(platform::InputEventKind::MouseMove, 30, 10);
    EXPECT_TRUE(host.captionHover);
    EXPECT_EQ(backend->CursorShape(), ResourceId::CursorPen);
}

TEST_F(MainWindowProcTest, AltAloneCloseScreenSaverAndCommands) {
    EXPECT_EQ(Send(Msg::SysKeyDown, platform::Vk::Menu), 0);
    EXPECT_EQ(Send(Msg::SysCommand, platform::SysCommandKind::ScreenSave), 1);
    EXPECT_EQ(Send(Msg::Close), 1);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Quit"}));
    host.calls.clear();

    // The program's accelerator table gives these commands, and the procedure acts on them.
    const platform::AcceleratorTable table = LoadAcceleratorResource();
    struct Key {
        bool alt;
        uint8_t vk;
        uint32_t message;
    };
    const std::vector<Key> keys{{true, '1', Msg::SysKeyDown},   {true, '2', Msg::SysKeyDown},
                                {true, '5', Msg::SysKeyDown},   {true, '`', Msg::SysChar},
                                {false, platform::Vk::F10, Msg::SysKeyDown}, {false, platform::Vk::F12, Msg::KeyDown},
                                {true, platform::Vk::Return, Msg::SysKeyDown}, {true, platform::Vk::F4, Msg::SysKeyDown}};
    platform::KeyStateTable keysDown;
    std::vector<uint16_t> commands;
    for (const Key& key : keys) {
        if (key.alt) keysDown.Press(platform::Vk::Menu);
        platform::KeyParams params;
        params.altDown = key.alt;
        const Message m{platform::kMainWindow, key.message, key.vk, platform::MakeKeyLParam(params), 0};
        const auto command = table.Match(m, keysDown);
        ASSERT_TRUE(command.has_value()) << int(key.vk);
        commands.push_back(*command);
        const platform::LResult result = Send(Msg::Command, platform::MakeWParam(*command, 1));
        EXPECT_EQ(result, *command == Command::FullScreen ? 1 : 0);
        keysDown.Release(platform::Vk::Menu);
    }
    EXPECT_EQ(commands, (std::vector<uint16_t>{32780, 32787, 32785, 32789, 32775, 32791, 32771, 32773}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Chat1", "Chat2", "Chat5", "Chat0", "Screenshot", "Screenshot",
                                                    "ToggleFullScreen", "Quit"}));
}

TEST_F(MainWindowProcTest, MinimiseMaximiseAndActivation) {
    Send(Msg::Size, platform::SizeKind::Minimized);
    EXPECT_TRUE(proc->Minimised());
    EXPECT_FALSE(host.framesRunning);
    EXPECT_EQ(Send(Msg::SysCommand, platform::SysCommandKind::Maximize), 1);  // refused while minimised
    Send(Msg::Size, platform::SizeKind::Restored);
    EXPECT_FALSE(proc->Minimised());
    EXPECT_EQ(host.stateWord, 1u);

    Send(Msg::Size, platform::SizeKind::Maximized);  // maximising a windowed window means full screen
    EXPECT_TRUE(host.fullScreen);

    host.framesRunning = true;
    host.calls.clear();
    backend->CaptureMouse(true);
    Send(Msg::Activate, platform::ActivateKind::Inactive);
    Pump();
    EXPECT_FALSE(backend->Captured());
    EXPECT_FALSE(host.mousePoll);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Pause", "SceneInactive"}));
    host.stateWord = 0;
    Send(Msg::Activate, platform::ActivateKind::Active);
    EXPECT_EQ(host.stateWord, 1u);
    EXPECT_TRUE(host.mousePoll);

    Send(Msg::ActivateApp, 1);
    EXPECT_TRUE(host.framesRunning);
    host.stateWord = 0;
    Send(Msg::ActivateApp, 0);
    EXPECT_EQ(host.stateWord, 1u);
    EXPECT_FALSE(host.framesRunning);

    // In windowed mode a move stores the window's rectangle.
    host.fullScreen = false;
    window->SetWindowPos(platform::PixelRect{50, 60, 1074, 828}, false);
    EXPECT_EQ(host.windowRect, (platform::PixelRect{50, 60, 1074, 828}));
}

// The window system's notices: full screen moved or resized by another program covers the screen again (unless a
// display change on its way places the window itself), and pixels the window lost show the last frame again.
TEST_F(MainWindowProcTest, FullScreenPlacedFromOutsideCoversTheScreenAndLostPixelsShowTheLastFrame) {
    host.fullScreen = true;
    platform::InputEvent moved;
    moved.kind = platform::InputEventKind::Moved;
    moved.x = 100;
    moved.y = 80;
    app.Feed(moved);
    platform::InputEvent resized;
    resized.kind = platform::InputEventKind::Resized;
    resized.x = 1116;
    resized.y = 888;
    app.Feed(resized);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"CoverScreen", "CoverScreen"}));
    host.calls.clear();
    host.stateWord = 16;
    moved.x = 0;
    app.Feed(moved);
    EXPECT_TRUE(host.calls.empty());

    platform::InputEvent exposed;
    exposed.kind = platform::InputEventKind::Exposed;
    app.Feed(exposed);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ShowLastFrame"}));
}

TEST(SystemKeyGuard, WindowsKeysAreSwallowedOnlyInFullScreenPlay) {
    EXPECT_TRUE(SystemKeyGuard::SwallowKey(0, Msg::KeyDown, platform::Vk::LWin, true, true));
    EXPECT_TRUE(SystemKeyGuard::SwallowKey(0, Msg::KeyUp, platform::Vk::RWin, true, true));
    EXPECT_FALSE(SystemKeyGuard::SwallowKey(0, Msg::KeyDown, platform::Vk::LWin, false, true));
    EXPECT_FALSE(SystemKeyGuard::SwallowKey(0, Msg::KeyDown, platform::Vk::LWin, true, false));
    EXPECT_FALSE(SystemKeyGuard::SwallowKey(0, Msg::KeyDown, 'A', true, true));
    EXPECT_FALSE(SystemKeyGuard::SwallowKey(-1, Msg::KeyDown, platform::Vk::LWin, true, true));
    EXPECT_FALSE(SystemKeyGuard::SwallowKey(0, Msg::SysKeyDown, platform::Vk::LWin, true, true));

    EXPECT_EQ(SystemKeyGuard::ShortcutOff(0x0000000E), 0x2u);  // off: the hot key goes
    EXPECT_EQ(SystemKeyGuard::ShortcutOff(0x0000000F), 0xFu);  // on: left alone
    SystemKeyGuard guard;
    guard.SetAccessibilityShortcuts(false);
    guard.SetAccessibilityShortcuts(true);
    EXPECT_EQ(guard.Applied().stickyKeys, guard.Saved().stickyKeys);

    TopLevelWindow launcher;
    launcher.title = u"Kestrovan Update";
    EXPECT_EQ(LauncherWindowAction(launcher, true), ShowKind::MinimizedNotActive);
    EXPECT_EQ(LauncherWindowAction(launcher, false), ShowKind::Restore);
    launcher.toolWindow = true;
    EXPECT_FALSE(LauncherWindowAction(launcher, true).has_value());
    launcher.toolWindow = false;
    launcher.title = u"Kestrovan Update 2";
    EXPECT_FALSE(LauncherWindowAction(launcher, true).has_value());
}

}  // namespace
}  // namespace kestrovan
