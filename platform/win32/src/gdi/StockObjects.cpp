/*
 * Fills a GdiState with the objects that exist without a program creating them: the stock table of
 * pens, brushes, fonts and a palette, plus the system palette and the default bitmap. Each helper
 * builds a record and passes it to AddStock, which marks it, gives it to the GdiState and returns
 * the handle that goes into the table. No lock is taken here.
 */
#include <cstring>

#include "GdiState.h"
#include "SystemPalette.h"

namespace win32::gdi {
namespace {

void* AddStock(GdiState& gdi, std::unique_ptr<Object> object) {
    // The flag has to be set before the move, which leaves object empty.
    object->stock = true;
    return gdi.Add(std::move(object));
}

void* StockPen(GdiState& gdi, UINT style, COLORREF color, bool dcPen = false) {
    auto pen = std::make_unique<Pen>();
    // The pen width is the x of the POINT; LOGPEN does not use y.
    pen->log = LOGPEN{style, POINT{1, 0}, color};
    pen->dcPen = dcPen;
    return AddStock(gdi, std::move(pen));
}

void* StockBrush(GdiState& gdi, UINT style, COLORREF color, bool dcBrush = false) {
    auto brush = std::make_unique<Brush>();
    brush->log = LOGBRUSH{style, color, 0};
    brush->dcBrush = dcBrush;
    return AddStock(gdi, std::move(brush));
}

void* StockFont(GdiState& gdi, const char* face, LONG height, LONG weight, BYTE pitchAndFamily) {
    auto font = std::make_unique<Font>();
    font->log.lfHeight = height;
    font->log.lfWeight = weight;
    font->log.lfCharSet = ANSI_CHARSET;
    font->log.lfPitchAndFamily = pitchAndFamily;
    // Stops one short of the array's size, leaving the last byte for the terminator.
    std::strncpy(font->log.lfFaceName, face, LF_FACESIZE - 1);
    return AddStock(gdi, std::move(font));
}

}  // namespace

void CreateStockObjects(GdiState& gdi) {
    auto& s = gdi.stock;
    s[WHITE_BRUSH] = StockBrush(gdi, BS_SOLID, RGB(255, 255, 255));
    s[LTGRAY_BRUSH] = StockBrush(gdi, BS_SOLID, RGB(192, 192, 192));
    s[GRAY_BRUSH] = StockBrush(gdi, BS_SOLID, RGB(128, 128, 128));
    s[DKGRAY_BRUSH] = StockBrush(gdi, BS_SOLID, RGB(64, 64, 64));
    s[BLACK_BRUSH] = StockBrush(gdi, BS_SOLID, RGB(0, 0, 0));
    s[NULL_BRUSH] = StockBrush(gdi, BS_NULL, 0);
    s[WHITE_PEN] = StockPen(gdi, PS_SOLID, RGB(255, 255, 255));
    s[BLACK_PEN] = StockPen(gdi, PS_SOLID, RGB(0, 0, 0));
    s[NULL_PEN] = StockPen(gdi, PS_NULL, 0);
    s[OEM_FIXED_FONT] = StockFont(gdi, "Terminal", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    s[ANSI_FIXED_FONT] = StockFont(gdi, "Courier", 13, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    s[ANSI_VAR_FONT] = StockFont(gdi, "MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    s[SYSTEM_FONT] = StockFont(gdi, "System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
    s[DEVICE_DEFAULT_FONT] = StockFont(gdi, "System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
    s[SYSTEM_FIXED_FONT] = StockFont(gdi, "Fixedsys", 15, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    // A negative height asks for character height, a positive one, as in the fonts above, for the
    // height of the whole cell.
    s[DEFAULT_GUI_FONT] = StockFont(gdi, "MS Sans Serif", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    // The flag is what sets this brush and the pen below apart from WHITE_BRUSH and BLACK_PEN,
    // which have the same style and colour.
    s[DC_BRUSH] = StockBrush(gdi, BS_SOLID, RGB(255, 255, 255), true);
    s[DC_PEN] = StockPen(gdi, PS_SOLID, RGB(0, 0, 0), true);

    auto palette = std::make_unique<Palette>();
    // The palette gets its own copy of the 20 reserved colours, not the full 256 entries of the
    // system palette.
    palette->entries.assign(ReservedColors().begin(), ReservedColors().end());
    s[DEFAULT_PALETTE] = AddStock(gdi, std::move(palette));
    gdi.systemPalette = StartSystemPalette();

    auto bitmap = std::make_unique<Bitmap>();
    bitmap->pixels = Canvas(1, 1, RGB(0, 0, 0));
    bitmap->mono = true;
    // This one is stock too, but its handle goes into a field of its own, not into the table.
    gdi.defaultBitmap = static_cast<HBITMAP>(AddStock(gdi, std::move(bitmap)));
}

}  // namespace win32::gdi
