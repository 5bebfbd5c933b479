// Message boxes as real dialogs: their buttons, the default button, Esc, and the
// look of the box.

#include <gtest/gtest.h>

#include "MessageBoxDialog.h"
#include "present/Fonts.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "win32/TestDriver.h"
#include "win32/Windows.h"
#include "TestImages.h"

namespace {

// Checks message boxes at three depths: the dialog template made from a request, the answer a
// running box gives to a key or click, and the pixels of a box that is created without a modal
// loop. The tests take their requests from this helper, so the caption stays the same while the
// type bits and the text vary. Fonts are installed before a test builds its box, and the thread is
// reset before they are removed.
win32::MessageBoxRequest Request(UINT type, const char* text = "Save the changes?") {
    win32::MessageBoxRequest r;
    r.text = text;
    r.caption = "Velquin";
    r.type = type;
    return r;
}

class MessageBoxDialogTest : public ::testing::Test {
protected:
    void SetUp() override { fonts = present::InstallRealFonts(); }
    // The fonts are removed only if SetUp really installed them, and after the thread reset.
    void TearDown() override {
        win32test::ResetThread();
        if (fonts) present::UninstallRealFonts();
    }
    bool fonts = false;
};

TEST_F(MessageBoxDialogTest, TheTypeNamesTheButtons) {
    struct Case {
        UINT type;
        std::vector<int> ids;
    } cases[] = {
        {MB_OK, {IDOK}},
        {MB_OKCANCEL, {IDOK, IDCANCEL}},
        {MB_YESNO, {IDYES, IDNO}},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The question icon is added to each case, so a template that made the icon a button would
        // fail the comparison below.
        const win32::DialogTemplate t = present::MessageBoxTemplate(Request(c.type | MB_ICONQUESTION));
        // Ids are gathered in template order and vectors compare in order: for MB_YESNOCANCEL,
        // Yes, Cancel, No would fail.
        std::vector<int> ids;
        for (const auto& item : t.items)
            if (item.className == "Button") ids.push_back(item.id);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(t.caption, "Velquin");
    }
}

TEST_F(MessageBoxDialogTest, KeysAndClicksAnswerAsInWindows) {
    struct Case {
        UINT type;
        UINT key;  // pressed in the box; 0: click the button `click`
        int click;
        int expected;
    } cases[] = {
        {MB_OK, VK_ESCAPE, 0, IDOK},  // Esc on a lone OK is OK
        {MB_OKCANCEL, VK_ESCAPE, 0, IDCANCEL},
        {MB_OKCANCEL, VK_RETURN, 0, IDOK},
        {MB_YESNO | MB_DEFBUTTON2, VK_RETURN, 0, IDNO},  // Enter takes the default button
        {MB_YESNO, 0, IDNO, IDNO},
        {MB_YESNOCANCEL, VK_ESCAPE, 0, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The user's part is registered first because RunMessageBoxDialog returns only with the
        // answer. The lambda holds `c` by reference, which is valid since the call ends within the
        // same pass.
        win32test::RunDialog([&](HWND box) {
            // Keys go to the focused window, as real typing would; the box itself stands in when
            // nothing has the focus.
            if (c.key)
                win32test::PressKey(GetFocus() ? GetFocus() : box, c.key);
            else
                win32test::Click(GetDlgItem(box, c.click));
        });
        EXPECT_EQ(present::RunMessageBoxDialog(Request(c.type)), c.expected);
    }
}

TEST_F(MessageBoxDialogTest, TheBoxShowsItsTextIconAndButtons) {
    const win32::DialogTemplate t =
        present::MessageBoxTemplate(Request(MB_YESNO | MB_ICONQUESTION, "Connect to the controller on COM1?"));
    // Created modeless, so the test can render it without having to answer it.
    HWND box = CreateDialogIndirectParam(nullptr, &t, nullptr, nullptr, 0);
    ASSERT_TRUE(box);
    ShowWindow(box, SW_SHOW);
    const win32::Canvas canvas = present::RenderWindow(box);
    EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath("present_message_box.png")));
    RECT client{};
    GetClientRect(box, &client);
    EXPECT_GT(win32::CountOtherPixels(canvas, RECT{0, 0, canvas.Width(), canvas.Height()}, GetSysColor(COLOR_3DFACE)),
              500);
    // The text is not cut: the static is as wide as the measured text.
    HWND text = nullptr;
    // The text control is found by its contents, so the test depends on neither its id nor its
    // place among the children.
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (win32test::Text(c) == "Connect to the controller on COM1?") text = c;
    ASSERT_TRUE(text);
    HDC dc = GetDC(text);
    // A fresh DC has the system default font, so the control's own font must be selected or the
    // measured width would belong to another face.
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(text, WM_GETFONT, 0, 0)));
    SIZE size{};
    const std::string s = "Connect to the controller on COM1?";
    GetTextExtentPoint32(dc, s.c_str(), static_cast<int>(s.size()), &size);
    ReleaseDC(text, dc);
    RECT r{};
    GetClientRect(text, &r);
    // A client rectangle starts at 0, so its right edge is the width.
    EXPECT_GE(r.right, size.cx);
}

}  // namespace
