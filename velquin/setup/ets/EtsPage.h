#pragma once
// CEtsPage: the ETS page (tree slots 28..31): the stage data of one ETS slot, one
// axis at a time; in service mode it is edited, programmed into the ETS, erased,
// rescanned, loaded from and saved to an ETS parameter set file, and its
// right-click menus erase parts of the ETS, copy the axis record and fill the slot
// from the controller's axis settings.
//
// All data lives in the ETS tables; the page keeps the axis it shows. The ETS
// option page's values are stored with this page's.

#include "velquin/page/Page.h"
#include "velquin/page/PageObject.h"
#include "velquin/resources/SwitchPictures.h"
#include "velquin/settings/EtsSettings.h"

#include <map>

class CEtsPage : public CPage {
public:
    CEtsPage();

    // The page's texts and the record of slot SelectedEts and m_CurrentAxis.
    void ApplyLanguage(int withTitle);
    // Every ETS slot in turn, then the selected one.
    void ApplyLanguage() override;
    // The ETS option page's controls, then this page's into the record shown.
    void StoreControls() override;
    // The slot's data and the record into the controls, then UpdateEnables.
    void UpdateControls();
    // The applied marks, the service-mode enables and the content boxes' values.
    void UpdateEnables();
    // Fills the slot's records of the axes first..last from the axis settings; 0 for a bad slot.
    int FillFromAxisSettings(int slot, int first, int last);

    int m_CurrentAxis = 0;  // 0..3, which of the slot's four stage records the page shows

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnPageShown() override;

    void OnAxis(UINT id);
    void OnApply();
    void OnWriteUser();
    void OnContentBox(UINT id);
    void OnSwitchSelected();
    void OnWrite();
    void OnClear();
    void OnScan();
    void OnOpen();
    void OnSave();
    void OnCopy(UINT id);
    void OnReadSetup();
    void OnErase(UINT id);
    void OnTimer(UINT_PTR id);

    DECLARE_MESSAGE_MAP()

private:
    // The record shown, or null before the page was first shown.
    EtsStageData* Record();
    [[nodiscard]] int Slot() const;
    void OnContentCheck(int index);
    void ShowContentFlags(unsigned bits);
    [[nodiscard]] unsigned StoreContentFlags() const;
    void ShowSwitch(CComboBox& list, int active, int type, int polarity);
    void ShowSwitchPictures();
    void FillEncoderList();
    // The action box acts when it became checked while none of others is.
    bool Starts(CButton& box, std::initializer_list<const CButton*> others) const;
    // The box shows word, and after ms its label (EtsText entry) again, unchecked;
    // the window goes on meanwhile.
    void ReleaseAfter(CButton& box, const char* word, UINT ms, int textEntry);
    void EraseEtsPart(char axisLetter, int mask);
    void ShowFieldMenu(int field);
    void ShowPageMenu();
    // The field (0..14) of the content grid or serial number under the cursor; -1 none.
    [[nodiscard]] int FieldUnderCursor() const;

    int m_Slot = -1;                     // the slot the controls show; -1 until the page was first shown
    std::map<UINT_PTR, int> m_Releases;  // box id (its timer's id) -> the label it gets back
    CComboBox m_CalList;
    CComboBox m_RmList;
    CComboBox m_EncoderList;
    CButton m_WriteBox;
    CButton m_ClearBox;
    CButton m_ScanBox;
    CButton m_OpenBox;
    CButton m_SaveBox;
    CStatic m_CalPicture;
    CStatic m_RmPicture;
    CSwitchPictures m_SwitchPictures;
};

inline constinit PageObject<CEtsPage> EtsPageObject;
inline constinit CEtsPage& EtsPage = EtsPageObject.Get();
