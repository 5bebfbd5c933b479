#pragma once
// The Axes page of an axis, shown in the connected program.

#include "velquin/page/TreeSlots.h"
#include "velquin/support/SetupPageFixture.h"

#include "velquin/settings/AxisSettings.h"
#include "velquin/setup/axes/AxesPageIds.h"

namespace setup_test {

class AxesPageFixture : public SetupPageFixture {
protected:
    void ShowAxis(int axis) { SelectSlot(kFirstAxisSlot + axis); }
    HWND Field(int id) const { return Item(AxesPage, id); }
    std::string Shown(int id) const { return TextOf(Field(id)); }
    // The page shows the records again (as after a read).
    void Refresh() { Main().UpdateLanguage(0); }
};

}  // namespace setup_test
