#pragma once
// Starting other programs and waiting for them. Every start names its program
// explicitly (the part of the command up to its extension) and hands over its
// arguments, each whole; no shell reads the command. Exit code 3010 asks for a restart
// at the end (REBOOT).

#include <cstdint>
#include <string>

#include "installer/common/CommandLineParts.h"
#include "win32/Processes.h"
#include "win32/Types.h"

namespace installer {

// The exit code of the last program RunAndWait or a waiting ShellExecuteAndWait saw end.
extern std::uint32_t LastExitCode;

// Starts the program with its arguments and waits on its process, letting window
// messages run. windowStyle -1: a normal window with focus, else the show command. True
// when it was started.
bool RunAndWait(const ProgramStart& start, int windowStyle);
// Starts the program with its arguments in the window style (-1: normal) without
// waiting; false when it cannot start or is a batch file that SafeBatchStart refuses
// (ERROR_BAD_ARGUMENTS). The caller closes the handles.
bool StartProgram(const ProgramStart& start, int windowStyle, PROCESS_INFORMATION& process);
// The same for the program and arguments of a command text (StartOf).
bool RunAndWait(const std::string& commandLine, int windowStyle);
bool StartProgram(const std::string& commandLine, int windowStyle, PROCESS_INFORMATION& process);

// Starts file through the shell ("runas" when elevate), optionally waiting. A program
// (.exe, .com, .bat, .pif) that need not go through the shell runs with RunAndWait.
// showCommand 999 picks hidden for a console program, else normal (and is set to it).
bool ShellExecuteAndWait(HWND owner, const std::string& file, const std::string& parameters, std::string folder,
                         bool wait, bool elevate, int& showCommand, bool shellOnly);

// The system folder's "regsvr32.exe" with "/s" (unregister "/u /s") and the library in
// quotes; true when it ran and exited with 0.
bool RegSvr32Register(const std::string& folder, const std::string& library);
bool RegSvr32Unregister(const std::string& folder, const std::string& library);

}  // namespace installer
