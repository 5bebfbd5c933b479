/*
 * Turns a command id and code into a WM_COMMAND dispatch over the message maps. The map here ends
 * the chain: it has no base and holds just the empty closing entry.
 */
#include "mfc/CCmdTarget.h"

#include "win32/Windows.h"

const ::mfc::MessageMap* CCmdTarget::GetThisMessageMap() {
    static const ::mfc::MessageMapEntry entries[] = {{}};
    static const ::mfc::MessageMap map{nullptr, entries};
    return &map;
}

const ::mfc::MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::OnCmdMsg(UINT id, int code) {
    const auto accepts = [&](const ::mfc::MessageMapEntry& e) {
        // Both ends of the id range count, so a single-id entry has firstId equal to lastId.
        return e.kind == ::mfc::EntryKind::Command && e.code == static_cast<UINT>(code) && id >= e.firstId &&
               id <= e.lastId;
    };
    const ::mfc::MessageCall call{WM_COMMAND, MAKEWPARAM(id, code), 0, nullptr};
    return Dispatch(accepts, call, nullptr);
}
