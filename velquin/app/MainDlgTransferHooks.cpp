// CMainDlg: what the settings transfer needs of the main window and the pages.
#include "velquin/app/MainDlg.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/app/PageObjects.h"
#include "velquin/settings/TransferHooks.h"
#include "velquin/setup/trayvance/TrayvanceTransfer.h"
#include "velquin/settings/WorkerIdleWait.h"

namespace {

// The Axes and Limit switches pages show each axis just read (so that each one's
// controls take the new values), then the selected axis again.
void ShowReadSettings(int firstAxis, int lastAxis) {
    const int selected = ControllerState.SelectedAxis;
    const int axesAxis = AxesPage.m_CurrentAxis;
    const int limitAxis = LimitSwitchPage.m_CurrentAxis;
    for (int axis = firstAxis; axis <= lastAxis; ++axis) {
        ControllerState.SelectedAxis = axis;
        AxesPage.m_CurrentAxis = axis;
        LimitSwitchPage.m_CurrentAxis = axis;
        AxesPage.ApplyLanguage(0);
        LimitSwitchPage.ApplyLanguage(0);
    }
    ControllerState.SelectedAxis = selected;
    AxesPage.m_CurrentAxis = axesAxis;
    LimitSwitchPage.m_CurrentAxis = limitAxis;
    AxesPage.ApplyLanguage(0);
    LimitSwitchPage.ApplyLanguage(0);
    HdiParametersPage.ApplyLanguage();
    ClosedLoopPage.ApplyLanguage();
}

}  // namespace

void CMainDlg::InstallTransferHooks() {
    TransferHooks hooks;
    hooks.identifyController = [] { return ConnectPage.IdentifyController(); };
    // The lamp's bitmaps are loaded once at start-up; the transfer may also run on
    // the worker thread, for which SetBitmap is a sent message.
    hooks.setConnectionLamp = [this](int bitmapId) { m_Lamp.SetBitmap(StatusBitmap(bitmapId)); };
    hooks.abortWorker = [] { StopWorkerForTransfer(WorkerThread.load()); };
    hooks.showReadSettings = ShowReadSettings;
    hooks.readEtsData = [](int slot) { return SyncPage.ReadEtsData(slot); };
    hooks.readTrayvanceParameters = ReadTrayvanceParameters;
    hooks.showBusyWindow = [this](const char* message) { ShowBusyWindow(message); };
    hooks.hideBusyWindow = [] {
        if (CDialog* busy = BusyWindow.load(); busy && busy->m_hWnd) busy->ShowWindow(SW_HIDE);
    };
    hooks.rebuildPageTree = [this] { UpdateLanguage(1); };
    SetTransferHooks(std::move(hooks));
}
