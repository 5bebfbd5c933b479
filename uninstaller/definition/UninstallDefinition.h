#pragma once
// The uninstall definition file as the uninstaller reads it: the file list, the
// PROGRAMINFO and MISCELLANEOUS keys and the item lists that the removal run works
// through. Filled by ParseUninstallDefinition; one instance, Definition, lives for the
// uninstaller's run.

#include <cstdint>
#include <string>
#include <vector>

#include "installer/settings/InstallLists.h"

namespace uninstaller {

// Who a scheduled-task item applies to, and where it is done for a non-administrator.
enum class TaskAudience : std::int16_t { Everyone = 0, Administrators = 1, NonAdministrators = 2 };

struct TaskItem {
    std::string Kind;  // "UNINSTALLCREATE", "UNINSTALLRUN" or "UNINSTALLDELETE" as written
    std::string Text;  // the block's lines, each trimmed and preceded by CR LF
    TaskAudience AppliesTo = TaskAudience::Everyone;
    TaskAudience NaDoWhere = TaskAudience::Everyone;
};

enum class RightChange : std::int16_t { Unknown, Add, Remove };

struct RightItem {
    std::string Account;
    RightChange Change = RightChange::Unknown;
    std::string Right;
};

struct AclItem {
    std::string Arguments;        // the permissions helper's command text
    bool AsLoggedOnUser = false;  // "<IMP>": done as the logged-on user
};

struct UninstallDefinition {
    // The UNINSTALLFILES entries, trimmed, a folder entry completed by "*.*"; the
    // created-folder marker and the folders after it stay as written.
    std::vector<std::string> Files;

    // PROGRAMINFO
    std::string NAME;
    std::string VERSION;               // " " + the value; empty for a blank value
    std::string TYPE = "Application";  // or "Patch"
    bool REMPROGFOLDER = true;
    bool ADMINREQ = false;
    bool ADMREQTHREAD = false;
    std::int16_t USEDINSTALLMODE = 0;
    std::int16_t SixtyFourBitMode = 0;  // "64BITMODE:": 0 32-bit, 1 and 2 64-bit (1: 64-bit registry view)
    std::string LOGGEDON_USER_ACCOUNT;

    // MISCELLANEOUS
    std::int16_t LANGUAGE = 0;
    std::int16_t AUTOKEEPEXTRAFILES = 0;
    std::string UNINSTDIAG;
    std::int16_t OVFOLDERNUM = 0;
    std::int16_t SFBFOLDERNUM = 0;
    std::string ADDEDAUTORUNUNINSTALLTO;
    std::int16_t UNINSTALLSHELLREFRESH = 0;
    bool NOVIRTUALSTOREPROCESS = false;
    std::string OPENURLUNINSTALL;    // the address, without its "<RANDOM>" part
    std::int32_t OpenUrlChance = 1;  // "<RANDOM>" n: the address is kept with a chance of 1 in n
    std::vector<RightItem> Rights;
    std::vector<AclItem> AclLines;
    bool AclDoneAsLoggedOnUser = false;  // some ACLCUSTOMLINE carries "<IMP>"
    std::vector<TaskItem> Tasks;

    // REGISTRY, in file order each
    std::vector<std::string> DeleteKeys;
    std::vector<std::string> CreateKeys;
    std::vector<installer::DeleteValueItem> DeleteValues;
    std::vector<installer::SetKeyValueItem> SetKeyValues;

    // RUNPROGRAMS and REMOVEPROGRAMFOLDERS
    std::vector<installer::RunProgramItem> RunPrograms;
    std::vector<std::string> RemoveProgramFolders;

    [[nodiscard]] bool IsPatch() const { return TYPE == "Patch"; }
    // Whether UNINSTDIAG holds the diagnostic word (upper-cased substring).
    bool Diag(const char* word) const;
};

extern UninstallDefinition Definition;

}  // namespace uninstaller
