/*
 * Handles a window's input and showing. A left press inside starts a drag that records where the
 * cursor grabbed the window, later moves keep that point under the cursor, and the release ends
 * the drag. A press outside closes a popup, which clears the toolkit's active and exclusive
 * widgets. Showing makes the window the active widget, after pushing a popup onto the screen or,
 * for other windows, clearing the mouse widget and edit focus.
 */
#include "client/ui/Window.h"

#include <algorithm>

#include "client/ui/EditBridge.h"
#include "client/ui/UiServices.h"
#include "client/ui/WidgetToolkit.h"
#include "platform/window/MessageIds.h"
#include "platform/window/MessageParams.h"
#include "platform/window/VirtualKey.h"

namespace kestrovan {

namespace Msg = platform::Msg;

namespace {

// The least shift that brings the span [low, high] inside [0, size - 1]; a span longer than that starts at 0.
int32_t ShiftInside(int32_t low, int32_t high, int32_t size) {
    // For instance, a span 700..850 in a size of 800 is over by 51 and shifts by -51; a span
    // 10..900 would shift by -101 to -91, so it shifts by -10 instead and starts at 0.
    const int32_t over = high - (size - 1);
    const int32_t shift = over > 0 ? -over : 0;
    return low + shift < 0 ? -low : shift;
}

}  // namespace

Window::Window() { SetKind(WidgetKind::Window); }

bool Window::OnMouse(uint32_t msg, WParam, LParam lParam) {
    const int32_t x = platform::PointX(lParam);
    const int32_t y = platform::PointY(lParam);
    if (GetState() == WidgetState::Pressed) {
        if (msg == Msg::MouseMove) {
            const Widget* parent = GetParent();
            // The position is set relative to the parent, so the parent's top-left is taken off
            // the cursor; a window without a parent counts from 0.
            const int32_t originX = parent != nullptr ? parent->GetRect().left : 0;
            const int32_t originY = parent != nullptr ? parent->GetRect().top : 0;
            SetPosition(x - grabX_ - originX, std::max(y - grabY_ - originY, kDragTopLimit));
            return true;
        }
        if (msg == Msg::LButtonUp) {
            SetState(WidgetState::Normal);
            return true;
        }
    }
    // Every message inside the window is taken, not only the press and the release.
    if (GetRect().Contains(x, y)) {
        if (msg == Msg::LButtonDown) {
            StartDrag(x, y);
        } else if (msg == Msg::LButtonUp) {
            SetState(WidgetState::Normal);
        }
        return true;
    }
    if (popup_ && (msg == Msg::LButtonDown || msg == Msg::RButtonDown)) {
        ClosePopup();
        return true;
    }
    // Outside the window and not a press that closes a popup: only modal windows still swallow the
    // message.
    return modal_;
}

// Closed without a choice: the input goes back to where it went before the popup opened.
void Window::ClosePopup() {
    WidgetToolkit& toolkit = WidgetToolkit::Get();
    toolkit.SetActiveWidget(nullptr);
    toolkit.SetExclusiveWidget(nullptr);
    SetVisible(false);
}

void Window::StartDrag(int32_t x, int32_t y) {
    const WidgetRect rect = GetRect();
    // With a handle set, the cursor is tested against it in window coordinates.
    if (!draggable_ || popup_ || (useHandle_ && !dragHandle_.Contains(x - rect.left, y - rect.top))) {
        return;
    }
    SetState(WidgetState::Pressed);
    // A press at x 130 on a window whose left is 100 gives 30, which OnMouse subtracts from each
    // later cursor position.
    grabX_ = x - rect.left;
    grabY_ = y - rect.top;
}

// A popup closes on Escape as on a click outside it, at the key's release: the whole press is the popup's, so
// the dialog under it acts only on the next one.
bool Window::OnKey(uint32_t msg, WParam wParam, LParam) {
    if (popup_ && msg == Msg::KeyUp && wParam == platform::Vk::Escape) {
        ClosePopup();
    }
    return TakesEveryKey();
}

void Window::OnShow() {
    WidgetToolkit& toolkit = WidgetToolkit::Get();
    if (popup_) {
        KeepOnScreen();
    } else {
        toolkit.SetMouseWidget(nullptr);
        if (EditBridge* bridge = toolkit.Services().GetEditBridge()) {
            bridge->ClearFocus();
        }
    }
    toolkit.SetActiveWidget(this);
}

void Window::KeepOnScreen() {
    const UiServices& services = WidgetToolkit::Get().Services();
    MoveInside(services.GetScreenWidth(), services.GetScreenHeight());
}

void Window::MoveInside(int32_t width, int32_t height) {
    const WidgetRect rect = GetRect();
    const int32_t dx = ShiftInside(rect.left, rect.right, width);
    const int32_t dy = ShiftInside(rect.top, rect.bottom, height);
    if (dx != 0 || dy != 0) Offset(dx, dy);
}

void Window::SetVisible(bool visible) {
    // Popups play no sound, and a call that leaves the visibility as it was plays none either.
    if (!popup_ && visible != IsVisible()) {
        const uint32_t sound = visible ? openSound_ : closeSound_;
        if (sound != 0) {
            WidgetToolkit::Get().Services().PlaySound(sound);
        }
    }
    Widget::SetVisible(visible);
}

void Window::SetModal(bool modal) {
    modal_ = modal;
    if (modal && GetParent() != nullptr) {
        GetParent()->BringChildToFront(this);
    }
}

void Window::MakePopup() {
    modal_ = true;
    popup_ = true;
}

void Window::SetDragHandle(int32_t x, int32_t y, int32_t w, int32_t h) {
    dragHandle_ = WidgetRect::FromSize(x, y, w, h);
    useHandle_ = true;
}

void Window::SetSounds(uint32_t openId, uint32_t closeId) {
    openSound_ = openId;
    closeSound_ = closeId;
}

}  // namespace kestrovan
