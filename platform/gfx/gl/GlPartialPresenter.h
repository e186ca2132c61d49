#pragma once
// Shows a rectangle of the back buffer on the window without swapping buffers (GLX_MESA_copy_sub_buffer, which
// Mesa's software rasteriser and most of Mesa's X drivers offer): the back buffer keeps its pixels, so the next
// frame may redraw only what changed. Where the window system offers no such copy (no GLX context, the
// extension missing) it is not available and frames are swapped as usual.
//
// Threads: the thread whose OpenGL context is current.
#include <cstdint>

namespace platform::gfx {

class GlPartialPresenter {
public:
    // Looks the copy up for the context current on this thread.
    GlPartialPresenter();

    bool Available() const { return copy_ != nullptr; }
    // Shows the rectangle (window coordinates, rows from the bottom) of the current drawable's back buffer;
    // false when it could not (then nothing was shown). The caller keeps the rectangle within the drawable: the
    // display refuses a copy from outside it.
    bool Show(int32_t x, int32_t y, int32_t width, int32_t height) const;
    // Whether the back buffer still holds the frame the last swap showed: its age in swaps where the window system
    // tells it (GLX_EXT_buffer_age, which drivers that swap between several buffers offer), else yes: a swap without
    // it copies the back buffer onto the window (Mesa's software rasteriser).
    bool SwapKeepsBackBuffer() const;
    // The current drawable's size as the display has it now (a round trip to the display): the window system
    // may have resized the window since its last event said so. False without a GLX drawable.
    static bool DrawableSize(int& width, int& height);

private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
    CopySubBuffer copy_ = nullptr;
    bool bufferAge_ = false;  // the display offers GLX_EXT_buffer_age
};

}  // namespace platform::gfx
