#pragma once
// The permissions helper's backup file: one line per object, CR LF at its end,
//     "object",file|reg,"SDDL"
// with a double quote inside a field doubled. A list writes it, a restore reads it.

#include <cstddef>
#include <string>
#include <vector>

#include "uninstaller/setacl/SetAclOptions.h"

namespace setacl {

struct BackupEntry {
    std::string object;
    ObjectType type = ObjectType::File;
    std::string sddl;
    bool operator==(const BackupEntry&) const = default;
};

struct BackupContent {
    std::vector<BackupEntry> entries;  // in file order
    std::size_t badLines = 0;          // non-empty lines not of the form
};

// The entry's line with its CR LF. Neither field may hold CR or LF.
std::string BackupLine(const BackupEntry& entry);

BackupContent ReadBackup(const std::string& text);

}  // namespace setacl
