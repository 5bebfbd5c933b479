#pragma once
// The Limit switches page of an axis, shown in the connected program.

#include "velquin/page/TreeSlots.h"
#include "velquin/support/SetupPageFixture.h"

#include "velquin/settings/AxisSettings.h"
#include "velquin/setup/limitswitch/LimitSwitchPageIds.h"
#include "velquin/setup/limitswitch/SoftLimitsDlgIds.h"

namespace setup_test {

class LimitSwitchFixture : public SetupPageFixture {
protected:
    void ShowAxis(int axis) { SelectSlot(kFirstLimitSwitchSlot + axis); }
    HWND Field(int id) const { return Item(LimitSwitchPage, id); }
    std::string Shown(int id) const { return TextOf(Field(id)); }
    void Refresh() { Main().UpdateLanguage(0); }
};

}  // namespace setup_test
