/*
 * Edits one page's I/O options through the shared IoOptionsBuffer. OpenIoOptions sets
 * IoOptionsForList before the dialog runs, because loading, the note and saving all choose by it.
 * OnInitDialog copies the settings into the buffer and shows them, each click on an input choice
 * recomputes which controls are usable, and OnOK reads the controls back and copies the buffer
 * into the same settings. Cancel skips that last copy, and the next opening overwrites the buffer.
 */
#include "velquin/operation/shared/IoOptionsDlg.h"

#include <string>

#include "velquin/controller/ControllerState.h"
#include "velquin/operation/shared/IoOptionsDlgIds.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/texts/TextTables.h"

// OK needs no entry, as CDialog routes IDOK to the virtual OnOK; the Cancel button has its own id
// instead of IDCANCEL and does need one.
BEGIN_MESSAGE_MAP(CIoOptionsDlg, CDialog)
ON_BN_CLICKED(IDC_IO_INPUT_NONE, &CIoOptionsDlg::UpdateInputOptionControls)
ON_BN_CLICKED(IDC_IO_INPUT_KEYBOARD, &CIoOptionsDlg::UpdateInputOptionControls)
ON_BN_CLICKED(IDC_IO_INPUT_HDI_KEY, &CIoOptionsDlg::UpdateInputOptionControls)
ON_BN_CLICKED(IDC_IO_INPUT_AUX, &CIoOptionsDlg::UpdateInputOptionControls)
ON_BN_CLICKED(IDC_IO_CANCEL, &CIoOptionsDlg::OnCancelButton)
END_MESSAGE_MAP()

namespace {

// Ties a drop-down list to the field it edits, so that filling, selecting and reading back run
// over one table.
struct ComboList {
    int id = 0;
    int IoOptionsRecord::*field = nullptr;
    std::initializer_list<const char*> items;
};

// The field stores the position in the list, so HdiKey 2 means "F2". Reordering or inserting items
// would change the meaning of stored settings; new ones belong at the end.
const ComboList kCombos[] = {
    {IDC_IO_KEYBOARD, &IoOptionsRecord::Keyboard, {"Disabled", "SPACE", "CURSOR >"}},
    {IDC_IO_HDI_KEY, &IoOptionsRecord::HdiKey, {"Disabled", "F1", "F2", "F3", "F4"}},
    {IDC_IO_AUX_INPUT, &IoOptionsRecord::AuxIoIn, {"Disabled", "V/R In", "SnapShot2"}},
};

// The firmware from which each choice is offered.
constexpr double kAuxInputVersion = 1.423;
constexpr double kHdiKeyVersion = 1.15;
constexpr double kTriggerOutVersion = 1.263;
constexpr double kShutterOutVersion = 1.17;

// The entry is not checked: it must be below kMeanderTextsCount, or the text comes from another
// language's part of the table.
std::string MeanderText(int entry) { return MeanderTexts[ProgramSettings.Language * kMeanderTextsCount + entry]; }

// The seven fields between a settings record and the working copy.
template <class From, class To>
void CopyIoOptions(const From& from, To& to) {
    // Serves both directions and both settings types, as it relies only on equal member names. An
    // option left out here would not travel between dialog and settings.
    to.OptionInput = from.OptionInput;
    to.OptionOutput = from.OptionOutput;
    to.IoInPol = from.IoInPol;
    to.Edge = from.Edge;
    to.Keyboard = from.Keyboard;
    to.HdiKey = from.HdiKey;
    to.AuxIoIn = from.AuxIoIn;
}

}  // namespace

CIoOptionsDlg::CIoOptionsDlg(CWnd* parent) : CDialog(IDD_IO_OPTIONS, parent) {}

void CIoOptionsDlg::Enable(int id, bool enable) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable ? TRUE : FALSE);
}

BOOL CIoOptionsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_IO_INPUT_NONE, MeanderText(22).c_str());
    SetDlgItemText(IDC_IO_OUTPUT_NONE, MeanderText(22).c_str());
    SetDlgItemText(IDC_IO_EDGE, MeanderText(23).c_str());

    if (IoOptionsForList)
        CopyIoOptions(PositionListSettings, IoOptionsBuffer);
    else
        CopyIoOptions(MeanderSettings, IoOptionsBuffer);
    const IoOptionsRecord& o = IoOptionsBuffer;

    // Codes 1 to 3 pick an input; anything else, 0 included, shows as None. OnOK holds the reverse
    // mapping, and the two must agree.
    const int input = o.OptionInput == 1   ? IDC_IO_INPUT_KEYBOARD
                      : o.OptionInput == 2 ? IDC_IO_INPUT_HDI_KEY
                      : o.OptionInput == 3 ? IDC_IO_INPUT_AUX
                                           : IDC_IO_INPUT_NONE;
    // Set one by one because the ids are not consecutive: the range 1022 to 1308 would also take
    // in the polarity buttons 1028 and 1307.
    for (int id : {IDC_IO_INPUT_NONE, IDC_IO_INPUT_KEYBOARD, IDC_IO_INPUT_HDI_KEY, IDC_IO_INPUT_AUX})
        CheckDlgButton(id, id == input ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(IDC_IO_ACTIVE_LOW, IDC_IO_ACTIVE_HIGH, o.IoInPol == 0 ? IDC_IO_ACTIVE_LOW : IDC_IO_ACTIVE_HIGH);
    CheckDlgButton(IDC_IO_EDGE, o.Edge ? BST_CHECKED : BST_UNCHECKED);
    const int output = o.OptionOutput == 1   ? IDC_IO_OUTPUT_TRIGGER
                       : o.OptionOutput == 2 ? IDC_IO_OUTPUT_SHUTTER
                                             : IDC_IO_OUTPUT_NONE;
    for (int id : {IDC_IO_OUTPUT_NONE, IDC_IO_OUTPUT_TRIGGER, IDC_IO_OUTPUT_SHUTTER})
        CheckDlgButton(id, id == output ? BST_CHECKED : BST_UNCHECKED);

    // The items must be in the list before one can be selected. A stored position outside the list
    // falls back to the first item: 5 in the three-item AUX list selects "Disabled".
    for (const ComboList& combo : kCombos) {
        for (const char* item : combo.items)
            SendDlgItemMessage(combo.id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        const int stored = o.*combo.field;
        const int count = static_cast<int>(combo.items.size());
        SendDlgItemMessage(combo.id, CB_SETCURSEL, stored >= 0 && stored < count ? stored : 0, 0);
    }

    // Type 1 gets neither AUX input, HDI key nor trigger, whatever its firmware. For other types
    // the versions compare as decimal numbers: 1.2 offers the HDI key (1.15) but not the trigger
    // (1.263) or the AUX input (1.423), while 1.3 offers the trigger too.
    const double version = ControllerState.FirmwareVersion;
    if (ControllerState.ControllerType == 1) {
        for (int id : {IDC_IO_INPUT_AUX, IDC_IO_INPUT_HDI_KEY, IDC_IO_OUTPUT_TRIGGER}) Enable(id, false);
    } else {
        Enable(IDC_IO_INPUT_AUX, version >= kAuxInputVersion);
        Enable(IDC_IO_INPUT_HDI_KEY, version >= kHdiKeyVersion);
        Enable(IDC_IO_OUTPUT_TRIGGER, version >= kTriggerOutVersion);
        if (version < kShutterOutVersion) Enable(IDC_IO_OUTPUT_SHUTTER, false);
    }
    // Must follow the checking of the input buttons above, since it decides by which one is
    // checked.
    UpdateInputOptionControls();
    return TRUE;
}

// Hides the note and disables all dependent controls first, then enables what the checked input
// uses, so nothing is left over from the previous choice.
void CIoOptionsDlg::UpdateInputOptionControls() {
    const char* note = IoOptionsForList ? "** Please make sure that the Joystick is enabled"
                                        : "** Meander Option \"Joystick\" must be enabled!";
    if (CWnd* noteWindow = GetDlgItem(IDC_IO_NOTE)) {
        noteWindow->ShowWindow(SW_HIDE);
        noteWindow->SetWindowText(note);
    }
    SetDlgItemText(IDC_IO_INPUT_HDI_KEY, "HDI Key **");
    for (int id :
         {IDC_IO_EDGE, IDC_IO_ACTIVE_LOW, IDC_IO_ACTIVE_HIGH, IDC_IO_KEYBOARD, IDC_IO_HDI_KEY, IDC_IO_AUX_INPUT})
        Enable(id, false);
    if (Checked(IDC_IO_INPUT_NONE)) return;
    if (Checked(IDC_IO_INPUT_KEYBOARD)) Enable(IDC_IO_KEYBOARD, true);
    if (Checked(IDC_IO_INPUT_HDI_KEY)) {
        Enable(IDC_IO_HDI_KEY, true);
        Enable(IDC_IO_EDGE, true);
        // The stars on the caption point to the note. Only the Meander page with EnaJoy set drops
        // both; for the position list the reminder shows whenever the HDI key is chosen.
        const bool joystickSet = !IoOptionsForList && MeanderSettings.EnaJoy;
        if (joystickSet)
            SetDlgItemText(IDC_IO_INPUT_HDI_KEY, "HDI Key");
        else if (CWnd* noteWindow = GetDlgItem(IDC_IO_NOTE))
            noteWindow->ShowWindow(SW_SHOW);
    }
    if (Checked(IDC_IO_INPUT_AUX)) {
        // An AUX input has polarity and edge; the HDI key above uses the edge alone.
        for (int id : {IDC_IO_AUX_INPUT, IDC_IO_ACTIVE_LOW, IDC_IO_ACTIVE_HIGH, IDC_IO_EDGE}) Enable(id, true);
    }
}

// Reads disabled controls too, so the values belonging to an input that is not chosen are kept
// rather than reset.
void CIoOptionsDlg::OnOK() {
    IoOptionsRecord& o = IoOptionsBuffer;
    o.OptionInput = Checked(IDC_IO_INPUT_KEYBOARD)  ? 1
                    : Checked(IDC_IO_INPUT_HDI_KEY) ? 2
                    : Checked(IDC_IO_INPUT_AUX)     ? 3
                                                    : 0;
    // Active High is the fallback when Active Low is not checked.
    o.IoInPol = Checked(IDC_IO_ACTIVE_LOW) ? 0 : 1;
    o.Edge = Checked(IDC_IO_EDGE) ? 1 : 0;
    o.OptionOutput = Checked(IDC_IO_OUTPUT_TRIGGER) ? 1 : Checked(IDC_IO_OUTPUT_SHUTTER) ? 2 : 0;
    for (const ComboList& combo : kCombos)
        o.*combo.field = static_cast<int>(SendDlgItemMessage(combo.id, CB_GETCURSEL, 0, 0));
    if (IoOptionsForList)
        CopyIoOptions(IoOptionsBuffer, PositionListSettings);
    else
        CopyIoOptions(IoOptionsBuffer, MeanderSettings);
    EndDialog(IDOK);
}

void CIoOptionsDlg::OnCancelButton() { EndDialog(IDCANCEL); }

void OpenIoOptions(CWnd& page, int forList) {
    // Must come before DoModal, which runs OnInitDialog. The dialog's result is not needed: OnOK
    // has already written the settings by the time DoModal returns.
    IoOptionsForList = forList;
    CIoOptionsDlg dialog(&page);
    dialog.DoModal();
}
