/*
 * Keeps a control's settings in its own members and copies them to its window while the form is
 * loaded. The setters store first, then act on hWnd(), which is null on an unloaded form, so a
 * setting made early waits in the member for the next load. Position and size are the exception:
 * they live in the form's placements, found by the control's id. Changed() follows what can alter
 * a label's measured size.
 */
#include "forms/Controls.h"

#include "forms/Form.h"
#include "win32/Controls.h"
#include "win32/Messages.h"
#include "win32/Paint.h"
#include "win32/Window.h"

namespace forms {

// A face name has room for 32 characters including its ending null, so 31 is the longest that
// fits.
bool FontCanBeMade(const Font& font) { return font.Size >= 1 && font.Size <= 2048 && font.Name.size() <= 31; }

void Control::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    if (HWND hwnd = hWnd()) SetWindowText(hwnd, caption_.c_str());
    Changed();
}

bool Control::SetFont(const forms::Font& font) {
    if (!FontCanBeMade(font)) return false;
    font_ = font;
    if (HWND hwnd = hWnd()) form_.GiveFont(id_, hwnd, font_);
    Changed();
    return true;
}

HWND Control::hWnd() const { return form_.Loaded() ? GetDlgItem(form_.hWnd(), id_) : nullptr; }

// The placement is the sole record of the bounds, so it is updated before the form places the
// window from it.
void Control::Move(int x, int y, int width, int height) {
    for (auto& p : form_.placements_)
        if (p.id == id_) {
            p.x = x;
            p.y = y;
            p.width = width;
            p.height = height;
        }
    form_.PlaceControl(id_);
    Changed();
}

// These four rely on a placement with this id; the form's Add methods push it before they
// construct the control.
int Control::Left() const { return form_.PlacementOf(id_)->x; }
int Control::Top() const { return form_.PlacementOf(id_)->y; }
int Control::Width() const { return form_.PlacementOf(id_)->width; }
int Control::Height() const { return form_.PlacementOf(id_)->height; }

void Control::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (HWND hwnd = hWnd()) EnableWindow(hwnd, enabled);
}

void Control::SetVisible(bool visible) {
    visible_ = visible;
    if (HWND hwnd = hWnd()) ShowWindow(hwnd, visible ? SW_SHOWNA : SW_HIDE);
}

void Control::SetBackColor(COLORREF color) {
    backColor_ = color;
    if (HWND hwnd = hWnd()) InvalidateRect(hwnd, nullptr, TRUE);
}

void Label::SetTransparent(bool transparent) {
    transparent_ = transparent;
    if (HWND hwnd = hWnd()) InvalidateRect(hwnd, nullptr, TRUE);
}

void Label::SetForeColor(COLORREF color) {
    foreColor_ = color;
    if (HWND hwnd = hWnd()) InvalidateRect(hwnd, nullptr, TRUE);
}

void Label::SetAlignment(Alignment alignment) { alignment_ = alignment; }

void Label::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    Changed();
}

void Label::SetWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    Changed();
}

void Label::Changed() {
    // The measure moves the label, which comes back here once.
    if (measuring_) return;
    measuring_ = true;
    form_.MeasureLabel(*this);
    measuring_ = false;
}

// A user's click changes just the window's state, so a loaded box is asked directly. Form::Finish
// copies the state to value_ before the window goes.
int CheckBox::Value() const {
    if (HWND hwnd = hWnd()) return static_cast<int>(SendMessage(hwnd, BM_GETCHECK, 0, 0));
    return value_;
}

void CheckBox::SetValue(int value) {
    value_ = value;
    if (HWND hwnd = hWnd()) SendMessage(hwnd, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// Choosing an option clears the form's other options first; a value of 0 leaves them alone.
void OptionButton::SetValue(int value) {
    if (value) form_.ClearOtherOptions(*this);
    CheckBox::SetValue(value);
}

void CommandButton::SetStyle(ButtonStyle style) { style_ = style; }

void CommandButton::Redraw() {
    if (HWND hwnd = hWnd()) InvalidateRect(hwnd, nullptr, TRUE);
}

void CommandButton::SetPicture(const forms::Picture& picture) {
    picture_ = picture;
    Redraw();
}

void CommandButton::SetDownPicture(const forms::Picture& picture) {
    downPicture_ = picture;
    Redraw();
}

void CommandButton::SetDisabledPicture(const forms::Picture& picture) {
    disabledPicture_ = picture;
    Redraw();
}

void CommandButton::SetMaskColor(COLORREF color) {
    maskColor_ = color;
    Redraw();
}

void CommandButton::SetUseMaskColor(bool use) {
    useMaskColor_ = use;
    Redraw();
}

// Calls the click handler directly, without a window message, and does nothing while the form is
// unloaded or the button disabled.
void CommandButton::Press() {
    const HWND hwnd = hWnd();
    if (hwnd && IsWindowEnabled(hwnd)) form_.OnClick(*this);
}

}  // namespace forms
