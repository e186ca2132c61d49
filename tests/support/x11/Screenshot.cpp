#include "tests/support/x11/Screenshot.h"

#include <algorithm>

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace kv::test {

uint32_t Screenshot::At(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

Screenshot CaptureArea(int left, int top, int width, int height) {
    Screenshot shot;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return shot;
    const Window root = DefaultRootWindow(display);
    if (width == 0) {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, root, &attributes);
        width = attributes.width;
        height = attributes.height;
    }
    XImage* image = XGetImage(display, root, left, top, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image != nullptr) {
        shot.width = width;
        shot.height = height;
        shot.rgb.resize(static_cast<size_t>(shot.width) * shot.height * 3);
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                uint8_t* p = &shot.rgb[(static_cast<size_t>(y) * shot.width + x) * 3];
                p[0] = static_cast<uint8_t>(pixel >> 16);
                p[1] = static_cast<uint8_t>(pixel >> 8);
                p[2] = static_cast<uint8_t>(pixel);
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return shot;
}

int DifferingPixels(const Screenshot& a, const Screenshot& b, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x)
            count += a.At(x, y) != b.At(x, y) ? 1 : 0;
    }
    return count;
}

int Count(const Screenshot& shot, int left, int top, int right, int bottom, const std::function<bool(uint32_t)>& test) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) count += test(shot.At(x, y)) ? 1 : 0;
    }
    return count;
}

bool IsCaromCloth(uint32_t rgb) {
    const int r = static_cast<int>(rgb >> 16 & 0xFF), g = static_cast<int>(rgb >> 8 & 0xFF),
              b = static_cast<int>(rgb & 0xFF);
    return b > 60 && b > r + 40 && b > g + 20;
}

bool IsYellowish(uint32_t rgb) {
    return (rgb >> 16 & 0xFF) > 150 && (rgb >> 8 & 0xFF) > 80 && (rgb & 0xFF) < 90;
}

bool IsLight(uint32_t rgb) {
    return (rgb >> 16 & 0xFF) > 150 && (rgb >> 8 & 0xFF) > 150 && (rgb & 0xFF) > 150;
}

bool IsAccent(uint32_t rgb) {
    const int r = static_cast<int>(rgb >> 16 & 0xFF), g = static_cast<int>(rgb >> 8 & 0xFF),
              b = static_cast<int>(rgb & 0xFF);
    return g > r + 60 && b > r + 60;
}

bool IsDarkSlate(uint32_t rgb) {
    return std::max({rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF}) <= 70;
}

bool IsSlate(uint32_t rgb) {
    const int r = static_cast<int>(rgb >> 16 & 0xFF), g = static_cast<int>(rgb >> 8 & 0xFF),
              b = static_cast<int>(rgb & 0xFF);
    return b > r && b >= g && r > 20 && b - r < 40;
}

}  // namespace kv::test
