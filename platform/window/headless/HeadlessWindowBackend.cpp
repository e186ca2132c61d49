/*
 * Carries out the window's operations on an in-memory model behind one mutex. A test scripts
 * events with Script, which first moves the model (window rectangle, pointer place, the end of
 * following) to where the event leaves it and then queues the event for PollEvent or WaitEvent.
 * The program's requests change the model, and placement, full screen, show, following and cursor
 * requests are also logged with the asking thread. A Wake and a scripted event both end a
 * WaitEvent through the same condition variable, and scripted prompt answers are handed out in the
 * order given.
 */
#include "platform/window/headless/HeadlessWindowBackend.h"

#include <chrono>
#include <utility>

namespace platform {

HeadlessWindowBackend::HeadlessWindowBackend(PixelRect desktop) : desktop_(desktop) {}

void HeadlessWindowBackend::Script(InputEvent event) {
    std::lock_guard lock(mutex_);
    // A scripted move or resize is the window system's own: the window stands there from now on. The pointer
    // stands where its last scripted event put it, a point of the window where the window stands as it is
    // scripted. While the window moves itself, motions and the left button's release carry that place, and the
    // release ends the following, as the real backend does.
    if (event.kind == InputEventKind::MouseMove || event.kind == InputEventKind::ButtonDown ||
        event.kind == InputEventKind::ButtonUp) {
        // The pointer's screen place comes from the window as it stands now: with the window at
        // left 100, top 50, an event at (10, 5) puts the cursor at (110, 55).
        cursor_ = PixelPoint{rect_.left + event.x, rect_.top + event.y};
        const bool leftUp = event.kind == InputEventKind::ButtonUp && event.button == MouseButton::Left;
        // Only while following does the event carry a screen place, and only for motions and the
        // left release.
        if (followsPointer_ && (event.kind == InputEventKind::MouseMove || leftUp)) event.screen = cursor_;
        if (leftUp) followsPointer_ = false;
    } else if (event.kind == InputEventKind::Moved) {
        // A move keeps the size: a window at (100, 50, 740, 530) scripted to move to (200, 80)
        // becomes (200, 80, 840, 560).
        rect_ = PixelRect{event.x, event.y, event.x + rect_.Width(), event.y + rect_.Height()};
    } else if (event.kind == InputEventKind::Resized) {
        // For a resize, x and y are the new width and height; the top-left corner stays where it
        // is.
        rect_.right = rect_.left + event.x;
        rect_.bottom = rect_.top + event.y;
    }
    events_.push_back(std::move(event));
    // Ends a WaitEvent that is waiting for an event.
    wake_.notify_all();
}

void HeadlessWindowBackend::FailCreateWith(uint32_t error) {
    std::lock_guard lock(mutex_);
    failCreate_ = error;
}

void HeadlessWindowBackend::ScriptPromptAnswer(int buttonId) {
    std::lock_guard lock(mutex_);
    promptAnswers_.push_back(buttonId);
}

std::vector<HeadlessCall> HeadlessWindowBackend::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<PromptRequest> HeadlessWindowBackend::Prompts() const {
    std::lock_guard lock(mutex_);
    return prompts_;
}

bool HeadlessWindowBackend::CursorVisible() const {
    std::lock_guard lock(mutex_);
    return cursorVisible_;
}

std::optional<PixelRect> HeadlessWindowBackend::CursorClip() const {
    std::lock_guard lock(mutex_);
    return clip_;
}

bool HeadlessWindowBackend::Captured() const {
    std::lock_guard lock(mutex_);
    return captured_;
}

uint32_t HeadlessWindowBackend::CursorShape() const {
    std::lock_guard lock(mutex_);
    return cursorShape_;
}

bool HeadlessWindowBackend::Created() const {
    std::lock_guard lock(mutex_);
    return created_;
}

bool HeadlessWindowBackend::InDragBand(PixelPoint window) const {
    std::lock_guard lock(mutex_);
    return dragBand_ && dragBand_(window);
}

void HeadlessWindowBackend::SetWindowManager(bool runs) {
    std::lock_guard lock(mutex_);
    windowManager_ = runs;
}

bool HeadlessWindowBackend::Create(const WindowDesc& desc) {
    std::lock_guard lock(mutex_);
    // While a failure code is set, the model is left untouched and created_ stays false; LastError
    // reports that code.
    if (failCreate_) {
        return false;
    }
    created_ = true;
    // windowedRect_ keeps the windowed place, so that leaving full screen returns the window
    // there.
    rect_ = windowedRect_ = desc.rect;
    fullScreen_ = desc.fullScreen;
    if (fullScreen_) {
        rect_ = desktop_;
    }
    return true;
}

uint32_t HeadlessWindowBackend::LastError() const {
    std::lock_guard lock(mutex_);
    return failCreate_.value_or(0);
}

void HeadlessWindowBackend::Destroy() {
    std::lock_guard lock(mutex_);
    created_ = false;
}

bool HeadlessWindowBackend::PollEvent(InputEvent& event) {
    std::lock_guard lock(mutex_);
    if (events_.empty()) {
        return false;
    }
    event = std::move(events_.front());
    events_.pop_front();
    return true;
}

bool HeadlessWindowBackend::WaitEvent(InputEvent& event, uint32_t timeoutMs) {
    std::unique_lock lock(mutex_);
    // The predicate makes the wait ignore spurious wakeups. Clearing woken_ means each Wake ends
    // at most one wait. A Wake with no events queued returns false.
    wake_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return woken_ || !events_.empty(); });
    woken_ = false;
    if (events_.empty()) {
        return false;
    }
    event = std::move(events_.front());
    events_.pop_front();
    return true;
}

void HeadlessWindowBackend::Wake() {
    std::lock_guard lock(mutex_);
    woken_ = true;
    wake_.notify_all();
}

PixelRect HeadlessWindowBackend::WindowRect() const {
    std::lock_guard lock(mutex_);
    return rect_;
}

PixelRect HeadlessWindowBackend::DesktopRect() const { return desktop_; }

void HeadlessWindowBackend::Place(const PixelRect& rect, bool topmost) {
    // Record takes the mutex itself, so it is called before this method's own lock; std::mutex is
    // not recursive.
    Record("Place", topmost ? 1 : 0);
    std::lock_guard lock(mutex_);
    rect_ = rect;
    // While full screen, a Place moves rect_ but leaves the remembered windowed place as it was.
    if (!fullScreen_) {
        windowedRect_ = rect;
    }
}

bool HeadlessWindowBackend::SetFullScreen(bool fullScreen) {
    Record("SetFullScreen", fullScreen ? 1 : 0);
    std::lock_guard lock(mutex_);
    // Asking for the current state succeeds without touching the rectangle.
    if (fullScreen == fullScreen_) {
        return true;
    }
    fullScreen_ = fullScreen;
    // Entering full screen covers the desktop; leaving it returns to the last windowed place.
    rect_ = fullScreen ? desktop_ : windowedRect_;
    return true;
}

bool HeadlessWindowBackend::IsFullScreen() const {
    std::lock_guard lock(mutex_);
    return fullScreen_;
}

void HeadlessWindowBackend::Show(ShowCommand command) { Record("Show", static_cast<int64_t>(command)); }

void HeadlessWindowBackend::SetDragBand(std::function<bool(PixelPoint)> inBand) {
    std::lock_guard lock(mutex_);
    dragBand_ = std::move(inBand);
}

bool HeadlessWindowBackend::WindowManagerMoves() const {
    std::lock_guard lock(mutex_);
    return windowManager_;
}

void HeadlessWindowBackend::FollowPointer(bool follow) {
    Record("FollowPointer", follow ? 1 : 0);
    std::lock_guard lock(mutex_);
    followsPointer_ = follow;
}

bool HeadlessWindowBackend::FollowsPointer() const {
    std::lock_guard lock(mutex_);
    return followsPointer_;
}

void HeadlessWindowBackend::ShowCursor(bool show) {
    Record("ShowCursor", show ? 1 : 0);
    std::lock_guard lock(mutex_);
    cursorVisible_ = show;
}

void HeadlessWindowBackend::SetCursorShape(uint32_t id, const CursorImage* /*image*/) {
    Record("SetCursorShape", id);
    std::lock_guard lock(mutex_);
    cursorShape_ = id;
}

void HeadlessWindowBackend::ClipCursor(const std::optional<PixelRect>& screenRect) {
    Record("ClipCursor", screenRect ? 1 : 0);
    std::lock_guard lock(mutex_);
    clip_ = screenRect;
}

void HeadlessWindowBackend::CaptureMouse(bool capture) {
    Record("CaptureMouse", capture ? 1 : 0);
    std::lock_guard lock(mutex_);
    captured_ = capture;
}

void HeadlessWindowBackend::WarpCursor(PixelPoint screen) {
    // x goes into the high 32 bits and y into the low ones as unsigned, so a negative y does not
    // spill into x: (3, -1) records as 3 << 32 | 0xFFFFFFFF.
    Record("WarpCursor", (static_cast<int64_t>(screen.x) << 32) | static_cast<uint32_t>(screen.y));
    std::lock_guard lock(mutex_);
    cursor_ = screen;
}

PixelPoint HeadlessWindowBackend::CursorPosition() const {
    std::lock_guard lock(mutex_);
    return cursor_;
}

WString HeadlessWindowBackend::ClipboardText() {
    std::lock_guard lock(mutex_);
    return clipboard_;
}

bool HeadlessWindowBackend::SetClipboardText(WStringView text) {
    std::lock_guard lock(mutex_);
    clipboard_.assign(text);
    return true;
}

int HeadlessWindowBackend::ShowPrompt(const PromptRequest& request) {
    std::lock_guard lock(mutex_);
    prompts_.push_back(request);
    if (promptAnswers_.empty()) {
        // With no scripted answer, the first button is chosen, or kPromptClosed when there are no
        // buttons.
        return request.buttons.empty() ? kPromptClosed : request.buttons.front().id;
    }
    const int answer = promptAnswers_.front();
    promptAnswers_.pop_front();
    return answer;
}

void HeadlessWindowBackend::Record(std::string what, int64_t value) {
    std::lock_guard lock(mutex_);
    // The thread is kept with each call so a test can check that the request ran on the main
    // thread.
    calls_.push_back(HeadlessCall{std::move(what), value, CurrentThreadId()});
}

}  // namespace platform
