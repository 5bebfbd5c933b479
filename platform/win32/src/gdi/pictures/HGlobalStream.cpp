// A read-only stream over a global memory block, as OLE picture loading reads it.

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>

#include "system/SystemInternal.h"
#include "win32/OlePictures.h"

namespace {

// Keeps a handle and a read position, not a copy, so the block must stay allocated while the
// stream lives. Only the reference count is atomic; the position is not guarded against calls from
// several threads.
class HGlobalStream final : public IStream {
public:
    HGlobalStream(HGLOBAL memory, bool deleteOnRelease) : memory_(memory), deleteOnRelease_(deleteOnRelease) {}

    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        // Kept in a local because the object is gone by the time the count is returned.
        const ULONG left = --references_;
        if (left == 0) {
            if (deleteOnRelease_) GlobalFree(memory_);
            delete this;
        }
        return left;
    }

    HRESULT Read(void* buffer, ULONG count, ULONG* read) override {
        // Cleared first, so every failing return reports zero bytes.
        if (read) *read = 0;
        if (!buffer && count) return E_POINTER;
        const SIZE_T size = GlobalSize(memory_);
        // With 100 bytes, position 90 and a count of 20, n is 10 and the result S_FALSE. A
        // position at or past the end gives 0 instead of wrapping below zero.
        const ULONG n = static_cast<ULONG>(std::min<ULONGLONG>(count, position_ < size ? size - position_ : 0));
        if (n) {
            // Locked just for the copy, so the block is not pinned between reads.
            const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(memory_));
            if (!bytes) return E_FAIL;
            std::memcpy(buffer, bytes + position_, n);
            GlobalUnlock(memory_);
            position_ += n;
        }
        if (read) *read = n;
        return n == count ? S_OK : S_FALSE;
    }

    HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* position) override {
        const auto size = static_cast<LONGLONG>(GlobalSize(memory_));
        LONGLONG base = 0;
        switch (origin) {
            case STREAM_SEEK_SET: base = 0; break;
            case STREAM_SEEK_CUR: base = static_cast<LONGLONG>(position_); break;
            case STREAM_SEEK_END: base = size; break;
            default: return E_INVALIDARG;
        }
        // Refuses a target before the start or beyond what LONGLONG holds, leaving the position as
        // it was. A target past the end is allowed; Read then finds nothing.
        if ((move < 0 && base + move < 0) || (move > 0 && base > LLONG_MAX - move)) return E_INVALIDARG;
        position_ = static_cast<ULONGLONG>(base + move);
        if (position) *position = position_;
        return S_OK;
    }

private:
    ~HGlobalStream() = default;  // through Release only
    HGLOBAL memory_;
    bool deleteOnRelease_;
    // Starts at one, the reference that CreateStreamOnHGlobal hands to its caller.
    std::atomic<ULONG> references_{1};
    ULONGLONG position_ = 0;
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, IStream** stream) {
    if (!stream) return E_INVALIDARG;
    *stream = nullptr;
    if (win32::system::Failing("CreateStreamOnHGlobal")) return E_OUTOFMEMORY;
    // Windows makes a new block for a null handle; the pictures' loading always has one.
    if (!memory || !GlobalLock(memory)) return E_INVALIDARG;
    // The lock only proved that the handle is usable; Read takes its own.
    GlobalUnlock(memory);
    *stream = new HGlobalStream(memory, deleteOnRelease != FALSE);
    return S_OK;
}
