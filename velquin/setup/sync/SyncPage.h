#pragma once
// CSyncPage: the Load/Save/Transmit page (tree slot 54): the whole set of settings
// between the controller, the program and files.
//
// Contents
//   other parts call   ApplyLanguage, ReadController, SendController, SaveController
//   actions            the push-like boxes Read, Send, Save (each refused while another
//                      is pressed) and Reset; Load INI, Save INI, Export VX (service mode)
//   pictures           each group's picture follows the pointer over its buttons
//
// The actions run on the UI thread and block it for the transfer. SaveController
// is also called on the worker thread at the end of a firmware update: its control
// writes are sent messages, and the pages' refresh is handed to the UI thread.

#include "velquin/page/Page.h"
#include "velquin/page/PageObject.h"

#include <map>
#include <string>

class CErrorProtocol;

class CSyncPage : public CPage {
public:
    CSyncPage();

    // Texts in the current language; Export VX shown only in service mode; the
    // "Show Error Protocol" box from ShowErrorProtocol; the controller boxes
    // enabled only while connected.
    void ApplyLanguage() override;

    // Reads every setting from the controller (ReadFullSetup) and refreshes the pages.
    void ReadController();
    // Sends every setting (SendAllSettings); its result: rejected count, -1 nothing sent.
    int SendController();
    // Sends and stores every setting (SendAndSaveSettings); ask: confirm first.
    int SaveController(int ask, int stopWorker);

    // The ETS transfer (settings/EtsTransfer.h has each one's contract).
    int ReadEtsData(int slot);
    int ReadEtsOptionData(int slot, int axis);
    int WriteEtsData(int slot);
    int WriteEtsOptionData(CErrorProtocol* list, int& errors, int slot, int axis);
    int WriteEtsUserData(int slot);
    int SaveEtsData(int slot, int mask);
    int ClearEtsData(int slot, char axisLetter, int mask);
    int ScanEtsBus(int readEts, int readSettings);
    int TransferEtsToController(int slot);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnPageShown() override;

    void OnReadController();
    void OnSendController();
    void OnSaveController();
    void OnResetDefaults();
    void OnLoadIni();
    void OnSaveIni();
    void OnExportVxSetup();
    void OnShowErrorProtocol();
    LRESULT OnRefreshPages(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    // True when one of the three controller boxes other than own is pressed; own is
    // then released.
    bool RefuseWhileOtherRuns(CButton& own);
    void SetStatus(const std::string& text);
    // UpdateLanguage(0) of the main window, on the page's own thread.
    void RefreshPages();
    // The pointer is over the control with this id (0: none of the page's buttons).
    void ShowHoverPictures(int controlId);
    void ShowPicture(CStatic& picture, HBITMAP& shown, int bitmapId);

    CButton m_ReadBox;
    CButton m_SendBox;
    CButton m_SaveBox;
    CButton m_ResetBox;
    CButton m_ShowErrorProtocolBox;
    CButton m_LoadIni;
    CButton m_SaveIni;
    CButton m_ExportVx;
    CStatic m_ControllerPicture;
    CStatic m_FilePicture;
    CStatic m_Status;

    std::map<int, CBitmap> m_Pictures;           // the nine pictures by bitmap id
    HBITMAP m_ControllerPictureShown = nullptr;  // what 1747 shows now; null: its template picture
    HBITMAP m_FilePictureShown = nullptr;        // what 1748 shows now
};

inline constinit PageObject<CSyncPage> SyncPageObject;
inline constinit CSyncPage& SyncPage = SyncPageObject.Get();
