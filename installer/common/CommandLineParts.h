#pragma once
// The parts of a command text as the installer reads them, and how a command is
// started from them: the program is the text up to its extension, everything after
// it the arguments, split by Windows' quoting rules into the words the program gets,
// each handed over whole. No shell reads the text, so nothing in it is taken as a second command, a switch of a
// shell or an environment macro.

#include <string>
#include <vector>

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

// A program and the words it is to get, each whole.
struct ProgramStart {
    std::string Program;                 // without quotes
    std::vector<std::string> Arguments;  // as the program reads them
};

// The program of the parts and their arguments split by Windows' rules: the words the
// program would read from the command.
ProgramStart StartOf(const CommandParts& parts);

// The word in double quotes so that Windows' rules read it back whole: its quotes and
// the backslashes before them and before the closing quote escaped.
std::string QuotedWord(const std::string& word);
// The command line that hands the program exactly its arguments: the program quoted,
// each argument quoted where it must be.
std::string CommandLineOf(const ProgramStart& start);

// A batch file runs through the command interpreter, which reads & | < > ^ % ! and a
// double quote in its arguments as its own syntax: such a start is not safe, whatever
// put the characters there (a registry value, an environment value).
bool SafeBatchStart(const ProgramStart& start);

}  // namespace installer
