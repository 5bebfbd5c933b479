// "Select Folder": the shell's folder tree captured into the form, the drive list and
// the text following it, the quiet period after a reload, and the endings.
#include "installer/ui/frmFolderBrowse.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FolderTree.h"
#include "FormsFixture.h"
#include "TestImages.h"
#include "forms/Controls.h"
#include "forms/ListControls.h"
#include "forms/PictureBox.h"
#include "installer/common/Notices.h"
#include "installer/ui/InstallForm.h"
#include "installer/ui/Notice1.h"
#include "installer/ui/cCaptureBF.h"
#include "present/Fonts.h"
#include "present/Png.h"
#include "win32/ControlDriver.h"
#include "win32/FileSystem.h"

namespace {

using installertest::FormsFixture;

// The install form's Dir1 and the browser's InitialDir both start here, so the tree opens with its
// last part, "Program Files", selected.
constexpr const char* kInstallFolder = "C:\\Program Files";
// One level below the folder the tree selects. The difference lets a test tell the initial text
// from a path written by a tree selection, which would read "C:\\Program Files".
constexpr const char* kInitText = "C:\\Program Files\\Velquin";

// Each test hands Run a list of acts that are played inside the open browser. Checks within an act
// see the live form and tree; checks after Run see the results left in form_ once the request has
// ended. The constructor prepares the drives, folders and installer-wide values that the form
// reads, and the destructor takes the notice hook and the install form's state away again.
class FolderBrowseTest : public FormsFixture {
protected:
    FolderBrowseTest() : form_(nullptr) {
        win32::EditSystemProfile([](win32::SystemProfile& p) {
            p.drives['D'] = win32::Drive{DRIVE_CDROM, 0, 0, false};  // no disc
            p.drives['E'] = win32::Drive{};
        });
        // These empty files are there for their folders: Tools, Apps and Data become the tree
        // items that the tests click.
        machine_.WriteFile("C:\\Program Files\\Tools\\keep.txt", "");
        machine_.WriteFile("C:\\Apps\\keep.txt", "");
        machine_.WriteFile("E:\\Data\\keep.txt", "");
        // The reset comes before SetPath, so the path is set on a fresh install form and nothing
        // chosen by an earlier test is left in it.
        installer::ResetInstallFormObject();
        installer::InstallFormObject().Dir1.SetPath(kInstallFolder);
        // Notices raised by the form go to Notice1, which leaves its text in
        // Install.TheCaptionLine. That is where the tests read the message after the notice has
        // closed.
        installer::SetNoticeForm(&installer::Notice1::ShowText);
        installer::Install.InitText1 = kInitText;
        capture_.Browse().InitialDir = kInstallFolder;
        capture_.Browse().FileSystemOnly = true;
        capture_.Browse().Title = "";
    }
    ~FolderBrowseTest() override {
        installer::SetNoticeForm(nullptr);
        installer::ResetInstallFormObject();
    }

    // The user's acts while the browser runs, one per dialog the request opens (a
    // reload opens the next); then the request ends.
    void Run(const std::vector<std::function<void()>>& acts) {
        // Every act is queued before Show, because Show returns only when the request has ended.
        // Each script holds its own copy of the act and ignores the dialog handle, since the acts
        // work through form_.
        for (const auto& act : acts) win32test::RunDialog([act](HWND) { act(); });
        capture_.Show(&form_);
    }
    // Looked up afresh on each call, because a reload replaces the captured dialog and a kept tree
    // handle would then be stale.
    HWND Tree() const { return TreeIn(form_.picCapture.hWnd()); }
    static HWND TreeIn(HWND box) {
        // The captured dialog is the first child of the picture box, and the tree is one of that
        // dialog's direct children, found by its window class. The result is nullptr if none has
        // that class.
        const HWND dialog = GetWindow(box, GW_CHILD);
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            char name[32] = {};
            GetClassName(child, name, sizeof name);
            if (std::string(name) == "SysTreeView32") return child;
        }
        return nullptr;
    }
    // The selected tree item's text, or "" without one.
    std::string TreeSelection() const {
        // A selected line ends in " *". From "  [-] Apps *" the indent goes first, then the
        // four-character mark that starts with "[", then the last two characters, which leaves
        // "Apps". A line without a mark skips the middle step.
        for (std::string line : win32test::TreeItems(Tree())) {
            // The length test comes first, since size() - 2 would wrap round on a shorter line.
            if (line.size() < 2 || line.compare(line.size() - 2, 2, " *") != 0) continue;
            line = line.substr(line.find_first_not_of(' '));
            if (line.rfind("[", 0) == 0) line = line.substr(4);
            return line.substr(0, line.size() - 2);
        }
        return "";
    }
    void ClickTree(const std::vector<std::string>& path) { fenlo_test::OpenAndClick(Tree(), path); }
    void PickDrive(const std::string& drive) { win32test::PickComboItem(form_.Drive1.hWnd(), drive); }
    void Click(forms::CommandButton& button) { win32test::Click(button.hWnd()); }

    // The form object outlives its window, so Cancelled and SelectedFolder can still be read after
    // the form has unloaded.
    installer::frmFolderBrowse form_;
    installer::cCaptureBF capture_;
};

TEST_F(FolderBrowseTest, TheTreeFillsTheFormAndStartsAtTheInstallFolder) {
    Run({[&] {
        const HWND box = form_.picCapture.hWnd();
        const HWND dialog = GetWindow(box, GW_CHILD);
        // An ASSERT inside an act leaves just that act; Run and the checks after it still go on.
        ASSERT_TRUE(dialog);
        EXPECT_EQ(GetParent(dialog), box);
        const LONG style = GetWindowLong(dialog, GWL_STYLE);
        // The shell's dialog must have become a plain child of the box. WS_CAPTION covers the
        // border and dialog-frame bits together, so a leftover border fails this as well.
        // WS_EX_CONTROLPARENT on the box lets keyboard navigation reach the controls nested in it.
        EXPECT_TRUE(style & WS_CHILD);
        EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_POPUP));
        EXPECT_FALSE(GetWindowLong(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
        EXPECT_TRUE(GetWindowLong(box, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
        RECT area{}, tree{};
        GetClientRect(box, &area);
        GetWindowRect(Tree(), &tree);
        // A client rectangle starts at 0,0, so its right and bottom are the width and height that
        // the tree must match.
        EXPECT_EQ(tree.right - tree.left, area.right);
        EXPECT_EQ(tree.bottom - tree.top, area.bottom);
        EXPECT_FALSE(form_.picCapture.Border());
        EXPECT_EQ(win32test::Text(form_.hWnd()), "Select Folder");
        EXPECT_EQ(TreeSelection(), "Program Files");
        EXPECT_EQ(form_.Text1.Text(), kInitText) << "the first selection is quiet";
        EXPECT_EQ(form_.Drive1.Drive(), "c:");
        EXPECT_FALSE(form_.cmdRestDefault.Visible());
        EXPECT_FALSE(form_.InitFiring);
        Click(form_.Command1);
    }});
    EXPECT_FALSE(form_.Cancelled);
    // OK returns the text box's path and not the tree's folder, which was still "Program Files"
    // here.
    EXPECT_EQ(form_.SelectedFolder, kInitText);
    EXPECT_FALSE(form_.Loaded());
}

TEST_F(FolderBrowseTest, AFolderOnAnotherDriveMovesTheDriveListWithoutAReload) {
    HWND firstDialog = nullptr;
    Run({[&] {
        // Kept for comparison after the click: an equal handle shows that the browser was not
        // opened again.
        firstDialog = GetWindow(form_.picCapture.hWnd(), GW_CHILD);
        ClickTree({"E:", "Data"});
        EXPECT_EQ(form_.Text1.Text(), "E:\\Data");
        EXPECT_EQ(form_.Drive1.Drive(), "e:");
        EXPECT_FALSE(form_.dontrefire);
        EXPECT_EQ(GetWindow(form_.picCapture.hWnd(), GW_CHILD), firstDialog) << "the same tree";
        EXPECT_TRUE(form_.cmdRestDefault.Visible());
        Click(form_.Command1);
    }});
    EXPECT_EQ(form_.SelectedFolder, "E:\\Data");
    EXPECT_EQ(win32test::Dialogs().size(), 1u) << "one browser only";
}

TEST_F(FolderBrowseTest, TheInstallDriveBringsTheInitialTextBackAndTreeChangesWaitFourSeconds) {
    Run({[&] {
             ClickTree({"E:", "Data"});
             PickDrive("c:");  // a reload: the next act runs in the new browser
             EXPECT_FALSE(form_.Loaded());
         },
         [&] {
             EXPECT_EQ(TreeSelection(), "Program Files");
             EXPECT_EQ(form_.Text1.Text(), kInitText);
             EXPECT_TRUE(form_.InitFiring);
             // The quiet period starts with the reload. This click falls at 0 ms and the next at
             // 3999 ms, and both leave the text alone. One more millisecond makes 4000 and ends
             // the period, so the click at 3999 did not start it anew.
             ClickTree({"C:", "Apps"});
             EXPECT_EQ(form_.Text1.Text(), kInitText) << "quiet for 4 s";
             win32test::Advance(3999);
             ClickTree({"C:", "Program Files", "Tools"});
             EXPECT_EQ(form_.Text1.Text(), kInitText);
             win32test::Advance(1);
             EXPECT_FALSE(form_.InitFiring);
             // The selection moved to Tools in between, so clicking Apps is a real change and now
             // reaches the text.
             ClickTree({"C:", "Apps"});
             EXPECT_EQ(form_.Text1.Text(), "C:\\Apps");
             Click(form_.Command1);
         }});
    EXPECT_EQ(form_.SelectedFolder, "C:\\Apps");
    EXPECT_FALSE(form_.Cancelled);
}

TEST_F(FolderBrowseTest, AnotherDriveInTheListReloadsTheTreeThere) {
    Run({[&] { PickDrive("e:"); },
         [&] {
             // The drive's item is named "E:", while the text gets the root path with its
             // backslash. The initial text comes back for the install drive, not for this one.
             EXPECT_EQ(TreeSelection(), "E:");
             EXPECT_EQ(form_.Text1.Text(), "E:\\");
             Click(form_.Command2);
         }});
    EXPECT_TRUE(form_.Cancelled);
}

TEST_F(FolderBrowseTest, RestoreDefaultPutsTheInstallFolderBack) {
    Run({[&] {
             ClickTree({"E:", "Data"});
             ASSERT_TRUE(form_.cmdRestDefault.Visible());
             // Restoring reloads the tree, so the results are checked in a second act that runs in
             // the new browser.
             Click(form_.cmdRestDefault);
         },
         [&] {
             EXPECT_EQ(form_.Drive1.Drive(), "c:");
             EXPECT_EQ(form_.Text1.Text(), kInitText);
             EXPECT_EQ(TreeSelection(), "Program Files");
             EXPECT_FALSE(form_.cmdRestDefault.Visible());
             Click(form_.Command1);
         }});
    EXPECT_EQ(form_.SelectedFolder, kInitText);
}

TEST_F(FolderBrowseTest, CancelAfterAChangeLeavesNoChoice) {
    Run({[&] {
        // Typing counts as a change just as a tree click does, even though this folder does not
        // exist on the machine.
        win32test::TypeText(form_.Text1.hWnd(), "C:\\Elsewhere");
        EXPECT_TRUE(form_.cmdRestDefault.Visible());
        Click(form_.Command2);
    }});
    EXPECT_TRUE(form_.Cancelled);
    EXPECT_FALSE(form_.ChangeTheFolder);
}

TEST_F(FolderBrowseTest, ABlankPathOnOkAsksForAFolderAndTheFormStays) {
    Run({[&] {
        // Three spaces are not empty but still count as no folder. The form stays open after the
        // notice, so Command2 is needed to end the request.
        win32test::TypeText(form_.Text1.hWnd(), "   ");
        Click(form_.Command1);
        EXPECT_TRUE(form_.Loaded());
        EXPECT_EQ(installer::Install.TheCaptionLine, "You must select a folder.");
        Click(form_.Command2);
    }});
    EXPECT_TRUE(form_.Cancelled);
}

TEST_F(FolderBrowseTest, ADriveThatIsNotReadyIsSaidAndTheFormStays) {
    Run({[&] {
        const HWND dialog = GetWindow(form_.picCapture.hWnd(), GW_CHILD);
        PickDrive("d:");
        EXPECT_EQ(installer::Install.TheCaptionLine, "There is no disk in the drive / device unavailable.");
        EXPECT_EQ(GetWindow(form_.picCapture.hWnd(), GW_CHILD), dialog) << "no reload";
        EXPECT_TRUE(form_.Loaded());
        Click(form_.Command2);
    }});
    EXPECT_TRUE(form_.Cancelled);
}

TEST_F(FolderBrowseTest, OutsideEnglishTheTextsAreTheLanguages) {
    installer::Globals.LanguageBase = 400;
    Run({[&] {
        // The escapes are Windows code page bytes, \xE4 for ä and \xFC for ü. Each escape ends
        // where it should because the letter after it is no hex digit.
        EXPECT_EQ(win32test::Text(form_.hWnd()), "Gew\xE4hlter Ordner:");
        EXPECT_EQ(win32test::Text(form_.cmdRestDefault.hWnd()), "Standard wiederherstellen");
        PickDrive("d:");
        EXPECT_EQ(installer::Install.TheCaptionLine, "Ung\xFCltig");
        Click(form_.Command2);
    }});
}

TEST_F(FolderBrowseTest, TheDialogEndingByItselfUnloadsTheForm) {
    Run({[&] {
        const HWND dialog = GetWindow(form_.picCapture.hWnd(), GW_CHILD);
        // Ends the shell's dialog without using the form's buttons; the form must follow it and
        // count this as a cancel.
        EndDialog(dialog, IDCANCEL);
    }});
    EXPECT_FALSE(form_.Loaded());
    EXPECT_TRUE(form_.Cancelled);
}

TEST_F(FolderBrowseTest, TheFormIsSavedForALookWithTheTreeFillingTheBox) {
    ASSERT_TRUE(present::InstallRealFonts());
    Run({[&] {
        const HWND dlg = form_.hWnd();
        UpdateWindow(dlg);
        POINT origin{};
        // ClientRender fills origin with the client area's place in the canvas. PlaceOf positions
        // are relative to the client area, so origin is added for each pixel read.
        const win32::Canvas canvas = ClientRender(dlg, origin);
        EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath("select_folder.png")));
        // The tree's white fills the box.
        const RECT box = PlaceOf(form_.picCapture.hWnd());
        int white = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                if (canvas.Pixel(origin.x + x, origin.y + y) == RGB(255, 255, 255)) ++white;
        const int area = (box.right - box.left) * (box.bottom - box.top);
        // More than three quarters must be white, which leaves room for item text and icons. A box
        // of 200 by 100 would need over 15000 white pixels.
        EXPECT_GT(white, area * 3 / 4);
        Click(form_.Command2);
    }});
    present::UninstallRealFonts();
}

}  // namespace
