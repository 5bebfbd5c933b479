#pragma once
// CEncoderScopePage: the encoder signal page (template 231, tree slot 58). It shows
// the sine and cosine signals of the X, Y and Z encoders as Lissajous plots with
// their counters, amplitudes, offsets, cosine gain, noise and status, lets the user
// jog each axis slowly, clear traces and encoder errors, sample fast and open an
// Encoder Amplitude window per channel.
//
// The page never reads the controller itself: its timer posts the worker's encoder
// reads (EncoderReads.cpp), whose values come back as UM_ENC_ messages. Only the
// jogs and the error reset are sent from here.
//
// Contents
//   page interface     ApplyLanguage, StoreControls, show and hide, keys, timer
//   actions            ReleaseChannelButtons, ShowAmplitudeWindow, ClearTrace,
//                      SetFastOsc, UpdateNoiseButtons
//   drawing            DrawChannel

#include "velquin/operation/encoderscope/EncoderPlot.h"
#include "velquin/page/Page.h"
#include "velquin/page/PageObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class CEncoderAmplitudeDlg;

// Posted by an amplitude window that the user closes: wParam the channel.
inline constexpr UINT UM_CLOSE_AMPLITUDE_WINDOW = WM_APP + 0x231;
// Light grey, as the page and its amplitude window paint it.
inline constexpr COLORREF kLightGrey = RGB(192, 192, 192);

class CEncoderScopePage : public CPage {
public:
    CEncoderScopePage();
    ~CEncoderScopePage() override;

    void StopActivity() override;  // its timer ends
    // The three titles: "Encoder [n] = " and the encoder kind.
    void ApplyLanguage() override;
    // Fast Osc and which amplitude windows are open into the settings.
    void StoreControls() override;

    // Unchecks "<", "STOP", ">" and "Noise:" of one channel, or of all for
    // channel < 0, except the box button; without keepOptions also "Amp" and
    // "Fast Osc" (the boxes only).
    void ReleaseChannelButtons(int button, int channel, int keepOptions);
    // Opens (show non-zero) or closes the channel's amplitude window and sets its
    // "Amp" box; 0 for a channel outside 0..2 or a window that cannot be made.
    int ShowAmplitudeWindow(int channel, int show);
    // Empties the channel's trace (0..3) and redraws its plot.
    void ClearTrace(int channel);
    // Checks or unchecks the three "Fast Osc" boxes, restarts the timer at the fast
    // or the normal rate and disables or enables the values the fast reads skip.
    void SetFastOsc(int on);
    void UpdateNoiseButtons();
    // Draws the channel's plot: its background, and with points the whole ring (after
    // a background) or the point before counter and counter's as the newest. A null
    // dc draws on the page's window DC.
    void DrawChannel(int channel, bool background, bool points, unsigned counter, CDC* dc = nullptr);

    // The amplitude window of channel tells the page that it is going.
    void AmplitudeWindowClosed(int channel);

    // One channel's samples and values.
    struct Channel {
        static constexpr unsigned kRingSlots = 1024;
        std::array<std::int32_t, kRingSlots> sine{};  // 0: slot holds no sample
        std::array<std::int32_t, kRingSlots> cosine{};
        unsigned counter = 0;  // slots written; the next one is counter % kRingSlots
        int state = 0;         // bit 0 sine, bit 1 cosine received: points drawn at 3
        int sineOffset = 0;
        int cosineOffset = 0;
        double cosineGain = 1.0;
        double jogFactor = 0.02;                       // the jog speed
        std::unique_ptr<CEncoderAmplitudeDlg> window;  // null while closed
        bool windowOpen = false;
        int amplitudesSinceOpen = 0;  // the x value the window gets with each amplitude
    };
    [[nodiscard]] const Channel& ChannelData(int channel) const {
        return m_channels[static_cast<std::size_t>(channel)];
    }

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnPageShown() override;
    void OnPageHidden() override;
    void OnPaint();
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnChannelButton(UINT id);
    LRESULT OnCloseAmplitudeWindow(WPARAM channel, LPARAM);

    LRESULT OnEncRefStatus(WPARAM channel, LPARAM value);
    LRESULT OnEncNasStatus(WPARAM channel, LPARAM value);
    LRESULT OnEncError(WPARAM channel, LPARAM value);
    LRESULT OnEncHwCount(WPARAM channel, LPARAM value);
    LRESULT OnEncAmplitude(WPARAM channel, LPARAM value);
    LRESULT OnEncSine(WPARAM channel, LPARAM value);
    LRESULT OnEncCosine(WPARAM channel, LPARAM value);
    LRESULT OnEncSineOffset(WPARAM channel, LPARAM value);
    LRESULT OnEncCosineOffset(WPARAM channel, LPARAM value);
    LRESULT OnEncSignalAmplitude(WPARAM channel, LPARAM value);
    LRESULT OnEncOscillation(WPARAM channel, LPARAM value);

    DECLARE_MESSAGE_MAP()

private:
    void Jog(int channel, int box, int direction);
    void ShowValue(int id, double value, int decimals, char suffix = 0);
    void ShowStatus(int id, const char* text);
    // The value of a message for channel: 0 for a channel the controller lacks.
    [[nodiscard]] int ChannelValue(int channel, LPARAM value) const;
    [[nodiscard]] bool Checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    void ClearRings();
    // Where the channel's plot lies on the page and how its samples map into it;
    // nothing without the plot's controls.
    struct PlotGeometry {
        PlotSquare square;
        SignalCorrection correction;
    };
    [[nodiscard]] std::optional<PlotGeometry> GeometryOf(int channel) const;
    // The dot of a ring slot's sample; nothing for a slot without one.
    [[nodiscard]] std::optional<RECT> DotOf(const Channel& data, unsigned slot, const PlotGeometry& geometry) const;
    // The newest sample lies on the dot of the one before, which shows as newest already.
    [[nodiscard]] bool OnNewestDot(int channel) const;

    std::array<Channel, 4> m_channels;
    bool m_firstRead = true;
    bool m_suspended = true;
    bool m_frozen = false;
    bool m_timerRunning = false;
    bool m_statusTimeSet = false;
    std::int64_t m_nextStatusMs = 0;

    CPen m_nullPen, m_darkGreyPen, m_navyPen, m_redPen, m_blackPen, m_greenPen, m_orangePen, m_signalRedPen;
    CBrush m_lightGreyBrush, m_nearWhiteBrush;
};

inline constinit PageObject<CEncoderScopePage> EncoderScopePageObject;
inline constinit CEncoderScopePage& EncoderScopePage = EncoderScopePageObject.Get();
