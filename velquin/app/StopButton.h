#pragma once
// CStopButton: the main window's STOP button, which acts as the mouse button goes
// down on it. A push button clicks on the release, and a window that opens in
// between (a worker's box, a run's end) takes the focus and with it the click: the
// stop would be lost. The release then does nothing; Space still clicks.

#include "mfc/Afx.h"

class CStopButton : public CButton {
protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    // The parent's click notification, as the button sends it.
    void Clicked();
};
