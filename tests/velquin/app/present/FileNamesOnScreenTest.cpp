// File names beyond ASCII as a user meets them: a list saved under a name with umlauts
// is that name in UTF-8 on disk, as every Linux program reads it; a file named in UTF-8
// on disk, and one whose name is in another encoding, open through the chooser.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "Await.h"
#include "FileChooser.h"
#include "VelquinOnScreen.h"
#include "win32/CodePage1252.h"
#include "velquin/operation/positionlist/PositionListPageIds.h"
#include "velquin/page/TreeSlots.h"
#include "win32/TestDriver.h"

namespace velquin_present {
namespace {

namespace fs = std::filesystem;

class FileNamesOnScreen : public VelquinOnScreen {
protected:
    HWND List() const { return PageControl(PositionListPage, IDC_PL_LIST); }
    int Rows() const { return static_cast<int>(SendMessage(List(), LVM_GETITEMCOUNT, 0, 0)); }
    std::string Listing() const {
        std::string names;
        for (const auto& entry : fs::directory_iterator(WorkDir())) names += entry.path().filename().string() + "; ";
        return names;
    }
    // The user clicks button and types name (UTF-8, as the keyboard gives it) into the
    // chooser titled title; looks at the name field, and types it again where a letter
    // did not arrive, then presses Enter. Whether done then holds.
    bool UserTypesIntoChooser(HWND button, const std::string& title, const std::string& name,
                              const std::function<bool()>& done) {
        std::thread user([display = s_server->Name(), title, name] {
            XDisplayUser typist(display);
            const unsigned long chooser = typist.WaitForTitled(title);
            const HWND dlg = FindWindow(nullptr, title.c_str());
            if (!chooser || !dlg) return;
            const HWND field = GetDlgItem(dlg, present::kChooserName);
            const std::string wanted = win32::Utf8ToCp1252(name);
            for (int attempt = 0; attempt < 3 && win32test::Text(field) != wanted; ++attempt) {
                for (std::size_t i = win32test::Text(field).size(); i > 0; --i) typist.Key(chooser, "BackSpace");
                fenlo_test::Await("the chooser's name field to empty", [&] { return win32test::Text(field).empty(); });
                typist.Type(chooser, name);
                // The name's last letter is ASCII: once it shows, every key before it was taken.
                fenlo_test::Await("the name's last letter in the chooser's field",
                                  [&] { return win32test::Text(field).ends_with(wanted.back()); });
            }
            typist.Key(chooser, "Return");
        });
        UserClicks(CentreOf(button));
        const bool answered = PumpUntil(done);
        user.join();
        return answered;
    }
    // The user clicks button, finds shown (as the chooser titled title lists it) among
    // the files and double-clicks it; Esc when it is not there. Whether done then holds.
    bool UserPicksInChooser(HWND button, const std::string& title, const std::string& shown,
                            const std::function<bool()>& done) {
        std::thread user([display = s_server->Name(), title, shown] {
            XDisplayUser hand(display);
            const unsigned long chooser = hand.WaitForTitled(title);
            const HWND dlg = FindWindow(nullptr, title.c_str());
            if (!chooser || !dlg) return;
            const HWND files = GetDlgItem(dlg, present::kChooserFiles);
            const LRESULT index = SendMessage(files, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(shown.c_str()));
            if (index == LB_ERR) {
                hand.Key(chooser, "Escape");
                return;
            }
            RECT item{};
            SendMessage(files, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
            hand.DoubleClick(chooser,
                             present_test::OnDisplay(dlg, files, POINT{item.left + 10, (item.top + item.bottom) / 2}));
        });
        UserClicks(CentreOf(button));
        const bool answered = PumpUntil(done);
        user.join();
        return answered;
    }
    void ShowPositionList() {
        ASSERT_NO_FATAL_FAILURE(StartOffline());
        UserClicks(CentreOfTreeItem(kPositionListSlot));
        ASSERT_TRUE(PumpUntil([&] { return ShownPage() == &PositionListPage; }));
    }
};

// A list made on disk as another program would name it: in UTF-8, or in Latin-1 (not
// valid UTF-8).
struct OnDiskCase {
    const char* how;
    const char* onDisk;
    const char* shown;  // in the chooser, in the programs' Windows-1252
};

class FileNamedOnDisk : public FileNamesOnScreen, public ::testing::WithParamInterface<OnDiskCase> {};

TEST_P(FileNamedOnDisk, ASavedListIsNamedInUtf8AndAListNamedOnDiskShowsAndOpens) {
    ASSERT_NO_FATAL_FAILURE(ShowPositionList());
    for (int row = 0; row < 2; ++row) {
        UserClicks(CentreOf(PageControl(PositionListPage, IDC_PL_INSERT_ROW)));
        ASSERT_TRUE(PumpUntil([&] { return Rows() == row + 1; }));
    }
    const fs::path saved = WorkDir() /
                           "Pr\xC3\xBC"
                           "fung_Gr\xC3\xB6\xC3\x9F"
                           "e.fpl";
    // The user's keyboard gets its umlauts first, on the list (its search finds nothing):
    // a key the helper maps anew may reach the program before the new map does.
    m_user->Type(Shown(), "\xC3\xBC\xC3\xB6\xC3\x9F");
    win32test::Pump();
    ASSERT_TRUE(UserTypesIntoChooser(PageControl(PositionListPage, IDC_PL_SAVE), "Save Position List: ",
                                     "Pr\xC3\xBC"
                                     "fung_Gr\xC3\xB6\xC3\x9F"
                                     "e",
                                     [&] { return fs::exists(saved); }))
        << "no UTF-8 name on disk: " << Listing();

    const OnDiskCase& c = GetParam();
    fs::copy_file(saved, WorkDir() / c.onDisk);
    UserClicks(CentreOf(PageControl(PositionListPage, IDC_PL_DELETE_ALL)));
    ASSERT_TRUE(PumpUntil([&] { return Rows() == 0; }));
    EXPECT_TRUE(UserPicksInChooser(PageControl(PositionListPage, IDC_PL_LOAD), "Load Position List: ", c.shown,
                                   [&] { return Rows() == 2; }))
        << "the list did not load from " << Listing();
}

const OnDiskCase kOnDiskCases[] = {{"Utf8", "M\xC3\xBCller.fpl", "M\xFCller.fpl"},
                                   {"Latin1", "Kr\xE4mer.fpl", "Kr\xE4mer.fpl"}};
INSTANTIATE_TEST_SUITE_P(Names, FileNamedOnDisk, ::testing::ValuesIn(kOnDiskCases),
                         [](const ::testing::TestParamInfo<OnDiskCase>& info) { return info.param.how; });

}  // namespace
}  // namespace velquin_present
