#pragma once
// CEncoderAmplitudeDlg: the Encoder Amplitude window of one encoder channel: the
// amplitude as a bar from 0 to 120 % in its band's colour with its percentage, and
// the history of the amplitudes received as a plot.
//
// Made and destroyed only by the encoder signal page, which owns the object: the
// window is an owned pop-up (the main window is its owner) shown in the task bar.
// Closing it (Esc, the close box) asks the page to close it later, by a posted
// message, so that the object is never deleted while one of its handlers runs.
// Each channel's placement is kept in [EncoderInfo] and restored when it reopens.

#include "mfc/Afx.h"
#include "velquin/operation/encoderscope/AmplitudeAxis.h"

#include <array>

class CEncoderScopePage;

class CEncoderAmplitudeDlg : public CDialog {
public:
    CEncoderAmplitudeDlg(int channel, CEncoderScopePage& page);

    // Takes one amplitude (percent) at x and draws it; full redraws the plot with its
    // grid, points draws the history. A changed axis forces a full redraw.
    void AddAmplitude(int amplitude, double x, bool full, bool points);

    const int Channel;  // 0..3

protected:
    BOOL OnInitDialog() override;
    // Enter does not close the window.
    void OnOK() override {}
    void OnCancel() override;
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    struct HistoryPoint {
        double x = 0;
        int amplitude = 0;
    };
    static constexpr unsigned kHistorySlots = 2048;

    [[nodiscard]] RECT PlotRect() const;
    void RestorePlacement();
    void DrawFrame(CDC& dc, const RECT& plot);
    void DrawSegment(CDC& dc, const RECT& plot, unsigned slot);

    CEncoderScopePage& m_page;
    std::array<HistoryPoint, kHistorySlots> m_history{};
    unsigned m_counter = 0;  // modulo 2048: the newest point's slot
    AmplitudeAxis m_axis;
    CFont m_font;
    CPen m_greyPen, m_navyPen, m_redPen;
    CBrush m_whiteBrush;
};
