#pragma once
// CHdiParametersPage: the HDI Input Devices page (tree slot 21): the joystick,
// its keys, the coaxial drive / Kolmdrive, the trackball and the multi-function
// wheel, most per axis. Which controls are usable follows the controller type and
// firmware; storing skips what the controller cannot take. The travel edits 1 and
// 3 of the wheel have mirrors that follow them as they are typed. The controller
// menu opens on a right button press.

#include "velquin/setup/shared/SetupPage.h"
#include "velquin/page/PageObject.h"

class CHdiParametersPage : public CSetupPage {
public:
    CHdiParametersPage();

    // Texts, gates and values.
    void ApplyLanguage() override;
    // The controls into the axis records and the HDI settings.
    void StoreControls() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnHwToggle();
    void OnKeyToggle();
    void OnLed100();
    void OnKeyModeSelected();
    void OnTravel1Change();
    void OnMirror1Change();
    void OnTravel3Change();
    void OnMirror3Change();

    DECLARE_MESSAGE_MAP()

private:
    void FillLists();
    void ShowValues();
    void SetHdiModeBit(int bit, int id);
    void EnableKeyToggle();
    void Mirror(int from, int to);

    CComboBox m_ModeList;
    CComboBox m_DirectionLists[4];
    CComboBox m_CurveLists[4];
    CComboBox m_KeyModeList;
    CComboBox m_ZwAxisList;
    bool m_suppressMirrors = false;  // while ApplyLanguage writes the travels
};

inline constinit PageObject<CHdiParametersPage> HdiParametersPageObject;
inline constinit CHdiParametersPage& HdiParametersPage = HdiParametersPageObject.Get();
