/*
 * Edits the settings of one function key, the one in m_key, and stores each change as it is made.
 * FKeyType decides which controls are enabled and which array the value edits show;
 * UpdateKeyControls rebuilds all of that from the key's settings. Writing to an edit raises the
 * same change message as typing, so m_filling is set during such writes and the handlers return at
 * once while it is set. Radios and value edits are dispatched by OnCommand, the other controls by
 * the message map.
 */
#include "velquin/setup/functionkeys/FunctionKeysPage.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/page/PageHost.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/settings/FileNames.h"
#include "velquin/settings/FixedText.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/setup/functionkeys/CommandFile.h"
#include "velquin/setup/functionkeys/CommandListEdit.h"
#include "velquin/setup/functionkeys/FunctionKeysPageIds.h"
#include "velquin/setup/shared/NumberFields.h"
#include "velquin/setup/shared/SetupFields.h"
#include "velquin/texts/NumberHelpers.h"
#include "velquin/texts/TextTables.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "win32/HostNames.h"

namespace {

constexpr int kFirstKey = 2;
constexpr int kLastKey = 12;
constexpr const char* kCommandFileFilter = "Command files (*.fcl) |*.fcl|All files (*.*) |*.*||";

std::string Text(int entry) { return UiText(FunctionKeyTexts, kFunctionKeyTextsCount, entry); }

// Clears a flag when the page has written its controls.
class Filling {
public:
    explicit Filling(bool& flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    // Restores the earlier value instead of clearing the flag, so nested guards work: when
    // OnValueLeft calls UpdateKeyControls, the inner guard ends with the flag still set.
    ~Filling() { m_flag = m_before; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

private:
    bool& m_flag;
    bool m_before;
};

}  // namespace

BEGIN_MESSAGE_MAP(CFunctionKeysPage, CPage)
ON_BN_CLICKED(IDC_FK_USE_NAME, &CFunctionKeysPage::OnUseKeyName)
ON_EN_CHANGE(IDC_FK_NAME, &CFunctionKeysPage::OnKeyNameChange)
ON_EN_CHANGE(IDC_FK_COMMANDS, &CFunctionKeysPage::OnCommandsChange)
ON_CBN_SELENDOK(IDC_FK_JUMP_LIST, &CFunctionKeysPage::OnJumpTargetSelect)
ON_BN_CLICKED(IDC_FK_OPEN, &CFunctionKeysPage::OnOpenCommandFile)
END_MESSAGE_MAP()

CFunctionKeysPage::CFunctionKeysPage() : CPage(IDD_FUNCTION_KEYS_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CFunctionKeysPage::DoDataExchange(CDataExchange* dx) {
    CPage::DoDataExchange(dx);
    // Attaches m_JumpList to its combo box; FillJumpList and OnJumpTargetSelect depend on it.
    DDX_Control(dx, IDC_FK_JUMP_LIST, m_JumpList);
}

BOOL CFunctionKeysPage::OnInitDialog() {
    CPage::OnInitDialog();
    // One less than the array size, which leaves room for the terminating null.
    SendDlgItemMessage(IDC_FK_NAME, EM_LIMITTEXT, sizeof(FunctionKeySettings::FKeyName) - 1);
    ApplyLanguage();
    return TRUE;
}

void CFunctionKeysPage::ApplyLanguage() {
    // The shared selection is read once, so the page stays with one key until the next call. The
    // clamp turns 0 into 2 and 15 into 12.
    m_key = std::clamp(ControllerState.SelectedFKey.load(), kFirstKey, kLastKey);
    const int language = std::clamp(ProgramSettings.Language, 0, kLanguageCount - 1);
    // PageNames holds one block of kPageNamesCount names per language. Key 2 picks the name at
    // kFirstFunctionKeySlot within the block, key 12 the one ten places later.
    const std::string caption =
        Text(0) + " " + PageNames[language * kPageNamesCount + kFirstFunctionKeySlot - kFirstKey + m_key];
    SetDlgItemText(IDC_FK_CAPTION, caption.c_str());
    SetDlgItemText(IDC_FK_FUNCTION_GROUP, Text(8).c_str());
    // Type n has text n + 1. The same texts title the groups below: 5 for the commands of type 4,
    // 6 for the file of type 5 and 7 for the jump of type 6.
    for (int type = 0; type < 7; ++type) SetDlgItemText(kFunctionKeyTypeRadios[type], Text(1 + type).c_str());
    SetDlgItemText(IDC_FK_VALUE_GROUP, "");
    SetDlgItemText(IDC_FK_NAME_GROUP, Text(9).c_str());
    SetDlgItemText(IDC_FK_USE_NAME, Text(10).c_str());
    SetDlgItemText(IDC_FK_COMMANDS_GROUP, Text(5).c_str());
    SetDlgItemText(IDC_FK_JUMP_GROUP, Text(7).c_str());
    SetDlgItemText(IDC_FK_FILE_GROUP, Text(6).c_str());
    SetDlgItemText(IDC_FK_OPEN, Text(11).c_str());
    // The entries come from the host's tree, so without a host or a connection the list is left as
    // it is.
    if (ControllerState.Connected && m_pHost) FillJumpList();
    UpdateKeyControls();
}

void CFunctionKeysPage::FillJumpList() {
    m_JumpList.ResetContent();
    for (int slot = 0; slot < kTreeSlotCount; ++slot) {
        const std::string text = m_pHost->TreeSlotText(slot);
        // A slot without text still gets an entry, so that the list has one per tree slot and
        // DialogCall can serve as both slot number and list index.
        m_JumpList.AddString(text.empty() ? "-" : text.c_str());
    }
    FunctionKeySettings& key = Key();
    // An index outside the tree is reset to slot 0 in the settings too, not just in the list.
    if (key.DialogCall < 0 || key.DialogCall >= kTreeSlotCount) key.DialogCall = 0;
    m_JumpList.SetCurSel(key.DialogCall);
}

void CFunctionKeysPage::EnableValueEdits(bool enable) {
    for (int id : kFunctionKeyValueEdits) EnableItem(*this, id, enable);
}

// Serves the two speed types, whose values share the unit mm/s on all axes. Type 3 is filled
// separately because its unit and decimals differ by axis.
void CFunctionKeysPage::ShowValues(int typeText, const double (&values)[kAxisCount]) {
    SetDlgItemText(IDC_FK_VALUE_GROUP, Text(typeText).c_str());
    for (int axis = 0; axis < kAxisCount; ++axis) {
        ShowNumber(*this, kFunctionKeyValueEdits[axis], values[axis], 1, 1);
        SetDlgItemText(kFunctionKeyUnitLabels[axis], "mm/s");
    }
    EnableValueEdits(true);
}

void CFunctionKeysPage::UpdateKeyControls() {
    // Must stand before the first write: without it, the "0" put into the edits below would reach
    // OnValueChange and replace the key's stored values.
    const Filling filling(m_filling);
    for (int id : kFunctionKeyTypeRadios) CheckDlgButton(id, BST_UNCHECKED);
    EnableValueEdits(false);
    // First everything is blanked and disabled, then the switch enables what the type uses, so
    // nothing is left over from the type shown before.
    for (int id : kFunctionKeyValueEdits) SetDlgItemText(id, "0");
    EnableItem(*this, IDC_FK_OPEN, false);
    EnableItem(*this, IDC_FK_JUMP_LIST, false);
    EnableItem(*this, IDC_FK_COMMANDS, false);
    for (int id : kFunctionKeyUnitLabels) SetDlgItemText(id, "");

    FunctionKeySettings& key = Key();
    switch (key.FKeyType) {
        case 1: ShowValues(2, key.Vel); break;
        case 2: ShowValues(3, key.KeyJSVel); break;
        case 3:
            SetDlgItemText(IDC_FK_VALUE_GROUP, Text(4).c_str());
            for (int axis = 0; axis < kAxisCount; ++axis) {
                // Unit and decimals follow the axis's own Dimension setting, so neighbouring
                // fields can differ in both.
                const int unit = AxisSettingsTable[axis].Dimension;
                const int decimals = UnitDecimalsOf(unit);
                ShowNumber(*this, kFunctionKeyValueEdits[axis], key.KeyJSVec[axis], decimals, decimals);
                SetDlgItemText(kFunctionKeyUnitLabels[axis], UnitName(unit).c_str());
            }
            EnableValueEdits(true);
            break;
        case 4: EnableItem(*this, IDC_FK_COMMANDS, true); break;
        case 5: EnableItem(*this, IDC_FK_OPEN, true); break;
        case 6: EnableItem(*this, IDC_FK_JUMP_LIST, true); break;
        // Covers type 0 and also any unknown number, which is set to 0 in the key. This keeps the
        // radio index after the switch within the seven entries.
        default: key.FKeyType = 0; break;
    }
    CheckDlgButton(kFunctionKeyTypeRadios[key.FKeyType], BST_CHECKED);

    SetDlgItemText(IDC_FK_NAME, key.FKeyName);
    CheckDlgButton(IDC_FK_USE_NAME, key.ShowFKeyName ? BST_CHECKED : BST_UNCHECKED);
    // The name can be edited only while the key shows it; the stored text is displayed either way.
    EnableItem(*this, IDC_FK_NAME, key.ShowFKeyName != 0);
    SetDlgItemText(IDC_FK_COMMANDS, key.FKeyCommands);
    SetDlgItemText(IDC_FK_FILE_PATH, key.FKeyFileName);
}

// Finds radios and value edits by their position in the id tables, which is directly the type or
// the axis. The message is then passed on to the base class in every case, which lets the message
// map handle the remaining controls.
BOOL CFunctionKeysPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    const auto radio = std::find(std::begin(kFunctionKeyTypeRadios), std::end(kFunctionKeyTypeRadios), id);
    if (code == BN_CLICKED && radio != std::end(kFunctionKeyTypeRadios))
        OnActionRadio(static_cast<int>(radio - std::begin(kFunctionKeyTypeRadios)));
    const auto edit = std::find(std::begin(kFunctionKeyValueEdits), std::end(kFunctionKeyValueEdits), id);
    if (code == EN_CHANGE && edit != std::end(kFunctionKeyValueEdits))
        OnValueChange(static_cast<int>(edit - std::begin(kFunctionKeyValueEdits)));
    if (code == EN_KILLFOCUS && edit != std::end(kFunctionKeyValueEdits))
        OnValueLeft(static_cast<int>(edit - std::begin(kFunctionKeyValueEdits)));
    return CPage::OnCommand(wParam, lParam);
}

// Changes the type alone. Each value type has its own array, so going from type 1 to type 2 and
// back shows the old Vel values again.
void CFunctionKeysPage::OnActionRadio(int type) {
    if (m_filling) return;
    Key().FKeyType = type;
    UpdateKeyControls();
}

void CFunctionKeysPage::OnValueChange(int axis) {
    if (m_filling) return;
    const std::string text = ItemText(*this, kFunctionKeyValueEdits[axis]);
    // The key keeps its last readable value while the text is empty or incomplete.
    if (text.empty() || !IsNumberText(text)) return;  // a typo is no speed of 0
    const double value = ParseNumber(text);
    FunctionKeySettings& key = Key();
    switch (key.FKeyType) {
        case 1: key.Vel[axis] = value; break;
        case 2: key.KeyJSVel[axis] = value; break;
        case 3: key.KeyJSVec[axis] = value; break;
        default: break;
    }
}

// Checks the field when the focus leaves it, because OnValueChange silently ignores unreadable
// text while typing. If the check fails, the stored values are shown again.
void CFunctionKeysPage::OnValueLeft(int axis) {
    if (m_filling) return;
    // The box takes the focus from the edit again: no second refusal meanwhile.
    const Filling refusing(m_filling);
    // The group caption names the value in the message: trailing dots and blanks are cut, so
    // "Speed ..." becomes "Speed", and the axis letter is added.
    std::string action = ItemText(*this, IDC_FK_VALUE_GROUP, 63);
    while (!action.empty() && (action.back() == '.' || action.back() == ' ')) action.pop_back();
    if (!FieldHoldsNumber(*this, kFunctionKeyValueEdits[axis], action + " " + kAxisLetters[axis]))
        UpdateKeyControls();  // the value the key keeps
}

void CFunctionKeysPage::OnUseKeyName() {
    Key().ShowFKeyName = IsItemChecked(*this, IDC_FK_USE_NAME) ? 1 : 0;
    if (m_pHost) m_pHost->SetTreeLabels();
    // Has to run before the focus moves: it enables the name edit when the box is checked, and a
    // disabled edit cannot take the focus.
    UpdateKeyControls();
    GotoDlgCtrl(GetDlgItem(IDC_FK_NAME));
    SendDlgItemMessage(IDC_FK_NAME, EM_SETSEL, 0, -1);
}

void CFunctionKeysPage::OnKeyNameChange() {
    if (m_filling) return;
    FunctionKeySettings& key = Key();
    SetText(key.FKeyName, ItemText(*this, IDC_FK_NAME, sizeof key.FKeyName - 1));
    // The tree needs new labels only while this key shows its own name.
    if (key.ShowFKeyName && m_pHost) m_pHost->SetTreeLabels();
}

void CFunctionKeysPage::OnCommandsChange() {
    if (m_filling) return;
    DWORD start = 0;
    DWORD end = 0;
    // The selection is read before the text is replaced, since SetDlgItemText loses the caret
    // position. FilterCommandList then adjusts it to the removed characters.
    SendDlgItemMessage(IDC_FK_COMMANDS, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    CommandListEdit edit{ItemText(*this, IDC_FK_COMMANDS, 1024), static_cast<int>(start), static_cast<int>(end)};
    const bool changed = FilterCommandList(edit);
    FunctionKeySettings& key = Key();
    // Stored on every change, filtered or not. Typing the comma in "1,5" stores "1.5", and only
    // such a correction goes on to rewrite the edit.
    SetText(key.FKeyCommands, edit.text);
    if (!changed) return;
    // Rewriting the edit raises another change message, which would otherwise enter this handler
    // again.
    const Filling filling(m_filling);
    SetDlgItemText(IDC_FK_COMMANDS, key.FKeyCommands);
    SendDlgItemMessage(IDC_FK_COMMANDS, EM_SETSEL, edit.start, edit.end);
    SendDlgItemMessage(IDC_FK_COMMANDS, EM_SCROLLCARET, 0, 0);
}

void CFunctionKeysPage::OnJumpTargetSelect() { StoreSelection(m_JumpList, Key().DialogCall); }

void CFunctionKeysPage::OnOpenCommandFile() {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kCommandFileFilter, this);
    dialog.m_ofn.lpstrTitle = "Open Command List: ";
    // Cancelling keeps the file the key already has.
    if (dialog.DoModal() != IDOK) return;
    const std::string path = WithDefaultExtension(static_cast<const char*>(dialog.GetPathName()), ".fcl");
    FunctionKeySettings& key = Key();
    // Only a file that can be read is taken; running a missing one would do nothing,
    // and one far too large is said now, not only when its key is pressed.
    std::error_code error;
    // On failure file_size returns the largest possible number and sets error, so a missing file
    // would count as too large without the test of error. That test must come second, after the
    // call has set it.
    const bool tooLarge =
        std::filesystem::file_size(win32::NativeHostPath(path), error) > kMaxCommandFileBytes && !error;
    if (tooLarge)
        MessageBox(
            (path + "\n\nThe file is " + TooLargeText(kMaxCommandFileBytes, "a command file") + ": it was not taken.")
                .c_str(),
            "ERROR", MB_OK | MB_ICONERROR);
    // A file that is too large or cannot be opened leaves the key with an empty path; the earlier
    // path is not kept.
    SetText(key.FKeyFileName, std::ifstream(win32::NativeHostPath(path)) && !tooLarge ? path : std::string());
    UpdateKeyControls();
}
