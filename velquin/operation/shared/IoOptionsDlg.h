#pragma once
// CIoOptionsDlg: the I/O Options dialog (template 266), modal on its caller's
// stack. It edits the seven I/O option fields of the Meander or the Position List
// settings (IoOptionsForList says which): which input lets a run in "Attach I/O"
// mode go on (an HDI key or an AUX-I/O input, with polarity and edge) and whether a
// trigger pulse follows each move. OK copies the choice into the caller's record;
// Cancel and closing change nothing.

#include "mfc/Afx.h"

class CIoOptionsDlg : public CDialog {
public:
    explicit CIoOptionsDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancelButton();
    // Which of the input controls are usable, and the note, by the input chosen.
    void UpdateInputOptionControls();

    DECLARE_MESSAGE_MAP()

private:
    [[nodiscard]] bool Checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    void Enable(int id, bool enable);
};

// The caller's part (the box 1184 "I/O Options" of both run pages): the caller has
// stored its controls; this opens the dialog for the Position List (forList 1) or
// the Meander page (0).
void OpenIoOptions(CWnd& page, int forList);
