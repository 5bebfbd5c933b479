/*
 * Makes rectangular GDI regions, attaches their handles to the object, and combines or queries
 * them through the HRGN conversion.
 */
#pragma once
// CRgn: a (rectangular) region that the object owns.

#include "mfc/CGdiObject.h"

class CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int left, int top, int right, int bottom) {
        return Attach(::CreateRectRgn(left, top, right, bottom));
    }
    BOOL CreateRectRgnIndirect(LPCRECT rect) { return Attach(::CreateRectRgnIndirect(rect)); }
    // Overwrites this object's region, which must already exist, as Win32 does not create the
    // destination. RGN_COPY uses only a, so b may be null.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode) {
        return ::CombineRgn(*this, a ? static_cast<HRGN>(*a) : nullptr, b ? static_cast<HRGN>(*b) : nullptr, mode);
    }
    [[nodiscard]] BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
    int GetRgnBox(LPRECT rect) const { return ::GetRgnBox(*this, rect); }
    static CRgn* FromHandle(HRGN object);
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};
