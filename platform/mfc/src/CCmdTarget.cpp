#include "mfc/CCmdTarget.h"

#include "win32/Windows.h"

const ::mfc::MessageMap* CCmdTarget::GetThisMessageMap() {
    static const ::mfc::MessageMapEntry entries[] = {{}};
    static const ::mfc::MessageMap map{nullptr, entries};
    return &map;
}

const ::mfc::MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const ::mfc::MessageMapEntry* CCmdTarget::FindEntry(
    const std::function<bool(const ::mfc::MessageMapEntry&)>& accepts) const {
    for (const ::mfc::MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const ::mfc::MessageMapEntry* entry = map->entries; entry->kind != ::mfc::EntryKind::End; ++entry) {
            if (accepts(*entry)) return entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::Dispatch(const std::function<bool(const ::mfc::MessageMapEntry&)>& accepts,
                          const ::mfc::MessageCall& call, LRESULT* result) {
    const ::mfc::MessageMapEntry* entry = FindEntry(accepts);
    if (!entry) return FALSE;
    // The handler may destroy this object (a thread ending itself, a window deleting
    // itself): nothing here touches it afterwards.
    const LRESULT value = entry->thunk(this, call);
    if (result) *result = value;
    return TRUE;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code) {
    const auto accepts = [&](const ::mfc::MessageMapEntry& e) {
        return e.kind == ::mfc::EntryKind::Command && e.code == static_cast<UINT>(code) && id >= e.firstId &&
               id <= e.lastId;
    };
    const ::mfc::MessageCall call{WM_COMMAND, MAKEWPARAM(id, code), 0, nullptr};
    return Dispatch(accepts, call, nullptr);
}
