#pragma once
// What the program's page table needs of the I/O 2 setup page.

#include "velquin/setup/io2setup/Io2SetupPage.h"
#include "velquin/setup/io2setup/Io2SetupPageIds.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry Io2SetupPageEntry{
    &Io2SetupPageObject, Io2SetupPageTemplate, nullptr, {kMultiIoSetupSlot, kMultiIoSetupSlot}};
