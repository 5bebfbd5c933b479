#pragma once
// What the program's page table needs of the Command Terminal page.

#include "velquin/operation/terminal/TerminalPage.h"
#include "velquin/operation/terminal/TerminalPageIds.h"
#include "velquin/operation/terminal/TerminalReads.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry TerminalPageEntry{
    &TerminalPageObject, TerminalPageTemplate, nullptr, {kTerminalSlot, kTerminalSlot}, TerminalWorkerCommands};
