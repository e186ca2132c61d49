#include "platform/gfx/gl/GlPictureScaler.h"

#include <GL/glext.h>

#include <array>

namespace platform::gfx {

GlPictureScaler::~GlPictureScaler() { Release(); }

void GlPictureScaler::Release() {
    if (framebuffer_ == 0) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    holdsFrame_ = false;
}

bool GlPictureScaler::Fit(uint32_t pictureWidth, uint32_t pictureHeight, int drawableWidth, int drawableHeight) {
    if (pictureWidth == pictureWidth_ && pictureHeight == pictureHeight_ && drawableWidth == drawableWidth_ &&
        drawableHeight == drawableHeight_) {
        return false;
    }
    const bool pictureChanged = pictureWidth != pictureWidth_ || pictureHeight != pictureHeight_;
    pictureWidth_ = pictureWidth;
    pictureHeight_ = pictureHeight;
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
    fit_ = PictureFit(drawableWidth, drawableHeight, static_cast<int>(pictureWidth), static_cast<int>(pictureHeight));
    if (pictureChanged) Release();
    if (framebuffer_ != 0 || pictureWidth == 0 || pictureHeight == 0) return true;
    const auto width = static_cast<GLsizei>(pictureWidth), height = static_cast<GLsizei>(pictureHeight);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Without a framebuffer of its own the picture is drawn into the window's, from its corner, as before.
    if (!complete) Release();
    return true;
}

GlRect GlPictureScaler::Reach(const GlRect& area) const {
    const auto height = static_cast<int>(pictureHeight_);
    const PixelRect reach = fit_.Reach(PixelRect{area.x0, height - area.y1, area.x1, height - area.y0});
    return GlRect{reach.left, drawableHeight_ - reach.bottom, reach.right, drawableHeight_ - reach.top};
}

GlRect GlPictureScaler::Show(std::optional<GlRect> area) {
    const GlRect drawn = area ? Reach(*area) : GlRect{0, 0, drawableWidth_, drawableHeight_};
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    std::array<GLint, 4> box{};
    glGetIntegerv(GL_SCISSOR_BOX, box.data());
    std::array<GLboolean, 4> mask{};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask.data());
    std::array<GLfloat, 4> clearColour{};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour.data());

    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    if (area) {
        // Only the pixels the area reaches: each is computed as in a whole copy, so no seam shows.
        glEnable(GL_SCISSOR_TEST);
        glScissor(drawn.x0, drawn.y0, drawn.x1 - drawn.x0, drawn.y1 - drawn.y0);
    } else {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    const PixelRect placed = fit_.Placed();
    glBlitFramebuffer(0, 0, static_cast<GLint>(pictureWidth_), static_cast<GLint>(pictureHeight_), placed.left,
                      drawableHeight_ - placed.bottom, placed.right, drawableHeight_ - placed.top, GL_COLOR_BUFFER_BIT,
                      fit_.Scales() ? GL_LINEAR : GL_NEAREST);
    holdsFrame_ = true;

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    glScissor(box[0], box[1], box[2], box[3]);
    if (scissored) glEnable(GL_SCISSOR_TEST);
    else glDisable(GL_SCISSOR_TEST);
    return drawn;
}

}  // namespace platform::gfx
