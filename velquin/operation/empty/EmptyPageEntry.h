#pragma once
// What the program's page table needs of the empty page (its slot 5 is never in the tree).

#include "velquin/operation/empty/EmptyPage.h"
#include "velquin/operation/empty/EmptyPageIds.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry EmptyPageEntry{
    &EmptyPageObject, EmptyPageTemplate, nullptr, {kProgrammedMoveSlot, kProgrammedMoveSlot}};
