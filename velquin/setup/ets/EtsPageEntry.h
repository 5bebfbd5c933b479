#pragma once
// What the program's page table needs of the ETS page.

#include "velquin/setup/ets/EtsPage.h"
#include "velquin/setup/ets/EtsPageIds.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry EtsPageEntry{
    &EtsPageObject, EtsPageTemplate, nullptr, {kFirstEtsSlot, kLastEtsSlot, &ControllerStateRecord::SelectedEts, 0}};
