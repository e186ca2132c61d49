/*
 * Runs a message loop over a window backend. Backend events pass through TranslateEvent, which
 * follows a caption drag, updates the cached placement and the pointer's place, then hands them to
 * the translator; the results wait in a deque of input. Messages posted from any thread wait in
 * their own queue and are taken before input, and a quit comes only once both queues and the
 * backend are empty. Requests from other threads are queued under a lock and run at the start of
 * the next PeekMessage. Placement, pointer and picture size share one mutex, and PictureFit maps
 * points between the window and the picture.
 */
#include "platform/window/Window.h"

#include <utility>

#include "platform/system/Clock.h"
#include "platform/system/Sleep.h"
#include "platform/window/MessageIds.h"
#include "platform/window/MessageParams.h"
#include "platform/window/VirtualKey.h"

namespace platform {
namespace {

// How long GetMessage waits for the backend before it looks at its queues again.
constexpr uint32_t kWaitSliceMs = 50;

}  // namespace

// The translator works on this window's own key table and input-method context, which
// TranslateMessage, TranslateAccelerator and DefaultProcedure also read.
Window::Window(std::unique_ptr<WindowBackend> backend) : backend_(std::move(backend)), translator_(keys_, ime_) {}

Window::~Window() { Destroy(); }

bool Window::Create(const WindowDesc& desc) {
    // The thread that creates the window becomes its main thread; until then OnMainThread holds on
    // every thread.
    mainThread_ = CurrentThreadId();
    if (!backend_->Create(desc)) {
        // On failure created_ stays false, so Destroy does nothing and the loop sees only posted
        // messages.
        lastError_ = backend_->LastError();
        return false;
    }
    created_ = true;
    doubleClicks_ = desc.doubleClicks;
    fullScreen_ = backend_->IsFullScreen();
    // The rectangle is cached first, so the translator starts out with the window's real size.
    RememberPlacement();
    const PixelRect rect = GetWindowRect();
    translator_.SetClientSize(rect.Width(), rect.Height());
    return true;
}

void Window::Destroy() {
    // created_ keeps a second call, such as the destructor's after an explicit Destroy, from
    // reaching the backend again.
    if (created_) {
        backend_->Destroy();
        created_ = false;
    }
}

// The handle is the object's own address, and null until Create succeeds.
WindowHandle Window::Handle() { return created_ ? static_cast<WindowHandle>(this) : nullptr; }

bool Window::OnMainThread() const { return mainThread_ == kNoThread || CurrentThreadId() == mainThread_; }

void Window::SetProcedure(WindowId window, WindowProcedure procedure) { procedures_[window] = std::move(procedure); }

WindowId Window::CreateChild(WindowProcedure procedure) {
    // Child ids count up from nextChild_, and a destroyed child's id is never handed out again.
    const WindowId child = nextChild_++;
    procedures_[child] = std::move(procedure);
    return child;
}

void Window::DestroyChild(WindowId child) {
    // The main window's procedure cannot be removed this way.
    if (child == kMainWindow) {
        return;
    }
    procedures_.erase(child);
    if (focus_ == child) {
        // Focus falls back to the main window without any KillFocus or SetFocus message.
        focus_ = kMainWindow;
    }
}

void Window::PostMessage(WindowId window, uint32_t id, WParam wParam, LParam lParam) {
    // The message carries the posting time and the cached pointer place.
    posted_.Post(Message{window, id, wParam, lParam, TimeGetTime(), GetCursorPos()});
    // Only another thread needs to wake the backend; the main thread will look at the queue on its
    // next peek.
    if (!OnMainThread()) {
        backend_->Wake();
    }
}

void Window::PostQuitMessage(int exitCode) {
    quitCode_.store(exitCode, std::memory_order_relaxed);
    // The code is written before the flag is released, so a reader that acquires the flag also
    // sees the code.
    quitPending_.store(true, std::memory_order_release);
    if (!OnMainThread()) {
        backend_->Wake();
    }
}

bool Window::PeekMessage(Message& out, bool remove) {
    // Requests queued by other threads run here, on the main thread, ahead of any message.
    RunPendingRequests();
    // Read before the queues: whatever a thread posted ahead of its quit is then found in them first.
    const bool quitting = quitPending_.load(std::memory_order_acquire);
    const MessageFilter all;
    if (posted_.Take(out, all, remove) || TakeInput(out, all, remove)) {
        return true;
    }
    // An event may make no message (the window's own move takes the pointer's): the next one is translated then.
    InputEvent event;
    // Events are translated one at a time until one produces a message, so the queues never hold
    // more than the backend has delivered.
    while (created_ && backend_->PollEvent(event)) {
        TranslateEvent(event);
        if (posted_.Take(out, all, remove) || TakeInput(out, all, remove)) return true;
    }
    translator_.InputDrained();
    // The quit comes only after posted messages, input and backend events are all used up.
    return quitting && TakeQuit(out, remove);
}

bool Window::PeekMessage(Message& out, const MessageFilter& filter, bool remove) {
    // The filtered peek runs no requests, reads no backend events and never returns the quit.
    return posted_.Take(out, filter, remove) || TakeInput(out, filter, remove);
}

bool Window::GetMessage(Message& out) {
    while (!PeekMessage(out, true)) {
        InputEvent event;
        if (!created_) {
            // Without a backend, this loop waits for posted messages in one-millisecond naps.
            Sleep(1);  // only posted messages can come
        } else if (backend_->WaitEvent(event, kWaitSliceMs)) {
            // An event translated here is found by the next PeekMessage at the top of the loop.
            TranslateEvent(event);
        }
    }
    // False means only the quit; every other message returns true.
    return out.id != Msg::Quit;
}

bool Window::TakeQuit(Message& out, bool remove) {
    out = Message{kNoWindow, Msg::Quit, static_cast<WParam>(quitCode_.load(std::memory_order_relaxed)), 0,
                  TimeGetTime()};
    if (remove) {
        // A peek that does not remove leaves the quit pending, so it is reported again.
        quitPending_.store(false, std::memory_order_relaxed);
    }
    return true;
}

bool Window::WaitMessage(uint32_t timeoutMs) {
    Message waiting;
    if (PeekMessage(waiting, false)) return true;
    if (timeoutMs == 0) return false;
    InputEvent event;
    if (!created_) {
        // Without a backend, the whole timeout is slept away and only posted messages can end the
        // wait.
        Sleep(timeoutMs);  // only posted messages can come
        return PeekMessage(waiting, false);
    }
    if (!backend_->WaitEvent(event, timeoutMs)) return PeekMessage(waiting, false);
    TranslateEvent(event);
    return true;
}

LResult Window::DispatchMessage(const Message& message) {
    const WindowProcedure* procedure = FindProcedure(message.window);
    // A window with no procedure, or an empty one, gets the message answered with 0.
    return procedure != nullptr ? (*procedure)(message) : 0;
}

LResult Window::SendMessage(WindowId window, uint32_t id, WParam wParam, LParam lParam) {
    if (!OnMainThread()) {
        // From another thread the message is posted and 0 comes back at once, without waiting for
        // the procedure.
        PostMessage(window, id, wParam, lParam);
        return 0;
    }
    return DispatchMessage(Message{window, id, wParam, lParam, TimeGetTime(), GetCursorPos()});
}

void Window::TranslateMessage(const Message& message) {
    if (const std::optional<Message> character = MessageTranslator::ControlCharacterFor(message, keys_)) {
        // Pushed to the front, so the character is the next input taken, ahead of input already
        // queued.
        input_.push_front(*character);
    }
}

bool Window::TranslateAccelerator(const AcceleratorTable& table, const Message& message) {
    const Accelerator* entry = table.Find(message, keys_);
    if (entry == nullptr) {
        return false;
    }
    // A repeat of a key whose command acts once per press is taken and does nothing: it reaches no widget either.
    const bool repeat = (message.id == Msg::KeyDown || message.id == Msg::SysKeyDown) &&
                        ReadKeyLParam(message.lParam).wasDown;
    if (repeat && (entry->flags & AccelFlag::FirstPressOnly) != 0) {
        return true;
    }
    // The command goes to the main window's procedure at once; returning true tells the caller not
    // to dispatch the key message itself.
    DispatchMessage(AcceleratorTable::CommandMessage(kMainWindow, entry->command, message.time));
    return true;
}

LResult Window::DefaultProcedure(const Message& message) {
    if (message.id == Msg::ImeComposition && (message.lParam & Ime::ResultString) != 0) {
        // Characters of the result go ahead of later input, in their order.
        const WString& result = ime_.ResultString();
        // Walking the result backwards while pushing to the front keeps its order: for "ab", b
        // goes in first, then a, leaving a, b at the front.
        for (auto unit = result.rbegin(); unit != result.rend(); ++unit) {
            input_.push_front(Message{message.window, Msg::Char, *unit, 1, message.time});
        }
    }
    // A left-button press on the caption starts the window's own drag.
    if (message.id == Msg::NcLButtonDown && message.wParam == HitTest::Caption) {
        StartMove(message.pt);
    }
    return 0;
}

void Window::StartMove(PixelPoint pointer) {
    // No drag starts while one runs, in full screen, or when the window manager moves the window
    // itself.
    if (move_ || fullScreen_ || backend_->WindowManagerMoves()) return;
    // The press point and the window's rectangle at that moment are the fixed base for every later
    // step of the move.
    move_ = Move{pointer, GetWindowRect()};
    SetCapture(true);
    backend_->FollowPointer(true);
}

// During the move the pointer's motion and the left button's release are the move's: the procedure hears nothing
// of them, as of a window manager's drag. Each puts the window where the pointer's travel since the press takes it,
// the release too, so the window ends where the pointer was let go. The pointer's place is the one the window
// system gave with the event; an event read before the move began has only its point in the window, which stood
// where the move started.
bool Window::FollowMove(const InputEvent& event) {
    switch (event.kind) {
        case InputEventKind::MouseMove:
            MoveWithPointer(event);
            return true;
        case InputEventKind::ButtonUp:
            if (event.button != MouseButton::Left) return false;
            MoveWithPointer(event);
            keys_.Release(Vk::LButton);
            EndMove();
            return true;
        case InputEventKind::FocusLost:
        case InputEventKind::Minimized:
            EndMove();
            return false;
        default:
            return false;
    }
}

void Window::MoveWithPointer(const InputEvent& event) {
    const PixelRect& from = move_->from;
    // Without a screen point, the window's place at the start of the move plus the event's point
    // in the window stands in for one.
    const PixelPoint pointer = event.screen.value_or(PixelPoint{from.left + event.x, from.top + event.y});
    {
        std::lock_guard lock(placementMutex_);
        cursorScreen_ = pointer;
    }
    // With from.left 100, a press at x 150 and the pointer now at 170, the window's left goes to
    // 100 + 170 - 150 = 120.
    const int left = from.left + pointer.x - move_->pressedAt.x;
    const int top = from.top + pointer.y - move_->pressedAt.y;
    const PixelRect now = GetWindowRect();
    if (now.left != left || now.top != top) {
        // PlaceWindow is used here because SetWindowPos would end the move.
        PlaceWindow(PixelRect{left, top, left + now.Width(), top + now.Height()}, false);
    }
}

// Whatever ends the move (the release, a switch of mode, the program's own placing, a loss of focus or of the
// capture) lets the mouse go and stops the backend's following.
void Window::EndMove() {
    if (!move_) return;
    // Reset first, so the EndMove inside SetCapture(false) returns at once instead of running
    // again.
    move_.reset();
    backend_->FollowPointer(false);
    SetCapture(false);
}

void Window::SetFocus(WindowId window) {
    // An id with no procedure sends focus to the main window.
    const WindowId target = FindProcedure(window) != nullptr ? window : kMainWindow;
    if (target == focus_) {
        return;
    }
    const WindowId previous = focus_;
    // focus_ changes before either message is sent, so both handlers already see the new focus;
    // each message's wParam names the other window.
    focus_ = target;
    SendMessage(previous, Msg::KillFocus, target, 0);
    SendMessage(target, Msg::SetFocus, previous, 0);
}

void Window::ShowCursor(bool show) {
    RunOnMainThread([this, show] { backend_->ShowCursor(show); });
}

void Window::SetCursor(uint32_t cursorId) {
    RunOnMainThread([this, cursorId] {
        const auto found = cursors_.find(cursorId);
        backend_->SetCursorShape(cursorId, found != cursors_.end() ? &found->second : nullptr);
    });
}

void Window::RegisterCursor(uint32_t cursorId, CursorImage image) {
    RunOnMainThread([this, cursorId, image = std::move(image)] { cursors_[cursorId] = image; });
}

void Window::ClipCursor(const std::optional<PixelRect>& screenRect) {
    RunOnMainThread([this, screenRect] { backend_->ClipCursor(screenRect); });
}

void Window::SetCapture(bool capture) {
    // captured_ changes at once on the calling thread, while the backend call may wait for the
    // main thread; releasing the capture also ends a move.
    captured_ = capture;
    RunOnMainThread([this, capture] {
        if (!capture) EndMove();
        backend_->CaptureMouse(capture);
    });
}

void Window::SetCursorPos(PixelPoint screen) {
    {
        std::lock_guard lock(placementMutex_);
        // Updated at once, so GetCursorPos returns the new place before the backend's warp has
        // run.
        cursorScreen_ = screen;
    }
    RunOnMainThread([this, screen] { backend_->WarpCursor(screen); });
}

PixelPoint Window::GetCursorPos() const {
    std::lock_guard lock(placementMutex_);
    return cursorScreen_;
}

PixelRect Window::GetWindowRect() const {
    std::lock_guard lock(placementMutex_);
    return windowRect_;
}

PixelRect Window::GetClientRect() const {
    const PixelRect rect = GetWindowRect();
    // The client area is taken as the whole window, with its origin at zero.
    return PixelRect{0, 0, rect.Width(), rect.Height()};
}

PixelRect Window::DesktopRect() const { return backend_->DesktopRect(); }

PixelPoint Window::ClientToScreen(PixelPoint client) const {
    const PixelRect rect = GetWindowRect();
    // Client coordinates are picture coordinates: they are scaled onto the window, then moved by
    // the window's place on the screen.
    const PixelPoint window = Fit().ToWindow(client);
    return PixelPoint{window.x + rect.left, window.y + rect.top};
}

PixelPoint Window::ScreenToClient(PixelPoint screen) const {
    const PixelRect rect = GetWindowRect();
    // Points beside the picture come back clamped to its nearest pixel.
    return Fit().ToPicture(PixelPoint{screen.x - rect.left, screen.y - rect.top});
}

void Window::SetPictureSize(int width, int height) {
    std::lock_guard lock(placementMutex_);
    pictureWidth_ = width;
    pictureHeight_ = height;
}

PictureFit Window::Fit() const {
    std::lock_guard lock(placementMutex_);
    const int width = windowRect_.Width(), height = windowRect_.Height();
    // With no picture size set, the picture is taken as the window's size, so nothing is scaled.
    if (pictureWidth_ <= 0 || pictureHeight_ <= 0) return PictureFit(width, height, width, height);
    return PictureFit(width, height, pictureWidth_, pictureHeight_);
}

PixelPoint Window::PointOnWindow(const Message& message) const {
    const PixelRect rect = GetWindowRect();
    // The result is in window pixels, before any mapping into the picture.
    return PixelPoint{message.pt.x - rect.left, message.pt.y - rect.top};
}

void Window::SetWindowPos(const PixelRect& screenRect, bool topmost) {
    // The program's own placing ends any move running at the time.
    EndMove();
    PlaceWindow(screenRect, topmost);
}

void Window::PlaceWindow(const PixelRect& screenRect, bool topmost) {
    // The size before placing tells whether a Size message is needed afterwards.
    const PixelRect before = GetWindowRect();
    backend_->Place(screenRect, topmost);
    RememberPlacement();
    const PixelRect after = GetWindowRect();
    // WindowPosChanged is always sent; Size only when the width or height changed.
    SendMessage(kMainWindow, Msg::WindowPosChanged, 0, 0);
    if (after.Width() != before.Width() || after.Height() != before.Height()) {
        // Keeps the translator's size current for later Maximized and Restored messages.
        translator_.SetClientSize(after.Width(), after.Height());
        SendMessage(kMainWindow, Msg::Size, SizeKind::Restored, MakePointLParam(after.Width(), after.Height()));
    }
}

bool Window::SetFullScreen(bool fullScreen) {
    EndMove();
    const bool done = backend_->SetFullScreen(fullScreen);
    // The mode is read back from the backend rather than taken from the request, while the return
    // value is the backend's own answer.
    fullScreen_ = backend_->IsFullScreen();
    RememberPlacement();
    return done;
}

void Window::Show(ShowCommand command) { backend_->Show(command); }

void Window::SetDragBand(std::function<bool(PixelPoint)> inBand) { backend_->SetDragBand(std::move(inBand)); }

WString Window::GetClipboardText() { return backend_->ClipboardText(); }

bool Window::SetClipboardText(WStringView text) { return backend_->SetClipboardText(text); }

int Window::ShowPrompt(const PromptRequest& request) { return backend_->ShowPrompt(request); }

void Window::SetRawMouseSink(RawMouseSink* sink) { translator_.SetRawMouseSink(sink); }

void Window::RunOnMainThread(std::function<void()> request) {
    // On the main thread the request runs at once; elsewhere it waits for the next PeekMessage.
    if (OnMainThread()) {
        request();
        return;
    }
    {
        std::lock_guard lock(requestMutex_);
        requests_.push_back(std::move(request));
    }
    backend_->Wake();
}

void Window::RunPendingRequests() {
    std::vector<std::function<void()>> pending;
    {
        std::lock_guard lock(requestMutex_);
        // Swapping under the lock lets requests run unlocked, so a request may queue another
        // without deadlock; that one runs on the next pass.
        pending.swap(requests_);
    }
    for (const auto& request : pending) {
        request();
    }
}

bool Window::TakeInput(Message& out, const MessageFilter& filter, bool remove) {
    // Takes the first message the filter accepts, wherever it stands, leaving earlier ones queued.
    for (auto message = input_.begin(); message != input_.end(); ++message) {
        if (filter.Accepts(*message)) {
            out = *message;
            if (remove) {
                input_.erase(message);
            }
            return true;
        }
    }
    return false;
}

void Window::TranslateEvent(const InputEvent& event) {
    // A running move takes pointer motion and the left release before anything else sees them.
    if (move_ && FollowMove(event)) return;
    if ((event.kind == InputEventKind::Moved || event.kind == InputEventKind::Resized) && !ApplyPlacement(event)) {
        return;  // the window's own SetWindowPos already told the procedure
    }
    if (event.kind == InputEventKind::FocusGained || event.kind == InputEventKind::FocusLost) {
        active_ = event.kind == InputEventKind::FocusGained;
    }
    // Read after ApplyPlacement, so a move or resize event already counts in the rectangle.
    const PixelRect rect = GetWindowRect();
    const bool pointer = event.kind == InputEventKind::MouseMove || event.kind == InputEventKind::ButtonDown ||
                         event.kind == InputEventKind::ButtonUp;
    if (pointer) {
        std::lock_guard lock(placementMutex_);
        // Only pointer events update the pointer's screen place; without a screen point, the
        // window point plus the window's corner is used.
        cursorScreen_ = event.screen.value_or(PixelPoint{event.x + rect.left, event.y + rect.top});
    }
    // Keyboard messages go to the focused window and mouse messages to the main window.
    const TranslationTargets targets{focus_, kMainWindow, PixelPoint{rect.left, rect.top}, doubleClicks_};
    translated_.clear();
    translator_.Translate(event, targets, translated_);
    const PixelPoint pointerAt = GetCursorPos();
    // Every message made from one event, pointer or not, carries the same pointer point.
    for (Message& message : translated_) message.pt = pointerAt;
    MapPointsToPicture(translated_);
    input_.insert(input_.end(), translated_.begin(), translated_.end());
}

void Window::MapPointsToPicture(std::vector<Message>& messages) const {
    const PictureFit fit = Fit();
    if (!fit.Scales()) return;
    for (Message& message : messages) {
        // The wheel carries the screen's point, as on Windows; the other mouse messages the client's.
        if (message.id < Msg::MouseMove || message.id > Msg::MButtonDblClk) continue;
        const PixelPoint picture = fit.ToPicture(PixelPoint{PointX(message.lParam), PointY(message.lParam)});
        message.lParam = MakePointLParam(picture.x, picture.y);
    }
}

bool Window::ApplyPlacement(const InputEvent& event) {
    std::lock_guard lock(placementMutex_);
    PixelRect& rect = windowRect_;
    if (event.kind == InputEventKind::Moved) {
        // For a move, x and y are the new corner and the size is kept.
        if (rect.left == event.x && rect.top == event.y) {
            return false;
        }
        rect = PixelRect{event.x, event.y, event.x + rect.Width(), event.y + rect.Height()};
        return true;
    }
    // For a resize, x and y are the new width and height and the corner is kept; an unchanged
    // value returns false and the event is dropped.
    if (rect.Width() == event.x && rect.Height() == event.y) {
        return false;
    }
    rect.right = rect.left + event.x;
    rect.bottom = rect.top + event.y;
    return true;
}

void Window::RememberPlacement() {
    // The backend is asked outside the lock, which then covers only the store.
    const PixelRect rect = backend_->WindowRect();
    std::lock_guard lock(placementMutex_);
    windowRect_ = rect;
}

const WindowProcedure* Window::FindProcedure(WindowId window) const {
    const auto found = procedures_.find(window);
    // A missing id and an empty procedure both come back as null.
    return found != procedures_.end() && found->second ? &found->second : nullptr;
}

}  // namespace platform
