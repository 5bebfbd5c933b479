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
    // The eight edits into LimitMin and LimitMax (a decimal comma accepted).
    void StoreLimitEdits();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void ReadLimits();
    void SendLimits();

    DECLARE_MESSAGE_MAP()

private:
    CButton m_ReadBox;
    CButton m_SendBox;
    CEdit m_FirstEdit;  // the X lower limit, focused at the start
};
