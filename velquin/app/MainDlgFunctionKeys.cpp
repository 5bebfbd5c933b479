// CMainDlg: the PC function keys F2..F12 and their command files.
#include "velquin/app/MainDlg.h"

#include "velquin/app/CommandFile.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/page/MoveErrorBox.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/app/PageObjects.h"
#include "velquin/settings/UnitConversion.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/FunctionKeySettings.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/resources/VelquinResources.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace {

// Carries out what the user has assigned to a function key: new speeds, joystick values, a list or
// file of commands, or a jump to another page. RunFunctionKey finds the key's settings record, and
// ActionOf turns its type number into one of these actions. Except for the page jump, an action
// takes effect only while Manual Move is the current page, and those that talk to the controller
// also need a connection. A command list goes out directly over the link, while a command file is
// read by RunCommandFile and left to the worker thread.
enum class FunctionKeyAction {
    None = 0,
    ChangeSpeed = 1,
    ChangeJoystickSpeed = 2,
    ChangeJoystickSteps = 3,
    CommandList = 4,
    CommandFile = 5,
    JumpToPage = 6,
};

// The type comes from the settings as a plain number. Anything outside 1 to 6, such as 0, 7 or -1,
// becomes None, and the key does nothing. A further action needs the upper bound raised as well as
// a new enum value.
FunctionKeyAction ActionOf(int type) {
    return type >= 1 && type <= 6 ? static_cast<FunctionKeyAction>(type) : FunctionKeyAction::None;
}

// A fixed text field of the settings, up to its first NUL or its end.
template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// Sends command with a CR and without waiting for a reply; the library's result.
int SendWithoutReply(CControllerLink& link, const std::string& command) {
    return link.Exchange(command + "\r", kNoReply, std::chrono::milliseconds(0)).result;
}

}  // namespace

void CMainDlg::RunFunctionKey(UINT key) {
    if (key < VK_F2 || key > VK_F12) return;
    // The index is the number on the key: VK_F2 is 0x71, giving entry 2, and VK_F12 is 0x7B,
    // giving entry 12. The range check above keeps other keys from indexing outside these entries.
    const FunctionKeySettings& record = FunctionKeyTable[key - 0x6F];
    const bool manualMoveShown = ControllerState.CurrentPage.load() == &ManualMovePage;
    const bool connected = ControllerState.Connected != 0;
    CControllerLink* link = Link.load();

    switch (ActionOf(record.FKeyType)) {
        case FunctionKeyAction::None: break;
        case FunctionKeyAction::ChangeSpeed: {
            // A condition that is not met ends the key press silently; the break leaves the
            // switch, not a loop.
            if (!manualMoveShown || !connected || !link) break;
            double v[kAxisCount];
            for (int axis = 0; axis < kAxisCount; ++axis) {
                const AxisSettings& s = AxisSettingsTable[axis];
                // Each axis has its own unit, gear and pitch, so the stored speeds are converted
                // one by one. All four are ready before the single SetVel call that passes them on
                // together.
                v[axis] = VelocityToController(record.Vel[axis], s.Dimension, s.Gear, s.Pitch);
            }
            if (const int result = link->SetVel(v[0], v[1], v[2], v[3])) ShowMoveError(m_hWnd, result);
            break;
        }
        case FunctionKeyAction::ChangeJoystickSpeed:
            if (!manualMoveShown) break;
            // These values go into the settings the page displays, and this case itself sends
            // nothing. That is why it asks for no connection, unlike the speed change above.
            for (int axis = 0; axis < kAxisCount; ++axis) ManualMoveSettings.CurJoySpeed[axis] = record.KeyJSVel[axis];
            ManualMovePage.ShowCursorJoystickValues();
            break;
        case FunctionKeyAction::ChangeJoystickSteps:
            if (!manualMoveShown) break;
            for (int axis = 0; axis < kAxisCount; ++axis) ManualMoveSettings.CurJoyStep[axis] = record.KeyJSVec[axis];
            ManualMovePage.ShowCursorJoystickValues();
            break;
        case FunctionKeyAction::CommandList: {
            const std::string commands = FieldText(record.FKeyCommands);
            if (!manualMoveShown || !connected || !link || commands.empty()) break;
            // STOP is enabled before the commands leave, so that a movement they start can be
            // stopped at once. The Esc hot key depends on this too, as OnHotKey ignores Esc while
            // the button is disabled.
            EnableStop(true);
            // The list's own line breaks travel inside the one command text.
            if (const int result = SendWithoutReply(*link, commands)) ShowMoveError(m_hWnd, result);
            break;
        }
        case FunctionKeyAction::CommandFile: {
            const std::string path = FieldText(record.FKeyFileName);
            // The link is not tested here because RunCommandFile does so itself.
            if (manualMoveShown && connected && !path.empty()) RunCommandFile(path.c_str());
            break;
        }
        case FunctionKeyAction::JumpToPage: {
            // A slot number outside the tree (a hand-edited settings file) means Manual Move.
            const int slot = record.DialogCall;
            // The range is tested before the array is read. A slot within the range can still have
            // no item, when the tree was built without it, and then Manual Move is taken as well.
            const bool known = slot >= 0 && slot < kTreeSlotCount && TreeItems[slot];
            if (const HTREEITEM item = known ? TreeItems[slot] : TreeItems[kManualMoveSlot]) {
                // Selecting the item is what changes the page: the tree reports the new selection
                // to OnSelChangedPageTree, which calls ShowPage.
                m_PageTree.Select(item, TVGN_CARET);
                m_PageTree.SetFocus();
            }
            break;
        }
    }
}

void CMainDlg::RunCommandFile(const char* path) {
    CFenloThread* worker = WorkerThread.load();
    const CControllerLink* link = Link.load();
    // Tested before the file is opened: without a worker or a link nothing is read and no size
    // message appears.
    if (!worker || !link) return;
    // The file is read here, on the calling thread, and its commands are then moved to the worker,
    // so later edits to the file do not affect a run already posted.
    CommandFileRead read = ReadCommandFile(path);
    if (read.status == WholeFileRead::TooLarge)
        MessageBox((std::string(path) + "\n\nThe file is " + TooLargeText(kMaxCommandFileBytes, "a command file") +
                    ": it was not run.")
                       .c_str(),
                   kProgramName, MB_OK | MB_ICONERROR);
    // A command file reports nothing. It runs on the worker, where STOP cuts it
    // between lines, and the window goes on answering meanwhile.
    if (!read.commands.empty())
        static_cast<void>(worker->PostCommandLines(TM_SEND_COMMAND_LINES, 0, std::move(read.commands)));
}
