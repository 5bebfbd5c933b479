#pragma once
// The installer-wide settings state: the setup definition's lines, the bounds of its
// sections, and every setting that the parse fills. Setting names follow the
// definition's keys. One global instance, Setup, used on the user-interface thread.
//
//   Lines and sections ............ SettingsLines, SectionBounds, Block
//   PROGRAMINFO ................... NAME ... PATCH5XFORMATFLAG, UpgradeCandidates
//   PREREQUISITES ................. BYPASSADMINCHECK ... NOLIMITOS, CustomPrerequisites
//   GUI ........................... GUITYPE ... MSGONSUCCESSEND
//   MISCELLANEOUS ................. AUDIOLOOP ... ACLNOAUTORESTORE, the item lists
//   DISCLAIMER, PUBLISHERINFO ..... DisclaimerText ... SUPPORTURL
//   Install lists ................. InstallFiles ... UninstallRunPrograms
//   Derived ....................... InstallType, UninstallerFileName

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "installer/settings/InstallLists.h"

namespace installer {

constexpr int kMaxSettingsLines = 8000;

// The definition's blocks: fourteen sections and three message blocks.
enum class Block {
    PUBLISHERINFO,
    PROGRAMINFO,
    GUI,
    UPGRADEFILES,
    INSTALL,
    LINKS,
    REGISTRY,
    UNINSTALLFILES,
    UNINSTALLREGISTRY,
    DISCLAIMER,
    MISCELLANEOUS,
    RUNPROGRAMS,
    UNINSTALLRUNPROGRAMS,
    PREREQUISITES,
    MSGONSTARTUP,
    MSGONFOLDERCHANGE,
    MSGONSUCCESSEND,
};
constexpr int kBlockCount = 17;

// Line numbers of a block's markers; 0: not found.
struct SectionBound {
    std::int16_t StartLine = 0;
    std::int16_t EndLine = 0;
};

struct UpgradeCandidate {
    std::string ProgramName;
    std::string RunProgram;
};
constexpr int kMaxUpgradeCandidates = 150;

constexpr int kMaxCustomPrerequisites = 30;
constexpr int kMaxCustomEntries = 20;
// In RegistryValueName: no value named; in RegistryCondition: no condition.
inline constexpr const char* NoValueMarker = "9P9P9P9P9P9P9P9P9P9P9P9P9P9P9P9PLLLLKJGB";

struct CustomPrerequisite {
    std::string Name;
    std::int16_t SPECIALFLAG = 0;
    std::string NOINSTALLOS;
    std::int16_t MODETOUSE = 0;
    std::vector<std::string> RUNCHECKEXE;  // up to 20 entries, in order
    std::vector<std::string> REQUIRES;
    std::vector<std::string> FILE;
    std::int16_t REGISTRYVIEW = 0;
    std::int16_t SYSFOLDERMODE = 1;
    std::vector<std::string> RegistryKey;  // one entry per registry item
    std::vector<std::string> RegistryValueName;
    std::vector<std::string> RegistryValueType;
    std::vector<std::string> RegistryCondition;
    std::int16_t ACTIONTOTAKE = 0;
    std::string IUNAME;
    std::string IUNAME64;
    std::string IUFILE;
    bool IULONGERWAIT = false;
    std::string RUNFILE;
    bool RUNFILENOW = false;
    std::string WEBPAGE;
    std::string WEBPAGE64;
    bool Failed = false;  // set by the checks, not the parse
    std::string CheckLog;
    // Failed dependencies (numbers) whose download or installer programs this one's
    // offer carries along; evaluated again once it has been supplied.
    std::vector<std::int16_t> FoldedIn;
};

struct FileTypeItem {
    std::string Extension;  // with its leading "."
    std::string Program;
    std::string Icon;
};
constexpr int kMaxFileTypes = 50;

struct AccountRightItem {
    std::string Account;
    bool Add = false;  // true to grant, false to remove
    std::string Right;
    bool NoUninstall = false;
};
constexpr int kMaxAccountRights = 50;

struct TaskItem {
    std::string Name;
    std::string Text;            // the block's lines, each preceded by CR LF
    std::int16_t APPLIESTO = 0;  // 0 all users, 1 administrators, 2 non-administrators
    std::int16_t NADOWHERE = 0;
    bool Done = false;  // the run created, deleted or ran it
    // A helper task of links without an elevation prompt: the 1-based numbers of the
    // link records that start it (at most kMaxHelperLinkSlots) and its task name.
    std::vector<std::int16_t> LinkSlots = {};
    std::string HelperTaskName = {};
};
constexpr int kMaxTaskItems = 30;
constexpr std::size_t kMaxHelperLinkSlots = 51;

struct AclItem {
    std::string Name;
    std::string ACLWHEN;
    std::string ACLAPPLIESTO;
    std::string ACLMODE;
    std::string ACLPERMISSION;
    std::string ACLOBJECT;
    std::string ACLCUSTOMLINE;
};
constexpr int kMaxAclItems = 80;

struct SetupSettings {
    // ---- Lines and sections ------------------------------------------------------------
    std::vector<std::string> SettingsLines = std::vector<std::string>(1);  // slot 0 unused
    std::int16_t SettingsLineCount = 0;
    std::array<SectionBound, kBlockCount> SectionBounds{};
    SectionBound& Bounds(Block block) { return SectionBounds[static_cast<int>(block)]; }
    [[nodiscard]] const SectionBound& Bounds(Block block) const { return SectionBounds[static_cast<int>(block)]; }

    // ---- PROGRAMINFO -------------------------------------------------------------------
    std::string NAME;
    std::string VERSION;  // a blank in front of a non-empty version
    std::string INITIALFOLDER;
    std::string INITIALBASEPATH;
    std::int16_t UNINSTALLSUPPORT = 1;  // only 1 means uninstall support
    std::string TYPE = "Application";   // Patch, Application, ApplicationWithUpgradeSupport, UpgradeOnly
    std::string PATCHINFO;
    std::vector<UpgradeCandidate> UpgradeCandidates;  // PATCHTHIS: and UPGRADETHIS: lines
    std::int16_t UpgradeCandidateCount = 0;
    bool PATCHNOUNINSTALLLINK = false;
    std::string NOINSTALLOS;  // "NOINSTALL:" of PROGRAMINFO and "NOINSTALLOS:" of PREREQUISITES
    bool UPGRADELEAVEOLD = false;
    bool UPGRADELEAVEOLDREGISTRY = false;
    std::int16_t UPGRADEFOLDERMODE = 1;  // 1 to 3
    bool INSTALLAS64BIT = false;
    bool PROCESSREGISTRYAS64BIT = false;
    bool PATCH5XFORMATFLAG = false;

    // ---- PREREQUISITES -----------------------------------------------------------------
    bool BYPASSADMINCHECK = false;
    std::int16_t ALLOWNONADMIN = 0;
    std::int16_t ADMINBYNONADMIN = 1;
    std::int16_t ADMINBYNONADMINBACKUP = 3;  // 0, 2 or 3
    bool TREATADMINASNONADMIN = false;
    bool REQUIRESELEVATEDADMIN = false;
    std::string HD;  // upper-cased: a number and a unit letter
    std::string RAM;
    std::string CPU;
    std::int16_t CPUCOUNT = 0;
    std::int16_t VIDEORESWIDTH = 0;
    std::int16_t VIDEORESHEIGHT = 0;
    std::int16_t VIDEOBIT = 0;
    bool NOLIMITOS = false;
    std::vector<CustomPrerequisite> CustomPrerequisites;
    std::int16_t CustomPrerequisiteCount = 0;

    // ---- GUI ---------------------------------------------------------------------------
    std::string GUITYPE = "AUTO";  // after the first pass: WIZARD1, WIZARD2, WIZARD3 or CLASSIC
    bool Wizard4Variant = false;
    bool Wizard5Variant = false;
    bool Wizard6Variant = false;
    std::string WIZARDLEFTIMAGE;
    std::string WIZARDSMALLIMAGE;
    bool SHOWABOUTBUTTON = false;
    bool PROGRAMSCHECKVISIBLE = true;
    bool PROGRAMSCHECKVALUE = true;
    bool DESKTOPCHECKVISIBLE = true;
    bool DESKTOPCHECKVALUE = true;
    bool STARTMENUCHECKVISIBLE = false;
    bool STARTMENUCHECKVALUE = true;
    bool SHOWLINKCHANGEOPTION = false;
    bool SHOWWELCOME = false;
    bool WELCOMEVERSION = false;
    std::int16_t HIRESOLUTIONSCALE = 1;
    std::int16_t USELANGUAGE = 0;  // 999 CHOOSE, 1 to 12 the languages
    bool AnimationOff = true;
    bool SHOWPROGRESSBAR = true;
    bool FORCEOLDPROGRESSBAR = false;
    bool SHOWTASKPROGRESSBAR = true;
    std::string DISABLELANGUAGE;
    std::string MSGONSTARTUP;
    std::string MSGONFOLDERCHANGE;
    std::string MSGONSUCCESSEND;

    // ---- MISCELLANEOUS -----------------------------------------------------------------
    bool AUDIOLOOP = false;
    bool AUDIOPLAY = false;
    std::string OPENPROGRAM;
    bool OpenProgramChecked = true;
    std::string OPENREADME;
    bool OpenReadmeChecked = true;
    std::string OPENURLINSTALL;
    std::string OPENURLUNINSTALL;
    std::string SETINSTALLEDPATCH;
    std::string SETINSTALLEDPATCHIFEXIST;
    bool KEEPLOGFILE = false;
    bool SHOWSUCCESSFUL = true;
    std::int16_t REGISTRATIONMODE = 0;
    bool ALWAYSREGISTER = true;
    std::int16_t AUTOKEEPEXTRAFILES = 0;
    std::string UNINSTDIAG;
    std::int16_t REBOOT = 0;
    bool FORCESHELLUPDATE = true;
    std::string ARPICON;
    std::int16_t UNINSTALLSHELLREFRESH = 0;
    bool NOVIRTUALSTOREPROCESS = false;
    bool NOSYSTEMRESTORE = false;
    bool INSTALLIU = true;
    bool INSTALLINTERMEDIARY = false;
    bool ACLNOAUTORESTORE = false;
    std::vector<FileTypeItem> FileTypes;
    std::int16_t FileTypeCount = 0;
    std::vector<AccountRightItem> AccountRights;
    std::int16_t AccountRightCount = 0;
    std::vector<TaskItem> TaskItems;
    std::int16_t TaskItemCount = 0;
    std::vector<AclItem> AclItems;
    std::int16_t AclItemCount = 0;

    // ---- DISCLAIMER --------------------------------------------------------------------
    std::string DisclaimerText;  // each line ended by CR LF
    std::int16_t DISCLAIMERTYPE = 0;
    std::array<std::string, 31> DisclaimerFiles{};  // 1 to 12 by language, 29 the default

    // ---- PUBLISHERINFO -----------------------------------------------------------------
    std::string PUBLISHER;
    std::string PUBLISHERURL;
    std::string SUPPORTURL;

    // ---- Install lists (second pass) ---------------------------------------------------
    std::vector<InstallFileItem> InstallFiles;  // INSTALL; entry 1 may be the uninstaller's
    std::int16_t InstallFileCount = 0;
    std::int16_t UninstallerEntryReserved = 0;  // 1: entry 1 is held for the uninstaller
    std::vector<UpgradeFileItem> UpgradeFiles;  // UPGRADEFILES
    std::int16_t UpgradeFileCount = 0;
    std::vector<LinkItem> Links;  // LINKS
    std::int16_t LinkCount = 0;
    std::vector<std::string> CreateKeys;  // REGISTRY
    std::int16_t CreateKeyCount = 0;
    std::vector<std::string> DeleteKeys;
    std::int16_t DeleteKeyCount = 0;
    std::vector<DeleteValueItem> DeleteValues;
    std::int16_t DeleteValueCount = 0;
    std::vector<SetKeyValueItem> SetKeyValues;
    std::int16_t SetKeyValueCount = 0;
    std::vector<std::string> UninstallFiles;  // UNINSTALLFILES
    std::int16_t UninstallFileCount = 0;
    std::vector<std::string> UninstallRegistryLines;  // UNINSTALLREGISTRY
    std::int16_t UninstallRegistryCount = 0;
    std::vector<RunProgramItem> RunPrograms;  // RUNPROGRAMS
    std::int16_t RunProgramCount = 0;
    std::vector<std::string> UninstallRunPrograms;  // UNINSTALLRUNPROGRAMS
    std::int16_t UninstallRunProgramCount = 0;

    // ---- Derived -----------------------------------------------------------------------
    std::string InstallType = "Application";  // TYPE as the definition said it
    std::string UninstallerFileName;          // "Uninstall-<name>.exe" with uninstall support
};

extern SetupSettings Setup;

}  // namespace installer
