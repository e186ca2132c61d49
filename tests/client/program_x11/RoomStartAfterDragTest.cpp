// The room's master moves the strike point as a player does: 'V' held, the left button dragged over the table
// and let go, then 'V' let go. A single click on the drawn Start then starts the game: the stand-in server
// receives GameStartRequest, and no invitation window opens, neither on the screen nor as InvitableUsersRequest.
// The Invite button then still opens its window. In a window and full screen (the 1024 x 768 picture scaled onto
// a larger display), bare or under a window manager. The screens: <mode>.png, <mode>_at_rest.png,
// <mode>_cue_view.png, <mode>_dragged.png, <mode>_started.png, <mode>_invite.png.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "QuillLib/net/MessageId.h"
#include "tests/client/program_x11/FullScreenUnderX.h"
#include "tests/client/program_x11/UnderWindowManager.h"

namespace kv::test {
namespace {

using namespace std::chrono_literals;
using full_screen::FullScreenUnderX;

// The picture's places: the table's cloth left of the cue ball, where the drag starts; the start panel
// (240 x 56 at (w - 370, h - 80)) with seat 1 at its left end and Start (112 x 55) right of it; the Invite button
// (78 x 25 at (w - 90, h - 24)); the invitation window (343 x 259) in the middle.
constexpr int kDragX = 412, kDragY = 384;
constexpr int kInviteWidth = 343, kInviteHeight = 259;

class RoomStart : public FullScreenUnderX {
protected:
    // The table's view, which 'V' brings down to the cue and its release takes back, without the top bar's
    // ticking clock, the side panels and the chat.
    static XWindowGeometry TableView(const Picture& picture) { return picture.Area(100, 60, 600, 400); }

    static int Changed(const Screenshot& from, const Screenshot& to, const XWindowGeometry& r) {
        return DifferingPixels(from, to, r.x, r.y, r.x + r.width, r.y + r.height);
    }
    // The invitation window in the middle of the picture, its title bar over it.
    static bool InviteShown(const Screenshot& shot, const Picture& picture) {
        return DialogShown(shot, picture, kInviteWidth, kInviteHeight);
    }

    // Seat 1 of the start panel taken, which lets the master start.
    void TakeSeat(const Picture& picture) {
        ASSERT_TRUE(ClickUntilServerHears(picture.X(picture.width - 370 + 18), picture.Y(picture.height - 80 + 26),
                                          server(), quill::MessageId::RoomSlotRequest))
            << "the seat's clicks asked the server for no seat";
    }

    // 'V' held over the table until the view comes down to the cue (the table refuses the key while its camera
    // still glides, which a loaded machine may take seconds to end: the key is pressed again), then the left
    // button pressed, dragged and let go, and 'V' let go.
    void DragTheStrikePoint(const Picture& picture, const std::string& name) {
        x.MovePointer(picture.X(kDragX), picture.Y(kDragY));
        const XWindowGeometry view = TableView(picture);
        const Screenshot rest = CaptureAtRest(folder() / (name + "_at_rest.png"), {view});
        const auto cueView = [&](const Screenshot& shot) {
            return Changed(rest, shot, view) > view.width * view.height / 10;
        };
        bool down = false;
        for (int attempt = 0; attempt < 6 && !down; ++attempt) {
            x.Key("v", true);
            down = cueView(WaitForScreen(folder() / (name + "_cue_view.png"), cueView));
            if (!down) {
                x.Key("v", false);
            }
        }
        ASSERT_TRUE(down) << "'V' brought the view to no cue: see " << name << "_at_rest.png and " << name
                          << "_cue_view.png";
        x.Button(1, true);
        x.MovePointerInSteps(10, 6, 4, 30);
        std::this_thread::sleep_for(300ms);
        x.Button(1, false);
        std::this_thread::sleep_for(300ms);
        x.Key("v", false);
        std::this_thread::sleep_for(1s);
        Capture(folder() / (name + "_dragged.png"));
    }

    // The road in the mode, from the waiting room joined in a window (and switched to full screen with Alt+Enter).
    void StartAfterTheStrikePointsDrag(Mode mode) {
        const std::string name = mode == Mode::Full ? "full_screen" : "window";
        JoinScriptedRoom(InAWindow());
        ASSERT_FALSE(HasFailure());
        if (mode == Mode::Full) {
            AltEnter();
            ASSERT_TRUE(WaitForMode(Mode::Full)) << "Alt+Enter showed no full screen";
        }
        const Picture picture = PictureIn(mode);
        // The picture drawn in the mode before the player goes on.
        ASSERT_TRUE(TitleButtonShows(ScreenAtRest(picture, name), picture)) << "see " << name << ".png";
        TakeSeat(picture);
        ASSERT_FALSE(HasFailure());
        DragTheStrikePoint(picture, name);
        ASSERT_FALSE(HasFailure());

        // One click on Start, as the player gives it.
        Click(picture.X(picture.width - 370 + 240 + 56), picture.Y(picture.height - 80 + 25));
        EXPECT_TRUE(WaitForServer(server(), quill::MessageId::GameStartRequest))
            << "the click on Start after the strike point's drag started no game: see " << name << "_dragged.png";
        std::this_thread::sleep_for(2s);
        const Screenshot started = Capture(folder() / (name + "_started.png"));
        EXPECT_EQ(server().CountReceived(quill::MessageId::InvitableUsersRequest), 0u)
            << "the click on Start asked for the invitation list";
        EXPECT_FALSE(InviteShown(started, picture))
            << "the click on Start opened the invitation window: see " << name << "_started.png";

        // The Invite button opens its window.
        Click(picture.X(picture.width - 90 + 39), picture.Y(picture.height - 24 + 12));
        EXPECT_TRUE(WaitForServer(server(), quill::MessageId::InvitableUsersRequest))
            << "the Invite button asked for no list: see " << name << "_started.png";
        const Screenshot invite = WaitForScreen(folder() / (name + "_invite.png"),
                                                [&](const Screenshot& shot) { return InviteShown(shot, picture); });
        EXPECT_TRUE(InviteShown(invite, picture))
            << "the Invite button showed no window: see " << name << "_invite.png";
        EXPECT_TRUE(Alive(name));
        CloseIfRunning();
    }
};

using RoomStartManaged = UnderWindowManager<RoomStart>;

TEST_F(RoomStart, InAWindowAfterTheStrikePointsDragStartStartsTheGame) {
    StartAfterTheStrikePointsDrag(Mode::Window);
}
TEST_F(RoomStart, FullScreenAfterTheStrikePointsDragStartStartsTheGame) {
    StartAfterTheStrikePointsDrag(Mode::Full);
}
TEST_F(RoomStartManaged, InAWindowAfterTheStrikePointsDragStartStartsTheGame) {
    StartAfterTheStrikePointsDrag(Mode::Window);
}
TEST_F(RoomStartManaged, FullScreenAfterTheStrikePointsDragStartStartsTheGame) {
    StartAfterTheStrikePointsDrag(Mode::Full);
}

}  // namespace
}  // namespace kv::test
