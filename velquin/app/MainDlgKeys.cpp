// CMainDlg: the key table, the Esc hot key, STOP and dropped files.
#include "velquin/app/MainDlg.h"
#include "velquin/controller/BusyScope.h"

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/app/DroppedFile.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/app/PageObjects.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/SetupFileLoad.h"
#include "velquin/operation/manualmove/ManualMoveRuns.h"
#include "velquin/operation/connect/ConnectPage.h"

#include <string>

namespace {

bool IsFunctionKey(UINT key) { return key >= VK_F2 && key <= VK_F12; }

// Whether hwnd is page or one of its controls.
bool IsInPage(HWND hwnd, const CDialog* page) {
    return hwnd && (hwnd == page->m_hWnd || ::IsChild(page->m_hWnd, hwnd));
}

}  // namespace

void CMainDlg::RegisterStopHotKey() {
    // Esc never reaches a window as a key: it is STOP (OnHotKey).
    RegisterHotKey(m_hWnd, kEscapeHotKey, 0, VK_ESCAPE);
}

BOOL CMainDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return CDialog::PreTranslateMessage(msg);
    const UINT key = static_cast<UINT>(msg->wParam);
    ProgramSettingsRecord& settings = ProgramSettings;

    if (msg->message == WM_SYSKEYDOWN) {
        if (key == 'B' && settings.ServiceMode) {
            ControllerState.BootLoaderMode = 1;
            if (ConnectPage.m_hWnd) ConnectPage.PostMessage(UM_CONNECT, 1, 1);
            return TRUE;
        }
        if (key == VK_F4) return CDialog::PreTranslateMessage(msg);  // Alt+F4 closes
        if (key == 'U') {
            if (!ControllerState.FirmwarePageUnlocked && !settings.ServiceMode) {
                ControllerState.FirmwarePageUnlocked = 1;
                BuildPageTree();
            }
            return TRUE;
        }
        if (key == 'S' && settings.ServiceMode == 0) {
            settings.ServiceMode = 1;
            UpdateLanguage(1);
        }
        if (key == 'O' && !ControllerState.ScopePageUnlocked && !settings.ServiceMode) {
            ControllerState.ScopePageUnlocked = 1;
            BuildPageTree();
        }
        if (key == 'C' && ControllerState.CurrentPage.load() == &ManualMovePage)
            ManualMovePage.PostMessage(UM_OPEN_CAL_LEARN, 0, 0);
    }

    if (IsFunctionKey(key)) {
        RunFunctionKey(key);
        return TRUE;
    }
    // Other keys also go to the shown page; one already on its way there is left
    // alone, or it would be posted again and again.
    CDialog* page = ControllerState.CurrentPage.load();
    if (msg->message == WM_KEYDOWN && page && page->m_hWnd && !IsInPage(msg->hwnd, page)) {
        page->SetFocus();
        page->PostMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
    }
    return CDialog::PreTranslateMessage(msg);
}

void CMainDlg::OnHotKey(UINT id, UINT, UINT) {
    if (id == kEscapeHotKey && m_Stop.IsWindowEnabled()) OnStop();
}

void CMainDlg::OnStop() {
    if (!ControllerState.Connected) return;
    m_Stop.EnableWindow(FALSE);
    StopAll();
    m_Stop.EnableWindow(TRUE);
}

void CMainDlg::StopAll() {
    CControllerLink* link = Link.load();
    if (!link) return;
    const BusyScope busy;
    if (!MeanderPage.RequestRunCancel()) PositionListPage.RequestRunCancel();  // one runs at a time
    // The encoder page's jogs end; its options stay.
    EncoderScopePage.ReleaseChannelButtons(0, -1, 1);

    CFenloThread* worker = WorkerThread.load();
    if (worker) worker->AbortPostedCommands();
    // The encoder page's reads must not be cut short.
    // STOP is sent as it is: a controller that does not take it shows in the next
    // status poll, and the user presses again.
    if (ControllerState.CurrentPage.load() != &EncoderScopePage) static_cast<void>(link->SetAbortFlag());
    static_cast<void>(link->StopAxes());
    if (worker) worker->PostCommand(TM_POLL_POSITIONS);
}

void CMainDlg::OnDropFiles(HDROP drop) {
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT index = 0; index < count; ++index) {
        std::string path(DragQueryFile(drop, index, nullptr, 0), '\0');
        DragQueryFile(drop, index, path.data(), static_cast<UINT>(path.size() + 1));
        const DroppedFileKind kind = ClassifyDroppedFile(path);
        if (kind == DroppedFileKind::SetupIni || kind == DroppedFileKind::VexorSetup) {
            const SetupFileFormat format =
                kind == DroppedFileKind::SetupIni ? SetupFileFormat::Velquin : SetupFileFormat::Vexor;
            if (LoadSetupFile(format, path) == SetupFileRead::Loaded) FlashWindow(TRUE);
            UpdateLanguage(0);
        }
        // A running list reads its table: a dropped list waits for the run's end.
        if (kind == DroppedFileKind::PositionList && !PositionListPage.Running() &&
            PositionListPage.ReadPositionListFile(path))
            FlashWindow(TRUE);
    }
    DragFinish(drop);
}
