#include "velquin/app/PageObjects.h"

#include "velquin/controller/FenloThread.h"
#include "velquin/page/TreeSlots.h"

namespace {

// Every row's slots lie in the tree and no slot shows two pages (nor a page two rows).
constexpr bool EachSlotShowsOnePageAtMost() {
    for (size_t row = 0; row < kPageTable.size(); ++row) {
        const SlotRun& run = kPageTable[row].slots;
        if (run.first < 0 || run.first > run.last || run.last >= kTreeSlotCount) return false;
        for (size_t before = 0; before < row; ++before) {
            const SlotRun& other = kPageTable[before].slots;
            if (run.first <= other.last && other.first <= run.last) return false;
        }
    }
    return true;
}
static_assert(EachSlotShowsOnePageAtMost(), "a tree slot is claimed by two rows of the page table");

// Every worker command has a routine and a code of the worker's range, and no code
// is registered twice.
constexpr bool EachWorkerCodeRunsOneRoutine() {
    for (size_t i = 0; i < kWorkerCommandTable.size(); ++i) {
        const WorkerCommand& command = kWorkerCommandTable[i];
        if (!command.run || command.code < kWorkerCodeFirst || command.code > kWorkerCodeLast) return false;
        for (size_t before = 0; before < i; ++before)
            if (kWorkerCommandTable[before].code == command.code) return false;
    }
    return true;
}
static_assert(EachWorkerCodeRunsOneRoutine(), "a worker command code is registered twice or has no routine");

// Constructs the pages in the table's order while this file's globals are
// initialised, before the program starts, and destroys them in reverse after it ends.
class PageLifetime {
public:
    PageLifetime() {
        for (const PageEntry& entry : kPageTable) entry.object->Construct();
    }
    ~PageLifetime() {
        for (auto entry = kPageTable.rbegin(); entry != kPageTable.rend(); ++entry) entry->object->Destroy();
    }
    PageLifetime(const PageLifetime&) = delete;
    PageLifetime& operator=(const PageLifetime&) = delete;
};

const PageLifetime pages;

}  // namespace

const std::array<CPage*, kPageCount>& AllPages() {
    static const std::array<CPage*, kPageCount> all = [] {
        std::array<CPage*, kPageCount> each{};
        for (int i = 0; i < kPageCount; ++i) each[i] = &kPageTable[i].object->Page();
        return each;
    }();
    return all;
}

SlotTarget TargetOfSlot(int slot) {
    for (const PageEntry& entry : kPageTable) {
        const SlotRun& run = entry.slots;
        if (slot < run.first || slot > run.last) continue;
        CPage* page = &entry.object->Page();
        if (!run.selection) return {page};
        return {page, &(ControllerState.*run.selection), run.firstValue + slot - run.first};
    }
    return {};
}
