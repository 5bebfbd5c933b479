/*
 * Describes the terminal page's controls as data for the dialog manager. The ids tie the items to
 * the page's message map and to the worker, which finds the protocol list and the log check box by
 * id, so an id changed here has to change there too.
 */
#include "velquin/operation/terminal/TerminalPageIds.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Windows.h"

// Layout: the command line with its buttons on top, the protocol list below with
// its buttons on the right.
win32::DialogTemplate TerminalPageTemplate() {
    constexpr DWORD kVisible = WS_VISIBLE;
    constexpr DWORD kGroup = BS_GROUPBOX | kVisible;
    constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP | kVisible;

    win32::DialogTemplate page = BlankPageTemplate(IDD_TERMINAL_PAGE);
    // Neither the combo box nor the list box has a sort style: the history relies on index 0 being
    // the newest entry and the protocol on lines staying in order of arrival. The combo box height
    // of 100 includes its opened list. The "\r" in the last button breaks its text because of
    // BS_MULTILINE.
    page.items = {
        Item("Button", "Command Line", IDC_TERM_COMMAND_GROUP, kGroup, 4, 2, 318, 56),
        Item("ComboBox", "", IDC_TERM_COMMAND, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | kVisible, 10,
             14, 236, 100),
        Item("Button", "> Send", IDC_TERM_SEND, BS_DEFPUSHBUTTON | WS_TABSTOP | kVisible, 252, 13, 64, 14),
        Item("Button", "Log commands", IDC_TERM_LOG_COMMANDS, BS_AUTOCHECKBOX | WS_TABSTOP | kVisible, 10, 36, 90, 10),
        Item("Static", "Timeout [ms]:", IDC_STATIC, SS_RIGHT | kVisible, 108, 37, 56, 8),
        Item("Edit", "", IDC_TERM_TIMEOUT, ES_AUTOHSCROLL | ES_RIGHT | WS_BORDER | WS_TABSTOP | kVisible, 168, 35, 44,
             12),
        Item("Button", "Read pos", IDC_TERM_READ_POS, kPush, 252, 34, 64, 14),
        Item("Button", "Protocol", IDC_TERM_PROTOCOL_GROUP, kGroup, 4, 62, 318, 240),
        Item("ListBox", "", IDC_TERM_PROTOCOL,
             LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP | kVisible, 10, 74,
             236, 222),
        Item("Button", "Save", IDC_TERM_SAVE, kPush, 252, 74, 64, 14),
        Item("Button", "Clear All", IDC_TERM_CLEAR_ALL, kPush, 252, 92, 64, 14),
        Item("Button", "Clear Sel", IDC_TERM_CLEAR_SEL, kPush, 252, 110, 64, 14),
        Item("Button", "Service\rPrint", IDC_TERM_SERVICE_PRINT, kPush | BS_MULTILINE, 252, 272, 64, 24),
    };
    return page;
}
