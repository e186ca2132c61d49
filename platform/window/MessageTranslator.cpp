/*
 * Turns the backend's input events into window messages, appending zero or more to the caller's
 * vector for each event and addressing each to the keyboard, mouse or main window given in the
 * targets. State carries over between calls: the shared key state table, which window each key's
 * press went to, the last key press still waiting for its text, whether Alt went down with no
 * other key after it, and the client size. Text becomes Char or SysChar messages carrying that
 * pending press's window and lParam, or composition messages while the input method composes.
 * Losing focus clears the key state. ControlCharacterFor is static and works on a key-down message
 * already made.
 */
#include "platform/window/MessageTranslator.h"

#include "platform/window/MessageIds.h"
#include "platform/window/MessageParams.h"
#include "platform/window/VirtualKey.h"

namespace platform {
namespace {

// PressModifier and ReleaseModifier take this scan code on the generic Shift key as the right-hand
// Shift; any other scan code counts as the left one.
constexpr uint8_t kRightShiftScanCode = 0x36;

// The message's pointer point stays at its default here; the window fills it in after translation.
Message Make(WindowId window, uint32_t id, WParam wParam, LParam lParam, uint32_t time) {
    return Message{window, id, wParam, lParam, time};
}

// Left, and any value the switch does not list, fall through to the left button's key.
uint8_t ButtonVk(MouseButton button) {
    switch (button) {
        case MouseButton::Right:
            return Vk::RButton;
        case MouseButton::Middle:
            return Vk::MButton;
        case MouseButton::Left:
            break;
    }
    return Vk::LButton;
}

// Down, up and double-click ids of a button, in that order from its down id.
uint32_t ButtonDownId(MouseButton button) {
    switch (button) {
        case MouseButton::Right:
            return Msg::RButtonDown;
        case MouseButton::Middle:
            return Msg::MButtonDown;
        case MouseButton::Left:
            break;
    }
    return Msg::LButtonDown;
}

}  // namespace

// The key table and the input-method context are held by reference, so both must outlive the
// translator.
MessageTranslator::MessageTranslator(KeyStateTable& keys, ImeContext& ime) : keys_(keys), ime_(ime) {}

void MessageTranslator::SetClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
}

void MessageTranslator::Translate(const InputEvent& event, const TranslationTargets& targets,
                                  std::vector<Message>& out) {
    // Each branch appends to out and never clears it, so the caller sees whatever it put there
    // before.
    const uint32_t t = event.time;
    switch (event.kind) {
        case InputEventKind::KeyDown:
            TranslateKeyDown(event, targets, out);
            break;
        case InputEventKind::KeyUp:
            TranslateKeyUp(event, targets, out);
            break;
        case InputEventKind::Text:
            TranslateText(event, targets, out);
            break;
        case InputEventKind::Composition:
            TranslateComposition(event, targets, out);
            break;
        case InputEventKind::MouseMove:
            // Raw motion is reported only when the event carries a nonzero delta, so a move
            // without delta reaches no raw sink.
            cursor_ = PixelPoint{event.x, event.y};
            if (rawMouse_ != nullptr && (event.dx != 0 || event.dy != 0)) {
                rawMouse_->OnRawMotion(event.dx, event.dy, t);
            }
            // The wParam holds the button and modifier flags as the key table has them when the
            // move arrives.
            out.push_back(Make(targets.mouse, Msg::MouseMove, MouseKeyFlags(), MakePointLParam(event.x, event.y), t));
            break;
        case InputEventKind::ButtonDown:
        case InputEventKind::ButtonUp:
            TranslateButton(event, targets, out);
            break;
        case InputEventKind::Wheel:
            TranslateWheel(event, targets, out);
            break;
        case InputEventKind::Moved:
            // The message carries no position; the window keeps its own record of where it stands.
            out.push_back(Make(kMainWindow, Msg::WindowPosChanged, 0, 0, t));
            break;
        case InputEventKind::Resized:
            // For a resize, x and y carry the new width and height; they are stored so that a
            // later Maximized or Restored event reports them too.
            SetClientSize(event.x, event.y);
            out.push_back(Make(kMainWindow, Msg::Size, SizeKind::Restored, ClientSizeLParam(), t));
            break;
        case InputEventKind::Minimized:
            // A minimized window reports a size of zero instead of the stored client size.
            out.push_back(Make(kMainWindow, Msg::Size, SizeKind::Minimized, 0, t));
            break;
        case InputEventKind::Maximized:
            out.push_back(Make(kMainWindow, Msg::Size, SizeKind::Maximized, ClientSizeLParam(), t));
            break;
        case InputEventKind::Restored:
            out.push_back(Make(kMainWindow, Msg::Size, SizeKind::Restored, ClientSizeLParam(), t));
            break;
        case InputEventKind::FocusGained:
        case InputEventKind::FocusLost:
            TranslateFocus(event.kind == InputEventKind::FocusGained, event, targets, out);
            break;
        case InputEventKind::CloseRequested:
            out.push_back(Make(kMainWindow, Msg::Close, 0, 0, t));
            break;
        case InputEventKind::Exposed:
            out.push_back(Make(kMainWindow, Msg::Paint, 0, 0, t));
            break;
    }
}

// Only KeyDown and SysKeyDown messages produce a character; every other id gives nothing.
std::optional<Message> MessageTranslator::ControlCharacterFor(const Message& keyDown, const KeyStateTable& keys) {
    if (keyDown.id != Msg::KeyDown && keyDown.id != Msg::SysKeyDown) {
        return std::nullopt;
    }
    const auto vk = static_cast<uint8_t>(keyDown.wParam);
    uint16_t character = 0;
    constexpr uint16_t kLineFeed = 10;
    // Ctrl+Return without Alt is tested before the plain Return branch, so it yields a line feed
    // (10) instead of Return's own value.
    if (vk == Vk::Return && keys.IsDown(Vk::Control) && !keys.IsDown(Vk::Menu)) {
        character = kLineFeed;
    } else if (vk == Vk::Back || vk == Vk::Tab || vk == Vk::Return || vk == Vk::Escape) {
        character = vk;
    } else if (vk >= Vk::KeyA && vk <= Vk::KeyA + 25 && keys.IsDown(Vk::Control) && !keys.IsDown(Vk::Menu)) {
        character = static_cast<uint16_t>(vk - Vk::KeyA + 1);
    } else {
        return std::nullopt;
    }
    // The character keeps the key-down's window, lParam and time, and becomes SysChar when the key
    // went down as a system key.
    const uint32_t id = keyDown.id == Msg::SysKeyDown ? Msg::SysChar : Msg::Char;
    return Make(keyDown.window, id, character, keyDown.lParam, keyDown.time);
}

void MessageTranslator::TranslateKeyDown(const InputEvent& event, const TranslationTargets& targets,
                                         std::vector<Message>& out) {
    // Any key other than Alt clears the flag. Alt's own repeats leave it alone, so Alt held down
    // alone still counts as pressed alone.
    if (event.vk != Vk::Menu) {
        altAlone_ = false;
    } else if (!event.repeat) {
        altAlone_ = true;
    }
    // A repeat goes where the first press went; a press that comes without one (the key went down while another
    // window of the desktop had the keyboard) goes to the keyboard's window.
    const WindowId window = event.repeat ? KeyWindow(event.vk, targets) : targets.keyboard;
    // The window is recorded so that repeats and the key-up go to the same window even if focus
    // moves while the key is held.
    keyWindows_[event.vk] = window;
    keys_.Press(event.vk);
    // The generic key goes down first, then its left- or right-hand form.
    PressModifier(event);
    // Alt counts only while Ctrl is up, so Ctrl+Alt makes neither system keys nor Alt-typed
    // characters.
    const bool alt = keys_.IsDown(Vk::Menu) && !keys_.IsDown(Vk::Control);
    // F10 makes a system key even without Alt.
    const bool system = alt || event.vk == Vk::F10;
    KeyParams params;
    params.scanCode = event.scanCode;
    params.extended = event.extended;
    params.altDown = alt;
    params.wasDown = event.repeat;
    // Kept so that text arriving with no key press waiting can reuse this press's scan code and
    // extended bit.
    lastKeyLParam_ = MakeKeyLParam(params);
    // The next Text event is typed by this press: its window, lParam and Alt state go into the
    // characters.
    pressToType_ = KeyPress{window, lastKeyLParam_, alt, event.vk};
    out.push_back(Make(window, system ? Msg::SysKeyDown : Msg::KeyDown, event.vk, lastKeyLParam_, event.time));
}

void MessageTranslator::TranslateKeyUp(const InputEvent& event, const TranslationTargets& targets,
                                       std::vector<Message>& out) {
    // Read before the release below, so a key let go while Alt is held still makes SysKeyUp.
    const bool altHeld = keys_.IsDown(Vk::Menu) && !keys_.IsDown(Vk::Control);
    // Alt's own release is a system key only when no other key went down after it.
    const bool system = event.vk == Vk::Menu ? altAlone_ : (altHeld || event.vk == Vk::F10);
    const WindowId window = KeyWindow(event.vk, targets);
    keyWindows_[event.vk] = kNoWindow;
    // A press whose key is already up no longer waits for text; later text goes through
    // UntypedText instead.
    if (pressToType_ && pressToType_->vk == event.vk) {
        pressToType_.reset();
    }
    keys_.Release(event.vk);
    ReleaseModifier(event);
    // Any key-up ends Alt-alone, so after Alt+X the Alt release is a plain KeyUp.
    altAlone_ = false;
    KeyParams params;
    params.scanCode = event.scanCode;
    params.extended = event.extended;
    // Read after the release, so Alt's own key-up reports Alt as up.
    params.altDown = keys_.IsDown(Vk::Menu) && !keys_.IsDown(Vk::Control);
    params.wasDown = true;
    params.released = true;
    out.push_back(Make(window, system ? Msg::SysKeyUp : Msg::KeyUp, event.vk, MakeKeyLParam(params), event.time));
}

// Text that no key press waits for goes to the keyboard's window, typed with Alt as the keys are now.
MessageTranslator::KeyPress MessageTranslator::UntypedText(const TranslationTargets& targets) const {
    const bool alt = keys_.IsDown(Vk::Menu) && !keys_.IsDown(Vk::Control);
    // The scan code and flags of the last key press are reused; only the Alt bit follows the keys
    // as they are now.
    KeyParams params = ReadKeyLParam(lastKeyLParam_);
    params.altDown = alt;
    return KeyPress{targets.keyboard, MakeKeyLParam(params), alt};
}

WindowId MessageTranslator::KeyWindow(uint8_t vk, const TranslationTargets& targets) const {
    // kNoWindow means no press is on record, because the key went up or focus was lost.
    return keyWindows_[vk] != kNoWindow ? keyWindows_[vk] : targets.keyboard;
}

void MessageTranslator::TranslateText(const InputEvent& event, const TranslationTargets& targets,
                                      std::vector<Message>& out) {
    // While composing, the text ends the composition and goes to the keyboard's window whatever
    // key press is waiting.
    if (ime_.Composing()) {
        // The composition is committed: the result goes out as the input method's, and the handler's
        // default turns it into characters.
        ime_.Commit(event.text);
        // The wParam carries the first code unit of the result, or 0 for empty text.
        const WParam first = event.text.empty() ? 0 : event.text.front();
        out.push_back(Make(targets.keyboard, Msg::ImeComposition, first, Ime::ResultString, event.time));
        ime_.EndComposition();
        out.push_back(Make(targets.keyboard, Msg::ImeEndComposition, 0, 0, event.time));
        return;
    }
    // One Text event uses up the waiting press, and every unit of that event shares it: two units
    // give two messages with the same window and lParam.
    const KeyPress press = pressToType_.value_or(UntypedText(targets));
    pressToType_.reset();
    const uint32_t id = press.alt ? Msg::SysChar : Msg::Char;
    // One message per UTF-16 code unit, so a surrogate pair becomes two messages.
    for (const char16_t unit : event.text) {
        out.push_back(Make(press.window, id, unit, press.lParam, event.time));
    }
}

void MessageTranslator::TranslateComposition(const InputEvent& event, const TranslationTargets& targets,
                                             std::vector<Message>& out) {
    if (!event.text.empty() && !ime_.NativeConversion()) {
        // Native characters are being composed, so the user switched the input method to native mode.
        ime_.SetConversionStatus(ime_.ConversionStatus() | Ime::ConversionNative);
        out.push_back(Make(targets.keyboard, Msg::ImeNotify, Ime::NotifySetConversionMode, 0, event.time));
    }
    // Empty text cancels: it clears and ends a running composition, and does nothing when none is
    // running.
    if (event.text.empty()) {
        if (!ime_.Composing()) {
            return;
        }
        ime_.SetComposition(event.text);
        out.push_back(Make(targets.keyboard, Msg::ImeComposition, 0, Ime::CompositionString, event.time));
        ime_.EndComposition();
        out.push_back(Make(targets.keyboard, Msg::ImeEndComposition, 0, 0, event.time));
        return;
    }
    // The start message goes out only for the first piece of a composition; later pieces only
    // update it.
    if (!ime_.Composing()) {
        out.push_back(Make(targets.keyboard, Msg::ImeStartComposition, 0, 0, event.time));
    }
    ime_.SetComposition(event.text);
    // back() is reached only with non-empty text, since the empty case returned above.
    out.push_back(Make(targets.keyboard, Msg::ImeComposition, event.text.back(),
                       Ime::CompositionString | Ime::CursorPosition, event.time));
}

void MessageTranslator::TranslateButton(const InputEvent& event, const TranslationTargets& targets,
                                        std::vector<Message>& out) {
    cursor_ = PixelPoint{event.x, event.y};
    const uint8_t vk = ButtonVk(event.button);
    const uint32_t downId = ButtonDownId(event.button);
    // The up id follows the down id, as the helper's order gives.
    uint32_t id = downId + 1;  // up
    if (event.kind == InputEventKind::ButtonDown) {
        // The button goes down in the table before the flags are read, so a press's flags include
        // its own button and a release's exclude it.
        keys_.Press(vk);
        // Even click counts are double-clicks: 2 and 4 give the double-click id, 3 a plain down. A
        // window that does not take double-clicks always gets plain downs.
        const bool doubleClick = targets.doubleClicks && event.clicks >= 2 && event.clicks % 2 == 0;
        id = doubleClick ? downId + 2 : downId;
    } else {
        keys_.Release(vk);
    }
    out.push_back(Make(targets.mouse, id, MouseKeyFlags(), MakePointLParam(event.x, event.y), event.time));
}

void MessageTranslator::TranslateWheel(const InputEvent& event, const TranslationTargets& targets,
                                       std::vector<Message>& out) {
    // A zero delta makes neither a raw report nor a message.
    if (event.wheelDelta == 0) {
        return;
    }
    if (rawMouse_ != nullptr) {
        rawMouse_->OnRawWheel(event.wheelDelta, event.time);
    }
    // The wheel carries a screen point, the client point moved by the client origin: (10, 20) with
    // origin (100, 50) gives (110, 70).
    const LParam screen = MakePointLParam(event.x + targets.clientOrigin.x, event.y + targets.clientOrigin.y);
    // The wheel goes to the keyboard's window, not the mouse's.
    out.push_back(Make(targets.keyboard, Msg::MouseWheel, MakeWheelWParam(MouseKeyFlags(), event.wheelDelta), screen,
                       event.time));
}

void MessageTranslator::TranslateFocus(bool gained, const InputEvent& event, const TranslationTargets& targets,
                                       std::vector<Message>& out) {
    const uint32_t t = event.time;
    if (gained) {
        // Gaining focus sends the app, then the window, then the focus messages; losing it sends
        // them in reverse.
        out.push_back(Make(kMainWindow, Msg::ActivateApp, 1, 0, t));
        out.push_back(Make(kMainWindow, Msg::Activate, ActivateKind::Active, 0, t));
        out.push_back(Make(targets.keyboard, Msg::SetFocus, 0, 0, t));
    } else {
        // Everything held is released without any key-up messages, so keys held as focus left do
        // not stay down, and repeats after return go to the keyboard's window.
        keys_.ReleaseAll();
        keyWindows_.fill(kNoWindow);
        pressToType_.reset();
        altAlone_ = false;
        out.push_back(Make(kMainWindow, Msg::Activate, ActivateKind::Inactive, 0, t));
        out.push_back(Make(kMainWindow, Msg::ActivateApp, 0, 0, t));
        out.push_back(Make(targets.keyboard, Msg::KillFocus, 0, 0, t));
    }
    // The raw sink hears of both the gain and the loss.
    if (rawMouse_ != nullptr) {
        rawMouse_->OnForegroundChanged(gained);
    }
}

// The generic Shift, Ctrl and Alt keys come with their side: Shift by its scan code, Ctrl and Alt by the
// extended bit of the right-hand key.
void MessageTranslator::PressModifier(const InputEvent& event) {
    if (event.vk == Vk::Shift) {
        keys_.Press(event.scanCode == kRightShiftScanCode ? Vk::RShift : Vk::LShift);
    } else if (event.vk == Vk::Control) {
        keys_.Press(event.extended ? Vk::RControl : Vk::LControl);
    } else if (event.vk == Vk::Menu) {
        keys_.Press(event.extended ? Vk::RMenu : Vk::LMenu);
    }
}

// The side is chosen from the release event's scan code or extended bit, the same test the press
// used.
void MessageTranslator::ReleaseModifier(const InputEvent& event) {
    if (event.vk == Vk::Shift) {
        keys_.Release(event.scanCode == kRightShiftScanCode ? Vk::RShift : Vk::LShift);
    } else if (event.vk == Vk::Control) {
        keys_.Release(event.extended ? Vk::RControl : Vk::LControl);
    } else if (event.vk == Vk::Menu) {
        keys_.Release(event.extended ? Vk::RMenu : Vk::LMenu);
    }
}

// The flags follow the key table at the time of the call, including the button the current event
// just pressed or released.
uint32_t MessageTranslator::MouseKeyFlags() const {
    uint32_t flags = 0;
    flags |= keys_.IsDown(Vk::LButton) ? MouseKey::LButton : 0;
    flags |= keys_.IsDown(Vk::RButton) ? MouseKey::RButton : 0;
    flags |= keys_.IsDown(Vk::Shift) ? MouseKey::Shift : 0;
    flags |= keys_.IsDown(Vk::Control) ? MouseKey::Control : 0;
    flags |= keys_.IsDown(Vk::MButton) ? MouseKey::MButton : 0;
    return flags;
}

// The stored client width and height go out packed as a point.
LParam MessageTranslator::ClientSizeLParam() const { return MakePointLParam(clientWidth_, clientHeight_); }

}  // namespace platform
