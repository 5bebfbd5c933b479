#pragma once
// What the program's page table needs of the ETS option page.

#include "velquin/setup/etsoption/EtsOptionPage.h"
#include "velquin/setup/etsoption/EtsOptionPageIds.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry EtsOptionPageEntry{
    &EtsOptionPageObject,
    EtsOptionPageTemplate,
    nullptr,
    {kFirstEtsOptionSlot, kLastEtsOptionSlot, &ControllerStateRecord::SelectedEts, 0}};
