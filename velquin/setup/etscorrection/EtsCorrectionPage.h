#pragma once
// CEtsCorrectionPage: the ETS correction page (tree slots 36..39, service mode):
// an ETS slot's correction tables between the controller and a correction data
// file, the bus rescan and the erase of the slot's tables. Every action rescans
// the bus, so the axis list shows what the ETS holds.

#include <string>

#include "velquin/page/Page.h"
#include "velquin/page/PageObject.h"
#include "velquin/settings/AxisSettings.h"

class CEtsCorrectionPage : public CPage {
public:
    CEtsCorrectionPage();

    // The serial number and axis list of slot SelectedEts; withTitle also the title.
    void ApplyLanguage(int withTitle);
    // ApplyLanguage(0).
    void ApplyLanguage() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnPageShown() override;

    void OnFileToEts();
    void OnEtsToFile();
    void OnRescan();
    void OnErase();

    DECLARE_MESSAGE_MAP()

private:
    void ClearStateLines();
    void SetStateLine(int line, const std::string& text);  // line 1..5
    // Reads a correction data file into the controller; the counts per axis.
    void LoadFile(const std::string& path);
    // Writes the controller's tables into a file.
    void SaveFile(const std::string& path);
    // The box acts only when it became checked; it is released afterwards.
    bool Pressed(CButton& box) const;
    void RescanThenRefresh();

    CButton m_FileToEtsBox;
    CButton m_EtsToFileBox;
    CButton m_RescanBox;
    CButton m_EraseBox;
};

inline constinit PageObject<CEtsCorrectionPage> EtsCorrectionPageObject;
inline constinit CEtsCorrectionPage& EtsCorrectionPage = EtsCorrectionPageObject.Get();
