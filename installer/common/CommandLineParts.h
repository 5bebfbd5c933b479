#pragma once
// The parts of a command text as the installer reads them, and how a command is
// started from them: the program is the text up to its extension, everything after
// it the arguments, which the started program splits by Windows' quoting rules. No
// shell reads the text, so nothing in it is taken as a second command, a switch of a
// shell or an environment macro.

#include <string>

namespace installer {

struct CommandParts {
    std::string Folder;     // the program's folder, no trailing backslash
    std::string FileName;   // the program's file name
    std::string Program;    // the command up to and including the program's extension
    std::string Arguments;  // the trimmed rest
};

// Program: up to the first ".EXE", else ".COM", ".BAT", ".PIF" (any case); without
// one, up to the third character after the last "." that a blank follows four
// characters on, else the whole command. Quotes are kept as they stand.
CommandParts SplitCommandLine(const std::string& command);

// A relative command made absolute under baseFolder ("\x" loses its backslash, "\\x"
// stays), split, and the program's folder made current (after baseFolder). An empty
// command or baseFolder leaves everything as it is and gives empty parts.
CommandParts ResolveProgramCommand(std::string& command, const std::string& baseFolder);

// A program rather than a document: the text holds ".EXE", ".COM", ".BAT" or ".PIF"
// (any case).
bool IsProgramText(const std::string& text);

// The program and its folder without their quotes, and the arguments without a
// quoted program's closing quote: what a start through the shell gets.
std::string StartProgram(const CommandParts& parts);
std::string StartFolder(const CommandParts& parts);
std::string StartArguments(const CommandParts& parts);

// What CreateProcess gets for a command: the program (its quotes removed) in quotes,
// then a blank and the arguments as they stand.
std::string StartLine(const CommandParts& parts);

}  // namespace installer
