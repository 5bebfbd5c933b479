#include "velquin/settings/ErrorProtocol.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Windows.h"

// A top-level window of its own, created hidden; the list fills it.
win32::DialogTemplate ErrorProtocolTemplate() {
    win32::DialogTemplate dlg;
    dlg.id = IDD_ERROR_PROTOCOL;
    dlg.caption = "List";
    dlg.cx = 232;
    dlg.cy = 191;
    dlg.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
    dlg.items = {Item("ListBox", "", IDC_ERROR_LIST, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_VISIBLE, 0, 0, 232, 191)};
    return dlg;
}
