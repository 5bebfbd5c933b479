#pragma once
// CIo1Page: the I/O 1 page (template 151): the digital inputs and outputs of the
// I/O 1 card, or of the multi-I/O card while that tree entry (slot 8) is selected,
// the multi-I/O card's relay, four AUX inputs and outputs, two analog outputs in
// percent with linear or logarithmic sliders and presets, and the analog input.
// Inputs are read on request or by three 200 ms poll timers; outputs go out as
// soon as a box changes. Every exchange runs on the UI thread.
//
// Contents
//   page interface    ApplyLanguage, ShowIoLabels, ShowIoValues, StoreControls, show/hide
//   inputs            the poll boxes, read buttons and timers (Io1PageInputs.cpp)
//   outputs           digital, relay, AUX, analog (Io1PageOutputs.cpp)

#include "velquin/page/Page.h"
#include "velquin/page/PageObject.h"

// The firmware that knows the AUX lines and the one that keeps output presets; the
// controller types without analog outputs.
inline constexpr double kAuxFirmware = 1.423;
inline constexpr double kPresetFirmware = 1.571;
inline constexpr int kTypesWithoutAnalogOutputs = 0x111000;

class CIo1Page : public CPage {
public:
    // The tree entry "Multi I/O Port" shows this page with fewer inputs.
    static constexpr int kMultiIoInputs = 12;

    CIo1Page();
    // Its timers end.
    void StopActivity() override;

    // Texts in the current language; what the controller's type, firmware and
    // cards allow is enabled; then labels and values.
    void ApplyLanguage() override;
    // The values of the controls into Io1Settings.
    void StoreControls() override;
    // The names of the inputs and outputs the card has (IoNames, or the channel
    // number where a name is empty); the others are hidden. The Label Editor calls
    // it after every change.
    void ShowIoLabels();
    // Io1Settings into the controls.
    void ShowIoValues();
    // Multi-I/O mode and the counts of inputs and outputs.
    void UpdateIoCounts();

    int m_InputCount = 24;  // 16 on an old controller's I/O 1 card, 12 on the multi-I/O card
    int m_OutputCount = 8;
    int m_MultiIo = 0;  // 1 while the multi-I/O tree entry is selected

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnPageShown() override;
    void OnPageHidden() override;

    void OnTimer(UINT_PTR id);
    void OnDestroy();
    void OnPollDigital() { SetPolling(kDigitalTimer); }
    void OnPollAnalog() { SetPolling(kAnalogTimer); }
    void OnPollAux() { SetPolling(kAuxTimer); }
    void OnReadDigital() { ReadOnce(kDigitalTimer); }
    void OnReadAnalog() { ReadOnce(kAnalogTimer); }
    void OnReadAux() { ReadOnce(kAuxTimer); }
    void OnSetDigitalOutputs();
    void OnRelay() { SetRelay(); }
    void OnAuxOutput0() { SetAuxOutput(0); }
    void OnAuxOutput1() { SetAuxOutput(1); }
    void OnAuxOutput2() { SetAuxOutput(2); }
    void OnAuxOutput3() { SetAuxOutput(3); }
    void OnReadBackOutputs() { ReadBackOutputs(); }
    void OnSetAnalogOutputs();
    void OnSetAnalogPresets();
    void OnReadAnalogOutputs();
    void OnReadAnalogPresets();
    void OnSlider0Draw(NMHDR* header, LRESULT* result) { OnSliderDraw(0, header, result); }
    void OnSlider1Draw(NMHDR* header, LRESULT* result) { OnSliderDraw(1, header, result); }
    void OnEditLabels();

    DECLARE_MESSAGE_MAP()

private:
    // The three polls: timer id, its box, and what one poll reads.
    enum PollTimer : UINT_PTR { kDigitalTimer = 1, kAnalogTimer = 2, kAuxTimer = 3 };
    void SetPolling(PollTimer timer);
    void ReadOnce(PollTimer timer);
    void Poll(PollTimer timer);
    void StopPolling(PollTimer timer);
    void PollDigitalInputs();
    void PollAnalogInput();
    void PollAuxInputs();

    void SetDigitalOutputs();
    void SetRelay();
    void SetAuxOutput(int n);
    void ReadBackOutputs();
    // Sends both analog outputs' edit values as "!anaout <kind> n v".
    void SendAnalogOutputs(char kind);
    // An analog output's value into its edit and its slider.
    void ShowAnalogOutput(int n, double percent);
    void OnSliderDraw(int n, NMHDR* header, LRESULT* result);

    [[nodiscard]] int GetOutputMask() const;
    [[nodiscard]] int GetAuxOutputMask() const;
    [[nodiscard]] double GetAnalogOutValue(int n) const;
    [[nodiscard]] bool Checked(int id) const;
    void Check(int id, bool on);
    void Enable(int id, bool enable);
    void Show(int id, bool show);
    void ShowLed(int id, bool on);
    void ApplyAuxRules();

    CBitmap m_LedOff;
    CBitmap m_LedOn;
    CSliderCtrl m_Slider[2];
    CProgressCtrl m_AnalogBar;
    UINT_PTR m_Timers[4] = {};  // by PollTimer: the running timer's id, 0 when stopped
};

inline constinit PageObject<CIo1Page> Io1PageObject;
inline constinit CIo1Page& Io1Page = Io1PageObject.Get();
