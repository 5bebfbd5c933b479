// Statics: text, bitmaps and icons, filled and framed rectangles, etched lines.

#include <map>
#include <mutex>

#include "ControlPainters.h"

namespace present {

namespace {

// A static from a template ("#<n>" with SS_BITMAP) shows the bitmap resource; the
// loaded bitmaps are kept for the process, as shared resources are.
HBITMAP ResourceBitmap(const std::string& name) {
    static std::mutex mutex;  // guards loaded
    static std::map<std::string, HBITMAP> loaded;
    std::lock_guard lock(mutex);
    auto it = loaded.find(name);
    if (it != loaded.end()) return it->second;
    HBITMAP bitmap = LoadBitmap(nullptr, name.c_str());
    // A failed load is stored as null too, so a missing resource is tried once per name. Later
    // calls return the same handle, so callers must not delete it.
    loaded[name] = bitmap;
    return bitmap;
}

// Uses the image set in the control first, then falls back on the window text as a resource name.
// The background is filled before that, so a static without an image still shows the colour its
// parent chose.
void PaintImage(const PaintContext& pc, UINT type) {
    const ControlColors colors = AskColors(pc, WM_CTLCOLORSTATIC);
    FillWithBrush(pc.dc, pc.client, colors.brush);
    HANDLE image = reinterpret_cast<HANDLE>(SendMessage(pc.hwnd, STM_GETIMAGE, type, 0));
    const std::string text = TextOf(pc.hwnd);
    if (!image && type == IMAGE_BITMAP && !text.empty() && text[0] == '#') image = ResourceBitmap(text);
    if (!image && type == IMAGE_ICON && !text.empty()) image = LoadIcon(nullptr, text.c_str());
    if (!image) return;
    const SIZE size = ImageSize(image, type);
    int x = 0, y = 0;
    if (pc.style & SS_CENTERIMAGE) {
        // The client starts at 0, so right and bottom are its size. An image larger than the
        // client gets a negative offset and is cut on both sides: 40 wide in 32 starts at -4.
        x = (pc.client.right - size.cx) / 2;
        y = (pc.client.bottom - size.cy) / 2;
    }
    DrawImage(pc.dc, image, type, x, y);
}

void PaintText(const PaintContext& pc, DWORD type) {
    const ControlColors colors = AskColors(pc, WM_CTLCOLORSTATIC);
    FillWithBrush(pc.dc, pc.client, colors.brush);
    UINT format = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    if (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP)
        format |= DT_SINGLELINE;
    else
        format |= DT_WORDBREAK;
    // DT_VCENTER works only on a single line, hence wrapping is taken out again here.
    if (pc.style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    if (pc.style & SS_NOPREFIX) format |= DT_NOPREFIX;
    // The whole masked value is compared because SS_WORDELLIPSIS sets both bits and would pass a
    // test of either one.
    if ((pc.style & SS_ELLIPSISMASK) == SS_ENDELLIPSIS) format |= DT_END_ELLIPSIS;
    if ((pc.style & SS_ELLIPSISMASK) == SS_PATHELLIPSIS) format |= DT_PATH_ELLIPSIS;
    DrawLabel(pc.dc, TextOf(pc.hwnd), pc.client, format | DT_EXPANDTABS, pc.enabled, colors.text);
}

}  // namespace

void PaintStatic(const PaintContext& pc) {
    // The type bits hold one value and not a set of flags, so the cases exclude each other.
    // Modifiers such as SS_CENTERIMAGE lie outside the mask and are read from pc.style where they
    // matter.
    const DWORD type = pc.style & SS_TYPEMASK;
    RECT r = pc.client;
    switch (type) {
        case SS_BLACKRECT: FillSolid(pc.dc, r, GetSysColor(COLOR_WINDOWFRAME)); break;
        case SS_GRAYRECT: FillSolid(pc.dc, r, GetSysColor(COLOR_3DSHADOW)); break;
        case SS_WHITERECT: FillSolid(pc.dc, r, GetSysColor(COLOR_3DHIGHLIGHT)); break;
        case SS_BLACKFRAME: FrameRect(pc.dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME)); break;
        case SS_GRAYFRAME: FrameRect(pc.dc, &r, GetSysColorBrush(COLOR_3DSHADOW)); break;
        case SS_WHITEFRAME: FrameRect(pc.dc, &r, GetSysColorBrush(COLOR_3DHIGHLIGHT)); break;
        // Only the top edge is drawn, so the line looks the same however tall the control is.
        case SS_ETCHEDHORZ: DrawEdge(pc.dc, &r, EDGE_ETCHED, BF_TOP); break;
        case SS_ETCHEDVERT: DrawEdge(pc.dc, &r, EDGE_ETCHED, BF_LEFT); break;
        case SS_ETCHEDFRAME: DrawEdge(pc.dc, &r, EDGE_ETCHED, BF_RECT); break;
        case SS_BITMAP: PaintImage(pc, IMAGE_BITMAP); break;
        case SS_ICON: PaintImage(pc, IMAGE_ICON); break;
        case SS_OWNERDRAW: PaintOwnCanvas(pc); break;
        // The text types end here, and so does a type without a case above.
        default: PaintText(pc, type); break;
    }
    // Drawn last, over the content, since painters such as PaintText fill the whole client.
    if (pc.style & SS_SUNKEN) DrawEdge(pc.dc, &r, BDR_SUNKENOUTER, BF_RECT);
}

}  // namespace present
