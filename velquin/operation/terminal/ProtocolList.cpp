/*
 * Appends a line to a list box and sets its selection, using sent messages so that the change is
 * done on return.
 */
#include "velquin/operation/terminal/ProtocolList.h"

#include "win32/Windows.h"

void AddProtocolListLine(HWND list, const char* text, int select) {
    if (!list) return;
    const LPARAM line = reinterpret_cast<LPARAM>(text);
    int index = static_cast<int>(::SendMessage(list, LB_ADDSTRING, 0, line));
    // One retry is made; if it fails too, index stays negative and nothing is selected.
    if (index == LB_ERRSPACE) {
        ::SendMessage(list, LB_DELETESTRING, 0, 0);
        index = static_cast<int>(::SendMessage(list, LB_ADDSTRING, 0, line));
    }
    if (select > 0 && index >= 0)
        ::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    else if (select < 0)
        ::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}
