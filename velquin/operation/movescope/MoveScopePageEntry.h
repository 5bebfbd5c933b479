#pragma once
// What the program's page table needs of the move scope page.

#include "velquin/operation/movescope/MoveScopePage.h"
#include "velquin/operation/movescope/MoveScopePageIds.h"
#include "velquin/operation/movescope/StepMeasurement.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry MoveScopePageEntry{
    &MoveScopePageObject, MoveScopePageTemplate, nullptr, {kMoveScopeSlot, kMoveScopeSlot}, MoveScopeWorkerCommands};
