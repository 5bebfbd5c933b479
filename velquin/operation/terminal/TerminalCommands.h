#pragma once
// The Command Terminal's text rules, apart from the windows: what is sent for a
// typed command, which "!baud" commands change the program's rate, how a reply
// becomes a protocol line, and the protocol file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The longest command the line takes.
inline constexpr int kTerminalCommandLength = 126;
// The longest reply line the protocol takes.
inline constexpr int kTerminalReplyLength = 127;

// The typed text as it is sent, without its carriage return: at most 126
// characters, every ',' a '.' (decimal commas reach the controller as points).
std::string TerminalCommandText(std::string_view typed);
// The reply time-out that reaches the library: a negative setting waits not at all.
int TerminalTimeoutMs(int timeoutSetting);
// The rate a "!baud" command switches to, when it names one of 9600, 19200, 38400,
// 57600, 115200 that differs from current.
std::optional<int> RequestedBaudRate(std::string_view command, int current);
// The protocol line of one exchange: the reply without one trailing CR; when
// logging, the command in front of it with " --> ". Empty: nothing is listed.
std::string TerminalProtocolLine(bool logCommands, std::string_view command, std::string_view reply);
// The Service Print header, "Velquin Version 1.62 Service Print:".
std::string ServicePrintHeader();

// The chosen protocol file name, with ".txt" when it has no extension.
std::string ProtocolFilePath(const std::string& chosen);
enum class ProtocolSave {
    Saved,
    CannotOpen,      // "Error while opening file."
    WriteProtected,  // ... and "\n\nWrite protected."
};
// Writes the lines, each followed by a line feed, through a temporary file that
// replaces the target only when everything was written.
ProtocolSave WriteProtocolFile(const std::string& path, const std::vector<std::string>& lines);
// The error box's text for a failed save.
std::string ProtocolSaveErrorText(ProtocolSave result);
