// The folder browser with a callback: a real dialog over the machine's drives, the
// callback's notifications and the messages it sends back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FolderTree.h"
#include "TestWindow.h"
#include "win32/CommonDialogs.h"
#include "win32/ControlDriver.h"
#include "win32/FileSystem.h"
#include "win32/TestSystem.h"

// Named, so that its control ids stay apart from other files' in a unity batch.
namespace folder_browser_dialog_test {
namespace {

using namespace coretest;

// Ids the browser gives its tree, status line and edit box. The tests find the controls by them
// through GetDlgItem, so they must stay equal to the dialog's own.
constexpr int kTreeId = 0x3741;
constexpr int kStatusId = 0x3743;
constexpr int kEditId = 0x3744;

// What the callback saw, and what it does at each notification.
struct Script {
    // Kept in order of arrival and compared as a whole where it is checked, so a notification too
    // many fails as surely as one missing.
    std::vector<std::string> seen;  // "init", "sel <path>", "invalid <text>"
    // Either hook may stay empty; the callback tests it before the call.
    std::function<void(HWND)> onInit;
    std::function<void(HWND, const std::string&)> onSelection;
    // Returned when a typed folder does not exist: nonzero keeps the dialog open, 0 lets it close
    // without a folder.
    int validateAnswer = 0;
};

// The data argument is BROWSEINFO's lParam, where Browse puts the address of the test's Script.
// The Script must therefore live until SHBrowseForFolder returns.
int Callback(HWND dialog, UINT message, LPARAM lParam, LPARAM data) {
    auto& script = *reinterpret_cast<Script*>(data);
    if (message == BFFM_INITIALIZED) {
        // Noted before the hook runs, since a selection made by the hook can call back in here
        // before the hook returns.
        script.seen.push_back("init");
        if (script.onInit) script.onInit(dialog);
    } else if (message == BFFM_SELCHANGED) {
        // Zeroed, so a list that has no file system path is noted as "sel " with nothing after it.
        char path[MAX_PATH] = {};
        SHGetPathFromIDList(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path);
        script.seen.push_back(std::string("sel ") + path);
        if (script.onSelection) script.onSelection(dialog, path);
    } else if (message == BFFM_VALIDATEFAILED) {
        // Here lParam is the typed text itself, not an item list as it is for a changed selection.
        script.seen.push_back(std::string("invalid ") + reinterpret_cast<LPCSTR>(lParam));
        return script.validateAnswer;
    }
    return 0;
}

// Sets up the drives and folders before each test and runs the browser over them. C: comes with
// the test system; D: and E: are added here, before a file is written to E:.
class FolderBrowserDialog : public CoreTest {
protected:
    FolderBrowserDialog() {
        win32::EditSystemProfile([](win32::SystemProfile& p) {
            // Listed in the tree like any drive, yet it can't be opened, selected below or turned
            // into an item list.
            p.drives['D'] = win32::Drive{DRIVE_CDROM, 0, 0, false};  // no disc
            p.drives['E'] = win32::Drive{};
        });
        // The tests need only the folders; the empty files are there to bring them into being.
        machine_.WriteFile("C:\\Apps\\Velquin\\keep.txt", "");
        machine_.WriteFile("C:\\Apps\\Tools\\keep.txt", "");
        machine_.WriteFile("E:\\Data\\keep.txt", "");
    }

    // Runs the browser; during it, act on the dialog. The chosen path; empty: none.
    std::string Browse(Script& script, UINT flags, const std::function<void(HWND)>& act) {
        // The shell is told no size for this buffer and expects room for MAX_PATH characters.
        char name[MAX_PATH] = {};
        BROWSEINFO info{};
        info.pszDisplayName = name;
        info.lpszTitle = "Where to?";
        info.ulFlags = flags;
        info.lpfn = &Callback;
        info.lParam = reinterpret_cast<LPARAM>(&script);
        // Must come before SHBrowseForFolder: that call is modal and returns only once the dialog
        // has ended, so whatever acts on the dialog has to be lined up first.
        win32test::RunDialog(act);
        const PIDLIST_ABSOLUTE chosen = SHBrowseForFolder(&info);
        char path[MAX_PATH] = {};
        // Null when the dialog ended without a folder; path then stays empty, and that is what
        // Browse returns.
        if (chosen) {
            EXPECT_TRUE(SHGetPathFromIDList(chosen, path));
        }
        // The returned list belongs to the caller. It is freed only after its path has been copied
        // out.
        ILFree(chosen);
        displayName_ = name;
        return path;
    }
    static HWND Tree(HWND dialog) { return GetDlgItem(dialog, kTreeId); }

    win32::TestSystem machine_;
    std::string displayName_;
};

// Opening C: and Apps on the way to Tools reports no selection: the callback sees only the final
// click. The display name is the folder's last part, not its path.
TEST_F(FolderBrowserDialog, TheTreeHoldsTheDrivesAndAClickedFolderIsTheAnswer) {
    Script script;
    const std::string chosen = Browse(script, BIF_RETURNONLYFSDIRS, [&](HWND dialog) {
        char name[32] = {};
        GetClassName(Tree(dialog), name, sizeof name);
        EXPECT_STREQ(name, "SysTreeView32");
        // A drive gets its button before it has been read, so even D: without a disc shows one
        // until it is opened.
        EXPECT_EQ(win32test::TreeItems(Tree(dialog)), (std::vector<std::string>{"[+] C:", "[+] D:", "[+] E:"}));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK))) << "nothing chosen yet";
        fenlo_test::OpenAndClick(Tree(dialog), {"C:", "Apps", "Tools"});
        win32test::Click(GetDlgItem(dialog, IDOK));
    });
    EXPECT_EQ(chosen, "C:\\Apps\\Tools");
    EXPECT_EQ(displayName_, "Tools");
    EXPECT_EQ(script.seen, (std::vector<std::string>{"init", "sel C:\\Apps\\Tools"}));
    EXPECT_EQ(win32test::FolderDialogs().back().result, "C:\\Apps\\Tools");
}

TEST_F(FolderBrowserDialog, TheCallbackSelectsSetsTheStatusAndHoldsOk) {
    Script script;
    script.onInit = [](HWND dialog) {
        // TRUE says that lParam is a path and not an item list. The lower-case path finds the
        // folder and is reported as "C:\\Apps\\Velquin"; the missing one returns FALSE and reports
        // nothing.
        EXPECT_TRUE(SendMessage(dialog, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>("c:\\apps\\velquin")));
        EXPECT_FALSE(SendMessage(dialog, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>("C:\\Nowhere")));
    };
    script.onSelection = [](HWND dialog, const std::string& path) {
        SendMessage(dialog, BFFM_SETSTATUSTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        // BFFM_ENABLEOK takes its switch in lParam: 0 for Velquin disables OK, 1 for Apps enables
        // it again. The selection made at init has already been through here when the test's
        // lambda looks at the button.
        SendMessage(dialog, BFFM_ENABLEOK, 0, path != "C:\\Apps\\Velquin");
    };
    const std::string chosen = Browse(script, BIF_STATUSTEXT, [&](HWND dialog) {
        EXPECT_EQ(win32test::Text(GetDlgItem(dialog, kStatusId)), "C:\\Apps\\Velquin");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
        win32test::Click(GetDlgItem(dialog, IDOK));  // ignored while disabled
        EXPECT_FALSE(win32::IsDialogEnded(dialog));
        fenlo_test::OpenAndClick(Tree(dialog), {"C:", "Apps"});
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
        win32test::Click(GetDlgItem(dialog, IDOK));
    });
    EXPECT_EQ(chosen, "C:\\Apps");
    EXPECT_EQ(script.seen, (std::vector<std::string>{"init", "sel C:\\Apps\\Velquin", "sel C:\\Apps"}));
}

struct EndCase {
    const char* name;
    std::function<void(HWND)> end;
};

class FolderBrowserEnding : public FolderBrowserDialog, public ::testing::WithParamInterface<EndCase> {};

// A folder is selected before each ending, so the empty answer is due to the ending and not to a
// missing choice.
TEST_P(FolderBrowserEnding, NoFolderComesBack) {
    Script script;
    const std::string chosen = Browse(script, 0, [&](HWND dialog) {
        fenlo_test::OpenAndClick(Tree(dialog), {"C:", "Apps"});
        GetParam().end(dialog);
    });
    EXPECT_EQ(chosen, "");
    // The log tells no answer from an empty path, which the returned string can't.
    EXPECT_EQ(win32test::FolderDialogs().back().result, std::nullopt);
}

// Leaving by the Cancel button, by the system menu's close, by destroying the window without
// EndDialog, and by a script that returns with the dialog still up. In the last case the run must
// still come to an end.
INSTANTIATE_TEST_SUITE_P(
    Endings, FolderBrowserEnding,
    ::testing::Values(EndCase{"Cancel", [](HWND dialog) { win32test::Click(GetDlgItem(dialog, IDCANCEL)); }},
                      EndCase{"SystemClose", [](HWND dialog) { SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
                      EndCase{"Destroyed",
                              [](HWND dialog) {
                                  SetParent(dialog, nullptr);
                                  DestroyWindow(dialog);
                              }},
                      EndCase{"Unanswered", [](HWND) {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FolderBrowserDialog, ADriveThatIsNotReadyShowsNoFolders) {
    Script script;
    Browse(script, 0, [&](HWND dialog) {
        const HTREEITEM drive = win32test::FindTreeItem(Tree(dialog), {"D:"});
        ASSERT_TRUE(drive);
        SendMessage(Tree(dialog), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(drive));
        // D: is the second of the drives C:, D:, E:. Expanding it is what reads the drive, and
        // having found nothing it loses its "[+]".
        EXPECT_EQ(win32test::TreeItems(Tree(dialog))[1], "D:") << "opened: no folders, no button";
        EXPECT_FALSE(SendMessage(dialog, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>("D:\\Setup")));
        // E: is opened in the same way for contrast: its folder does appear.
        SendMessage(Tree(dialog), TVM_EXPAND, TVE_EXPAND,
                    reinterpret_cast<LPARAM>(win32test::FindTreeItem(Tree(dialog), {"E:"})));
        EXPECT_TRUE(win32test::FindTreeItem(Tree(dialog), {"E:", "Data"}));
    });
}

struct TypedCase {
    const char* name;
    const char* typed;
    // Matters only for a folder that is missing; the callback isn't asked about one that exists.
    int validateAnswer;
    bool stillOpen;
    const char* chosen;
};

class FolderBrowserTyped : public FolderBrowserDialog, public ::testing::WithParamInterface<TypedCase> {};

// The typed text is taken relative to the selected folder unless it is absolute: with C:\\Apps
// selected, "Tools" gives C:\\Apps\\Tools and "E:\\Data" stays as it is.
TEST_P(FolderBrowserTyped, ATypedFolderIsValidated) {
    const TypedCase& c = GetParam();
    Script script;
    script.validateAnswer = c.validateAnswer;
    bool open = false;
    const std::string chosen = Browse(script, BIF_EDITBOX | BIF_VALIDATE, [&](HWND dialog) {
        fenlo_test::OpenAndClick(Tree(dialog), {"C:", "Apps"});
        // The edit box shows the selected folder's name alone, not its path.
        EXPECT_EQ(win32test::Text(GetDlgItem(dialog, kEditId)), "Apps");
        win32test::TypeText(GetDlgItem(dialog, kEditId), c.typed);
        win32test::Click(GetDlgItem(dialog, IDOK));
        // Noted while the dialog still exists. If it was kept open, Cancel has to end it or the
        // modal call would not return; both missing cases then give an empty path, and only this
        // flag tells them apart.
        open = !win32::IsDialogEnded(dialog);
        if (open) win32test::Click(GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_EQ(open, c.stillOpen);
    EXPECT_EQ(chosen, c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Typed, FolderBrowserTyped,
                         ::testing::Values(TypedCase{"Below", "Tools", 0, false, "C:\\Apps\\Tools"},
                                           TypedCase{"Absolute", "E:\\Data", 0, false, "E:\\Data"},
                                           TypedCase{"MissingKeptOpen", "Nowhere", 1, true, ""},
                                           TypedCase{"MissingClosed", "Nowhere", 0, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The "." part is dropped and the drive letter raised, but the folder names keep the spelling
// given: "apps", not the "Apps" on the drive. A path that doesn't exist gives no list at all.
TEST_F(FolderBrowserDialog, AnItemListOfAPathOnlyForWhatExists) {
    const PIDLIST_ABSOLUTE item = ILCreateFromPath("c:\\apps\\.\\velquin");
    ASSERT_TRUE(item);
    char path[MAX_PATH] = {};
    EXPECT_TRUE(SHGetPathFromIDList(item, path));
    EXPECT_STREQ(path, "C:\\apps\\velquin");
    ILFree(item);
    EXPECT_EQ(ILCreateFromPath("C:\\Nowhere"), nullptr);
    EXPECT_EQ(ILCreateFromPath("D:\\"), nullptr) << "a drive without its disc";
}

}  // namespace
}  // namespace folder_browser_dialog_test
