/*
 * Wraps GDI bitmaps: foreign handles get a temporary wrapper, and a newly created bitmap goes to
 * Attach.
 */
#include "mfc/CBitmap.h"

#include "GdiTemp.h"
#include "mfc/CDC.h"

CBitmap* CBitmap::FromHandle(HBITMAP object) { return mfc::detail::TempGdiWrapper<CBitmap>(object); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}
