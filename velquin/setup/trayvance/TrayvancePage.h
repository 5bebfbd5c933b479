#pragma once
// CTrayvancePage: the Trayvance page: the slide loader's 21 parameters
// (TrayvanceParameters), their exchange with the controller and the ETS, the
// parameter file (".tv") and the device functions.
//
// Parameters, files, the controller buttons and "< POS" are for service mode;
// the device functions for anyone with a connected slide loader. The buttons are
// push-like boxes: a click that checks one runs it, its result shows in it for
// 750 ms (the page stays usable meanwhile) and it pops up again. The exchanges run
// on the UI thread with Busy set.

#include "velquin/page/Page.h"
#include "velquin/page/PageObject.h"

#include <functional>
#include <map>

class CTrayvancePage : public CPage {
public:
    CTrayvancePage();

    // The texts, the ETS label, the parameters and the enabling.
    void ApplyLanguage() override;
    // The edits into the parameters (counts truncated toward zero).
    void StoreControls() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A result's time is up: the button's label again, unchecked.
    void OnTimer(UINT_PTR id);

    DECLARE_MESSAGE_MAP()

private:
    enum class Outcome { Ok, Error, Canceled };

    void EnableParameterEdits(bool enable);
    void EnableDeviceButtons(bool enable);
    void EnableFunctionButtons(bool enable);
    void ShowEtsLabel();
    // The button's result for 750 ms (OnTimer ends it).
    void ShowResult(int id, int label, const char* result);
    // A controller button: the gate, then action with Busy set.
    void RunControllerButton(int id, int label, const std::function<Outcome()>& action);
    void RunDeviceFunction(int id, int label, const std::function<Outcome()>& action);
    void TakePosition(int n);
    void OnLoadFile();
    void OnSaveFile();

    std::map<int, int> m_results;  // button showing a result -> its label's text entry
};

inline constinit PageObject<CTrayvancePage> TrayvancePageObject;
inline constinit CTrayvancePage& TrayvancePage = TrayvancePageObject.Get();
