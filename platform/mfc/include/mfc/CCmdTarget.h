#pragma once
// CCmdTarget: an object with a message map (windows, threads, the application).

#include <functional>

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

    // The first entry, from this class's table down to the root, that accepts.
    const ::mfc::MessageMapEntry* FindEntry(const std::function<bool(const ::mfc::MessageMapEntry&)>& accepts) const;

    // Calls the first entry that accepts; FALSE when none does.
    BOOL Dispatch(const std::function<bool(const ::mfc::MessageMapEntry&)>& accepts, const ::mfc::MessageCall& call,
                  LRESULT* result);
};
