/*
 * Implements the base of the widget tree: each widget keeps its children in an ordered list of raw
 * pointers and, for the children it owns, a second list of unique pointers, and every rectangle is
 * held in absolute screen coordinates, so moving a parent moves its whole subtree. Per frame,
 * LoadGraphics binds textures down the tree, TickTree advances it and UpdateTree draws it, each
 * walk skipping hidden subtrees. Input enters at RouteMessage, which picks a target and descends
 * through DispatchKey or DispatchMouse from the topmost child down. The routing state shared
 * between calls (exclusive, active, mouse and tooltip-owner widgets, and the holder of each
 * pressed key) lives in the toolkit, not in the widgets. Create must run before SetImage, because
 * SetImage marks an explicit image only when a sprite exists.
 */
#include "client/ui/Widget.h"

#include <algorithm>

#include "client/ui/AnimatedImage.h"
#include "client/ui/Button.h"
#include "client/ui/ComboBox.h"
#include "client/ui/Image.h"
#include "client/ui/Panel.h"
#include "client/ui/TextLabel.h"
#include "client/ui/Tooltip.h"
#include "client/ui/UiServices.h"
#include "client/ui/WidgetRenderer.h"
#include "client/ui/WidgetResources.h"
#include "client/ui/WidgetSprite.h"
#include "client/ui/WidgetToolkit.h"
#include "client/ui/WidgetTexture.h"
#include "client/ui/Window.h"
#include "platform/window/MessageIds.h"
#include "platform/window/MessageParams.h"

namespace kestrovan {

namespace Msg = platform::Msg;

namespace {

// Pixels from the mouse position to the tooltip's top-left, before ShowTooltipAt clamps the result
// to the screen.
constexpr int32_t kTooltipOffsetX = 16;
constexpr int32_t kTooltipOffsetY = 22;

// Only left and right presses count when deciding to raise or activate a window or panel; moves,
// releases and other buttons do not.
bool IsButtonDown(uint32_t msg) { return msg == Msg::LButtonDown || msg == Msg::RButtonDown; }

// Every id from KeyDown to Char inclusive is treated as a key message; anything else is routed as
// mouse input.
bool IsKeyMessage(uint32_t msg) { return msg >= Msg::KeyDown && msg <= Msg::Char; }

}  // namespace

Widget::Widget() = default;

// The toolkit drops its pointers to this widget first, so no routing or focus pointer is left
// dangling once the memory goes.
Widget::~Widget() {
    if (WidgetToolkit* toolkit = WidgetToolkit::Current()) {
        toolkit->Forget(*this);
    }
    if (parent_ != nullptr) {
        // ForgetChild releases, rather than deletes, the parent's owning entry for this widget,
        // because this destructor is already running; deleting it there would destroy the widget
        // twice.
        parent_->ForgetChild(this);
    }
    // Children that outlive this widget must not point back at it.
    for (Widget* child : children_) {
        // Cleared before owned_ is emptied below, so each owned child's destructor finds no parent
        // and never calls ForgetChild on this half-destroyed widget.
        child->parent_ = nullptr;
    }
    children_.clear();
    owned_.clear();
}

// --- Virtual operations -------------------------------------------------------------------------------------

void Widget::OnResize(int32_t, int32_t) {}

// Without a texture or a sprite (Create never ran) nothing is bound; otherwise the stored
// position, frame and scale are reapplied first, so the sprite matches any geometry set since it
// was made.
void Widget::OnLoad(uint32_t, const quill::SharedPtr<WidgetTexture>& texture) {
    if (!texture || !sprite_) {
        return;
    }
    sprite_->SetPosition(static_cast<float>(rect_.left), static_cast<float>(rect_.top));
    sprite_->SetSourceRect(frameRect_);
    sprite_->SetScale(scaleX_, scaleY_);
    sprite_->SetTexture(texture);
}

void Widget::OnMove() {}

Widget* Widget::GetParent() const { return parent_; }

void Widget::SetState(int32_t state) { state_ = state; }

void Widget::EndHoverAndPress() {
    if (state_ == WidgetState::Hover || state_ == WidgetState::Pressed) {
        SetState(WidgetState::Normal);
    }
}

// updateArg_ is the value the last LoadGraphics stored.
void Widget::Update() {
    if (!visible_ || !sprite_) {
        return;
    }
    sprite_->Draw(WidgetToolkit::Get().Renderer(), updateArg_);
}

// A hidden widget skips its whole subtree, and with the UI switch off nothing draws at all.
void Widget::UpdateTree() {
    if (!visible_ || !UiUpdateEnabled()) {
        return;
    }
    Update();
    UpdateChildren();
}

bool Widget::OnMouse(uint32_t, WParam, LParam) { return false; }

bool Widget::OnKey(uint32_t, WParam, LParam) { return false; }

void Widget::BringChildToFront(Widget*) {}

// Climbs parent by parent until some override answers; it reaches false only at a root that no
// override handles.
bool Widget::OnEvent(Widget* source, int32_t a, int32_t b) {
    return parent_ != nullptr && parent_->OnEvent(source, a, b);
}

void Widget::OnShow() {}

void Widget::OnHide() {}

void Widget::Tick(uint32_t) {}

void Widget::OnEnable(bool) {}

void Widget::ReleaseFocus() {}

// An empty text turns the tooltip off, because hasTooltip_ is what BecomeMouseWidget tests.
void Widget::SetTooltip(platform::WStringView text) {
    tooltip_ = platform::WString(text);
    hasTooltip_ = !tooltip_.empty();
}

// The hooks in RefreshSubtree run while visible_ still holds the old value; previousVisible_ keeps
// it afterwards for WasVisible.
void Widget::SetVisible(bool visible) {
    CheckTreeAccess("SetVisible");
    previousVisible_ = visible_;
    RefreshSubtree(visible);
    visible_ = visible;
    AfterVisibilityChange(visible);
}

void Widget::Create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t id, int32_t value) {
    rect_ = WidgetRect::FromSize(x, y, w, h);
    id_ = id;
    value_ = value;
    // The sprite is sized from the rectangle just set, so Create has to come before SetImage or
    // SetSourceRect for them to reach a sprite.
    CreateSprite();
}

// --- Tree ---------------------------------------------------------------------------------------------------

Widget* Widget::AddChild(std::unique_ptr<Widget> child, bool visible) {
    Widget* raw = child.get();
    if (raw == nullptr || raw == this) {
        return nullptr;
    }
    // Links through the pointer overload first; ownership is stored only once that returns, and
    // the null and self cases return before either step.
    AddChild(raw, visible);
    owned_.push_back(std::move(child));
    return raw;
}

void Widget::AddChild(Widget* child, bool visible) {
    CheckTreeAccess("AddChild");
    // A repeated attach does nothing, so the child is never listed twice.
    if (child == nullptr || child == this || child->parent_ == this) {
        return;
    }
    std::unique_ptr<Widget> ownership;
    if (child->parent_ != nullptr) {
        // A previous parent that owned the child hands back its unique pointer, and this widget
        // then owns it in its place.
        ownership = child->parent_->RemoveChild(child);
    }
    child->parent_ = this;
    // Turns parent-relative coordinates into screen coordinates: a child made at (10, 20) under a
    // parent at (100, 50) ends up at (110, 70), and its own subtree shifts with it.
    child->Offset(rect_.left, rect_.top);
    children_.push_back(child);
    if (ownership) {
        owned_.push_back(std::move(ownership));
    }
    // Show, not SetVisible, so the child hears neither OnShow nor OnHide.
    child->Show(visible);
}

std::unique_ptr<Widget> Widget::RemoveChild(Widget* child) {
    CheckTreeAccess("RemoveChild");
    const auto linked = std::find(children_.begin(), children_.end(), child);
    if (linked == children_.end()) {
        return nullptr;
    }
    // The child is unlinked even when this widget does not own it; only the owning entry is handed
    // back. Its rectangle keeps the offset that AddChild applied.
    children_.erase(linked);
    child->parent_ = nullptr;
    const auto owned = FindOwned(child);
    if (owned == owned_.end()) {
        return nullptr;
    }
    std::unique_ptr<Widget> ownership = std::move(*owned);
    owned_.erase(owned);
    return ownership;
}

void Widget::ForgetChild(Widget* child) {
    // Removes every occurrence, and does nothing when the child is absent.
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    const auto owned = FindOwned(child);
    if (owned != owned_.end()) {
        // Someone else is destroying it already: let go without deleting.
        static_cast<void>(owned->release());
        owned_.erase(owned);
    }
}

bool Widget::MoveChildToEnd(Widget* child) {
    const auto linked = std::find(children_.begin(), children_.end(), child);
    if (linked == children_.end()) {
        return false;
    }
    // Keeps the others in order: moving B in [A, B, C, D] gives [A, C, D, B], so B draws last and
    // is offered input first.
    std::rotate(linked, linked + 1, children_.end());
    return true;
}

std::vector<Widget*> Widget::GetChildren() const {
    // A copy, so a caller may walk it while handlers add or remove children.
    return children_;
}

std::vector<std::unique_ptr<Widget>>::iterator Widget::FindOwned(const Widget* child) {
    return std::find_if(owned_.begin(), owned_.end(), [child](const auto& owned) { return owned.get() == child; });
}

bool Widget::IsAutoDelete() const {
    if (parent_ == nullptr) {
        return false;
    }
    // True only while the parent holds the owning pointer; a child attached by raw pointer is not
    // deleted with its parent.
    return parent_->FindOwned(this) != parent_->owned_.end();
}

// --- Geometry -----------------------------------------------------------------------------------------------

WidgetRect Widget::GetRect() const {
    return rect_;
}

WidgetRect Widget::GetSourceRect() const {
    return sourceRect_;
}

WidgetRect Widget::GetFrameRect() const {
    return frameRect_;
}

WidgetRect Widget::GetSecondRect() const { return secondRect_; }

int32_t Widget::Width() const { return rect_.Width(); }

int32_t Widget::Height() const { return rect_.Height(); }

void Widget::SetRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    // Unlike SetPosition, neither the sprite nor the children move.
    rect_ = WidgetRect::FromSize(x, y, w, h);
}

void Widget::SetSecondRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    secondRect_ = WidgetRect::FromSize(x, y, w, h);
}

void Widget::MoveSprite() {
    if (sprite_) {
        sprite_->SetPosition(static_cast<float>(rect_.left), static_cast<float>(rect_.top));
    }
}

// Recurses through the subtree without calling OnMove; only SetPosition raises that hook.
void Widget::Offset(int32_t dx, int32_t dy) {
    CheckTreeAccess("Offset");
    rect_.Offset(dx, dy);
    MoveSprite();
    for (Widget* child : children_) {
        child->Offset(dx, dy);
    }
}

void Widget::SetPosition(int32_t x, int32_t y) {
    CheckTreeAccess("SetPosition");
    const int32_t originX = parent_ != nullptr ? parent_->rect_.left : 0;
    const int32_t originY = parent_ != nullptr ? parent_->rect_.top : 0;
    // Parent at (100, 50) and widget at (130, 70): SetPosition(10, 5) gives dx = 100 + 10 - 130 =
    // -20 and dy = -15, so the widget lands at (110, 55) and every descendant shifts by the same
    // amounts.
    const int32_t dx = originX + x - rect_.left;
    const int32_t dy = originY + y - rect_.top;
    rect_.Offset(dx, dy);
    MoveSprite();
    OnMove();
    for (Widget* child : children_) {
        child->Offset(dx, dy);
    }
}

void Widget::SetSize(int32_t w, int32_t h) {
    rect_.right = rect_.left + w;
    rect_.bottom = rect_.top + h;
    // The source rectangle takes the same extents, and the frame is reset to it, which replaces
    // any frame a subclass had selected.
    sourceRect_.right = sourceRect_.left + w;
    sourceRect_.bottom = sourceRect_.top + h;
    frameRect_ = sourceRect_;
    if (sprite_) {
        sprite_->SetSourceRect(frameRect_);
    }
    OnResize(w, h);
}

void Widget::SetSourceRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    // With w = -1 the source width becomes rect_.Width(), so the texture area shown matches the
    // widget's own size.
    sourceRect_ = WidgetRect::FromSize(x, y, w == -1 ? rect_.Width() : w, h == -1 ? rect_.Height() : h);
    frameRect_ = sourceRect_;
    if (sprite_) {
        sprite_->SetSourceRect(frameRect_);
    }
}

void Widget::SetFrameRect(const WidgetRect& frame) {
    frameRect_ = frame;
    if (sprite_) {
        sprite_->SetSourceRect(frameRect_);
    }
}

void Widget::SetImage(int32_t textureId, int32_t srcX, int32_t srcY, int32_t w, int32_t h, float scaleX,
                      float scaleY) {
    // Dropping the texture makes the next LoadGraphics fetch the new id.
    texture_.reset();
    textureId_ = textureId;
    if (sprite_) {
        // Set only when a sprite exists; without one, neither the flag nor the source rectangle
        // changes, though the scale is still stored for OnLoad.
        explicitImage_ = true;
        SetSourceRect(srcX, srcY, w, h);
    }
    SetScale(scaleX, scaleY);
}

void Widget::SetScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    if (sprite_) {
        sprite_->SetScale(scaleX, scaleY);
    }
}

void Widget::SetAnchor(int32_t hMode, int32_t hOffset, int32_t vMode, int32_t vOffset) {
    // Each axis is handled on its own: an unknown mode leaves that axis's flags and offset as they
    // were.
    if (hMode == AnchorMode::Left || hMode == AnchorMode::Right || hMode == AnchorMode::HCentre) {
        anchor_.left = hMode == AnchorMode::Left;
        anchor_.right = hMode == AnchorMode::Right;
        anchor_.hCentre = hMode == AnchorMode::HCentre;
        anchor_.hOffset = hOffset;
    }
    if (vMode == AnchorMode::Top || vMode == AnchorMode::Bottom || vMode == AnchorMode::VCentre) {
        anchor_.top = vMode == AnchorMode::Top;
        anchor_.bottom = vMode == AnchorMode::Bottom;
        anchor_.vCentre = vMode == AnchorMode::VCentre;
        anchor_.vOffset = vOffset;
    }
    // The anchor takes effect at once, against the current screen size.
    const UiServices& services = WidgetToolkit::Get().Services();
    ApplyAnchor(services.GetScreenWidth(), services.GetScreenHeight());
}

// Each rule places one coordinate and keeps the other where it is relative to the parent; the rules run in
// a fixed order, so with two horizontal flags set the later one wins.
void Widget::ApplyAnchor(int32_t screenWidth, int32_t screenHeight) {
    const Anchor& a = anchor_;
    // A widget that was never anchored keeps its place.
    if (!(a.left || a.right || a.top || a.bottom || a.hCentre || a.vCentre)) {
        return;
    }
    const auto placeX = [this](int32_t x) {
        // The other coordinate is passed back relative to the parent, so SetPosition leaves it
        // where it was.
        SetPosition(x, rect_.top - (parent_ != nullptr ? parent_->rect_.top : 0));
    };
    const auto placeY = [this](int32_t y) {
        SetPosition(rect_.left - (parent_ != nullptr ? parent_->rect_.left : 0), y);
    };
    if (a.left) {
        placeX(a.hOffset);
    }
    if (a.right) {
        // Screen width 1024 with hOffset -200 puts x at 824; SetPosition treats it as relative to
        // the parent's left, so that is a screen position only for a root.
        placeX(a.hOffset + screenWidth);
    }
    if (a.top) {
        placeY(a.vOffset);
    }
    if (a.bottom) {
        placeY(a.vOffset + screenHeight);
    }
    if (a.hCentre) {
        // Screen 1024 and width 300 give (1024 - 300) / 2 = 362 plus the offset; the division
        // truncates odd remainders.
        placeX((screenWidth - Width()) / 2 + a.hOffset);
    }
    if (a.vCentre) {
        placeY((screenHeight - Height()) / 2 + a.vOffset);
    }
}

void Widget::ApplyChildAnchors(int32_t screenWidth, int32_t screenHeight) {
    // Direct children only; each child does not pass the call on to its own children.
    for (Widget* child : children_) {
        child->ApplyAnchor(screenWidth, screenHeight);
    }
}

// --- Visibility and state -----------------------------------------------------------------------------------

void Widget::RefreshSubtree(bool showing) {
    // Reapplies the current state through the virtual SetState, so a subclass can refresh its
    // look.
    SetState(state_);
    for (size_t i = 0; i < children_.size(); ++i) {
        // Hidden children, and everything under them, hear no hook; children hear theirs before
        // this widget does.
        if (children_[i]->visible_) {
            children_[i]->RefreshSubtree(showing);
        }
    }
    if (showing) {
        OnShow();
    } else {
        OnHide();
    }
}

void Widget::AfterVisibilityChange(bool visible) {
    if (!visible) {
        // Showing a Window raises it among its siblings; showing anything else changes no order.
        WidgetToolkit::Get().ForgetHidden(*this);
    } else if (kind_ == WidgetKind::Window && parent_ != nullptr) {
        parent_->BringChildToFront(this);
    }
}

void Widget::Show(bool visible) {
    CheckTreeAccess("Show");
    // Neither the hooks nor previousVisible_ are touched here.
    visible_ = visible;
    AfterVisibilityChange(visible);
}

void Widget::SetEnabled(bool enabled) {
    CheckTreeAccess("SetEnabled");
    enabled_ = enabled;
    // Re-enabling always yields Normal, so any hover or press held before disabling is lost.
    SetState(enabled ? WidgetState::Normal : WidgetState::Disabled);
    OnEnable(enabled);
}

void Widget::RefreshState() { SetState(state_); }

// Every widget in the subtree gets the same opacity; it is not multiplied by the parent's.
void Widget::SetAlpha(float alpha) {
    if (sprite_) {
        sprite_->SetOpacity(alpha);
    }
    for (Widget* child : children_) {
        child->SetAlpha(alpha);
    }
}

float Widget::GetAlpha() const {
    // A widget without a sprite reports fully opaque.
    return sprite_ ? sprite_->GetOpacity() : 1.0f;
}

void Widget::NotifyParent(int32_t code) {
    if (parent_ != nullptr) {
        parent_->OnEvent(this, code, 0);
    }
}

// --- Graphics and time --------------------------------------------------------------------------------------

void Widget::CreateSprite() {
    // Replaces any earlier sprite. The source rectangle restarts at (0, 0) with the widget's size,
    // which discards an earlier SetSourceRect.
    sprite_ = std::make_unique<WidgetSprite>();
    sprite_->SetPosition(static_cast<float>(rect_.left), static_cast<float>(rect_.top));
    sourceRect_ = WidgetRect::FromSize(0, 0, rect_.Width(), rect_.Height());
    frameRect_ = sourceRect_;
    sprite_->SetSourceRect(frameRect_);
}

bool Widget::LoadGraphics(uint32_t arg) {
    updateArg_ = arg;
    // Fetches when a texture id is set and either SetImage has run or no texture is held yet.
    // explicitImage_ is never cleared here, so such a widget fetches again on each load.
    const bool wanted = textureId_ != WidgetResources::kNoTexture && (explicitImage_ || !texture_);
    if (wanted) {
        texture_ = WidgetToolkit::Get().Resources().GetTextureById(textureId_);
    }
    // OnLoad runs even when nothing was fetched; the base version then binds only if an earlier
    // texture is still held.
    OnLoad(arg, texture_);
    for (size_t i = 0; i < children_.size(); ++i) {
        children_[i]->LoadGraphics(arg);
    }
    return true;
}

void Widget::TickTree(uint32_t now) {
    // A hidden widget stops ticking its subtree; unlike UpdateTree, this walk ignores the UI
    // switch and the exclusive widget.
    if (!visible_) {
        return;
    }
    Tick(now);
    for (size_t i = 0; i < children_.size(); ++i) {
        children_[i]->TickTree(now);
    }
}

void Widget::ReleaseTexture() {
    texture_.reset();
}

bool Widget::GetSpriteState(WidgetSprite& out) const {
    if (!sprite_) {
        return false;
    }
    // Copies the sprite's state by assignment into the caller's object.
    out = *sprite_;
    return true;
}

void Widget::CheckTreeAccess(const char* entry) {
#ifndef NDEBUG
    // Checked only in builds without NDEBUG, and only while a toolkit exists.
    if (WidgetToolkit* toolkit = WidgetToolkit::Current()) {
        toolkit->Services().CheckWidgetTreeAccess(entry);
    }
#else
    static_cast<void>(entry);
#endif
}

bool Widget::UiUpdateEnabled() { return WidgetToolkit::Get().Services().IsUiUpdateEnabled(); }

void Widget::UpdateChildren() {
    Widget* exclusive = WidgetToolkit::Get().GetExclusiveWidget();
    for (size_t i = 0; i < children_.size(); ++i) {
        // The exclusive widget is left out here.
        if (children_[i] != exclusive) {
            children_[i]->UpdateTree();
        }
    }
}

// --- Input routing ------------------------------------------------------------------------------------------

// The caller holds the widget-tree lock, which keeps routing apart from the frame's drawing and from every
// other thread's change of the tree.
bool Widget::RouteMessage(uint32_t msg, WParam wParam, LParam lParam) {
    // This check runs in every build, unlike CheckTreeAccess.
    WidgetToolkit::Get().Services().CheckWidgetTreeAccess("RouteMessage");
    // A KeyDown whose previous-state bit is set is an auto-repeat and never reaches normal
    // routing.
    if (msg == Msg::KeyDown && platform::ReadKeyLParam(lParam).wasDown) {
        return RouteKeyRepeat(wParam, lParam);
    }
    // A key-up that no holder took falls through to normal routing.
    if ((msg == Msg::KeyUp || msg == Msg::SysKeyUp) && ReleaseHeldKey(wParam, lParam)) {
        return true;
    }
    return RouteTarget().DispatchMessage(msg, wParam, lParam);
}

Widget& Widget::RouteTarget() {
    WidgetToolkit& toolkit = WidgetToolkit::Get();
    if (Widget* exclusive = toolkit.GetExclusiveWidget()) {
        return *exclusive;
    }
    // The active widget can be of any kind; only a visible modal Window diverts routing from this
    // root.
    auto* window = dynamic_cast<Window*>(toolkit.GetActiveWidget());
    return window != nullptr && window->IsModal() ? *window : *this;
}

// A key's auto-repeat belongs to the widget its first press went to, whatever opened meanwhile: a button its
// hot key pressed stays the key's, and a window shown since does not take the key from it. A repeat of a key
// that no widget holds presses nothing (its release would not come to what it pressed), but a window that takes
// every key still swallows it. True when a widget took it.
bool Widget::RouteKeyRepeat(WParam wParam, LParam lParam) {
    // Holders are recorded per virtual-key code, which wParam carries.
    Widget* holder = WidgetToolkit::Get().GetKeyHolder(static_cast<uint32_t>(wParam));
    if (holder != nullptr && holder->TakesInput()) {
        return holder->OnKey(Msg::KeyDown, wParam, lParam);
    }
    // No widget receives the repeat here; the result only says whether the target swallows it.
    return RouteTarget().SwallowsKeys();
}

// The key-up of a key a widget took on its way down goes to that widget, wherever the routing would send it
// now, and as a plain key-up also when Alt, pressed since, made it a system key-up: quick hands roll Esc into
// Alt+1, and the button Esc pressed must still be let go and clicked. A widget that can no longer take input
// (disabled meanwhile) only lets go of its press, and the key-up is routed as any other. True when the widget
// took it.
bool Widget::ReleaseHeldKey(WParam wParam, LParam lParam) {
    WidgetToolkit& toolkit = WidgetToolkit::Get();
    const auto key = static_cast<uint32_t>(wParam);
    Widget* holder = toolkit.GetKeyHolder(key);
    if (holder == nullptr) {
        return false;
    }
    // Cleared before OnKey runs, so a second key-up of the same key finds no holder and is routed
    // normally.
    toolkit.SetKeyHolder(key, nullptr);
    if (holder->TakesInput() && holder->OnKey(Msg::KeyUp, wParam, lParam)) {
        return true;
    }
    // The holder loses its press even though it did not take the key-up.
    holder->EndHoverAndPress();
    return false;
}

bool Widget::SwallowsKeys() const {
    if (!visible_ || !enabled_) {
        return false;
    }
    // A hidden or disabled subtree never swallows, even when one of its widgets takes every key.
    for (const Widget* child : children_) {
        if (child->SwallowsKeys()) {
            return true;
        }
    }
    return TakesEveryKey();
}

bool Widget::TakesInput() const {
    // Walks from this widget to the root; any hidden or disabled ancestor blocks input.
    for (const Widget* at = this; at != nullptr; at = at->parent_) {
        if (!at->visible_ || !at->enabled_) {
            return false;
        }
    }
    return true;
}

bool Widget::DispatchMessage(uint32_t msg, WParam wParam, LParam lParam) {
    if (!visible_) {
        WidgetToolkit& toolkit = WidgetToolkit::Get();
        // A hidden active widget stops being active when a message reaches it.
        if (toolkit.GetActiveWidget() == this) {
            toolkit.SetActiveWidget(nullptr);
        }
        return false;
    }
    if (IsKeyMessage(msg)) {
        return DispatchKey(msg, wParam, lParam);
    }
    // Each non-key message stores the point packed in lParam before dispatch.
    lastMouseY_ = platform::PointY(lParam);
    lastMouseX_ = platform::PointX(lParam);
    return DispatchMouse(msg, wParam, lParam);
}

bool Widget::DispatchKey(uint32_t msg, WParam wParam, LParam lParam) {
    if (!visible_ || !enabled_) {
        return false;
    }
    // From the last child (topmost) down; i is checked again because a handler may shorten the
    // list.
    for (size_t i = children_.size(); i-- > 0;) {
        if (i < children_.size() && children_[i]->DispatchKey(msg, wParam, lParam)) {
            return true;
        }
    }
    if (!OnKey(msg, wParam, lParam)) {
        return false;
    }
    if (msg == Msg::KeyDown) {
        // Only a key-down records a holder, so its repeats and its key-up come back to this
        // widget.
        WidgetToolkit::Get().SetKeyHolder(static_cast<uint32_t>(wParam), this);
    }
    return true;
}

bool Widget::DispatchMouse(uint32_t msg, WParam wParam, LParam lParam) {
    if (!visible_ || !enabled_) {
        return false;
    }
    WidgetToolkit& toolkit = WidgetToolkit::Get();
    // A pressed widget (a button held down, a dragged window or thumb) keeps the mouse while it wants it and
    // can still take input: one whose window was disabled meanwhile only lets go, and clicks nothing.
    if (Widget* held = toolkit.GetMouseWidget(); held != nullptr && held->state_ == WidgetState::Pressed) {
        if (held->TakesInput() && held->OnMouse(msg, wParam, lParam)) {
            return true;
        }
        // The held widget either declined or can no longer take input: it is released, and the
        // message is routed as if nothing were held.
        held->SetState(WidgetState::Normal);
        toolkit.SetMouseWidget(nullptr);
    }
    if (OfferMouseToChildren(msg, wParam, lParam)) {
        return true;
    }
    // acceptsMouse_ false keeps this widget from taking the mouse, but its children are still
    // offered it.
    if (!acceptsMouse_ || !OnMouse(msg, wParam, lParam)) {
        return false;
    }
    // A widget that hid itself in answer (a popup closing on a click outside it) takes no focus.
    if (visible_) {
        BecomeMouseWidget(msg, lParam);
    }
    return true;
}

bool Widget::OfferMouseToChildren(uint32_t msg, WParam wParam, LParam lParam) {
    WidgetToolkit& toolkit = WidgetToolkit::Get();
    Widget* exclusive = toolkit.GetExclusiveWidget();
    Widget* handler = nullptr;
    for (size_t i = children_.size(); i-- > 0;) {
        if (i >= children_.size()) {
            continue;  // a handler shortened the list
        }
        Widget* child = children_[i];
        // After a child took the message only scroll bars still see it (a list under a hovered row still
        // takes the wheel).
        if (child == exclusive || (handler != nullptr && child->kind_ != WidgetKind::ScrollBar)) {
            continue;
        }
        if (!child->DispatchMouse(msg, wParam, lParam)) {
            continue;
        }
        // The first child to take the message becomes the handler; scroll bars that take it later
        // do not replace it.
        if (handler == nullptr) {
            handler = child;
        }
        if (IsButtonDown(msg)) {
            if (child->kind_ == WidgetKind::Window) {
                BringChildToFront(child);
                toolkit.SetActiveWidget(child);
            } else if (child->kind_ == WidgetKind::Panel) {
                toolkit.SetActiveWidget(child);
            }
        }
        // A button taking only a hover lets the scroll bars below it see the message too; any
        // other handler, or a pressed button, ends the walk.
        if (handler->kind_ != WidgetKind::Button || handler->state_ == WidgetState::Pressed) {
            return true;
        }
    }
    return handler != nullptr;
}

void Widget::BecomeMouseWidget(uint32_t msg, LParam lParam) {
    WidgetToolkit& toolkit = WidgetToolkit::Get();
    Widget* previous = toolkit.GetMouseWidget();
    // A disabled previous widget keeps its Disabled state.
    if (previous != nullptr && previous != this && previous->enabled_) {
        previous->SetState(WidgetState::Normal);
    }
    toolkit.SetMouseWidget(this);
    // Disabled or Normal becomes Hover; a widget already Hover or Pressed keeps its state.
    if (state_ < WidgetState::Hover) {
        SetState(WidgetState::Hover);
    }
    // The tooltip opens only when the mouse has newly come to this widget and it is hovered, not
    // pressed.
    if (previous != this && hasTooltip_ && state_ == WidgetState::Hover) {
        ShowTooltipAt(platform::PointX(lParam), platform::PointY(lParam));
    }
    if (IsButtonDown(msg)) {
        if (parent_ != nullptr && parent_->kind_ == WidgetKind::Panel) {
            toolkit.SetActiveWidget(parent_);
        }
        // Both calls can run; then this widget, set last, is the active one.
        if (kind_ == WidgetKind::Panel || kind_ == WidgetKind::Window) {
            toolkit.SetActiveWidget(this);
        }
    }
}

void Widget::ShowTooltipAt(int32_t mouseX, int32_t mouseY) {
    WidgetToolkit& toolkit = WidgetToolkit::Get();
    Tooltip& tooltip = toolkit.GetTooltip();
    tooltip.SetText(tooltip_);
    if (tooltip.NeedsFit()) {
        tooltip.FitToText();
    }
    const UiServices& services = toolkit.Services();
    // max with 0 keeps the upper bound at or above the lower one, which std::clamp needs, even for
    // a tooltip larger than the screen.
    const int32_t maxX = std::max(0, services.GetScreenWidth() - tooltip.Width());
    const int32_t maxY = std::max(0, services.GetScreenHeight() - tooltip.Height());
    // Screen 1024 by 768, tooltip 200 by 40, mouse at (900, 750): x = clamp(916, 0, 824) = 824 and
    // y = clamp(772, 0, 728) = 728.
    tooltip.SetPosition(std::clamp(mouseX + kTooltipOffsetX, 0, maxX), std::clamp(mouseY + kTooltipOffsetY, 0, maxY));
    tooltip.Show(true);
    tooltip.FadeIn();
    toolkit.SetTooltipOwner(this);
}

// --- Factories ----------------------------------------------------------------------------------------------

template <class Kind>
Kind* Widget::Adopt(std::unique_ptr<Kind> child) {
    // The raw pointer is taken before ownership moves into this widget.
    Kind* raw = child.get();
    AddChild(std::unique_ptr<Widget>(std::move(child)), true);
    return raw;
}

// Create runs before SetImage, so the sprite exists and the image counts as explicit for
// LoadGraphics.
template <class Kind>
Kind* Widget::CreateImaged(int32_t x, int32_t y, int32_t w, int32_t h, int32_t id, int32_t value,
                           const ImageSource& image) {
    auto widget = std::make_unique<Kind>();
    widget->Create(x, y, w, h, id, value);
    widget->SetImage(image.texture, image.srcX, image.srcY, image.srcW, image.srcH, image.scaleX, image.scaleY);
    return Adopt(std::move(widget));
}

Panel* Widget::CreatePanel(int32_t x, int32_t y, int32_t w, int32_t h, int32_t texture, int32_t srcX, int32_t srcY,
                           int32_t srcW, int32_t srcH, float scaleX, float scaleY) {
    // Panels, images and animated images are given id and value -1; only buttons and combo boxes
    // take the caller's values.
    return CreateImaged<Panel>(x, y, w, h, -1, -1, {texture, srcX, srcY, srcW, srcH, scaleX, scaleY});
}

Image* Widget::CreateImage(int32_t x, int32_t y, int32_t w, int32_t h, int32_t texture, int32_t srcX, int32_t srcY,
                           int32_t srcW, int32_t srcH, float scaleX, float scaleY) {
    return CreateImaged<Image>(x, y, w, h, -1, -1, {texture, srcX, srcY, srcW, srcH, scaleX, scaleY});
}

AnimatedImage* Widget::CreateAnimatedImage(int32_t x, int32_t y, int32_t w, int32_t h, int32_t animationId,
                                           int32_t animationValue, int32_t texture, int32_t srcX, int32_t srcY,
                                           int32_t srcW, int32_t srcH, float scaleX, float scaleY) {
    AnimatedImage* image =
        CreateImaged<AnimatedImage>(x, y, w, h, -1, -1, {texture, srcX, srcY, srcW, srcH, scaleX, scaleY});
    // The animation is set after the widget has been attached.
    image->SetAnimation(animationId, animationValue);
    return image;
}

Button* Widget::CreateButton(int32_t x, int32_t y, int32_t w, int32_t h, int32_t id, int32_t value, int32_t texture,
                             int32_t srcX, int32_t srcY, int32_t srcW, int32_t srcH, float scaleX, float scaleY) {
    return CreateImaged<Button>(x, y, w, h, id, value, {texture, srcX, srcY, srcW, srcH, scaleX, scaleY});
}

ComboBox* Widget::CreateComboBox(int32_t x, int32_t y, int32_t w, int32_t h, int32_t id, int32_t value,
                                 int32_t texture, int32_t srcX, int32_t srcY, int32_t srcW, int32_t srcH,
                                 float scaleX, float scaleY) {
    return CreateImaged<ComboBox>(x, y, w, h, id, value, {texture, srcX, srcY, srcW, srcH, scaleX, scaleY});
}

TextLabel* Widget::CreateTextLabel(int32_t x, int32_t y, int32_t w, int32_t h, const FontDesc* font,
                                   uint32_t alignment, uint8_t layoutOption) {
    // Labels get no image; the layout option goes to the constructor, and the font and alignment
    // are set after Create.
    auto label = std::make_unique<TextLabel>(layoutOption);
    label->Create(x, y, w, h, -1, -1);
    label->SetFontDesc(font);
    label->SetAlignment(alignment);
    return Adopt(std::move(label));
}

}  // namespace kestrovan
