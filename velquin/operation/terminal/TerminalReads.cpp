// CFenloThread's reads for the Command Terminal page: the controller's service
// report and the replies that came after a command's time-out. Both read with an
// empty command, which takes the next line waiting on the link.
#include "velquin/controller/BusyScope.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/terminal/ProtocolList.h"
#include "velquin/operation/terminal/TerminalCommands.h"
#include "velquin/operation/terminal/TerminalPage.h"
#include "velquin/operation/terminal/TerminalPageIds.h"
#include "velquin/settings/TransferExchange.h"

#include <chrono>
#include <string>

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

void CFenloThread::ReadServiceInfo() {
    CControllerLink* link = Link.load();
    if (!link || ExitRequest) return;
    std::string reply;
    // The first reply answers "?service" itself and is not listed.
    if (Query("?service\r", kServiceReplyLength, kServiceFirstTimeoutMs, reply) == 0) {
        while (!ExitRequest && !AbortRequest && Query("", kServiceReplyLength, kServiceLineTimeoutMs, reply) == 0) {
            if (!reply.empty()) AddProtocolListLine(ProtocolList(), reply.c_str(), 0);
        }
    }
    link->DiscardReplies();
}

void CFenloThread::SendTerminalCommand(const std::string& command, int timeoutMs) {
    CControllerLink* link = Link.load();
    if (!link) return;
    std::string reply;
    bool answered = false;
    if (!AbortRequest && !ExitRequest) {
        const BusyScope busy;
        const LinkSequence sequence(*link);
        link->DiscardReplies();
        LinkReply answer = link->Exchange(command, kTerminalReplyLength, std::chrono::milliseconds(timeoutMs));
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

void CFenloThread::ReadTerminalReplies(int timeoutMs) {
    if (!Link.load() || ExitRequest) return;
    std::string reply;
    static_cast<void>(Query("", kReadReplyLength, timeoutMs, reply));  // a time-out is normal: nothing came
    if (!reply.empty()) AddProtocolListLine(ProtocolList(), reply.c_str(), 1);
}
