// libFuzzer target: the ETS parameter set reader on any bytes.
// Input: a first byte (bit 0: the writer moves bit 15 to bit 16; bits 1-2: the
// slot), then the file's text. Checks: no crash; only the slot's records change
// and nothing changes without a section; every field read is written (stage data
// of all axes, Use flags, option data of the used axes X to Z, the user data
// choice); and the writer's output is a fixed point: what was read, written, read
// again into fresh records and written again gives the same text.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "velquin/setup/ets/EtsFile.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "ets file: %s\n", what);
        std::abort();
    }
}

struct Slots {
    EtsStageData stage[kEtsSlotCount][kAxisCount]{};
    EtsOptionData option[kEtsSlotCount][kAxisCount]{};
    int use[kEtsSlotCount][kAxisCount]{};
    int writeUserData = 0;

    EtsSlotRecords Of(int slot) { return {stage[slot], option[slot], use[slot], &writeUserData}; }
    bool operator==(const Slots&) const = default;
};

// Records a test can tell apart from what a file sets.
Slots Marked() {
    Slots s;
    for (int slot = 0; slot < kEtsSlotCount; ++slot)
        for (int axis = 0; axis < kAxisCount; ++axis) {
            s.stage[slot][axis].PitchDefault = 1000 + slot * 10 + axis;
            s.option[slot][axis].Vel0 = 2000 + slot * 10 + axis;
            s.use[slot][axis] = 7;
        }
    s.writeUserData = 9;
    return s;
}

bool SameWrittenFields(Slots& a, Slots& b, int slot) {
    if (a.writeUserData != b.writeUserData) return false;
    for (int axis = 0; axis < kAxisCount; ++axis)
        if (!(a.stage[slot][axis] == b.stage[slot][axis])) return false;
    for (int axis = 0; axis < 3; ++axis) {
        if (a.use[slot][axis] != b.use[slot][axis]) return false;
        if (a.use[slot][axis] && !(a.option[slot][axis] == b.option[slot][axis])) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool extended = data[0] & 1;
    const int slot = (data[0] >> 1) & 3;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    static Slots before;
    static Slots first;
    before = Marked();
    first = before;
    const int sections = ReadEtsText(text, first.Of(slot));
    if (sections == 0) Check(first == before, "a file without a section changed the records");
    for (int other = 0; other < kEtsSlotCount; ++other) {
        if (other == slot) continue;
        for (int axis = 0; axis < kAxisCount; ++axis)
            Check(first.stage[other][axis] == before.stage[other][axis] &&
                      first.option[other][axis] == before.option[other][axis] &&
                      first.use[other][axis] == before.use[other][axis],
                  "another slot changed");
    }

    const std::string written = EtsFileText(first.Of(slot), extended);
    static Slots again;
    again = Slots{};
    Check(ReadEtsText(written, again.Of(slot)) == 2, "a written file has not its two sections");
    // Reals go out with 12 decimals, so a value read with more comes back rounded:
    // the values are compared as the writer's texts (the fixed point below). That
    // every field is written shows in reading the file over the first read's records:
    // a field left out keeps its value there but not in the fresh records.
    static Slots over;
    over = first;
    ReadEtsText(written, over.Of(slot));
    Check(SameWrittenFields(over, again, slot), "a field read is not written");
    Check(EtsFileText(again.Of(slot), extended) == written, "the writer's output is no fixed point");
    return 0;
}
