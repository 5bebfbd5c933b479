/*
 * Manages one GDI handle: Attach takes it over, Detach gives it up and DeleteObject destroys it.
 */
#include "mfc/CGdiObject.h"

#include <utility>

#include "GdiTemp.h"

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) { return mfc::detail::TempGdiWrapper<CGdiObject>(object); }

BOOL CGdiObject::Attach(HGDIOBJ object) {
    // A held handle is never overwritten, which would leak it; null reports a failed creation.
    if (m_hObject || !object) return FALSE;
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() { return std::exchange(m_hObject, nullptr); }

BOOL CGdiObject::DeleteObject() {
    // The member is null before deletion, so repeated calls return FALSE.
    const HGDIOBJ object = Detach();
    return object ? ::DeleteObject(object) : FALSE;
}

BOOL CGdiObject::CreateStockObject(int index) { return Attach(::GetStockObject(index)); }

int CGdiObject::GetObject(int size, LPVOID buffer) const { return ::GetObject(m_hObject, size, buffer); }

UINT CGdiObject::GetObjectType() const { return static_cast<UINT>(::GetObjectType(m_hObject)); }
