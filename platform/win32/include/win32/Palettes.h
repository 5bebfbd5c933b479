#pragma once
// Logical palettes and the system palette of a 256-colour display.
//
// The system palette has 256 entries: the 20 reserved colours at 0-9 and 246-255,
// and 236 free entries that the foreground window's RealizePalette fills (until
// then a colour cube and greys). On displays of other depths palettes exist but
// change nothing: SIZEPALETTE and NUMRESERVED are 0 there.
//
// Palette-relative colours: PALETTEINDEX(i) names entry i of the DC's selected
// palette; PALETTERGB(r, g, b) is the nearest colour of that palette on a
// 256-colour display and plain RGB elsewhere. SetPixel takes both.

#include "win32/Types.h"

#define DEFAULT_PALETTE 15  // GetStockObject: the 20 reserved colours
#define OBJ_PAL 5
#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04
#define PALETTEINDEX(i) (static_cast<COLORREF>(0x01000000 | static_cast<WORD>(i)))
#define PALETTERGB(r, g, b) (0x02000000 | RGB(r, g, b))
#define SIZEPALETTE 104  // GetDeviceCaps
#define NUMRESERVED 106
#define RC_PALETTE 0x0100

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;  // PC_*
};

struct LOGPALETTE {
    WORD palVersion;  // 0x300
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];  // palNumEntries entries
};

HPALETTE CreatePalette(const LOGPALETTE* palette);                                        // 1 to 1024 entries
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);  // entries null: the count
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
// Entries added are black. Fails (FALSE) for 0 or more than 1024 entries.
BOOL ResizePalette(HPALETTE palette, UINT entries);
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);  // CLR_INVALID for a bad handle
// The previous palette; forceBackground is accepted and changes nothing here.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
// Maps the DC's palette into the system palette (as the foreground window): entries
// marked PC_NOCOLLAPSE or PC_RESERVED, and colours the system palette lacks, take
// free entries from the 11th on; the count of entries that changed the system
// palette. GDI_ERROR for a bad DC.
UINT RealizePalette(HDC dc);
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries);  // 0 unless 256 colours
