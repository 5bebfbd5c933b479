/*
 * Creates GDI brushes through Attach, either in a constructor or on a default-constructed object,
 * and exposes the handle to Win32 calls by conversion.
 */
#pragma once
// CBrush: a brush that the object owns.

#include "mfc/CGdiObject.h"

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    // A constructor has no return value and the BOOL is dropped, so check GetSafeHandle to learn
    // whether creation worked.
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    BOOL CreateHatchBrush(int hatch, COLORREF color) { return Attach(::CreateHatchBrush(hatch, color)); }
    BOOL CreateBrushIndirect(const LOGBRUSH* brush) { return Attach(::CreateBrushIndirect(brush)); }
    BOOL CreateSysColorBrush(int index) { return Attach(::GetSysColorBrush(index)); }
    int GetLogBrush(LOGBRUSH* brush) const { return GetObject(sizeof(LOGBRUSH), brush); }
    static CBrush* FromHandle(HBRUSH object);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};
