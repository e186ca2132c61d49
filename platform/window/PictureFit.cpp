/*
 * Carries out PictureFit's placement and its mappings between window and picture coordinates in
 * integer arithmetic. Products go through 64-bit values, and every division states its rounding:
 * down, up or to the nearest. The constructor fits the picture once, and the mappings read only
 * the stored picture size and the placed rectangle. When nothing is scaled, each mapping returns
 * its input unchanged.
 */
#include "platform/window/PictureFit.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// a * b / c rounded down, for any signs of a (c > 0).
int ScaleDown(int a, int b, int c) {
    const int64_t product = int64_t{a} * b;
    const int64_t quotient = product / c;
    // C++ division truncates toward zero, so a negative remainder means one step more downward: a
    // = -3, b = 1, c = 2 gives quotient -1 and remainder -1, so -2.
    return static_cast<int>(product % c < 0 ? quotient - 1 : quotient);
}

// Rounds up by rounding the negated value down: ScaleUp(3, 1, 2) = -ScaleDown(-3, 1, 2) = 2.
int ScaleUp(int a, int b, int c) { return -ScaleDown(-a, b, c); }

// a * b / c rounded to the nearest, for positive values.
int ScaleRounded(int a, int b, int c) { return static_cast<int>((int64_t{a} * b * 2 + c) / (int64_t{c} * 2)); }

}  // namespace

PictureFit::PictureFit(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight)
    : pictureWidth_(pictureWidth), pictureHeight_(pictureHeight) {
    // A size of zero or less on either side leaves the picture unscaled at the window's corner,
    // with negative sizes shown as zero.
    if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) {
        placed_ = PixelRect{0, 0, std::max(pictureWidth, 0), std::max(pictureHeight, 0)};
        return;
    }
    // The smaller of the two scales, compared without rounding: windowWidth / pictureWidth against
    // windowHeight / pictureHeight.
    int width = windowWidth;
    int height = windowHeight;
    // Window 800x600 and picture 320x200: 800 * 200 = 160000 <= 600 * 320 = 192000, so the width
    // fills, the height is round(200 * 800 / 320) = 500 and the top is 50.
    if (int64_t{windowWidth} * pictureHeight <= int64_t{windowHeight} * pictureWidth) {
        // Clamped to at least one pixel and at most the window's size.
        height = std::clamp(ScaleRounded(pictureHeight, windowWidth, pictureWidth), 1, windowHeight);
    } else {
        width = std::clamp(ScaleRounded(pictureWidth, windowHeight, pictureHeight), 1, windowWidth);
    }
    // Integer halving puts any odd leftover pixel on the right or bottom.
    const int left = (windowWidth - width) / 2;
    const int top = (windowHeight - height) / 2;
    placed_ = PixelRect{left, top, left + width, top + height};
}

bool PictureFit::Scales() const {
    return placed_.left != 0 || placed_.top != 0 || placed_.Width() != pictureWidth_ ||
           placed_.Height() != pictureHeight_;
}

PixelPoint PictureFit::ToPicture(PixelPoint window) const {
    if (!Scales()) return window;
    // Rounding down maps every window pixel over a picture pixel to it; points beside the picture
    // fall outside the range and are clamped to the nearest edge.
    const int x = ScaleDown(window.x - placed_.left, pictureWidth_, placed_.Width());
    const int y = ScaleDown(window.y - placed_.top, pictureHeight_, placed_.Height());
    return PixelPoint{std::clamp(x, 0, pictureWidth_ - 1), std::clamp(y, 0, pictureHeight_ - 1)};
}

PixelPoint PictureFit::ToWindow(PixelPoint picture) const {
    if (!Scales()) return picture;
    // Takes the picture pixel's centre, (2x + 1) / 2: with picture width 320 shown at 800, pixel 0
    // gives ScaleDown(1, 800, 640) = 1.
    return PixelPoint{placed_.left + ScaleDown(2 * picture.x + 1, placed_.Width(), 2 * pictureWidth_),
                      placed_.top + ScaleDown(2 * picture.y + 1, placed_.Height(), 2 * pictureHeight_)};
}

PixelRect PictureFit::Reach(const PixelRect& picture) const {
    if (!Scales()) return picture;
    // The rectangle widens by one picture pixel on each side, rounding outward (down on the left
    // and top, up on the right and bottom), then is cut to the placed picture.
    const PixelRect reach{placed_.left + ScaleDown(picture.left - 1, placed_.Width(), pictureWidth_),
                          placed_.top + ScaleDown(picture.top - 1, placed_.Height(), pictureHeight_),
                          placed_.left + ScaleUp(picture.right + 1, placed_.Width(), pictureWidth_),
                          placed_.top + ScaleUp(picture.bottom + 1, placed_.Height(), pictureHeight_)};
    return PixelRect{std::max(reach.left, placed_.left), std::max(reach.top, placed_.top),
                     std::min(reach.right, placed_.right), std::min(reach.bottom, placed_.bottom)};
}

}  // namespace platform
