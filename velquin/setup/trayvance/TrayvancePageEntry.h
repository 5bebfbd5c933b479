#pragma once
// What the program's page table needs of the Trayvance page.

#include "velquin/setup/trayvance/TrayvancePage.h"
#include "velquin/setup/trayvance/TrayvancePageIds.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry TrayvancePageEntry{
    &TrayvancePageObject, TrayvancePageTemplate, nullptr, {kTrayvanceSlot, kTrayvanceSlot}};
