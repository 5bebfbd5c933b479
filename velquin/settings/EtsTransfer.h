#pragma once
// The ETS transfer: stage data, option data and serial numbers between the
// controller's ETS memories (slots 0..3) and the ETS records; the controller's
// settings written into an ETS as user data; erasing, saving and the bus scan.
// UI thread; each exchange blocks it for its time-out. CSyncPage offers every
// operation as its method of the same name.
//
// A slot argument is 0..3, or kAllEtsSlots where an operation says so. The
// operations act only when EtsGateOpen(); what they return with the gate closed
// is given at each.

#include <string>

class CErrorProtocol;

inline constexpr int kAllEtsSlots = -1;

// ETS save masks ("!etssave"): stage data, user data, option data (with the axis bit).
inline constexpr int kEtsSaveStage = 0x2;
inline constexpr int kEtsSaveUser = 0x4;
inline constexpr int kEtsOptionData = 0x10;
inline constexpr int kEtsOptionAxis = 0x100;  // << axis (X, Y, Z)

// Below this firmware the compact controllers keep the ETS joystick velocity in motor units.
inline constexpr double kJoyVelConversionFirmware = 1.56995;

// The controller type and firmware allow ETS data.
bool EtsGateOpen();

// --- Reading ---------------------------------------------------------------------------
// Resets the slots of the range to defaults, then reads serial number, flags, option
// and stage data of each present one. 1 when everything was read or the gate is
// closed; 0 on any failed read (the rest is still read), a bad slot or no ETS.
int ReadEtsData(int slot);
// The option data of one axis (0..3) of a slot. 1 when read or nothing to read.
int ReadEtsOptionData(int slot, int axis);
// "!etsread": the controller takes the slot's stage data; 1 when it answered in time.
int TransferEtsToController(int slot);

// --- Writing ---------------------------------------------------------------------------
// Serial number, option data and stage data of each present slot, then saved. Errors
// the controller reports are listed and counted (caption "Program ETS: n errors").
// 1 when everything was sent, accepted and saved; 0 otherwise and with the gate closed.
int WriteEtsData(int slot);
// The option data of one axis whose Use flag is set; each reported error adds one to
// errors. 1 when sent or nothing to send; 0 when a send failed or an argument is bad.
int WriteEtsOptionData(CErrorProtocol* list, int& errors, int slot, int axis);
// Every controller setting (SendAllSettings), then saved as user data in each present
// slot. 1 without error; 0 otherwise and with the gate closed.
int WriteEtsUserData(int slot);
// Has the ETS store what was written (a mask above); 1 when the controller confirmed.
int SaveEtsData(int slot, int mask);
// Erases a whole slot (negative mask) or the masked data of the axis (its letter).
// 1 on success or with the gate closed.
int ClearEtsData(int slot, char axisLetter, int mask);

// --- The bus ---------------------------------------------------------------------------
// Scans the bus; then with readEts the ETS data of every slot, with readSettings every
// axis' settings; the page tree is rebuilt for the slots found. 1 when the bus answered
// and the reads succeeded.
int ScanEtsBus(int readEts, int readSettings);

// --- Helpers -------------------------------------------------------------------------------
// Hides the main window's busy window; destroys the list (when given).
void HideBusyWindow(CErrorProtocol* list);
// A query answered by exactly count (1..4) numbers; values cleared first. 1 on success.
[[nodiscard]] int QueryIntegers(int count, const std::string& command, int values[4]);
[[nodiscard]] int QueryReals(int count, const std::string& command, double values[4]);
// A query answered by one word of at least 16 '0'/'1' characters: character i is
// bit i of value. 1 on success; value 0 on failure.
[[nodiscard]] int QueryBitField(const std::string& command, int& value);
