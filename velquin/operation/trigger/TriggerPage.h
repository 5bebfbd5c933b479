#pragma once
// CTriggerPage: the Trigger page (template 250): the controller's trigger output.
// The mode is built from the start-event radios, the polarity and the directions,
// or typed as a number, and shown with its pictures; the reference axis, distance,
// pulse width, frequency and compensation; the output pins and output mode with
// its precise values; TRIGGER ON; a forced trigger; the event counter. Read,
// Write and Store exchange everything with the controller and tell the result on
// the button. The page keeps no settings of its own: StoreControls on hide,
// ApplyLanguage on show.

#include "velquin/page/Page.h"
#include "velquin/page/PageObject.h"

#include <map>

class CTriggerPage : public CPage {
public:
    CTriggerPage();

    // The page's texts in the current language, the settings shown, the controls
    // the controller offers enabled.
    void ApplyLanguage() override;
    // The controls' values into TriggerSettings and TriggerCounter.
    void StoreControls() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnPageShown() override;

    // A start event, polarity or direction clicked: the mode they describe.
    void OnModeControl();
    // The typed mode number shown on the radios, boxes and pictures.
    void OnModeTyped();
    void OnAxisChosen();
    void OnOutputMode(UINT id);
    void OnTaktPin();
    void OnTriggerOn();
    void OnForce();
    void OnReadCount();
    void OnSetCount();
    void OnRead();
    void OnWrite();
    void OnStore();
    void OnTimer(UINT_PTR id);
    void OnMove(int x, int y);
    void DoNothing() {}

    DECLARE_MESSAGE_MAP()

private:
    // The mode's pictures, or (unknown, or a number outside the table) the
    // unknown-mode text with the force button disabled.
    void ShowModeInfo(bool unknown);
    // Enables the output-mode radios, their labels and the Delay+Width values as
    // the controller and the pins allow; Delay+Width goes to 0 where unavailable.
    void UpdateOutputModeControls(bool enable);
    // The encoder box for a controller that has it, its label for X, Y or Z.
    void UpdateEncoderOption();
    // The reference axis's unit name beside the distance.
    void ShowDistanceUnit();
    // Write and Store.
    void SendSettings(int save, int buttonId);
    void TellIfNotTaken(int sent);
    void EnableItem(int id, bool enable);

    CComboBox m_Axis;
    std::map<int, CBitmap> m_Bitmaps;  // mode and polarity pictures by resource id
};

inline constinit PageObject<CTriggerPage> TriggerPageObject;
inline constinit CTriggerPage& TriggerPage = TriggerPageObject.Get();
