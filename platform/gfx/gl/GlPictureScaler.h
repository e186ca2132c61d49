#pragma once
// The picture of a window whose drawable has another size than the picture (a full-screen window over a larger
// desktop, a window the window manager has not yet given its new size): the picture is drawn into a framebuffer
// of its own size and shown scaled onto the window, as large as fits and centred (PictureFit), black around it.
// A picture the size of its drawable is drawn into the window's own framebuffer, as before. The picture's
// framebuffer keeps the last frame whole whatever the window's buffers do, so a frame that changed in a small
// part is drawn again there alone and only the window's pixels that part reaches are shown. Through a change of
// the drawable's size it may also hold the last frame at one to one (Fit's hold), to be shown again fitted to the
// new size.
//
// Threads: the thread whose OpenGL context is current (the device's).
#include <GL/gl.h>

#include <cstdint>
#include <optional>

#include "platform/gfx/gl/GlDamage.h"
#include "platform/window/PictureFit.h"

namespace platform::gfx {

class GlPictureScaler {
public:
    GlPictureScaler() = default;
    ~GlPictureScaler();
    GlPictureScaler(const GlPictureScaler&) = delete;
    GlPictureScaler& operator=(const GlPictureScaler&) = delete;

    // Takes the picture's and the drawable's sizes, making the picture's framebuffer where the picture is shown
    // scaled or the caller holds a frame in it (hold), dropping it elsewhere and whenever the picture's size changed
    // (the frame it held then goes); false when both sizes are as they were. Leaves no framebuffer bound: the caller
    // binds Framebuffer().
    bool Fit(uint32_t pictureWidth, uint32_t pictureHeight, int drawableWidth, int drawableHeight, bool hold = false);
    bool HasFramebuffer() const { return framebuffer_ != 0; }
    // Whether the picture's framebuffer holds a frame (shown, or taken from the window) since it was made.
    bool HoldsFrame() const { return holdsFrame_; }
    uint32_t PictureWidth() const { return pictureWidth_; }
    uint32_t PictureHeight() const { return pictureHeight_; }
    // Where the picture is drawn: its own framebuffer while it has one, else the window's (0).
    GLuint Framebuffer() const { return framebuffer_; }
    int DrawableWidth() const { return drawableWidth_; }
    int DrawableHeight() const { return drawableHeight_; }
    // Draws the picture's area (picture pixels, rows from the bottom; none: all of it, with black around it)
    // scaled into the window's back buffer; the drawable's area drawn (rows from the bottom). The OpenGL state
    // is left as it was, the picture's framebuffer bound.
    GlRect Show(std::optional<GlRect> area);
    // Draws the picture into the window's back buffer as it is not shown (scaled where it is shown one to one, one to
    // one where it is scaled), then as it is: the back buffer ends as Show(std::nullopt) leaves it.
    void ShowBothWays();
    // Copies the picture-sized corner of the window's back buffer (rows from the bottom) into the picture's
    // framebuffer: the window's last frame, where its buffer still has the picture's size.
    void TakeFromWindow();

private:
    void Make();
    void Release();
    // The drawable's pixels that the picture's area reaches, rows from the bottom.
    GlRect Reach(const GlRect& area) const;

    PictureFit fit_;
    uint32_t pictureWidth_ = 0;
    uint32_t pictureHeight_ = 0;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    bool holdsFrame_ = false;
};

}  // namespace platform::gfx
