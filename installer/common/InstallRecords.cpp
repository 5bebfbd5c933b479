/*
 * Defines the one shared InstallRecords, whose lists start empty.
 */
#include "installer/common/InstallRecords.h"

namespace installer {

InstallRecordLists InstallRecords;

}  // namespace installer
