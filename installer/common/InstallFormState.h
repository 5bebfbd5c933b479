#pragma once
// The install form's public members that the installer's layers share as plain state
// (the definition reader, the run and the forms). The form itself lives on top and
// reads and writes these; one instance, Install, lives for the whole installer run.

#include <cstdint>
#include <string>

namespace installer {

struct InstallFormState {
    std::string TheCaptionLine;     // text of the next Notice1
    std::string TheCaptionFrmCapt;  // caption of the next Notice1; emptied after use
    std::string InitCurrentDir;     // installation source folder, no trailing backslash
    std::string ProgramPath;        // the chosen program folder
    std::string Text1;              // the classic form's folder box, as the form last showed it
    std::string progpath;           // the Program Files folder found by the form
    std::string thelet;             // drive letter
    bool ProgramPathMade = false;   // the form created the program folder
    std::string dlpath;             // "false": the default install folder did not exist at load
    std::string InitText1;          // the folder text the form's set-up chose
    bool DoingTheInstall = false;   // an install run is going (Install Now, Next)
    std::string LinkLocation;       // "ALL" or "USER"; empty when the all-users choice is not offered
    bool RestartNeeded = false;     // the install needs a restart that was not made
    // The classic form's link choices (chkPrograms, chkStartMenu, chkDesktop).
    bool ProgramsLinkChecked = true;
    bool StartMenuLinkChecked = true;
    bool DesktopLinkChecked = true;
    bool PatchReboot = false;    // the next Notice1 offers a restart
    bool NoAnimation = false;    // the waiting window shows no animation
    std::int16_t IsLOAdmin = 0;  // 0, 1, 2
    // The requirement offer of the missing-requirement form.
    std::string RequirementProgram;
    std::int16_t RequirementDownload = 0;
    bool RequirementLongerWait = false;
    std::string RequirementWebpage;
    std::string RequirementWebpage64;
    std::string RequirementIUFile;
    std::string RequirementIUName;
    std::int16_t RequirementNumber = 0;
    std::string RequirementRunFile;
};

extern InstallFormState Install;

}  // namespace installer
