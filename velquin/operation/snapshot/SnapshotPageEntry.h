#pragma once
// What the program's page table needs of the Snapshot page.

#include "velquin/operation/snapshot/SnapshotPage.h"
#include "velquin/operation/snapshot/SnapshotPageIds.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry SnapshotPageEntry{
    &SnapshotPageObject, SnapshotPageTemplate, RegisterSnapshotResources, {kSnapshotSlot, kSnapshotSlot}};
