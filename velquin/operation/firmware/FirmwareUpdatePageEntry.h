/*
 * Joins the page object, its template, its tree slot and the update's worker commands into one
 * compile-time entry for the page table.
 */
#pragma once
// What the program's page table needs of the Firmware Update page.

#include "velquin/operation/firmware/FirmwareUpdatePage.h"
#include "velquin/operation/firmware/FirmwareUpdatePageIds.h"
#include "velquin/operation/firmware/FirmwareDownload.h"
#include "velquin/page/PageEntry.h"
#include "velquin/page/TreeSlots.h"

// The template is given as a function, not called here, so this constant builds no dialog.
inline constexpr PageEntry FirmwareUpdatePageEntry{&FirmwareUpdatePageObject,
                                                   FirmwareUpdatePageTemplate,
                                                   nullptr,
                                                   {kFirmwareUpdateSlot, kFirmwareUpdateSlot},
                                                   FirmwareUpdateWorkerCommands};
