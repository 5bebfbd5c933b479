#pragma once
// Shows the windows of the calling thread on an X display and lets a user work
// them: one display window per visible top-level window (a program's main dialog,
// its modeless and modal dialogs, message boxes), redrawn when their pixels change,
// with the mouse and keyboard turned into the window messages Windows would post.
// While connected, modal things (message boxes, modal dialogs, pop-up menus, the
// file and folder choosers) are answered by the user instead of the test script;
// those of other threads (a worker's question) are shown here too, the asking
// thread waiting for the answer.
//
// The display's events wake the thread's message loop through a small watcher
// thread that posts to a hidden window, so the program's own loop (GetMessage,
// modal loops, message boxes) serves the display and nobody busy-waits. That
// window carries only the display's input (win32::DisplayInputWindow), so that a
// thread waiting outside its loop can read the display too. Drawing
// follows the windows' damage (win32/ScreenDamage.h): when the queue is empty after
// a change, only the damaged part is drawn and only changed pixels are sent; while
// nothing changes, nothing runs.
//
// Display windows show the client area and menu bar; the desktop's window manager
// draws the frame and the caption from the title (_NET_WM_NAME, UTF-8) and icon
// (_NET_WM_ICON) it is given. Without a window manager (a bare Xvfb) windows have
// no caption, sit where the program puts them and stay usable: Alt+Space opens the
// system menu with Close and the program's own items.
//
// Create, use and destroy it on the thread that owns the windows.

#include <cstdint>
#include <memory>
#include <string>

#include "win32/Canvas.h"
#include "win32/Windows.h"

namespace present {

class Presenter {
public:
    // Connects to displayName (empty: $DISPLAY) and installs the fonts and the modal
    // host; null when there is no display, and the program runs headless.
    static std::unique_ptr<Presenter> Connect(const std::string& displayName = {});
    virtual ~Presenter() = default;

    // Brings the display up to date at once (it also does so whenever windows
    // changed and the queue is empty): display windows for newly shown top-level
    // windows, new pixels for damaged parts, and none for hidden or destroyed ones.
    virtual void Update() = 0;
    // The display window (an X window id) showing a top-level window; 0 if none.
    virtual unsigned long DisplayWindowOf(HWND topLevel) const = 0;
    // The pixels last sent to a top-level window's display window (its client area
    // and menu bar); empty if none.
    virtual win32::Canvas ShownPixels(HWND topLevel) const = 0;

    // What drawing has cost since the connection, for measuring.
    struct FrameStats {
        std::uint64_t frames = 0;       // updates that drew something
        std::uint64_t pixelsDrawn = 0;  // rendered anew
        std::uint64_t pixelsSent = 0;   // changed and sent to the display
        RECT lastSent{};                // the last part sent, display window coordinates
    };
    [[nodiscard]] virtual FrameStats Stats() const = 0;
    // The display's events handled so far (keys, presses, exposures ...); any thread
    // may ask, so a second client can tell that what it sent has arrived.
    [[nodiscard]] virtual std::uint64_t EventsHandled() const = 0;
};

}  // namespace present
