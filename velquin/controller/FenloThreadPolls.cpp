// CFenloThread: the position, status, switch and joystick polls. A failed call or an
// unreadable reply ends a poll quietly and leaves what is shown; the next tick polls
// again.
#include "velquin/controller/FenloThread.h"

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/StatusWords.h"
#include "velquin/controller/WindowRoles.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/texts/NumberHelpers.h"
#include "win32/Timers.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Firmware from which the controller answers these queries.
constexpr double kEncposFirmware = 1.326;
constexpr double kCtrStatusFirmware = 1.4592;
constexpr double kCorrStFirmware = 1.5891;

constexpr int kEncoderRefreshMs = 1000;  // the encoder state is re-sent at least this often
constexpr int kMinStatusLimitLength = 12;

// An unknown unit code (a hand-edited settings file) shows as millimetres.
constexpr int kFallbackUnit = 2;

// The range check keeps the index inside UnitDecimals: a code of -1 or of kUnitCodeCount reads
// entry 2 instead of memory outside the table.
int UnitDecimalsOf(int dimension) {
    if (dimension < 0 || dimension >= kUnitCodeCount) dimension = kFallbackUnit;
    return ControllerState.UnitDecimals[dimension];
}

using namespace std::chrono_literals;

constexpr int kEncoderReplyLength = 31;
constexpr auto kEncoderQueryTimeout = 200ms;
constexpr int kStatusReplyLength = 32;
constexpr auto kStatusQueryTimeout = 150ms;

// One query with its reply; false when the exchange failed (the reply is empty then).
bool Query(CControllerLink& link, std::string_view command, int length, std::chrono::milliseconds timeout,
           std::string& reply) {
    LinkReply answer = link.Exchange(command, length, timeout);
    reply = std::move(answer.text);
    return answer.Ok();
}

// Up to four integers of a reply; how many were read.
int ScanFour(const char* reply, int (&values)[4]) {
    // sscanf stops at the first field that is not a number, so "1 0 x" gives 2 and leaves
    // values[2] and values[3] as they were; callers must not read past the count. An empty reply
    // gives EOF, which is negative and becomes 0.
    const int n = std::sscanf(reply, "%d %d %d %d", &values[0], &values[1], &values[2], &values[3]);
    return n < 0 ? 0 : n;
}

std::string WindowText(HWND window) {
    // Holds 63 characters and the terminator. A longer text would come back cut, never equal the
    // wanted one and be written again at every poll.
    char text[64] = {};
    ::GetWindowText(window, text, static_cast<int>(sizeof text));
    return text;
}

// Writes the text only when it differs, so that polled fields do not flicker.
void SetTextIfChanged(HWND window, const std::string& text) {
    if (window && WindowText(window) != text) ::SetWindowText(window, text.c_str());
}

}  // namespace

// --- Positions ----------------------------------------------------------------------------

void CFenloThread::PollPositions(WPARAM, LPARAM) {
    const int now = static_cast<int>(win32::ClockMillis());
    // The first poll only sets the deadline. With a first poll at 5000 the deadline is 6000: a
    // poll at 6000 changes nothing, one at 6001 resets both remembered values and moves the
    // deadline to 7001.
    if (!m_EncoderRefreshStarted) {
        m_EncoderRefreshStarted = true;
        NextEncoderRefresh = now + kEncoderRefreshMs;
    }
    if (now > NextEncoderRefresh) {
        NextEncoderRefresh = now + kEncoderRefreshMs;
        // 0xFFFF is neither SW_HIDE nor SW_SHOWNA, so the next poll that gets that far sets the
        // Encoder box again. The reset comes before the checks below, so it also holds when this
        // poll returns early.
        LastEncoderState = LastEncoderMarker = 0xFFFF;
    }
    if (!PollMayGoOn()) return;
    CControllerLink& link = *Link.load();
    if (!MainWindow()) return;

    double positions[kAxisCount] = {};
    const int showEncoder = ShowEncoderPositions();
    // Nothing is shown after a failed read: the values would be whatever was left.
    if (link.GetPosEx(&positions[0], &positions[1], &positions[2], &positions[3], showEncoder) != 0) return;
    for (int axis = 0; axis < kAxisCount; ++axis) {
        ControllerState.Positions[axis] = positions[axis];
        ShowAxisPosition(axis, positions[axis]);
    }

    // Without an encoder the word stays 0 and still goes through the comparison at the end, so the
    // main dialog is told of it too.
    int word = 0;
    if (ControllerState.EncoderKind != 0) {
        if (!PollMayGoOn()) return;
        int referenced[kAxisCount] = {};
        int failing[kAxisCount] = {};
        // Newer firmware reports reference and error for each axis. The older call gives one
        // reference value, which is applied to all axes, and failing stays 0.
        if (ControllerState.FirmwareVersion >= kEncposFirmware) {
            std::string reply;
            int values[4] = {};
            if (!Query(link, "?encpos -1\r", kEncoderReplyLength, kEncoderQueryTimeout, reply)) return;
            const int n = ScanFour(reply.c_str(), values);
            if (n < 1) return;
            for (int axis = 0; axis < n; ++axis) {
                // One value other than 0 or 1 discards the whole reply, and the word last posted
                // stays in force. Axes missing from a short reply count as not referenced: "1 0"
                // leaves axes 2 and 3 at 0.
                if (values[axis] != 0 && values[axis] != 1) return;
                referenced[axis] = values[axis];
            }
            if (!Query(link, "?encerr\r", kEncoderReplyLength, kEncoderQueryTimeout, reply)) return;
            char letters[4] = {};
            // %c does not skip blanks by itself; the spaces in the format do, and they also
            // swallow a closing carriage return. "0 0 1 0" reads four letters and marks only axis
            // 2 as failing.
            const int m = std::sscanf(reply.c_str(), "%c %c %c %c", &letters[0], &letters[1], &letters[2], &letters[3]);
            if (m < 1) return;
            for (int axis = 0; axis < m; ++axis) failing[axis] = letters[axis] != '0';
        } else {
            int reference = 0;
            if (link.GetEncoderPosition(&reference) != 0) return;
            for (int& flag : referenced) flag = reference != 0;
        }

        const auto stopped = [this] { return ExitRequest || AbortRequest || !ControllerState.Connected; };
        if (stopped()) return;
        int mask = 0;
        // The order matters: stopped() is asked after the call, because a request can arrive
        // during the exchange.
        if (link.GetEncoderMask(&mask) != 0 || stopped()) return;

        // Only the low four bits count: a mask of 0x2 shows the box, 0x10 hides it. SW_SHOWNA
        // shows it without activating it.
        const int marker = (mask & 0xF) ? SW_SHOWNA : SW_HIDE;
        if (marker != LastEncoderMarker) {
            if (const HWND window = MainWindow()) ::ShowWindow(::GetDlgItem(window, IDC_ENCODER), marker);
            LastEncoderMarker = marker;
        }
        word = EncoderStateWord(mask, referenced, failing);
        if (stopped()) return;
    }

    if (word != LastEncoderState) {
        // Remembered before the last check, so a word held back by a stop request counts as sent
        // until the periodic reset above lets it go out.
        LastEncoderState = word;
        if (PollMayGoOn())
            if (const HWND window = MainWindow()) ::PostMessage(window, UM_ENCODER_STATE, word, 0);
    }
}

void CFenloThread::ShowAxisPosition(int axis, double value) {
    if (axis < 0 || axis >= kAxisCount) return;
    std::string text;
    // Axis 0 gets its number whatever AxisCount says. With AxisCount 2, axis 1 passes (2 >= 2),
    // while axis 2 fails (2 >= 3) and its field is emptied.
    if (axis == 0 || ControllerState.AxisCount >= axis + 1)
        text = FormatNumber(value, UnitDecimalsOf(AxisUnit(axis)), -1);
    // Reading and writing the field sends messages that wait for the UI thread, so none is started
    // once the thread is to end.
    if (ExitRequest) return;
    if (const HWND window = MainWindow()) SetTextIfChanged(::GetDlgItem(window, kPositionIds[axis]), text);
}

// --- Status ------------------------------------------------------------------------------------

void CFenloThread::PollStatus(WPARAM, LPARAM) {
    CControllerLink* link = Link.load();
    if (!link) return;
    // Unlike the position poll, this one does not look at AbortRequest: an abort alone does not
    // cut it short.
    const auto ended = [this] { return ExitRequest || !MainWindow(); };

    char status[64] = {};
    if (link->GetStatus(status, 31) != 0) return;
    CWnd* field = StatusField.load();
    if (ended() || !field) return;
    SetTextIfChanged(field->m_hWnd, status);

    // Both state words are built up in locals and stored only at the end, so a query that fails
    // halfway leaves the last complete pair untouched.
    int axisState = std::strstr(status, "ERR 29") ? kAxisStateError29 : 0;
    int amplifiers = 0;
    if (link->GetPowerAmplifier(&amplifiers) != 0 || ended()) return;
    if (amplifiers) axisState |= kAxisStateAmplifiersOn;

    std::string reply;
    int values[4] = {};
    if (!Query(*link, "?axis\r", kStatusReplyLength, kStatusQueryTimeout, reply)) return;
    int n = ScanFour(reply.c_str(), values);
    if (n < 1 || ended()) return;
    axisState |= AxisReportBits(values, n);

    if (ControllerState.FirmwareVersion >= kCtrStatusFirmware) {
        if (!Query(*link, "?ctrstatus\r", kStatusReplyLength, kStatusQueryTimeout, reply)) return;
        n = ScanFour(reply.c_str(), values);
        if (n < 1 || ended()) return;
        // values still holds numbers of the previous query beyond n, hence the bound. Each axis
        // has its own bit, counted up from the X bit: "0 3 0 1" sets those of axes 1 and 3.
        for (int axis = 0; axis < n; ++axis)
            if (values[axis] > 0) axisState |= kAxisStateClosedLoopX << axis;
        if (!Query(*link, "?ctrstatus 1\r", kStatusReplyLength, kStatusQueryTimeout, reply)) return;
        n = ScanFour(reply.c_str(), values);
        if (n < 1 || ended()) return;
        // Here only exactly 1 counts: "1 2" sets the bit of axis 0 alone.
        for (int axis = 0; axis < n; ++axis)
            if (values[axis] == 1) axisState |= kAxisStateClosedLoopOnX << axis;
    }

    if (!Query(*link, "?statuslimit\r", kStatusReplyLength, kStatusQueryTimeout, reply) || ended()) return;
    // A reply of 11 characters or fewer is not decoded and counts as no limit bits.
    int limitState =
        static_cast<int>(reply.size()) >= kMinStatusLimitLength ? LimitWordFromStatusLimit(reply.c_str()) : 0;

    if (ControllerState.FirmwareVersion >= kCorrStFirmware) {
        if (!Query(*link, "?corrst\r", kStatusReplyLength, kStatusQueryTimeout, reply)) return;
        n = ScanFour(reply.c_str(), values);
        if (n < 1 || ended()) return;
        // The limit word gives each axis a group of four bits, hence the shift by 4 * axis. For "0
        // 4 3 6", the bit of value 4 is set in 4 and 6 but not in 3, so axes 1 and 3 are marked,
        // with shifts of 4 and 12.
        for (int axis = 0; axis < n; ++axis)
            if (values[axis] & 4) limitState |= kLimitCorrectionX << (4 * axis);
    }

    // A change in either word posts both, since the one message carries the pair.
    if (axisState == ControllerState.LastAxisState && limitState == ControllerState.LastLimitState) return;
    ControllerState.LastAxisState = axisState;
    ControllerState.LastLimitState = limitState;
    if (!ExitRequest)
        if (const HWND window = MainWindow()) ::PostMessage(window, UM_AXIS_STATE, axisState, limitState);
}

// --- Switches and joystick ---------------------------------------------------------------

void CFenloThread::PollSwitches(int target) {
    CControllerLink* link = Link.load();
    if (ExitRequest || !link) return;
    int word = 0;
    // Nothing is posted after a failed read: the word would be whatever was left.
    if (link->GetSwitches(&word) != 0) return;
    if (ExitRequest || !RoleWindow(WindowRole::ManualMove)) return;
    // An unknown target leaves the receiver null, and nothing is posted.
    HWND receiver = nullptr;
    if (target == kSwitchesToManualMove) receiver = RoleWindow(WindowRole::ManualMove);
    if (target == kSwitchesToInfo) receiver = RoleWindow(WindowRole::Info);
    if (receiver) ::PostMessage(receiver, UM_SWITCH_STATE, word, 0);
}

void CFenloThread::PollJoystick() {
    CControllerLink* link = Link.load();
    if (ExitRequest || !link || !MainWindow()) return;
    int on = 0;
    int other = 0;
    // The three results sharing one variable are not used; only the on state goes to the main
    // dialog.
    if (link->GetJoystick(&on, &other, &other, &other) != 0) return;
    if (ExitRequest) return;
    if (const HWND main = MainWindow()) ::PostMessage(main, UM_JOYSTICK_STATE, on, 0);
}

void CFenloThread::SetJoystick(int on, int mode) {
    CControllerLink* link = Link.load();
    if (!link) return;
    // The joystick poll shows the state the controller really has.
    const int result = on ? link->SetJoystickOn(on, mode) : link->SetJoystickOff();
    static_cast<void>(result);
}
