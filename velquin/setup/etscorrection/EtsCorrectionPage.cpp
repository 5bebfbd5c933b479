/*
 * Runs the page that moves correction tables between a file and the selected ETS slot, rescans the
 * bus and erases the tables. Its four controls are check boxes used as buttons: each handler
 * leaves at once unless its box is checked, clears the state lines, does its work and unchecks the
 * box at the end. Loading plans the whole text before a command is sent; saving reads the tables
 * from the controller before the file is written. The slot is asked from SelectedEtsSlot()
 * whenever it is needed.
 */
#include "velquin/setup/etscorrection/EtsCorrectionPage.h"

#include "velquin/controller/BusyScope.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/page/PageHost.h"
#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/EtsTransfer.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/setup/etscorrection/CorrectionTransfer.h"
#include "velquin/setup/etscorrection/EtsCorrectionPageIds.h"
#include "velquin/settings/EtsFileLines.h"
#include "velquin/settings/WholeFileRead.h"
#include "velquin/setup/shared/EtsPageTexts.h"

namespace {

constexpr const char* kCorrectionFilter = "Correcion Data files (*.cor) |*.cor|All files (*.*) |*.*||";
constexpr int kWriteProtectedText = 2;
constexpr int kOpenErrorText = 1;

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

BEGIN_MESSAGE_MAP(CEtsCorrectionPage, CPage)
ON_BN_CLICKED(IDC_CORR_FILE_TO_ETS, &CEtsCorrectionPage::OnFileToEts)
ON_BN_CLICKED(IDC_CORR_ETS_TO_FILE, &CEtsCorrectionPage::OnEtsToFile)
ON_BN_CLICKED(IDC_CORR_RESCAN, &CEtsCorrectionPage::OnRescan)
ON_BN_CLICKED(IDC_CORR_ERASE, &CEtsCorrectionPage::OnErase)
END_MESSAGE_MAP()

// Enter does nothing: ending a page's dialog would leave the main window without it.
CEtsCorrectionPage::CEtsCorrectionPage() : CPage(IDD_ETS_CORRECTION_PAGE, PollingOnShow::Off, StopOnShow::Leave) {}

void CEtsCorrectionPage::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CORR_FILE_TO_ETS, m_FileToEtsBox);
    DDX_Control(dx, IDC_CORR_ETS_TO_FILE, m_EtsToFileBox);
    DDX_Control(dx, IDC_CORR_RESCAN, m_RescanBox);
    DDX_Control(dx, IDC_CORR_ERASE, m_EraseBox);
}

BOOL CEtsCorrectionPage::OnInitDialog() {
    CDialog::OnInitDialog();
    ApplyLanguage(1);
    return TRUE;
}

// The slot may have changed while the page was hidden, so the serial number and the axes are read
// again.
void CEtsCorrectionPage::OnPageShown() { ApplyLanguage(1); }

void CEtsCorrectionPage::ApplyLanguage() { ApplyLanguage(0); }

void CEtsCorrectionPage::ApplyLanguage(int withTitle) {
    // Without a window there are no items to set; the call may come before the dialog is created.
    if (!m_hWnd) return;
    const int slot = SelectedEtsSlot();
    // Showing a slot also records it as the selected one in the shared controller state.
    ControllerState.SelectedEts = slot;
    const EtsSlotInfo& info = EtsSettings.SlotInfo[slot];
    SetDlgItemText(IDC_CORR_STAGE_SN, info.StageSN);
    std::string axes = "ETS Correction Data for:";
    for (int axis = 0; axis < kAxisCount; ++axis)
        if (info.EtsCorr[axis]) axes += std::string(" ") + kAxisLetters[axis];
    // The text still ends in the colon only when no axis letter was added above.
    if (axes.back() == ':') axes += " [No correction data in ETS]";
    SetDlgItemText(IDC_CORR_AXES, axes.c_str());
    if (withTitle) SetDlgItemText(IDC_CORR_TITLE, EtsTitle(slot).c_str());
}

void CEtsCorrectionPage::ClearStateLines() {
    for (int id : kCorrStateLines) SetDlgItemText(id, "");
}

void CEtsCorrectionPage::SetStateLine(int line, const std::string& text) {
    SetDlgItemText(kCorrStateLines[line - 1], text.c_str());
}

// A check box sends BN_CLICKED when it is unchecked too; this test lets the handlers skip that
// click.
bool CEtsCorrectionPage::Pressed(CButton& box) const { return box.GetCheck() == BST_CHECKED; }

void CEtsCorrectionPage::RescanThenRefresh() {
    if (!ScanEtsBus(1, 1) && m_pHost) m_pHost->UpdateLanguage(1);
}

void CEtsCorrectionPage::OnFileToEts() {
    if (!Pressed(m_FileToEtsBox)) return;
    ClearStateLines();
    const std::string path =
        ChooseEtsFile(true, OFN_HIDEREADONLY, kCorrectionFilter, "Load Correction Data: ", ".cor", this);
    // An empty path loads nothing, but the rescan and the unchecking below still run.
    if (!path.empty()) LoadFile(path);
    RescanThenRefresh();
    m_FileToEtsBox.SetCheck(BST_UNCHECKED);
}

void CEtsCorrectionPage::LoadFile(const std::string& path) {
    std::string content;
    const WholeFileRead read = ReadWholeFile(path, content, kMaxCorrectionFileBytes);
    if (read != WholeFileRead::Read) {
        SetStateLine(1, "[Error. It was no correction data programmed]");
        const std::string reason = read == WholeFileRead::TooLarge
                                       ? "The file is " + TooLargeText(kMaxCorrectionFileBytes, "correction data") + "."
                                       : EtsErrorText(kOpenErrorText);
        MessageBox(Format("%s\n\n%s", reason.c_str(), path.c_str()).c_str(), "Error!", MB_OK | MB_ICONERROR);
        return;
    }
    const CorrectionPlan plan = PlanCorrectionText(content, SelectedEtsSlot());
    // An empty text has no fault either, so the section count must be tested as well. Leaving here
    // is what keeps a faulty plan's steps from the controller.
    if (plan.sections == 0 || !plan.fault.empty()) {
        SetStateLine(1, "[Error. It was no correction data programmed]");
        const std::string reason = plan.sections == 0 ? "holds no [CorrHeader] or [CorrData] section."
                                                      : "is not whole: " + plan.fault + "\nNothing was sent.";
        MessageBox(Format("Error!\n\n%s\n%s", path.c_str(), reason.c_str()).c_str(), nullptr, MB_OK | MB_ICONERROR);
        return;
    }
    // -1 marks an axis for which the file gave no CorrCount; it shows as no points, like 0.
    int counts[kAxisCount] = {-1, -1, -1, -1};
    {
        const BusyScope busy;
        ProgramCorrectionPlan(plan, counts);
    }
    SetStateLine(1, FileNameOf(path));
    bool any = false;
    for (int axis = 0; axis < kAxisCount; ++axis) {
        // Must stand before the break: A has no line, but a table programmed for A alone still
        // counts as data.
        any = any || counts[axis] >= 1;
        if (axis == 3) break;  // the page has no line for A
        const char letter = kAxisLetters[axis];
        // The number is CorrCount, the last index: a table of 101 values shows as 100 points.
        SetStateLine(3 + axis, counts[axis] >= 1 ? Format("%c Axis:  %3d Points programmed", letter, counts[axis])
                                                 : Format("%c Axis:  No Points programmed", letter));
    }
    if (!any) SetStateLine(1, "[It was no correction data programmed]");
}

void CEtsCorrectionPage::OnEtsToFile() {
    if (!Pressed(m_EtsToFileBox)) return;
    ClearStateLines();
    const std::string path = ChooseEtsFile(false, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kCorrectionFilter,
                                           "Save Correction Data: ", ".cor", this);
    if (!path.empty()) SaveFile(path);
    if (!ScanEtsBus(1, 1)) ApplyLanguage(1);
    m_EtsToFileBox.SetCheck(BST_UNCHECKED);
}

void CEtsCorrectionPage::SaveFile(const std::string& path) {
    const int slot = SelectedEtsSlot();
    const EtsSlotInfo& info = EtsSettings.SlotInfo[slot];
    CorrectionQuery query;
    {
        const BusyScope busy;
        query = QueryCorrectionTables(info.EtsCorr);
    }
    // One failed query gives up the whole save before anything is written, so no file with missing
    // axes comes out of it.
    if (!query.ok) {
        MessageBox("Error while transfering ETS data to file!", nullptr, MB_OK | MB_ICONERROR);
        return;
    }
    const FileWriteResult written = WriteTextFile(path, CorrectionFileText(slot, info.StageSN, query.tables));
    if (written != FileWriteResult::Written) {
        std::string text = Format("%s\n\n%s", EtsErrorText(kOpenErrorText), path.c_str());
        if (written == FileWriteResult::WriteProtected) text += Format("\n\n%s", EtsErrorText(kWriteProtectedText));
        MessageBox(text.c_str(), EtsErrorText(0), MB_OK | MB_ICONERROR);
        return;
    }
    std::string message = Format("ETS[%d] Data successfully written:\n", slot);
    int points[kAxisCount] = {};
    // The same number as when loading, one less than the values. A table here has at least two
    // values, so 0 can only mean an axis without a table.
    for (const CorrectionTable& t : query.tables) points[t.axis] = static_cast<int>(t.values.size()) - 1;
    bool any = false;
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const char letter = kAxisLetters[axis];
        if (points[axis] > 0) {
            any = true;
            message += Format("\n%c Axis:  %3d Points saved", letter, points[axis]);
        }
        // A has no state line, so its points appear in the message box alone.
        if (axis < 3)
            SetStateLine(3 + axis, points[axis] > 0 ? Format("%c Axis:  %3d Points saved", letter, points[axis])
                                                    : Format("%c Axis:  No Points saved", letter));
    }
    if (!any) {
        message += "\n[It was no correction data available]";
        SetStateLine(1, "[It was no correction data available]");
    }
    MessageBox(message.c_str(), nullptr, MB_OK | MB_ICONINFORMATION);
    SetStateLine(1, FileNameOf(path));
}

void CEtsCorrectionPage::OnRescan() {
    if (!Pressed(m_RescanBox)) return;
    ClearStateLines();
    if (ScanEtsBus(1, 1)) ApplyLanguage(1);
    m_RescanBox.SetCheck(BST_UNCHECKED);
}

void CEtsCorrectionPage::OnErase() {
    if (!Pressed(m_EraseBox)) return;
    ClearStateLines();
    if (MessageBox("Are you sure to erase the entire ETS correction data?", nullptr, MB_YESNO | MB_ICONWARNING) ==
        IDYES) {
        // The mask has no axis bit, unlike the one in a table's save command. The result is kept
        // so that the state line can tell it after the rescan.
        const int erased = ClearEtsData(SelectedEtsSlot(), ' ', kCorrSaveMask);
        if (!ScanEtsBus(1, 1)) ApplyLanguage(1);
        SetStateLine(1, erased ? "ETS correction data erased." : "ETS correction data not erased.");
    } else {
        SetStateLine(1, "ETS correction data not erased.");
    }
    m_EraseBox.SetCheck(BST_UNCHECKED);
}
