/*
 * Registers the window classes of the built-in controls, each tied to its window procedure, so
 * that windows can be created by class name. This has to run before the first such control is
 * created.
 */
#include "Internal.h"
#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/Edit.h"
#include "controls/ListBox.h"
#include "controls/ListView.h"
#include "controls/Progress.h"
#include "controls/Static.h"
#include "controls/Trackbar.h"
#include "controls/TreeView.h"
#include "win32/Windows.h"

namespace win32::detail {

namespace {

void Register(LPCSTR name, WNDPROC proc) {
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    // CS_DBLCLKS is needed for double-click messages such as the WM_LBUTTONDBLCLK that StaticProc
    // handles; CS_GLOBALCLASS lets any module in the process use the class.
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClassEx(&wc);
}

}  // namespace

void RegisterControlClasses() {
    Register(WC_STATIC, StaticProc);
    Register(WC_BUTTON, ButtonProc);
    Register(WC_EDIT, EditProc);
    Register(WC_COMBOBOX, ComboBoxProc);
    Register(WC_LISTBOX, ListBoxProc);
    Register(WC_LISTVIEW, ListViewProc);
    Register(WC_HEADER, HeaderProc);
    Register(WC_TREEVIEW, TreeViewProc);
    Register(PROGRESS_CLASS, ProgressProc);
    Register(TRACKBAR_CLASS, TrackbarProc);
}

}  // namespace win32::detail

// The classes are registered with the window manager; these only answer.
void InitCommonControls() {}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* icc) {
    // Only the pointer and the structure size are checked; the requested class flags do not affect
    // the answer.
    return icc && icc->dwSize >= sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}
