// The system cursor on the offline table, as the X server shows it: a drag of the view (the left button) or a zoom
// (the right) hides it, and a click of the other button in the middle of the drag leaves it hidden, the rest of
// the drag still moving the view; the drag's own button let go shows it again. The screens: the case's folder.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/x11/ProgramUnderX.h"

namespace kv::test {
namespace {

using namespace std::chrono_literals;

// How long the program may take to act on a button on a loaded machine.
constexpr auto kCursorLimit = 20s;

class TableCursor : public ProgramUnderX {
protected:
    // The table below the top bar, right of the chalk slot.
    static XWindowGeometry TableArea(const XWindowGeometry& area) {
        return {area.x + 70, area.y + 40, area.width - 70, area.height - 40};
    }
    static bool ViewMoved(const Screenshot& from, const Screenshot& to, const XWindowGeometry& table) {
        return DifferingPixels(from, to, table.x, table.y, table.x + table.width, table.y + table.height) >
               table.width * table.height / 20;
    }

    // The drag button pressed and dragged by (dx, dy) in steps, the other button clicked, the drag taken on (the
    // view moves once more: the program has taken the click before it), and the drag's button let go.
    void DragWithAClickInItsMiddle(const XWindowGeometry& area, unsigned drag, unsigned click, int dx, int dy,
                                   const std::string& name) {
        const XWindowGeometry table = TableArea(area);
        x.Button(drag, true);
        ASSERT_TRUE(x.WaitForCursor(false, kCursorLimit)) << name << ": the press hid no cursor";
        x.MovePointerInSteps(6, dx, dy, 30);
        x.Button(click, true);
        x.Button(click, false);
        WaitForInputRead();
        const Screenshot clicked = CaptureAtRest(folder() / (name + "_clicked.png"), {table});
        x.MovePointerInSteps(6, dx, dy, 30);
        const Screenshot dragged = WaitForScreenAtRest(folder() / (name + "_dragged.png"), {table},
                                                       [&](const Screenshot& shot) { return ViewMoved(clicked, shot, table); });
        ASSERT_TRUE(ViewMoved(clicked, dragged, table))
            << name << ": the drag moved no view after the click: see " << name << "_clicked.png and " << name
            << "_dragged.png";
        EXPECT_EQ(x.CursorShown(), false) << name << ": the click showed the cursor in the middle of the drag";
        x.Button(drag, false);
        EXPECT_TRUE(x.WaitForCursor(true, kCursorLimit)) << name << ": the drag's release showed no cursor";
    }
};

// A left drag (the view turns) with a right click in its middle, then a right drag (the zoom) with a left click.
TEST_F(TableCursor, AClickOfTheOtherButtonLeavesTheDragsCursorHidden) {
    const XWindowGeometry area = OfflineTable();
    ASSERT_FALSE(HasFailure());
    x.MovePointer(area.x + area.width / 2 - 250, area.y + area.height / 2);
    WaitForAimingView(folder() / "table.png", area);
    ASSERT_TRUE(x.CursorShown().has_value()) << "the display has no XFixes";
    ASSERT_TRUE(x.WaitForCursor(true, kCursorLimit)) << "no cursor shows over the table";

    DragWithAClickInItsMiddle(area, 1, 3, 8, 0, "left_drag");
    ASSERT_FALSE(HasFailure());
    DragWithAClickInItsMiddle(area, 3, 1, 0, 8, "right_drag");
    EXPECT_EQ(CloseAndWait(30s), 0) << ReadFile(folder() / "program.out");
}

}  // namespace
}  // namespace kv::test
