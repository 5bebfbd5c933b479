// CManualMovePage: the cursor joystick. An arrow of the pad held with the mouse or
// a key moves its axes while it is held: Continuous runs them at the typed speeds
// ("!speed", 0 on release), Steps makes one relative move per press.
#include "velquin/controller/BusyScope.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/manualmove/CursorJoystick.h"
#include "velquin/operation/manualmove/ManualMovePage.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/page/CursorOver.h"
#include "velquin/page/DialogNumbers.h"
#include "velquin/page/MoveErrorBox.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/texts/NumberHelpers.h"

namespace {

constexpr int kSpeedTimeoutMs = 100;
constexpr int kEditTextLength = 32;
constexpr int kAnyDirectionType = 0x100000;  // controllers that take a speed on every axis

// The components an arrow gives the axes, as signs of vx, vy, vz, va.
struct ArrowMove {
    int arrow;
    int sx, sy, sz, sa;
};

// The pad in the order the arrows are tested, each with what it needs.
enum class Needs { X, Y, XOrY, XAndY, Z, A };
struct PadArrow {
    ArrowMove move;
    Needs needs;
};
constexpr PadArrow kPad[] = {
    {{IDC_MM_ARROW_RIGHT, 1, 0, 0, 0}, Needs::X},
    {{IDC_MM_ARROW_LEFT, -1, 0, 0, 0}, Needs::X},
    {{IDC_MM_ARROW_UP, 0, 1, 0, 0}, Needs::Y},
    {{IDC_MM_ARROW_DOWN, 0, -1, 0, 0}, Needs::Y},
    {{IDC_MM_ARROW_CENTRE, 0, 0, 0, 0}, Needs::XOrY},
    {{IDC_MM_ARROW_UP_RIGHT, 1, 1, 0, 0}, Needs::XAndY},
    {{IDC_MM_ARROW_DOWN_RIGHT, 1, -1, 0, 0}, Needs::XAndY},
    {{IDC_MM_ARROW_DOWN_LEFT, -1, -1, 0, 0}, Needs::XAndY},
    {{IDC_MM_ARROW_UP_LEFT, -1, 1, 0, 0}, Needs::XAndY},
    {{IDC_MM_ARROW_Z_UP, 0, 0, 1, 0}, Needs::Z},
    {{IDC_MM_ARROW_Z_DOWN, 0, 0, -1, 0}, Needs::Z},
    {{IDC_MM_ARROW_A_UP, 0, 0, 0, 1}, Needs::A},
    {{IDC_MM_ARROW_A_DOWN, 0, 0, 0, -1}, Needs::A},
};

bool Offered(Needs needs) {
    const int* ena = ManualMoveSettings.Ena;
    const bool xy = ControllerState.ConfigZOnly == 0;
    const int count = ControllerState.AxisCount;
    switch (needs) {
        case Needs::X: return xy && ena[0];
        case Needs::Y: return xy && ena[1];
        case Needs::XOrY: return xy && (ena[0] || ena[1]);
        case Needs::XAndY: return xy && count >= 2 && ena[0] && ena[1];
        case Needs::Z: return count > 2 && ena[2];
        case Needs::A: return count > 3 && ena[3];
    }
    return false;
}

int PressedImageOf(int arrow) {
    for (const ArrowImageIds& images : kArrowImages)
        if (images.control == arrow) return images.pressed;
    return 0;
}

// A poll or run in progress ends before the joystick's command.
void AbortBusyWorker() {
    if (CFenloThread* worker = WorkerThread.load(); worker && !worker->Idle) worker->RequestAbort();
}

}  // namespace

void CManualMovePage::OnLButtonDown(UINT flags, CPoint point) {
    PressArrow();
    CPage::OnLButtonDown(flags, point);
}

void CManualMovePage::OnLButtonUp(UINT flags, CPoint point) {
    ReleaseArrow();
    CPage::OnLButtonUp(flags, point);
}

void CManualMovePage::OnMouseMove(UINT flags, CPoint point) {
    if (m_PressedArrow != 0 && !IsCursorOverWindow(GetDlgItem(m_PressedArrow))) ReleaseArrow();
    CPage::OnMouseMove(flags, point);
}

void CManualMovePage::PressArrow() {
    if (m_PressedArrow != 0) return;
    {
        const BusyScope busy(BusyEnd::Restore);  // a run going on stays busy
        AbortBusyWorker();
        AxisValues v{};
        for (int axis = 0; axis < kAxisCount; ++axis)
            v[axis] = ParseNumber(GetDlgItemShortText(*this, kJoystickEditIds[axis], kEditTextLength));
        if (ShownJoystickMode() == JoystickMode::Continuous)
            for (int axis = 0; axis < kAxisCount; ++axis) v[axis] = JoystickSpeed(v[axis], AxisSettingsTable[axis]);
        for (const PadArrow& pad : kPad) {
            if (!Offered(pad.needs) || !IsCursorOverWindow(GetDlgItem(pad.move.arrow))) continue;
            m_PressedArrow = pad.move.arrow;
            m_PressedImage = PressedImageOf(pad.move.arrow);
            const ArrowMove& m = pad.move;
            if (pad.needs != Needs::XOrY) SendCursorJoystick(m.sx * v[0], m.sy * v[1], m.sz * v[2], m.sa * v[3]);
            break;
        }
    }
    if (m_PressedArrow == 0) return;
    m_SavedArrowImage = reinterpret_cast<HBITMAP>(SendDlgItemMessage(m_PressedArrow, STM_GETIMAGE, IMAGE_BITMAP, 0));
    SetPictureImage(m_PressedArrow, m_PressedImage);
    UpdateWindow();
}

void CManualMovePage::SendCursorJoystick(double x, double y, double z, double a) {
    if (!ControllerState.Connected) return;
    const BusyScope busy(BusyEnd::Restore);  // a run going on stays busy
    AxisValues v{x, y, z, a};
    std::array<bool, kAxisCount> sends{};
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const bool enabled = ManualMoveSettings.Ena[axis] != 0;
        if (!enabled) v[axis] = 0.0;
        sends[axis] = enabled && ((ControllerState.ControllerType & kAnyDirectionType) != 0 ||
                                  AxisSettingsTable[axis].JoystickDir != 0);
    }
    AbortBusyWorker();
    if (ShownJoystickMode() == JoystickMode::Continuous) {
        // No reply comes to a speed; a lost one shows in the positions.
        if (const std::string command = SpeedCommand(v, ControllerState.AxisCount, sends); !command.empty())
            static_cast<void>(SendCommand(command, kSpeedTimeoutMs));
        return;
    }
    CControllerLink* link = Link.load();
    if (!link) return;
    if (const int result = link->MoveRel(v[0], v[1], v[2], v[3], 0)) ShowMoveError(m_hWnd, result);
}

void CManualMovePage::ReleaseArrow() {
    if (m_PressedArrow == 0) return;
    if (ShownJoystickMode() == JoystickMode::Continuous) SendCursorJoystick(0.0, 0.0, 0.0, 0.0);
    SendDlgItemMessage(m_PressedArrow, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_SavedArrowImage));
    m_PressedArrow = 0;
    UpdateWindow();
    if (CFenloThread* worker = WorkerThread.load()) {
        // Only a gone worker refuses them, and then there is nothing to poll.
        static_cast<void>(worker->PostCommand(TM_POLL_STATUS));
        static_cast<void>(worker->PostCommand(TM_POLL_POSITIONS));
    }
}

bool CManualMovePage::JoystickKey(const MSG& msg) {
    if (!ManualMoveSettings.CurJoyKeys) return false;
    const UINT vk = static_cast<UINT>(msg.wParam);
    const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const bool up = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
    CWnd* upArrow = GetDlgItem(IDC_MM_ARROW_UP);
    if (down && m_PressedArrow == 0) {
        const int arrow = ArrowForKey(vk, ManualMoveSettings.AnyKey);
        CWnd* picked = arrow ? GetDlgItem(arrow) : nullptr;
        if (!picked) return false;
        // PressArrow finds the arrow under the cursor, as for the mouse.
        RECT rect{};
        picked->GetWindowRect(&rect);
        SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        if (upArrow) upArrow->SetFocus();
        PressArrow();
        return true;
    }
    if (up && m_PressedArrow != 0 && KeyUpReleases(vk, ManualMoveSettings.AnyKey)) {
        if (upArrow) upArrow->SetFocus();
        ReleaseArrow();
        return true;
    }
    return false;
}
