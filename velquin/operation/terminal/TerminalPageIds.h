#pragma once
// The page's dialog template id, its controls and the template's maker.

#include "win32/Resources.h"

inline constexpr int IDD_TERMINAL_PAGE = 152;

inline constexpr int IDC_TERM_COMMAND = 1048;         // command line with its history (combo box)
inline constexpr int IDC_TERM_PROTOCOL = 1049;        // protocol list
inline constexpr int IDC_TERM_COMMAND_GROUP = 1050;   // "Command Line"
inline constexpr int IDC_TERM_PROTOCOL_GROUP = 1051;  // "Protocol"
inline constexpr int IDC_TERM_SEND = 1052;            // "> Send"
inline constexpr int IDC_TERM_SAVE = 1053;            // "Save"
inline constexpr int IDC_TERM_CLEAR_ALL = 1054;       // "Clear All"
inline constexpr int IDC_TERM_CLEAR_SEL = 1055;       // "Clear Sel"
inline constexpr int IDC_TERM_SERVICE_PRINT = 1056;   // "Service\rPrint"
inline constexpr int IDC_TERM_LOG_COMMANDS = 1063;    // "Log commands"
inline constexpr int IDC_TERM_TIMEOUT = 1079;         // reply time-out in ms
inline constexpr int IDC_TERM_READ_POS = 1293;        // "Read pos"

win32::DialogTemplate TerminalPageTemplate();
