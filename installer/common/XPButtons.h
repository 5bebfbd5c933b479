#pragma once
// Graphical buttons drawn as themed Windows buttons with a picture and a caption: hot
// tracking, pressed, defaulted and disabled looks, and the same layout with visual
// styles off. AttachXPButton subclasses the button (styles on: it paints in its own
// WM_PAINT) or its parent window (styles off: the parent's WM_DRAWITEM); the
// subclass procedures undo themselves on WM_DESTROY.
//
// Window properties on the button: "XPButton" (the control, not owned), "XPIsHot"
// (1 while hovered), "XPAlignment" (0 picture left, 1 right, other above the caption),
// "XPBeforeStyle" (the replaced procedure); on the parent (styles off) "XPBeforeStyle"
// and "XPOwnerDraw01", "XPOwnerDraw02" ... naming the attached buttons.

#include "forms/Forward.h"
#include "win32/Types.h"

namespace installer {

// What the wizard tells the painter: a click in progress keeps the enabled look, the
// style WIZARD3 draws disabled pictures in grey, and the hover flags of its picture
// buttons (the one recorded last keeps its picture unbrightened while hovered).
struct XPButtonWizardState {
    bool SuppressDisabledLook = false;
    bool Wizard3Style = false;
    bool PictureButtonHovered = false;  // the hover flag of the picture button recorded last
};
extern XPButtonWizardState XPButtonWizard;

// A graphical command button (Style 1) gets the look; anything else is left alone.
void AttachXPButton(forms::Control& control, int alignment);

// Visual styles are on and the common controls are version 6 or later.
bool ThemesUsable();

// Paints the button; themed is -1 from the button's own procedure, 0 from the parent's.
void PaintXPButton(HWND button, int themed);

// An icon whose mask-colour pixels are transparent (the others keep their colour).
HICON MakeMaskedIcon(HDC dc, HBITMAP bitmap, int width, int height, COLORREF mask);

// The subclass procedures (installed by AttachXPButton).
LRESULT CALLBACK XPButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK XPParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace installer
