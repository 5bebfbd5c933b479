// Push buttons (and push-like check boxes), check boxes, radio buttons, group boxes
// and owner-drawn buttons.

#include "ControlPainters.h"
#include "win32/Inspect.h"

namespace present {

namespace {

constexpr int kCheckSize = 13;
constexpr int kCheckGap = 4;  // between the box and its text

// BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask for all three. With neither
// bit set the caller's fallback applies: centred for push buttons, left for check boxes.
UINT Alignment(DWORD style, UINT fallback) {
    switch (style & BS_CENTER) {
        case BS_LEFT: return DT_LEFT;
        case BS_RIGHT: return DT_RIGHT;
        case BS_CENTER: return DT_CENTER;
        default: return fallback;
    }
}

// DT_VCENTER works only with DT_SINGLELINE, so wrapped text starts at the top of its area;
// PaintCheck moves that top itself.
UINT LineFormat(DWORD style) { return (style & BS_MULTILINE) ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER); }

// The caption: text, or the button's bitmap or icon (BS_BITMAP, BS_ICON).
void DrawCaption(const PaintContext& pc, RECT area, UINT align, COLORREF color) {
    // With both style bits set, the icon is the one asked for.
    const UINT imageType = (pc.style & BS_ICON) ? IMAGE_ICON : IMAGE_BITMAP;
    HANDLE image = (pc.style & (BS_BITMAP | BS_ICON))
                       ? reinterpret_cast<HANDLE>(SendMessage(pc.hwnd, BM_GETIMAGE, imageType, 0))
                       : nullptr;
    // An image is centred in the area whatever align says. A button with an image style but no
    // image set falls through to its text.
    if (image) {
        const SIZE size = ImageSize(image, imageType);
        DrawImage(pc.dc, image, imageType, (area.left + area.right - size.cx) / 2,
                  (area.top + area.bottom - size.cy) / 2);
        return;
    }
    DrawLabel(pc.dc, TextOf(pc.hwnd), area, align | LineFormat(pc.style), pc.enabled, color);
}

// The elevation shield at the left of the area, four quarters in blue and yellow;
// the area then starts after it.
void DrawShield(HDC dc, RECT& area) {
    constexpr int kWidth = 12, kHeight = 14;
    const int left = area.left + 2;
    // In an area from 4 to 22 the shield's top is (4 + 22 - 14) / 2 = 6. At the end area.left has
    // moved on by 2 + 12 + 2 = 16, so the caption is centred in what remains.
    const int top = (area.top + area.bottom - kHeight) / 2;
    const COLORREF blue = RGB(0, 84, 166), yellow = RGB(255, 200, 0);
    FillSolid(dc, RECT{left, top, left + kWidth / 2, top + kHeight / 2}, blue);
    FillSolid(dc, RECT{left + kWidth / 2, top, left + kWidth, top + kHeight / 2}, yellow);
    FillSolid(dc, RECT{left, top + kHeight / 2, left + kWidth / 2, top + kHeight}, yellow);
    FillSolid(dc, RECT{left + kWidth / 2, top + kHeight / 2, left + kWidth, top + kHeight}, blue);
    area.left = left + kWidth + 2;
}

// r is the button without its black frame, and the edge, caption and focus rectangle are all
// placed from it. pushLike marks a check box or radio button drawn as a push button, which can
// stay down while it is checked.
void PaintPush(const PaintContext& pc, UINT state, bool pushLike) {
    const DWORD type = pc.style & BS_TYPEMASK;
    const bool pressed = (state & BST_PUSHED) != 0;
    const bool checked = pushLike && (state & (BST_CHECKED | BST_INDETERMINATE)) != 0;
    RECT r = pc.client;
    FillSolid(pc.dc, r, GetSysColor(COLOR_3DFACE));
    // The default button (or a focused push button) has a black frame around it.
    if (type == BS_DEFPUSHBUTTON || (pc.focused && !pushLike)) {
        FrameRect(pc.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        InflateRect(&r, -1, -1);
    }
    if (pressed && !pushLike) {
        // A pressed push button is flat with a shadow frame.
        FrameRect(pc.dc, &r, GetSysColorBrush(COLOR_3DSHADOW));
    } else if (pressed || checked) {
        // BF_ADJUST shrinks the rectangle it is given, so a copy is passed: r must keep its size
        // for the caption and focus rectangle below.
        RECT inside = r;
        DrawEdge(pc.dc, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        // The dither tells a button that stays down from one being pressed at this moment.
        if (checked && !pressed) FillDither(pc.dc, inside, GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_3DHIGHLIGHT));
    } else {
        DrawEdge(pc.dc, &r, EDGE_RAISED, BF_RECT);
    }
    RECT text = Inflated(r, -3, -3);
    // The caption moves by one pixel with a lowered button; the focus rectangle is taken from r
    // and stays in place.
    if (pressed || checked) OffsetRect(&text, 1, 1);
    if (!pushLike && win32::ButtonHasShield(pc.hwnd)) DrawShield(pc.dc, text);
    DrawCaption(pc, text, Alignment(pc.style, DT_CENTER), GetSysColor(COLOR_BTNTEXT));
    if (pc.focusCue) DrawFocus(pc.dc, Inflated(r, -3, -3));
}

// Box and text share the client area: the box takes 13 pixels at one side, and the text starts
// after a further gap of 4. Colours come from the parent through WM_CTLCOLORSTATIC, as for a
// label.
void PaintCheck(const PaintContext& pc, UINT state, bool radio) {
    const ControlColors colors = AskColors(pc, WM_CTLCOLORSTATIC);
    FillWithBrush(pc.dc, pc.client, colors.brush);
    const bool boxRight = (pc.style & BS_LEFTTEXT) != 0;
    // In a client area 20 high the box runs from (20 - 13) / 2 = 3 to 16.
    const int boxTop = (pc.client.bottom - kCheckSize) / 2;
    const int boxLeft = boxRight ? pc.client.right - kCheckSize : 0;
    RECT box{boxLeft, boxTop, boxLeft + kCheckSize, boxTop + kCheckSize};
    UINT frame = radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (state & BST_CHECKED) frame |= DFCS_CHECKED;
    // The undetermined state is shown as a greyed tick, hence the checked and inactive flags
    // together.
    if (state & BST_INDETERMINATE) frame |= DFCS_BUTTON3STATE | DFCS_CHECKED | DFCS_INACTIVE;
    if (state & BST_PUSHED) frame |= DFCS_PUSHED;
    if (!pc.enabled) frame |= DFCS_INACTIVE;
    DrawFrameControl(pc.dc, &box, DFC_BUTTON, frame);

    RECT text = pc.client;
    if (boxRight)
        text.right -= kCheckSize + kCheckGap;
    else
        text.left += kCheckSize + kCheckGap;
    if (pc.style & BS_MULTILINE) {
        // Wrapped lines stand centred beside the box, as one line does.
        const std::string label = TextOf(pc.hwnd);
        // DT_CALCRECT draws nothing and overwrites the rectangle with the measured size, so a copy
        // is used and text keeps its full width for drawing.
        RECT measure = text;
        DrawText(pc.dc, label.c_str(), static_cast<int>(label.size()), &measure, DT_CALCRECT | DT_WORDBREAK);
        const int height = measure.bottom - measure.top;
        if (height < pc.client.bottom) text.top = (pc.client.bottom - height) / 2;
    }
    DrawCaption(pc, text, Alignment(pc.style, DT_LEFT), colors.text);
    if (pc.focusCue) {
        // The focus rectangle hugs the text.
        const std::string label = TextOf(pc.hwnd);
        // Measured with the format the caption was drawn in, so that wrapped text gets a rectangle
        // round all its lines.
        RECT measure = text;
        DrawText(pc.dc, label.c_str(), static_cast<int>(label.size()), &measure, DT_CALCRECT | LineFormat(pc.style));
        const int height = measure.bottom - measure.top;
        RECT focus{text.left - 1, (pc.client.bottom - height) / 2 - 1, text.left + (measure.right - measure.left) + 1,
                   (pc.client.bottom + height) / 2 + 1};
        DrawFocus(pc.dc, focus);
    }
}

// The etched line runs through the middle of the caption's height, so the frame starts half a line
// down: a line height of 13 gives 6. The inside is left unfilled.
void PaintGroupBox(const PaintContext& pc) {
    const ControlColors colors = AskColors(pc, WM_CTLCOLORSTATIC);
    const std::string label = TextOf(pc.hwnd);
    const int half = LineHeight(pc.dc) / 2;
    RECT frame{0, half, pc.client.right, pc.client.bottom};
    DrawEdge(pc.dc, &frame, EDGE_ETCHED, BF_RECT);
    if (label.empty()) return;
    RECT text{8, 0, pc.client.right - 8, half * 2 + 1};
    RECT measure = text;
    DrawText(pc.dc, label.c_str(), static_cast<int>(label.size()), &measure, DT_CALCRECT | DT_SINGLELINE);
    // Clears the stretch of the line behind the caption, two pixels wider at both ends. It has to
    // come after the edge and before the text.
    FillWithBrush(pc.dc, RECT{text.left - 2, 0, measure.right + 2, measure.bottom}, colors.brush);
    DrawLabel(pc.dc, label, text, DT_LEFT | DT_SINGLELINE | DT_TOP, pc.enabled, colors.text);
}

}  // namespace

// Button types are numbers within BS_TYPEMASK and not single flags, so they are compared whole.
// Check boxes and radio buttons with BS_PUSHLIKE go to PaintPush, where checkKind lets them show
// as held down.
void PaintButton(const PaintContext& pc) {
    const DWORD type = pc.style & BS_TYPEMASK;
    // An owner-drawn button shows what the program painted, so its state is not asked for.
    if (type == BS_OWNERDRAW) {
        PaintOwnCanvas(pc);
        return;
    }
    const UINT state = static_cast<UINT>(SendMessage(pc.hwnd, BM_GETSTATE, 0, 0));
    const bool checkKind = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
                           type == BS_AUTO3STATE || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    if (type == BS_GROUPBOX)
        PaintGroupBox(pc);
    else if (checkKind && !(pc.style & BS_PUSHLIKE))
        PaintCheck(pc, state, radio);
    else
        PaintPush(pc, state, checkKind);
}

}  // namespace present
