#include "velquin/operation/manualmove/ManualMovePage.h"

#include "velquin/controller/BusyScope.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/page/MoveErrorBox.h"
#include "velquin/page/PageHost.h"
#include "velquin/texts/NumberHelpers.h"
#include "velquin/texts/TextTables.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"

#include <cmath>
#include <string>

BEGIN_MESSAGE_MAP(CManualMovePage, CPage)
ON_MESSAGE(UM_SWITCH_STATE, &CManualMovePage::OnSwitchState)
ON_CONTROL_RANGE(BN_CLICKED, 1056, 1059, &CManualMovePage::OnAxisCheck)
ON_BN_CLICKED(IDC_MM_ABSOLUTE, &CManualMovePage::OnAbsolute)
ON_BN_CLICKED(IDC_MM_RELATIVE, &CManualMovePage::OnRelative)
ON_BN_CLICKED(IDC_MM_CENTER, &CManualMovePage::MoveCenter)
ON_BN_CLICKED(IDC_MM_HOME, &CManualMovePage::MoveHome)
ON_BN_CLICKED(IDC_MM_SET_POS, &CManualMovePage::OnSetPos)
ON_BN_CLICKED(IDC_MM_SET_ZERO, &CManualMovePage::OnSetZero)
ON_BN_CLICKED(IDC_MM_SET_AS_HOME, &CManualMovePage::SetAsHome)
ON_BN_CLICKED(IDC_MM_EDIT_HOME, &CManualMovePage::OnEditHome)
ON_BN_CLICKED(IDC_MM_CAL_RM_SEQUENCE, &CManualMovePage::OnCalRmSequence)
ON_BN_CLICKED(IDC_MM_CONTINUOUS, &CManualMovePage::OnJoystickModeRadio)
ON_BN_CLICKED(IDC_MM_STEPS, &CManualMovePage::OnJoystickModeRadio)
ON_CONTROL_RANGE(EN_CHANGE, 1029, 1032, &CManualMovePage::OnJoystickEditChange)
ON_BN_CLICKED(IDC_MM_KEYS, &CManualMovePage::OnKeyCheck)
ON_BN_CLICKED(IDC_MM_CAL, &CManualMovePage::StartCalibrate)
ON_BN_CLICKED(IDC_MM_RM, &CManualMovePage::StartRangeMeasure)
ON_BN_CLICKED(IDC_MM_MEASURE_PITCH, &CManualMovePage::MeasurePitch)
ON_MESSAGE(kManualMoveRefreshPages, &CManualMovePage::OnRefreshPages)
END_MESSAGE_MAP()

namespace {

constexpr int kDegreeUnit = 3;
constexpr int kBlankImage = 163;
constexpr UINT kCalLearnKey = 0x43;  // 'C'
constexpr int kTargetTextLength = 32;

// The texts of ManualMoveTexts entries 0..14, in entry order.
constexpr int kTextIds[] = {IDC_MM_POSITIONING_GROUP,
                            IDC_MM_ACTIVE_GROUP,
                            IDC_MM_MOVE_GROUP,
                            IDC_MM_ABSOLUTE,
                            IDC_MM_RELATIVE,
                            IDC_MM_CENTER,
                            IDC_MM_HOME,
                            IDC_MM_CAL,
                            IDC_MM_RM,
                            IDC_MM_MEASURE_PITCH,
                            IDC_MM_CAL_RM_SEQUENCE,
                            IDC_MM_SET_GROUP,
                            IDC_MM_SET_AS_HOME,
                            IDC_MM_SET_POS,
                            IDC_MM_SET_ZERO};

struct ArrowImages {
    int id;
    int normal;
    int disabled;
};
constexpr ArrowImages kArrows[] = {
    {IDC_MM_ARROW_UP, 142, 327},           {IDC_MM_ARROW_UP_RIGHT, 140, 329},
    {IDC_MM_ARROW_RIGHT, 143, 326},        {IDC_MM_ARROW_DOWN_RIGHT, 145, 324},
    {IDC_MM_ARROW_DOWN, 139, 322},         {IDC_MM_ARROW_DOWN_LEFT, 146, 323},
    {IDC_MM_ARROW_LEFT, 144, 325},         {IDC_MM_ARROW_UP_LEFT, 141, 328},
    {IDC_MM_ARROW_Z_UP, 142, kBlankImage}, {IDC_MM_ARROW_Z_DOWN, 139, kBlankImage},
    {IDC_MM_ARROW_A_UP, 142, kBlankImage}, {IDC_MM_ARROW_A_DOWN, 139, kBlankImage},
};

// The two arrows that move each axis alone.
constexpr int kAxisArrows[4][2] = {{IDC_MM_ARROW_RIGHT, IDC_MM_ARROW_LEFT},
                                   {IDC_MM_ARROW_UP, IDC_MM_ARROW_DOWN},
                                   {IDC_MM_ARROW_Z_UP, IDC_MM_ARROW_Z_DOWN},
                                   {IDC_MM_ARROW_A_UP, IDC_MM_ARROW_A_DOWN}};
constexpr int kDiagonalArrows[] = {IDC_MM_ARROW_UP_RIGHT, IDC_MM_ARROW_DOWN_RIGHT, IDC_MM_ARROW_DOWN_LEFT,
                                   IDC_MM_ARROW_UP_LEFT};

struct MarkImage {
    int id;
    int bitmap;
};
constexpr MarkImage kMarks[] = {
    {IDC_MM_MARK_X_LEFT, 158}, {IDC_MM_MARK_X_RIGHT, 158},  {IDC_MM_MARK_Y_BOTTOM, 162}, {IDC_MM_MARK_Y_TOP, 162},
    {IDC_MM_MARK_Z_TOP, 164},  {IDC_MM_MARK_Z_BOTTOM, 164}, {IDC_MM_MARK_A_TOP, 164},    {IDC_MM_MARK_A_BOTTOM, 164},
};

// Which switch bit shows which mark: bits 0..3 the lower, 8..11 the upper switch of X..A.
struct SwitchMark {
    int bit;
    int id;
};
constexpr SwitchMark kSwitchMarks[] = {
    {0, IDC_MM_MARK_X_LEFT},   {8, IDC_MM_MARK_X_RIGHT}, {1, IDC_MM_MARK_Y_BOTTOM}, {9, IDC_MM_MARK_Y_TOP},
    {2, IDC_MM_MARK_Z_BOTTOM}, {10, IDC_MM_MARK_Z_TOP},  {3, IDC_MM_MARK_A_BOTTOM}, {11, IDC_MM_MARK_A_TOP},
};

// The axis count MoveEx takes for a mask, 0 when the mask needs single-axis calls.
int CombinedMoveAxisCount(int mask) {
    switch (mask) {
        case 0x3: return 2;
        case 0x7: return 3;
        case 0xF: return 4;
        default: return 0;
    }
}

// The display unit's name; empty for a unit code outside the table (a hand-edited file).
std::string UnitName(int unitCode) {
    if (unitCode < 0 || unitCode >= kUnitNamesCount) return {};
    return UnitNames[ProgramSettings.Language * kUnitNamesCount + unitCode];
}

int UnitDecimals(int unitCode) {
    if (unitCode < 0 || unitCode >= kUnitCodeCount) return 0;
    return ControllerState.UnitDecimals[unitCode];
}

std::string ManualMoveText(int entry) {
    return ManualMoveTexts[ProgramSettings.Language * kManualMoveTextsCount + entry];
}

bool AxisExists(int axis) { return ControllerState.AxisCount > axis; }

}  // namespace

CManualMovePage::CManualMovePage() : CPage(IDD_MANUAL_MOVE_PAGE, PollingOnShow::ManualMove, StopOnShow::Enable) {
    ReportsAs(WindowRole::ManualMove);
}

// --- Page interface ------------------------------------------------------------------------

BOOL CManualMovePage::OnInitDialog() {
    CPage::OnInitDialog();
    for (const ArrowImages& arrow : kArrows) {
        for (int id : {arrow.normal, arrow.disabled}) {
            CBitmap& bitmap = m_Bitmaps[id];
            if (!bitmap.GetSafeHandle()) bitmap.LoadBitmap(id);
        }
    }
    for (const MarkImage& mark : kMarks) {
        CBitmap& bitmap = m_Bitmaps[mark.bitmap];
        if (!bitmap.GetSafeHandle()) bitmap.LoadBitmap(mark.bitmap);
        SetPictureImage(mark.id, mark.bitmap);
    }
    m_LastSwitchBits = -1;
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const int decimals = UnitDecimals(AxisSettingsTable[axis].Dimension);
        SetDlgItemText(kTargetIds[axis], FormatNumber(0.0, decimals, decimals).c_str());
    }
    ApplyLanguage();
    return TRUE;
}

void CManualMovePage::ApplyLanguage() {
    if (!m_hWnd) return;
    for (int entry = 0; entry < static_cast<int>(std::size(kTextIds)); ++entry)
        SetDlgItemText(kTextIds[entry], ManualMoveText(entry).c_str());

    for (int axis = 0; axis < kAxisCount; ++axis) {
        const bool present = AxisExists(axis) && AxisSettingsTable[axis].Active > 0;
        const std::string letter(1, kAxisLetters[axis]);
        SetDlgItemText(kAxisCheckIds[axis], present ? letter.c_str() : "--");
        // X always shows its unit; the others only when the axis exists.
        const bool showUnit = axis == 0 || AxisExists(axis);
        SetDlgItemText(kUnitLabelIds[axis], showUnit ? UnitName(AxisSettingsTable[axis].Dimension).c_str() : "");
    }
    SetDlgItemText(IDC_MM_CONTINUOUS, ManualMoveText(17).c_str());
    SetDlgItemText(IDC_MM_STEPS, ManualMoveText(18).c_str());

    // The cursor joystick: nothing held, the key box, the caption and the mode.
    m_PressedArrow = 0;
    CheckDlgButton(IDC_MM_KEYS, ManualMoveSettings.CurJoyKeys ? BST_CHECKED : BST_UNCHECKED);
    UpdateJoystickCaption();
    const bool shortIdentification = ControllerState.ControllerType == 1;
    if (CWnd* continuous = GetDlgItem(IDC_MM_CONTINUOUS)) continuous->EnableWindow(shortIdentification ? FALSE : TRUE);
    const bool continuousMode = ManualMoveSettings.CurJoyType == 0 && !shortIdentification;
    CheckDlgButton(IDC_MM_CONTINUOUS, continuousMode ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MM_STEPS, continuousMode ? BST_UNCHECKED : BST_CHECKED);
    OnJoystickModeRadio();

    for (int axis = 0; axis < kAxisCount; ++axis)
        CheckDlgButton(kAxisCheckIds[axis], ManualMoveSettings.Ena[axis] ? BST_CHECKED : BST_UNCHECKED);
    ShowCursorJoystickValues();
    if (CWnd* calLearn = GetDlgItem(IDC_MM_CAL_LEARN)) calLearn->ShowWindow(SW_HIDE);
}

void CManualMovePage::OnPageShown() {
    if (m_pHost)
        if (CWnd* joystick = m_pHost->MainWindow().GetDlgItem(IDC_JOYSTICK)) joystick->ShowWindow(SW_SHOW);
    HideLimitMarks();
    m_LastSwitchBits = -1;
    ApplyLanguage();
    if (m_pHost) m_pHost->ShowPositionPanel(1);
    EndCalRm(0);
    if (CWnd* up = GetDlgItem(IDC_MM_ARROW_UP)) up->SetFocus();
    ControllerState.Busy = 0;
    ControllerState.LastAxisState = kForceStateReport;
    ControllerState.LastLimitState = kForceStateReport;
}

void CManualMovePage::OnPageHidden() {
    if (CControllerLink* link = Link.load()) {
        // Axes that may still move while the page goes must not do so unnoticed.
        if (const int result = link->StopAxes(); result != 0 && ControllerState.Connected)
            ShowMoveError(m_hWnd, result);
        // The status poll asks again when it needs the reports.
        static_cast<void>(link->SetAutoStatus(1));
    }
    if (m_pHost)
        if (CWnd* joystick = m_pHost->MainWindow().GetDlgItem(IDC_JOYSTICK)) joystick->ShowWindow(SW_HIDE);
}

BOOL CManualMovePage::PreTranslateMessage(MSG* msg) {
    const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    // 'C' opens Cal Learn unless the cursor keys drive the pad; the key goes on.
    if (keyDown && msg->wParam == kCalLearnKey && (ManualMoveSettings.CurJoyKeys == 0 || m_PressedArrow != 0))
        PostMessage(UM_OPEN_CAL_LEARN, 0, 0);
    return CPage::PreTranslateMessage(msg);
}

// --- Shared with other parts ----------------------------------------------------------------

int CManualMovePage::GetCheckedAxes(double* targets) {
    if (targets) {
        for (int axis = 0; axis < kAxisCount; ++axis) {
            char text[kTargetTextLength + 1] = {};
            GetDlgItemText(kTargetIds[axis], text, sizeof text);
            targets[axis] = ParseNumber(text);
        }
    }
    int mask = 0;
    for (int axis = 0; axis < kAxisCount; ++axis)
        if (AxisExists(axis) && IsDlgButtonChecked(kAxisCheckIds[axis]) == BST_CHECKED) mask |= 1 << axis;
    return mask;
}

void CManualMovePage::EnableAxisControls() {
    const bool continuous = IsDlgButtonChecked(IDC_MM_CONTINUOUS) == BST_CHECKED;
    const bool editsLocked = ManualMoveSettings.CurJoyKeys != 0 && ManualMoveSettings.AnyKey != 0;
    bool usable[kAxisCount] = {};
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const AxisSettings& settings = AxisSettingsTable[axis];
        const bool zOnlyAllows = axis == 2 || ControllerState.ConfigZOnly == 0;
        usable[axis] = AxisExists(axis) && ManualMoveSettings.Ena[axis] && settings.Active > 0 &&
                       !(continuous && settings.JoystickDir == 0) && zOnlyAllows;
        const BOOL enableEdits = usable[axis] && !editsLocked ? TRUE : FALSE;
        for (int id : {kTargetIds[axis], kJoystickEditIds[axis]})
            if (CWnd* edit = GetDlgItem(id)) edit->EnableWindow(enableEdits);
    }
    for (const ArrowImages& arrow : kArrows) {
        bool on = usable[0] && usable[1];  // the diagonals
        for (int axis = 0; axis < kAxisCount; ++axis)
            if (arrow.id == kAxisArrows[axis][0] || arrow.id == kAxisArrows[axis][1]) on = usable[axis];
        SetPictureImage(arrow.id, on ? arrow.normal : arrow.disabled);
    }
}

void CManualMovePage::ShowCursorJoystickValues() {
    EnableAxisControls();
    const bool continuous = IsDlgButtonChecked(IDC_MM_CONTINUOUS) == BST_CHECKED;
    ManualMoveSettings.CurJoyType = continuous ? 0 : 1;
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const int unitCode = AxisSettingsTable[axis].Dimension;
        std::string unit;
        std::string value;
        if (continuous) {
            unit = (unitCode == kDegreeUnit ? UnitName(kDegreeUnit) : std::string("mm")) + "/s";
            const double speed = ManualMoveSettings.CurJoySpeed[axis];
            // Small speeds keep three decimals without trailing zeros, others show one.
            value = std::fabs(speed) < 0.1 ? FormatNumber(speed, 3, 0) : FormatNumber(speed, 1, 1);
        } else {
            unit = UnitName(unitCode);
            const int decimals = UnitDecimals(unitCode);
            value = FormatNumber(ManualMoveSettings.CurJoyStep[axis], decimals, decimals);
        }
        SetDlgItemText(kJoystickUnitIds[axis], unit.c_str());
        // The shown text is rounded: it must not replace the value it shows.
        m_ShowingValues = true;
        SetDlgItemText(kJoystickEditIds[axis], value.c_str());
        m_ShowingValues = false;
    }
}

// --- Moves -----------------------------------------------------------------------------------

void CManualMovePage::OnAbsolute() { MoveToTarget(0); }

void CManualMovePage::OnRelative() { MoveToTarget(1); }

void CManualMovePage::MoveToTarget(int relative) {
    if (!ControllerState.Connected) return;
    int result = 0;
    {
        const BusyScope busy;
        double targets[kAxisCount] = {};
        const int mask = GetCheckedAxes(targets);
        result = SendMoves(mask, targets, relative);
    }
    if (result != 0) ShowMoveError(m_hWnd, result);
}

int CManualMovePage::SendMoves(int mask, const double targets[4], int relative) {
    CControllerLink* link = Link.load();
    if (!link) return kEntryNotBound;
    if (const int count = CombinedMoveAxisCount(mask))
        return link->MoveEx(targets[0], targets[1], targets[2], targets[3], relative, 0, count);
    // The single-axis moves belong together; the first failure stops the rest.
    const LinkSequence sequence(*link);
    for (int axis = 0; axis < kAxisCount; ++axis) {
        if (!(mask & (1 << axis))) continue;
        const int result = relative ? link->MoveRelSingleAxis(axis + 1, targets[axis], 0)
                                    : link->MoveAbsSingleAxis(axis + 1, targets[axis], 0);
        if (result != 0) return result;
    }
    return 0;
}

void CManualMovePage::MoveHome() {
    if (!ControllerState.Connected) return;
    if (const int result = SendMoves(GetCheckedAxes(), ManualMoveSettings.HomePos, 0)) ShowMoveError(m_hWnd, result);
}

void CManualMovePage::MoveCenter() {
    if (!ControllerState.Connected) return;
    ControllerState.Busy = 1;
    const int mask = GetCheckedAxes();
    CFenloThread* worker = WorkerThread.load();
    // The worker clears Busy after the move; a command that cannot be posted must
    // not leave the program busy for ever.
    if (!worker || !worker->PostCommand(TM_MOVE_CENTER, static_cast<WPARAM>(mask), 0)) ControllerState.Busy = 0;
}

// --- Set / Get ---------------------------------------------------------------------------------

void CManualMovePage::OnSetPos() {
    if (!ControllerState.Connected) return;
    double targets[kAxisCount] = {};
    GetCheckedAxes(targets);
    SetPositionCounters(targets);
}

void CManualMovePage::OnSetZero() {
    if (!ControllerState.Connected) return;
    const double zero[kAxisCount] = {};
    SetPositionCounters(zero);
}

void CManualMovePage::SetPositionCounters(const double (&positions)[4]) {
    CControllerLink* link = Link.load();
    if (!link) return;
    if (const int result = link->SetPos(positions[0], positions[1], positions[2], positions[3]))
        ShowMoveError(m_hWnd, result);
}

void CManualMovePage::SetAsHome() {
    CControllerLink* link = Link.load();
    if (ControllerState.Connected && link && IsDlgButtonChecked(IDC_MM_SET_AS_HOME) == BST_CHECKED) {
        const int mask = GetCheckedAxes();
        double position[kAxisCount] = {};
        if (link->GetPos(&position[0], &position[1], &position[2], &position[3]) == 0)
            for (int axis = 0; axis < kAxisCount; ++axis)
                if (mask & (1 << axis)) ManualMoveSettings.HomePos[axis] = position[axis];
    }
    CheckDlgButton(IDC_MM_SET_AS_HOME, BST_UNCHECKED);
}

// The Home Position and CAL/RM sequence dialogs open here once they exist; the boxes
// behave as after the dialog: unchecked again.
void CManualMovePage::OnEditHome() { CheckDlgButton(IDC_MM_EDIT_HOME, BST_UNCHECKED); }

void CManualMovePage::OnCalRmSequence() { CheckDlgButton(IDC_MM_CAL_RM_SEQUENCE, BST_UNCHECKED); }

// --- Axis boxes and limit marks -----------------------------------------------------------------

void CManualMovePage::OnAxisCheck(UINT) {
    for (int axis = 0; axis < kAxisCount; ++axis)
        ManualMoveSettings.Ena[axis] = IsDlgButtonChecked(kAxisCheckIds[axis]) == BST_CHECKED ? 1 : 0;
    EnableAxisControls();
}

LRESULT CManualMovePage::OnSwitchState(WPARAM bits, LPARAM) {
    int switches = static_cast<int>(bits);
    if (switches == m_LastSwitchBits) return 0;
    if (ControllerState.AxisCount < 3) switches &= ~((1 << 2) | (1 << 10));
    if (ControllerState.AxisCount < 4) switches &= ~((1 << 3) | (1 << 11));
    for (const SwitchMark& mark : kSwitchMarks)
        if (CWnd* picture = GetDlgItem(mark.id)) picture->ShowWindow(switches & (1 << mark.bit) ? SW_SHOW : SW_HIDE);
    m_LastSwitchBits = switches;
    return 0;
}

void CManualMovePage::HideLimitMarks() {
    for (const MarkImage& mark : kMarks)
        if (CWnd* picture = GetDlgItem(mark.id)) picture->ShowWindow(SW_HIDE);
}

void CManualMovePage::SetPictureImage(int pictureId, int bitmapId) {
    const auto found = m_Bitmaps.find(bitmapId);
    const HBITMAP image = found == m_Bitmaps.end() ? nullptr : static_cast<HBITMAP>(found->second);
    SendDlgItemMessage(pictureId, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image));
}

// --- Cursor joystick values ------------------------------------------------------------------

void CManualMovePage::OnJoystickModeRadio() { ShowCursorJoystickValues(); }

void CManualMovePage::OnJoystickEditChange(UINT id) {
    if (m_ShowingValues) return;
    const int axis = static_cast<int>(id) - kJoystickEditIds[0];
    char text[kTargetTextLength + 1] = {};
    GetDlgItemText(static_cast<int>(id), text, sizeof text);
    const double value = ParseNumber(text);
    if (IsDlgButtonChecked(IDC_MM_CONTINUOUS) == BST_CHECKED)
        ManualMoveSettings.CurJoySpeed[axis] = value;
    else
        ManualMoveSettings.CurJoyStep[axis] = value;
}

void CManualMovePage::OnKeyCheck() {
    ManualMoveSettings.CurJoyKeys = IsDlgButtonChecked(IDC_MM_KEYS) == BST_CHECKED ? 1 : 0;
    if (UpdateJoystickCaption() != 0) EnableAxisControls();
}

int CManualMovePage::UpdateJoystickCaption() {
    std::string caption = ManualMoveText(15);
    if (ManualMoveSettings.CurJoyKeys && ManualMoveSettings.AnyKey) caption += ManualMoveText(16);
    SetDlgItemText(IDC_MM_JOYSTICK_GROUP, caption.c_str());
    return ManualMoveSettings.AnyKey;
}
