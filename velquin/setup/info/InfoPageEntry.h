#pragma once
// What the program's page table needs of the Info page.

#include "velquin/setup/info/InfoPage.h"
#include "velquin/setup/info/InfoPageIds.h"
#include "velquin/setup/info/InfoRead.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry InfoPageEntry{
    &InfoPageObject, InfoPageTemplate, nullptr, {kInfoSlot, kInfoSlot}, InfoWorkerCommands};
