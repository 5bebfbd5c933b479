/*
 * Shows the leftovers and joins two questions into one answer, RemoveFiles; nothing is deleted
 * here. SetEntries has to be called before the load, because the list is filled just then. The
 * form hides after an answer instead of unloading, so the field can be read once it has gone.
 */
#include "uninstaller/forms/UninstallRemainingFiles.h"

#include <algorithm>

#include "installer/ui/FormLooks.h"
#include "installer/common/VbText.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/forms/FormLooks.h"
#include "uninstaller/forms/UninstallRemainConfirm.h"
#include "uninstaller/forms/UninstallerFonts.h"
#include "uninstaller/forms/UninstallerPictures.h"
#include "uninstaller/run/RunUninstall.h"
#include "uninstaller/texts/UninstallerStrings.h"
#include "win32/Gdi.h"
#include "win32/MessageQueue.h"
#include "win32/Messages.h"

namespace uninstaller {

namespace {

constexpr const char* kSampleLine =
    "C:\\My Folder\\My Subfolder is really fairly long\\My 2nd subfolder is almost as long\\My file.exe";

// The text quotes the buttons by their captions, so a new caption in SetTexts needs a change here
// as well.
std::string EnglishText(const std::string& name) {
    return "Some files and/or folders that were not added by " + name +
           " exist in the folder where it was installed.  Below is the list of those files/folders.  If you would "
           "like to delete these and remove the installation folder from your computer, click the \"Remove Files\" "
           "button.  If you do this, you will lose all of these files and folders permanently! If you do NOT want to "
           "delete these, you are not sure if you want to delete them, or you do not understand these instructions, "
           "click the \"Do Not Remove Files\" button.";
}

}  // namespace

UninstallRemainingFilesForm::UninstallRemainingFilesForm()
    : Form("Uninstall", 8310, 4935, forms::Units::Twips),
      lblRemainingTitle(AddLabel("", 120, 120, 8052, 1815)),
      List1(AddListBox(120, 1980, 8052, 1980)),
      Command1(AddButton("Remove Files", 150, 4095, 2532, 705)),
      Command2(AddButton("Do NOT Remove Files", 3465, 4095, 4692, 705, true)) {
    SetFormLook(*this, false);
    lblRemainingTitle.SetWordWrap(true);
    lblRemainingTitle.SetFont(installer::ui::Arial(9.75f));
    List1.SetFont(installer::ui::Arial(9.75f));
    Command1.SetFont(installer::ui::Arial(11.25f));
    Command2.SetFont(installer::ui::Arial(11.25f, true));
}

void UninstallRemainingFilesForm::ApplyFonts() {
    ApplyUninstallerFont(lblRemainingTitle, 10, false);
    ApplyUninstallerFont(Command1, 11, false);
    ApplyUninstallerFont(Command2, 11, false);
    if (!UsesCjkFonts()) return;
    // List1 is not among these: it keeps the constructor's Arial until a CJK language gives it a
    // font of its own below.
    for (forms::Control* control : std::initializer_list<forms::Control*>{&lblRemainingTitle, &Command1, &Command2})
        ApplyCjkFont(*control, 12);
    ApplyCjkFont(List1, 0);
    ApplyCjkFont(*this, 0);
}

void UninstallRemainingFilesForm::SetTexts() {
    SetCaption(Definition.NAME + Definition.VERSION + " " + UninstallerText(1));
    // Each load starts from the English design.
    const bool english = EnglishInUse();
    lblRemainingTitle.SetCaption(english ? EnglishText(Definition.NAME) : UninstallerText(13));
    Command1.SetCaption(english ? "Remove Files" : UninstallerText(14));
    Command2.SetCaption(english ? "Do NOT Remove Files" : UninstallerText(15));
    // The long English text needs more room, so its list starts lower and is shorter. The bottom
    // edge hardly moves: 1980 + 1980 = 3960 against 1480 + 2460 = 3940, both above the buttons at
    // 4095.
    List1.Move(List1.Left(), english ? 1980 : 1480, List1.Width(), english ? 1980 : 2460);
}

void UninstallRemainingFilesForm::FillList() {
    // The list box is kept between loads, so the lines of the last one have to go first.
    List1.Clear();
    std::vector<std::string> lines;
    // The sample lines come first and count towards the limit, so they can push real entries out
    // of the list.
    if (Definition.Diag("REM")) lines.assign(kLeftoverSamples, kSampleLine);
    for (const std::string& entry : entries_) {
        // The limit is on shown lines, so skipped blank entries don't use it up. Entries past it
        // stay in entries_ but are not displayed, and nothing in the form says so.
        if (lines.size() >= kShownLeftovers) break;
        // The trimmed copy is just for the test; the entry is listed with its own blanks.
        if (!installer::Trim(entry).empty()) lines.push_back(entry);
    }
    List1.AddItems(lines);
    lstAddHScroll(List1);
}

void UninstallRemainingFilesForm::Form_Load() {
    RemoveFiles = false;
    SetIcon(MainSetupIcon());
    // Fonts come before FillList, because lstAddHScroll measures the lines in the font the list
    // has at that moment.
    ApplyFonts();
    SetTexts();
    FillList();
}

void UninstallRemainingFilesForm::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    if (mode != forms::UnloadMode::FormControlMenu) return;
    cancel = true;
    RemoveFiles = false;
    Hide();
}

void UninstallRemainingFilesForm::OnClick(forms::CommandButton& button) {
    RemoveFiles = false;
    if (&button == &Command1) {
        UninstallRemainConfirmForm& confirm = UninstallRemainConfirm();
        // The modal Show returns when the second form has hidden, so ReallySure is final on the
        // next line. A "no" there closes this form as well, with RemoveFiles false, and does not
        // lead back to the list.
        confirm.Show(forms::ShowMode::Modal);
        RemoveFiles = confirm.ReallySure;
    }
    Hide();
}

void lstAddHScroll(forms::ListBox& list) {
    const HDC dc = GetDC(list.hWnd());
    // A window's device context starts with the system font, not the list's, so without this the
    // widths would be measured in the wrong font.
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(list.hWnd(), WM_GETFONT, 0, 0)));
    // Stays 0 for an empty list, which leaves no width to scroll.
    int widest = 0;
    for (const std::string& item : list.Items()) {
        SIZE size{};
        GetTextExtentPoint32(dc, item.c_str(), static_cast<int>(item.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    // The context gets its first font back before release. The list's font belongs to the list box
    // and is not deleted here.
    SelectObject(dc, old);
    ReleaseDC(list.hWnd(), dc);
    list.SetHorizontalExtent(widest);
}

UninstallRemainingFilesForm& UninstallRemainingFiles() {
    static UninstallRemainingFilesForm form;
    return form;
}

}  // namespace uninstaller
