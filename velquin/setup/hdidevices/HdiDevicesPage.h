#pragma once
// CHdiDevicesPage: the HDI devices page: the hand-input device's signals.
// The worker's HDI poll (HdiPoll.cpp) writes the converter values, the device text
// and the axis velocities straight into the page's fields; so far the page itself
// keeps only the device number it was last told about, which the poll compares.

#include "velquin/page/Page.h"

#include <atomic>

class CHdiDevicesPage : public CPage {
public:
    CHdiDevicesPage();

    // The page's texts in the current language and the current values.
    void ApplyLanguage() override;

    // The device number of the last UM_HDI_DEVICE the page took; -1 before the first.
    // The worker reads it.
    std::atomic<int> ShownDevice{-1};

protected:
    LRESULT OnHdiDevice(WPARAM device, LPARAM withWheels);
    DECLARE_MESSAGE_MAP()
};

extern CHdiDevicesPage HdiDevicesPage;
