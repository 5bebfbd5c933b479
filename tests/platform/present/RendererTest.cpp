// The renderer on a dialog with one control of each kind: pixels where the state
// shows (check marks, pressed buttons, grey text, grid lines, selection, progress),
// colours the parent chooses, and what a window painted itself.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "present/Fonts.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "win32/Inspect.h"
#include "win32/Shell.h"
#include "win32/Canvas.h"
#include "win32/TestDriver.h"
#include "win32/Windows.h"
#include "TestImages.h"

// Named, so that its short control ids stay apart from other files' in a unity batch.
namespace renderer_test {
namespace {

// Renders a single dialog into a canvas and compares pixels with system colours or with colours
// chosen here. The fixture builds the dialog from a template, fills its controls and pumps
// messages; a test then reads the render, often changes a control's state, and renders again.
// Places to look at come from the live window rectangles, shifted into canvas coordinates, so they
// follow the layout. These ids tie the template, the dialog procedure and the tests together.
enum Id {
    kChecked = 100,
    kUnchecked,
    kRadio,
    kPushLike,
    kOk,
    kDisabledButton,
    kGroup,
    kLabel,
    kEdit,
    kCombo,
    kList,
    kListView,
    kTree,
    kProgress,
    kTrackbar,
    kDisabledLabel,
    kLamp,
    kOwnPainted
};
// The lamp's template text "#200" refers to this id, so the two must change together.
constexpr int kLampBitmap = 200;
// Tests look for these colours by exact value. They must differ from one another and from the
// system colours drawn nearby, or a count would include pixels that have nothing to do with the
// check.
constexpr COLORREF kLampRed = RGB(230, 0, 0);
constexpr COLORREF kLabelBack = RGB(255, 255, 160);
constexpr COLORREF kLabelText = RGB(0, 0, 200);
constexpr COLORREF kRowText = RGB(200, 0, 0);
constexpr COLORREF kPainted = RGB(0, 160, 0);

COLORREF Sys(int index) { return GetSysColor(index); }

// A negative inflation moves all four sides inwards. The rectangle is passed by value, so the
// caller's copy is unchanged.
RECT Shrunk(RECT r, int by) {
    InflateRect(&r, -by, -by);
    return r;
}

// Positions and sizes are in dialog units, not pixels. Tests therefore ask the created windows
// where they are instead of reusing these numbers.
win32::DialogTemplate AllControls() {
    win32::DialogTemplate t;
    t.caption = "Render test";
    t.cx = 260;
    t.cy = 200;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | WS_VISIBLE;
    // The label's literal is split after two of its hex escapes because such an escape takes in
    // all hex digits that follow: joined up, the "e" and the "C" would become part of the
    // character codes.
    t.items = {
        win32::ChildItem("Button", "Checked", kChecked, BS_AUTOCHECKBOX | WS_TABSTOP, 7, 7, 60, 10),
        win32::ChildItem("Button", "Unchecked", kUnchecked, BS_AUTOCHECKBOX, 7, 20, 60, 10),
        win32::ChildItem("Button", "Radio", kRadio, BS_AUTORADIOBUTTON, 7, 33, 60, 10),
        win32::ChildItem("Button", "Pushed", kPushLike, BS_AUTOCHECKBOX | BS_PUSHLIKE, 7, 46, 50, 14),
        win32::ChildItem("Button", "OK", kOk, BS_DEFPUSHBUTTON, 7, 64, 50, 14),
        win32::ChildItem("Button", "Disabled", kDisabledButton, BS_PUSHBUTTON | WS_DISABLED, 60, 64, 50, 14),
        win32::ChildItem("Button", "Gruppe", kGroup, BS_GROUPBOX, 120, 4, 130, 42),
        win32::ChildItem("Static",
                         "Gr\xF6\xDF"
                         "e 25 \xB5m 20\xB0"
                         "C",
                         kLabel, SS_LEFT, 125, 15, 120, 10),
        win32::ChildItem("Edit", "Hello", kEdit, WS_BORDER | ES_AUTOHSCROLL, 125, 28, 80, 12),
        win32::ChildItem("ComboBox", "", kCombo, CBS_DROPDOWNLIST | WS_VSCROLL, 7, 82, 80, 60),
        win32::ChildItem("ListBox", "", kList, LBS_NOTIFY | WS_BORDER, 95, 82, 60, 40),
        win32::ChildItem("SysListView32", "", kListView, LVS_REPORT | WS_BORDER, 7, 125, 120, 60),
        win32::ChildItem("SysTreeView32", "", kTree,
                         TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER, 135, 125, 110,
                         60),
        win32::ChildItem("msctls_progress32", "", kProgress, PBS_SMOOTH, 165, 82, 85, 10),
        win32::ChildItem("msctls_trackbar32", "", kTrackbar, TBS_AUTOTICKS, 165, 96, 85, 16),
        win32::ChildItem("Static", "Disabled label", kDisabledLabel, SS_LEFT | WS_DISABLED, 165, 50, 80, 10),
        win32::ChildItem("Static", "#200", kLamp, SS_BITMAP, 230, 62, 10, 10),
        win32::ChildItem("PaintedByItself", "", kOwnPainted, 0, 60, 46, 20, 14),
    };
    return t;
}

// Paints only the rectangle from (2,2) to (12,10) and leaves the rest to the class background, so
// one window shows both: the last test reads (5,5) inside it and (15,12) outside.
LRESULT CALLBACK PaintedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps{};
        // BeginPaint also validates the window; without it WM_PAINT would keep coming and pumping
        // would not run dry.
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r{2, 2, 12, 10};
        HBRUSH brush = CreateSolidBrush(kPainted);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A global because the dialog procedure gets no pointer to the fixture. The fixture owns it:
// created before the dialog, deleted after the thread reset.
HBRUSH g_labelBrush = nullptr;

// Two ways of answering meet here: WM_CTLCOLORSTATIC returns its brush directly, while the result
// of WM_NOTIFY has to be stored in DWLP_MSGRESULT with TRUE returned.
INT_PTR CALLBACK DialogProc(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG: return TRUE;
        case WM_CTLCOLORSTATIC:
            // FALSE leaves the default colours to the other controls that send this message, so
            // just the one label is coloured.
            if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) != kLabel) return FALSE;
            SetTextColor(reinterpret_cast<HDC>(wParam), kLabelText);
            SetBkColor(reinterpret_cast<HDC>(wParam), kLabelBack);
            return reinterpret_cast<INT_PTR>(g_labelBrush);
        case WM_NOTIFY: {
            // The cast comes before the kind of notification is known. That works because the
            // header is the first part of the structure and nothing beyond it is read until code
            // and id have matched.
            auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
            if (cd->nmcd.hdr.code != NM_CUSTOMDRAW || cd->nmcd.hdr.idFrom != kListView) return FALSE;
            if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
                // Asks for a notification per item. Without this reply the list view would stop at
                // the prepaint stage and the row colour below would never be set.
                SetWindowLongPtr(cd->nmcd.hdr.hwndFrom == nullptr ? nullptr : GetParent(cd->nmcd.hdr.hwndFrom),
                                 DWLP_MSGRESULT, CDRF_NOTIFYITEMDRAW);
                return TRUE;
            }
            // For a list view dwItemSpec is the row index, so this is the second row, "Y". The
            // colour goes back in the structure itself; returning FALSE afterwards means default
            // drawing, which uses it.
            if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && cd->nmcd.dwItemSpec == 1) cd->clrText = kRowText;
            return FALSE;
        }
        default: return FALSE;
    }
}

class RendererTest : public ::testing::Test {
protected:
    // The brush, the window class and the bitmap must exist before the dialog is created, since
    // the template names the class and the bitmap and the dialog procedure hands out the brush.
    void SetUp() override {
        fonts = present::InstallRealFonts();
        g_labelBrush = CreateSolidBrush(kLabelBack);
        WNDCLASS wc{};
        wc.lpfnWndProc = PaintedProc;
        wc.lpszClassName = "PaintedByItself";
        // Windows takes a system colour index plus one as a class brush, so that index 0 is not
        // mistaken for no brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        RegisterClass(&wc);
        win32::BitmapResource lamp;
        lamp.id = kLampBitmap;
        lamp.width = lamp.height = 10;
        // One entry per pixel: 10 by 10 makes 100, so a change of size needs a new count here.
        lamp.pixels.assign(100, kLampRed);
        win32::RegisterBitmap(lamp);

        const win32::DialogTemplate t = AllControls();
        dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, DialogProc, 0);
        // A failed assertion returns from SetUp at once, so Fill does not run on a null dialog;
        // GoogleTest then skips the test body but still calls TearDown.
        ASSERT_TRUE(dlg);
        Fill();
        win32test::Pump();  // the self-painting window paints
    }
    // The reset comes first because UnregisterClass fails while a window of the class exists, and
    // because the dialog procedure returns the brush as long as the dialog can be drawn.
    void TearDown() override {
        win32test::ResetThread();
        UnregisterClass("PaintedByItself", nullptr);
        DeleteObject(g_labelBrush);
        if (fonts) present::UninstallRealFonts();
    }

    // Sets the starting state the tests rely on: the check box, radio button and push-like box
    // checked, a selection in the combo, list and tree, and the progress bar at a quarter.
    void Fill() {
        CheckDlgButton(dlg, kChecked, BST_CHECKED);
        CheckDlgButton(dlg, kRadio, BST_CHECKED);
        CheckDlgButton(dlg, kPushLike, BST_CHECKED);
        HWND combo = GetDlgItem(dlg, kCombo);
        for (const char* s : {"COM1", "COM2", "COM3"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        // Indexes start at 0, so this selects "COM2".
        SendMessage(combo, CB_SETCURSEL, 1, 0);
        HWND list = GetDlgItem(dlg, kList);
        for (const char* s : {"Axis X", "Axis Y", "Axis Z"})
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        SendMessage(list, LB_SETCURSEL, 0, 0);

        HWND lv = GetDlgItem(dlg, kListView);
        ListView_SetExtendedListViewStyle(lv, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
        const char* headers[] = {"Axis", "Position"};
        for (int c = 0; c < 2; ++c) {
            LVCOLUMN col{};
            col.mask = LVCF_TEXT | LVCF_WIDTH;
            // The grid line test reads pixel 79, the last one of the first column, so it depends
            // on this width.
            col.cx = 80;
            col.pszText = const_cast<LPSTR>(headers[c]);
            ListView_InsertColumn(lv, c, &col);
        }
        const char* rows[][2] = {{"X", "10.0"}, {"Y", "20.5"}, {"Z", "-3.25"}};
        for (int r = 0; r < 3; ++r) {
            // Inserting the item creates the row with its first column. The second column's text
            // can be set only once the row exists.
            LVITEM it{};
            it.mask = LVIF_TEXT;
            it.iItem = r;
            it.pszText = const_cast<LPSTR>(rows[r][0]);
            ListView_InsertItem(lv, &it);
            ListView_SetItemText(lv, r, 1, const_cast<LPSTR>(rows[r][1]));
        }

        HWND tree = GetDlgItem(dlg, kTree);
        // hParent is still null here, which makes the first item a root; the same structure then
        // serves for its children once the parent is filled in.
        TVINSERTSTRUCT ins{};
        ins.hInsertAfter = TVI_LAST;
        ins.item.mask = TVIF_TEXT;
        ins.item.pszText = const_cast<LPSTR>("Controller");
        HTREEITEM root = TreeView_InsertItem(tree, &ins);
        ins.hParent = root;
        ins.item.pszText = const_cast<LPSTR>("Manual Move");
        manualMove = TreeView_InsertItem(tree, &ins);
        ins.item.pszText = const_cast<LPSTR>("Connect");
        TreeView_InsertItem(tree, &ins);
        // Expanded only after the children are in, since an item without children has nothing to
        // expand. While the root is collapsed, "Manual Move" has no rectangle for the selection
        // test to look at.
        TreeView_Expand(tree, root, TVE_EXPAND);
        TreeView_SelectItem(tree, manualMove);

        // No range is set, so the default of 0 to 100 applies and 25 is a quarter of the bar.
        SendMessage(GetDlgItem(dlg, kProgress), PBM_SETPOS, 25, 0);
        SendMessage(GetDlgItem(dlg, kTrackbar), TBM_SETPOS, TRUE, 50);
    }

    HWND Ctl(int id) const { return GetDlgItem(dlg, id); }
    // A control's rectangle in the render of the dialog.
    RECT InCanvas(int id) const {
        // Both rectangles are in screen coordinates. Subtracting the corner of the dialog's
        // window, not of its client area, fits a render that includes the caption bar: with the
        // dialog at (100,50), a control at (110,90) lands at (10,40).
        RECT d{}, r{};
        GetWindowRect(dlg, &d);
        GetWindowRect(Ctl(id), &r);
        OffsetRect(&r, -d.left, -d.top);
        return r;
    }
    // Shows the state at the time of the call, so a test must render again after changing a
    // control.
    win32::Canvas Render() const { return present::RenderWindow(dlg); }

    bool fonts = false;
    HWND dlg = nullptr;
    // Kept from Fill so that the selection test can ask for this item's rectangle.
    HTREEITEM manualMove = nullptr;
};

// The 13-pixel box of a check box or radio button, vertically centred at the left.
RECT BoxOf(const RECT& control) {
    // For a control 20 pixels high at top 40, the spare 7 halve to 3, so the box runs from 43 to
    // 56, with the bottom edge excluded.
    const int top = control.top + (control.bottom - control.top - 13) / 2;
    return RECT{control.left, top, control.left + 13, top + 13};
}

TEST_F(RendererTest, TheRenderHasTheWindowsSizeAndIsSavedAsPng) {
    const win32::Canvas canvas = Render();
    RECT w{};
    GetWindowRect(dlg, &w);
    ASSERT_EQ(canvas.Width(), w.right - w.left);
    ASSERT_EQ(canvas.Height(), w.bottom - w.top);
    EXPECT_EQ(canvas.Pixel(canvas.Width() / 2, 5), Sys(COLOR_ACTIVECAPTION)) << "the caption bar";

    const std::string path = fenlo_test::ImagePath("present_all_controls.png");
    ASSERT_TRUE(present::SavePng(canvas, path));
    std::ifstream file(path, std::ios::binary);
    // Zeroed, so a file that is too short fails the comparison instead of matching leftover bytes.
    // The first byte of a PNG signature is not a letter, hence the comparison from the second.
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    // A path that cannot be opened must be reported as false.
    EXPECT_FALSE(present::SavePng(canvas, "/nonexistent-folder/x.png"));
}

TEST_F(RendererTest, CheckMarksAndRadioDotsShowTheState) {
    const win32::Canvas canvas = Render();
    const COLORREF ink = Sys(COLOR_BTNTEXT);
    // The count is limited to the box because the caption beside it is drawn in the same colour
    // and would hide a missing mark.
    EXPECT_GT(win32::CountPixels(canvas, BoxOf(InCanvas(kChecked)), ink), 5) << "checked box has its mark";
    EXPECT_EQ(win32::CountPixels(canvas, BoxOf(InCanvas(kUnchecked)), ink), 0);
    EXPECT_GT(win32::CountPixels(canvas, BoxOf(InCanvas(kRadio)), ink), 3) << "radio dot";
    CheckDlgButton(dlg, kChecked, BST_UNCHECKED);
    EXPECT_EQ(win32::CountPixels(Render(), BoxOf(InCanvas(kChecked)), ink), 0);
}

TEST_F(RendererTest, PushLikeCheckBoxIsSunkenWhenCheckedAndRaisedWhenNot) {
    const RECT r = InCanvas(kPushLike);
    win32::Canvas canvas = Render();
    // Two opposite corners tell the edge's direction: dark at the top left and light at the bottom
    // right reads as sunken, the reverse as raised. Right and bottom are exclusive, hence the
    // minus one.
    EXPECT_EQ(canvas.Pixel(r.left, r.top), Sys(COLOR_3DSHADOW));
    EXPECT_EQ(canvas.Pixel(r.right - 1, r.bottom - 1), Sys(COLOR_3DHIGHLIGHT));
    CheckDlgButton(dlg, kPushLike, BST_UNCHECKED);
    canvas = Render();
    EXPECT_EQ(canvas.Pixel(r.left, r.top), Sys(COLOR_3DLIGHT));
    EXPECT_EQ(canvas.Pixel(r.right - 1, r.bottom - 1), Sys(COLOR_3DDKSHADOW));
}

TEST_F(RendererTest, CheckedPushLikeFaceIsACheckerboardOfFaceAndHighlight) {
    const RECT r = InCanvas(kPushLike);
    const win32::Canvas canvas = Render();
    // Inside the 2-pixel sunken edge, above and left of the caption: the
    // highlight where the button's own x + y is even.
    const auto expected = [&](int x, int y) {
        // With the button at (10,20), pixel (12,22) gives 2 + 2 = 4, even, so highlight; its
        // neighbour (13,22) gives 5, so face. Counting from the button's corner keeps the pattern
        // independent of where the dialog places it.
        return ((x - r.left + y - r.top) & 1) == 0 ? Sys(COLOR_3DHIGHLIGHT) : Sys(COLOR_3DFACE);
    };
    for (int y = r.top + 2; y < r.top + 4; ++y) {
        for (int x = r.left + 2; x < r.right - 2; ++x) ASSERT_EQ(canvas.Pixel(x, y), expected(x, y)) << x << "," << y;
    }
    for (int y = r.top + 2; y < r.bottom - 2; ++y) {
        for (int x = r.left + 2; x < r.left + 4; ++x) ASSERT_EQ(canvas.Pixel(x, y), expected(x, y)) << x << "," << y;
    }
}

TEST_F(RendererTest, PressedPushButtonIsDrawnFlatWithItsTextMoved) {
    const RECT r = InCanvas(kOk);
    // Four pixels are cut off each side so that the frame, which also changes when the button is
    // pressed, does not count as text.
    const RECT inner{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
    auto textBounds = [&](const win32::Canvas& c) {
        win32::Canvas part(inner.right - inner.left, inner.bottom - inner.top);
        // Copies the inner part to a canvas of its own. The bounds are then relative to the same
        // corner in both renders and can be compared directly.
        for (int y = inner.top; y < inner.bottom; ++y)
            for (int x = inner.left; x < inner.right; ++x) part.SetPixel(x - inner.left, y - inner.top, c.Pixel(x, y));
        return win32::BoundsOfInk(part, Sys(COLOR_3DFACE));
    };
    const RECT before = textBounds(Render());
    // Changes just the pressed look; unlike a click, it does not make the button notify its
    // parent.
    SendMessage(Ctl(kOk), BM_SETSTATE, TRUE, 0);
    const win32::Canvas pressed = Render();
    const RECT after = textBounds(pressed);
    EXPECT_EQ(after.left, before.left + 1);
    EXPECT_EQ(after.top, before.top + 1);
    EXPECT_EQ(pressed.Pixel(r.left + 1, r.top + 1), Sys(COLOR_3DSHADOW))
        << "flat shadow frame inside the default frame";
}

TEST_F(RendererTest, AShieldedPushButtonShowsTheShieldBeforeItsCaption) {
    const COLORREF blue = RGB(0, 84, 166), yellow = RGB(255, 200, 0);
    const RECT r = InCanvas(kOk);
    // Shows that nothing else in the button uses this blue, so the later counts belong to the
    // shield alone.
    EXPECT_EQ(win32::CountPixels(Render(), r, blue), 0);
    EXPECT_EQ(SendMessage(Ctl(kOk), BCM_SETSHIELD, 0, 1), 1);
    EXPECT_TRUE(win32::ButtonHasShield(Ctl(kOk)));
    const win32::Canvas canvas = Render();
    const RECT leftPart{r.left, r.top, r.left + 20, r.bottom};
    // Exactly 84 pixels of each colour within the leftmost 20 columns: a clipped, scaled or
    // displaced shield would miss the number.
    EXPECT_EQ(win32::CountPixels(canvas, leftPart, blue), 2 * 6 * 7);
    EXPECT_EQ(win32::CountPixels(canvas, leftPart, yellow), 2 * 6 * 7);
    // Check boxes take no shield.
    EXPECT_EQ(SendMessage(Ctl(kChecked), BCM_SETSHIELD, 0, 1), 0);
    EXPECT_FALSE(win32::ButtonHasShield(Ctl(kChecked)));
    // An lParam of 0 takes the shield away again, and the blue must go with it.
    SendMessage(Ctl(kOk), BCM_SETSHIELD, 0, 0);
    EXPECT_EQ(win32::CountPixels(Render(), r, blue), 0);
}

TEST_F(RendererTest, DisabledControlsHaveGreyText) {
    const win32::Canvas canvas = Render();
    for (int id : {kDisabledButton, kDisabledLabel}) {
        SCOPED_TRACE(id);
        // Leaves out the outer two pixels so that the counts concern the caption and not the
        // button's edge.
        const RECT r = Shrunk(InCanvas(id), 2);
        EXPECT_GT(win32::CountPixels(canvas, r, Sys(COLOR_GRAYTEXT)), 5);
        EXPECT_EQ(win32::CountPixels(canvas, r, Sys(COLOR_BTNTEXT)), 0);
    }
    // The same button must turn from grey to normal ink, which shows that the colour follows the
    // current state.
    EnableWindow(Ctl(kDisabledButton), TRUE);
    EXPECT_GT(win32::CountPixels(Render(), Shrunk(InCanvas(kDisabledButton), 2), Sys(COLOR_BTNTEXT)), 5);
}

TEST_F(RendererTest, StaticTakesTheColoursItsParentChooses) {
    const win32::Canvas canvas = Render();
    const RECT r = InCanvas(kLabel);
    // This corner lies away from the left-aligned text, so it shows the background the parent
    // chose.
    EXPECT_EQ(canvas.Pixel(r.right - 2, r.bottom - 2), kLabelBack);
    EXPECT_GT(win32::CountPixels(canvas, r, kLabelText), 10) << "text in the chosen colour";
}

TEST_F(RendererTest, ListViewHasHeaderGridLinesAndCustomDrawColours) {
    const win32::Canvas canvas = Render();
    // Column and row positions count from the client area, which starts inside the border.
    // InCanvas gives the outer window rectangle and would be off by the border's width.
    RECT client{};
    GetClientRect(Ctl(kListView), &client);
    POINT origin{0, 0};
    ClientToScreen(Ctl(kListView), &origin);
    RECT d{};
    GetWindowRect(dlg, &d);
    const int x0 = origin.x - d.left, y0 = origin.y - d.top;
    // Column 0 ends at x = 80: a vertical grid line below the header.
    EXPECT_EQ(canvas.Pixel(x0 + 79, y0 + client.bottom - 3), Sys(COLOR_3DFACE));
    // The header is a raised button face.
    EXPECT_EQ(canvas.Pixel(x0 + 40, y0 + 10), Sys(COLOR_3DFACE));
    // Row 1's text is red (custom draw), row 0's black.
    RECT row{};
    // The message reads `left` on entry as the part of the row wanted, then overwrites the whole
    // rectangle with the answer.
    row.left = LVIR_BOUNDS;
    SendMessage(Ctl(kListView), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    OffsetRect(&row, x0, y0);
    EXPECT_GT(win32::CountPixels(canvas, row, kRowText), 3);
    // Moves up by exactly one row height, onto row 0, which must have none of the custom colour.
    OffsetRect(&row, 0, -(row.bottom - row.top));
    EXPECT_EQ(win32::CountPixels(canvas, row, kRowText), 0);
}

TEST_F(RendererTest, SelectedTreeItemIsHighlightedWhenTheTreeHasTheFocus) {
    RECT item{};
    // TVM_GETITEMRECT expects the item handle in the first bytes of the rectangle it then fills.
    // Copying the bytes avoids writing through a pointer of the wrong type.
    std::memcpy(&item, &manualMove, sizeof manualMove);
    SendMessage(Ctl(kTree), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&item));
    POINT origin{0, 0};
    ClientToScreen(Ctl(kTree), &origin);
    RECT d{};
    GetWindowRect(dlg, &d);
    OffsetRect(&item, origin.x - d.left, origin.y - d.top);
    // Looks only at the first 20 pixels of the label, where the selection's background must show.
    item.right = item.left + 20;
    // The template's TVS_SHOWSELALWAYS keeps the selection visible without the focus, in the
    // button face colour in place of the highlight.
    EXPECT_GT(win32::CountPixels(Render(), item, Sys(COLOR_3DFACE)), 20) << "shown selection without focus";
    SetFocus(Ctl(kTree));
    EXPECT_GT(win32::CountPixels(Render(), item, Sys(COLOR_HIGHLIGHT)), 20);
}

// A root item marked TVIS_BOLD (as Velquin's page tree marks its folders) is drawn in
// the bold weight: its label reaches further right than in the normal weight.
TEST_F(RendererTest, ABoldTreeItemIsDrawnInTheBoldWeight) {
    HWND tree = Ctl(kTree);
    const HTREEITEM root = TreeView_GetRoot(tree);
    // Returns the canvas x of the rightmost column in the root's row that holds text colour, or 0
    // if there is none. It renders on each call, so calls before and after the change can be
    // compared.
    const auto labelEnd = [&] {
        const win32::Canvas canvas = Render();
        RECT row{};
        std::memcpy(&row, &root, sizeof root);
        SendMessage(tree, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&row));
        POINT origin{0, 0};
        ClientToScreen(tree, &origin);
        RECT d{};
        GetWindowRect(dlg, &d);
        OffsetRect(&row, origin.x - d.left, origin.y - d.top);
        for (int x = row.right - 1; x > row.left; --x)
            for (int y = row.top; y < row.bottom; ++y)
                if (canvas.Pixel(x, y) == Sys(COLOR_WINDOWTEXT)) return x;
        return 0;
    };
    const int normal = labelEnd();
    TVITEM it{};
    it.mask = TVIF_STATE | TVIF_HANDLE;
    it.hItem = root;
    it.state = TVIS_BOLD;
    // The mask limits the change to the bold bit, so the item's other states, such as expanded,
    // stay as they are.
    it.stateMask = TVIS_BOLD;
    SendMessage(tree, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it));
    // Asks for more than two extra pixels, so a tiny shift in drawing does not pass as bold.
    EXPECT_GT(labelEnd(), normal + 2);
}

TEST_F(RendererTest, ProgressBarIsFilledToTheFraction) {
    const RECT r = InCanvas(kProgress);
    const int inner = (r.right - r.left) - 4;  // a one-pixel edge and a one-pixel gap each side
    for (int pos : {0, 25, 60, 100}) {
        SCOPED_TRACE(pos);
        SendMessage(Ctl(kProgress), PBM_SETPOS, pos, 0);
        const win32::Canvas canvas = Render();
        const int mid = (r.top + r.bottom) / 2;
        // The strip is one pixel high, so the number of highlighted pixels is the length of the
        // bar.
        const int filled = win32::CountPixels(canvas, RECT{r.left, mid, r.right, mid + 1}, Sys(COLOR_HIGHLIGHT));
        // Multiplying first keeps the precision: for an inner width of 166, position 25 gives 4150
        // / 100 = 41. The tolerance of one covers rounding.
        EXPECT_NEAR(filled, inner * pos / 100, 1);
    }
    // The loop leaves the bar at 100, so there is a full bar to show the new colour.
    SendMessage(Ctl(kProgress), PBM_SETBARCOLOR, 0, RGB(0, 200, 0));
    EXPECT_GT(win32::CountPixels(Render(), r, RGB(0, 200, 0)), 10) << "the colour the program set";
}

TEST_F(RendererTest, DroppedComboShowsItsListBelow) {
    const RECT r = InCanvas(kCombo);
    const int closedHeight = 21;
    // Measured from the closed height, not from the control's bottom, which may take in the
    // drop-down part. The area runs from 23 to 40 + 21 = 61 pixels below the control's top.
    const RECT below{r.left, r.top + closedHeight + 2, r.right, r.top + closedHeight + 40};
    EXPECT_EQ(win32::CountPixels(Render(), below, Sys(COLOR_HIGHLIGHT)), 0);
    SendMessage(Ctl(kCombo), CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_GT(win32::CountPixels(Render(), below, Sys(COLOR_HIGHLIGHT)), 50) << "the selected item in the open list";
}

TEST_F(RendererTest, EditShowsCaretAndSelectionWhenFocused) {
    const RECT r = InCanvas(kEdit);
    EXPECT_EQ(win32::CountPixels(Render(), r, Sys(COLOR_HIGHLIGHT)), 0);
    // An edit control without ES_NOHIDESEL hides its selection while unfocused, so the focus is
    // needed for the highlight to show.
    SetFocus(Ctl(kEdit));
    // The end is exclusive: 0 to 3 selects "Hel" of "Hello".
    SendMessage(Ctl(kEdit), EM_SETSEL, 0, 3);
    EXPECT_GT(win32::CountPixels(Render(), r, Sys(COLOR_HIGHLIGHT)), 20);
}

TEST_F(RendererTest, BitmapsAndSelfPaintedWindowsShow) {
    const win32::Canvas canvas = Render();
    const RECT lamp = InCanvas(kLamp);
    EXPECT_EQ(canvas.Pixel(lamp.left + 3, lamp.top + 3), kLampRed);
    const RECT own = InCanvas(kOwnPainted);
    EXPECT_EQ(canvas.Pixel(own.left + 5, own.top + 5), kPainted);
    EXPECT_EQ(canvas.Pixel(own.left + 15, own.top + 12), Sys(COLOR_WINDOW)) << "its class background";
}

}  // namespace
}  // namespace renderer_test
