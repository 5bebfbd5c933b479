#pragma once
// The user's side of an X display: a second client that clicks into the windows the
// presenter shows (synthetic events, as a user's pointer would send them), reads
// their titles and takes screenshots. Keeps Xlib's names out of the tests, whose
// Windows names they would clash with.

#include <string>

#include "win32/Canvas.h"
#include "win32/Windows.h"

struct _XDisplay;

namespace velquin_present {

class XDisplayUser {
public:
    explicit XDisplayUser(const std::string& displayName);
    ~XDisplayUser();
    XDisplayUser(const XDisplayUser&) = delete;
    XDisplayUser& operator=(const XDisplayUser&) = delete;

    bool Connected() const { return m_display != nullptr; }

    // A left click (press and release) at a point of the window.
    void Click(unsigned long window, POINT at);
    // The window's title as the window manager would read it.
    std::string Title(unsigned long window);
    // The top-left width x height pixels of the window as the server holds them;
    // empty when the server refuses.
    win32::Canvas Screenshot(unsigned long window, int width, int height);

private:
    _XDisplay* m_display = nullptr;
};

}  // namespace velquin_present
