/*
 * Lets the user rename the digital inputs and outputs of one of two I/O cards, writing straight
 * into the shared IoNames buffers. OnInitDialog picks the card from the last selected tree slot
 * and fills one list with the inputs followed by the outputs. NameOf turns a list index back into
 * the buffer it stands for, and both handlers go through it: selecting an item loads its name into
 * the edit, and a change in the edit stores the text and refreshes the pages.
 */
#include "velquin/operation/io1/LabelEditorDlg.h"

#include <cstdio>
#include <string>
#include <utility>

#include "velquin/operation/io1/Io1Page.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/settings/IoSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/texts/TextTables.h"

BEGIN_MESSAGE_MAP(CLabelEditorDlg, CDialog)
ON_CBN_SELENDOK(IDC_LABEL_LIST, &CLabelEditorDlg::OnLabelSelected)
ON_EN_CHANGE(IDC_LABEL_TEXT, &CLabelEditorDlg::OnLabelChanged)
END_MESSAGE_MAP()

namespace {

constexpr int kIo1Inputs = 24;
constexpr int kOkText = 21;  // ManualMoveTexts "OK"

// The function-local static is built on first use, so the hook can be installed whatever the order
// of static initialisation.
std::function<void(int)>& CardLabelsHook() {
    static std::function<void(int)> hook;  // UI thread only
    return hook;
}

}  // namespace

void SetIoCardLabelsHook(std::function<void(int multiIo)> hook) { CardLabelsHook() = std::move(hook); }

CLabelEditorDlg::CLabelEditorDlg() : CDialog(IDD_LABEL_EDITOR, nullptr) {}

void CLabelEditorDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LABEL_LIST, m_Labels);
    DDX_Text(dx, IDC_LABEL_TEXT, m_LabelText);
    DDV_MaxChars(dx, m_LabelText, kLabelLength);
}

BOOL CLabelEditorDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const int slot = ProgramSettings.LastDialog;
    // The flag is also the multiIo argument handed to the hook, hence a plain 0 or 1. It is set
    // before the counts and the window texts because they depend on it.
    m_MultiIo = slot == kMultiIoSlot || slot == kMultiIoSetupSlot ? 1 : 0;
    m_InputCount = m_MultiIo ? CIo1Page::kMultiIoInputs : kIo1Inputs;
    m_OutputCount = 8;
    SetWindowText(UiText(IoTexts, kIoTextsCount, m_MultiIo ? 21 : 20));
    SetDlgItemText(IDC_LABEL_LIST_CAPTION, UiText(IoTexts, kIoTextsCount, 22));
    SetDlgItemText(IDC_LABEL_TEXT_CAPTION, UiText(IoTexts, kIoTextsCount, 23));
    SetDlgItemText(IDOK, UiText(ManualMoveTexts, kManualMoveTextsCount, kOkText));

    m_Labels.ResetContent();
    for (int i = 0; i < m_InputCount; ++i) m_Labels.AddString(Format("Digital In %d", i).c_str());
    for (int i = 0; i < m_OutputCount; ++i) m_Labels.AddString(Format("Digital Out %d", i).c_str());
    m_Labels.SetCurSel(0);
    // Setting the selection from code sends no CBN_SELENDOK, so the handler is called by hand to
    // load the first name.
    OnLabelSelected();
    return TRUE;
}

// With 24 inputs, item 26 is output 2. No selection (-1) or an index past the outputs gives
// nullptr, which both callers test.
char* CLabelEditorDlg::NameOf(int item) const {
    if (item < 0 || item >= m_InputCount + m_OutputCount) return nullptr;
    if (item < m_InputCount) return m_MultiIo ? IoNames.Ein[item] : IoNames.In[item];
    const int output = item - m_InputCount;
    return m_MultiIo ? IoNames.Eout[output] : IoNames.Out[output];
}

void CLabelEditorDlg::OnLabelSelected() {
    const char* name = NameOf(m_Labels.GetCurSel());
    m_LabelText = name ? name : "";
    // Setting the text raises EN_CHANGE, so OnLabelChanged runs too. The list already stands on
    // the new item, so the name goes back into its own buffer.
    SetDlgItemText(IDC_LABEL_TEXT, m_LabelText);
}

void CLabelEditorDlg::OnLabelChanged() {
    CString typed;
    GetDlgItemText(IDC_LABEL_TEXT, typed);
    m_LabelText = typed;
    char* name = NameOf(m_Labels.GetCurSel());
    if (!name) return;
    std::string stored(static_cast<const char*>(m_LabelText));
    if (stored.size() > kLabelLength) stored.resize(kLabelLength);
    // Writes up to 23 characters and the terminator, so each IoNames buffer must hold at least 24
    // bytes.
    std::snprintf(name, kLabelLength + 1, "%s", stored.c_str());
    if (const auto& hook = CardLabelsHook()) hook(m_MultiIo);
    Io1Page.ShowIoLabels();
}
