#pragma once
// What the main window is created with.
#include <optional>

#include "platform/system/WString.h"
#include "platform/window/PixelImage.h"
#include "platform/window/PixelRect.h"

namespace platform {

struct WindowDesc {
    WString title;
    PixelRect rect;             // on the screen; the window has no frame, so this is also its client area
    bool fullScreen = false;    // cover the whole desktop
    bool doubleClicks = false;  // the second press of a double click arrives as a double-click message
    bool visible = true;
    // The least size the window manager may give the window (a user's resize of its frame); 0: no least size.
    int minimumWidth = 0;
    int minimumHeight = 0;
    std::optional<PixelImage> icon;
};

}  // namespace platform
