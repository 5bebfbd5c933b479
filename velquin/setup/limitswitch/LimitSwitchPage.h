#pragma once
// CLimitSwitchPage: the Limit switches page (tree slots 17..20): one axis' CAL and
// RM switches with their pictures, the swap of their assignment, the CAL mode,
// offsets, the relieve, CAL and RM velocities and the time-out; the Soft limits
// dialog; reading, sending and storing, defaults, the copy to other axes and the
// jump back to the axis' Axes page.
//
// The relieve velocity is stored as it is typed, never by StoreControls. A list
// without a selection leaves its fields alone.

#include "velquin/resources/SwitchPictures.h"
#include "velquin/setup/shared/AxisSetupPage.h"
#include "velquin/page/PageObject.h"

class CLimitSwitchPage : public CAxisSetupPage {
public:
    CLimitSwitchPage();

    using CAxisSetupPage::ApplyLanguage;
    void ApplyLanguage(int withTitle) override;
    // The controls into the record of m_CurrentAxis.
    void StoreControls() override;
    void ShowUnitLabels(int unit);
    // Each picture shows its list's switch type; none without a selection.
    void ShowSwitchPictures();
    // The CalVel/RmVel fields with Extended mode, the relieve velocity without it.
    void EnableCalRmVelocities(int extendedMode);
    // CalBSpeed in length units per second; left alone with a zero Pitch or Gear.
    void ShowRelieveVelocity();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    [[nodiscard]] std::span<const int> NumberFieldIds() const override;

    void OnSwitchSelected();
    void OnRelieveChange();
    void OnSwap();
    void OnCalRequired();
    void OnEditLimits();

    DECLARE_MESSAGE_MAP()

private:
    void SetCaptions();
    void ShowValues();

    CComboBox m_CalSwitchList;
    CComboBox m_RmSwitchList;
    CComboBox m_CalModeList;
    CButton m_SwapBox;
    CStatic m_CalPicture;
    CStatic m_RmPicture;

    CSwitchPictures m_SwitchPictures;
    bool m_ShowingRelieve = false;  // the page writes the relieve speed's edit itself
};

inline constinit PageObject<CLimitSwitchPage> LimitSwitchPageObject;
inline constinit CLimitSwitchPage& LimitSwitchPage = LimitSwitchPageObject.Get();
