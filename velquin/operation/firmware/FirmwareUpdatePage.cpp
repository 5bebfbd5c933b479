/*
 * Leads the user from identifying the controller to starting a firmware update. Choosing a file
 * first detects the controller again, then checks the file against its type, loads it into
 * FirmwareImage and starts the update at once; a command posted to the worker hands over the
 * transfer. FirmwarePath, m_SelectionType and FirmwareImage carry the selection between these
 * steps, and a changed controller type clears the path. The push-like boxes are auto check boxes
 * used as buttons, so handlers look at the check state, and a handler that runs another one checks
 * that one's box first.
 */
#include "velquin/operation/firmware/FirmwareUpdatePage.h"

#include <new>

#include "velquin/controller/ControllerDetection.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/ControllerTypes.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/controller/PortName.h"
#include "velquin/operation/firmware/FirmwareFileCheck.h"
#include "velquin/operation/firmware/FirmwareFileNames.h"
#include "velquin/operation/firmware/FirmwareImage.h"
#include "velquin/operation/firmware/FirmwareModule.h"
#include "velquin/operation/firmware/FirmwareUpdateHooks.h"
#include "velquin/operation/firmware/FirmwareUpdatePageIds.h"
#include "velquin/operation/firmware/MultiUpdateLines.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/page/PageHost.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/settings/TransferHooks.h"
#include "velquin/texts/TextTables.h"
#include "velquin/operation/firmware/FirmwareDownload.h"
#include "win32/HostFiles.h"
#include "win32/HostNames.h"

BEGIN_MESSAGE_MAP(CFirmwareUpdatePage, CPage)
ON_WM_DESTROY()
ON_MESSAGE(UM_LOCK_FIRMWARE_PAGE, &CFirmwareUpdatePage::OnLockPage)
ON_BN_CLICKED(IDC_FW_REDETECT, &CFirmwareUpdatePage::OnReDetectController)
ON_BN_CLICKED(IDC_FW_SELECT_FILE, &CFirmwareUpdatePage::OnOpenFirmwareFile)
ON_BN_CLICKED(IDC_FW_UPDATE, &CFirmwareUpdatePage::OnUpdate)
ON_BN_CLICKED(IDC_FW_ASSIGN_INI, &CFirmwareUpdatePage::OnAssignIni)
ON_BN_CLICKED(IDC_FW_SELECT_INI, &CFirmwareUpdatePage::OnSelectIniFile)
END_MESSAGE_MAP()

namespace {

// FirmwareTexts entries.
enum PageText {
    // The values are positions in FirmwareTexts and have to move with that table.
    kUpdateText = 0,
    kAssignIniText = 1,
    kResetUserDataText = 2,
    kSelectIniText = 3,
    kSelectFileText = 4,
    kReDetectText = 5,
    kIniSelectedText = 14,
    kPreparingDataText = 15,
    kNoMemoryText = 16,
    kOpenFileTitle = 17,
    kFileSelectedText = 18,
    kNotProcessedText = 21,
    kScanningText = 26,
};

constexpr int kVersionReplyLength = 128;
constexpr int kVersionTimeoutMs = 250;

constexpr const char* kPageCaption = "Firmware Update";
constexpr const char* kOpenErrorText = "Errors occured while opening firmware file!";

}  // namespace

CFirmwareUpdatePage::CFirmwareUpdatePage() : CPage(IDD_FIRMWARE_UPDATE_PAGE, PollingOnShow::Off, StopOnShow::Disable) {
    ReportsAs(WindowRole::FirmwareUpdate);
}

BOOL CFirmwareUpdatePage::OnInitDialog() {
    CPage::OnInitDialog();
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_FW_PROGRESS), SW_HIDE);
    // TRUE leaves it to the dialog manager to set the initial focus.
    return TRUE;
}

void CFirmwareUpdatePage::OnConnectionChange() {
    if (m_hWnd) SetStatus("");
}

// A nonzero lock disables. Unlocking does not simply enable everything: detection and file choice
// also need a connection, and the INI button needs its box checked.
LRESULT CFirmwareUpdatePage::OnLockPage(WPARAM lock, LPARAM) {
    const bool enable = lock == 0;
    const bool connected = ControllerState.Connected != 0;
    const auto enableControl = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
    };
    enableControl(IDC_FW_REDETECT, enable && connected);
    enableControl(IDC_FW_SELECT_FILE, enable && connected);
    enableControl(IDC_FW_SELECT_INI, enable && IsDlgButtonChecked(IDC_FW_ASSIGN_INI) == BST_CHECKED);
    // "Update!" is missing from these lists on purpose: unchecking it is how a running update is
    // aborted, so a lock must leave it usable.
    for (int id : {IDC_FW_ASSIGN_INI, IDC_FW_MULTI, IDC_FW_RESET_USER_DATA}) enableControl(id, enable);
    if (m_pHost) m_pHost->EnablePageTree(enable);
    return 0;
}

const char* CFirmwareUpdatePage::Text(int entry) const { return UiText(FirmwareTexts, kFirmwareTextsCount, entry); }

void CFirmwareUpdatePage::Enable(int id, bool enable) {
    if (HWND control = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(control, enable ? TRUE : FALSE);
}

void CFirmwareUpdatePage::ApplyLanguage() {
    if (!m_hWnd) return;
    SetDlgItemText(IDC_FW_GROUP, UiText(PageNames, kPageNamesCount, kFirmwareUpdateSlot));
    SetDlgItemText(IDC_FW_RESET_USER_DATA, Text(kResetUserDataText));
    SetDlgItemText(IDC_FW_ASSIGN_INI, Text(kAssignIniText));
    SetDlgItemText(IDC_FW_SELECT_INI, Text(kSelectIniText));
    SetDlgItemText(IDC_FW_REDETECT, Text(kReDetectText));
    SetDlgItemText(IDC_FW_SELECT_FILE, Text(kSelectFileText));
    SetDlgItemText(IDC_FW_UPDATE, Text(kUpdateText));
    // A file checked against one controller type is never offered to another.
    if (!FirmwarePath.empty() && ControllerState.ControllerType != m_SelectionType) ClearFirmwareSelection();
    const bool connected = ControllerState.Connected != 0;
    Enable(IDC_FW_REDETECT, connected);
    Enable(IDC_FW_SELECT_FILE, connected);
    // This can only disable "Update!", never enable it; that is left to a successful load or a
    // refused start. Path and image are both tested because ClearFirmwareSelection empties the
    // path alone and OnDestroy the image alone.
    if (FirmwarePath.empty() || FirmwareImage.empty() || !connected) Enable(IDC_FW_UPDATE, false);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_FW_RESET_USER_DATA),
                 ControllerState.FirmwareVersion > kResetUserDataFirmware ? SW_SHOW : SW_HIDE);
}

// --- Type detection ----------------------------------------------------------------------

void CFirmwareUpdatePage::ShowModelName(int modelType) {
    if (m_hWnd) SetDlgItemText(IDC_FW_MODEL, ModelName(modelType, ProgramSettings.Language));
}

void CFirmwareUpdatePage::DetectControllerType(char* reply) {
    // The pointer is loaded once, so that the null check and the detection work on the same link.
    CControllerLink* link = Link.load();
    if (!link) return;
    // The leading :: picks the free function; without it the name would find this method, which
    // takes other arguments.
    const TypeDetection detection = ::DetectControllerType(*link, reply);
    ShowModelName(detection.modelType);
    if (detection.typeChanged) ClearFirmwareSelection();
}

int CFirmwareUpdatePage::DetectBootLoader() {
    CControllerLink* link = Link.load();
    // Without a link the result is 1, which OnReDetectController treats like a loader that did not
    // answer.
    if (!link) return 1;
    const BootLoaderDetection found = ::DetectBootLoader(*link);
    ShowModelName(found.detection.type);
    if (found.detection.typeChanged) ClearFirmwareSelection();
    return found.result;
}

void CFirmwareUpdatePage::OnReDetectController() {
    // An auto check box reports a click for unchecking too; only the click that checks it starts a
    // detection.
    if (!Checked(IDC_FW_REDETECT)) return;
    Enable(IDC_FW_REDETECT, false);
    SetDlgItemText(IDC_FW_MODEL, "");
    bool found = false;
    // A controller in boot loader mode is identified through its loader; otherwise the reply to
    // "?version" is fetched and passed on to the type detection.
    if (ControllerState.BootLoaderMode) {
        found = DetectBootLoader() == 0;
    } else {
        std::string reply;
        found = Query("?version\r", kVersionReplyLength, kVersionTimeoutMs, reply) == 0;
        if (found) DetectControllerType(reply.data());
    }
    // With no controller identified, a file accepted earlier has no confirmed type to match, so it
    // is dropped and file selection stays disabled.
    if (!found) ClearFirmwareSelection();
    Enable(IDC_FW_SELECT_FILE, found);
    Enable(IDC_FW_REDETECT, true);
    Check(IDC_FW_REDETECT, false);
}

// --- Selections ----------------------------------------------------------------------------

void CFirmwareUpdatePage::ClearFirmwareSelection() {
    // The stored selection goes before the window test, so clearing also works while the page has
    // no window. FirmwareImage keeps its old data; the empty path is enough to make OnUpdate
    // refuse it.
    FirmwareFileName.clear();
    FirmwarePath.clear();
    m_SelectionType = -1;
    if (!m_hWnd) return;
    SetDlgItemText(IDC_FW_FILE_NAME, "");
    Enable(IDC_FW_UPDATE, false);
    SetStatus("");
}

void CFirmwareUpdatePage::ClearIniSelection() {
    IniFileName.clear();
    IniPath.clear();
    if (m_hWnd) SetDlgItemText(IDC_FW_INI_NAME, "");
}

void CFirmwareUpdatePage::OnAssignIni() { Enable(IDC_FW_SELECT_INI, Checked(IDC_FW_ASSIGN_INI)); }

void CFirmwareUpdatePage::OnSelectIniFile() {
    if (!Checked(IDC_FW_SELECT_INI)) return;
    // The old choice is forgotten before the dialog opens, so cancelling leaves no INI file. If
    // "Assign INI File" is still checked then, OnUpdate refuses to start.
    ClearIniSelection();
    CFileDialog chooser(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "INI files (*.ini) |*.ini||", this);
    chooser.m_ofn.lpstrTitle = "Load Fenlo INI File: ";
    if (chooser.DoModal() == IDOK) {
        IniPath = chooser.GetPathName().str();
        // Only the path gets the extension: for a name typed as "setup" the page shows "setup"
        // while IniPath ends in "setup.ini".
        if (chooser.GetFileExt().IsEmpty()) IniPath += ".ini";
        IniFileName = chooser.GetFileName().str();
        SetDlgItemText(IDC_FW_INI_NAME, IniFileName.c_str());
        SetStatus(Text(kIniSelectedText));
    }
    Check(IDC_FW_SELECT_INI, false);
}

int CFirmwareUpdatePage::SelectFirmwareFile() {
    // Clearing first means that cancelling or any refusal below leaves no selection behind.
    ClearFirmwareSelection();
    // Messages are still handled while the dialog is open, so the type is read once; the filter,
    // the sibling question and m_SelectionType then all refer to the same controller type.
    const int type = ControllerState.ControllerType;
    const char* filter = FirmwareFilter(type);
    CFileDialog chooser(TRUE, nullptr, "", OFN_HIDEREADONLY | OFN_ENABLESIZING, filter, this);
    chooser.m_ofn.lpstrTitle = Text(kOpenFileTitle);
    if (chooser.DoModal() != IDOK) return 0;
    std::string path = chooser.GetPathName().str();
    const std::string name = chooser.GetFileName().str();
    // Only "Yes" goes on. The second button, "No", is the default, so pressing Enter straight away
    // refuses the file.
    if (const auto question = SiblingFirmwareQuestion(path, type))
        if (MessageBox(question->c_str(), kPageCaption, MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
            return 0;
    switch (CheckFirmwareExtension(name)) {
        case FirmwareExtension::Missing: path += ".hex"; break;
        case FirmwareExtension::Wrong: MessageBox(kWrongExtensionText, kPageCaption, MB_OK | MB_ICONERROR); return 0;
        case FirmwareExtension::Hex: break;
    }
    if (!MatchFirmwarePattern(name, filter)) {
        MessageBox(kWrongTypeText, kPageCaption, MB_OK | MB_ICONERROR);
        return 0;
    }
    // Stored only after every check has passed; m_SelectionType later lets ApplyLanguage notice
    // that another type is connected.
    FirmwareFileName = name;
    FirmwarePath = path;
    m_SelectionType = type;
    SetDlgItemText(IDC_FW_FILE_NAME, name.c_str());
    SetStatus(Text(kFileSelectedText));
    return 1;
}

int CFirmwareUpdatePage::LoadFirmwareImage() {
    SetStatus(Text(kPreparingDataText));
    try {
        const auto file = win32::ReadHostFile(win32::NativeHostPath(FirmwarePath));
        // The whole file first: once the download starts the controller's program is erased.
        const bool whole = file && CheckFirmwareFile(*file, FirmwareImageBytes(m_SelectionType)) == HexFileFault::None;
        // A file that cannot be read or fails the check becomes an empty image. That ends in a
        // return of 0 without a message here, and OnOpenFirmwareFile reports the error.
        FirmwareImageText image = whole ? MergeHexRecords(*file) : FirmwareImageText{};
        SendDlgItemMessage(IDC_FW_PROGRESS, PBM_SETRANGE32, 0, image.pairs);
        FirmwareImage = std::move(image.text);
    } catch (const std::bad_alloc&) {
        // An exception before the assignment leaves the previous file's image in place; it has to
        // go, or the new path would stand beside old data.
        FirmwareImage.clear();
        MessageBox(Text(kNoMemoryText), kPageCaption, MB_OK | MB_ICONERROR);
        return 0;
    }
    return FirmwareImage.empty() ? 0 : 1;
}

void CFirmwareUpdatePage::OnOpenFirmwareFile() {
    if (!Checked(IDC_FW_SELECT_FILE)) return;
    Enable(IDC_FW_SELECT_FILE, false);
    // Setting the check state by code sends no click, so the handler is called directly, and it
    // returns at once unless its box is checked. It runs before the file choice because the file
    // filter depends on the detected type.
    Check(IDC_FW_REDETECT, true);
    OnReDetectController();
    bool started = false;
    if (SelectFirmwareFile()) {
        Check(IDC_FW_SELECT_FILE, false);
        // Repaints now, since loading keeps the UI thread busy and the closed dialog's area would
        // stay unpainted until it ends.
        UpdateWindow();
        if (LoadFirmwareImage()) {
            Enable(IDC_FW_UPDATE, true);
            Check(IDC_FW_UPDATE, true);
            OnUpdate();
            // RefuseUpdate unchecks "Update!", so a box still checked here means that the start
            // was not refused.
            started = Checked(IDC_FW_UPDATE);
        } else {
            MessageBox(kOpenErrorText, "Error", MB_OK | MB_ICONERROR);
        }
    }
    // A started update keeps the button disabled until the worker ends it.
    Enable(IDC_FW_SELECT_FILE, !started);
    Check(IDC_FW_SELECT_FILE, false);
}

// --- The update ----------------------------------------------------------------------------

void CFirmwareUpdatePage::RefuseUpdate(const char* message, UINT icon) {
    MessageBox(message, kPageCaption, MB_OK | icon);
    SetStatus(Text(kNotProcessedText));
    // The uncheck also carries the refusal back to OnOpenFirmwareFile, which reads this box after
    // OnUpdate returns.
    Check(IDC_FW_UPDATE, false);
    Enable(IDC_FW_UPDATE, true);
    const bool connected = ControllerState.Connected != 0;
    Enable(IDC_FW_REDETECT, connected);
    Enable(IDC_FW_SELECT_FILE, connected);
    Enable(IDC_FW_SELECT_INI, Checked(IDC_FW_ASSIGN_INI));
    for (int id : {IDC_FW_ASSIGN_INI, IDC_FW_MULTI, IDC_FW_RESET_USER_DATA}) Enable(id, true);
    SendDlgItemMessage(IDC_FW_PROGRESS, PBM_SETPOS, 0);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_FW_PROGRESS), SW_HIDE);
}

void CFirmwareUpdatePage::OnUpdate() {
    CFenloThread* worker = WorkerThread.load();
    // The click has already toggled the box, so unchecked means that the user wants to stop. An
    // idle worker has nothing to abort and is left alone.
    if (!Checked(IDC_FW_UPDATE)) {
        if (worker && !worker->Idle) worker->RequestAbort();  // the running update stops
        return;
    }
    for (int id : {IDC_FW_REDETECT, IDC_FW_ASSIGN_INI, IDC_FW_MULTI, IDC_FW_RESET_USER_DATA, IDC_FW_SELECT_INI,
                   IDC_FW_SELECT_FILE})
        Enable(id, false);
    const WPARAM assignIni = Checked(IDC_FW_ASSIGN_INI) ? 1 : 0;
    // The reset box is merely hidden for older firmware and may still be checked from before, so
    // the version is tested here again.
    const LPARAM resetUserData =
        ControllerState.FirmwareVersion > kResetUserDataFirmware && Checked(IDC_FW_RESET_USER_DATA) ? 1 : 0;
    // Each refusal returns before the port scan and the post, so nothing has reached the worker by
    // then.
    if (assignIni && IniPath.empty())
        return RefuseUpdate("Error:\n\nNo INI File specified!\n\nUpdate canceled.", MB_ICONWARNING);
    if (FirmwarePath.empty())
        return RefuseUpdate("Error:\n\nNo Firmware File specified!\n\nUpdate canceled.", MB_ICONERROR);
    if (FirmwareImage.empty())
        return RefuseUpdate(
            "Error:\n\nNo Firmware Data available.\n\nUpdate canceled.\n\nPlease Load/Reload Firmware File.",
            MB_ICONERROR);
    const bool multi = Checked(IDC_FW_MULTI);
    if (multi) {
        SetStatus("Scanning Ports for Controllers...");
        ScanControllerPorts(0);
        SetStatus(PortScan.compatibleCount > 0 ? "Scan Complete, starting update..." : "Scan Result: Found nothing!");
    } else {
        // A single update scans no ports; the call just removes the table and result lines of an
        // earlier scan.
        ScanControllerPorts(-1);
    }
    // Posted last, so that the port scan on this thread is over and PortScan is complete before
    // the worker gets the command. Both options travel as message parameters, fixed at this
    // moment.
    if (worker) worker->PostCommand(multi ? TM_MULTI_FIRMWARE_UPDATE : TM_FIRMWARE_UPDATE, assignIni, resetUserData);
}

void CFirmwareUpdatePage::SetMultiUpdateLine(int line, const std::string& text) {
    // Without the range test a wrong line would address a control that is no result line: 14 would
    // give id 1673.
    if (line < 0 || line >= kMultiUpdateLines || !m_hWnd) return;
    ::SetDlgItemText(m_hWnd, MultiUpdateLineId(line), text.c_str());
}

void CFirmwareUpdatePage::ScanControllerPorts(int mode) {
    PortScan.Clear();
    for (int line = 0; line < kMultiUpdateLines; ++line) SetMultiUpdateLine(line, "");
    if (mode == -1) return;
    SetStatus(Text(kScanningText));
    const FirmwareUpdateHooks& hooks = GetFirmwareUpdateHooks();
    // Noted before the loop below selects other ports and the user's own choice is lost from the
    // list.
    if (hooks.selectedPort) PortScan.savedPort = hooks.selectedPort();
    PortScanSlot& chosen = PortScan.slots[kChosenConnectionSlot];
    // The current controller is the yardstick for compatibility. It is copied before the loop,
    // which identifies other controllers and reads their type and version from the same
    // ControllerState.
    if (const int port = ComPortNumber(ProgramSettings.ComName); port > 0)
        chosen = {ControllerState.ControllerType, port, ControllerState.FirmwareVersion, 0};
    // The three hooks are needed together: one lists the ports, one selects a port, and one opens
    // the selected port.
    if (!hooks.probePorts || !hooks.selectPort || !hooks.openSelectedPort) return;
    const std::vector<std::string> ports = hooks.probePorts();
    for (std::size_t entry = 0; entry < ports.size() && entry < kScannedPortSlots; ++entry) {
        PortScanSlot& slot = PortScan.slots[entry];
        // Selecting has to come before opening, because openSelectedPort takes no port and works
        // on the list's selection.
        hooks.selectPort(ports[entry]);
        const bool open = hooks.openSelectedPort() == 0;
        // The number is stored even if the port did not open, so that its result line can still
        // name it.
        slot.port = ComPortNumber(ports[entry]);
        // Identification is tried only on an open link. If either step fails, the slot keeps its
        // cleared type and version and is not counted as compatible.
        if (open && IdentifyForTransfer() == 0) {
            slot.type = ControllerState.ControllerType;
            slot.version = ControllerState.FirmwareVersion;
            if (IsFirmwareCompatible(slot.type, chosen.type)) {
                slot.compatible = 1;
                ++PortScan.compatibleCount;
            }
        }
        SetMultiUpdateLine(static_cast<int>(entry), ScanResultLine(slot.port, slot.type, slot.version,
                                                                   slot.compatible != 0, ProgramSettings.Language));
    }
}

void CFirmwareUpdatePage::OnDestroy() {
    // The image is released with the window while FirmwarePath stays set, which is why a path
    // alone never counts as ready to update.
    FirmwareImage.clear();
    CPage::OnDestroy();
}
