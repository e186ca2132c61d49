#include "client/app/App.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "QuillLib/core/LogSystem.h"
#include "QuillLib/core/ScopedLock.h"
#include "QuillLib/engine/Engine.h"
#include "QuillLib/render/RenderSceneManager.h"
#include "QuillLib/render/StaticBatcher.h"
#include "QuillLib/resource/ResourceOptions.h"
#include "QuillLib/resource/Texture.h"
#include "client/app/AppEngineFactory.h"
#include "client/app/AppExitCode.h"
#include "client/app/PlaceholderScene.h"
#include "client/app/SceneId.h"
#include "client/render/D3D9RenderDevice.h"
#include "platform/gfx/Texture.h"
#include "client/ui/Tooltip.h"
#include "client/ui/WidgetToolkit.h"
#include "platform/system/Sleep.h"
#include "platform/system/Thread.h"
#include "platform/system/posix/InstanceLock.h"
#include "platform/window/VirtualKey.h"
#include "platform/window/Window.h"
#include "platform/window/headless/HeadlessWindowBackend.h"
#include "tests/client/app/AppFixture.h"
#include "tests/support/common/LogCapture.h"
#include "tests/support/gfx/DdsFiles.h"
#include "tests/support/gfx/SceneModels.h"

namespace kestrovan {
namespace {

using Clock = std::chrono::steady_clock;

// An offline screen that records the events it is given and counts its layouts.
class RecordingAlone : public PlaceholderScene {
public:
    RecordingAlone() : PlaceholderScene(SceneId::Alone, 0) {}
    int OnMessage(uint32_t id, uint64_t, int64_t) override {
        messages.push_back(id);
        return 1;
    }
    void OnResize(uint32_t, uint32_t) override { ++layouts; }
    std::vector<uint32_t> messages;
    std::atomic<int> layouts{0};
};

// A platform whose offline screen is a RecordingAlone, which *alone names once the App made it.
AppPlatform RecordingAlonePlatform(test::HeadlessApp& fixture, RecordingAlone*& alone) {
    AppPlatform platform = fixture.Platform();
    platform.createScene = [&alone](int32_t id, App& app) -> std::unique_ptr<Scene> {
        if (id != SceneId::Alone) return CreatePlaceholderScene(id, app);
        auto scene = std::make_unique<RecordingAlone>();
        alone = scene.get();
        return scene;
    };
    return platform;
}

// Starts an App as the entry does, up to the end of its main loop or of its failed start.
struct StartedApp {
    explicit StartedApp(test::HeadlessApp& fixture, AppMode mode = AppMode::Offline)
        : StartedApp(fixture.Platform(), mode) {}
    explicit StartedApp(AppPlatform platform, AppMode mode = AppMode::Offline)
        : app(mode, test::Words({u"offline"}), std::move(platform)) {}

    // Runs the App until its offline screen is ready, then does what is asked (on another thread, while the main
    // loop runs) and asks it to quit.
    void RunToOfflineScreenAndQuit(const std::function<void()>& whileRunning = {}) {
        std::thread quitter([this, &whileRunning] {
            const auto deadline = Clock::now() + std::chrono::seconds(20);
            while (Clock::now() < deadline) {
                const Scene* scene = app.Scenes().Current();
                if (scene != nullptr && scene->GetSceneId() == SceneId::Alone && scene->IsReady()) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            // The shared load (before the first screen) made the tooltip, with its caption.
            WidgetToolkit* toolkit = WidgetToolkit::Current();
            tooltipMade = toolkit != nullptr && toolkit->GetTooltip().GetCaption() != nullptr &&
                          toolkit->GetTooltip().Width() > 0;
            if (whileRunning) whileRunning();
            app.PostEvent(quill::AppEventId::AppQuit, 0, 0, 0);
        });
        Start();
        quitter.join();
    }
    bool tooltipMade = false;
    void Start() {
        app.LoadConfiguration();
        app.StartGameThread();
        ASSERT_TRUE(app.Initialize());
        app.Run();
    }

    App app;
};

class NoRenderScenesFactory : public AppEngineFactory {
public:
    using AppEngineFactory::AppEngineFactory;
    std::unique_ptr<quill::RenderSceneManager> CreateRenderSceneManager(quill::Engine&) override { return nullptr; }
};

TEST(AppStartup, FailuresGiveTheirBoxesLogLinesAndExitCodes) {
    {
        test::HeadlessApp fixture;
        AppPlatform platform = fixture.Platform();
        platform.engineFactory = [graphics = platform.graphicsSystem](platform::WindowHandle window) {
            return std::make_unique<NoRenderScenesFactory>(window, graphics, nullptr);
        };
        App app(AppMode::Offline, test::Words({u"offline"}), std::move(platform));
        app.LoadConfiguration();
        app.StartGameThread();
        ASSERT_TRUE(app.Initialize());
        app.Run();
        EXPECT_EQ(app.ExitCode(), AppExitCode::EngineFailed);
        EXPECT_NE(fixture.StartLog().find("ERROR: the engine did not start"), std::string::npos);
        // The game thread waits for a main loop that never starts: the shutdown releases it at once.
        const auto start = Clock::now();
        app.Shutdown();
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500));
        EXPECT_FALSE(app.GameThreadStarted());
    }
    {
        test::HeadlessApp fixture;
        fixture.graphics->adapter.runtimeVersion.reset();
        StartedApp started(fixture);
        started.Start();
        EXPECT_EQ(started.app.ExitCode(), AppExitCode::DeviceCapsFailed);
        EXPECT_FALSE(started.app.DeviceCreated());
        EXPECT_NE(fixture.StartLog().find("Renderer error: "), std::string::npos);
    }
    {
        test::HeadlessApp fixture;
        for (int i = 0; i < 4; ++i) fixture.graphics->Script("CreateDevice", platform::gfx::Result::NotAvailable);
        StartedApp started(fixture);
        started.Start();
        EXPECT_EQ(started.app.ExitCode(), AppExitCode::DeviceCreationFailed);
        const auto boxes = fixture.boxes.Calls();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, u"Kestrovan");
        EXPECT_EQ(boxes[0].style, 0x2010u);
        const std::string log = fixture.StartLog();
        EXPECT_NE(log.find("Renderer error: "), std::string::npos);
        EXPECT_LT(log.find("Show Window...\n"), log.find("renderer : "));
    }
    {
        test::HeadlessApp fixture;
        fixture.folder.Write("data/UIEn.tpk", "not a package");
        StartedApp started(fixture);
        started.Start();
        EXPECT_EQ(started.app.ExitCode(), AppExitCode::PackLoadFailed);
        const auto boxes = fixture.boxes.Calls();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].text.starts_with(u"Loading error-1 (file:"));
        EXPECT_NE(boxes[0].text.find(u"pack:UIEn"), quill::WString::npos);
        EXPECT_TRUE(boxes[0].text.ends_with(u")\r\rReinstall Kestrovan after Remove"));
        EXPECT_EQ(fixture.StartLog().find("Init done..."), std::string::npos);
        EXPECT_EQ(boxes[0].style, 0x2010u);
    }
}

TEST(AppStartup, ConfigurationAndDisplayModeCorrectionAreSaved) {
    test::HeadlessApp fixture;
    fixture.graphics->adapter.modes[platform::gfx::Format::X8R8G8B8] = {
        {1280, 1024, 75, platform::gfx::Format::X8R8G8B8}};
    fixture.folder.Write("config.ini", "[Video]\r\nfullscreen=1\r\nwidth=1280\r\nheight=1024\r\nrefreshrate=60\r\n"
                                       "bpp=32\r\ntexturedetail=2\r\n");
    StartedApp started(fixture);
    started.RunToOfflineScreenAndQuit();
    EXPECT_EQ(started.app.ExitCode(), AppExitCode::Ok);
    EXPECT_TRUE(started.tooltipMade);
    // The listed size keeps its place; its unlisted rate is replaced by the listed one and stored.
    const std::string config = fixture.folder.Read("config.ini");
    EXPECT_NE(config.find("refreshrate= 75\r\n"), std::string::npos) << config;
    EXPECT_EQ(started.app.GetScreenSize().width, 1280);
    // The screen's shape reaches the 3D views (height / width); the start log opens with the system report.
    EXPECT_FLOAT_EQ(started.app.GetRenderScenes()->GetAspectRatio(), 0.8f);
    const std::string log = fixture.StartLog();
    EXPECT_LT(log.find("[Display Adapter]"), log.find("InitWindow...")) << log;

    // The texture detail of config.ini reaches the textures the program makes: at 2 a DDS picture drops its
    // two top levels.
    std::vector<std::byte> file = kvtest::DdsHeader(8, 8, 4, static_cast<uint32_t>(platform::gfx::Format::Dxt1), 0);
    for (int i = 0; i < 7; ++i) kvtest::AppendDxt1Block(file);
    fixture.folder.Write("detail.dds", std::string(reinterpret_cast<const char*>(file.data()), file.size()));
    quill::SharedPtr<quill::Texture> texture = started.app.GetDevice()->CreateTexture(u"detail", {});
    ASSERT_TRUE(texture->LoadImageFile(u"detail.dds", 0));
    ASSERT_TRUE(texture->Acquire(false));
    platform::gfx::SurfaceDesc level;
    auto* made = dynamic_cast<platform::gfx::Texture*>(texture->GetDeviceTexture());
    ASSERT_NE(made, nullptr);
    made->GetLevelDesc(0, level);
    EXPECT_EQ(level.width, 2u) << "8 x 8 less two levels";
    texture->Release(false);
    quill::GetResourceOptions().value = 0;
}

// The window's events as the display reports them.
void ScriptResize(platform::HeadlessWindowBackend& backend, int width, int height) {
    platform::InputEvent resized;
    resized.kind = platform::InputEventKind::Resized;
    resized.x = width;
    resized.y = height;
    backend.Script(resized);
}

void ScriptAltEnter(platform::HeadlessWindowBackend& backend) {
    using Kind = platform::InputEventKind;
    const std::pair<Kind, uint8_t> keys[] = {{Kind::KeyDown, platform::Vk::Menu}, {Kind::KeyDown, platform::Vk::Return},
                                             {Kind::KeyUp, platform::Vk::Return}, {Kind::KeyUp, platform::Vk::Menu}};
    for (const auto& [kind, vk] : keys) {
        platform::InputEvent key;
        key.kind = kind;
        key.vk = vk;
        backend.Script(key);
    }
}

platform::HeadlessWindowBackend& BackendOf(App& app) {
    return static_cast<platform::HeadlessWindowBackend&>(app.MainWindow().Backend());
}

// Until the App shows the mode, its display change applied; false after 10 s.
bool WaitForMode(const App& app, bool fullScreen) {
    for (const auto deadline = Clock::now() + std::chrono::seconds(10); Clock::now() < deadline;) {
        if (app.IsFullScreen() == fullScreen && app.GetDisplayState() == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// A switch shows the last frame again, fitted to the window, as soon as the window stands in its new place: before
// the device's reset, which makes every texture again.
TEST(AppDisplay, ASwitchShowsTheLastFrameBeforeTheDevicesReset) {
    test::HeadlessApp fixture;
    fixture.folder.Write("config.ini", "[Video]\r\nfullscreen=0\r\n");
    StartedApp started(fixture);
    std::vector<std::string> calls;
    started.RunToOfflineScreenAndQuit([&] {
        fixture.graphics->log.Clear();
        ScriptAltEnter(BackendOf(started.app));
        ASSERT_TRUE(WaitForMode(started.app, true));
        calls = fixture.graphics->log.Lines();
    });
    const auto starts = [](std::string_view prefix) {
        return [prefix](const std::string& call) { return call.rfind(prefix, 0) == 0; };
    };
    const auto shown = std::find_if(calls.begin(), calls.end(), starts("ShowLastFrame("));
    ASSERT_NE(shown, calls.end());
    EXPECT_LT(shown, std::find_if(calls.begin(), calls.end(), starts("Reset(")));
}

// Every road into full screen shows the settings' size, checked at the start: a size the display does not list,
// started in a window or full screen, is 1024 x 768 for good, and so is a listed 1152 x 864, which the start
// corrects; a first start shows the desktop's size, and full screen after a switch the 1024 x 768 that the settings
// then hold.
TEST(AppDisplay, EverySwitchIntoFullScreenTakesTheCheckedSettingsSize) {
    struct Case {
        const char* config;  // none: a first start
        std::vector<ScreenSize> fullScreens;
    };
    const Case cases[] = {{"[Video]\r\nfullscreen=0\r\nwidth=2560\r\nheight=1600\r\n", {{1024, 768}, {1024, 768}}},
                          {"[Video]\r\nfullscreen=1\r\nwidth=2560\r\nheight=1600\r\n",
                           {{1024, 768}, {1024, 768}, {1024, 768}}},
                          {"[Video]\r\nfullscreen=1\r\nwidth=1152\r\nheight=864\r\n",
                           {{1024, 768}, {1024, 768}, {1024, 768}}},
                          {nullptr, {{1920, 1080}, {1024, 768}, {1024, 768}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config != nullptr ? c.config : "a first start");
        test::HeadlessApp fixture;
        fixture.graphics->adapter.modes[platform::gfx::Format::X8R8G8B8] = {
            {1152, 864, 60, platform::gfx::Format::X8R8G8B8}, {1920, 1080, 60, platform::gfx::Format::X8R8G8B8}};
        if (c.config != nullptr) fixture.folder.Write("config.ini", c.config);
        StartedApp started(fixture);
        std::vector<ScreenSize> fullScreens;
        started.RunToOfflineScreenAndQuit([&] {
            App& app = started.app;
            bool full = app.IsFullScreen();
            for (int step = 0; step <= 4; ++step) {
                if (step > 0) {
                    ScriptAltEnter(BackendOf(app));
                    full = !full;
                }
                ASSERT_TRUE(WaitForMode(app, full)) << "step " << step;
                if (full) fullScreens.push_back(app.GetScreenSize());
            }
        });
        ASSERT_EQ(fullScreens.size(), c.fullScreens.size());
        for (size_t n = 0; n < fullScreens.size(); ++n) {
            EXPECT_EQ(fullScreens[n].width, c.fullScreens[n].width) << n;
            EXPECT_EQ(fullScreens[n].height, c.fullScreens[n].height) << n;
        }
        const std::string config = fixture.folder.Read("config.ini");
        EXPECT_NE(config.find("width= 1024\r\n"), std::string::npos) << config;
    }
}

// The settings' Apply shows their size whatever it changed: after a first start (the desktop's 1920 x 1080 shown,
// the settings at 1024 x 768), V-sync alone, the texture filter alone or the reflections alone lay the screens out
// and shape the 3D views for 1024 x 768, not only the picture.
TEST(AppDisplay, AnApplyThatTakesAnotherSizeLaysTheScreensOutForIt) {
    for (const uint32_t bits : {8u, 2u, 0x100u}) {
        SCOPED_TRACE(bits);
        test::HeadlessApp fixture;
        fixture.graphics->adapter.modes[platform::gfx::Format::X8R8G8B8] = {
            {1920, 1080, 60, platform::gfx::Format::X8R8G8B8}};
        StartedApp started(fixture);
        ScreenSize shown;
        int32_t laidOut = 0;
        float aspect = 0;
        started.RunToOfflineScreenAndQuit([&] {
            App& app = started.app;
            app.GetSettingsMutable().vsync = 1;
            app.PostEvent(quill::AppEventId::WindowPlacement, bits, 0, 0);
            for (const auto deadline = Clock::now() + std::chrono::seconds(10); Clock::now() < deadline;) {
                {
                    quill::ScopedLock tree(app.Scenes().WidgetTreeLock());
                    shown = app.GetScreenSize();
                    laidOut = app.Scenes().Current()->Width();
                    aspect = app.GetRenderScenes()->GetAspectRatio();
                    if (app.GetDisplayState() == 0 && laidOut == 1024) break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        EXPECT_EQ(shown, (ScreenSize{1024, 768}));
        EXPECT_EQ(laidOut, 1024);
        EXPECT_FLOAT_EQ(aspect, 0.75f);
    }
}

// What a display change did: the device's resets, the window's placements and the screens' layouts.
struct DisplayWork {
    size_t resets = 0;
    size_t placements = 0;
    int layouts = 0;
};

DisplayWork WorkSoFar(test::HeadlessApp& fixture, App& app, const RecordingAlone& alone) {
    DisplayWork work{fixture.graphics->log.Count("Reset("), 0, alone.layouts.load()};
    for (const platform::HeadlessCall& call : BackendOf(app).Calls()) {
        if (call.what == "Place" || call.what == "SetFullScreen") ++work.placements;
    }
    return work;
}

// Posts the settings' Apply with these bits and waits until the App applied it: applied() true, read under the
// widget-tree lock, and no change pending. Returns what the Apply did.
DisplayWork ApplySettings(test::HeadlessApp& fixture, App& app, const RecordingAlone& alone, uint32_t bits,
                          const std::function<bool()>& applied) {
    const DisplayWork before = WorkSoFar(fixture, app, alone);
    app.PostEvent(quill::AppEventId::WindowPlacement, bits, 0, 0);
    bool done = false;
    for (const auto deadline = Clock::now() + std::chrono::seconds(10); !done && Clock::now() < deadline;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        quill::ScopedLock tree(app.Scenes().WidgetTreeLock());
        done = applied() && app.GetDisplayState() == 0;
    }
    EXPECT_TRUE(done) << "the Apply of " << bits << " was not applied";
    const DisplayWork after = WorkSoFar(fixture, app, alone);
    return {after.resets - before.resets, after.placements - before.placements, after.layouts - before.layouts};
}

// An Apply at the size the screens are laid out for changes only what it changed, wherever that layout came from
// (the start, a resize from outside, a switch into full screen): V-sync alone resets the device once, the texture
// filter alone not at all, and neither places the window or lays the screens out. One at another size (the
// settings' full-screen size changed under full screen) is placed and laid out for that size.
TEST(AppDisplay, AnApplyAtTheLaidOutSizeChangesOnlyWhatItChanged) {
    for (const char* before : {"the start", "a resize from outside", "a switch into full screen"}) {
        SCOPED_TRACE(before);
        test::HeadlessApp fixture;
        fixture.folder.Write("config.ini", "[Video]\r\nfullscreen=0\r\nwidth=1280\r\nheight=1024\r\nvsync=0\r\n");
        RecordingAlone* alone = nullptr;
        StartedApp started(RecordingAlonePlatform(fixture, alone));
        started.RunToOfflineScreenAndQuit([&] {
            App& app = started.app;
            ASSERT_NE(alone, nullptr);
            ScreenSize laidOut{1024, 768};
            if (std::string(before) == "a resize from outside") {
                laidOut = {1100, 800};
                ScriptResize(BackendOf(app), 1100, 800);
                for (const auto deadline = Clock::now() + std::chrono::seconds(10); Clock::now() < deadline;) {
                    if (app.GetScreenSize() == laidOut && app.GetDisplayState() == 0) break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            } else if (std::string(before) == "a switch into full screen") {
                laidOut = {1280, 1024};
                ScriptAltEnter(BackendOf(app));
                ASSERT_TRUE(WaitForMode(app, true));
                app.GetSettingsMutable().fullScreen = 1;  // as the settings dialog follows the switch
            }
            ASSERT_EQ(app.GetScreenSize(), laidOut);
            ASSERT_EQ(alone->Width(), laidOut.width);

            const size_t resetsBefore = fixture.graphics->log.Count("Reset(");
            app.GetSettingsMutable().vsync = 1;
            const DisplayWork vsync = ApplySettings(fixture, app, *alone, 8, [&] {
                return fixture.graphics->log.Count("Reset(") > resetsBefore;
            });
            EXPECT_EQ(vsync.resets, 1u);
            EXPECT_EQ(vsync.placements, 0u);
            EXPECT_EQ(vsync.layouts, 0);

            app.GetSettingsMutable().textureFilter = 3;
            app.GetSettingsMutable().anisotropy = 7;
            const DisplayWork filter = ApplySettings(fixture, app, *alone, 2, [&] {
                return app.GetDevice()->filterMaxAnisotropy == 7;
            });
            EXPECT_EQ(filter.resets, 0u);
            EXPECT_EQ(filter.placements, 0u);
            EXPECT_EQ(filter.layouts, 0);
            EXPECT_EQ(app.GetScreenSize(), laidOut);

            if (!app.IsFullScreen()) return;
            app.GetSettingsMutable().width = 1024;
            app.GetSettingsMutable().height = 768;
            app.GetSettingsMutable().vsync = 0;
            const DisplayWork resized = ApplySettings(fixture, app, *alone, 8, [&] { return alone->Width() == 1024; });
            EXPECT_EQ(resized.resets, 1u);
            EXPECT_GT(resized.placements, 0u);
            EXPECT_GT(resized.layouts, 0);
            EXPECT_FLOAT_EQ(app.GetRenderScenes()->GetAspectRatio(), 0.75f);
        });
    }
}

// A run of sizes from outside (a window manager's live resize) is followed once it rests: one device reset and
// one layout, at the last size, and none for a size that a later one replaced. A size that asks for the screen
// size shown (a window below the least size, which shows the picture scaled) costs none.
TEST(AppDisplay, ARunOfOutsideResizesCostsOneResetAtTheLastSize) {
    test::HeadlessApp fixture;
    fixture.folder.Write("config.ini", "[Video]\r\nfullscreen=0\r\n");
    StartedApp started(fixture);
    size_t resetsForTheShownSize = 0;
    size_t resets = 0;
    ScreenSize followed;
    started.RunToOfflineScreenAndQuit([&] {
        platform::HeadlessWindowBackend& backend = BackendOf(started.app);
        const size_t before = fixture.graphics->log.Count("Reset(");
        ScriptResize(backend, 800, 600);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        resetsForTheShownSize = fixture.graphics->log.Count("Reset(") - before;
        for (int step = 1; step <= 30; ++step) {
            ScriptResize(backend, 1024 + 5 * step, 768 + 3 * step);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline && started.app.GetScreenSize().width != 1174) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        resets = fixture.graphics->log.Count("Reset(") - before;
        followed = started.app.GetScreenSize();
    });
    EXPECT_EQ(resetsForTheShownSize, 0u);
    EXPECT_EQ(followed.width, 1174);
    EXPECT_EQ(followed.height, 858);
    // A machine that stalls the sizes' sender past the rest may add one.
    EXPECT_GE(resets, 1u);
    EXPECT_LE(resets, 3u);
}

// Alt+Enter pressed before a resize from outside rested: the window comes back from full screen at the size it was
// given, not at the size the screens were laid out for before it.
TEST(AppDisplay, AWindowSwitchedBeforeItsOutsideResizeRestedComesBackAtThatSize) {
    test::HeadlessApp fixture;
    fixture.folder.Write("config.ini", "[Video]\r\nfullscreen=0\r\n");
    StartedApp started(fixture);
    ScreenSize back;
    started.RunToOfflineScreenAndQuit([&] {
        App& app = started.app;
        ScriptResize(BackendOf(app), 1100, 800);
        ScriptAltEnter(BackendOf(app));
        ASSERT_TRUE(WaitForMode(app, true));
        ScriptAltEnter(BackendOf(app));
        ASSERT_TRUE(WaitForMode(app, false));
        back = app.GetScreenSize();
    });
    EXPECT_EQ(back.width, 1100);
    EXPECT_EQ(back.height, 800);
}

// The static batches' records are the widget-tree lock's. A worker of the program that batches a model and lets it
// go without it, through the device's own batcher, breaks the thread contract at each kind of touch (hold, reset,
// read, drop); with the lock held it does not. A display change resets the records of a model left batched: within
// the frame step's hold of the lock, it breaks nothing.
TEST(AppDisplay, TheStaticBatchesRecordsAreTouchedOnlyUnderTheWidgetTreeLock) {
    test::HeadlessApp fixture;
    StartedApp started(fixture);
    std::mutex brokenLock;
    std::set<std::string> broken;
    started.RunToOfflineScreenAndQuit([&] {
        App& app = started.app;
        app.Scenes().Threads().SetFailureHandler([&](const std::string& line) {
            std::lock_guard hold(brokenLock);
            broken.insert(line);
        });
        quill::StaticBatcher& batcher = *app.GetDevice()->GetStaticGeometryBatcher();
        quill::SceneInfo scene{u"", {1, 1, 1, 1}};
        quill::ModelObject& model =
            kvtest::Place(scene, kvtest::MakeFrame(kvtest::MakeQuadMesh(kvtest::MakeMaterial(0, 0, 0, 0))), {});
        platform::Thread worker;
        worker.Start([&] {
            batcher.AddObjectTree(model);
            batcher.RemoveObjectTree(model);
            quill::ScopedLock tree(app.Scenes().WidgetTreeLock());
            batcher.AddObjectTree(model);
        });
        worker.Join();
        const bool fullScreen = app.IsFullScreen();
        ScriptAltEnter(BackendOf(app));
        ASSERT_TRUE(WaitForMode(app, !fullScreen));
        quill::ScopedLock tree(app.Scenes().WidgetTreeLock());
        batcher.RemoveObjectTree(model);
        app.Scenes().Threads().SetFailureHandler({});
    });
    const std::set<std::string> expected = {
        "a static batch's hold ran on the worker thread without the widget-tree lock",
        "a static placement's reset ran on the worker thread without the widget-tree lock",
        "a static placement's read ran on the worker thread without the widget-tree lock",
        "a static batch's drop ran on the worker thread without the widget-tree lock"};
    std::lock_guard hold(brokenLock);
    EXPECT_EQ(broken, expected);
}

TEST(AppStartup, WindowedAndReplayConfiguration) {
    test::HeadlessApp fixture;
    fixture.folder.Write("config.ini", "[Video]\nfullscreen=0\nwidth=0\nrefreshrate=0\nbpp=0\n");
    App app(AppMode::Offline, test::Words({u"offline"}), fixture.Platform());
    app.LoadConfiguration();
    EXPECT_FALSE(app.IsFullScreen());
    EXPECT_EQ(app.GetScreenSize().width, 1024);
    EXPECT_EQ(app.GetSettings().refreshRate, 60u);
    EXPECT_EQ(app.GetSettings().bitsPerPixel, 32u);
    EXPECT_EQ(app.FullScreenSize().width, 1920);  // the desktop's size
    EXPECT_EQ(app.WindowPosition().x, (1920 - 1024) / 2);

    fixture.folder.Write("config.ini", "[Video]\nfullscreen=1\nwidth=1280\nheight=1024\n");
    App replay(AppMode::Replay, test::Words({u"replay", u"a", u"b", u"c"}), fixture.Platform());
    replay.LoadConfiguration();
    EXPECT_FALSE(replay.IsFullScreen());
    EXPECT_EQ(replay.GetScreenSize().width, 1024);
    EXPECT_EQ(replay.GetScreenSize().height, 768);
}

// Events posted before the scenes exist wait for them. A post never waits for room: with the queue full an ordinary
// event is dropped at once with a logged line, and the shot's hand-over to the server still arrives.
TEST(AppEvents, EventsPostedBeforeTheScenesAreKeptAndAFullQueueWaitsForNothing) {
    test::HeadlessApp fixture;
    RecordingAlone* alone = nullptr;
    App app(AppMode::Offline, test::Words({u"offline"}), RecordingAlonePlatform(fixture, alone));
    quill::test::LogCapture log;
    size_t sleeps = 0;
    platform::SetSleepHook([&sleeps](uint32_t) { ++sleeps; });
    for (uint32_t i = 0; i < App::kEventQueueSize; ++i) app.PostEvent(1100, 0, 0, 0);
    app.PostEvent(1101, 0, 0, 0);
    app.PostEvent(quill::AppEventId::ShotFired, 0, 0, 0);
    app.PostEvent(quill::AppEventId::BallsStopped, 0, 0, 0);
    platform::SetSleepHook({});
    EXPECT_EQ(sleeps, 0u) << "a post waited for room";
    EXPECT_TRUE(log.Contains("WARNING: event queue full, event 1101 dropped\n")) << log.Text();
    std::thread quitter([&app] {
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < deadline) {
            const Scene* scene = app.Scenes().Current();
            if (scene != nullptr && scene->GetSceneId() == SceneId::Alone && scene->IsReady()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        app.PostEvent(quill::AppEventId::AppQuit, 0, 0, 0);
    });
    app.LoadConfiguration();
    app.StartGameThread();
    ASSERT_TRUE(app.Initialize());
    app.Run();
    quitter.join();
    ASSERT_NE(alone, nullptr);
    std::vector<uint32_t> expected(App::kEventQueueSize, 1100);
    expected.insert(expected.end(), {quill::AppEventId::ShotFired, quill::AppEventId::BallsStopped});
    EXPECT_EQ(alone->messages, expected);
    app.Shutdown();
}

TEST(AppEvents, TheAppHandlesCursorAndSoundEvents) {
    test::HeadlessApp fixture;
    App app(AppMode::Offline, test::Words({u"offline"}), fixture.Platform());
    EXPECT_EQ(app.HandleAppEvent({quill::AppEventId::CursorMode, 2, 0, 0, nullptr}), 1);
    EXPECT_EQ(app.CursorModeValue(), 2u);
    EXPECT_EQ(app.HandleAppEvent({quill::AppEventId::SetVolume, 0, 50, 0, nullptr}), 1);
    EXPECT_EQ(app.HandleAppEvent({quill::AppEventId::EnableSoundChannel, 1, 0, 0, nullptr}), 1);
    EXPECT_EQ(app.HandleAppEvent({1100, 0, 0, 0, nullptr}), 0);
    EXPECT_EQ(App::VersionDelta(2966), 100);
}

TEST(Program, RunsOfflineToItsScreenAndQuits) {
    test::HeadlessApp fixture;
    std::thread quitter([] {
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < deadline) {
            App* app = App::Current();
            const Scene* scene = app != nullptr ? app->Scenes().Current() : nullptr;
            if (scene != nullptr && scene->GetSceneId() == SceneId::Alone && scene->IsReady()) {
                app->PostEvent(quill::AppEventId::AppQuit, 0, 0, 0);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    EXPECT_EQ(RunProgram(test::Words({u"offline"}), fixture.Program()), AppExitCode::Ok);
    quitter.join();
    EXPECT_NE(fixture.folder.Read("config.ini").find("[Video]"), std::string::npos);
    const std::string log = fixture.StartLog();
    EXPECT_NE(log.find("Init done...\n"), std::string::npos);
    EXPECT_NE(log.find("Scene 11 ready\n"), std::string::npos);
}

TEST(Program, LauncherHandOverAndSecondInstance) {
    test::HeadlessApp fixture;
    ProgramSetup setup = fixture.Program();
    int launcherOpened = 0;
    setup.openLauncher = [&launcherOpened] {
        ++launcherOpened;
        return true;
    };
    EXPECT_EQ(RunProgram({u"kestrovan"}, setup), AppExitCode::Ok);
    EXPECT_EQ(launcherOpened, 1);
    setup.openLauncher = [] { return false; };
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram({u"kestrovan"}, setup), AppExitCode::NoLauncher);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("kestrovan offline"), std::string::npos);

    // A second start leaves the running game's log as it is (opening the log would replace it) and says why it
    // ends on the console.
    platform::InstanceLock first;
    ASSERT_EQ(first.Acquire(fixture.lockPath), platform::InstanceLock::Result::Acquired);
    quill::TheLog().Stop();
    const std::string runningLog = "12:00:00 Init done...\n";
    fixture.folder.Write("StartLog.log", runningLog);
    const auto start = Clock::now();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunProgram(test::Words({u"offline"}), fixture.Program()), AppExitCode::Ok);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Kestrovan is already running"), std::string::npos);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(App::Current(), nullptr);
    EXPECT_EQ(fixture.folder.Read("StartLog.log"), runningLog);
    first.Release();
    platform::InstanceLock again;
    EXPECT_EQ(again.Acquire(fixture.lockPath), platform::InstanceLock::Result::Acquired);
}

}  // namespace
}  // namespace kestrovan
