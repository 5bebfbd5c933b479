#pragma once
// CAuxIoPage: the I/O Setup page (tree slot 23): the ETS mode (service mode only),
// the status LED forced off, the status signal output and the stop input's
// function; a right button press anywhere on the page opens the controller menu
// after storing the page. A list without a selection leaves its setting alone.

#include "velquin/setup/shared/SetupPage.h"
#include "velquin/page/PageObject.h"

class CAuxIoPage : public CSetupPage {
public:
    CAuxIoPage();

    // Rebuilds the ETS mode and stop input lists and shows the four settings.
    void ApplyLanguage() override;
    // NoLed, ETS Mode, StatusOut, StopPol from the controls.
    void StoreControls() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

private:
    CComboBox m_EtsModeList;
    CComboBox m_StatusOutList;
    CComboBox m_StopPolList;
};

inline constinit PageObject<CAuxIoPage> AuxIoPageObject;
inline constinit CAuxIoPage& AuxIoPage = AuxIoPageObject.Get();
