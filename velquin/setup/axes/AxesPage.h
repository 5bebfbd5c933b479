#pragma once
// CAxesPage: the Axes page (tree slots 13..16): one axis' basic motion set-up, the
// controller-wide values that the X page edits, reading, sending and storing,
// defaults, the copy to other axes and the jump to the axis' Limit switches page.
//
// One page object serves the four axes through m_CurrentAxis. ApplyLanguage
// rebuilds lists and captions only after a language change but always shows the
// record; StoreControls writes the controls back. A list without a selection
// leaves its field alone.

#include "velquin/page/Page.h"
#include "velquin/setup/shared/SetupFields.h"

class CAxesPage : public CPage {
public:
    CAxesPage();

    // The record of m_CurrentAxis; withTitle also sets the title.
    void ApplyLanguage(int withTitle);
    // Every axis in turn, then the selected one.
    void ApplyLanguage() override;
    // The controls into the record of m_CurrentAxis and the controller-wide values.
    void StoreControls() override;
    // The unit texts for unit code unit.
    void ShowUnitLabels(int unit);

    int m_CurrentAxis = 0;  // 0..3, the axis whose record the page shows and stores

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnPageShown() override;

    void OnGearChange();
    void OnPitchChange();
    void OnUnitSelected();
    void OnActiveSelected();
    void OnToLimits();
    void OnRead();
    void OnWrite();
    void OnStore();
    void OnDefaults();
    void OnCopy();
    void OnCopyCommand(UINT id);

    DECLARE_MESSAGE_MAP()

private:
    void FillLists();
    void ShowValues();
    void RunAction(AxisAction action, CButton& box, const CButton& other1, const CButton& other2);
    // The live rescaling of CalBSpeed when Gear or Pitch is typed.
    void OnRatioChange(int id, double& field, double& previous, bool isGear);

    CComboBox m_ActiveList;
    CComboBox m_UnitList;
    CComboBox m_ModuloList;
    CButton m_ReadBox;
    CButton m_WriteBox;
    CButton m_StoreBox;

    int m_ListLanguage = -1;      // language of the last refill; -1 none yet
    double m_PreviousGear = 0.0;  // for the rescaling; 0 none yet
    double m_PreviousPitch = 0.0;
};

extern CAxesPage AxesPage;
