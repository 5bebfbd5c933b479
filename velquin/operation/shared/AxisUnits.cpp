/*
 * Finds unit names and decimals by unit code, checking each code against its own table's size
 * first.
 */
#include "velquin/operation/shared/AxisUnits.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/texts/TextTables.h"

std::string UnitNameOf(int unitCode) {
    if (unitCode < 0 || unitCode >= kUnitNamesCount) return {};
    // Names lie language by language: language 1, code 3 is entry kUnitNamesCount + 3.
    return UnitNames[ProgramSettings.Language * kUnitNamesCount + unitCode];
}

int UnitDecimalsOfCode(int unitCode) {
    if (unitCode < 0 || unitCode >= kUnitCodeCount) return 0;
    return ControllerState.UnitDecimals[unitCode];
}
