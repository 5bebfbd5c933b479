/*
 * Runs modal and modeless dialogs from templates and ties each window to its CDialog object.
 * DoModal and Create leave the object in a thread-local slot, and the dialog procedure takes it
 * from there at the window's first message and subclasses the window. WM_INITDIALOG then leads to
 * OnInitDialog, which fills the controls, while OnOK reads them back before closing.
 */
#include "mfc/CDialog.h"

#include <utility>

#include "mfc/CWinApp.h"

namespace {
// The dialog being created on this thread, bound at its window's first message.
thread_local CDialog* t_creatingDialog = nullptr;
}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

INT_PTR AfxDlgProc(HWND hwnd, UINT msg, WPARAM, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd) {
        // Emptying the slot at once keeps another dialog, opened while this one is still
        // initializing, from being bound to the same object.
        CDialog* dialog = std::exchange(t_creatingDialog, nullptr);
        // WM_INITDIALOG carries the pointer given to DialogBoxParam or CreateDialogParam, a second
        // way to find the object.
        if (!dialog && msg == WM_INITDIALOG) dialog = reinterpret_cast<CDialog*>(lParam);
        if (!dialog) return FALSE;
        // From here the window's messages go through the object's WindowProc; its
        // default processing calls the dialog class's procedure, which calls us back.
        dialog->SubclassWindow(hwnd);
        wnd = dialog;
    }
    // FALSE leaves the message to the dialog manager's default handling.
    if (msg != WM_INITDIALOG) return FALSE;
    auto* dialog = dynamic_cast<CDialog*>(wnd);
    // TRUE asks the dialog manager to set the initial focus itself; an override that sets the
    // focus returns FALSE.
    return dialog ? dialog->OnInitDialog() : TRUE;
}

HWND CDialog::OwnerWindow() const {
    if (m_pParentWnd) return m_pParentWnd->m_hWnd;
    const CWnd* main = AfxGetMainWnd();
    // A dialog that is itself the main window must not become its own owner.
    return main && main != this ? main->m_hWnd : nullptr;
}

INT_PTR CDialog::DoModal() {
    mfc::detail::InstallPreTranslateFilter();
    t_creatingDialog = this;
    const INT_PTR result = ::DialogBoxParam(AfxGetInstanceHandle(), MAKEINTRESOURCE(m_nIDTemplate), OwnerWindow(),
                                            AfxDlgProc, reinterpret_cast<LPARAM>(this));
    // Clears the slot even if creation failed before any message arrived; otherwise the next
    // unbound dialog window would pick up this object.
    t_creatingDialog = nullptr;
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    // One object serves one window at a time.
    if (m_hWnd) return FALSE;
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    mfc::detail::InstallPreTranslateFilter();
    t_creatingDialog = this;
    const HWND hwnd = ::CreateDialogParam(AfxGetInstanceHandle(), MAKEINTRESOURCE(templateId), OwnerWindow(),
                                          AfxDlgProc, reinterpret_cast<LPARAM>(this));
    t_creatingDialog = nullptr;
    // Success also requires that the object was really bound to this window.
    return hwnd && m_hWnd == hwnd;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;  // the failing control has the focus; the dialog stays
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

void CDialog::GotoDlgCtrl(CWnd* control) {
    // TRUE says that the first parameter is a window handle; with FALSE, as below, 0 means the
    // next control and nonzero the previous one.
    if (control) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
}

void CDialog::NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 0, FALSE); }
void CDialog::PrevDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 1, FALSE); }
void CDialog::SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }
void CDialog::MapDialogRect(LPRECT rect) const { ::MapDialogRect(m_hWnd, rect); }

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    // The base class goes first, so a message it consumes never reaches the dialog navigation.
    if (CWnd::PreTranslateMessage(msg)) return TRUE;
    // Keyboard and mouse input gets the dialog's navigation (Tab, Enter, Esc ...).
    const bool input = (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) ||
                       (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST);
    return input && ::IsDialogMessage(m_hWnd, msg);
}
