#pragma once
// A typed wrapper of a window handle: the bound object when it has that type, else a
// temporary wrapper of that type (see HandleMaps.h).

#include "HandleMaps.h"
#include "mfc/CWnd.h"

namespace mfc::detail {

template <class T>
T* WndAs(HWND hwnd) {
    if (T* bound = dynamic_cast<T*>(CWnd::FromHandlePermanent(hwnd))) return bound;
    return TempWrapper<T>(
        hwnd, [](T& wrapper, HWND h) { wrapper.m_hWnd = h; }, [](HWND h) { return ::IsWindow(h) != FALSE; });
}

}  // namespace mfc::detail
