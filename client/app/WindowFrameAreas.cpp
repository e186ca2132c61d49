/*
 * Hit-tests a window point against the frame's areas: InDragBand maps the point through the
 * picture fit and rejects points off the placed picture, while GripAt works straight in window
 * pixels and returns a default grip (mode None, cursor 0) when no area matches.
 */
#include "client/app/WindowFrameAreas.h"

#include "platform/window/PixelImage.h"

namespace kestrovan {
namespace {

constexpr int kDragBandHeight = 25;
constexpr int kDragBandRightMargin = 300;
constexpr int kCornerGripSize = 10;
constexpr int kEdgeGripSize = 5;

}  // namespace

bool InDragBand(platform::PixelPoint window, const platform::PictureFit& fit) {
    if (!fit.Placed().Contains(window)) return false;  // the black beside a scaled picture
    const platform::PixelPoint picture = fit.ToPicture(window);
    // Measured in picture pixels, so the band keeps its size however the picture is scaled; for a
    // 1024-wide picture it spans x 0 to 723.
    return picture.y < kDragBandHeight && picture.x < fit.PictureWidth() - kDragBandRightMargin;
}

ResizeGrip GripAt(platform::PixelPoint window, int windowWidth, int windowHeight) {
    const int w = windowWidth;
    const int h = windowHeight;
    // The corner is tested first, so points where the right and bottom edge bands overlap resize
    // both ways.
    if (platform::PixelRect{w - kCornerGripSize, h - kCornerGripSize, w, h}.Contains(window)) {
        return ResizeGrip{ResizeMode::Both, platform::SystemCursor::SizeNwse};
    }
    if (platform::PixelRect{w - kEdgeGripSize, 0, w, h}.Contains(window)) {
        return ResizeGrip{ResizeMode::Width, platform::SystemCursor::SizeWe};
    }
    if (platform::PixelRect{0, h - kEdgeGripSize, w, h}.Contains(window)) {
        return ResizeGrip{ResizeMode::Height, platform::SystemCursor::SizeNs};
    }
    return ResizeGrip{};
}

}  // namespace kestrovan
