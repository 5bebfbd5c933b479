#include "velquin/app/MainDlg.h"

#include "velquin/app/AboutDlg.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/WindowRoles.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/app/PageObjects.h"
#include "velquin/controller/PollSchedule.h"
#include "velquin/texts/TextTables.h"
#include "velquin/controller/WorkerShutdown.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/resources/SharedFonts.h"
#include "velquin/resources/VelquinResources.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/SetupIni.h"
#include "velquin/settings/SetupIniHooks.h"
#include "velquin/settings/WholeFileRead.h"
#include "velquin/settings/StartupSettings.h"
#include "velquin/settings/TransferHooks.h"
#include "velquin/operation/firmware/FirmwareUpdateHooks.h"
#include "win32/ModalExemption.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "win32/HostNames.h"

namespace {

constexpr UINT kAboutCommand = 16;  // the system menu's About item
// How long the end waits for a window's call that Close gave up on: short, unless
// it hangs. With the worker's join it keeps Close within kCloseBoundMs.
constexpr DWORD kWindowCallEndMs = kCloseBoundMs - kWorkerEndTimeoutMs - 500;

}  // namespace

BEGIN_MESSAGE_MAP(CMainDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_WM_CTLCOLOR()
ON_WM_DESTROY()
ON_NOTIFY(TVN_SELCHANGED, IDC_PAGE_TREE, &CMainDlg::OnSelChangedPageTree)
ON_BN_CLICKED(IDC_CLOSE, &CMainDlg::OnCancel)
ON_BN_CLICKED(IDC_ENCODER, &CMainDlg::OnEncoderBox)
ON_BN_CLICKED(IDC_JOYSTICK, &CMainDlg::OnJoystickBox)
ON_WM_TIMER()
ON_MESSAGE(UM_AXIS_STATE, &CMainDlg::OnAxisState)
ON_MESSAGE(UM_ENCODER_STATE, &CMainDlg::OnEncoderState)
ON_MESSAGE(UM_JOYSTICK_STATE, &CMainDlg::OnJoystickState)
ON_WM_HOTKEY()
ON_WM_DROPFILES()
ON_BN_CLICKED(IDC_STOP, &CMainDlg::OnStop)
END_MESSAGE_MAP()

CMainDlg::CMainDlg() : CDialog(IDD_MAIN) { m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME); }

CMainDlg::~CMainDlg() = default;

void CMainDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PAGE_TREE, m_PageTree);
    DDX_Control(dx, IDC_STOP, m_Stop);
    DDX_Control(dx, IDC_CLOSE, m_Close);
    DDX_Control(dx, IDC_HELP_BUTTON, m_Help);
    DDX_Control(dx, IDC_JOYSTICK, m_Joystick);
    DDX_Control(dx, IDC_ENCODER, m_Encoder);
    DDX_Control(dx, IDC_CONNECT_TEXT, m_ConnectText);
    DDX_Control(dx, IDC_INFO_LINE, m_InfoLine);
    DDX_Control(dx, IDC_LAMP, m_Lamp);
    DDX_Control(dx, IDC_STATUS, m_StatusField);
    DDX_Control(dx, IDC_POSITION_LABEL, m_PositionLabel);
    DDX_Control(dx, IDC_STATUS_LABEL, m_StatusLabel);
    DDX_Control(dx, IDC_AXIS_STATE_LABEL, m_AxisStateLabel);
    for (int axis = 0; axis < 4; ++axis) {
        DDX_Control(dx, kPositionIds[axis], m_Position[axis]);
        DDX_Control(dx, kAxisStateIds[axis], m_AxisState[axis]);
        DDX_Control(dx, kLimitBarIds[axis], m_LimitBar[axis]);
        DDX_Control(dx, kEncoderMarkerIds[axis], m_EncoderMarker[axis]);
    }
}

// --- Start-up -------------------------------------------------------------------------

BOOL CMainDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The window layer gives dialogs no WM_CREATE: the earliest point is here.
    RegisterStopHotKey();

    CString about;
    about.LoadString(IDS_ABOUTBOX);
    if (CMenu* systemMenu = GetSystemMenu(FALSE); systemMenu && !about.IsEmpty()) {
        systemMenu->AppendMenu(MF_SEPARATOR);
        systemMenu->AppendMenu(MF_STRING, kAboutCommand, about);
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    m_Link = std::make_unique<CControllerLink>();
    Link = m_Link.get();
    RegisterRoleWindow(WindowRole::Main, m_hWnd);
    RegisterRoleWindow(WindowRole::Stop, m_Stop.m_hWnd);
    RegisterRoleWindow(WindowRole::Close, m_Close.m_hWnd);
    // STOP acts on a click whatever box holds the main window, as Esc does.
    win32::SetExemptFromModal(m_Stop.m_hWnd, true);
    m_TimerId = 0;
    ControllerState.Connected = 0;
    m_PageTree.EnableWindow(FALSE);
    UpdateTitle(0, nullptr);

    for (int unit = 0; unit < kUnitCodeCount; ++unit) ControllerState.UnitDecimals[unit] = kDefaultUnitDecimals[unit];

    m_Splash = std::make_unique<CSplashWindow>();
    if (m_Splash->Create(IDD_SPLASH, this)) {
        m_Splash->SetWindowText(kProgramName);
        m_Splash->ShowWindow(SW_SHOW);
        m_Splash->BringWindowToTop();
        ShowSplashText("%s - Reading INI file...");
    } else {
        m_Splash.reset();
    }

    m_BusyWindow = std::make_unique<CDialog>();
    if (!m_BusyWindow->Create(IDD_BUSY, this)) m_BusyWindow.reset();
    BusyWindow = m_BusyWindow.get();
    StatusField = &m_StatusField;

    ShowSplashText("%s - Creating Fonts...");
    PositionFont.CreateFont(-14, -7, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_RASTER_PRECIS, CLIP_CHARACTER_PRECIS,
                            PROOF_QUALITY, FF_SWISS, "Arial");
    for (CStatic& position : m_Position) position.SetFont(&PositionFont, TRUE);
    CreateSharedFonts();

    WorkingDirectory = win32::AnsiName(std::filesystem::current_path().string());
    if (WorkingDirectory.empty() || WorkingDirectory.back() != '/') WorkingDirectory += '/';

    InstallSetupIniHooks();
    InstallTransferHooks();
    InstallFirmwareUpdateHooks();
    InstallPageHooks();
    if (LoadStartupSettings(WorkingDirectory) == StartupSettingsSource::SetupIniTooLarge)
        MessageBox(
            (WorkingDirectory + kSetupIniFileName + " is " + TooLargeText(kMaxSetupFileBytes, "a settings file") +
             ": it was not read.\n\n"
             "Velquin starts with its default settings and writes them there when it closes.")
                .c_str(),
            kProgramName, MB_OK | MB_ICONWARNING);

    m_WhiteBrush.DeleteObject();
    m_WhiteBrush.CreateSolidBrush(RGB(255, 255, 255));
    m_PageTree.SetTextColor(kTreeTextColor);
    LoadStatusBitmaps();
    m_Stop.SetBitmap(StatusBitmap(168));
    for (int axis = 0; axis < 4; ++axis) {
        m_AxisState[axis].SetBitmap(StatusBitmap(246));
        m_LimitBar[axis].SetBitmap(StatusBitmap(300));
    }
    m_Encoder.SetCheck(ProgramSettings.ShowEncPos ? BST_CHECKED : BST_UNCHECKED);

    ShowSplashText("%s - Creating Dialogs...");
    CreatePageWindows();

    ShowSplashText("%s - Detecting COM Ports...");
    ConnectPage.ScanComPorts();

    ShowSplashText("%s - Updating Language...");
    UpdateLanguage(1);

    ShowSplashText("%s - Window Placement...");
    RestoreWindowPlacement();

    ShowSplashText("%s - Starting...");
    StartWorkerThread();

    ShowSplashText("%s - Detecting COM ports...");
    ShowConnectPage();

    if (ProgramSettings.AutoConnect) {
        ShowSplashText("%s - Connecting Controller...");
        ConnectPage.UpdateWindow();
        ConnectPage.ConnectAtStart();
    }
    if (!ProgramSettings.SendPars) UpdateLanguage(0);
    if (!ControllerState.Connected)
        UpdateTitle(1, PageNames[ProgramSettings.Language * kPageNamesCount + kConnectSlot]);

    DestroySplash();

    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_PageTree.m_hWnd), TRUE);
    if (m_TimerId == 0) m_TimerId = SetTimer(kPollTimerId, kPollIntervalMs);
    DragAcceptFiles();
    return TRUE;
}

void CMainDlg::DestroySplash() {
    if (m_Splash) m_Splash->DestroyWindow();
    m_Splash.reset();
}

void CMainDlg::ShowSplashText(const char* format) {
    if (!m_Splash) return;
    char caption[128];
    std::snprintf(caption, sizeof caption, format, kProgramName);
    m_Splash->SetWindowText(caption);
}

void CMainDlg::InstallSetupIniHooks() {
    SetupIniHooks hooks;
    hooks.keepConnectedPort = [this] {
        return MessageBox(kComPortChangeText, kComPortChangeCaption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
    };
    hooks.connectSettingsRead = [] {
        if (ConnectPage.m_hWnd) ConnectPage.ApplyLanguage();
    };
    SetSetupIniHooks(std::move(hooks));
}

void CMainDlg::CreatePageWindows() {
    // A page's own OnInitDialog runs before its m_pHost is set.
    for (CPage* page : AllPages()) page->CreatePage(this, this);
    ControllerState.CurrentPage = nullptr;
}

void CMainDlg::RestoreWindowPlacement() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(&placement);
    CRect window;
    GetWindowRect(&window);
    const int left = ProgramSettings.WinLeft;
    const int top = ProgramSettings.WinTop;
    const bool usable = left > 0 && window.Width() > 50 && window.Height() > 50 &&
                        left < GetSystemMetrics(SM_CXFULLSCREEN) && top < GetSystemMetrics(SM_CYFULLSCREEN);
    if (!usable) return;
    placement.rcNormalPosition = {left, top, left + window.Width(), top + window.Height()};
    placement.flags = ProgramSettings.WinFlags;
    placement.showCmd = ProgramSettings.WinShow;
    placement.ptMinPosition = {0, 0};
    placement.ptMaxPosition = {-GetSystemMetrics(SM_CXBORDER), -GetSystemMetrics(SM_CYBORDER)};
    SetWindowPlacement(&placement);
}

// --- Shut-down --------------------------------------------------------------------------

void CMainDlg::OnCancel() {
    if (m_TimerId) KillTimer(m_TimerId);
    m_TimerId = 0;
    for (CPage* page : AllPages()) page->StopActivity();
    RequestWorkerExit();

    BusyWindow = nullptr;
    if (m_BusyWindow) m_BusyWindow->DestroyWindow();
    m_BusyWindow.reset();

    // STOP takes no lock, so it goes out whatever the worker is inside; the
    // disconnect needs the link, which a worker that did not end may still hold.
    if (ControllerState.Connected) StopAll();
    // The settings are kept and the window goes before the waits for the worker and
    // for a call that may hang: the person sees the program end at once.
    WriteSettings();
    ShowWindow(SW_HIDE);
    DestroySplash();  // a Close while the connection at start hangs
    EndWorkerThread();
    if (ControllerState.Connected && !m_WorkerLeftRunning) ConnectPage.DisconnectController();
    EndDialog(IDCANCEL);
}

void CMainDlg::OnDestroy() {
    if (m_TimerId) KillTimer(m_TimerId);
    m_TimerId = 0;
    // The worker must be gone before the link it calls: the library is unloaded below.
    EndWorkerThread();
    RegisterRoleWindow(WindowRole::Main, nullptr);
    RegisterRoleWindow(WindowRole::Stop, nullptr);
    RegisterRoleWindow(WindowRole::Close, nullptr);
    ControllerState.Connected = 0;
    Link = nullptr;
    // A call still inside the library (the worker's, or one of the window's that Close
    // gave up on) keeps the link and the library as they are until the process ends,
    // or it would run into freed code.
    if (m_WorkerLeftRunning || (m_Link && !m_Link->AwaitWindowCall(kWindowCallEndMs))) {
        LeaveToTheProcess(std::move(m_Link), std::move(m_LeftWorker));
    } else if (m_Link) {
        static_cast<void>(m_Link->Disconnect());  // the program ends either way
        m_Link->Unload();
        m_Link.reset();
    }
    UnregisterHotKey(m_hWnd, kEscapeHotKey);
    WinHelp(m_hWnd, nullptr, HELP_QUIT, 0);

    WriteSettings();
    SetSetupIniHooks({});
    SetTransferHooks({});
    SetFirmwareUpdateHooks({});
    StatusField = nullptr;
    CDialog::OnDestroy();
}

void CMainDlg::EndWorkerThread() {
    if (!m_Worker) return;
    RequestWorkerExit();
    if (JoinWorkerThread(*m_Worker, kWorkerEndTimeoutMs)) {
        m_Worker.reset();
    } else {
        // Still inside a call that did not give up: deleting it would pull the object
        // from under the running thread, so it is left to the process's end.
        m_WorkerLeftRunning = true;
        m_LeftWorker = std::move(m_Worker);
    }
    WorkerThread = nullptr;
}

// At Close the window is still there, so that a failure can be said and tried again;
// the old file stays whole whatever the user answers.
void CMainDlg::WriteSettings() {
    if (std::exchange(m_SettingsWritten, true)) return;
    StoreAllControls();
    SaveWindowPlacement();
    const std::string text = "Cannot write " + WorkingDirectory + kSetupIniFileName;
    while (!SaveSettingsAtExit(WorkingDirectory))
        if (MessageBox(text.c_str(), kProgramName, MB_RETRYCANCEL | MB_ICONERROR) != IDRETRY) return;
}

void CMainDlg::StoreAllControls() {
    for (CPage* page : AllPages()) page->StoreControls();
}

void CMainDlg::SaveWindowPlacement() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(&placement)) return;
    ProgramSettings.WinFlags = static_cast<int>(placement.flags);
    ProgramSettings.WinShow = static_cast<int>(placement.showCmd);
    ProgramSettings.WinLeft = placement.rcNormalPosition.left;
    ProgramSettings.WinTop = placement.rcNormalPosition.top;
    ProgramSettings.WinRight = placement.rcNormalPosition.right;
    ProgramSettings.WinBottom = placement.rcNormalPosition.bottom;
}

// --- Window messages --------------------------------------------------------------------

void CMainDlg::OnSysCommand(UINT id, LPARAM lParam) {
    if ((id & 0xFFF0) == kAboutCommand) {
        CAboutDlg about;
        about.DoModal();
        return;
    }
    CDialog::OnSysCommand(id, lParam);
}

void CMainDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    const int x = (client.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CMainDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

HBRUSH CMainDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    HBRUSH brush = CDialog::OnCtlColor(dc, wnd, ctlColor);
    if (ctlColor == CTLCOLOR_STATIC) dc->SetBkMode(TRANSPARENT);
    return brush;
}
