/*
 * Runs the definition parser, calling the section readers in a fixed order that fills the shared
 * Setup object. Each pass starts by restoring defaults, then reads program information,
 * prerequisites, interface options and messages. The first pass settles the interface type and
 * stops after the audio switches; the second demands a name and goes on to the install lists. A
 * ParseFault raised anywhere below is turned into a message here.
 */
#include "installer/settings/ReadSetupSettings.h"

#include "installer/common/InstallerGlobals.h"
#include "installer/common/Notices.h"
#include "installer/common/ReadCommandLine.h"
#include "installer/common/LogSafeName.h"
#include "installer/common/UiTexts.h"
#include "installer/common/VbText.h"
#include "installer/settings/DefinitionErrors.h"
#include "installer/settings/DefinitionLine.h"
#include "installer/settings/InstallListReaders.h"
#include "installer/settings/SectionReaders.h"
#include "installer/settings/SetupSettings.h"
#include "installer/common/InstallFormState.h"

namespace installer {

namespace {

const char* const kGeneralFaultText =
    "Setup Error: The Setup definition file is missing some of the values it needs. Setup aborted.";

// Restores the defaults of a newly built SetupSettings, so that a key absent from this pass does
// not keep a value from the pass before. Fields not named here are left alone.
void ResetPassSettings(bool secondPass) {
    const SetupSettings fresh;
    Setup.TYPE = fresh.TYPE;
    Setup.UNINSTALLSUPPORT = fresh.UNINSTALLSUPPORT;
    Setup.UPGRADEFOLDERMODE = fresh.UPGRADEFOLDERMODE;
    Setup.ADMINBYNONADMIN = fresh.ADMINBYNONADMIN;
    Setup.ADMINBYNONADMINBACKUP = fresh.ADMINBYNONADMINBACKUP;
    Setup.NOLIMITOS = fresh.NOLIMITOS;
    Setup.PROGRAMSCHECKVISIBLE = fresh.PROGRAMSCHECKVISIBLE;
    Setup.PROGRAMSCHECKVALUE = fresh.PROGRAMSCHECKVALUE;
    Setup.DESKTOPCHECKVISIBLE = fresh.DESKTOPCHECKVISIBLE;
    Setup.DESKTOPCHECKVALUE = fresh.DESKTOPCHECKVALUE;
    Setup.STARTMENUCHECKVISIBLE = fresh.STARTMENUCHECKVISIBLE;
    Setup.STARTMENUCHECKVALUE = fresh.STARTMENUCHECKVALUE;
    Setup.SHOWABOUTBUTTON = fresh.SHOWABOUTBUTTON;
    Setup.HIRESOLUTIONSCALE = fresh.HIRESOLUTIONSCALE;
    Setup.USELANGUAGE = fresh.USELANGUAGE;
    Setup.SHOWPROGRESSBAR = fresh.SHOWPROGRESSBAR;
    Setup.SHOWTASKPROGRESSBAR = fresh.SHOWTASKPROGRESSBAR;
    Setup.DISABLELANGUAGE = fresh.DISABLELANGUAGE;
    Setup.KEEPLOGFILE = fresh.KEEPLOGFILE;
    Setup.SHOWSUCCESSFUL = fresh.SHOWSUCCESSFUL;
    Setup.AUTOKEEPEXTRAFILES = fresh.AUTOKEEPEXTRAFILES;
    Setup.FORCESHELLUPDATE = fresh.FORCESHELLUPDATE;
    Setup.OpenProgramChecked = fresh.OpenProgramChecked;
    Setup.OpenReadmeChecked = fresh.OpenReadmeChecked;
    Setup.UninstallerFileName = fresh.UninstallerFileName;
    Setup.DISCLAIMERTYPE = fresh.DISCLAIMERTYPE;
    // The second pass keeps the type settled by the first, since ResolveGuiType does not run
    // again.
    if (!secondPass) Setup.GUITYPE = fresh.GUITYPE;
    // Animation is on only in the second pass, with the CLASSIC interface and animation available.
    Setup.AnimationOff = !(secondPass && Setup.GUITYPE == "CLASSIC" && !Globals.AnimationUnavailable);
}

void SetSilentMode() {
    // A result of 0 leaves the current silent mode as it is.
    if (const std::int16_t mode = SilentModeOfSwitches()) Globals.SilentMode = mode;
}

// A type the start dispatch cannot show is a faulty definition, not a quiet success.
void ResolveGuiType() {
    // AUTO becomes WIZARD3, with a variant chosen above major version 5: Windows 6.1 sets
    // Wizard4Variant, while 6.0 and 10.0 set Wizard6Variant.
    if (Setup.GUITYPE == "AUTO") {
        Setup.GUITYPE = "WIZARD3";
        if (OsInfo.OsMajorVersion > 5)
            (OsInfo.OsMinorVersion != 0 ? Setup.Wizard4Variant : Setup.Wizard6Variant) = true;
    }
    const std::string& type = Setup.GUITYPE;
    if (type != "WIZARD1" && type != "WIZARD2" && type != "WIZARD3" && type != "CLASSIC")
        throw ParseFault{kFaultGeneral};
}

// No uninstall support outside a patch: a warning, after which the parse goes on.
void WarnNoUninstaller() {
    // The fade timer rests while the notice is open and restarts only if it was stopped here.
    const bool fading = StopFadeTimer();
    Install.TheCaptionLine = UiText(UI_TEXT_NO_UNINSTALLER);
    ShowNotice(Install.TheCaptionLine);
    if (fading) StartFadeTimer();
}

std::string FaultText(int number) {
    // Any number without a case of its own gets the general text.
    switch (number) {
        case kFaultMissingName:
            return "Qormset.dat error: You are missing the required NAME statement in the <PROGRAMINFO> section.";
        case 250: return "Qormset.dat error: You cannot use <RECURSIVE> in the <UNINSTALLFILES> section.";
        case 251:
            return "Qormset.dat error: You cannot use multi-file copy lines (i.e. *.*) with files going into the "
                   "System "
                   "folder.  You must list any System files one by one.";
        default: return kGeneralFaultText;
    }
}

void Parse(bool secondPass) {
    ResetPassSettings(secondPass);
    ReadProgramInfo();
    Setup.UpgradeCandidateCount = static_cast<std::int16_t>(Setup.UpgradeCandidates.size());
    Setup.InstallType = Setup.TYPE;
    // Such a patch carries its name in VERSION. This must follow ReadProgramInfo, which sets both
    // flags, and precede the check for an empty name.
    if (Setup.PATCH5XFORMATFLAG && Setup.TYPE == "Patch") {
        Setup.NAME = Trim(Setup.VERSION);
        Setup.VERSION.clear();
    }
    SetSilentMode();
    ReadPrerequisites();
    ReadGui(secondPass);
    // Must follow ReadGui, so that the type the definition asks for is the one resolved.
    if (!secondPass) ResolveGuiType();
    ReadMessageBlocks();
    if (!secondPass) {
        ReadAudioSwitches();
        return;
    }

    // Reached only in the second pass, so a missing name is not reported by the first.
    if (Setup.NAME.empty()) throw ParseFault{kFaultMissingName};
    // Any UNINSTALLSUPPORT value other than 1 leaves the uninstaller name empty.
    Setup.UninstallerFileName = Setup.UNINSTALLSUPPORT == 1 ? "Uninstall-" + GetLogSafeName(Setup.NAME) + ".exe" : "";
    if (Setup.UNINSTALLSUPPORT != 1 && Setup.TYPE != "Patch") WarnNoUninstaller();
    ReadMiscellaneous();
    CheckAclItemsHaveUninstaller();
    ReadInstallLists();
    ReadDisclaimer();
    ReadRunProgramLists();
    ReadPublisherInfo();
}

}  // namespace

void ReadSetupSettings(bool SecondPass) {
    try {
        // Only ParseFault is caught; other exceptions pass on to the caller. Values stored before
        // the fault remain in Setup.
        Parse(SecondPass);
    } catch (const ParseFault& fault) {
        EndWithNotice(FaultText(fault.number), 2);
    }
}

}  // namespace installer
