#pragma once
// CPositionListPage: the Position List page (template 198, tree slot 4). The user
// keeps a table of target positions (one row per target, one column per axis),
// edits its cells in place, inserts the current position, loads and saves it as a
// position list file, exchanges it with the controller's snapshot array, and runs
// it: the worker thread (PositionListRun.cpp) moves to the rows in order, as often
// as asked, posts UM_LIST_PASS_DONE after each pass and UM_END_RUN when it ends.
//
// During a run the worker reads the table's cells and selects rows by sent
// messages; the page writes only Pause, StepRequest and Loop of
// PositionListSettings meanwhile (through SharedField).

#include <string>

#include "velquin/operation/positionlist/EditListCtrl.h"
#include "velquin/page/Page.h"
#include "velquin/page/PageObject.h"

// Posted by the run after each pass: the page counts it. No arguments.
inline constexpr UINT UM_LIST_PASS_DONE = WM_USER + 0x101;

class CPositionListPage : public CPage {
public:
    CPositionListPage();

    // The texts in the current language, then UpdateControls.
    void ApplyLanguage() override;
    // The settings into the controls.
    void UpdateControls();
    // The controls into the settings; Loops 0 becomes 1, StepRequest cleared. While a
    // run goes on, only the options it reads through SharedField.
    void StoreControls() override;
    // LoopCount into its field.
    void ShowLoopCount();
    // Back to idle: Start unchecked and its idle branch.
    void EndRun();
    // Replaces the table by the file's rows; 0 when the file cannot be opened (the
    // table stays), else 1. The loop count starts again either way.
    int ReadPositionListFile(const std::string& path);
    // A list run is going on (or about to): the table must stay as it is.
    [[nodiscard]] bool Running() const;
    // STOP's part: a run that the Start box shows going is asked to end (its Cancel
    // box checked, which the run watches). Whether one was going.
    bool RequestRunCancel();

    unsigned LoopCount = 0;  // passes of the current or last run

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnPageShown() override;
    void OnPageHidden() override;

    void OnInsertRow();
    void OnInsertPosition();
    void OnDeleteRow();
    void OnDeleteAll();
    void OnLoad();
    void OnSave();
    void OnFromItem();
    void OnToItem();
    void OnEndlessLoop();
    void OnClearCount();
    void OnStepModeChanged();
    void OnIoOptions();
    void OnPauseChange();
    void OnStartRun();
    void OnCancelRun();
    void OnStep();
    void OnHalt();
    void OnListKeyDown(NMHDR* header, LRESULT* result);
    void OnListRightClick(NMHDR* header, LRESULT* result);
    void ReadSnapshotArray();
    void WriteSnapshotArray();
    void DoNothing() {}
    LRESULT OnEndRunMessage(WPARAM, LPARAM);
    LRESULT OnPassDone(WPARAM, LPARAM);
    void OnTimer(UINT_PTR id);

    DECLARE_MESSAGE_MAP()

private:
    void StoreLiveOptions();
    void StoreRunSettings();
    // Inserts a row at index (-1: after the selected row, or at the end) with the
    // values in the axis columns, renumbers when asked and selects it.
    void InsertRow(int renumber, int index, double x, double y, double z, double a);
    void RenumberRows();
    void EnableListEditing(int enable);
    void ShowContextMenu(CPoint screenPoint);
    // "> OK <" in the Insert row button for a second (OnTimer ends it).
    void FlashOk();
    void EnableControl(int id, bool enable);
    [[nodiscard]] bool Checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    void SetCheck(int id, int checked) { CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED); }
    void ShowPositionPanel(int show);

    CEditListCtrl m_List;
};

inline constinit PageObject<CPositionListPage> PositionListPageObject;
inline constinit CPositionListPage& PositionListPage = PositionListPageObject.Get();
