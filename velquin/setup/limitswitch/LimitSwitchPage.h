#pragma once
// CLimitSwitchPage: the Limit switches page (tree slots 17..20): one axis' CAL and
// RM switches with their pictures, the swap of their assignment, the CAL mode,
// offsets, the relieve, CAL and RM velocities and the time-out; the Soft limits
// dialog; reading, sending and storing, defaults, the copy to other axes and the
// jump back to the axis' Axes page.
//
// Like the Axes page, one object serves the four axes through m_CurrentAxis;
// captions are set again only after a language change. The relieve velocity is
// stored as it is typed, never by StoreControls. A list without a selection
// leaves its fields alone.

#include "velquin/page/Page.h"
#include "velquin/setup/shared/SetupFields.h"

class CLimitSwitchPage : public CPage {
public:
    CLimitSwitchPage();

    // The record of m_CurrentAxis; withTitle also sets the title.
    void ApplyLanguage(int withTitle);
    // Every axis in turn, then the selected one.
    void ApplyLanguage() override;
    // The controls into the record of m_CurrentAxis.
    void StoreControls() override;
    void ShowUnitLabels(int unit);
    // Each picture shows its list's switch type; none without a selection.
    void ShowSwitchPictures();
    // The CalVel/RmVel fields with Extended mode, the relieve velocity without it.
    void EnableCalRmVelocities(int extendedMode);
    // CalBSpeed in length units per second; left alone with a zero Pitch or Gear.
    void ShowRelieveVelocity();

    int m_CurrentAxis = 0;  // 0..3, the axis whose record the page shows and stores

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnPageShown() override;

    void OnSwitchSelected();
    void OnRelieveChange();
    void OnSwap();
    void OnCalRequired();
    void OnEditLimits();
    void OnToAxis();
    void OnRead();
    void OnWrite();
    void OnStore();
    void OnDefaults();
    void OnCopy();
    void OnCopyCommand(UINT id);

    DECLARE_MESSAGE_MAP()

private:
    void SetCaptions();
    void ShowValues();
    void RunAction(AxisAction action, CButton& box, const CButton& other1, const CButton& other2);

    CComboBox m_CalSwitchList;
    CComboBox m_RmSwitchList;
    CComboBox m_CalModeList;
    CButton m_SwapBox;
    CButton m_ReadBox;
    CButton m_WriteBox;
    CButton m_StoreBox;
    CStatic m_CalPicture;
    CStatic m_RmPicture;

    int m_CaptionLanguage = -1;  // language of the last caption refill; -1 none yet
    CBitmap m_SwitchBitmaps[5];  // by list item: disabled, then the four types
};

extern CLimitSwitchPage LimitSwitchPage;
