/*
 * Gathers one slot's records for its users; a slot out of range gets slot 0's.
 */
#include "velquin/setup/ets/EtsFile.h"

EtsSlotRecords EtsSlotRecordsOf(int slot) {
    if (slot < 0 || slot >= kEtsSlotCount) slot = 0;
    return {EtsStageTable[slot], EtsOptionTable[slot], EtsSettings.Use[slot], &EtsSettings.WriteUserData};
}
