#pragma once
// The Label Editor: the user's names of an I/O card's digital inputs and outputs
// (IoNames), at most 23 characters each. Every keystroke is written through at once
// (there is no undo: Esc keeps the changes) and the pages showing the names are
// refreshed after each change.

#include "mfc/Afx.h"

#include <functional>

// Whose names are edited: the I/O1 card's 24 inputs and 8 outputs (In, Out) or the
// multi-I/O card's 12 inputs and 8 outputs (Ein, Eout).
enum class IoLabelSet { Io1Card, MultiIoCard };

class CLabelEditorDlg : public CDialog {
public:
    CLabelEditorDlg(IoLabelSet set, std::function<void()> refresh);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnLabelSelected();
    void OnLabelChanged();

    DECLARE_MESSAGE_MAP()

private:
    // The name entry of list item item (inputs first, then outputs).
    char* NameOf(int item) const;

    IoLabelSet m_set;
    std::function<void()> m_refresh;
    int m_inputCount;
    CString m_LabelText;
    CComboBox m_LabelList;
};

// The Label Editor, modal, without a parent window.
void EditIoLabels(IoLabelSet set, std::function<void()> refresh);
