// CEtsPage: the service-mode right-click menus: erasing parts of the ETS over the
// content grid and the serial number, elsewhere copying the axis record and
// filling the slot from the controller's axis settings.
#include "velquin/controller/ControllerState.h"
#include "velquin/page/CursorOver.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/EtsTransfer.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/ReadAllSettings.h"
#include "velquin/setup/ets/EtsPage.h"
#include "velquin/setup/ets/EtsPageIds.h"
#include "velquin/setup/shared/EtsPageTexts.h"
#include "velquin/setup/shared/SetupFields.h"

#include <algorithm>

namespace {

constexpr int kEraseAllText = 8;
constexpr int kCancelText = 15;
// From here to kReadSetupText the numbers are entries of AxisSetupText, the two above of EtsText:
// 15 is the cancel line in one and the copy to A in the other.
constexpr int kCopyAllText = 16;
constexpr int kCopyToXText = 12;  // .. 15 A
constexpr int kCopyCancelText = 17;
constexpr int kReadSetupText = 18;
// Bits as in kEtsContentMasks: all content boxes except 0x2, 0x20 and 0x40, which are pitch
// tolerance, maximum current and maximum velocity. FillFromAxisSettings sets no value for those
// three; keep the mask in step with the fields it fills.
constexpr unsigned kFilledContent = 0x3B7F9D;
constexpr double kOptionFirmware = 1.464;
constexpr double kTrayvanceFirmware = 1.569989;
// Indexed by axis 0..3; these letters go to ClearEtsData, while the menu texts use kAxisLetters.
constexpr char kAxisCommandLetters[] = "xyza";

// A field menu's entries after "Erase All ETS Data": the part's own command and
// text, and for per-axis parts the first axis command.
struct FieldMenu {
    int command;
    int text;
    int firstAxisCommand;  // 0: the part has no per-axis entry
};

FieldMenu MenuOfField(int field) {
    if (field == 0) return {ID_ETS_ERASE_SN, 9, 0};
    if (field <= 4) return {ID_ETS_ERASE_FACTORY, 10, ID_ETS_ERASE_FACTORY + 1};
    if (field == 5) return {ID_ETS_ERASE_USER, 12, 0};
    if (field <= 9) return {ID_ETS_ERASE_CORR, 13, ID_ETS_ERASE_CORR + 1};
    if (field <= 13) return {ID_ETS_ERASE_OPTION, 11, ID_ETS_ERASE_OPTION + 1};
    return {ID_ETS_ERASE_TRAYVANCE, 14, 0};
}

// The clicked axis of a per-axis field.
int AxisOfField(int field) {
    // Fields 0, 5 and 14 give -1. Their menus have firstAxisCommand 0, so ShowFieldMenu does not
    // ask for their axis.
    if (field >= 1 && field <= 4) return field - 1;
    if (field >= 6 && field <= 9) return field - 6;
    if (field >= 10 && field <= 13) return field - 10;
    return -1;
}

// Screen coordinates, which TrackPopupMenu expects.
CPoint CursorPoint() {
    POINT cursor{};
    GetCursorPos(&cursor);
    return CPoint(cursor.x, cursor.y);
}

}  // namespace

// MFC passes messages for the child controls through here before dispatch, so a right click on an
// edit field is caught too. Returning TRUE stops it there, and the field's own menu does not open.
BOOL CEtsPage::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_RBUTTONDOWN && ProgramSettings.ServiceMode && IsCursorOverWindow(this)) {
        const int field = FieldUnderCursor();
        if (field >= 0)
            ShowFieldMenu(field);
        else
            ShowPageMenu();
        return TRUE;
    }
    return CPage::PreTranslateMessage(msg);
}

int CEtsPage::FieldUnderCursor() const {
    const auto over = [this](int id) { return IsCursorOverWindow(GetDlgItem(id)) != 0; };
    if (over(IDC_ETS_SN)) return 0;
    for (int axis = 0; axis < kAxisCount; ++axis)
        if (over(kEtsGrid[0][axis])) return 1 + axis;
    // User data has no per-axis erase, so all four cells of the row stand for the one field 5.
    for (int axis = 0; axis < kAxisCount; ++axis)
        if (over(kEtsGrid[1][axis])) return 5;
    for (int axis = 0; axis < kAxisCount; ++axis)
        if (over(kEtsGrid[2][axis])) return 6 + axis;
    for (int axis = 0; axis < kAxisCount; ++axis)
        if (over(kEtsGrid[3][axis])) return 10 + axis;
    if (over(IDC_ETS_TRAYVANCE_DATA)) return 14;
    return -1;
}

void CEtsPage::ShowFieldMenu(int field) {
    const FieldMenu part = MenuOfField(field);
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_ETS_ERASE_ALL, EtsText(kEraseAllText));
    menu.AppendMenu(MF_STRING, part.command, EtsText(part.text));
    if (part.firstAxisCommand) {
        const int axis = AxisOfField(field);
        // Over the correction cell of Z the field is 8 and the axis 2, so the command is 32813 + 2
        // = 32815, which OnErase turns back into 'z'.
        menu.AppendMenu(MF_STRING, part.firstAxisCommand + axis,
                        (std::string(EtsText(part.text)) + ' ' + kAxisLetters[axis]).c_str());
    }
    menu.AppendMenu(MF_STRING, ID_ETS_COPY_NONE, EtsText(kCancelText));
    const CPoint at = CursorPoint();
    // The choice arrives as a command message to this page and goes through the message map to
    // OnErase.
    menu.TrackPopupMenu(TPM_CENTERALIGN, at.x, at.y, this);
}

void CEtsPage::ShowPageMenu() {
    // OnCopy copies the record, not the controls, so edits have to be stored before a choice can
    // be made.
    StoreControls();
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_ETS_COPY_ALL, AxisSetupText(kCopyAllText).c_str());
    // The axis shown is greyed, as copying it to itself would change nothing.
    for (int axis = 0; axis < kAxisCount; ++axis)
        menu.AppendMenu(MF_STRING | (axis == m_CurrentAxis ? MF_GRAYED : 0), ID_ETS_COPY_X + axis,
                        AxisSetupText(kCopyToXText + axis).c_str());
    menu.AppendMenu(MF_STRING, ID_ETS_COPY_NONE, AxisSetupText(kCopyCancelText).c_str());
    menu.AppendMenu(MF_STRING, ID_ETS_READ_SETUP, AxisSetupText(kReadSetupText).c_str());
    const CPoint at = CursorPoint();
    menu.TrackPopupMenu(TPM_CENTERALIGN, at.x, at.y, this);
}

void CEtsPage::EraseEtsPart(char axisLetter, int mask) {
    // The scan after it shows what the ETS holds; a failed scan keeps what the page showed.
    static_cast<void>(ClearEtsData(Slot(), axisLetter, mask));
    static_cast<void>(ScanEtsBus(1, 1));
    UpdateControls();
}

void CEtsPage::OnErase(UINT id) {
    const int command = static_cast<int>(id);
    const double firmware = ControllerState.FirmwareVersion;
    // The part's own command gives ' ', no single axis; the four after it give x, y, z, a. With
    // first 32806, command 32809 gives index 2, 'z'.
    const auto perAxis = [command](int first) {
        return command > first ? kAxisCommandLetters[command - first - 1] : ' ';
    };
    // Each part has its own mask bit: 1 serial number, 2 factory, 4 user, 8 correction, 16 option,
    // 32 the last part.
    if (command == ID_ETS_ERASE_SN) return EraseEtsPart(' ', 1);
    if (command >= ID_ETS_ERASE_FACTORY && command < ID_ETS_ERASE_USER)
        return EraseEtsPart(perAxis(ID_ETS_ERASE_FACTORY), 2);
    if (command == ID_ETS_ERASE_USER) return EraseEtsPart(' ', 4);
    if (command >= ID_ETS_ERASE_CORR && command < ID_ETS_ERASE_OPTION)
        return EraseEtsPart(perAxis(ID_ETS_ERASE_CORR), 8);
    if (command >= ID_ETS_ERASE_OPTION && command < ID_ETS_ERASE_TRAYVANCE) {
        // Below the firmware limit the command ends without an erase or a scan.
        if (firmware >= kOptionFirmware) EraseEtsPart(perAxis(ID_ETS_ERASE_OPTION), 16);
        return;
    }
    if (command == ID_ETS_ERASE_TRAYVANCE) {
        if (firmware >= kTrayvanceFirmware) EraseEtsPart('x', 32);
        return;
    }
    // Only ID_ETS_ERASE_ALL is left of the mapped range 32805..32823; a new id inside that range
    // needs its own test above, or it would erase everything.
    EraseEtsPart(' ', WholeEtsEraseMask());
}

void CEtsPage::OnCopy(UINT id) {
    const EtsStageData* source = Record();
    if (!source) return;
    // Taken by value because the loop writes to the table and may overwrite the source record.
    const EtsStageData copy = *source;
    const int slot = Slot();
    const int command = static_cast<int>(id);
    for (int axis = 0; axis < kAxisCount; ++axis)
        if (command == ID_ETS_COPY_ALL || command == ID_ETS_COPY_X + axis) EtsStageTable[slot][axis] = copy;
    UpdateEnables();
}

void CEtsPage::OnReadSetup() {
    // Must come before the fill, which takes its values from AxisSettingsTable.
    static_cast<void>(ReadAllSettings(0, kAxisCount - 1, 1));  // a rejected read keeps its field and is listed
    FillFromAxisSettings(Slot(), 0, kAxisCount - 1);
}

int CEtsPage::FillFromAxisSettings(int slot, int first, int last) {
    if (slot < 0 || slot >= kEtsSlotCount) return 0;
    // The axis range is clamped, not rejected: -1..9 becomes 0..3. A first above last fills
    // nothing but still returns 1.
    first = std::max(first, 0);
    last = std::min(last, kAxisCount - 1);
    for (int axis = first; axis <= last; ++axis) {
        EtsStageData& r = EtsStageTable[slot][axis];
        const AxisSettings& a = AxisSettingsTable[axis];
        // X is marked applied in any case, Y only with two or more axes. Otherwise Apply keeps its
        // earlier value; it is not cleared.
        if (axis == 0 || (axis == 1 && ControllerState.AxisCount >= 2)) r.Apply = 1;
        r.AssignBits = kFilledContent;
        r.MotorSteps = static_cast<unsigned>(a.MotorSteps);
        r.MotorTable = a.MotorTable;
        r.PitchDefault = a.Pitch;
        r.GearDefault = a.Gear;
        r.CurDefault = a.MotorCurrent;
        // The axis's stop acceleration becomes the record's maximum acceleration.
        r.AccelMax = a.StopAccel;
        r.AxisDir = a.AxisDirection;
        r.Sw0Type = a.LimitSw0Type;
        r.Sw0Active = a.LimitSw0Active;
        r.Sw0Polarity = a.LimitSw0Polarity;
        r.SwRefType = a.LimitSwRefType;
        r.SwRefActive = a.LimitSwRefActive;
        r.SwRefPolarity = a.LimitSwRefPolarity;
        r.SwEndType = a.LimitSwEndType;
        r.SwEndActive = a.LimitSwEndActive;
        r.SwEndPolarity = a.LimitSwEndPolarity;
        r.SwDirection = a.LimitSwDirection;
        r.EncType = a.EncType;
        r.EncPeriod = a.EncoderPeriod;
        r.BackLash = a.BackLash;
        r.AngleCorr = a.AngleCorr;
        // No axis setting is used for these two, yet their bits 0x80000 and 0x100000 are in
        // kFilledContent, so the zeros count as content.
        r.HdiDir = 0;
        r.AxLen = 0;
    }
    UpdateControls();
    return 1;
}
