#pragma once
// Data exchange between a dialog's controls and its members: UpdateData runs
// DoDataExchange with a CDataExchange saying the direction. A DDX/DDV function that
// finds a bad value shows MFC's message, then Fail() moves the focus to the control
// and ends the exchange (UpdateData returns FALSE).

#include "mfc/Forward.h"
#include "win32/Windows.h"

// What Fail() throws to end an exchange; UpdateData catches it.
class CUserException {};

class CDataExchange {
public:
    CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlgWnd) {}

    BOOL m_bSaveAndValidate;           // TRUE: controls -> members (and validate)
    CWnd* m_pDlgWnd;                   // the dialog
    HWND m_hWndLastControl = nullptr;  // the control the DDV functions check
    BOOL m_bEditLastControl = FALSE;   // ... and whether it is an edit

    // The control with this id, remembered for DDV and Fail. A missing control is a
    // programming error (std::invalid_argument).
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Focus to the last control (its text selected if an edit), then ends the exchange.
    [[noreturn]] void Fail();
};
