// CEtsPage: the messages and the actions: program, erase, scan, and the ETS
// parameter set file.
#include "velquin/controller/ControllerState.h"
#include "velquin/page/PageHost.h"
#include "velquin/settings/EtsTransfer.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/setup/ets/EtsFile.h"
#include "velquin/setup/ets/EtsPage.h"
#include "velquin/setup/ets/EtsPageIds.h"
#include "velquin/setup/shared/EtsPageTexts.h"
#include "velquin/setup/shared/SetupFields.h"

#include <cstring>

namespace {

// Pairs of shown text and pattern split by bars and ended by two bars, the form the MFC file
// dialog takes.
constexpr const char* kEtsFilter = "ETS files (*.ets) |*.ets|All files (*.*) |*.*||";
// Entries of EtsText up to kNoSerialQuestion; kErrorCaption to kWriteError index the separate
// EtsErrorText list, so the two groups may share numbers.
constexpr int kWriteText = 18;
constexpr int kClearText = 21;
constexpr int kScanText = 22;
constexpr int kEraseQuestion = 25;
constexpr int kEraseCaption = 26;
constexpr int kNoSerialCaption = 27;
constexpr int kNoSerialQuestion = 28;
constexpr int kErrorCaption = 0;
constexpr int kOpenError = 1;
constexpr int kWriteProtected = 2;
constexpr int kWriteError = 3;
// The same bit that the erase menu passes for the user data part.
constexpr int kUserDataMask = 4;
constexpr UINT kResultMs = 250;
constexpr UINT kCancelMs = 500;
constexpr double kExtendedAssignFirmware = 1.402;

}  // namespace

// OnAxis and OnContentBox need the control id and the ids have gaps, so single ids are mapped as
// ranges of one. ID_ETS_COPY_ALL + 4 is 32797, the copy to A; ID_ETS_COPY_NONE, 32798, has no
// entry, so the menus' cancel line does nothing here.
BEGIN_MESSAGE_MAP(CEtsPage, CPage)
ON_COMMAND_RANGE(kEtsAxisRadios[0], kEtsAxisRadios[0], &CEtsPage::OnAxis)
ON_COMMAND_RANGE(kEtsAxisRadios[1], kEtsAxisRadios[1], &CEtsPage::OnAxis)
ON_COMMAND_RANGE(kEtsAxisRadios[2], kEtsAxisRadios[2], &CEtsPage::OnAxis)
ON_COMMAND_RANGE(kEtsAxisRadios[3], kEtsAxisRadios[3], &CEtsPage::OnAxis)
ON_BN_CLICKED(IDC_ETS_APPLY, &CEtsPage::OnApply)
ON_BN_CLICKED(IDC_ETS_WRITE_USER, &CEtsPage::OnWriteUser)
ON_COMMAND_RANGE(1463, 1474, &CEtsPage::OnContentBox)
ON_COMMAND_RANGE(1476, 1477, &CEtsPage::OnContentBox)
ON_COMMAND_RANGE(1489, 1489, &CEtsPage::OnContentBox)
ON_COMMAND_RANGE(1491, 1491, &CEtsPage::OnContentBox)
ON_COMMAND_RANGE(1493, 1493, &CEtsPage::OnContentBox)
ON_COMMAND_RANGE(1495, 1495, &CEtsPage::OnContentBox)
ON_COMMAND_RANGE(1497, 1497, &CEtsPage::OnContentBox)
ON_CBN_SELENDOK(IDC_ETS_CAL_SWITCH, &CEtsPage::OnSwitchSelected)
ON_CBN_SELENDOK(IDC_ETS_RM_SWITCH, &CEtsPage::OnSwitchSelected)
ON_BN_CLICKED(IDC_ETS_WRITE, &CEtsPage::OnWrite)
ON_BN_CLICKED(IDC_ETS_CLEAR, &CEtsPage::OnClear)
ON_BN_CLICKED(IDC_ETS_SCAN, &CEtsPage::OnScan)
ON_BN_CLICKED(IDC_ETS_OPEN, &CEtsPage::OnOpen)
ON_BN_CLICKED(IDC_ETS_SAVE, &CEtsPage::OnSave)
ON_COMMAND_RANGE(ID_ETS_COPY_ALL, ID_ETS_COPY_ALL + 4, &CEtsPage::OnCopy)
ON_COMMAND(ID_ETS_READ_SETUP, &CEtsPage::OnReadSetup)
ON_COMMAND_RANGE(ID_ETS_ERASE_SN, ID_ETS_ERASE_ALL, &CEtsPage::OnErase)
ON_WM_TIMER()
END_MESSAGE_MAP()

bool CEtsPage::Starts(CButton& box, std::initializer_list<const CButton*> others) const {
    // A click that unchecks the box arrives here too and must start nothing. Write, erase and scan
    // boxes stay checked until OnTimer releases them, so a result still on display also holds off
    // the other two.
    if (box.GetCheck() != BST_CHECKED) return false;
    for (const CButton* other : others)
        if (other->GetCheck() == BST_CHECKED) {
            // Setting the check from code sends no click message, so the refused box's handler is
            // not entered again.
            box.SetCheck(BST_UNCHECKED);
            return false;
        }
    return true;
}

void CEtsPage::ReleaseAfter(CButton& box, const char* word, UINT ms, int textEntry) {
    // Set again: a scan relabels the boxes. The word stays while the page goes on
    // drawing: a wait here would hold the window still, and it would never be seen.
    box.SetWindowText(word);
    // The control id doubles as the timer id, which lets OnTimer find the box. A second call for
    // the same box replaces both its running timer and its map entry, so the latest word gets its
    // full time.
    const auto id = static_cast<UINT_PTR>(box.GetDlgCtrlID());
    m_Releases[id] = textEntry;
    SetTimer(id, ms, nullptr);
}

void CEtsPage::OnTimer(UINT_PTR id) {
    const auto release = m_Releases.find(id);
    if (release == m_Releases.end()) return;
    // A window timer repeats until it is killed; killing it first makes the release happen once.
    KillTimer(id);
    if (CWnd* box = GetDlgItem(static_cast<int>(id))) {
        // The map holds the entry number, not the text, so the label is looked up at release. The
        // map entry must outlive this line.
        box->SetWindowText(EtsText(release->second));
        ::CheckDlgButton(m_hWnd, static_cast<int>(id), BST_UNCHECKED);
    }
    m_Releases.erase(release);
}

void CEtsPage::OnWrite() {
    if (!Starts(m_WriteBox, {&m_ClearBox, &m_ScanBox})) return;
    // Edits still in the controls must reach the slot's record before it is checked and
    // programmed.
    StoreControls();
    const int slot = Slot();
    // A '-' anywhere in the slot's serial number brings up the question. Any answer but OK leaves
    // before the ETS is touched and shows the error word for 500 ms.
    if (std::strchr(EtsSettings.SlotInfo[slot].StageSN, '-') &&
        MessageBox(EtsText(kNoSerialQuestion), EtsText(kNoSerialCaption), MB_OKCANCEL | MB_ICONWARNING) != IDOK) {
        ReleaseAfter(m_WriteBox, ">ERROR<", kCancelMs, kWriteText);
        return;
    }
    // The user data is erased or written only after the stage data went in: a
    // failed write leaves the ETS as it was.
    bool ok = WriteEtsData(slot) != 0;
    // With WriteUserData off, the user data is erased and the result dropped, so ok stays true.
    // With it on, a failed WriteEtsUserData turns ok false although the stage data is already in.
    if (ok && !EtsSettings.WriteUserData)  // the scan below shows whether it went
        static_cast<void>(ClearEtsData(slot, ' ', kUserDataMask));
    else if (ok)
        ok = WriteEtsUserData(slot) != 0;
    const char* word = ok ? ">OK<" : ">ERROR<";
    // Set before the message box and the scan, so the outcome can be read while those run.
    m_WriteBox.SetWindowText(word);
    if (!ok)
        MessageBox(Format("%s[%d]", EtsErrorText(kWriteError), slot).c_str(), EtsErrorText(kErrorCaption),
                   MB_OK | MB_ICONWARNING);
    // The scan runs after a failed write as well; UpdateControls is called here only when the scan
    // itself fails.
    if (!ScanEtsBus(1, 1)) UpdateControls();
    ReleaseAfter(m_WriteBox, word, ok ? kResultMs : 2 * kResultMs, kWriteText);
}

void CEtsPage::OnClear() {
    if (!Starts(m_ClearBox, {&m_WriteBox, &m_ScanBox})) return;
    // Anything but Yes releases the box at once, without a result word or a timer, and nothing is
    // erased.
    if (MessageBox(EtsText(kEraseQuestion), EtsText(kEraseCaption), MB_YESNO | MB_ICONWARNING) != IDYES) {
        m_ClearBox.SetCheck(BST_UNCHECKED);
        return;
    }
    const bool ok = ClearEtsData(Slot(), ' ', WholeEtsEraseMask()) != 0;
    const char* word = ok ? ">OK<" : ">ERROR<";
    m_ClearBox.SetWindowText(word);
    const bool scanned = ScanEtsBus(1, 1) != 0;
    if (!scanned) UpdateControls();
    // The word tells how the erase went, the time how the scan went: a good erase followed by a
    // failed scan shows >OK< for 500 ms.
    ReleaseAfter(m_ClearBox, word, scanned ? kResultMs : 2 * kResultMs, kClearText);
}

void CEtsPage::OnScan() {
    if (!Starts(m_ScanBox, {&m_WriteBox, &m_ClearBox})) return;
    const bool scanned = ScanEtsBus(1, 1) != 0;
    const char* word = scanned ? ">OK<" : ">ERROR<";
    m_ScanBox.SetWindowText(word);
    if (!scanned && m_pHost) m_pHost->UpdateLanguage(1);
    // The page slot is selected again after a good and a failed scan alike; the word is set once
    // more after that.
    if (m_pHost) m_pHost->SelectPageSlot(ProgramSettings.LastDialog);
    ReleaseAfter(m_ScanBox, word, scanned ? kResultMs : 2 * kResultMs, kScanText);
}

void CEtsPage::OnOpen() {
    if (!Starts(m_OpenBox, {&m_SaveBox})) return;
    const std::string path =
        ChooseEtsFile(true, OFN_HIDEREADONLY, kEtsFilter, "Load ETS Parameter Set: ", ".ets", this);
    if (!path.empty()) {
        // The file is read straight into the slot's records without StoreControls, so
        // UpdateControls then replaces what was typed on the page, also when the read reports an
        // error.
        const EtsFileResult read = ReadEtsFile(path, EtsSlotRecordsOf(Slot()));
        UpdateControls();
        // Any other result leaves reason null, and no message appears.
        const char* reason = read == EtsFileResult::CannotOpen  ? EtsErrorText(kOpenError)
                             : read == EtsFileResult::TooLarge  ? "The file is too large for an ETS parameter set."
                             : read == EtsFileResult::NoSection ? "The file holds no [ETS] or [ETS_OPTION1] section."
                                                                : nullptr;
        if (reason)
            MessageBox(Format("%s\n\n%s", path.c_str(), reason).c_str(), EtsErrorText(kErrorCaption),
                       MB_OK | MB_ICONERROR);
    }
    // Reached after a cancelled file dialog too, so texts, record and option values are shown
    // afresh in either case.
    ApplyLanguage(0);
    if (m_pHost) m_pHost->ShowEtsOptions();
    m_OpenBox.SetCheck(BST_UNCHECKED);
}

void CEtsPage::OnSave() {
    if (!Starts(m_SaveBox, {&m_OpenBox})) return;
    // Runs before the file dialog, so the edits are in the record even when the user then cancels.
    StoreControls();
    const std::string path = ChooseEtsFile(false, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kEtsFilter,
                                           "Save ETS Parameter Set: ", ".ets", this);
    if (!path.empty()) {
        // The last argument is true only above firmware 1.402; the limit itself still gives false.
        const FileWriteResult written =
            WriteEtsFile(path, EtsSlotRecordsOf(Slot()), ControllerState.FirmwareVersion > kExtendedAssignFirmware);
        UpdateControls();
        if (written != FileWriteResult::Written) {
            // Each failure shows the open error text and the path; a write-protected target adds a
            // further line.
            std::string text = Format("%s\n\n%s", EtsErrorText(kOpenError), path.c_str());
            if (written == FileWriteResult::WriteProtected) text += Format("\n\n%s", EtsErrorText(kWriteProtected));
            MessageBox(text.c_str(), EtsErrorText(kErrorCaption), MB_OK | MB_ICONERROR);
        }
    }
    m_SaveBox.SetCheck(BST_UNCHECKED);
}
