#pragma once
// The areas of the borderless windowed frame: the drag band along the top of the picture that moves the window,
// and the three grips along the window's edges that resize it, with the resize mode and the system cursor of
// each grip. Both are judged in the window's own pixels, by the window system's hit test and by the window
// procedure alike, whatever size the picture is drawn at and shown scaled.
#include <cstdint>

#include "platform/window/PictureFit.h"
#include "platform/window/PixelRect.h"

namespace kestrovan {

namespace ResizeMode {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t Width = 11;
inline constexpr uint32_t Height = 15;
inline constexpr uint32_t Both = 17;
}  // namespace ResizeMode

// The smallest windowed size the grips allow.
inline constexpr int kMinimumWindowWidth = 1024;
inline constexpr int kMinimumWindowHeight = 768;
// The smallest size a window manager may give the window (a user's resize of its frame): the picture, still laid
// out at least at the grips' size, shows scaled into it, and smaller it is no longer usable.
inline constexpr int kLeastManagedWindowWidth = 640;
inline constexpr int kLeastManagedWindowHeight = 480;

struct ResizeGrip {
    uint32_t mode = ResizeMode::None;  // None: the point is on no grip
    uint32_t cursor = 0;               // the system cursor shown over the grip
};

// Where the picture shows its top 25 rows, less its rightmost 300 columns: y < 25 and x < width - 300 of the
// picture, for a point of the window that the fit places the picture on.
bool InDragBand(platform::PixelPoint window, const platform::PictureFit& fit);
// The corner grip first, then the right and the bottom one, along the edges of a window of that size.
ResizeGrip GripAt(platform::PixelPoint window, int windowWidth, int windowHeight);

}  // namespace kestrovan
