/*
 * Checks menus: their items and states, the popup's ways of answering, loading from a template,
 * and the lifetime of sub-menus and system menus. MakeMenu builds the menu that the first two
 * tests share. Popups are answered by a script queued before TrackPopupMenu, and their outcome is
 * read from the return value, the posted command and the log of shown popups.
 */
#include <gtest/gtest.h>

#include "TestWindow.h"
#include "win32/Resources.h"

namespace {

using namespace coretest;
using Menus = CoreTest;

// Positions 0 to 3 are One, a separator, the grayed Two and the sub-menu More, which holds command
// 12. Once appended, the sub-menu belongs to the menu and is destroyed with it.
HMENU MakeMenu() {
    const HMENU sub = CreatePopupMenu();
    AppendMenu(sub, MF_STRING, 12, "Three");
    const HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 10, "One");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING | MF_GRAYED, 11, "Two");
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "More");
    return menu;
}

TEST_F(Menus, ItemsStatesAndSubMenus) {
    const HMENU menu = MakeMenu();
    EXPECT_EQ(GetMenuItemCount(menu), 4);
    EXPECT_EQ(GetMenuItemID(menu, 0), 10u);
    EXPECT_EQ(GetMenuItemID(menu, 3), static_cast<UINT>(-1));  // a sub-menu
    char text[16];
    EXPECT_EQ(GetMenuString(menu, 12, text, sizeof(text), MF_BYCOMMAND), 5);  // found in the sub-menu
    EXPECT_STREQ(text, "Three");
    // The return value is the state before the call, hence unchecked; for an id that isn't there
    // it is -1.
    EXPECT_EQ(CheckMenuItem(menu, 10, MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(GetMenuState(menu, 10, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 99, MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_TRUE(DeleteMenu(menu, 3, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_EQ(GetMenuItemCount(menu), -1);  // a destroyed handle is detected
}

// With TPM_RETURNCMD the chosen id is the result and nothing is posted. Without it the result only
// says whether something was chosen, and the id goes to the owner as WM_COMMAND.
TEST_F(Menus, PopupMenuAnswers) {
    const HWND owner = MakeWindow();
    const struct {
        const char* name;
        bool scripted;
        UINT answer;
        UINT flags;
        BOOL result;
        WPARAM posted;  // WM_COMMAND id posted to the owner, 0 for none
    } cases[] = {
        {"returned", true, 12, TPM_RETURNCMD, 12, 0},
        {"posted", true, 10, 0, TRUE, 10},
        {"grayed cannot be chosen", true, 11, TPM_RETURNCMD, 0, 0},
        {"dismissed", true, 0, 0, FALSE, 0},
        {"unanswered", false, 0, TPM_RETURNCMD, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TheJournal().Clear();
        win32test::ResetModals();
        const HMENU menu = MakeMenu();
        if (c.scripted) win32test::AnswerPopupMenu(c.answer);
        EXPECT_EQ(TrackPopupMenu(menu, c.flags, 5, 5, 0, owner, nullptr), c.result);
        // The command is posted, not sent, so it reaches the journal only when the queue is
        // pumped.
        win32test::Pump();
        const auto commands = TheJournal().Of(WM_COMMAND);
        EXPECT_EQ(commands.size(), c.posted ? 1u : 0u);
        if (c.posted && !commands.empty()) {
            EXPECT_EQ(commands[0].wParam, c.posted);
        }
        // The owner is told of the opening whatever the answer turns out to be, even when there is
        // none.
        EXPECT_EQ(TheJournal().Of(WM_INITMENUPOPUP).size(), 1u);
        const auto log = win32test::PopupMenus();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].items, (std::vector<std::string>{"One", "", "Two", "More"}));
        // The grayed item counts as answered, since a script was used, although its result is 0.
        EXPECT_EQ(log[0].answered, c.scripted);
        DestroyMenu(menu);
    }
}

TEST_F(Menus, LoadMenuBuildsFromTheTemplate) {
    // One popup, File, with the command Open and a separator below it.
    win32::RegisterMenuTemplate({300, {{"File", 0, MF_POPUP, {{"Open", 40, 0, {}}, {"", 0, MF_SEPARATOR, {}}}}}});
    const HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(300));
    ASSERT_TRUE(menu);
    const HMENU file = GetSubMenu(menu, 0);
    EXPECT_EQ(GetMenuItemCount(file), 2);
    EXPECT_EQ(GetMenuItemID(file, 0), 40u);
    DestroyMenu(menu);
    EXPECT_FALSE(IsMenu(file));  // went with its parent
}

TEST_F(Menus, TheSystemMenuGoesWithItsWindow) {
    const HWND w = MakeWindow();
    // FALSE asks for the window's own copy, which may be changed. Asking again gives the same
    // handle, so the items added below stay in place.
    const HMENU system = GetSystemMenu(w, FALSE);
    ASSERT_TRUE(system);
    EXPECT_EQ(GetSystemMenu(w, FALSE), system);
    AppendMenu(system, MF_SEPARATOR, 0, nullptr);
    AppendMenu(system, MF_STRING, 16, "About...");
    EXPECT_EQ(GetMenuItemID(system, GetMenuItemCount(system) - 1), 16u);
    DestroyWindow(w);
    EXPECT_FALSE(IsMenu(system));
}

}  // namespace
