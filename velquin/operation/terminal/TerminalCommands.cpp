/*
 * Works on plain strings and files without touching a window or the link, so the page and the
 * worker can both call it. One group of functions shapes an exchange, from typed text to protocol
 * line; the other completes a path, writes the lines and words the error.
 */
#include "velquin/operation/terminal/TerminalCommands.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "velquin/settings/SafeFileWriter.h"

namespace {

constexpr int kBaudRates[] = {9600, 19200, 38400, 57600, 115200};
constexpr const char* kProgramVersion = "1.62";

}  // namespace

std::string TerminalCommandText(std::string_view typed) {
    std::string text(typed.substr(0, kTerminalCommandLength));
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

int TerminalTimeoutMs(int timeoutSetting) { return std::max(timeoutSetting, 0); }

std::optional<int> RequestedBaudRate(std::string_view command, int current) {
    const std::size_t at = command.find("!baud");
    if (at == std::string_view::npos) return std::nullopt;
    // The copy gives sscanf the terminating null a string_view may lack. Parsing skips blanks and
    // stops at the CR, so "!baud 19200\r" gives 19200.
    const std::string rest(command.substr(at + 5));
    long rate = 0;
    if (std::sscanf(rest.c_str(), "%li", &rate) != 1 || rate == current) return std::nullopt;
    for (int known : kBaudRates)
        if (rate == known) return known;
    return std::nullopt;
}

std::string TerminalProtocolLine(bool logCommands, std::string_view command, std::string_view reply) {
    if (!reply.empty() && reply.back() == '\r') reply.remove_suffix(1);
    if (!command.empty() && command.back() == '\r') command.remove_suffix(1);
    // Without logging, a missing reply gives an empty line; with logging, a timed-out command
    // still shows as "command --> ".
    if (!logCommands) return std::string(reply);
    return std::string(command) + " --> " + std::string(reply);
}

std::string ServicePrintHeader() { return std::string("Velquin Version ") + kProgramVersion + " Service Print:"; }

std::string ProtocolFilePath(const std::string& chosen) {
    return std::filesystem::path(chosen).has_extension() ? chosen : chosen + ".txt";
}

ProtocolSave WriteProtocolFile(const std::string& path, const std::vector<std::string>& lines) {
    // Cleared first, so that an EROFS left by an earlier call is not reported as write protection
    // here.
    errno = 0;
    SafeFileWriter writer(path);
    std::FILE* file = writer.File();
    if (!file) return errno == EROFS ? ProtocolSave::WriteProtected : ProtocolSave::CannotOpen;
    for (const std::string& line : lines) {
        std::fputs(line.c_str(), file);
        std::fputc('\n', file);
    }
    // A failed commit gives the same result, and so the same message, as a file that would not
    // open.
    return writer.Commit() ? ProtocolSave::Saved : ProtocolSave::CannotOpen;
}

std::string ProtocolSaveErrorText(ProtocolSave result) {
    std::string text = "Error while opening file.";
    if (result == ProtocolSave::WriteProtected) text += "\n\nWrite protected.";
    return text;
}
