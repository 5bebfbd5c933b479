#pragma once
// What the program's page table needs of the auxiliary I/O page.

#include "velquin/setup/auxio/AuxIoPage.h"
#include "velquin/setup/auxio/AuxIoPageIds.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry AuxIoPageEntry{&AuxIoPageObject, AuxIoPageTemplate, nullptr, {kIoSetupSlot, kIoSetupSlot}};
