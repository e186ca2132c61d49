#pragma once
// Drives the X display the tests run on (Xvfb) as a user would: real pointer motion, key and button presses
// through the XTest extension, and the window manager's close request and ping. It also reads what the X server
// says about a window, so a test can check the window's real state and not only what the program believes.
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct _XDisplay;

namespace kv::test {

struct XWindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Windows the program opens and closes can vanish between a listing of the tree and the next question about
// them; Xlib's default handler would end the test process on that BadWindow. Installs, once per process, a
// handler that ignores errors about vanished windows and hands every other error to the handler before it.
// Any thread; called by whatever opens a display here.
void TolerateVanishedWindows();

class XTestInjector {
public:
    XTestInjector();
    ~XTestInjector();
    XTestInjector(const XTestInjector&) = delete;
    XTestInjector& operator=(const XTestInjector&) = delete;

    // False when no display could be opened or it lacks the XTest extension.
    bool Ready() const { return display_ != nullptr; }

    // A top-level window whose name is exactly name; 0 when there is none.
    unsigned long FindWindowByName(const std::string& name) const;
    std::optional<XWindowGeometry> Geometry(unsigned long window) const;
    bool IsShown(unsigned long window) const;
    XWindowGeometry Screen() const;

    void MovePointer(int screenX, int screenY);
    // The pointer put there by the display's own warp, as a program moves it: no device's motion comes with it.
    void WarpPointer(int screenX, int screenY);
    // Moves the pointer by an amount as a mouse does: the X server stops it at the screen's edges.
    void MovePointerBy(int dx, int dy);
    // Moves the pointer by (dx, dy) the given number of times with a pause after each move, as a hand draws a
    // mouse over several frames.
    void MovePointerInSteps(int steps, int dx, int dy, int pauseMs);
    // A key by its X key symbol name ("a", "Return", "Alt_L").
    void Key(const std::string& keysymName, bool press);
    // A key by its place on the keyboard, its XKB name ("RALT", "AD01"), whatever the layout makes of it.
    void KeyAt(const std::string& xkbKeyName, bool press);
    // The symbol the layout gives that key now, on its first level and in the first group ("ISO_Level3_Shift");
    // empty when it has none.
    std::string SymbolAt(const std::string& xkbKeyName) const;
    // Button 1 left, 3 right, 4 and 5 the wheel.
    void Button(unsigned button, bool press);
    void RequestClose(unsigned long window);
    // The window moved and resized from outside its program, as another client may do on a display without a
    // window manager.
    void MoveResize(unsigned long window, const XWindowGeometry& to);
    // Asks the window manager to maximise the window, as a pager does: a _NET_WM_STATE message to the root.
    void RequestMaximise(unsigned long window);
    // Whether a window manager has announced itself on the root window (_NET_SUPPORTING_WM_CHECK).
    bool WindowManagerAnnounced() const;
    // Asks the window's client for the window manager's ping and waits up to limit for the answer. A client
    // answers as it reads the ping, which the display sent it after every event made before: true means the
    // client has read all the input sent so far (not yet that it acted on it).
    bool Ping(unsigned long window, std::chrono::milliseconds limit);
    // The same without the wait: the ping sent, its number, and whether the answer to that ping or a later one
    // has come by now.
    long SendPing(unsigned long window);
    bool PingAnswered(long number);
    // A motion by (dx, dy) and a key's press or release sent together, as a hand that flicks the mouse and lets
    // go of the key at once: both reach the program in one moment.
    void MovePointerByThenKey(int dx, int dy, const std::string& keysymName, bool press);
    // A motion by (dx, dy) and a button's press or release sent together: the display makes both before it answers
    // any other client, which then never finds the pointer moved and the button not yet let go.
    void MovePointerByThenButton(int dx, int dy, unsigned button, bool press);
    // The X server's auto-repeat on, with its delay and interval: a key held longer than the delay repeats, as
    // on every desktop.
    void SetAutoRepeat(unsigned delayMs, unsigned intervalMs);
    // Where the pointer is on the screen.
    std::optional<std::pair<int, int>> PointerPosition() const;
    // Another program's window at that place, white and raised over the others once the server shows it, as a
    // notice of the desktop comes up; 0 when it could not be made. It goes with CloseOtherWindow, and with this
    // injector.
    unsigned long OpenWindow(const XWindowGeometry& at);
    // The same, given the keyboard focus, as a player's other program takes it.
    unsigned long OpenFocusedWindow(const XWindowGeometry& at);
    void CloseOtherWindow(unsigned long window);
    // Gives the window the keyboard focus, as a window manager gives it to the window a player clicks.
    void Focus(unsigned long window);
    // The window that has the keyboard focus: 0 for none, 1 for whichever window the pointer is in.
    unsigned long FocusedWindow() const;
    // From now on keeps every place the X server gives the window (the notices of its configuration), read on a
    // connection of its own; TakePlaces hands them out.
    void WatchPlaces(unsigned long window);
    // The places (x, y on the screen) the watched window was given since the watch began or the last call, oldest
    // first.
    std::vector<std::pair<int, int>> TakePlaces();
    // Whether another client may grab the pointer now, as a click on another program's window needs: a second
    // connection grabs it and lets it go. False while a client (the program) holds a grab.
    bool PointerGrabbable() const;

    // --- the cursor as the X server shows it (the XFixes extension) ---
    // Whether the pointer shows now: the server's current cursor image has a pixel that is not fully
    // transparent (a program's hidden cursor is an image all transparent). Empty when the display lacks XFixes.
    std::optional<bool> CursorShown() const;
    // Polls the cursor until it is shown (or hidden) as wanted, up to limit; whether it came to be.
    bool WaitForCursor(bool shown, std::chrono::milliseconds limit) const;

private:
    unsigned long FindIn(unsigned long parent, const std::string& name) const;
    // The keycode of the key with that XKB name, read from the server afresh (the layout may have changed); 0
    // when there is none.
    unsigned KeyCodeNamed(const std::string& xkbKeyName) const;
    void Flush();
    // A message of the window manager's protocols (WM_PROTOCOLS) to the window's client.
    void SendProtocol(unsigned long window, const char* protocol, long argument);

    _XDisplay* display_ = nullptr;
    _XDisplay* watch_ = nullptr;  // WatchPlaces's connection
    // Each ping carries its own number, which its answer echoes: numbers far above the server times a window
    // manager's own pings carry (a display of the tests lives minutes, not days), so that the answers to those
    // are never taken for answers to these.
    long lastPing_ = 1L << 30;
    long lastAnswer_ = 1L << 30;
};

}  // namespace kv::test
