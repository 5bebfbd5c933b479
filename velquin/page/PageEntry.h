#pragma once
// What the program's page table needs of a page, declared in the page's folder
// (<Page>Entry.h) so that adding a page touches its folder and one row of the table,
// and adding a worker command touches only the page's folder.

#include "velquin/controller/ControllerState.h"
#include "velquin/controller/WorkerCommand.h"
#include "velquin/page/PageObject.h"
#include "win32/Resources.h"

#include <atomic>
#include <span>

// The run of tree slots [first, last] that shows the page. Where the page shows one
// of several axes, ETS slots or keys, selecting a slot sets that selection to
// firstValue + (slot - first) first.
struct SlotRun {
    int first = 0;
    int last = 0;
    std::atomic<int> ControllerStateRecord::*selection = nullptr;  // SelectedAxis, SelectedEts or SelectedFKey
    int firstValue = 0;
};

struct PageEntry {
    PageObjectBase* object = nullptr;
    win32::DialogTemplate (*makeTemplate)() = nullptr;
    void (*registerResources)() = nullptr;  // the page's own bitmaps and dialogs; null for none
    SlotRun slots;
    // The commands the page gives the worker (a routine in the page's folder each);
    // none for most pages.
    std::span<const WorkerCommand> workerCommands{};
};
