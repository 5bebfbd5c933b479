#pragma once
// CDialog: a dialog from a template in the resource registry.
//
// Modal (DoModal): a nested loop until EndDialog; the window is destroyed when the
// loop ends and DoModal returns EndDialog's result (-1 when the template is missing).
// Modeless (Create): the window lives until DestroyWindow or the object's end.
// Without a parent both use the application's main window.
//
// OnInitDialog runs at WM_INITDIALOG; CDialog's own binds the controls with
// UpdateData(FALSE). Enter sends IDOK and Esc IDCANCEL (IsDialogMessage, reached
// through PreTranslateMessage); the map routes them to the virtual OnOK (UpdateData(TRUE),
// then EndDialog(IDOK) only when that succeeded) and OnCancel (EndDialog(IDCANCEL)).

#include "mfc/CWnd.h"

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

    virtual INT_PTR DoModal();
    using CWnd::Create;
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int result);

    void GotoDlgCtrl(CWnd* control);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void SetDefID(UINT id);
    [[nodiscard]] DWORD GetDefID() const;  // MAKELONG(id, DC_HASDEFID), 0 when there is none
    void MapDialogRect(LPRECT rect) const;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    [[nodiscard]] HWND OwnerWindow() const;
    friend INT_PTR AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
};

// The DLGPROC of every CDialog: binds the dialog object at its first message and runs
// OnInitDialog; everything else goes through the object's WindowProc.
INT_PTR AfxDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
