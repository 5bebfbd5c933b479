#pragma once
// What the program's page table needs of the Connect page.

#include "velquin/operation/connect/ConnectPage.h"
#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry ConnectPageEntry{
    &ConnectPageObject, ConnectPageTemplate, nullptr, {kConnectSlot, kConnectSlot}};
