#pragma once
// A person's hands on Velquin: presses and keys as the display reports them to the
// presenter's input layer (without a display), so that Alt keys, clicks on greyed
// controls and the tree reach the program the way a user's do. A test folder that
// uses it links `present` and includes the presenter's sources and its test support
// (tests/platform/present).

#include <X11/keysym.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "InputRouter.h"
#include "KeyMap.h"
#include "RelayedRouter.h"
#include "ShownGeometry.h"
#include "velquin/page/Page.h"
#include "win32/TestDriver.h"

namespace velquin_by_hand {

// The centre of a window as the screen shows it.
inline POINT CentreOf(HWND window) {
    RECT r = present::ShownWindowRect(window);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A person's hands: presses and keys as the display reports them to the presenter.
class Hands {
public:
    void Press(HWND top, POINT at, present::MouseButton button = present::MouseButton::Left) {
        m_time_ms += 1000;  // never a double click
        m_router.Press(top, at, button, {}, m_time_ms);
        win32test::Pump();
    }
    void Release(HWND top, POINT at, present::MouseButton button = present::MouseButton::Left) {
        m_router.Release(top, at, button, {});
        win32test::Pump();
    }
    void Click(HWND top, POINT at, present::MouseButton button = present::MouseButton::Left) {
        Press(top, at, button);
        Release(top, at, button);
    }
    void Wheel(HWND top, POINT at, int notches) {
        m_router.Wheel(top, at, notches * present::kWheelDelta, {});
        win32test::Pump();
    }
    // The display reports Alt held from the key after Alt's own press on.
    void AltKey(HWND top, unsigned long sym, const std::string& text) {
        const present::Modifiers alt{false, false, true};
        m_router.Key(top, present::MapKey(XK_Alt_L, ""), true, {});
        m_router.Key(top, present::MapKey(sym, text), true, alt);
        m_router.Key(top, present::MapKey(sym, text), false, alt);
        m_router.Key(top, present::MapKey(XK_Alt_L, ""), false, alt);
        win32test::Pump();
    }
    void Type(HWND top, const std::string& digits) {
        for (char c : digits) {
            const present::KeyStroke key = present::MapKey(XK_0 + static_cast<unsigned long>(c - '0'), {c});
            m_router.Key(top, key, true, {});
            m_router.Key(top, key, false, {});
        }
        win32test::Pump();
    }

private:
    presenttest::RelayedRouter m_router;
    std::uint64_t m_time_ms = 0;
};

// A started Velquin and the hands that use it; Base starts it (and connects).
template <class Base>
class WithHands : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        hands = std::make_unique<Hands>();
    }
    void TearDown() override {
        hands.reset();  // its window goes before the program's end checks for windows left
        Base::TearDown();
    }
    HWND MainItem(const CPage& page, int id) const { return Base::PageControl(page, id); }
    // A tree item's label on the screen.
    RECT TreeLabel(int slot) const {
        RECT item{};  // the message takes the item's handle in the rectangle it fills
        const HTREEITEM handle = Base::TreeItem(slot);
        std::memcpy(&item, &handle, sizeof handle);
        EXPECT_TRUE(SendMessage(Base::Tree(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&item)));
        MapWindowPoints(Base::Tree(), nullptr, reinterpret_cast<POINT*>(&item), 2);
        return item;
    }
    // A click on a control of the main window (a page's button, say).
    void ClickOn(HWND control) { hands->Click(Base::MainWindow(), CentreOf(control)); }
    void ClickTreeItem(int slot) {
        const RECT label = TreeLabel(slot);
        hands->Click(Base::MainWindow(), POINT{(label.left + label.right) / 2, (label.top + label.bottom) / 2});
    }

    std::unique_ptr<Hands> hands;
};

}  // namespace velquin_by_hand
