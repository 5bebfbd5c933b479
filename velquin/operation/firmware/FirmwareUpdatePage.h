#pragma once
// CFirmwareUpdatePage: the Firmware Update page (tree slot 55): identifies the
// controller, chooses and loads a firmware file that fits it, optionally an INI
// file programmed afterwards, scans the ports for further controllers of the
// kind, and starts the update in the worker (FirmwareDownload.cpp), which
// reports into the page's controls.
//
// Contents
//   other parts call   ApplyLanguage, DetectControllerType, DetectBootLoader,
//                      SetMultiUpdateLine, ClearFirmwareSelection, ClearIniSelection
//   actions            the push-like boxes 1559, 1560, 1561, 1567 act when they
//                      become checked and uncheck themselves
//   files              SelectFirmwareFile, LoadFirmwareImage (FirmwareFileCheck.h checks the
//                      whole file, FirmwareImage.h reads it into the image)
//   port scan          ScanControllerPorts into PortScan (FirmwareModule.h)
//
// Everything here runs on the UI thread. While the worker runs an update its
// buttons stay disabled; unchecking "Update!" is the one way to abort it.

#include <string>

#include "velquin/page/Page.h"
#include "velquin/page/PageObject.h"
#include "velquin/operation/firmware/FirmwareDownload.h"

class CFirmwareUpdatePage : public CPage {
public:
    CFirmwareUpdatePage();

    // Texts in the current language; the buttons that follow the connection; the
    // reset box only above firmware 1.526. A chosen file that belongs to another
    // controller type than the connected one is forgotten.
    void ApplyLanguage() override;
    // Clears the download status.
    void OnConnectionChange() override;

    // The type detection (ControllerDetection.h) plus the model name in 1562; a
    // change of type forgets the chosen file. DetectBootLoader: 0 when a loader answered.
    void DetectControllerType(char* reply);
    int DetectBootLoader();
    // The model name of a model line's type in 1562 (the Connect page's
    // identification shows it).
    void ShowModelName(int modelType);

    // Result line 0..13 of the multi-controller update; other numbers do nothing.
    // Also from the worker.
    void SetMultiUpdateLine(int line, const std::string& text);
    void ClearFirmwareSelection();
    void ClearIniSelection();

    // The file choice: 1 when a file was accepted (name and path stored), else 0.
    int SelectFirmwareFile();
    // Reads the chosen file into FirmwareImage: 1 on success; the progress range
    // becomes the number of line pairs.
    int LoadFirmwareImage();
    // Mode -1 only empties the table; mode 0 identifies the controller on every
    // port of the Connect page's list.
    void ScanControllerPorts(int mode);

protected:
    BOOL OnInitDialog() override;
    // No page keys here: the framework's dialog keys only.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): passing over CPage's keys is the point
    BOOL PreTranslateMessage(MSG* msg) override { return CDialog::PreTranslateMessage(msg); }

    void OnDestroy();
    void OnReDetectController();
    void OnOpenFirmwareFile();
    void OnUpdate();
    void OnAssignIni();
    void OnSelectIniFile();
    // The worker's UM_LOCK_FIRMWARE_PAGE: a download disables (1) or enables (0) the
    // page's controls and the page tree.
    LRESULT OnLockPage(WPARAM lock, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    [[nodiscard]] bool Checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    void Check(int id, bool checked) { CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED); }
    void Enable(int id, bool enable);
    void SetStatus(const char* text) { SetDlgItemText(1061, text); }
    [[nodiscard]] const char* Text(int entry) const;  // FirmwareTexts in the current language
    // After a refused start: everything usable again, nothing sent.
    void RefuseUpdate(const char* message, UINT icon);

    int m_SelectionType = -1;  // the controller type the chosen file was accepted for
};

inline constinit PageObject<CFirmwareUpdatePage> FirmwareUpdatePageObject;
inline constinit CFirmwareUpdatePage& FirmwareUpdatePage = FirmwareUpdatePageObject.Get();
