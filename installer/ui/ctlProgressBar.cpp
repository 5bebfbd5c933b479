/*
 * Wraps the system's progress control in a child window that fills its host. The fields hold the
 * wanted state and the window is a disposable copy of it: properties that affect the window's
 * style destroy and recreate it, and CreateProgressWindow then sends range, marquee, position and
 * state again from the fields. Range, value and state changes go to the existing window as
 * messages. Start values come from a property bag, and WriteProperties stores those that differ
 * from the defaults.
 */
#include "installer/ui/ctlProgressBar.h"

#include <strings.h>

#include "installer/common/InstallerGlobals.h"
#include "installer/common/VbError.h"
#include "win32/Controls.h"
#include "win32/MessageQueue.h"
#include "win32/Modules.h"
#include "win32/Paint.h"
#include "win32/Window.h"

namespace installer::ui {

namespace {

constexpr long kInvalidPropertyValue = 380;
constexpr const char* kProgramName = "Brimtal2";

// A null bag stands for a control without stored properties and gives the fallback, just as a
// missing key does.
long Stored(const PropertyBag* bag, const char* key, long fallback) {
    if (!bag) return fallback;
    const auto it = bag->find(key);
    return it == bag->end() ? fallback : it->second;
}

// A default value is left out of the bag. The constructor and WriteProperties must therefore use
// the same defaults, or a value left out here would read back as another one.
void Keep(PropertyBag& bag, const char* key, long value, long fallback) {
    if (value != fallback) bag[key] = value;
}

}  // namespace

// Keys that differ only in letter case are equivalent, so "max" finds "Max".
bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

ctlProgressBar::ctlProgressBar(HWND host, const PropertyBag* stored) : host_(host) {
    shell_ = LoadLibrary("shell32.dll");
    appearance_ = Stored(stored, "Appearance", 1);
    borderStyle_ = Stored(stored, "BorderStyle", 0);
    marquee_ = Stored(stored, "Marquee", 0) != 0;
    max_ = Stored(stored, "Max", 100);
    min_ = Stored(stored, "Min", 0);
    scrolling_ = Stored(stored, "Scrolling", 0);
    value_ = Stored(stored, "Value", 0);
    CreateProgressWindow();
}

ctlProgressBar::~ctlProgressBar() {
    // A host that is destroyed takes its child windows with it, so the handle may already be dead.
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
    if (shell_) FreeLibrary(shell_);
}

// Always throws. The setters call it before they store anything, so a refused value leaves the
// field and the control as they were.
void ctlProgressBar::InvalidValue() {
    throw VbError(kInvalidPropertyValue, "Invalid property value", std::string(kProgramName) + ".ctlProgressBar");
}

void ctlProgressBar::CreateProgressWindow() {
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
    window_ = nullptr;
    DWORD style = WS_CHILD | WS_VISIBLE;
    // These styles are chosen when the window is created, which is why a change of alignment,
    // scrolling or marquee rebuilds it.
    if (align_ == ControlAlign::Left || align_ == ControlAlign::Right) style |= PBS_VERTICAL;
    if (scrolling_ == 1) style |= PBS_SMOOTH;
    if (marquee_) style |= PBS_MARQUEE;
    RECT inner{};
    GetClientRect(host_, &inner);
    window_ = CreateWindowEx(WS_EX_TRANSPARENT, "msctls_progress32", "", style, 0, 0, inner.right, inner.bottom, host_,
                             nullptr, nullptr, nullptr);
    if (!window_) return;
    ApplyBorderStyle();
    // The range goes before the position, because the control limits a position to its current
    // range and a new control starts with 0 to 100.
    ApplyRange();
    if (marquee_) {
        const bool windowsXp = OsInfo.OsMajorVersion == 5 && OsInfo.OsMinorVersion == 1;
        // The last parameter is the time between marquee steps in milliseconds.
        SendMessage(window_, PBM_SETMARQUEE, TRUE, windowsXp ? 100 : 30);
    }
    SendMessage(window_, PBM_SETPOS, static_cast<WPARAM>(value_), 0);
    // A new control starts in state 1, so only another state has to be sent again.
    if (state_ != 1) SendMessage(window_, PBM_SETSTATE, static_cast<WPARAM>(state_), 0);
    Refresh();
}

// A flat control carries the client edge, and a border with BorderStyle 1.
void ctlProgressBar::ApplyBorderStyle() {
    LONG style = GetWindowLong(window_, GWL_STYLE);
    LONG exStyle = GetWindowLong(window_, GWL_EXSTYLE);
    if (appearance_ == 1) {
        style = borderStyle_ == 1 ? style | WS_BORDER : style & ~WS_BORDER;
    } else if (appearance_ == 0) {
        // Nothing has to remove this edge later, since each change of appearance starts with a new
        // window.
        exStyle |= WS_EX_CLIENTEDGE;
        if (borderStyle_ == 1) style |= WS_BORDER;
    }
    SetWindowLong(window_, GWL_STYLE, style);
    SetWindowLong(window_, GWL_EXSTYLE, exStyle);
    // Changed frame styles take effect only with SWP_FRAMECHANGED; the other flags make the call
    // ignore the zero position and size.
    SetWindowPos(window_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void ctlProgressBar::ApplyRange() {
    if (!window_) return;
    SendMessage(window_, PBM_SETRANGE32, static_cast<WPARAM>(min_), static_cast<LPARAM>(max_));
    // The limits are read back to see whether the 32-bit message took effect. If they differ, the
    // older message is sent, which packs both limits into one parameter with 16 bits each.
    PBRANGE range{};
    SendMessage(window_, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    if (range.iLow != min_ || range.iHigh != max_)
        SendMessage(window_, PBM_SETRANGE, 0, MAKELPARAM(min_ & 0xFFFF, max_ & 0xFFFF));
}

void ctlProgressBar::SetMin(long value) {
    // Equal limits are allowed. To go from 0..100 to 200..300, Max has to be set first, since 200
    // is refused as Min while Max is 100.
    if (value > max_) InvalidValue();
    min_ = value;
    ApplyRange();
}

void ctlProgressBar::SetMax(long value) {
    if (value < min_) InvalidValue();
    max_ = value;
    ApplyRange();
}

void ctlProgressBar::SetValue(long value) {
    // Both limits are themselves valid values.
    if (value < min_ || value > max_) InvalidValue();
    value_ = value;
    if (window_) SendMessage(window_, PBM_SETPOS, static_cast<WPARAM>(value_), 0);
}

void ctlProgressBar::SetAppearance(long appearance) {
    appearance_ = appearance;
    CreateProgressWindow();
}

void ctlProgressBar::SetBorderStyle(long style) {
    borderStyle_ = style;
    CreateProgressWindow();
}

void ctlProgressBar::SetScrolling(long scrolling) {
    scrolling_ = scrolling;
    // Without a window the value waits in the field until the next creation.
    if (window_) CreateProgressWindow();
}

void ctlProgressBar::SetMarquee(bool marquee) {
    marquee_ = marquee;
    if (window_) CreateProgressWindow();
}

long ctlProgressBar::State() const {
    // The control's own answer is preferred; the field serves only while there is no window.
    return window_ ? static_cast<long>(SendMessage(window_, PBM_GETSTATE, 0, 0)) : state_;
}

void ctlProgressBar::SetState(long state) {
    state_ = state;
    if (window_) SendMessage(window_, PBM_SETSTATE, static_cast<WPARAM>(state), 0);
}

void ctlProgressBar::SetAlign(ControlAlign align) {
    if (align == align_) return;
    align_ = align;
    CreateProgressWindow();
}

void ctlProgressBar::Refresh() {
    if (window_) {
        InvalidateRect(window_, nullptr, TRUE);
        // Paints at once instead of waiting for the message loop, so the bar changes even while
        // the thread is busy.
        UpdateWindow(window_);
    }
}

void ctlProgressBar::Resized() {
    if (!window_) return;
    RECT inner{};
    GetClientRect(host_, &inner);
    // A new size needs no new window, so the control keeps its position and state.
    MoveWindow(window_, 0, 0, inner.right, inner.bottom, TRUE);
}

void ctlProgressBar::WriteProperties(PropertyBag& bag) const {
    Keep(bag, "Appearance", appearance_, 1);
    Keep(bag, "BorderStyle", borderStyle_, 0);
    Keep(bag, "Marquee", marquee_ ? 1 : 0, 0);
    Keep(bag, "Max", max_, 100);
    Keep(bag, "Min", min_, 0);
    Keep(bag, "Scrolling", scrolling_, 0);
    Keep(bag, "Value", value_, 0);
}

}  // namespace installer::ui
