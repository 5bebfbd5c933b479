/*
 * Ties the page object, its dialog template, its tree slot and its worker commands into one
 * compile-time entry, so that the program can list the page and route its run command through this
 * constant alone.
 */
#pragma once
// What the program's page table needs of the Position List page.

#include "velquin/operation/positionlist/PositionListPage.h"
#include "velquin/operation/positionlist/PositionListPageIds.h"
#include "velquin/operation/positionlist/PositionListRun.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry PositionListPageEntry{&PositionListPageObject,
                                                 PositionListPageTemplate,
                                                 nullptr,
                                                 {kPositionListSlot, kPositionListSlot},
                                                 PositionListWorkerCommands};
