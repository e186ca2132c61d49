// What the X server shows of the OpenGL device's window (on a display of its own, which the test command starts):
// a picture the window system lost (another window closed over it) or a window that took another size shows the
// last frame again, fitted to the window, without a new frame drawn.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/gfx/Device.h"
#include "platform/gfx/gl/GlSystem.h"
#include "tests/support/gfx/SdlGlWindow.h"
#include "tests/support/x11/Screenshot.h"
#include "tests/support/x11/XTestInjector.h"

namespace platform::gfx {
namespace {

using kv::test::CaptureArea;
using kv::test::Screenshot;

constexpr uint32_t kBlue = 0xFF0000C0u, kRed = 0xFFFF0000u;

bool Reddish(uint32_t rgb) { return (rgb >> 16) > 200 && (rgb & 0xFF) < 60; }
bool Bluish(uint32_t rgb) { return (rgb >> 16) < 60 && (rgb & 0xFF) > 150; }

class GlShownPicture : public ::testing::Test {
protected:
    void Open(int width, int height, int pictureWidth, int pictureHeight) {
        window_ = std::make_unique<kvtest::SdlGlWindow>(width, height);
        ASSERT_TRUE(window_->IsOpen()) << window_->Error();
        system_ = window_->CreateSystem();
        ASSERT_NE(system_, nullptr);
        PresentParameters parameters;
        parameters.backBufferWidth = static_cast<uint32_t>(pictureWidth);
        parameters.backBufferHeight = static_cast<uint32_t>(pictureHeight);
        parameters.windowed = true;
        ASSERT_EQ(system_->CreateDevice(0, parameters, device_), Result::Ok);
        pictureWidth_ = pictureWidth;
        pictureHeight_ = pictureHeight;
    }
    // A blue picture with a red block at (100, 100), 200 x 100 of the picture, drawn and presented.
    void DrawFrame() {
        ASSERT_EQ(device_->BeginScene(), Result::Ok);
        const auto w = static_cast<uint32_t>(pictureWidth_), h = static_cast<uint32_t>(pictureHeight_);
        device_->SetViewport(Viewport{0, 0, w, h, 0, 1});
        device_->Clear(ClearFlags::Target, kBlue, 1, 0);
        device_->SetViewport(Viewport{100, 100, 200, 100, 0, 1});
        device_->Clear(ClearFlags::Target, kRed, 1, 0);
        device_->SetViewport(Viewport{0, 0, w, h, 0, 1});
        device_->EndScene();
        device_->Present(false);
    }
    // The window's place on the screen now.
    kv::test::XWindowGeometry Placed() const {
        kv::test::XWindowGeometry g;
        SDL_GetWindowPosition(window_->Handle(), &g.x, &g.y);
        SDL_GetWindowSize(window_->Handle(), &g.width, &g.height);
        return g;
    }
    // Whether the window shows the frame scaled to its size: red inside the block, blue beside it and at the far
    // corner.
    bool ShowsTheFrame(const Screenshot& shot) const {
        const kv::test::XWindowGeometry g = Placed();
        const double sx = static_cast<double>(g.width) / pictureWidth_;
        const double sy = static_cast<double>(g.height) / pictureHeight_;
        const auto at = [&](int x, int y) { return shot.At(static_cast<int>(x * sx), static_cast<int>(y * sy)); };
        return Reddish(at(150, 150)) && Reddish(at(290, 190)) && Bluish(at(310, 150)) && Bluish(at(150, 210)) &&
               Bluish(at(pictureWidth_ - 2, pictureHeight_ - 2)) && Bluish(at(1, 1));
    }
    // Waits up to two seconds for the X server to show the window as wanted; the last capture of the window.
    Screenshot WaitForWindow(const std::function<bool(const Screenshot&)>& wanted) const {
        const kv::test::XWindowGeometry g = Placed();
        Screenshot shot = CaptureArea(g.x, g.y, g.width, g.height);
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
             !wanted(shot) && std::chrono::steady_clock::now() < end;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            shot = CaptureArea(g.x, g.y, g.width, g.height);
        }
        return shot;
    }
    // Another window over the middle of this one, shown and closed: the window system lost those pixels.
    void CoverAndUncover() {
        const kv::test::XWindowGeometry g = Placed();
        const unsigned long other = x_.OpenWindow({g.x + g.width / 4, g.y + g.height / 4, g.width / 2, g.height / 2});
        ASSERT_NE(other, 0u);
        x_.CloseOtherWindow(other);
        ASSERT_FALSE(ShowsTheFrame(WaitForWindow([&](const Screenshot& s) { return !ShowsTheFrame(s); })))
            << "the other window left the frame whole";
    }

    kv::test::XTestInjector x_;
    std::unique_ptr<kvtest::SdlGlWindow> window_;
    std::unique_ptr<GlSystem> system_;
    std::unique_ptr<Device> device_;
    int pictureWidth_ = 0, pictureHeight_ = 0;
};

// The picture drawn one to one and scaled (a picture larger than its window): another window closed over it takes
// its pixels, and the device shows the last frame again from what it holds.
TEST_F(GlShownPicture, APictureTheWindowSystemLostShowsAgainWithoutANewFrame) {
    for (const int pictureWidth : {640, 800}) {
        SCOPED_TRACE(pictureWidth);
        Open(640, 480, pictureWidth, pictureWidth * 3 / 4);
        DrawFrame();
        const auto shown = [&](const Screenshot& s) { return ShowsTheFrame(s); };
        ASSERT_TRUE(shown(WaitForWindow(shown)));
        CoverAndUncover();
        EXPECT_EQ(device_->ShowLastFrame(), Result::Ok);
        EXPECT_TRUE(shown(WaitForWindow(shown)));
        device_.reset();
        system_.reset();
        window_.reset();
    }
}

// A window that grew shows its last frame scaled over it at once, and back at its size one to one again; while the
// window has the picture's size the frames are drawn into the window's own buffer.
TEST_F(GlShownPicture, AWindowOfAnotherSizeShowsTheLastFrameFittedAtOnce) {
    Open(640, 480, 640, 480);
    DrawFrame();
    const auto shown = [&](const Screenshot& s) { return ShowsTheFrame(s); };
    ASSERT_TRUE(shown(WaitForWindow(shown)));
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0) << "a picture drawn one to one goes into the window's buffer";

    SDL_SetWindowSize(window_->Handle(), 800, 600);
    window_->Pump();
    EXPECT_EQ(device_->ShowLastFrame(), Result::Ok);
    EXPECT_TRUE(shown(WaitForWindow(shown))) << "the grown window";

    SDL_SetWindowSize(window_->Handle(), 640, 480);
    window_->Pump();
    EXPECT_EQ(device_->ShowLastFrame(), Result::Ok);
    EXPECT_TRUE(shown(WaitForWindow(shown))) << "back at the picture's size";
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
}

}  // namespace
}  // namespace platform::gfx
