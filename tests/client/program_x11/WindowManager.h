#pragma once
// A window manager (openbox) on the test's display, started by a check and ended with it: the checks of the
// window and full screen run bare and under it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/x11/XTestInjector.h"

extern char** environ;

namespace kv::test {

// Its log goes to the file given; Announced() tells whether it announced itself on the display within 30 s.
class WindowManager {
public:
    WindowManager(const XTestInjector& x, const std::filesystem::path& log) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::string program = "openbox", noSession = "--sm-disable";
        char* argv[] = {program.data(), noSession.data(), nullptr};
        if (posix_spawnp(&pid_, "openbox", &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
             pid_ > 0 && !x.WindowManagerAnnounced() && std::chrono::steady_clock::now() < deadline;)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        announced_ = pid_ > 0 && x.WindowManagerAnnounced();
    }
    ~WindowManager() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    bool Announced() const { return announced_; }

private:
    pid_t pid_ = -1;
    bool announced_ = false;
};

}  // namespace kv::test
