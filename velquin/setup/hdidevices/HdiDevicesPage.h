#pragma once
// CHdiDevicesPage: the HDI diagnosis page (tree slot 57): what the controller
// reports about the connected hand-input device. While the page is shown its
// 200 ms timer makes the worker poll the device (every fourth tick the positions
// instead). The worker's HDI poll (HdiPoll.cpp) writes the converter values, the
// device text and the axis velocities straight into the page's fields and posts
// the rest: the device type (with or without hand wheels), the wheels' signals,
// offsets and factors, the Kolmdrive's key level and the function keys.
//
// Numbers are set only when they change, so the page does not flicker at 5 Hz;
// ApplyLanguage forgets what was shown, so the next reports redraw everything.

#include "velquin/page/Page.h"
#include "velquin/page/PageObject.h"
#include "velquin/setup/hdidevices/HdiPoll.h"

#include <atomic>

class CHdiDevicesPage : public CPage {
public:
    CHdiDevicesPage();

    // Forgets the device and offsets shown; the page's texts are the same in every language.
    void ApplyLanguage() override;
    void StopActivity() override;

    // The device type of the last UM_HDI_DEVICE the page took; -1 none since the
    // last ApplyLanguage. The worker reads it.
    std::atomic<int> ShownDevice{-1};

protected:
    BOOL OnInitDialog() override;
    void OnPageShown() override;
    void OnPageHidden() override;
    void OnTimer(UINT_PTR id);
    void OnDestroy();

    LRESULT OnHdiKeys(WPARAM keys, LPARAM);
    LRESULT OnHdiDevice(WPARAM device, LPARAM withWheels);
    LRESULT OnXSignals(WPARAM s, LPARAM c);
    LRESULT OnYSignals(WPARAM s, LPARAM c);
    LRESULT OnXOffsets(WPARAM s, LPARAM c);
    LRESULT OnYOffsets(WPARAM s, LPARAM c);
    LRESULT OnXFactors(WPARAM s, LPARAM c);
    LRESULT OnYFactors(WPARAM s, LPARAM c);
    LRESULT OnKeyLevel(WPARAM level, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    void StopTimer();
    // "%d" + suffix into control id unless it already shows that.
    void SetNumberIfChanged(int id, int value, const char* suffix = "");
    // Signals S and C of a wheel into its two fields, its amplitude into its text and bar.
    void ShowSignals(int wheel, int s, int c);
    void ShowPair(const int (&ids)[4], int wheel, WPARAM s, LPARAM c);

    UINT_PTR m_timer = 0;
    int m_offsets[2][2] = {};  // [wheel X/Y][S/C]
    CBitmap m_released[4];
    CBitmap m_pressed[4];
    CBitmap m_empty;
};

inline constinit PageObject<CHdiDevicesPage> HdiDevicesPageObject;
inline constinit CHdiDevicesPage& HdiDevicesPage = HdiDevicesPageObject.Get();
