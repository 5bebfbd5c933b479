// Pop-up menus: the modal host picks the item.
#include "Core.h"
#include "MenuTable.h"
#include "ModalLog.h"
#include "win32/Menus.h"
#include "win32/MessageQueue.h"

using namespace win32::core;

// The owner gets WM_INITMENUPOPUP before the host runs, so items it enables or disables there
// count in the check of the answer. With TPM_RETURNCMD the command is returned and not posted; 0
// means nothing was chosen.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS) {
    if (!IsMenu(menu) || !IsWindow(owner)) return FALSE;
    const bool notify = !(flags & TPM_NONOTIFY);
    if (notify) SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    win32::PopupMenuRequest request{CurrentThread(), owner, menu, POINT{x, y}, flags};
    const std::optional<UINT> answer = CurrentHost().RunPopupMenu(request);
    // Only an enabled command of this menu can be chosen.
    const UINT chosen = answer && MenuHasEnabledCommand(menu, *answer) ? *answer : 0;
    // A refused answer is recorded as command 0 but still as answered, which tells it apart from
    // no answer.
    Append(&ModalLog::popupMenus, win32::PopupMenuRecord{request, MenuTexts(menu), chosen, answer.has_value()});
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    if (chosen) PostMessage(owner, WM_COMMAND, chosen, 0);
    return chosen ? TRUE : FALSE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}
