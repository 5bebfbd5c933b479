// Security descriptors of files and registry keys, recorded as SDDL under the root.
#include "win32/Permissions.h"

#include <mutex>
#include <sstream>
#include <vector>

#include "SystemInternal.h"
#include "win32/Registry.h"
#include "win32/WindowsPaths.h"

using namespace win32::system;

namespace {

// Reads and changes the security descriptors of files and registry keys, kept in one text file
// with a line per object: escaped key, tab, SDDL. Find turns a name into a key and an owner and
// fails for an object that does not exist. Stored looks up the line, and DefaultDescriptor stands
// in where there is none. SetObjectSecurity merges the requested parts into the current descriptor
// and has Store rewrite the file. Stored and Store take no lock themselves: their callers must
// hold g_securityMutex, or two threads could overwrite each other's changes.
std::mutex g_securityMutex;  // serialises this process's read-modify-write of the store

std::string SecurityFile() { return BookkeepingPath("security"); }

// The object as the store keys it, its owning user's SID (empty: none) and whether it
// exists; nothing for a name that is no object of the type.
struct SecuredObject {
    std::string key;  // "FILE:C:\A\B" or "KEY:MACHINE\SOFTWARE\X", upper-case
    std::string ownerSid;
    // Selects key rights instead of file rights in DefaultDescriptor.
    bool registry = false;
};

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && win32::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// The key is built from the normalized, upper-case path, so different spellings of a path share
// one line in the store.
std::optional<SecuredObject> FileObject(const std::string& name) {
    const std::string path = win32::NormalizeWindowsPath(name);
    if (path.empty() || GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    SecuredObject object{"FILE:" + win32::UpperCase(path), "", false};
    const auto profile = CurrentProfile();
    std::vector<win32::Account> users = {profile->processUser, profile->loggedOnUser};
    users.insert(users.end(), profile->accounts.begin(), profile->accounts.end());
    for (const auto& user : users) {
        const std::string folder = win32::UpperCase(user.profileFolder);
        const std::string upper = win32::UpperCase(path);
        // The added backslash keeps the folder C:\USERS\ANN from claiming C:\USERS\ANNA\X. The
        // loop does not stop at a match, so the last matching account becomes the owner.
        if (!folder.empty() && (upper == folder || StartsWithNoCase(upper, folder + "\\"))) object.ownerSid = user.sid;
    }
    return object;
}

std::optional<SecuredObject> KeyObject(const std::string& name) {
    struct Root {
        const char* prefix;
        HKEY key;
    };
    // Each prefix ends in a backslash, so a bare root name without one matches nothing and is no
    // object.
    const Root roots[] = {
        {"HKEY_LOCAL_MACHINE\\", HKEY_LOCAL_MACHINE},
        {"HKLM\\", HKEY_LOCAL_MACHINE},
        {"MACHINE\\", HKEY_LOCAL_MACHINE},
        {"HKEY_CURRENT_USER\\", HKEY_CURRENT_USER},
        {"HKCU\\", HKEY_CURRENT_USER},
        {"CURRENT_USER\\", HKEY_CURRENT_USER},
        {"HKEY_USERS\\", HKEY_USERS},
        {"HKU\\", HKEY_USERS},
        {"USERS\\", HKEY_USERS},
        {"HKEY_CLASSES_ROOT\\", HKEY_CLASSES_ROOT},
        {"HKCR\\", HKEY_CLASSES_ROOT},
        {"CLASSES_ROOT\\", HKEY_CLASSES_ROOT},
    };
    for (const auto& root : roots) {
        if (!StartsWithNoCase(name, root.prefix)) continue;
        const std::string subKey = name.substr(std::string(root.prefix).size());
        HKEY key = nullptr;
        // Opened only to learn whether the key exists; the handle is closed at once.
        if (RegOpenKeyEx(root.key, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
        RegCloseKey(key);
        std::string canonical;
        std::string ownerSid;
        if (root.key == HKEY_LOCAL_MACHINE) canonical = "MACHINE\\" + subKey;
        // Names for one key must end in one store key: "HKCR\.txt" and
        // "HKLM\SOFTWARE\Classes\.txt" both become "KEY:MACHINE\SOFTWARE\CLASSES\.TXT".
        if (root.key == HKEY_CLASSES_ROOT) canonical = "MACHINE\\SOFTWARE\\CLASSES\\" + subKey;
        if (root.key == HKEY_CURRENT_USER) {
            ownerSid = CurrentAccount().sid;
            // Written under the user's SID, so that HKCU and HKU\<SID> lead to the same line and
            // one user's entries stay apart from another's.
            canonical = "USERS\\" + ownerSid + "\\" + subKey;
        }
        if (root.key == HKEY_USERS) {
            canonical = "USERS\\" + subKey;
            // The first component is taken as the owner; without a backslash, find returns npos
            // and the whole subkey is used.
            ownerSid = subKey.substr(0, subKey.find('\\'));
        }
        return SecuredObject{"KEY:" + win32::UpperCase(canonical), ownerSid, true};
    }
    return std::nullopt;
}

// Full access for the system (SY), the administrators (BA) and the owner if there is one, read
// access for users (BU). Store compares against this text, so a change here also changes which
// descriptors get a line.
win32::SecurityDescriptorText DefaultDescriptor(const SecuredObject& object) {
    const std::string full = object.registry ? "KA" : "FA";
    const std::string read = object.registry ? "KR" : "0x1200a9";
    // Keys contain only keys that can inherit (CI); folders pass entries on to files as well (OI).
    const std::string inherit = object.registry ? "CI" : "OICI";
    const auto ace = [&](const std::string& rights, const std::string& sid) {
        return "(A;" + inherit + ";" + rights + ";;;" + sid + ")";
    };
    win32::SecurityDescriptorText d;
    d.owner = object.ownerSid.empty() ? "BA" : object.ownerSid;
    d.group = "SY";
    d.dacl = ace(full, "SY") + ace(full, "BA") + (object.ownerSid.empty() ? "" : ace(full, object.ownerSid)) +
             ace(read, "BU");
    return d;
}

std::optional<win32::SecurityDescriptorText> Stored(const std::string& key) {
    const auto text = ReadHostFile(SecurityFile());
    if (!text) return std::nullopt;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) {
        // Store escapes tabs within the key, so the first tab is the separator.
        const auto tab = line.find('\t');
        // A line whose SDDL does not parse gives none, and the callers then use the default.
        if (tab != std::string::npos && Unescape(line.substr(0, tab)) == key)
            return win32::ParseSddl(line.substr(tab + 1));
    }
    return std::nullopt;
}

// An object back at its default descriptor keeps no line, as one never changed.
void Store(const SecuredObject& object, const win32::SecurityDescriptorText& descriptor) {
    std::string kept;
    if (const auto text = ReadHostFile(SecurityFile())) {
        std::istringstream in(*text);
        for (std::string line; std::getline(in, line);)
            if (Unescape(line.substr(0, line.find('\t'))) != object.key) kept += line + '\n';
    }
    constexpr DWORD all =
        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION | SACL_SECURITY_INFORMATION;
    const std::string sddl = win32::SddlText(descriptor, all);
    // Both sides are written with all four parts, so a difference in any one of them keeps the
    // line.
    if (sddl != win32::SddlText(DefaultDescriptor(object), all)) kept += Escape(object.key, "\t") + '\t' + sddl + '\n';
    WriteWholeFile(SecurityFile(), kept);
}

// Other object types give none, which callers report as ERROR_FILE_NOT_FOUND.
std::optional<SecuredObject> Find(const std::string& name, int type) {
    if (type == SE_FILE_OBJECT) return FileObject(name);
    if (type == SE_REGISTRY_KEY) return KeyObject(name);
    return std::nullopt;
}

bool IsOwner(const std::string& owner) {
    const std::string own = CurrentAccount().sid;
    // An object owned by the administrators group counts as owned by a thread that is an
    // administrator.
    return win32::EqualsNoCase(owner, own) || (owner == "BA" && ThreadIsAdmin());
}

}  // namespace

namespace win32 {

std::optional<SecurityDescriptorText> ParseSddl(const std::string& sddl) {
    SecurityDescriptorText d;
    std::string* part = nullptr;
    int depth = 0;
    for (std::size_t i = 0; i < sddl.size(); ++i) {
        const char c = sddl[i];
        // A letter opens a part only outside parentheses and directly before a colon. In
        // "O:DGG:SY" the first G is followed by another G and stays in the owner "DG"; the second
        // opens the group.
        if (depth == 0 && i + 1 < sddl.size() && sddl[i + 1] == ':' &&
            std::string("OGDS").find(c) != std::string::npos) {
            part = c == 'O' ? &d.owner : c == 'G' ? &d.group : c == 'D' ? &d.dacl : &d.sacl;
            ++i;
            continue;
        }
        // Text before the first tag belongs to no part.
        if (!part) return std::nullopt;
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        // Entries may not nest, and none may close before it opens; the check after the loop
        // catches one left open.
        if (depth < 0 || depth > 1) return std::nullopt;
        *part += c;
    }
    if (depth != 0) return std::nullopt;
    return d;
}

// Writes the parts in a fixed order, and a requested part keeps its tag even when empty, so equal
// descriptors give equal text.
std::string SddlText(const SecurityDescriptorText& d, DWORD parts) {
    std::string text;
    if (parts & OWNER_SECURITY_INFORMATION) text += "O:" + d.owner;
    if (parts & GROUP_SECURITY_INFORMATION) text += "G:" + d.group;
    if (parts & DACL_SECURITY_INFORMATION) text += "D:" + d.dacl;
    if (parts & SACL_SECURITY_INFORMATION) text += "S:" + d.sacl;
    return text;
}

DWORD GetObjectSecurity(const std::string& objectName, int objectType, DWORD parts, std::string* sddl) {
    if (!sddl) return ERROR_INVALID_PARAMETER;
    if (Failing("GetNamedSecurityInfo")) return GetLastError();
    const auto object = Find(objectName, objectType);
    if (!object) return ERROR_FILE_NOT_FOUND;
    // The SACL is for administrators only, even when just reading.
    if ((parts & SACL_SECURITY_INFORMATION) && !ThreadIsAdmin()) return ERROR_PRIVILEGE_NOT_HELD;
    std::lock_guard lock(g_securityMutex);
    *sddl = SddlText(Stored(object->key).value_or(DefaultDescriptor(*object)), parts);
    return ERROR_SUCCESS;
}

DWORD SetObjectSecurity(const std::string& objectName, int objectType, DWORD parts, const std::string& sddl) {
    if (Failing("SetNamedSecurityInfo")) return GetLastError();
    const auto object = Find(objectName, objectType);
    if (!object) return ERROR_FILE_NOT_FOUND;
    const auto given = ParseSddl(sddl);
    if (!given) return ERROR_INVALID_PARAMETER;
    // Held from the read through the permission check to the write, so the owner that was checked
    // is the one in the store.
    std::lock_guard lock(g_securityMutex);
    auto current = Stored(object->key).value_or(DefaultDescriptor(*object));
    const bool adminOnly =
        parts & (OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | SACL_SECURITY_INFORMATION);
    // Owner, group and SACL changes need an administrator; a change of the DACL alone is also open
    // to the owner. The check uses the current owner, before the given one is merged in.
    if (adminOnly ? !ThreadIsAdmin() : !(IsOwner(current.owner) || ThreadIsAdmin())) return ERROR_ACCESS_DENIED;
    // Only the parts asked for are replaced. One that is asked for but absent from the given SDDL
    // becomes empty.
    if (parts & OWNER_SECURITY_INFORMATION) current.owner = given->owner;
    if (parts & GROUP_SECURITY_INFORMATION) current.group = given->group;
    if (parts & DACL_SECURITY_INFORMATION) current.dacl = given->dacl;
    if (parts & SACL_SECURITY_INFORMATION) current.sacl = given->sacl;
    Store(*object, current);
    return ERROR_SUCCESS;
}

}  // namespace win32
