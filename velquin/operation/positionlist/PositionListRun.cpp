// The worker's position list run: visits the rows of the Position List page's
// table in order, as often as the page asks, with the page's step gate before
// each move.
#include "velquin/operation/positionlist/PositionListRun.h"

#include <algorithm>
#include <array>
#include <string>

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/operation/positionlist/PositionListFile.h"
#include "velquin/operation/positionlist/PositionListPage.h"
#include "velquin/operation/positionlist/PositionListPageIds.h"
#include "velquin/operation/positionlist/RunRange.h"
#include "velquin/operation/shared/RunStepper.h"
#include "velquin/operation/shared/SharedField.h"
#include "velquin/settings/PageSettings.h"

namespace {

// Reads one cell by a sent message, so the worker waits until the page's thread has answered. The
// buffer starts empty and holds 127 characters and the end mark; longer text is cut.
std::string CellOf(HWND list, int row, int column) {
    char text[128] = "";
    LVITEM item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

// The mask limits the change to the selection; as the table allows one selected row, the row
// before loses its highlight.
void SelectRow(HWND list, int row) {
    LVITEM item{};
    item.stateMask = LVIS_SELECTED;
    item.state = LVIS_SELECTED;
    ::SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// One pass over the range; false when the gate ended the run.
bool ListPass(CControllerLink& link, RunStepper& step, HWND list, const RunRange& range) {
    // A reference, not a copy: Relative is read again for each move.
    const PositionListSettingsRecord& s = PositionListSettings;
    for (int row = range.first; row < range.end; ++row) {
        // The gate comes before the selection, so the highlight stays on the previous row while
        // the run waits.
        if (!step.WaitForStep()) return false;
        SelectRow(list, row);
        const int axes = ControllerState.AxisCount;
        // Column 0 is no axis: axis 0 comes from column 1, axis 3 from column 4. With two axes the
        // last two values stay 0.
        std::array<double, 4> values{};
        for (int axis = 0; axis < axes && axis < 4; ++axis) values[axis] = CellValue(CellOf(list, row, axis + 1));
        // A false result from Moved ends the whole run, not just this row. Rows are named from 1,
        // so index 0 gives "Row 1".
        if (!step.Moved(link.MoveEx(values[0], values[1], values[2], values[3], s.Relative, 1, axes),
                        "Row " + std::to_string(row + 1)))
            return false;
        step.SignalAndShow(true);
        step.PauseIfPauseMode();
    }
    return true;
}

}  // namespace

void RunPositionList(CFenloThread& worker, WPARAM, LPARAM) {
    CControllerLink* link = Link.load();
    const HWND page = PositionListPage.m_hWnd;
    if (worker.ExitRequest || !link || !page) return;
    const PositionListSettingsRecord& s = PositionListSettings;
    RunStepper step(worker, *link, {page, IDC_PL_START, IDC_PL_HALT, IDC_PL_CANCEL},
                    RunOptions::Of(PositionListSettings));
    const HWND list = ::GetDlgItem(page, IDC_PL_LIST);
    // Counted once: the range holds for every pass, so the table must keep its rows until the run
    // ends.
    const int rows = static_cast<int>(::SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
    if (const std::optional<RunRange> range = RangeOf(s, rows)) {
        link->DiscardReplies();
        // At least one pass: with 0 the countdown below would wrap to the largest unsigned value
        // instead of ending.
        unsigned passes = std::max(1u, s.Loops);
        while (ListPass(*link, step, list, *range)) {
            ::PostMessage(page, UM_LIST_PASS_DONE, 0, 0);
            // While Loop is set the countdown is not touched. With Loops 3 and Loop cleared during
            // the fifth pass, the fifth, sixth and seventh passes count down to 0 and the run ends
            // after seven.
            if (!ReadShared(s.Loop) && --passes == 0) break;
        }
    }
    // The end of the list run, after the passes' counts.
    if (!worker.ExitRequest && ::IsWindow(page)) {
        ::PostMessage(page, UM_END_RUN, 0, 0);
        link->DiscardReplies();
    }
    step.ReportFailedMove("Position List Error");
}
