#pragma once
// What the program's page table needs of the closed-loop page.

#include "velquin/setup/closedloop/ClosedLoopPage.h"
#include "velquin/setup/closedloop/ClosedLoopPageIds.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry ClosedLoopPageEntry{
    &ClosedLoopPageObject, ClosedLoopPageTemplate, nullptr, {kClosedLoopSlot, kClosedLoopSlot}};
