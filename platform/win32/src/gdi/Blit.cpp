/*
 * Combines source, pattern and destination colours under a raster operation, with stretching,
 * mirroring, clipping and an optional transparent colour. Blit first asks the operation's table
 * which inputs matter, then limits its steps to the clip. A plain copy at equal size moves whole
 * rows; all else goes pixel by pixel, mapping each step to a source pixel and passing three
 * colours to Rop3. Destination positions are checked against the clip alone, so the clip must lie
 * inside the canvas.
 */
#include "Blit.h"

#include <algorithm>
#include <cstdlib>

namespace win32::gdi {

COLORREF Rop3(DWORD rop, COLORREF p, COLORREF s, COLORREF d) {
    const unsigned table = (rop >> 16) & 0xFF;
    switch (table) {  // the common ones directly
        case 0xCC: return s;
        case 0xF0: return p;
        case 0x00: return 0;
        case 0xFF: return 0x00FFFFFF;
        default: break;
    }
    // Bit (4P + 2S + D) of the table gives the result for those input bits.
    COLORREF result = 0;
    // Each set table bit adds the positions where the inputs match its index. For 0x88, bits 3 and
    // 7 are set: (~P & S & D) | (P & S & D), which is S & D.
    for (unsigned i = 0; i < 8; ++i) {
        if (!(table & (1u << i))) continue;
        result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    // The inversions also set the top byte, which is no part of the colour.
    return result & 0x00FFFFFF;
}

bool RopUsesSource(DWORD rop) {
    const unsigned table = (rop >> 16) & 0xFF;
    // Compares the table entries with S = 1 to those with S = 0. For 0xCC that is 0x33 against 0,
    // so the source matters; for 0xF0 both sides are 0x30, so it does not.
    return ((table >> 2) & 0x33) != (table & 0x33);
}

namespace {

bool RopUsesPattern(DWORD rop) {
    const unsigned table = (rop >> 16) & 0xFF;
    // The high half of the table holds P = 1 and the low half P = 0; equal halves mean the pattern
    // has no effect.
    return ((table >> 4) & 0x0F) != (table & 0x0F);
}

COLORREF PatternAt(const Paint& paint, int x, int y, COLORREF dest) {
    if (paint.kind == Paint::Kind::Solid) return paint.color;
    if (paint.kind != Paint::Kind::Hatch) return 0;
    if (HatchHit(paint.hatch, x, y)) return paint.color;
    // In the gaps of a transparent hatch the destination stands in for the pattern, so a pure
    // pattern copy leaves those pixels as they are.
    return paint.opaque ? paint.background : dest;
}

}  // namespace

void Blit(Surface& surface, const BlitDest& dest, const BlitSource& source, DWORD rop, const Paint& pattern,
          std::optional<COLORREF> transparent) {
    if (!surface.canvas || dest.width == 0 || dest.height == 0) return;
    // A transparent colour needs the source read even where the operation ignores it.
    const bool usesSource = RopUsesSource(rop) || transparent.has_value();
    if (usesSource && (!source.canvas || source.width == 0 || source.height == 0)) return;
    const bool usesPattern = RopUsesPattern(rop);
    // Copying within one canvas reads from a copy, so overlapping moves work.
    Canvas copy;
    const Canvas* from = source.canvas;
    if (usesSource && from == surface.canvas) {
        copy = *from;
        from = &copy;
    }
    const long long w = std::llabs(dest.width), h = std::llabs(dest.height);
    const long long sw = std::llabs(source.width), sh = std::llabs(source.height);
    const RECT& clip = surface.clip;
    // Only the steps that land inside the clip: sizes may be far larger than the canvas.
    const auto steps = [](int origin, int size, LONG low, LONG high, int& first, int& last) {
        // Step n covers origin + n, or origin - 1 - n when mirrored. With origin 10, size -5 and a
        // clip of 0 to 8, the steps are 2 to 4, which are pixels 7, 6 and 5.
        const long long a = size > 0 ? static_cast<long long>(low) - origin : static_cast<long long>(origin) - high;
        const long long b = size > 0 ? static_cast<long long>(high) - origin : static_cast<long long>(origin) - low;
        first = static_cast<int>(std::clamp<long long>(a, 0, std::abs(static_cast<long long>(size))));
        last = static_cast<int>(std::clamp<long long>(b, 0, std::abs(static_cast<long long>(size))));
    };
    int firstRow, lastRow, firstColumn, lastColumn;
    steps(dest.y, dest.height, clip.top, clip.bottom, firstRow, lastRow);
    steps(dest.x, dest.width, clip.left, clip.right, firstColumn, lastColumn);
    // A plain copy at the same size (a window's picture into a frame) copies rows.
    if (rop == SRCCOPY && !transparent && !source.mono && !surface.mono && dest.width == source.width &&
        dest.height == source.height && dest.width > 0 && dest.height > 0) {
        // Trims the steps to the source as well: with source.x = -3 the copy starts at step 3.
        firstColumn = std::max(firstColumn, -source.x);
        lastColumn = std::min(lastColumn, from->Width() - source.x);
        for (int j = std::max(firstRow, -source.y); j < lastRow && j < from->Height() - source.y; ++j) {
            if (firstColumn >= lastColumn) break;
            const COLORREF* in = from->Row(source.y + j) + source.x;
            std::copy(in + firstColumn, in + lastColumn, surface.canvas->Row(dest.y + j) + dest.x + firstColumn);
        }
        return;
    }
    for (int j = firstRow; j < lastRow; ++j) {
        const int dy = dest.height > 0 ? dest.y + j : dest.y - 1 - j;
        // Takes the source row under the centre of the step; shrinking 4 rows to 2 reads rows 1
        // and 3.
        const long long sj = (2LL * j + 1) * sh / (2 * h);
        const long long sy = source.height > 0 ? source.y + sj : source.y - 1 - sj;
        COLORREF* row = surface.canvas->Row(dy);
        for (int i = firstColumn; i < lastColumn; ++i) {
            const int dx = dest.width > 0 ? dest.x + i : dest.x - 1 - i;
            COLORREF s = 0;
            if (usesSource) {
                const long long si = (2LL * i + 1) * sw / (2 * w);
                const long long sx = source.width > 0 ? source.x + si : source.x - 1 - si;
                // Steps that fall outside the source leave the destination pixel unchanged.
                if (sx < 0 || sy < 0 || sx >= from->Width() || sy >= from->Height()) continue;
                s = from->Row(static_cast<int>(sy))[sx];
                // Compared before any mono conversion, so the transparent colour is one of the
                // source's own.
                if (transparent && s == *transparent) continue;
                // From mono to colour, black becomes the text colour and the rest the background
                // colour. From colour to mono, the source's background colour becomes white and
                // all else black.
                if (source.mono && !surface.mono)
                    s = s == RGB(0, 0, 0) ? dest.textColor : dest.bkColor;
                else if (!source.mono && surface.mono)
                    s = s == source.bkColor ? RGB(255, 255, 255) : RGB(0, 0, 0);
            }
            const COLORREF p = usesPattern ? PatternAt(pattern, dx, dy, row[dx]) : 0;
            const COLORREF result = Rop3(rop, p, s, row[dx]);
            row[dx] = surface.mono ? ToMono(result) : result;
        }
    }
}

}  // namespace win32::gdi
