#pragma once
// Temporary wrappers of GDI handles (see HandleMaps.h).

#include "HandleMaps.h"
#include "win32/Windows.h"

namespace mfc::detail {

template <class T>
T* TempGdiWrapper(HGDIOBJ object) {
    return TempWrapper<T>(
        object, [](T& wrapper, HGDIOBJ h) { wrapper.m_hObject = h; },
        [](HGDIOBJ h) { return ::GetObjectType(h) != 0; });
}

}  // namespace mfc::detail
