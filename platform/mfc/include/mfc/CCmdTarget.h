#pragma once
// CCmdTarget: an object with a message map (windows, threads, the application).

#include "mfc/CObject.h"
#include "mfc/MessageMap.h"

class CCmdTarget : public CObject {
public:
    // Runs the map's command handler for (id, code) (WM_COMMAND's id and notification
    // code); FALSE when the map has none.
    virtual BOOL OnCmdMsg(UINT id, int code);

protected:
    static const ::mfc::MessageMap* GetThisMessageMap();
    [[nodiscard]] virtual const ::mfc::MessageMap* GetMessageMap() const;

    // The first entry, from this class's table down to the root, that accepts (a
    // predicate on one entry). A template, as every message walks the tables.
    template <class Accepts>
    [[nodiscard]] const ::mfc::MessageMapEntry* FindEntry(const Accepts& accepts) const {
        for (const ::mfc::MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
            for (const ::mfc::MessageMapEntry* entry = map->entries; entry->kind != ::mfc::EntryKind::End; ++entry) {
                if (accepts(*entry)) return entry;
            }
        }
        return nullptr;
    }

    // Calls the first entry that accepts; FALSE when none does.
    template <class Accepts>
    BOOL Dispatch(const Accepts& accepts, const ::mfc::MessageCall& call, LRESULT* result) {
        const ::mfc::MessageMapEntry* entry = FindEntry(accepts);
        if (!entry) return FALSE;
        // The handler may destroy this object (a thread ending itself, a window deleting
        // itself): nothing here touches it afterwards.
        const LRESULT value = entry->thunk(this, call);
        if (result) *result = value;
        return TRUE;
    }
};
