/*
 * Measures and draws bitmaps and icons through their GDI handles, and loads pictures with OLE's
 * IPicture. A file's bytes pass from LoadPicture to LoadPictureFromMemory, which wraps the loaded
 * object in a StdPicture, and Get turns that into a drawable Picture. Failures along the way give
 * an empty picture, not an exception or an error code.
 */
#include "forms/Picture.h"

#include <cstring>

#include "win32/Gdi.h"
#include "win32/HostFiles.h"
#include "win32/OlePictures.h"
#include "win32/WindowsPaths.h"

namespace forms {

namespace {

// An inch has 2540 hundredths of a millimetre and 96 pixels here. Adding 48, half the divisor,
// rounds to the nearest: 32 pixels give 81328 / 96 = 847.
int Himetric(int pixels) { return (pixels * 2540 + 48) / 96; }

}  // namespace

SIZE Picture::Pixels() const {
    if (Empty()) return SIZE{0, 0};
    if (type == Type::Bitmap) {
        BITMAP info{};
        if (!GetObject(handle, sizeof info, &info)) return SIZE{0, 0};
        return SIZE{info.bmWidth, info.bmHeight};
    }
    ICONINFO info{};
    if (!GetIconInfo(static_cast<HICON>(handle), &info)) return SIZE{0, 0};
    BITMAP bits{};
    GetObject(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bits, &bits);
    // GetIconInfo makes new bitmaps for the caller, so both must be deleted or each measurement
    // would leak them.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    // An icon without a colour bitmap keeps its two masks stacked in one, so a 32 by 64 mask means
    // a 32 by 32 icon.
    return SIZE{bits.bmWidth, info.hbmColor ? bits.bmHeight : bits.bmHeight / 2};
}

int Picture::HimetricWidth() const { return Himetric(Pixels().cx); }
int Picture::HimetricHeight() const { return Himetric(Pixels().cy); }

void Picture::Draw(HDC dc, int x, int y) const {
    if (Empty()) return;
    if (type == Type::Icon) {
        // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size.
        DrawIconEx(dc, x, y, static_cast<HICON>(handle), 0, 0, 0, nullptr, DI_NORMAL);
        return;
    }
    const SIZE size = Pixels();
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ before = SelectObject(source, handle);
    BitBlt(dc, x, y, size.cx, size.cy, source, 0, 0, SRCCOPY);
    SelectObject(source, before);
    DeleteDC(source);
}

}  // namespace forms

namespace forms {

StdPicture::StdPicture(IPicture* picture) {
    // Takes over the caller's reference without adding one; it is released when the last copy of
    // this StdPicture goes.
    if (picture) picture_.reset(picture, [](IPicture* p) { p->Release(); });
}

Picture StdPicture::Get() const {
    if (!picture_) return Picture{};
    HANDLE handle = nullptr;
    SHORT type = PICTYPE_NONE;
    if (FAILED(picture_->get_Handle(&handle)) || FAILED(picture_->get_Type(&type))) return Picture{};
    if (type == PICTYPE_ICON) return Picture::FromIcon(static_cast<HICON>(handle));
    // Other kinds, such as metafiles, come back as an empty Picture.
    return type == PICTYPE_BITMAP ? Picture::FromBitmap(static_cast<HBITMAP>(handle)) : Picture{};
}

HPALETTE StdPicture::hPal() const {
    HPALETTE palette = nullptr;
    if (picture_) picture_->get_hPal(&palette);
    return palette;
}

StdPicture LoadPicture(const std::string& path) {
    const auto bytes = win32::ReadHostFile(win32::HostPath(path));
    if (!bytes) return StdPicture{};
    return LoadPictureFromMemory(bytes->data(), bytes->size());
}

StdPicture LoadPictureFromMemory(const void* bytes, std::size_t size) {
    // OleLoadPicture takes the size as a signed 32-bit LONG, so anything larger is refused.
    if (!bytes || size == 0 || size > 0x7FFFFFFF) return StdPicture{};
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory) return StdPicture{};
    void* target = GlobalLock(memory);
    if (!target) {
        GlobalFree(memory);
        return StdPicture{};
    }
    std::memcpy(target, bytes, size);
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    // TRUE hands the memory to the stream, which frees it on its last release. Only when no stream
    // was made is it freed here.
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        GlobalFree(memory);
        return StdPicture{};
    }
    void* picture = nullptr;
    const HRESULT loaded = OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture, &picture);
    stream->Release();
    return SUCCEEDED(loaded) ? StdPicture(static_cast<IPicture*>(picture)) : StdPicture{};
}

}  // namespace forms
