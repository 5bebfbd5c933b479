/*
 * Carries out one of three actions on files, folders or registry keys and gathers an exit code and
 * log lines in an Outcome. The ACE action resolves trustees and rights first, then reads, edits
 * and writes back the DACL of the named object and of what Walk finds below it. The list action
 * takes the same walk but collects descriptors as backup lines, which the restore action reads and
 * sets again. Helpers return an optional Failure, where none means success, and the actions decide
 * whether it ends the run or is just logged.
 */
#include "uninstaller/setacl/SetAclActions.h"

#include <functional>
#include <optional>

#include "uninstaller/setacl/AclEdit.h"
#include "uninstaller/setacl/SetAclBackup.h"
#include "uninstaller/setacl/SetAclFiles.h"
#include "win32/FileSystem.h"
#include "win32/Permissions.h"
#include "win32/Registry.h"
#include "win32/Sids.h"
#include "win32/WindowsPaths.h"

namespace setacl {

namespace {

struct Failure {
    ExitCode code;
    std::string text;
};

int SeType(ObjectType type) { return type == ObjectType::File ? SE_FILE_OBJECT : SE_REGISTRY_KEY; }

// Turns the parts into the bit mask that the Windows security functions take, which decides what
// is read or replaced.
DWORD Flags(const DescriptorParts& parts) {
    return (parts.owner ? OWNER_SECURITY_INFORMATION : 0) | (parts.group ? GROUP_SECURITY_INFORMATION : 0) |
           (parts.dacl ? DACL_SECURITY_INFORMATION : 0) | (parts.sacl ? SACL_SECURITY_INFORMATION : 0);
}

// Maps a Windows error to the helper's exit code and log text. The same "not found" error gives a
// different code for a key than for a file or folder, and an error without a case of its own keeps
// its number in the text.
Failure SecurityFailure(DWORD error, ObjectType type, const std::string& object) {
    switch (error) {
        case ERROR_ACCESS_DENIED: return {ExitCode::AccessDenied, object + ": Access is denied."};
        case ERROR_PRIVILEGE_NOT_HELD:
            return {ExitCode::PrivilegeNotEnabled, object + ": A required privilege is not held by the client."};
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            if (type == ObjectType::Registry)
                return {ExitCode::RegistryKeyNotOpened, object + ": The key cannot be opened."};
            return {ExitCode::ObjectNotSet, object + ": The object cannot be found."};
        default: return {ExitCode::GeneralError, object + ": Error " + std::to_string(error) + "."};
    }
}

// A registry object's root and the key below it; none when the root is not one.
struct KeyName {
    HKEY root;
    std::string subKey;
};

// "HKLM\Software\X" gives HKEY_LOCAL_MACHINE and "Software\X". A root alone, "HKLM", gives an
// empty subkey, which opens the root itself. The root's name is compared without regard to case.
std::optional<KeyName> SplitKeyName(const std::string& object) {
    struct Root {
        const char* prefix;
        HKEY key;
    };
    static const Root kRoots[] = {
        {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {"HKLM", HKEY_LOCAL_MACHINE},
        {"MACHINE", HKEY_LOCAL_MACHINE},
        {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {"HKCU", HKEY_CURRENT_USER},
        {"CURRENT_USER", HKEY_CURRENT_USER},
        {"HKEY_USERS", HKEY_USERS},
        {"HKU", HKEY_USERS},
        {"USERS", HKEY_USERS},
        {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
        {"HKCR", HKEY_CLASSES_ROOT},
        {"CLASSES_ROOT", HKEY_CLASSES_ROOT},
    };
    const std::size_t slash = object.find('\\');
    const std::string root = object.substr(0, slash);
    for (const Root& known : kRoots)
        if (win32::EqualsNoCase(root, known.prefix))
            return KeyName{known.key, slash == std::string::npos ? "" : object.substr(slash + 1)};
    return std::nullopt;
}

// The objects below a folder or key that the recursion reaches, depth first.
class Walk {
public:
    // Both arguments are kept as references and must outlive the walk. The log is the action's
    // own, so errors met during the walk land among its other lines in order.
    Walk(const Options& options, std::vector<std::string>& log) : options_(options), log_(log) {}

    // Calls visit for each object below object; the first failure of the walk itself.
    std::optional<Failure> Below(const std::string& object,
                                 const std::function<void(const std::string&, bool)>& visit) {
        if (options_.recursion == Recursion::No) return std::nullopt;
        return options_.objectType == ObjectType::File ? Files(object, visit) : Keys(object, visit);
    }

private:
    [[nodiscard]] bool Containers() const {
        return options_.recursion == Recursion::Containers || options_.recursion == Recursion::ContainersAndObjects;
    }
    [[nodiscard]] bool Objects() const {
        return options_.recursion == Recursion::Objects || options_.recursion == Recursion::ContainersAndObjects;
    }

    // Returns no failure in any case: a path that is no folder, or a folder that cannot be listed,
    // simply adds no children.
    std::optional<Failure> Files(const std::string& folder,
                                 const std::function<void(const std::string&, bool)>& visit) {
        const DWORD attributes = GetFileAttributes(folder.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
        WIN32_FIND_DATA found{};
        const HANDLE search = FindFirstFile((folder + "\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return std::nullopt;
        // The children are collected and the search is closed before the first visit. Visits thus
        // do not run during an open listing, and a deep tree does not hold one search handle per
        // level.
        std::vector<std::pair<std::string, bool>> children;
        do {
            const std::string name = found.cFileName;
            // Without this the recursion would enter the same folder again and again.
            if (name == "." || name == "..") continue;
            children.emplace_back(folder + "\\" + name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
        } while (FindNextFile(search, &found));
        FindClose(search);
        for (const auto& [child, isFolder] : children) {
            // A folder is visited before it is listed, so an ACE just applied to it already counts
            // when its content is read.
            if (isFolder ? Containers() : Objects()) visit(child, isFolder);
            // Folders are entered even when they are not visited themselves, or Recursion::Objects
            // would miss the files in subfolders.
            if (isFolder) Files(child, visit);
        }
        return std::nullopt;
    }

    // A failure to open or list this key goes back to the caller. For the named key it ends the
    // action; for a key further down, the loop at the end logs it and goes on with the next child.
    std::optional<Failure> Keys(const std::string& object, const std::function<void(const std::string&, bool)>& visit) {
        const auto name = SplitKeyName(object);
        if (!name) return Failure{ExitCode::RegistryPathIncorrect, object + ": The registry path is incorrect."};
        HKEY key = nullptr;
        if (RegOpenKeyEx(name->root, name->subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return Failure{ExitCode::RegistryKeyNotOpened, object + ": The key cannot be opened."};
        std::vector<std::string> children;
        for (DWORD i = 0;; ++i) {
            // A key name has at most 255 characters, so 256 leaves room for the terminating zero.
            // size is set anew in each round because RegEnumKeyEx overwrites it with the length of
            // the name found.
            char child[256] = {};
            DWORD size = sizeof child;
            const LSTATUS status = RegEnumKeyEx(key, i, child, &size, nullptr, nullptr, nullptr, nullptr);
            if (status == ERROR_NO_MORE_ITEMS) break;
            if (status != ERROR_SUCCESS) {
                RegCloseKey(key);
                return Failure{ExitCode::RegistryEnumerationFailed, object + ": The subkeys cannot be listed."};
            }
            children.push_back(object + "\\" + child);
        }
        // As with folders, the key is closed before the visits and the descent.
        RegCloseKey(key);
        for (const std::string& child : children) {
            // Keys are containers; a key's values carry no descriptor of their own.
            if (Containers()) visit(child, true);
            if (const auto failure = Keys(child, visit)) log_.push_back("ERROR: " + failure->text);
        }
        return std::nullopt;
    }

    const Options& options_;
    std::vector<std::string>& log_;
};

// The named object's check before anything is done: it exists and, for a key, has a
// root the helper knows.
std::optional<Failure> CheckObject(const Options& options) {
    // Tested first so that an unknown root gets its own exit code rather than one derived from a
    // Windows error.
    if (options.objectType == ObjectType::Registry && !SplitKeyName(options.objectName))
        return Failure{ExitCode::RegistryPathIncorrect, options.objectName + ": The registry path is incorrect."};
    std::string sddl;
    // No part is asked for and the text is dropped; just the error code matters.
    const DWORD error = win32::GetObjectSecurity(options.objectName, SeType(options.objectType), 0, &sddl);
    if (error != ERROR_SUCCESS) return SecurityFailure(error, options.objectType, options.objectName);
    return std::nullopt;
}

// The trustee's SID text.
std::optional<std::string> TrusteeSid(const AceSpec& ace) {
    // The SID text goes through the binary form and back, so an alias that Windows accepts here,
    // such as "BA", also comes out as a full SID.
    if (ace.trusteeIsSid) {
        PSID sid = nullptr;
        if (!ConvertStringSidToSid(ace.trustee.c_str(), &sid)) return std::nullopt;
        const std::string text = win32::SidText(sid);
        // ConvertStringSidToSid allocates the SID, and the caller has to free it with LocalFree.
        LocalFree(sid);
        return text;
    }
    BYTE sid[SECURITY_MAX_SID_SIZE] = {};
    DWORD sidSize = sizeof sid;
    char domain[256] = {};
    DWORD domainSize = sizeof domain;
    SID_NAME_USE use{};
    // The null system name starts the lookup on the local machine. The domain is not used
    // afterwards, but the call needs a buffer for it.
    if (!LookupAccountName(nullptr, ace.trustee.c_str(), sid, &sidSize, domain, &domainSize, &use)) return std::nullopt;
    return win32::SidText(sid);
}

// An ACE of the command line with its lookups done, so that the walk does not repeat them for each
// object. rights stays empty for a revoke, which needs none.
struct ResolvedAce {
    AceSpec spec;
    std::string sid;
    std::string rights;
};

std::optional<Failure> ApplyAces(const std::string& object, bool container, const std::vector<ResolvedAce>& aces,
                                 ObjectType type) {
    std::string sddl;
    DWORD error = win32::GetObjectSecurity(object, SeType(type), DACL_SECURITY_INFORMATION, &sddl);
    if (error != ERROR_SUCCESS) return SecurityFailure(error, type, object);
    // With the DACL alone requested the text starts with "D:", which ApplyAce does not expect:
    // "D:AI(A;ID;FA;;;SY)" becomes "AI(A;ID;FA;;;SY)". The prefix is put back when the DACL is
    // set.
    std::string dacl = sddl.substr(2);
    // Each ACE works on the result of the one before, so their order matters: a set after a grant
    // for the same trustee removes the granted ACE. The object is written once, after the last
    // one, and stays unchanged if an edit fails.
    for (const ResolvedAce& ace : aces) {
        const auto changed =
            ApplyAce(dacl, ace.spec.mode, ace.sid, ace.rights, InheritanceFlags(ace.spec.permission, type, container));
        if (!changed) return Failure{ExitCode::GeneralError, object + ": The DACL cannot be read."};
        dacl = *changed;
    }
    error = win32::SetObjectSecurity(object, SeType(type), DACL_SECURITY_INFORMATION, "D:" + dacl);
    if (error != ERROR_SUCCESS) {
        Failure failure = SecurityFailure(error, type, object);
        // An error without a code of its own means here that writing failed, which has its own
        // exit code.
        if (failure.code == ExitCode::GeneralError) failure.code = ExitCode::ObjectNotSet;
        return failure;
    }
    return std::nullopt;
}

// Needed for the named object alone; for the objects below it the walk passes this along. A path
// whose attributes cannot be read counts as no container.
bool IsContainer(const Options& options) {
    if (options.objectType == ObjectType::Registry) return true;
    const DWORD attributes = GetFileAttributes(options.objectName.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Takes the outcome with the lines logged so far and adds the error as the last one.
Outcome Fail(Outcome outcome, const Failure& failure) {
    outcome.code = failure.code;
    outcome.log.push_back("ERROR: " + failure.text);
    return outcome;
}

Outcome AceAction(const Options& options) {
    Outcome outcome;
    std::vector<ResolvedAce> aces;
    // All ACEs are resolved before the object is touched, so an unknown trustee or permission in
    // the last one leaves nothing half done.
    for (const AceSpec& spec : options.aces) {
        const auto sid = TrusteeSid(spec);
        if (!sid)
            return Fail(outcome,
                        {ExitCode::TrusteeNotFound, "The SID for trustee " + spec.trustee + " was not found."});
        std::string rights;
        if (spec.mode != AceMode::Revoke) {
            const auto known = PermissionRights(spec.permission, options.objectType);
            if (!known)
                return Fail(outcome, {ExitCode::PermissionsInvalid,
                                      "The permission " + spec.permission + " is invalid for this object type."});
            rights = *known;
        }
        aces.push_back({spec, *sid, rights});
    }
    if (const auto failure = CheckObject(options)) return Fail(outcome, *failure);
    outcome.log.push_back("Processing ACL of: " + options.objectName);
    // The named object comes before its children, and a failure on it ends the action before the
    // walk starts.
    if (const auto failure = ApplyAces(options.objectName, IsContainer(options), aces, options.objectType))
        return Fail(outcome, *failure);
    Walk walk(options, outcome.log);
    const auto failure = walk.Below(options.objectName, [&](const std::string& child, bool container) {
        outcome.log.push_back("Processing ACL of: " + child);
        // A child's failure goes to the log and leaves the exit code as it is.
        if (const auto failed = ApplyAces(child, container, aces, options.objectType))
            outcome.log.push_back("ERROR: " + failed->text);
    });
    if (failure) return Fail(outcome, *failure);
    return outcome;
}

Outcome ListAction(const Options& options) {
    Outcome outcome;
    if (const auto failure = CheckObject(options)) return Fail(outcome, *failure);
    const DWORD parts = Flags(options.listParts);
    // Collected in memory and written after the walk, so a failure on the named object or of the
    // walk leaves an existing backup file untouched.
    std::string backup;
    // Adds one object's line, or returns why its descriptor could not be read; the caller chooses
    // between ending and logging.
    const auto list = [&](const std::string& object) {
        std::string sddl;
        const DWORD error = win32::GetObjectSecurity(object, SeType(options.objectType), parts, &sddl);
        if (error != ERROR_SUCCESS) return std::optional<Failure>(SecurityFailure(error, options.objectType, object));
        backup += BackupLine({object, options.objectType, sddl});
        return std::optional<Failure>();
    };
    if (const auto failure = list(options.objectName)) return Fail(outcome, *failure);
    Walk walk(options, outcome.log);
    const auto failure = walk.Below(options.objectName, [&](const std::string& child, bool) {
        if (const auto failed = list(child)) outcome.log.push_back("ERROR: " + failed->text);
    });
    if (failure) return Fail(outcome, *failure);
    if (!WriteTextFile(options.backupFile, backup))
        return Fail(outcome, {ExitCode::GeneralError, "The backup file " + options.backupFile + " cannot be written."});
    outcome.log.push_back("Listed the security of " + options.objectName + " into " + options.backupFile);
    return outcome;
}

Outcome RestoreAction(const Options& options) {
    Outcome outcome;
    const auto text = ReadTextFile(options.backupFile);
    if (!text)
        return Fail(outcome, {ExitCode::GeneralError, "The backup file " + options.backupFile + " cannot be read."});
    const BackupContent content = ReadBackup(*text);
    // Entries are restored in file order, which for a list's own file puts a folder or key before
    // what lies below it. A failed entry does not stop the ones after it.
    for (const BackupEntry& entry : content.entries) {
        outcome.log.push_back("Restoring the security of: " + entry.object);
        // Just the parts named in the stored text are set: "O:BAD:(A;;FA;;;SY)" replaces owner and
        // DACL and leaves group and SACL alone.
        const DWORD error =
            win32::SetObjectSecurity(entry.object, SeType(entry.type), Flags(PartsOfSddl(entry.sddl)), entry.sddl);
        if (error == ERROR_SUCCESS) continue;
        const Failure failure = SecurityFailure(error, entry.type, entry.object);
        outcome.log.push_back("ERROR: " + failure.text);
        // The exit code is that of the first failure; later ones show in the log.
        if (outcome.code == ExitCode::Success) outcome.code = failure.code;
    }
    // Unreadable lines are reported after the readable ones have been restored, and they set the
    // exit code only if no entry failed.
    if (content.badLines > 0) {
        outcome.log.push_back("ERROR: " + std::to_string(content.badLines) +
                              " line(s) of the backup file are not readable.");
        if (outcome.code == ExitCode::Success) outcome.code = ExitCode::GeneralError;
    }
    return outcome;
}

}  // namespace

Outcome RunAction(const Options& options) {
    switch (options.action) {
        case Action::Ace: return AceAction(options);
        case Action::List: return ListAction(options);
        case Action::Restore: return RestoreAction(options);
    }
    return {};
}

}  // namespace setacl
