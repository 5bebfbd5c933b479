#pragma once
// The process-wide GDI state: the handle table, the stock objects, the window
// canvases and the text renderer, all behind one mutex.
//
// Lock order: GDI calls never call into the window manager while holding `mutex`
// (window queries happen before taking it), so a window procedure or a destroy hook
// may call GDI freely.

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "HandleTable.h"
#include "NeverDestroyed.h"
#include "win32/Canvas.h"
#include "win32/TextRenderer.h"

namespace win32::gdi {

class GdiState {
public:
    static GdiState& Instance();  // made with its stock objects on first use

    std::mutex mutex;  // guards every member below and every object in `table`

    HandleTable table;
    std::array<void*, DC_PEN + 1> stock{};  // by GetStockObject index; null where none
    std::map<int, HBRUSH> sysColorBrushes;  // GetSysColorBrush, made on first request
    HBITMAP defaultBitmap = nullptr;        // the 1 x 1 monochrome bitmap of a new memory DC
    std::map<int, HICON> sharedIcons;       // LoadIcon's, by resource number (system icons: IDI_*)
    std::unordered_map<HWND, Canvas> windowCanvases;
    std::array<PALETTEENTRY, 256> systemPalette{};  // as a 256-colour display has it now
    std::shared_ptr<const TextRenderer> textRenderer;

    // ---- must be called with `mutex` held ----
    template <class T>
    T* Find(const void* handle, Kind kind) const {
        T* object = table.Find<T>(handle, kind);
        return object && !object->deletePending ? object : nullptr;
    }
    Dc* FindDc(HDC dc) const { return Find<Dc>(dc, Kind::Dc); }
    void* Add(std::unique_ptr<Object> object) { return table.Add(std::move(object)); }
    // A DC state starts or stops holding its selected objects; the last Drop of a
    // deleted object frees it.
    void Hold(const DcState& state);
    void Drop(const DcState& state);
    void Release(void* handle);  // frees the object unless stock or held; deferred while held
    void RemoveDc(HDC dc);       // drops every state of the DC, then the DC itself

private:
    GdiState();
    friend GdiState& NeverDestroyed<GdiState>();
    void HoldOne(const void* handle);
    void DropOne(const void* handle);
};

// Creates the stock objects and the default bitmap into `gdi` (called once).
void CreateStockObjects(GdiState& gdi);

}  // namespace win32::gdi
