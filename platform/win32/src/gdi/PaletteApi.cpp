// Logical palettes, their selection and realisation, and the system palette.

#include <algorithm>

#include "DcOps.h"
#include "GdiState.h"
#include "Internal.h"
#include "SystemPalette.h"
#include "system/SystemInternal.h"
#include "win32/Gdi.h"

using namespace win32::gdi;

namespace {

// CreatePalette and ResizePalette both enforce this limit and also refuse zero, so neither can
// leave a palette empty.
constexpr UINT kMaxEntries = 1024;

bool IsPaletteDisplay(const GdiState& gdi, const Dc& dc, DeviceFormat display) {
    return DcFormat(gdi, dc, display).bits == 8;
}

}  // namespace

namespace win32::gdi {

// The high byte of the colour picks the path: 1 is a palette index in the low 16 bits, 2 is an RGB
// to match to the nearest palette entry, and other values are plain RGB. Takes no lock itself,
// unlike the API functions below.
COLORREF ResolvePaletteColor(const GdiState& gdi, const Dc& dc, COLORREF color, DeviceFormat display) {
    const DWORD kind = color >> 24;
    const Palette* palette = gdi.Find<Palette>(dc.state.palette, Kind::Palette);
    if (!palette || palette->entries.empty() || (kind != 1 && kind != 2)) return color & 0x00FFFFFF;
    const auto& entries = palette->entries;
    if (kind == 1) {
        const std::size_t index = color & 0xFFFF;
        // An index past the end falls back to entry 0, which exists because empty palettes
        // returned above. With 16 entries, 0x01000005 yields entry 5 and 0x01000020 yields entry
        // 0.
        return EntryColor(entries[index < entries.size() ? index : 0]);
    }
    if (!IsPaletteDisplay(gdi, dc, display)) return color & 0x00FFFFFF;
    return EntryColor(entries[NearestEntry(entries.data(), static_cast<int>(entries.size()), color & 0x00FFFFFF)]);
}

}  // namespace win32::gdi

HPALETTE CreatePalette(const LOGPALETTE* log) {
    if (!log || log->palNumEntries == 0 || log->palNumEntries > kMaxEntries) return nullptr;
    auto palette = std::make_unique<Palette>();
    // LOGPALETTE ends in an array declared with one element, so the caller must have allocated
    // room for palNumEntries of them.
    palette->entries.assign(log->palPalEntry, log->palPalEntry + log->palNumEntries);
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    return static_cast<HPALETTE>(gdi.Add(std::move(palette)));
}

UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, PALETTEENTRY* entries) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    const Palette* palette = gdi.Find<Palette>(handle, Kind::Palette);
    if (!palette) return 0;
    const auto size = static_cast<UINT>(palette->entries.size());
    // A null buffer asks for the size, whatever start is, so this test has to come before the
    // range check.
    if (!entries) return size;
    if (start >= size) return 0;
    // The check above keeps size - start from wrapping. With 16 entries, start 10 and count 20
    // copy 6.
    const UINT n = std::min(count, size - start);
    std::copy_n(palette->entries.begin() + start, n, entries);
    return n;
}

UINT SetPaletteEntries(HPALETTE handle, UINT start, UINT count, const PALETTEENTRY* entries) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Palette* palette = gdi.Find<Palette>(handle, Kind::Palette);
    // Stock palettes are read-only here, and a null buffer is a failure rather than a size query
    // as in GetPaletteEntries.
    if (!palette || palette->stock || !entries) return 0;
    const auto size = static_cast<UINT>(palette->entries.size());
    if (start >= size) return 0;
    const UINT n = std::min(count, size - start);
    std::copy_n(entries, n, palette->entries.begin() + start);
    return n;
}

BOOL ResizePalette(HPALETTE handle, UINT entries) {
    if (win32::system::Failing("ResizePalette")) return FALSE;
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Palette* palette = gdi.Find<Palette>(handle, Kind::Palette);
    if (!palette || palette->stock || entries == 0 || entries > kMaxEntries) return FALSE;
    // Growing appends black entries with no flags; shrinking drops the tail and keeps the rest.
    palette->entries.resize(entries, PALETTEENTRY{0, 0, 0, 0});
    return TRUE;
}

UINT GetNearestPaletteIndex(HPALETTE handle, COLORREF color) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    const Palette* palette = gdi.Find<Palette>(handle, Kind::Palette);
    if (!palette) return CLR_INVALID;
    return static_cast<UINT>(
        NearestEntry(palette->entries.data(), static_cast<int>(palette->entries.size()), color & 0x00FFFFFF));
}

// Moves the DC's reference from the old palette to the new one and returns the old handle. The
// last argument has no effect.
HPALETTE SelectPalette(HDC handle, HPALETTE palette, BOOL) {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    if (!dc || !gdi.Find<Palette>(palette, Kind::Palette)) return nullptr;
    HPALETTE previous = dc->state.palette;
    // Hold and Drop work on a whole DcState, so two default-valued ones carry just the palette
    // handles.
    DcState held{}, dropped{};
    held.palette = palette;
    dropped.palette = previous;
    dc->state.palette = palette;
    gdi.Hold(held);  // before the drop: old and new may be the same palette
    gdi.Drop(dropped);
    return previous;
}

// Copies the DC's palette into the middle slots of the shared system palette and returns how many
// slots changed colour. The reserved slots, half at each end, are not written. A bad DC gives
// GDI_ERROR; a stock palette or a display without 8-bit colour gives 0.
UINT RealizePalette(HDC handle) {
    const DeviceFormat display = DisplayFormat();
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    if (!dc) return GDI_ERROR;
    const Palette* palette = gdi.Find<Palette>(dc->state.palette, Kind::Palette);
    if (!palette || palette->stock || !IsPaletteDisplay(gdi, *dc, display)) return 0;
    auto& system = gdi.systemPalette;
    constexpr int kFirstFree = kReservedColors / 2;
    constexpr int kEndFree = 256 - kReservedColors / 2;
    int next = kFirstFree;
    UINT changed = 0;
    for (const PALETTEENTRY& entry : palette->entries) {
        if (next >= kEndFree) break;
        // Either flag demands a slot of its own, even when the colour is already present.
        const bool ownEntry = (entry.peFlags & (PC_NOCOLLAPSE | PC_RESERVED)) != 0;
        if (!ownEntry) {
            const int nearest = NearestEntry(system.data(), 256, EntryColor(entry));
            // A match counts only in a reserved slot or one filled in this pass. A match at next
            // or later, below kEndFree, is left from earlier and could be overwritten by a
            // following entry.
            if (EntryColor(system[nearest]) == EntryColor(entry) && (nearest < next || nearest >= kEndFree)) {
                continue;  // collapses onto a colour the system palette already holds
            }
        }
        const PALETTEENTRY placed{entry.peRed, entry.peGreen, entry.peBlue, 0};
        // A slot that already holds the colour is rewritten but not counted.
        if (EntryColor(system[next]) != EntryColor(placed)) ++changed;
        system[next++] = placed;
    }
    return changed;
}

// Discards whatever RealizePalette has placed and puts the starting colours back.
void win32::detail::ResetSystemPalette() {
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    gdi.systemPalette = StartSystemPalette();
}

UINT GetSystemPaletteEntries(HDC handle, UINT start, UINT count, PALETTEENTRY* entries) {
    const DeviceFormat display = DisplayFormat();
    GdiState& gdi = GdiState::Instance();
    std::lock_guard lock(gdi.mutex);
    Dc* dc = gdi.FindDc(handle);
    if (!dc || !IsPaletteDisplay(gdi, *dc, display)) return 0;
    // As in GetPaletteEntries, a null buffer returns the size, but only after the DC has proved to
    // be 8-bit.
    if (!entries) return 256;
    if (start >= 256) return 0;
    const UINT n = std::min<UINT>(count, 256 - start);
    std::copy_n(gdi.systemPalette.begin() + start, n, entries);
    return n;
}
