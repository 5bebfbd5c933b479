#pragma once
// The permissions helper's command line: the object (-on) and its kind (-ot file|reg),
// the action (-actn ace|list|restore) with its ACEs (-ace), list form (-lst), recursion
// (-rec) and backup file (-bckp), and the log file (-log). Option names and the words
// after them are case-blind; an option may come once, -ace several times.

#include <string>
#include <variant>
#include <vector>

namespace setacl {

// The helper's exit codes, as the installer reads them.
enum class ExitCode : int {
    Success = 0,
    GeneralError = 2,
    ParametersIncorrect = 3,
    ObjectNotSet = 4,
    AccessDenied = 5,  // also: the object's security could not be read
    TrusteeNotFound = 6,
    PermissionsInvalid = 7,
    PrivilegeNotEnabled = 12,
    PrivilegeNotDisabled = 13,
    RegistryPathIncorrect = 20,
    RegistryKeyNotOpened = 22,
    RegistryEnumerationFailed = 23,
};

enum class ObjectType { File, Registry };
enum class Action { Ace, List, Restore };
enum class AceMode { Set, Grant, Deny, Revoke };
enum class Recursion { No, Containers, Objects, ContainersAndObjects };

// "n:trustee;p:permission;m:mode;s:y|n;w:dacl": whom, what and how.
struct AceSpec {
    std::string trustee;
    bool trusteeIsSid = false;
    std::string permission;  // "full", "read", "read_ex", "write", "change", "profile", "list_folder"
    AceMode mode = AceMode::Set;
    bool operator==(const AceSpec&) const = default;
};

// Which parts of the descriptor a list names: "w:d,s,o,g".
struct DescriptorParts {
    bool dacl = false, sacl = false, owner = false, group = false;
    bool operator==(const DescriptorParts&) const = default;
};

struct Options {
    std::string objectName;
    ObjectType objectType = ObjectType::File;
    Action action = Action::Ace;
    std::vector<AceSpec> aces;
    DescriptorParts listParts;  // -lst "f:sddl;w:..."
    Recursion recursion = Recursion::No;
    std::string backupFile;
    std::string logFile;
    bool operator==(const Options&) const = default;
};

struct ArgumentError {
    ExitCode code;
    std::string text;  // for the log
    bool operator==(const ArgumentError&) const = default;
};

// The options of the arguments (without the program's name), or why they are refused.
std::variant<Options, ArgumentError> ReadArguments(const std::vector<std::string>& arguments);

// The arguments that give these options again (each a separate word, no quoting).
std::vector<std::string> ArgumentsOf(const Options& options);

}  // namespace setacl
