/*
 * Offers one missing component in a modal window until it is present or the installer ends.
 * Loading settles which offer applies and writes it back to Install.RequirementDownload, which the
 * layout and the click handler both read. After a download or a program run the prerequisite check
 * decides: a present component unloads the form, a missing one goes to EndStillMissing. The end of
 * the installer travels as an InstallerExit exception, so clicks and the user's close run inside
 * EndingUnloads, which takes the window down before passing the exception on. One form object
 * serves the whole run, so each load first restores the design.
 */
#include "installer/ui/MissingRequirementForm.h"

#include <utility>
#include <vector>

#include "installer/common/DisplayStates.h"
#include "installer/common/DownloadHelper.h"
#include "installer/common/ExitCodes.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/LanguageFont.h"
#include "installer/common/MessageWaits.h"
#include "installer/common/Notices.h"
#include "installer/common/UiTexts.h"
#include "installer/common/WebAddress.h"
#include "installer/run/CustomPrerequisiteChecks.h"
#include "installer/run/MissingRequirement.h"
#include "installer/run/RequirementSupply.h"
#include "installer/settings/SetupSettings.h"
#include "forms/Units.h"
#include "installer/ui/FadeWelcome.h"
#include "win32/Dialogs.h"
#include "win32/Gdi.h"
#include "win32/Window.h"

namespace installer {

namespace {

// A COLORREF holds its bytes as 0x00BBGGRR, so 0x80 in the lowest byte is red 128 with no green or
// blue.
constexpr COLORREF kDarkRed = 0x00000080;
constexpr int kEnglishBase = 100;
// At 96 DPI a pixel is 15 twips, so 7035 by 4365 comes to 469 by 291 pixels.
constexpr int kDesignWidth = 7035;
constexpr int kDesignHeight = 4365;
constexpr int kShortHeight = 4385;  // without the third line

// The controls as designed, in twips.
struct Design {
    // Points at string literals, so a Design can be copied freely without owning its text.
    const char* caption;
    int x, y, width, height;
};
constexpr Design kLabel2{"Important Information", 240, 120, 6735, 495};
constexpr Design kLine1{"", 240, 600, 6615, 855};
constexpr Design kLine2{
    "You can easily download and install this component by clicking the button below.  It will then "
    "automatically be downloaded and installed.",
    240, 1560, 6645, 1140};
constexpr Design kLine3{"", 240, 2760, 6615, 615};
constexpr Design kWebpage{"Go to download webpage", 240, 3480, 3855, 735};
// The doubled ampersand shows as one; a single one would be taken as the mark of an access key.
constexpr Design kInstall{"Download && Install", 240, 3480, 3855, 735};
constexpr Design kCancel{"Cancel Install", 4440, 3480, 2415, 735};

// These values are compared with Install.RequirementDownload, so they must keep matching the
// numbers stored there.
enum Offer : std::int16_t { kWebPage = 2, kDownload = 3, kRunPrograms = 4 };

forms::Font Arial(float size, bool bold, bool underline = false) {
    forms::Font font;
    font.Name = "Arial";
    font.Size = size;
    font.Bold = bold;
    font.Underline = underline;
    return font;
}

// Each control with its design.
std::vector<std::pair<forms::Control*, Design>> Designed(MissingRequirementForm& f) {
    // RestoreDesign and MoveButtonsUp both walk this table: a control added to the form but not
    // here would keep the changes of its last showing. The pointers lead to controls of f, so the
    // list must not outlive the form.
    return {{&f.Label2, kLabel2},
            {&f.lblLine1, kLine1},
            {&f.lblLine2, kLine2},
            {&f.lblLine3, kLine3},
            {&f.cmdDownloadWebpage, kWebpage},
            {&f.cmdDownloadInstall, kInstall},
            {&f.cmdCancel, kCancel}};
}

bool English() { return Globals.LanguageBase == kEnglishBase; }

// The check answers -1 for a requirement that is still missing; any other number counts as
// present.
bool Present(std::int16_t number) { return CheckCustomPrerequisites(number) != -1; }

}  // namespace

// Builds the controls from the same Design constants that RestoreDesign uses, so the first showing
// and later ones agree. Fonts and colours are set here and RestoreDesign does not touch them.
MissingRequirementForm::MissingRequirementForm()
    : Form("Missing Requirement", kDesignWidth, kDesignHeight, forms::Units::Twips),
      Label2(AddLabel(kLabel2.caption, kLabel2.x, kLabel2.y, kLabel2.width, kLabel2.height)),
      lblLine1(AddLabel(kLine1.caption, kLine1.x, kLine1.y, kLine1.width, kLine1.height)),
      lblLine2(AddLabel(kLine2.caption, kLine2.x, kLine2.y, kLine2.width, kLine2.height)),
      lblLine3(AddLabel(kLine3.caption, kLine3.x, kLine3.y, kLine3.width, kLine3.height)),
      cmdDownloadWebpage(AddButton(kWebpage.caption, kWebpage.x, kWebpage.y, kWebpage.width, kWebpage.height)),
      cmdDownloadInstall(AddButton(kInstall.caption, kInstall.x, kInstall.y, kInstall.width, kInstall.height)),
      cmdCancel(AddButton(kCancel.caption, kCancel.x, kCancel.y, kCancel.width, kCancel.height)) {
    SetLook({.captionBar = true, .controlBox = true, .showInTaskbar = true, .centred = true});
    Label2.SetFont(Arial(12, true, true));
    Label2.SetForeColor(kDarkRed);
    lblLine1.SetFont(Arial(11.25f, true));
    lblLine1.SetForeColor(kDarkRed);
    lblLine2.SetFont(Arial(11.25f, false));
    lblLine3.SetFont(Arial(11.25f, false));
    for (forms::CommandButton* button : {&cmdDownloadWebpage, &cmdDownloadInstall, &cmdCancel})
        button->SetFont(Arial(11.25f, true));
}

// Catches InstallerExit alone; other exceptions pass through untouched. The handle is taken before
// Unload, as the form may not know it afterwards, and IsWindow then tells whether the window still
// has to be destroyed. Setting ending_ first lets the unload pass Form_QueryUnload without ending
// the offer a second time. The bare throw sends the same exception on.
template <class Body>
void MissingRequirementForm::EndingUnloads(Body body) {
    try {
        body();
    } catch (const InstallerExit&) {
        // The installer ends: the window goes with it, not left behind by the unwinding.
        const HWND window = hWnd();
        ending_ = true;
        Unload();
        if (IsWindow(window)) DestroyWindow(window);
        throw;
    }
}

// Undoes the captions, places and hidden controls that ShowOffer, MoveButtonsUp and OnClick leave
// behind. It makes both offer buttons visible, so ShowOffer has to hide the one that does not
// apply.
void MissingRequirementForm::RestoreDesign() {
    for (const auto& [control, design] : Designed(*this)) {
        control->SetCaption(design.caption);
        control->Move(design.x, design.y, design.width, design.height);
        control->SetVisible(true);
    }
    SetCaption("Missing Requirement");
}

// The order counts: the design first, then language fonts and captions over it, then the settled
// offer that ShowOffer reads. With RestoreDesign further down, the translated captions would be
// overwritten.
void MissingRequirementForm::Form_Load() {
    // A loaded form starts as designed, whatever its last showing changed.
    RestoreDesign();
    // The form object outlives a showing; a flag left set would make Form_QueryUnload ignore the
    // user's next close.
    ending_ = false;
    FadeWelcome().Unload();
    std::string connection;
    const bool online = GetConnectionState(connection);
    const bool helper = FileExists(DownloadHelperPath());
    SetIcon(LoadIcon(nullptr, "APPICO1"));
    if (Globals.LanguageBase >= 800 && Globals.LanguageBase <= 1200) {
        for (forms::Control* control : std::initializer_list<forms::Control*>{
                 &Label2, &lblLine1, &lblLine2, &lblLine3, &cmdCancel, &cmdDownloadInstall, &cmdDownloadWebpage})
            ApplyLanguageFont(*control, 0);
        ApplyLanguageFont(*this, 0);
    }
    SetCaption(UiText(UI_TEXT_MISSING_REQUIREMENT));
    Label2.SetCaption(Setup.NAME + " - " + UiText(UI_TEXT_INFORMATION));
    // The design already carries the English caption, so only other languages replace it.
    if (!English()) cmdCancel.SetCaption(UiText(UI_TEXT_CANCEL_SETUP));
    // The settled value replaces the requested one because OnClick later picks its work from the
    // same field.
    Install.RequirementDownload = SettledOffer(Install.RequirementDownload, helper, online, connection);
    ShowOffer();
}

// Downloads and program runs share cmdDownloadInstall, so a program run gives it a caption of its
// own, while the web page offer returns early and never reaches the shield icon.
void MissingRequirementForm::ShowOffer() {
    const std::int16_t offer = Install.RequirementDownload;
    if (offer != kWebPage && offer != kDownload && offer != kRunPrograms) return;
    cmdDownloadWebpage.SetVisible(offer == kWebPage);
    cmdDownloadInstall.SetVisible(offer != kWebPage);
    lblLine1.SetCaption(UiText(UI_TEXT_REQUIREMENT_NEEDED) + " " + Install.RequirementProgram);
    if (offer == kWebPage) {
        lblLine2.SetCaption(UiText(UI_TEXT_WEBPAGE_OFFER));
        lblLine3.SetCaption(UiText(UI_TEXT_WEBPAGE_ENDS));
        return;
    }
    if (offer == kDownload) {
        lblLine2.SetCaption(UiText(UI_TEXT_DOWNLOAD_OFFER));
        if (Install.RequirementLongerWait)
            lblLine3.SetCaption(UiText(UI_TEXT_DOWNLOAD_TAKES_LONG));
        else
            MoveButtonsUp();
    } else {
        lblLine2.SetCaption(English() ? "To start installation of this missing component, click the button below."
                                      : UiText(UI_TEXT_RUN_OFFER));
        MoveButtonsUp();
        cmdDownloadInstall.SetCaption(English() ? "Start Install" : UiText(UI_TEXT_INSTALL_NOW));
        cmdCancel.SetCaption(UiText(UI_TEXT_CANCEL));
    }
    // Windows marks buttons that lead to an elevation prompt with a shield from major version 6
    // on. For version 5 RunInstallerPrograms shows a notice about the Run As window instead.
    if (OsInfo.OsMajorVersion > 5 && RequirementNeedsElevation()) SetShieldIcon(cmdDownloadInstall.hWnd());
}

// Picks the buttons by their design row: those at y 3480 go to 2760, the top of the third line,
// 720 twips higher. A button designed on another row would stay behind. Places come from the table
// and not from the current position, so a second call moves nothing further.
void MissingRequirementForm::MoveButtonsUp() {
    lblLine3.SetCaption("");
    lblLine3.SetVisible(false);
    for (const auto& [control, design] : Designed(*this))
        if (design.y == kWebpage.y) control->Move(design.x, kLine3.y, design.width, design.height);
    // The window alone: the next load starts from the design again.
    SetWindowPos(hWnd(), nullptr, 0, 0, forms::TwipsToPixels(Width()), forms::TwipsToPixels(kShortHeight),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Install and Cancel are hidden before the work starts, so that a message handled during it can
// neither start it twice nor cancel it halfway.
void MissingRequirementForm::OnClick(forms::CommandButton& button) {
    EndingUnloads([&] {
        if (&button == &cmdCancel) EndRequirementOffer(false);
        if (&button == &cmdDownloadWebpage) OpenRequirementWebpage(hWnd());
        if (&button != &cmdDownloadInstall) return;
        cmdDownloadInstall.SetVisible(false);
        cmdCancel.SetVisible(false);
        LetMessagesRun();
        if (Install.RequirementDownload == kRunPrograms)
            RunInstallerPrograms();
        else
            DownloadAndInstall();
    });
}

void MissingRequirementForm::RunInstallerPrograms() {
    lblLine2.SetCaption(UiText(UI_TEXT_INSTALLING) + UiText(UI_TEXT_PLEASE_WAIT));
    bool started = false;
    std::string lastPiece;
    for (std::string piece : RunListPieces(Install.RequirementRunFile)) {
        const CommandParts parts = ResolveRequirementPiece(piece);
        bool elevate = false;
        // On major version 5 the user has to type credentials into the Run As window, so the
        // notice comes before the piece is started, and again for each further piece.
        if (RequirementNeedsElevation() && OsInfo.OsMajorVersion >= 5) {
            if (OsInfo.OsMajorVersion == 5)
                ShowNotice(
                    "You are currently running as a non-admin (i.e. Limited User), but installing this software "
                    "requires Administrator credentials. When you click OK, a 'Run As' window will appear. Once it "
                    "appears, please enter the appropriate information to run this as an Administrator.");
            elevate = true;
        }
        started = RunRequirementPiece(hWnd(), parts, elevate);
        lastPiece = piece;
    }
    // A list without pieces leaves started false and ends here too, with no program name in the
    // message.
    if (!started) {
        ShowNotice("Error: The installation program " + lastPiece +
                   " could not be started. The component was not installed and thus this program can not be "
                   "installed.");
        Globals.ExitCode = EXIT_COMPONENT_INSTALLER_FAILED;
        EndRequirementOffer(true);
    }
    if (Present(Install.RequirementNumber)) {
        Unload();
        return;
    }
    EndStillMissing(English() ? "ERROR: For some reason, the installation did not succeed or there is some other "
                                "problem.  Installation will now end."
                              : UiText(UI_TEXT_DOWNLOAD_FAILED),
                    hWnd());
}

// RunDownloadHelper answers only whether the helper could be run; whether the component arrived is
// for Present to say.
void MissingRequirementForm::DownloadAndInstall() {
    if (!RunDownloadHelper(hWnd())) {
        ShowNotice(English() ? "Error: Could not run the downloader.  You must manually download and install this "
                               "component."
                             : UiText(UI_TEXT_DOWNLOAD_FAILED));
        // The exit code has to be in place before a call that may end the installer.
        Globals.ExitCode = EXIT_COMPONENT_MISSING;
        OpenRequirementWebpage(hWnd());
    }
    if (Present(Install.RequirementNumber)) {
        ShowNotice(UiText(UI_TEXT_DOWNLOAD_SUCCEEDED));
        Unload();
        return;
    }
    EndStillMissing(UiText(UI_TEXT_DOWNLOAD_FAILED), hWnd());
}

// While EndingUnloads takes the window down, ending_ keeps this handler from starting the ending
// again.
void MissingRequirementForm::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    (void)cancel;
    // Only the user's close gives up; the installer's own unload after a success does not.
    if (mode != forms::UnloadMode::FormControlMenu || ending_) return;
    EndingUnloads([] { EndRequirementOffer(true); });
}

// Built at the first call and kept until the program ends, so every caller shares its state.
MissingRequirementForm& frmMissingRequirement1() {
    static MissingRequirementForm form;
    return form;
}

void ShowMissingRequirementForm() { frmMissingRequirement1().Show(forms::ShowMode::Modal); }

}  // namespace installer
