// The library exports the 258 names a program binds, and nothing else.

#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "FenloLibrary.h"

namespace fenlo_test {
namespace {

// In the program's binding order.
const std::vector<std::string> kNames = {
    "VXX_Connect",
    "VXX_ConnectSimple",
    "VXX_ConnectEx",
    "VXX_Disconnect",
    "VXX_GetDLLVersionString",
    "VXX_LoadConfig",
    "VXX_SaveConfig",
    "VXX_ReadControlPars",
    "VXX_SetCtrlPars",
    "VXX_GetStageSN",
    "VXX_IsVel",
    "VXX_IsVelSingleAxis",
    "VXX_MoveAbs",
    "VXX_MoveRel",
    "VXX_MoveEx",
    "VXX_Go",
    "VXX_GoSingleAxis",
    "VXX_GoEx",
    "VXX_Calibrate",
    "VXX_RMeasure",
    "VXX_SetPitch",
    "VXX_SetPos",
    "VXX_SetActiveAxes",
    "VXX_SetVel",
    "VXX_SetAccel",
    "VXX_SetReduction",
    "VXX_SetDelay",
    "VXX_SetSwitchPolarity",
    "VXX_SetSwitchActive",
    "VXX_SetJoystickOn",
    "VXX_SetJoystickOff",
    "VXX_SoftwareReset",
    "VXX_SetDigitalOutput",
    "VXX_GetDigitalInputs",
    "VXX_SetAnalogOutput",
    "VXX_GetAnalogInput",
    "VXX_GetHdiKeys",
    "VXX_GetTervaneHdiButton",
    "VXX_SetTervaneHdiButton",
    "VXX_SetHdiSpeedIndex",
    "VXX_GetHdiSpeedIndex",
    "VXX_SetHdiSpeedIndexSingleAxis",
    "VXX_GetHdiSpeedIndexSingleAxis",
    "VXX_SetHwFactor",
    "VXX_SetHwFactorB",
    "VXX_GetHwFactor",
    "VXX_GetHwFactorB",
    "VXX_SetHwFactorSingleAxis",
    "VXX_SetHwFactorBSingleAxis",
    "VXX_GetHwFactorSingleAxis",
    "VXX_GetHwFactorBSingleAxis",
    "VXX_SetLimit",
    "VXX_SetLimitControl",
    "VXX_GetPos",
    "VXX_GetStatus",
    "VXX_GetEncoderMask",
    "VXX_StopAxes",
    "VXX_StopAxesEx",
    "VXX_SetAbortFlag",
    "VXX_MoveRelSingleAxis",
    "VXX_MoveAbsSingleAxis",
    "VXX_SetControlPars",
    "VXX_SetMotorCurrent",
    "VXX_SetVelSingleAxis",
    "VXX_SetAccelSingleAxis",
    "VXX_CalibrateEx",
    "VXX_RMeasureEx",
    "VXX_SetShowProt",
    "VXX_GetAnalogInputs2",
    "VXX_SendString",
    "VXX_SetSpeedPoti",
    "VXX_SetTVRMode",
    "VXX_SetAutoStatus",
    "VXX_GetStatusAxis",
    "VXX_SetDigIO_Off",
    "VXX_SetDigIO_Polarity",
    "VXX_SetDigIO_EmergencyStop",
    "VXX_SetDigIO_Distance",
    "VXX_SetDimensions",
    "VXX_MoveRelShort",
    "VXX_SetEncoderPeriod",
    "VXX_SetJoystickDir",
    "VXX_SetEncoderMask",
    "VXX_SetGear",
    "VXX_SetHandWheelOn",
    "VXX_SetHandWheelOff",
    "VXX_SetFactorTVR",
    "VXX_SetTargetWindow",
    "VXX_SetController",
    "VXX_SetControllerCall",
    "VXX_SetControllerSteps",
    "VXX_SetControllerFactor",
    "VXX_SetControllerTWDelay",
    "VXX_SetEncoderRefSignal",
    "VXX_SetEncoderPosition",
    "VXX_GetVersionStr",
    "VXX_GetError",
    "VXX_GetPosSingleAxis",
    "VXX_SetDistance",
    "VXX_GetPosEx",
    "VXX_SetShowCmdList",
    "VXX_SetWriteLogText",
    "VXX_SetControllerTimeout",
    "VXX_SetEncoderActive",
    "VXX_GetSnapshotCount",
    "VXX_GetSnapshotPos",
    "VXX_SetCorrTblOff",
    "VXX_SetCorrTblOn",
    "VXX_SetFactorMode",
    "VXX_SetSnapshot",
    "VXX_SetSnapshotPar",
    "VXX_SetTrigger",
    "VXX_SetTriggerPar",
    "VXX_SetLanguage",
    "VXX_GetSwitches",
    "VXX_GetSerialNr",
    "VXX_SetCalibOffset",
    "VXX_SetRMOffset",
    "VXX_GetSnapshotPosArray",
    "VXX_SetAxisDirection",
    "VXX_SetCalibrateDir",
    "VXX_VexorSave",
    "VXX_SetHVN",
    "VXX_SetHVNTrackballFactor",
    "VXX_SetHVNTrackballBackLash",
    "VXX_SetHVNJoyspeed",
    "VXX_SetJoystickWindow",
    "VXX_SetCurrentDelay",
    "VXX_WaitForAxisStop",
    "VXX_SetProcessMessagesProc",
    "VXX_SendStringPosCmd",
    "VXX_SetDigitalOutputs",
    "VXX_SetWriteLogTextFN",
    "VXX_SetDigitalOutputsE",
    "VXX_GetDigitalInputsE",
    "VXX_EnableCommandRetry",
    "VXX_SetXYAxisComp",
    "VXX_GetVersionStrDet",
    "VXX_SetCommandTimeout",
    "VXX_SetExtValue",
    "VXX_FlushBuffer",
    "VXX_GetEEPRomValue",
    "VXX_SetEEPRomValue",
    "VXX_GetXYAxisComp",
    "VXX_GetDimensions",
    "VXX_GetPitch",
    "VXX_GetGear",
    "VXX_GetVel",
    "VXX_GetAccel",
    "VXX_SetVelFac",
    "VXX_GetVelFac",
    "VXX_GetSpeedPoti",
    "VXX_GetMotorCurrent",
    "VXX_GetReduction",
    "VXX_GetCurrentDelay",
    "VXX_SetOutFuncLev",
    "VXX_GetOutFuncLev",
    "VXX_GetActiveAxes",
    "VXX_GetAxisDirection",
    "VXX_GetCalibOffset",
    "VXX_GetRMOffset",
    "VXX_GetCalibrateDir",
    "VXX_SetCalibBackSpeed",
    "VXX_GetCalibBackSpeed",
    "VXX_SetRefSpeed",
    "VXX_GetRefSpeed",
    "VXX_SetPowerAmplifier",
    "VXX_GetPowerAmplifier",
    "VXX_SetMotorTablePatch",
    "VXX_GetMotorTablePatch",
    "VXX_SetJoystickFilter",
    "VXX_GetJoystickFilter",
    "VXX_SetStopPolarity",
    "VXX_GetStopPolarity",
    "VXX_SetVLevel",
    "VXX_GetVLevel",
    "VXX_SetStopAccel",
    "VXX_GetStopAccel",
    "VXX_GetVersionStrInfo",
    "VXX_GetStatusLimit",
    "VXX_GetSecurityErr",
    "VXX_GetSecurityStatus",
    "VXX_GetDelay",
    "VXX_GetDistance",
    "VXX_ClearPos",
    "VXX_SetDigJoySpeed",
    "VXX_GetDigJoySpeed",
    "VXX_GetJoystickDir",
    "VXX_GetJoystick",
    "VXX_GetJoystickWindow",
    "VXX_GetHandWheel",
    "VXX_GetHVN",
    "VXX_GetHVNTrackballFactor",
    "VXX_GetHVNTrackballBackLash",
    "VXX_GetHVNJoyspeed",
    "VXX_GetLimitControl",
    "VXX_SetAutoLimitAfterCalibRM",
    "VXX_GetAutoLimitAfterCalibRM",
    "VXX_GetSwitchPolarity",
    "VXX_GetSwitchActive",
    "VXX_GetTVRMode",
    "VXX_GetFactorTVR",
    "VXX_SetTVROutMode",
    "VXX_GetTVROutMode",
    "VXX_SetTVROutResolution",
    "VXX_GetTVROutResolution",
    "VXX_SetTVROutPitch",
    "VXX_GetTVROutPitch",
    "VXX_SetVelTVRO",
    "VXX_GetVelTVRO",
    "VXX_SetAccelTVRO",
    "VXX_GetAccelTVRO",
    "VXX_SetVelSingleAxisTVRO",
    "VXX_SetAccelSingleAxisTVRO",
    "VXX_SetPosTVRO",
    "VXX_GetPosTVRO",
    "VXX_MoveAbsTVRO",
    "VXX_MoveRelTVRO",
    "VXX_MoveRelTVROSingleAxis",
    "VXX_MoveAbsTVROSingleAxis",
    "VXX_GetStatusTVRO",
    "VXX_GetTargetWindow",
    "VXX_GetEncoderPeriod",
    "VXX_GetEncoderRefSignal",
    "VXX_GetEncoderPosition",
    "VXX_GetEncoderActive",
    "VXX_GetController",
    "VXX_GetControllerCall",
    "VXX_GetControllerSteps",
    "VXX_GetControllerFactor",
    "VXX_GetControllerTWDelay",
    "VXX_GetControllerTimeout",
    "VXX_SetCtrFastMoveOn",
    "VXX_SetCtrFastMoveOff",
    "VXX_GetCtrFastMove",
    "VXX_ClearCtrFastMoveCounter",
    "VXX_GetCtrFastMoveCounter",
    "VXX_ClearEncoder",
    "VXX_GetEncoder",
    "VXX_GetTrigger",
    "VXX_GetTriggerPar",
    "VXX_SetTrigCount",
    "VXX_GetTrigCount",
    "VXX_SetTVRInPulse",
    "VXX_GetSnapshot",
    "VXX_SetSnapshotFilter",
    "VXX_GetSnapshotFilter",
    "VXX_GetSnapshotPar",
    "VXX_GetLimit",
    "VXX_JoyChangeAxis",
    "VXX_GetJoyChangeAxis",
    "VXX_GetKey",
    "VXX_GetKeyLatch",
    "VXX_ClearKeyLatch",
    "VXX_SetZwTravel",
    "VXX_GetZwTravel",
    "VXX_CreateVXID",
    "VXX_FreeVXID",
};

// The names a shared object defines in its dynamic symbol table.
std::set<std::string> DefinedDynamicSymbols(const std::string& path) {
    // A file that cannot be opened gives an empty image, and the size check below then returns an
    // empty set. ExportsExactlyTheseNames still fails in that case, because it compares the number
    // of names with 258.
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function called image instead of a vector.
    const std::vector<char> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::set<std::string> names;
    if (image.size() < sizeof(Elf64_Ehdr)) return names;
    Elf64_Ehdr header;
    // Headers and symbols are copied out with memcpy because image is a plain char buffer, which
    // promises no alignment or object type for the ELF structures. The copy is byte for byte, so
    // the file must be a 64-bit ELF object in the byte order of the machine that runs the test.
    std::memcpy(&header, image.data(), sizeof header);
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    // e_shoff is the file offset of the section header table and e_shnum its number of entries.
    // The whole table is copied first because a symbol section refers to its string table by an
    // index into it.
    std::memcpy(sections.data(), image.data() + header.e_shoff, header.e_shnum * sizeof(Elf64_Shdr));
    for (const Elf64_Shdr& section : sections) {
        // The dynamic table is the one the loader searches. The ordinary symbol table (SHT_SYMTAB)
        // may also list internal names that no program can bind, so taking it in would report
        // false extras.
        if (section.sh_type != SHT_DYNSYM) continue;
        // For a symbol table, sh_link is the section index of the string table that holds its
        // names. Each st_name below is an offset from the start of that table.
        const char* strings = image.data() + sections[section.sh_link].sh_offset;
        // The entry count comes from the section size: an Elf64_Sym takes 24 bytes, so a section
        // of 240 bytes holds 10 entries.
        for (std::size_t i = 0; i < section.sh_size / sizeof(Elf64_Sym); ++i) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, image.data() + section.sh_offset + i * sizeof(Elf64_Sym), sizeof symbol);
            const int binding = ELF64_ST_BIND(symbol.st_info);
            // SHN_UNDEF marks names the library imports from elsewhere, which must not count as
            // exports; the empty first entry of the table is dropped by the same test. Local
            // symbols are left out because other modules cannot bind them. Weak ones are kept,
            // since the loader resolves them just like global ones.
            if (symbol.st_shndx != SHN_UNDEF && (binding == STB_GLOBAL || binding == STB_WEAK))
                names.insert(strings + symbol.st_name);
        }
    }
    return names;
}

// Checks the list itself before using it, then looks up each name through the loaded module.
// Together with ExportsExactlyTheseNames this covers both directions: nothing missing and nothing
// added.
TEST(FenloExports, EveryNameOfTheBindingOrderBinds) {
    ASSERT_EQ(258u, kNames.size());
    // A set drops duplicates, so a name entered twice in place of another gives 257 here although
    // the vector still has 258 entries.
    ASSERT_EQ(258u, std::set<std::string>(kNames.begin(), kNames.end()).size());
    const FenloLibrary& library = FenloLibrary::Instance();
    // EXPECT rather than ASSERT lets the loop go on after a failure, so one run lists all the
    // missing names.
    for (const std::string& name : kNames) EXPECT_NE(nullptr, library.Symbol(name.c_str())) << name;
}

// Reads the export table from the file, because GetProcAddress can confirm a known name but cannot
// list unknown ones.
TEST(FenloExports, ExportsExactlyTheseNames) {
    // The path comes from the loaded module, so the file examined is the one whose functions the
    // other tests call.
    const std::set<std::string> exported = DefinedDynamicSymbols(FenloLibrary::Instance().Path());
    const std::set<std::string> wanted(kNames.begin(), kNames.end());
    std::vector<std::string> extra;
    // set_difference needs both ranges sorted in the same order, which std::set provides. The
    // result holds names that are exported but not wanted; a wanted name that is not exported does
    // not show up here.
    std::set_difference(exported.begin(), exported.end(), wanted.begin(), wanted.end(), std::back_inserter(extra));
    EXPECT_TRUE(extra.empty()) << extra.size() << " more, e.g. " << (extra.empty() ? "" : extra.front());
    // Closes the other direction. With no extras, the exported names are a subset of the 258
    // wanted ones, so an equal count means that the two sets are the same.
    EXPECT_EQ(258u, exported.size());
}

// Runs without a connection and passes 0 as the handle, so the version text has to be available
// before any handle is created.
TEST(FenloExports, VersionTextIsOneTheFirmwareDownloadAccepts) {
    char text[512] = "";
    ASSERT_EQ(0, FenloLibrary::Instance().GetDLLVersionString(0, text, sizeof text));
    const char* label = std::strstr(text, "DLL Version");
    // Has to be an ASSERT, since the next line does pointer arithmetic on label.
    ASSERT_NE(nullptr, label);
    // 11 is the length of "DLL Version". atof skips the blanks that follow and stops at the first
    // character that is not part of the number; if no number follows it gives 0, which fails the
    // lower bound below.
    const double version = std::atof(label + 11);
    EXPECT_GE(version, 1.079);
    // Leaves two accepted ranges: from 1.079 up to but not including 1.08, and from 1.089 upwards.
    // So 1.079 and 1.09 pass, while 1.085 is refused although it is above the minimum.
    EXPECT_FALSE(version >= 1.08 && version < 1.089);
}

// The handle was not obtained from CreateVXID, and the calls must say so with 4001. That differs
// from 4006, which the channel tests expect for a valid handle whose connection has been closed.
TEST(FenloExports, CallsWithAnUnknownHandleFail) {
    FenloLibrary& library = FenloLibrary::Instance();
    char reply[32];
    // The time-out of 0 keeps the call from waiting; no fixture with virtual time is used here.
    EXPECT_EQ(4001, library.SendString(12345, "?det\r", reply, sizeof reply, 1, 0));
    EXPECT_EQ(4001, library.ConnectSimple(12345, 1, "COM1", 57600, 0));
    EXPECT_EQ(4001, library.StopAxes(12345));
}

}  // namespace
}  // namespace fenlo_test
