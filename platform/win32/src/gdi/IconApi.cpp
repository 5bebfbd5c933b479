// Icons: loading, making, drawing, destroying.

#include <algorithm>

#include "DcOps.h"
#include "Dib.h"
#include "DrawTarget.h"
#include "Images.h"
#include "SystemIcons.h"
#include "win32/Resources.h"
#include "win32/SystemMetrics.h"

using namespace win32::gdi;
using win32::Canvas;

namespace {

constexpr int kFirstSystemIcon = 32512;
constexpr int kLastSystemIcon = 32517;

std::unique_ptr<Icon> IconFromResource(const win32::IconResource& resource) {
    // Negative sizes count as 0 here, so the product cannot wrap round before the tests below.
    // Both arrays must hold exactly count entries, because the loop indexes them without further
    // checks.
    const std::size_t count = static_cast<std::size_t>(std::max(resource.width, 0)) * std::max(resource.height, 0);
    if (resource.width <= 0 || resource.height <= 0 || resource.pixels.size() != count ||
        resource.mask.size() != count) {
        return nullptr;
    }
    auto icon = std::make_unique<Icon>();
    icon->color = Canvas(resource.width, resource.height, RGB(0, 0, 0));
    icon->mask = Canvas(resource.width, resource.height, RGB(255, 255, 255));
    for (std::size_t i = 0; i < count; ++i) {
        // Pixels are stored row by row: at width 32, entry 70 is x = 6, y = 2.
        const int x = static_cast<int>(i % resource.width), y = static_cast<int>(i / resource.width);
        if (resource.mask[i]) continue;  // transparent: white mask over a black image
        icon->color.SetPixel(x, y, resource.pixels[i] & 0x00FFFFFF);
        icon->mask.SetPixel(x, y, RGB(0, 0, 0));
    }
    icon->hotSpot = POINT{resource.width / 2, resource.height / 2};
    return icon;
}

// The shared icon for a resource or system number, made on first use.
HICON SharedIcon(int number) {
    GdiState& gdi = GdiState::Instance();
    {
        std::lock_guard lock(gdi.mutex);
        auto it = gdi.sharedIcons.find(number);
        // The remembered handle is looked up again, so one whose object has gone leads to a new
        // icon instead of being returned.
        if (it != gdi.sharedIcons.end() && gdi.table.Find(it->second)) return it->second;
    }
    std::unique_ptr<Icon> icon;
    // System numbers are tested first, so a registered icon with a number from 32512 to 32517 is
    // not reached. The mutex is free while the icon is made and is taken again to store it.
    if (number >= kFirstSystemIcon && number <= kLastSystemIcon) {
        icon = MakeSystemIcon(number);
    } else if (auto resource = win32::FindIcon(number)) {
        icon = IconFromResource(*resource);
    }
    if (!icon) return nullptr;
    icon->shared = true;
    std::lock_guard lock(gdi.mutex);
    auto handle = static_cast<HICON>(gdi.Add(std::move(icon)));
    gdi.sharedIcons[number] = handle;
    return handle;
}

// Takes the mutex itself, so it must not be called with the lock held.
HICON AddIcon(std::unique_ptr<Icon> icon) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    return static_cast<HICON>(gdi.Add(std::move(icon)));
}

}  // namespace

namespace win32::gdi {

HICON LoadIconImage(LPCSTR name, int cx, int cy) {
    // SharedIcon locks and unlocks the mutex itself, so it has to run before the lock below. With
    // both sizes 0 the caller gets the shared icon, otherwise a copy of its own.
    HICON shared = SharedIcon(win32::ResourceNumber(name));
    if (!shared || (cx == 0 && cy == 0)) return shared;
    // A 0 means the natural size on that axis and is passed to the size test as 1.
    if (cx < 0 || cy < 0 || !SaneBitmapSize(std::max(cx, 1), std::max(cy, 1))) return nullptr;
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    const Icon* source = gdi.Find<Icon>(shared, Kind::Icon);
    if (!source) return nullptr;
    auto icon = std::make_unique<Icon>(*source);
    // The copy brings the source's bookkeeping along. A shared flag left set would make
    // DestroyIcon keep the copy for ever.
    icon->holds = 0;
    icon->shared = false;
    // Each axis is chosen separately: cx = 16 and cy = 0 turn a 32 x 32 icon into one of 16 x 32.
    icon->color = Scaled(source->color, cx ? cx : source->color.Width(), cy ? cy : source->color.Height());
    icon->mask = Scaled(source->mask, cx ? cx : source->mask.Width(), cy ? cy : source->mask.Height());
    return static_cast<HICON>(gdi.Add(std::move(icon)));
}

}  // namespace win32::gdi

HICON LoadIcon(HINSTANCE, LPCSTR name) { return SharedIcon(win32::ResourceNumber(name)); }

HICON CreateIconIndirect(PICONINFO info) {
    if (!info) return nullptr;
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    const Bitmap* mask = gdi.Find<Bitmap>(info->hbmMask, Kind::Bitmap);
    const Bitmap* color = gdi.Find<Bitmap>(info->hbmColor, Kind::Bitmap);
    if (!mask) return nullptr;
    auto icon = std::make_unique<Icon>();
    icon->fIcon = info->fIcon != FALSE;
    icon->hotSpot = POINT{static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)};
    if (color) {
        icon->color = color->pixels;
        // The mask is brought to the size of the colour image, so that both can be read with the
        // same coordinates.
        icon->mask = Scaled(mask->pixels, color->pixels.Width(), color->pixels.Height());
    } else {
        // A monochrome icon: the mask bitmap holds the AND mask over the XOR image.
        const int half = mask->pixels.Height() / 2;
        // A 32 x 64 mask bitmap gives two 32 x 32 images: row 0 of the AND mask comes from row 0,
        // and row 0 of the XOR image from row 32. With an odd height the last row is not used.
        icon->mask = Canvas(mask->pixels.Width(), half);
        icon->color = Canvas(mask->pixels.Width(), half);
        for (int y = 0; y < half; ++y) {
            for (int x = 0; x < mask->pixels.Width(); ++x) {
                icon->mask.SetPixel(x, y, mask->pixels.Pixel(x, y));
                icon->color.SetPixel(x, y, mask->pixels.Pixel(x, y + half));
            }
        }
    }
    return static_cast<HICON>(gdi.Add(std::move(icon)));
}

BOOL GetIconInfo(HICON handle, PICONINFO info) {
    if (!info) return FALSE;
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    const Icon* icon = gdi.Find<Icon>(handle, Kind::Icon);
    if (!icon) return FALSE;
    const Canvas color = icon->color, mask = icon->mask;
    info->fIcon = icon->fIcon;
    info->xHotspot = static_cast<DWORD>(icon->hotSpot.x);
    info->yHotspot = static_cast<DWORD>(icon->hotSpot.y);
    // Both bitmaps are new objects in the table, separate from the icon, and the caller has to
    // delete them.
    info->hbmColor = AddBitmapLocked(gdi, color, false);
    info->hbmMask = AddBitmapLocked(gdi, mask, true);
    return TRUE;
}

HICON CopyIcon(HICON handle) {
    GdiState& gdi = GdiState::Instance();
    std::unique_ptr<Icon> copy;
    {
        std::lock_guard lock(gdi.mutex);
        const Icon* icon = gdi.Find<Icon>(handle, Kind::Icon);
        if (!icon) return nullptr;
        copy = std::make_unique<Icon>(*icon);
    }
    // The lock is released by now, as it must be: AddIcon takes the same mutex, which is not
    // recursive.
    copy->holds = 0;
    copy->shared = false;
    return AddIcon(std::move(copy));
}

BOOL DestroyIcon(HICON handle) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    const Icon* icon = gdi.Find<Icon>(handle, Kind::Icon);
    if (!icon) return FALSE;
    // Removed directly and not through Release, since SelectObject never selects an icon and so no
    // DC state can hold one. For a shared icon the call succeeds and changes nothing.
    if (!icon->shared) gdi.table.Remove(handle);
    return TRUE;
}

// Without DI_DEFAULTSIZE the zero sizes mean the icon's own size, not the system metrics.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

BOOL DrawIconEx(HDC handle, int x, int y, HICON iconHandle, int cx, int cy, UINT, HBRUSH, UINT flags) {
    if ((flags & DI_DEFAULTSIZE) && cx == 0) cx = GetSystemMetrics(SM_CXICON);
    if ((flags & DI_DEFAULTSIZE) && cy == 0) cy = GetSystemMetrics(SM_CYICON);
    if (cx < 0 || cy < 0 || (cx && cy && !SaneBitmapSize(cx, cy))) return FALSE;
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    const Icon* icon = gdi.Find<Icon>(iconHandle, Kind::Icon);
    if (!dc || !icon) return FALSE;
    DrawTarget target(gdi, *dc, DrawTarget::Access::Write);
    // A DC that keeps no pixels, such as the screen's, counts as success.
    if (!target.HasPixels()) return TRUE;
    const Canvas color = Scaled(icon->color, cx ? cx : icon->color.Width(), cy ? cy : icon->color.Height());
    // Scaled to the size the colour image ended up with, because the loop reads both with the same
    // i and j.
    const Canvas mask = Scaled(icon->mask, color.Width(), color.Height());
    Surface& s = target.surface();
    const POINT origin = target.ToDevice(x, y);
    const bool useMask = flags & DI_MASK, useImage = flags & DI_IMAGE;
    for (int j = 0; j < color.Height(); ++j) {
        for (int i = 0; i < color.Width(); ++i) {
            const int px = origin.x + i, py = origin.y + j;
            // Pixels are written straight into the canvas row, so the clip has to be tested here
            // for each one.
            if (px < s.clip.left || px >= s.clip.right || py < s.clip.top || py >= s.clip.bottom) continue;
            COLORREF& d = s.canvas->Row(py)[px];
            // Win32's rule: AND with the mask, then XOR with the image.
            COLORREF result = d;
            // A white mask pixel keeps d, and a black image pixel then leaves it as it is; a black
            // mask pixel gives 0, and the XOR puts the image colour there. With DI_IMAGE alone the
            // image replaces d, masked-out places included.
            if (useMask) result &= mask.Row(j)[i];
            if (useImage) result = useMask ? result ^ color.Row(j)[i] : color.Row(j)[i];
            // A monochrome surface may hold only black and white, so the result is reduced to one
            // of them.
            d = s.mono ? ToMono(result) : result & 0x00FFFFFF;
        }
    }
    return TRUE;
}
