/*
 * Implements the static control: it holds one image handle with its type, and tells the parent
 * about clicks and enabling when SS_NOTIFY is set. Its state is created at WM_NCCREATE, and
 * messages that find no state go to DefWindowProc.
 */
#include "controls/Static.h"

#include <memory>

#include "controls/ControlSupport.h"

namespace win32::detail {

std::string StaticState::Describe() const {
    if (!image) return {};
    return std::string(image_type == IMAGE_ICON ? "icon " : "bitmap ") +
           std::to_string(reinterpret_cast<ULONG_PTR>(image));
}

namespace {

LRESULT SetImage(HWND hwnd, StaticState& st, UINT type, HANDLE image) {
    // The earlier handle goes back to the caller and is not freed here, so whoever replaces an
    // image has to deal with the old one.
    HANDLE previous = st.image;
    st.image = image;
    st.image_type = type;
    InvalidateRect(hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(previous);
}

}  // namespace

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) SetWindowExtra(hwnd, std::make_unique<StaticState>());
    auto* st = Extra<StaticState>(hwnd);
    if (!st) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
        case STM_SETIMAGE:
            if (wParam != IMAGE_BITMAP && wParam != IMAGE_ICON) return 0;
            return SetImage(hwnd, *st, static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam));
        // Asking for the other image type gives 0 even when an image is set.
        case STM_GETIMAGE: return st->image_type == wParam ? reinterpret_cast<LRESULT>(st->image) : 0;
        case STM_SETICON: return SetImage(hwnd, *st, IMAGE_ICON, reinterpret_cast<HANDLE>(wParam));
        case STM_GETICON: return st->image_type == IMAGE_ICON ? reinterpret_cast<LRESULT>(st->image) : 0;
        case WM_SETTEXT: {
            // The default procedure handles the text first, so the repaint is requested after the
            // change.
            LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            return r;
        }
        case WM_LBUTTONDOWN:
            if (HasStyle(hwnd, SS_NOTIFY)) CommandParent(hwnd, STN_CLICKED);
            return 0;
        case WM_LBUTTONDBLCLK:
            if (HasStyle(hwnd, SS_NOTIFY)) CommandParent(hwnd, STN_DBLCLK);
            return 0;
        case WM_ENABLE:
            if (HasStyle(hwnd, SS_NOTIFY)) CommandParent(hwnd, wParam ? STN_ENABLE : STN_DISABLE);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETDLGCODE: return DLGC_STATIC;
        // Without SS_NOTIFY the control is transparent to the mouse, so clicks go to the window
        // beneath it, such as a parent in the same thread.
        case WM_NCHITTEST: return HasStyle(hwnd, SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win32::detail
