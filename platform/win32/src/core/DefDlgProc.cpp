// The dialog class's window procedure.
#include "Core.h"
#include "win32/Controls.h"
#include "win32/Dialogs.h"
#include "win32/MessageQueue.h"

using namespace win32::core;

namespace {

// Messages whose result a DLGPROC returns directly instead of through DWLP_MSGRESULT.
bool ReturnsDirectly(UINT msg) {
    // The WM_CTLCOLOR messages are numbered consecutively, so one range test covers them.
    return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_COMPAREITEM || msg == WM_VKEYTOASCII ||
           msg == WM_CHARTOITEM || msg == WM_QUERYDRAGICON || msg == WM_INITDIALOG;
}

bool IsPushButton(HWND hwnd) {
    return (SendMessage(hwnd, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// An id stored by DM_SETDEFID wins; otherwise the first child in z-order that reports itself as
// the default button is taken. The id is in the low word and DC_HASDEFID in the high word, so id 1
// gives 0x534B0001, and 0 means there is no default.
LRESULT DefaultId(HWND dlg) {
    UINT id = 0;
    if (const LockedWindow w{dlg}) id = w->Rare().defId;
    if (id) return MAKELRESULT(id, DC_HASDEFID);
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return MAKELRESULT(GetDlgCtrlID(c), DC_HASDEFID);
    return 0;
}

// The old default must lose its heavy border before the new id is stored, because DefaultId
// answers from the stored id. An id that names no push button is still stored, but no control is
// restyled.
void SetDefaultId(HWND dlg, UINT id) {
    const LRESULT old = DefaultId(dlg);
    if (HIWORD(old) == DC_HASDEFID)
        if (HWND b = GetDlgItem(dlg, LOWORD(old)); b && IsPushButton(b))
            SendMessage(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (const LockedWindow w{dlg}) w->RareToWrite().defId = id;
    if (HWND b = GetDlgItem(dlg, static_cast<int>(id)); b && IsPushButton(b))
        SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void FocusControl(HWND dlg, HWND ctl) {
    if (!ctl) return;
    SetFocus(ctl);
    // Controls that accept EM_SETSEL get their whole text selected, so typing replaces it.
    if (SendMessage(ctl, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(ctl, EM_SETSEL, 0, -1);
    if (const LockedWindow w{dlg}) w->RareToWrite().savedFocus = ctl;
}

void SaveFocus(HWND dlg) {
    const HWND focus = GetFocus();
    // Focus outside the dialog leaves the control saved earlier in place.
    if (!focus || !IsChild(dlg, focus)) return;
    if (const LockedWindow w{dlg}) w->RareToWrite().savedFocus = focus;
}

void RestoreFocus(HWND dlg) {
    HWND saved = nullptr;
    if (const LockedWindow w{dlg}) saved = w->Rare().savedFocus;
    // The saved control may have been destroyed, hidden or disabled since; the first tab stop then
    // takes the focus.
    if (!saved || !IsChild(dlg, saved) || !IsWindowVisible(saved) || !IsWindowEnabled(saved))
        saved = GetNextDlgTabItem(dlg, nullptr, FALSE);
    if (saved) SetFocus(saved);
}

LRESULT DefaultDialogProcessing(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG: return 0;
        case WM_CLOSE:
            // Closing is turned into a press of Cancel, so the dialog procedure decides how to
            // end; DefWindowProc would destroy the window outright. The message is posted even if
            // there is no Cancel button, with a null control handle.
            PostMessage(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDCANCEL)));
            return 0;
        case DM_GETDEFID: return DefaultId(dlg);
        case DM_SETDEFID: SetDefaultId(dlg, static_cast<UINT>(wParam)); return TRUE;
        case WM_NEXTDLGCTL: {
            HWND target = nullptr;
            // A nonzero low word of lParam means wParam is the control's handle; otherwise wParam
            // is a direction, nonzero for the previous tab stop.
            if (LOWORD(lParam))
                target = reinterpret_cast<HWND>(wParam);
            else
                target = GetNextDlgTabItem(dlg, GetFocus(), wParam != 0);
            FocusControl(dlg, target);
            return 0;
        }
        case WM_SETFOCUS: RestoreFocus(dlg); return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE)
                SaveFocus(dlg);
            else
                RestoreFocus(dlg);
            return 0;
        case WM_SHOWWINDOW:
            if (!wParam) SaveFocus(dlg);
            return DefWindowProc(dlg, msg, wParam, lParam);
        case WM_GETFONT: {
            const LockedWindow w(dlg);
            if (!w) return 0;
            return reinterpret_cast<LRESULT>(w->Rare().dialogFont ? w->Rare().dialogFont : w->font);
        }
        default: return DefWindowProc(dlg, msg, wParam, lParam);
    }
}

}  // namespace

// The dialog procedure sees each message first, and a zero answer passes it on to the default
// processing.
LRESULT DefDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    const auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(dlg, DWLP_DLGPROC));
    if (proc) {
        // Cleared before the call, so a procedure that handles the message without setting a
        // result returns 0 and not the leftover of an earlier message.
        SetWindowLongPtr(dlg, DWLP_MSGRESULT, 0);
        const INT_PTR handled = proc(dlg, msg, wParam, lParam);
        if (handled) {
            // The procedure may have destroyed its own dialog: only the handle is used now.
            if (ReturnsDirectly(msg)) return handled;
            return IsWindow(dlg) ? GetWindowLongPtr(dlg, DWLP_MSGRESULT) : 0;
        }
        if (!IsWindow(dlg)) return 0;
    }
    return DefaultDialogProcessing(dlg, msg, wParam, lParam);
}
