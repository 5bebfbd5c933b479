/*
 * Binds a CMenu object to a menu handle held in m_hMenu and passes calls on to the Win32 menu
 * functions.
 */
#include "mfc/CMenu.h"

#include <utility>

#include "HandleMaps.h"
#include "mfc/CWnd.h"

CMenu* CMenu::FromHandle(HMENU menu) {
    return mfc::detail::TempWrapper<CMenu>(
        menu, [](CMenu& wrapper, HMENU h) { wrapper.m_hMenu = h; }, [](HMENU h) { return ::IsMenu(h) != FALSE; });
}

BOOL CMenu::Attach(HMENU menu) {
    if (m_hMenu || !menu) return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach() { return std::exchange(m_hMenu, nullptr); }

BOOL CMenu::DestroyMenu() {
    // Detached first, so m_hMenu is already null when the menu goes, and a second call returns
    // FALSE.
    const HMENU menu = Detach();
    return menu ? ::DestroyMenu(menu) : FALSE;
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
    // With a null buffer this call only measures. The length leaves out the terminator, hence
    // length + 1 for the copy.
    const int length = ::GetMenuString(m_hMenu, item, nullptr, 0, flags);
    if (length <= 0) {
        text.Empty();
        return 0;
    }
    ::GetMenuString(m_hMenu, item, text.GetBuffer(length), length + 1, flags);
    text.ReleaseBuffer();
    return text.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
}
