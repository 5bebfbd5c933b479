#pragma once
// CFont: a font that the object owns.

#include "mfc/CGdiObject.h"
#include "mfc/Forward.h"

class CFont : public CGdiObject {
public:
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCTSTR face);
    BOOL CreateFontIndirect(const LOGFONT* font) { return Attach(::CreateFontIndirect(font)); }
    // pointSize10 in tenths of a point; the height follows the DC's (or the screen's)
    // vertical resolution.
    BOOL CreatePointFont(int pointSize10, LPCTSTR face, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* font) const { return GetObject(sizeof(LOGFONT), font); }
    static CFont* FromHandle(HFONT object);
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};
