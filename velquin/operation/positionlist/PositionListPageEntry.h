#pragma once
// What the program's page table needs of the Position List page.

#include "velquin/operation/positionlist/PositionListPage.h"
#include "velquin/operation/positionlist/PositionListPageIds.h"
#include "velquin/page/PageEntry.h"

inline constexpr PageEntry PositionListPageEntry{&PositionListPageObject, PositionListPageTemplate, nullptr, {4, 4}};
