// The real program on the X display of DISPLAY (Xvfb with Mesa's software renderer), started as "./run.sh
// offline" starts it, in a working folder beside the build's data packs, driven with XTest: through the intro
// (Escape twice) to the login screen, its offline button to the offline screen, and one shot. Three benchmarks,
// each on a display of its own size, picked with --benchmark_filter. Each run of the program has a folder of its
// own in the temporary directory, so that runs side by side on one machine leave each other alone.
//
// BM_OfflineScreen, on a display of the program's full-screen size, 1024 x 768 (xvfb-run -s "-screen 0
// 1024x768x24" bench_offline --benchmark_filter=BM_OfflineScreen). When the Debian package billard-gl is
// installed, that game is measured the same way in the same run (its title screen, the table of its tutorial,
// one shot) and the ratios are printed (this program / billard-gl, below 1 is better).
// Frames presented (and this program's device resets) are counted in each program by a small library loaded
// into it (libkv_swap_counter.so);
// processor time is the program's own (all its threads, from /proc), so ms per frame is what one drawn frame
// costs the machine. Reported, for this program (and billard-gl with the prefix bgl_, ratios with ratio_):
// - window_s, first_frame_s: from the start of the process to its first window and to its first frame presented;
// - login_cpu_pct, login_ms_per_frame, login_fps: at rest on the login screen (billard-gl: its title screen),
//   processor use with 100 = one core;
// - rest_cpu_pct, rest_ms_per_frame, rest_fps: at rest on the table view (the offline screen);
// - shot_ms_per_frame, shot_fps: while the balls of a shot run;
// - rss_mb: resident memory on the table view.
// Online, against the tests' stand-in game server on 127.0.0.1 (config.ini's [Server] points at it; the login,
// lobby and room scripts answer): logged in, the first channel entered, then Quick Join into the waiting room;
// for this program only:
// - lobby_cpu_pct, lobby_ms_per_frame, lobby_rss_mb: at rest in the lobby;
// - room_cpu_pct, room_ms_per_frame, room_rss_mb: at rest in the game room.
//
// BM_FullScreenBesideWindow, on a display larger than the 1024 x 768 picture (xvfb-run -s "-screen 0
// 1280x1024x24" bench_offline --benchmark_filter=BM_FullScreenBesideWindow): the offline screen and the shot
// twice, in a window (config.ini's fullscreen= 0, the window centred on the display) and full screen with the
// 1024 x 768 picture scaled to the display (fullscreen= 1, width= 1024, height= 768). Reported with the prefixes
// window_ and full_, and the ratios full / window with ratio_full_ (below 1: full screen costs less):
// - rest_cpu_pct, rest_ms_per_frame, rest_fps: at rest on the table view;
// - shot_ms_per_frame, shot_fps: while the balls of a shot run.
//
// BM_WindowResizes, on a display of at least 1280 x 1024 (xvfb-run -s "-screen 0 1280x1024x24" bench_offline
// --benchmark_filter=BM_WindowResizes): the program in a window (fullscreen= 0) at rest on the login screen,
// resized from outside, then by its own grip. "A whole frame at the size" is judged on the window's real pixels:
// the picture laid out for the window's size shows the title bar's Settings button at the window's top right,
// where a stale or scaled picture does not. Device resets are counted from the first size change to that frame.
// - storm_s, storm_to_frame_s, storm_resets: 100 resizes (XMoveResizeWindow, each synced) between 1024 x 768 and
//   1260 x 1000, the last to 1200 x 800: the time to send them, the time from the last one sent to the first
//   whole frame at that size, and the resets;
// - paced_s, paced_to_frame_s, paced_resets: the same 100 resizes 20 ms apart, as a window manager's live resize
//   brings them, the last to 1160 x 840;
// - grip_to_frame_s, grip_resets, grip_width, grip_height: from 1024 x 768, the bottom-right grip pressed 5 px
//   inside the corner, dragged by 40 moves of (+5, +3) and released: the time from the release to a whole frame
//   at the size the window kept, the resets, and that size as the X server has it (the drag's 1224 x 888 when
//   the grip follows the pointer).
//
// BM_ModeSwitches, on a display of 1280 x 1024 (xvfb-run -s "-screen 0 1280x1024x24" bench_offline
// --benchmark_filter=BM_ModeSwitches): the program in a window (fullscreen= 0, the 1024 x 768 picture) at rest on
// the login screen, Alt+Enter to full screen and back twice on a quiet machine, then, in a program started anew,
// twice again beside three busy loops a processor (prefix busy_). For each way the longer of its two switches, the
// seconds from the window standing in its new place (the X server's geometry) to its picture whole there, judged
// on the Settings button as BM_WindowResizes judges it (full screen: the picture scaled and centred), the device's
// reset not waited for:
// - to_full_s, to_window_s, busy_to_full_s, busy_to_window_s.
//
// BM_GameThreadInRoom, on a display of the program's full-screen size, 1024 x 768 (xvfb-run -s "-screen 0
// 1024x768x24" bench_offline --benchmark_filter=BM_GameThreadInRoom): this program online against the stand-in
// server, in the game room of its room script, entered with Quick Join. Two phases, each KV_BENCH_ROOM_S seconds
// long (12 unless the environment says more): at rest in the waiting room (prefix rest_), then, a game started
// and the player's stroke played, while the opponent shoots every 7 s, each shot relayed by the server as the
// player's own (prefix shot_): the balls are still rolling at the next. Reported for each:
// - wait_ms_median, wait_ms_p99, wait_ms_longest, wait_ms_n: the game thread's wait for the widget-tree lock at
//   each update, recorded by the probe in the counter library (the program calls it when it is loaded), and the
//   updates counted;
// - keepalive_s_median, keepalive_s_p99, keepalive_s_longest, keepalive_s_n: each keep-alive the server received,
//   as the seconds since the program's message before it (it goes out once 5 s have passed since its last send),
//   and their count.
//
// --benchmark_repetitions=5 gives the medians of five interleaved runs. KV_BENCH_PROGRAM and KV_BENCH_DATA name
// another build's program and data folder in place of this build's, to set an earlier build beside it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "QuillLib/net/MessageId.h"
#include "bench/Percentile.h"
#include "bench/ProgramCounts.h"
#include "platform/window/PictureFit.h"
#include "tests/support/net/GameServerFixture.h"
#include "tests/support/net/GameServerScripts.h"
#include "tests/support/x11/BusyLoops.h"
#include "tests/support/x11/Screenshot.h"
#include "tests/support/x11/XTestInjector.h"

// Last: Xlib's macros would break the headers above.
#include <X11/Xlib.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using kvbench::ProgramCounts;
using Figures = std::map<std::string, double>;
constexpr const char* kBillardGl = "/usr/games/billard-gl";
// The size the program draws its picture at, where the settings do not say otherwise on a display of that size.
constexpr int kPictureWidth = 1024;
constexpr int kPictureHeight = 768;

// The program and its data: the build's, unless the environment names others.
const char* FromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}
const char* Program() { return FromEnvironment("KV_BENCH_PROGRAM", KV_PROGRAM); }
const char* DataFolder() { return FromEnvironment("KV_BENCH_DATA", KV_DATA_FOLDER); }

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Wait(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool WaitUntil(std::chrono::milliseconds limit, const std::function<bool()>& done) {
    for (const auto deadline = Clock::now() + limit; Clock::now() < deadline;) {
        if (done()) return true;
        Wait(5);
    }
    return false;
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The viewable top-level windows of the display.
std::set<Window> ShownWindows(Display* display) {
    std::set<Window> shown;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return shown;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable &&
            attributes.width >= 320) {
            shown.insert(children[i]);
        }
    }
    if (children != nullptr) XFree(children);
    return shown;
}

// A new folder in the temporary directory, named after name: runs side by side on one machine each have one.
std::filesystem::path NewFolder(const std::string& name) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("kestrovan_bench_" + name + "_XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no folder could be made like " + pattern);
    return pattern;
}

// One measured program: started in a folder of its own with the frame counter loaded, its processor time,
// memory, frames and device resets read from outside. The folder goes with it.
class MeasuredProgram {
public:
    explicit MeasuredProgram(const std::string& name) : folder_(NewFolder(name)) {
        // A new file of zeros, all counts 0.
        const int file = open((folder_ / "frames").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        void* shared = file >= 0 && ftruncate(file, sizeof(ProgramCounts)) == 0
                           ? mmap(nullptr, sizeof(ProgramCounts), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0)
                           : MAP_FAILED;
        if (file >= 0) close(file);
        counts_ = shared == MAP_FAILED ? nullptr : static_cast<ProgramCounts*>(shared);
    }
    ~MeasuredProgram() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            if (!WaitUntil(std::chrono::seconds(5), [&] { return waitpid(pid_, nullptr, WNOHANG) == pid_; })) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
        }
        if (counts_ != nullptr) munmap(counts_, sizeof(ProgramCounts));
        std::filesystem::remove_all(folder_);
    }
    MeasuredProgram(const MeasuredProgram&) = delete;
    MeasuredProgram& operator=(const MeasuredProgram&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }

    // Starts program with the words in the folder, with HOME and XDG_RUNTIME_DIR there too.
    bool Start(const std::string& program, const std::vector<std::string>& words) {
        std::vector<std::string> environment;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string text = *variable;
            if (text.rfind("HOME=", 0) != 0 && text.rfind("XDG_RUNTIME_DIR=", 0) != 0 &&
                text.rfind("LD_PRELOAD=", 0) != 0) {
                environment.push_back(text);
            }
        }
        environment.push_back("HOME=" + folder_.string());
        environment.push_back("XDG_RUNTIME_DIR=" + folder_.string());
        environment.push_back("KV_SWAP_COUNTER=" + (folder_ / "frames").string());
        environment.push_back(std::string("LD_PRELOAD=") + KV_SWAP_COUNTER_LIBRARY);
        if (std::getenv("SDL_AUDIODRIVER") == nullptr) environment.push_back("SDL_AUDIODRIVER=dummy");
        std::vector<char*> envp;
        for (std::string& text : environment) envp.push_back(text.data());
        envp.push_back(nullptr);
        std::vector<std::string> argvText{program};
        argvText.insert(argvText.end(), words.begin(), words.end());
        std::vector<char*> argv;
        for (std::string& text : argvText) argv.push_back(text.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
        const std::string out = (folder_ / "program.out").string();
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        started_ = Clock::now();
        const bool spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        return spawned;
    }

    Clock::time_point Started() const { return started_; }
    bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

    // Frames presented so far.
    uint64_t Frames() const {
        if (counts_ == nullptr) return 0;
        const uint64_t throughSdl = counts_->sdlFrames.load();
        return throughSdl != 0 ? throughSdl : counts_->glxFrames.load();
    }

    // This program's device resets so far; full screen, its brightness changes count too.
    uint64_t Resets() const { return counts_ != nullptr ? counts_->resets.load() : 0; }

    // The game thread's waits for the widget-tree lock recorded so far (none for a program without the probe).
    uint64_t Waits() const { return counts_ != nullptr ? counts_->waits.load() : 0; }

    // The waits recorded from the from-th on, in milliseconds; the older ones once more came than are kept are
    // gone.
    std::vector<double> WaitsMsSince(uint64_t from) const {
        std::vector<double> waits;
        const uint64_t to = Waits();
        for (uint64_t n = std::max(from, to > ProgramCounts::kWaitSlots ? to - ProgramCounts::kWaitSlots : 0); n < to;
             ++n) {
            waits.push_back(counts_->waitNs[n % ProgramCounts::kWaitSlots].load() / 1e6);
        }
        return waits;
    }

    // Processor time of all the program's threads so far, in milliseconds.
    double CpuMs() const {
        const std::string stat = ReadFile("/proc/" + std::to_string(pid_) + "/stat");
        const size_t end = stat.rfind(')');
        if (end == std::string::npos) return 0;
        std::istringstream fields(stat.substr(end + 2));
        std::string field;
        unsigned long long user = 0, system = 0;
        for (int index = 3; fields >> field; ++index) {
            if (index == 14) user = std::stoull(field);
            if (index == 15) {
                system = std::stoull(field);
                break;
            }
        }
        return static_cast<double>(user + system) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    double ResidentMb() const {
        std::istringstream status(ReadFile("/proc/" + std::to_string(pid_) + "/status"));
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmRSS:", 0) == 0) return static_cast<double>(std::strtol(line.c_str() + 6, nullptr, 10)) / 1024;
        }
        return 0;
    }

    // Processor use (100 = one core), processor ms per frame and frames per second over the next ms.
    void MeasureFor(int ms, Figures& figures, const std::string& cpu, const std::string& perFrame,
                    const std::string& fps) {
        const double cpuStart = CpuMs();
        const uint64_t framesStart = Frames();
        const auto start = Clock::now();
        Wait(ms);
        Record(cpuStart, framesStart, start, figures, cpu, perFrame, fps);
    }

    void Record(double cpuStart, uint64_t framesStart, Clock::time_point start, Figures& figures,
                const std::string& cpu, const std::string& perFrame, const std::string& fps) const {
        const double seconds = SecondsSince(start);
        const double used = CpuMs() - cpuStart;
        const auto frames = static_cast<double>(Frames() - framesStart);
        // Every figure is given in every run (0 for no frame): the repetitions' statistics need them all.
        if (!cpu.empty()) figures[cpu] = used / (seconds * 10.0);
        if (!perFrame.empty()) figures[perFrame] = frames > 0 ? used / frames : 0.0;
        if (!fps.empty()) figures[fps] = frames / seconds;
    }

    // The program's top-level window, once WaitForFirstFrame saw it come; 0 before.
    Window ShownWindow() const { return window_; }

    // The times to the first window and the first frame presented.
    bool WaitForFirstFrame(Display* display, Figures& figures) {
        const std::set<Window> before = ShownWindows(display);
        bool window = false;
        const bool framed = WaitUntil(std::chrono::seconds(60), [&] {
            if (!window) {
                const std::set<Window> now = ShownWindows(display);
                for (Window shown : now) {
                    if (before.count(shown) == 0) {
                        figures["window_s"] = SecondsSince(started_);
                        window = true;
                        window_ = shown;
                    }
                }
            }
            if (Frames() == 0) return false;
            figures["first_frame_s"] = SecondsSince(started_);
            return true;
        });
        if (framed && !window) figures["window_s"] = figures["first_frame_s"];
        return framed;
    }

private:
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    Clock::time_point started_;
    Window window_ = 0;
    // The file that libkv_swap_counter.so fills.
    ProgramCounts* counts_ = nullptr;
};

// Where the program shows its picture on the display, and the [Video] lines of config.ini that ask for it
// (none: the settings' defaults, full screen at the display's size). One to one from the display's corner by
// default.
struct Placement {
    std::string video;
    platform::PixelPoint window;  // the window's corner on the display
    platform::PictureFit fit;     // the picture on the window

    // The display's point at the middle of a picture pixel.
    platform::PixelPoint OnDisplay(platform::PixelPoint picture) const {
        const platform::PixelPoint shown = fit.ToWindow(picture);
        return {window.x + shown.x, window.y + shown.y};
    }
};

// The program in a window of the picture's size, centred on the display as the program places it.
Placement InWindow(int displayWidth, int displayHeight) {
    return {"[Video]\r\nfullscreen= 0\r\n",
            {(displayWidth - kPictureWidth) / 2, (displayHeight - kPictureHeight) / 2},
            platform::PictureFit{}};
}

// The program full screen with the picture drawn at its own size and scaled to the display.
Placement FullScreenScaled(int displayWidth, int displayHeight) {
    return {"[Video]\r\nfullscreen= 1\r\nwidth= " + std::to_string(kPictureWidth) +
                "\r\nheight= " + std::to_string(kPictureHeight) + "\r\n",
            {0, 0},
            platform::PictureFit(displayWidth, displayHeight, kPictureWidth, kPictureHeight)};
}

void Click(kv::test::XTestInjector& x, int px, int py) {
    x.MovePointer(px, py);
    x.Button(1, true);
    x.Button(1, false);
}

void PressKey(kv::test::XTestInjector& x, const char* key) {
    x.Key(key, true);
    x.Key(key, false);
}

// The stroke as a player makes it: the pointer brought to its start, the hold taken (hold(true)), the pointer
// drawn back over several frames and pushed forward, then let go. The motion after the hold is the stroke's.
void Stroke(kv::test::XTestInjector& x, int startX, int startY, const std::function<void(bool)>& hold) {
    x.MovePointer(startX, startY);
    Wait(300);
    hold(true);
    Wait(300);
    for (int step = 0; step < 26; ++step) {
        x.MovePointerBy(0, step < 20 ? 5 : -40);
        Wait(step < 20 ? 60 : 30);
    }
    hold(false);
}

// This program started as "kestrovan offline" in run's folder, placed as placement asks, the intro cut short
// (Escape twice) and the login screen come; the times to its window and first frame in figures. Empty, or why not.
std::string StartOnLoginScreen(MeasuredProgram& run, Display* display, kv::test::XTestInjector& x,
                               const Placement& placement, Figures& figures) {
    std::filesystem::create_directory_symlink(DataFolder(), run.Folder() / "data");
    if (!placement.video.empty()) std::ofstream(run.Folder() / "config.ini", std::ios::binary) << placement.video;
    if (!run.Start(Program(), {"offline"})) return "the program did not start";
    if (!run.WaitForFirstFrame(display, figures)) return "the program presented no frame";
    for (int i = 0; i < 2; ++i) {
        Wait(700);
        PressKey(x, "Escape");
    }
    Wait(1500);
    return "";
}

// This program: "kestrovan offline", the intro cut short, the login screen, its offline button, one shot.
std::string MeasureKestrovan(Display* display, kv::test::XTestInjector& x, int measureMs, const Placement& placement,
                             Figures& figures) {
    MeasuredProgram run("kestrovan");
    if (std::string failure = StartOnLoginScreen(run, display, x, placement, figures); !failure.empty()) return failure;
    auto logHas = [&](const std::string& line) { return ReadFile(run.Folder() / "StartLog.log").find(line) != std::string::npos; };

    run.MeasureFor(measureMs, figures, "login_cpu_pct", "login_ms_per_frame", "login_fps");

    // The button is clicked again only while the login screen stays: later the offline screen is there.
    WaitUntil(std::chrono::seconds(60), [&] {
        const platform::PixelPoint offline = placement.OnDisplay({kPictureWidth - 210 + 57, 20});
        Click(x, offline.x, offline.y);
        return WaitUntil(std::chrono::seconds(10), [&] { return logHas("Scene 11 ready"); });
    });
    if (!logHas("Scene 11 ready")) return "the offline screen did not come";
    Wait(2000);
    run.MeasureFor(measureMs, figures, "rest_cpu_pct", "rest_ms_per_frame", "rest_fps");
    figures["rss_mb"] = run.ResidentMb();

    // The stroke with Ctrl held, as the key guide says.
    const platform::PixelPoint start = placement.OnDisplay({kPictureWidth / 2 - 250, kPictureHeight / 2});
    Stroke(x, start.x, start.y, [&](bool press) { x.Key("Control_L", press); });
    const double cpuStart = run.CpuMs();
    const uint64_t framesStart = run.Frames();
    const auto shotStart = Clock::now();
    if (!WaitUntil(std::chrono::seconds(60), [&] { return logHas("BallsStopped"); })) return "the shot did not end";
    run.Record(cpuStart, framesStart, shotStart, figures, "", "shot_ms_per_frame", "shot_fps");
    return run.Running() ? "" : "the program ended early";
}

// Presses the key every second until the server has the message; false when it did not come within a minute.
bool PressUntil(kv::test::XTestInjector& x, const char* key, kvtest::GameServerFixture& server, quill::MessageId id) {
    for (const auto deadline = Clock::now() + std::chrono::seconds(60); Clock::now() < deadline;) {
        PressKey(x, key);
        if (server.WaitForMessage(id, 1000)) return true;
    }
    return false;
}

// This program started online against the server (whose scripts the caller installed), logged in and the first
// channel's lobby entered. Empty, or why not.
std::string EnterLobbyOnline(MeasuredProgram& run, Display* display, kv::test::XTestInjector& x,
                             kvtest::GameServerFixture& server) {
    std::filesystem::create_directory_symlink(DataFolder(), run.Folder() / "data");
    std::ofstream(run.Folder() / "config.ini", std::ios::binary)
        << "[Server]\r\nHost=127.0.0.1\r\nPort=" << server.Port() << "\r\n";
    // Four words: the online start with the login filled in (the first is not read).
    if (!run.Start(Program(), {"launcher", "player", "password"})) return "the program did not start online";
    Figures start;
    if (!run.WaitForFirstFrame(display, start)) return "the program presented no frame online";
    for (int i = 0; i < 2; ++i) {
        Wait(700);
        PressKey(x, "Escape");
    }
    // The login window's Return logs in with the saved account; the channel list's Return enters the first.
    if (!PressUntil(x, "Return", server, quill::MessageId::LoginRequest)) return "the login did not reach the server";
    if (!PressUntil(x, "Return", server, quill::MessageId::LobbyEnter)) return "the lobby was not entered";
    return "";
}

// The lobby's Quick Join takes the waiting room. Empty, or why not.
std::string QuickJoin(kv::test::XTestInjector& x, kvtest::GameServerFixture& server) {
    for (int attempt = 0; attempt < 30 && server.CountReceived(quill::MessageId::JoinRoom) == 0; ++attempt) {
        Click(x, 491, 551);
        server.WaitForMessage(quill::MessageId::JoinRoom, 1000);
    }
    return server.WaitForMessage(quill::MessageId::RoomEntered, 30000) ? "" : "the room was not entered";
}

// This program online: logged in to the stand-in server, the lobby of the first channel, Quick Join into the
// waiting room; at rest in each.
std::string MeasureKestrovanOnline(Display* display, kv::test::XTestInjector& x, int measureMs, Figures& figures) {
    kvtest::GameServerFixture server;
    kvtest::InstallLoginScript(server);
    kvtest::InstallLobbyScript(server);
    kvtest::InstallRoomScript(server);
    MeasuredProgram run("kestrovan_online");
    if (std::string failure = EnterLobbyOnline(run, display, x, server); !failure.empty()) return failure;
    Wait(2500);
    run.MeasureFor(measureMs, figures, "lobby_cpu_pct", "lobby_ms_per_frame", "");
    figures["lobby_rss_mb"] = run.ResidentMb();

    if (std::string failure = QuickJoin(x, server); !failure.empty()) return failure;
    Wait(2500);
    run.MeasureFor(measureMs, figures, "room_cpu_pct", "room_ms_per_frame", "");
    figures["room_rss_mb"] = run.ResidentMb();
    return run.Running() ? "" : "the program ended early online";
}

// The window of billard-gl is 1024 pixels wide when its settings say so (the eighth line of its file).
void WriteBillardGlSettings(const std::filesystem::path& home) {
    std::ofstream(home / ".BillardGL.conf.v7")
        << "2\n1\n2\n7\n0.400000\n0\n0\n1024\n16\n0\n1\n3\n0\n0\n1\n2\n0\n0.500000\n0.500000\nName%1\nName%2\nName\n";
}

// billard-gl: its title screen, the table of its tutorial (the first language chosen), one shot.
std::string MeasureBillardGl(Display* display, kv::test::XTestInjector& x, int measureMs, Figures& figures) {
    MeasuredProgram run("billard_gl");
    WriteBillardGlSettings(run.Folder());
    if (!run.Start(kBillardGl, {})) return "billard-gl did not start";
    if (!run.WaitForFirstFrame(display, figures)) return "billard-gl presented no frame";
    Wait(1500);
    run.MeasureFor(measureMs, figures, "login_cpu_pct", "login_ms_per_frame", "login_fps");

    Click(x, 512, 384);  // the title gives way to the choice of language
    Wait(1500);
    Click(x, 510, 333);  // English: the tutorial's table
    Wait(2000);
    run.MeasureFor(measureMs, figures, "rest_cpu_pct", "rest_ms_per_frame", "rest_fps");
    figures["rss_mb"] = run.ResidentMb();

    PressKey(x, "space");  // aim
    Wait(700);
    PressKey(x, "space");  // the stroke's mode
    Wait(700);
    Stroke(x, 512, 384, [&](bool press) { x.Button(1, press); });
    run.MeasureFor(std::max(measureMs, 2000), figures, "", "shot_ms_per_frame", "shot_fps");
    return run.Running() ? "" : "billard-gl ended early";
}

// The X display, or null when it or XTest is not there (the benchmark told why).
Display* OpenDisplayWithXTest(benchmark::State& state, const kv::test::XTestInjector& x) {
    Display* display = XOpenDisplay(nullptr);
    if (display != nullptr && x.Ready()) return display;
    state.SkipWithError("needs an X display with XTest (run under Xvfb)");
    if (display != nullptr) XCloseDisplay(display);
    return nullptr;
}

void BM_OfflineScreen(benchmark::State& state) {
    kv::test::XTestInjector x;
    Display* display = OpenDisplayWithXTest(state, x);
    if (display == nullptr) return;
    const bool withPeer = access(kBillardGl, X_OK) == 0;
    const int measureMs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Figures ours, peer;
        if (const std::string failure = MeasureKestrovan(display, x, measureMs, Placement{}, ours); !failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
        Figures online;
        if (const std::string failure = MeasureKestrovanOnline(display, x, measureMs, online); !failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
        if (withPeer) {
            if (const std::string failure = MeasureBillardGl(display, x, measureMs, peer); !failure.empty()) {
                state.SkipWithError(failure.c_str());
                break;
            }
        }
        state.SetIterationTime(ours["first_frame_s"]);
        for (const auto& [name, value] : online) state.counters[name] = value;
        for (const auto& [name, value] : ours) {
            state.counters[name] = value;
            if (!withPeer) continue;
            const double other = peer[name];
            state.counters["bgl_" + name] = other;
            state.counters["ratio_" + name] = other > 0 ? value / other : 0.0;
        }
    }
    XCloseDisplay(display);
}
// The argument: the milliseconds of each measurement at rest.
BENCHMARK(BM_OfflineScreen)->Arg(2000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The median, the 99th percentile and the largest of the values, and their count: <name>_median, <name>_p99,
// <name>_longest and <name>_n, all 0 for none.
void Summarise(const std::vector<double>& values, const std::string& name, Figures& figures) {
    figures[name + "_median"] = kvbench::Percentile(values, 0.5);
    figures[name + "_p99"] = kvbench::Percentile(values, 0.99);
    figures[name + "_longest"] = kvbench::Percentile(values, 1.0);
    figures[name + "_n"] = static_cast<double>(values.size());
}

// The keep-alives the server received from from to to, each as the seconds since the client's message before it:
// what the client's own timer measures (a keep-alive goes out once 5 s passed since the last message sent).
std::vector<double> KeepAliveSpacings(const kvtest::GameServerFixture& server, Clock::time_point from,
                                      Clock::time_point to) {
    const std::vector<kvtest::ServerMessage> received = server.Received();
    std::vector<double> spacings;
    for (size_t n = 1; n < received.size(); ++n) {
        const kvtest::ServerMessage& message = received[n];
        if (message.id == quill::MessageId::KeepAlive && message.received >= from && message.received < to) {
            spacings.push_back(std::chrono::duration<double>(message.received - received[n - 1].received).count());
        }
    }
    return spacings;
}

// One phase in the room, seconds long: the game thread's waits for the widget-tree lock, one per update
// (<phase>_wait_ms_*), and the keep-alives' spacing (<phase>_keepalive_s_*). step, when given, runs at the
// phase's start and then every stepMs.
void MeasureRoomPhase(const MeasuredProgram& run, const kvtest::GameServerFixture& server, int seconds,
                      const std::string& phase, Figures& figures, const std::function<void()>& step = {},
                      int stepMs = 0) {
    const uint64_t waits = run.Waits();
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::seconds(seconds);
    const auto every = std::chrono::milliseconds(stepMs);
    for (Clock::time_point next = start; step && next < end; next += every) {
        step();
        std::this_thread::sleep_until(std::min(end, next + every));
    }
    std::this_thread::sleep_until(end);
    Summarise(run.WaitsMsSince(waits), phase + "_wait_ms", figures);
    Summarise(KeepAliveSpacings(server, start, end), phase + "_keepalive_s", figures);
}

// Clicks the point every second until the server has the message; false when it did not come within 30 tries.
// before, when given, runs ahead of each click.
bool ClickUntil(kv::test::XTestInjector& x, platform::PixelPoint point, kvtest::GameServerFixture& server,
                quill::MessageId id, const std::function<void()>& before = {}) {
    for (int attempt = 0; attempt < 30; ++attempt) {
        if (before) before();
        Click(x, point.x, point.y);
        if (server.WaitForMessage(id, 1000)) return true;
    }
    return false;
}

// The opponent's next turn, as the server gives it after a shot, and a second later the player's shot relayed as
// the opponent's: the same balls struck the same way. The balls run for some 8 s.
void RelayOpponentsShot(kvtest::GameServerFixture& server, const kvtest::RoomScript& script,
                        kvtest::RoomScriptState& room, const kvtest::ServerMessage& shot) {
    kvtest::TestTurnResult turn;
    turn.ballSetItem = script.snapshot.ballSetItem;
    turn.tableItem = script.snapshot.tableItem;
    turn.nextShooter = script.opponent.seat;
    turn.inning = static_cast<uint16_t>(++room.shots);
    server.Send(kvtest::TurnResultMessage(turn));
    Wait(1000);
    quill::Packet relayed;
    relayed.Init(quill::MessageId::Shot);
    for (size_t n = 4; n < shot.bytes.size(); ++n) relayed.WriteU8(shot.bytes[n]);
    server.Send(relayed);
}

// The room's places in a full-screen 1024 x 768 picture: the close button of the help a newcomer sees, the start
// panel's first seat and the master's start.
constexpr platform::PixelPoint kHelpClose{512, 630};
constexpr platform::PixelPoint kFirstSeat{672, 714};
constexpr platform::PixelPoint kGameStart{950, 713};
// How often the opponent shoots while the shot phase lasts: the balls are still rolling at the next shot.
constexpr int kOpponentsShotMs = 7000;

// The player's stroke, played again when a busy machine dropped it (judged by the Shot it sends). The Shot.
std::optional<kvtest::ServerMessage> StrokeInRoom(kv::test::XTestInjector& x, kvtest::GameServerFixture& server) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const size_t shots = server.CountReceived(quill::MessageId::Shot);
        Stroke(x, kPictureWidth / 2 - 250, kPictureHeight / 2, [&](bool press) { x.Key("Control_L", press); });
        if (!server.WaitForMessages(quill::MessageId::Shot, shots + 1, 30000)) continue;
        std::vector<kvtest::ServerMessage> received = server.Received();
        std::erase_if(received, [](const kvtest::ServerMessage& m) { return m.id != quill::MessageId::Shot; });
        return received.at(shots);
    }
    return std::nullopt;
}

// This program online in the game room of the stand-in server (full screen, 1024 x 768): at rest in the waiting
// room (rest_*), then, a game started and the player's stroke played, while the opponent's shots relayed by the
// server run on the table (shot_*); each phase seconds long.
std::string MeasureGameThreadInRoom(Display* display, kv::test::XTestInjector& x, int seconds, Figures& figures) {
    kvtest::GameServerFixture server;
    kvtest::InstallLoginScript(server);
    kvtest::InstallLobbyScript(server);
    kvtest::RoomScript script;
    script.snapshot.turnTime = 120;  // the player's turn outlasts a stroke on a loaded machine
    const std::shared_ptr<kvtest::RoomScriptState> room = kvtest::InstallRoomScript(server, script);
    MeasuredProgram run("kestrovan_room");
    if (std::string failure = EnterLobbyOnline(run, display, x, server); !failure.empty()) return failure;
    Wait(2500);
    if (std::string failure = QuickJoin(x, server); !failure.empty()) return failure;
    Wait(2500);
    Click(x, kHelpClose.x, kHelpClose.y);
    Wait(2500);
    MeasureRoomPhase(run, server, seconds, "rest", figures);
    if (run.Waits() == 0) return "the program recorded no wait of its game thread: it has no probe's call";

    // The first seat taken (the help closed first where it still shows), the game started with the player first.
    const auto closeHelp = [&] {
        Click(x, kHelpClose.x, kHelpClose.y);
        Wait(300);
    };
    if (!ClickUntil(x, kFirstSeat, server, quill::MessageId::RoomSlotRequest, closeHelp)) return "no seat was taken";
    if (!ClickUntil(x, kGameStart, server, quill::MessageId::GameStartRequest)) return "the game was not started";
    Wait(2000);
    const std::optional<kvtest::ServerMessage> shot = StrokeInRoom(x, server);
    if (!shot) return "the stroke sent no Shot";
    // The balls stopped: the shooter reports, and the server gives the turn to the opponent.
    if (!server.WaitForMessage(quill::MessageId::ShotResultReport, 90000)) return "the player's shot did not end";
    MeasureRoomPhase(
        run, server, seconds, "shot", figures, [&] { RelayOpponentsShot(server, script, *room, *shot); },
        kOpponentsShotMs);
    return run.Running() ? "" : "the program ended in the room";
}

// The seconds of each phase of BM_GameThreadInRoom: KV_BENCH_ROOM_S, or 12.
int RoomPhaseSeconds() {
    const int asked = std::atoi(FromEnvironment("KV_BENCH_ROOM_S", "12"));
    return asked > 0 ? asked : 12;
}

void BM_GameThreadInRoom(benchmark::State& state) {
    kv::test::XTestInjector x;
    Display* display = OpenDisplayWithXTest(state, x);
    if (display == nullptr) return;
    if (DisplayWidth(display, DefaultScreen(display)) != kPictureWidth ||
        DisplayHeight(display, DefaultScreen(display)) != kPictureHeight) {
        state.SkipWithError("needs an X display of 1024 x 768 (xvfb-run -s \"-screen 0 1024x768x24\")");
        XCloseDisplay(display);
        return;
    }
    for (auto _ : state) {
        Figures figures;
        if (const std::string failure = MeasureGameThreadInRoom(display, x, RoomPhaseSeconds(), figures);
            !failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
        for (const auto& [name, value] : figures) state.counters[name] = value;
    }
    XCloseDisplay(display);
}
BENCHMARK(BM_GameThreadInRoom)->Iterations(1)->Unit(benchmark::kSecond);

// Whether the display holds a window of the picture's size with room to spare, so that full screen scales.
bool LargerThanPicture(int width, int height) {
    return width >= kPictureWidth && height >= kPictureHeight && (width > kPictureWidth || height > kPictureHeight);
}

void BM_FullScreenBesideWindow(benchmark::State& state) {
    kv::test::XTestInjector x;
    Display* display = OpenDisplayWithXTest(state, x);
    if (display == nullptr) return;
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    if (!LargerThanPicture(width, height)) {
        state.SkipWithError(
            "needs an X display larger than the 1024 x 768 picture (xvfb-run -s \"-screen 0 1280x1024x24\")");
        XCloseDisplay(display);
        return;
    }
    const int measureMs = static_cast<int>(state.range(0));
    auto measure = [&](const Placement& placement, const std::string& how, Figures& figures) {
        const std::string failure = MeasureKestrovan(display, x, measureMs, placement, figures);
        return failure.empty() ? failure : how + ": " + failure;
    };
    for (auto _ : state) {
        Figures window, full;
        std::string failure = measure(InWindow(width, height), "in a window", window);
        if (failure.empty()) failure = measure(FullScreenScaled(width, height), "full screen", full);
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
        for (const std::string name :
             {"rest_cpu_pct", "rest_ms_per_frame", "rest_fps", "shot_ms_per_frame", "shot_fps"}) {
            state.counters["window_" + name] = window[name];
            state.counters["full_" + name] = full[name];
            state.counters["ratio_full_" + name] = window[name] > 0 ? full[name] / window[name] : 0.0;
        }
    }
    XCloseDisplay(display);
}
// The argument: the milliseconds of each measurement at rest.
BENCHMARK(BM_FullScreenBesideWindow)->Arg(2000)->Iterations(1)->Unit(benchmark::kSecond);

// The display BM_WindowResizes needs: room for the largest window of the resizes and for the grip's drag.
constexpr int kResizeDisplayWidth = 1280;
constexpr int kResizeDisplayHeight = 1024;
// How long a window may take to show a whole frame at its size, and how long the size must then stay.
constexpr std::chrono::seconds kWholeFrameLimit{60};
constexpr std::chrono::seconds kSizeKept{1};

// Whether the picture shown at (left, top) of the display, scaled by scale, is whole and laid out for its width:
// judged on the real pixels, its title bar's Settings button shows 68 px (of the picture) from its right edge, at
// its top, 33 x 34 on the skin's slate face with the light gear on it, and the column left of it is not that face.
// A stale picture (laid out for an earlier size) or one scaled otherwise shows it elsewhere, or nowhere. Only a
// rectangle on the screen is read (the X server refuses any other).
bool SettingsButtonShown(int left, int top, int pictureWidth, double scale) {
    const auto shown = [scale](int length) { return static_cast<int>(length * scale); };
    const int x = left + shown(pictureWidth - 68) - 1, width = shown(33), height = shown(34);
    if (x < 0 || top < 0 || x + width + 1 > kResizeDisplayWidth || top + height > kResizeDisplayHeight) return false;
    const kv::test::Screenshot shot = kv::test::CaptureArea(x, top, width + 1, height);
    if (shot.rgb.empty()) return false;
    return kv::test::Count(shot, 0, 0, 1, height, kv::test::IsSlate) == 0 &&
           kv::test::Count(shot, 1, 0, width + 1, height, kv::test::IsSlate) > width * height / 2 &&
           kv::test::Count(shot, 1, 0, width + 1, height, kv::test::IsLight) > 60;
}

// Whether the window shows a whole frame at its size (the picture one to one over it).
bool WholeFrameAt(const kv::test::XWindowGeometry& window) {
    return SettingsButtonShown(window.x, window.y, window.width, 1.0);
}

bool SameGeometry(const kv::test::XWindowGeometry& a, const kv::test::XWindowGeometry& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The first whole frame at the size the window kept: when it came after the moment waited from, the program's
// device resets by then, and the window's geometry as the X server has it.
struct KeptFrame {
    double seconds = 0;
    uint64_t resets = 0;
    kv::test::XWindowGeometry window;
};

// Waits for a whole frame at the window's size, the size then kept for a second (a program that still works
// through sizes queued before is not done); nothing when that did not come within a minute.
std::optional<KeptFrame> WaitForKeptFrame(const kv::test::XTestInjector& x, const MeasuredProgram& run,
                                          Clock::time_point from) {
    std::optional<KeptFrame> found;
    Clock::time_point foundAt;
    const bool kept = WaitUntil(kWholeFrameLimit, [&] {
        const std::optional<kv::test::XWindowGeometry> now = x.Geometry(run.ShownWindow());
        if (!now) return false;
        if (found && !SameGeometry(found->window, *now)) found.reset();
        if (!found && WholeFrameAt(*now)) {
            found = KeptFrame{SecondsSince(from), run.Resets(), *now};
            foundAt = Clock::now();
        }
        return found && Clock::now() - foundAt >= kSizeKept;
    });
    return kept ? found : std::nullopt;
}

kv::test::XWindowGeometry Centred(int width, int height) {
    return {(kResizeDisplayWidth - width) / 2, (kResizeDisplayHeight - height) / 2, width, height};
}

// The pause between the sizes of a live resize: each comes after the program's next frame.
constexpr int kPacedResizeMs = 20;

// The outside resizes: 99 sizes between 1024 x 768 and 1260 x 1000, the window centred on the display, then the
// last (not the picture's 4:3), a width none before it has, so that no frame drawn for an earlier size passes for
// one at the last.
std::vector<kv::test::XWindowGeometry> StormSizes(int lastWidth, int lastHeight) {
    constexpr int kResizes = 100;
    std::vector<kv::test::XWindowGeometry> sizes;
    for (int i = 0; i < kResizes - 1; ++i) {
        int width = 1024 + i * 37 % 237;
        if (std::abs(width - lastWidth) < 4) width -= 8;
        sizes.push_back(Centred(width, 768 + i * 53 % 233));
    }
    sizes.push_back(Centred(lastWidth, lastHeight));
    return sizes;
}

// 100 resizes sent from outside as fast as the display takes them (each synced), then the wait for a whole
// frame at the last size: <name>_s, <name>_to_frame_s, <name>_resets. With a pause after each, the sizes come as a
// window manager's live resize brings them, each after the program's next frame.
std::string MeasureStorm(kv::test::XTestInjector& x, const MeasuredProgram& run, Figures& figures,
                         const std::string& name, int pauseMs, int lastWidth, int lastHeight) {
    const std::vector<kv::test::XWindowGeometry> sizes = StormSizes(lastWidth, lastHeight);
    const uint64_t resets = run.Resets();
    const auto start = Clock::now();
    for (const kv::test::XWindowGeometry& size : sizes) {
        x.MoveResize(run.ShownWindow(), size);
        if (pauseMs > 0) Wait(pauseMs);
    }
    const auto sent = Clock::now();
    const std::optional<KeptFrame> frame = WaitForKeptFrame(x, run, sent);
    if (!frame) return "no whole frame at the last size came within a minute of the resizes";
    if (!SameGeometry(frame->window, sizes.back())) return "the window did not keep the last size sent";
    figures[name + "_s"] = std::chrono::duration<double>(sent - start).count();
    figures[name + "_to_frame_s"] = frame->seconds;
    figures[name + "_resets"] = static_cast<double>(frame->resets - resets);
    return "";
}

// The window's own bottom-right grip dragged from 1024 x 768 in the display's top-left corner: pressed 5 px
// inside the corner, 40 moves of (+5, +3), released; then the wait for a whole frame at the size it kept:
// grip_to_frame_s, grip_resets, grip_width, grip_height.
std::string MeasureGrip(kv::test::XTestInjector& x, const MeasuredProgram& run, Figures& figures) {
    const kv::test::XWindowGeometry start{16, 16, kPictureWidth, kPictureHeight};
    x.MoveResize(run.ShownWindow(), start);
    if (!WaitForKeptFrame(x, run, Clock::now())) return "no whole frame came at 1024 x 768 before the grip's drag";
    Wait(1000);
    const uint64_t resets = run.Resets();
    x.MovePointer(start.x + start.width - 5, start.y + start.height - 5);
    Wait(100);
    x.Button(1, true);
    x.MovePointerInSteps(40, 5, 3, 20);
    x.Button(1, false);
    const std::optional<KeptFrame> frame = WaitForKeptFrame(x, run, Clock::now());
    if (!frame) return "no whole frame came within a minute of the grip's release";
    figures["grip_to_frame_s"] = frame->seconds;
    figures["grip_resets"] = static_cast<double>(frame->resets - resets);
    figures["grip_width"] = frame->window.width;
    figures["grip_height"] = frame->window.height;
    return "";
}

// This program in a window at rest on the login screen, resized from outside, then by its own grip.
std::string MeasureWindowResizes(Display* display, kv::test::XTestInjector& x, Figures& figures) {
    MeasuredProgram run("kestrovan_resizes");
    // The pointer on the window, where the Escapes reach it, and off the title bar's buttons.
    x.MovePointer(kResizeDisplayWidth / 2, kResizeDisplayHeight / 2);
    Figures start;
    const Placement placement = InWindow(kResizeDisplayWidth, kResizeDisplayHeight);
    if (std::string failure = StartOnLoginScreen(run, display, x, placement, start); !failure.empty()) return failure;
    if (run.ShownWindow() == 0) return "the program's window was not seen";
    if (!WaitForKeptFrame(x, run, Clock::now())) return "the login screen showed no whole frame";
    std::string failure = MeasureStorm(x, run, figures, "storm", 0, 1200, 800);
    if (failure.empty()) failure = MeasureStorm(x, run, figures, "paced", kPacedResizeMs, 1160, 840);
    if (failure.empty()) failure = MeasureGrip(x, run, figures);
    if (failure.empty() && !run.Running()) failure = "the program ended early";
    return failure;
}

void BM_WindowResizes(benchmark::State& state) {
    kv::test::XTestInjector x;
    Display* display = OpenDisplayWithXTest(state, x);
    if (display == nullptr) return;
    if (DisplayWidth(display, DefaultScreen(display)) < kResizeDisplayWidth ||
        DisplayHeight(display, DefaultScreen(display)) < kResizeDisplayHeight) {
        state.SkipWithError("needs an X display of at least 1280 x 1024 (xvfb-run -s \"-screen 0 1280x1024x24\")");
        XCloseDisplay(display);
        return;
    }
    for (auto _ : state) {
        Figures figures;
        if (const std::string failure = MeasureWindowResizes(display, x, figures); !failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
        for (const auto& [name, value] : figures) state.counters[name] = value;
    }
    XCloseDisplay(display);
}
BENCHMARK(BM_WindowResizes)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

// How long a switch may take to place the window and show its picture there before the run counts as failed.
constexpr std::chrono::seconds kSwitchLimit{60};

// One Alt+Enter from the mode shown: the seconds from the window standing in the other mode's place (the X server's
// geometry: over the display, or the picture's 1024 x 768) to the picture whole there (full screen: scaled to the
// display and centred), whatever the program still does meanwhile (its device's reset); nothing when either did
// not come within kSwitchLimit.
std::optional<double> SwitchSeconds(kv::test::XTestInjector& x, const MeasuredProgram& run, bool toFull) {
    const platform::PictureFit full(kResizeDisplayWidth, kResizeDisplayHeight, kPictureWidth, kPictureHeight);
    const auto placed = [&] {
        const std::optional<kv::test::XWindowGeometry> g = x.Geometry(run.ShownWindow());
        if (!g) return false;
        return toFull ? g->width == kResizeDisplayWidth && g->height == kResizeDisplayHeight
                      : g->width == kPictureWidth && g->height == kPictureHeight;
    };
    x.Key("Alt_L", true);
    PressKey(x, "Return");
    x.Key("Alt_L", false);
    if (!WaitUntil(kSwitchLimit, placed)) return std::nullopt;
    const auto standing = Clock::now();
    const bool whole = WaitUntil(kSwitchLimit, [&] {
        const platform::PixelRect shown = full.Placed();
        const double scale = shown.Width() / double{kPictureWidth};
        if (toFull) return SettingsButtonShown(shown.left, shown.top, kPictureWidth, scale);
        const std::optional<kv::test::XWindowGeometry> g = x.Geometry(run.ShownWindow());
        return g && WholeFrameAt(*g);
    });
    if (!whole) return std::nullopt;
    return SecondsSince(standing);
}

// This program in a window at rest on the login screen, switched to full screen and back twice: <prefix>to_full_s
// and <prefix>to_window_s, the longer of the two of each.
std::string MeasureSwitches(kv::test::XTestInjector& x, const MeasuredProgram& run, Figures& figures,
                            const std::string& prefix) {
    for (int round = 0; round < 2; ++round) {
        for (const bool toFull : {true, false}) {
            // The program at rest in the mode it is in before the switch.
            if (!WaitUntil(kSwitchLimit, [&] {
                    const std::optional<kv::test::XWindowGeometry> g = x.Geometry(run.ShownWindow());
                    return g && (toFull ? WholeFrameAt(*g) : g->width == kResizeDisplayWidth);
                })) {
                return "the program did not come to rest before the switch";
            }
            Wait(1000);
            const std::optional<double> seconds = SwitchSeconds(x, run, toFull);
            if (!seconds) return toFull ? "full screen showed no picture" : "the window showed no picture";
            double& figure = figures[prefix + (toFull ? "to_full_s" : "to_window_s")];
            figure = std::max(figure, *seconds);
        }
    }
    return "";
}

// A program of its own for each round, so that each round's first switch is the program's first: in a window at
// rest on the login screen, then switched (beside busy loops when busy, started once the login screen shows).
std::string MeasureSwitchesOfAProgram(Display* display, kv::test::XTestInjector& x, Figures& figures, bool busy) {
    MeasuredProgram run("kestrovan_switches");
    x.MovePointer(kResizeDisplayWidth / 2, kResizeDisplayHeight / 2);
    Placement placement = InWindow(kResizeDisplayWidth, kResizeDisplayHeight);
    placement.video = "[Video]\r\nfullscreen= 0\r\nwidth= 1024\r\nheight= 768\r\n";
    Figures start;
    if (std::string failure = StartOnLoginScreen(run, display, x, placement, start); !failure.empty()) return failure;
    if (run.ShownWindow() == 0) return "the program's window was not seen";
    if (!busy) return MeasureSwitches(x, run, figures, "");
    const kv::test::BusyLoops loops;
    return MeasureSwitches(x, run, figures, "busy_");
}

void BM_ModeSwitches(benchmark::State& state) {
    kv::test::XTestInjector x;
    Display* display = OpenDisplayWithXTest(state, x);
    if (display == nullptr) return;
    if (DisplayWidth(display, DefaultScreen(display)) != kResizeDisplayWidth ||
        DisplayHeight(display, DefaultScreen(display)) != kResizeDisplayHeight) {
        state.SkipWithError("needs an X display of 1280 x 1024 (xvfb-run -s \"-screen 0 1280x1024x24\")");
        XCloseDisplay(display);
        return;
    }
    for (auto _ : state) {
        Figures figures;
        std::string failure = MeasureSwitchesOfAProgram(display, x, figures, false);
        if (failure.empty()) failure = MeasureSwitchesOfAProgram(display, x, figures, true);
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
        for (const auto& [name, value] : figures) state.counters[name] = value;
    }
    XCloseDisplay(display);
}
BENCHMARK(BM_ModeSwitches)->Iterations(1)->Unit(benchmark::kSecond);
