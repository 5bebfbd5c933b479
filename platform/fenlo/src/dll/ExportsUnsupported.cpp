// The entry points that the program binds but never calls and that this
// controller has no model for: they exist, check the handle and answer "not
// supported". Their real argument lists are not needed: every one takes the
// handle first, and under the C calling convention a callee that reads only the
// handle is safe whatever else the caller passes.

#include "Exports.h"

using namespace fenlo::dll;

// A known handle gives 4010 and an unknown or freed one 4001, whether or not a controller is
// connected. The answer does not pass through Link::Call, so it waits for no running exchange,
// leaves the abort state alone and is not stored as the failure that Link::GetError reports later.
// Output arguments of the caller are never written: a variable passed to one of the getters keeps
// its old content, and only the result tells that nothing was read.
#define FENLO_UNSUPPORTED(name) \
    FENLO_EXPORT int name(VXID h) { return FindHandle(h) ? kNotSupported : kInvalidHandle; }

// The hand wheel factors and the security words, which have plain values.
FENLO_EXPORT int VXX_SetHwFactor(VXID h, double value) { return SetValue(h, "hwfactor", value); }
// The factors travel as doubles, which is why they are written out here instead of using the int
// macros of the parameter exports: a factor such as 0.5 would be cut to 0 there.
FENLO_EXPORT int VXX_GetHwFactor(VXID h, double* value) { return GetValue(h, "hwfactor", value); }
// The B factor has a keyword of its own, so a change of keyword must be made in this setter and in
// its getter together.
FENLO_EXPORT int VXX_SetHwFactorB(VXID h, double value) { return SetValue(h, "hwfactorb", value); }
FENLO_EXPORT int VXX_GetHwFactorB(VXID h, double* value) { return GetValue(h, "hwfactorb", value); }
namespace {
// The zero is written before the handle is looked up, so even an invalid handle leaves *value at 0
// while the result is 4001. The parameter getters differ: they write only on success. A null
// pointer is accepted and just skips the write.
int NoSecurityIssue(VXID h, int* value) {
    if (value) *value = 0;
    // Only the existence of the handle counts. A handle that was created but never connected still
    // gets kOk, and since the line is not taken, the answer comes even while another thread is
    // inside a long call on the same link.
    return FindHandle(h) ? kOk : kInvalidHandle;
}
}  // namespace
FENLO_EXPORT int VXX_GetSecurityErr(VXID h, int* value) { return NoSecurityIssue(h, value); }
// The error and the status share one helper, so both read as 0, and a change to the helper changes
// both entry points.
FENLO_EXPORT int VXX_GetSecurityStatus(VXID h, int* value) { return NoSecurityIssue(h, value); }

// Each name below becomes an exported function of its own. A program that looks up entry points by
// name would no longer find one whose line is removed. When one of them gets a real body
// elsewhere, its line here has to go, as the library can define a name only once.
FENLO_UNSUPPORTED(VXX_ClearCtrFastMoveCounter)
FENLO_UNSUPPORTED(VXX_ClearEncoder)
FENLO_UNSUPPORTED(VXX_ClearKeyLatch)
FENLO_UNSUPPORTED(VXX_GetAccelTVRO)
FENLO_UNSUPPORTED(VXX_GetAnalogInputs2)
FENLO_UNSUPPORTED(VXX_GetControllerFactor)
FENLO_UNSUPPORTED(VXX_GetCtrFastMove)
FENLO_UNSUPPORTED(VXX_GetCtrFastMoveCounter)
FENLO_UNSUPPORTED(VXX_GetDigitalInputs)
FENLO_UNSUPPORTED(VXX_GetDigitalInputsE)
FENLO_UNSUPPORTED(VXX_GetEEPRomValue)
FENLO_UNSUPPORTED(VXX_GetEncoder)
FENLO_UNSUPPORTED(VXX_GetFactorTVR)
FENLO_UNSUPPORTED(VXX_GetHVN)
FENLO_UNSUPPORTED(VXX_GetHVNTrackballBackLash)
FENLO_UNSUPPORTED(VXX_GetHVNTrackballFactor)
FENLO_UNSUPPORTED(VXX_GetHandWheel)
FENLO_UNSUPPORTED(VXX_GetHdiSpeedIndex)
FENLO_UNSUPPORTED(VXX_GetHdiSpeedIndexSingleAxis)
FENLO_UNSUPPORTED(VXX_GetHwFactorBSingleAxis)
FENLO_UNSUPPORTED(VXX_GetHwFactorSingleAxis)
FENLO_UNSUPPORTED(VXX_GetJoystickFilter)
FENLO_UNSUPPORTED(VXX_GetKey)
FENLO_UNSUPPORTED(VXX_GetKeyLatch)
FENLO_UNSUPPORTED(VXX_GetMotorTablePatch)
FENLO_UNSUPPORTED(VXX_GetOutFuncLev)
FENLO_UNSUPPORTED(VXX_GetPosTVRO)
FENLO_UNSUPPORTED(VXX_GetSnapshotPar)
FENLO_UNSUPPORTED(VXX_GetSpeedPoti)
FENLO_UNSUPPORTED(VXX_GetStageSN)
FENLO_UNSUPPORTED(VXX_GetStatusTVRO)
FENLO_UNSUPPORTED(VXX_GetSwitchActive)
FENLO_UNSUPPORTED(VXX_GetSwitchPolarity)
FENLO_UNSUPPORTED(VXX_GetTVRMode)
FENLO_UNSUPPORTED(VXX_GetTVROutMode)
FENLO_UNSUPPORTED(VXX_GetTVROutPitch)
FENLO_UNSUPPORTED(VXX_GetTVROutResolution)
FENLO_UNSUPPORTED(VXX_GetTervaneHdiButton)
FENLO_UNSUPPORTED(VXX_GetVLevel)
FENLO_UNSUPPORTED(VXX_GetVelFac)
FENLO_UNSUPPORTED(VXX_GetVelTVRO)
FENLO_UNSUPPORTED(VXX_GetXYAxisComp)
FENLO_UNSUPPORTED(VXX_GetZwTravel)
FENLO_UNSUPPORTED(VXX_LoadConfig)
FENLO_UNSUPPORTED(VXX_MoveAbsTVRO)
FENLO_UNSUPPORTED(VXX_MoveAbsTVROSingleAxis)
FENLO_UNSUPPORTED(VXX_MoveRelTVRO)
FENLO_UNSUPPORTED(VXX_MoveRelTVROSingleAxis)
FENLO_UNSUPPORTED(VXX_ReadControlPars)
FENLO_UNSUPPORTED(VXX_SaveConfig)
FENLO_UNSUPPORTED(VXX_SetAccelSingleAxisTVRO)
FENLO_UNSUPPORTED(VXX_SetAccelTVRO)
FENLO_UNSUPPORTED(VXX_SetAnalogOutput)
FENLO_UNSUPPORTED(VXX_SetControlPars)
FENLO_UNSUPPORTED(VXX_SetControllerFactor)
FENLO_UNSUPPORTED(VXX_SetCorrTblOff)
FENLO_UNSUPPORTED(VXX_SetCorrTblOn)
FENLO_UNSUPPORTED(VXX_SetCtrFastMoveOff)
FENLO_UNSUPPORTED(VXX_SetCtrFastMoveOn)
FENLO_UNSUPPORTED(VXX_SetCtrlPars)
FENLO_UNSUPPORTED(VXX_SetDigIO_Distance)
FENLO_UNSUPPORTED(VXX_SetDigIO_EmergencyStop)
FENLO_UNSUPPORTED(VXX_SetDigIO_Off)
FENLO_UNSUPPORTED(VXX_SetDigIO_Polarity)
FENLO_UNSUPPORTED(VXX_SetDigitalOutput)
FENLO_UNSUPPORTED(VXX_SetDigitalOutputs)
FENLO_UNSUPPORTED(VXX_SetDigitalOutputsE)
FENLO_UNSUPPORTED(VXX_SetEEPRomValue)
FENLO_UNSUPPORTED(VXX_SetEncoderMask)
FENLO_UNSUPPORTED(VXX_SetEncoderPosition)
FENLO_UNSUPPORTED(VXX_SetExtValue)
FENLO_UNSUPPORTED(VXX_SetFactorMode)
FENLO_UNSUPPORTED(VXX_SetFactorTVR)
FENLO_UNSUPPORTED(VXX_SetHVN)
FENLO_UNSUPPORTED(VXX_SetHVNTrackballBackLash)
FENLO_UNSUPPORTED(VXX_SetHVNTrackballFactor)
FENLO_UNSUPPORTED(VXX_SetHandWheelOff)
FENLO_UNSUPPORTED(VXX_SetHandWheelOn)
FENLO_UNSUPPORTED(VXX_SetHdiSpeedIndex)
FENLO_UNSUPPORTED(VXX_SetHdiSpeedIndexSingleAxis)
FENLO_UNSUPPORTED(VXX_SetHwFactorBSingleAxis)
FENLO_UNSUPPORTED(VXX_SetHwFactorSingleAxis)
FENLO_UNSUPPORTED(VXX_SetJoystickFilter)
FENLO_UNSUPPORTED(VXX_SetMotorTablePatch)
FENLO_UNSUPPORTED(VXX_SetOutFuncLev)
FENLO_UNSUPPORTED(VXX_SetPosTVRO)
FENLO_UNSUPPORTED(VXX_SetSnapshotPar)
FENLO_UNSUPPORTED(VXX_SetSpeedPoti)
FENLO_UNSUPPORTED(VXX_SetSwitchActive)
FENLO_UNSUPPORTED(VXX_SetSwitchPolarity)
FENLO_UNSUPPORTED(VXX_SetTVRInPulse)
FENLO_UNSUPPORTED(VXX_SetTVRMode)
FENLO_UNSUPPORTED(VXX_SetTVROutMode)
FENLO_UNSUPPORTED(VXX_SetTVROutPitch)
FENLO_UNSUPPORTED(VXX_SetTVROutResolution)
FENLO_UNSUPPORTED(VXX_SetTervaneHdiButton)
FENLO_UNSUPPORTED(VXX_SetVLevel)
FENLO_UNSUPPORTED(VXX_SetVelFac)
FENLO_UNSUPPORTED(VXX_SetVelSingleAxisTVRO)
FENLO_UNSUPPORTED(VXX_SetVelTVRO)
FENLO_UNSUPPORTED(VXX_SetXYAxisComp)
FENLO_UNSUPPORTED(VXX_SetZwTravel)
