// OLE picture objects: a bitmap or an icon made from the bytes of a stream.

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "../GdiState.h"
#include "../Images.h"
#include "PictureDecoders.h"
#include "win32/OlePictures.h"

using namespace win32::gdi;

namespace {

constexpr LONG kMaxPictureBytes = 256L << 20;

// Pixels at 96 to the inch into hundredths of a millimetre, 2540 to the inch. Adding 48 rounds to
// nearest: 32 pixels give (81280 + 48) / 96 = 847. The product is made in long long so that it
// cannot overflow.
LONG Himetric(int pixels) { return static_cast<LONG>((static_cast<long long>(pixels) * 2540 + 48) / 96); }

// Owns the bitmap or icon handle: get_Handle lends it out, and it stops being valid with the last
// Release. The size is kept in pixels and converted when asked for.
class OlePicture final : public IPicture {
public:
    OlePicture(HANDLE handle, SHORT type, int width, int height)
        : handle_(handle), type_(type), width_(width), height_(height) {}

    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            // Icons and bitmaps have different destroy calls, so type_ must match what MakeHandle
            // created.
            if (type_ == PICTYPE_ICON)
                DestroyIcon(static_cast<HICON>(handle_));
            else
                DeleteObject(handle_);
            delete this;
        }
        return left;
    }
    HRESULT get_Handle(HANDLE* handle) override { return Out(handle, handle_); }
    HRESULT get_hPal(HPALETTE* palette) override { return Out(palette, static_cast<HPALETTE>(nullptr)); }
    HRESULT get_Type(SHORT* type) override { return Out(type, type_); }
    HRESULT get_Width(LONG* himetric) override { return Out(himetric, Himetric(width_)); }
    HRESULT get_Height(LONG* himetric) override { return Out(himetric, Himetric(height_)); }

private:
    ~OlePicture() = default;  // through Release only
    template <class T>
    static HRESULT Out(T* out, T value) {
        if (!out) return E_POINTER;
        *out = value;
        return S_OK;
    }
    HANDLE handle_;
    SHORT type_;
    int width_;
    int height_;
    std::atomic<ULONG> references_{1};
};

// Moves the canvases out of picture, so the caller must take their sizes beforehand. The GDI lock
// is held while the object enters the table.
HANDLE MakeHandle(DecodedPicture& picture) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    if (picture.type == DecodedPicture::Type::Bitmap) return AddBitmapLocked(gdi, std::move(picture.pixels), false);
    auto icon = std::make_unique<Icon>();
    icon->color = std::move(picture.pixels);
    icon->mask = std::move(picture.mask);
    // The hot spot is the centre, (16, 16) for a 32x32 icon.
    icon->hotSpot = POINT{icon->color.Width() / 2, icon->color.Height() / 2};
    return gdi.Add(std::move(icon));
}

}  // namespace

// On success the caller receives the picture's only reference; on failure after the first check
// *picture is null.
HRESULT OleLoadPicture(IStream* stream, LONG size, BOOL, REFIID iid, void** picture) {
    if (!picture) return E_POINTER;
    *picture = nullptr;
    if (!stream || size < 0) return E_INVALIDARG;
    if (!(iid == IID_IPicture)) return E_NOINTERFACE;
    std::vector<std::uint8_t> bytes;
    // A size of 0 means everything from the current position on. The distance is found by seeking
    // to the end and then back, so the read still starts where the caller left the stream.
    if (size == 0) {
        ULONGLONG here = 0, end = 0;
        if (FAILED(stream->Seek(0, STREAM_SEEK_CUR, &here)) || FAILED(stream->Seek(0, STREAM_SEEK_END, &end)) ||
            FAILED(stream->Seek(static_cast<LONGLONG>(here), STREAM_SEEK_SET, nullptr))) {
            return E_FAIL;
        }
        // Cut to one byte over the limit: the value fits a LONG and the next check still refuses
        // it.
        size = static_cast<LONG>(std::min<ULONGLONG>(end - here, kMaxPictureBytes + 1ull));
    }
    if (size > kMaxPictureBytes) return E_OUTOFMEMORY;
    bytes.resize(static_cast<std::size_t>(size));
    ULONG read = 0;
    if (FAILED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read))) return E_FAIL;
    // A short read returns S_FALSE, which is not a failure, so the buffer is trimmed to what
    // arrived and the decoder judges that.
    bytes.resize(read);
    auto decoded = DecodePicture(bytes.data(), bytes.size());
    if (!decoded) return CTL_E_INVALIDPICTURE;
    const SHORT type = decoded->type == DecodedPicture::Type::Icon ? PICTYPE_ICON : PICTYPE_BITMAP;
    // Read before MakeHandle moves the pixels away.
    const int width = decoded->pixels.Width();
    const int height = decoded->pixels.Height();
    HANDLE handle = MakeHandle(*decoded);
    if (!handle) return E_OUTOFMEMORY;
    *picture = static_cast<IPicture*>(new OlePicture(handle, type, width, height));
    return S_OK;
}
