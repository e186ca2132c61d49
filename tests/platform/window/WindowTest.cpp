// The window's queue across threads, cursor requests from other threads, accelerators and placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <thread>

#include "WindowTestSupport.h"
#include "platform/window/AcceleratorTable.h"
#include "platform/window/MessageIds.h"
#include "platform/window/MessageParams.h"
#include "platform/window/VirtualKey.h"

namespace platform::test {
namespace {

TEST(WindowQueue, MessagesPostedFromAnotherThreadArriveInOrderBeforeInput) {
    HeadlessWindowTest t;
    t.Feed(SdlKey(true, SDL_SCANCODE_A, SDLK_a));
    constexpr int kCount = 2000;
    std::thread poster([&t] {
        for (int i = 0; i < kCount; ++i) {
            t.window.PostMessage(kMainWindow, Msg::User, static_cast<WParam>(i), 0);
        }
        t.window.PostQuitMessage(7);
    });
    std::vector<WParam> received;
    bool sawKey = false;
    Message message;
    while (t.window.GetMessage(message)) {
        if (message.id == Msg::User) {
            received.push_back(message.wParam);
        } else if (message.id == Msg::KeyDown) {
            sawKey = true;
        }
    }
    poster.join();
    EXPECT_EQ(message.id, Msg::Quit);
    EXPECT_EQ(message.wParam, 7u);
    EXPECT_TRUE(sawKey);
    ASSERT_EQ(received.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(received[i], static_cast<WParam>(i));
    }
}

// The quit is handed out last: after what was posted before it and after input the backend got before the
// main thread looked, even when that input came after the quit was posted; a peek that keeps it leaves it.
TEST(WindowQueue, QuitComesAfterEverythingWaitingBeforeTheMainThreadLooks) {
    HeadlessWindowTest t;
    std::thread poster([&t] {
        for (int i = 0; i < 3; ++i) {
            t.window.PostMessage(kMainWindow, Msg::User, static_cast<WParam>(i), 0);
        }
        t.window.PostQuitMessage(5);
    });
    poster.join();
    t.Feed(SdlKey(true, SDL_SCANCODE_A, SDLK_a));  // reaches the backend after the quit was posted

    std::vector<uint32_t> ids;
    Message message;
    while (t.window.GetMessage(message)) {
        ids.push_back(message.id);
    }
    EXPECT_EQ(ids, (std::vector<uint32_t>{Msg::User, Msg::User, Msg::User, Msg::KeyDown}));
    EXPECT_EQ(message.id, Msg::Quit);
    EXPECT_EQ(message.wParam, 5u);
    EXPECT_FALSE(t.window.PeekMessage(message));  // taken once

    t.window.PostQuitMessage(0);
    EXPECT_FALSE(t.window.PeekMessage(message, MessageFilter{}, true));  // a filtered peek leaves it
    ASSERT_TRUE(t.window.PeekMessage(message, false));
    EXPECT_EQ(message.id, Msg::Quit);
    ASSERT_TRUE(t.window.PeekMessage(message, true));
    EXPECT_EQ(message.id, Msg::Quit);
    EXPECT_FALSE(t.window.PeekMessage(message));
}

// A loop with nothing to do waits in WaitMessage: until its time is up, or at once when a message or input
// comes, and without waiting at all when one is already there.
TEST(WindowQueue, WaitMessageEndsAtItsTimeOrWithTheFirstMessage) {
    HeadlessWindowTest t;
    using Clock = std::chrono::steady_clock;
    auto started = Clock::now();
    EXPECT_FALSE(t.window.WaitMessage(30));
    EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(30));

    std::thread poster([&t] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        t.window.PostMessage(kMainWindow, Msg::User, 1, 0);
    });
    started = Clock::now();
    EXPECT_TRUE(t.window.WaitMessage(10000));
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(5));
    poster.join();
    EXPECT_TRUE(t.window.WaitMessage(0));  // the message is still there: waiting takes nothing
    t.Feed(SdlKey(true, SDL_SCANCODE_A, SDLK_a));
    const std::vector<Message> messages = t.Drain();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].id, Msg::User);
    EXPECT_EQ(messages[1].id, Msg::KeyDown);
    EXPECT_FALSE(t.window.WaitMessage(0));
}

TEST(WindowQueue, DispatchAndSendReachTheWindowsProcedure) {
    HeadlessWindowTest t;
    std::vector<uint32_t> mainSeen;
    std::vector<uint32_t> childSeen;
    t.window.SetProcedure(kMainWindow, [&](const Message& m) {
        mainSeen.push_back(m.id);
        return LResult{1};
    });
    const WindowId child = t.window.CreateChild([&](const Message& m) {
        childSeen.push_back(m.id);
        return LResult{2};
    });
    EXPECT_EQ(t.window.SendMessage(child, Msg::SetText, 0, 0), 2);
    t.window.SetFocus(child);  // the main window loses the focus, the child gets it
    t.Feed(SdlKey(true, SDL_SCANCODE_B, SDLK_b));
    t.Feed(SdlMotion(1, 1, 0, 0));
    t.Pump();
    EXPECT_EQ(mainSeen, (std::vector<uint32_t>{Msg::KillFocus, Msg::MouseMove}));
    EXPECT_EQ(childSeen, (std::vector<uint32_t>{Msg::SetText, Msg::SetFocus, Msg::KeyDown}));
    t.window.DestroyChild(child);
    EXPECT_EQ(t.window.GetFocus(), kMainWindow);
    EXPECT_EQ(t.window.DispatchMessage(Message{child, Msg::User, 0, 0, 0}), 0);
}

TEST(WindowCursor, RequestsFromAnotherThreadRunOnTheMainThread) {
    HeadlessWindowTest t;
    const ThreadId mainThread = CurrentThreadId();
    std::thread game([&t] {
        t.window.ShowCursor(false);
        t.window.ClipCursor(PixelRect{100, 80, 1114, 808});
        t.window.SetCapture(true);
        t.window.SetCursorPos(PixelPoint{612, 434});
        t.window.SetCursor(SystemCursor::SizeWe);
    });
    game.join();
    EXPECT_TRUE(t.backend.Calls().empty());  // nothing ran on the game thread
    EXPECT_EQ(t.window.GetCursorPos(), (PixelPoint{612, 434}));
    Message message;
    t.window.PeekMessage(message);
    const std::vector<HeadlessCall> calls = t.backend.Calls();
    ASSERT_EQ(calls.size(), 5u);
    for (const HeadlessCall& call : calls) {
        EXPECT_EQ(call.thread, mainThread) << call.what;
    }
    EXPECT_FALSE(t.backend.CursorVisible());
    EXPECT_EQ(t.backend.CursorClip(), (PixelRect{100, 80, 1114, 808}));
    EXPECT_TRUE(t.backend.Captured());
    EXPECT_EQ(t.backend.CursorPosition(), (PixelPoint{612, 434}));
    EXPECT_EQ(t.backend.CursorShape(), SystemCursor::SizeWe);

    t.window.ClipCursor(std::nullopt);  // on the main thread: at once
    EXPECT_FALSE(t.backend.CursorClip().has_value());
}

TEST(WindowAccelerators, KeysAndCharactersBecomeCommandsWithExactModifiers) {
    const AcceleratorTable table({
        {AccelFlag::VirtKey | AccelFlag::Alt, '1', 32780},
        {AccelFlag::Alt, '`', 32789},
        {AccelFlag::VirtKey | AccelFlag::Alt, Vk::Return, 32771},
        {AccelFlag::VirtKey, Vk::F10, 32775},
    });
    HeadlessWindowTest t;
    std::vector<WParam> commands;
    t.window.SetProcedure(kMainWindow, [&](const Message& m) {
        if (m.id == Msg::Command) {
            commands.push_back(m.wParam);
            EXPECT_EQ(m.lParam, 0);
        }
        return LResult{0};
    });
    auto translateAll = [&] {
        Message m;
        while (t.window.PeekMessage(m)) {
            if (!t.window.TranslateAccelerator(table, m)) {
                t.window.TranslateMessage(m);
                t.window.DispatchMessage(m);
            }
        }
    };
    t.Feed(SdlKey(true, SDL_SCANCODE_1, SDLK_1));  // without Alt: no command
    t.Feed(SdlKey(false, SDL_SCANCODE_1, SDLK_1));
    t.Feed(SdlKey(true, SDL_SCANCODE_F10, SDLK_F10));
    t.Feed(SdlKey(false, SDL_SCANCODE_F10, SDLK_F10));
    t.Feed(SdlKey(true, SDL_SCANCODE_LALT, SDLK_LALT));
    t.Feed(SdlKey(true, SDL_SCANCODE_1, SDLK_1));
    t.Feed(SdlText("`"));
    t.Feed(SdlKey(true, SDL_SCANCODE_RETURN, SDLK_RETURN));
    t.Feed(SdlKey(true, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT));  // Alt+Shift+Enter is not Alt+Enter
    t.Feed(SdlKey(true, SDL_SCANCODE_RETURN, SDLK_RETURN, true));
    translateAll();
    EXPECT_EQ(commands, (std::vector<WParam>{MakeWParam(32775, 1), MakeWParam(32780, 1), MakeWParam(32789, 1),
                                             MakeWParam(32771, 1)}));
}

// Held keys repeat their command, as on Windows, except a command that acts once per press: the display switch's
// repeats do nothing and reach no one, while a chat macro's repeats still send it.
TEST(WindowAccelerators, ACommandThatActsOncePerPressIgnoresItsRepeats) {
    const AcceleratorTable table({
        {AccelFlag::VirtKey | AccelFlag::Alt, '1', 32780},
        {AccelFlag::VirtKey | AccelFlag::Alt | AccelFlag::FirstPressOnly, Vk::Return, 32771},
    });
    HeadlessWindowTest t;
    std::vector<WParam> commands;
    std::vector<uint32_t> keys;
    t.window.SetProcedure(kMainWindow, [&](const Message& m) {
        if (m.id == Msg::Command) commands.push_back(m.wParam);
        if (m.id == Msg::SysKeyDown || m.id == Msg::SysChar) keys.push_back(static_cast<uint32_t>(m.wParam));
        return LResult{0};
    });
    t.Feed(SdlKey(true, SDL_SCANCODE_LALT, SDLK_LALT));
    t.Feed(SdlKey(true, SDL_SCANCODE_RETURN, SDLK_RETURN));
    for (int i = 0; i < 3; ++i) t.Feed(SdlKey(true, SDL_SCANCODE_RETURN, SDLK_RETURN, true));
    t.Feed(SdlKey(false, SDL_SCANCODE_RETURN, SDLK_RETURN));
    t.Feed(SdlKey(true, SDL_SCANCODE_1, SDLK_1));
    t.Feed(SdlKey(true, SDL_SCANCODE_1, SDLK_1, true));
    Message m;
    while (t.window.PeekMessage(m)) {
        if (!t.window.TranslateAccelerator(table, m)) {
            t.window.TranslateMessage(m);
            t.window.DispatchMessage(m);
        }
    }
    EXPECT_EQ(commands, (std::vector<WParam>{MakeWParam(32771, 1), MakeWParam(32780, 1), MakeWParam(32780, 1)}));
    EXPECT_EQ(keys, (std::vector<uint32_t>{Vk::Menu})) << "a repeat of Alt+Enter reached the procedure as a key";
}

// A window larger than the picture shows it scaled and centred: the mouse messages carry the picture's points,
// the wheel keeps the screen's, and the picture's points go back to the screen where the picture shows them.
TEST(WindowPlacement, AScaledPictureTakesThePointerIntoItsOwnPixels) {
    HeadlessWindowTest t(PixelRect{0, 0, 1280, 1024});
    t.window.SetPictureSize(1024, 768);  // 1.25 times, 32 black rows above and below
    t.Feed(SdlMotion(640, 32 + 480, 0, 0));
    t.Feed(SdlWheel(1, 640, 512));
    t.Feed(SdlButton(true, SDL_BUTTON_LEFT, 1279, 991));
    t.Feed(SdlButton(false, SDL_BUTTON_LEFT, 5, 5));  // on the black band above: the picture's top row
    std::vector<Message> messages;
    for (const Message& m : t.Drain()) {
        if (m.id != Msg::MouseMove || messages.empty()) messages.push_back(m);
    }
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].lParam, MakePointLParam(512, 384));
    EXPECT_EQ(messages[1].id, Msg::MouseWheel);
    EXPECT_EQ(messages[1].lParam, MakePointLParam(640, 512));
    EXPECT_EQ(t.window.ScreenToClient(PixelPoint{640, 512}), (PixelPoint{512, 384}));
    EXPECT_EQ(messages[2].lParam, MakePointLParam(1023, 767));
    EXPECT_EQ(messages[3].lParam, MakePointLParam(4, 0));
    EXPECT_EQ(t.window.ClientToScreen(PixelPoint{512, 384}), (PixelPoint{640, 512}));
    // The picture the size of the window again: one to one.
    t.window.SetPictureSize(1280, 1024);
    EXPECT_EQ(t.window.ClientToScreen(PixelPoint{7, 9}), (PixelPoint{7, 9}));
}

TEST(WindowPlacement, SetWindowPosAndFullScreenKeepTheRectangleAndTellTheProcedure) {
    HeadlessWindowTest t(PixelRect{448, 156, 1472, 924});
    std::vector<Message> seen;
    t.window.SetProcedure(kMainWindow, [&](const Message& m) {
        seen.push_back(m);
        return LResult{0};
    });
    t.window.SetWindowPos(PixelRect{448, 156, 1728, 1180}, false);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].id, Msg::WindowPosChanged);
    EXPECT_EQ(seen[1].id, Msg::Size);
    EXPECT_EQ(seen[1].lParam, MakePointLParam(1280, 1024));
    EXPECT_EQ(t.window.GetClientRect(), (PixelRect{0, 0, 1280, 1024}));
    EXPECT_EQ(t.window.ClientToScreen(PixelPoint{2, 3}), (PixelPoint{450, 159}));

    // The backend's own report of that size is not told twice; a size the window system chose is.
    t.Feed(SdlWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 1024));
    t.Pump();
    EXPECT_EQ(seen.size(), 2u);
    t.Feed(SdlWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1100, 900));
    t.Feed(SdlWindowEvent(SDL_WINDOWEVENT_MOVED, 10, 20));
    t.Pump();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[2].id, Msg::Size);
    EXPECT_EQ(seen[2].lParam, MakePointLParam(1100, 900));
    EXPECT_EQ(seen[3].id, Msg::WindowPosChanged);
    EXPECT_EQ(t.window.GetWindowRect(), (PixelRect{10, 20, 1110, 920}));
    t.window.SetWindowPos(PixelRect{448, 156, 1728, 1180}, false);

    EXPECT_TRUE(t.window.SetFullScreen(true));
    EXPECT_TRUE(t.window.IsFullScreen());
    EXPECT_EQ(t.window.GetWindowRect(), t.window.DesktopRect());
    EXPECT_TRUE(t.window.SetFullScreen(false));
    EXPECT_FALSE(t.window.IsFullScreen());
    EXPECT_EQ(t.window.GetWindowRect(), (PixelRect{448, 156, 1728, 1180}));
}

// A press on the caption moves the window itself where no window manager runs: the window follows the pointer's
// travel on the screen with the mouse captured, to the place of the release, and the procedure hears neither that
// motion nor the release. Where a window manager runs, it drags the window, and the window stays.
TEST(WindowPlacement, WithoutAWindowManagerACaptionPressMovesTheWindowUntilTheRelease) {
    HeadlessWindowTest t(PixelRect{100, 50, 1124, 818});
    std::vector<uint32_t> seen;
    t.window.SetProcedure(kMainWindow, [&](const Message& m) {
        seen.push_back(m.id);
        if (m.id == Msg::LButtonDown) t.window.PostMessage(kMainWindow, Msg::NcLButtonDown, HitTest::Caption, 0);
        return t.window.DefaultProcedure(m);
    });
    const auto heard = [&](uint32_t id) { return std::count(seen.begin(), seen.end(), id); };
    t.Feed(SdlButton(true, SDL_BUTTON_LEFT, 200, 12));
    t.Feed(SdlMotion(300, 72, 100, 60));
    t.Feed(SdlButton(false, SDL_BUTTON_LEFT, 300, 72));
    t.Pump();
    EXPECT_EQ(t.window.GetWindowRect(), (PixelRect{100, 50, 1124, 818})) << "under a window manager";
    EXPECT_EQ(heard(Msg::MouseMove), 1);

    t.backend.SetWindowManager(false);
    seen.clear();
    t.Feed(SdlButton(true, SDL_BUTTON_LEFT, 200, 12));
    t.Pump();
    EXPECT_TRUE(t.backend.Captured());
    EXPECT_TRUE(t.backend.FollowsPointer());
    t.Feed(SdlMotion(250, 42, 50, 30));  // the pointer on the screen at (350, 92): 50, 30 from the press
    t.Pump();
    EXPECT_EQ(t.window.GetWindowRect(), (PixelRect{150, 80, 1174, 848}));
    // The window kept pace: the next step of the pointer shows at the same point of the window, (400, 122) on the
    // screen.
    t.Feed(SdlMotion(250, 42, 50, 30));
    t.Pump();
    EXPECT_EQ(t.window.GetWindowRect(), (PixelRect{200, 110, 1224, 878}));
    // Let go at (460, 158) on the screen, with no motion reported there before.
    t.Feed(SdlButton(false, SDL_BUTTON_LEFT, 260, 48));
    t.Pump();
    EXPECT_EQ(t.window.GetWindowRect(), (PixelRect{260, 146, 1284, 914}));
    EXPECT_FALSE(t.backend.Captured());
    EXPECT_FALSE(t.backend.FollowsPointer());
    EXPECT_FALSE(t.window.Keys().IsDown(Vk::LButton));
    EXPECT_EQ(heard(Msg::MouseMove) + heard(Msg::LButtonUp), 0);
    EXPECT_EQ(heard(Msg::WindowPosChanged), 3);

    // The move is over: the pointer's motion reaches the procedure again.
    t.Feed(SdlMotion(270, 48, 10, 0));
    t.Pump();
    EXPECT_EQ(t.window.GetWindowRect(), (PixelRect{260, 146, 1284, 914}));
    EXPECT_EQ(heard(Msg::MouseMove), 1);
}

// A switch of mode, the program's own placing, a loss of focus or of the capture, or minimising ends the window's
// own move: the mouse is let go, the pointer's motion is the procedure's again, and nothing moves a full-screen
// window.
TEST(WindowPlacement, TheOwnMoveEndsAtAnyChangeOfModeFocusOrCapture) {
    const std::vector<std::pair<std::string, std::function<void(HeadlessWindowTest&)>>> ends{
        {"full screen", [](HeadlessWindowTest& t) { t.window.SetFullScreen(true); }},
        {"placed", [](HeadlessWindowTest& t) { t.window.SetWindowPos(PixelRect{0, 0, 800, 600}, false); }},
        {"focus lost", [](HeadlessWindowTest& t) { t.Feed(SdlWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)); }},
        {"minimised", [](HeadlessWindowTest& t) { t.Feed(SdlWindowEvent(SDL_WINDOWEVENT_MINIMIZED)); }},
        {"capture let go", [](HeadlessWindowTest& t) { t.window.SetCapture(false); }},
    };
    for (const auto& [name, end] : ends) {
        HeadlessWindowTest t(PixelRect{100, 50, 1124, 818});
        t.backend.SetWindowManager(false);
        int motions = 0;
        t.window.SetProcedure(kMainWindow, [&](const Message& m) {
            if (m.id == Msg::LButtonDown) t.window.PostMessage(kMainWindow, Msg::NcLButtonDown, HitTest::Caption, 0);
            if (m.id == Msg::MouseMove) ++motions;
            return t.window.DefaultProcedure(m);
        });
        t.Feed(SdlButton(true, SDL_BUTTON_LEFT, 200, 12));
        t.Feed(SdlMotion(220, 22, 20, 10));
        t.Pump();
        ASSERT_EQ(t.window.GetWindowRect().left, 120) << name;
        end(t);
        t.Pump();
        const PixelRect ended = t.window.GetWindowRect();
        t.Feed(SdlMotion(300, 80, 80, 58));
        t.Feed(SdlButton(false, SDL_BUTTON_LEFT, 300, 80));
        t.Pump();
        EXPECT_EQ(t.window.GetWindowRect(), ended) << name;
        EXPECT_FALSE(t.backend.Captured()) << name;
        EXPECT_FALSE(t.backend.FollowsPointer()) << name;
        EXPECT_EQ(motions, 1) << name;
    }
}

TEST(WindowCreation, AFailedCreateReportsItsCode) {
    auto backend = std::make_unique<HeadlessWindowBackend>();
    backend->FailCreateWith(1400);
    Window window(std::move(backend));
    EXPECT_FALSE(window.Create(WindowDesc{}));
    EXPECT_EQ(window.LastError(), 1400u);
    EXPECT_EQ(window.Handle(), nullptr);
    Message message;
    EXPECT_FALSE(window.PeekMessage(message));
}

}  // namespace
}  // namespace platform::test
