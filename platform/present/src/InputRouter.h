#pragma once
// A user's mouse and keyboard on a shown top-level window, turned into the window
// messages Windows would post: button and move messages to the window under the
// pointer as Windows' hit test finds it (or the capture), double clicks for classes that want them, keys to the
// focus window through the thread's message loop (so dialogs navigate, mnemonics
// and accelerators work), picks in an open combo list, the arrows, track and thumb
// of scroll bars (and the wheel over built-in lists). A disabled top-level window
// (the owner of a modal dialog) takes no input but a press on a button exempt from
// the modal rule (win32/ModalExemption.h).
//
// Points are in screen coordinates; times in milliseconds of any steady clock.

#include <cstdint>
#include <vector>

#include "KeyMap.h"
#include "win32/Windows.h"

namespace present {

enum class MouseButton { Left, Right, Middle };

inline constexpr int kWheelDelta = 120;  // one notch of the wheel, as Windows counts it

struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

class InputRouter {
public:
    // relay: a window of the same thread whose procedure passes its messages to
    // Relay. Key states and typed characters travel through it, so that they take
    // effect in the queue's order: TranslateMessage reads the modifier keys as they
    // were when the key came, and a typed character follows the keys before it.
    explicit InputRouter(HWND relay) : relay_(relay) {}
    // Handles a relayed message; false if msg is not one.
    static bool Relay(UINT msg, WPARAM wParam, LPARAM lParam);

    void Press(HWND top, POINT screen, MouseButton button, Modifiers mods, std::uint64_t time_ms);
    void Release(HWND top, POINT screen, MouseButton button, Modifiers mods);
    void Move(HWND top, POINT screen, Modifiers mods);
    void Wheel(HWND top, POINT screen, int delta, Modifiers mods);
    void Key(HWND top, const KeyStroke& key, bool down, Modifiers mods);

    // The deepest window at a screen point inside top that takes the mouse there
    // (null outside top): hidden and disabled children and those that answer
    // HTTRANSPARENT are passed by.
    static HWND HitTest(HWND top, POINT screen);

private:
    HWND MouseTarget(HWND top, POINT screen) const;
    [[nodiscard]] WPARAM ButtonFlags(Modifiers mods) const;
    void PostMouse(HWND target, UINT msg, POINT screen, WPARAM flags);
    bool PickInOpenCombo(HWND top, POINT screen);
    bool PressOnScrollBar(HWND top, POINT screen);
    void DragThumb(POINT screen, bool release);
    void SetModifierKeys(Modifiers mods);
    void SetKey(int vk, bool down);

    HWND relay_;
    UINT held_ = 0;                  // MK_LBUTTON, MK_RBUTTON, MK_MBUTTON
    std::vector<UINT> hotKeysDown_;  // keys that went down as a hot key: their release reaches no window
    // The last press, for double clicks.
    HWND lastTarget_ = nullptr;
    MouseButton lastButton_ = MouseButton::Left;
    POINT lastPoint_{};
    std::uint64_t lastTime_ms_ = 0;
    bool lastWasDouble_ = false;
    // The thumb the user drags, if any.
    struct ThumbDrag {
        HWND hwnd = nullptr;
        int bar = 0;   // SB_VERT or SB_HORZ
        int grab = 0;  // pointer minus the thumb's leading edge, along the bar
        int pos = 0;   // the position last sent
    } drag_;
};

}  // namespace present
