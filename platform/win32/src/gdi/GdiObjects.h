#pragma once
// The records behind GDI handles. All of them live in the one HandleTable and are
// touched only with the GDI lock held (GdiState).

#include <cstdint>
#include <optional>
#include <vector>

#include "win32/Canvas.h"
#include "win32/Gdi.h"
#include "win32/Palettes.h"

namespace win32::gdi {

enum class Kind : std::uint8_t { Pen, Brush, Font, Bitmap, Region, Icon, Dc, Palette };

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    const Kind kind;
    bool stock = false;          // never freed
    int holds = 0;               // DC states (current and saved) holding it selected
    bool deletePending = false;  // deleted while held: unusable, freed when the last hold goes
};

struct Pen : Object {
    Pen() : Object(Kind::Pen) {}
    LOGPEN log{};
    bool dcPen = false;  // DC_PEN: the colour comes from the DC
};

struct Brush : Object {
    Brush() : Object(Kind::Brush) {}
    LOGBRUSH log{};
    bool dcBrush = false;  // DC_BRUSH: the colour comes from the DC
};

struct Font : Object {
    Font() : Object(Kind::Font) {}
    LOGFONTA log{};
};

struct Region : Object {
    Region() : Object(Kind::Region) {}
    RECT rect{};  // normalised; empty means a null region
};

struct Bitmap : Object {
    Bitmap() : Object(Kind::Bitmap) {}
    Canvas pixels;
    bool mono = false;  // 1 bpp: pixels are only black or white
    HDC selectedIn = nullptr;
    // A DIB section's memory, which the program reads and writes directly. The
    // canvas is loaded from it before GDI reads and stored back after GDI writes.
    std::vector<std::uint8_t> dibBits;
    int dibBitCount = 0;  // 0: not a DIB section
    bool dibTopDown = false;
    // A bitmap compatible with the display keeps the display's pixel format from when
    // it was made (GetBitmapBits packs its pixels so); 0: a 32-bit memory bitmap.
    int deviceBits = 0;
    bool rgb555 = false;  // with deviceBits 16: 5-5-5 pixels, else 5-6-5
};

struct Palette : Object {
    Palette() : Object(Kind::Palette) {}
    std::vector<PALETTEENTRY> entries;
};

struct Icon : Object {
    Icon() : Object(Kind::Icon) {}
    Canvas color;  // XOR image
    Canvas mask;   // AND mask: white keeps the background, black takes the image
    POINT hotSpot{};
    bool fIcon = true;
    bool shared = false;  // from LoadIcon: DestroyIcon leaves it
};

// What a DC selects and sets; SaveDC pushes a copy.
struct DcState {
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;  // memory DCs only
    HPALETTE palette = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    COLORREF dcBrushColor = RGB(255, 255, 255);
    COLORREF dcPenColor = RGB(0, 0, 0);
    POINT viewportOrg{0, 0};
    POINT windowOrg{0, 0};
    POINT position{0, 0};
    std::optional<RECT> clip;  // device units; none: the whole surface
};

enum class DcTarget : std::uint8_t {
    Window,       // GetDC / BeginPaint: the window's canvas
    WindowWhole,  // GetWindowDC: the window's canvas, origin at the window's corner
    Memory,       // CreateCompatibleDC: the selected bitmap
    Screen,       // GetDC(nullptr): measures, keeps no pixels
};

struct Dc : Object {
    Dc() : Object(Kind::Dc) {}
    DcTarget target = DcTarget::Screen;
    HWND hwnd = nullptr;
    POINT surfaceOffset{0, 0};       // added to device coordinates (GetWindowDC)
    SIZE canvasSize{0, 0};           // window DCs: the size of a window canvas made on first use
    std::optional<RECT> systemClip;  // BeginPaint's update rectangle, device units
    bool drew = false;               // something was drawn through it (ReleaseDC shows it)
    DcState state;
    std::vector<DcState> saved;
};

}  // namespace win32::gdi
