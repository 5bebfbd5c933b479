#pragma once
// What the program's page table needs of the HDI parameters page.

#include "velquin/setup/hdiparameters/HdiParametersPage.h"
#include "velquin/setup/hdiparameters/HdiParametersPageIds.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry HdiParametersPageEntry{
    &HdiParametersPageObject, HdiParametersPageTemplate, nullptr, {kHdiParametersSlot, kHdiParametersSlot}};
