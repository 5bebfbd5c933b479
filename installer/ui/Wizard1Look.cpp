// The wizard's look in the design layout: the layout choice, the pictures of its
// style, its captions, the option boxes and the WIZARD3 button set.
#include <string>

#include "installer/common/InstallFormState.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/LanguageFont.h"
#include "installer/common/UiTexts.h"
#include "installer/common/XPButtons.h"
#include "installer/run/InstallRunState.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/FormLooks.h"
#include "installer/ui/Wizard1.h"
#include "installer/ui/WizardBitmaps.h"
#include "win32/Gdi.h"
#include "win32/Paint.h"
#include "win32/Window.h"
#include "win32/SystemMetrics.h"

namespace installer {

namespace {

// Picks the wizard's layout for the screen, then dresses the form to match: pictures, captions,
// option boxes and the lower row of buttons. The layout number lives in Setup.HIRESOLUTIONSCALE
// and the extra button width in UILangChange. sethiresscalemode settles both, so it has to run
// before InitBP and SetCheckBoxes place anything. It may also switch off one link box in Setup,
// which SetCheckBoxes then leaves out. Wording and fonts follow the language base in use, with 100
// for English.
constexpr int kLayoutZeroWidth = 1024;     // narrower screens get the design layout
constexpr int kSmallestLargerWidth = 775;  // the larger layout still fits all three link boxes

bool English() { return ui::LanguageBaseInUse() == 100; }

// Nothing is put between the two parts, so a blank between name and version has to come with
// VERSION itself.
std::string NameAndVersion() { return Setup.NAME + Setup.VERSION; }

// Extra width of the WIZARD3 buttons for the language's longer captions.
std::int16_t LanguageButtonWidth(int base, std::int16_t layout) {
    // One row for each language base with widths of its own. layout3 counts only when the layout
    // is exactly 3; other covers the rest, layout zero included. Base 500 gives 900 in layout 3
    // and 700 in layout 2.
    struct Row {
        int base;
        std::int16_t layout3, other;
    };
    static constexpr Row kRows[] = {{200, 500, 300},  {300, 500, 300},  {400, 400, 200}, {500, 900, 700},
                                    {600, 500, 300},  {700, 500, 300},  {800, 600, 400}, {900, 1200, 1000},
                                    {1000, 600, 400}, {1100, 600, 400}, {1200, 400, 400}};
    std::int16_t width = 0;
    for (const Row& row : kRows)
        if (row.base == base) width = layout == 3 ? row.layout3 : row.other;
    // A width still at 0 means the base has no row. English, base 100, therefore gets 200 in
    // layouts 1 and up and 0 in layout zero.
    return width == 0 && layout >= 1 ? 200 : width;
}

}  // namespace

// Turns the configured layout into one the screen can hold. A configured 1 lets the screen decide:
// 1024 pixels give layout 2, 1920 give 3. A configured 2 or 3 stands on screens at least 1024
// wide, while 800 pixels give 0 at first.
void Wizard1Form::sethiresscalemode() {
    std::int16_t& mode = Setup.HIRESOLUTIONSCALE;
    const int width = GetSystemMetrics(SM_CXSCREEN);
    if (width < kLayoutZeroWidth)
        mode = 0;
    else if (mode == 1)
        mode = width == kLayoutZeroWidth ? 2 : 3;
    // Layout zero has no room for an all-users or current-user box above three link boxes. At 800
    // pixels the layout therefore goes back up to 2; at 640 it stays 0 and the programs box is
    // dropped, by changing Setup so that SetCheckBoxes places only two.
    if (mode == 0 && (Install.LinkLocation == "ALL" || Install.LinkLocation == "USER") && Setup.PROGRAMSCHECKVISIBLE &&
        Setup.STARTMENUCHECKVISIBLE && Setup.DESKTOPCHECKVISIBLE) {
        if (width > kSmallestLargerWidth)
            mode = 2;
        else
            Setup.PROGRAMSCHECKVISIBLE = false;
    }
    UILangChange = LanguageButtonWidth(ui::LanguageBaseInUse(), LayoutZero() ? 0 : mode);
}

forms::Picture Wizard1Form::Bitmap(int id) {
    const HBITMAP bitmap = LoadBitmap(nullptr, MAKEINTRESOURCE(id));
    if (bitmap) bitmaps_.push_back(bitmap);
    return forms::Picture::FromBitmap(bitmap);
}

void Wizard1Form::LoadPictures() {
    const bool secondLook = Setup.GUITYPE == "WIZARD2" || (Wizard3() && (Setup.Wizard5Variant || Setup.Wizard6Variant));
    forms::Picture left = secondLook ? Wizard2Image() : Bitmap(ui::kModern05Id);
    forms::Picture small = Bitmap(secondLook ? ui::kModernSmall16Id : ui::kModernSmall25Id);
    // A file that holds no picture leaves the style's own.
    if (const forms::Picture file =
            Setup.WIZARDLEFTIMAGE.empty() ? forms::Picture{} : PictureFile(Setup.WIZARDLEFTIMAGE);
        !file.Empty())
        left = file;
    if (const forms::Picture file =
            Setup.WIZARDSMALLIMAGE.empty() ? forms::Picture{} : PictureFile(Setup.WIZARDSMALLIMAGE);
        !file.Empty())
        small = file;
    imgLeft.SetPicture(left);
    XPButtonWizard.Wizard3Style = Wizard3();
    imgSmall.SetPicture(small);
    cmdGoEnd.SetPicture(Bitmap(ui::kWizardCancelPictureId));
    cmdGoBack.SetPicture(Bitmap(ui::kWizardBackPictureId));
    cmdGoNext.SetPicture(Bitmap(ui::kWizardNextPictureId));
    if (Setup.GUITYPE == "WIZARD2") AttachXPButton(cmdGoNext, 2);
}

// A button window that already carries the "XPButton" property is only repainted; attaching is
// left for a button without it, so that the style is not put on twice.
void Wizard1Form::RestyleNext() {
    const HWND next = cmdGoNext.hWnd();
    if (next && GetProp(next, "XPButton"))
        InvalidateRect(next, nullptr, TRUE);
    else
        AttachXPButton(cmdGoNext, 2);
}

// Widening by L moves the left edges but not the right end of the row. In the larger layouts Next
// starts at 8400 - L and is 1215 + L wide, so it ends at 9615 for every language. Back ends at
// 8215 - L, which keeps the gap at 185 whatever L is.
void Wizard1Form::InitBP() {
    const std::int16_t L = UILangChange;
    const bool zero = LayoutZero();
    const bool plain = Setup.Wizard4Variant || Setup.Wizard6Variant;
    struct Place {
        forms::CommandButton* button;
        std::string caption;
        int left;
        float size;
    };
    // Cancel and Back share one place, and so do Next and Finish, so just one button of each pair
    // should be in view at a time.
    const Place places[] = {
        {&cmdGoEnd2, UiText(UI_TEXT_CANCEL), (zero ? 5640 : 7000) - 2 * L, 10},
        {&cmdGoBack2, plain ? (zero ? "<- " : "< ") + UiText(UI_TEXT_BACK) : UiText(UI_TEXT_BACK),
         (zero ? 5640 : 7000) - 2 * L, 10},
        {&cmdGoNext2, plain ? UiText(UI_TEXT_NEXT) + (zero ? " ->" : " >") : UiText(UI_TEXT_NEXT),
         (zero ? 6960 : 8400) - L, 10},
        {&cmdFinish2, plain ? UiText(UI_TEXT_SUCCESS_OK) : UiText(UI_TEXT_SUCCESS_OK) + "  ", (zero ? 6960 : 8400) - L,
         12},
    };
    for (const Place& place : places) {
        place.button->SetCaption(place.caption);
        place.button->Move(place.left, 4775, 1215 + L, 495);
        place.button->SetFont(ui::Arial(place.size));
    }
    if (!plain) {
        cmdGoEnd2.SetPicture(Bitmap(ui::kWizardSmallCancelPictureId));
        cmdGoBack2.SetPicture(Bitmap(ui::kWizardSmallBackPictureId));
        cmdGoNext2.SetPicture(Bitmap(ui::kWizardSmallNextPictureId));
        cmdFinish2.SetPicture(Bitmap(ui::kWizardSmallOkPictureId));
    }
    const std::int16_t styles[5] = {0, 1, 0, 1, 2};
    for (int i = 0; i < 5; ++i) ButtonStyles[i] = plain ? 2 : styles[i];
    DrawStyledButtons();
    cmdGoEnd2.SetVisible(true);
    cmdGoNext2.SetVisible(true);
}

// Sets fonts first, then texts, then the patch wording. The shortened title size starts from the
// title's current font, so a language font applied after it could undo it, and the patch captions
// have to overwrite the general ones.
void Wizard1Form::SetWizardCaptions() {
    const int base = ui::LanguageBaseInUse();
    if (ui::UsesLanguageFonts()) {
        ApplyLanguageFont(*this, 0);
        ApplyLanguageFont(lblChangeSelFolder, 0);
        ApplyLanguageFont(lblMainTitle, 0);
        for (forms::Control* control :
             {static_cast<forms::Control*>(&lblInstallPath), static_cast<forms::Control*>(&lblMainInstructions),
              static_cast<forms::Control*>(&lblMoreInstructions), static_cast<forms::Control*>(&cmdFinish),
              static_cast<forms::Control*>(&chkDesktop), static_cast<forms::Control*>(&chkPrograms),
              static_cast<forms::Control*>(&chkStartMenu), static_cast<forms::Control*>(&chkAllUsers),
              static_cast<forms::Control*>(&chkCurrentUser), static_cast<forms::Control*>(&InfoAgree),
              static_cast<forms::Control*>(&InfoDisagree), static_cast<forms::Control*>(&txtInfoText),
              static_cast<forms::Control*>(&chkFinish), static_cast<forms::Control*>(&chkReboot),
              static_cast<forms::Control*>(&chkReadme), static_cast<forms::Control*>(&lblRestart)})
            ApplyLanguageFont(*control, 12);
        if (Wizard3())
            for (forms::CommandButton* button : {&cmdGoEnd2, &cmdGoBack2, &cmdGoNext2, &cmdFinish2})
                ApplyLanguageFont(*button, 12);
        // Base 1000 gets its own sizes for these labels; the calls replace sizes given above, so
        // they have to come after them.
        if (base == 1000) {
            ApplyLanguageFont(lblChangeSelFolder, 12);
            ApplyLanguageFont(lblInstallPath, 12);
            ApplyLanguageFont(lblMainInstructions, 14);
            ApplyLanguageFont(lblMoreInstructions, 14);
            ApplyLanguageFont(lblMainTitle, 16);
        }
    }
    const std::string program = NameAndVersion();
    if (English()) {
        lblMainInstructions.SetCaption("The wizard will install " + program +
                                       " on your computer in the following folder:");
        lblMainTitle.SetCaption("Welcome to the install wizard for " + program);
        SetCaption(program + " Install");
    } else {
        lblMainInstructions.SetCaption(UiText(UI_TEXT_WIZARD_INSTRUCTIONS));
        SetCaption(program + " " + UiText(UI_TEXT_SETUP_PROGRAM));
        lblMainTitle.SetCaption(base == 1200 ? UiText(UI_TEXT_SETUP) + " " + Setup.NAME
                                             : Setup.NAME + " " + UiText(UI_TEXT_SETUP));
    }
    // A name and version of 31 characters or more gets a title of size 12, but only for bases up
    // to 700; higher bases keep their size however long the name is.
    if (base <= 700 && program.size() > 30) {
        forms::Font title = lblMainTitle.GetFont();
        title.Size = 12;
        lblMainTitle.SetFont(title);
    }
    lblMoreInstructions.SetCaption(English() && Wizard3() ? "When you are ready to install, click the 'Next' button"
                                                          : UiText(UI_TEXT_WIZARD_MORE));
    lblChangeSelFolder.SetCaption(UiText(UI_TEXT_CHANGE));
    const std::pair<forms::Control*, int> texts[] = {
        {&chkPrograms, UI_TEXT_LINK_PROGRAMS}, {&chkStartMenu, UI_TEXT_LINK_START_MENU},
        {&chkDesktop, UI_TEXT_LINK_DESKTOP},   {&chkCurrentUser, UI_TEXT_FOR_ME_ONLY},
        {&chkAllUsers, UI_TEXT_FOR_ALL_USERS}, {&InfoAgree, UI_TEXT_AGREE},
        {&InfoDisagree, UI_TEXT_DISAGREE},     {&lblRestart, UI_TEXT_RESTART_NEEDED},
        {&chkReboot, UI_TEXT_RESTART_LATER},   {&chkReadme, UI_TEXT_OPEN_README}};
    for (const auto& [control, number] : texts) control->SetCaption(UiText(number));
    // The rest is for patches. Mode 1 names the old version found, 2 also hides the control for
    // changing the folder, and 3 hides it too, announces the upgrade and shows the old version's
    // folder. Other modes keep the general captions.
    if (Setup.TYPE != "Patch") return;
    const std::string& old = RunState.OldVersionName;
    const std::int16_t mode = Setup.UPGRADEFOLDERMODE;
    if (mode == 1 || mode == 2)
        lblMainInstructions.SetCaption(UiText(UI_TEXT_WIZARD_FOUND) + " " + old + " " +
                                       UiText(UI_TEXT_UPGRADED_LOCATED));
    if (mode == 2 || mode == 3) lblChangeSelFolder.SetVisible(false);
    if (mode == 3) {
        lblMainInstructions.SetCaption(
            English() ? "This wizard found " + old + " on your computer in the following folder. It will be upgraded."
                      : UiText(UI_TEXT_WIZARD_FOUND) + " " + old + ". " + UiText(UI_TEXT_WILL_BE_UPGRADED));
        lblInstallPath.SetCaption(RunState.OldVersionFolder);
    }
}

// Stacks the option boxes, then moves the whole stack by one amount. With ALL, layout 2 and only
// the programs and desktop links, offset is 240 and shift 0, so the links land at 3760 and 4240,
// below the choice box at 3280.
void Wizard1Form::SetCheckBoxes() {
    const bool zero = LayoutZero();
    const bool wideNonEnglish = Setup.HIRESOLUTIONSCALE == 3 && !English();
    int choiceTop = zero ? 2880 : 3280;
    if (wideNonEnglish) {
        choiceTop = 3480;
        chkCurrentUser.SetHeight(560);
        chkAllUsers.SetHeight(590);
    }
    int offset = 0;
    forms::CheckBox* choice = Install.LinkLocation == "ALL"    ? &chkAllUsers
                              : Install.LinkLocation == "USER" ? &chkCurrentUser
                                                               : nullptr;
    if (choice) {
        choice->SetVisible(true);
        choice->SetValue(1);
        offset = wideNonEnglish ? 580 : 240;
    }
    const std::pair<forms::CheckBox*, bool> links[] = {{&chkPrograms, Setup.PROGRAMSCHECKVISIBLE},
                                                       {&chkStartMenu, Setup.STARTMENUCHECKVISIBLE},
                                                       {&chkDesktop, Setup.DESKTOPCHECKVISIBLE}};
    const int tops[] = {zero ? 3120 : 3520, zero ? 3600 : 4000, zero ? 4080 : 4480};
    int shown = 0;
    for (const auto& [box, visible] : links) {
        box->SetVisible(visible);
        // shown counts visible boxes only, so a hidden box leaves no gap and the next one takes
        // its place.
        if (visible) box->SetTop(offset + tops[shown++]);
    }
    // The shift can be chosen only now that the number of visible links is known. Few boxes move
    // down; three in layout zero move up by 140.
    int shift = 0;
    if (shown == 0) shift = 360;
    if (shown == 1 || (zero && shown == 2)) shift = 200;
    if (zero && shown == 3) shift = -140;
    chkAllUsers.SetTop(choiceTop + shift);
    chkCurrentUser.SetTop(choiceTop + shift);
    for (const auto& [box, visible] : links)
        if (visible) box->SetTop(box->Top() + shift);
    chkPrograms.SetValue(Setup.PROGRAMSCHECKVALUE ? 1 : 0);
    chkStartMenu.SetValue(Setup.STARTMENUCHECKVALUE ? 1 : 0);
    chkDesktop.SetValue(Setup.DESKTOPCHECKVALUE ? 1 : 0);
}

}  // namespace installer
