#pragma once
// Global memory, a stream over it, and OLE picture objects loaded from a stream.
//
//   1. Global memory    GlobalAlloc, GlobalLock, GlobalUnlock, GlobalSize, GlobalFree
//   2. Interfaces       IUnknown, IStream, IPicture (reference counted: Release frees)
//   3. Loading          CreateStreamOnHGlobal, OleLoadPicture
//
// OleLoadPicture reads Windows bitmaps, icons, JPEG and GIF (the first frame),
// chosen by the bytes' own signature. A bitmap picture owns a bitmap in 32 bits per
// pixel, an icon picture an icon; the last Release frees it. Failures to inject
// (SystemProfile::failingCalls): "GlobalAlloc", "GlobalLock", "CreateStreamOnHGlobal".

#include "win32/Gdi.h"
#include "win32/Shell.h"  // HRESULT
#include "win32/Types.h"

// ---- 1. Global memory ---------------------------------------------------------------

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);  // null (ERROR_NOT_ENOUGH_MEMORY) when it cannot
LPVOID GlobalLock(HGLOBAL memory);              // null for a bad handle
BOOL GlobalUnlock(HGLOBAL memory);              // FALSE once no lock is left
SIZE_T GlobalSize(HGLOBAL memory);              // 0 for a bad handle
HGLOBAL GlobalFree(HGLOBAL memory);             // null when freed, else the handle

// ---- 2. Interfaces --------------------------------------------------------------------

#define E_NOINTERFACE (static_cast<HRESULT>(0x80004002L))
#define E_POINTER (static_cast<HRESULT>(0x80004003L))
#define E_OUTOFMEMORY (static_cast<HRESULT>(0x8007000EL))
#define CTL_E_INVALIDPICTURE (static_cast<HRESULT>(0x800A01E1L))  // the run-time's error 481

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using IID = GUID;
using REFIID = const IID&;
inline bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i]) return false;
    }
    return true;
}
// {7BF80980-BF32-101A-8BBB-00AA00300CAB}
inline constexpr IID IID_IPicture = {0x7BF80980, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};

class IUnknown {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;  // the last one frees the object

protected:
    ~IUnknown() = default;
};

#define STREAM_SEEK_SET 0
#define STREAM_SEEK_CUR 1
#define STREAM_SEEK_END 2

class IStream : public IUnknown {
public:
    virtual HRESULT Read(void* buffer, ULONG count, ULONG* read) = 0;  // S_FALSE when fewer were left
    virtual HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* position) = 0;

protected:
    ~IStream() = default;
};

#define PICTYPE_NONE 0
#define PICTYPE_BITMAP 1
#define PICTYPE_ICON 3

class IPicture : public IUnknown {
public:
    virtual HRESULT get_Handle(HANDLE* handle) = 0;   // HBITMAP or HICON, owned by the picture
    virtual HRESULT get_hPal(HPALETTE* palette) = 0;  // null: the picture has no palette of its own
    virtual HRESULT get_Type(SHORT* type) = 0;        // PICTYPE_*
    virtual HRESULT get_Width(LONG* himetric) = 0;    // 0.01 mm: pixels x 2540 / 96
    virtual HRESULT get_Height(LONG* himetric) = 0;

protected:
    ~IPicture() = default;
};

// ---- 3. Loading -----------------------------------------------------------------------

// A stream over the memory's bytes (its whole GlobalSize), from the start.
// deleteOnRelease: the last Release frees the memory.
HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, IStream** stream);
// Reads size bytes from the stream's position (size 0: to its end) and makes a
// picture of them. iid must be IID_IPicture. CTL_E_INVALIDPICTURE for bytes that are
// no picture this loader reads.
HRESULT OleLoadPicture(IStream* stream, LONG size, BOOL runMode, REFIID iid, void** picture);
