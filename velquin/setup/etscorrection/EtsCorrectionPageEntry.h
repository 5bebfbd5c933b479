#pragma once
// What the program's page table needs of the ETS correction page.

#include "velquin/setup/etscorrection/EtsCorrectionPage.h"
#include "velquin/setup/etscorrection/EtsCorrectionPageIds.h"
#include "velquin/page/PageEntry.h"

inline constexpr PageEntry EtsCorrectionPageEntry{
    &EtsCorrectionPageObject, EtsCorrectionPageTemplate, nullptr, {36, 39, &ControllerStateRecord::SelectedEts, 0}};
