#pragma once
// CTerminalPage: the Command Terminal page (template 152, tree slot 2). The user
// types the controller's text commands; the worker sends each and puts its reply
// into the protocol list (UM_TERMINAL_DONE after), which can be saved as a text file. Replies
// that come after the time-out, and the service report, are collected by the
// worker (TerminalReads.cpp), which the page asks every 50 ms while the worker is
// idle, so that the two never read the link at once.
//
// Contents
//   page interface     ApplyLanguage, OnInitDialog, show and hide, keys, the timer
//   actions            SendTerminalCommand, SaveProtocol, AddProtocolLine, the buttons

#include <deque>
#include <string>

#include "velquin/page/Page.h"
#include "velquin/page/PageObject.h"
#include "velquin/operation/terminal/TerminalReads.h"

class CTerminalPage : public CPage {
public:
    CTerminalPage();
    // Its timer ends.
    void StopActivity() override;

    // The page's texts in the current language.
    void ApplyLanguage() override;

    // Sends the command line's text (commas as points, a CR appended), keeps it in
    // the history and lists the reply. Nothing while not connected.
    void SendTerminalCommand();
    // Writes the protocol into a text file the user chooses (".txt" added when the
    // name has none). Nothing for an empty protocol.
    void SaveProtocol();
    // One line at the end of the protocol (the first one goes when the list is full);
    // select > 0 selects it, < 0 removes the selection, 0 leaves it.
    void AddProtocolLine(const char* text, int select);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnCancel() override {}  // Esc does not end the page
    void OnPageShown() override;
    void OnPageHidden() override;

    void OnTimer(UINT_PTR id);
    void OnDestroy();
    void OnSend() { SendTerminalCommand(); }
    void OnSave() { SaveProtocol(); }
    void OnClearAll();
    void OnClearSel();
    void OnReadPos();
    void OnServicePrint();
    void OnLogCommands();
    void OnTimeoutChange();
    LRESULT OnCommandDone(WPARAM answered, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    void StopTimer();

    CComboBox m_History;  // the command line with the last commands
    CListBox m_Protocol;
    UINT_PTR m_TimerId = 0;          // 0 while the reply collection does not run
    int m_ReplyCountdown = 1;        // timer ticks before the worker is asked again
    int m_Pending = 0;               // 1 while the last command has not been answered
    std::deque<std::string> m_Sent;  // commands with the worker, oldest first
};

inline constinit PageObject<CTerminalPage> TerminalPageObject;
inline constinit CTerminalPage& TerminalPage = TerminalPageObject.Get();
