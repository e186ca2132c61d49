// Loaded into a measured program (LD_PRELOAD) by bench_offline: counts the frames it presents, through SDL
// (this program) or through GLX (programs on GLUT), and this program's device resets, and records each wait of
// this program's game thread for the widget-tree lock, in the file that KV_SWAP_COUNTER names (ProgramCounts.h).
// A frame this program shows by copying part of the back buffer to the window (the GLX copy it looks up by name)
// counts with SDL's. Its OpenGL device sends the identity gamma ramp on every reset, through
// SDL_SetWindowGammaRamp, which nothing else calls in a window (full screen also sends the brightness that way).
// Presenting and the ramp itself are left to the real functions. The waits come from the game thread itself,
// which calls kv_game_thread_waited when a library defines it.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "bench/ProgramCounts.h"

namespace {

using kvbench::ProgramCounts;

ProgramCounts* Counts() {
    static ProgramCounts* const counts = []() -> ProgramCounts* {
        const char* path = std::getenv("KV_SWAP_COUNTER");
        if (path == nullptr) return nullptr;
        const int file = open(path, O_RDWR);
        if (file < 0) return nullptr;
        void* shared = mmap(nullptr, sizeof(ProgramCounts), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        close(file);
        return shared == MAP_FAILED ? nullptr : static_cast<ProgramCounts*>(shared);
    }();
    return counts;
}

void Count(std::atomic<uint64_t> ProgramCounts::*which) {
    if (ProgramCounts* counts = Counts()) (counts->*which).fetch_add(1);
}

using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
std::atomic<CopySubBuffer> realCopySubBuffer{nullptr};

void CountedCopySubBuffer(void* display, unsigned long drawable, int x, int y, int width, int height) {
    Count(&ProgramCounts::sdlFrames);
    realCopySubBuffer.load()(display, drawable, x, y, width, height);
}

// The function found under the name, the copy replaced by the one that counts.
void* Counting(const unsigned char* name, void* found) {
    if (found == nullptr || std::strcmp(reinterpret_cast<const char*>(name), "glXCopySubBufferMESA") != 0) {
        return found;
    }
    realCopySubBuffer.store(reinterpret_cast<CopySubBuffer>(found));
    return reinterpret_cast<void*>(&CountedCopySubBuffer);
}

}  // namespace

extern "C" void* glXGetProcAddressARB(const unsigned char* name) {
    using Lookup = void* (*)(const unsigned char*);
    static const auto real = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "glXGetProcAddressARB"));
    return Counting(name, real(name));
}

extern "C" void* glXGetProcAddress(const unsigned char* name) {
    using Lookup = void* (*)(const unsigned char*);
    static const auto real = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "glXGetProcAddress"));
    return Counting(name, real(name));
}

extern "C" void SDL_GL_SwapWindow(void* window) {
    using Swap = void (*)(void*);
    static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    Count(&ProgramCounts::sdlFrames);
    real(window);
}

extern "C" void glXSwapBuffers(void* display, unsigned long drawable) {
    using Swap = void (*)(void*, unsigned long);
    static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    Count(&ProgramCounts::glxFrames);
    real(display, drawable);
}

extern "C" int SDL_SetWindowGammaRamp(void* window, const uint16_t* red, const uint16_t* green, const uint16_t* blue) {
    using SetRamp = int (*)(void*, const uint16_t*, const uint16_t*, const uint16_t*);
    static const auto real = reinterpret_cast<SetRamp>(dlsym(RTLD_NEXT, "SDL_SetWindowGammaRamp"));
    Count(&ProgramCounts::resets);
    return real(window, red, green, blue);
}

// The game thread alone calls it, once per update: the slot is its own until the count moves past it.
extern "C" void kv_game_thread_waited(int64_t nanoseconds) {
    ProgramCounts* counts = Counts();
    if (counts == nullptr) return;
    const uint64_t n = counts->waits.load();
    const int64_t capped = std::clamp<int64_t>(nanoseconds, 0, UINT32_MAX);
    counts->waitNs[n % ProgramCounts::kWaitSlots].store(static_cast<uint32_t>(capped));
    counts->waits.store(n + 1);
}
