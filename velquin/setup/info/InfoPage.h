#pragma once
// CInfoPage: the Info page: program, library and controller versions, the
// controller's identification, supplies and limit switches. The worker writes the
// controller fields (InfoPageIds.h) while the page is shown (PollingMode 2).
// The switch-state message shows each enabled limit switch as active (red) or
// inactive (green); switches not used and absent axes are grey. "?" beside the
// hardware code lists the options the code announces.

#include "velquin/page/Page.h"
#include "velquin/page/PageObject.h"

class CInfoPage : public CPage {
public:
    CInfoPage();

    // The labels in the current language, the program and library lines, "---" in
    // the controller fields while not connected, and the absent axes' markers.
    void ApplyLanguage() override;
    void OnConnectionChange() override;

protected:
    BOOL OnInitDialog() override;
    void OnPageShown() override;
    // UM_SWITCH_STATE: bit i the zero-point switch of axis i, bit 8 + i its end switch.
    LRESULT OnSwitchState(WPARAM bits, LPARAM);
    // "?" (1434): the hardware code's options in a message box, when the field holds one.
    void OnShowHardwareCode();

    DECLARE_MESSAGE_MAP()

private:
    void SetMarker(int id, CBitmap& bitmap);

    CBitmap m_SwitchActive;    // 181: the switch is active
    CBitmap m_SwitchUnused;    // 183: switch not used or axis absent
    CBitmap m_SwitchInactive;  // 184: the switch is not active
};

inline constinit PageObject<CInfoPage> InfoPageObject;
inline constinit CInfoPage& InfoPage = InfoPageObject.Get();
