#pragma once
// The controller's ETS bus: up to four stage memories (slots 0-3), each with a
// serial number, per-axis stage data, per-axis option data in three position
// modes, and flags that tell what the memory holds.
//
// Values are rows of a table (EtsTable.cpp), as the controller's parameters are.
// Every row answers "?kw s" with the four axes' values and "?kw x s" with one
// axis ("?kw x s m" for the rows kept per position mode, "?kw x s d" with d
// decimals for the rows that take them); "!kw x s [m] v..." sets one axis.
//
// Writes go into a working copy; "!etssave s mask" stores the masked parts in
// the memory, which a power cycle brings back. Saving, erasing and reading into
// the controller take time (BusyUntil).
//
// Correction tables ("?corr..."/"!corr...", no slot argument): the controller
// works on one copy, which "!etsread s" loads from slot s and "!etssave s m" with
// m holding 8 stores into it (the axes of m's bits 0x100 << axis, all without).
// "?corrcount x" answers the table's last index, 0 for no table.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fenlo/CommandLine.h"

namespace fenlo::sim {

enum class EtsGroup { Stage, Option };
enum class EtsKind { Int, Real, Bits };

struct EtsRowDef {
    std::string_view keyword;  // lower case, without '?'/'!'
    EtsGroup group;
    EtsKind kind;
    int count;  // values per axis; for Bits the number of characters
    double min;
    double max;
    std::string_view initial;  // the erased memory's value, as the controller answers it
    bool per_mode = false;     // one entry per position mode 0-2 (third argument)
    bool decimals = false;     // the third argument of a query is the number of decimals
};

std::span<const EtsRowDef> EtsTable();

// Save and erase masks.
namespace ets_mask {
constexpr int kSerial = 0x1;
constexpr int kStage = 0x2;
constexpr int kUser = 0x4;
constexpr int kOption = 0x10;  // with 0x100 << axis
constexpr int kOptionAxis = 0x100;
constexpr int kCorrection = 0x8;  // with 0x100 << axis
constexpr int kTrayvance = 0x20;
}  // namespace ets_mask

struct CorrectionTable {
    std::string name;
    std::string date;
    double scale = 0;
    double distance = 0;
    std::vector<int> values;  // indices 0..last

    bool operator==(const CorrectionTable&) const = default;
};

struct Corrections {
    std::string serial;
    std::array<CorrectionTable, 4> axes;

    bool operator==(const Corrections&) const = default;
};

// The controller's ETS error.
constexpr int kEtsError = 71;

class EtsBus {
public:
    EtsBus();

    // ---- Commands (the controller routes every row keyword and the ones below) --
    [[nodiscard]] bool Knows(std::string_view keyword) const;
    // Runs one command; reply gets the answer (none when it stays empty). Returns 0
    // or the controller's error code. The time is the controller's.
    int Execute(const CommandLine& cmd, std::int64_t now_us, std::string& reply);

    // ---- The controller's side ---------------------------------------------
    // While the bus saves, erases or copies, the controller answers no "?err".
    [[nodiscard]] bool Busy(std::int64_t now_us) const { return now_us < busy_until_us_; }
    // The four presence characters ("1010").
    [[nodiscard]] std::string Presence() const;
    // The stage data "!etsread s" copies: keyword of the controller's parameter,
    // axis, index of the value and the value, for the fields the axis's
    // assignment words mark.
    struct Copy {
        std::string_view keyword;
        int axis;
        int index;
        double value;
    };
    [[nodiscard]] std::vector<Copy> StageCopies(int slot) const;
    // A power cycle: the memories' stored content becomes the working copy.
    void Restart();

    // ---- Set-up and inspection for tests ---------------------------------------
    // A stage memory in the slot, erased, with its own firmware and hours.
    void Insert(int slot, int firmware = 2, double op_hours = 0.0);
    void Remove(int slot);
    // A row's value stored in the memory (and the working copy), given as a command
    // gives it; "configstagesn" stores the serial number.
    void Store(int slot, std::string_view keyword, int axis, std::string_view value, int mode = 0);
    // The working copy's value, as "?kw x s" answers it.
    [[nodiscard]] std::string Value(int slot, std::string_view keyword, int axis, int mode = 0) const;
    // Flags "etsfix", "etsparam", "etscorr", "etsopt", "etsparstruct" of an axis.
    void SetFlag(int slot, std::string_view flag, int axis, bool on);
    // The correction tables stored in a slot's memory (and its working copy).
    void StoreCorrections(int slot, const Corrections& corrections);
    [[nodiscard]] Corrections StoredCorrections(int slot) const;
    // The controller's copy that the "corr" commands work on.
    [[nodiscard]] const Corrections& CorrectionCopy() const { return corrections_; }
    // How long saving, erasing and copying take.
    void SetBusyTime(std::int64_t us) { busy_time_us_ = us; }

private:
    struct Entry {
        std::vector<double> numbers;
        std::string bits;
    };
    struct Content {
        std::string serial = "--------";
        // [row][axis * 3 + mode]
        std::vector<std::vector<Entry>> rows;
        std::array<std::array<int, 4>, 5> flags{};  // fix, param, corr, opt, parstruct
        Corrections corrections;
    };
    struct Slot {
        bool present = false;
        int firmware = 2;
        double op_hours = 0.0;
        Content work;
        Content stored;
    };

    [[nodiscard]] Content Erased() const;
    [[nodiscard]] int RowIndex(std::string_view keyword) const;  // -1: none
    [[nodiscard]] std::string Answer(const EtsRowDef& def, const Entry& entry, int decimals) const;
    int Query(const CommandLine& cmd, std::string& reply) const;
    int Set(const CommandLine& cmd);
    int Save(int slot, int mask, std::int64_t now_us);
    int Clear(const CommandLine& cmd, std::int64_t now_us);
    void ClearParts(Content& content, int axis, int mask) const;
    int Correction(const CommandLine& cmd, std::string& reply);  // EtsCorrection.cpp
    void SaveCorrections(Slot& slot, int mask);
    void Take(Content& to, const Content& from, int mask) const;
    // The slot named by a command's argument; -1 when it is no slot or holds no ETS.
    [[nodiscard]] int PresentSlot(const std::string& arg) const;

    std::array<Slot, 4> slots_;
    Corrections corrections_;
    std::int64_t busy_until_us_ = 0;
    std::int64_t busy_time_us_ = 600'000;
};

}  // namespace fenlo::sim
