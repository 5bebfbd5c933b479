#pragma once
// The user's side of an X display: a second client that clicks into the windows the
// presenter shows (synthetic events, as a user's pointer would send them), reads
// their titles and takes screenshots. Keeps Xlib's names out of the tests, whose
// Windows names they would clash with.

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "win32/Canvas.h"
#include "win32/Windows.h"

struct _XDisplay;

namespace present_test {

class XDisplayUser {
public:
    explicit XDisplayUser(const std::string& displayName);
    ~XDisplayUser();
    XDisplayUser(const XDisplayUser&) = delete;
    XDisplayUser& operator=(const XDisplayUser&) = delete;

    bool Connected() const { return m_display != nullptr; }

    // A left click (press and release) at a point of the window, never close enough
    // in time to the one before to make a double click.
    void Click(unsigned long window, POINT at);
    // Two left clicks in quick succession; between runs after the first, as a
    // person's hand is slower than the program that serves the first click.
    void DoubleClick(unsigned long window, POINT at, const std::function<void()>& between = {});
    // A left click whose button stays down while held runs: a slow hand.
    void SlowClick(unsigned long window, POINT at, const std::function<void()>& held);
    // A key press and release on the window: keyName as X names keys ("Return",
    // "Escape", "space", "a"), with Alt held when alt.
    void Key(unsigned long window, const std::string& keyName, bool alt = false);
    // The window manager's close box: a request to close the window.
    void Close(unsigned long window);
    // A key for each character of UTF-8 text, with Shift where the layout puts the
    // character; a character the layout lacks is first given a free key.
    void Type(unsigned long window, const std::string& text);
    // The waits for a window last until it shows, however busy the machine: a
    // window that never comes is a hang, which the test's time-out ends (a wait that
    // lasts says on standard error what it waits for). A window that may not come
    // is waited for until stop is requested (then 0).
    // The first top-level window titled title, once it shows.
    unsigned long WaitForTitled(const std::string& title, std::stop_token stop = {});
    // The first mapped pop-up (a menu: no window manager frame) and where it is on
    // the screen, once one shows.
    unsigned long WaitForPopup(RECT* where);
    // The top-level windows shown now (no pop-ups), in the server's stacking order.
    std::vector<unsigned long> ShownTopLevels();
    // The window's title as the window manager would read it.
    std::string Title(unsigned long window);
    // The top-left width x height pixels of the window as the server holds them;
    // empty when the server refuses.
    win32::Canvas Screenshot(unsigned long window, int width, int height);

private:
    // The key code now carrying sym.
    unsigned char MapOntoFreeKey(unsigned long sym);

    static constexpr unsigned long kApart_ms = 10000;
    static constexpr unsigned long kDoubleClickGap_ms = 150;

    _XDisplay* m_display = nullptr;
    unsigned long m_time_ms = 0;  // the server time of the last click
};

// Where a window's client point, or a control, lies in the display window of the
// top-level window top, as the presenter shows it.
POINT OnDisplay(HWND top, HWND window, POINT client);
RECT OnDisplay(HWND top, HWND control);
POINT CentreOnDisplay(HWND top, HWND control);

}  // namespace present_test
