// The controls a wizard page is made of: a stretching image, a read-only multi-line
// text box, a label used as a link, option buttons, own back colours, and the close
// box told apart from the program's unload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Image.h"
#include "forms/ListControls.h"
#include "forms/Units.h"
#include "win32/Canvas.h"
#include "win32/Gdi.h"
#include "win32/Input.h"
#include "win32/Paint.h"
#include "win32/TestDriver.h"
#include "win32/Windows.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Differs from white so that a test which colours two controls can tell if one received the
// other's colour.
constexpr COLORREF kPale = RGB(216, 228, 248);

// A page in twips (15 to the pixel): pictures, text, a link and a choice.
class PageForm : public forms::Form {
public:
    // Members are initialised in the order they are declared, not the order written here, so the
    // declarations below decide the order in which the controls are added. Keep the two lists in
    // step, as that order also decides stacking and tabbing.
    PageForm()
        : Form("Page", 6000, 4500, forms::Units::Twips),
          stretched(AddImage(0, 0, 600, 900)),
          natural(AddImage(1500, 0, 300, 300)),
          info(AddTextBox(900, 1200, 3000, 900, forms::TextBoxKind::MultiLine)),
          link(AddLabel("Change...", 4200, 300, 1200, 300)),
          agree(AddOptionButton("Agree", 900, 2400, 3000, 300)),
          disagree(AddOptionButton("Disagree", 900, 2850, 3000, 300)),
          box(AddCheckBox("Desktop", 900, 3300, 3000, 300)) {
        stretched.SetStretch(true);
        stretched.SetBorder(true);
    }

    forms::Image& stretched;
    forms::Image& natural;
    forms::TextBox& info;
    forms::Label& link;
    forms::OptionButton& agree;
    forms::OptionButton& disagree;
    forms::CheckBox& box;
    // Handlers append here in the order they run, so a test can compare the whole list and also
    // notice an event that should not have come. It is constructed after the controls have been
    // added.
    std::vector<std::string> events;

protected:
    void OnLabelClick(forms::Label& label) override { events.push_back("Label " + label.Caption()); }
    void OnCheckClick(forms::CheckBox& clicked) override { events.push_back("Check " + clicked.Caption()); }
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override {
        events.push_back("QueryUnload " + std::to_string(static_cast<int>(mode)));
        // Only the close box is refused. An unload asked for by code goes through, which the
        // fixture's clean-up depends on.
        cancel = mode == forms::UnloadMode::FormControlMenu;
    }
};

// Two by two pixels: red, green over blue, white.
HBITMAP FourColours() {
    // The bitmap starts without defined contents, so all four pixels are set. Four different
    // colours let a test see from the corners whether the picture was scaled, flipped or cut off.
    const HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ before = SelectObject(dc, bitmap);
    SetPixel(dc, 0, 0, kRed);
    SetPixel(dc, 1, 0, kGreen);
    SetPixel(dc, 0, 1, kBlue);
    SetPixel(dc, 1, 1, kWhite);
    // The bitmap has to be out of this context before the context is deleted, and GDI lets a
    // bitmap be selected into only one context at a time. The caller owns the handle returned.
    SelectObject(dc, before);
    DeleteDC(dc);
    return bitmap;
}

class FormControlsTest : public ::testing::Test {
protected:
    // The pixel numbers in the tests rest on this ratio: 600 twips are 40 pixels.
    FormControlsTest() { forms::SetTwipsPerPixel(15); }
    ~FormControlsTest() override {
        // The form is unloaded first, so none of its windows remains when the picture they show is
        // deleted.
        form_.Unload();
        if (picture_) DeleteObject(picture_);
        win32test::ResetThread();
    }
    // The result is in screen coordinates, as GetWindowRect gives them and as a cursor position
    // needs.
    POINT CentreOf(HWND hwnd) const {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    HBITMAP picture_ = FourColours();
    PageForm form_;
};

TEST_F(FormControlsTest, AStretchingImageFillsItsBorderedPlaceAndAPlainOneTakesThePictureSize) {
    form_.Show();
    form_.stretched.SetPicture(forms::Picture::FromBitmap(picture_));
    form_.natural.SetPicture(forms::Picture::FromBitmap(picture_));
    const win32::Canvas* canvas = win32::WindowCanvas(form_.stretched.hWnd());
    ASSERT_NE(canvas, nullptr);
    RECT client{};
    GetClientRect(form_.stretched.hWnd(), &client);
    EXPECT_EQ(client.right, 38);  // 40 pixels less the frame
    EXPECT_EQ(client.bottom, 58);
    // Each of the two source columns covers 19 of the 38 client pixels and each row 29 of the 58.
    // The samples lie one pixel in from the corners, well inside their colour.
    EXPECT_EQ(canvas->Pixel(1, 1), kRed);
    EXPECT_EQ(canvas->Pixel(36, 1), kGreen);
    EXPECT_EQ(canvas->Pixel(1, 56), kBlue);
    EXPECT_EQ(canvas->Pixel(36, 56), kWhite);
    EXPECT_NE(GetWindowLong(form_.stretched.hWnd(), GWL_STYLE) & WS_BORDER, 0);

    // The image was placed at 300 by 300 twips, but without stretching it takes the picture's
    // size: 2 pixels at 15 twips are 30. The pixels below are therefore unscaled.
    EXPECT_EQ(form_.natural.Width(), 30);
    EXPECT_EQ(form_.natural.Height(), 30);
    const win32::Canvas* plain = win32::WindowCanvas(form_.natural.hWnd());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Pixel(1, 0), kGreen);
    EXPECT_EQ(plain->Pixel(0, 1), kBlue);
}

TEST_F(FormControlsTest, APictureSetBeforeTheLoadIsShownStretchedAfterAMove) {
    form_.stretched.SetPicture(forms::Picture::FromBitmap(picture_));
    form_.Show();
    form_.stretched.Move(0, 0, 1200, 300);
    const win32::Canvas* canvas = win32::WindowCanvas(form_.stretched.hWnd());
    ASSERT_NE(canvas, nullptr);
    // The move makes the image 80 by 20 pixels, 78 by 18 inside the frame. Column 77 and row 17
    // are the last ones, so a picture still drawn at its old size would miss them.
    EXPECT_EQ(canvas->Pixel(77, 1), kGreen);
    EXPECT_EQ(canvas->Pixel(1, 17), kBlue);
}

TEST_F(FormControlsTest, AReadOnlyMultiLineTextBoxWrapsScrollsAndRefusesTyping) {
    form_.info.SetLocked(true);
    form_.info.SetText("First line\r\nSecond line\r\nThird line");
    form_.Show();
    const HWND edit = form_.info.hWnd();
    const auto style = GetWindowLong(edit, GWL_STYLE);
    EXPECT_NE(style & ES_MULTILINE, 0);
    EXPECT_NE(style & WS_VSCROLL, 0);
    EXPECT_NE(style & ES_READONLY, 0);
    EXPECT_EQ(style & ES_AUTOHSCROLL, 0);  // long lines wrap
    // The three short lines fit the box's width, so the count comes from the line breaks alone.
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 3);
    win32test::TypeText(edit, "typed");
    EXPECT_EQ(form_.info.Text(), "First line\r\nSecond line\r\nThird line");
}

TEST_F(FormControlsTest, ALinkLabelIsClickedAndShowsItsOwnPointer) {
    // With a null instance LoadCursor returns the shared system cursor, so the same handle comes
    // back each time and can be compared directly; it must not be destroyed.
    const HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
    form_.link.SetMouseIcon(hand);
    form_.link.SetBackColor(kWhite);
    form_.Show();
    win32test::Click(form_.link.hWnd());
    EXPECT_EQ(form_.events, std::vector<std::string>{"Label Change..."});

    win32test::MoveCursor(CentreOf(form_.link.hWnd()));
    EXPECT_EQ(GetCursor(), hand);
    // The check box has no pointer of its own, so moving onto it must bring back the arrow.
    win32test::MoveCursor(CentreOf(form_.box.hWnd()));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
}

TEST_F(FormControlsTest, OptionButtonsAreOneGroupByClickAndByCode) {
    form_.disagree.SetValue(1);
    form_.Show();
    EXPECT_EQ(form_.disagree.Value(), 1);
    win32test::Click(form_.agree.hWnd());
    EXPECT_EQ(form_.agree.Value(), 1);
    EXPECT_EQ(form_.disagree.Value(), 0);
    EXPECT_EQ(form_.box.Value(), 0);  // a check box is no member of the group
    form_.disagree.SetValue(1);
    EXPECT_EQ(form_.agree.Value(), 0);
    // Only the click is reported. Setting a value by code, before the load or after it, changes
    // the group without raising an event.
    EXPECT_EQ(form_.events, std::vector<std::string>{"Check Agree"});
}

TEST_F(FormControlsTest, ControlsPaintOnTheirOwnBackColour) {
    form_.box.SetBackColor(kWhite);
    form_.link.SetBackColor(kPale);
    form_.Show();
    for (const auto& [control, colour] : {std::pair<forms::Control*, COLORREF>{&form_.box, kWhite},
                                          std::pair<forms::Control*, COLORREF>{&form_.link, kPale}}) {
        const HDC dc = GetDC(form_.hWnd());
        // This asks the form what a control asks its parent before painting. The returned brush
        // fills the background and the context's back colour goes behind the text, so both have to
        // match or the text would stand on a patch of another colour.
        const auto brush = reinterpret_cast<HBRUSH>(SendMessage(
            form_.hWnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control->hWnd())));
        LOGBRUSH info{};
        ASSERT_NE(brush, nullptr) << control->Caption();
        GetObject(brush, sizeof info, &info);
        EXPECT_EQ(info.lbColor, colour) << control->Caption();
        EXPECT_EQ(GetBkColor(dc), colour) << control->Caption();
        ReleaseDC(form_.hWnd(), dc);
    }
}

TEST_F(FormControlsTest, TheCloseBoxIsToldApartFromTheProgramsUnload) {
    form_.Show();
    // SendMessage returns only after the form has handled the command, so the refusal can be
    // checked at once. The handler cancels mode 0, and the later Unload arrives as mode 1 and
    // succeeds.
    SendMessage(form_.hWnd(), WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
    EXPECT_TRUE(form_.Loaded());
    EXPECT_TRUE(form_.Unload());
    EXPECT_EQ(form_.events, (std::vector<std::string>{"QueryUnload 0", "QueryUnload 1"}));
}

// Controls that overlap, as a form's design may place them: a button, a label added
// after it over its lower half, a second button over the first's right half, and a
// check box apart.
class StackForm : public forms::Form {
public:
    StackForm()
        : Form("Stack", 4500, 2400, forms::Units::Twips),
          first(AddButton("First", 0, 0, 1500, 600)),
          caption(AddLabel("Caption", 0, 300, 3000, 600)),
          second(AddButton("Second", 750, 0, 1500, 600)),
          box(AddCheckBox("Box", 0, 1500, 1500, 300)) {}

    forms::CommandButton& first;
    forms::Label& caption;
    forms::CommandButton& second;
    forms::CheckBox& box;
};

// As VB stacks them: a control added later lies above one added before it, labels
// below the other controls; Tab still goes in the order the controls were added.
TEST_F(FormControlsTest, OverlappingControlsStackAsAddedAndTabInTheOrderOfAdding) {
    StackForm form;
    form.Show();
    // The buttons span 0 to 1500 and 750 to 2250 twips across, both 0 to 600 down; the label spans
    // 0 to 3000 across and 300 to 900 down. So (1200, 150) lies in both buttons above the label,
    // (300, 450) in the first button and the label, and (2700, 750) in the label alone.
    const struct {
        POINT twips;  // in the form's client area
        forms::Control* found;
    } points[] = {
        {{1200, 150}, &form.second},  // both buttons: the later one
        {{300, 450}, &form.first},    // the first button and the label: the button
        {{2700, 750}, &form.caption},
        {{300, 1650}, &form.box},
    };
    for (const auto& point : points) {
        // WindowFromPoint takes screen pixels, so the twips are divided by 15 and then shifted by
        // the client area's origin: (1200, 150) becomes (80, 10) before the shift.
        POINT screen{point.twips.x / 15, point.twips.y / 15};
        ClientToScreen(form.hWnd(), &screen);
        EXPECT_EQ(WindowFromPoint(screen), point.found->hWnd()) << point.found->Caption();
    }

    SetFocus(form.first.hWnd());
    // The label was added between the buttons but takes no focus, so Tab passes over it. After the
    // check box it wraps round to the first button.
    for (const forms::Control* next :
         std::initializer_list<const forms::Control*>{&form.second, &form.box, &form.first}) {
        win32test::PressKey(GetFocus(), VK_TAB);
        EXPECT_EQ(GetFocus(), next->hWnd()) << next->Caption();
    }
    win32test::PressKey(GetFocus(), VK_TAB, MOD_SHIFT);
    EXPECT_EQ(GetFocus(), form.box.hWnd()) << "Shift+Tab goes back";
    form.Unload();
}

}  // namespace
