// Progress bars and trackbars.

#include <algorithm>

#include "ControlPainters.h"
#include "win32/Canvas.h"
#include "win32/Inspect.h"

namespace present {

namespace {
// CLR_DEFAULT and CLR_NONE both count as "no colour set"; index then names the system colour used
// instead.
COLORREF OrSystem(COLORREF color, int index) {
    return (color == CLR_DEFAULT || color == CLR_NONE) ? GetSysColor(index) : color;
}
}  // namespace

// The trough is drawn first, then the bar is laid over it along one axis: from the left, or from
// the bottom up with PBS_VERTICAL. All values are read from the control by message, so painting
// changes nothing in it.
void PaintProgress(const PaintContext& pc) {
    const win32::ProgressColors colors = win32::GetProgressColors(pc.hwnd);
    RECT r = pc.client;
    // BF_ADJUST shrinks r to the inside of the edge; without it the fill below would paint over
    // the edge.
    DrawEdge(pc.dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    FillSolid(pc.dc, r, OrSystem(colors.back, COLOR_3DFACE));
    PBRANGE range{};
    SendMessage(pc.hwnd, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    const int pos = static_cast<int>(SendMessage(pc.hwnd, PBM_GETPOS, 0, 0));
    // An empty or reversed range leaves only the trough. The test must come before the scaling,
    // which divides by the range's width and whose clamp needs low below high.
    if (range.iHigh <= range.iLow) return;
    r = Inflated(r, -1, -1);
    const bool vertical = (pc.style & PBS_VERTICAL) != 0;
    const int length = vertical ? r.bottom - r.top : r.right - r.left;
    // Scales the position to pixels: range 0 to 200, position 50 and length 120 give 50 * 120 /
    // 200 = 30. The product is formed in 64 bits because a large range times the length can exceed
    // an int.
    const int filled = static_cast<int>(static_cast<long long>(std::clamp(pos, range.iLow, range.iHigh) - range.iLow) *
                                        length / (range.iHigh - range.iLow));
    // The error and paused states show in red and yellow, as Windows draws them.
    const auto state = static_cast<int>(SendMessage(pc.hwnd, PBM_GETSTATE, 0, 0));
    const COLORREF bar = state == PBST_ERROR    ? RGB(218, 38, 38)
                         : state == PBST_PAUSED ? RGB(218, 203, 38)
                                                : OrSystem(colors.bar, COLOR_HIGHLIGHT);
    if (pc.style & PBS_SMOOTH) {
        FillSolid(pc.dc,
                  vertical ? RECT{r.left, r.bottom - filled, r.right, r.bottom}
                           : RECT{r.left, r.top, r.left + filled, r.bottom},
                  bar);
        return;
    }
    // Blocks two thirds as long as the bar is thick, with a gap of two pixels; the
    // last one is cut where the position ends.
    const int thick = vertical ? r.right - r.left : r.bottom - r.top;
    // A bar 15 pixels thick gets blocks of 10 starting at 0, 12 and 24; with 30 pixels filled, the
    // third is cut to 6. The minimum of 2 keeps a block visible on a very thin bar and the loop's
    // step positive.
    const int block = std::max(2, thick * 2 / 3);
    for (int at = 0; at < filled; at += block + 2) {
        const int end = std::min(filled, at + block);
        FillSolid(pc.dc,
                  vertical ? RECT{r.left, r.bottom - end, r.right, r.bottom - at}
                           : RECT{r.left + at, r.top, r.left + end, r.bottom},
                  bar);
    }
}

namespace {

// The layout of a trackbar around the layer's position mapping: the thumb centred
// on its position, the channel through the thumb's middle, ticks beyond the thumb.
struct TrackbarLayout {
    RECT channel;
    RECT thumb;
    int tickBase;  // y (x when vertical) where the ticks start
};

// Everything is worked out as for a horizontal bar, where across is the height, and turned at the
// end. With across 30, thick is held to 19, the thumb spans 2 to 21, the channel 9 to 13, and the
// ticks start at 23.
TrackbarLayout LayOut(const PaintContext& pc, bool vertical, int min, int max, int pos) {
    const int across = vertical ? pc.client.right : pc.client.bottom;
    const int thick = std::clamp(across - 10, 8, 19);
    const int from = win32::TrackbarPixelOf(pc.hwnd, min), to = win32::TrackbarPixelOf(pc.hwnd, max);
    const int at = win32::TrackbarPixelOf(pc.hwnd, pos);
    const int mid = 2 + thick / 2;
    TrackbarLayout l{};
    // Right and bottom edges of a RECT are exclusive, hence the uneven offsets: the channel
    // reaches two pixels past both end positions, and the thumb is 11 pixels wide with the
    // position in its middle.
    l.channel = RECT{from - 2, mid - 2, to + 3, mid + 2};
    l.thumb = RECT{at - 5, 2, at + 6, 2 + thick};
    if (vertical) {
        // Swapping x and y turns the horizontal layout into the vertical one.
        l.channel = RECT{l.channel.top, l.channel.left, l.channel.bottom, l.channel.right};
        l.thumb = RECT{l.thumb.top, l.thumb.left, l.thumb.bottom, l.thumb.right};
    }
    l.tickBase = 2 + thick + 2;
    return l;
}

}  // namespace

void PaintTrackbar(const PaintContext& pc) {
    const ControlColors colors = AskColors(pc, WM_CTLCOLORSTATIC);
    FillWithBrush(pc.dc, pc.client, colors.brush);
    const bool vertical = (pc.style & TBS_VERT) != 0;
    const int min = static_cast<int>(SendMessage(pc.hwnd, TBM_GETRANGEMIN, 0, 0));
    const int max = static_cast<int>(SendMessage(pc.hwnd, TBM_GETRANGEMAX, 0, 0));
    const int pos = static_cast<int>(SendMessage(pc.hwnd, TBM_GETPOS, 0, 0));
    TrackbarLayout l = LayOut(pc, vertical, min, max, pos);
    // The channel goes first because the thumb has to cover it.
    DrawEdge(pc.dc, &l.channel, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
    if (!(pc.style & TBS_NOTICKS)) {
        const int tics = static_cast<int>(SendMessage(pc.hwnd, TBM_GETNUMTICS, 0, 0));
        const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
        auto tick = [&](int at, int len) {
            const int p = win32::TrackbarPixelOf(pc.hwnd, at);
            if (vertical)
                FillSolid(pc.dc, RECT{l.tickBase, p, l.tickBase + len, p + 1}, ink);
            else
                FillSolid(pc.dc, RECT{p, l.tickBase, p + 1, l.tickBase + len}, ink);
        };
        tick(min, 4);
        tick(max, 4);
        // TBM_GETNUMTICS counts the two end ticks drawn above, while TBM_GETTIC numbers only those
        // between them: of 11 ticks, indexes 0 to 8 are asked for here.
        for (int i = 0; i + 2 < tics; ++i)
            tick(static_cast<int>(SendMessage(pc.hwnd, TBM_GETTIC, static_cast<WPARAM>(i), 0)), 3);
    }
    if (!(pc.style & TBS_NOTHUMB)) {
        RECT face = l.thumb;
        DrawEdge(pc.dc, &face, EDGE_RAISED, BF_RECT | BF_MIDDLE);
        // Only the inside of a disabled thumb is dithered; the inset of 2 keeps its raised edge.
        if (!pc.enabled)
            FillDither(pc.dc, Inflated(l.thumb, -2, -2), GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_3DHIGHLIGHT));
    }
    if (pc.focused) DrawFocus(pc.dc, pc.client);
}

void PaintOwnCanvas(const PaintContext& pc) {
    char name[64] = {};
    GetClassName(pc.hwnd, name, sizeof name);
    // "#32770" is the class name of Windows dialogs; their background comes from WM_CTLCOLORDLG,
    // so a program can recolour them, and not from the class brush.
    if (std::string(name) == "#32770") {
        FillWithBrush(pc.dc, pc.client, AskColors(pc, WM_CTLCOLORDLG).brush);
    } else {
        auto brush = reinterpret_cast<HBRUSH>(GetClassLongPtr(pc.hwnd, GCLP_HBRBACKGROUND));
        FillWithBrush(pc.dc, pc.client, brush ? brush : GetSysColorBrush(COLOR_3DFACE));
    }
    const win32::Canvas* own = win32::WindowCanvas(pc.hwnd);
    // A window that has painted nothing shows just its background.
    if (!own || own->Width() == 0) return;
    HDC source = GetDC(pc.hwnd);
    // The canvas gives only the size here, and the pixels are read through the window's own DC.
    // The smaller of canvas and client area is copied, so a canvas larger than the client area
    // does not spill over its neighbours.
    BitBlt(pc.dc, 0, 0, std::min<int>(own->Width(), pc.client.right), std::min<int>(own->Height(), pc.client.bottom),
           source, 0, 0, SRCCOPY);
    ReleaseDC(pc.hwnd, source);
}

}  // namespace present
