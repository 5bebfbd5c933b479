/*
 * Takes a command text apart into program, folder and arguments, and builds command lines from
 * such parts again. SplitCommandLine cuts the text but leaves quotes where they fall;
 * StartProgram, StartFolder and StartArguments remove them, so callers should read the parts
 * through these or through StartOf. QuotedWord and CommandLineOf go the other way.
 */
#include "installer/common/CommandLineParts.h"

#include "installer/common/FileHelpers.h"
#include "installer/common/VbText.h"
#include "win32/Processes.h"

namespace installer {

namespace {

std::size_t ProgramEnd(const std::string& command) {
    const std::string upper = UCase(command);
    for (const char* extension : {".EXE", ".COM", ".BAT", ".PIF"}) {
        const std::size_t at = upper.find(extension);
        // The dot and three letters: in "C:\App\run.exe /s" the extension is found at 10, so the
        // program ends at 14.
        if (at != std::string::npos) return at + 4;
    }
    // Without a known extension, the last dot followed by three characters and a space marks the
    // end: "tool.cmd /q" ends at 8. If there is none, the whole command is the program.
    std::size_t end = command.size();
    for (std::size_t dot = command.find('.'); dot != std::string::npos; dot = command.find('.', dot + 1))
        if (dot + 4 < command.size() && command[dot + 4] == ' ') end = dot + 4;
    return end;
}

std::string Unquoted(std::string text) {
    if (!text.empty() && text.front() == '"') text.erase(0, 1);
    if (!text.empty() && text.back() == '"') text.pop_back();
    return text;
}

}  // namespace

bool IsProgramText(const std::string& text) {
    const std::string upper = UCase(text);
    for (const char* extension : {".EXE", ".COM", ".BAT", ".PIF"})
        if (Holds(upper, extension)) return true;
    return false;
}

CommandParts SplitCommandLine(const std::string& command) {
    CommandParts parts;
    parts.Program = command.substr(0, ProgramEnd(command));
    // Without a backslash, npos + 1 wraps to 0 and the whole program text is the file name.
    parts.FileName = parts.Program.substr(parts.Program.rfind('\\') + 1);
    const std::size_t at = command.find(parts.FileName);
    // A file name at position 1 or 2 (1-based) has no folder before it.
    if (at != std::string::npos && at + 1 > 2 && !parts.FileName.empty()) {
        const std::size_t slash = command.rfind('\\', at);
        parts.Folder = slash == std::string::npos ? parts.Program : command.substr(0, slash);
    } else {
        parts.Folder = parts.Program;
    }
    // For "C:\App\run.exe /s" the file name starts at 7 and has 7 characters, so the arguments
    // begin after 14.
    const std::size_t end = (at == std::string::npos ? 0 : at) + parts.FileName.size();
    if (end < command.size()) parts.Arguments = Trim(command.substr(end));
    return parts;
}

CommandParts ResolveProgramCommand(std::string& command, const std::string& baseFolder) {
    if (command.empty() || baseFolder.empty()) return {};
    // One leading backslash is dropped, which makes the path relative to baseFolder; two mark a
    // network path and stay. The caller's command is changed as well.
    if (command.starts_with("\\") && !command.starts_with("\\\\")) command.erase(0, 1);
    if (!command.starts_with("\\") && !(command.size() > 1 && command[1] == ':')) command = baseFolder + "\\" + command;
    CommandParts parts = SplitCommandLine(command);
    ChangeToFolder(baseFolder);
    ChangeToFolder(StartFolder(parts));
    return parts;
}

std::string StartProgram(const CommandParts& parts) { return Unquoted(Trim(parts.Program)); }

std::string StartFolder(const CommandParts& parts) { return Unquoted(parts.Folder); }

std::string StartArguments(const CommandParts& parts) {
    // A quoted program's closing quote follows its extension.
    if (!parts.Arguments.empty() && parts.Arguments.front() == '"' && Trim(parts.Program).starts_with("\""))
        return Trim(parts.Arguments.substr(1));
    return parts.Arguments;
}

ProgramStart StartOf(const CommandParts& parts) {
    return {StartProgram(parts), win32::SplitCommandLine(StartArguments(parts))};
}

std::string QuotedWord(const std::string& word) {
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : word) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only before a quote: there the run is doubled and one more
        // escapes the quote, so one backslash and a quote become three and a quote. Elsewhere they
        // stay as they are.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        quoted += c;
        backslashes = 0;
    }
    // A run at the end is doubled, or it would escape the closing quote.
    return quoted + std::string(2 * backslashes, '\\') + "\"";
}

// The command interpreter reads a batch file's arguments again and gives these characters a
// meaning of their own, so one of them in an argument gives false. Programs with another extension
// are not examined.
bool SafeBatchStart(const ProgramStart& start) {
    if (!UCase(start.Program).ends_with(".BAT")) return true;
    for (const std::string& argument : start.Arguments)
        if (argument.find_first_of("&|<>^%!\"") != std::string::npos) return false;
    return true;
}

std::string CommandLineOf(const ProgramStart& start) {
    std::string line = QuotedWord(start.Program);
    // An empty argument is quoted because it would otherwise vanish from the line; "/s" goes in
    // bare, while "a b" needs its quotes to remain one word.
    for (const std::string& argument : start.Arguments)
        line += " " + (argument.empty() || argument.find_first_of(" \t\"") != std::string::npos ? QuotedWord(argument)
                                                                                                : argument);
    return line;
}

}  // namespace installer
