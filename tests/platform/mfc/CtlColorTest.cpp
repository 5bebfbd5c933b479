// ON_WM_CTLCOLOR: the handler learns the control type of each WM_CTLCOLOR* message
// by the CTLCOLOR_ names, and its brush is the message's result.
#include <gtest/gtest.h>

#include "mfc/Afx.h"
#include "win32/TestDriver.h"

namespace {

class CColoringWnd : public CWnd {
public:
    // Starts outside the CTLCOLOR_ values. CTLCOLOR_MSGBOX is 0, so a start at 0 would let the
    // first case pass without any call.
    UINT lastType = 0xFFFF;
    CBrush brush{RGB(1, 2, 3)};

protected:
    // Returns the handle of a brush that the window object owns, so it stays valid for as long as
    // the window object does.
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT ctlColor) {
        lastType = ctlColor;
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColoringWnd, CWnd)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

}  // namespace

TEST(CtlColor, TheHandlerGetsTheControlTypeOfEachMessage) {
    const struct {
        UINT message;
        UINT type;
    } cases[] = {{WM_CTLCOLORMSGBOX, CTLCOLOR_MSGBOX},   {WM_CTLCOLOREDIT, CTLCOLOR_EDIT},
                 {WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX}, {WM_CTLCOLORBTN, CTLCOLOR_BTN},
                 {WM_CTLCOLORDLG, CTLCOLOR_DLG},         {WM_CTLCOLORSCROLLBAR, CTLCOLOR_SCROLLBAR},
                 {WM_CTLCOLORSTATIC, CTLCOLOR_STATIC}};
    CColoringWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    const HDC dc = GetDC(wnd.m_hWnd);
    for (const auto& c : cases) {
        // The messages go straight to the window with no control behind them, so lParam is 0. The
        // result is the handler's brush handle, passed back as a number.
        const LRESULT result = wnd.SendMessage(c.message, reinterpret_cast<WPARAM>(dc), 0);
        EXPECT_EQ(wnd.lastType, c.type);
        EXPECT_EQ(reinterpret_cast<HBRUSH>(result), static_cast<HBRUSH>(wnd.brush));
    }
    ReleaseDC(wnd.m_hWnd, dc);
    wnd.DestroyWindow();
    win32test::ResetThread();
}
