#pragma once
// How the program's picture is shown on a window of another size: scaled by one factor on both axes, as large as
// the window allows, and centred, so that black stays only where the aspect leaves room. A full-screen window
// covers the desktop whatever size the picture is drawn at; the pointer's places on the window are taken back
// into the picture. Window and picture coordinates both have rows from the top. Pure arithmetic: any thread.
#include "platform/window/PixelRect.h"

namespace platform {

class PictureFit {
public:
    // One to one: a picture the size of its window (or no size known yet).
    PictureFit() = default;
    PictureFit(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

    // Whether the picture is shown other than one to one from the window's corner.
    bool Scales() const;
    int PictureWidth() const { return pictureWidth_; }
    int PictureHeight() const { return pictureHeight_; }
    // Where the picture shows on the window.
    PixelRect Placed() const { return placed_; }
    // The picture's pixel under a point of the window; a point beside the picture takes the nearest pixel.
    PixelPoint ToPicture(PixelPoint window) const;
    // The window point at the middle of a picture pixel.
    PixelPoint ToWindow(PixelPoint picture) const;
    // The window's pixels that a change within the picture's rectangle can reach, the scaling's filter reading
    // a neighbour on each side; within the placed picture.
    PixelRect Reach(const PixelRect& picture) const;

private:
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    PixelRect placed_;
};

}  // namespace platform
