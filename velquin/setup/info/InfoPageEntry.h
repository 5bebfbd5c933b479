#pragma once
// What the program's page table needs of the Info page.

#include "velquin/setup/info/InfoPage.h"
#include "velquin/setup/info/InfoPageIds.h"
#include "velquin/page/PageEntry.h"

inline constexpr PageEntry InfoPageEntry{&InfoPageObject, InfoPageTemplate, nullptr, {61, 61}};
