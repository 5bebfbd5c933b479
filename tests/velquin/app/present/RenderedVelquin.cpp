/*
 * Draws the main window into a canvas and judges a control's state by counting pixels of exact
 * system colours inside its rectangle, which must be in the canvas's own coordinates.
 */
#include "RenderedVelquin.h"

#include "present/Png.h"
#include "present/Renderer.h"
#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/app/PageObjects.h"
#include "win32/TestDriver.h"
#include "TestImages.h"

namespace velquin_present {

win32::Canvas RenderedVelquin::Render() const { return present::RenderWindow(MainWindow()); }

void RenderedVelquin::Keep(const win32::Canvas& canvas, const std::string& name) {
    // A failed save is recorded without leaving the function, so the test's later checks still
    // run.
    EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath(name))) << name;
}

void RenderedVelquin::ClickConnect() {
    win32test::Click(PageControl(ConnectPage, IDC_CONNECT_BOX));
    win32test::Pump();
}

RECT CheckBoxSquare(const RECT& control) {
    // Half the spare height goes above the box: a control from 100 to 121 has 8 spare, so the box
    // spans 104 to 117.
    const int top = control.top + (control.bottom - control.top - 13) / 2;
    return RECT{control.left, top, control.left + 13, top + 13};
}

bool ShowsCheckMark(const win32::Canvas& canvas, const RECT& control) {
    // The mark is ink inside the white square; the square's frame never is.
    return win32::CountPixels(canvas, CheckBoxSquare(control), GetSysColor(COLOR_BTNTEXT)) > 5;
}

::testing::AssertionResult ShowsTextEnabled(const win32::Canvas& canvas, const RECT& control, COLORREF enabledInk,
                                            bool enabled) {
    RECT inside = control;
    InflateRect(&inside, -2, -2);
    const int normal = win32::CountPixels(canvas, inside, enabledInk);
    const int grey = win32::CountPixels(canvas, inside, GetSysColor(COLOR_GRAYTEXT));
    // Six pixels of one ink and none of the other are needed, so blank or mixed text matches
    // neither state, nor can an enabledInk equal to the grey.
    const bool showsEnabled = normal > 5 && grey == 0;
    const bool showsDisabled = grey > 5 && normal == 0;
    if (enabled ? showsEnabled : showsDisabled) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << (enabled ? "enabled" : "disabled") << " text, found "
                                         << normal << " normal and " << grey << " grey pixels";
}

}  // namespace velquin_present
