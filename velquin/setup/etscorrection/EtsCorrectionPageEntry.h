#pragma once
// What the program's page table needs of the ETS correction page.

#include "velquin/setup/etscorrection/EtsCorrectionPage.h"
#include "velquin/setup/etscorrection/EtsCorrectionPageIds.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry EtsCorrectionPageEntry{
    &EtsCorrectionPageObject,
    EtsCorrectionPageTemplate,
    nullptr,
    {kFirstEtsCorrectionSlot, kLastEtsCorrectionSlot, &ControllerStateRecord::SelectedEts, 0}};
