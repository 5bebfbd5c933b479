/*
 * Drives the slide loader and its controller with text commands over the controller link; each
 * function returns 1 for success and 0 for failure. Storing and clearing send a command, pause and
 * then ask for the error state, while the motion functions put the error query into the same
 * request.
 */
#include "velquin/setup/trayvance/TrayvanceDevice.h"

#include <cstdio>
#include <string>

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/settings/TransferExchange.h"
#include "win32/Clock.h"
#include "win32/Windows.h"

namespace {

constexpr int kCommandTimeoutMs = 150;
constexpr int kSettleMs = 250;
constexpr int kRestartWindowMs = 6000;
constexpr int kFunctionReply = 64;

// The reply's leading number is 0 (and there is one).
bool ReportsNoError(const std::string& reply) {
    int code = 0;
    double extra = 0;
    // Exactly one number may be converted: "0" passes, while "5", "0.5", "0 1" and an empty reply
    // fail.
    return std::sscanf(reply.c_str(), "%d %lf", &code, &extra) == 1 && code == 0;
}

int SendThenCheck(const char* command) {
    if (SendCommand(command, kCommandTimeoutMs) != 0) return 0;
    PauseAnsweringUser(kSettleMs);
    return CheckSlideLoaderError();
}

int RunFunction(const std::string& command, int timeoutMs) {
    std::string reply;
    return Query(command, kFunctionReply, timeoutMs, reply) == 0 && !reply.empty() && ReportsNoError(reply) ? 1 : 0;
}

}  // namespace

int CheckSlideLoaderError() {
    std::string reply;
    // The second query is sent only when the first one fails, so one lost reply does not count as
    // an error.
    if (Query("\r?err\r", 32, kSettleMs, reply) != 0 && Query("\r?err\r", 32, kSettleMs, reply) != 0) return 0;
    return ReportsNoError(reply) ? 1 : 0;
}

int StoreTrayvanceInEts() { return SendThenCheck("\r!etssesave\r"); }

int ClearTrayvanceConfiguration() {
    const int cleared = SendThenCheck("\r!etsseclr\r");
    // Kept in its own variable so that the reset also runs when clearing failed.
    const int reset = ResetController();
    return cleared && reset ? 1 : 0;
}

int ResetController() {
    if (SendCommand("\rreset\r", kCommandTimeoutMs) != 0) return 0;
    PauseAnsweringUser(kSettleMs);
    const std::int64_t deadline = win32::NowMillis() + kRestartWindowMs;
    int result = 0;
    for (int attempt = 1; result == 0 && win32::NowMillis() <= deadline; ++attempt) {
        // If Orvis was active, attempts 1, 3, 5 send "ge" and the even ones "?err"; otherwise each
        // attempt sends "?err". Any reply that is not empty ends the wait, whatever it says.
        const bool orvis = ControllerState.OrvisWasActive && attempt % 2 == 1;
        std::string reply;
        static_cast<void>(Query(orvis ? "ge\r\n" : "?err\r", 32, kSettleMs, reply));  // an empty reply: try again
        if (reply.empty()) continue;
        if (orvis) static_cast<void>(SendCommand("1 setipreter\r\n", kSettleMs));  // no reply comes to it
        result = 1;
    }
    // Late answers to earlier attempts are given time to arrive and then dropped, so the next
    // query does not take one for its own.
    PauseAnsweringUser(100);
    if (CControllerLink* link = Link.load()) link->DiscardReplies();
    return result;
}

int RunInitSequence() {
    std::string reply;
    if (Query("!gripper 0 0 0 0\r!cal\r", kFunctionReply, 120000, reply) != 0) return 0;
    // A reply of two characters or fewer fails, as does one with a capital E or T anywhere in it.
    return reply.size() > 2 && reply.find_first_of("ET") == std::string::npos ? 1 : 0;
}

int RunEject() { return RunFunction("!eject 1 0\r?err\r", 90000); }

int RunPutSlide() { return RunFunction("!putslide\r?err\r", 75000); }

// Column 2 and row 5 send "!getslide 2 5" followed by the error query; the 75 seconds cover both.
int RunGetSlide(int column, int row) { return RunFunction(Format("!getslide %d %d\r?err\r", column, row), 75000); }
