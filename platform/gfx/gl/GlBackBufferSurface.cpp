/*
 * Reads the device's framebuffer into memory when locked: the whole picture is read, flipped to
 * rows from the top and kept in pixels_, and the caller gets a pointer into it at the rectangle's
 * corner. Unlocking only clears the lock flag.
 */
#include "platform/gfx/gl/GlBackBufferSurface.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace platform::gfx {

GlBackBufferSurface::GlBackBufferSurface(uint32_t width, uint32_t height, uint32_t framebuffer)
    : width_(width), height_(height), framebuffer_(framebuffer) {}

SurfaceDesc GlBackBufferSurface::GetDesc() const {
    SurfaceDesc desc;
    desc.format = Format::X8R8G8B8;
    desc.usage = Usage::RenderTarget;
    desc.width = width_;
    desc.height = height_;
    return desc;
}

Result GlBackBufferSurface::LockRect(LockedRect& out, const Rect* rect, uint32_t) {
    // A second lock before an unlock, an empty buffer, or a rectangle outside the buffer or with
    // no area fails.
    if (locked_ || width_ == 0 || height_ == 0) return Result::InvalidCall;
    const Rect area = rect != nullptr ? *rect : Rect{0, 0, static_cast<int32_t>(width_), static_cast<int32_t>(height_)};
    if (area.left < 0 || area.top < 0 || area.right > static_cast<int32_t>(width_) ||
        area.bottom > static_cast<int32_t>(height_) || area.left >= area.right || area.top >= area.bottom) {
        return Result::InvalidCall;
    }
    std::vector<uint32_t> flipped(static_cast<size_t>(width_) * height_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    GLint framebuffer = 0;
    // The binding in use is saved and put back after the read, so drawing goes on into the
    // framebuffer it had.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (framebuffer_ == 0) glReadBuffer(GL_BACK);
    glReadPixels(0, 0, static_cast<GLsizei>(width_), static_cast<GLsizei>(height_), GL_BGRA, GL_UNSIGNED_BYTE,
                 flipped.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    // OpenGL reads rows from the bottom; the surface's rows start at the top.
    pixels_.resize(flipped.size());
    for (uint32_t row = 0; row < height_; ++row) {
        // With a height of 4, row 0 takes OpenGL's row 3 and row 3 takes its row 0.
        const uint32_t* from = flipped.data() + static_cast<size_t>(height_ - 1 - row) * width_;
        std::copy(from, from + width_, pixels_.data() + static_cast<size_t>(row) * width_);
    }
    locked_ = true;
    // The pitch is a whole buffer row of 4-byte pixels even when a smaller rectangle was asked
    // for.
    out.pitch = static_cast<int32_t>(width_ * 4);
    out.bits = pixels_.data() + static_cast<size_t>(area.top) * width_ + static_cast<size_t>(area.left);
    return Result::Ok;
}

Result GlBackBufferSurface::UnlockRect() {
    if (!locked_) return Result::InvalidCall;
    locked_ = false;
    return Result::Ok;
}

}  // namespace platform::gfx
