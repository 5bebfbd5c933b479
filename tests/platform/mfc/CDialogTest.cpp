// Modal and modeless dialogs: DoModal answered by a script, Enter/Esc, OnOK with a
// failing validation, data exchange both ways, PreTranslateMessage routing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/Afx.h"
#include "win32/TestDriver.h"

namespace {

constexpr int kFormTemplate = 4200;
constexpr int kPageTemplate = 4201;
constexpr int IDC_NAME = 1101;
constexpr int IDC_COUNT = 1102;
constexpr int IDC_VALUE = 1103;
constexpr int IDC_CHECK = 1104;
// The radio ids run in sequence within one group; m_radio is a position in that group, not an id.
constexpr int IDC_R1 = 1110;
constexpr int IDC_R2 = 1111;
constexpr int IDC_R3 = 1112;
constexpr int IDC_COMBO = 1120;
constexpr int IDC_PAGE_EDIT = 1201;

// Registers two templates: a popup form with one control of each kind the data exchange handles,
// and a small child page with a single edit field.
void RegisterTemplates() {
    win32::DialogTemplate form;
    form.id = kFormTemplate;
    form.caption = "Form";
    form.cx = 220;
    form.cy = 160;
    form.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // Each item gives class, text, id, style, extended style, then x, y, width and height in
    // dialog units. WS_GROUP on the first radio button opens the group and WS_GROUP on the combo
    // box ends it; without the second, the radio group would run on into later controls.
    form.items = {
        {"Edit", "", IDC_NAME, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER | WS_VISIBLE, 0, 5, 5, 80, 12},
        {"Edit", "", IDC_COUNT, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER | WS_VISIBLE, 0, 5, 20, 80, 12},
        {"Edit", "", IDC_VALUE, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER | WS_VISIBLE, 0, 5, 35, 80, 12},
        {"Button", "Check", IDC_CHECK, BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 0, 5, 50, 60, 10},
        {"Button", "One", IDC_R1, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 0, 5, 65, 40, 10},
        {"Button", "Two", IDC_R2, BS_AUTORADIOBUTTON | WS_VISIBLE, 0, 50, 65, 40, 10},
        {"Button", "Three", IDC_R3, BS_AUTORADIOBUTTON | WS_VISIBLE, 0, 95, 65, 40, 10},
        {"ComboBox", "", IDC_COMBO, CBS_DROPDOWNLIST | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 0, 5, 80, 80, 60},
        {"Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 110, 140, 50, 14},
        {"Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 165, 140, 50, 14},
    };
    win32::RegisterDialogTemplate(form);

    win32::DialogTemplate page;
    page.id = kPageTemplate;
    page.cx = 100;
    page.cy = 60;
    // DS_CONTROL lets the page act as part of its parent, so keyboard navigation can enter its
    // controls.
    page.style = WS_CHILD | DS_CONTROL;
    page.items = {{"Edit", "", IDC_PAGE_EDIT, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER | WS_VISIBLE, 0, 5, 5, 80, 12}};
    win32::RegisterDialogTemplate(page);
}

// Binds one member to each control of the form template. The initial values all pass the
// validation below, so a test that spoils one field gets exactly one complaint.
class CFormDlg : public CDialog {
public:
    CFormDlg() : CDialog(kFormTemplate) {}
    CString m_name = "first";
    int m_count = 3;
    double m_value = 0.25;
    int m_check = BST_CHECKED;
    // Zero-based position in the group, so 1 selects the button "Two".
    int m_radio = 1;
    int m_combo = 2;
    int okCalls = 0;

    // The list is filled before the base call, because that call copies the members to the
    // controls and selecting entry 2 needs the entries to exist.
    BOOL OnInitDialog() override {
        for (const char* item : {"zero", "one", "two", "three"})
            SendDlgItemMessage(IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return CDialog::OnInitDialog();
    }
    // Runs in both directions: members to controls at start-up, controls to members on OK. Each
    // DDV line directly follows the DDX line of its control, since a failed check puts the focus
    // on the control exchanged last. A failure also ends the exchange there, so later fields are
    // not read.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, IDC_NAME, m_name);
        DDV_MaxChars(dx, m_name, 8);
        DDX_Text(dx, IDC_COUNT, m_count);
        DDV_MinMaxInt(dx, m_count, 1, 10);
        DDX_Text(dx, IDC_VALUE, m_value);
        DDV_MinMaxDouble(dx, m_value, 0.0, 1.5);
        DDX_Check(dx, IDC_CHECK, m_check);
        DDX_Radio(dx, IDC_R1, m_radio);
        DDX_CBIndex(dx, IDC_COMBO, m_combo);
    }
    // Counted before the base call, so an OK that fails validation still counts. The base ends the
    // dialog only if the exchange succeeds.
    void OnOK() override {
        ++okCalls;
        CDialog::OnOK();
    }
};

class CDialogTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTemplates(); }
    void TearDown() override {
        win32test::ResetThread();
        win32test::ResetModals();
    }
};

TEST_F(CDialogTest, DoModalShowsTheMembersAndTakesBackTheEditedValues) {
    CFormDlg dlg;
    std::vector<std::string> shown;
    // Queued before DoModal, which blocks until the script clicks OK. The first half reads what
    // the members put on screen, the second half edits it.
    win32test::RunDialog([&](HWND hwnd) {
        for (int id : {IDC_NAME, IDC_COUNT, IDC_VALUE}) shown.push_back(win32test::Text(win32test::Control(hwnd, id)));
        shown.push_back(std::to_string(IsDlgButtonChecked(hwnd, IDC_CHECK)));
        // m_radio starts at 1, so the second button is the checked one.
        shown.push_back(std::to_string(IsDlgButtonChecked(hwnd, IDC_R2)));
        shown.push_back(std::to_string(SendDlgItemMessage(hwnd, IDC_COMBO, CB_GETCURSEL, 0, 0)));

        win32test::TypeText(win32test::Control(hwnd, IDC_NAME), "second name");  // limited to 8
        // Spaces around the number are accepted: " 7 " comes back as 7.
        win32test::TypeText(win32test::Control(hwnd, IDC_COUNT), " 7 ");
        win32test::TypeText(win32test::Control(hwnd, IDC_VALUE), "1.125");
        win32test::Click(win32test::Control(hwnd, IDC_CHECK));
        win32test::Click(win32test::Control(hwnd, IDC_R3));
        // The selection is made by message alone; the member receives it when OK reads the
        // controls.
        SendDlgItemMessage(hwnd, IDC_COMBO, CB_SETCURSEL, 0, 0);
        win32test::Click(win32test::Control(hwnd, IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const std::vector<std::string> expected{"first", "3", "0.25", "1", "1", "2"};
    EXPECT_EQ(shown, expected);
    // The first 8 characters of "second name", space included.
    EXPECT_EQ(dlg.m_name, "second n");
    EXPECT_EQ(dlg.m_count, 7);
    EXPECT_DOUBLE_EQ(dlg.m_value, 1.125);
    EXPECT_EQ(dlg.m_check, BST_UNCHECKED);
    // The third button is at position 2.
    EXPECT_EQ(dlg.m_radio, 2);
    EXPECT_EQ(dlg.m_combo, 0);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(CDialogTest, FailedValidationShowsTheMessageAndKeepsTheDialogOpen) {
    struct Case {
        int control;
        const char* text;
        const char* message;
    };
    // Covers values out of range (42 over 10, 2 over 1.5), text that is not wholly a number ("4x",
    // "1,5"), an empty field, and a name of 9 characters where 8 are allowed.
    const Case cases[] = {
        {IDC_COUNT, "42", "Please enter an integer between 1 and 10."},
        {IDC_COUNT, "4x", "Please enter an integer."},
        {IDC_COUNT, "", "Please enter an integer."},
        {IDC_VALUE, "2", "Please enter a number between 0 and 1.5."},
        {IDC_VALUE, "1,5", "Please enter a number."},
        {IDC_NAME, "too long!", "Enter no more than 8 characters."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Clears the previous round's records, so that exactly one message box is expected in each
        // round.
        win32test::ResetModals();
        CFormDlg dlg;
        bool stayedOpen = false;
        int focusId = 0;
        // The answer must be ready beforehand: the message box opens inside the click on OK, while
        // the script is still running.
        win32test::AnswerMessageBox(IDOK);
        win32test::RunDialog([&](HWND hwnd) {
            // Set as a program would: typing stops at the name's limit (DDV_MaxChars).
            SetDlgItemText(hwnd, c.control, c.text);
            win32test::Click(win32test::Control(hwnd, IDOK));
            stayedOpen = IsWindow(hwnd) && IsWindowVisible(hwnd);
            // Read before Cancel, while the dialog still exists; the failed check should have
            // returned the focus to the field at fault.
            focusId = GetDlgCtrlID(GetFocus());
            // Cancel does not validate, so the dialog can close with the bad text still in place
            // and okCalls stays at 1.
            win32test::Click(win32test::Control(hwnd, IDCANCEL));
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(stayedOpen);
        const auto boxes = win32test::MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].request.text, c.message);
        EXPECT_EQ(boxes[0].request.type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
        EXPECT_EQ(dlg.okCalls, 1);
        EXPECT_EQ(focusId, c.control);
    }
}

TEST_F(CDialogTest, EnterMeansOkAndEscapeMeansCancel) {
    struct Case {
        UINT key;
        INT_PTR result;
        int okCalls;
    };
    // Enter goes through OnOK and counts once; Escape ends the dialog with IDCANCEL and never
    // reaches OnOK.
    for (const Case c : {Case{VK_RETURN, IDOK, 1}, Case{VK_ESCAPE, IDCANCEL, 0}}) {
        CFormDlg dlg;
        // The key is pressed in an edit field, so the dialog's keyboard handling has to turn it
        // into the button's command.
        win32test::RunDialog([&](HWND hwnd) { win32test::PressKey(win32test::Control(hwnd, IDC_NAME), c.key); });
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.okCalls, c.okCalls);
    }
}

TEST_F(CDialogTest, DoModalOfAMissingTemplateFails) {
    CDialog dlg(9999);
    // -1 tells a dialog that could not be created from one closed by OK or Cancel.
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

// A page (child dialog) inside a modeless main dialog, recording what reaches their
// PreTranslateMessage.
class CRecordingDlg : public CDialog {
public:
    // isMain: takes F5 and leaves the rest to the dialog navigation; else (a page)
    // passes every key on, as the program's pages do with their function keys.
    CRecordingDlg(std::vector<std::string>& log, std::string name, bool isMain)
        : m_log(log), m_name(std::move(name)), m_isMain(isMain) {}
    // TRUE means the message is used up, FALSE lets it travel on to the parent window. The key is
    // logged before that choice, so even a key that is taken leaves its mark. For F5 the || stops
    // early and the base class never sees it.
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
        m_log.push_back(m_name + ":" + std::to_string(msg->wParam));
        if (!m_isMain) return FALSE;
        return msg->wParam == VK_F5 || CDialog::PreTranslateMessage(msg);
    }

private:
    // A reference to one list shared by the dialogs of a test, so the order between windows is
    // recorded too.
    std::vector<std::string>& m_log;
    std::string m_name;
    bool m_isMain;
};

TEST_F(CDialogTest, KeysArePreTranslatedFromTheControlsWindowUpToTheMainWindow) {
    std::vector<std::string> log;
    CRecordingDlg main(log, "main", true);
    CRecordingDlg page(log, "page", false);
    ASSERT_TRUE(main.Create(kFormTemplate));
    // Must be set before the page is created, because Create without a parent uses the main
    // window.
    AfxGetApp()->m_pMainWnd = &main;
    ASSERT_TRUE(page.Create(kPageTemplate));  // no parent: the main window
    main.ShowWindow(SW_SHOW);
    page.ShowWindow(SW_SHOW);
    EXPECT_EQ(page.GetParent(), &main);

    const HWND edit = win32test::Control(page, IDC_PAGE_EDIT);
    win32test::PressKey(edit, VK_F5);
    win32test::PressKey(edit, VK_F6);
    // VK_F5 is 116 and VK_F6 is 117. The page sees each key first and passes it on, then the main
    // dialog sees it.
    const std::vector<std::string> expected{"page:116", "main:116", "page:117", "main:117"};
    EXPECT_EQ(log, expected);
    // main is local to the test, so the application object must not keep pointing at it.
    AfxGetApp()->m_pMainWnd = nullptr;
}

// Keys typed into a modal dialog reach its focused field, however many; the main
// window it disabled gets no look at them.
TEST_F(CDialogTest, KeysInAModalBoxReachItsFieldAndNotTheDisabledMainWindow) {
    std::vector<std::string> log;
    CRecordingDlg main(log, "main", true);
    ASSERT_TRUE(main.Create(kFormTemplate));
    AfxGetApp()->m_pMainWnd = &main;
    main.ShowWindow(SW_SHOW);
    std::string typed;
    win32test::RunDialog([&](HWND hwnd) {
        const HWND field = win32test::Control(hwnd, IDC_NAME);
        SetFocus(field);
        // Puts the caret after the 5 letters of "first" with nothing selected; with a selection
        // the first key would replace the text.
        SendMessage(field, EM_SETSEL, 5, 5);
        // These are virtual key codes without Shift, so they arrive as the small letters "abc".
        for (UINT vk : {'A', 'B', 'C'}) win32test::PressKey(field, vk);
        typed = win32test::Text(field);
        win32test::Click(win32test::Control(hwnd, IDCANCEL));
    });
    CFormDlg modal;
    modal.DoModal();
    EXPECT_EQ(typed, "firstabc");

    // main logs every key-down it is offered, so an empty list shows that it was offered none.
    EXPECT_EQ(log, std::vector<std::string>{});
    AfxGetApp()->m_pMainWnd = nullptr;
}

TEST_F(CDialogTest, AModelessDialogLetsGoOfItsWindowWhenDestroyed) {
    CFormDlg dlg;
    ASSERT_TRUE(dlg.Create(kFormTemplate));
    // Kept in a local because m_hWnd is cleared on destruction, and the old handle is needed for
    // the last lookup.
    const HWND hwnd = dlg.m_hWnd;
    // This lookup finds only objects attached to a window and creates no temporary one, so null
    // afterwards proves that the link is gone.
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &dlg);
    EXPECT_EQ(dlg.GetDlgItem(IDC_COUNT)->GetDlgCtrlID(), IDC_COUNT);
    EXPECT_EQ(win32test::Text(win32test::Control(hwnd, IDC_NAME)), "first");  // bound by OnInitDialog
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

}  // namespace
