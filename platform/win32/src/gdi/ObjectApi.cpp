// Pens, brushes, fonts and regions: creation, selection, deletion, inspection.

#include <algorithm>
#include <cstring>

#include "DcOps.h"
#include "DeviceFormat.h"
#include "Raster.h"
#include "win32/SystemMetrics.h"

using namespace win32::gdi;

namespace {

// Locks the mutex for the one Add, so callers must not hold it. The result is an untyped handle,
// null when the table is full, which each caller casts to its own type.
template <class T>
auto AddLocked(std::unique_ptr<T> object) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    return gdi.Add(std::move(object));
}

// A null buffer asks for the size needed. A short buffer gets the leading bytes: a size of 10 for
// a 60-byte record copies 10 and returns 10. A size of zero or less writes nothing and returns 0.
int CopyOut(const void* record, int recordSize, int size, LPVOID buffer) {
    if (!buffer) return recordSize;
    const int n = std::min(size, recordSize);
    if (n <= 0) return 0;
    std::memcpy(buffer, record, static_cast<std::size_t>(n));
    return n;
}

// Puts object into the state's slot for its kind; the state holds it from now on.
HGDIOBJ Replace(GdiState& gdi, DcState& s, Kind kind, HGDIOBJ object) {
    // Hold and Drop skip null handles, so a state with a single slot set changes the count of just
    // that object.
    DcState held{}, dropped{};  // only the one slot is set in each
    HGDIOBJ previous = nullptr;
    switch (kind) {
        case Kind::Pen:
            previous = dropped.pen = s.pen;
            s.pen = held.pen = static_cast<HPEN>(object);
            break;
        case Kind::Brush:
            previous = dropped.brush = s.brush;
            s.brush = held.brush = static_cast<HBRUSH>(object);
            break;
        case Kind::Font:
            previous = dropped.font = s.font;
            s.font = held.font = static_cast<HFONT>(object);
            break;
        // Stands for bitmaps: SelectObject passes on only pens, brushes, fonts and bitmaps.
        default:
            previous = dropped.bitmap = s.bitmap;
            s.bitmap = held.bitmap = static_cast<HBITMAP>(object);
            break;
    }
    gdi.Hold(held);  // before the drop: old and new may be the same object
    // If the old object was deleted while selected and this was its last hold, it is freed here,
    // and the handle returned no longer finds anything.
    gdi.Drop(dropped);
    return previous;
}

}  // namespace

namespace win32::gdi {

// Must be called with the lock held. Each index gets one brush, which later requests share; an
// index outside the system colours gives null.
HBRUSH SysColorBrushLocked(GdiState& gdi, int index) {
    auto it = gdi.sysColorBrushes.find(index);
    if (it != gdi.sysColorBrushes.end()) return it->second;
    if (index < 0 || index > COLOR_MENUBAR) return nullptr;
    auto brush = std::make_unique<Brush>();
    brush->log = LOGBRUSH{BS_SOLID, static_cast<COLORREF>(GetSysColor(index)), 0};
    // Marked as stock so that DeleteObject leaves it alone; otherwise a program could free the
    // brush that sysColorBrushes still hands out.
    brush->stock = true;
    auto handle = static_cast<HBRUSH>(gdi.Add(std::move(brush)));
    gdi.sysColorBrushes[index] = handle;
    return handle;
}

HBRUSH ResolveBrush(GdiState& gdi, HBRUSH brush) {
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    // A brush may be given as a system colour index plus 1: the value 6 means index 5. Real
    // handles cannot be mistaken for these, since the generation above the low 20 bits makes them
    // at least 0x100001.
    if (value >= 1 && value <= COLOR_MENUBAR + 1) return SysColorBrushLocked(gdi, static_cast<int>(value) - 1);
    return brush;
}

}  // namespace win32::gdi

HGDIOBJ GetStockObject(int index) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    // Null is returned for an index outside the array and also for one inside it that has no stock
    // object.
    return index >= 0 && index < static_cast<int>(gdi.stock.size()) ? gdi.stock[index] : nullptr;
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
    auto pen = std::make_unique<Pen>();
    // A negative width is stored as 0, and the top byte of the colour is dropped.
    pen->log = LOGPEN{static_cast<UINT>(style), POINT{std::max(width, 0), 0}, color & 0x00FFFFFF};
    return static_cast<HPEN>(AddLocked(std::move(pen)));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    // Only the x part of the width counts; y is ignored.
    return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto brush = std::make_unique<Brush>();
    brush->log = LOGBRUSH{BS_SOLID, color & 0x00FFFFFF, 0};
    return static_cast<HBRUSH>(AddLocked(std::move(brush)));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    // The hatch styles are consecutive numbers, so a range test is enough to refuse unknown ones.
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
    auto brush = std::make_unique<Brush>();
    brush->log = LOGBRUSH{BS_HATCHED, color & 0x00FFFFFF, static_cast<ULONG_PTR>(hatch)};
    return static_cast<HBRUSH>(AddLocked(std::move(brush)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* log) {
    if (!log) return nullptr;
    switch (log->lbStyle) {
        case BS_SOLID: return CreateSolidBrush(log->lbColor);
        case BS_HATCHED: return CreateHatchBrush(static_cast<int>(log->lbHatch), log->lbColor);
        // Hands out the shared stock brush, not a new one. The caller may still pass it to
        // DeleteObject, which reports success and keeps it.
        case BS_NULL: return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        default: return nullptr;  // pattern brushes are not supported
    }
}

HBRUSH GetSysColorBrush(int index) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    return SysColorBrushLocked(gdi, index);
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCSTR faceName) {
    // Starts zeroed, which the copying of the face name below depends on.
    LOGFONTA log{};
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfEscapement = escapement;
    log.lfOrientation = orientation;
    log.lfWeight = weight;
    // Reduced to 0 or 1 before narrowing: a plain cast to BYTE would turn 256 into 0 and lose the
    // flag.
    log.lfItalic = static_cast<BYTE>(italic ? 1 : 0);
    log.lfUnderline = static_cast<BYTE>(underline ? 1 : 0);
    log.lfStrikeOut = static_cast<BYTE>(strikeOut ? 1 : 0);
    log.lfCharSet = static_cast<BYTE>(charSet);
    log.lfOutPrecision = static_cast<BYTE>(outPrecision);
    log.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    log.lfQuality = static_cast<BYTE>(quality);
    log.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // Copies at most LF_FACESIZE - 1 characters. strncpy writes no NUL after a name that long, so
    // the zeroed last byte ends it.
    if (faceName) std::strncpy(log.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&log);
}

HFONT CreateFontIndirect(const LOGFONTA* log) {
    if (!log) return nullptr;
    auto font = std::make_unique<Font>();
    font->log = *log;
    font->log.lfFaceName[LF_FACESIZE - 1] = '\0';  // a face name without its NUL is cut, not overread
    return static_cast<HFONT>(AddLocked(std::move(font)));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto region = std::make_unique<Region>();
    region->rect = Normalized(left, top, right, bottom);
    // All empty regions are stored alike: 10,10 to 10,50 has no width and becomes 0,0,0,0.
    if (IsEmpty(region->rect)) region->rect = RECT{0, 0, 0, 0};
    return static_cast<HRGN>(AddLocked(std::move(region)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Region* region = gdi.Find<Region>(handle, Kind::Region);
    if (!region) return FALSE;
    // Follows the same steps as CreateRectRgn, so that a changed region keeps to the rules of a
    // new one: edges in order, and all zeros when empty.
    region->rect = Normalized(left, top, right, bottom);
    if (IsEmpty(region->rect)) region->rect = RECT{0, 0, 0, 0};
    return TRUE;
}

int GetRgnBox(HRGN handle, LPRECT rect) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Region* region = gdi.Find<Region>(handle, Kind::Region);
    // A null rect is an error even for a valid region, so the call cannot be used just to ask for
    // the kind of region.
    if (!region || !rect) return ERROR;
    *rect = region->rect;
    return IsEmpty(region->rect) ? NULLREGION : SIMPLEREGION;
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Region* out = gdi.Find<Region>(dest, Kind::Region);
    Region* a = gdi.Find<Region>(src1, Kind::Region);
    if (!out || !a) return ERROR;
    // Worked out here and stored only at the end, so dest may be one of the sources, and a failing
    // call leaves it as it was.
    RECT result{};
    if (mode == RGN_COPY) {
        result = a->rect;
    } else if (mode == RGN_AND) {
        // The second source is looked up only for RGN_AND; RGN_COPY accepts anything there. The
        // regions 0,0,10,10 and 5,5,20,20 give 5,5,10,10.
        Region* b = gdi.Find<Region>(src2, Kind::Region);
        if (!b) return ERROR;
        result = Intersect(a->rect, b->rect);
    } else {
        return ERROR;  // only rectangle regions exist here
    }
    out->rect = result;
    return IsEmpty(result) ? NULLREGION : SIMPLEREGION;
}

BOOL PtInRegion(HRGN handle, int x, int y) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Region* region = gdi.Find<Region>(handle, Kind::Region);
    // The right and bottom edges lie outside: 0,0,10,10 contains (9, 9) but not (10, 9). An empty
    // region contains no point.
    return region && x >= region->rect.left && x < region->rect.right && y >= region->rect.top &&
           y < region->rect.bottom;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    // Looked up in the table directly, which also finds objects marked as deleted. Their kind is
    // still needed to choose the failure value: HGDI_ERROR for a region, null for the rest.
    Object* target = gdi.table.Find(object);
    if (!target || target->deletePending) return target && target->kind == Kind::Region ? HGDI_ERROR : nullptr;
    if (!dc) return target->kind == Kind::Region ? HGDI_ERROR : nullptr;
    DcState& s = dc->state;
    switch (target->kind) {
        case Kind::Pen:
        case Kind::Brush:
        case Kind::Font: return Replace(gdi, s, target->kind, object);
        case Kind::Bitmap: {
            auto* bitmap = static_cast<Bitmap*>(target);
            if (dc->target != DcTarget::Memory) return nullptr;
            // A bitmap can be selected in one memory DC at a time, though the same DC may select
            // it again. Stock bitmaps are exempt and do not record a DC.
            if (!bitmap->stock && bitmap->selectedIn && bitmap->selectedIn != handle) return nullptr;
            HGDIOBJ previous = Replace(gdi, s, Kind::Bitmap, object);
            // Set once Replace is done. The bitmap that was replaced loses its own mark in
            // DropOne, but not while a saved state still holds it.
            if (!bitmap->stock) bitmap->selectedIn = handle;
            return previous;
        }
        case Kind::Region:
            // For a region the result is the status code of the clip call cast to a handle, not a
            // previous object, so it must not be selected back.
            return reinterpret_cast<HGDIOBJ>(
                static_cast<LONG_PTR>(SelectClipLocked(gdi, *dc, static_cast<HRGN>(object))));
        default: return nullptr;
    }
}

BOOL DeleteObject(HGDIOBJ object) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Object* target = gdi.table.Find(object);
    // DCs and icons are refused here; DestroyIcon is the call for icons. A second delete of an
    // object that is still selected fails too.
    if (!target || target->deletePending || target->kind == Kind::Dc || target->kind == Kind::Icon) return FALSE;
    // Success does not mean the object is gone: a stock object stays, and a selected one lasts
    // until the last DC state lets go of it.
    gdi.Release(object);
    return TRUE;
}

int GetObject(HGDIOBJ object, int size, LPVOID buffer) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Object* target = gdi.table.Find(object);
    if (!target || target->deletePending) return 0;
    switch (target->kind) {
        case Kind::Pen: {
            const LOGPEN log = static_cast<Pen*>(target)->log;
            return CopyOut(&log, sizeof log, size, buffer);
        }
        case Kind::Brush: {
            const LOGBRUSH log = static_cast<Brush*>(target)->log;
            return CopyOut(&log, sizeof log, size, buffer);
        }
        case Kind::Font: {
            const LOGFONTA log = static_cast<Font*>(target)->log;
            return CopyOut(&log, sizeof log, size, buffer);
        }
        case Kind::Bitmap: {
            const auto* bitmap = static_cast<Bitmap*>(target);
            BITMAP info{};
            info.bmWidth = bitmap->pixels.Width();
            info.bmHeight = bitmap->pixels.Height();
            info.bmPlanes = 1;
            if (bitmap->dibBitCount) {
                info.bmBitsPixel = static_cast<WORD>(bitmap->dibBitCount);
                // The bytes per row follow from the size of the buffer: 800 bytes for 10 rows give
                // 80. The max avoids a division by zero for a bitmap without rows.
                info.bmWidthBytes = static_cast<LONG>(bitmap->dibBits.size() / std::max(1, info.bmHeight));
                // Points at the section's own memory, not a copy, so it is valid only as long as
                // the bitmap exists.
                info.bmBits = const_cast<std::uint8_t*>(bitmap->dibBits.data());
            } else {
                // Other bitmaps report the layout of their device format, and bmBits stays null
                // because they have no memory the program can address.
                const DeviceFormat format = FormatOf(*bitmap);
                info.bmBitsPixel = static_cast<WORD>(format.bits);
                info.bmWidthBytes = static_cast<LONG>(DeviceStride(info.bmWidth, format.bits));
            }
            return CopyOut(&info, sizeof info, size, buffer);
        }
        case Kind::Palette: {
            // A palette reports only its number of entries, as a WORD, and not the entries
            // themselves.
            const auto count = static_cast<WORD>(static_cast<Palette*>(target)->entries.size());
            return CopyOut(&count, sizeof count, size, buffer);
        }
        default: return 0;
    }
}

DWORD GetObjectType(HGDIOBJ object) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Object* target = gdi.table.Find(object);
    if (!target || target->deletePending) return 0;
    switch (target->kind) {
        case Kind::Pen: return OBJ_PEN;
        case Kind::Brush: return OBJ_BRUSH;
        case Kind::Font: return OBJ_FONT;
        case Kind::Bitmap: return OBJ_BITMAP;
        case Kind::Region: return OBJ_REGION;
        case Kind::Palette: return OBJ_PAL;
        // Window and screen DCs share one type; only memory DCs have their own. Icons fall through
        // to 0.
        case Kind::Dc: return static_cast<Dc*>(target)->target == DcTarget::Memory ? OBJ_MEMDC : OBJ_DC;
        default: return 0;
    }
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    if (!dc) return nullptr;
    switch (type) {
        // Returned as stored, so the handle may belong to an object that was deleted while
        // selected, which GetObject then refuses.
        case OBJ_PEN: return dc->state.pen;
        case OBJ_BRUSH: return dc->state.brush;
        case OBJ_FONT: return dc->state.font;
        case OBJ_BITMAP: return dc->state.bitmap;
        default: return nullptr;
    }
}
