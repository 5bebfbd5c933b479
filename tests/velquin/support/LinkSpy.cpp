/*
 * Swaps chosen entries of a link's function table for spies that write each call down as text and
 * then, as a rule, hand it to the library function the entry held before. InstallLinkSpy must run
 * first, since it fills the saved originals the spies call through. The program's calls then
 * append to one shared list, which tests read back as copies and clear. Two optional overrides let
 * a test decide what GetPos and GetError answer, and such calls are still recorded.
 */
#include "velquin/support/LinkSpy.h"

#include "velquin/controller/ControllerLink.h"

#include <cstdio>
#include <mutex>

namespace operation_test {
namespace {

// Guards everything below: the worker thread calls the link too.
std::mutex g_mutex;
std::vector<std::string> g_calls;
// Empty means the library answers. A held 0 is an override too, because the spies test for
// presence and not for the value.
std::optional<int> g_getPosResult;
std::optional<int> g_errorCode;

using MoveEx = int (*)(VXID, double, double, double, double, int, int, int);
using SingleAxis = int (*)(VXID, int, double, int);
using FourDoubles = int (*)(VXID, double, double, double, double);
using FourOuts = int (*)(VXID, double*, double*, double*, double*);
using NoArguments = int (*)(VXID);
using IntOut = int (*)(VXID, int*);
using IntIn = int (*)(VXID, int);
using AxisDouble = int (*)(VXID, int, double);

// The table stores untyped FARPROCs, so each member's type must match the entry's real signature;
// the cast back is not checked by the compiler.
struct Originals {
    MoveEx moveEx;
    SingleAxis moveAbs;
    SingleAxis moveRel;
    FourDoubles setPos;
    FourDoubles setVel;
    FourOuts getPos;
    NoArguments setAbortFlag;
    NoArguments stopAxes;
    IntOut getError;
    IntIn calibrateEx;
    IntIn rMeasureEx;
    AxisDouble setVelSingleAxis;
    AxisDouble setAccelSingleAxis;
};
Originals g_original{};

// Text beyond 159 characters is cut off by snprintf. %g prints up to six significant digits
// without trailing zeros, so 2.0 is recorded as "2" and 1234567.0 as "1.23457e+06"; expected texts
// must be written that way.
void Record(const char* format, auto... values) {
    char text[160];
    if constexpr (sizeof...(values) == 0)
        std::snprintf(text, sizeof text, "%s", format);
    else
        std::snprintf(text, sizeof text, format, values...);
    // Taken only for the append and released on return, which lets the GetPos and GetError spies
    // lock the same non-recursive mutex afterwards.
    std::lock_guard lock(g_mutex);
    g_calls.emplace_back(text);
}

int SpyMoveEx(VXID h, double x, double y, double z, double a, int relative, int wait, int count) {
    // Recorded before the library is called, so a call shows up even while it is still running or
    // when it fails.
    Record("MoveEx(%g %g %g %g rel %d wait %d count %d)", x, y, z, a, relative, wait, count);
    return g_original.moveEx(h, x, y, z, a, relative, wait, count);
}

int SpyMoveAbs(VXID h, int axis, double value, int wait) {
    Record("MoveAbsSingleAxis(%d %g wait %d)", axis, value, wait);
    return g_original.moveAbs(h, axis, value, wait);
}

int SpyMoveRel(VXID h, int axis, double value, int wait) {
    Record("MoveRelSingleAxis(%d %g wait %d)", axis, value, wait);
    return g_original.moveRel(h, axis, value, wait);
}

int SpySetPos(VXID h, double x, double y, double z, double a) {
    Record("SetPos(%g %g %g %g)", x, y, z, a);
    return g_original.setPos(h, x, y, z, a);
}

int SpySetVel(VXID h, double x, double y, double z, double a) {
    Record("SetVel(%g %g %g %g)", x, y, z, a);
    return g_original.setVel(h, x, y, z, a);
}

int SpyGetPos(VXID h, double* x, double* y, double* z, double* a) {
    Record("GetPos()");
    std::optional<int> fail;
    {
        // The override is copied out under the lock and the library called after it is released,
        // so a slow call does not hold up recording on another thread.
        std::lock_guard lock(g_mutex);
        fail = g_getPosResult;
    }
    // With an override the four outputs stay untouched, and the caller keeps whatever they held.
    return fail ? *fail : g_original.getPos(h, x, y, z, a);
}

int SpySetAbortFlag(VXID h) {
    Record("SetAbortFlag()");
    return g_original.setAbortFlag(h);
}

int SpyStopAxes(VXID h) {
    Record("StopAxes()");
    return g_original.stopAxes(h);
}

int SpyGetError(VXID h, int* error) {
    Record("GetError()");
    std::optional<int> code;
    {
        std::lock_guard lock(g_mutex);
        code = g_errorCode;
    }
    if (!code) return g_original.getError(h, error);
    *error = *code;
    return 0;
}

int SpyCalibrateEx(VXID h, int mask) {
    Record("CalibrateEx(%d)", mask);
    return g_original.calibrateEx(h, mask);
}

int SpyRMeasureEx(VXID h, int mask) {
    Record("RMeasureEx(%d)", mask);
    return g_original.rMeasureEx(h, mask);
}

int SpySetVelSingleAxis(VXID h, int axis, double value) {
    Record("SetVelSingleAxis(%d %g)", axis, value);
    return g_original.setVelSingleAxis(h, axis, value);
}

int SpySetAccelSingleAxis(VXID h, int axis, double value) {
    Record("SetAccelSingleAxis(%d %g)", axis, value);
    return g_original.setAccelSingleAxis(h, axis, value);
}

// A link already spied keeps its original: the spy must never call itself.
template <class Function>
void Replace(CControllerLink& link, std::size_t slot, Function& original, Function spy) {
    if (link.ControllerApiTable[slot] == reinterpret_cast<FARPROC>(spy)) return;
    // The original is saved before the slot is overwritten; the other way round its address would
    // be lost.
    original = reinterpret_cast<Function>(link.ControllerApiTable[slot]);
    link.ControllerApiTable[slot] = reinterpret_cast<FARPROC>(spy);
}

}  // namespace

void InstallLinkSpy(CControllerLink& link) {
    // The saved member and the spy must deduce the same Function type, so pairing a spy with a
    // member of another signature does not compile.
    Replace(link, ControllerApiSlot("VXX_MoveEx"), g_original.moveEx, &SpyMoveEx);
    Replace(link, ControllerApiSlot("VXX_MoveAbsSingleAxis"), g_original.moveAbs, &SpyMoveAbs);
    Replace(link, ControllerApiSlot("VXX_MoveRelSingleAxis"), g_original.moveRel, &SpyMoveRel);
    Replace(link, ControllerApiSlot("VXX_SetPos"), g_original.setPos, &SpySetPos);
    Replace(link, ControllerApiSlot("VXX_SetVel"), g_original.setVel, &SpySetVel);
    Replace(link, ControllerApiSlot("VXX_GetPos"), g_original.getPos, &SpyGetPos);
    Replace(link, ControllerApiSlot("VXX_SetAbortFlag"), g_original.setAbortFlag, &SpySetAbortFlag);
    Replace(link, ControllerApiSlot("VXX_StopAxes"), g_original.stopAxes, &SpyStopAxes);
    Replace(link, ControllerApiSlot("VXX_GetError"), g_original.getError, &SpyGetError);
    Replace(link, ControllerApiSlot("VXX_CalibrateEx"), g_original.calibrateEx, &SpyCalibrateEx);
    Replace(link, ControllerApiSlot("VXX_RMeasureEx"), g_original.rMeasureEx, &SpyRMeasureEx);
    Replace(link, ControllerApiSlot("VXX_SetVelSingleAxis"), g_original.setVelSingleAxis, &SpySetVelSingleAxis);
    Replace(link, ControllerApiSlot("VXX_SetAccelSingleAxis"), g_original.setAccelSingleAxis, &SpySetAccelSingleAxis);
    ClearSpiedCalls();
    FailGetPos(std::nullopt);
    ForceGetError(std::nullopt);
}

std::vector<std::string> SpiedCalls() {
    std::lock_guard lock(g_mutex);
    return g_calls;
}

// Matches by prefix: "SetVel" also finds "SetVelSingleAxis(0 5)", while "SetVel(" does not. An
// empty name returns every call.
std::vector<std::string> SpiedCalls(const std::string& name) {
    std::vector<std::string> matching;
    // The other overload locks and copies, so this one must not hold the mutex itself.
    for (const std::string& call : SpiedCalls())
        if (call.starts_with(name)) matching.push_back(call);
    return matching;
}

void ClearSpiedCalls() {
    std::lock_guard lock(g_mutex);
    g_calls.clear();
}

void FailGetPos(std::optional<int> result) {
    std::lock_guard lock(g_mutex);
    g_getPosResult = result;
}

void ForceGetError(std::optional<int> code) {
    std::lock_guard lock(g_mutex);
    g_errorCode = code;
}

}  // namespace operation_test
