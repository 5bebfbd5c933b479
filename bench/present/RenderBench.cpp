// A full frame of a dialog the size of a main window with a page of controls:
// target under 5 ms.

#include <benchmark/benchmark.h>

#include "present/Fonts.h"
#include "present/Renderer.h"
#include "win32/Windows.h"

namespace {

// Builds a dialog with a tree, eight rows of controls and a report list, and times drawing it.
// MakePage creates the window from a template, then finds the tree and the list by their ids to
// fill them, and the caller has to destroy the result. The benchmark installs the fonts before the
// page exists and removes them after it is gone, with only the drawing inside the timed loop.
HWND MakePage() {
    win32::DialogTemplate t;
    t.caption = "Velquin";
    t.cx = 400;
    t.cy = 260;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | WS_VISIBLE;
    t.items.push_back(
        win32::ChildItem("SysTreeView32", "", 1, TVS_HASLINES | TVS_HASBUTTONS | WS_BORDER, 5, 5, 100, 250));
    // Five controls in each of eight rows take ids 100 to 139, clear of the tree's 1 and the
    // list's 2 that GetDlgItem looks up.
    int id = 100;
    for (int row = 0; row < 8; ++row) {
        // The last row starts at 8 + 7 * 18 = 134 and its button ends at 148, above the list at
        // 160.
        const int y = 8 + row * 18;
        // Byte B5 is the micro sign in Windows-1252; the escape ends there because m is not a hex
        // digit.
        t.items.push_back(win32::ChildItem("Static", "Position \xB5m:", id++, SS_LEFT, 115, y + 2, 50, 10));
        t.items.push_back(win32::ChildItem("Edit", "1250.125", id++, WS_BORDER, 170, y, 60, 12));
        t.items.push_back(win32::ChildItem("Button", "Move", id++, BS_PUSHBUTTON, 235, y, 40, 14));
        t.items.push_back(win32::ChildItem("Button", "Enabled", id++, BS_AUTOCHECKBOX, 280, y + 2, 50, 10));
        t.items.push_back(win32::ChildItem("msctls_progress32", "", id++, 0, 335, y + 2, 60, 10));
    }
    t.items.push_back(win32::ChildItem("SysListView32", "", 2, LVS_REPORT | WS_BORDER, 115, 160, 280, 95));
    HWND dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, nullptr, 0);
    HWND tree = GetDlgItem(dlg, 1);
    for (const char* s : {"Connect", "Manual Move", "Scope", "Parameters", "Firmware"}) {
        TVINSERTSTRUCT ins{};
        // TVI_LAST keeps the order of the array, and the zeroed parent makes each item a root.
        ins.hInsertAfter = TVI_LAST;
        ins.item.mask = TVIF_TEXT;
        ins.item.pszText = const_cast<LPSTR>(s);
        TreeView_InsertItem(tree, &ins);
    }
    HWND list = GetDlgItem(dlg, 2);
    ListView_SetExtendedListViewStyle(list, LVS_EX_GRIDLINES);
    // The columns come before the rows so that the subitem texts have a place to show.
    for (int c = 0; c < 4; ++c) {
        LVCOLUMN col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.cx = 100;
        col.pszText = const_cast<LPSTR>("Column");
        ListView_InsertColumn(list, c, &col);
    }
    for (int r = 0; r < 8; ++r) {
        LVITEM it{};
        it.mask = LVIF_TEXT;
        it.iItem = r;
        it.pszText = const_cast<LPSTR>("Axis");
        ListView_InsertItem(list, &it);
        // Column 0 shows the item's own text, so the subitems start at 1.
        for (int c = 1; c < 4; ++c) ListView_SetItemText(list, r, c, const_cast<LPSTR>("12.5"));
    }
    return dlg;
}

void BM_RenderMainWindowWithPage(benchmark::State& state) {
    present::InstallRealFonts();
    HWND dlg = MakePage();
    for (auto _ : state) benchmark::DoNotOptimize(present::RenderWindow(dlg));
    DestroyWindow(dlg);
    present::UninstallRealFonts();
}
BENCHMARK(BM_RenderMainWindowWithPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
