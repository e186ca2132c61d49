/*
 * Runs a rendering device reached through the platform graphics system: capability checks and
 * present parameters decide how the device is created, then each frame checks the device's state,
 * clears, draws and presents. A lost or reset device goes through InvalidateDeviceObjects and
 * RestoreDeviceObjects, which release and rebuild the buffer pool, registered live textures, fonts
 * and text surfaces, and the state cache is reset. Geometry reaches the device either from static
 * placements uploaded by the static batcher or by appending to the pool's dynamic buffers. Model
 * trees are drawn recursively, with object state, material textures and mirroring applied per
 * part. Gamma brightness and back-buffer screenshots round it off.
 */
#include "client/render/D3D9RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "QuillLib/core/ScopedLock.h"
#include "QuillLib/render/PartGeometry.h"
#include "QuillLib/render/SceneView.h"
#include "QuillLib/resource/D3D9TextureItem.h"
#include "QuillLib/resource/IndexBlock.h"
#include "QuillLib/resource/LiveTexture.h"
#include "QuillLib/resource/Material.h"
#include "QuillLib/resource/ModelObject.h"
#include "client/render/GammaRampBuilder.h"
#include "client/render/MaterialStateOf.h"
#include "platform/gfx/ImageServices.h"

namespace kestrovan {

namespace gfx = platform::gfx;

namespace {

// Compared as a string, character by character rather than numerically: a reported version passes
// only if it sorts at or after this one.
constexpr char16_t kMinimumRuntime[] = u"4.09.00.0904";
// Largest vertex span (highest - lowest + 1) that DrawIndexedTriangles accepts.
constexpr uint32_t kMaxIndexedRange = 0x20000;
// Pause CheckDevice takes before reporting a lost device, so a frame loop waiting for the device
// does not spin.
constexpr uint32_t kLostDeviceWaitMs = 10;
// DrawSpriteTurned fills six float words per vertex: position, the colour's four bytes, then u and
// v.
constexpr uint32_t kSpriteFormat = 0x1 | 0x4 | 0x100;  // x y z, colour, u v
constexpr float kTexelCentreOffset = 0.5f;

// The base class is built before clockOwner_, so a missing clock is made here and the base keeps a
// reference to it; moving the unique_ptr into clockOwner_ afterwards leaves the object at the same
// address.
gfx::DeviceClock& EnsureClock(std::unique_ptr<gfx::DeviceClock>& clock) {
    if (!clock) clock = std::make_unique<gfx::SystemDeviceClock>();
    return *clock;
}

// Reset stops on these results without setting default states or restoring objects; any other
// failing result still goes through both before Reset returns false.
bool ResetFailureLeavesStates(gfx::Result result) {
    switch (result) {
        case gfx::Result::DeviceLost:
        case gfx::Result::DeviceNotReset:
        case gfx::Result::NotAvailable:
        case gfx::Result::InvalidDevice:
        case gfx::Result::InvalidCall:
        case gfx::Result::DriverInternalError:
        case gfx::Result::OutOfVideoMemory: return true;
        default: return false;
    }
}

// Only exact lowercase extensions match: "shot.PNG", "shot.jpeg" or a path with no extension is
// written as BMP.
gfx::ImageFileFormat FormatOfExtension(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    if (extension == ".jpg") return gfx::ImageFileFormat::Jpg;
    if (extension == ".tga") return gfx::ImageFileFormat::Tga;
    if (extension == ".png") return gfx::ImageFileFormat::Png;
    if (extension == ".dds") return gfx::ImageFileFormat::Dds;
    return gfx::ImageFileFormat::Bmp;
}

}  // namespace

D3D9RenderDevice::D3D9RenderDevice(uint32_t width, uint32_t height, std::unique_ptr<gfx::GraphicsSystem> system,
                                   std::unique_ptr<gfx::DeviceClock> clock)
    : RenderStateLayer(width, height, EnsureClock(clock)), clockOwner_(std::move(clock)), system_(std::move(system)) {
    // The picture's size until the application gives its display mode.
    display_.width = static_cast<uint16_t>(width);
    display_.height = static_cast<uint16_t>(height);
    // The sprite quad's layout is set once here; DrawSpriteTurned rewrites its words for each
    // sprite.
    spriteQuad_.SetLayout(kSpriteFormat, 6);
    // The batcher keeps a reference back to this device, so it is made only after the other
    // members.
    staticBatcher_ = std::make_unique<quill::StaticBatcher>(*this);
}

D3D9RenderDevice::~D3D9RenderDevice() {
    ReleaseDeviceObjects();
    // Surfaces and their pages go before the clock and the device they reach.
    textSurfaces_.clear();
}

// --- Creation -------------------------------------------------------------------------------------------

uint32_t D3D9RenderDevice::CheckCapabilities() {
    // The version is read only when a system exists, and the version test comes before the null
    // test: a system that reports no version counts as an old runtime, no system at all as a
    // missing one.
    const std::optional<std::u16string> version = system_ ? system_->GetRuntimeVersion() : std::nullopt;
    if (system_ && (!version || *version < kMinimumRuntime)) return DeviceResult::OldRuntime;
    if (!system_) return DeviceResult::NoRuntime;
    gfx::DeviceCaps caps;
    if (!gfx::Succeeded(system_->GetDeviceCaps(caps))) return DeviceResult::NoCaps;
    // Set before BuildPresentParameters, which reads it to choose between an immediate and a
    // synchronised interval.
    immediatePresent = caps.presentImmediate ? 1 : 0;
    // Reset so that values of a former mode, such as flags or multisampling, do not carry into the
    // new parameters.
    presentParameters_ = gfx::PresentParameters{};
    if (const uint32_t code = BuildPresentParameters(); code != DeviceResult::Ok) return code;
    anisotropy = caps.anisotropicFilter ? 1 : 0;
    maxAnisotropy = static_cast<uint16_t>(caps.maxAnisotropy);
    // Clamped to 0xFFFF so that a larger reported size does not wrap when narrowed to 16 bits.
    maxTextureWidth = static_cast<uint16_t>(std::min<uint32_t>(caps.maxTextureWidth, 0xFFFF));
    maxTextureHeight = static_cast<uint16_t>(std::min<uint32_t>(caps.maxTextureHeight, 0xFFFF));
    maxTextureBlendStages = static_cast<uint16_t>(caps.maxTextureBlendStages);
    maxSimultaneousTextures = static_cast<uint16_t>(caps.maxSimultaneousTextures);
    // Fixed at eight lights, whatever the caps report; CreateDeviceObjects sizes both light tables
    // from it.
    maxLights = 8;
    cubeMapping = caps.cubeMap ? 1 : 0;
    hardwareVertexProcessing = caps.hardwareTransformAndLight ? 1 : 0;
    tableFog = caps.tableFog ? 1 : 0;
    // This is the format BuildPresentParameters chose, so the texture format checks below must
    // follow that call.
    const gfx::Format adapter = presentParameters_.backBufferFormat;
    auto usable = [&](gfx::Format format) {
        return gfx::Succeeded(system_->CheckDeviceFormat(adapter, 0, gfx::ResourceType::Texture, format));
    };
    // Bump mapping needs the caps flag, at least three blend stages and V8U8 textures on this
    // format.
    bumpMapping = caps.bumpEnvMap && caps.maxTextureBlendStages >= 3 && usable(gfx::Format::V8U8) ? 1 : 0;
    dxt1 = usable(gfx::Format::Dxt1) ? 1 : 0;
    return DeviceResult::Ok;
}

uint32_t D3D9RenderDevice::BuildPresentParameters() {
    gfx::PresentParameters& pp = presentParameters_;
    pp.windowed = display_.fullscreen == 0;
    // Presents wait for one refresh unless vsync is off and the caps allow immediate presents.
    pp.presentationInterval = display_.vsync != 0 || immediatePresent == 0 ? gfx::PresentInterval::One
                                                                           : gfx::PresentInterval::Immediate;
    pp.flags = 0;
    // Triple buffering asks for two back buffers instead of one.
    pp.backBufferCount = display_.tripleBuffer != 0 ? 2 : 1;
    if (pp.windowed) {
        gfx::DisplayModeInfo desktop;
        if (!system_ || !gfx::Succeeded(system_->GetAdapterDisplayMode(desktop))) return DeviceResult::NoDisplayMode;
        // A windowed picture takes the desktop's format, with no refresh rate of its own and no
        // multisampling.
        pp.backBufferFormat = desktop.format;
        // The picture keeps the screen's size while the window system still carries out a placement: a window
        // not yet at its new size shows it scaled, whole, rather than a picture of the old size.
        pp.backBufferWidth = display_.width;
        pp.backBufferHeight = display_.height;
        pp.fullScreenRefreshRate = 0;
        pp.multiSampleType = 0;
    } else {
        // Only 16 picks R5G6B5; any other depth gets X8R8G8B8.
        pp.backBufferFormat = display_.bitsPerPixel == 16 ? gfx::Format::R5G6B5 : gfx::Format::X8R8G8B8;
        pp.backBufferWidth = display_.width;
        pp.backBufferHeight = display_.height;
        pp.fullScreenRefreshRate = display_.refreshRate;
        // A multiSample of 1 is stored as 0 (no multisampling), while 4 stays 4; dialog box mode,
        // which asks for a lockable back buffer, always gets 0.
        pp.multiSampleType = dialogBoxMode_ != 0 || display_.multiSample == 1 ? 0 : display_.multiSample;
        if (dialogBoxMode_ != 0) pp.flags = gfx::PresentFlags::LockableBackBuffer;
    }
    const gfx::Format format = pp.backBufferFormat;
    // The back buffer must work as a render target, and the device type must be accepted in this
    // windowed or fullscreen mode, before a depth format is sought.
    if (!gfx::Succeeded(system_->CheckDeviceFormat(format, gfx::Usage::RenderTarget, gfx::ResourceType::Surface, format))) {
        return DeviceResult::BackBufferNotRenderTarget;
    }
    if (!gfx::Succeeded(system_->CheckDeviceType(format, format, pp.windowed))) return DeviceResult::DeviceTypeRefused;
    const gfx::Format depth = ChooseDepthFormat(format);
    if (depth == gfx::Format::Unknown) return DeviceResult::NoDepthFormat;
    pp.swapEffect = gfx::SwapEffect::Discard;
    pp.enableAutoDepthStencil = true;
    pp.autoDepthStencilFormat = depth;
    // Runs last because it tests each sample count against both the back-buffer format and the
    // depth format just set.
    RebuildMultiSampleTypes();
    return DeviceResult::Ok;
}

gfx::Format D3D9RenderDevice::ChooseDepthFormat(gfx::Format backBuffer) {
    // Order of preference: 24-bit with stencil, plain 24-bit, then 16-bit; each must be a valid
    // depth format and also match the back buffer.
    for (gfx::Format depth : {gfx::Format::D24S8, gfx::Format::D24X8, gfx::Format::D16}) {
        // A 16-bit back buffer never takes a 24-bit depth buffer.
        if (backBuffer == gfx::Format::R5G6B5 && depth != gfx::Format::D16) continue;
        if (gfx::Succeeded(system_->CheckDeviceFormat(backBuffer, gfx::Usage::DepthStencil, gfx::ResourceType::Surface, depth)) &&
            gfx::Succeeded(system_->CheckDepthStencilMatch(backBuffer, backBuffer, depth))) {
            return depth;
        }
    }
    // Unknown makes BuildPresentParameters fail with NoDepthFormat.
    return gfx::Format::Unknown;
}

void D3D9RenderDevice::RebuildMultiSampleTypes() {
    multiSampleTypes.clear();
    // Sample counts 2 to 16 are kept only where both formats support them; a pair of formats
    // supporting 2 and 4 leaves {2, 4}.
    for (uint16_t type = 2; type <= 16; ++type) {
        if (gfx::Succeeded(system_->CheckDeviceMultiSampleType(presentParameters_.backBufferFormat, false, type)) &&
            gfx::Succeeded(system_->CheckDeviceMultiSampleType(presentParameters_.autoDepthStencilFormat, false, type))) {
            multiSampleTypes.push_back(type);
        }
    }
}

// code is written only on failure, so callers pass Ok in and a success leaves it unchanged.
bool D3D9RenderDevice::ReadBackBufferDesc(uint32_t& code) {
    std::unique_ptr<gfx::Surface> backBuffer;
    if (!device_ || !gfx::Succeeded(device_->GetBackBuffer(0, backBuffer)) || !backBuffer) {
        code = DeviceResult::NoBackBuffer;
        return false;
    }
    backBufferDesc_ = backBuffer->GetDesc();
    return true;
}

uint32_t D3D9RenderDevice::CreateDeviceObjects() {
    if (const uint32_t code = CheckCapabilities(); code != DeviceResult::Ok) return code;
    // FpuPreserve is always requested; vertex processing follows the caps read by
    // CheckCapabilities, which is why that runs first.
    const uint32_t behaviour = gfx::CreateFlags::FpuPreserve | (hardwareVertexProcessing != 0
                                                                    ? gfx::CreateFlags::HardwareVertexProcessing
                                                                    : gfx::CreateFlags::SoftwareVertexProcessing);
    if (!gfx::Succeeded(system_->CreateDevice(behaviour, presentParameters_, device_)) || !device_) {
        return DeviceResult::CreateDeviceFailed;
    }
    uint32_t code = DeviceResult::Ok;
    // A failure after the device is made leaves device_ set; Create releases it.
    if (!ReadBackBufferDesc(code)) return code;
    videoMemory_ = system_->CreateVideoMemoryQuery();
    if (!videoMemory_) return DeviceResult::NoVideoMemoryQuery;
    // The pool and the gfx_ alias learn of the device only after every creation step has
    // succeeded.
    bufferPool_.SetDevice(device_.get());
    gfx_ = device_.get();
    // One zeroed pair per light in each of the two light tables.
    lightsA_.assign(maxLights, {0, 0});
    lightsB_.assign(maxLights, {0, 0});
    // Otherwise cached states would claim values that the new device never had.
    cache_.Reset();
    return DeviceResult::Ok;
}

uint32_t D3D9RenderDevice::Create() {
    // Releasing first lets Create run again over a live device.
    ReleaseDeviceObjects();
    if (!system_) return DeviceResult::NoRuntime;
    uint32_t code = CreateDeviceObjects();
    if (code == DeviceResult::Ok && !SetDefaultRenderStates()) code = DeviceResult::DefaultStatesFailed;
    if (code == DeviceResult::Ok && !RestoreDeviceObjects()) code = DeviceResult::RestoreFailed;
    // Any failed step releases everything, so a failed Create leaves no device behind.
    if (code != DeviceResult::Ok) ReleaseDeviceObjects();
    return code;
}

bool D3D9RenderDevice::EnumerateModes(std::vector<AdapterMode>& out) {
    if (!system_) return false;
    // Appends to out without clearing it: 16-bit modes first, then 32-bit, each tagged with its
    // depth. A failing enumeration returns false, and the modes already appended stay in out.
    for (auto [format, bits] : {std::pair{gfx::Format::R5G6B5, 16}, {gfx::Format::X8R8G8B8, 32}}) {
        const uint32_t count = system_->GetAdapterModeCount(format);
        for (uint32_t i = 0; i < count; ++i) {
            gfx::DisplayModeInfo mode;
            if (!gfx::Succeeded(system_->EnumAdapterModes(format, i, mode))) return false;
            out.push_back(AdapterMode{static_cast<uint16_t>(mode.width), static_cast<uint16_t>(mode.height),
                                      static_cast<uint16_t>(bits), static_cast<uint16_t>(mode.refreshRate)});
        }
    }
    return true;
}

// 0 means there is no system or the query failed.
uint32_t D3D9RenderDevice::DesktopRefreshRate() const {
    gfx::DisplayModeInfo desktop;
    if (!system_ || !gfx::Succeeded(system_->GetAdapterDisplayMode(desktop))) return 0;
    return desktop.refreshRate;
}

bool D3D9RenderDevice::GetVideoMemory(uint32_t out[3]) {
    if (!device_ || !videoMemory_) return false;
    // out[0] is written even when the video memory query below fails.
    out[0] = device_->GetAvailableTextureMem();
    return gfx::Succeeded(videoMemory_->GetAvailableVidMem(out[1], out[2]));
}

// --- Frame -------------------------------------------------------------------------------------------------

bool D3D9RenderDevice::CheckDevice() {
    // An inactive device returns false at once, without the wait below.
    if (active == 0 || !device_) return false;
    const gfx::Result level = device_->TestCooperativeLevel();
    // A device that is not reset tries a reset: success lets this frame draw, and failure waits
    // like a lost device. Any other level, success included, lets the frame go on.
    if (level == gfx::Result::DeviceNotReset) {
        if (Reset()) return true;
    } else if (level != gfx::Result::DeviceLost) {
        return true;
    }
    clock_.Sleep(kLostDeviceWaitMs);
    return false;
}

bool D3D9RenderDevice::BeginFrame() {
    if (!system_ || !device_ || !CheckDevice()) return false;
    uint32_t flags = gfx::ClearFlags::ZBuffer;
    // The target is cleared only when clearColor's top byte is nonzero: 0x00FFFFFF clears depth
    // only, while 0xFF000000 clears depth and target.
    if ((clearColor >> 24) != 0) flags |= gfx::ClearFlags::Target;
    // Depth clears to 1.0 and stencil to 0.
    if (!gfx::Succeeded(device_->Clear(flags, clearColor, 1.0f, 0))) return false;
    // Checked after the clear and before any drawing, so this frame's draws do not use buffers of
    // an invalid pool.
    if (!bufferPool_.IsValid()) ReleaseBuffers();
    return true;
}

// The pool lets every buffer go. The static batches' parts draw through the dynamic buffers until the batches
// are uploaded again (RenderScene): their places named buffers the pool may hand to others meanwhile (the table
// is drawn before the scene, and a dynamic buffer made first takes the first handle).
void D3D9RenderDevice::ReleaseBuffers() {
    bufferPool_.ReleaseAll();
    if (staticBatcher_) staticBatcher_->ResetAllHandles(true);
}

bool D3D9RenderDevice::BeginScene() {
    return system_ && device_ && gfx::Succeeded(device_->BeginScene());
}

void D3D9RenderDevice::EndScene() {
    if (device_) device_->EndScene();
}

bool D3D9RenderDevice::RenderScene(quill::SceneView& scene, float time) {
    // Checked again here because the pool can become invalid after BeginFrame; the method returns
    // true whatever the scene draws.
    if (!bufferPool_.IsValid()) {
        bufferPool_.ReleaseAll();
        // The static batches lost their buffers with the pool: they take new ones and upload again.
        if (staticBatcher_) staticBatcher_->UploadAllAgain();
    }
    scene.Render(*this, time);
    return true;
}

void D3D9RenderDevice::Present() {
    if (!device_) return;
    gfx::Result result = device_->Present(true);
    // A busy device is retried every millisecond until it takes the frame or fails.
    while (result == gfx::Result::WasStillDrawing) {
        clock_.Sleep(1);
        result = device_->Present(true);
    }
    // Only successful presents count toward aging text pages.
    if (gfx::Succeeded(result)) TextTick();
}

void D3D9RenderDevice::ShowLastFrame() {
    if (device_) device_->ShowLastFrame();
}

bool D3D9RenderDevice::Reset() {
    // The hook runs before anything is released, while device objects are still valid.
    if (beforeReset) beforeReset();
    InvalidateDeviceObjects();
    // The parameters are rebuilt from the current display settings, so a changed mode or dialog
    // box mode takes effect through a reset.
    if (BuildPresentParameters() != DeviceResult::Ok || !device_) return false;
    const gfx::Result result = device_->Reset(presentParameters_);
    // For these results nothing is restored; a later CheckDevice that finds the device not reset
    // tries again.
    if (ResetFailureLeavesStates(result)) return false;
    const bool states = SetDefaultRenderStates();
    const bool restored = RestoreDeviceObjects();
    uint32_t code = DeviceResult::Ok;
    // The back-buffer description is refreshed for the new size; its failure code is not used.
    ReadBackBufferDesc(code);
    cache_.Reset();
    // Other failing results still get states and objects restored, but report false.
    return gfx::Succeeded(result) && states && restored;
}

void D3D9RenderDevice::InvalidateDeviceObjects() {
    ReleaseBuffers();
    // Only stages the cache shows as bound are unbound, within both the device's and the cache's
    // stage counts; a cache entry clears only if unbinding succeeded.
    for (uint32_t stage = 0; stage < maxSimultaneousTextures && stage < gfx::kMaxTextureStages; ++stage) {
        StageCache& cached = cache_.stages[stage];
        if (cached.texture != nullptr && device_ && gfx::Succeeded(device_->SetTexture(stage, nullptr))) {
            cached.texture = nullptr;
        }
    }
    // Copy first: a texture's release may unregister it.
    for (quill::LiveTexture* texture : std::vector<quill::LiveTexture*>(textures_.begin(), textures_.end())) {
        texture->Release(true);
    }
    quill::ScopedLock lock(fontLock_);
    // Fonts are released but kept in fonts_, so RestoreDeviceObjects can create each one again on
    // the reset device.
    for (auto& font : fonts_) font->Release();
}

bool D3D9RenderDevice::RestoreDeviceObjects() {
    // Only the pool's result decides the return value; texture and font recreation are not
    // checked.
    const bool buffers = bufferPool_.RecreateAll();
    for (quill::LiveTexture* texture : std::vector<quill::LiveTexture*>(textures_.begin(), textures_.end())) {
        texture->Acquire(true);
    }
    {
        quill::ScopedLock lock(fontLock_);
        for (auto& font : fonts_) font->Create(device_.get());
    }
    quill::ScopedLock lock(textSurfaceLock_);
    // Every glyph page is marked for redrawing once the device has been rebuilt.
    for (auto& surface : textSurfaces_) surface->MarkAllDirty();
    return buffers;
}

void D3D9RenderDevice::ReleaseDeviceObjects() {
    // Objects are released while the device still exists; then the query, the alias, the pool's
    // device pointer and the device itself go, in that order.
    InvalidateDeviceObjects();
    videoMemory_.reset();
    gfx_ = nullptr;
    bufferPool_.SetDevice(nullptr);
    device_.reset();
    quill::ScopedLock lock(fontLock_);
    // Unlike a reset, this drops the font entries themselves.
    fonts_.clear();
}

void D3D9RenderDevice::SetDialogBoxMode(bool enable) {
    dialogBoxMode_ = enable ? 1 : 0;
    // Enabling resets first, so the back buffer is lockable and unsampled before the device enters
    // dialog mode; disabling leaves dialog mode first, then resets without those settings.
    if (enable) {
        Reset();
        if (device_) device_->SetDialogBoxMode(true);
    } else {
        if (device_) device_->SetDialogBoxMode(false);
        Reset();
    }
}

// --- Geometry ----------------------------------------------------------------------------------------------

uint32_t D3D9RenderDevice::DrawTriangles(quill::VertexData& chunk) {
    const uint32_t count = chunk.VertexCount();
    // Uses whichever dynamic vertex buffer is current; the caller must have selected one with the
    // chunk's layout.
    quill::VertexBuffer* buffer = bufferPool_.GetVertexBuffer(bufferPool_.GetDynamicVertexBuffer());
    // Only whole triangles are drawn: a count of 0, or one not divisible by 3, draws nothing.
    if (count == 0 || count % 3 != 0 || buffer == nullptr || !device_) return 0;
    uint32_t first = 0;
    // Append yields the start vertex and a hint, and a negative hint means the buffer refused the
    // data; the hint is kept in the chunk for its next append.
    const int32_t hint = buffer->Append(chunk, first, chunk.UploadState());
    if (hint < 0) return 0;
    chunk.SetUploadState(hint);
    if (!gfx::Succeeded(device_->DrawPrimitive(gfx::PrimitiveType::TriangleList, first, count / 3))) return 0;
    // Returns the vertex count, e.g. 6 for a sprite quad drawn as 2 triangles.
    return count;
}

uint32_t D3D9RenderDevice::DrawIndexedTriangles(quill::VertexData& vertices, quill::IndexChunk& indices) {
    // Span of vertices the indices touch: lowest 10 and highest 40 give 31. An inverted pair is
    // refused below before the span is used.
    const uint32_t range = static_cast<uint32_t>(indices.highest) - indices.lowest + 1;
    const auto count = static_cast<uint32_t>(indices.indices.size());
    // Uses the selected buffers, not the dynamic ones, so the selection made by PrepareMeshPart or
    // DrawPartGeometry decides where the data goes.
    quill::VertexBuffer* vb = bufferPool_.GetVertexBuffer(bufferPool_.GetSelectedVertexBuffer());
    quill::IndexBuffer* ib = bufferPool_.GetIndexBuffer(bufferPool_.GetSelectedIndexBuffer());
    if (indices.highest < indices.lowest || range > kMaxIndexedRange || count == 0 || count % 3 != 0 || vb == nullptr ||
        ib == nullptr || !device_) {
        return 0;
    }
    uint32_t firstVertex = 0;
    const int32_t vertexHint = vb->Append(vertices, firstVertex, vertices.UploadState());
    if (vertexHint < 0) return 0;
    vertices.SetUploadState(vertexHint);
    // Indices are rebased by the first vertex; the index buffer refuses any that would pass 0xFFFF.
    uint32_t firstIndex = 0;
    const int32_t indexHint = ib->Append(indices, firstVertex, firstIndex, indices.appendHint);
    if (indexHint < 0) return 0;
    indices.appendHint = indexHint;
    // The base vertex is 0 because the indices were already rebased; the lowest vertex used is
    // firstVertex + lowest.
    if (!gfx::Succeeded(device_->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 0, firstVertex + indices.lowest,
                                                      range, firstIndex, count / 3))) {
        return 0;
    }
    // Returns the vertex span, not the index or triangle count.
    return range;
}

uint32_t D3D9RenderDevice::UploadLineStrip(quill::VertexData& chunk, uint32_t* start) {
    // A strip needs at least two vertices to make one segment.
    if (chunk.VertexCount() < 2) return 0;
    // Buffers and vertex format are selected here; the strip is only uploaded, not drawn.
    if (!bufferPool_.SelectDynamicIndexBuffer(0) || !bufferPool_.SelectDynamicVertexBuffer(chunk.LayoutFlags(), 0) ||
        !SetVertexFormat(chunk.LayoutFlags())) {
        return 0;
    }
    quill::VertexBuffer* buffer = bufferPool_.GetVertexBuffer(bufferPool_.GetDynamicVertexBuffer());
    uint32_t first = 0;
    const int32_t hint = buffer->Append(chunk, first, chunk.UploadState());
    if (hint < 0) return 0;
    chunk.SetUploadState(hint);
    if (start != nullptr) *start = first;
    // Segment count: 5 vertices make 4 lines.
    return chunk.VertexCount() - 1;
}

bool D3D9RenderDevice::DrawSprite(gfx::BaseTexture& texture, const gfx::Rect& source, float x, float y, gfx::Color color) {
    return DrawSpriteScaled(texture, source, x, y, 1.0f, 1.0f, color);
}

bool D3D9RenderDevice::DrawSpriteScaled(gfx::BaseTexture& texture, const gfx::Rect& source, float x, float y,
                                        float scaleX, float scaleY, gfx::Color color) {
    return DrawSpriteTurned(texture, source, x, y, scaleX, scaleY, SpriteTurn{}, color);
}

bool D3D9RenderDevice::DrawSpriteTurned(gfx::BaseTexture& texture, const gfx::Rect& source, float x, float y,
                                        float scaleX, float scaleY, const SpriteTurn& turn, gfx::Color color) {
    // Only plain textures draw as sprites; the size of their top level turns the source rectangle
    // into texture coordinates.
    auto* plain = dynamic_cast<gfx::Texture*>(&texture);
    gfx::SurfaceDesc desc;
    if (plain == nullptr || !gfx::Succeeded(plain->GetLevelDesc(0, desc)) || desc.width == 0 || desc.height == 0) return false;
    const float w = static_cast<float>(source.Width()) * scaleX, h = static_cast<float>(source.Height()) * scaleY;
    // A source from left 32 to right 64 on a 256-wide texture gives u from 0.125 to 0.25.
    const float u0 = static_cast<float>(source.left) / desc.width, u1 = static_cast<float>(source.right) / desc.width;
    const float v0 = static_cast<float>(source.top) / desc.height, v1 = static_cast<float>(source.bottom) / desc.height;
    // Corners in the sprite's own pixels, turned about the pivot, then moved to (x, y). The device's pixel
    // centres lie on whole coordinates and its texel centres half a texel in: half a pixel up and to the left
    // each texel lands on one pixel, where a quad on whole coordinates would blend every texel with its
    // neighbours and wash out strokes one pixel wide (the 12-pixel fonts lose their dots and thin lines).
    x -= kTexelCentreOffset;
    y -= kTexelCentreOffset;
    const float c = std::cos(turn.radians), s = std::sin(turn.radians);
    // Two triangles, (0,0)-(w,0)-(0,h) and (w,0)-(w,h)-(0,h); each row holds x, y, u, v.
    const float corners[6][4] = {{0, 0, u0, v0}, {w, 0, u1, v0}, {0, h, u0, v1},
                                 {w, 0, u1, v0}, {w, h, u1, v1}, {0, h, u0, v1}};
    std::span<float> words = spriteQuad_.Words();
    for (int i = 0; i < 6; ++i) {
        float* vertex = words.data() + i * spriteQuad_.Stride();
        const float dx = corners[i][0] - turn.pivotX, dy = corners[i][1] - turn.pivotY;
        // The corner's offset from the pivot is rotated by turn.radians, then moved by the pivot
        // and by (x, y).
        vertex[0] = x + turn.pivotX + dx * c - dy * s;
        vertex[1] = y + turn.pivotY + dx * s + dy * c;
        vertex[2] = 0;
        // The colour's four bytes are copied into a float slot unchanged, not converted.
        std::memcpy(&vertex[3], &color, 4);
        vertex[4] = corners[i][2];
        vertex[5] = corners[i][3];
    }
    spriteQuad_.MarkChanged();
    // Each step must succeed, in this order, and the quad counts as drawn only when all six
    // vertices went through.
    return bufferPool_.SelectDynamicVertexBuffer(kSpriteFormat, 0) && SetVertexFormat(kSpriteFormat) &&
           ApplyTextureStages(LayerFlag::Base) && SetTexture(&texture, 0) && SetWorld(nullptr) &&
           DrawTriangles(spriteQuad_) == 6;
}

// --- Mesh parts and model objects --------------------------------------------------------------------------

bool D3D9RenderDevice::FindStaticGeometry(const quill::MeshPart& part, const quill::StaticPlacements::Placement*& vertices,
                                          const quill::StaticPlacements::Placement*& indices) {
    // Both placements must exist and be uploaded, though a part with no index block needs only its
    // vertices. On false, the out pointers are left untouched.
    const quill::StaticPlacements::Placement* vertexPlace = staticPlacements.Find(quill::PartVertices(part));
    const quill::IndexBlock* block = quill::PartIndices(part);
    const quill::StaticPlacements::Placement* indexPlace = block != nullptr ? staticPlacements.Find(block) : nullptr;
    if (vertexPlace == nullptr || !vertexPlace->IsUploaded() || (block != nullptr && (indexPlace == nullptr || !indexPlace->IsUploaded()))) {
        return false;
    }
    vertices = vertexPlace;
    indices = indexPlace;
    return true;
}

bool D3D9RenderDevice::PrepareMeshPart(quill::MeshPart& part) {
    const quill::VertexData* vertices = quill::PartVertices(part);
    if (vertices == nullptr || !SetVertexFormat(vertices->LayoutFlags())) return false;
    const quill::StaticPlacements::Placement* vertexPlace = nullptr;
    const quill::StaticPlacements::Placement* indexPlace = nullptr;
    // Static parts select their placement's vertex buffer here and their index buffer in
    // DrawPartGeometry; other parts take the dynamic pair.
    if (FindStaticGeometry(part, vertexPlace, indexPlace)) {
        if (!bufferPool_.SelectVertexBuffer(vertexPlace->buffer, vertices->LayoutFlags())) return false;
    } else if (!bufferPool_.SelectDynamicVertexBuffer(vertices->LayoutFlags(), 0) || !bufferPool_.SelectDynamicIndexBuffer(0)) {
        return false;
    }
    // A mesh that projects a texture onto its bounding sphere gives the projected kind's stage its matrix.
    const quill::MeshRenderRecord* record = part.owner->renderData.get();
    if (record == nullptr || !record->sphereProjection || !part.material) return true;
    const uint32_t masked = MaskLayerFlags(part.material->GetStageMask(), Limits());
    if ((masked & LayerFlag::Projected) == 0) return true;
    // The texture transform slot is Texture0 plus the stage, so stage 2 sets the third texture
    // matrix; a stage past the limit fails.
    const uint32_t stage = StageOfKind(4, masked);
    return stage < gfx::kMaxTextureStages &&
           Transform(static_cast<gfx::TransformState>(static_cast<uint32_t>(gfx::TransformState::Texture0) + stage),
                     *record->sphereProjection);
}

bool D3D9RenderDevice::BindMaterialTextures(const quill::Material& material) {
    const uint32_t masked = MaskLayerFlags(material.GetStageMask(), Limits());
    for (const quill::MaterialStage& layer : material.Stages()) {
        // Layers whose kind the device limits mask out bind nothing.
        if ((masked & IndexToFlagBit(layer.kind)) == 0) continue;
        const uint32_t stage = StageOfKind(layer.kind, masked);
        // A texture that cannot be made draws as no texture.
        if ((!layer.texture || !layer.texture->Bind(stage)) && !ClearTexture(stage)) return false;
    }
    return true;
}

bool D3D9RenderDevice::DrawPartGeometry(quill::MeshPart& part) {
    // Dereferenced without a check, because DrawMeshPart rejects parts without vertices before
    // calling this.
    quill::VertexData& vertices = *quill::PartVertices(part);
    quill::IndexBlock* block = quill::PartIndices(part);
    const quill::StaticPlacements::Placement* vertexPlace = nullptr;
    const quill::StaticPlacements::Placement* indexPlace = nullptr;
    // Parts that are not uploaded send their data through the dynamic buffers by way of the
    // appending draws.
    if (!FindStaticGeometry(part, vertexPlace, indexPlace)) {
        if (!bufferPool_.SelectDynamicVertexBuffer(vertices.LayoutFlags(), 0) || !bufferPool_.SelectDynamicIndexBuffer(0)) {
            return false;
        }
        if (block == nullptr) return DrawTriangles(vertices) > 0;
        quill::IndexChunk chunk = quill::IndexChunkOf(*block);
        return DrawIndexedTriangles(vertices, chunk) > 0;
    }
    if (!bufferPool_.SelectVertexBuffer(vertexPlace->buffer, vertices.LayoutFlags())) return false;
    if (block == nullptr) {
        const uint32_t count = vertices.VertexCount();
        // Static parts without indices draw straight from their placement's first vertex.
        return count % 3 == 0 && count > 0 &&
               gfx::Succeeded(device_->DrawPrimitive(gfx::PrimitiveType::TriangleList, vertexPlace->first, count / 3));
    }
    const quill::IndexChunk chunk = quill::IndexChunkOf(*block);
    const auto count = static_cast<uint32_t>(chunk.indices.size());
    if (!bufferPool_.SelectIndexBuffer(indexPlace->buffer) || count == 0 || count % 3 != 0) return false;
    // Unlike the dynamic path, static indices are not rebased: the placement's first vertex is the
    // base vertex, and the index placement's first is the start index.
    return gfx::Succeeded(device_->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, static_cast<int32_t>(vertexPlace->first),
                                                        chunk.lowest, static_cast<uint32_t>(chunk.highest) - chunk.lowest + 1,
                                                        indexPlace->first, count / 3));
}

bool D3D9RenderDevice::DrawMeshPart(quill::MeshPart& part, const quill::Matrix4* parentTransform, bool prepared) {
    if (!device_ || quill::PartVertices(part) == nullptr) return false;
    if (parentTransform != nullptr && !SetWorld(parentTransform)) return false;
    // prepared skips buffer selection when DrawModelObject has already done it.
    if (!prepared && !PrepareMeshPart(part)) return false;
    if (part.material) {
        if (!ApplyMaterial(MaterialStateOf(*part.material)) || !BindMaterialTextures(*part.material)) return false;
    } else if (!ApplyTextureStages(0)) {
        return false;
    }
    // A mirrored draw turns the winding around: the cull order swaps for the draw.
    const int32_t cull = cache_.cullMode;
    // Only cull modes 1 and 2 swap, since 3 - 1 = 2 and 3 - 2 = 1; other values, such as -1, are
    // left alone.
    const bool swapCull = mirrorFlag != 0 && (cull == 1 || cull == 2);
    if (swapCull && !SetCullMode(3 - cull)) return false;
    const bool drawn = DrawPartGeometry(part);
    // Restored after the draw, whether or not the draw succeeded.
    if (swapCull) SetCullMode(cull);
    return drawn;
}

bool D3D9RenderDevice::DrawModelObject(quill::ModelObject& object, const quill::Matrix4* parentTransform) {
    if (parentTransform != nullptr && !SetWorld(parentTransform)) return false;
    quill::Mesh* mesh = object.GetAttachment();
    // Having nothing to draw counts as success, so a tree walk goes on past hidden objects.
    if (mesh == nullptr || mesh->parts.empty() || object.pose.visible == 0 || mesh->IsVisible() == 0) return true;
    // Only the first part is prepared, and the rest draw with prepared set, so every part uses the
    // buffer selection and projection matrix set for the first.
    if (!PrepareMeshPart(*mesh->parts.front())) return false;
    for (const quill::SharedPtr<quill::MeshPart>& part : mesh->parts) {
        if (!DrawMeshPart(*part, nullptr, true)) return false;
    }
    return true;
}

bool D3D9RenderDevice::DrawObjectTree(quill::ModelObject& object) {
    const quill::Mesh* mesh = object.GetAttachment();
    // A mesh already moved into world space needs no world matrix.
    const bool baked = mesh != nullptr && mesh->renderData && mesh->renderData->baked != 0;
    ObjectState state;
    state.world = baked ? nullptr : &object.pose.world.matrix;
    state.blendMode = object.blendMode;
    state.alpha = object.alpha;
    // 0xFFFFFFFF becomes -1; other values pass through as signed.
    state.cullMode = object.cullMode == 0xFFFFFFFF ? -1 : static_cast<int32_t>(object.cullMode);
    if (!ApplyObjectState(state)) return false;
    if (mesh != nullptr) {
        const uint8_t callerMirror = mirrorFlag;
        // Mirroring is inherited: it is set when the caller or this object mirrors, and put back
        // before the children are drawn, so they see the caller's flag and not this object's.
        mirrorFlag = (callerMirror | object.pose.mirror) != 0 ? 1 : 0;
        const bool drawn = DrawModelObject(object, nullptr);
        mirrorFlag = callerMirror;
        if (!drawn) return false;
    }
    // Children draw after the object's own mesh, and the first failure stops the walk.
    for (const quill::SharedPtr<quill::ModelObject>& child : object.Children()) {
        if (!DrawObjectTree(*child)) return false;
    }
    return true;
}

quill::SharedPtr<quill::Texture> D3D9RenderDevice::CreateTexture(quill::WStringView name,
                                                                 const quill::TextureSettings& settings) {
    return quill::make_shared<quill::D3D9TextureItem>(this, name, settings);
}

// --- Textures, fonts and text ------------------------------------------------------------------------------

void D3D9RenderDevice::RegisterTexture(quill::LiveTexture& texture) {
    // A set: registering twice keeps one entry, which one unregister removes.
    textures_.insert(&texture);
}

void D3D9RenderDevice::UnregisterTexture(quill::LiveTexture& texture) {
    textures_.erase(&texture);
}

FontEntry* D3D9RenderDevice::GetFont(quill::WStringView face, int32_t height, uint32_t weight, bool italic) {
    quill::ScopedLock lock(fontLock_);
    // Fonts are shared by face, height, weight and italic.
    for (auto& font : fonts_) {
        if (font->Matches(face, height, weight, italic)) return font.get();
    }
    auto font = std::make_unique<FontEntry>(device_.get(), face, height, weight, italic);
    // A font that cannot be created is not kept, so the next request tries again.
    if (!font->Create(device_.get())) return nullptr;
    fonts_.push_back(std::move(font));
    // Entries are held through unique_ptr, so the returned pointer stays valid as the list grows,
    // until ReleaseDeviceObjects clears it.
    return fonts_.back().get();
}

size_t D3D9RenderDevice::GetFontCount() {
    quill::ScopedLock lock(fontLock_);
    return fonts_.size();
}

quill::TextSurface* D3D9RenderDevice::GetTextSurface(quill::WStringView face, int32_t height, uint32_t weight, bool italic,
                                                     uint32_t pageHeight) {
    quill::ScopedLock lock(textSurfaceLock_);
    for (auto& surface : textSurfaces_) {
        // pageHeight is not part of the match: an existing surface is returned whatever page
        // height is asked for.
        if (surface->Matches(face, height, weight, italic)) return surface.get();
    }
    std::unique_ptr<RasterTextSurface> surface = RasterTextSurface::Open(*this, face, height, weight, italic, pageHeight);
    if (!surface) return nullptr;
    textSurfaces_.push_back(std::move(surface));
    return textSurfaces_.back().get();
}

// Pages age once every 30 successful presents.
void D3D9RenderDevice::TextTick() {
    // Counts down to 1, then refills and ages every surface: a countdown of 3 ages on the third
    // successful present.
    if (textCleanupCountdown_ > 1) {
        --textCleanupCountdown_;
        return;
    }
    textCleanupCountdown_ = kTextTickPresents;
    quill::ScopedLock lock(textSurfaceLock_);
    for (auto& surface : textSurfaces_) surface->Age();
}

uint64_t D3D9RenderDevice::GetTextMemory() {
    quill::ScopedLock lock(textSurfaceLock_);
    uint64_t bytes = 0;
    // Sums the texture bytes of every surface under the same lock TextTick takes.
    for (auto& surface : textSurfaces_) bytes += surface->TextureBytes();
    return bytes;
}

// --- Brightness and screenshots ----------------------------------------------------------------------------

void D3D9RenderDevice::SetBrightness(float brightness) {
    // Repeated values are skipped; the cached brightness changes only once a device exists and the
    // new ramp has been set.
    if (brightness == cache_.brightness || !device_) return;
    gfx::GammaRamp ramp;
    // The current ramp is read first, and BuildGammaRamp then fills it in for the new brightness.
    device_->GetGammaRamp(ramp);
    BuildGammaRamp(brightness, ramp);
    device_->SetGammaRamp(ramp);
    cache_.brightness = brightness;
}

bool D3D9RenderDevice::SaveScreenshot(const std::filesystem::path& path) {
    gfx::DecodedImage image;
    // The file is written only when reading the back buffer succeeded.
    return ReadScreenshot(image) && WriteScreenshotFile(path, image);
}

bool D3D9RenderDevice::ReadScreenshot(gfx::DecodedImage& out) {
    std::unique_ptr<gfx::Surface> backBuffer;
    // The picture comes from the first back buffer.
    if (!device_ || !gfx::Succeeded(device_->GetBackBuffer(0, backBuffer)) || !backBuffer) return false;
    return gfx::Succeeded(gfx::ReadSurfaceImage(*backBuffer, out));
}

bool D3D9RenderDevice::WriteScreenshotFile(const std::filesystem::path& path, const gfx::DecodedImage& image) {
    // The file format follows the path's extension, and is BMP when none matches.
    return gfx::Succeeded(gfx::SaveImageToFile(path, FormatOfExtension(path), image));
}

}  // namespace kestrovan
