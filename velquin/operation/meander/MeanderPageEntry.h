/*
 * Binds the page object, its dialog template, its bitmap registration, its slot and its worker
 * commands into one compile-time constant, so a table can take in the page by naming a single
 * value.
 */
#pragma once
// What the program's page table needs of the Meander page.

#include "velquin/operation/meander/MeanderPage.h"
#include "velquin/operation/meander/MeanderPageIds.h"
#include "velquin/operation/meander/MeanderBitmaps.h"
#include "velquin/operation/meander/MeanderRun.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry MeanderPageEntry{&MeanderPageObject,
                                            MeanderPageTemplate,
                                            RegisterMeanderBitmaps,
                                            {kMeanderSlot, kMeanderSlot},
                                            MeanderWorkerCommands};
