#pragma once
// CMainDlg: Velquin's main window. The page tree on the left, the page shown beside
// it, STOP, the positions, the axis states and the status on the right, the
// connection line at the bottom.
//
// Contents
//   start-up and shut-down     OnInitDialog, OnCancel (first half), OnDestroy (second)
//   page tree                  BuildPageTree, SetTreeLabels, FindTreeSlot, selection
//   pages                      ShowPage, UpdateLanguage, ShowPositionPanel
//   status display             UpdateTitle, ShowJoystickState, the encoder box
//
// The dialog runs modally for the whole run (CMainApp); it creates the controller
// link and the 28 page windows, and owns the splash and busy windows.

#include "mfc/Afx.h"
#include "velquin/app/PageTreeLayout.h"
#include "velquin/app/SplashWindow.h"
#include "velquin/app/StopButton.h"
#include "velquin/page/PageHost.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>

class CControllerLink;

// Text colour of the page tree: dark blue.
inline constexpr COLORREF kTreeTextColor = RGB(0, 0, 192);
// Esc as STOP, whichever control has the focus; OnDestroy unregisters it.
inline constexpr int kEscapeHotKey = 1;

class CMainDlg : public CDialog, public CPageHost {
public:
    CMainDlg();
    ~CMainDlg() override;

    // --- Pages ------------------------------------------------------------------------
    // Deletes every tree item and builds the tree anew from ControllerState,
    // ServiceMode and the unlock flags, then labels it; LastDialog stays.
    void BuildPageTree();
    // Labels every existing tree item in the current language.
    void SetTreeLabels() override;
    std::string TreeSlotText(int slot) override;
    // The slot of a tree item: -1 for no item, -2 for an item not in the tree's slots.
    int FindTreeSlot(HTREEITEM item) const;
    // Hides every page and shows this one beside the tree (null: only hides).
    void ShowPage(CDialog* page);

    // --- What the pages may ask (CPageHost) ------------------------------------------------
    CWnd& MainWindow() override { return *this; }
    // Relabels everything in the current language; non-zero rebuilds the tree first.
    void UpdateLanguage(int rebuildTree) override;
    // Shows (non-zero) or hides the axis states and limit bars, and enables or
    // disables the positions, encoder markers and status with their labels.
    void ShowPositionPanel(int show) override;
    void EnableStop(bool enable) override;
    void EnablePageTree(bool enable) override;
    void SelectPageSlot(int slot) override;
    void ShowConnectPage() override;
    void ExpandPageSlot(int slot, bool expand) override;
    void NotifyConnectionChange() override;
    [[nodiscard]] CBrush* PageBrush() const override { return m_PageBrush; }
    // The Connect page's SelectBaudRate, for a page whose command changed the line's rate.
    void SelectBaudRate(long baud) override;
    void ReadController() override;
    void SendController() override;
    void SaveController() override;
    void StoreEtsOptions() override;
    void ShowEtsOptions() override;
    void ShowControllerModel(int modelType) override;

    // --- Keys, STOP and function keys (MainDlgKeys.cpp, MainDlgFunctionKeys.cpp) -----------
    // The key table: Alt+B/U/S/O/C, F2..F12, other keys on to the shown page.
    BOOL PreTranslateMessage(MSG* msg) override;
    // Stops everything that moves or runs: the meander or list run, the worker's
    // command, the library's waiting call and the axes. Nothing without a link.
    void StopAll() override;
    // The action of F2..F12 (virtual-key code); other codes do nothing.
    void RunFunctionKey(UINT key);
    // Sends every line of a command file; a file that cannot be opened does nothing.
    void RunCommandFile(const char* path);

    // --- Status display -------------------------------------------------------------------
    // "Velquin 1.62", " [Offline]" while not connected, and with withPage " - " and the
    // page text (null: the label of slot LastDialog; empty: nothing).
    void UpdateTitle(int withPage, const char* pageText);
    void ShowJoystickState(int on);
    // Shows the busy window, centred on the main window, with the message.
    void ShowBusyWindow(const char* message);
    // Which status bitmap (by resource id) an image is; 0 for none of them.
    int StatusBitmapId(HBITMAP image) const;
    // Shows a status bitmap (by resource id) in the control of the main dialog.
    void ShowStatusBitmap(int controlId, int bitmapId) override;

    HTREEITEM TreeItems[kTreeSlotCount] = {};  // the item of each slot; null when absent
    std::string WorkingDirectory;              // the start-up directory, ends with '/'
    CBrush* m_PageBrush = nullptr;             // white page background, or null (UseColor 1)

    CTreeCtrl m_PageTree;
    CStopButton m_Stop;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

    void OnDestroy();
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    void OnSelChangedPageTree(NMHDR* header, LRESULT* result);
    void OnEncoderBox();
    // Poll timer and the worker's reports (MainDlgWorker.cpp).
    void OnTimer(UINT_PTR id);
    LRESULT OnAxisState(WPARAM axisState, LPARAM limitWord);
    LRESULT OnEncoderState(WPARAM encoderState, LPARAM);
    LRESULT OnJoystickState(WPARAM on, LPARAM);
    void OnJoystickBox();

    // Registers Esc as STOP's system-wide hot key; OnDestroy unregisters it.
    void RegisterStopHotKey();
    void OnHotKey(UINT id, UINT modifiers, UINT key);
    void OnStop();
    void OnDropFiles(HDROP drop);

    DECLARE_MESSAGE_MAP()

private:
    void ShowSplashText(const char* format);
    void DestroySplash();
    void InstallSetupIniHooks();
    void InstallTransferHooks();        // MainDlgTransferHooks.cpp
    void InstallFirmwareUpdateHooks();  // MainDlgFirmwareHooks.cpp
    void InstallPageHooks();            // MainDlgPageHooks.cpp
    void CreatePageWindows();
    void LoadStatusBitmaps();
    void RestoreWindowPlacement();
    void SaveWindowPlacement();
    void StoreAllControls();
    // The pages' controls, the window's placement and the setup INI, once: at Close,
    // or when the window goes without it.
    void WriteSettings();
    void EndWorkerThread();
    void StartWorkerThread();
    // Asks the worker to give up its command and end (it ends at its next check).
    void RequestWorkerExit();
    // Sets the control's image to the status bitmap unless it already shows it.
    void SetStatusImage(CStatic& control, int bitmapId);
    void ApplyLanguageToPages();
    void InsertSlot(int slot, int parentSlot);
    HBITMAP StatusBitmap(int id);

    HICON m_hIcon = nullptr;
    UINT_PTR m_TimerId = 0;  // the poll timer; 0 while it does not run
    CFont PositionFont;
    CBrush m_WhiteBrush;
    std::map<int, CBitmap> m_StatusBitmaps;   // bitmaps of the status display by id
    std::unique_ptr<CSplashWindow> m_Splash;  // only during OnInitDialog
    std::unique_ptr<CDialog> m_BusyWindow;    // from start-up until OnCancel; BusyWindow points to it
    std::unique_ptr<CControllerLink> m_Link;  // from start-up until OnDestroy; Link points to it
    // The worker thread object, kept (auto-delete off) until OnDestroy has joined it.
    std::unique_ptr<CWinThread> m_Worker;
    // A worker that did not end within its bound at shut-down; it and the link stay
    // to the process's end (LeaveToTheProcess).
    std::unique_ptr<CWinThread> m_LeftWorker;
    bool m_WorkerLeftRunning = false;
    bool m_SettingsWritten = false;

    CButton m_Close;
    CButton m_Help;
    CButton m_Joystick;
    CButton m_Encoder;
    CStatic m_ConnectText;
    CStatic m_InfoLine;
    CStatic m_Lamp;
    CStatic m_StatusField;
    CStatic m_PositionLabel;
    CStatic m_StatusLabel;
    CStatic m_AxisStateLabel;
    CStatic m_Position[4];
    CStatic m_AxisState[4];
    CStatic m_LimitBar[4];
    CStatic m_EncoderMarker[4];
};
