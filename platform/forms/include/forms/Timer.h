#pragma once
// A form's timer control: while its form is loaded and it is enabled with an
// interval above 0, its Timer event (Form::OnTimer) comes every Interval
// milliseconds on the layer's clock. Settings made while the form is not loaded wait
// for its load. Owned by its form.

#include "forms/Forward.h"

namespace forms {

class Timer {
public:
    Timer(Form& form, int id, unsigned intervalMs, bool enabled)
        : form_(form), id_(id), interval_(intervalMs), enabled_(enabled) {}
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    [[nodiscard]] int Id() const { return id_; }
    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    [[nodiscard]] unsigned Interval() const { return interval_; }
    void SetInterval(unsigned intervalMs);  // restarts the count

    // Starts or stops the window timer as the settings say (the form's load calls it).
    void Apply();

private:
    Form& form_;
    int id_;
    unsigned interval_;
    bool enabled_;
};

}  // namespace forms
