/*
 * Edits the names in the global IoNames through a list and one text field. EditIoLabels registers
 * a dialog template built in code and runs the dialog; the list index then leads through NameOf to
 * the character array concerned. Choosing an item loads its name into the field, and each change
 * of the field goes straight into the array, followed by the caller's refresh. The order of the
 * list and the arithmetic in NameOf must therefore agree.
 */
#include "velquin/setup/shared/LabelEditorDlg.h"

#include "velquin/resources/VelquinResources.h"
#include "velquin/settings/IoSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/texts/TextTables.h"
#include "win32/Windows.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int IDD_LABEL_EDITOR = 219;
constexpr int IDC_LABEL_LIST = 1289;
constexpr int IDC_LABEL_TEXT = 1290;
constexpr int IDC_LABEL_LIST_LABEL = 1291;
constexpr int IDC_LABEL_TEXT_LABEL = 1292;
constexpr int kMaxLabel = 23;
constexpr int kOutputCount = 8;
constexpr int kIo1CaptionText = 20;  // IoTexts; 21 the multi-I/O caption, 22 and 23 the labels
constexpr int kOkText = 21;          // ManualMoveTexts

// The table holds one block of kIoTextsCount entries per language, so the language picks the block
// and entry the place in it.
const char* IoText(int entry) { return IoTexts[ProgramSettings.Language * kIoTextsCount + entry]; }

// The list has no CBS_SORT: sorting would put "Digital In 10" before "Digital In 2" and break the
// link between index and name.
win32::DialogTemplate LabelEditorTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    win32::DialogTemplate dialog;
    dialog.id = IDD_LABEL_EDITOR;
    dialog.caption = "Label Editor";
    dialog.style = DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    dialog.cx = 180;
    dialog.cy = 96;
    dialog.items = {
        Item("Static", "Choose label to edit:", IDC_LABEL_LIST_LABEL, kVisible, 8, 8, 164, 8),
        Item("ComboBox", "", IDC_LABEL_LIST, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | kVisible, 8, 18, 164, 120),
        Item("Static", "User defined label text:", IDC_LABEL_TEXT_LABEL, kVisible, 8, 38, 164, 8),
        Item("Edit", "", IDC_LABEL_TEXT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | kVisible, 8, 48, 164, 12),
        Item("Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | kVisible, 62, 72, 56, 14),
    };
    return dialog;
}

}  // namespace

BEGIN_MESSAGE_MAP(CLabelEditorDlg, CDialog)
ON_CBN_SELENDOK(IDC_LABEL_LIST, &CLabelEditorDlg::OnLabelSelected)
ON_EN_CHANGE(IDC_LABEL_TEXT, &CLabelEditorDlg::OnLabelChanged)
END_MESSAGE_MAP()

CLabelEditorDlg::CLabelEditorDlg(IoLabelSet set, std::function<void()> refresh)
    : CDialog(IDD_LABEL_EDITOR, nullptr),
      m_set(set),
      m_refresh(std::move(refresh)),
      m_inputCount(set == IoLabelSet::MultiIoCard ? 12 : 24) {}

void CLabelEditorDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LABEL_LIST, m_LabelList);
    DDX_Text(dx, IDC_LABEL_TEXT, m_LabelText);
    // While the fields are being filled this also limits typing in the edit control to 23
    // characters.
    DDV_MaxChars(dx, m_LabelText, kMaxLabel);
}

BOOL CLabelEditorDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches m_LabelList to its control; the list
    // cannot be filled before that.
    CDialog::OnInitDialog();
    const int language = ProgramSettings.Language;
    // Entry 20 is the I/O1 caption and entry 21 the multi-I/O one.
    SetWindowText(IoText(kIo1CaptionText + (m_set == IoLabelSet::MultiIoCard ? 1 : 0)));
    SetDlgItemText(IDC_LABEL_LIST_LABEL, IoText(22));
    SetDlgItemText(IDC_LABEL_TEXT_LABEL, IoText(23));
    SetDlgItemText(IDOK, ManualMoveTexts[language * kManualMoveTextsCount + kOkText]);
    m_LabelList.ResetContent();
    char item[32];
    for (int i = 0; i < m_inputCount; ++i) {
        std::snprintf(item, sizeof item, "Digital In %d", i);
        m_LabelList.AddString(item);
    }
    for (int j = 0; j < kOutputCount; ++j) {
        std::snprintf(item, sizeof item, "Digital Out %d", j);
        m_LabelList.AddString(item);
    }
    m_LabelList.SetCurSel(0);
    // SetCurSel sends no notification to the dialog, so the first name has to be loaded by hand.
    OnLabelSelected();
    return TRUE;
}

// Item 26 of the I/O1 card is Out[26 - 24], that is Out[2]; for the multi-I/O card item 14 is
// Eout[2]. With nothing selected the index is -1 and the result null, which both callers test.
char* CLabelEditorDlg::NameOf(int item) const {
    const bool multi = m_set == IoLabelSet::MultiIoCard;
    if (item < 0 || item >= m_inputCount + kOutputCount) return nullptr;
    if (item < m_inputCount) return multi ? IoNames.Ein[item] : IoNames.In[item];
    return multi ? IoNames.Eout[item - m_inputCount] : IoNames.Out[item - m_inputCount];
}

void CLabelEditorDlg::OnLabelSelected() {
    const char* name = NameOf(m_LabelList.GetCurSel());
    if (!name) return;
    m_LabelText = CString(name, static_cast<int>(strnlen(name, kMaxLabel)));
    // Setting the text raises EN_CHANGE, so OnLabelChanged runs as well, writes the loaded name
    // back and calls the refresh.
    SetDlgItemText(IDC_LABEL_TEXT, m_LabelText);
}

void CLabelEditorDlg::OnLabelChanged() {
    GetDlgItemText(IDC_LABEL_TEXT, m_LabelText);
    if (m_LabelText.GetLength() > kMaxLabel) m_LabelText = m_LabelText.Left(kMaxLabel);
    char* name = NameOf(m_LabelList.GetCurSel());
    if (!name) return;
    // The size of 24 leaves room for the terminator after 23 characters. Passing the name as an
    // argument to "%s" keeps a percent sign in it from being read as a format.
    std::snprintf(name, kMaxLabel + 1, "%s", static_cast<const char*>(m_LabelText));
    if (m_refresh) m_refresh();
}

void EditIoLabels(IoLabelSet set, std::function<void()> refresh) {
    // The template must be registered before DoModal looks for it under IDD_LABEL_EDITOR.
    win32::RegisterDialogTemplate(LabelEditorTemplate());
    CLabelEditorDlg dialog(set, std::move(refresh));
    dialog.DoModal();
}
