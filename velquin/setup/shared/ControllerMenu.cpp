/*
 * Detects a right button press on a page and shows the controller menu at the cursor, leaving the
 * chosen command to the page that owns the menu.
 */
#include "velquin/setup/shared/ControllerMenu.h"

#include "velquin/settings/ProgramSettings.h"
#include "velquin/setup/shared/AxisCopy.h"
#include "velquin/texts/TextTables.h"

#include <string>

namespace {

constexpr int kReadText = 4;     // SyncTexts 4..6 read, write, store
constexpr int kCancelText = 31;  // ClosedLoopTexts

}  // namespace

bool IsRightPressOnPage(const MSG& msg, const CWnd& page) {
    // The press may be addressed to a child control, so the cursor position is tested instead of
    // the message's window.
    if (msg.message != WM_RBUTTONDOWN || !page.m_hWnd) return false;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    RECT rect{};
    ::GetWindowRect(page.m_hWnd, &rect);
    return ::PtInRect(&rect, cursor) != FALSE;
}

void ShowControllerMenu(CWnd& page) {
    const int language = ProgramSettings.Language;
    CMenu menu;
    menu.CreatePopupMenu();
    // Ids and texts run in the same order: i = 1 pairs 32800 with text 5, the write command.
    for (int i = 0; i < 3; ++i)
        menu.AppendMenu(MF_STRING, ID_MENU_READ_CONTROLLER + i, SyncTexts[language * kSyncTextsCount + kReadText + i]);
    menu.AppendMenu(MF_STRING, ID_MENU_CANCEL, ClosedLoopTexts[language * kClosedLoopTextsCount + kCancelText]);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    menu.TrackPopupMenu(TPM_CENTERALIGN, cursor.x, cursor.y, &page);
}
