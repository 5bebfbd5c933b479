/*
 * Asks the controller which command set runs and moves it from one set to the other, one text
 * exchange at a time. The switch back first finds out which set answers, changes over if needed,
 * then stores the setting and reads the error code. A failed exchange that matters ends a switch
 * at once with false.
 */
#include "velquin/controller/OrvisCommandSet.h"

#include <cstdio>

#include "velquin/controller/ControllerLink.h"
#include "win32/Windows.h"

namespace {

using namespace std::chrono_literals;

constexpr int kQueryReplyLength = 127;
constexpr auto kQueryTimeout = 250ms;
constexpr auto kSwitchTimeout = 150ms;
constexpr int kChangeOverMs = 50;

constexpr int kSwitchBackReplyLength = 31;
constexpr auto kVersionTimeout = 200ms;
constexpr auto kErrorQueryTimeout = 250ms;
constexpr int kErrorQueryAttempts = 4;
constexpr auto kSaveTimeout = 150ms;
constexpr auto kSavedErrorTimeout = 4000ms;  // storing takes the controller a while
constexpr int kOrvisCommandSet = 2;

bool Send(CControllerLink& link, std::string_view command, std::chrono::milliseconds timeout) {
    return link.Exchange(command, kNoReply, timeout).Ok();
}

// Picks up whatever reply is still on its way; what it was does not matter.
void ReadStray(CControllerLink& link) { static_cast<void>(link.Exchange("", kSwitchBackReplyLength, kSaveTimeout)); }

}  // namespace

bool RunsOrvisCommandSet(CControllerLink& link) {
    // Only a reply that begins with the number 2 counts; a failed exchange or text without a
    // number gives false.
    const LinkReply reply = link.Exchange("getipreter\r", kQueryReplyLength, kQueryTimeout);
    int value = 0;
    return reply.Ok() && std::sscanf(reply.text.c_str(), "%d", &value) == 1 && value == kOrvisCommandSet;
}

bool SwitchToNativeCommandSet(CControllerLink& link) {
    if (!Send(link, "\r\n1 setipreter\r\n", kSwitchTimeout)) return false;
    // Lets the change-over pass before the caller sends more; true says the command went out, not
    // that the controller confirmed it.
    PauseAnsweringUser(kChangeOverMs);
    return true;
}

bool SwitchBackToOrvisCommandSet(CControllerLink& link) {
    // The switch, its checks and the stray replies between them are one exchange.
    const LinkSequence sequence(link);
    const bool native = link.Exchange("\r?ver\r", kSwitchBackReplyLength, kVersionTimeout).Ok();
    // Asked only when "?ver" failed; if this fails too, neither set answers and nothing is
    // changed.
    if (!native && !link.Exchange("\rge\r\n", kSwitchBackReplyLength, kVersionTimeout).Ok()) return false;
    if (native) {
        if (!Send(link, "\r!ipreter 2\r", kSwitchTimeout)) return false;
        bool answered = false;
        // The first answer ends the loop; four attempts of 250 ms allow about a second for the new
        // set to start answering.
        for (int attempt = 0; attempt < kErrorQueryAttempts && !answered; ++attempt)
            answered = link.Exchange("\rge\r", kSwitchBackReplyLength, kErrorQueryTimeout).Ok();
        if (!answered) return false;
    }
    // A late answer to one of the attempts above could otherwise be read as the answer to a later
    // query.
    ReadStray(link);
    if (!Send(link, "\rsave\r", kSaveTimeout)) return false;
    const LinkReply saved = link.Exchange("\rge\r", kSwitchBackReplyLength, kSavedErrorTimeout);
    if (!saved.Ok()) return false;
    ReadStray(link);
    int error = -1;
    // A reply without a number fails the sscanf test, so it is not mistaken for error 0.
    return !saved.text.empty() && std::sscanf(saved.text.c_str(), "%d", &error) == 1 && error == 0;
}
