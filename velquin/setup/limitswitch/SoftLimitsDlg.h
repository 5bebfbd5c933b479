#pragma once
// CSoftLimitsDlg: the modal "Soft Limits" dialog: the lower and upper software
// travel limits of the four axes (LimitMin, LimitMax of the axis records, in each
// axis' unit), read from and sent to the controller one library call per axis.
//
// "Read" and "Send!" change the records at once; OK stores the edits, Cancel (the
// button, Esc or the close box) ends without storing them. The dialog lives on
// its caller's stack for the modal run and keeps no data of its own.

#include "mfc/Afx.h"

class CSoftLimitsDlg : public CDialog {
public:
    explicit CSoftLimitsDlg(CWnd* parent = nullptr);

    // Every value with its unit's decimals, every text in the current language.
    void ShowLimits();
    // The eight edits into LimitMin and LimitMax (a decimal comma accepted); an
    // edit that holds no number leaves its limit as it was.
    void StoreLimitEdits();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void ReadLimits();
    void SendLimits();
    void OnTimer(UINT_PTR id);

    DECLARE_MESSAGE_MAP()

private:
    // "Send!" back to its label, unchecked and usable.
    void ReleaseSendBox();
    // False, after a box that names it, when an edit holds no number.
    [[nodiscard]] bool EditsHoldNumbers();

    CButton m_ReadBox;
    CButton m_SendBox;
    CEdit m_FirstEdit;  // the X lower limit, focused at the start
};
