// Qorm-SetACL, the permissions helper that the installer and the uninstaller run: sets
// ACEs on a file, folder or registry key, backs its descriptor up into a file and
// restores it from there. Its exit code tells the caller how it went; the -log file
// says what it did.
#include <string>
#include <variant>
#include <vector>

#include "uninstaller/setacl/SetAclActions.h"
#include "uninstaller/setacl/SetAclFiles.h"
#include "uninstaller/setacl/SetAclOptions.h"
#include "win32/Processes.h"
#include "win32/WindowsPaths.h"

namespace {

// The -log file of arguments that were refused, where one can be made out.
std::string LogFileOf(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
        if (win32::EqualsNoCase(arguments[i], "-log")) return arguments[i + 1];
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto read = setacl::ReadArguments(arguments);
    setacl::Outcome outcome;
    std::string logFile;
    if (const auto* error = std::get_if<setacl::ArgumentError>(&read)) {
        outcome.code = error->code;
        outcome.log.push_back("ERROR: " + error->text);
        logFile = LogFileOf(arguments);
    } else {
        const auto& options = std::get<setacl::Options>(read);
        outcome = setacl::RunAction(options);
        logFile = options.logFile;
    }
    if (!logFile.empty()) {
        std::string text = "Qorm-SetACL\r\n";
        for (const std::string& line : outcome.log) text += line + "\r\n";
        text += outcome.code == setacl::ExitCode::Success
                    ? std::string("Qorm-SetACL finished successfully.\r\n")
                    : "Qorm-SetACL finished with error(s): " + std::to_string(static_cast<int>(outcome.code)) + "\r\n";
        setacl::WriteTextFile(logFile, text);
    }
    ExitProcess(static_cast<UINT>(outcome.code));
}
