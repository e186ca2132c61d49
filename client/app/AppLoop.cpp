// The main loop of the App: window messages, posted events and the frame step with its display changes.
#include <algorithm>

#include "QuillLib/core/ScopedLock.h"
#include "QuillLib/engine/Engine.h"
#include "client/app/App.h"
#include "client/app/AppExitCode.h"
#include "client/app/DisplayModes.h"
#include "client/app/DrawingRate.h"
#include "client/app/MainWindowProc.h"
#include "client/app/SettingsPopup.h"
#include "client/app/UiFonts.h"
#include "client/app/WindowFrameAreas.h"
#include "client/connection/GameConnection.h"
#include "client/render/D3D9RenderDevice.h"
#include "client/render/Graphics.h"
#include "platform/gfx/Font.h"
#include "platform/system/Clock.h"
#include "platform/system/FpuMode.h"
#include "platform/system/Sleep.h"
#include "platform/system/posix/FreeMemory.h"
#include "platform/window/MessageIds.h"
#include "platform/window/Window.h"
#include "platform/window/WindowBackend.h"

namespace kestrovan {

namespace {

constexpr uint32_t kEarlyFrames = 37;
constexpr uint32_t kStateTextureFilter = 2;
constexpr uint32_t kStateUserResize = 4;
constexpr uint32_t kStateModeInPlace = 8;
constexpr uint32_t kStateModePlaced = 16;
constexpr uint32_t kStateDialogBox = 32;
constexpr uint32_t kStateEffects = 0x100;

}  // namespace

void App::Run() {
    sceneManager_.Threads().Register(ProgramThread::Main);
    if (StartMainLoop()) {
        while (running_ && RunPass()) {
        }
    }
    running_ = false;
    // The program ends: the screen lets go of what a held key or button began (the cursor shown, the mouse
    // given back) while the window is still there.
    sceneManager_.ActivateCurrentScene(false);
    sceneManager_.Threads().Unregister(ProgramThread::Main);
}

bool App::StartMainLoop() {
    if (!InitRenderer()) return false;
    {
        // The screens are built before the other threads may reach them.
        quill::ScopedLock tree(sceneManager_.WidgetTreeLock());
        RegisterScenes();
        sceneManager_.ResizeAll(screenSize_.width, screenSize_.height);
        layoutSize_ = screenSize_;
    }
    connection_->StartDispatchThread();
    running_ = true;
    frameRunning_ = true;
    resume_ = true;
    startEvent_.Set();
    clock_.SetRenderRate(ChooseDrawingRate(fullScreen_, refreshRate_, GetDevice()->DesktopRefreshRate()));
    clock_.StartRenderChannel();
    sceneManager_.LoadSharedResources(GetResourceManager());
    window_->Show(platform::ShowCommand::Raise);
    if (fullScreen_) GetDevice()->SetBrightness(static_cast<float>(settings_.gamma) / 100.0f);
    platform::SetThreadFpuMode();
    return true;
}

bool App::RunPass() {
    platform::Message message;
    if (window_->PeekMessage(message, true)) {
        if (message.id == platform::Msg::Quit) {
            running_ = false;
            return false;
        }
        if (!window_->TranslateAccelerator(accelerators_, message)) {
            window_->TranslateMessage(message);
            window_->DispatchMessage(message);
        }
        return true;
    }
    IdleWork();
    if (clock_.IsRenderDue()) {
        if (!FrameStep()) return false;
        if (clock_.GetRenderTickCount() < kEarlyFrames) platform::Sleep(1);
        return true;
    }
    // Nothing to do until the next frame, unless input or a message comes first: the loop rests.
    window_->WaitMessage(clock_.MsUntilRenderDue());
    return true;
}

void App::IdleWork() {
    DrainPostedEvents();
    sceneManager_.PollCurrentScene();
}

bool App::HandleSceneMessage(uint32_t id, platform::WParam wParam, platform::LParam lParam) {
    if (!running_) return false;
    if (IsRelease(id)) HandOverMotionBeforeRelease();
    return sceneManager_.HandleWindowMessage(id, wParam, lParam);
}

bool App::IsRelease(uint32_t id) {
    return id == platform::Msg::KeyUp || id == platform::Msg::SysKeyUp || id == platform::Msg::LButtonUp ||
           id == platform::Msg::RButtonUp;
}

// The times are read under the widget-tree lock, as the game thread reads them for its update: the screen never
// sees them go back.
void App::HandOverMotionBeforeRelease() {
    if (!mouse_ || !frameRunning_ || !mousePoll_) return;
    quill::ScopedLock tree(sceneManager_.WidgetTreeLock());
    sceneManager_.HandOverMotionBeforeRelease(clock_.GetTimeTenthMs(), *mouse_);
}

bool App::FrameStep() {
    TakeSettledResize();
    FrameWork work = FrameWork::Done;
    {
        // The widget-tree lock is held from the display change to the frame's begin, and again for the draws
        // (DrawFrame): the game thread's update (a screen releasing a model and its static batches, a texture
        // made) never runs beside the device's reset, the layout, the switch, the load, the buffers' release or
        // the draws, which read and write the same records. Only the scene's begin and the present, which wait
        // for the display, leave the update free.
        quill::ScopedLock tree(sceneManager_.WidgetTreeLock());
        work = PrepareFrame();
    }
    if (work == FrameWork::Draw) work = DrawFrame();
    if (work == FrameWork::Quit) return false;
    if (work == FrameWork::Present) PresentFrame();
    return true;
}

App::FrameWork App::PrepareFrame() {
    if (!frameRunning_) {
        SceneManager::SetUpdateActive(false);
        if (ApplyDisplayChange()) return FrameWork::Done;
    } else {
        SceneManager::SetUpdateActive(true);
    }
    // The switch, the load and the update after it: no server message and no game-thread update reaches the
    // screen between them.
    sceneManager_.PerformPendingSwitch(engine_->GetRenderSceneManager());
    const int loaded = sceneManager_.LoadPendingScene();
    if (loaded == 1) {
        sceneManager_.UpdateCurrentScene(platform::TimeGetTime(), clock_.GetTimeTenthMs());
        presentsSinceLoad_ = 0;
        return FrameWork::Done;
    }
    if (loaded == -1) {
        exitCode_ = AppExitCode::SceneLoadFailed;
        PostQuit();
        return FrameWork::Quit;
    }
    D3D9RenderDevice* device = GetDevice();
    if (!frameRunning_) {
        sceneManager_.RenderCurrentScene(device, false);
        return FrameWork::Done;
    }
    if (device == nullptr || !device->BeginFrame()) return FrameWork::Done;
    return FrameWork::Draw;
}

// The scene's begin asks the display for the window's size (a round trip to the X server, long on a loaded
// machine) and touches nothing the screens share: it runs without the widget-tree lock. The draws take it: a device
// may hold them back until the scene ends, and the widgets' pictures they read stay while the lock is held. The
// frame is presented whether or not the scene began.
App::FrameWork App::DrawFrame() {
    D3D9RenderDevice* device = GetDevice();
    if (!device->BeginScene()) return FrameWork::Present;
    quill::ScopedLock tree(sceneManager_.WidgetTreeLock());
    sceneManager_.RenderCurrentScene(device, true);
    if (screenshotAsked_) {
        screenshotAsked_ = false;
        TakeScreenshot(*device);
    }
    ShowWrittenScreenshots();
    DrawScreenshotNotice();
    device->EndScene();
    return FrameWork::Present;
}

void App::PresentFrame() {
    GetDevice()->Present();
    // The first frame of a new screen is out: what its load freed (the pictures the device took, the files'
    // bytes) goes back to the system; and again once its first frames are out, whose drawing compiled the
    // rasteriser's programs for the screen (the compiler's working memory freed after each).
    if (presentsSinceLoad_ < kPresentsOfNewScreen) {
        ++presentsSinceLoad_;
        if (presentsSinceLoad_ == 1 || presentsSinceLoad_ == kPresentsOfNewScreen) platform::ReturnFreedMemory();
    }
}

void App::DrawScreenshotNotice() {
    if (noticeTime_ == 0) return;
    if (platform::TimeGetTime() - noticeTime_ >= kScreenshotNoticeMs) {
        noticeTime_ = 0;
        return;
    }
    const FontDesc& desc = UiFontAt(UiFont::Bold12);
    FontEntry* font = GetDevice()->GetFont(desc.face, desc.height, desc.weight, desc.italic);
    if (font == nullptr || font->GetFont() == nullptr) return;
    const int32_t w = screenSize_.width;
    const int32_t h = screenSize_.height;
    font->GetFont()->DrawText(noticeText_, platform::gfx::Rect{10, h / 2 - 10, w - 20, h / 2 + 10}, 1, 0xFFFFFF00);
}

// Within the frame step's hold of the widget-tree lock: no game-thread update runs while the device is reset and the
// screens are laid out anew (pausing the frames only stops the next one).
bool App::ApplyDisplayChange() {
    uint32_t state = stateWord_;
    if (state == 0) return false;
    // The settings' Apply takes their size whatever it changed (V-sync alone, after a first start that showed the
    // desktop's size): a size other than the one the screens are laid out for is placed and laid out as a change
    // of size, else the picture shrinks under a layout that runs past it.
    if ((state & kStateUserResize) == 0 && screenSize_ != layoutSize_) state |= kStateModePlaced;
    D3D9RenderDevice* device = GetDevice();
    if ((state & kStateTextureFilter) != 0) ApplyTextureFilter(settings_.textureFilter, settings_.anisotropy);
    if ((state & kStateUserResize) != 0) {
        windowRect_ = window_->GetWindowRect();
        clientRect_ = window_->GetClientRect();
        if (!fullScreen_) TakeWindowSize();
        ResetDevice();
        LayOutScreens();
    } else if ((state & (kStateModePlaced | kStateModeInPlace)) != 0) {
        if (fullScreen_) TakeSettingsFullScreenSize();
        screenSize_ = fullScreen_ ? fullScreenSize_ : windowedSize_;
        if ((state & kStateModePlaced) != 0) {
            windowRect_.right = windowRect_.left + screenSize_.width;
            windowRect_.bottom = windowRect_.top + screenSize_.height;
            PlaceWindow(fullScreen_);
            // The last picture shows fitted to the window's new place now, not after the reset's slow work.
            ShowLastFrame();
        }
        ResetDevice();
        if ((state & kStateModePlaced) != 0) LayOutScreens();
        if (fullScreen_ && device != nullptr) device->SetBrightness(static_cast<float>(settings_.gamma) / 100.0f);
    }
    if ((state & kStateEffects) != 0) sceneManager_.ApplyEffectSettings(settings_);
    if ((state & kStateDialogBox) != 0) ApplyDialogBoxMode(dialogBoxWanted_);
    stateWord_ = 0;
    if (windowProc_) windowProc_->SetSizeChanged(false);
    if (resume_) ResumeGameThread();
    return true;
}

// The 3D views take the picture's shape, which the window shows whole, and the screens are laid out for its size.
void App::LayOutScreens() {
    ApplyAspectRatio(screenSize_.width, screenSize_.height);
    sceneManager_.ResizeAll(screenSize_.width, screenSize_.height);
    layoutSize_ = screenSize_;
}

// The window's size, which the window manager or the user gave it, becomes the screen and windowed size: the
// screens are laid out anew for it. Below the least size the screens are laid out for, the picture keeps that
// size and is shown scaled down.
void App::TakeWindowSize() {
    screenSize_ = ScreenSizeOfWindow(window_->GetClientRect());
    windowedSize_ = screenSize_;
}

ScreenSize App::ScreenSizeOfWindow(const platform::PixelRect& client) {
    return {static_cast<uint16_t>(std::clamp(client.Width(), kMinimumWindowWidth, 0xFFFF)),
            static_cast<uint16_t>(std::clamp(client.Height(), kMinimumWindowHeight, 0xFFFF))};
}

void App::FollowOutsideResize() { outsideResizeAt_ = platform::TimeGetTime(); }

// Full screen asked again of the window, which puts a window that no window manager keeps over the screen back there.
void App::CoverScreen() {
    if (fullScreen_ && stateWord_ == 0) PlaceWindow(true);
}

// Between frames, whether or not they run: the device draws nothing new.
void App::ShowLastFrame() {
    if (D3D9RenderDevice* device = GetDevice()) device->ShowLastFrame();
}

// Until then the frames go on, the picture of the last screen size shown scaled into the window as it is now.
void App::TakeSettledResize() {
    if (!outsideResizeAt_) return;
    if (fullScreen_) {
        // A switch into full screen came before the resize rested: the window, not placed yet, has the size it
        // comes back to. Full screen covers the screen whatever the window was asked.
        outsideResizeAt_.reset();
        windowedSize_ = ScreenSizeOfWindow(window_->GetClientRect());
        return;
    }
    if (stateWord_ != 0 || platform::TimeGetTime() - *outsideResizeAt_ < kResizeSettleMs) return;
    outsideResizeAt_.reset();
    const ScreenSize size = ScreenSizeOfWindow(window_->GetClientRect());
    if (size.width == screenSize_.width && size.height == screenSize_.height) return;
    PauseGameThread();
    stateWord_ = kStateUserResize;
}

// The device takes the display record for the screen size and is reset for it.
void App::ResetDevice() {
    GiveGraphicsDisplayRecord();
    D3D9RenderDevice* device = GetDevice();
    if (device == nullptr) return;
    device->SetDisplayMode(static_cast<Graphics*>(engine_->GetGraphics())->GetDisplayMode());
    device->Reset();
}

// Every road into full screen (Alt+Enter, maximising, the settings dialog) shows the settings' size. Only a listed
// size is taken: the dialog offers no other, and the start checked the file's (a first start keeps the desktop's
// size until then, with the settings at 1024 x 768).
void App::TakeSettingsFullScreenSize() {
    if (ListsResolution(settings_.width, settings_.height)) {
        fullScreenSize_ = {static_cast<uint16_t>(settings_.width), static_cast<uint16_t>(settings_.height)};
    }
}

void App::PauseGameThread() {
    frameRunning_ = false;
    if (engine_) engine_->SetFramesActive(false);
}

void App::ResumeGameThread() {
    if (!resume_) return;
    if (engine_) engine_->SetFramesActive(true);
    frameRunning_ = true;
}

void App::RequestDialogBoxMode(bool enable) {
    dialogBoxWanted_ = enable;
    stateWord_ |= kStateDialogBox;
    frameRunning_ = false;
}

void App::ApplyDialogBoxMode(bool enable) {
    if (D3D9RenderDevice* device = GetDevice()) device->SetDialogBoxMode(enable);
    stateWord_ &= ~kStateDialogBox;
    frameRunning_ = true;
}

void App::SetDeviceDialogBoxMode(bool enable) {
    if (D3D9RenderDevice* device = GetDevice()) device->SetDialogBoxMode(enable);
}

void App::ToggleFullScreen() {
    PauseGameThread();
    fullScreen_ = !fullScreen_;
    quill::ScopedLock tree(sceneManager_.WidgetTreeLock());
    if (SettingsPopup* dialog = sceneManager_.GetSettingsDialog()) dialog->SetFullScreen(fullScreen_);
    stateWord_ = kStateModePlaced;
}

int App::ApplyWindowPlacement(uint32_t flags) {
    if (!frameRunning_ || stateWord_ != 0) return 0;
    PauseGameThread();
    if (windowProc_) windowProc_->SetSizeChanged(true);
    const bool wasFullScreen = fullScreen_;
    fullScreen_ = settings_.fullScreen != 0;
    if (fullScreen_) TakeSettingsFullScreenSize();
    screenSize_ = fullScreen_ ? fullScreenSize_ : windowedSize_;
    bitsPerPixel_ = settings_.bitsPerPixel;
    refreshRate_ = settings_.refreshRate;
    multisample_ = settings_.fsaa;
    vsync_ = settings_.vsync;
    StoreTextureDetail();
    uint32_t state = (flags & kStateEffects) | (flags & kStateTextureFilter);
    if ((flags & kStateModePlaced) == 0) {
        state |= flags & kStateModeInPlace;
        stateWord_ = state;
        return 1;
    }
    SetWindowRect(fullScreen_, screenSize_.width, screenSize_.height, bitsPerPixel_, windowX_, windowY_);
    state |= kStateModePlaced;
    if (fullScreen_ != wasFullScreen) PlaceWindow(fullScreen_);
    stateWord_ = state;
    return 1;
}

}  // namespace kestrovan
