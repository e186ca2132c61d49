/*
 * Keeps what the display offers for the context current at construction: whether it can show part
 * of a back buffer and whether it reports a back buffer's age. Each call afterwards reads the
 * current display and drawable anew, so it acts on whatever context is current when it is made.
 */
#include "platform/gfx/gl/GlPartialPresenter.h"

#include <GL/glx.h>

#include <cstring>

namespace platform::gfx {

GlPartialPresenter::GlPartialPresenter() {
    Display* display = glXGetCurrentDisplay();
    // Without a current GLX drawable nothing is looked up: Available is false, and
    // SwapKeepsBackBuffer answers yes.
    if (display == nullptr || glXGetCurrentDrawable() == 0) return;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (extensions == nullptr) return;
    bufferAge_ = std::strstr(extensions, "GLX_EXT_buffer_age") != nullptr;
    // The buffer age is recorded even where the copy is missing.
    if (std::strstr(extensions, "GLX_MESA_copy_sub_buffer") == nullptr) return;
    copy_ = reinterpret_cast<CopySubBuffer>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
}

bool GlPartialPresenter::Show(int32_t x, int32_t y, int32_t width, int32_t height) const {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (copy_ == nullptr || display == nullptr || drawable == 0) return false;
    copy_(display, drawable, x, y, width, height);
    return true;
}

bool GlPartialPresenter::SwapKeepsBackBuffer() const {
    if (!bufferAge_) return true;
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (display == nullptr || drawable == 0) return false;
    unsigned int age = 0;
    glXQueryDrawable(display, drawable, GLX_BACK_BUFFER_AGE_EXT, &age);
    // An age of 1 is the frame the last swap showed; 0 means the contents are undefined, and
    // higher ages mean older frames.
    return age == 1;
}

bool GlPartialPresenter::DrawableSize(int& width, int& height) {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (display == nullptr || drawable == 0) return false;
    Window root = 0;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    // XGetGeometry returns zero when the display cannot answer for the drawable; the outputs are
    // then left as they were.
    if (XGetGeometry(display, drawable, &root, &x, &y, &w, &h, &border, &depth) == 0) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace platform::gfx
