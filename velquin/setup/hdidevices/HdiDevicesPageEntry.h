/*
 * Gathers the page object, its template function, its bitmap registration, its tree slot and its
 * worker commands in one compile-time constant.
 */
#pragma once
// What the program's page table needs of the HDI devices page.

#include "velquin/setup/hdidevices/HdiDevicesPage.h"
#include "velquin/setup/hdidevices/HdiDevicesPageIds.h"
#include "velquin/setup/hdidevices/HdiPoll.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

// First and last slot are equal: the page serves one tree entry.
inline constexpr PageEntry HdiDevicesPageEntry{&HdiDevicesPageObject,
                                               HdiDevicesPageTemplate,
                                               RegisterHdiDevicesPageBitmaps,
                                               {kHdiDevicesSlot, kHdiDevicesSlot},
                                               HdiDevicesWorkerCommands};
