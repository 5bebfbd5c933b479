#pragma once
// Runs a pop-up menu on screen until the user chooses or dismisses it: a menu
// window (class "#32768") per open level, its own message loop as Win32's menu
// loop has. The mouse highlights items, opens sub-menus and chooses on release; a
// press outside every menu window dismisses the menu (and is swallowed). Keys go to
// the menu whichever window has the focus: arrows move and open or close levels,
// Enter chooses, Esc closes a level, Alt or F10 closes the menu, a mnemonic letter
// chooses its item. Only an enabled command can be chosen.

#include <functional>
#include <memory>
#include <vector>

#include "MenuLayout.h"
#include "win32/ModalHost.h"

namespace present {

class MenuTracker {
public:
    // onShow runs whenever a menu window has been shown, changed or closed.
    MenuTracker(const win32::PopupMenuRequest& request, std::function<void()> onShow);
    ~MenuTracker();  // closes whatever is still open
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    // The chosen command id; 0 when the menu was dismissed (or WM_QUIT came, which
    // is posted again for the outer loop).
    UINT Run();

private:
    struct Level {
        ShownMenu shown;  // the window's GWLP_USERDATA points here
        MenuLayout layout;
        HWND window = nullptr;
    };

    bool Open(HMENU menu, POINT at, UINT flags);
    void OpenSubOf(std::size_t level, bool selectFirst);
    void CloseFrom(std::size_t level);
    void SetHot(std::size_t level, int index);
    void Activate(std::size_t level, int index, bool byKey);
    bool Handle(const MSG& msg);  // true when the menu took the message
    void Mouse(const MSG& msg);
    void Key(UINT vk);
    void Step(int direction);
    void Changed();

    win32::PopupMenuRequest request_;
    std::function<void()> onShow_;
    std::vector<std::unique_ptr<Level>> levels_;  // [0] the menu, then open sub-menus
    UINT chosen_ = 0;
    bool done_ = false;
};

}  // namespace present
