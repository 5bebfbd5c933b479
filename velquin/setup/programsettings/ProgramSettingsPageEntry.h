#pragma once
// What the program's page table needs of the program settings page.

#include "velquin/setup/programsettings/ProgramSettingsPage.h"
#include "velquin/setup/programsettings/ProgramSettingsPageIds.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

inline constexpr PageEntry ProgramSettingsPageEntry{
    &ProgramSettingsPageObject, ProgramSettingsPageTemplate, nullptr, {kProgramSettingsSlot, kProgramSettingsSlot}};
