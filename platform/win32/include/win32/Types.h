/*
 * Gives the rest of the layer its vocabulary: integer aliases, handle types, small geometry
 * structs, packing macros and one arithmetic helper. The 16-, 32- and 64-bit names rest on
 * fixed-width types, so LONG and DWORD stay 32 bits even where the host's long has 64, while
 * WPARAM, LPARAM and LRESULT are as wide as a pointer. The macros pack two words into such a
 * message value and take them out again.
 */
#pragma once
// Win32's basic types and handles. Text is ANSI: char strings in the Windows-1252
// code page, as the programs were built.

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using SIZE_T = std::size_t;
using SSIZE_T = std::ptrdiff_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using ATOM = WORD;
using COLORREF = DWORD;
using CHAR = char;
using TCHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPTSTR = char*;
using LPCTSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;
using LPINT = int*;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
// In characters, with the terminating null counted.
#define MAX_PATH 260

// Handles are opaque values looked up in the layer's tables: a stale handle is
// detected (IsWindow), never dereferenced.
#define FENLO_DECLARE_HANDLE(name) \
    struct name##__;               \
    using name = name##__*
// Each name gets its own incomplete struct, so the compiler rejects an HMENU where an HWND is
// wanted. Plain aliases such as HCURSOR for HICON stay interchangeable.
FENLO_DECLARE_HANDLE(HWND);
FENLO_DECLARE_HANDLE(HINSTANCE);
FENLO_DECLARE_HANDLE(HMENU);
FENLO_DECLARE_HANDLE(HICON);
FENLO_DECLARE_HANDLE(HBITMAP);
FENLO_DECLARE_HANDLE(HFONT);
FENLO_DECLARE_HANDLE(HBRUSH);
FENLO_DECLARE_HANDLE(HPEN);
FENLO_DECLARE_HANDLE(HDC);
FENLO_DECLARE_HANDLE(HRGN);
FENLO_DECLARE_HANDLE(HDROP);
FENLO_DECLARE_HANDLE(HKEY);
FENLO_DECLARE_HANDLE(HTREEITEM);
FENLO_DECLARE_HANDLE(HIMAGELIST);
FENLO_DECLARE_HANDLE(HPALETTE);
#undef FENLO_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using HCURSOR = HICON;
using HGDIOBJ = void*;
using HANDLE = void*;
using HGLOBAL = HANDLE;
using LPHANDLE = HANDLE*;
// All bits set, not null, so a plain null test does not catch it.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))

struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPSIZE = SIZE*;

struct WINDOWPLACEMENT {  // 44 bytes, as the programs store it
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};
// 3 UINTs (12) + 2 POINTs (16) + 1 RECT (16) = 44; a wider LONG would break stored placements.
static_assert(sizeof(WINDOWPLACEMENT) == 44);

#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xffff))
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xffff))
#define LOBYTE(w) (static_cast<BYTE>(static_cast<DWORD_PTR>(w) & 0xff))
#define HIBYTE(w) (static_cast<BYTE>((static_cast<DWORD_PTR>(w) >> 8) & 0xff))
#define MAKEWORD(a, b) (static_cast<WORD>((static_cast<BYTE>(a)) | (static_cast<WORD>(static_cast<BYTE>(b)) << 8)))
#define MAKELONG(a, b) (static_cast<LONG>((static_cast<WORD>(a)) | (static_cast<DWORD>(static_cast<WORD>(b)) << 16)))
// The step through DWORD stops sign extension: MAKELONG(0, 0x8000) is a negative LONG, yet the
// 64-bit result is 0x80000000 with its upper half zero.
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKELRESULT(l, h) (static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(l, h))))
// The cast to short restores the sign: a low word of 0xFFFF gives -1, where LOWORD alone gives
// 65535.
#define GET_X_LPARAM(lp) (static_cast<int>(static_cast<short>(LOWORD(lp))))
#define GET_Y_LPARAM(lp) (static_cast<int>(static_cast<short>(HIWORD(lp))))
#define MAKEINTRESOURCE(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
// True for values below 65536, which are ids and not addresses; test this before reading the
// pointer as a string.
#define IS_INTRESOURCE(r) ((reinterpret_cast<ULONG_PTR>(r) >> 16) == 0)
// Red is the lowest byte: RGB(1, 2, 3) is 0x030201.
#define RGB(r, g, b)                                                                                 \
    (static_cast<COLORREF>((static_cast<BYTE>(r)) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | \
                           (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(c) (LOBYTE(c))
#define GetGValue(c) (LOBYTE(static_cast<WORD>(c) >> 8))
#define GetBValue(c) (LOBYTE((c) >> 16))

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
// void (*)(): the one function type that casts to any other without a warning.
using FARPROC = void (*)();

// a * b / c with a 64-bit intermediate, rounded half away from zero; -1 if c is 0.
inline int MulDiv(int a, int b, int c) {
    // -1 can also be a true quotient, as in MulDiv(-1, 1, 1), so only c tells the two apart.
    if (c == 0) return -1;
    const long long p = static_cast<long long>(a) * b;
    const long long n = p < 0 ? -p : p;
    // Widened before negating, because -INT_MIN does not fit an int.
    const long long d = c < 0 ? -static_cast<long long>(c) : c;
    // Adding half the divisor rounds the magnitude: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7 gives
    // -4 once the sign returns.
    const long long q = (n + d / 2) / d;
    return static_cast<int>(((p < 0) != (c < 0)) ? -q : q);
}
