#pragma once
// The maps from handles to wrapper objects.
//
// Permanent windows: one process-wide map HWND -> CWnd*, for CWnd objects that bound
// themselves to a window. Temporary wrappers: per thread, owned by the map, for
// handles that no object is bound to (windows, DCs, GDI objects, menus); each is freed
// once its handle is dead, checked at the thread's idle time and as the map grows.

#include <functional>
#include <memory>
#include <typeindex>

#include "mfc/CObject.h"
#include "win32/Types.h"

class CWnd;

namespace mfc::detail {

void MapPermanent(HWND hwnd, CWnd* wnd);
void UnmapPermanent(HWND hwnd, const CWnd* wnd);  // only if hwnd still maps to wnd
CWnd* LookupPermanent(HWND hwnd);

struct TempEntryHooks {
    std::function<bool()> alive;   // is the handle still valid?
    std::function<void()> unbind;  // lets go of the handle before deletion
};

// The calling thread's wrapper of that type for handle (null when none or dead).
CObject* FindTempWrapper(const void* handle, std::type_index type);
void AddTempWrapper(const void* handle, std::type_index type, std::unique_ptr<CObject> wrapper, TempEntryHooks hooks);
// Frees the calling thread's wrappers whose handle is dead.
void PurgeTempWrappers();
// Frees the calling thread's wrappers of handle now (for handles the caller ends).
void DropTempWrappers(const void* handle);

// The calling thread's wrapper of type T for handle, made on first use: bind(wrapper,
// handle) sets its handle, alive(handle) tells whether the handle still lives.
template <class T, class Handle, class Bind, class Alive>
T* TempWrapper(Handle handle, Bind bind, Alive alive) {
    if (!handle) return nullptr;
    const void* key = reinterpret_cast<const void*>(handle);
    if (CObject* found = FindTempWrapper(key, typeid(T))) return static_cast<T*>(found);
    auto wrapper = std::make_unique<T>();
    T* raw = wrapper.get();
    bind(*raw, handle);
    AddTempWrapper(key, typeid(T), std::move(wrapper),
                   {[handle, alive] { return alive(handle); }, [raw] { raw->Detach(); }});
    return raw;
}

}  // namespace mfc::detail
