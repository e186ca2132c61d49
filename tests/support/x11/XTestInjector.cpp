#include "XTestInjector.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
// After Xlib.h, whose types it uses.
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

namespace kv::test {

namespace {

XErrorHandler previousErrorHandler = nullptr;

int IgnoreVanishedWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        return 0;
    }
    return previousErrorHandler != nullptr ? previousErrorHandler(display, error) : 0;
}

}  // namespace

void TolerateVanishedWindows() {
    static std::once_flag installed;
    std::call_once(installed, [] { previousErrorHandler = XSetErrorHandler(IgnoreVanishedWindows); });
}

XTestInjector::XTestInjector() {
    TolerateVanishedWindows();
    display_ = XOpenDisplay(nullptr);
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (display_ != nullptr && !XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

XTestInjector::~XTestInjector() {
    if (watch_ != nullptr) XCloseDisplay(watch_);
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

unsigned long XTestInjector::FindWindowByName(const std::string& name) const {
    return display_ != nullptr ? FindIn(DefaultRootWindow(display_), name) : 0;
}

unsigned long XTestInjector::FindIn(unsigned long parent, const std::string& name) const {
    Window root = 0;
    Window parentOut = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, parent, &root, &parentOut, &children, &count) == 0) {
        return 0;
    }
    unsigned long found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        char* windowName = nullptr;
        if (XFetchName(display_, children[i], &windowName) != 0 && windowName != nullptr) {
            if (name == windowName) {
                found = children[i];
            }
            XFree(windowName);
        }
        if (found == 0) {
            found = FindIn(children[i], name);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

std::optional<XWindowGeometry> XTestInjector::Geometry(unsigned long window) const {
    XWindowAttributes attributes;
    if (display_ == nullptr || XGetWindowAttributes(display_, window, &attributes) == 0) {
        return std::nullopt;
    }
    Window child = 0;
    int x = 0;
    int y = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return XWindowGeometry{x, y, attributes.width, attributes.height};
}

bool XTestInjector::IsShown(unsigned long window) const {
    XWindowAttributes attributes;
    return display_ != nullptr && XGetWindowAttributes(display_, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

XWindowGeometry XTestInjector::Screen() const {
    if (display_ == nullptr) {
        return XWindowGeometry{};
    }
    const int screen = DefaultScreen(display_);
    return XWindowGeometry{0, 0, DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
}

void XTestInjector::MovePointer(int screenX, int screenY) {
    XTestFakeMotionEvent(display_, -1, screenX, screenY, CurrentTime);
    Flush();
}

void XTestInjector::WarpPointer(int screenX, int screenY) {
    XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, screenX, screenY);
    Flush();
}

void XTestInjector::MovePointerBy(int dx, int dy) {
    XTestFakeRelativeMotionEvent(display_, dx, dy, CurrentTime);
    Flush();
}

void XTestInjector::MovePointerInSteps(int steps, int dx, int dy, int pauseMs) {
    for (int step = 0; step < steps; ++step) {
        MovePointerBy(dx, dy);
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }
}

void XTestInjector::Key(const std::string& keysymName, bool press) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName.c_str()));
    XTestFakeKeyEvent(display_, code, press ? True : False, CurrentTime);
    Flush();
}

void XTestInjector::KeyAt(const std::string& xkbKeyName, bool press) {
    XTestFakeKeyEvent(display_, KeyCodeNamed(xkbKeyName), press ? True : False, CurrentTime);
    Flush();
}

std::string XTestInjector::SymbolAt(const std::string& xkbKeyName) const {
    const unsigned code = KeyCodeNamed(xkbKeyName);
    XkbDescPtr keyboard = XkbGetMap(display_, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    if (code == 0 || keyboard == nullptr) {
        if (keyboard != nullptr) XkbFreeKeyboard(keyboard, 0, True);
        return {};
    }
    const KeySym symbol = XkbKeyNumGroups(keyboard, code) > 0 ? XkbKeySymEntry(keyboard, code, 0, 0) : NoSymbol;
    XkbFreeKeyboard(keyboard, 0, True);
    const char* name = symbol != NoSymbol ? XKeysymToString(symbol) : nullptr;
    return name != nullptr ? name : "";
}

unsigned XTestInjector::KeyCodeNamed(const std::string& xkbKeyName) const {
    XkbDescPtr keyboard = XkbGetMap(display_, 0, XkbUseCoreKbd);
    if (keyboard == nullptr) return 0;
    unsigned found = 0;
    const bool named = XkbGetNames(display_, XkbKeyNamesMask, keyboard) == Success && keyboard->names != nullptr;
    for (unsigned code = keyboard->min_key_code; named && code <= keyboard->max_key_code; ++code) {
        const char* name = keyboard->names->keys[code].name;
        if (std::string(name, strnlen(name, XkbKeyNameLength)) == xkbKeyName) {
            found = code;
            break;
        }
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return found;
}

void XTestInjector::Button(unsigned button, bool press) {
    XTestFakeButtonEvent(display_, button, press ? True : False, CurrentTime);
    Flush();
}

void XTestInjector::SendProtocol(unsigned long window, const char* protocol, long argument) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, protocol, False));
    event.xclient.data.l[1] = argument;
    event.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display_, window, False, NoEventMask, &event);
    Flush();
}

void XTestInjector::RequestClose(unsigned long window) { SendProtocol(window, "WM_DELETE_WINDOW", CurrentTime); }

void XTestInjector::MoveResize(unsigned long window, const XWindowGeometry& to) {
    XMoveResizeWindow(display_, window, to.x, to.y, static_cast<unsigned>(to.width), static_cast<unsigned>(to.height));
    Flush();
}

void XTestInjector::RequestMaximise(unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;  // add the states
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] = static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 2;  // asked by a pager, as a player's desktop asks
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    Flush();
}

bool XTestInjector::WindowManagerAnnounced() const {
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == 0) return false;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool announced = XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False, XA_WINDOW,
                                              &type, &format, &items, &after, &data) == Success &&
                           items == 1;
    if (data != nullptr) XFree(data);
    return announced;
}

bool XTestInjector::Ping(unsigned long window, std::chrono::milliseconds limit) {
    const long number = SendPing(window);
    for (const auto deadline = std::chrono::steady_clock::now() + limit; !PingAnswered(number);) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The answer goes to the root window, to the clients that watch its children's changes: the root stays watched
// from the first ping on, its other news read and dropped with the answers.
long XTestInjector::SendPing(unsigned long window) {
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    SendProtocol(window, "_NET_WM_PING", ++lastPing_);
    return lastPing_;
}

bool XTestInjector::PingAnswered(long number) {
    const Atom protocols = XInternAtom(display_, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display_, "_NET_WM_PING", False);
    while (lastAnswer_ < number && XPending(display_) > 0) {
        XEvent in{};
        XNextEvent(display_, &in);
        if (in.type == ClientMessage && in.xclient.message_type == protocols &&
            in.xclient.data.l[0] == static_cast<long>(ping) && in.xclient.data.l[1] <= lastPing_)
            lastAnswer_ = std::max(lastAnswer_, in.xclient.data.l[1]);
    }
    return lastAnswer_ >= number;
}

void XTestInjector::MovePointerByThenKey(int dx, int dy, const std::string& keysymName, bool press) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName.c_str()));
    XTestFakeRelativeMotionEvent(display_, dx, dy, CurrentTime);
    XTestFakeKeyEvent(display_, code, press ? True : False, CurrentTime);
    Flush();
}

void XTestInjector::MovePointerByThenButton(int dx, int dy, unsigned button, bool press) {
    XTestFakeRelativeMotionEvent(display_, dx, dy, CurrentTime);
    XTestFakeButtonEvent(display_, button, press ? True : False, CurrentTime);
    Flush();
}

void XTestInjector::SetAutoRepeat(unsigned delayMs, unsigned intervalMs) {
    XAutoRepeatOn(display_);
    XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, delayMs, intervalMs);
    Flush();
}

std::optional<std::pair<int, int>> XTestInjector::PointerPosition() const {
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    if (display_ == nullptr ||
        !XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &windowX, &windowY, &mask)) {
        return std::nullopt;
    }
    return std::pair{x, y};
}

bool XTestInjector::PointerGrabbable() const {
    Display* other = XOpenDisplay(nullptr);
    if (other == nullptr) return false;
    const int result = XGrabPointer(other, DefaultRootWindow(other), False, ButtonPressMask, GrabModeAsync,
                                    GrabModeAsync, None, None, CurrentTime);
    if (result == GrabSuccess) XUngrabPointer(other, CurrentTime);
    XCloseDisplay(other);
    return result == GrabSuccess;
}

unsigned long XTestInjector::OpenWindow(const XWindowGeometry& at) {
    if (display_ == nullptr) return 0;
    const int screen = DefaultScreen(display_);
    const Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), at.x, at.y,
                                              static_cast<unsigned>(at.width), static_cast<unsigned>(at.height), 0,
                                              BlackPixel(display_, screen), WhitePixel(display_, screen));
    XStoreName(display_, window, "Another program");
    // A window manager keeps its place as asked, its frame around it.
    XSizeHints hints{};
    hints.flags = USPosition | USSize | PWinGravity;
    hints.win_gravity = StaticGravity;
    XSetWMNormalHints(display_, window, &hints);
    XMapRaised(display_, window);
    Flush();
    for (int attempt = 0; attempt < 200 && !IsShown(window); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return window;
}

unsigned long XTestInjector::OpenFocusedWindow(const XWindowGeometry& at) {
    const unsigned long window = OpenWindow(at);
    if (window == 0) return 0;
    // The focus goes only to a window the server shows, which OpenWindow waited for.
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    Flush();
    return window;
}

void XTestInjector::CloseOtherWindow(unsigned long window) {
    XDestroyWindow(display_, window);
    Flush();
}

void XTestInjector::Focus(unsigned long window) {
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    Flush();
}

unsigned long XTestInjector::FocusedWindow() const {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return focus;
}

void XTestInjector::WatchPlaces(unsigned long window) {
    if (watch_ == nullptr) watch_ = XOpenDisplay(nullptr);
    if (watch_ == nullptr) return;
    XSelectInput(watch_, window, StructureNotifyMask);
    XSync(watch_, True);
}

std::vector<std::pair<int, int>> XTestInjector::TakePlaces() {
    std::vector<std::pair<int, int>> places;
    if (watch_ == nullptr) return places;
    // The round trip brings every notice the server made before it.
    XSync(watch_, False);
    while (XPending(watch_) > 0) {
        XEvent event{};
        XNextEvent(watch_, &event);
        if (event.type == ConfigureNotify) places.emplace_back(event.xconfigure.x, event.xconfigure.y);
    }
    return places;
}

void XTestInjector::Flush() { XSync(display_, False); }

std::optional<bool> XTestInjector::CursorShown() const {
    int eventBase = 0;
    int errorBase = 0;
    if (display_ == nullptr || !XFixesQueryExtension(display_, &eventBase, &errorBase)) return std::nullopt;
    int major = 0;
    int minor = 0;
    XFixesQueryVersion(display_, &major, &minor);  // a client asks before its first request
    XFixesCursorImage* image = XFixesGetCursorImage(display_);
    if (image == nullptr) return std::nullopt;
    // ARGB in the low 32 bits of each long, alpha on top.
    const size_t count = static_cast<size_t>(image->width) * image->height;
    bool shown = false;
    for (size_t i = 0; i < count && !shown; ++i) {
        shown = ((image->pixels[i] >> 24) & 0xFF) != 0;
    }
    XFree(image);
    return shown;
}

bool XTestInjector::WaitForCursor(bool shown, std::chrono::milliseconds limit) const {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (CursorShown() != shown) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace kv::test
