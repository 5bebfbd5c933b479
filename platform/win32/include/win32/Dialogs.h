#pragma once
// Dialog boxes from templates in the resource registry (win32/Resources.h).
//
// A dialog is a window of class "#32770" whose procedure is DefDlgProc; DefDlgProc
// calls the program's DLGPROC first. A DLGPROC returns TRUE when it handled the
// message and puts the result in DWLP_MSGRESULT; WM_INITDIALOG, WM_CTLCOLOR*,
// WM_QUERYDRAGICON and WM_COMPAREITEM return their result directly.
//
// Modal means a nested loop: DialogBoxParam disables the owner, runs the loop (which
// serves sent messages as any pump does) until EndDialog, re-enables the owner and
// returns EndDialog's result. Esc means Cancel (WM_COMMAND IDCANCEL); Enter presses
// the default button (DM_GETDEFID, else IDOK). Who answers a modal dialog is the
// ModalHost's business (win32/ModalHost.h): a test script headless, the user on screen.
//
// Dialog units: x pixels = dlu * baseX / 4, y pixels = dlu * baseY / 8. The base units
// come from the template's font; without a provider the layer uses a fixed metric:
// baseX 6, baseY 13 at 8 points, scaled linearly with the point size.

#include <functional>
#include <string>
#include <vector>

#include "win32/Messages.h"

// Dialog styles
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_3DLOOK 0x04L
#define DS_FIXEDSYS 0x08L
#define DS_NOFAILCREATE 0x10L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// Dialog box command ids (also MessageBox results)
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11
#define IDC_STATIC (-1)

// Dialog messages
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
#define DC_HASDEFID 0x534B

// WM_GETDLGCODE answers
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// Offsets in a dialog's extra window bytes (Get/SetWindowLongPtr)
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC 8
#define DWLP_USER 16
#define DLGWINDOWEXTRA 48

#define WC_DIALOG (MAKEINTATOM(0x8002))  // the class "#32770"

// A template in the resource registry, looked up by its number (MAKEINTRESOURCE) or
// by a name string "#<number>".
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam);
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc);
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam);
INT_PTR DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc);
namespace win32 {
struct DialogTemplate;
}
HWND CreateDialogIndirectParam(HINSTANCE instance, const win32::DialogTemplate* dialog, HWND parent, DLGPROC proc,
                               LPARAM initParam);
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const win32::DialogTemplate* dialog, HWND parent, DLGPROC proc,
                               LPARAM initParam);
// Ends the modal loop of a modal dialog (the window is destroyed when the loop
// returns); for a modeless one it only hides it.
BOOL EndDialog(HWND dlg, INT_PTR result);
LRESULT DefDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
// Keyboard navigation for dialog windows: Tab/Shift-Tab, arrows within a group,
// Enter, Esc; other messages for the dialog are translated and dispatched. FALSE if
// msg is not for dlg or one of its descendants.
BOOL IsDialogMessage(HWND dlg, LPMSG msg);
HWND GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous);
HWND GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous);
BOOL MapDialogRect(HWND dlg, LPRECT rect);
LONG GetDialogBaseUnits();  // MAKELONG(baseX, baseY) of the system font
BOOL SetDlgItemText(HWND dlg, int id, LPCSTR text);
UINT GetDlgItemText(HWND dlg, int id, LPSTR buffer, int size);
BOOL SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned);
// *translated FALSE for an empty text, non-digits or overflow.
UINT GetDlgItemInt(HWND dlg, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dlg, int id, UINT check);  // BM_SETCHECK
UINT IsDlgButtonChecked(HWND dlg, int id);          // BM_GETCHECK
// Checks idCheck, unchecks the others in [idFirst, idLast].
BOOL CheckRadioButton(HWND dlg, int idFirst, int idLast, int idCheck);
LRESULT SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam);

namespace win32 {

// Replaces the fixed dialog-unit metric: returns the base units (cx, cy) for a
// template font (face, point size). Pass an empty function for the fixed metric.
using DialogBaseUnitsProvider = std::function<SIZE(const std::string& face, int pointSize)>;
void SetDialogBaseUnitsProvider(DialogBaseUnitsProvider provider);
SIZE DialogBaseUnits(const std::string& face, int pointSize);

// The stand-in's own, for windows whose tab order is not their z-order (a VB form keeps
// its controls' tab order apart from their stacking): Tab, Shift+Tab and the arrows in
// a group follow order among parent's children, the children it does not name after
// them in z-order. Empty: the z-order again, as Windows has it.
void SetTabOrder(HWND parent, std::vector<HWND> order);

}  // namespace win32
