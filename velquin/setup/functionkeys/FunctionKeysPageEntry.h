#pragma once
// What the program's page table needs of the PC Function Keys page.

#include "velquin/setup/functionkeys/FunctionKeysPage.h"
#include "velquin/setup/functionkeys/FunctionKeysPageIds.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry FunctionKeysPageEntry{
    &FunctionKeysPageObject,
    FunctionKeysPageTemplate,
    nullptr,
    {kFirstFunctionKeySlot, kLastFunctionKeySlot, &ControllerStateRecord::SelectedFKey,
     FunctionKeyOfSlot(kFirstFunctionKeySlot)}};
