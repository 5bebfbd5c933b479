/*
 * Creates fonts from full GDI parameters or from a point size, and wraps foreign font handles.
 */
#include "mfc/CFont.h"

#include <cstring>

#include "GdiTemp.h"
#include "mfc/CDC.h"

CFont* CFont::FromHandle(HFONT object) { return mfc::detail::TempGdiWrapper<CFont>(object); }

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, LPCTSTR face) {
    return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                               outPrecision, clipPrecision, quality, pitchAndFamily, face));
}

BOOL CFont::CreatePointFont(int pointSize10, LPCTSTR face, CDC* dc) {
    // Without a DC the screen's is borrowed, and released again only in that case.
    const HDC hdc = dc ? dc->m_hDC : ::GetDC(nullptr);
    // The size is in tenths of a point, 720 to the inch. At 96 dpi, 100 gives (9600 + 360) / 720 =
    // 13, stored as -13; an unusable resolution counts as 96.
    const int dpi = ::GetDeviceCaps(hdc, LOGPIXELSY);
    if (!dc) ::ReleaseDC(nullptr, hdc);
    LOGFONT font{};
    // Rounded to the nearest pixel, as a negative (character) height.
    font.lfHeight = -((pointSize10 * (dpi > 0 ? dpi : 96) + 360) / 720);
    font.lfCharSet = DEFAULT_CHARSET;
    if (face) {
        // The structure starts zeroed, so a name cut to fit remains null-terminated.
        std::strncpy(font.lfFaceName, face, sizeof(font.lfFaceName) - 1);
    }
    return CreateFontIndirect(&font);
}
