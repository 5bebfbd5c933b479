/*
 * Wraps a device context handle and forwards drawing calls to GDI. Attach and Detach control
 * ownership: whatever handle the object still holds at destruction is deleted. The SelectObject
 * overloads hand back the previously selected object as a wrapper from FromHandle, so that the
 * caller can select it again afterwards. The solid fill is the base for the 3D frame.
 */
#include "mfc/CDC.h"

#include <utility>

#include "GdiTemp.h"

namespace {
// GetObjectType gives 0 for a handle that is no longer valid, which makes it a cheap liveness
// test.
bool DcAlive(HDC dc) { return ::GetObjectType(dc) != 0; }
}  // namespace

namespace mfc::detail {
void DropTempDC(HDC dc) { DropTempWrappers(dc); }
}  // namespace mfc::detail

CDC::~CDC() { DeleteDC(); }

CDC* CDC::FromHandle(HDC dc) {
    return mfc::detail::TempWrapper<CDC>(
        dc, [](CDC& wrapper, HDC h) { wrapper.m_hDC = h; }, DcAlive);
}

BOOL CDC::Attach(HDC dc) {
    // Refusing a second handle keeps the first from being lost without being deleted; null lets a
    // failed creation call pass straight through as FALSE.
    if (m_hDC || !dc) return FALSE;
    m_hDC = dc;
    return TRUE;
}

HDC CDC::Detach() { return std::exchange(m_hDC, nullptr); }

BOOL CDC::DeleteDC() {
    // Detaching first leaves the member null, so a second call, or the destructor after an
    // explicit call, does nothing.
    const HDC dc = Detach();
    return dc ? ::DeleteDC(dc) : FALSE;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }

CPen* CDC::SelectObject(CPen* pen) {
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr)));
}

CBrush* CDC::SelectObject(CBrush* brush) {
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr)));
}

CFont* CDC::SelectObject(CFont* font) {
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font ? font->m_hObject : nullptr)));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr)));
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object ? object->m_hObject : nullptr));
}

// Selecting a region sets the clip region, so the result is a region type code and there is no
// previous object to restore.
int CDC::SelectObject(CRgn* region) { return SelectClipRgn(region); }

CGdiObject* CDC::SelectStockObject(int index) {
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CPoint CDC::MoveTo(int x, int y) {
    // Stays at the origin if the call fails.
    POINT previous{0, 0};
    ::MoveToEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

// The DC's background color stays set to this color after the call, which later text output will
// show.
void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
    CRect area(*rect);
    // Swaps reversed edges, so a rectangle given from right to left is still filled.
    area.NormalizeRect();
    ::SetBkColor(m_hDC, color);
    const HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(m_hDC, &area, brush);
    ::DeleteObject(brush);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    const CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(&rect, color);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

// The second color owns the two shared corners. With x = y = 0, cx = 10 and cy = 5, the top line
// covers x 0 to 8 and the left line y 0 to 3; the right line then fills x = 9 for y 0 to 4, and
// the bottom line y = 4 for x 0 to 9.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, srcX, srcY, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int srcX, int srcY, int srcWidth, int srcHeight,
                     DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, width, height, src ? src->m_hDC : nullptr, srcX, srcY, srcWidth, srcHeight, rop);
}

CSize CDC::GetTextExtent(LPCTSTR text, int length) const {
    SIZE size{0, 0};
    ::GetTextExtentPoint32(m_hDC, text, length, &size);
    return CSize(size);
}
