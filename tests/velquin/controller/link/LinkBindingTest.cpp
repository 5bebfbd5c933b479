// Binding the controller library: every entry point into its slot, the status
// the Connect page reports, the handle, and wrappers that call only what is bound.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "LinkTestSupport.h"
#include "velquin/controller/ControllerLink.h"
#include "win32/Modules.h"

namespace {

using link_test::TemporaryFolder;
using link_test::TestLibraryFolder;
using link_test::WorkingDirectory;
using L = CControllerLink;

// A null pointer converts to each pointer type the wrappers take, so one constant serves int,
// double and text arguments alike.
constexpr std::nullptr_t kNo = nullptr;  // an out-value or buffer the test does not read
// It is the same number for each library and each create, so an equal handle alone cannot show
// that a new one was made; the tests compare the create count as well.
constexpr VXID kProbeHandle = 4242;      // what the test libraries' VXX_CreateVXID hands out

// The entry name is both the text compared with the library's record and the key SlotOf looks up,
// so it must be spelled exactly as in kControllerApiEntries.
struct Wrapper {
    const char* entry;
    std::function<int(CControllerLink&)> call;
};

// Every wrapper with the entry point it must reach.
const std::vector<Wrapper>& Wrappers() {
    // Built once on the first call and then shared by the tests. The arguments are only zeros and
    // nulls, because the tests check which entry was reached, the handle and the result, not the
    // values passed.
    static const std::vector<Wrapper> wrappers = {
        {"VXX_Disconnect", [](L& l) { return l.Disconnect(); }},
        {"VXX_SetJoystickOff", [](L& l) { return l.SetJoystickOff(); }},
        {"VXX_StopAxes", [](L& l) { return l.StopAxes(); }},
        {"VXX_SetAbortFlag", [](L& l) { return l.SetAbortFlag(); }},
        {"VXX_MoveRelShort", [](L& l) { return l.MoveRelShort(); }},
        {"VXX_SetDelay", [](L& l) { return l.SetDelay(0); }},
        {"VXX_SetAutoStatus", [](L& l) { return l.SetAutoStatus(0); }},
        {"VXX_SetControllerCall", [](L& l) { return l.SetControllerCall(0); }},
        {"VXX_SetControllerTWDelay", [](L& l) { return l.SetControllerTWDelay(0); }},
        {"VXX_SetControllerTimeout", [](L& l) { return l.SetControllerTimeout(0); }},
        {"VXX_SetEncoderActive", [](L& l) { return l.SetEncoderActive(0); }},
        {"VXX_SetTrigger", [](L& l) { return l.SetTrigger(0); }},
        {"VXX_SetJoystickWindow", [](L& l) { return l.SetJoystickWindow(0); }},
        {"VXX_SetCalibBackSpeed", [](L& l) { return l.SetCalibBackSpeed(0); }},
        {"VXX_SetRefSpeed", [](L& l) { return l.SetRefSpeed(0); }},
        {"VXX_SetTrigCount", [](L& l) { return l.SetTrigCount(0); }},
        {"VXX_JoyChangeAxis", [](L& l) { return l.JoyChangeAxis(0); }},
        {"VXX_SetShowProt", [](L& l) { return l.SetShowProt(0); }},
        {"VXX_CalibrateEx", [](L& l) { return l.CalibrateEx(0); }},
        {"VXX_RMeasureEx", [](L& l) { return l.RMeasureEx(0); }},
        {"VXX_FlushBuffer", [](L& l) { return l.FlushBuffer(0); }},
        {"VXX_GetEncoderMask", [](L& l) { return l.GetEncoderMask(kNo); }},
        {"VXX_GetError", [](L& l) { return l.GetError(kNo); }},
        {"VXX_GetSnapshotCount", [](L& l) { return l.GetSnapshotCount(kNo); }},
        {"VXX_GetSwitches", [](L& l) { return l.GetSwitches(kNo); }},
        {"VXX_GetCalibBackSpeed", [](L& l) { return l.GetCalibBackSpeed(kNo); }},
        {"VXX_GetRefSpeed", [](L& l) { return l.GetRefSpeed(kNo); }},
        {"VXX_GetPowerAmplifier", [](L& l) { return l.GetPowerAmplifier(kNo); }},
        {"VXX_GetDelay", [](L& l) { return l.GetDelay(kNo); }},
        {"VXX_GetJoystickWindow", [](L& l) { return l.GetJoystickWindow(kNo); }},
        {"VXX_GetEncoderPosition", [](L& l) { return l.GetEncoderPosition(kNo); }},
        {"VXX_GetEncoderActive", [](L& l) { return l.GetEncoderActive(kNo); }},
        {"VXX_GetControllerCall", [](L& l) { return l.GetControllerCall(kNo); }},
        {"VXX_GetControllerTWDelay", [](L& l) { return l.GetControllerTWDelay(kNo); }},
        {"VXX_GetControllerTimeout", [](L& l) { return l.GetControllerTimeout(kNo); }},
        {"VXX_GetTrigger", [](L& l) { return l.GetTrigger(kNo); }},
        {"VXX_GetTrigCount", [](L& l) { return l.GetTrigCount(kNo); }},
        {"VXX_GetJoyChangeAxis", [](L& l) { return l.GetJoyChangeAxis(kNo); }},
        {"VXX_SetPitch", [](L& l) { return l.SetPitch(0.0, 0.0, 0.0, 0.0); }},
        {"VXX_SetPos", [](L& l) { return l.SetPos(0.0, 0.0, 0.0, 0.0); }},
        {"VXX_SetVel", [](L& l) { return l.SetVel(0.0, 0.0, 0.0, 0.0); }},
        {"VXX_SetReduction", [](L& l) { return l.SetReduction(0.0, 0.0, 0.0, 0.0); }},
        {"VXX_SetMotorCurrent", [](L& l) { return l.SetMotorCurrent(0.0, 0.0, 0.0, 0.0); }},
        {"VXX_SetGear", [](L& l) { return l.SetGear(0.0, 0.0, 0.0, 0.0); }},
        {"VXX_SetTargetWindow", [](L& l) { return l.SetTargetWindow(0.0, 0.0, 0.0, 0.0); }},
        {"VXX_SetDistance", [](L& l) { return l.SetDistance(0.0, 0.0, 0.0, 0.0); }},
        {"VXX_SetCalibOffset", [](L& l) { return l.SetCalibOffset(0.0, 0.0, 0.0, 0.0); }},
        {"VXX_SetRMOffset", [](L& l) { return l.SetRMOffset(0.0, 0.0, 0.0, 0.0); }},
        {"VXX_SetDigJoySpeed", [](L& l) { return l.SetDigJoySpeed(0.0, 0.0, 0.0, 0.0); }},
        {"VXX_SetJoystickDir", [](L& l) { return l.SetJoystickDir(0, 0, 0, 0); }},
        {"VXX_SetController", [](L& l) { return l.SetController(0, 0, 0, 0); }},
        {"VXX_SetEncoderRefSignal", [](L& l) { return l.SetEncoderRefSignal(0, 0, 0, 0); }},
        {"VXX_SetAxisDirection", [](L& l) { return l.SetAxisDirection(0, 0, 0, 0); }},
        {"VXX_SetCalibrateDir", [](L& l) { return l.SetCalibrateDir(0, 0, 0, 0); }},
        {"VXX_SetCurrentDelay", [](L& l) { return l.SetCurrentDelay(0, 0, 0, 0); }},
        {"VXX_SetDimensions", [](L& l) { return l.SetDimensions(0, 0, 0, 0); }},
        {"VXX_GetPos", [](L& l) { return l.GetPos(kNo, kNo, kNo, kNo); }},
        {"VXX_GetPitch", [](L& l) { return l.GetPitch(kNo, kNo, kNo, kNo); }},
        {"VXX_GetGear", [](L& l) { return l.GetGear(kNo, kNo, kNo, kNo); }},
        {"VXX_GetVel", [](L& l) { return l.GetVel(kNo, kNo, kNo, kNo); }},
        {"VXX_GetMotorCurrent", [](L& l) { return l.GetMotorCurrent(kNo, kNo, kNo, kNo); }},
        {"VXX_GetReduction", [](L& l) { return l.GetReduction(kNo, kNo, kNo, kNo); }},
        {"VXX_GetCalibOffset", [](L& l) { return l.GetCalibOffset(kNo, kNo, kNo, kNo); }},
        {"VXX_GetRMOffset", [](L& l) { return l.GetRMOffset(kNo, kNo, kNo, kNo); }},
        {"VXX_GetTargetWindow", [](L& l) { return l.GetTargetWindow(kNo, kNo, kNo, kNo); }},
        {"VXX_GetEncoderPeriod", [](L& l) { return l.GetEncoderPeriod(kNo, kNo, kNo, kNo); }},
        {"VXX_GetControllerSteps", [](L& l) { return l.GetControllerSteps(kNo, kNo, kNo, kNo); }},
        {"VXX_GetCurrentDelay", [](L& l) { return l.GetCurrentDelay(kNo, kNo, kNo, kNo); }},
        {"VXX_GetAxisDirection", [](L& l) { return l.GetAxisDirection(kNo, kNo, kNo, kNo); }},
        {"VXX_GetCalibrateDir", [](L& l) { return l.GetCalibrateDir(kNo, kNo, kNo, kNo); }},
        {"VXX_GetJoystickDir", [](L& l) { return l.GetJoystickDir(kNo, kNo, kNo, kNo); }},
        {"VXX_GetEncoderRefSignal", [](L& l) { return l.GetEncoderRefSignal(kNo, kNo, kNo, kNo); }},
        {"VXX_GetController", [](L& l) { return l.GetController(kNo, kNo, kNo, kNo); }},
        {"VXX_GetJoystick", [](L& l) { return l.GetJoystick(kNo, kNo, kNo, kNo); }},
        {"VXX_ConnectSimple", [](L& l) { return l.ConnectSimple(0, kNo, 0, 0); }},
        {"VXX_GetDLLVersionString", [](L& l) { return l.GetDLLVersionString(kNo, 0); }},
        {"VXX_GetStatus", [](L& l) { return l.GetStatus(kNo, 0); }},
        {"VXX_GetStatusLimit", [](L& l) { return l.GetStatusLimit(kNo, 0); }},
        {"VXX_SendString", [](L& l) { return l.Exchange("", kNoReply, std::chrono::milliseconds(0)).result; }},
        {"VXX_MoveRel", [](L& l) { return l.MoveRel(0.0, 0.0, 0.0, 0.0, 0); }},
        {"VXX_MoveEx", [](L& l) { return l.MoveEx(0.0, 0.0, 0.0, 0.0, 0, 0, 0); }},
        {"VXX_MoveRelSingleAxis", [](L& l) { return l.MoveRelSingleAxis(0, 0.0, 0); }},
        {"VXX_MoveAbsSingleAxis", [](L& l) { return l.MoveAbsSingleAxis(0, 0.0, 0); }},
        {"VXX_SetVelSingleAxis", [](L& l) { return l.SetVelSingleAxis(0, 0.0); }},
        {"VXX_SetAccelSingleAxis", [](L& l) { return l.SetAccelSingleAxis(0, 0.0); }},
        {"VXX_GetPosSingleAxis", [](L& l) { return l.GetPosSingleAxis(0, kNo); }},
        {"VXX_GetHVNJoyspeed", [](L& l) { return l.GetHVNJoyspeed(0, kNo); }},
        {"VXX_SetLimitControl", [](L& l) { return l.SetLimitControl(0, 0); }},
        {"VXX_GetLimitControl", [](L& l) { return l.GetLimitControl(0, kNo); }},
        {"VXX_SetLimit", [](L& l) { return l.SetLimit(0, 0.0, 0.0); }},
        {"VXX_GetLimit", [](L& l) { return l.GetLimit(0, kNo, kNo); }},
        {"VXX_GetPosEx", [](L& l) { return l.GetPosEx(kNo, kNo, kNo, kNo, 0); }},
        {"VXX_GetSnapshotPosArray", [](L& l) { return l.GetSnapshotPosArray(0, kNo, kNo, kNo, kNo); }},
        {"VXX_GetAnalogInput", [](L& l) { return l.GetAnalogInput(0, kNo); }},
        {"VXX_SetJoystickOn", [](L& l) { return l.SetJoystickOn(0, 0); }},
        {"VXX_GetTriggerPar", [](L& l) { return l.GetTriggerPar(kNo, kNo, kNo, kNo); }},
    };
    return wrappers;
}

// A test library's own record of the calls it got. Holding a reference keeps the
// library loaded, so the record can be read after the link unloaded it.
class Probe {
public:
    // Loads by bare name, so the WorkingDirectory that selects the variant must already be in
    // place. Made before the link, it also outlives the link at the end of the test.
    Probe() : module_(LoadLibrary(kControllerLibraryName)) {}
    // Gives back the one reference taken in the constructor; after this the library may be
    // unloaded and its record lost.
    ~Probe() { FreeLibrary(module_); }
    // A copy would release the same single reference a second time.
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    // Copies the library's text into a string, so a later call into the library cannot change a
    // name already read.
    std::string LastName() const { return Get<const char*>("Probe_LastName")(); }
    VXID LastHandle() const { return Get<VXID>("Probe_LastHandle")(); }
    int Creates() const { return Get<int>("Probe_Creates")(); }
    int Frees() const { return Get<int>("Probe_Frees")(); }
    VXID FreedHandle() const { return Get<VXID>("Probe_FreedHandle")(); }

private:
    // Returns a pointer to a function without arguments that returns T. T cannot be deduced, so
    // each caller names it, and the second pair of parentheses at the call runs the function
    // found.
    template <class T>
    T (*Get(const char* name) const)
    () {
        // The cast checks nothing: T has to match what the exported function really returns.
        return reinterpret_cast<T (*)()>(GetProcAddress(module_, name));
    }
    HMODULE module_;
};

// Counts the filled slots of the link's table. A test compares this with kControllerApiCount less
// the entries its library variant leaves out.
int BoundEntries(const CControllerLink& link) {
    int bound = 0;
    // The comparison adds 1 for a bound slot and 0 for a null one.
    for (FARPROC entry : link.ControllerApiTable) bound += entry != nullptr;
    return bound;
}

// Turns an entry name into its table position, from which the tests work out the result a test
// library must return.
std::size_t SlotOf(const std::string& name) {
    for (std::size_t slot = 0; slot < kControllerApiCount; ++slot)
        if (name == kControllerApiEntries[slot].name) return slot;
    // One past the last slot stands for an unknown name, so a misspelled entry gives an expected
    // result that belongs to no slot.
    return kControllerApiCount;
}

TEST(ControllerLinkBinding, EveryWrapperReachesItsOwnEntryWithTheHandle) {
    // The order of these locals matters: the folder selects the variant, the probe loads it, and
    // the link then binds that same loaded library, so the probe reads the record of the link's
    // own calls.
    WorkingDirectory folder(TestLibraryFolder("complete"));
    Probe probe;
    // Taken before the link exists, because the library's count may already include creates from
    // earlier tests; only the difference is checked.
    const int creates = probe.Creates();
    CControllerLink link;
    ASSERT_EQ(kLinkLoaded, link.Status);
    EXPECT_EQ(static_cast<int>(kControllerApiCount), BoundEntries(link));
    EXPECT_EQ(creates + 1, probe.Creates());
    EXPECT_EQ(kProbeHandle, link.ControllerHandle);
    // The loop below checks just what the table holds, so without this count a wrapper dropped
    // from the table would go unnoticed.
    EXPECT_EQ(96u, Wrappers().size());
    for (const Wrapper& wrapper : Wrappers()) {
        SCOPED_TRACE(wrapper.entry);
        // Each test entry returns 1000 plus its slot, so the one in slot 5 gives 1005. A wrapper
        // bound to a neighbour's slot, or one that alters the result, fails here.
        EXPECT_EQ(1000 + static_cast<int>(SlotOf(wrapper.entry)), wrapper.call(link));
        // Read after the call above, which must be the last one the library recorded.
        EXPECT_EQ(wrapper.entry, probe.LastName());
        EXPECT_EQ(kProbeHandle, probe.LastHandle());
    }
}

TEST(ControllerLinkBinding, TheTwoOptionalEntriesMayBeMissing) {
    WorkingDirectory folder(TestLibraryFolder("no-optional"));
    Probe probe;
    const int creates = probe.Creates();
    CControllerLink link;
    EXPECT_EQ(kLinkLoaded, link.Status);
    EXPECT_EQ(creates + 1, probe.Creates());
    EXPECT_EQ(kProbeHandle, link.ControllerHandle);
    EXPECT_EQ(static_cast<int>(kControllerApiCount) - 2, BoundEntries(link));
    // Filled beforehand to show that a wrapper without its entry returns before it writes to the
    // caller's buffer.
    char version[128] = "untouched";
    EXPECT_EQ(kEntryNotBound, link.GetDLLVersionString(version, sizeof version));
    EXPECT_STREQ("untouched", version);
}

// Only VXX_SetPitch is absent here. One missing required entry decides the status, yet the link
// keeps the library and the entries it did find.
TEST(ControllerLinkBinding, AMissingRequiredEntryMakesTheLibraryInvalidWithoutAHandle) {
    WorkingDirectory folder(TestLibraryFolder("no-setpitch"));
    Probe probe;
    const int creates = probe.Creates();
    CControllerLink link;
    EXPECT_EQ(kLinkLibraryInvalid, link.Status);
    EXPECT_EQ(creates, probe.Creates()) << "VXX_CreateVXID exists but must not be called";
    EXPECT_EQ(0u, link.ControllerHandle);
    // Binding went on past the miss: everything else is bound and callable.
    EXPECT_EQ(static_cast<int>(kControllerApiCount) - 1, BoundEntries(link));
    EXPECT_EQ(kEntryNotBound, link.SetPitch(1, 2, 3, 4));
    // The wrappers look at their own slot and not at Status, so this call still goes through.
    EXPECT_EQ(1000 + static_cast<int>(SlotOf("VXX_GetPos")), link.GetPos(kNo, kNo, kNo, kNo));
    EXPECT_EQ("VXX_GetPos", probe.LastName());
    // With no handle created, the link passes on its zero handle.
    EXPECT_EQ(0u, probe.LastHandle());
}

TEST(ControllerLinkBinding, WithoutALoadableLibraryEveryWrapperFailsAndUnloadDoesNothing) {
    // An empty folder would not do: the search would go on to the program's folder and find the
    // built library there. The temporary stream closes at the end of its statement, so the text is
    // on disk before the link loads.
    TemporaryFolder empty;
    // Found first, in the working directory, but not a library.
    std::ofstream(empty.Path() / kControllerLibraryName) << "not a library";
    // Declared after the temporary folder, so the old working directory is restored before that
    // folder object is destroyed.
    WorkingDirectory folder(empty.Path());
    CControllerLink link;
    EXPECT_EQ(kLinkLibraryMissing, link.Status);
    EXPECT_EQ(nullptr, link.LibraryHandle);
    EXPECT_EQ(0u, link.ControllerHandle);
    EXPECT_EQ(0, BoundEntries(link));
    // With no slot bound, the whole table has to come back with kEntryNotBound, nulls and all.
    for (const Wrapper& wrapper : Wrappers()) EXPECT_EQ(kEntryNotBound, wrapper.call(link)) << wrapper.entry;
    link.Unload();
    EXPECT_EQ(nullptr, link.LibraryHandle);
}

TEST(ControllerLinkBinding, UnloadFreesTheHandleOnceAndLeavesNothingCallable) {
    WorkingDirectory folder(TestLibraryFolder("complete"));
    Probe probe;
    // Read before the unload, since the count may include handles freed earlier.
    const int frees = probe.Frees();
    CControllerLink link;
    link.Unload();
    EXPECT_EQ(frees + 1, probe.Frees());
    EXPECT_EQ(kProbeHandle, probe.FreedHandle());
    // The probe still keeps the library loaded, so a slot left filled would reach it and return
    // 1000 plus its slot instead of this error.
    EXPECT_EQ(kEntryNotBound, link.Disconnect());
    // A second unload must find no handle left to free, so the count stays at one above the start.
    link.Unload();
    EXPECT_EQ(frees + 1, probe.Frees());
}

}  // namespace
