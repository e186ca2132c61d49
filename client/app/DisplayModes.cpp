#include "client/app/DisplayModes.h"

#include <algorithm>
#include <tuple>

namespace kestrovan {

namespace {

// The program's own size, which full screen can always show (scaled to the display).
constexpr uint32_t kOwnWidth = 1024;
constexpr uint32_t kOwnHeight = 768;
constexpr uint32_t kOwnRefreshRate = 60;

}  // namespace

std::vector<DisplayModeGroup>& DisplayModeList() {
    static std::vector<DisplayModeGroup> list;
    return list;
}

void BuildDisplayModeList(Settings& settings, const std::vector<AdapterMode>& adapterModes) {
    std::vector<DisplayModeGroup>& list = DisplayModeList();
    list.clear();
    std::vector<AdapterMode> modes = adapterModes;
    // The refresh rate is the last key, so the rates of a group come out in ascending order.
    std::stable_sort(modes.begin(), modes.end(), [](const AdapterMode& a, const AdapterMode& b) {
        return std::tie(a.width, a.height, a.bitsPerPixel, a.refreshRate) <
               std::tie(b.width, b.height, b.bitsPerPixel, b.refreshRate);
    });
    for (const AdapterMode& mode : modes) {
        if (mode.width < 1024 || mode.height < 720 || mode.bitsPerPixel != 32) continue;
        if (!list.empty() && list.back().width == mode.width && list.back().height == mode.height) {
            list.back().refreshRates.push_back(mode.refreshRate);
        } else {
            list.push_back(DisplayModeGroup{mode.width, mode.height, 32, {mode.refreshRate}});
        }
    }
    // Full screen draws the picture at the chosen size and scales it to the display, so the program's own size
    // is offered on any display, also one that lists no such mode (a virtual one lists its single size alone).
    if (!ListsResolution(kOwnWidth, kOwnHeight)) {
        const auto after = std::find_if(list.begin(), list.end(), [](const DisplayModeGroup& group) {
            return std::tie(group.width, group.height) > std::tie(kOwnWidth, kOwnHeight);
        });
        list.insert(after, DisplayModeGroup{kOwnWidth, kOwnHeight, 32, {kOwnRefreshRate}});
    }
    settings.displayModesListed = 1;
}

bool ListsResolution(uint32_t width, uint32_t height) {
    const std::vector<DisplayModeGroup>& list = DisplayModeList();
    return std::any_of(list.begin(), list.end(), [&](const DisplayModeGroup& group) {
        return group.width == width && group.height == height;
    });
}

bool ValidateDisplayMode(Settings& settings, uint16_t& width, uint16_t& height, uint8_t& bitsPerPixel,
                         uint32_t& refreshRate, uint8_t& vsync) {
    bool changed = false;
    if (bitsPerPixel == 24) {
        bitsPerPixel = 32;
        changed = true;
    }
    if (width == 1152 && height == 864) {
        width = 1024;
        height = 768;
        changed = true;
    }
    const bool fullColour = settings.caps.FullColourSupported();
    if (fullColour) {
        for (const DisplayModeGroup& group : DisplayModeList()) {
            if (group.width != width || group.height != height) continue;
            const auto& rates = group.refreshRates;
            if (std::find(rates.begin(), rates.end(), refreshRate) == rates.end() && !rates.empty()) {
                refreshRate = rates.front();
            }
            return changed;
        }
    }
    width = 1024;
    height = 768;
    bitsPerPixel = 32;
    refreshRate = 60;
    if (!fullColour) {
        bitsPerPixel = 16;
        vsync = 0;
    }
    settings.width = width;
    settings.height = height;
    settings.bitsPerPixel = bitsPerPixel;
    settings.refreshRate = refreshRate;
    settings.vsync = vsync;
    return true;
}

}  // namespace kestrovan
