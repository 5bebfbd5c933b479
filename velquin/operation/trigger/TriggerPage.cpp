/*
 * Runs the trigger page as a view of the shared TriggerSettings record and of ControllerState's
 * TriggerCounter. ApplyLanguage fills the controls from that state and enables what the controller
 * type and firmware allow, and StoreControls reads the controls back. Some handlers also write the
 * record at once, so the mode, the axis and the output mode are current before StoreControls runs.
 * The mode runs in a circle: clicks build a number, the number goes into the edit field, and the
 * field's change handler sets the radios, boxes and pictures from it. Sending always starts with
 * StoreControls, except for the counter and the forced trigger, which have their own exchange.
 */
#include "velquin/operation/trigger/TriggerPage.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/controller/ErrorTexts.h"
#include "velquin/operation/shared/AxisUnits.h"
#include "velquin/operation/shared/ResultButton.h"
#include "velquin/operation/trigger/TriggerModes.h"
#include "velquin/operation/trigger/TriggerPageIds.h"
#include "velquin/page/DialogNumbers.h"
#include "velquin/page/FitComboDropWidth.h"
#include "velquin/page/PageHost.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/settings/TriggerSettings.h"
#include "velquin/settings/TriggerTransfer.h"
#include "velquin/texts/NumberHelpers.h"
#include "velquin/texts/TextTables.h"

#include <iterator>
#include <optional>
#include <string>

// The five bare numbers are the ids of kStartEventIds and must change together with that array.
// The output mode radios use ranges of a single id because ON_CONTROL_RANGE hands the clicked id
// to OnOutputMode, which ON_BN_CLICKED would not do.
BEGIN_MESSAGE_MAP(CTriggerPage, CPage)
ON_WM_MOVE()
ON_CBN_SELENDOK(IDC_TRG_AXIS, &CTriggerPage::OnAxisChosen)
ON_BN_CLICKED(1022, &CTriggerPage::OnModeControl)
ON_BN_CLICKED(1027, &CTriggerPage::OnModeControl)
ON_BN_CLICKED(1308, &CTriggerPage::OnModeControl)
ON_BN_CLICKED(1026, &CTriggerPage::OnModeControl)
ON_BN_CLICKED(1307, &CTriggerPage::OnModeControl)
ON_BN_CLICKED(IDC_TRG_HIGH, &CTriggerPage::OnModeControl)
ON_BN_CLICKED(IDC_TRG_LOW, &CTriggerPage::OnModeControl)
ON_BN_CLICKED(IDC_TRG_POSITIVE, &CTriggerPage::OnModeControl)
ON_BN_CLICKED(IDC_TRG_NEGATIVE, &CTriggerPage::OnModeControl)
ON_EN_CHANGE(IDC_TRG_MODE, &CTriggerPage::OnModeTyped)
ON_BN_CLICKED(IDC_TRG_SET_COUNT, &CTriggerPage::OnSetCount)
ON_BN_CLICKED(IDC_TRG_READ_COUNT, &CTriggerPage::OnReadCount)
ON_BN_CLICKED(IDC_TRG_ON, &CTriggerPage::OnTriggerOn)
ON_BN_CLICKED(IDC_TRG_WRITE, &CTriggerPage::OnWrite)
ON_BN_CLICKED(IDC_TRG_READ, &CTriggerPage::OnRead)
ON_BN_CLICKED(IDC_TRG_STORE, &CTriggerPage::OnStore)
ON_BN_CLICKED(IDC_TRG_FORCE, &CTriggerPage::OnForce)
ON_BN_CLICKED(IDC_TRG_TAKT_PIN, &CTriggerPage::OnTaktPin)
ON_CONTROL_RANGE(BN_CLICKED, IDC_TRG_STANDARD, IDC_TRG_STANDARD, &CTriggerPage::OnOutputMode)
ON_CONTROL_RANGE(BN_CLICKED, IDC_TRG_PRECISE_WIDTH, IDC_TRG_PRECISE_WIDTH, &CTriggerPage::OnOutputMode)
ON_CONTROL_RANGE(BN_CLICKED, IDC_TRG_PRECISE_DELAY, IDC_TRG_PRECISE_DELAY, &CTriggerPage::OnOutputMode)
ON_CONTROL_RANGE(BN_CLICKED, IDC_TRG_PRECISE_FREQ, IDC_TRG_PRECISE_FREQ, &CTriggerPage::OnOutputMode)
ON_BN_CLICKED(IDC_TRG_NO_FUNCTION, &CTriggerPage::DoNothing)
ON_BN_CLICKED(IDC_TRG_ENCODER, &CTriggerPage::DoNothing)
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

// TriggerTexts entries by role.
enum Text : int {
    // Entries that belong to a row of controls are reached as base plus loop index, so their order
    // in the text table must match the id arrays: kStartEvents + 4 is entry 19, the text of the
    // fifth start event radio.
    kAxisItems = 0,  // entries 0..3: X Axis .. A Axis
    kModeLabel = 4,
    kPolarityLabel = 5,
    kDirectionsLabel = 6,
    kInfoGroup = 7,
    kFunctionGroup = 8,
    kParameterGroup = 9,
    kCounterGroup = 10,
    kEnableGroup = 11,
    kOutputGroup = 12,
    kStartEvents = 15,  // entries 15..19, in the radios' order
    kOutputModes = 20,  // entries 20..23, in the radios' order
    kEncoderLabel = 24,
    kAxisLabel = 25,
    kDistanceLabel = 26,
    kSignalLabel = 27,
    kFreqLabel = 28,
    kCompLabel = 29,
    kBWidthLabel = 30,
    kBDelayLabel = 31,
    kBFreqLabel = 32,
    kTriggerOn = 33,
    kForce = 34,
    kUnknownMode = 35,
    kRead = 36,
    kWrite = 37,
    kStore = 38,
};

// Every picture a mode can name has to be listed here, since OnInitDialog loads just these.
// ShowModeInfo looks bitmaps up with operator[], so an id left out would yield a new, empty bitmap
// and a blank picture instead of an error.
constexpr int kPictureIds[] = {IDB_TRG_START_POS,   IDB_TRG_START_BOTH, IDB_TRG_START_NEG,     IDB_TRG_HALF_POS,
                               IDB_TRG_HALF_BOTH,   IDB_TRG_HALF_NEG,   IDB_TRG_PERIODIC_HIGH, IDB_TRG_PERIODIC_LOW,
                               IDB_TRG_FORCED_HIGH, IDB_TRG_FORCED_LOW, IDB_TRG_POSITION,      IDB_TRG_HIGH,
                               IDB_TRG_LOW};
// Bounds both the list's entries and the range of TriggerAxis that ApplyLanguage accepts as a
// selection.
constexpr int kAxisItemCount = 4;
constexpr int kCounterTextLength = 15;
constexpr int kForceTimeoutMs = 150;
constexpr int kFreqDecimals = 3;
constexpr int kNoStrip = 0;
constexpr int kStrip = 1;
// Masks the output mode within TriggerOutput; bits 0 and 1 hold the two pins. A value of 11 is 8 +
// 2 + 1: both pins on and, since 11 & 0x0C is 8, the third output mode.
constexpr int kOutputModeBits = 0x0C;
constexpr int kOutputModeValues[4] = {0, 4, 8, 12};  // bits 2-3 for kOutputModeIds
// Controller types and firmware that lack parts of the output.
constexpr int kShortIdentification = 1;
// These type values are masks for TypeHas, where one shared bit is enough. The bits of
// kNoTaktTypes are all contained in kNoPreciseTypes, so a controller without the TAKT pin is also
// treated as one without the precise modes.
constexpr int kNoPreciseTypes = 0x115001;
constexpr int kNoTaktTypes = 0x11000;
constexpr int kDelayWidthType = 0x100;
// The Read, Write and Store buttons' result timers.
constexpr UINT_PTR kReadTimer = 1;
// Each button has its own timer id, so results that overlap in time end separately and OnTimer can
// tell which caption to restore.
constexpr UINT_PTR kWriteTimer = 2;
constexpr UINT_PTR kStoreTimer = 3;

std::string TriggerText(int entry) { return UiText(TriggerTexts, kTriggerTextsCount, entry); }

// Compares the whole type value, unlike TypeHas, which tests single bits: a type with bit 0 and
// further bits set still counts as full here.
bool FullController() { return ControllerState.ControllerType != kShortIdentification; }
bool FirmwareAtLeast(double version) { return ControllerState.FirmwareVersion >= version; }
bool TypeHas(int bits) { return (ControllerState.ControllerType & bits) != 0; }

// The reference axis 1..4 of a list selection; anything else is X.
int AxisOfSelection(int selection) { return selection >= 1 && selection <= 3 ? selection + 1 : 1; }

}  // namespace

CTriggerPage::CTriggerPage() : CPage(IDD_TRIGGER_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CTriggerPage::DoDataExchange(CDataExchange* dx) {
    CPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_TRG_AXIS, m_Axis);
}

// The bitmaps must be loaded before ApplyLanguage runs, because that call reaches ShowModeInfo
// through OnModeTyped and puts them on the page.
BOOL CTriggerPage::OnInitDialog() {
    CPage::OnInitDialog();
    constexpr std::pair<int, int> kIcons[] = {{IDC_TRG_HIGH, IDI_TRG_HIGH},
                                              {IDC_TRG_LOW, IDI_TRG_LOW},
                                              {IDC_TRG_POSITIVE, IDI_TRG_POSITIVE},
                                              {IDC_TRG_NEGATIVE, IDI_TRG_NEGATIVE}};
    for (const auto& [id, icon] : kIcons)
        SendDlgItemMessage(id, BM_SETIMAGE, IMAGE_ICON,
                           reinterpret_cast<LPARAM>(::LoadIcon(nullptr, MAKEINTRESOURCE(icon))));
    // The bitmaps live in the page object, not in the window. The handle check keeps a second run
    // of OnInitDialog from loading into a CBitmap that already owns one.
    for (int id : kPictureIds)
        if (CBitmap& bitmap = m_Bitmaps[id]; !bitmap.GetSafeHandle()) bitmap.LoadBitmap(id);
    ApplyLanguage();
    return TRUE;
}

// Refills every control from the settings at each show, so changes made to the record while the
// page was hidden appear, and control contents that were not stored before are replaced.
void CTriggerPage::OnPageShown() {
    ApplyLanguage();
    if (CWnd* mode = GetDlgItem(IDC_TRG_MODE)) mode->SetFocus();
}

void CTriggerPage::EnableItem(int id, bool enable) {
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enable ? TRUE : FALSE);
}

// --- Texts and values -------------------------------------------------------------------------

void CTriggerPage::ApplyLanguage() {
    // The page object exists without a window too, and then there are no controls to fill.
    if (!m_hWnd) return;
    const TriggerSettingsRecord& t = TriggerSettings;
    const auto text = [this](int id, int entry) { SetDlgItemText(id, TriggerText(entry).c_str()); };
    text(IDC_TRG_INFO_GROUP, kInfoGroup);
    text(IDC_TRG_POLARITY_LABEL, kPolarityLabel);
    text(IDC_TRG_DIRECTIONS_LABEL, kDirectionsLabel);
    text(IDC_TRG_FUNCTION_GROUP, kFunctionGroup);
    text(IDC_TRG_MODE_LABEL, kModeLabel);

    // OnModeTyped has to run this early: besides the mode it checks the output mode radio that
    // matches TriggerOutput. UpdateOutputModeControls further down reads that radio, and with the
    // standard mode unchecked it would set both Delay+Width values to 0.
    SetDlgItemText(IDC_TRG_MODE, std::to_string(t.TriggerMode).c_str());
    OnModeTyped();

    for (int i = 0; i < static_cast<int>(std::size(kStartEventIds)); ++i) text(kStartEventIds[i], kStartEvents + i);
    // Index 4 is the position-reached event, offered from firmware 1.515 on.
    EnableItem(kStartEventIds[4], FirmwareAtLeast(1.515));

    text(IDC_TRG_OUTPUT_GROUP, kOutputGroup);
    for (int i = 0; i < static_cast<int>(std::size(kOutputModeIds)); ++i) text(kOutputModeIds[i], kOutputModes + i);
    text(IDC_TRG_ENCODER_LABEL, kEncoderLabel);

    // Both pins need a full controller with firmware 1.519 or later; the TAKT pin also needs a
    // type with none of the kNoTaktTypes bits.
    const bool output = FirmwareAtLeast(1.519) && FullController();
    EnableItem(IDC_TRG_OUTPUT_GROUP, output);
    EnableItem(IDC_TRG_OUT_PIN, output);
    EnableItem(IDC_TRG_TAKT_PIN, output && !TypeHas(kNoTaktTypes));
    // The pin boxes are set before UpdateOutputModeControls, which reads the TAKT box again
    // itself.
    CheckDlgButton(IDC_TRG_OUT_PIN, t.TriggerOutput & 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_TRG_TAKT_PIN, t.TriggerOutput & 2 ? BST_CHECKED : BST_UNCHECKED);
    UpdateOutputModeControls(IsDlgButtonChecked(IDC_TRG_TAKT_PIN) == BST_CHECKED);
    for (int i = 0; i < static_cast<int>(std::size(kOutputModeIds)); ++i)
        if ((t.TriggerOutput & kOutputModeBits) == kOutputModeValues[i]) CheckDlgButton(kOutputModeIds[i], BST_CHECKED);

    text(IDC_TRG_PARAMETER_GROUP, kParameterGroup);
    text(IDC_TRG_AXIS_LABEL, kAxisLabel);
    m_Axis.ResetContent();
    for (int i = 0; i < kAxisItemCount; ++i) m_Axis.AddString(TriggerText(kAxisItems + i).c_str());
    FitComboDropWidth(m_Axis, *this);
    CheckDlgButton(IDC_TRG_ENCODER, t.TriggerEncoder ? BST_CHECKED : BST_UNCHECKED);
    // The record counts axes from 1, the list from 0: TriggerAxis 3 selects index 2. A number
    // outside 1..4 leaves the list without a selection, which AxisOfSelection then treats as X.
    // The encoder option, the unit and the distance's decimals below all depend on this selection,
    // so it comes first.
    m_Axis.SetCurSel(t.TriggerAxis >= 1 && t.TriggerAxis <= kAxisItemCount ? t.TriggerAxis - 1 : -1);
    UpdateEncoderOption();

    text(IDC_TRG_DISTANCE_LABEL, kDistanceLabel);
    ShowDistanceUnit();
    // AxisOfSelection returns 1..4 and the table starts at 0, hence the - 1. The axis's unit
    // decides how many decimals the distance gets.
    const int unit = AxisSettingsTable[AxisOfSelection(m_Axis.GetCurSel()) - 1].Dimension;
    SetDoubleText(GetDlgItem(IDC_TRG_DISTANCE), t.TriggerDistance, UnitDecimalsOfCode(unit), kNoStrip);

    text(IDC_TRG_SIGNAL_LABEL, kSignalLabel);
    SetDlgItemText(IDC_TRG_SIGNAL, std::to_string(t.TriggerSignal).c_str());
    // Read from the record after UpdateOutputModeControls, so where Delay+Width is unavailable
    // these fields show 0 rather than stay empty.
    SetDlgItemText(IDC_TRG_DELAY_WIDTH1, std::to_string(t.TriggerDelayWidth1).c_str());
    SetDlgItemText(IDC_TRG_DELAY_WIDTH2, std::to_string(t.TriggerDelayWidth2).c_str());
    text(IDC_TRG_FREQ_LABEL, kFreqLabel);
    SetDoubleText(GetDlgItem(IDC_TRG_FREQ), t.TriggerFreq, kFreqDecimals, kStrip);

    text(IDC_TRG_COMP_LABEL, kCompLabel);
    SetDlgItemText(IDC_TRG_COMP, std::to_string(t.TriggerComp).c_str());
    // Compensation needs a version above 1.5671, so 1.567 is refused and 1.568 accepted.
    const bool compensation = FullController() && ControllerState.FirmwareVersion > 1.5671;
    for (int id : {IDC_TRG_COMP_LABEL, IDC_TRG_COMP, IDC_TRG_COMP_UNIT}) EnableItem(id, compensation);

    // The template starts the precise values disabled; only a controller with them
    // enables them.
    if (!TypeHas(kNoPreciseTypes) && FirmwareAtLeast(1.568))
        for (int id : {IDC_TRG_B_WIDTH, IDC_TRG_B_DELAY, IDC_TRG_B_FREQ, IDC_TRG_B_WIDTH_UNIT, IDC_TRG_B_DELAY_UNIT,
                       IDC_TRG_B_FREQ_UNIT})
            EnableItem(id, true);
    text(IDC_TRG_B_WIDTH_LABEL, kBWidthLabel);
    text(IDC_TRG_B_DELAY_LABEL, kBDelayLabel);
    text(IDC_TRG_B_FREQ_LABEL, kBFreqLabel);
    SetDoubleText(GetDlgItem(IDC_TRG_B_WIDTH), t.TriggerBWidth, kFreqDecimals, kStrip);
    SetDoubleText(GetDlgItem(IDC_TRG_B_DELAY), t.TriggerBDelay, kFreqDecimals, kStrip);
    SetDoubleText(GetDlgItem(IDC_TRG_B_FREQ), t.TriggerBFrequ, kFreqDecimals, kStrip);

    text(IDC_TRG_READ, kRead);
    text(IDC_TRG_WRITE, kWrite);
    text(IDC_TRG_STORE, kStore);
    text(IDC_TRG_ENABLE_GROUP, kEnableGroup);
    text(IDC_TRG_ON, kTriggerOn);
    CheckDlgButton(IDC_TRG_ON, t.Trigger ? BST_CHECKED : BST_UNCHECKED);
    text(IDC_TRG_FORCE, kForce);
    text(IDC_TRG_COUNTER_GROUP, kCounterGroup);
    SetDlgItemText(IDC_TRG_COUNTER, std::to_string(ControllerState.TriggerCounter.load()).c_str());
}

// Copies all values, including those of disabled controls, so a disabled field must hold what the
// record should keep. UpdateOutputModeControls empties the Delay+Width fields for that reason as
// well as the record.
void CTriggerPage::StoreControls() {
    if (!m_hWnd) return;
    TriggerSettingsRecord& t = TriggerSettings;
    const auto integer = [this](int id) { return ParseInteger(GetDlgItemShortText(*this, id)); };
    t.TriggerMode = integer(IDC_TRG_MODE);
    t.TriggerEncoder = IsDlgButtonChecked(IDC_TRG_ENCODER) == BST_CHECKED ? 1 : 0;
    t.TriggerAxis = AxisOfSelection(m_Axis.GetCurSel());
    // Reals take a decimal comma as every number field does.
    t.TriggerDistance = GetDlgItemDouble(*this, IDC_TRG_DISTANCE);
    t.TriggerSignal = integer(IDC_TRG_SIGNAL);
    t.TriggerDelayWidth1 = integer(IDC_TRG_DELAY_WIDTH1);
    t.TriggerDelayWidth2 = integer(IDC_TRG_DELAY_WIDTH2);
    t.TriggerFreq = GetDlgItemDouble(*this, IDC_TRG_FREQ);
    t.TriggerComp = integer(IDC_TRG_COMP);
    // Rebuilds the whole output value from the controls: TRIGGER OUT, TAKT OUT and the precise
    // delay mode give 1 | 2 | 8 = 11. The OR relies on a single output mode being checked; 4 and 8
    // together would read as 12, the fourth mode.
    int output = 0;
    if (IsDlgButtonChecked(IDC_TRG_OUT_PIN) == BST_CHECKED) output |= 1;
    if (IsDlgButtonChecked(IDC_TRG_TAKT_PIN) == BST_CHECKED) output |= 2;
    for (int i = 0; i < static_cast<int>(std::size(kOutputModeIds)); ++i)
        if (IsDlgButtonChecked(kOutputModeIds[i]) == BST_CHECKED) output |= kOutputModeValues[i];
    t.TriggerOutput = output;
    t.TriggerBDelay = GetDlgItemDouble(*this, IDC_TRG_B_DELAY);
    t.TriggerBWidth = GetDlgItemDouble(*this, IDC_TRG_B_WIDTH);
    t.TriggerBFrequ = GetDlgItemDouble(*this, IDC_TRG_B_FREQ);
    ControllerState.TriggerCounter = integer(IDC_TRG_COUNTER);
    t.Trigger = IsDlgButtonChecked(IDC_TRG_ON) == BST_CHECKED ? 1 : 0;
}

// --- The mode ---------------------------------------------------------------------------------

void CTriggerPage::OnModeControl() {
    // Stays empty when no start radio is checked, and BuildTriggerMode then returns no mode. The
    // cast needs kStartEventIds in the order of TriggerStart; OnModeTyped relies on the same order
    // in the other direction.
    std::optional<TriggerStart> start;
    for (int i = 0; i < static_cast<int>(std::size(kStartEventIds)); ++i)
        if (IsDlgButtonChecked(kStartEventIds[i]) == BST_CHECKED) start = static_cast<TriggerStart>(i);
    const std::optional<int> mode = BuildTriggerMode(start, IsDlgButtonChecked(IDC_TRG_HIGH) == BST_CHECKED,
                                                     IsDlgButtonChecked(IDC_TRG_POSITIVE) == BST_CHECKED,
                                                     IsDlgButtonChecked(IDC_TRG_NEGATIVE) == BST_CHECKED);
    // Without a mode, the record and the number field keep the last one.
    if (mode) {
        TriggerSettings.TriggerMode = *mode;
        // Setting the text raises EN_CHANGE, so OnModeTyped runs inside this call and updates the
        // radios, boxes and force button. It does not come back here, since CheckDlgButton sends
        // no click.
        SetDlgItemText(IDC_TRG_MODE, std::to_string(*mode).c_str());
    }
    // The flag is needed because TriggerMode may still hold the previous, known mode, whose
    // pictures would otherwise appear for controls that describe none.
    ShowModeInfo(!mode);
    // Events in time have no direction.
    const bool directions = !(mode && *mode >= 100);
    EnableItem(IDC_TRG_POSITIVE, directions);
    EnableItem(IDC_TRG_NEGATIVE, directions);
}

// Runs on every change of the field, so a half-typed number is stored and looked up as it stands.
// An unknown one leaves all start, polarity and direction controls unchecked.
void CTriggerPage::OnModeTyped() {
    const int mode = ParseInteger(GetDlgItemShortText(*this, IDC_TRG_MODE));
    TriggerSettings.TriggerMode = mode;
    for (int id : kStartEventIds) CheckDlgButton(id, BST_UNCHECKED);
    for (int id : {IDC_TRG_NO_FUNCTION, IDC_TRG_HIGH, IDC_TRG_LOW, IDC_TRG_POSITIVE, IDC_TRG_NEGATIVE})
        CheckDlgButton(id, BST_UNCHECKED);
    // Restores the output mode from the record, not from the radios, which is why OnOutputMode has
    // to write a click into TriggerOutput at once.
    for (int i = 0; i < static_cast<int>(std::size(kOutputModeIds)); ++i)
        CheckDlgButton(kOutputModeIds[i], (TriggerSettings.TriggerOutput & kOutputModeBits) == kOutputModeValues[i]
                                              ? BST_CHECKED
                                              : BST_UNCHECKED);
    const std::optional<TriggerModeInfo> info = FindTriggerMode(mode);
    if (info) {
        CheckDlgButton(info->high ? IDC_TRG_HIGH : IDC_TRG_LOW, BST_CHECKED);
        if (info->positive) CheckDlgButton(IDC_TRG_POSITIVE, BST_CHECKED);
        if (info->negative) CheckDlgButton(IDC_TRG_NEGATIVE, BST_CHECKED);
        CheckDlgButton(kStartEventIds[static_cast<int>(info->start)], BST_CHECKED);
    }
    // Forcing needs a known mode that fires on demand, a full controller and firmware 1.263 or
    // later.
    EnableItem(IDC_TRG_FORCE, info && TriggerModeIsForced(mode) && FullController() && FirmwareAtLeast(1.263));
    ShowModeInfo(false);
}

// A mode counts as known when the table has it and the caller does not overrule that. A known mode
// leaves the force button alone, because enabling it is up to OnModeTyped.
void CTriggerPage::ShowModeInfo(bool unknown) {
    const std::optional<TriggerModeInfo> info = FindTriggerMode(TriggerSettings.TriggerMode);
    const bool known = info && !unknown;
    if (known) {
        // The controls just borrow the handles. m_Bitmaps keeps owning them and must hold them as
        // long as they are shown.
        for (const auto& [id, bitmap] :
             {std::pair{IDC_TRG_MODE_PICTURE, info->picture}, std::pair{IDC_TRG_POLARITY_PICTURE, info->polarity}}) {
            SendDlgItemMessage(id, STM_SETIMAGE, IMAGE_BITMAP,
                               reinterpret_cast<LPARAM>(static_cast<HBITMAP>(m_Bitmaps[bitmap])));
        }
    } else {
        EnableItem(IDC_TRG_FORCE, false);
        SetDlgItemText(IDC_TRG_UNKNOWN, TriggerText(kUnknownMode).c_str());
    }
    for (int id : {IDC_TRG_MODE_PICTURE, IDC_TRG_POLARITY_PICTURE})
        if (CWnd* picture = GetDlgItem(id)) picture->ShowWindow(known ? SW_SHOW : SW_HIDE);
    if (CWnd* text = GetDlgItem(IDC_TRG_UNKNOWN)) text->ShowWindow(known ? SW_HIDE : SW_SHOW);
}

// A move message can arrive while the window is still being set up, so the host and its main
// window are checked before the mode is shown.
void CTriggerPage::OnMove(int x, int y) {
    CPage::OnMove(x, y);
    if (m_hWnd && m_pHost && m_pHost->MainWindow().m_hWnd) ShowModeInfo(false);
}

// --- Output, axis, encoder ----------------------------------------------------------------------

void CTriggerPage::UpdateOutputModeControls(bool enable) {
    // The flag e narrows from step to step, so the order of the blocks matters. With the TAKT pin
    // on, no kNoPreciseTypes bit and no kDelayWidthType bit, firmware 1.55 enables the standard
    // mode alone; 1.57 adds precise width and frequency. Precise delay always needs the
    // kDelayWidthType bit.
    const bool firmware = FirmwareAtLeast(1.534) && !TypeHas(kNoPreciseTypes);
    bool e = enable && IsDlgButtonChecked(IDC_TRG_TAKT_PIN) == BST_CHECKED && firmware;
    EnableItem(IDC_TRG_STANDARD, e);

    const bool w = e && TypeHas(kDelayWidthType) && ControllerState.FirmwareVersion > 1.5779 &&
                   IsDlgButtonChecked(IDC_TRG_STANDARD) == BST_CHECKED;
    for (int id : {IDC_TRG_DELAY_WIDTH1, IDC_TRG_DELAY_WIDTH2, IDC_TRG_DELAY_WIDTH_LABEL, IDC_TRG_DELAY_WIDTH1_UNIT,
                   IDC_TRG_DELAY_WIDTH2_UNIT})
        EnableItem(id, w);
    // Record and fields are cleared together; old numbers left in the fields would return to the
    // record with the next StoreControls.
    if (!w) {
        TriggerSettings.TriggerDelayWidth1 = 0;
        TriggerSettings.TriggerDelayWidth2 = 0;
        SetDlgItemText(IDC_TRG_DELAY_WIDTH1, "");
        SetDlgItemText(IDC_TRG_DELAY_WIDTH2, "");
    }

    if (!TypeHas(kDelayWidthType) && !FirmwareAtLeast(1.568)) e = false;
    EnableItem(IDC_TRG_PRECISE_WIDTH, e);
    EnableItem(IDC_TRG_PRECISE_FREQ, e);
    // A precise value's label is enabled just while its mode is selected. The value fields
    // themselves are enabled in ApplyLanguage.
    EnableItem(IDC_TRG_B_WIDTH_LABEL, e && IsDlgButtonChecked(IDC_TRG_PRECISE_WIDTH) == BST_CHECKED);
    EnableItem(IDC_TRG_B_FREQ_LABEL, e && IsDlgButtonChecked(IDC_TRG_PRECISE_FREQ) == BST_CHECKED);

    if (!TypeHas(kDelayWidthType)) e = false;
    EnableItem(IDC_TRG_PRECISE_DELAY, e);
    EnableItem(IDC_TRG_B_DELAY_LABEL, e && IsDlgButtonChecked(IDC_TRG_PRECISE_DELAY) == BST_CHECKED);
}

// Unchecks the other radios itself and replaces bits 2-3 while keeping the pin bits: from 11, a
// click on the fourth mode gives (11 & ~12) | 12 = 15. The radios are set first because
// UpdateOutputModeControls reads them.
void CTriggerPage::OnOutputMode(UINT id) {
    int value = 0;
    for (int i = 0; i < static_cast<int>(std::size(kOutputModeIds)); ++i) {
        const bool clicked = kOutputModeIds[i] == static_cast<int>(id);
        CheckDlgButton(kOutputModeIds[i], clicked ? BST_CHECKED : BST_UNCHECKED);
        if (clicked) value = kOutputModeValues[i];
    }
    TriggerSettings.TriggerOutput = (TriggerSettings.TriggerOutput & ~kOutputModeBits) | value;
    UpdateOutputModeControls(true);
}

// Changes what is enabled, not the pin's bit in TriggerOutput, which StoreControls sets.
void CTriggerPage::OnTaktPin() { UpdateOutputModeControls(IsDlgButtonChecked(IDC_TRG_TAKT_PIN) == BST_CHECKED); }

void CTriggerPage::UpdateEncoderOption() {
    const bool offered = FirmwareAtLeast(1.534) && FullController();
    EnableItem(IDC_TRG_ENCODER, offered);
    // List index 3 is the A axis, for which the label is disabled.
    EnableItem(IDC_TRG_ENCODER_LABEL, offered && m_Axis.GetCurSel() < 3);
}

void CTriggerPage::ShowDistanceUnit() {
    const int axis = AxisOfSelection(m_Axis.GetCurSel()) - 1;
    SetDlgItemText(IDC_TRG_DISTANCE_UNIT, UnitNameOf(AxisSettingsTable[axis].Dimension).c_str());
}

// Changes the unit's name but does not convert the distance, which keeps its number.
void CTriggerPage::OnAxisChosen() {
    TriggerSettings.TriggerAxis = AxisOfSelection(m_Axis.GetCurSel());
    ShowDistanceUnit();
    UpdateEncoderOption();
}

// --- Enable, force, counter -----------------------------------------------------------------

void CTriggerPage::OnTriggerOn() {
    // The button has already toggled when its click arrives, so this puts the new state into
    // Trigger for the test below.
    StoreControls();
    // Switching on sends the whole set up first (it ends with the state); off only the state.
    if (TriggerSettings.Trigger == 1)
        TellIfNotTaken(SendTriggerSettings(0, nullptr));
    else
        TellIfNotTaken(SendTriggerState());
}

void CTriggerPage::OnForce() {
    // Disabled for the length of both exchanges, so a further click cannot start another forced
    // trigger meanwhile.
    EnableItem(IDC_TRG_FORCE, false);
    static_cast<void>(SendCommand("trigger\r", kForceTimeoutMs));  // the counter read next tells
    OnReadCount();
    EnableItem(IDC_TRG_FORCE, true);
}

void CTriggerPage::OnReadCount() {
    static_cast<void>(ReadTriggerCount());  // a failed read keeps the count shown
    SetDlgItemText(IDC_TRG_COUNTER, std::to_string(ControllerState.TriggerCounter.load()).c_str());
}

void CTriggerPage::OnSetCount() {
    // The typed count goes into ControllerState first, because SendTriggerCount takes no argument.
    ControllerState.TriggerCounter = ParseInteger(GetDlgItemShortText(*this, IDC_TRG_COUNTER, kCounterTextLength));
    TellIfNotTaken(SendTriggerCount());
}

// These have no button of their own to show the result on: a box says it.
void CTriggerPage::TellIfNotTaken(int sent) {
    // Exactly 1 counts as taken; every other result brings up the box.
    if (sent != 1) MessageBox(kWriteErrorText, kWriteErrorCaption, MB_OK | MB_ICONSTOP);
}

// --- Read, Write, Store -----------------------------------------------------------------------

void CTriggerPage::OnRead() { StartResultFlash(*this, IDC_TRG_READ, ReadTriggerSettings() != 0, kReadTimer); }

void CTriggerPage::OnWrite() { SendSettings(0, IDC_TRG_WRITE); }

void CTriggerPage::OnStore() { SendSettings(1, IDC_TRG_STORE); }

// The controls are stored first, since the transfer is given no values, just the save flag. That
// flag is 1 for Store and 0 for Write, and also picks the timer that ends the button's result.
void CTriggerPage::SendSettings(int save, int buttonId) {
    StoreControls();
    const bool ok = SendTriggerSettings(save, nullptr) != 0;
    StartResultFlash(*this, buttonId, ok, save ? kStoreTimer : kWriteTimer);
}

// The values read from the controller reach the controls here, when the Read button's result ends,
// not in OnRead. Ids other than these three go on to CPage, so a timer added there must not reuse
// 1 to 3.
void CTriggerPage::OnTimer(UINT_PTR id) {
    switch (id) {
        case kReadTimer:
            EndResultFlash(*this, IDC_TRG_READ, TriggerText(kRead).c_str(), id);
            ApplyLanguage();
            break;
        case kWriteTimer: EndResultFlash(*this, IDC_TRG_WRITE, TriggerText(kWrite).c_str(), id); break;
        case kStoreTimer: EndResultFlash(*this, IDC_TRG_STORE, TriggerText(kStore).c_str(), id); break;
        default: CPage::OnTimer(id);
    }
}
