#pragma once
// What the program's page table needs of the Sync page.

#include "velquin/setup/sync/SyncPage.h"
#include "velquin/setup/sync/SyncPageIds.h"
#include "velquin/setup/sync/SyncPageBitmaps.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry SyncPageEntry{
    &SyncPageObject, SyncPageTemplate, RegisterSyncPageBitmaps, {kSyncSlot, kSyncSlot}};
