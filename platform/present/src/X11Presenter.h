#pragma once
// The Presenter on an X display through Xlib (see present/Presenter.h).

#include <X11/Xlib.h>

#include <cstdint>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FdWatcher.h"
#include "InputRouter.h"
#include "ScreenModalHost.h"
#include "XErrors.h"
#include "present/FrameCanvas.h"
#include "present/Presenter.h"

namespace present {

class X11Presenter final : public Presenter {
public:
    X11Presenter(::Display* display, bool fontsInstalled);
    ~X11Presenter() override;

    void Update() override;
    unsigned long DisplayWindowOf(HWND topLevel) const override;
    win32::Canvas ShownPixels(HWND topLevel) const override;
    [[nodiscard]] std::uint64_t EventsHandled() const override { return eventsHandled_.load(); }
    [[nodiscard]] FrameStats Stats() const override { return stats_; }

private:
    // One display window per shown top-level window.
    struct Shown {
        ::Window window = 0;
        RECT area{};  // DisplayedArea when last updated (screen coordinates)
        std::string title;
        bool urgent = false;               // the urgency hint set: a flashed window
        FrameCanvas frame;                 // the whole window as last drawn
        int width = 0, height = 0;         // of image
        std::vector<std::uint32_t> image;  // the displayed area as 0x00RRGGBB for XPutImage
        std::vector<RECT> lists;           // open combo lists drawn last time (window coordinates)
    };

    static LRESULT CALLBACK WakeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK InputProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void OnDisplayReadable();
    void AnnounceQueuedEvents();
    void Handle(const XEvent& event);
    void Resized(HWND top, Shown& shown, int width, int height);
    Shown& Open(HWND top, const RECT& area);
    void SetTitle(HWND top, Shown& shown);
    void SetUrgency(HWND top, Shown& shown);
    void SetIcon(HWND top, const Shown& shown);
    void Refresh(HWND top, Shown& shown, const RECT& area, RECT damage);
    // Copies the drawn part (window coordinates) into the image; the part that
    // changed, in image coordinates (empty if none).
    RECT Copy(const win32::Canvas& drawn, POINT offset, const RECT& part, Shown& shown) const;
    void Put(const Shown& shown, const RECT& part);
    [[nodiscard]] HWND TopOf(::Window window) const;
    POINT ScreenPoint(HWND top, int x, int y) const;

    std::unique_ptr<XErrorScope> errors_;  // from before the first request to after the last
    ::Display* display_;
    bool fontsInstalled_;
    SIZE screenBefore_;  // the metrics' screen, given back at the end
    ::Atom wmProtocols_ = 0;
    ::Atom wmDeleteWindow_ = 0;
    ::Atom netWmName_ = 0;
    ::Atom netWmIcon_ = 0;
    ::Atom utf8String_ = 0;
    HWND wake_ = nullptr;        // a hidden window whose messages wake the thread's loop
    HWND input_wake_ = nullptr;  // the same for the display's input alone
    std::atomic<std::uint64_t> eventsHandled_{0};
    std::map<HWND, Shown> shown_;
    FrameStats stats_;
    std::unique_ptr<InputRouter> input_;
    std::unique_ptr<ScreenModalHost> modalHost_;
    std::unique_ptr<FdWatcher> watcher_;  // made last, stopped first
};

}  // namespace present
