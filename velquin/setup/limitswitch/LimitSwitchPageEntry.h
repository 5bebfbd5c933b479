#pragma once
// What the program's page table needs of the Limit Switches page.

#include "velquin/setup/limitswitch/LimitSwitchPage.h"
#include "velquin/setup/limitswitch/LimitSwitchPageIds.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry LimitSwitchPageEntry{
    &LimitSwitchPageObject,
    LimitSwitchPageTemplate,
    RegisterLimitSwitchPageResources,
    {kFirstLimitSwitchSlot, kLastLimitSwitchSlot, &ControllerStateRecord::SelectedAxis, 0}};
