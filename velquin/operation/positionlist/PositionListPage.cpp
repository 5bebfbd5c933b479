/*
 * Lets the user edit a table of axis positions, load and save it, exchange it with the
 * controller's snapshot array and run it. The table itself holds the rows as text; numbers are
 * taken from the cells when they are saved or sent. Options travel between the controls and
 * PositionListSettings, which the worker thread reads during a run. The Start button's check
 * decides the direction: checked, OnStartRun locks the editing controls, stores the options and
 * only then posts the run command; unchecked, it unlocks them again. A cancel and the end-of-run
 * message both come back through EndRun.
 */
#include "velquin/operation/positionlist/PositionListPage.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "velquin/page/PageHost.h"
#include "velquin/resources/SharedFonts.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/positionlist/PositionListFile.h"
#include "velquin/operation/positionlist/PositionListPageIds.h"
#include "velquin/operation/shared/IoOptionsDlg.h"
#include "velquin/operation/shared/RunStepper.h"
#include "velquin/operation/shared/SharedField.h"
#include "velquin/operation/shared/StepModeControls.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/texts/NumberHelpers.h"
#include "velquin/texts/TextTables.h"
#include "win32/MessageBox.h"
#include "velquin/operation/positionlist/PositionListRun.h"

BEGIN_MESSAGE_MAP(CPositionListPage, CPage)
ON_BN_CLICKED(IDC_PL_INSERT_ROW, &CPositionListPage::OnInsertRow)
ON_BN_CLICKED(IDC_PL_INSERT_POSITION, &CPositionListPage::OnInsertPosition)
ON_BN_CLICKED(IDC_PL_DELETE_ROW, &CPositionListPage::OnDeleteRow)
ON_BN_CLICKED(IDC_PL_DELETE_ALL, &CPositionListPage::OnDeleteAll)
ON_BN_CLICKED(IDC_PL_LOAD, &CPositionListPage::OnLoad)
ON_BN_CLICKED(IDC_PL_SAVE, &CPositionListPage::OnSave)
ON_BN_CLICKED(IDC_PL_FROM_ITEM, &CPositionListPage::OnFromItem)
ON_BN_CLICKED(IDC_PL_TO_ITEM, &CPositionListPage::OnToItem)
ON_BN_CLICKED(IDC_PL_ENDLESS_LOOP, &CPositionListPage::OnEndlessLoop)
ON_BN_CLICKED(IDC_PL_CLEAR_COUNT, &CPositionListPage::OnClearCount)
ON_BN_CLICKED(IDC_RUN_PAUSE_MODE, &CPositionListPage::OnStepModeChanged)
ON_BN_CLICKED(IDC_RUN_STEP_MODE, &CPositionListPage::OnStepModeChanged)
ON_BN_CLICKED(IDC_RUN_IO_MODE, &CPositionListPage::OnStepModeChanged)
ON_BN_CLICKED(IDC_RUN_IO_OPTIONS, &CPositionListPage::OnIoOptions)
ON_EN_CHANGE(IDC_RUN_PAUSE, &CPositionListPage::OnPauseChange)
ON_BN_CLICKED(IDC_PL_START, &CPositionListPage::OnStartRun)
ON_BN_CLICKED(IDC_PL_HALT, &CPositionListPage::OnHalt)
ON_BN_CLICKED(IDC_PL_CANCEL, &CPositionListPage::OnCancelRun)
ON_BN_CLICKED(IDC_PL_STEP, &CPositionListPage::OnStep)
ON_NOTIFY(LVN_KEYDOWN, IDC_PL_LIST, &CPositionListPage::OnListKeyDown)
ON_NOTIFY(NM_RCLICK, IDC_PL_LIST, &CPositionListPage::OnListRightClick)
ON_COMMAND(ID_PL_READ_SNAPSHOTS, &CPositionListPage::ReadSnapshotArray)
ON_COMMAND(ID_PL_WRITE_SNAPSHOTS, &CPositionListPage::WriteSnapshotArray)
ON_COMMAND(ID_PL_MENU_CANCEL, &CPositionListPage::DoNothing)
ON_MESSAGE(UM_END_RUN, &CPositionListPage::OnEndRunMessage)
ON_MESSAGE(UM_LIST_PASS_DONE, &CPositionListPage::OnPassDone)
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

// PositionListTexts entries 0..16 by control; 7 and 8 are menu items (0: none).
constexpr int kTextIds[] = {
    IDC_PL_LIST_GROUP,
    IDC_PL_INSERT_ROW,
    IDC_PL_INSERT_POSITION,
    IDC_PL_DELETE_ROW,
    IDC_PL_DELETE_ALL,
    IDC_PL_LOAD,
    IDC_PL_SAVE,
    0,
    0,
    IDC_PL_MOVE_GROUP,
    IDC_PL_FROM_ITEM,
    IDC_PL_TO_ITEM,
    IDC_PL_ENDLESS_LOOP,
    IDC_PL_RELATIVE,
    IDC_PL_START,
    IDC_PL_HALT,
    IDC_PL_CANCEL,
};
// These work on the table's rows, so EnableListEditing switches them as one group for the length
// of a run.
constexpr int kEditingButtons[] = {IDC_PL_INSERT_ROW, IDC_PL_DELETE_ROW, IDC_PL_INSERT_POSITION,
                                   IDC_PL_DELETE_ALL, IDC_PL_LOAD,       IDC_PL_SAVE};

constexpr const char* kListFilter = "List files (*.fpl) |*.fpl|All files (*.*) |*.*||";
constexpr int kOkShowMs = 1000;
constexpr UINT_PTR kOkTimer = 1;

// The table is flat, one block of entries per language: entry 7 of language 2 stands at 2 *
// kPositionListTextsCount + 7.
std::string ListText(int entry) {
    return PositionListTexts[ProgramSettings.Language * kPositionListTextsCount + entry];
}

std::string MeanderText(int entry) { return MeanderTexts[ProgramSettings.Language * kMeanderTextsCount + entry]; }

std::string Text(const CWnd& page, int id) {
    CString text;
    page.GetDlgItemText(id, text);
    return static_cast<const char*>(text);
}

std::array<int, 4> UnitCodes() {
    std::array<int, 4> units{};
    for (int axis = 0; axis < 4; ++axis) units[axis] = AxisSettingsTable[axis].Dimension;
    return units;
}

}  // namespace

CPositionListPage::CPositionListPage() : CPage(IDD_POSITION_LIST_PAGE, PollingOnShow::Off, StopOnShow::Enable) {}

BOOL CPositionListPage::OnInitDialog() {
    CPage::OnInitDialog();
    SetStepIcons(*this, IDC_PL_STEP_BACK, IDC_PL_STEP);
    // From here on the dialog's own list control sends its messages through m_List, which gives it
    // the in-place editing.
    m_List.SubclassDlgItem(IDC_PL_LIST, this);
    m_List.SetFont(&FixedFont);
    m_List.SetExtendedStyle(LVS_EX_FLATSB | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect rect;
    m_List.GetWindowRect(&rect);
    // The number column takes one ninth and the four value columns two ninths each: a list 900
    // wide gives 100 and four times 200.
    const int w = rect.Width() / 9;
    const char* const headings[] = {"Nr", "X", "Y", "Z", "A"};
    for (int column = 0; column < 5; ++column)
        m_List.InsertColumn(column, headings[column], LVCFMT_LEFT, column ? 2 * w : w);
    LoopCount = 0;
    return TRUE;
}

void CPositionListPage::EnableControl(int id, bool enable) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable ? TRUE : FALSE);
}

void CPositionListPage::ShowPositionPanel(int show) {
    if (m_pHost) m_pHost->ShowPositionPanel(show);
}

// ---- Page interface ---------------------------------------------------------------

void CPositionListPage::ApplyLanguage() {
    // The window must exist before a control can be reached; without it the texts are set later,
    // when OnPageShown calls this again.
    if (!m_hWnd) return;
    for (int entry = 0; entry < static_cast<int>(std::size(kTextIds)); ++entry)
        if (kTextIds[entry]) SetDlgItemText(kTextIds[entry], ListText(entry).c_str());
    SetDlgItemText(IDC_RUN_PAUSE_MODE, MeanderText(13).c_str());
    SetDlgItemText(IDC_RUN_STEP_MODE, MeanderText(14).c_str());
    SetDlgItemText(IDC_RUN_IO_MODE, MeanderText(15).c_str());
    // This also rewrites the fields from the settings, so typed values that have not been stored
    // are replaced.
    UpdateControls();
}

// Copies the settings record into the controls and derives from it which fields are enabled. It is
// the counterpart of StoreControls; a new option needs a line in both directions.
void CPositionListPage::UpdateControls() {
    if (!m_hWnd) return;
    PositionListSettingsRecord& s = PositionListSettings;
    SetCheck(IDC_PL_FROM_ITEM, s.FromItem);
    SetCheck(IDC_PL_TO_ITEM, s.ToItem);
    EnableControl(IDC_PL_FROM_VALUE, s.FromItem != 0);
    EnableControl(IDC_PL_TO_VALUE, s.ToItem != 0);
    SetDlgItemInt(IDC_PL_FROM_VALUE, s.ValFromItem, TRUE);
    SetDlgItemInt(IDC_PL_TO_VALUE, s.ValToItem, TRUE);
    // A loop count of 0 is corrected in the record as well as on the page, as StoreRunSettings
    // does for typed input.
    if (s.Loops == 0) s.Loops = 1;
    SetDlgItemInt(IDC_PL_LOOPS, s.Loops, FALSE);
    SetCheck(IDC_PL_ENDLESS_LOOP, s.Loop);
    SetCheck(IDC_PL_RELATIVE, s.Relative);
    CheckStepMode(*this, s.WaitForKey, s.AttachIO);
    char pause[64];
    std::snprintf(pause, sizeof pause, "%.3lf", s.Pause);
    SetDlgItemText(IDC_RUN_PAUSE, pause);
    for (int id : {IDC_PL_START, IDC_PL_HALT, IDC_PL_CANCEL}) SetCheck(id, 0);
    EnableControl(IDC_PL_LOOPS, !s.Loop);
    ShowLoopCount();
    UpdateIoOptionsButton(*this);
}

void CPositionListPage::StoreControls() {
    if (!m_hWnd) return;
    StoreLiveOptions();
    // A run reads the rest without a lock; its controls stay locked until it ends.
    if (!Running()) StoreRunSettings();
}

// Stores the options that may change while the worker runs the list, hence WriteShared for each. A
// step request left from before is withdrawn here, so it cannot count for a run that is about to
// start.
void CPositionListPage::StoreLiveOptions() {
    PositionListSettingsRecord& s = PositionListSettings;
    WriteShared(s.Loop, static_cast<int>(Checked(IDC_PL_ENDLESS_LOOP)));
    WriteShared(s.Pause, ParseNumber(Text(*this, IDC_RUN_PAUSE)));
    WriteShared(s.StepRequest, 0);
}

// Uses plain assignments, so it may be called only while no run reads the record: StoreControls
// checks Running first, and OnStartRun calls it before posting the command.
void CPositionListPage::StoreRunSettings() {
    PositionListSettingsRecord& s = PositionListSettings;
    s.FromItem = Checked(IDC_PL_FROM_ITEM);
    s.ToItem = Checked(IDC_PL_TO_ITEM);
    s.ValFromItem = ParseInteger(Text(*this, IDC_PL_FROM_VALUE));
    s.ValToItem = ParseInteger(Text(*this, IDC_PL_TO_VALUE));
    s.Loops = ParseUnsigned(Text(*this, IDC_PL_LOOPS));
    // A zero, typed or parsed, becomes one pass, and the field is changed to show what was stored.
    if (s.Loops == 0) {
        s.Loops = 1;
        SetDlgItemText(IDC_PL_LOOPS, "1");
    }
    s.Relative = Checked(IDC_PL_RELATIVE);
    s.WaitForKey = StepModeChecked(*this);
    s.AttachIO = IoModeChecked(*this);
}

void CPositionListPage::ShowLoopCount() {
    char text[16];
    std::snprintf(text, sizeof text, "%u", LoopCount);
    if (m_hWnd) ::SetDlgItemText(m_hWnd, IDC_PL_LOOP_COUNT, text);
}

void CPositionListPage::OnPageShown() {
    ApplyLanguage();
    ShowPositionPanel(0);
}

void CPositionListPage::OnPageHidden() {
    StoreControls();
    // OnCancelRun acts only when the Cancel button is checked, so the check is set first, as if
    // the user had pressed it.
    if (ControllerState.Connected && Running()) {
        SetCheck(IDC_PL_CANCEL, 1);
        OnCancelRun();
    }
}

// Two signs are combined because neither covers the whole run: the Start check is set before the
// worker has taken up the posted command, and the worker's current command still tells of the run
// when the check has been cleared.
bool CPositionListPage::Running() const {
    CFenloThread* worker = WorkerThread.load();
    const bool running = worker && worker->CurrentCommand == static_cast<int>(TM_RUN_POSITION_LIST);
    return running || (m_hWnd && Checked(IDC_PL_START));
}

// The page's keys, and the snapshot menu on a right click anywhere in the page.
BOOL CPositionListPage::PreTranslateMessage(MSG* msg) {
    // The message may be meant for any child window, whose client coordinates differ, so the
    // cursor's screen position is compared with the page's screen rectangle. The message is still
    // passed on afterwards.
    if (msg->message == WM_RBUTTONUP && m_hWnd) {
        CPoint point;
        ::GetCursorPos(&point);
        CRect page;
        GetWindowRect(&page);
        if (page.PtInRect(point) && ControllerState.SnapshotFeature) ShowContextMenu(point);
    }
    return CPage::PreTranslateMessage(msg);
}

void CPositionListPage::ShowContextMenu(CPoint point) {
    CMenu menu;
    if (!menu.CreatePopupMenu()) return;
    menu.AppendMenu(MF_STRING, ID_PL_READ_SNAPSHOTS, ListText(7).c_str());
    menu.AppendMenu(MF_STRING, ID_PL_WRITE_SNAPSHOTS, ListText(8).c_str());
    const std::string cancel = ClosedLoopTexts[ProgramSettings.Language * kClosedLoopTextsCount + 31];
    menu.AppendMenu(MF_STRING, ID_PL_MENU_CANCEL, cancel.c_str());
    // The chosen item arrives as a command message to this page and is led by the message map to
    // the snapshot methods. The menu handle is freed by CMenu's destructor.
    menu.TrackPopupMenu(TPM_CENTERALIGN | TPM_LEFTBUTTON, point.x, point.y, this);
}

// ---- The table ----------------------------------------------------------------

void CPositionListPage::InsertRow(int renumber, int index, double x, double y, double z, double a) {
    // A negative index asks for the place after the first selected row, or the end of the list
    // when nothing is selected. With row index 2 selected the new row gets index 3 and the number
    // "4".
    if (index < 0) {
        const int selected = m_List.GetNextItem(-1, LVNI_SELECTED);
        index = selected >= 0 ? selected + 1 : m_List.GetItemCount();
    }
    if (static_cast<std::size_t>(m_List.GetItemCount()) >= kMaxPositionRows) {
        MessageBeep(MB_ICONEXCLAMATION);  // a longer list would not load again
        return;
    }
    char number[16];
    std::snprintf(number, sizeof number, "%d", index + 1);
    index = m_List.InsertItem(index, number);
    // The list returns -1 when it could not add the item; there is then no row to fill.
    if (index < 0) return;
    const double values[4] = {x, y, z, a};
    const int axes = ControllerState.AxisCount;
    // Columns are one further right than axes because column 0 holds the row number. Cells of axes
    // the controller does not have stay empty.
    for (int axis = 0; axis < axes && axis < 4; ++axis)
        m_List.SetItemText(index, axis + 1, CellText(values[axis]).c_str());
    // Callers that add many rows pass 0 and renumber once at the end, since renumbering walks the
    // whole list.
    if (renumber) RenumberRows();
    m_List.SetItemState(index, LVIS_SELECTED, LVIS_SELECTED);
}

// Rewrites column 0 of each row from its index. It is needed after an insertion or deletion, which
// shifts the rows below without changing their number texts.
void CPositionListPage::RenumberRows() {
    char number[16];
    for (int row = 0; row < m_List.GetItemCount(); ++row) {
        std::snprintf(number, sizeof number, "%d", row + 1);
        m_List.SetItemText(row, 0, number);
    }
}

void CPositionListPage::OnInsertRow() { InsertRow(1, -1, 0, 0, 0, 0); }

void CPositionListPage::OnInsertPosition() {
    CControllerLink* link = Link.load();
    if (!ControllerState.Connected || !link) return;
    double p[4] = {0, 0, 0, 0};
    if (link->GetPos(&p[0], &p[1], &p[2], &p[3]) != 0) return;  // no position, no row
    InsertRow(1, -1, p[0], p[1], p[2], p[3]);
}

// Deletes the first selected row, or the last one when none is selected. The row that moves up is
// then selected, so repeated deletion works downwards: of 5 rows, deleting index 2 selects the new
// index 2, while deleting index 4 selects index 3.
void CPositionListPage::OnDeleteRow() {
    const int count = m_List.GetItemCount();
    if (count == 0) return;
    const int selected = m_List.GetNextItem(-1, LVNI_SELECTED);
    const int row = selected >= 0 ? selected : count - 1;
    m_List.DeleteItem(row);
    RenumberRows();
    const int remaining = m_List.GetItemCount();
    if (remaining > 0) m_List.SetItemState(row < remaining ? row : remaining - 1, LVIS_SELECTED, LVIS_SELECTED);
}

void CPositionListPage::OnDeleteAll() { m_List.DeleteAllItems(); }

void CPositionListPage::OnListKeyDown(NMHDR* header, LRESULT* result) {
    const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(header);
    if (key->wVKey == VK_INSERT) OnInsertRow();
    if (key->wVKey == VK_DELETE) OnDeleteRow();
    *result = 0;
}

void CPositionListPage::OnListRightClick(NMHDR*, LRESULT* result) { *result = 0; }

// ---- Files --------------------------------------------------------------------

int CPositionListPage::ReadPositionListFile(const std::string& path) {
    // The file is read and judged before the table is touched, so a refused or unreadable file
    // leaves the old rows in place. The loop count starts again from 0 in either case. The result
    // is 1 only when the table was replaced.
    const PositionListRead read = LoadPositionRows(path);
    if (read.status == WholeFileRead::TooLarge)
        MessageBox((path + "\n\nThe file is " + TooLargeText(kMaxPositionListBytes, "a position list") +
                    ": it was not loaded.")
                       .c_str(),
                   "ERROR", MB_OK | MB_ICONERROR);
    if (read.tooManyRows)
        MessageBox((path + "\n\nThe file holds more than " + std::to_string(kMaxPositionRows) +
                    " rows, far too many for a position list: it was not loaded.")
                       .c_str(),
                   "ERROR", MB_OK | MB_ICONERROR);
    const bool loaded = read.status == WholeFileRead::Read && !read.tooManyRows;
    // The table is drawn once, with all its rows.
    m_List.SetRedraw(FALSE);
    if (loaded) {
        m_List.DeleteAllItems();
        for (std::size_t i = 0; i < read.rows.size(); ++i) {
            const PositionRow& r = read.rows[i];
            // The explicit index keeps the file's order; with -1 each row's place would depend on
            // the selection that the row before it left behind.
            InsertRow(0, static_cast<int>(i), r[0], r[1], r[2], r[3]);
        }
    }
    RenumberRows();
    m_List.SetRedraw(TRUE);
    m_List.Invalidate();
    LoopCount = 0;
    ShowLoopCount();
    return loaded ? 1 : 0;
}

void CPositionListPage::OnLoad() {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kListFilter, this);
    dialog.m_ofn.lpstrTitle = "Load Position List: ";
    if (dialog.DoModal() == IDOK)
        ReadPositionListFile(WithListExtension(static_cast<const char*>(dialog.GetPathName())));
    LoopCount = 0;
    ShowLoopCount();
}

void CPositionListPage::OnSave() {
    CFileDialog dialog(FALSE, nullptr, "Fenlo Position List", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, kListFilter,
                       this);
    dialog.m_ofn.lpstrTitle = "Save Position List: ";
    if (dialog.DoModal() != IDOK) return;
    const std::string path = WithListExtension(static_cast<const char*>(dialog.GetPathName()));
    // Four cells are collected for each row whatever the number of axes; FormatPositionRows writes
    // only the first AxisCount of them.
    std::vector<PositionCells> rows(static_cast<std::size_t>(m_List.GetItemCount()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        for (int axis = 0; axis < 4; ++axis)
            rows[row][axis] = static_cast<const char*>(m_List.GetItemText(row, axis + 1));
    switch (SavePositionRows(path, rows, ControllerState.AxisCount, UnitCodes())) {
        case SaveResult::Saved: break;
        case SaveResult::CannotCreate: MessageBox("Error while opening file.", "ERROR", MB_OK | MB_ICONERROR); break;
        case SaveResult::WriteProtected:
            MessageBox("Error while opening file.\n\nWrite protected.", "ERROR", MB_OK | MB_ICONERROR);
            break;
        case SaveResult::WriteFailed: MessageBox("Error while writing file.", "ERROR", MB_OK | MB_ICONERROR); break;
    }
}

// ---- Snapshot array -----------------------------------------------------------------

// A timer brings the label back, so that the page is drawn (and stays usable)
// while "> OK <" shows.
void CPositionListPage::FlashOk() {
    SetDlgItemText(IDC_PL_INSERT_ROW, "> OK <");
    // Setting the same timer id again restarts it, so a second flash shows for its full time.
    SetTimer(kOkTimer, kOkShowMs);
}

void CPositionListPage::OnTimer(UINT_PTR id) {
    if (id != kOkTimer) return;
    // Windows timers repeat until killed; this one is wanted once.
    KillTimer(kOkTimer);
    // The label is looked up anew, so it comes back in the language that is set now.
    SetDlgItemText(IDC_PL_INSERT_ROW, ListText(1).c_str());
}

// Replaces the table by the controller's snapshot positions. The count is asked for before the
// rows are deleted, so a failed query or an empty array leaves the table as it was.
void CPositionListPage::ReadSnapshotArray() {
    CControllerLink* link = Link.load();
    if (!link || !ControllerState.Connected || !ControllerState.SnapshotFeature) return;
    int count = 0;
    if (link->GetSnapshotCount(&count) != 0 || count <= 0) return;
    m_List.DeleteAllItems();
    const int axes = ControllerState.AxisCount;
    for (int i = 1; i <= count; ++i) {
        double p[4] = {0, 0, 0, 0};
        // Snapshots are counted from 1 and rows from 0: snapshot 3 becomes row index 2, numbered
        // "3". The first failed read ends the transfer with the rows received so far.
        if (link->GetSnapshotPosArray(i, &p[0], &p[1], &p[2], &p[3]) != 0) break;
        for (int axis = axes; axis < 4; ++axis) p[axis] = 0;
        InsertRow(0, i - 1, p[0], p[1], p[2], p[3]);
    }
    RenumberRows();
    FlashOk();
}

// Sends "!snsa 0", then one command per row in table order, numbered from 1. With two axes, a
// third row holding "1,5" and "2" goes out as "!snsa 3 1.5 2" and a carriage return. An exchange
// that fails ends the transfer at once.
void CPositionListPage::WriteSnapshotArray() {
    CControllerLink* link = Link.load();
    const int rows = m_List.GetItemCount();
    if (!link || !ControllerState.Connected || !ControllerState.SnapshotFeature || rows == 0) return;
    if (!link->Exchange("!snsa 0\r", kNoReply, std::chrono::milliseconds(100)).Ok()) return;
    int count = 0;
    if (link->GetSnapshotCount(&count) != 0) return;
    const int axes = ControllerState.AxisCount;
    for (int row = 0; row < rows; ++row) {
        // The cells as numbers, so that "1,5" goes out as 1.5 and any length fits.
        std::string command = "!snsa " + std::to_string(row + 1);
        for (int axis = 0; axis < axes && axis < 4; ++axis)
            command += " " + CellText(CellValue(static_cast<const char*>(m_List.GetItemText(row, axis + 1))));
        command += "\r";
        if (!link->Exchange(command, kNoReply, std::chrono::milliseconds(100)).Ok()) return;
        // The count is read after each row; the reading after the last row is the one compared
        // below with the number of rows sent.
        if (link->GetSnapshotCount(&count) != 0) return;
    }
    if (count == rows)
        FlashOk();
    else
        MessageBox("Error: Not all Snapshot positions transmitted!", "ERROR", MB_OK | MB_ICONERROR);
}

// ---- Options and the run ------------------------------------------------------------

void CPositionListPage::OnFromItem() { EnableControl(IDC_PL_FROM_VALUE, Checked(IDC_PL_FROM_ITEM)); }

void CPositionListPage::OnToItem() { EnableControl(IDC_PL_TO_VALUE, Checked(IDC_PL_TO_ITEM)); }

// The choice is written at once, not with the other run settings, because it is one of the options
// a run may see change. The loop field is locked while its number does not count.
void CPositionListPage::OnEndlessLoop() {
    const int checked = Checked(IDC_PL_ENDLESS_LOOP);
    WriteShared(PositionListSettings.Loop, checked);
    EnableControl(IDC_PL_LOOPS, !checked);
}

void CPositionListPage::OnClearCount() {
    LoopCount = 0;
    ShowLoopCount();
}

void CPositionListPage::OnStepModeChanged() { UpdateIoOptionsButton(*this); }

void CPositionListPage::OnIoOptions() {
    // The button behaves as a check button; only the press that checks it opens the dialog, and
    // the check is taken back once the dialog has closed.
    if (!Checked(IDC_RUN_IO_OPTIONS)) return;
    // The dialog rewrites the same record, so what stands on the page is stored there first.
    StoreControls();
    OpenIoOptions(*this, 1);
    SetCheck(IDC_RUN_IO_OPTIONS, 0);
}

void CPositionListPage::OnPauseChange() {
    const std::string text = Text(*this, IDC_RUN_PAUSE).substr(0, 31);
    // This comes with each change of the field. An empty field, as while a number is being
    // retyped, keeps the last pause instead of setting it to 0.
    if (!text.empty()) WriteShared(PositionListSettings.Pause, ParseNumber(text));
}

void CPositionListPage::EnableListEditing(int enable) {
    for (int id : kEditingButtons) EnableControl(id, enable != 0);
    ShowPositionPanel(enable ? 0 : 1);
}

// Serves both directions of the Start button, and EndRun calls it too. Whether a run begins or
// ends is read from the button's check, so that must be set before the call.
void CPositionListPage::OnStartRun() {
    WakeWorkerRun();
    if (Checked(IDC_PL_START)) {
        // An empty list starts nothing: the check is taken back before any control is locked.
        if (m_List.GetItemCount() == 0) {
            SetCheck(IDC_PL_START, 0);
            return;
        }
        EnableListEditing(0);
        EnableControl(IDC_PL_HALT, true);
        EnableControl(IDC_PL_CANCEL, true);
        StoreLiveOptions();
        // Both stores must come before the command is posted, since the worker reads the record
        // without a lock from then on. The next line also needs WaitForKey as just stored.
        StoreRunSettings();
        EnableControl(IDC_PL_STEP, PositionListSettings.WaitForKey != 0);
        EnableStepModeRadios(*this, 0);
        // The dialog rewrites the record the run reads: not while it runs.
        EnableControl(IDC_RUN_IO_OPTIONS, false);
        if (CFenloThread* worker = WorkerThread.load()) worker->PostCommand(TM_RUN_POSITION_LIST);
        return;
    }
    // Puts the controls back to their idle state. Doing so twice changes nothing more, so an
    // end-of-run message that follows a cancel does no harm here.
    EnableStepModeRadios(*this, 1);
    UpdateIoOptionsButton(*this);
    EnableListEditing(1);
    for (int id : {IDC_PL_HALT, IDC_PL_CANCEL, IDC_PL_STEP}) EnableControl(id, false);
    SetCheck(IDC_PL_HALT, 0);
    SetCheck(IDC_PL_CANCEL, 0);
}

// The check is cleared first because OnStartRun would otherwise take the call as a start.
void CPositionListPage::EndRun() {
    SetCheck(IDC_PL_START, 0);
    OnStartRun();
}

// As a message handler this runs in the thread that owns the page's window, where the controls can
// be changed directly.
LRESULT CPositionListPage::OnEndRunMessage(WPARAM, LPARAM) {
    EndRun();
    return 0;
}

// Counts finished passes. Starting a run does not reset the count on this page; the clear button
// and loading a file do.
LRESULT CPositionListPage::OnPassDone(WPARAM, LPARAM) {
    ++LoopCount;
    ShowLoopCount();
    return 0;
}

// Does nothing unless Cancel is checked. The abort flag is set before the axes are stopped, then
// the page returns to its idle state, even without a link, and the worker is told to poll
// positions again. EndRun clears the Cancel check on the way.
void CPositionListPage::OnCancelRun() {
    if (!Checked(IDC_PL_CANCEL)) return;
    if (CControllerLink* link = Link.load()) {
        // The run ends whatever the controller answers.
        static_cast<void>(link->SetAbortFlag());
        static_cast<void>(link->StopAxes());
    }
    EndRun();
    if (CFenloThread* worker = WorkerThread.load()) worker->PostCommand(TM_POLL_POSITIONS);
    EnableStepModeRadios(*this, 1);
}

// Only marks the cancel by checking the button and returns true; neither the axes nor the controls
// are touched here. Without a window or a checked Start button there is nothing to cancel, and it
// returns false.
bool CPositionListPage::RequestRunCancel() {
    if (!m_hWnd || !Checked(IDC_PL_START)) return false;
    SetCheck(IDC_PL_CANCEL, 1);
    return true;
}

void CPositionListPage::OnStep() {
    // The request is written before the worker is woken, so that a woken run finds it.
    WriteShared(PositionListSettings.StepRequest, 1);
    WakeWorkerRun();
}

// No halt flag is stored here; the page keeps the halt as the button's own check, which OnStartRun
// clears when a run ends.
void CPositionListPage::OnHalt() { WakeWorkerRun(); }
