#pragma once
// What the program's page table needs of the Axes page.

#include "velquin/setup/axes/AxesPage.h"
#include "velquin/setup/axes/AxesPageIds.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry AxesPageEntry{&AxesPageObject,
                                         AxesPageTemplate,
                                         nullptr,
                                         {kFirstAxisSlot, kLastAxisSlot, &ControllerStateRecord::SelectedAxis, 0}};
