#include "velquin/controller/OrvisCommandSet.h"

#include <cstdio>

#include "velquin/controller/ControllerLink.h"
#include "win32/Windows.h"

namespace {

constexpr int kQueryReplyLength = 127;
constexpr int kQueryTimeoutMs = 250;
constexpr int kSwitchTimeoutMs = 150;
constexpr int kChangeOverMs = 50;

constexpr int kSwitchBackReplyLength = 31;
constexpr int kVersionTimeoutMs = 200;
constexpr int kErrorQueryTimeoutMs = 250;
constexpr int kErrorQueryAttempts = 4;
constexpr int kSaveTimeoutMs = 150;
constexpr int kSavedErrorTimeoutMs = 4000;  // storing takes the controller a while
constexpr int kOrvisCommandSet = 2;

bool Send(CControllerLink& link, const char* command, int timeoutMs) {
    return link.SendString(command, nullptr, 0, 0, timeoutMs) == 0;
}

bool Ask(CControllerLink& link, const char* command, char* reply, int length, int timeoutMs) {
    reply[0] = '\0';
    return link.SendString(command, reply, length, 1, timeoutMs) == 0;
}

// Picks up whatever reply is still on its way; the result does not matter.
void ReadStray(CControllerLink& link) { link.SendString("", nullptr, 0, 1, kSaveTimeoutMs); }

}  // namespace

bool RunsOrvisCommandSet(CControllerLink& link) {
    char reply[kQueryReplyLength + 1] = "";
    if (!Ask(link, "getipreter\r", reply, kQueryReplyLength, kQueryTimeoutMs)) return false;
    int value = 0;
    return std::sscanf(reply, "%d", &value) == 1 && value == kOrvisCommandSet;
}

bool SwitchToNativeCommandSet(CControllerLink& link) {
    if (!Send(link, "\r\n1 setipreter\r\n", kSwitchTimeoutMs)) return false;
    Sleep(kChangeOverMs);
    return true;
}

bool SwitchBackToOrvisCommandSet(CControllerLink& link) {
    char reply[kSwitchBackReplyLength + 1] = "";
    const bool native = Ask(link, "\r?ver\r", reply, kSwitchBackReplyLength, kVersionTimeoutMs);
    if (!native && !Ask(link, "\rge\r\n", reply, kSwitchBackReplyLength, kVersionTimeoutMs)) return false;
    if (native) {
        if (!Send(link, "\r!ipreter 2\r", kSwitchTimeoutMs)) return false;
        bool answered = false;
        for (int attempt = 0; attempt < kErrorQueryAttempts && !answered; ++attempt)
            answered = Ask(link, "\rge\r", reply, kSwitchBackReplyLength, kErrorQueryTimeoutMs);
        if (!answered) return false;
    }
    ReadStray(link);
    if (!Send(link, "\rsave\r", kSaveTimeoutMs)) return false;
    if (!Ask(link, "\rge\r", reply, kSwitchBackReplyLength, kSavedErrorTimeoutMs)) return false;
    ReadStray(link);
    int error = -1;
    return reply[0] != '\0' && std::sscanf(reply, "%d", &error) == 1 && error == 0;
}
