// TableInput: the keys and the mouse. Five keys switch the table's modes (Shift the zoom view, Ctrl the stroke,
// Space the overview, 'V' the view down the cue, 'Z' the pen); the mouse buttons aim, drag the view, zoom, pick a
// ball in hand or call a pocket, and may stand in for Ctrl and Shift. Main thread (the screen's window messages).
#include "client/table/TableInput.h"

#include <algorithm>

#include "client/rules/TablePhysics.h"
#include "client/table/CameraController.h"
#include "client/table/GameTable.h"
#include "client/table/LineList.h"
#include "client/table/LockedCamera.h"
#include "client/table/PlacementArea.h"
#include "client/table/ShotRecord.h"
#include "client/table/TableAim.h"
#include "client/table/TableAmbient.h"
#include "client/table/TableBallPicking.h"
#include "client/table/TableCameraEvents.h"
#include "client/table/TableCameraRig.h"
#include "client/table/TableEquipment.h"
#include "client/table/TableEvents.h"
#include "client/table/TableHud.h"
#include "client/table/TableHudValues.h"
#include "client/table/TablePensAndMarks.h"
#include "client/table/TableRenderStep.h"
#include "client/table/TableShotRecords.h"
#include "client/table/TableTrails.h"
#include "client/ui/WidgetToolkit.h"
#include "platform/window/MessageIds.h"
#include "platform/window/MessageParams.h"
#include "platform/window/VirtualKey.h"

namespace kestrovan {
namespace {

namespace Vk = platform::Vk;
namespace Msg = platform::Msg;
namespace type = quill::game_type;
using quill::Vec3;

// CameraController's kKeep, passed in the SetTarget and Retarget slots this code does not set.
constexpr float kKeep = CameraController::kKeep;
// The camera slot used by the Shift zoom view, filled from the aiming camera on each press.
constexpr uint32_t kZoomMode = 2;
constexpr float kZoomPitch = 6.0f;
// Worked through ZoomPitch: a cue elevation of 2 gives max(6, 5) = 6, and an elevation of 10 gives
// 13.
constexpr float kZoomAboveCue = 3.0f;
constexpr uint8_t kCueViewKey = 'V';
constexpr uint8_t kPenKey = 'Z';
constexpr uint8_t kBallsKey = 'B';
constexpr uint8_t kTrailsKey = 'T';
constexpr uint8_t kUndoKey = 'U';

// The controls a screen allows (keyMask).
namespace mask {
// Bits of keyMask_; each control below is tested against its bit before it starts.
constexpr int32_t kLeftButton = 0x1 | 0x2;  // aim drag or stroke
constexpr int32_t kZoom = 0x4;              // right button and wheel
constexpr int32_t kShift = 0x8;
constexpr int32_t kShiftLook = 0x10;  // Shift with the left button: look down the cue
constexpr int32_t kCtrl = 0x20;
constexpr int32_t kCueView = 0x40;
constexpr int32_t kCueViewLook = 0x80;
constexpr int32_t kSpace = 0x100;
constexpr int32_t kTopView = 0x200;
constexpr int32_t kPlaceBall = 0x400;
constexpr int32_t kCallPocket = 0x800;
}  // namespace mask

// The aiming cursor's images.
constexpr int32_t kDragCursor = 1;
// Image numbers passed to SetAimCursor when the system cursor is hidden.
constexpr int32_t kStrokeCursor = 2;
constexpr int32_t kViewCursor = 3;
constexpr int32_t kZoomCursor = 4;

}  // namespace

void TableInput::ResetModes() {
    // Clears every mode flag and marks the mouse speed as not saved, so RestoreMouseSpeed does
    // nothing until PressCtrl saves a speed again.
    flags_ = InputFlags{};
    savedMouseSpeed_ = {kNothingSaved, 0, 0};
}

bool TableInput::IsKeyDown(int virtualKey) const {
    // With no host, every key counts as up.
    return table_.Services().host != nullptr && table_.Services().host->IsKeyDown(virtualKey);
}

// The mouse moves the aiming cursor instead of the system cursor while the mouse strokes or turns the view.
void TableInput::RefreshAimCursor() {
    // The stroke image wins over the view image; with no key mode held the button drags decide the
    // cursor.
    if (flags_.strokeKeyHeld) {
        table_.Aim().SetAimCursor(false, false, kStrokeCursor);
    } else if (flags_.zoomKeyHeld || flags_.overviewKeyHeld || flags_.cueViewKeyHeld) {
        table_.Aim().SetAimCursor(false, false, kViewCursor);
    } else {
        GiveBackCursorUnlessHeld();
    }
}

// A button's release gives back the cursor that the stroke, the aim drag or the zoom hid once none of them holds it
// (a new rack may have let go of the mode the button's press began, the cursor still hidden). While the other
// button's drag goes on (a click of the right button in the middle of the aim drag, or of the left in the middle
// of the zoom), the cursor stays hidden until that drag's own button is let go, and the drag's image shows again:
// a cursor shown there would jump back to where the drag began and the rest of the drag would move it. It never
// hides the cursor: the view keys (Shift, Space, 'V') leave it shown, and 'V', whose release does not refresh the
// cursor, would leave it hidden for good, the clicks after it placed by the mouse's motion, not where the pointer
// shows.
void TableInput::GiveBackCursorUnlessHeld() {
    if (flags_.strokeKeyHeld) {
        return;
    }
    if (flags_.aimDragHeld || flags_.rightButtonZoom) {
        if (!table_.HudValues().Hud().IsSystemCursorShown()) {
            table_.Aim().SetAimCursor(false, false, flags_.aimDragHeld ? kDragCursor : kZoomCursor);
        }
        return;
    }
    table_.Aim().SetAimCursor(true, true, 0);
}

// --- the five keys ---

bool TableInput::OnKey(uint32_t virtualKey, bool down) {
    // Only the Ctrl press reaches the cursor refresh at the end; the Shift and Space presses
    // return earlier. The releases of Shift, Ctrl and Space refresh it, while 'V' and 'Z' return
    // without refreshing.
    switch (virtualKey) {
        case Vk::Shift:
            if (down) {
                return PressShift();
            }
            ReleaseShift();
            break;
        case Vk::Control:
            if (down) {
                PressCtrl();
            } else {
                ReleaseCtrl();
            }
            break;
        case Vk::Space:
            if (down) {
                return PressSpace();
            }
            ReleaseSpace();
            break;
        case kCueViewKey:
            if (down) {
                return PressCueView();
            }
            ReleaseCueView();
            return true;
        case kPenKey:
            // The comma expression releases the pen and then yields true.
            return down ? PressPen() : (ReleasePen(), true);
        default:
            return false;
    }
    RefreshAimCursor();
    return true;
}

// The zoom view's pitch in degrees: low over the table, but above a raised cue. Level with the cue, the cue's
// thick butt, far nearer the camera than the ball, would cover the cue ball it strikes.
float TableInput::ZoomPitch(float cueElevation) {
    // The larger of the fixed zoom pitch and three degrees above the cue's elevation.
    return std::max(kZoomPitch, cueElevation + kZoomAboveCue);
}

bool TableInput::PressShift() {
    table_.Ambient().HideAmbientEffect();
    flags_.zoomKeyHeld = true;
    ForgetEarlierMotion();
    // The zoom camera starts as the aiming camera, allowed to look almost straight down.
    table_.Cameras().GetCamera().CopyCamera(CameraController::kAimingMode, kZoomMode);
    const CameraRef zoom = table_.Cameras().GetCamera().CameraRefOf(kZoomMode);
    LockedSetMinPitch(zoom, 0.0174533f);
    LockedSetMaxPitch(zoom, 1.5690511f);
    table_.Cameras().GetCamera().SetLookAt(table_.CueBallPosition());
    // The distance is fixed at 420, while the pitch comes from ZoomPitch and the cue's current
    // elevation.
    table_.Cameras().GetCamera().SetTarget(420.0f, ZoomPitch(table_.Aim().Pose().elevation), kKeep, 7.0f);
    table_.Cameras().GetCamera().StartMove(60, 0);
    table_.Cameras().GetCamera().SetMode(kZoomMode);
    table_.CameraEvents().Events().Post(TableEventId::RestoreCamera, 0, 0, 0);
    return true;
}

void TableInput::ReleaseShift() {
    // While a shot runs, only the flags are cleared and the camera stays where it is.
    flags_.zoomKeyHeld = false;
    flags_.mouseAimHeld = false;
    if (table_.IsShotRunning()) {
        return;
    }
    table_.Cameras().GetCamera().ClearLookAt();
    const CameraRef aiming = table_.Cameras().GetCamera().CameraRefOf(CameraController::kAimingMode);
    // The target is the aiming camera's own distance and pitch, which the zoom did not change
    // because it works on a copy.
    table_.Cameras().GetCamera().SetTarget(LockedGetDistance(aiming), GetCameraPitchDegrees(aiming), kKeep, kKeep);
    table_.Cameras().GetCamera().StartMove(60, 0);
    table_.RenderStep().ShowShownModels(true);
}

bool TableInput::PressCtrl() {
    table_.Ambient().HideAmbientEffect();
    table_.Physics().SnapshotBalls();
    // Without a connection the gauge item counts as inactive.
    gaugeFlag_ = table_.Services().connection != nullptr && table_.Services().connection->IsGaugeItemActive();
    table_.Aim().Stroke().Clear();
    flags_.strokeKeyHeld = true;
    ForgetEarlierMotion();
    // Worked from the existing note: 120 steps allow a draw-back to 29.4.
    table_.Aim().Pose().SetBackswingSteps(120);  // the cue may be drawn back to 29.4
    table_.Aim().UpdatePowerGauge();
    // Display mode 0 shows the power panel. Modes 1 and 2, or an active gauge item, show the cue
    // ball panel instead, so mode 0 with the gauge ends on the cue ball panel. Any other mode
    // without the gauge changes neither panel.
    if (table_.HudValues().PowerDisplayMode() == 0) {
        table_.HudValues().Hud().SetVisible(TableHud::kPowerPanel, true);
    }
    if (table_.HudValues().PowerDisplayMode() == 1 || table_.HudValues().PowerDisplayMode() == 2 || gaugeFlag_) {
        table_.HudValues().Hud().SetVisible(TableHud::kPowerPanel, false);
        table_.HudValues().Hud().SetVisible(TableHud::kCueBallPanel, true);
    }
    table_.HudValues().Hud().SetVisible(TableHud::kPowerLabel, false);
    table_.HudValues().SetShownPower(0.0f);
    table_.HudValues().SetStrokeDeviation(0.0f);
    table_.Aim().SetPower(0.0f);
    table_.Aim().Pose().pullBack = GameTable::kRestingPullBack;
    if (table_.Services().host != nullptr) {
        // The host's mouse speed is saved and then set to zeros until ReleaseCtrl restores it.
        // Without a host nothing is saved, and the restore is skipped.
        savedMouseSpeed_ = table_.Services().host->GetMouseSpeed();
        table_.Services().host->SetMouseSpeed({0, 0, 0});
    }
    return true;
}

void TableInput::ReleaseCtrl() {
    // During a running shot the panels stay up and the cue keeps its pull-back; only the flag and
    // the mouse speed are released.
    if (!table_.IsShotRunning()) {
        table_.HudValues().Hud().SetVisible(TableHud::kPowerPanel, false);
        table_.HudValues().Hud().SetVisible(TableHud::kCueBallPanel, false);
    }
    // A stroke let go before its strike plays nothing.
    if (!flags_.strokeFinishing && !table_.IsShotRunning()) {
        table_.Aim().Stroke().SetPower(0.0f);
        table_.Aim().SetPower(0.0f);
    }
    flags_.strokeKeyHeld = false;
    RestoreMouseSpeed();
    if (!table_.IsShotRunning()) {
        table_.Aim().Pose().pullBack = GameTable::kRestingPullBack;
    }
}

// A mode that the mouse's motion drives starts with the motion after its key or button: a move the hand made
// just before (the pointer brought to where the stroke begins) is not the stroke's draw-back.
void TableInput::ForgetEarlierMotion() {
    if (table_.Services().host != nullptr) {
        table_.Services().host->ForgetEarlierMotion();
    }
}

void TableInput::RestoreMouseSpeed() {
    // Restores once and then marks the speed as not saved, so a second Ctrl release cannot apply
    // an old speed again.
    if (savedMouseSpeed_[0] == kNothingSaved) {
        return;
    }
    if (table_.Services().host != nullptr) {
        table_.Services().host->SetMouseSpeed(savedMouseSpeed_);
    }
    savedMouseSpeed_ = {kNothingSaved, 0, 0};
}

bool TableInput::PressSpace() {
    // The flag is set before DrawOverviewGuideLine, which draws nothing unless it is already set.
    flags_.overviewKeyHeld = true;
    ForgetEarlierMotion();
    DrawOverviewGuideLine();
    table_.Cameras().GetCamera().SaveView();
    // The pitch is raised to at least 80: a saved pitch of 35 becomes 80, and 85 is kept.
    const float pitch = table_.Cameras().GetCamera().Saved().pitch < 80.0f ? 80.0f : kKeep;
    // The distance grows with the table's unit: a unit of 20 gives 8 × 20 + 260 = 420.
    table_.Cameras().GetCamera().SetTarget(8.0f * table_.TableUnit() + 260.0f, pitch, kKeep, kKeep);
    table_.Cameras().GetCamera().SetLookAt(Vec3{});
    table_.Cameras().GetCamera().StartMove(40, 0);
    return true;
}

void TableInput::ReleaseSpace() {
    flags_.overviewKeyHeld = false;
    table_.Cameras().GetCamera().ClearLookAt();
    const CameraController::SavedView& saved = table_.Cameras().GetCamera().Saved();
    // Back to the cue ball when the aim follows the camera; otherwise to the target saved by
    // PressSpace.
    table_.Cameras().GetCamera().SetLookAt(table_.Turn().AimFollowsCamera() ? table_.CueBallPosition() : saved.target);
    table_.Cameras().GetCamera().SetTarget(saved.distance, saved.pitch, kKeep, kKeep);
    table_.Cameras().GetCamera().StartMove(40, 0);
    if (!table_.IsShotRunning()) {
        table_.RenderStep().ShowShownModels(true);
    }
}

bool TableInput::PressCueView() {
    table_.Ambient().HideAmbientEffect();
    float guide = 0.0f;
    if (table_.Services().player != nullptr) {
        // Three bonuses add up: the aim item's bonus and the guide line bonus in hundredths, and
        // the guide value in hundred-thousandths.
        guide += static_cast<float>(table_.Services().player->GetAimItemBonus()) / 100.0f;
    }
    if (table_.Services().connection != nullptr) {
        guide += static_cast<float>(table_.Services().connection->GetGuideValue()) / 100000.0f;
        guide += static_cast<float>(table_.Services().connection->GetGuideLineBonus()) / 100.0f;
    }
    // The sum is capped at 1 before the length is set. For example, an aim bonus of 30 and a line
    // bonus of 20 give 0.5, so the length is 0.5 × 76.4 + 12 = 50.2. No bonus gives 12, and the
    // cap gives 88.4.
    guide = std::min(guide, 1.0f);
    flags_.cueViewKeyHeld = true;
    ForgetEarlierMotion();
    guideLineLength_ = guide * 76.4f + 12.0f;
    table_.Cameras().GetCamera().SaveView();
    // Close in at distance 180, just 1.5 above the cue's elevation; the view saved above is
    // restored on release.
    table_.Cameras().GetCamera().SetTarget(180.0f, table_.Aim().Pose().elevation + 1.5f, kKeep, kKeep);
    table_.Cameras().GetCamera().StartMove(40, 0);
    return true;
}

void TableInput::ReleaseCueView() {
    const CameraController::SavedView& saved = table_.Cameras().GetCamera().Saved();
    // Only distance and pitch return, because the press changed no look-at point.
    table_.Cameras().GetCamera().SetTarget(saved.distance, saved.pitch, kKeep, kKeep);
    table_.Cameras().GetCamera().StartMove(40, 0);
    flags_.cueViewKeyHeld = false;
    flags_.mouseAimHeld = false;
}

bool TableInput::PressPen() {
    if (table_.Services().host != nullptr) {
        // CursorMode 1 is posted on press and 0 on release.
        table_.Services().host->PostEvent(quill::AppEventId::CursorMode, 1, 0, 0);
    }
    table_.PensAndMarks().SetPenMode(true);
    // The unprojection is refreshed before the cursor is read, so the first pen point maps with
    // the current camera. Without a host the stroke starts at 0, 0.
    table_.Cameras().UpdateUnprojection();
    int32_t x = 0;
    int32_t y = 0;
    if (table_.Services().host != nullptr) {
        table_.Services().host->GetCursorPosition(x, y);
    }
    table_.PensAndMarks().StartPenStroke(x, y);
    return true;
}

void TableInput::ReleasePen() {
    if (table_.Services().host != nullptr) {
        table_.Services().host->PostEvent(quill::AppEventId::CursorMode, 0, 0, 0);
    }
    table_.PensAndMarks().SetPenMode(false);
}

// The line from the cue ball toward the aim point, cut where it leaves the bed.
void TableInput::DrawOverviewGuideLine() {
    if (!flags_.overviewKeyHeld || !table_.Turn().AimFollowsCamera() || !table_.Turn().IsControlEnabled()) {
        return;
    }
    const Vec3 cue = table_.CueBallPosition();
    const PlacementBounds bounds = table_.Picking().Bounds();
    const float dx = table_.Aim().Pose().aimPointX - cue.x;
    const float dy = table_.Aim().Pose().aimPointY - cue.y;
    // Returns the share of the step (dx, dy) at which one axis reaches its edge: positive steps go
    // to +bound, negative ones to -bound, and a zero step never limits.
    const auto fraction = [](float from, float delta, float bound) {
        if (delta > 0.0f) {
            return (bound - from) / delta;
        }
        if (delta < 0.0f) {
            return (-bound - from) / delta;
        }
        return 1.0f;
    };
    // The nearer edge wins. With cue x 0, dx 100 and half length 50, the x share is 0.5; with cue
    // y 10, dy -20 and half width 25, the y share is 1.75. So f = 0.5 and the line ends at (50,
    // 0). An f above 1 carries the line past the aim point.
    const float f = std::min(fraction(cue.x, dx, bounds.halfLength), fraction(cue.y, dy, bounds.halfWidth));
    LineList& line = table_.Trails().GuideLine(0);
    WidgetToolkit::CheckTreeAccess("TableInput::DrawOverviewGuideLine");
    line.Clear();
    line.AddPoint(cue, TableTrails::kGuideLineColour);
    line.AddPoint({cue.x + dx * f, cue.y + dy * f, 0.0f}, TableTrails::kGuideLineColour);
}

// --- polling ---

// The refusals of the Shift key (and, with fewer tests, of Space and 'V').
bool TableInput::RefusedLikeShift(bool testControl, bool testBallInHand) const {
    // Shift uses both optional tests, Space skips the control test, and 'V' skips the ball-in-hand
    // test.
    return table_.Cameras().IsCameraBusy() || table_.Cameras().GetCamera().Mode() == CameraController::kTopViewMode ||
           (testControl && !table_.Turn().IsControlEnabled()) || flags_.strokeKeyHeld || flags_.zoomKeyHeld ||
           flags_.cueViewKeyHeld || flags_.overviewKeyHeld || table_.IsShotRunning() || flags_.aimDragHeld ||
           (testBallInHand && table_.Picking().HeldBall() >= 0);
}

bool TableInput::PollKeyPresses(std::optional<uint32_t> pressedKey) {
    // With pressedKey given, only that key can count as down; with none, every key is polled.
    const auto down = [&](uint32_t key) {
        return (!pressedKey || *pressedKey == key) && IsKeyDown(static_cast<int>(key));
    };
    // While the zoom or cue view is held, a down left button starts mouse aiming before any key is
    // looked at.
    if (table_.Turn().IsActive() && (flags_.zoomKeyHeld || flags_.cueViewKeyHeld) && !flags_.mouseAimHeld &&
        IsKeyDown(Vk::LButton)) {
        return StartMouseAim();
    }
    if (down(Vk::Shift) && (keyMask_ & mask::kShift) != 0 && !RefusedLikeShift(true, true)) {
        return OnKey(Vk::Shift, true);
    }
    // In target mode with no target ball chosen, Ctrl cannot start a stroke.
    const bool targetMissing = table_.Aim().TargetMode() && table_.Aim().TargetBall() < 0;
    if (down(Vk::Control) && (keyMask_ & mask::kCtrl) != 0 && table_.Turn().IsControlEnabled() && !flags_.strokeKeyHeld &&
        !flags_.cueViewKeyHeld && !flags_.overviewKeyHeld && !table_.IsShotRunning() &&
        !flags_.zoomKeyHeld && !targetMissing) {
        return OnKey(Vk::Control, true);
    }
    if (down(Vk::Space) && (keyMask_ & mask::kSpace) != 0 && !RefusedLikeShift(false, true)) {
        return OnKey(Vk::Space, true);
    }
    // The pen has no keyMask bit and needs SideOption above zero, with no camera move, shot, key
    // mode, drag or held ball.
    if (down(kPenKey) && table_.Aim().SideOption() > 0 && !table_.Cameras().IsCameraBusy() && !table_.PensAndMarks().PenMode() &&
        !table_.IsShotRunning() && !flags_.strokeKeyHeld && !flags_.zoomKeyHeld && !flags_.cueViewKeyHeld &&
        !flags_.overviewKeyHeld && !flags_.aimDragHeld && table_.Picking().HeldBall() < 0) {
        return OnKey(kPenKey, true);
    }
    if (down(kCueViewKey) && (keyMask_ & mask::kCueView) != 0 && !RefusedLikeShift(true, false)) {
        return OnKey(kCueViewKey, true);
    }
    // 'T' and 'B' only record the press; the toggle happens on key-up when lastSpecialKey_ still
    // names them.
    for (const uint8_t key : {kTrailsKey, kBallsKey}) {
        if (down(key)) {
            lastSpecialKey_ = key;
            return true;
        }
    }
    return false;
}

bool TableInput::PollKeyReleases() {
    // The end of mouse aiming is checked first, and each poll releases at most one thing.
    if (flags_.mouseAimHeld && !IsKeyDown(Vk::LButton)) {
        EndMouseAim();
        return true;
    }
    // A mode that a mouse button started is released by that button, not by its key.
    struct Held {
        uint32_t key;
        bool held;
    };
    const Held keys[] = {
        {Vk::Shift, flags_.zoomKeyHeld && !flags_.rightButtonAsShift},
        {Vk::Control, flags_.strokeKeyHeld && !flags_.leftButtonAsCtrl},
        {kCueViewKey, flags_.cueViewKeyHeld},
        {Vk::Space, flags_.overviewKeyHeld},
        {kPenKey, table_.PensAndMarks().PenMode()},
    };
    // The first released key in this order is handled; any others wait for later polls.
    for (const Held& entry : keys) {
        if (entry.held && !IsKeyDown(static_cast<int>(entry.key))) {
            OnKey(entry.key, false);
            return true;
        }
    }
    return false;
}

void TableInput::ReleaseHeldKeys(bool focus) {
    // With focus true nothing is released; without it every held key mode is let go.
    if (focus) {
        return;
    }
    if (flags_.zoomKeyHeld) {
        OnKey(Vk::Shift, false);
    }
    if (flags_.strokeKeyHeld) {
        OnKey(Vk::Control, false);
    }
    if (flags_.overviewKeyHeld) {
        OnKey(Vk::Space, false);
    }
    if (table_.PensAndMarks().PenMode()) {
        OnKey(kPenKey, false);
    }
    if (flags_.cueViewKeyHeld) {
        OnKey(kCueViewKey, false);
    }
}

void TableInput::ReleaseHeldInput() {
    // The button flags are cleared before the release. ReleaseHeldKeys then finds the stroke and
    // zoom already released and does not release them again.
    if (flags_.leftButtonAsCtrl) {
        flags_.leftButtonAsCtrl = false;
        OnKey(Vk::Control, false);
    }
    if (flags_.rightButtonAsShift) {
        flags_.rightButtonAsShift = false;
        OnKey(Vk::Shift, false);
    }
    ReleaseHeldKeys(false);
    PlaceHeldBall();
    flags_.aimDragHeld = false;
    flags_.rightButtonZoom = false;
    EndMouseAim();
    // The cursor is decided last, after every flag is cleared, so the system cursor shows again.
    RefreshAimCursor();
}

bool TableInput::PollKeys() {
    WidgetToolkit::CheckTreeAccess("TableInput::PollKeys");
    // Nothing is polled outside an active turn, without a host, or while a text box has the focus.
    if (!table_.Turn().IsActive() || table_.Services().host == nullptr || table_.Services().host->IsTextInputFocused()) {
        return false;
    }
    // Presses count only while the app is active, and a handled press still returns false.
    // Releases are polled even when it is inactive, so keys let go outside the window still end
    // their modes.
    if (table_.Services().host->IsAppActive() && PollKeyPresses()) {
        return false;
    }
    return PollKeyReleases();
}

// --- window messages ---

bool TableInput::AnyTableModeActive() const {
    // HandleInput's result: true while any table mode or a held ball is active.
    return flags_.overviewKeyHeld || flags_.zoomKeyHeld || flags_.strokeKeyHeld || flags_.aimDragHeld ||
           flags_.rightButtonZoom || flags_.cueViewKeyHeld || table_.Picking().HeldBall() >= 0;
}

bool TableInput::HandleInput(uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    WidgetToolkit::CheckTreeAccess("TableInput::HandleInput");
    const int32_t x = platform::PointX(lParam);
    const int32_t y = platform::PointY(lParam);
    switch (message) {
        case Msg::KeyDown:
            // When the turn is not active, PollKeys does nothing, so the key messages drive
            // presses and releases instead.
            if (!table_.Turn().IsActive() && PollKeyPresses(static_cast<uint32_t>(wParam))) {
                return true;
            }
            break;
        case Msg::KeyUp:
        case Msg::SysKeyUp:
            if ((!table_.Turn().IsActive() && PollKeyReleases()) || OnKeyUpMessage(static_cast<uint32_t>(wParam))) {
                return true;
            }
            break;
        case Msg::Char:
            if (OnCharMessage(static_cast<uint32_t>(wParam))) {
                return true;
            }
            break;
        case Msg::MouseMove:
            // The raw lParam is passed on, and MoveHeldBall splits it itself.
            MoveHeldBall(static_cast<uint32_t>(wParam), static_cast<uint32_t>(lParam));
            break;
        case Msg::LButtonDown:
            if (OnLeftButtonDown(x, y)) {
                return true;
            }
            break;
        case Msg::LButtonUp:
            OnLeftButtonUp();
            break;
        case Msg::RButtonDown:
            if (OnRightButtonDown()) {
                return true;
            }
            break;
        case Msg::RButtonUp:
            OnRightButtonUp();
            break;
        case Msg::MouseWheel:
            if (table_.Cameras().GetCamera().Mode() != CameraController::kTopViewMode && (keyMask_ & mask::kZoom) != 0) {
                // Each wheel message moves the zoom by a fixed 20, in the wheel's direction,
                // however far the wheel turned. There is no zoom in the top view or without the
                // kZoom bit.
                const int32_t step = platform::WheelDelta(wParam) >= 0 ? 20 : -20;
                table_.CameraEvents().Events().Post(TableEventId::ZoomCamera, static_cast<uint32_t>(step), 0, 0);
            }
            break;
        default:
            break;
    }
    // Any message that was not consumed reports whether a table mode is still active.
    return AnyTableModeActive();
}

bool TableInput::OnKeyUpMessage(uint32_t key) {
    switch (key) {
        case Vk::Control:
            // The Ctrl key-up returns true only when neither the zoom nor the cue view is held; it
            // shows the system cursor only when nothing else keeps it hidden.
            if (!flags_.zoomKeyHeld && !flags_.cueViewKeyHeld) {
                // A mode a button holds (its stroke, the aim drag, the zoom) keeps the cursor until its release.
                const bool buttonHolds = flags_.leftButtonAsCtrl || flags_.aimDragHeld || flags_.rightButtonZoom;
                if (!flags_.overviewKeyHeld && !buttonHolds) {
                    table_.Aim().SetAimCursor(true, true, 0);
                }
                return true;
            }
            break;
        case kBallsKey:
            if (lastSpecialKey_ == kBallsKey) {
                // 'B' flips the alternate display only when its own press was the last one
                // recorded.
                altDisplay_ = !altDisplay_;
            }
            break;
        case kTrailsKey:
            if (lastSpecialKey_ == kTrailsKey) {
                table_.Trails().ToggleAllTrails();
            }
            break;
        case kUndoKey:
            // Puts the balls back where the last shot started.
            if ((table_.Records().GetShotRecord().valid & ShotRecord::kValidFilled) != 0 && table_.State() == 5) {
                table_.ResetBallsFromShotRecord();
                if (table_.Cameras().GetCamera().Mode() != CameraController::kTopViewMode) {
                    table_.Cameras().GetCamera().Stop();
                    table_.Cameras().GetCamera().SetApplyAtEnd(true);
                    // Outside the top view the camera stops and moves behind the cue ball.
                    table_.Cameras().MoveCameraBehindCueBall(300.0f, 0.5f, false, false);
                }
                table_.Turn().SetControlEnabled(true);
            }
            break;
        default:
            // Any other released key clears the recorded press, so a later release of 'B' or 'T'
            // does nothing.
            lastSpecialKey_ = 0;
            break;
    }
    return false;
}

bool TableInput::OnCharMessage(uint32_t character) {
    constexpr uint32_t kTab = 9;
    constexpr uint32_t kEscape = 27;
    // Escape with SideOption above zero sets it to 0 and posts CursorMode 0.
    if (character == kEscape && table_.Aim().SideOption() > 0) {
        table_.Aim().SetSideOption(0);
        if (table_.Services().host != nullptr) {
            table_.Services().host->PostEvent(quill::AppEventId::CursorMode, 0, 0, 0);
        }
        return true;
    }
    // Tab switches views only when the camera is idle, no drag is held and the mask allows the top
    // view.
    if (character != kTab || table_.Cameras().IsCameraBusy() || flags_.aimDragHeld || flags_.rightButtonZoom ||
        (keyMask_ & mask::kTopView) == 0) {
        return false;
    }
    const uint32_t mode = table_.Cameras().GetCamera().Mode();
    if (mode == CameraController::kAimingMode) {
        table_.Cameras().GetCamera().SetMode(CameraController::kTopViewMode);
        const CameraRef top = table_.Cameras().GetCamera().CurrentCameraRef();
        // The top view looks straight down from 18 table units over the origin.
        LockedSetYawDegrees(top, 90.0f);
        LockedSetPitchDegrees(top, 90.0f);
        LockedSetDistance(top, table_.TableUnit() * 18.0f);
        LockedMoveTargetTo(top, Vec3{});
    } else if (mode == CameraController::kTopViewMode) {
        table_.Cameras().GetCamera().SetMode(CameraController::kAimingMode);
        // Back in the aiming view, a short move runs only when either camera option flag is set.
        if (table_.Cameras().Options().cameraFlagA || table_.Cameras().Options().cameraFlagB) {
            table_.Cameras().GetCamera().SetApplyAtEnd(true);
            table_.Cameras().MoveCamera(0.1f, kKeep, kKeep, false);
        }
    }
    table_.Cameras().GetCamera().ApplyMode();
    // The refocus on the cue ball is requested by PlaceHeldBall when a ball was put down in the
    // top view.
    if (table_.Cameras().GetCamera().Mode() == CameraController::kAimingMode && table_.Cameras().RefocusOnTopViewExit()) {
        table_.Cameras().FocusCameraOnCueBall();
    }
    // Returns false even after switching views.
    return false;
}

bool TableInput::OnLeftButtonDown(int32_t x, int32_t y) {
    // With no mode held, a pocket call is tried first, then picking a ball to hold.
    if (!flags_.zoomKeyHeld && !flags_.aimDragHeld && !flags_.overviewKeyHeld && !flags_.strokeKeyHeld &&
        !flags_.cueViewKeyHeld) {
        table_.Cameras().UpdateUnprojection();
        if ((keyMask_ & mask::kCallPocket) != 0 && table_.Turn().AimFollowsCamera() && table_.Aim().TargetMode() &&
            table_.Equipment().GameMode() == type::kEightBall) {
            const int32_t pocket = table_.Picking().PickPocketAt(x, y);
            // A pick of 0 or less means no pocket was hit.
            if (pocket > 0) {
                if (table_.Services().sound != nullptr) {
                    table_.Services().sound->PlaySound(GameTable::kPocketCallSound, 1.0f);
                }
                table_.Aim().CallPocket(static_cast<int8_t>(pocket));
                // AimFollowsCamera was checked true above, so this path always enables control.
                table_.Turn().SetControlEnabled(table_.Turn().AimFollowsCamera());
                if (table_.Services().host != nullptr) {
                    table_.Services().host->PostEvent(quill::AppEventId::PocketCalled, static_cast<uint32_t>(pocket), 0, 0);
                }
                return false;
            }
        }
        // A ball may be picked with a placement area, in state 5, or in state 4 while placing is
        // enabled and no shot runs; state 6 never allows it.
        const bool mayPlace =
            table_.Picking().PlacementArea() > 0 || table_.State() == 5 || (table_.State() == 4 && !table_.IsShotRunning() && placingEnabled_);
        if ((keyMask_ & mask::kPlaceBall) != 0 && table_.State() != 6 && mayPlace) {
            const int32_t ball = table_.Picking().PickBallAt(x, y);
            if (ball >= 0) {
                table_.Picking().SetHeldBall(ball);
                return false;
            }
        }
    }
    if (table_.Cameras().GetCamera().Mode() == CameraController::kTopViewMode) {
        return false;
    }
    // Looking down the cue needs the zoom with kShiftLook or the cue view with kCueViewLook.
    const bool lookDown = (flags_.zoomKeyHeld && (keyMask_ & mask::kShiftLook) != 0) ||
                          (flags_.cueViewKeyHeld && (keyMask_ & mask::kCueViewLook) != 0);
    if (lookDown && !flags_.leftButtonAsCtrl) {
        StartMouseAim();
        return false;
    }
    if (flags_.strokeKeyHeld || flags_.zoomKeyHeld || flags_.cueViewKeyHeld) {
        return false;
    }
    if (flags_.overviewKeyHeld) {
        // During the overview the click is consumed and starts nothing.
        return true;
    }
    if ((keyMask_ & mask::kLeftButton) == 0) {
        return false;
    }
    const bool targetChosen = !table_.Aim().TargetMode() || table_.Aim().TargetBall() != -1;
    // With button shortcuts, a left press stands for Ctrl and begins a stroke. Otherwise, or when
    // the stroke is not allowed, the press begins an aim drag.
    if (buttonShortcuts_ && !flags_.rightButtonAsShift && table_.Turn().IsControlEnabled() && !table_.IsShotRunning() && targetChosen) {
        flags_.leftButtonAsCtrl = true;
        OnKey(Vk::Control, true);
    } else {
        table_.Aim().SetAimCursor(false, false, kDragCursor);
        flags_.aimDragHeld = true;
        ForgetEarlierMotion();
    }
    return false;
}

void TableInput::OnLeftButtonUp() {
    if (flags_.leftButtonAsCtrl) {
        // Ctrl is released only while the aim follows the camera. Either way the early return
        // skips placing the ball and restoring the cursor.
        if (table_.Turn().AimFollowsCamera()) {
            flags_.leftButtonAsCtrl = false;
            OnKey(Vk::Control, false);
        }
        return;
    }
    PlaceHeldBall();
    if (flags_.aimDragHeld) {
        flags_.aimDragHeld = false;
        if (table_.Services().host != nullptr) {
            // The end of an aim drag is posted as user activity.
            table_.Services().host->PostEvent(quill::AppEventId::UserActivity, 0, 0, 0);
        }
    }
    if (flags_.mouseAimHeld) {
        EndMouseAim();
    }
    GiveBackCursorUnlessHeld();
}

void TableInput::PlaceHeldBall() {
    if (table_.Picking().HeldBall() < 0) {
        return;
    }
    // The report record is synced before BallPlaced carries the ball's index out.
    table_.Records().SyncReportRecord();
    if (table_.Services().host != nullptr) {
        table_.Services().host->PostEvent(quill::AppEventId::BallPlaced, static_cast<uint32_t>(table_.Picking().HeldBall()), 0, 0);
    }
    const bool topView = table_.Cameras().GetCamera().Mode() == CameraController::kTopViewMode;
    // Outside the top view, with no shot running, the camera makes a short move. In the top view
    // the refocus waits for the switch back to aiming, and during a running shot the camera is
    // left alone.
    if (!table_.IsShotRunning() && !topView) {
        table_.Cameras().GetCamera().SetApplyAtEnd(true);
        table_.Cameras().MoveCamera(0.5f, kKeep, kKeep, false);
    } else if (topView) {
        table_.Cameras().SetRefocusOnTopViewExit(true);
    }
    // The ball is let go last, after the event has read its index.
    table_.Picking().SetHeldBall(-1);
}

bool TableInput::OnRightButtonDown() {
    // While the zoom is held, the right button starts nothing.
    if (flags_.zoomKeyHeld) {
        return false;
    }
    if (flags_.overviewKeyHeld) {
        return true;
    }
    if (flags_.strokeKeyHeld || flags_.cueViewKeyHeld ||
        table_.Cameras().GetCamera().Mode() == CameraController::kTopViewMode) {
        return false;
    }
    // With button shortcuts and no other drag, held ball or camera move, the right button stands
    // for Shift and opens the zoom view.
    if (buttonShortcuts_ && !flags_.leftButtonAsCtrl && table_.Turn().IsControlEnabled() && !table_.IsShotRunning() && !flags_.aimDragHeld &&
        table_.Picking().HeldBall() < 0 && !table_.Cameras().IsCameraBusy()) {
        flags_.rightButtonAsShift = true;
        OnKey(Vk::Shift, true);
        return false;
    }
    // Otherwise the right button drags the zoom when the mask allows it.
    if ((keyMask_ & mask::kZoom) != 0) {
        flags_.rightButtonZoom = true;
        ForgetEarlierMotion();
        table_.Aim().SetAimCursor(false, false, kZoomCursor);
    }
    return false;
}

void TableInput::OnRightButtonUp() {
    if (flags_.rightButtonAsShift) {
        // Shift is released only while the zoom is still held, and the flag stays set otherwise.
        if (flags_.zoomKeyHeld) {
            flags_.rightButtonAsShift = false;
            OnKey(Vk::Shift, false);
        }
        return;
    }
    flags_.rightButtonZoom = false;
    GiveBackCursorUnlessHeld();
}

// --- the mouse ---

void TableInput::MoveHeldBall(uint32_t /*flags*/, uint32_t packedCursor) {
    // Client coordinates, both halves signed.
    const auto x = static_cast<int16_t>(packedCursor & 0xFFFF);
    // Both halves are taken as signed 16-bit values: 0xFFF6000A gives x 10 and y -10.
    const auto y = static_cast<int16_t>(packedCursor >> 16);
    if (table_.PensAndMarks().PenMode()) {
        table_.PensAndMarks().AddPenPoint(table_.PensAndMarks().PenSlot(), x, y);
    }
    // When no held ball was dragged, the pose is marked unchanged.
    if (!table_.Picking().DragHeldBall(x, y)) {
        table_.Aim().Pose().changed = false;
    }
}

bool TableInput::StartMouseAim() {
    if (table_.Cameras().GetCamera().Mode() == CameraController::kTopViewMode || flags_.leftButtonAsCtrl) {
        return false;
    }
    // These literals are the same bits as mask::kShiftLook and mask::kCueViewLook.
    const bool zoomAim = flags_.zoomKeyHeld && (keyMask_ & 0x10) != 0;
    const bool cueViewAim = flags_.cueViewKeyHeld && (keyMask_ & 0x80) != 0;
    if (!zoomAim && !cueViewAim) {
        return false;
    }
    flags_.mouseAimHeld = true;
    ForgetEarlierMotion();
    // The cue view only sets the flag, and its camera stays put.
    if (!flags_.zoomKeyHeld) {
        return true;
    }
    const float pitch = table_.Aim().Pose().elevation + 1.3f;
    // An idle camera saves its view before lowering the pitch to just above the cue. A moving
    // camera has its move retargeted instead, with no new save, so EndMouseAim returns to the
    // pitch of an earlier save.
    if (!table_.Cameras().GetCamera().IsMoving()) {
        table_.Cameras().GetCamera().SaveView();
        table_.Cameras().GetCamera().SetTarget(kKeep, pitch, kKeep, kKeep);
        table_.Cameras().GetCamera().StartMove(40, 0);
    } else {
        table_.Cameras().GetCamera().Retarget(kKeep, pitch, kKeep, kKeep);
    }
    return true;
}

bool TableInput::EndMouseAim() {
    // Returns false when mouse aiming was not on, and also for the cue view, where only the flag
    // changes.
    if (!flags_.mouseAimHeld) {
        return false;
    }
    flags_.mouseAimHeld = false;
    if (flags_.zoomKeyHeld) {
        table_.Cameras().GetCamera().SetTarget(kKeep, table_.Cameras().GetCamera().Saved().pitch, kKeep, kKeep);
        table_.Cameras().GetCamera().StartMove(40, 0);
        return true;
    }
    if (flags_.cueViewKeyHeld) {
        return false;
    }
    // With neither view held, the system cursor is shown again.
    table_.Aim().SetAimCursor(true, true, 0);
    return true;
}

}  // namespace kestrovan
