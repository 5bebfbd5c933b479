#pragma once
// The Manual Move page's cursor joystick ready to use, on top of Base (an
// OperationFixture): every axis with a joystick direction, Gear 1 and Pitch 2 on the
// controller, Continuous, the keys off, the page shown connected with all four axes
// ticked and the controller's command log empty.

#include <algorithm>
#include <string>

#include "velquin/app/PageObjects.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/PageSettings.h"

namespace operation_test {

template <class Base>
class JoystickFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        // The stage's settings, which the connection reads from the controller.
        for (int axis = 0; axis < 4; ++axis) {
            Base::controller->SetNumber("joydir", axis, 1);
            Base::controller->SetNumber("gear", axis, 1.0);
            Base::controller->SetNumber("pitch", axis, 2.0);
        }
        ManualMoveSettings.CurJoyType = 0;
        ManualMoveSettings.CurJoyKeys = 0;
        ManualMoveSettings.AnyKey = 0;
        Base::ConnectAndShowManualMove();
        Base::CheckAxes(0b1111);
        Base::controller->ClearCommandLog();
    }
    HWND PageItem(int id) const { return Base::PageControl(ManualMovePage, id); }
    // Whether the arrow shows its pressed picture.
    bool Pressed(int arrow) const {
        for (const ArrowImageIds& images : kArrowImages)
            if (images.control == arrow) return Base::ShowsBitmap(PageItem(arrow), images.pressed);
        return false;
    }
    bool Sent(const std::string& line) const {
        const auto log = Base::controller->CommandLog();
        return std::find(log.begin(), log.end(), line) != log.end();
    }
};

}  // namespace operation_test
