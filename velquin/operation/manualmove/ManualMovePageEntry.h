/*
 * Ties the page object to its dialog template, resource registration, tree slot and worker
 * commands in one compile-time constant.
 */
#pragma once
// What the program's page table needs of the Manual Move page.

#include "velquin/operation/manualmove/ManualMovePage.h"
#include "velquin/operation/manualmove/ManualMovePageIds.h"
#include "velquin/operation/manualmove/ManualMoveBitmaps.h"
#include "velquin/operation/manualmove/ManualMoveRuns.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

// ManualMovePageTemplate is stored here, not called, so the template is built only when the
// entry's user asks for it.
inline constexpr PageEntry ManualMovePageEntry{&ManualMovePageObject,
                                               ManualMovePageTemplate,
                                               RegisterManualMoveResources,
                                               {kManualMoveSlot, kManualMoveSlot},
                                               ManualMoveWorkerCommands};
