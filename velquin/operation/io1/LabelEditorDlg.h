#pragma once
// CLabelEditorDlg: the Label Editor (template 219): the user's names of the digital
// inputs and outputs of the I/O 1 card (IoNames In, Out) or of the multi-I/O card
// (Ein, Eout), at most 23 characters each. Every keystroke is written through at
// once and the pages that show the names follow, so Esc keeps what was typed.
//
// Modal, without a parent, on the caller's stack: the I/O 1 page and the two I/O
// card set-up pages open it with their "Edit Labels" buttons. It edits the
// multi-I/O card's names while the Multi I/O Port entry or the Multi I/O Port
// Setup page is the selected tree slot.

#include <functional>

#include "mfc/Afx.h"
#include "win32/Resources.h"

inline constexpr int IDD_LABEL_EDITOR = 219;
inline constexpr int IDC_LABEL_LIST = 1289;          // the inputs and outputs (drop-down list)
inline constexpr int IDC_LABEL_TEXT = 1290;          // the name
inline constexpr int IDC_LABEL_LIST_CAPTION = 1291;  // "Choose label to edit:"
inline constexpr int IDC_LABEL_TEXT_CAPTION = 1292;  // "User defined label text:"
inline constexpr int kLabelLength = 23;

win32::DialogTemplate LabelEditorTemplate();
// Registers the dialog's template (the I/O 1 page's resources).
void RegisterLabelEditorTemplate();

// After every change: the I/O card set-up page of the card edited refreshes its
// labels (multiIo 1: the multi-I/O card's). The main window installs it.
void SetIoCardLabelsHook(std::function<void(int multiIo)> hook);

class CLabelEditorDlg : public CDialog {
public:
    CLabelEditorDlg();

    CString m_LabelText;  // the name being edited

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnLabelSelected();
    void OnLabelChanged();

    DECLARE_MESSAGE_MAP()

private:
    // The name of combo item k: inputs first, then outputs.
    [[nodiscard]] char* NameOf(int item) const;

    CComboBox m_Labels;
    int m_InputCount = 24;  // 24 on the I/O 1 card, 12 on the multi-I/O card
    int m_OutputCount = 8;
    int m_MultiIo = 0;
};
