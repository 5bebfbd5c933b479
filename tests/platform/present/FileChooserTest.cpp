// The file and folder choosers as a user works them on screen: folders entered,
// files picked and typed, filters switched, the questions Windows asks before it
// accepts a name, and the folder browser.

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "FileChooser.h"
#include "ScreenHostFixture.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "win32/ControlDriver.h"
#include "TestImages.h"

namespace {

namespace fs = std::filesystem;
using present::kChooserFiles;
using present::kChooserFilter;
using present::kChooserFolders;
using present::kChooserName;

// Pairs of label and pattern, each ended by a null character. The list ends at an empty string,
// made by the last written null and the one the compiler adds. A pattern may hold several
// wildcards separated by semicolons.
constexpr char kFilters[] = "Text files (*.txt)\0*.txt\0Data files\0*.dat;*.csv\0";

// The case table below fills this by position, so the order of the fields matters.
struct Request {
    bool save = false;
    DWORD flags = 0;
    const char* defaultName = "";
    const char* defaultExt = nullptr;
};

class FileChooserTest : public presenttest::ScreenHostFixture {
protected:
    void SetUp() override {
        ScreenHostFixture::SetUp();
        // The process id keeps test programs that run at the same time out of each other's folder.
        // Anything left under that name is removed first.
        root = fs::path(::testing::TempDir()) / ("present_chooser_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "sub");
        for (const char* name : {"a.txt", "c.dat", "sub/b.txt"}) std::ofstream(root / name) << "x";
        // Plays the user. The active window counts as a chooser if it has the folder list, and as
        // a message box if not. The hook can run repeatedly for one window, so the handle sets
        // make sure that each is worked once.
        onScreen = [this] {
            HWND dlg = GetActiveWindow();
            const bool chooser = dlg && GetDlgItem(dlg, kChooserFolders);
            const bool handled = chooser ? handledChoosers.count(dlg) : handledBoxes.count(dlg);
            if (!dlg || handled) return;
            if (chooser) {
                // Noted before the callback runs, because a click inside it can open a message box
                // and lead back into this hook.
                handledChoosers.insert(dlg);
                if (onChooser) onChooser(dlg);
            } else {
                handledBoxes.insert(dlg);
                char text[512] = {};
                GetDlgItemText(dlg, 0xFFFF, text, sizeof text);
                boxTexts.push_back(text);
                if (onBox) onBox(dlg);
            }
        };
    }
    void TearDown() override {
        ScreenHostFixture::TearDown();
        fs::remove_all(root);
    }

    // Blocks until the chooser closes; onChooser and onBox do their work during the call. Gives
    // the chosen path, or nothing if the chooser was cancelled.
    std::optional<std::string> Choose(const Request& r) {
        char file[MAX_PATH] = {};
        // The array starts out zeroed and its last byte is left alone, so the name is terminated
        // even if it has to be cut.
        std::string_view(r.defaultName).copy(file, sizeof file - 1);
        // Needs a name of its own: ofn keeps a pointer into it for the whole call.
        const std::string dir = root.string();
        OPENFILENAME ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFilter = kFilters;
        // Filters count from 1, so this is the text files.
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrInitialDir = dir.c_str();
        ofn.lpstrDefExt = r.defaultExt;
        ofn.Flags = r.flags;
        const BOOL ok = r.save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
        return ok ? std::optional<std::string>(file) : std::nullopt;
    }

    static std::vector<std::string> Items(HWND dlg, int id) { return win32test::ListItems(GetDlgItem(dlg, id)); }

    fs::path root;
    std::function<void(HWND)> onChooser;  // the user at the chooser, once
    std::function<void(HWND)> onBox;      // the user at each message box over it
    std::set<HWND> handledChoosers, handledBoxes;
    std::vector<std::string> boxTexts;
};

TEST_F(FileChooserTest, TheUserEntersAFolderAndPicksAFile) {
    std::vector<std::string> folders, files, filesInSub;
    onChooser = [&](HWND dlg) {
        // The lists are copied while the chooser is open and compared after Choose, when its
        // window is gone.
        folders = Items(dlg, kChooserFolders);
        files = Items(dlg, kChooserFiles);
        EXPECT_TRUE(present::SavePng(present::RenderWindow(dlg), fenlo_test::ImagePath("present_file_chooser.png")));
        // The last argument makes the pick open the folder, so the file list read next is that of
        // sub.
        win32test::PickListItem(GetDlgItem(dlg, kChooserFolders), "sub", true);
        filesInSub = Items(dlg, kChooserFiles);
        win32test::PickListItem(GetDlgItem(dlg, kChooserFiles), "b.txt");
        win32test::Click(GetDlgItem(dlg, IDOK));
    };
    EXPECT_EQ(Choose({}), (root / "sub" / "b.txt").string());
    EXPECT_EQ(folders, (std::vector<std::string>{"..", "sub"}));
    EXPECT_EQ(files, std::vector<std::string>{"a.txt"}) << "the first filter's files only";
    EXPECT_EQ(filesInSub, std::vector<std::string>{"b.txt"});
}

TEST_F(FileChooserTest, TheFilterAndATypedWildcardChooseWhatIsListed) {
    std::vector<std::string> data, all;
    onChooser = [&](HWND dlg) {
        win32test::PickComboItem(GetDlgItem(dlg, kChooserFilter), "Data files");
        data = Items(dlg, kChooserFiles);
        // A wildcard with OK changes the list and does not close the chooser. It also overrides
        // the chosen filter, so a.txt appears beside c.dat, and Cancel is needed to end.
        win32test::TypeText(GetDlgItem(dlg, kChooserName), "*.*");
        win32test::Click(GetDlgItem(dlg, IDOK));
        all = Items(dlg, kChooserFiles);
        win32test::Click(GetDlgItem(dlg, IDCANCEL));
    };
    EXPECT_EQ(Choose({}), std::nullopt);
    EXPECT_EQ(data, std::vector<std::string>{"c.dat"});
    EXPECT_EQ(all, (std::vector<std::string>{"a.txt", "c.dat"}));
}

// Each case types a name, presses OK and answers the boxes that follow. No chosen path means that
// OK left the chooser open and it had to be cancelled.
TEST_F(FileChooserTest, NamesAreCheckedAsTheFlagsAskBeforeTheChooserCloses) {
    struct Case {
        const char* what;
        Request request;
        const char* typed;
        std::vector<int> boxAnswers;        // one per question, in order
        std::optional<std::string> chosen;  // relative to root
        const char* question;               // in the first box; null: none asked
    } cases[] = {
        {"an existing file opens", {false, OFN_FILEMUSTEXIST, ""}, "a.txt", {}, "a.txt", nullptr},
        {"a missing file is refused",
         {false, OFN_FILEMUSTEXIST, ""},
         "gone.txt",
         {IDOK},
         std::nullopt,
         "File not found"},
        {"a missing folder is refused",
         {true, OFN_PATHMUSTEXIST, ""},
         "nowhere/x.txt",
         {IDOK},
         std::nullopt,
         "Path does not exist"},
        {"replacing is asked, no keeps the chooser open",
         {true, OFN_OVERWRITEPROMPT, ""},
         "a.txt",
         {IDNO},
         std::nullopt,
         "already exists"},
        {"replacing is asked, yes takes it",
         {true, OFN_OVERWRITEPROMPT, ""},
         "a.txt",
         {IDYES},
         "a.txt",
         "already exists"},
        {"the default extension is added", {true, OFN_OVERWRITEPROMPT, "", "txt"}, "new", {}, "new.txt", nullptr},
        {"a typed folder is entered", {false, 0, ""}, "sub", {}, std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The handles of the last round are forgotten, since a new window could get the same value
        // and would then be passed over.
        handledChoosers.clear();
        handledBoxes.clear();
        boxTexts.clear();
        std::size_t answered = 0;
        HWND chooserLeftOpen = nullptr;
        // Both callbacks refer to locals of this round, so they are set anew for each case.
        onBox = [&](HWND box) {
            // Leaves only this callback, not the test; the count is compared again after Choose.
            ASSERT_LT(answered, c.boxAnswers.size()) << "an unexpected question";
            win32test::Click(GetDlgItem(box, c.boxAnswers[answered++]));
        };
        onChooser = [&](HWND dlg) {
            win32test::TypeText(GetDlgItem(dlg, kChooserName), c.typed);
            win32test::Click(GetDlgItem(dlg, IDOK));
            // By now any box has been answered, so the chooser has either ended or refused the
            // name. If it is still open it must be cancelled, or Choose would not return.
            if (!win32::IsDialogEnded(dlg)) {
                chooserLeftOpen = dlg;
                win32test::Click(GetDlgItem(dlg, IDCANCEL));
            }
        };
        const std::optional<std::string> chosen = Choose(c.request);
        EXPECT_EQ(chosen, c.chosen ? std::optional<std::string>((root / *c.chosen).string()) : std::nullopt);
        EXPECT_EQ(chooserLeftOpen != nullptr, !c.chosen.has_value());
        // Catches a question that was expected but not asked; the check in onBox catches one too
        // many.
        EXPECT_EQ(answered, c.boxAnswers.size());
        if (c.question) {
            ASSERT_FALSE(boxTexts.empty());
            EXPECT_NE(boxTexts[0].find(c.question), std::string::npos) << boxTexts[0];
        }
    }
}

TEST_F(FileChooserTest, TheFolderBrowserReturnsThePickedSubFolder) {
    const fs::path before = fs::current_path();
    // The browser is given no start folder, so the current one decides what it lists.
    fs::current_path(root);
    std::string prompt;
    onChooser = [&](HWND dlg) {
        char text[256] = {};
        GetWindowText(GetWindow(dlg, GW_CHILD), text, sizeof text);
        prompt = text;
        // Picked without being opened, unlike in the first test: OK takes the selected folder.
        win32test::PickListItem(GetDlgItem(dlg, kChooserFolders), "sub");
        win32test::Click(GetDlgItem(dlg, IDOK));
    };
    BROWSEINFO info{};
    info.lpszTitle = "Choose the folder for the scan files";
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolder(&info);
    // Restored before the first ASSERT, which could leave the test early while the process is
    // still in a folder that TearDown removes.
    fs::current_path(before);
    ASSERT_TRUE(chosen);
    char path[MAX_PATH] = {};
    EXPECT_TRUE(SHGetPathFromIDList(chosen, path));
    // The caller owns the returned list and frees it once the path has been copied out.
    ILFree(chosen);
    // The current folder is reported with symbolic links resolved, so root has to be resolved too
    // before the two can match.
    EXPECT_EQ(fs::path(path), fs::canonical(root) / "sub");
    EXPECT_EQ(prompt, "Choose the folder for the scan files");
}

}  // namespace
