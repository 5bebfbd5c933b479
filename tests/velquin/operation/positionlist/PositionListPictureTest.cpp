// The Position List page as it looks: the table's number column in its own colours,
// the values black on white.

#include "PositionListFixture.h"
#include "velquin/support/PictureFixture.h"

#include "TestImages.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "win32/Canvas.h"

namespace positionlist_test {
namespace {

class PositionListPicture : public PictureFixture<PositionListFixture> {
protected:
    // A cell's rectangle in a render of the main window, less the grid lines.
    RECT CellInRender(int row, int column) const {
        RECT cell{};
        // LVM_GETSUBITEMRECT takes its input from the rectangle itself: the column in top and the
        // kind of rectangle in left.
        cell.top = column;
        cell.left = LVIR_BOUNDS;
        ::SendMessage(List(), LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
        // For column 0 the bounds cover the whole row, so the right edge comes from the column
        // width. Without this the number cell would take in the value cells too.
        if (column == 0) cell.right = cell.left + static_cast<int>(::SendMessage(List(), LVM_GETCOLUMNWIDTH, 0, 0));
        ::MapWindowPoints(List(), nullptr, reinterpret_cast<POINT*>(&cell), 2);
        cell = InRender(cell);
        ::InflateRect(&cell, -1, -1);
        return cell;
    }
};

TEST_F(PositionListPicture, TheNumberColumnHasItsOwnColours) {
    Load("1.5 -2.25 3 4\n10 20 30 40\n");
    ::SendMessage(List(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), [] {
        // Static because the lambda returns its address, which must outlive the call. The zero
        // state under the selected mask deselects every row (index -1), so that no highlight
        // colour replaces the colours counted below.
        static LVITEM none{};
        none.stateMask = LVIS_SELECTED;
        return reinterpret_cast<LPARAM>(&none);
    }());
    const win32::Canvas canvas = present::RenderWindow(MainWindow());
    EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath("position-list-page.png")));
    const COLORREF numberInk = RGB(0, 0, 192);
    for (int row : {0, 1}) {
        const RECT number = CellInRender(row, 0);
        EXPECT_GT(win32::CountPixels(canvas, number, numberInk), 5) << "row " << row;
        EXPECT_GT(win32::CountPixels(canvas, number, GetSysColor(COLOR_BTNFACE)), 20) << "row " << row;
        const RECT value = CellInRender(row, 1);
        EXPECT_GT(win32::CountPixels(canvas, value, RGB(0, 0, 0)), 5) << "row " << row;
        EXPECT_GT(win32::CountPixels(canvas, value, RGB(255, 255, 255)), 20) << "row " << row;
        // None of the number column's ink may appear here, which shows that its colour does not
        // carry over to the next column.
        EXPECT_EQ(win32::CountPixels(canvas, value, numberInk), 0) << "row " << row;
    }
}

}  // namespace
}  // namespace positionlist_test
