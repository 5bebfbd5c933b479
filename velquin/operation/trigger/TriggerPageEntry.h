#pragma once
// What the program's page table needs of the Trigger page.

#include "velquin/operation/trigger/TriggerPage.h"
#include "velquin/operation/trigger/TriggerPageIds.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry TriggerPageEntry{
    &TriggerPageObject, TriggerPageTemplate, RegisterTriggerResources, {kTriggerSlot, kTriggerSlot}};
