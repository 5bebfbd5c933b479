/*
 * Keeps the one GDI state of the process and decides when an object in its table is freed. Hold
 * and Drop count the DC states that have an object selected. Release frees an object nobody holds
 * and only marks a held one, which the last Drop then removes. RemoveDc therefore drops the saved
 * states as well as the current one before the DC itself goes.
 */
#include "GdiState.h"
#include "NeverDestroyed.h"

namespace win32::gdi {

GdiState& GdiState::Instance() {
    static auto& state =
        win32::NeverDestroyed<GdiState>();  // never destroyed: GDI calls may come from static destructors
    return state;
}

GdiState::GdiState() : textRenderer(win32::BuiltinTextRenderer()) { CreateStockObjects(*this); }

void GdiState::HoldOne(const void* handle) {
    if (Object* object = table.Find(handle)) ++object->holds;
}

void GdiState::DropOne(const void* handle) {
    Object* object = table.Find(handle);
    if (!object) return;
    --object->holds;
    if (object->holds > 0) return;
    // SelectObject refuses a bitmap that is selected in another DC; clearing this lets it be
    // selected elsewhere.
    if (object->kind == Kind::Bitmap) static_cast<Bitmap*>(object)->selectedIn = nullptr;
    if (object->deletePending) table.Remove(handle);
}

void GdiState::Hold(const DcState& state) {
    HoldOne(state.pen);
    HoldOne(state.brush);
    HoldOne(state.font);
    HoldOne(state.bitmap);
    HoldOne(state.palette);
}

void GdiState::Drop(const DcState& state) {
    DropOne(state.pen);
    DropOne(state.brush);
    DropOne(state.font);
    DropOne(state.bitmap);
    DropOne(state.palette);
}

void GdiState::Release(void* handle) {
    Object* object = table.Find(handle);
    if (!object || object->stock) return;
    if (object->holds > 0) {
        object->deletePending = true;
        return;
    }
    table.Remove(handle);
}

void GdiState::RemoveDc(HDC handle) {
    Dc* dc = FindDc(handle);
    if (!dc) return;
    for (const DcState& saved : dc->saved) Drop(saved);
    Drop(dc->state);
    table.Remove(handle);
}

}  // namespace win32::gdi
