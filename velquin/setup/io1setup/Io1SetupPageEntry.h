#pragma once
// What the program's page table needs of the I/O 1 setup page.

#include "velquin/setup/io1setup/Io1SetupPage.h"
#include "velquin/setup/io1setup/Io1SetupPageIds.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry Io1SetupPageEntry{
    &Io1SetupPageObject, Io1SetupPageTemplate, RegisterIo1SetupPageBitmaps, {kIo1SetupSlot, kIo1SetupSlot}};
