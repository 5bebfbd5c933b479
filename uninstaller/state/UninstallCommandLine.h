#pragma once
// The uninstaller's command line: the uninstall definition file's path, then switches
// found anywhere in the upper-cased line, as substrings.
//
// The path is the trimmed text before "/AUTO", else before "/NR", else before "/LOG",
// else before "/PP" (tested in that order, not by position), else the whole line; so
// "file /NS /PP" keeps " /NS" in its path, which then names no file.

#include <string>

namespace uninstaller {

struct UninstallSwitches {
    std::string DefinitionFile;
    bool Auto = false;               // "/AUTO"
    bool NoSystemRestore = false;    // "/NS"
    bool PromptRemaining = false;    // "/PR"
    bool NoRegistry = false;         // "/NR"
    bool ProcessLog = false;         // "/LOG"
    bool WorkingCopy = false;        // " /PP", with its blank
    bool RunFromUninstall = false;   // "/RUNFROMUN"
    bool AfterRestart = false;       // "/PROCREG:"
    std::string AfterRestartFolder;  // the rest of the line after "/PROCREG:", case kept
    bool OwnList = false;            // "/PROCUN"
    bool GetSetAcl = false;          // "/GETSETACL"
};

UninstallSwitches ReadUninstallSwitches(const std::string& commandLine);

}  // namespace uninstaller
