// The worker's commands for the Command Terminal page: the user's command, the
// controller's service report and the replies that came after a command's time-out.
// The two reads read with an empty command, which takes the next line waiting on
// the link.
#include "velquin/operation/terminal/TerminalReads.h"

#include "velquin/controller/BusyScope.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/operation/terminal/ProtocolList.h"
#include "velquin/operation/terminal/TerminalCommands.h"
#include "velquin/operation/terminal/TerminalPage.h"
#include "velquin/operation/terminal/TerminalPageIds.h"
#include "velquin/settings/TransferExchange.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kServiceReplyLength = 127;
constexpr int kServiceFirstTimeoutMs = 250;
constexpr int kServiceLineTimeoutMs = 200;
constexpr int kReadReplyLength = 63;

HWND ProtocolList() {
    const HWND page = TerminalPage.m_hWnd;
    return page && ::IsWindow(page) ? ::GetDlgItem(page, IDC_TERM_PROTOCOL) : nullptr;
}

}  // namespace

void ReadServiceInfo(CFenloThread& worker, WPARAM, LPARAM) {
    CControllerLink* link = Link.load();
    if (!link || worker.ExitRequest) return;
    std::string reply;
    // The first reply answers "?service" itself and is not listed.
    if (Query("?service\r", kServiceReplyLength, kServiceFirstTimeoutMs, reply) == 0) {
        while (!worker.ExitRequest && !worker.AbortRequest &&
               Query("", kServiceReplyLength, kServiceLineTimeoutMs, reply) == 0) {
            if (!reply.empty()) AddProtocolListLine(ProtocolList(), reply.c_str(), 0);
        }
    }
    link->DiscardReplies();
}

void RunTerminalCommand(CFenloThread& worker, WPARAM timeoutMs, LPARAM lines) {
    const auto* commands = reinterpret_cast<const std::vector<std::string>*>(lines);
    if (!commands || commands->size() != 1) return;
    const std::string& command = commands->front();
    CControllerLink* link = Link.load();
    if (!link) return;
    std::string reply;
    bool answered = false;
    if (!worker.AbortRequest && !worker.ExitRequest) {
        const BusyScope busy;
        const LinkSequence sequence(*link);
        link->DiscardReplies();
        LinkReply answer =
            link->Exchange(command, kTerminalReplyLength, std::chrono::milliseconds(static_cast<int>(timeoutMs)));
        answered = answer.Ok();
        reply = std::move(answer.text);
    }
    const HWND page = TerminalPage.m_hWnd;
    if (!page || !::IsWindow(page)) return;
    const bool logging = ::IsDlgButtonChecked(page, IDC_TERM_LOG_COMMANDS) == BST_CHECKED;
    const std::string line = TerminalProtocolLine(logging, command, reply);
    if (!line.empty()) AddProtocolListLine(ProtocolList(), line.c_str(), 1);
    ::PostMessage(page, UM_TERMINAL_DONE, answered ? 1 : 0, 0);
}

void ReadTerminalReplies(CFenloThread& worker, WPARAM timeoutMs, LPARAM) {
    if (!Link.load() || worker.ExitRequest) return;
    std::string reply;
    static_cast<void>(
        Query("", kReadReplyLength, static_cast<int>(timeoutMs), reply));  // a time-out is normal: nothing came
    if (!reply.empty()) AddProtocolListLine(ProtocolList(), reply.c_str(), 1);
}
