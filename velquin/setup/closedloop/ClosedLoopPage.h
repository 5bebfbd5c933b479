#pragma once
// CClosedLoopPage: the Closed Loop page (tree slot 22): the encoder and closed-loop
// settings of X, Y and Z side by side in three columns, and three controller-wide
// timings in the bottom row (shown from X, stored into all four records). Reading,
// sending and storing go through the controller menu (right button anywhere on
// the page, after storing it). Lists are rebuilt on every ApplyLanguage; a list
// without a selection leaves its field alone.

#include "velquin/setup/shared/SetupPage.h"
#include "velquin/page/PageObject.h"
#include "velquin/setup/closedloop/ClosedLoopPageIds.h"

class CClosedLoopPage : public CSetupPage {
public:
    CClosedLoopPage();

    // Rebuilds the lists and shows the three records.
    void ApplyLanguage() override;
    // The three columns into X, Y, Z and the bottom row into all four records.
    void StoreControls() override;
    // Each column's controls follow its Active box; the bottom row any of them.
    void EnableEncoderColumns();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // The page frame's colours; the type lists' text dark blue while the encoder
    // interface is not configured.
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

    DECLARE_MESSAGE_MAP()

private:
    void ShowColumn(int k);

    CComboBox m_TypeLists[kEncoderColumns];
    CComboBox m_RefMarkLists[kEncoderColumns];
    CComboBox m_ModeLists[kEncoderColumns];
    CComboBox m_LockInModeLists[kEncoderColumns];
};

inline constinit PageObject<CClosedLoopPage> ClosedLoopPageObject;
inline constinit CClosedLoopPage& ClosedLoopPage = ClosedLoopPageObject.Get();
