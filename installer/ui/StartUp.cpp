// The start form's load: the installer's start-up steps in their fixed order.
#include <algorithm>

#include "installer/common/AppIcon.h"
#include "installer/common/DisplayStates.h"
#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/FileAttributes.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/InstallerTurn.h"
#include "installer/common/LanguageFont.h"
#include "installer/common/OwnResources.h"
#include "installer/common/ReadCommandLine.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/RunHelperFolder.h"
#include "installer/common/UiTexts.h"
#include "installer/common/VbText.h"
#include "installer/common/cVersion.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/LogSingleLine.h"
#include "installer/run/ProgramRuns.h"
#include "installer/run/RunJournal.h"
#include "installer/settings/LoadSetupFile.h"
#include "installer/settings/ReadSetupSettings.h"
#include "installer/settings/SetupSettings.h"
#include "installer/settings/SystemFacts.h"
#include "installer/settings/UiLanguage.h"
#include "installer/ui/FadeWelcome.h"
#include "installer/ui/Notice1.h"
#include "installer/ui/FormEntries.h"
#include "installer/ui/modAudioPlayer.h"
#include "win32/Dialogs.h"
#include "win32/Gdi.h"
#include "win32/MessageBox.h"
#include "win32/FileSystem.h"
#include "win32/Resources.h"

namespace installer {

namespace {

constexpr int kAnimationHelperResource = 15;

// Steps 3 to 5: the title from the installer's own file, the command line, the help.
void ReadTitleAndCommandLine(const std::string& commandLine, HWND owner) {
    const std::string ownFile = InstallerOwnFolder() + "\\" + InstallerOwnName() + ".exe";
    if (const auto title = TitleFromDescription(GetVersionString(ownFile, "FileDescription")))
        Globals.ApplicationTitle = *title;
    ReadCommandLine(commandLine);
    const std::string switches = UCase(Globals.CommandSwitches);
    if (Holds(switches, "/?") || Holds(switches, "/HELP")) {
        MessageBox(owner, CommandLineHelpText().c_str(), "Installer Command-Line Help", MB_OK);
        Globals.ExitCode = 0;
        ExitInstaller();
    }
}

// Writes the helper from the resources into this run's own folder; empty when there
// is none to write.
std::string PlaceAnimationHelper() {
    const auto bytes = LoadOwnResource(kAnimationHelperResource, RT_RCDATA_TYPE);
    const std::string folder = RunHelperFolder();
    if (!bytes || folder.empty()) return "";
    const std::string helper = folder + "\\QormAnimSupport.exe";
    DeleteFile(helper.c_str());
    return WriteWholeFile(helper, *bytes) ? helper : "";
}

}  // namespace

void FadeWelcomeForm::StartUpBeforeSettings() {
    // 1 and 2.
    SetIcon(LoadIcon(nullptr, "APPICO1"));
    SetAppIcon(*this);
    Timer1.SetEnabled(false);
    InitCommonControlsVB();
    GetOsVersionInfo(commandLine_);
    DetectThemeActive();
    if (OsInfo.OsMajorVersion > 4) {
        LongPathMode = true;
        DetectDepPolicy();
    }
    // 3 to 5.
    ReadTitleAndCommandLine(commandLine_, hWnd());
    // 6 to 9: the setup definition, between two language passes.
    SelectUiLanguage();
    LoadSetupFile();
    FindSections();
    ReadSetupSettings(false);
    SetRegistryAccess32();
    SelectUiLanguage();
}

void FadeWelcomeForm::StartUpAfterSettings() {
    // 10 to 12, after the machine's turn is taken and what a killed run left is taken back.
    DetectSystemFolders(1);
    if (TakeInstallerTurn() == Turn::Own) {
        RollBackUnfinishedRuns();
        // What that run changed may still be on the machine: no install over it unseen,
        // and its log says why.
        if (!UnusableRunJournals.empty()) {
            LogSingleLine(UnusableRunJournals, LogPlace{Setup.NAME, WithoutTrailingBackslash(Globals.SetupFolder), ""});
            Globals.ExitCode = EXIT_RUN_JOURNAL_UNUSABLE;
            ExitInstaller();
        }
    }
    if (!Trim(Setup.MSGONSTARTUP).empty() && Globals.SilentMode == 0) {
        Install.TheCaptionLine = Setup.MSGONSTARTUP;
        Notice1::Show();
    }
    RunState.CdFlagPresent = FileExists(WithoutTrailingBackslash(Globals.SetupFolder) + "\\cdflag.dat");
    // 13 to 15.
    if (Setup.AnimationOff)
        Globals.AnimationUnavailable = true;
    else
        RunAnimationHelper();
    if (Setup.AUDIOPLAY && Globals.SilentMode == 0) {
        if (Setup.SHOWWELCOME) {
            PlayAudio();
            Globals.AudioState = 1;
        } else {
            Globals.AudioState = 2;
        }
    }
    SetSplashTexts();
}

// The helper draws the animation's picture; without a working one the animation is
// off for the whole run.
void FadeWelcomeForm::RunAnimationHelper() {
    std::string helper = WithoutTrailingBackslash(Globals.SetupFolder) + "\\QormAnimSupport.exe";
    if (!FileExists(helper)) helper = PlaceAnimationHelper();
    if (!helper.empty()) RunAndWait(helper + " " + Folders.SystemFolder, -1);
    if (!FileExists(Folders.SystemFolder + "\\Gif89.dll") || !FileExists(Folders.TempFolder + "\\QORMTEMP.GIF")) {
        Setup.AnimationOff = true;
        Globals.AnimationUnavailable = true;
    }
}

// Step 15: the language's fonts; a welcome text the system cannot show ("??") means
// English for the rest of the run.
void FadeWelcomeForm::SetSplashTexts() {
    Globals.WelcomeLabelText = Label2.Caption();
    if (Globals.LanguageBase >= 800 && Globals.LanguageBase <= 1200) {
        ApplyLanguageFont(Label2, static_cast<std::int16_t>(Label2.GetFont().Size));
        ApplyLanguageFont(Label1, static_cast<std::int16_t>(Label1.GetFont().Size));
    }
    Label2.SetCaption(UiText(UI_TEXT_WELCOME));
    if (Holds(Label2.Caption(), "??")) Globals.LanguageBase = 100;
}

// Steps 16 to 18.
void FadeWelcomeForm::ShowSplashOrDispatch() {
    Timer1.SetEnabled(true);
    if (Globals.SilentMode == 0 && Setup.SHOWWELCOME) {
        Label2.SetCaption(UiText(UI_TEXT_WELCOME));
        Label1.SetCaption(Setup.NAME + (Setup.WELCOMEVERSION ? Setup.VERSION : ""));
        const float size = WelcomeFontSize(Label1.Caption().size(), Globals.LanguageBase);
        for (forms::Label* label : {&Label2, &Label1}) {
            forms::Font font = label->GetFont();
            font.Size = size;
            label->SetFont(font);
        }
        return;
    }
    Timer1.SetEnabled(false);
    Hide();
    LoadInstallForm();
    StartDispatch(false);
}

}  // namespace installer
