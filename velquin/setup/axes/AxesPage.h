#pragma once
// CAxesPage: the Axes page (tree slots 13..16): one axis' basic motion set-up, the
// controller-wide values that the X page edits, reading, sending and storing,
// defaults, the copy to other axes and the jump to the axis' Limit switches page.
//
// ApplyLanguage rebuilds lists and captions only after a language change but
// always shows the record; StoreControls writes the controls back. A list without
// a selection leaves its field alone.

#include "velquin/setup/shared/AxisSetupPage.h"
#include "velquin/page/PageObject.h"

class CAxesPage : public CAxisSetupPage {
public:
    CAxesPage();

    using CAxisSetupPage::ApplyLanguage;
    void ApplyLanguage(int withTitle) override;
    // The controls into the record of m_CurrentAxis and the controller-wide values.
    void StoreControls() override;
    // The unit texts for unit code unit.
    void ShowUnitLabels(int unit);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    [[nodiscard]] std::span<const int> NumberFieldIds() const override;

    void OnGearChange();
    void OnPitchChange();
    void OnUnitSelected();
    void OnActiveSelected();

    DECLARE_MESSAGE_MAP()

private:
    void FillLists();
    void ShowValues();
    // The live rescaling of CalBSpeed when Gear or Pitch is typed.
    void OnRatioChange(int id, double& field, double& previous, bool isGear);

    CComboBox m_ActiveList;
    CComboBox m_UnitList;
    CComboBox m_ModuloList;

    double m_PreviousGear = 0.0;  // for the rescaling; 0 none yet
    double m_PreviousPitch = 0.0;
};

inline constinit PageObject<CAxesPage> AxesPageObject;
inline constinit CAxesPage& AxesPage = AxesPageObject.Get();
