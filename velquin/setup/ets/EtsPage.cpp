// CEtsPage: showing the slot's data and the axis record, the enables, storing.
#include "velquin/setup/ets/EtsPage.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/setup/ets/EtsPageIds.h"
#include "velquin/setup/shared/EtsPageTexts.h"
#include "velquin/page/FitComboDropWidth.h"
#include "velquin/page/PageHost.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/setup/shared/NumberFields.h"
#include "velquin/setup/shared/SetupFields.h"

#include <cstring>

namespace {

// These constants are entry numbers for EtsText.
constexpr int kSnText = 0;
constexpr int kDataContentText = 3;
constexpr int kApplyText = 16;
constexpr int kFirstContentText = 29;  // entries 29..47 by content box
constexpr double kNineDigitSerialFirmware = 1.403;
constexpr std::size_t kSerialLength = 9;
// Upper bound for the text taken from the serial number field, independent of the 9 characters the
// field lets the user type.
constexpr int kSerialReadLength = 15;

// Captions from EtsTexts: control, entry.
constexpr int kCaptions[][2] = {
    {IDC_ETS_SN_LABEL, kSnText}, {kEtsGridLabels[0], 4}, {kEtsGridLabels[1], 5},   {kEtsGridLabels[2], 6},
    {kEtsGridLabels[3], 7},      {IDC_ETS_WRITE, 18},    {IDC_ETS_WRITE_USER, 19}, {IDC_ETS_WRITE_OPTION, 20},
    {IDC_ETS_CLEAR, 21},         {IDC_ETS_SCAN, 22},     {IDC_ETS_OPEN, 23},       {IDC_ETS_SAVE, 24},
};

// Only service mode edits.
constexpr int kServiceControls[] = {IDC_ETS_APPLY, IDC_ETS_WRITE, IDC_ETS_WRITE_USER, IDC_ETS_CLEAR,
                                    IDC_ETS_SCAN,  IDC_ETS_OPEN,  IDC_ETS_SAVE,       IDC_ETS_SN};

constexpr const char* kSwitchListEntries[] = {"Disabled", "PU,NO active low*", "PU,NC active high", "PD,NC active low",
                                              "PD,NO active high"};

constexpr const char* kEncoderTypes[] = {"0 - Analog, or MR with Universal Interface", "1 - TTL/RS422",
                                         "2 - 1Vpp with Universal Interface only"};

// The switch list's entry for a switch: 0 disabled, 1..4 by type and polarity; -1
// for a combination no entry shows.
int SwitchEntry(int active, int type, int polarity) {
    if (!active) return 0;
    if ((type != 0 && type != 1) || (polarity != 0 && polarity != 1)) return -1;
    // Type 1 gives entries 1 and 2, type 0 entries 3 and 4, with polarity choosing within the
    // pair: type 0 with polarity 1 is entry 4, "PD,NO active high".
    return type == 1 ? 1 + polarity : 3 + polarity;
}

// The inverse of SwitchEntry. No selection (-1) leaves all three values alone, and "Disabled"
// clears only the active flag, so type and polarity survive for when the switch is enabled again.
void StoreSwitch(int entry, int& active, int& type, int& polarity) {
    if (entry < 0) return;
    active = entry == 0 ? 0 : 1;
    if (entry == 0) return;
    type = entry <= 2 ? 1 : 0;
    polarity = (entry == 2 || entry == 4) ? 1 : 0;
}

// Boxes 14 and 15 share entry 43, so later boxes use one entry less than their index suggests: box
// 19 shows entry 47.
int ContentTextOf(int index) { return kFirstContentText + (index < 15 ? index : index - 1); }

}  // namespace

CEtsPage::CEtsPage() : CPage(IDD_ETS_PAGE, PollingOnShow::Off, StopOnShow::Leave) {}

void CEtsPage::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ETS_CAL_SWITCH, m_CalList);
    DDX_Control(dx, IDC_ETS_RM_SWITCH, m_RmList);
    DDX_Control(dx, IDC_ETS_ENC_TYPE, m_EncoderList);
    DDX_Control(dx, IDC_ETS_WRITE, m_WriteBox);
    DDX_Control(dx, IDC_ETS_CLEAR, m_ClearBox);
    DDX_Control(dx, IDC_ETS_SCAN, m_ScanBox);
    DDX_Control(dx, IDC_ETS_OPEN, m_OpenBox);
    DDX_Control(dx, IDC_ETS_SAVE, m_SaveBox);
    DDX_Control(dx, IDC_ETS_CAL_PICTURE, m_CalPicture);
    DDX_Control(dx, IDC_ETS_RM_PICTURE, m_RmPicture);
}

BOOL CEtsPage::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches the list members to their controls; they
    // cannot be filled before it.
    CDialog::OnInitDialog();
    m_CurrentAxis = 0;
    // No slot is shown yet. Record() returns null until OnPageShown sets one, which turns the show
    // and store methods into no-ops for the stage data.
    m_Slot = -1;
    for (CComboBox* list : {&m_CalList, &m_RmList}) {
        list->ResetContent();
        for (const char* entry : kSwitchListEntries) list->AddString(entry);
    }
    // The limit holds for typing only; text set by the program can be longer.
    SendDlgItemMessage(IDC_ETS_SN, EM_LIMITTEXT, kSerialLength, 0);
    m_SwitchPictures.Load();
    return TRUE;
}

// The slot whose data the controls show: storing goes there even when SelectedEts
// already names the next page's slot.
int CEtsPage::Slot() const { return m_Slot < 0 ? 0 : m_Slot; }

// Returns the record of the shown slot and axis, or null while no slot is set or the axis is out
// of range. Callers use the null as their sign to do nothing.
EtsStageData* CEtsPage::Record() {
    if (m_Slot < 0 || m_CurrentAxis < 0 || m_CurrentAxis >= kAxisCount) return nullptr;
    return &EtsStageTable[m_Slot][m_CurrentAxis];
}

void CEtsPage::OnPageShown() {
    // Has to come before ApplyLanguage, which returns at once while Record() is null.
    m_Slot = SelectedEtsSlot();
    ApplyLanguage(1);
}

void CEtsPage::ApplyLanguage() {
    // The callback ignores its argument, since ApplyLanguage(int) takes the slot from
    // SelectedEtsSlot() itself. The 0 leaves the title as it is.
    ShowEachThenSelected(ControllerState.SelectedEts, [this](int) { ApplyLanguage(0); });
}

// Switches the page to the selected slot, sets the captions and then reloads the values through
// UpdateControls. It stores nothing, so edits not yet stored are replaced by the record's values.
void CEtsPage::ApplyLanguage(int withTitle) {
    if (!m_hWnd || !Record()) return;
    const int slot = m_Slot = SelectedEtsSlot();
    // Written back so that SelectedEts and m_Slot name the same slot.
    ControllerState.SelectedEts = slot;
    CheckItem(*this, IDC_ETS_WRITE_USER, EtsSettings.WriteUserData != 0);
    const int* use = EtsSettings.Use[slot];
    // One axis with option data is enough to count for the slot.
    const bool optionData = use[0] || use[1] || use[2] || use[3];
    CheckItem(*this, IDC_ETS_WRITE_OPTION, optionData);
    if (withTitle) SetDlgItemText(IDC_ETS_TITLE, EtsTitle(slot).c_str());
    for (const auto& [id, entry] : kCaptions) SetDlgItemText(id, EtsText(entry));
    SetDlgItemText(IDC_ETS_CONTENT_GROUP,
                   Format("%s %s", PageName(kFirstEtsSlot + slot), EtsText(kDataContentText)).c_str());
    // A zero in kEtsContentBoxes marks a content flag without a box; the loops over the boxes skip
    // such entries.
    for (int index = 0; index < kEtsContentCount; ++index)
        if (kEtsContentBoxes[index]) SetDlgItemText(kEtsContentBoxes[index], EtsText(ContentTextOf(index)));
    FitComboDropWidth(m_CalList, *this);
    FitComboDropWidth(m_RmList, *this);
    // The option page sits under the slot's item: open while the slot has option data.
    if (m_pHost) m_pHost->ExpandPageSlot(kFirstEtsSlot + slot, optionData);
    UpdateControls();
}

// Loads the record of the current axis into the controls and overwrites what they hold, so a
// caller that wants to keep edits has to call StoreControls first.
void CEtsPage::UpdateControls() {
    EtsStageData* r = Record();
    if (!m_hWnd || !r) return;
    const EtsSlotInfo& info = EtsSettings.SlotInfo[Slot()];
    for (int axis = 0; axis < kAxisCount; ++axis) CheckItem(*this, kEtsAxisRadios[axis], axis == m_CurrentAxis);
    SetDlgItemText(IDC_ETS_SN, info.StageSN);
    const int* const flags[4] = {info.EtsFix, info.EtsParam, info.EtsCorr, info.EtsOpt};
    for (int row = 0; row < 4; ++row)
        for (int axis = 0; axis < kAxisCount; ++axis) CheckItem(*this, kEtsGrid[row][axis], flags[row][axis] != 0);
    CheckItem(*this, IDC_ETS_TRAYVANCE_DATA, info.EtsParStruct[0] != 0);
    SetDlgItemText(IDC_ETS_APPLY, Format("%s: %c", EtsText(kApplyText), kAxisLetters[m_CurrentAxis]).c_str());
    CheckItem(*this, IDC_ETS_APPLY, r->Apply != 0);
    ShowContentFlags(r->AssignBits);

    ShowNumber(*this, IDC_ETS_PITCH, r->PitchDefault, 4, -1);
    ShowNumber(*this, IDC_ETS_PITCH_TOL, r->PitchTolerance, 4, -1);
    ShowNumber(*this, IDC_ETS_GEAR, r->GearDefault, 4, -1);
    ShowNumber(*this, IDC_ETS_MOTOR_STEPS, r->MotorSteps, 0, -1);
    ShowNumber(*this, IDC_ETS_CURRENT, r->CurDefault, 3, -1);
    ShowNumber(*this, IDC_ETS_MAX_CURRENT, r->CurMax, 3, -1);
    ShowNumber(*this, IDC_ETS_MAX_VEL, r->VelMax, 3, -1);
    ShowNumber(*this, IDC_ETS_MAX_ACCEL, r->AccelMax, 2, -1);
    ShowNumber(*this, IDC_ETS_MOTOR_TABLE, r->MotorTable, 0, -1);
    ShowNumber(*this, IDC_ETS_ENC_PERIOD, r->EncPeriod, 16, 0);
    ShowNumber(*this, IDC_ETS_BACKLASH, r->BackLash, 1, -1);
    ShowNumber(*this, IDC_ETS_ANGLE_CORR, r->AngleCorr, 1, -1);
    ShowNumber(*this, IDC_ETS_AXIS_LEN, r->AxLen, 1, -1);

    ShowSwitch(m_CalList, r->Sw0Active, r->Sw0Type, r->Sw0Polarity);
    ShowSwitch(m_RmList, r->SwEndActive, r->SwEndType, r->SwEndPolarity);
    // The pictures are chosen from the lists, so both selections must be in place.
    ShowSwitchPictures();
    CheckItem(*this, IDC_ETS_SWAP, r->SwDirection != 0);
    CheckItem(*this, IDC_ETS_AXIS_DIR, r->AxisDir != 0);
    CheckItem(*this, IDC_ETS_HDI_DIR, r->HdiDir != 0);
    // Refilling drops the selection, so the type is selected after it.
    FillEncoderList();
    SelectItem(m_EncoderList, r->EncType);
    // Comes last because the enabling depends on the Apply and content boxes set above.
    UpdateEnables();
}

// A combination that no entry shows leaves the list without a selection, so that
// storing keeps the record's own values.
void CEtsPage::ShowSwitch(CComboBox& list, int active, int type, int polarity) {
    SelectItem(list, SwitchEntry(active, type, polarity));
}

void CEtsPage::ShowSwitchPictures() {
    m_SwitchPictures.Show(m_CalPicture, m_CalList);
    m_SwitchPictures.Show(m_RmPicture, m_RmList);
}

void CEtsPage::OnSwitchSelected() { ShowSwitchPictures(); }

void CEtsPage::FillEncoderList() {
    m_EncoderList.ResetContent();
    for (const char* entry : kEncoderTypes) m_EncoderList.AddString(entry);
    FitComboDropWidth(m_EncoderList, *this);
}

void CEtsPage::ShowContentFlags(unsigned bits) {
    for (int index = 0; index < kEtsContentCount; ++index)
        if (kEtsContentBoxes[index]) CheckItem(*this, kEtsContentBoxes[index], (bits & kEtsContentMasks[index]) != 0);
}

// Builds the word from zero out of the boxes alone, so a bit that no box shows does not survive
// storing. Disabled boxes count by their check like the others.
unsigned CEtsPage::StoreContentFlags() const {
    unsigned bits = 0;
    for (int index = 0; index < kEtsContentCount; ++index)
        if (kEtsContentBoxes[index] && IsItemChecked(*this, kEtsContentBoxes[index])) bits |= kEtsContentMasks[index];
    return bits;
}

// Sets the enabling in three stages: service mode for the fixed controls, service mode together
// with Apply for the content boxes, and then OnContentCheck for each value field. The last stage
// reads the state of the boxes, so the stages cannot be swapped.
void CEtsPage::UpdateEnables() {
    if (!m_hWnd || !Record()) return;
    const int slot = Slot();
    // The marks cover all four axes of the slot, read from the stored Apply values and not from
    // the box.
    for (int axis = 0; axis < kAxisCount; ++axis)
        SetDlgItemText(kEtsAppliedMarks[axis], EtsStageTable[slot][axis].Apply ? "----" : "");
    const bool service = ProgramSettings.ServiceMode != 0;
    for (int id : kServiceControls) EnableItem(*this, id, service);
    const bool editing = service && IsItemChecked(*this, IDC_ETS_APPLY);
    for (int index = 0; index < kEtsContentCount; ++index)
        if (kEtsContentBoxes[index]) EnableItem(*this, kEtsContentBoxes[index], editing);
    // A separate loop, as each box must have its enabling before OnContentCheck can narrow it.
    for (int index = 0; index < kEtsContentCount; ++index)
        if (kEtsContentBoxes[index]) OnContentCheck(index);
}

// Lets the value control of one content box follow its check, and keeps the two switch boxes
// alike. Called for a click on a box and for all boxes by UpdateEnables.
void CEtsPage::OnContentCheck(int index) {
    if (index < 0 || index >= kEtsContentCount || !kEtsContentBoxes[index]) return;
    const int box = kEtsContentBoxes[index];
    bool checked = IsItemChecked(*this, box);
    // The angle correction value can be edited for the second axis (index 1) only; the box itself
    // keeps its check.
    if (index == kEtsAngleCorr && m_CurrentAxis != 1) checked = false;
    // The first box stands for the editing state of all. This works because UpdateEnables sets
    // them together and the firmware check below disables only boxes 18 and 19.
    const bool editing = GetDlgItem(kEtsContentBoxes[0])->IsWindowEnabled() != FALSE;
    EnableItem(*this, kEtsContentValues[index], editing && checked);
    // The two switch boxes act as one: the box being handled passes its check and enabling to the
    // other. In the loop of UpdateEnables the lower index comes first, so its state wins if the
    // two differ.
    if (index == kEtsSwitchCal || index == kEtsSwitchRm) {
        const int other = index == kEtsSwitchCal ? kEtsSwitchRm : kEtsSwitchCal;
        EnableItem(*this, kEtsContentValues[other], editing && checked);
        CheckItem(*this, kEtsContentBoxes[other], IsItemChecked(*this, box));
    }
    const double firmware = ControllerState.FirmwareVersion;
    const int type = ControllerState.ControllerType;
    bool tooOld = false;
    // The limit depends on the controller type: firmware 1.5 is new enough for type 0x300 or
    // 0x100000 but too old for the others, which need 1.527.
    if (index == 18) tooOld = firmware < ((type == 0x300 || type == 0x100000) ? 1.4729 : 1.527);
    if (index == 19) tooOld = firmware < 1.535;
    // Runs last to override the enabling above. Only the enabling changes; a check already set
    // stays and is still stored.
    if (tooOld) {
        EnableItem(*this, box, false);
        EnableItem(*this, kEtsContentValues[index], false);
    }
}

void CEtsPage::OnContentBox(UINT id) {
    for (int index = 0; index < kEtsContentCount; ++index)
        if (kEtsContentBoxes[index] == static_cast<int>(id)) OnContentCheck(index);
}

// Writes the controls into the record of the shown slot and axis, the counterpart of
// UpdateControls. It must run while m_Slot and m_CurrentAxis still name the record on display.
void CEtsPage::StoreControls() {
    // Done before the check for a record, so the option data is stored even when this page has no
    // slot yet.
    if (m_pHost) m_pHost->StoreEtsOptions();
    EtsStageData* r = Record();
    if (!m_hWnd || !r) return;
    EtsSettings.WriteUserData = IsItemChecked(*this, IDC_ETS_WRITE_USER) ? 1 : 0;

    CString typed;
    GetDlgItemText(IDC_ETS_SN, typed);
    std::string serial(static_cast<const char*>(typed));
    // Cut first, so the length test below sees the final text. Below firmware 1.403 "123456789"
    // becomes "12345689"; texts of any other length are kept.
    if (serial.size() > static_cast<std::size_t>(kSerialReadLength)) serial.resize(kSerialReadLength);
    // Older firmware keeps 8 digits: a 9-digit number loses its seventh.
    if (ControllerState.FirmwareVersion < kNineDigitSerialFirmware && serial.size() == kSerialLength)
        serial.erase(6, 1);
    char* stored = EtsSettings.SlotInfo[Slot()].StageSN;
    // strncpy adds no terminator when the text fills the room, hence the explicit NUL in the last
    // byte. The size is taken from the array member because stored is only a pointer.
    std::strncpy(stored, serial.c_str(), sizeof EtsSettings.SlotInfo[0].StageSN - 1);
    stored[sizeof EtsSettings.SlotInfo[0].StageSN - 1] = '\0';

    r->Apply = IsItemChecked(*this, IDC_ETS_APPLY) ? 1 : 0;
    r->AssignBits = StoreContentFlags();
    StoreNumber(*this, IDC_ETS_PITCH, r->PitchDefault);
    StoreNumber(*this, IDC_ETS_PITCH_TOL, r->PitchTolerance);
    StoreNumber(*this, IDC_ETS_GEAR, r->GearDefault);
    // Any fraction typed is dropped before the conversion to unsigned.
    r->MotorSteps = static_cast<unsigned>(Truncated(ReadNumber(*this, IDC_ETS_MOTOR_STEPS)));
    StoreNumber(*this, IDC_ETS_CURRENT, r->CurDefault);
    StoreNumber(*this, IDC_ETS_MAX_CURRENT, r->CurMax);
    StoreNumber(*this, IDC_ETS_MAX_VEL, r->VelMax);
    StoreNumber(*this, IDC_ETS_MAX_ACCEL, r->AccelMax);
    r->MotorTable = Truncated(ReadNumber(*this, IDC_ETS_MOTOR_TABLE));
    // GetCurSel gives -1 without a selection, which StoreSwitch takes as keep the old values.
    StoreSwitch(m_CalList.GetCurSel(), r->Sw0Active, r->Sw0Type, r->Sw0Polarity);
    StoreSwitch(m_RmList.GetCurSel(), r->SwEndActive, r->SwEndType, r->SwEndPolarity);
    r->SwDirection = IsItemChecked(*this, IDC_ETS_SWAP) ? 1 : 0;
    r->AxisDir = IsItemChecked(*this, IDC_ETS_AXIS_DIR) ? 1 : 0;
    StoreSelection(m_EncoderList, r->EncType);
    StoreNumber(*this, IDC_ETS_ENC_PERIOD, r->EncPeriod);
    StoreNumber(*this, IDC_ETS_BACKLASH, r->BackLash);
    StoreNumber(*this, IDC_ETS_ANGLE_CORR, r->AngleCorr);
    r->HdiDir = IsItemChecked(*this, IDC_ETS_HDI_DIR) ? 1 : 0;
    StoreNumber(*this, IDC_ETS_AXIS_LEN, r->AxLen);
}

void CEtsPage::OnAxis(UINT id) {
    // The search stops at the last axis without comparing it, so an id that matches none of the
    // earlier radios selects the last one.
    int axis = 0;
    while (axis < kAxisCount - 1 && kEtsAxisRadios[axis] != static_cast<int>(id)) ++axis;
    if (axis == m_CurrentAxis) return;
    // Must come before the change of axis; otherwise the values on display would go into the new
    // axis' record.
    StoreControls();
    m_CurrentAxis = axis;
    UpdateControls();
}

void CEtsPage::OnApply() {
    // Stored at once because UpdateEnables draws the axis marks from the records.
    if (EtsStageData* r = Record()) r->Apply = IsItemChecked(*this, IDC_ETS_APPLY) ? 1 : 0;
    UpdateEnables();
}

// Kept once for all slots and taken over on the click, without waiting for StoreControls.
void CEtsPage::OnWriteUser() { EtsSettings.WriteUserData = IsItemChecked(*this, IDC_ETS_WRITE_USER) ? 1 : 0; }
