#pragma once
// What the ETS operations share: the gate's pieces, the common start, the error
// log of the write operations and the "?err" poll that waits for the ETS.

#include <string>

#include "velquin/controller/ControllerTypes.h"

class CErrorProtocol;
struct EtsOptionData;

// The slots an operation covers: kAllEtsSlots is 0..3; a bad slot gives an empty range.
struct EtsRange {
    int first;
    int last;
    [[nodiscard]] bool Valid() const { return first <= last; }
};
EtsRange RangeOfSlot(int slot);

// Controller type bits that the ETS rules test: the Ostrel and the compact lines.
inline constexpr int kTypesOstrelOrCompact = kTypeOstrel | kTypeCompact;
inline constexpr double kEtsOptionFirmware = 1.464;
inline constexpr double kEtsOptionFirmwareOstrelOrCompact = 1.527;
inline constexpr double kAssignExtFirmware = 1.402;  // above: the extended assignment word

// Whether the controller keeps option data (firmware, and later for the compact types).
bool EtsOptionDataSupported();

// The error protocol of a write operation and its count.
struct EtsWriteLog {
    CErrorProtocol* list = nullptr;
    int errors = 0;

    // CheckControllerError with the label; a reported error counts one.
    void Check(const char* label);
    // A "!" command without reply (10 ms), then Check. False when the send failed
    // (nothing is checked then).
    bool Send(const std::string& command, const char* label);
};

// Common start steps 1 and 2: a busy worker is asked to abort; the link is flushed.
void StopWorkerAndFlush();
// Steps 4 and 5: the ETS mode and the present slots (EtsPresentMask). With a log the
// controller's errors are checked after each. False when either query failed.
bool QueryModeAndPresence(EtsWriteLog* log);
// Whether bit slot of EtsPresentMask is set.
bool SlotPresent(int slot);

// "?err\r" sent until it is answered, at most sends times; then the link is flushed.
// The reply, empty when none came.
std::string PollEtsError(int replyLength, int sends);
// A "?err" reply that confirms the ETS's work: not empty, and its number 0.
bool EtsConfirmed(const std::string& reply);

// Ends a write operation: the list is shown when errors were counted (caption
// "<EtsTexts entry>: n error[s]"), else destroyed; the busy window goes.
void FinishEtsWrite(EtsWriteLog& log, int titleEntry);

// The option data of one position mode (0..2).
struct EtsOptionMode {
    double& vel;
    double& accel;
    double& stopAccel;
    double& twi;
    int& ctrD;
};
EtsOptionMode OptionMode(EtsOptionData& option, int mode);
