#pragma once
// What the program knows about the connected controller (type, firmware, axes,
// features) and what the user interface is doing (connected, busy, polling, the
// axis, ETS slot or function key a page shows).
//
// One global record without methods, read and written directly by the UI thread
// and the worker thread. Every field is atomic so that either thread reads or
// writes a field whole without a lock. Atomics do not make a sequence of fields
// consistent: who may talk to the controller is settled by `Busy` and the
// worker's idle report.
//
// Contents
//   ControllerStateRecord   the record (type); `ControllerState` its one instance
//   kDefaultUnitDecimals     display decimals by unit code, copied at start-up
//   Link, WorkerThread, BusyWindow, StatusField   the shared objects

#include <atomic>

class CControllerLink;
class CFenloThread;
class CDialog;
class CWnd;

constexpr int kAxisCount = 4;       // X, Y, Z, A
constexpr int kUnitCodeCount = 10;  // display unit codes 0 to 9

// Decimals shown for each display unit code: µsteps, µm, mm, deg, rev, cm, m, inch,
// mil, mm.
constexpr int kDefaultUnitDecimals[kUnitCodeCount] = {0, 1, 4, 2, 3, 5, 7, 5, 4, 4};

// LastAxisState / LastLimitState value that makes the next status poll report.
constexpr int kForceStateReport = 0xFFFF;

struct ControllerStateRecord {
    // --- User interface -----------------------------------------------------
    std::atomic<CDialog*> CurrentPage{nullptr};  // page now shown; null: no key goes to a page
    std::atomic<int> Connected{0};               // 1 while a controller link is open
    std::atomic<int> Busy{0};                    // 1 while either thread runs a command sequence
    std::atomic<int> PollingMode{0};             // 0 none, 1 Manual Move, 2 Info page
    std::atomic<int> SelectedAxis{0};            // 0..3, axis of the Axes and Limit switches pages
    std::atomic<int> SelectedEts{0};             // 0..3, ETS slot of the ETS pages
    std::atomic<int> SelectedFKey{2};            // 2..12, key of the PC Function Keys page
    std::atomic<int> FirmwarePageUnlocked{0};    // Alt+U put Firmware Update into the tree
    std::atomic<int> ScopePageUnlocked{0};       // Alt+O put Scope into the tree
    std::atomic<int> PollPhase{0};               // poll timer counter; low two bits = phase

    // --- The connected controller -------------------------------------------
    std::atomic<int> ControllerType{0};  // 0 unknown, 1 short-identification only, else type flags
    std::atomic<double> FirmwareVersion{9.99};
    std::atomic<int> AxisCount{4};
    std::atomic<int> EncoderKind{2};    // low four bits of "?det": 0 none, 1 1Vpp, 2 MR, 4 RS422 TTL, 8 per axis
    std::atomic<int> EncoderConfig{0};  // "?configencoder"
    std::atomic<int> EncoderType{0};    // 0/1, bit 3 of the axis-count reply
    std::atomic<int> EncType1[kAxisCount]{-1, -1, -1, -1};  // "?enctype 1" per axis
    std::atomic<int> TriggerFeature{0};                     // non-zero: trigger output present
    std::atomic<int> SnapshotFeature{0};                    // non-zero: snapshot input present
    std::atomic<int> Io1Card{0};                            // 0/1, I/O1 extension card present
    std::atomic<int> MultiIoCard{0};                        // 0/1, multi-I/O card present
    std::atomic<int> EtsPresentMask{15};                    // bit n: ETS slot n holds an ETS; SetDefaults clears it
    std::atomic<int> TriggerCounter{0};                     // trigger event counter
    std::atomic<int> ConfigZOnly{0};                        // 0/1, Z-only configuration
    std::atomic<int> OrvisWasActive{0};                     // 0/1, switched from the Orvis command set at connect
    std::atomic<int> BootLoaderMode{0};                     // 0/1, the link is (to be) opened to the boot loader

    // --- Last state reported by the status poll -----------------------------
    std::atomic<int> LastAxisState{0};  // kForceStateReport forces the next report
    std::atomic<int> LastLimitState{0};
    std::atomic<double> Positions[kAxisCount]{};  // X, Y, Z, A as the position poll last read them

    // --- Stored settings kept here (setup INI file) -------------------------
    std::atomic<int> MoveDelay{0};
    std::atomic<int> MovePause{0};
    std::atomic<int> uSteps{819200};

    // Decimals shown per display unit code; settings reading may change 1, 2 and 9.
    std::atomic<int> UnitDecimals[kUnitCodeCount]{
        kDefaultUnitDecimals[0], kDefaultUnitDecimals[1], kDefaultUnitDecimals[2], kDefaultUnitDecimals[3],
        kDefaultUnitDecimals[4], kDefaultUnitDecimals[5], kDefaultUnitDecimals[6], kDefaultUnitDecimals[7],
        kDefaultUnitDecimals[8], kDefaultUnitDecimals[9]};
};

// Both threads rely on these being plain loads and stores, never a hidden lock.
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<double>::is_always_lock_free);

extern ControllerStateRecord ControllerState;

// The shared objects. The main dialog sets them during its initialisation, before
// the worker starts; they are atomic because the worker reads them while the UI
// thread clears them at shut-down (BusyWindow in OnCancel, Link in OnDestroy).
// A reader loads the pointer once and uses that copy.
extern std::atomic<CControllerLink*> Link;       // the one controller link; null after OnDestroy
extern std::atomic<CFenloThread*> WorkerThread;  // the worker thread object
extern std::atomic<CDialog*> BusyWindow;         // modeless busy window; null if absent or closed
extern std::atomic<CWnd*> StatusField;           // the main dialog's status control 1061
