/*
 * Shows the slide loader's parameters in edits and runs the page's buttons. The global
 * TrayvanceParameters is the shared state: StoreControls moves the edits into it, ApplyLanguage
 * shows it again, and the exchanges and the parameter file work on it in between. OnCommand wraps
 * each button's work in an action and hands it to RunControllerButton or RunDeviceFunction, which
 * set Busy around it and turn its outcome into a text on the button. That text is entered in
 * m_results, which keeps ApplyLanguage from overwriting it until OnTimer puts the label back.
 */
#include "velquin/setup/trayvance/TrayvancePage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "velquin/controller/BusyScope.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/page/PageHost.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/EtsTransfer.h"
#include "velquin/settings/FileNames.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/settings/TransferHooks.h"
#include "velquin/settings/TrayvanceParameters.h"
#include "velquin/setup/shared/LengthUnits.h"
#include "velquin/setup/shared/SetupFields.h"
#include "velquin/setup/trayvance/TrayvanceDevice.h"
#include "velquin/setup/trayvance/TrayvanceFile.h"
#include "velquin/setup/trayvance/TrayvancePageIds.h"
#include "velquin/setup/trayvance/TrayvanceTransfer.h"
#include "velquin/texts/TextTables.h"
#include "win32/Windows.h"

namespace {

constexpr int kResultMs = 750;
constexpr const char* kFileFilter = "Trayvance files (*.tv) |*.tv|All files (*.*) |*.*||";
constexpr const char* kCaption = "Trayvance";

// TrayvanceTexts entries.
enum Entry {
    kReadLabel = 0,
    kWriteLabel = 1,
    kStoreLabel = 2,
    kClearLabel = 3,
    kFileGroup = 4,
    kEtsGroup = 5,
    kFunctionsGroup = 6,
    kLoadLabel = 7,
    kSaveLabel = 8,
    kClearQuestion = 9,
    kGripperQuestion = 10,
    kInitLabel = 11,
    kEjectLabel = 12,
    kPutLabel = 13,
    kGetLabel = 14,
    // Entries 15 and 16 are left out here: they are the titles of the read and write error lists.
    kEtsPresent = 17,
    kEtsNotPresent = 18,
};

struct LabelledControl {
    int id;
    int entry;
};
constexpr LabelledControl kLabels[] = {
    {IDC_TV_LOAD, kLoadLabel},
    {IDC_TV_SAVE, kSaveLabel},
    {IDC_TV_READ, kReadLabel},
    {IDC_TV_WRITE, kWriteLabel},
    {IDC_TV_STORE, kStoreLabel},
    {IDC_TV_CLEAR, kClearLabel},
    {IDC_TV_INIT, kInitLabel},
    {IDC_TV_EJECT, kEjectLabel},
    {IDC_TV_PUT, kPutLabel},
    {IDC_TV_GET, kGetLabel},
    {IDC_TV_FILE_GROUP, kFileGroup},
    {IDC_TV_ETS_GROUP, kEtsGroup},
    {IDC_TV_FUNCTIONS_GROUP, kFunctionsGroup},
};
constexpr int kControllerButtons[] = {IDC_TV_READ, IDC_TV_WRITE, IDC_TV_STORE, IDC_TV_CLEAR};
constexpr int kFunctionControls[] = {IDC_TV_INIT, IDC_TV_EJECT, IDC_TV_PUT, IDC_TV_GET, IDC_TV_COLUMN, IDC_TV_ROW};

const char* Text(int entry) { return UiText(TrayvanceTexts, kTrayvanceTextsCount, entry); }

// Tests the family bit, not the exact type: enough for the parameter buttons, while the device
// functions also need kSlideLoaderType (EnableFunctionButtons).
bool HasSlideLoaderFamily() {
    return ControllerState.Connected && (ControllerState.ControllerType & kSlideLoaderBit) &&
           ControllerState.FirmwareVersion >= kSlideLoaderFirmware;
}

// The parameters as the controller now holds them; a failed ETS scan rebuilds the tree.
void RescanEts() {
    if (ScanEtsBus(1, 1) == 0) RebuildPageTree();
}

}  // namespace

BEGIN_MESSAGE_MAP(CTrayvancePage, CPage)
ON_WM_TIMER()
END_MESSAGE_MAP()

CTrayvancePage::CTrayvancePage() : CPage(IDD_TRAYVANCE_PAGE, PollingOnShow::Off, StopOnShow::Enable) {}

BOOL CTrayvancePage::OnInitDialog() {
    CPage::OnInitDialog();
    ApplyLanguage();
    return TRUE;
}

void CTrayvancePage::ApplyLanguage() {
    // A button still showing its result is passed over; OnTimer gives it its label in the current
    // language when the time is up.
    for (const LabelledControl& control : kLabels)
        if (!m_results.contains(control.id)) SetDlgItemText(control.id, Text(control.entry));
    ShowEtsLabel();
    // The edits are rewritten from the parameters, so typed values that StoreControls has not yet
    // taken are lost here. Callers that must keep them store first.
    for (int n = 0; n < kTrayvanceParameterCount; ++n) {
        const int decimals = IsTrayvanceCount(n) ? 0 : 4;
        ShowNumber(*this, kTrayvanceEdits[n], TrayvanceParameter(TrayvanceParameters, n), decimals, decimals);
    }
    EnableParameterEdits(ProgramSettings.ServiceMode != 0);
    EnableDeviceButtons(true);
}

void CTrayvancePage::StoreControls() {
    // Without a window there are no edits to read, and the parameters stay as they are.
    if (!m_hWnd) return;
    for (int n = 0; n < kTrayvanceParameterCount; ++n)
        SetTrayvanceParameter(TrayvanceParameters, n, ReadNumber(*this, kTrayvanceEdits[n]));
}

void CTrayvancePage::ShowEtsLabel() {
    // Only the lowest four bits count, and the lowest one set picks the slot: 0x6 gives slot 1,
    // while 0x10 is masked to 0 and gives -1, no slot.
    const int mask = ControllerState.EtsPresentMask & 0xF;
    const int slot = mask ? std::countr_zero(static_cast<unsigned>(mask)) : -1;
    // A slot in the mask is not enough: its parameter structure entry must be nonzero too. The
    // test for -1 comes first, as it would index before the table.
    const bool present = slot >= 0 && EtsSettings.SlotInfo[slot].EtsParStruct[0] != 0;
    SetDlgItemText(IDC_TV_ETS_LABEL, Text(present ? kEtsPresent : kEtsNotPresent));
}

void CTrayvancePage::EnableParameterEdits(bool enable) {
    // Parameters 19 and 20 open only from kPriorityFirmware on; the first 19 depend on enable
    // alone.
    const bool priority = ControllerState.FirmwareVersion >= kPriorityFirmware;
    for (int n = 0; n < kTrayvanceParameterCount; ++n)
        EnableItem(*this, kTrayvanceEdits[n], enable && (n < 19 || priority));
    EnableItem(*this, IDC_TV_LOAD, enable);
    EnableItem(*this, IDC_TV_SAVE, enable);
}

// Called with false before an exchange and with true after it. Only enabling unchecks the
// controller buttons, so the pressed one stays down while its exchange runs.
void CTrayvancePage::EnableDeviceButtons(bool enable) {
    if (enable)
        for (int id : kControllerButtons) CheckItem(*this, id, false);
    const bool effective = enable && HasSlideLoaderFamily();
    EnableFunctionButtons(effective);
    // Service mode is asked for the controller and "< POS" buttons only; the device functions were
    // settled just before without it.
    const bool service = effective && ProgramSettings.ServiceMode;
    for (int id : kControllerButtons) EnableItem(*this, id, service);
    for (int id : kTrayvancePositionButtons) EnableItem(*this, id, service);
}

void CTrayvancePage::EnableFunctionButtons(bool enable) {
    const bool loader = enable && ControllerState.ControllerType == kSlideLoaderType;
    for (int id : kFunctionControls) EnableItem(*this, id, loader);
}

// The control id serves as timer id and as map key, so several buttons can show results at once,
// each with its own time. A new result on the same button replaces the entry and restarts its
// timer.
void CTrayvancePage::ShowResult(int id, int label, const char* result) {
    SetDlgItemText(id, result);
    m_results[id] = label;
    SetTimer(static_cast<UINT_PTR>(id), kResultMs, nullptr);
}

void CTrayvancePage::OnTimer(UINT_PTR id) {
    const auto shown = m_results.find(static_cast<int>(id));
    if (shown == m_results.end()) return;
    // A window timer repeats until it is killed, and one run is all that is wanted.
    KillTimer(id);
    SetDlgItemText(shown->first, Text(shown->second));
    CheckItem(*this, shown->first, false);
    // Erased last, because the calls above still read the id and the label through this iterator.
    m_results.erase(shown);
}

BOOL CTrayvancePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // Notices other than clicks, such as those of the edits, go straight to the base class.
    if (HIWORD(wParam) != BN_CLICKED) return CPage::OnCommand(wParam, lParam);
    // The index in the button table is the parameter number: the third button, 1712, gives 2.
    // These ids have no case in the switch below.
    const auto pos = std::find(std::begin(kTrayvancePositionButtons), std::end(kTrayvancePositionButtons), id);
    if (pos != std::end(kTrayvancePositionButtons)) TakePosition(static_cast<int>(pos - kTrayvancePositionButtons));
    const auto done = [](int ok) { return ok ? Outcome::Ok : Outcome::Error; };
    switch (id) {
        case IDC_TV_READ: RunControllerButton(id, kReadLabel, [&] { return done(ReadTrayvanceParameters(0)); }); break;
        case IDC_TV_WRITE:
            RunControllerButton(id, kWriteLabel, [&] {
                // The send takes its values from TrayvanceParameters, so the edits must be stored
                // first.
                StoreControls();
                const int sent = SendTrayvanceParameters();
                // Read back even after a failed send, since part of the set may have been taken;
                // the page then shows what could be read from the controller. Success needs both.
                const int read = ReadTrayvanceParameters(0);
                return done(sent && read);
            });
            break;
        case IDC_TV_STORE:
            RunControllerButton(id, kStoreLabel, [&] {
                StoreControls();
                const int sent = SendTrayvanceParameters();
                // The short circuit keeps an incompletely sent set from being stored in the ETS.
                const int stored = sent && StoreTrayvanceInEts();
                // The scan also follows a failed store, so that the ETS label drawn afterwards
                // rests on a new scan.
                RescanEts();
                const int read = ReadTrayvanceParameters(0);
                return done(sent && stored && read);
            });
            break;
        case IDC_TV_CLEAR:
            RunControllerButton(id, kClearLabel, [&] {
                // Cancel is the default button, so pressing Enter clears nothing. The question
                // comes inside the action, hence with Busy already set.
                if (MessageBox(Text(kClearQuestion), kCaption, MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) != IDOK)
                    return Outcome::Canceled;
                const int cleared = ClearTrayvanceConfiguration();
                RescanEts();
                const int read = ReadTrayvanceParameters(0);
                return done(cleared && read);
            });
            break;
        case IDC_TV_INIT:
            RunDeviceFunction(id, kInitLabel, [&] {
                if (MessageBox(Text(kGripperQuestion), kCaption, MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) != IDOK)
                    return Outcome::Canceled;
                return done(RunInitSequence());
            });
            break;
        case IDC_TV_EJECT: RunDeviceFunction(id, kEjectLabel, [&] { return done(RunEject()); }); break;
        case IDC_TV_PUT: RunDeviceFunction(id, kPutLabel, [&] { return done(RunPutSlide()); }); break;
        case IDC_TV_GET:
            RunDeviceFunction(id, kGetLabel, [&] {
                // Column and row are read at the moment of the click, and a fraction would be cut
                // off.
                const int column = static_cast<int>(ReadNumber(*this, IDC_TV_COLUMN));
                const int row = static_cast<int>(ReadNumber(*this, IDC_TV_ROW));
                return done(RunGetSlide(column, row));
            });
            break;
        case IDC_TV_LOAD: OnLoadFile(); break;
        case IDC_TV_SAVE: OnSaveFile(); break;
        default: break;
    }
    return CPage::OnCommand(wParam, lParam);
}

void CTrayvancePage::RunControllerButton(int id, int label, const std::function<Outcome()>& action) {
    // The box has already toggled itself when the click arrives; a click that unchecks it runs
    // nothing.
    if (!IsItemChecked(*this, id)) return;
    if (!ControllerState.Connected || !(ControllerState.ControllerType & kSlideLoaderBit)) {
        CheckItem(*this, id, false);
        return;
    }
    const bool wrongController = ControllerState.FirmwareVersion < kSlideLoaderFirmware;
    // With firmware below the limit the other buttons just pop up, while Write and Store goes on
    // and shows an error without running its action.
    if (wrongController && id != IDC_TV_STORE) {
        CheckItem(*this, id, false);
        return;
    }
    EnableDeviceButtons(false);
    Outcome outcome = Outcome::Error;
    // A family member of another type skips the action too, and the outcome stays Error.
    if (!wrongController && ControllerState.ControllerType == kSlideLoaderType) {
        const BusyScope busy(BusyEnd::Restore);
        outcome = action();
    }
    if (outcome == Outcome::Canceled)
        CheckItem(*this, id, false);
    else
        ShowResult(id, label, outcome == Outcome::Ok ? "> OK <" : "> ERROR! <");
    // May follow ShowResult only because the button is in m_results by then; otherwise its label
    // would replace the result at once.
    ApplyLanguage();
    EnableDeviceButtons(true);
}

// Has no connection test of its own: EnableFunctionButtons is what limits these buttons to a
// connected slide loader.
void CTrayvancePage::RunDeviceFunction(int id, int label, const std::function<Outcome()>& action) {
    if (!IsItemChecked(*this, id)) return;
    Outcome outcome;
    {
        const BusyScope busy(BusyEnd::Restore);
        outcome = action();
    }
    if (outcome == Outcome::Canceled)
        CheckItem(*this, id, false);
    else
        ShowResult(id, label, outcome == Outcome::Ok ? "> OK <" : "> ERROR <");
}

// The axis's position, in its display unit, stored in millimetres as the
// parameters are; a unit with no length conversion leaves the parameter alone.
void CTrayvancePage::TakePosition(int n) {
    CControllerLink* link = Link.load();
    // The axis table names axes 1 to 3, so a controller with fewer than three is turned away as a
    // whole.
    if (!ControllerState.Connected || ControllerState.AxisCount < 3 || !link) return;
    const BusyScope busy(BusyEnd::Restore);
    // Takes in what was typed in the other edits, which ApplyLanguage below would otherwise
    // overwrite.
    StoreControls();
    const int axis = kTrayvancePositionAxes[n];
    double position = 0;
    if (link->GetPosSingleAxis(axis, &position) == 0) {
        // Axes count from 1 and the settings table from 0, so Z, axis 3, is entry 2.
        const AxisSettings& settings = AxisSettingsTable[axis - 1];
        const double mmPerUnit =
            MillimetresPerUnit(settings.Dimension, settings.Pitch, settings.Gear, ControllerState.uSteps);
        // With 0.001 mm per unit, a position of 2500 is stored as 2.5. Zero, negative and
        // non-finite factors are refused.
        if (std::isfinite(mmPerUnit) && mmPerUnit > 0)
            SetTrayvanceParameter(TrayvanceParameters, n, position * mmPerUnit);
    }
    ApplyLanguage();
}

void CTrayvancePage::OnLoadFile() {
    if (!IsItemChecked(*this, IDC_TV_LOAD)) return;
    EnableItem(*this, IDC_TV_LOAD, false);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFileFilter, this);
    dialog.m_ofn.lpstrTitle = "Load Trayvance Parameter Set: ";
    // Stands unless the dialog ends with OK, so leaving it shows "> CANCELED <".
    const char* result = "> CANCELED <";
    if (dialog.DoModal() == IDOK) {
        // A file that cannot be read, or holds no parameter section, changes nothing.
        const auto read =
            LoadTrayvanceFile(WithDefaultExtension(static_cast<const char*>(dialog.GetPathName()), ".tv"));
        // The whole record is replaced, so parameters the file does not name become 0 instead of
        // keeping their values.
        if (read) TrayvanceParameters = *read;
        ApplyLanguage();
        result = read ? "> OK <" : "> ERROR! <";
    }
    ShowResult(IDC_TV_LOAD, kLoadLabel, result);
    EnableItem(*this, IDC_TV_LOAD, true);
}

void CTrayvancePage::OnSaveFile() {
    if (!IsItemChecked(*this, IDC_TV_SAVE)) return;
    EnableItem(*this, IDC_TV_SAVE, false);
    // Stored before the dialog opens, so the edits reach the parameters even when saving is
    // canceled.
    StoreControls();
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFileFilter, this);
    dialog.m_ofn.lpstrTitle = "Save Trayvance Parameter Set: ";
    const char* result = "> CANCELED <";
    if (dialog.DoModal() == IDOK) {
        const std::string path = WithDefaultExtension(static_cast<const char*>(dialog.GetPathName()), ".tv");
        const SaveResult saved = SaveTrayvanceFile(path, TrayvanceParameters);
        // These two failures are explained in a message box, a write-protected file with a second
        // paragraph; others show only in the button.
        if (saved == SaveResult::CannotCreate || saved == SaveResult::WriteProtected) {
            std::string message = UiText(EtsErrorTexts, kEtsErrorTextsCount, 1);
            if (saved == SaveResult::WriteProtected)
                message += std::string("\n\n") + UiText(EtsErrorTexts, kEtsErrorTextsCount, 2);
            MessageBox(message.c_str(), UiText(EtsErrorTexts, kEtsErrorTextsCount, 0), MB_OK | MB_ICONERROR);
        }
        result = saved == SaveResult::Saved ? "> OK <" : "> ERROR! <";
    }
    ShowResult(IDC_TV_SAVE, kSaveLabel, result);
    EnableItem(*this, IDC_TV_SAVE, true);
}
