/*
 * Defines the module's shared globals, which start out empty and unscanned.
 */
#include "velquin/operation/firmware/FirmwareModule.h"

std::string FirmwareFileName;
std::string FirmwarePath;
std::string FirmwareImage;
std::string IniFileName;
std::string IniPath;
PortScanTable PortScan;
