/*
 * Keeps the picture in a framebuffer of its own size and copies it onto the window's back buffer
 * with framebuffer blits, placed as PictureFit says. Fit must run first: from both sizes it
 * decides whether that framebuffer exists. Show, ShowBothWays and TakeFromWindow then blit out of
 * it or into it. Each wraps its blits in a CopyState, so the caller's scissor, colour mask and
 * clear colour come back, and each leaves the picture's framebuffer bound. holdsFrame_ is set by
 * any copy into or out of the framebuffer and is cleared only when Release deletes it.
 */
#include "platform/gfx/gl/GlPictureScaler.h"

#include <GL/glext.h>

#include <array>

namespace platform::gfx {
namespace {

// The state a copy between framebuffers changes, put back as it was when it goes: the scissor (which a blit obeys),
// the colour mask and the clear colour; the picture's framebuffer is left bound.
class CopyState {
public:
    // Reads the caller's state before changing any of it, then opens all four channels so that
    // Show's black clear writes the whole colour.
    CopyState() {
        scissored_ = glIsEnabled(GL_SCISSOR_TEST);
        glGetIntegerv(GL_SCISSOR_BOX, box_.data());
        glGetBooleanv(GL_COLOR_WRITEMASK, mask_.data());
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour_.data());
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    // Puts the saved state back; the framebuffer bindings stay as the copy left them.
    ~CopyState() {
        glClearColor(clearColour_[0], clearColour_[1], clearColour_[2], clearColour_[3]);
        glColorMask(mask_[0], mask_[1], mask_[2], mask_[3]);
        glScissor(box_[0], box_[1], box_[2], box_[3]);
        if (scissored_) glEnable(GL_SCISSOR_TEST);
        else glDisable(GL_SCISSOR_TEST);
    }
    CopyState(const CopyState&) = delete;
    CopyState& operator=(const CopyState&) = delete;

private:
    GLboolean scissored_ = GL_FALSE;
    std::array<GLint, 4> box_{};
    std::array<GLboolean, 4> mask_{};
    std::array<GLfloat, 4> clearColour_{};
};

}  // namespace

GlPictureScaler::~GlPictureScaler() { Release(); }

void GlPictureScaler::Release() {
    // Deleting the framebuffer drops the frame it held, so holdsFrame_ is cleared with it; with no
    // framebuffer there is nothing to delete.
    if (framebuffer_ == 0) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    holdsFrame_ = false;
}

bool GlPictureScaler::Fit(uint32_t pictureWidth, uint32_t pictureHeight, int drawableWidth, int drawableHeight,
                          bool hold) {
    const bool pictureChanged = pictureWidth != pictureWidth_ || pictureHeight != pictureHeight_;
    const bool changed = pictureChanged || drawableWidth != drawableWidth_ || drawableHeight != drawableHeight_;
    pictureWidth_ = pictureWidth;
    pictureHeight_ = pictureHeight;
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
    fit_ = PictureFit(drawableWidth, drawableHeight, static_cast<int>(pictureWidth), static_cast<int>(pictureHeight));
    // A zero picture size never gets a framebuffer. Example: a 800x600 picture whose drawable goes
    // from 1024x768 to 1280x720 returns true but keeps its framebuffer and held frame. A picture
    // that goes to 1024x768 is released first and made again at the new size.
    const bool wanted = (fit_.Scales() || hold) && pictureWidth != 0 && pictureHeight != 0;
    if (!wanted || pictureChanged) Release();
    if (wanted && framebuffer_ == 0) Make();
    return changed;
}

void GlPictureScaler::Make() {
    const auto width = static_cast<GLsizei>(pictureWidth_), height = static_cast<GLsizei>(pictureHeight_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    // Colour and a combined depth-stencil renderbuffer at the picture's size, so draws into the
    // picture have depth and stencil of their own.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    // Renderbuffer and framebuffer are unbound again, since Fit leaves no framebuffer bound.
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Without a framebuffer of its own the picture is drawn into the window's, from its corner, as before.
    if (!complete) Release();
}

void GlPictureScaler::TakeFromWindow() {
    if (framebuffer_ == 0) return;
    const CopyState state;
    // A blit obeys the scissor, so it is switched off to copy the whole corner; CopyState switches
    // it back.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    const auto width = static_cast<GLint>(pictureWidth_), height = static_cast<GLint>(pictureHeight_);
    // Both rectangles have the same size, so nearest filtering copies pixels exactly. Example: an
    // 800x600 picture takes the window's pixels (0,0) to (800,600).
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binding GL_FRAMEBUFFER sets both read and draw, so the picture's framebuffer is current for
    // the draws that follow.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    holdsFrame_ = true;
}

void GlPictureScaler::ShowBothWays() {
    {
        // This scope ends before Show runs, so this CopyState restores the state before Show saves
        // its own.
        const CopyState state;
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        const auto width = static_cast<GLint>(pictureWidth_), height = static_cast<GLint>(pictureHeight_);
        // The picture is first drawn the way it is not shown: one to one into the corner when it
        // is shown scaled, else at half size with linear filtering. Show then covers it as it is
        // shown.
        if (fit_.Scales()) {
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        } else {
            glBlitFramebuffer(0, 0, width, height, 0, 0, width / 2, height / 2, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        }
    }
    Show(std::nullopt);
}

GlRect GlPictureScaler::Reach(const GlRect& area) const {
    const auto height = static_cast<int>(pictureHeight_);
    // Turns the area into rows from the top for PictureFit, then back with the drawable's height.
    // Example: with a picture height of 600, rows 100 to 200 from the bottom become 400 to 500
    // from the top.
    const PixelRect reach = fit_.Reach(PixelRect{area.x0, height - area.y1, area.x1, height - area.y0});
    return GlRect{reach.left, drawableHeight_ - reach.bottom, reach.right, drawableHeight_ - reach.top};
}

GlRect GlPictureScaler::Show(std::optional<GlRect> area) {
    const GlRect drawn = area ? Reach(*area) : GlRect{0, 0, drawableWidth_, drawableHeight_};
    const CopyState state;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    if (area) {
        // Only the pixels the area reaches: each is computed as in a whole copy, so no seam shows.
        glEnable(GL_SCISSOR_TEST);
        glScissor(drawn.x0, drawn.y0, drawn.x1 - drawn.x0, drawn.y1 - drawn.y0);
    } else {
        glDisable(GL_SCISSOR_TEST);
        // Black around a picture that does not cover the drawable.
        if (fit_.Scales()) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    }
    // Placed counts rows from the top, so the drawable rows are drawableHeight minus bottom up to
    // drawableHeight minus top. The blit always takes the whole picture; only the scissor limits
    // what an area writes.
    const PixelRect placed = fit_.Placed();
    glBlitFramebuffer(0, 0, static_cast<GLint>(pictureWidth_), static_cast<GLint>(pictureHeight_), placed.left,
                      drawableHeight_ - placed.bottom, placed.right, drawableHeight_ - placed.top, GL_COLOR_BUFFER_BIT,
                      fit_.Scales() ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Any show leaves the picture's framebuffer holding the frame.
    holdsFrame_ = true;
    return drawn;
}

}  // namespace platform::gfx
