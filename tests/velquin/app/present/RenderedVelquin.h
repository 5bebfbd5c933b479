#pragma once
// Velquin started headless with the real fonts, and what its main window looks like:
// the whole window rendered, where a control sits in that picture, and whether the
// picture shows a control's state (a check mark, grey text, a bitmap's colour).
//
// Renders kept for a person to look at go to fenlo_test::ImagePath(name) (the build tree's test-images/).

#include <gtest/gtest.h>

#include <string>

#include "velquin/support/PictureFixture.h"
#include "velquin/support/VelquinFixture.h"
#include "win32/Canvas.h"

namespace velquin_present {

class RenderedVelquin : public PictureFixture<VelquinFixture> {
protected:
    // The main window at its natural size, as the presenter draws a frame.
    win32::Canvas Render() const;
    // Saves the render as a test artefact; the test fails if it cannot.
    static void Keep(const win32::Canvas& canvas, const std::string& name);

    // A user's click on the Connect page's "Connect".
    void ClickConnect();
};

// --- What a render shows -----------------------------------------------------------------
// The 13-pixel box of a check box, vertically centred at the control's left.
RECT CheckBoxSquare(const RECT& control);
// Whether the check box's square holds a mark.
bool ShowsCheckMark(const win32::Canvas& canvas, const RECT& control);
// Text inside the control (less its 2-pixel border) in the enabled colour and none in
// the disabled one (true), the other way round (false); anything else fails the test.
::testing::AssertionResult ShowsTextEnabled(const win32::Canvas& canvas, const RECT& control, COLORREF enabledInk,
                                            bool enabled);

}  // namespace velquin_present
