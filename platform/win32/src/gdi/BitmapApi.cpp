// Bitmaps: creation, DIB sections, loading from resources and files.

#include <algorithm>
#include <cstring>

#include "DeviceFormat.h"
#include "Dib.h"
#include "DrawTarget.h"
#include "Images.h"
#include "Raster.h"
#include "win32/Resources.h"

using namespace win32::gdi;
using win32::Canvas;

namespace win32::gdi {

// The caller must hold the GDI mutex; the AddBitmap wrapper below takes it for callers that do
// not.
HBITMAP AddBitmapLocked(GdiState& gdi, Canvas pixels, bool mono) {
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->pixels = std::move(pixels);
    bitmap->mono = mono;
    return static_cast<HBITMAP>(gdi.Add(std::move(bitmap)));
}

Canvas Scaled(const Canvas& picture, int width, int height) {
    // A zero or negative side returns the picture at its own size, even if the other side is
    // positive.
    if (width <= 0 || height <= 0 || (width == picture.Width() && height == picture.Height())) return picture;
    Canvas out(width, height);
    for (int y = 0; y < height; ++y) {
        // Samples at the centre of each target pixel. Going from 2 to 4 pixels, positions 0 to 3
        // give 2/8, 6/8, 10/8 and 14/8, so source pixels 0, 0, 1, 1. The 64-bit products keep
        // large sizes from overflowing.
        const int sy = static_cast<int>((2LL * y + 1) * picture.Height() / (2LL * height));
        for (int x = 0; x < width; ++x) {
            out.Row(y)[x] = picture.Pixel(static_cast<int>((2LL * x + 1) * picture.Width() / (2LL * width)), sy);
        }
    }
    return out;
}

}  // namespace win32::gdi

namespace {

HBITMAP AddBitmap(Canvas pixels, bool mono) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    return AddBitmapLocked(gdi, std::move(pixels), mono);
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    // An empty size yields a one-pixel black monochrome bitmap and not a failure; this comes
    // before the checks on planes and depth.
    if (width == 0 || height == 0) return AddBitmap(Canvas(1, 1, RGB(0, 0, 0)), true);
    if (planes != 1 || !SaneBitmapSize(width, height)) return nullptr;
    if (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32) return nullptr;
    Canvas pixels(width, height, RGB(0, 0, 0));
    if (bits) {
        // Device-dependent rows: padded to a 16-bit boundary; 1 = white; blue first.
        const auto* data = static_cast<const std::uint8_t*>(bits);
        // Three pixels at 24 bits are 72 bits: (72 + 15) / 16 * 2 gives 10 bytes, 9 of data and 1
        // of padding.
        const std::size_t stride = (static_cast<std::size_t>(width) * bitsPerPixel + 15) / 16 * 2;
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = data + stride * y;
            for (int x = 0; x < width; ++x) {
                COLORREF c;
                // The leftmost pixel is the highest bit of its byte, so x = 10 reads byte 1
                // shifted right by 5.
                if (bitsPerPixel == 1)
                    c = (row[x / 8] >> (7 - x % 8)) & 1 ? RGB(255, 255, 255) : RGB(0, 0, 0);
                else if (bitsPerPixel == 24)
                    c = RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
                else
                    c = RGB(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
                pixels.Row(y)[x] = c;
            }
        }
    }
    return AddBitmap(std::move(pixels), bitsPerPixel == 1);
}

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
    const DeviceFormat display = DisplayFormat();
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    if (!dc) return nullptr;
    const DeviceFormat format = DcFormat(gdi, *dc, display);
    if (width == 0 || height == 0) return AddBitmapLocked(gdi, Canvas(1, 1, RGB(0, 0, 0)), true);
    if (!SaneBitmapSize(width, height)) return nullptr;
    HBITMAP made = AddBitmapLocked(gdi, Canvas(width, height, RGB(0, 0, 0)), format.bits == 1);
    // Above one bit, the bitmap remembers the depth and 555 layout of the DC's format. A one-bit
    // format is covered by the mono flag alone.
    if (Bitmap* bitmap = gdi.Find<Bitmap>(made, Kind::Bitmap); bitmap && format.bits != 1) {
        bitmap->deviceBits = format.bits;
        bitmap->rgb555 = format.rgb555;
    }
    return made;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
    // Cleared first, so every failure leaves the caller with a null pointer.
    if (bits) *bits = nullptr;
    const auto layout = ParseDib(info, usage);
    // Only 24 and 32 bit layouts are taken, and memory supplied through a section handle is
    // refused.
    if (!layout || section || (layout->bitCount != 24 && layout->bitCount != 32)) return nullptr;
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->pixels = Canvas(layout->width, layout->height, RGB(0, 0, 0));
    bitmap->dibBits.assign(layout->stride * layout->height, 0);
    bitmap->dibBitCount = layout->bitCount;
    bitmap->dibTopDown = layout->topDown;
    // Taken before the move. Moving the unique_ptr leaves the Bitmap and its vector where they
    // are, so the address stays good; dibBits must not be resized while the program holds it.
    void* memory = bitmap->dibBits.data();
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    HBITMAP handle = static_cast<HBITMAP>(gdi.Add(std::move(bitmap)));
    if (handle && bits) *bits = memory;
    return handle;
}

HBITMAP LoadBitmap(HINSTANCE, LPCSTR name) {
    const win32::BitmapPixels resource = win32::FindBitmapPixels(win32::ResourceNumber(name));
    // The pixel count must match the stated size exactly, as the Canvas is built straight over
    // these pixels. The cast makes the product a size_t, clear of int overflow.
    if (!resource.pixels || !SaneBitmapSize(resource.width, resource.height) ||
        resource.pixels->Count() != static_cast<std::size_t>(resource.width) * resource.height) {
        return nullptr;
    }
    // The bitmap reads the resource's pixels until something draws into it.
    return AddBitmap(Canvas(resource.width, resource.height, resource.pixels), false);
}

HANDLE LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
    if (type == IMAGE_ICON) return LoadIconImage(name, cx, cy);
    // Zero for cx or cy is allowed and leads Scaled to keep the picture's own size; max(…, 1) lets
    // it pass the size check.
    if (type != IMAGE_BITMAP || cx < 0 || cy < 0 || !SaneBitmapSize(std::max(cx, 1), std::max(cy, 1))) return nullptr;
    std::optional<Canvas> picture;
    if (flags & LR_LOADFROMFILE) {
        picture = ReadBmpFile(name);
    } else if (HBITMAP loaded = LoadBitmap(instance, name)) {
        GdiState& gdi = GdiState::Instance();
        std::lock_guard lock(gdi.mutex);
        // The Canvas is copied out before the temporary bitmap is released, all under one lock.
        picture = gdi.Find<Bitmap>(loaded, Kind::Bitmap)->pixels;
        gdi.Release(loaded);
    }
    if (!picture) return nullptr;
    Canvas pixels = Scaled(*picture, cx, cy);
    const bool mono = (flags & LR_MONOCHROME) != 0;
    if (mono) {
        for (int y = 0; y < pixels.Height(); ++y) {
            for (int x = 0; x < pixels.Width(); ++x) pixels.Row(y)[x] = ToMono(pixels.Row(y)[x]);
        }
    }
    return AddBitmap(std::move(pixels), mono);
}

LONG GetBitmapBits(HBITMAP handle, LONG count, LPVOID bits) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Bitmap* bitmap = gdi.Find<Bitmap>(handle, Kind::Bitmap);
    if (!bitmap || count < 0) return 0;
    // The program can write to a DIB section's memory directly, so its pixels are loaded from
    // there before they are read.
    if (bitmap->dibBitCount) LoadDibSection(*bitmap);
    const DeviceFormat format = FormatOf(*bitmap);
    const std::size_t size = DeviceStride(bitmap->pixels.Width(), format.bits) * bitmap->pixels.Height();
    // A null buffer asks for the size in bytes, whatever count says, as long as it is not
    // negative.
    if (!bits) return static_cast<LONG>(size);
    std::vector<std::uint8_t> packed(size);
    PackDeviceBits(bitmap->pixels, format, gdi.systemPalette, packed.data());
    const std::size_t n = std::min(size, static_cast<std::size_t>(count));
    std::memcpy(bits, packed.data(), n);
    return static_cast<LONG>(n);
}

LONG SetBitmapBits(HBITMAP handle, DWORD count, const void* bits) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Bitmap* bitmap = gdi.Find<Bitmap>(handle, Kind::Bitmap);
    if (!bitmap || !bits || bitmap->stock) return 0;
    if (bitmap->dibBitCount) LoadDibSection(*bitmap);
    const DeviceFormat format = FormatOf(*bitmap);
    const std::size_t size = DeviceStride(bitmap->pixels.Width(), format.bits) * bitmap->pixels.Height();
    // A short buffer sets the rows it reaches; the rest keep their pixels as they are.
    std::vector<std::uint8_t> packed(size);
    // Starts from the present contents, so a row that the caller's bytes cover only in part keeps
    // its old values in the rest.
    PackDeviceBits(bitmap->pixels, format, gdi.systemPalette, packed.data());
    const std::size_t n = std::min(size, static_cast<std::size_t>(count));
    std::memcpy(packed.data(), bits, n);
    Canvas unpacked(bitmap->pixels.Width(), bitmap->pixels.Height());
    UnpackDeviceBits(packed.data(), format, gdi.systemPalette, unpacked);
    const std::size_t stride = DeviceStride(unpacked.Width(), format.bits);
    // Rounds up to include a partly covered row: with a stride of 8 and 20 bytes, (20 + 7) / 8
    // gives 3 rows. Later rows are not copied back, so packing to the device format cannot alter
    // their colours.
    const int rows = static_cast<int>(std::min<std::size_t>((n + stride - 1) / stride, unpacked.Height()));
    for (int y = 0; y < rows; ++y) std::copy_n(unpacked.Row(y), unpacked.Width(), bitmap->pixels.Row(y));
    // Writes the result back to the section's memory, so the pointer the program holds shows the
    // same picture.
    if (bitmap->dibBitCount) StoreDibSection(*bitmap);
    return static_cast<LONG>(n);
}

BOOL GdiFlush() { return TRUE; }  // nothing is batched
