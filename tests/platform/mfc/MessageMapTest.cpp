// Message maps: commands, notifications with reflection, timers and user messages
// reaching a dialog's typed handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/Afx.h"
#include "win32/Clock.h"
#include "win32/TestDriver.h"

namespace {

constexpr int kTemplate = 4100;
constexpr int IDC_GO = 1001;
constexpr int IDC_EDIT = 1002;
constexpr int IDC_OWN = 1003;  // a button that handles its own click
// The three radio ids must be consecutive: ON_CONTROL_RANGE covers 1010 to 1012, and OnRadio turns
// an id into an index by subtracting this one.
constexpr int IDC_R1 = 1010;
constexpr int IDC_R3 = 1012;
constexpr int IDC_LIST = 1020;
constexpr UINT UM_TEST = WM_APP + 7;

// Has to run before the dialog is created, because Create looks the template up by its number.
void RegisterTemplate() {
    win32::DialogTemplate t;
    t.id = kTemplate;
    t.caption = "Probe";
    t.cx = 200;
    t.cy = 120;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // WS_GROUP on the first radio button opens the group, and on the list, the next item after the
    // buttons, it closes it. A, B and C therefore exclude one another.
    t.items = {
        {"Button", "Go", IDC_GO, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 5, 5, 40, 14},
        {"Edit", "", IDC_EDIT, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER | WS_VISIBLE, 0, 5, 25, 60, 12},
        {"Button", "Own", IDC_OWN, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 50, 5, 40, 14},
        {"Button", "A", IDC_R1, BS_AUTORADIOBUTTON | WS_GROUP | WS_VISIBLE, 0, 5, 45, 30, 10},
        {"Button", "B", IDC_R1 + 1, BS_AUTORADIOBUTTON | WS_VISIBLE, 0, 40, 45, 30, 10},
        {"Button", "C", IDC_R3, BS_AUTORADIOBUTTON | WS_VISIBLE, 0, 75, 45, 30, 10},
        {"SysListView32", "", IDC_LIST, LVS_REPORT | WS_BORDER | WS_GROUP | WS_VISIBLE, 0, 5, 60, 150, 50},
    };
    win32::RegisterDialogTemplate(t);
}

// A button that handles its own click (reflected BN_CLICKED).
class CSelfClickButton : public CButton {
public:
    int clicks = 0;

protected:
    void OnReflectedClick() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfClickButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, &CSelfClickButton::OnReflectedClick)
END_MESSAGE_MAP()

// A list that handles right clicks itself (reflected NM_RCLICK) and leaves the rest.
class CReflectingList : public CListCtrl {
public:
    int rightClicks = 0;

protected:
    // The value stored in result becomes the return value of the WM_NOTIFY message. Here 5 tells
    // this handler from the parent's, which stores 1.
    void OnRightClick(NMHDR*, LRESULT* result) {
        ++rightClicks;
        *result = 5;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingList, CListCtrl)
ON_NOTIFY_REFLECT(NM_RCLICK, &CReflectingList::OnRightClick)
END_MESSAGE_MAP()

class CProbeDlg : public CDialog {
public:
    CProbeDlg() : CDialog(kTemplate) {}
    std::vector<std::string> log;
    CSelfClickButton own;
    CReflectingList list;

    // Binds both members to their controls while the dialog is set up. Reflection depends on it:
    // without a bound object, the control's own message map would never be asked.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, IDC_OWN, own);
        DDX_Control(dx, IDC_LIST, list);
    }

protected:
    void OnGo() { log.push_back("go"); }
    // Mapped, but it should stay silent: the button's reflected handler takes the click first. An
    // entry in the log would show that reflection had failed.
    void OnOwn() { log.push_back("own-in-parent"); }
    void OnEditChange() {
        CString text;
        GetDlgItemText(IDC_EDIT, text);
        log.push_back("edit:" + text.str());
    }
    // One handler serves the whole range and gets the id: 1012 - 1010 logs "radio:2".
    void OnRadio(UINT id) { log.push_back("radio:" + std::to_string(id - IDC_R1)); }
    void OnListClick(NMHDR* header, LRESULT* result) {
        log.push_back("click:" + std::to_string(header->idFrom));
        *result = 1;
    }
    // Like OnOwn, this is here to show up in the log if the list does not keep its right click.
    void OnListRightClick(NMHDR*, LRESULT*) { log.push_back("rclick-in-parent"); }
    void OnTimer(UINT_PTR id) { log.push_back("timer:" + std::to_string(id)); }
    LRESULT OnTest(WPARAM wParam, LPARAM lParam) {
        log.push_back("user");
        return static_cast<LRESULT>(wParam) + lParam;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeDlg, CDialog)
ON_BN_CLICKED(IDC_GO, &CProbeDlg::OnGo)
ON_BN_CLICKED(IDC_OWN, &CProbeDlg::OnOwn)
ON_EN_CHANGE(IDC_EDIT, &CProbeDlg::OnEditChange)
ON_CONTROL_RANGE(BN_CLICKED, IDC_R1, IDC_R3, &CProbeDlg::OnRadio)
ON_NOTIFY(NM_CLICK, IDC_LIST, &CProbeDlg::OnListClick)
ON_NOTIFY(NM_RCLICK, IDC_LIST, &CProbeDlg::OnListRightClick)
ON_WM_TIMER()
ON_MESSAGE(UM_TEST, &CProbeDlg::OnTest)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTemplate();
        ASSERT_TRUE(dlg.Create(kTemplate));
        dlg.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        dlg.DestroyWindow();
        win32test::ResetThread();
        win32test::ResetModals();
    }
    // Sends the dialog what the list itself would send. The header can be a local because
    // SendMessage returns only after the handlers have run.
    LRESULT Notify(UINT code) {
        NMHDR header{dlg.list.m_hWnd, static_cast<UINT_PTR>(IDC_LIST), code};
        return dlg.SendMessage(WM_NOTIFY, IDC_LIST, reinterpret_cast<LPARAM>(&header));
    }

    // Declared before the dialog, so it is in place before the dialog exists and outlives it.
    win32::VirtualClock clock;
    CProbeDlg dlg;
};

TEST_F(MessageMapTest, CommandsReachTheirHandlers) {
    win32test::Click(win32test::Control(dlg, IDC_GO));
    // The whole text counts as one change: the log gets "edit:12.5" once and no entry for each
    // character.
    win32test::TypeText(win32test::Control(dlg, IDC_EDIT), "12.5");
    win32test::Click(win32test::Control(dlg, IDC_R3));
    win32test::Click(win32test::Control(dlg, IDC_R1));
    const std::vector<std::string> expected{"go", "edit:12.5", "radio:2", "radio:0"};
    EXPECT_EQ(dlg.log, expected);
}

TEST_F(MessageMapTest, ReflectedNotificationsStayWithTheControl) {
    win32test::Click(win32test::Control(dlg, IDC_OWN));
    EXPECT_EQ(dlg.own.clicks, 1);
    // The 5 comes from the list's own handler, and the parent's right-click handler logs nothing.
    EXPECT_EQ(Notify(NM_RCLICK), 5);
    EXPECT_EQ(dlg.list.rightClicks, 1);
    EXPECT_EQ(Notify(NM_CLICK), 1);  // not reflected: the parent's map takes it
    const std::vector<std::string> expected{"click:1020"};
    EXPECT_EQ(dlg.log, expected);
}

TEST_F(MessageMapTest, TimersFireFromTheClockUntilKilled) {
    // With 200 ms between ticks, 450 ms brings ticks at 200 and 400. The next would be due at 600,
    // after KillTimer, so the further 1000 ms add none.
    dlg.SetTimer(7, 200);
    win32test::Advance(450);
    dlg.KillTimer(7);
    win32test::Advance(1000);
    const std::vector<std::string> expected{"timer:7", "timer:7"};
    EXPECT_EQ(dlg.log, expected);
}

TEST_F(MessageMapTest, UserMessagesReturnTheHandlersResult) {
    EXPECT_EQ(dlg.SendMessage(UM_TEST, 40, 2), 42);
    // A posted message waits in the queue until it is pumped, while the sent one above ran at
    // once. Together they make the two log entries.
    dlg.PostMessage(UM_TEST, 1, 1);
    win32test::Pump();
    EXPECT_EQ(dlg.log.size(), 2u);
    EXPECT_EQ(dlg.SendMessage(UM_TEST + 1), 0);  // no entry: default processing
}

}  // namespace
