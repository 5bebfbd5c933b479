#pragma once
// The controller menu: "Read Controller", "Write to Controller", "Store in
// Controller" and "Cancel / do nothing", opened by a right button press on the
// I/O setup pages, the Closed loop page and the HDI parameters page. Its three
// actions reach the Load/Save/Transmit page through the page host.

#include "mfc/Afx.h"

inline constexpr UINT ID_MENU_READ_CONTROLLER = 32799;
inline constexpr UINT ID_MENU_SEND_CONTROLLER = 32800;
inline constexpr UINT ID_MENU_SAVE_CONTROLLER = 32801;

// A right button press whose cursor lies inside the page's window rectangle (on
// the page or any of its controls).
bool IsRightPressOnPage(const MSG& msg, const CWnd& page);

// The menu at the cursor, owned by page, in the current language; the chosen
// command reaches the page as WM_COMMAND. The page stores its controls first.
void ShowControllerMenu(CWnd& page);
