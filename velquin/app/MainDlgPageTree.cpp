// CMainDlg: the page tree, showing pages and relabelling everything.
#include "velquin/app/MainDlg.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/app/PageObjects.h"
#include "velquin/texts/TextTables.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/FunctionKeySettings.h"
#include "velquin/settings/ProgramSettings.h"

#include <string>

namespace {

// Builds the page tree and turns a selection in it into a visible page. BuildPageTree fills
// TreeItems, which maps slot numbers to tree items, and the other methods go through that map in
// both directions. Code that wants another page selects its item; the tree's notification then
// runs OnSelChangedPageTree, which finds the slot's page, records the slot in LastDialog and calls
// ShowPage. UpdateLanguage renews the labels or the whole tree and then passes the change on to
// the pages.
constexpr int kNoItem = -1;
// Kept apart from kNoItem because the handler treats them differently: no item at all leads to
// Manual Move, while an item missing from TreeItems is merely deselected.
constexpr int kUnknownItem = -2;

std::string SlotLabel(int slot) {
    if (slot >= kFirstFunctionKeySlot && slot <= kLastFunctionKeySlot) {
        const FunctionKeySettings& key = FunctionKeyTable[FunctionKeyOfSlot(slot)];
        if (key.ShowFKeyName) return key.FKeyName;
    }
    // The names of all languages lie in one table, one block per language. With blocks of 40
    // names, for example, slot 5 of language 2 would be entry 85.
    return PageNames[ProgramSettings.Language * kPageNamesCount + slot];
}

}  // namespace

void CMainDlg::BuildPageTree() {
    // Emptying the tree can raise selection changes, and their handler overwrites LastDialog, for
    // instance with the Manual Move slot when no item is left. The value is therefore kept here
    // and put back at the end.
    const int lastDialog = ProgramSettings.LastDialog;
    // Cleared before the items are deleted, so that a notification during the deletion cannot
    // match an old handle to a slot.
    for (HTREEITEM& item : TreeItems) item = nullptr;
    m_PageTree.SetTextColor(kTreeTextColor);
    m_PageTree.DeleteAllItems();

    const std::vector<TreeSlotItem> layout = LayOutPageTree(CurrentPageTreeConditions());
    for (const TreeSlotItem& item : layout) {
        // A parent must come before its children in the layout; otherwise its entry is still null
        // here and the child would land at the root.
        const HTREEITEM parent = item.parent == kTreeRoot ? TVI_ROOT : TreeItems[item.parent];
        TreeItems[item.slot] = m_PageTree.InsertItem("", parent, TVI_LAST);
        if (item.bold) m_PageTree.SetItemState(TreeItems[item.slot], TVIS_BOLD, TVIS_BOLD);
    }
    // A second pass, because an item can be expanded only once it has children.
    for (const TreeSlotItem& item : layout)
        if (item.expanded) m_PageTree.Expand(TreeItems[item.slot], TVE_EXPAND);

    SetTreeLabels();
    ProgramSettings.LastDialog = lastDialog;
}

void CMainDlg::SetTreeLabels() {
    for (int slot = 0; slot < kTreeSlotCount; ++slot)
        if (TreeItems[slot]) m_PageTree.SetItemText(TreeItems[slot], SlotLabel(slot).c_str());
}

std::string CMainDlg::TreeSlotText(int slot) {
    if (slot < 0 || slot >= kTreeSlotCount || !TreeItems[slot]) return {};
    return static_cast<const char*>(m_PageTree.GetItemText(TreeItems[slot]));
}

int CMainDlg::FindTreeSlot(HTREEITEM item) const {
    if (!item) return kNoItem;
    for (int slot = 0; slot < kTreeSlotCount; ++slot)
        if (TreeItems[slot] == item) return slot;
    return kUnknownItem;
}

void CMainDlg::OnSelChangedPageTree(NMHDR* header, LRESULT* result) {
    *result = 0;
    // Mode 0 keeps OnTimer from posting poll commands.
    ControllerState.PollingMode = 0;
    HTREEITEM item = reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem;
    int slot = FindTreeSlot(item);
    if (IsFolderSlot(slot)) {
        // A folder only unfolds: the highlight is taken off it, and the visible page, the title
        // and LastDialog stay as they are.
        m_PageTree.SetItemState(item, 0, TVIS_SELECTED);
        m_PageTree.Expand(item, TVE_EXPAND);
        return;
    }
    if (slot == kNoItem) {
        slot = kManualMoveSlot;
        item = TreeItems[kManualMoveSlot];
    }
    // An unknown item has a negative slot and gets an empty target, just like a slot that no row
    // of the page table claims. The test below catches both.
    const SlotTarget target = slot >= 0 ? TargetOfSlot(slot) : SlotTarget{};
    if (!target.page) {  // "Velquin", an unknown item
        if (item) m_PageTree.SetItemState(item, 0, TVIS_SELECTED);
        return;
    }
    // Several slots may share one page, and this value tells it which was chosen: in a run of
    // slots 10 to 13 whose first value is 0, slot 12 stores 2. It is set before ShowPage so that
    // the page finds it when it appears.
    if (target.selection) *target.selection = target.selectionValue;
    m_PageTree.SetItemState(item, TVIS_SELECTED, TVIS_SELECTED);
    UpdateTitle(1, m_PageTree.GetItemText(item));
    ProgramSettings.LastDialog = slot;
    ShowPage(target.page);
}

void CMainDlg::ShowPage(CDialog* page) {
    ControllerState.PollingMode = 0;
    for (CPage* each : AllPages())
        if (each->m_hWnd) each->ShowWindow(SW_HIDE);
    // Panel and polling are switched off before the page is shown, so anything the page switches
    // on while appearing is not undone here.
    ShowPositionPanel(0);
    if (!page || !page->m_hWnd) return;

    CRect tree;
    CRect main;
    m_PageTree.GetWindowRect(&tree);
    GetWindowRect(&main);
    CRect own;
    page->GetWindowRect(&own);
    // Both rectangles are in screen coordinates, so the main window's origin is subtracted. With
    // the window at x = 100, the tree ending at 300 and a frame of 3, the page starts at 203. It
    // keeps its own width and takes the tree's height.
    const int left = tree.right - main.left + GetSystemMetrics(SM_CXDLGFRAME);
    const int top = tree.top - main.top - GetSystemMetrics(SM_CYCAPTION) - 3;
    page->MoveWindow(left, top, own.Width(), tree.Height(), TRUE);

    page->ShowWindow(SW_SHOW);
    // Set after SW_SHOW, so code that runs while the page is appearing still finds the previous
    // page here.
    ControllerState.CurrentPage = page;
    page->UpdateWindow();
}

void CMainDlg::UpdateLanguage(int rebuildTree) {
    if (rebuildTree)
        BuildPageTree();
    else
        SetTreeLabels();
    UpdateTitle(1, nullptr);
    m_PageBrush = ProgramSettings.UseColor == 1 ? nullptr : &m_WhiteBrush;

    const int language = ProgramSettings.Language;
    auto text = [language](int entry) { return MainWindowTexts[language * kMainWindowTextsCount + entry]; };
    m_Close.SetWindowText(text(0));
    m_Help.SetWindowText(text(1));
    m_AxisStateLabel.SetWindowText(text(2));
    m_Encoder.SetWindowText(text(4));
    m_StatusLabel.SetWindowText(text(3));

    // All markers go back to this one image until the next encoder report sets them again in
    // OnEncoderState.
    for (CStatic& marker : m_EncoderMarker) marker.SetBitmap(StatusBitmap(304));
    ShowJoystickState(AxisSettingsTable[0].JoystickMode != 0);
    ApplyLanguageToPages();
}

void CMainDlg::ApplyLanguageToPages() {
    // Unlike ShowPage, this does not test for a window: ApplyLanguage is called on every page, so
    // each version of it must cope with a page that has none.
    for (CPage* page : AllPages()) page->ApplyLanguage();
}

void CMainDlg::SelectBaudRate(long baud) { ConnectPage.SelectBaudRate(baud); }

void CMainDlg::ReadController() { SyncPage.ReadController(); }

void CMainDlg::StoreEtsOptions() { EtsOptionPage.StoreControls(); }

void CMainDlg::ShowEtsOptions() { EtsOptionPage.ApplyLanguage(0); }

void CMainDlg::ShowControllerModel(int modelType) { FirmwareUpdatePage.ShowModelName(modelType); }

// The Load/Save/Transmit page reports the outcome itself.
void CMainDlg::SendController() { SyncPage.SendController(); }

void CMainDlg::SaveController() { SyncPage.SaveController(1, 1); }

// The two groups are treated differently: axis states and limit bars disappear, while the encoder,
// position and status controls are only enabled or disabled.
void CMainDlg::ShowPositionPanel(int show) {
    const int command = show ? SW_SHOW : SW_HIDE;
    m_AxisStateLabel.ShowWindow(command);
    for (int axis = 0; axis < 4; ++axis) {
        m_AxisState[axis].ShowWindow(command);
        m_LimitBar[axis].ShowWindow(command);
    }
    const BOOL enable = show ? TRUE : FALSE;
    m_Encoder.EnableWindow(enable);
    for (int axis = 0; axis < 4; ++axis) {
        m_EncoderMarker[axis].EnableWindow(enable);
        m_Position[axis].EnableWindow(enable);
    }
    m_PositionLabel.EnableWindow(enable);
    m_StatusLabel.EnableWindow(enable);
    m_StatusField.EnableWindow(enable);
}

void CMainDlg::EnableStop(bool enable) { m_Stop.EnableWindow(enable ? TRUE : FALSE); }

void CMainDlg::EnablePageTree(bool enable) { m_PageTree.EnableWindow(enable ? TRUE : FALSE); }

void CMainDlg::SelectPageSlot(int slot) {
    HTREEITEM item = slot >= 0 && slot < kTreeSlotCount ? TreeItems[slot] : nullptr;
    // Manual Move stands in for a slot out of range, one without an item, and the Connect page,
    // which is opened through ShowConnectPage instead.
    if (!item || item == TreeItems[kConnectSlot]) item = TreeItems[kManualMoveSlot];
    m_PageTree.Select(item, TVGN_CARET);
}

void CMainDlg::ShowConnectPage() {
    // The selection handler runs inside Select and stores the Connect slot in LastDialog. Putting
    // the old value back keeps the user's last working page remembered.
    const int lastDialog = ProgramSettings.LastDialog;
    m_PageTree.Select(TreeItems[kConnectSlot], TVGN_CARET);
    ProgramSettings.LastDialog = lastDialog;
}

void CMainDlg::ExpandPageSlot(int slot, bool expand) {
    if (slot >= 0 && slot < kTreeSlotCount && TreeItems[slot])
        m_PageTree.Expand(TreeItems[slot], expand ? TVE_EXPAND : TVE_COLLAPSE);
}

void CMainDlg::NotifyConnectionChange() {
    for (CPage* page : AllPages()) page->OnConnectionChange();
}
