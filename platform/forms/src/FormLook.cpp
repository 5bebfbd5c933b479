// A form's look: its frame and places in pixels, its back colour, shapes and icon,
// and the labels' colours.
#include <algorithm>
#include <cmath>

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Image.h"
#include "forms/PictureBox.h"
#include "forms/Shape.h"
#include "forms/Units.h"
#include "win32/Controls.h"
#include "win32/Dialogs.h"
#include "win32/Gdi.h"
#include "win32/Input.h"
#include "win32/Messages.h"
#include "win32/Paint.h"
#include "win32/Rect.h"
#include "win32/SystemMetrics.h"
#include "win32/Window.h"

namespace forms {

// The pointer handed out still belongs to labels_, so callers must not delete it or keep it once
// the label is gone.
Label* Form::LabelById(int id) const {
    for (const auto& label : labels_)
        if (label->Id() == id) return label.get();
    return nullptr;
}

CheckBox* Form::CheckBoxById(int id) const {
    for (const auto& box : checkBoxes_)
        if (box->Id() == id) return box.get();
    return nullptr;
}

// Tries the labels first, then buttons, check boxes, picture boxes, images and the remaining
// controls. The first match wins, so ids have to be unique across all these lists. An unknown id
// gives null.
Control* Form::ControlById(int id) const {
    if (Label* label = LabelById(id)) return label;
    for (const auto& button : buttons_)
        if (button->Id() == id) return button.get();
    if (CheckBox* box = CheckBoxById(id)) return box;
    for (const auto& box : pictureBoxes_)
        if (box->Id() == id) return box.get();
    for (const auto& image : images_)
        if (image->Id() == id) return image.get();
    for (const auto& other : otherControls_)
        if (other->Id() == id) return other.get();
    return nullptr;
}

// The result points into placements_ itself, so it must not be held across a change of that
// container.
const Form::Placement* Form::PlacementOf(int id) const {
    const auto p =
        std::find_if(placements_.begin(), placements_.end(), [id](const Placement& q) { return q.id == id; });
    return p == placements_.end() ? nullptr : &*p;
}

// In dialog units the window's own font decides the scale: MapDialogRect turns a block 4 units
// wide into pixels. If that comes to 6 pixels, 12 pixels give 12 * 4 / 6 = 8 units, with any
// remainder dropped. With no window the block stays 4 wide and the pixels come back unchanged.
int Form::UnitsFromPixelsX(int pixels) const {
    if (units_ == Units::Twips) return pixels * TwipsPerPixel();
    RECT unit{0, 0, 4, 8};
    if (hwnd_) MapDialogRect(hwnd_, &unit);
    return unit.right > 0 ? pixels * 4 / unit.right : pixels;
}

// Works as for the width, but with a block 8 units high, since vertical dialog units are eighths
// of the character height.
int Form::UnitsFromPixelsY(int pixels) const {
    if (units_ == Units::Twips) return pixels * TwipsPerPixel();
    RECT unit{0, 0, 4, 8};
    if (hwnd_) MapDialogRect(hwnd_, &unit);
    return unit.bottom > 0 ? pixels * 8 / unit.bottom : pixels;
}

// Grows a client area outwards by the borders and title bar, so left and top usually turn
// negative. Callers must therefore take right - left and bottom - top, not right and bottom alone.
// A living window's real styles are used, and the planned ones before that. No menu bar is
// counted.
RECT Form::FrameAround(int clientWidth, int clientHeight) const {
    RECT r{0, 0, clientWidth, clientHeight};
    if (hwnd_) {
        AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLong(hwnd_, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLong(hwnd_, GWL_EXSTYLE)));
    } else {
        // A dialog's modal frame is added when its window is made.
        const DWORD style = FrameStyle();
        AdjustWindowRectEx(&r, style, FALSE, FrameExStyle() | (style & DS_MODALFRAME ? WS_EX_DLGMODALFRAME : 0));
    }
    return r;
}

// A width that was set is the outer width and is returned as it stands. Otherwise the design
// width, which covers only the client area, gets the frame added: framing an empty client leaves
// just the borders, converted here to the form's units.
int Form::Width() const {
    if (width_) return *width_;
    const RECT r = FrameAround(0, 0);
    return designWidth_ + UnitsFromPixelsX(r.right - r.left);
}

int Form::Height() const {
    if (height_) return *height_;
    const RECT r = FrameAround(0, 0);
    return designHeight_ + UnitsFromPixelsY(r.bottom - r.top);
}

// Before the window exists this only stores the value, as PlaceFrame then returns at once.
void Form::SetWidth(int width) {
    width_ = width;
    PlaceFrame();
}

void Form::SetHeight(int height) {
    height_ = height;
    PlaceFrame();
}

// With both overrides gone, Width() and Height() work from the design size and the frame again,
// and PlaceFrame applies the result.
void Form::RestoreDesignSize() {
    width_.reset();
    height_.reset();
    PlaceFrame();
}

void Form::SetMousePointer(MousePointer pointer) {
    pointer_ = pointer;
    // Every pointer other than the hourglass is shown as the plain arrow.
    if (hwnd_) SetCursor(LoadCursor(nullptr, pointer == MousePointer::Hourglass ? IDC_WAIT : IDC_ARROW));
}

// The label's caption as the form's renderer draws it, in its font: DrawText's own
// measure, the same line breaking the painter uses.
void Form::MeasureLabel(Label& label) {
    const Placement* p = PlacementOf(label.Id());
    // Only an auto-sized label with a recorded placement is measured; others keep their size.
    if (!p || !label.AutoSize()) return;
    const forms::Font& font = label.GetFont();
    // The negative height asks for the height of the characters rather than of the whole cell.
    // Points become pixels at 96 to the inch: 9 points give 9 * 96 / 72 = 12.
    const HFONT made =
        CreateFont(-static_cast<int>(std::lround(font.Size * 96 / 72)), 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE,
                   font.Underline, FALSE, static_cast<DWORD>(font.Charset), 0, 0, 0, 0, font.Name.c_str());
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ before = SelectObject(dc, made);
    const RECT placed = PixelRect(RECT{p->x, p->y, p->x + p->width, p->y + p->height});
    // A wrapping label starts with its placed width, which DrawText needs to know where to break
    // lines. A single line starts at 0 and is widened by DT_CALCRECT to fit the text.
    RECT r{0, 0, label.WordWrap() ? placed.right - placed.left : 0, 0};
    const std::string& text = label.Caption();
    UINT format = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (label.WordWrap() ? DT_WORDBREAK : DT_SINGLELINE);
    // An empty caption still gets the height of one line, taken from the font, instead of
    // collapsing to nothing.
    if (text.empty()) {
        TEXTMETRIC metrics{};
        GetTextMetrics(dc, &metrics);
        r.bottom = metrics.tmHeight;
    } else {
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
    }
    // The font has to leave the DC before it is deleted, as GDI objects must not be deleted while
    // selected.
    SelectObject(dc, before);
    DeleteDC(dc);
    DeleteObject(made);
    // Wrapping fixes the width, so only the height follows the text. The width comes straight from
    // the placement, which spares it a rounding trip through pixels.
    const int width = label.WordWrap() ? p->width : UnitsFromPixelsX(r.right - r.left);
    label.Move(p->x, p->y, width, UnitsFromPixelsY(r.bottom - r.top));
}

// The four edges are converted, not a position and a size, so controls that share an edge in units
// share it in pixels too. Dialog units need the window for their scale; without it the rectangle
// comes back unconverted.
RECT Form::PixelRect(const RECT& r) const {
    if (units_ == Units::Twips)
        return RECT{TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.right), TwipsToPixels(r.bottom)};
    RECT mapped = r;
    if (hwnd_) MapDialogRect(hwnd_, &mapped);
    return mapped;
}

void Form::PlaceControl(int id) {
    if (!hwnd_) return;
    const auto p =
        std::find_if(placements_.begin(), placements_.end(), [id](const Placement& q) { return q.id == id; });
    if (p == placements_.end()) return;
    const RECT r = PixelRect(RECT{p->x, p->y, p->x + p->width, p->y + p->height});
    MoveWindow(GetDlgItem(hwnd_, id), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

void Form::PlaceWindows() {
    // Only a form laid out in twips is placed here; one in dialog units is left as it is.
    if (units_ != Units::Twips) return;
    PlaceCentred();
    for (const Placement& p : placements_) PlaceControl(p.id);
}

void Form::PlaceCentred() {
    const int width = TwipsToPixels(Width());
    const int height = TwipsToPixels(Height());
    RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const HWND owner = GetWindow(hwnd_, GW_OWNER);
    // The owner counts only if it is visible and is not the hidden window from OwnerWindow(). In
    // all other cases the form is centred on the primary screen, even when it asked for its owner.
    if (look_.centredOnOwner && owner && owner != OwnerWindow() && IsWindowVisible(owner))
        GetWindowRect(owner, &around);
    // A form with neither centring flag stays at 0, 0, the screen's top-left corner.
    int x = 0, y = 0;
    if (look_.centred || look_.centredOnOwner) {
        // On a screen 1920 pixels wide, a form of 600 gets x = 0 + (1920 - 0 - 600) / 2 = 660.
        x = around.left + (around.right - around.left - width) / 2;
        y = around.top + (around.bottom - around.top - height) / 2;
    }
    SetWindowPos(hwnd_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// A size change keeps the window's top-left corner, except that a centred form not
// yet shown is centred with its new size, as VB centres a form when it first shows.
void Form::PlaceFrame() {
    if (!hwnd_ || units_ != Units::Twips) return;
    if ((look_.centred || look_.centredOnOwner) && !IsWindowVisible(hwnd_)) {
        PlaceCentred();
        return;
    }
    SetWindowPos(hwnd_, nullptr, 0, 0, TwipsToPixels(Width()), TwipsToPixels(Height()),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

// The brush is remade together with the colour because Paint fills with it and StaticColors hands
// it out; the two must stay in step.
void Form::SetBackColor(COLORREF color) {
    backColor_ = color;
    if (backBrush_) DeleteObject(backBrush_);
    backBrush_ = CreateSolidBrush(color);
    Redraw();
}

void Form::Redraw() {
    if (!hwnd_) return;
    InvalidateRect(hwnd_, nullptr, TRUE);
    // Labels without a back colour of their own take the form's through StaticColors, so the child
    // windows have to repaint as well.
    for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        InvalidateRect(child, nullptr, TRUE);
}

void Form::Paint() {
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(hwnd_, &ps);
    RECT client{};
    GetClientRect(hwnd_, &client);
    FillRect(dc, &client, backBrush_ ? backBrush_ : GetSysColorBrush(COLOR_3DFACE));
    // Shapes are painted in list order, so a later one covers an earlier one, and each fill goes
    // down before its border.
    for (const auto& shape : shapes_) {
        if (!shape->Visible()) continue;
        RECT frame = PixelRect(shape->Bounds());
        if (const auto fill = shape->FillColor()) {
            const HBRUSH inside = CreateSolidBrush(*fill);
            FillRect(dc, &frame, inside);
            DeleteObject(inside);
        }
        if (shape->BorderWidth() < 1) continue;
        const HBRUSH border = CreateSolidBrush(shape->BorderColor());
        // A thick border is made of one-pixel frames, each drawn inside the last. The loop ends
        // early when nothing is left to frame: a shape 4 pixels wide takes two rounds, whatever
        // its border width.
        for (int i = 0; i < shape->BorderWidth() && frame.right > frame.left && frame.bottom > frame.top; ++i) {
            FrameRect(dc, &frame, border);
            InflateRect(&frame, -1, -1);
        }
        DeleteObject(border);
    }
    EndPaint(hwnd_, &ps);
}

void Form::SetIcon(HICON icon) {
    icon_ = icon;
    // Without a window the icon is only remembered in icon_.
    if (!hwnd_) return;
    SendMessage(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessage(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

// Keeps one brush per colour, because a brush returned from a colour message must outlive the call
// that returns it. The reference into brushes_ stores a new brush straight in the map, and a null
// entry is tried again next time.
HBRUSH Form::BrushOf(COLORREF color) {
    HBRUSH& brush = brushes_[color];
    if (!brush) brush = CreateSolidBrush(color);
    return brush;
}

// Answers with the brush for a control's background. A transparent label comes first, then the
// control's own colour, then the form's, and last the system's. FALSE leaves the colours to the
// default handling.
INT_PTR Form::StaticColors(HDC dc, HWND control) {
    const Control* shown = ControlById(GetDlgCtrlID(control));
    const Label* label = LabelById(GetDlgCtrlID(control));
    if (!shown) return reinterpret_cast<INT_PTR>(backBrush_);
    if (label && label->ForeColor()) SetTextColor(dc, *label->ForeColor());
    // The null brush paints nothing, so what the form painted behind the label stays visible
    // around its text.
    if (label && label->Transparent()) {
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    }
    if (const auto own = shown->BackColor()) {
        // The brush fills the control and the background colour fills the cells behind the
        // letters, so both must have the same colour or the text stands in a box.
        SetBkColor(dc, *own);
        return reinterpret_cast<INT_PTR>(BrushOf(*own));
    }
    if (backColor_) {
        SetBkColor(dc, *backColor_);
        return reinterpret_cast<INT_PTR>(backBrush_);
    }
    // Answered, or the default handling would put the default text colour back.
    if (!label || !label->ForeColor()) return FALSE;
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
}

// False means the cursor was not touched: the pointer is over the form itself, a control that is
// no label, or a label without its own pointer.
bool Form::SetPointerOver(HWND child) {
    const Label* label = child && child != hwnd_ ? LabelById(GetDlgCtrlID(child)) : nullptr;
    if (!label || !label->MouseIcon()) return false;
    SetCursor(label->MouseIcon());
    return true;
}

}  // namespace forms
