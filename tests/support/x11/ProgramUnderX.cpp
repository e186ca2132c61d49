#include "tests/support/x11/ProgramUnderX.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/net/GameServerScripts.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace kv::test {

namespace {

// How long a check waits for a screen, in the program's time (WaitInProgramTime).
constexpr std::chrono::seconds kScreenLimit{20};
// How long the program may leave a ping unanswered while its time still counts: a loaded machine draws a frame
// in a few hundred milliseconds, and reads the input between frames.
constexpr std::chrono::seconds kPingGrace{1};
// How long a check waits for the program's window: eight programs started at once beside busy loops took more
// than ten seconds to show theirs.
constexpr std::chrono::seconds kWindowLimit{60};
// Pixels of the table that differ between the aiming views before and after a shot: the balls and the camera
// moved. A shot changes nearly all of them (600,000 of the 690,000 at 1024 x 768), a stroke that shot nothing
// none, or its cue's pose.
constexpr int kShotMoved = 50000;

// The last lines of a file, as far as the program got.
std::string Tail(const std::filesystem::path& path, size_t lines) {
    std::istringstream text(ReadFile(path));
    std::vector<std::string> kept;
    for (std::string line; std::getline(text, line);) {
        kept.push_back(line);
        if (kept.size() > lines) kept.erase(kept.begin());
    }
    std::string tail;
    for (const std::string& line : kept) tail += "  " + line + "\n";
    return tail.empty() ? "  (nothing)\n" : tail;
}

// Waits within the limit for count to reach atLeast; whether it did.
bool WaitForCount(const std::function<size_t()>& count, size_t atLeast, std::chrono::seconds limit) {
    for (const auto deadline = std::chrono::steady_clock::now() + limit; count() < atLeast;) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// Where a table screen takes a stroke: below the top bar and right of the chalk slot, which turns its chalk.
XWindowGeometry StrokeTable(const XWindowGeometry& window) {
    return {window.x + 70, window.y + 40, window.width - 70, window.height - 40};
}

// The window whose name is exactly name, at parent or below it, whatever text encoding its name property has
// (the program sets it in a UTF-8 locale, where the name is UTF8_STRING and not the plain STRING). A window
// manager puts the program's window inside a frame of its own.
unsigned long FindNamedWindowIn(Display* display, Window parent, const std::string& name) {
    Window root = 0;
    Window grandparent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    if (XQueryTree(display, parent, &root, &grandparent, &children, &count) == 0) return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XTextProperty property{};
        if (XGetWMName(display, children[i], &property) != 0 && property.value != nullptr) {
            const std::string value(reinterpret_cast<const char*>(property.value), property.nitems);
            if (value == name) found = children[i];
            XFree(property.value);
        }
        if (found == 0) found = FindNamedWindowIn(display, children[i], name);
    }
    if (children != nullptr) XFree(children);
    return found;
}

unsigned long FindNamedWindow(const std::string& name) {
    TolerateVanishedWindows();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 0;
    const unsigned long found = FindNamedWindowIn(display, DefaultRootWindow(display), name);
    XCloseDisplay(display);
    return found;
}

// The box round the pixels that differ between two captures within the rectangles; empty when none does.
XWindowGeometry ChangedBox(const Screenshot& a, const Screenshot& b, const std::vector<XWindowGeometry>& rectangles) {
    int left = a.width, top = a.height, right = -1, bottom = -1;
    for (const XWindowGeometry& r : rectangles) {
        for (int y = std::max(r.y, 0); y < std::min(r.y + r.height, a.height); ++y) {
            for (int x = std::max(r.x, 0); x < std::min(r.x + r.width, a.width); ++x) {
                if (a.At(x, y) == b.At(x, y))
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? XWindowGeometry{} : XWindowGeometry{left, top, right - left + 1, bottom - top + 1};
}

void SavePng(const Screenshot& shot, const std::filesystem::path& png) {
    if (!shot.rgb.empty())
        stbi_write_png(png.c_str(), shot.width, shot.height, 3, shot.rgb.data(), shot.width * 3);
}

// The last capture of a wait, written as the PNG; a wait whose screen did not come says so.
Screenshot SaveWaited(const Screenshot& shot, const std::filesystem::path& png, bool came) {
    SavePng(shot, png);
    if (!came) std::fprintf(stderr, "[ WAIT END ] %s did not come within its limit\n", png.filename().c_str());
    return shot;
}

}  // namespace

Screenshot Capture(const std::filesystem::path& png) {
    Screenshot shot = CaptureArea(0, 0, 0, 0);
    SavePng(shot, png);
    return shot;
}

void SaveEnlarged(const Screenshot& shot, const std::filesystem::path& png, int left, int top, int width, int height,
                  int scale) {
    Screenshot enlarged;
    enlarged.width = width * scale;
    enlarged.height = height * scale;
    enlarged.rgb.resize(static_cast<size_t>(enlarged.width) * enlarged.height * 3);
    for (int y = 0; y < enlarged.height; ++y) {
        for (int x = 0; x < enlarged.width; ++x) {
            const int sx = left + x / scale, sy = top + y / scale;
            const uint32_t rgb = sx >= 0 && sy >= 0 && sx < shot.width && sy < shot.height ? shot.At(sx, sy) : 0;
            uint8_t* p = &enlarged.rgb[(static_cast<size_t>(y) * enlarged.width + x) * 3];
            p[0] = static_cast<uint8_t>(rgb >> 16);
            p[1] = static_cast<uint8_t>(rgb >> 8);
            p[2] = static_cast<uint8_t>(rgb);
        }
    }
    SavePng(enlarged, png);
}

bool DialogShown(const Screenshot& shot, const Picture& picture, int width, int height) {
    const int boxLeft = (picture.width - width) / 2, boxTop = (picture.height - height) / 2;
    // The bar's right end, which no title reaches.
    const uint32_t rgb = shot.At(picture.X(boxLeft + width - 30), picture.Y(boxTop + 12));
    const int r = static_cast<int>(rgb >> 16 & 0xFF), g = static_cast<int>(rgb >> 8 & 0xFF);
    const auto white = [](uint32_t c) { return (c >> 16 & 0xFF) > 200 && (c >> 8 & 0xFF) > 200 && (c & 0xFF) > 200; };
    return r < 90 && g > 95 && (rgb & 0xFF) > 95 && g - r > 40 &&
           Count(shot, picture.X(boxLeft + 20), picture.Y(boxTop + 3), picture.X(boxLeft + width - 40),
                 picture.Y(boxTop + 23), white) > 20;
}

bool AimingView(const Screenshot& shot, const XWindowGeometry& window) {
    const int x = window.x + window.width / 2, y = window.y + window.height / 2 - 4;
    // White and yellow alike: much red and green, which neither cloth, wood nor a red ball has.
    const auto bright = [](uint32_t rgb) { return (rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) > 340; };
    return Count(shot, x - 8, y - 8, x + 8, y + 8, bright) > 150 &&
           Count(shot, x - 30, y - 30, x + 30, y + 30, bright) < 2000;
}

bool LobbyShown(const Screenshot& shot, const Picture& picture) {
    // A scaled picture blends the caption's white with the face beside it.
    const uint32_t caption = shot.At(picture.X(491), picture.Y(551));
    return IsSlate(shot.At(picture.X(491), picture.Y(540))) &&
           (picture.scale == 1.0 ? caption == 0xFFFFFF : IsLight(caption));
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void ProgramUnderX::SetUp() {
    ASSERT_TRUE(x.Ready()) << "no X display with the XTest extension";
    const char* program = std::getenv("KESTROVAN_PROGRAM");
    ASSERT_NE(program, nullptr) << "KESTROVAN_PROGRAM names the program";
    program_ = program;
    const char* folder = std::getenv("KESTROVAN_WORK_FOLDER");
    ASSERT_NE(folder, nullptr) << "KESTROVAN_WORK_FOLDER names the program's working folder";
    // A folder of its own for each case, so that the screenshots of every case of a check stay to be looked at.
    folder_ = std::filesystem::path(folder) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    const char* data = std::getenv("KESTROVAN_DATA_FOLDER");
    ASSERT_NE(data, nullptr) << "KESTROVAN_DATA_FOLDER names the game data of the build";
    std::filesystem::copy(data, folder_ / "data", std::filesystem::copy_options::recursive);
    // Its own lock folder: another program started elsewhere on this machine does not count.
    setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    // Mesa writes its shader cache from a thread of the lowest priority (SCHED_IDLE), which the program's end waits
    // for in the display's close: beside busy loops that take every processor that thread did not run for minutes,
    // and a program long done with its own work did not end.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
}

// A check that failed halfway leaves no program behind.
void ProgramUnderX::TearDown() {
    if (pid_ <= 0)
        return;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
    pid_ = -1;
}

pid_t ProgramUnderX::Start(const std::vector<std::string>& words) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
    const std::string out = (folder_ / "program.out").string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> argumentText{program_};
    argumentText.insert(argumentText.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& word : argumentText)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    exitStatus_.reset();
    window_ = 0;  // until WaitForWindow finds this program's
    posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    pid_ = pid;
    return pid;
}

pid_t ProgramUnderX::StartOnline(const std::string& furtherConfig) {
    server_ = std::make_unique<kvtest::GameServerFixture>();
    kvtest::InstallLoginScript(*server_);
    std::ofstream config(folder_ / "config.ini", std::ios::binary);
    config << "[Server]\r\nHost=127.0.0.1\r\nPort=" << server_->Port() << "\r\n" << furtherConfig;
    config.close();
    // Four words choose the online start with the login filled in; the first is not read.
    return Start({"launcher", kLoginId, kPassword});
}

XWindowGeometry ProgramUnderX::WaitForWindow() {
    // The X server maps the window a moment after the program asked for it; a starved start takes seconds more.
    bool shown = false;
    for (const auto deadline = Clock::now() + kWindowLimit; !shown && !Ended() && Clock::now() < deadline;) {
        window_ = FindNamedWindow("Kestrovan");
        shown = window_ != 0 && x.IsShown(window_);
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!shown) {
        ADD_FAILURE() << "the program's window never showed: "
                      << (exitStatus_ ? "the program ended with status " + std::to_string(*exitStatus_)
                                      : "not within " + std::to_string(kWindowLimit.count()) + " s")
                      << "\nthe end of StartLog.log:\n" << Tail(folder_ / "StartLog.log", 10)
                      << "the end of program.out:\n" << Tail(folder_ / "program.out", 20);
        return {};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto geometry = x.Geometry(window_);
    EXPECT_TRUE(geometry.has_value()) << "the window's geometry";
    if (!geometry)
        return {};
    EXPECT_GE(geometry->width, 1024);
    EXPECT_GE(geometry->height, 768);
    return *geometry;
}

void ProgramUnderX::SkipIntro(const Picture& picture) {
    // The first logo shows over white; once Escape has cut it short, the background darkens.
    const int cornerX = picture.X(20), cornerY = picture.Y(20);
    WaitForScreen(folder_ / "intro.png", [&](const Screenshot& shot) {
        return shot.At(cornerX, cornerY) == 0xFFFFFF &&
               shot.At(picture.X(picture.width / 2), picture.Y(picture.height / 2)) != 0xFFFFFF;
    });
    PressKey("Escape");
    WaitForScreen(folder_ / "intro2.png", [&](const Screenshot& shot) { return shot.At(cornerX, cornerY) != 0xFFFFFF; });
    PressKey("Escape");
}

XWindowGeometry ProgramUnderX::StartOfflineAtLogin(const std::filesystem::path& desktop) {
    std::filesystem::create_directories(desktop);
    setenv("XDG_DESKTOP_DIR", desktop.c_str(), 1);
    EXPECT_GT(Start({"offline"}), 0);
    unsetenv("XDG_DESKTOP_DIR");
    const XWindowGeometry area = WaitForWindow();
    if (::testing::Test::HasFailure()) return area;
    SkipIntro(area);
    // The face of the login screen's Offline, left of its caption: the intro, which a slow second Escape leaves
    // standing a while, would take the click meant for it.
    const int right = area.x + area.width;
    WaitForScreen(folder_ / "login.png",
                  [&](const Screenshot& shot) { return IsSlate(shot.At(right - 210 + 10, area.y + 20)); });
    return area;
}

XWindowGeometry ProgramUnderX::OfflineTable() {
    const XWindowGeometry area = StartOfflineAtLogin(folder_ / "desktop");
    if (::testing::Test::HasFailure()) return area;
    Click(area.x + area.width - 210 + 57, area.y + 20);  // "Offline"
    EXPECT_TRUE(WaitForLog("Scene 11 ready", std::chrono::seconds(30))) << ReadFile(folder_ / "StartLog.log");
    return area;
}

bool ProgramUnderX::EnterFirstChannel(const Picture& picture) {
    return EnterFirstChannel(picture, *server_);
}

bool ProgramUnderX::EnterFirstChannel(const Picture& picture, kvtest::GameServerFixture& server) {
    SkipIntro(picture);
    const int right = picture.width;
    WaitForScreen(folder_ / "login.png", [&](const Screenshot& shot) {
        return IsSlate(shot.At(picture.X(right - 245 + 117), picture.Y(200)));
    });
    PressKey("Return");
    if (!WaitForServer(server, quill::MessageId::LoginRequest)) return false;
    WaitForScreen(folder_ / "channels.png", [&](const Screenshot& shot) {
        return IsSlate(shot.At(picture.X(right - 344 + 10), picture.Y(260)));
    });
    PressKey("Return");
    return WaitForServer(server, quill::MessageId::LobbyEnter);
}

std::optional<Screenshot> ProgramUnderX::AnswerExpiredItemsWithShop(const XWindowGeometry& area) {
    const Screenshot question = WaitForScreen(folder_ / "expired.png",
                                              [&](const Screenshot& shot) { return MessageBoxShown(shot, area); });
    if (!MessageBoxShown(question, area)) return std::nullopt;
    // The box's left button, the one that opens the shop.
    Click(area.x + (area.width - 400) / 2 + 77 + 42, area.y + (area.height - 250) / 2 + 200 + 16);
    if (!server_->WaitForMessage(quill::MessageId::EnterShop)) return std::nullopt;
    return question;
}

bool ProgramUnderX::WaitForLog(const std::string& line, std::chrono::seconds limit) {
    const auto logged = [&] { return ReadFile(folder_ / "StartLog.log").find(line) != std::string::npos; };
    return WaitInProgramTime(limit, [&] { return logged() || Ended(); }) && logged();
}

bool ProgramUnderX::WaitForServer(kvtest::GameServerFixture& server, quill::MessageId id, size_t count,
                                  Clock::duration limit) {
    return WaitInProgramTime(limit, [&] { return server.CountReceived(id) >= count; });
}

bool ProgramUnderX::ClickUntilServerHears(int x, int y, kvtest::GameServerFixture& server, quill::MessageId id) {
    const size_t before = server.CountReceived(id);
    for (int attempt = 0; attempt < 5; ++attempt) {
        Click(x, y);
        if (WaitForServer(server, id, before + 1, std::chrono::seconds(3))) return true;
    }
    return false;
}

size_t ProgramUnderX::Logged(const std::string& text) {
    const std::string log = ReadFile(folder_ / "StartLog.log");
    size_t count = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
}

// Only the last picture of a wait is written: encoding a PNG of every poll under the sanitizers took long enough on
// a loaded machine to miss a screen that shows for a few seconds (the intro's logo).
Screenshot ProgramUnderX::WaitForScreen(const std::filesystem::path& png,
                                        const std::function<bool(const Screenshot&)>& wanted) {
    Screenshot shot;
    const bool came = WaitInProgramTime(kScreenLimit, [&] {
        shot = CaptureArea(0, 0, 0, 0);
        return wanted(shot);
    });
    return SaveWaited(shot, png, came);
}

Screenshot ProgramUnderX::WaitForScreen(const std::filesystem::path& png,
                                        const std::function<bool(const Screenshot&)>& wanted,
                                        std::chrono::milliseconds limit) {
    Screenshot shot = CaptureArea(0, 0, 0, 0);
    for (const auto deadline = Clock::now() + limit; Clock::now() < deadline && !wanted(shot);) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        shot = CaptureArea(0, 0, 0, 0);
    }
    return SaveWaited(shot, png, wanted(shot));
}

Screenshot ProgramUnderX::WaitForScreenAtRest(const std::filesystem::path& png,
                                              const std::vector<XWindowGeometry>& judged,
                                              const std::function<bool(const Screenshot&)>& wanted) {
    // Each capture is compared with the first of the run of captures that show what is wanted and are the same
    // in the rectangles: a screen that stood still before it showed what is wanted (a starved program that has
    // not yet begun to move) is not at rest. The last change is kept to be reported when the rectangles never
    // came to rest.
    Screenshot still = CaptureArea(0, 0, 0, 0);
    auto stillSince = Clock::now();
    Screenshot shot = still;
    XWindowGeometry changed{};
    const bool done = WaitInProgramTime(kScreenLimit, [&] {
        shot = CaptureArea(0, 0, 0, 0);
        const XWindowGeometry change = ChangedBox(still, shot, judged);
        if (change.width > 0)
            changed = change;
        if (change.width > 0 || !wanted(shot)) {
            still = shot;
            stillSince = Clock::now();
        }
        return Clock::now() - stillSince >= kRestSpan;
    });
    SavePng(shot, png);
    if (!done) {
        std::fprintf(stderr,
                     "[ WAIT END ] %s did not come at rest within its limit (%s; last change at %d, %d, %d x %d)\n",
                     png.filename().c_str(), wanted(shot) ? "what was wanted showed" : "what was wanted never showed",
                     changed.x, changed.y, changed.width, changed.height);
    }
    return shot;
}

Screenshot ProgramUnderX::CaptureAtRest(const std::filesystem::path& png, const std::vector<XWindowGeometry>& judged) {
    return WaitForScreenAtRest(png, judged, [](const Screenshot&) { return true; });
}

Screenshot ProgramUnderX::WaitForAimingView(const std::filesystem::path& png, const XWindowGeometry& window) {
    const std::vector<XWindowGeometry> table = {StrokeTable(window)};
    const Screenshot aiming =
        WaitForScreenAtRest(png, table, [&](const Screenshot& shot) { return AimingView(shot, window); });
    return AimingView(aiming, window) ? aiming : CaptureAtRest(png, table);
}

void ProgramUnderX::PressKey(const std::string& key) {
    x.Key(key, true);
    x.Key(key, false);
}

void ProgramUnderX::Type(const std::string& text) {
    for (char c : text) {
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        if (upper) x.Key("Shift_L", true);
        PressKey(std::string(1, upper ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c));
        if (upper) x.Key("Shift_L", false);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
}

void ProgramUnderX::StrokeCue(int px, int py, bool withButton, StrokeStart start) {
    const auto hold = [&](bool press) {
        if (withButton) x.Button(1, press);
        else x.Key("Control_L", press);
    };
    // The cue follows only a draw-back spread over several frames: slow steps back, then a quick push. While the
    // stroke hides the cursor the mouse's own motion counts, wherever the pointer is.
    const auto holdAndDrawBack = [&] {
        hold(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        for (int step = 0; step < 20; ++step) {
            x.MovePointerBy(0, 5);
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
        }
    };
    x.MovePointer(px, py);
    if (start != StrokeStart::WithTheMove) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (start == StrokeStart::StoppedThroughTheDrawBack) {
        WhileStopped(holdAndDrawBack);
    } else {
        holdAndDrawBack();
    }
    WaitForInputRead();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    for (int step = 0; step < 6; ++step) {
        x.MovePointerBy(0, -40);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    hold(false);
}

void ProgramUnderX::WhileStopped(const std::function<void()>& input) {
    ASSERT_GT(pid_, 0) << "no program to stop";
    kill(pid_, SIGSTOP);
    input();
    kill(pid_, SIGCONT);
}

void ProgramUnderX::WaitForInputRead() {
    EXPECT_TRUE(x.Ping(window_, kBusyLimit)) << "the program read no input for " << kBusyLimit.count() << " s";
}

bool ProgramUnderX::WaitInProgramTime(Clock::duration limit, const std::function<bool()>& done) {
    Clock::duration counted{};
    Clock::duration busy{};
    std::optional<long> ping;
    auto sent = Clock::now();
    auto last = Clock::now();
    while (!done()) {
        if (busy >= kBusyLimit)
            std::fprintf(stderr, "[ WAIT END ] the program read no input for %lld s of the wait\n",
                         static_cast<long long>(kBusyLimit.count()));
        if (counted >= limit || busy >= kBusyLimit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto now = Clock::now();
        const bool pingable = window_ != 0 && Running();
        const bool answered = ping && x.PingAnswered(*ping);
        if (!pingable || !ping || answered || now - sent < kPingGrace) {
            counted += now - last;
        } else {
            busy += now - last;
        }
        last = now;
        if (answered || !pingable) ping.reset();
        if (!ping && pingable) {
            ping = x.SendPing(window_);
            sent = now;
        }
    }
    return true;
}

ProgramUnderX::TableStops ProgramUnderX::LoggedStops() {
    return {[this] { return Logged("BallsStopped"); }};
}

::testing::AssertionResult ProgramUnderX::StrokeShoots(TableStops& stops, const XWindowGeometry& window,
                                                       const std::string& name, const std::function<void()>& stroke) {
    const std::string limit = std::to_string(kShotLimit.count()) + " s";
    if (!WaitForCount(stops.count, stops.awaited, kShotLimit))
        return ::testing::AssertionFailure() << name << " was not played: the shot before it never stopped ("
                                             << stops.count() << " of " << stops.awaited << " stops in " << limit
                                             << ")";
    const XWindowGeometry table = StrokeTable(window);
    Screenshot ready = CaptureArea(0, 0, 0, 0);
    if (stops.atRest.rgb.empty() || ChangedBox(stops.atRest, ready, {table}).width > 0)
        ready = WaitForAimingView(folder_ / (name + "_ready.png"), window);
    else
        SavePng(ready, folder_ / (name + "_ready.png"));
    const size_t before = stops.count();
    stroke();
    const auto changed = [&](const Screenshot& shot) {
        return DifferingPixels(ready, shot, table.x, table.y, table.x + table.width, table.y + table.height);
    };
    // The table is watched on the way to the stop as well: a shot can end as it began, as when the cue ball
    // rolls into the pocket it was aimed at and is put back on the spot it was struck from.
    int moved = 0;
    const bool stopped = WaitForCount(
        [&] {
            moved = std::max(moved, changed(CaptureArea(0, 0, 0, 0)));
            return stops.count();
        },
        before + 1, kShotLimit);
    stops.atRest = WaitForAimingView(folder_ / (name + ".png"), window);
    moved = std::max(moved, changed(stops.atRest));
    // A stroke whose balls still run holds the next one back until they stop; one that shot nothing does not.
    stops.awaited = stopped || moved > kShotMoved ? before + 1 : before;
    if (stopped && moved > kShotMoved) return ::testing::AssertionSuccess();
    const std::string stood = "the table stood as before it (at most " + std::to_string(moved) +
                              " pixels changed; see " + name + "_ready.png and " + name + ".png)";
    if (stopped) return ::testing::AssertionFailure() << name << ": a stop came, but " << stood;
    if (moved <= kShotMoved)
        return ::testing::AssertionFailure() << name << " shot nothing: no stop within " << limit << ", and " << stood;
    return ::testing::AssertionFailure() << name << ": its balls ran but did not stop within " << limit << " (see "
                                         << name << ".png)";
}

void ProgramUnderX::Click(int px, int py) {
    x.MovePointer(px, py);
    x.Button(1, true);
    x.Button(1, false);
}

int ProgramUnderX::CloseAndWait(std::chrono::seconds limit) {
    x.RequestClose(window_);
    return WaitForExit(limit);
}

int ProgramUnderX::WaitForExit(std::chrono::seconds limit) {
    // Asked at least once: a program that has ended gives its status with no time left.
    for (const auto deadline = Clock::now() + limit;; std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
        if (Ended())
            return *exitStatus_;
        if (Clock::now() >= deadline)
            break;
    }
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    return -1;
}

bool ProgramUnderX::Ended() {
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }
    return exitStatus_.has_value();
}

}  // namespace kv::test
