#pragma once
// CProgramSettingsPage: the Program Settings page (tree slot 41): the language and
// the page colour (both applied at once to every page), the encoder pages' display
// options, and the axes' maximum velocity and acceleration kept in the setup INI
// file. A list without a selection leaves its setting alone.

#include "velquin/setup/shared/SetupPage.h"
#include "velquin/page/PageObject.h"

class CProgramSettingsPage : public CSetupPage {
public:
    CProgramSettingsPage();

    void ApplyLanguage() override;
    void StoreControls() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnLanguageSelect();
    void OnColorSelect();
    void OnEncoderDisplaySelect();

    DECLARE_MESSAGE_MAP()

private:
    void SelectFastOscDelay();

    CComboBox m_LanguageList;
    CComboBox m_ColorList;
    CComboBox m_OscColorList;
    CComboBox m_FastOscDelayList;
    CComboBox m_OscDataList;
};

inline constinit PageObject<CProgramSettingsPage> ProgramSettingsPageObject;
inline constinit CProgramSettingsPage& ProgramSettingsPage = ProgramSettingsPageObject.Get();
