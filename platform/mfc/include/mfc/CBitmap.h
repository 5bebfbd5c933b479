/*
 * Passes each handle made by the inline creators to Attach, whose BOOL is the caller's only sign
 * of success.
 */
#pragma once
// CBitmap: a bitmap that the object owns.

#include "mfc/CGdiObject.h"
#include "mfc/Forward.h"

class CBitmap : public CGdiObject {
public:
    BOOL LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCE(id)); }
    BOOL LoadBitmap(LPCTSTR name) { return Attach(::LoadBitmap(nullptr, name)); }
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
        // Attach returns FALSE while a handle is already held, so call DeleteObject before
        // creating a second bitmap.
        return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    }
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    int GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap); }
    static CBitmap* FromHandle(HBITMAP object);
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};
