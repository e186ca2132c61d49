#pragma once
// The screen's real pixels as the X server has them (Xvfb's), and the colour tests that judge them. Shared by
// the program checks (ProgramUnderX) and bench_offline, which builds this file without the rest of the tests'
// X support. Any thread: each capture opens a display connection of its own.
#include <cstdint>
#include <functional>
#include <vector>

namespace kv::test {

// A rectangle of the screen as RGB bytes.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    // 0xRRGGBB.
    uint32_t At(int x, int y) const;
};

// A rectangle of the screen now (the whole screen when width is 0), written nowhere: quick enough to be taken
// many times a second; empty when no display could be opened.
Screenshot CaptureArea(int left, int top, int width, int height);
// Pixels that differ between two captures within the rectangle.
int DifferingPixels(const Screenshot& a, const Screenshot& b, int left, int top, int right, int bottom);
// Pixels within the rectangle that pass the test.
int Count(const Screenshot& shot, int left, int top, int right, int bottom, const std::function<bool(uint32_t)>& test);
// The interface skin's face colour (a slate blue-grey), under the modal shade or not.
bool IsSlate(uint32_t rgb);
// The carom table's cloth: a blue far bluer than grey or the interface's slate.
bool IsCaromCloth(uint32_t rgb);
// Yellow text and marks, anti-aliased over a face.
bool IsYellowish(uint32_t rgb);
// White text, anti-aliased over a face.
bool IsLight(uint32_t rgb);
// The skin's teal accent (pressed tabs, the corner brackets of framed plates).
bool IsAccent(uint32_t rgb);
// The dark slates of a screen's backdrop (the shop's): no channel above 70.
bool IsDarkSlate(uint32_t rgb);

}  // namespace kv::test
