#pragma once
// The main window on SDL2: an OpenGL-capable borderless window (the graphics device creates its context in
// it), its events, the cursor, the input method's text input, the clipboard and message boxes. Every call
// but Wake comes from the main thread, as SDL's video functions require.
#include <SDL_video.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/window/WindowBackend.h"
#include "platform/window/sdl/SdlEventConverter.h"

struct SDL_Cursor;
struct _XDisplay;
union _XEvent;

namespace platform {

class SdlWindowBackend : public WindowBackend {
public:
    // Where the window stands on X: its display and window, and the input extension's opcode (0: none).
    struct XWindowInfo {
        _XDisplay* display = nullptr;
        unsigned long window = 0;
        int inputOpcode = 0;
    };

    // The error code of a window that cannot be made (there is no display, or SDL cannot start).
    static constexpr uint32_t kCreateFailed = 1400;

    SdlWindowBackend() = default;
    ~SdlWindowBackend() override;

    // Where a request the display refused is reported, as one line of text; null: stderr. Process-wide, as the
    // window system's error handler is; set before the window opens.
    using ProblemReport = void (*)(const char* line);
    static void SetProblemReport(ProblemReport report);

    // Whether the environment names a display to open (DISPLAY, WAYLAND_DISPLAY); without one no window or
    // desktop box can show. Any thread.
    static bool DesktopNamed();

    // The SDL window, for the graphics backend; null before Create.
    SDL_Window* SdlHandle() const { return window_; }

    bool Create(const WindowDesc& desc) override;
    uint32_t LastError() const override { return lastError_; }
    void Destroy() override;
    bool PollEvent(InputEvent& event) override;
    bool WaitEvent(InputEvent& event, uint32_t timeoutMs) override;
    void Wake() override;
    PixelRect WindowRect() const override;
    PixelRect DesktopRect() const override;
    void Place(const PixelRect& rect, bool topmost) override;
    bool SetFullScreen(bool fullScreen) override;
    bool IsFullScreen() const override;
    void Show(ShowCommand command) override;
    void SetDragBand(std::function<bool(PixelPoint)> inBand) override;
    bool WindowManagerMoves() const override;
    void FollowPointer(bool follow) override;
    void ShowCursor(bool show) override;
    void SetCursorShape(uint32_t id, const CursorImage* image) override;
    void ClipCursor(const std::optional<PixelRect>& screenRect) override;
    void CaptureMouse(bool capture) override;
    void WarpCursor(PixelPoint screen) override;
    WString ClipboardText() override;
    bool SetClipboardText(WStringView text) override;
    int ShowPrompt(const PromptRequest& request) override;

private:
    // Makes the window, already over the whole desktop, full screen.
    void GoFullScreen();
    static SDL_HitTestResult HitTest(SDL_Window* window, const SDL_Point* point, void* self);
    // Starts SDL's video once; false when no display is named or can be opened, or only a driver that shows
    // nothing is left (the program then says that its window cannot open). Const callers (the desktop's size)
    // may start it too.
    bool StartVideo() const;
    // Where the pointer stands on the screen, as SDL last read it.
    PixelPoint CursorPosition() const;
    void SetIcon(const PixelImage& icon);
    SDL_Cursor* CursorFor(uint32_t id, const CursorImage* image);
    void ApplyClip();
    // Converts the SDL event into the events waiting to be handed on (none for a wake).
    void Take(const SDL_Event& event);
    // The oldest event waiting to be handed on; false when none waits.
    bool TakePending(InputEvent& out);
    void DropWarpMotion(InputEvent& event);
    // SDL's event filter: reads the window system's own messages (and drops them from SDL's queue). Called on the
    // thread that adds the event: the main thread for the window system's, any thread for a wake.
    static int FilterEvent(void* self, SDL_Event* event);
    // A notice of the window's new place or size from the window system: where the window now stands on the
    // screen goes out as a move when SDL's record of it differs.
    void FollowConfigure(unsigned long xwindow);
    // Puts the window over the whole desktop where it is not.
    void CoverDesktop();
    // Without a window manager: a press of the pointer at that time gives the window the focus it lacks.
    void TakeFocusAtPress(unsigned long time);
    // While following the pointer: takes the pointer's motion or the left button's release from the notice.
    void FollowPointerNotice(const _XEvent& notice);
    // While following the pointer: a motion or the left button's release that the window system reported, queued
    // in its place among SDL's events with the pointer's place on the screen. True when the notice was taken (SDL's
    // own event of it is then dropped).
    bool QueuePointerNotice(InputEvent notice);
    // During the window's own move, asks the window system where the pointer is when its notices were quiet.
    void PollPointer();
    // A button was let go on the display: hands SDL the left button's release that went to another window.
    void PassOnLostRelease();

    SDL_Window* window_ = nullptr;
    mutable bool videoStarted_ = false;
    mutable bool videoFailed_ = false;
    uint32_t lastError_ = 0;
    mutable uint32_t wakeEventType_ = 0;  // registered when the video starts
    mutable uint32_t pointerEventType_ = 0;  // the pointer's notices while following it; registered with the wake's
    std::atomic<bool> wakePending_{false};
    SdlEventConverter converter_;
    std::vector<InputEvent> pending_;  // converted, oldest first: one SDL event may make two (AltGr's key)
    PixelRect windowedRect_;  // where the window stood before it went full screen
    bool coversDesktop_ = false;  // full screen without a window manager: borderless over the desktop
    bool windowManagerMoves_ = true;  // a window manager ran at the last press (or when the window opened)
    // The window's own move: the pointer's notices are read from the window system (FilterEvent). The main
    // thread's, as are the filter's calls for the window system's events.
    bool followsPointer_ = false;
    // The left button's release SDL is turning into events now was queued by the filter: SDL's own is dropped.
    bool leftReleaseTaken_ = false;
    // The pointer's notices queued, oldest first: each has its mark (pointerEventType_) in SDL's queue.
    std::deque<InputEvent> pointerNotices_;
    XWindowInfo x11_;  // when SDL runs on X
    // How long the pointer's notices may be quiet during the window's own move before the pointer is asked after.
    static constexpr uint32_t kPointerPollMs = 10;
    uint32_t lastPointerNotice_ = 0;  // SDL's ticks at the last notice queued, or when the following began
    PixelPoint lastPointerPlace_;     // on the screen, in the last notice queued
    std::function<bool(PixelPoint)> dragBand_;
    std::map<uint32_t, SDL_Cursor*> cursors_;
    std::optional<PixelRect> clip_;  // the screen rectangle the cursor is held in, when the program asked for one
    bool cursorHidden_ = false;
    // Where the program last put the shown cursor (window coordinates), until the pointer's motion there arrives:
    // that motion is the program's jump, not the mouse's.
    std::optional<PixelPoint> pendingWarp_;
};

}  // namespace platform
