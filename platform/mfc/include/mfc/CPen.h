/*
 * Creates GDI pens and passes each new handle to the base class's Attach, with m_hObject read back
 * as an HPEN.
 */
#pragma once
// CPen: a pen that the object owns.

#include "mfc/CGdiObject.h"

class CPen : public CGdiObject {
public:
    CPen() = default;
    // Drops CreatePen's result; where failure matters, default-construct and call CreatePen.
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
    BOOL CreatePenIndirect(const LOGPEN* pen) { return Attach(::CreatePenIndirect(pen)); }
    int GetLogPen(LOGPEN* pen) const { return GetObject(sizeof(LOGPEN), pen); }
    static CPen* FromHandle(HPEN object);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};
