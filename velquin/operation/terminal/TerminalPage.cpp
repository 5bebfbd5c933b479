/*
 * Connects the terminal's controls to the worker thread, which does the exchanges with the
 * controller. A typed command is cleaned, put in the history, posted to the worker and queued in
 * m_Sent; the worker lists the reply and posts UM_TERMINAL_DONE, and OnCommandDone takes the
 * oldest queued command and follows up a baud change. Between commands a timer asks for late
 * replies, held back by m_ReplyCountdown. The timer starts when the page is shown and ends when it
 * is hidden or destroyed, and m_Pending tells the hiding code whether an answer is still owed.
 */
#include "velquin/operation/terminal/TerminalPage.h"

#include "velquin/page/PageHost.h"
#include "velquin/resources/SharedFonts.h"
#include "velquin/controller/BusyScope.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/terminal/ProtocolList.h"
#include "velquin/operation/terminal/TerminalCommands.h"
#include "velquin/operation/terminal/TerminalPageIds.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/texts/NumberHelpers.h"
#include "velquin/texts/TextTables.h"
#include "velquin/operation/terminal/TerminalReads.h"

#include <string>
#include <vector>

BEGIN_MESSAGE_MAP(CTerminalPage, CPage)
ON_WM_TIMER()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_TERM_SEND, &CTerminalPage::OnSend)
ON_BN_CLICKED(IDC_TERM_SAVE, &CTerminalPage::OnSave)
ON_BN_CLICKED(IDC_TERM_CLEAR_ALL, &CTerminalPage::OnClearAll)
ON_BN_CLICKED(IDC_TERM_CLEAR_SEL, &CTerminalPage::OnClearSel)
ON_BN_CLICKED(IDC_TERM_READ_POS, &CTerminalPage::OnReadPos)
ON_BN_CLICKED(IDC_TERM_SERVICE_PRINT, &CTerminalPage::OnServicePrint)
ON_BN_CLICKED(IDC_TERM_LOG_COMMANDS, &CTerminalPage::OnLogCommands)
ON_EN_CHANGE(IDC_TERM_TIMEOUT, &CTerminalPage::OnTimeoutChange)
ON_MESSAGE(UM_TERMINAL_DONE, &CTerminalPage::OnCommandDone)
END_MESSAGE_MAP()

namespace {

constexpr UINT_PTR kReplyTimer = 1;
constexpr UINT kReplyTimerMs = 50;
constexpr int kReplyLineTimeoutMs = 50;  // what the worker waits for one late line
constexpr int kCommandLineLimit = 127;
constexpr int kHistoryEntries = 8;

// TerminalTexts entries 0..7 and the controls they label.
constexpr int kTextIds[] = {IDC_TERM_COMMAND_GROUP, IDC_TERM_SEND,      IDC_TERM_LOG_COMMANDS, IDC_TERM_READ_POS,
                            IDC_TERM_SAVE,          IDC_TERM_CLEAR_ALL, IDC_TERM_CLEAR_SEL,    IDC_TERM_PROTOCOL_GROUP};

const char* TerminalText(int entry) { return UiText(TerminalTexts, kTerminalTextsCount, entry); }

}  // namespace

CTerminalPage::CTerminalPage() : CPage(IDD_TERMINAL_PAGE, PollingOnShow::Off, StopOnShow::Enable) {}

// --- Page interface -----------------------------------------------------------------------

void CTerminalPage::StopActivity() {
    if (!m_hWnd) return;
    KillTimer(1);
}

void CTerminalPage::DoDataExchange(CDataExchange* dx) {
    CPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_TERM_COMMAND, m_History);
    DDX_Control(dx, IDC_TERM_PROTOCOL, m_Protocol);
}

BOOL CTerminalPage::OnInitDialog() {
    CPage::OnInitDialog();
    m_ReplyCountdown = 1;
    m_TimerId = 0;
    SendDlgItemMessage(IDC_TERM_COMMAND, CB_LIMITTEXT, kCommandLineLimit, 0);
    if (CWnd* list = GetDlgItem(IDC_TERM_PROTOCOL)) list->SetFont(&FixedFont);
    CheckDlgButton(IDC_TERM_LOG_COMMANDS, TerminalSettings.ProtCommands ? BST_CHECKED : BST_UNCHECKED);
    // TRUE passes the value as signed. Setting the text also raises EN_CHANGE, so OnTimeoutChange
    // writes the same number back to the settings.
    SetDlgItemInt(IDC_TERM_TIMEOUT, static_cast<UINT>(TerminalSettings.Timeout), TRUE);
    ApplyLanguage();
    return TRUE;
}

void CTerminalPage::ApplyLanguage() {
    if (!m_hWnd) return;
    for (int entry = 0; entry < static_cast<int>(std::size(kTextIds)); ++entry)
        SetDlgItemText(kTextIds[entry], TerminalText(entry));
}

void CTerminalPage::OnPageShown() {
    ApplyLanguage();
    m_Pending = 0;
    // Five idle ticks of 50 ms pass before the sixth asks for replies, about 300 ms after showing,
    // which leaves the position poll posted below time to run.
    m_ReplyCountdown = 5;
    if (CFenloThread* worker = WorkerThread.load()) worker->PostCommand(TM_POLL_POSITIONS);
    if (CWnd* command = GetDlgItem(IDC_TERM_COMMAND)) command->SetFocus();
    if (!m_TimerId) m_TimerId = SetTimer(kReplyTimer, kReplyTimerMs, nullptr);
}

void CTerminalPage::OnPageHidden() {
    StopTimer();
    // An unanswered command may have started a move the user no longer watches.
    if (m_Pending)
        if (CControllerLink* link = Link.load()) static_cast<void>(link->StopAxes());  // as STOP
}

void CTerminalPage::OnDestroy() {
    CPage::OnDestroy();
    StopTimer();
}

// Zeroing the id makes a second call harmless and lets OnPageShown start the timer again.
void CTerminalPage::StopTimer() {
    if (m_TimerId) KillTimer(m_TimerId);
    m_TimerId = 0;
}

BOOL CTerminalPage::PreTranslateMessage(MSG* msg) {
    const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    // Enter sends whichever control of the page has the focus. Returning TRUE consumes the key, so
    // the default button does not send a second time.
    if (keyDown && msg->wParam == VK_RETURN) {
        SendTerminalCommand();
        return TRUE;
    }
    CWnd* list = GetDlgItem(IDC_TERM_PROTOCOL);
    // Delete removes a protocol line only while the list has the focus; in the command line it
    // must go on editing text.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_DELETE && list && msg->hwnd == list->m_hWnd) {
        OnClearSel();
        return TRUE;
    }
    return CPage::PreTranslateMessage(msg);
}

// Collects late replies through the worker, only while nobody else talks to the link.
void CTerminalPage::OnTimer(UINT_PTR id) {
    CFenloThread* worker = WorkerThread.load();
    if (ControllerState.Busy || !ControllerState.Connected || !Link.load() || !worker || !worker->Idle) return;
    // Ticks that find the worker or link busy have already returned, so they do not count down.
    // Once at 0 the counter stays there, and each idle tick asks again.
    if (m_ReplyCountdown > 0) {
        --m_ReplyCountdown;
        return;
    }
    if (id == kReplyTimer) worker->PostCommand(TM_READ_REPLIES, kReplyLineTimeoutMs, 0);
}

// --- Actions ----------------------------------------------------------------------------------

void CTerminalPage::SendTerminalCommand() {
    if (!ControllerState.Connected || !Link.load()) return;
    char typed[kTerminalCommandLength + 1] = {};
    GetDlgItemText(IDC_TERM_COMMAND, typed, sizeof typed);
    std::string command = TerminalCommandText(typed);
    if (command.empty()) return;

    // A new command goes on top of the history; one already there keeps its place.
    CComboBox* history = &m_History;
    // The search covers the whole list and ignores case, so "?POS" counts as a repeat of "?pos".
    // With eight entries, index 7, the oldest, goes before the new one is inserted.
    if (history->FindStringExact(-1, command.c_str()) == CB_ERR) {
        if (history->GetCount() > kHistoryEntries - 1) history->DeleteString(kHistoryEntries - 1);
        history->InsertString(0, command.c_str());
    }
    history->SetWindowText("");
    history->SetFocus();
    // Appended after the history update, so the stored entries stay free of the CR.
    command += '\r';

    // The worker sends it and waits for the reply (the user's time-out has no
    // bound), so the window goes on answering and STOP cuts the wait short.
    CFenloThread* worker = WorkerThread.load();
    if (!worker) return;
    m_Pending = 1;
    // The push may follow the post: completion arrives as a posted message, which this thread
    // cannot handle before the method returns.
    if (worker->PostCommandLines(TM_TERMINAL_COMMAND, static_cast<WPARAM>(TerminalTimeoutMs(TerminalSettings.Timeout)),
                                 {command}))
        m_Sent.push_back(command);
}

LRESULT CTerminalPage::OnCommandDone(WPARAM answered, LPARAM) {
    // A time-out leaves the flag set, so hiding the page still stops the axes. A late reply
    // collected by the timer does not clear it.
    if (answered) m_Pending = 0;
    m_ReplyCountdown = 2;
    if (m_Sent.empty()) return 0;
    const std::string command = std::move(m_Sent.front());
    m_Sent.pop_front();
    // The program's rate changes after the exchange, so the command itself went out at the old
    // one. At 9600, "!baud 57600\r" selects 57600; "!baud 9600\r" selects nothing.
    if (const std::optional<int> rate = RequestedBaudRate(command, ProgramSettings.BaudRate); rate && m_pHost)
        m_pHost->SelectBaudRate(*rate);
    return 0;
}

void CTerminalPage::AddProtocolLine(const char* text, int select) {
    AddProtocolListLine(::GetDlgItem(m_hWnd, IDC_TERM_PROTOCOL), text, select);
}

void CTerminalPage::SaveProtocol() {
    CListBox* list = &m_Protocol;
    const int count = list->GetCount();
    if (count < 1) return;
    const std::string filter = Format("%s (*.txt) |*.txt|%s (*.*) |*.*||", TerminalText(8), TerminalText(9));
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(), this);
    const std::string title = TerminalText(10);
    // The dialog keeps just this pointer, so title has to stay alive until DoModal returns.
    dialog.m_ofn.lpstrTitle = title.c_str();
    if (dialog.DoModal() != IDOK) return;

    std::vector<std::string> lines;
    for (int index = 0; index < count; ++index) {
        CString text;
        list->GetText(index, text);
        lines.emplace_back(static_cast<const char*>(text));
    }
    const ProtocolSave result =
        WriteProtocolFile(ProtocolFilePath(static_cast<const char*>(dialog.GetPathName())), lines);
    list->SetCurSel(count - 1);
    if (result != ProtocolSave::Saved) MessageBox(ProtocolSaveErrorText(result).c_str(), "ERROR", MB_ICONERROR);
}

void CTerminalPage::OnClearAll() { SendDlgItemMessage(IDC_TERM_PROTOCOL, LB_RESETCONTENT, 0, 0); }

void CTerminalPage::OnClearSel() {
    CListBox* list = &m_Protocol;
    const int selected = list->GetCurSel();
    if (selected < 0) return;
    list->DeleteString(static_cast<UINT>(selected));
    const int count = list->GetCount();
    // The next line moves up into the freed index, so repeated deletes work downwards. With five
    // lines, deleting index 2 selects 2 again; deleting index 4 selects 3.
    if (count > 0) list->SetCurSel(selected < count ? selected : count - 1);
}

void CTerminalPage::OnReadPos() {
    CControllerLink* link = Link.load();
    if (!ControllerState.Connected || !link) return;
    const BusyScope busy;
    // Waiting lines are dropped before the polls are queued, so that a leftover reply is not taken
    // for the answer to one of them.
    link->DiscardReplies();
    if (CFenloThread* worker = WorkerThread.load()) {
        worker->PostCommand(TM_POLL_STATUS);
        worker->PostCommand(TM_POLL_POSITIONS);
    }
}

void CTerminalPage::OnServicePrint() {
    CControllerLink* link = Link.load();
    if (!ControllerState.Connected || !link) return;
    const BusyScope busy;
    const std::string header = ServicePrintHeader();
    AddProtocolLine(header.c_str(), 1);
    // The underline matches the header's length, 35 dashes for version 1.62. Passing -1 takes the
    // selection off the header again.
    AddProtocolLine(std::string(header.size(), '-').c_str(), -1);
    link->DiscardReplies();
    if (CFenloThread* worker = WorkerThread.load()) worker->PostCommand(TM_READ_SERVICE_INFO);
}

void CTerminalPage::OnLogCommands() {
    // The setting restores the check box in OnInitDialog; RunTerminalCommand reads the box itself
    // when it builds a line.
    TerminalSettings.ProtCommands = IsDlgButtonChecked(IDC_TERM_LOG_COMMANDS) == BST_CHECKED ? 1 : 0;
}

void CTerminalPage::OnTimeoutChange() {
    BOOL translated = FALSE;
    // Runs at every edit of the field. Empty text or a lone "-" reads as 0, and a negative number
    // is stored as typed; TerminalTimeoutMs raises it to 0 on sending.
    TerminalSettings.Timeout = static_cast<int>(GetDlgItemInt(IDC_TERM_TIMEOUT, &translated, TRUE));
}
