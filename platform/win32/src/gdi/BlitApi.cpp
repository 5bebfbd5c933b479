// BitBlt and friends, and DIBs to and from device contexts.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Blit.h"
#include "DcOps.h"
#include "Dib.h"
#include "DrawTarget.h"

using namespace win32::gdi;
using win32::Canvas;

namespace {

// Only the origin goes through ToDevice. Width and height are passed on as given, signs included,
// because Blit mirrors on opposite signs.
BlitDest DestOf(const DrawTarget& target, const Dc& dc, int x, int y, int width, int height) {
    const POINT p = target.ToDevice(x, y);
    return BlitDest{p.x, p.y, width, height, dc.state.textColor, dc.state.bkColor};
}

// Common path of BitBlt, StretchBlt, PatBlt and TransparentBlt. The lock is held from the handle
// lookups until the blit is done, so neither DC can be removed while its pointer is in use.
BOOL StretchBetween(HDC destDc, int x, int y, int width, int height, HDC srcDc, int srcX, int srcY, int srcWidth,
                    int srcHeight, DWORD rop, std::optional<COLORREF> transparent) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dest = gdi.FindDc(destDc);
    if (!dest) return FALSE;
    // A colour key has to look at source pixels whatever the operation is. When no source is
    // needed, a null or unknown srcDc is accepted and the blit runs with a null source canvas.
    const bool needsSource = RopUsesSource(rop) || transparent;
    Dc* src = srcDc ? gdi.FindDc(srcDc) : nullptr;
    if (needsSource && !src) return FALSE;
    DrawTarget to(gdi, *dest, DrawTarget::Access::Write);
    BlitSource source;
    // Declared outside the branch because source.canvas comes from this target's surface, which
    // has to last until Blit returns. It stays empty when there is no source DC.
    std::optional<DrawTarget> from;
    if (src) {
        from.emplace(gdi, *src, DrawTarget::Access::Read);
        const POINT p = from->ToDevice(srcX, srcY);
        source =
            BlitSource{from->surface().canvas, from->surface().mono, src->state.bkColor, p.x, p.y, srcWidth, srcHeight};
    }
    Blit(to.surface(), DestOf(to, *dest, x, y, width, height), source, rop, BrushPaint(gdi, *dest, dest->state.brush),
         transparent);
    return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    return StretchBetween(dest, x, y, width, height, src, srcX, srcY, width, height, rop, std::nullopt);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth, int srcHeight,
                DWORD rop) {
    return StretchBetween(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, rop, std::nullopt);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    // There is no source DC to pass on, so an operation that reads one fails here before the lock
    // is taken.
    if (RopUsesSource(rop)) return FALSE;
    return StretchBetween(dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop, std::nullopt);
}

BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                    int srcHeight, UINT transparent) {
    // No mirroring here: a negative size on either side fails, where StretchBlt would accept it.
    if (width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0) return FALSE;
    // The top byte is dropped so that the key can equal a plain 0x00BBGGRR pixel: 0xFF0000FF is
    // matched as 0x000000FF, red.
    return StretchBetween(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, SRCCOPY,
                          static_cast<COLORREF>(transparent & 0x00FFFFFF));
}

// `bits` begins with scan startScan, not with scan 0, so a caller can hand over a picture in
// bands. The result counts the scans taken from the band, including those that fall outside the
// rectangle or the clip.
int SetDIBitsToDevice(HDC handle, int x, int y, DWORD width, DWORD height, int srcX, int srcY, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage) {
    const auto layout = ParseDib(info, usage);
    if (!layout || !bits) return 0;
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    if (!dc) return 0;
    DrawTarget target(gdi, *dc, DrawTarget::Access::Write);
    const auto* data = static_cast<const std::uint8_t*>(bits);
    // Summed in 64 bits so that two large UINTs cannot wrap, then cut to the DIB. With 10 rows,
    // startScan 8 and scanLines 5 the sum 13 becomes 10, and scans 8 and 9 are handled.
    const long long lastScan = std::min<long long>(static_cast<long long>(startScan) + scanLines, layout->height);
    const long long h = height, w = width;
    int copied = 0;
    for (long long scan = startScan; scan < lastScan; ++scan) {
        ++copied;
        // Bottom-up DIBs count the source rectangle from the bottom row, top-down ones from the top.
        const long long fromTop = layout->topDown ? scan - srcY : srcY + h - 1 - scan;
        // fromTop is the row inside the destination rectangle. For a bottom-up DIB with srcY 2 and
        // h 4, scan 2 gives 3, the lowest row, and scan 5 gives 0, the top one. The scan is
        // already counted when it is skipped here.
        if (fromTop < 0 || fromTop >= h || !target.HasPixels()) continue;
        const std::uint8_t* row = data + static_cast<std::size_t>(scan - startScan) * layout->stride;
        Surface& s = target.surface();
        // Only the columns the DIB has: the width asked for may be anything.
        const long long firstColumn = std::max<long long>(0, -static_cast<long long>(srcX));
        // With a DIB 10 wide, srcX 4 and w 20, i runs from 0 to 5. With srcX -3 it starts at 3,
        // where the DIB column is 0.
        const long long lastColumn = std::min<long long>(w, static_cast<long long>(layout->width) - srcX);
        for (long long i = firstColumn; i < lastColumn; ++i) {
            const long long column = srcX + i;
            const POINT p = target.ToDevice(static_cast<int>(x + i), static_cast<int>(y + fromTop));
            if (p.x < s.clip.left || p.x >= s.clip.right || p.y < s.clip.top || p.y >= s.clip.bottom) continue;
            const COLORREF color = DibPixel(*layout, row, static_cast<int>(column));
            s.canvas->Row(p.y)[p.x] = s.mono ? ToMono(color) : color;
        }
    }
    return copied;
}

int StretchDIBits(HDC handle, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    const auto layout = ParseDib(info, usage);
    if (!layout || !bits) return 0;
    // The whole picture is decoded before the lock is taken, so the conversion does not hold up
    // other threads' GDI calls.
    const Canvas picture = DecodeDib(*layout, static_cast<const std::uint8_t*>(bits));
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    if (!dc) return 0;
    DrawTarget target(gdi, *dc, DrawTarget::Access::Write);
    // Bottom-up DIBs give the source rectangle from the bottom row.
    int top = srcY;
    // Turns the distance from the bottom into a row from the top, as the decoded canvas is
    // addressed. For 100 rows, srcY 10 and srcHeight 30, top is 60 and the rectangle covers rows
    // 60 to 89.
    if (!layout->topDown) top = srcHeight >= 0 ? layout->height - srcY - srcHeight : layout->height - srcY;
    const BlitSource source{&picture, false, RGB(255, 255, 255), srcX, top, srcWidth, srcHeight};
    Blit(target.surface(), DestOf(target, *dc, x, y, width, height), source, rop,
         BrushPaint(gdi, *dc, dc->state.brush));
    return std::abs(srcHeight);
}

// Works in two modes: null `bits` only describes the bitmap in the header, otherwise scans are
// copied out. The DC must exist but has no influence on the result.
int GetDIBits(HDC handle, HBITMAP bitmapHandle, UINT startScan, UINT scanLines, LPVOID bits, LPBITMAPINFO info,
              UINT usage) {
    if (!info || usage != DIB_RGB_COLORS) return 0;
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Bitmap* bitmap = gdi.Find<Bitmap>(bitmapHandle, Kind::Bitmap);
    if (!gdi.FindDc(handle) || !bitmap) return 0;
    if (bitmap->dibBitCount) LoadDibSection(*bitmap);
    BITMAPINFOHEADER& h = info->bmiHeader;
    const Canvas& pixels = bitmap->pixels;
    if (!bits) {
        const int bitCount = h.biBitCount == 24 ? 24 : 32;
        const auto layout = MakeDibLayout(pixels.Width(), pixels.Height(), bitCount, false);
        // The layout is checked before the header is touched, so a failure leaves the caller's
        // header as it was. On success biHeight is positive, meaning bottom-up.
        if (!layout) return 0;
        h.biWidth = pixels.Width();
        h.biHeight = pixels.Height();
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(bitCount);
        h.biCompression = BI_RGB;
        h.biSizeImage = static_cast<DWORD>(layout->stride * layout->height);
        return pixels.Height();
    }
    if (h.biBitCount != 24 && h.biBitCount != 32) return 0;
    // Width and height come from the bitmap, not from the header; the header only chooses the bit
    // count and, by a negative biHeight, top-down order. The caller's buffer must therefore fit
    // rows of the bitmap's own width.
    auto layout = MakeDibLayout(pixels.Width(), pixels.Height(), h.biBitCount, h.biHeight < 0);
    if (!layout) return 0;
    std::vector<std::uint8_t> all(layout->stride * layout->height);
    EncodeDib(*layout, pixels, all.data());
    // For 20 rows, startScan 16 and scanLines 8, last is 20, so four rows are copied and 4 is
    // returned.
    const std::uint64_t last = std::min<std::uint64_t>(std::uint64_t{startScan} + scanLines, layout->height);
    // Must come before the subtractions below: they are unsigned and would wrap to a huge length
    // if startScan lay past the end.
    if (startScan >= last) return 0;
    std::memcpy(bits, all.data() + startScan * layout->stride, (last - startScan) * layout->stride);
    return static_cast<int>(last - startScan);
}
