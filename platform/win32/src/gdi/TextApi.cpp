// TextOut, ExtTextOut, DrawText and measurement.

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "DcOps.h"
#include "TextLayout.h"
#include "TextPainter.h"
#include "win32/SystemProfile.h"
#include "win32/WindowsPaths.h"

using namespace win32::gdi;

namespace {

// A negative length means the text ends at its zero byte. The long long parameter lets a large
// UINT from ExtTextOut arrive as a positive number and not be mistaken for that case.
std::string_view TextOf(LPCSTR text, long long length) {
    if (!text) return {};
    if (length < 0) return std::string_view(text);
    return std::string_view(text, static_cast<std::size_t>(length));
}

// The face a font asking for face is made in: the substitute when the machine lacks it.
std::string MadeFace(const std::string& face) {
    const std::set<std::string> missingFaces = win32::GetSystemProfile().missingFontFaces;
    // Names are compared without regard to case, so "ARIAL" matches a missing "Arial".
    const auto missing = [&](const std::string& wanted) {
        return std::any_of(missingFaces.begin(), missingFaces.end(),
                           [&](const std::string& lacking) { return win32::EqualsNoCase(lacking, wanted); });
    };
    if (!missing(face)) return face;
    // Arial is the first choice, unless it is missing as well; a request for a missing Arial
    // therefore ends at MS Sans Serif.
    return missing("Arial") ? "MS Sans Serif" : "Arial";
}

// The cell's top-left for reference point p under the DC's text alignment.
POINT AlignedCell(UINT align, POINT p, int width, const TEXTMETRICA& tm) {
    POINT cell = p;
    // TA_CENTER contains the bit of TA_RIGHT, so the whole value is compared, and compared first.
    // A plain bit test would take right-aligned text for centred.
    if ((align & TA_CENTER) == TA_CENTER)
        cell.x -= width / 2;
    else if (align & TA_RIGHT)
        cell.x -= width;
    // TA_BASELINE contains the bit of TA_BOTTOM in the same way, so it too is tested first and in
    // full.
    if ((align & TA_BASELINE) == TA_BASELINE)
        cell.y -= tm.tmAscent;
    else if (align & TA_BOTTOM)
        cell.y -= tm.tmHeight;
    return cell;
}

// TextOut and ExtTextOut: alignment, current position, background, clipping.
BOOL OutputText(HDC handle, int x, int y, UINT options, const RECT* rect, std::string_view text, const INT* dx) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    if (!dc) return FALSE;
    DrawTarget target(gdi, *dc, DrawTarget::Access::Write);
    const TextPainter painter(gdi, *dc);
    const UINT align = dc->state.textAlign;
    // Under TA_UPDATECP the x and y passed in are ignored.
    const POINT reference = (align & TA_UPDATECP) ? dc->state.position : POINT{x, y};
    const int width = painter.Width(text, dx);
    const POINT cell = AlignedCell(align, reference, width, painter.Metrics());
    if (align & TA_UPDATECP) {
        // The position moves past the text: rightwards, leftwards, or not at all when centred.
        const bool centred = (align & TA_CENTER) == TA_CENTER;
        dc->state.position.x += centred ? 0 : (align & TA_RIGHT) ? -width : width;
    }
    // Comes after the position update, so text output moves the position even on a target without
    // pixels.
    if (!target.HasPixels()) return TRUE;
    RECT clip = target.surface().clip;
    if (rect) {
        const RECT box = target.ToDevice(*rect);
        // The background box is filled whether or not there is text, and before the text, which
        // would otherwise be covered.
        if (options & ETO_OPAQUE) {
            const Surface& s = target.surface();
            s.canvas->Fill(Intersect(box, s.clip), s.mono ? ToMono(dc->state.bkColor) : dc->state.bkColor);
        }
        // Narrows the clip for the text alone; the surface's own clip stays as it is.
        if (options & ETO_CLIPPED) clip = Intersect(clip, box);
    }
    painter.Draw(target, target.ToDevice(cell), text, clip, dc->state.bkMode == OPAQUE, {}, dx);
    return TRUE;
}

}  // namespace

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length) {
    if (!text && length > 0) return FALSE;
    // A negative length becomes 0 here, so it draws nothing and does not mean zero-terminated text
    // as it does in DrawText.
    return OutputText(dc, x, y, 0, nullptr, TextOf(text, std::max(length, 0)), nullptr);
}

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* dx) {
    if (!text && length > 0) return FALSE;
    return OutputText(dc, x, y, options, rect, TextOf(text, length), dx);
}

int DrawText(HDC handle, LPCSTR text, int length, LPRECT rect, UINT format) {
    // Null text is accepted only with length 0; a length of -1 needs a real pointer because the
    // end is then searched for.
    if (!rect || (!text && length != 0)) return 0;
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    if (!dc) return 0;
    TextPainter painter(gdi, *dc);
    // Set before the first measurement, so that wrapping, alignment and drawing treat tabs the
    // same way.
    painter.ExpandTabs(format & DT_EXPANDTABS);
    const int boxWidth = rect->right - rect->left;
    // Layout measures through the painter that later draws, so a line judged to fit has the width
    // it is drawn with. The box width is in logical units, like those measurements.
    const auto lines = LayoutText(TextOf(text, length), format, boxWidth,
                                  [&](std::string_view piece) { return painter.Width(piece); });
    const TEXTMETRICA& tm = painter.Metrics();
    const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    const int height = lineHeight * static_cast<int>(lines.size());
    // Returns before a DrawTarget exists, so nothing is drawn. The left and top of the rectangle
    // stay, and right and bottom move to enclose the lines.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& line : lines) widest = std::max(widest, painter.Width(line.text));
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    int top = rect->top;
    // Vertical placement applies to single-line text alone; otherwise the text starts at the top.
    // In a box 40 high a line of 16 starts 12 down.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - lineHeight;
    }
    DrawTarget target(gdi, *dc, DrawTarget::Access::Write);
    if (target.HasPixels()) {
        // The rectangle limits the drawing unless DT_NOCLIP is given; the surface's clip holds in
        // both cases.
        const RECT clip =
            (format & DT_NOCLIP) ? target.surface().clip : Intersect(target.surface().clip, target.ToDevice(*rect));
        // Draws just the underline marks and no background, so text already on the surface is
        // kept.
        const bool onlyPrefix = format & DT_PREFIXONLY;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const TextLine& line = lines[i];
            const int width = painter.Width(line.text);
            int left = rect->left;
            if (format & DT_CENTER)
                left = rect->left + (boxWidth - width) / 2;
            else if (format & DT_RIGHT)
                left = rect->right - width;
            const POINT origin = target.ToDevice(left, top + lineHeight * static_cast<int>(i));
            const bool opaque = !onlyPrefix && dc->state.bkMode == OPAQUE;
            painter.Draw(target, origin, line.text, clip, opaque, line.underline, nullptr,
                         onlyPrefix ? TextPainter::Ink::MarksOnly : TextPainter::Ink::TextAndMarks);
        }
    }
    // Measures from the top of the rectangle to the end of the text: in the box of 40 above, 12 +
    // 16 = 28.
    if (format & (DT_VCENTER | DT_BOTTOM)) return top - rect->top + height;
    return height;
}

BOOL GetTextExtentPoint32(HDC handle, LPCSTR text, int length, LPSIZE size) {
    // Negative lengths are refused, so TextOf never searches for a zero byte here.
    if (!size || length < 0 || (!text && length > 0)) return FALSE;
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    if (!dc) return FALSE;
    const TextPainter painter(gdi, *dc);
    *size = SIZE{painter.Width(TextOf(text, length)), painter.Metrics().tmHeight};
    return TRUE;
}

BOOL GetTextExtentPoint(HDC dc, LPCSTR text, int length, LPSIZE size) {
    return GetTextExtentPoint32(dc, text, length, size);
}

BOOL GetTextMetrics(HDC handle, LPTEXTMETRIC metrics) {
    if (!metrics) return FALSE;
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    if (!dc) return FALSE;
    *metrics = TextPainter(gdi, *dc).Metrics();
    return TRUE;
}

int GetTextFace(HDC handle, int size, LPSTR name) {
    LOGFONTA font{};
    {
        GdiState& gdi = GdiState::Instance();
        std::lock_guard lock(gdi.mutex);
        Dc* dc = gdi.FindDc(handle);
        if (!dc) return 0;
        // The font is copied out inside the block, so the lock is free again before MadeFace asks
        // the system profile.
        font = TextPainter(gdi, *dc).Font();
    }
    // A face name may fill the whole array without a terminator, so the search stops at
    // LF_FACESIZE.
    const std::string face = MadeFace(std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)));
    const int length = static_cast<int>(face.size());
    // Without a buffer the answer is the size needed, terminator included: 6 for "Arial".
    if (!name) return length + 1;
    if (size <= 0) return 0;
    // One byte is kept for the terminator: with size 4, "Arial" becomes "Ari" and the result is 3,
    // which leaves the terminator out.
    const int n = std::min(length, size - 1);
    std::memcpy(name, face.data(), static_cast<std::size_t>(n));
    name[n] = '\0';
    return n;
}
