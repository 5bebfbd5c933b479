// Handles, connection and the text-command channel.

#include <string>

#include "Exports.h"
#include "fenlo/Bench.h"

using namespace fenlo::dll;
using fenlo::sim::Controller;

FENLO_EXPORT int VXX_CreateVXID(VXID* handle) {
    if (!handle) return kInvalidHandle;
    *handle = CreateHandle();
    return kOk;
}

// Answers kOk whatever the handle was; FreeHandle reports nothing back here.
FENLO_EXPORT int VXX_FreeVXID(VXID handle) {
    FreeHandle(handle);
    return kOk;
}

FENLO_EXPORT int VXX_ConnectSimple(VXID handle, int type, const char* port, int baud, int /*show_protocol*/) {
    const auto link = FindHandle(handle);
    if (!link) return kInvalidHandle;
    // A null port is passed on as an empty text, so Connect need not deal with a null pointer.
    return link->Connect(type, port ? port : "", baud);
}

// The older connect forms take the port by number.
FENLO_EXPORT int VXX_Connect(VXID handle, int type, int port, int baud) {
    // Port 3 becomes "COM3". The temporary string lives until the whole call has returned, which
    // keeps the c_str() pointer valid for it.
    return VXX_ConnectSimple(handle, type, ("COM" + std::to_string(port)).c_str(), baud, 0);
}

FENLO_EXPORT int VXX_ConnectEx(VXID handle, int type, const char* port, int baud, int show_protocol) {
    return VXX_ConnectSimple(handle, type, port, baud, show_protocol);
}

FENLO_EXPORT int VXX_Disconnect(VXID handle) {
    const auto link = FindHandle(handle);
    if (!link) return kInvalidHandle;
    link->Disconnect();
    return kOk;
}

// Takes no account of the handle, so the version can be asked for before one is created or
// connected.
FENLO_EXPORT int VXX_GetDLLVersionString(VXID, char* buffer, int length) {
    CopyText("Fenlo_DLL DLL Version " + fenlo::sim::Bench::Instance().LibraryVersion(), buffer, length);
    return kOk;
}

// Sends the command text (when there is one), then, with read set, waits up to
// timeout_ms for the next reply line, whoever caused it.
FENLO_EXPORT int VXX_SendString(VXID handle, const char* command, char* reply, int length, int read, int timeout_ms) {
    // Emptied before the handle is looked up, so an invalid handle or a failed read leaves an
    // empty text and not the one from an earlier call.
    if (read && reply && length > 0) reply[0] = '\0';
    // Sending and reading happen inside one Link call, so both use the same link and controller
    // without a second handle lookup between them.
    return WithLink(handle, [&](Link& link, Controller& c) {
        if (command && *command) c.Receive(command);
        // Without read the call ends here; an answer to the command is not collected and reply is
        // left untouched.
        if (!read) return kOk;
        std::string line;
        // ReadLine's nonzero result goes back as it is, and the line is copied only on success.
        if (const int result = link.ReadLine(c, timeout_ms, line)) return result;
        // CopyText returns at once for a null reply or a length of 0, so such a call still takes
        // one line but hands nothing over.
        CopyText(line, reply, length);
        return kOk;
    });
}

FENLO_EXPORT int VXX_SendStringPosCmd(VXID handle, const char* command, char* reply, int length, int read,
                                      int timeout_ms) {
    return VXX_SendString(handle, command, reply, length, read, timeout_ms);
}

FENLO_EXPORT int VXX_FlushBuffer(VXID handle, int /*unused*/) {
    return WithController(handle, [](Controller& c) {
        c.FlushReplies();
        return kOk;
    });
}

FENLO_EXPORT int VXX_GetError(VXID handle, int* code) {
    const auto link = FindHandle(handle);
    if (!link) return kInvalidHandle;
    // Asks the link itself, not the controller through Call, as do the abort and stop functions
    // below.
    return link->GetError(code);
}

FENLO_EXPORT int VXX_SetAbortFlag(VXID handle) {
    const auto link = FindHandle(handle);
    if (!link) return kInvalidHandle;
    // Set without passing through Link::Call, which the waiting moves and runs go through. They
    // look at the abort state with AbortUp before they start.
    link->SetAbortFlag();
    return kOk;
}

FENLO_EXPORT int VXX_StopAxes(VXID handle) {
    const auto link = FindHandle(handle);
    return link ? link->StopAxes() : kInvalidHandle;
}

FENLO_EXPORT int VXX_StopAxesEx(VXID handle, int /*mask*/) { return VXX_StopAxes(handle); }

// The library's protocol window and logging have no counterpart here.
FENLO_EXPORT int VXX_SetShowProt(VXID handle, int) { return FindHandle(handle) ? kOk : kInvalidHandle; }
// As in the other functions of this group, the setting is ignored and just the handle is checked,
// so a caller's set-up sequence goes through with kOk.
FENLO_EXPORT int VXX_SetShowCmdList(VXID handle, int) { return FindHandle(handle) ? kOk : kInvalidHandle; }
FENLO_EXPORT int VXX_SetWriteLogText(VXID handle, int) { return FindHandle(handle) ? kOk : kInvalidHandle; }
FENLO_EXPORT int VXX_SetWriteLogTextFN(VXID handle, int) { return FindHandle(handle) ? kOk : kInvalidHandle; }
FENLO_EXPORT int VXX_SetProcessMessagesProc(VXID handle, void*) { return FindHandle(handle) ? kOk : kInvalidHandle; }
FENLO_EXPORT int VXX_EnableCommandRetry(VXID handle, int) { return FindHandle(handle) ? kOk : kInvalidHandle; }
FENLO_EXPORT int VXX_SetCommandTimeout(VXID handle, int) { return FindHandle(handle) ? kOk : kInvalidHandle; }
FENLO_EXPORT int VXX_SetLanguage(VXID handle, int) { return FindHandle(handle) ? kOk : kInvalidHandle; }

namespace {

// Library queries of their own: their replies never reach the text channel.
int AskInto(VXID handle, const char* command, char* buffer, int length) {
    // Asks the controller directly and takes the answer as the return value of Ask. An empty
    // answer counts as kTimeout and leaves the buffer unchanged; nothing is waited for here.
    return WithController(handle, [&](Controller& c) {
        const std::string reply = c.Ask(command);
        if (reply.empty()) return kTimeout;
        CopyText(reply, buffer, length);
        return kOk;
    });
}

}  // namespace

FENLO_EXPORT int VXX_GetVersionStr(VXID handle, char* buffer, int length) {
    return AskInto(handle, "?version", buffer, length);
}

// Sends the same query as VXX_GetVersionStr, so the three version functions give the same kind of
// text and differ in name alone.
FENLO_EXPORT int VXX_GetVersionStrDet(VXID handle, char* buffer, int length) {
    return AskInto(handle, "?version", buffer, length);
}

FENLO_EXPORT int VXX_GetVersionStrInfo(VXID handle, char* buffer, int length) {
    return AskInto(handle, "?version", buffer, length);
}

FENLO_EXPORT int VXX_GetSerialNr(VXID handle, char* buffer, int length) {
    return AskInto(handle, "?readsn", buffer, length);
}

FENLO_EXPORT int VXX_SoftwareReset(VXID handle) {
    return WithController(handle, [](Controller& c) {
        // The handle and its link stay in place; just the controller behind them is restarted.
        c.Restart();
        return kOk;
    });
}

FENLO_EXPORT int VXX_VexorSave(VXID handle) {
    return WithController(handle, [](Controller& c) {
        // The answer to "!save" is dropped, so a valid handle gives kOk whatever the controller
        // replied.
        c.Ask("!save");
        return kOk;
    });
}
