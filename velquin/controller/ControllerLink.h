#pragma once
// CControllerLink: the program's only way to the controller. It loads the
// controller library "Fenlo_DLL.dll" by its bare file name, binds the library's
// entry points (ControllerApiTable.h) and makes the controller handle, all in the
// constructor, which never shows a message: the Connect page reports a bad
// `Status` when the user connects.
//
// Each wrapper is named after its library function without the "VXX_" prefix,
// takes the function's arguments after the handle unchanged and returns the
// library's result (0 = success), or kEntryNotBound (-1) when the entry is not
// bound. Wrappers never look at `Status`.
//
// The UI thread and the worker thread share the one object without a lock; the
// fields are written only by the constructor and by Unload, which runs when the
// worker no longer calls the link. Whatever the library needs to be safe against
// two callers (STOP's SetAbortFlag during a waiting call) is the library's own.
//
// Contents
//   status values           kLinkLoaded, kLinkLibraryMissing, kLinkLibraryInvalid
//   construction, Unload
//   wrappers                grouped by the arguments after the handle
//   fields                  Status, LibraryHandle, ControllerHandle, ControllerApiTable

#include <array>
#include <cstdint>

#include "velquin/controller/ControllerApiTable.h"
#include "win32/Types.h"

using VXID = std::uint32_t;  // the library's controller handle

constexpr const char* kControllerLibraryName = "Fenlo_DLL.dll";

// `Status` values.
constexpr int kLinkLoaded = 0;           // library loaded, every required entry bound
constexpr int kLinkLibraryMissing = -1;  // the library could not be loaded
constexpr int kLinkLibraryInvalid = -2;  // loaded, but a required entry is missing

constexpr int kEntryNotBound = -1;  // what a wrapper of an unbound entry returns

class CControllerLink {
public:
    // Loads and binds; makes the handle only when every required entry is bound.
    CControllerLink();
    ~CControllerLink();  // Unload, when the owner has not
    CControllerLink(const CControllerLink&) = delete;
    CControllerLink& operator=(const CControllerLink&) = delete;

    // Frees the handle (when VXX_FreeVXID is bound) and the library. Afterwards
    // every wrapper returns -1 and a second Unload does nothing.
    void Unload();

    // --- No arguments ---------------------------------------------------------
    int Disconnect();
    int SetJoystickOff();
    int StopAxes();
    int SetAbortFlag();  // a waiting library call in another thread gives up
    int MoveRelShort();  // the distances of SetDistance

    // --- One int ----------------------------------------------------------------
    int SetDelay(int value);
    int SetAutoStatus(int value);
    int SetControllerCall(int value);
    int SetControllerTWDelay(int value);
    int SetControllerTimeout(int value);
    int SetEncoderActive(int value);
    int SetTrigger(int value);
    int SetJoystickWindow(int value);
    int SetCalibBackSpeed(int value);
    int SetRefSpeed(int value);
    int SetTrigCount(int value);
    int JoyChangeAxis(int value);
    int SetShowProt(int flag);
    int CalibrateEx(int axisMask);  // bit 0 X .. bit 3 A; returns when the run ended
    int RMeasureEx(int axisMask);
    int FlushBuffer(int value);  // 0 from nearly every caller

    // --- One int out --------------------------------------------------------------
    int GetEncoderMask(int* value);
    int GetError(int* value);  // the last error code, 0 for none
    int GetSnapshotCount(int* value);
    int GetSwitches(int* value);
    int GetCalibBackSpeed(int* value);
    int GetRefSpeed(int* value);
    int GetPowerAmplifier(int* value);
    int GetDelay(int* value);
    int GetJoystickWindow(int* value);
    int GetEncoderPosition(int* value);
    int GetEncoderActive(int* value);
    int GetControllerCall(int* value);
    int GetControllerTWDelay(int* value);
    int GetControllerTimeout(int* value);
    int GetTrigger(int* value);
    int GetTrigCount(int* value);
    int GetJoyChangeAxis(int* value);

    // --- Four doubles X, Y, Z, A --------------------------------------------------
    int SetPitch(double x, double y, double z, double a);
    int SetPos(double x, double y, double z, double a);
    int SetVel(double x, double y, double z, double a);
    int SetReduction(double x, double y, double z, double a);
    int SetMotorCurrent(double x, double y, double z, double a);
    int SetGear(double x, double y, double z, double a);
    int SetTargetWindow(double x, double y, double z, double a);
    int SetDistance(double x, double y, double z, double a);
    int SetCalibOffset(double x, double y, double z, double a);
    int SetRMOffset(double x, double y, double z, double a);
    int SetDigJoySpeed(double x, double y, double z, double a);

    // --- Four ints X, Y, Z, A -----------------------------------------------------
    int SetJoystickDir(int x, int y, int z, int a);
    int SetController(int x, int y, int z, int a);
    int SetEncoderRefSignal(int x, int y, int z, int a);
    int SetAxisDirection(int x, int y, int z, int a);
    int SetCalibrateDir(int x, int y, int z, int a);
    int SetCurrentDelay(int x, int y, int z, int a);
    int SetDimensions(int x, int y, int z, int a);

    // --- Four double outs X, Y, Z, A ----------------------------------------------
    int GetPos(double* x, double* y, double* z, double* a);
    int GetPitch(double* x, double* y, double* z, double* a);
    int GetGear(double* x, double* y, double* z, double* a);
    int GetVel(double* x, double* y, double* z, double* a);
    int GetMotorCurrent(double* x, double* y, double* z, double* a);
    int GetReduction(double* x, double* y, double* z, double* a);
    int GetCalibOffset(double* x, double* y, double* z, double* a);
    int GetRMOffset(double* x, double* y, double* z, double* a);
    int GetTargetWindow(double* x, double* y, double* z, double* a);
    int GetEncoderPeriod(double* x, double* y, double* z, double* a);
    int GetControllerSteps(double* x, double* y, double* z, double* a);

    // --- Four int outs X, Y, Z, A -------------------------------------------------
    int GetCurrentDelay(int* x, int* y, int* z, int* a);
    int GetAxisDirection(int* x, int* y, int* z, int* a);
    int GetCalibrateDir(int* x, int* y, int* z, int* a);
    int GetJoystickDir(int* x, int* y, int* z, int* a);
    int GetEncoderRefSignal(int* x, int* y, int* z, int* a);
    int GetController(int* x, int* y, int* z, int* a);
    int GetJoystick(int* on, int* mode, int* a, int* b);

    // --- Link and text commands ---------------------------------------------------
    // type 1 the application, 5 the boot loader; portName from PortName (PortName.h).
    int ConnectSimple(int type, const char* portName, int baudRate, int showProtocol);
    int GetDLLVersionString(char* buffer, int length);  // optional entry: -1 when absent
    int GetStatus(char* buffer, int length);
    int GetStatusLimit(char* buffer, int length);
    // A null or empty command with read 1 only reads the next reply line; without
    // read, pass no buffer and length 0.
    int SendString(const char* command, char* reply, int length, int read, int timeoutMs);

    // --- Moves --------------------------------------------------------------------
    int MoveRel(double x, double y, double z, double a, int wait);
    int MoveEx(double x, double y, double z, double a, int relative, int wait, int axisCount);
    int MoveRelSingleAxis(int axis, double value, int wait);  // axis 1..4
    int MoveAbsSingleAxis(int axis, double value, int wait);

    // --- One axis -----------------------------------------------------------------
    int SetVelSingleAxis(int axis, double value);
    int SetAccelSingleAxis(int axis, double value);
    int GetPosSingleAxis(int axis, double* value);
    int GetHVNJoyspeed(int axis, double* value);
    int SetLimitControl(int axis, int value);
    int GetLimitControl(int axis, int* value);
    int SetLimit(int axis, double minimum, double maximum);
    int GetLimit(int axis, double* minimum, double* maximum);

    // --- Others -------------------------------------------------------------------
    int GetPosEx(double* x, double* y, double* z, double* a, int encoderPositions);
    int GetSnapshotPosArray(int entry, double* x, double* y, double* z, double* a);  // entry from 1
    int GetAnalogInput(int channel, int* value);
    int SetJoystickOn(int a, int b);
    int GetTriggerPar(int* axis, int* mode, int* signal, double* distance);

    // --- Fields (settled by the constructor) ---------------------------------------
    int Status = kLinkLoaded;
    HMODULE LibraryHandle = nullptr;  // null when loading failed, and after Unload
    VXID ControllerHandle = 0;        // written by VXX_CreateVXID; 0 until then
    // One entry point per slot of kControllerApiEntries; null where not bound.
    std::array<FARPROC, kControllerApiCount> ControllerApiTable{};

private:
    // The entry at slot called with the handle and args; -1 when it is not bound.
    template <class... Args>
    int Call(std::size_t slot, Args... args) const;
};
