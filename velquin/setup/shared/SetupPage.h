#pragma once
// CSetupPage: what the setup pages share beyond CPage: the push-like action boxes
// "Read", "Write" and "Store" (whatever their captions), which exclude each other,
// and the controller menu that a right button press opens on some pages.
//
// A box acts when it becomes checked while neither other box is (else it is only
// released): Read reads what ReadSettings says; Write stores the page and sends
// every setting; Store stores the page, asks the overwrite question, sends and
// saves. Then every page is refreshed and the box released.
//
// A derived page calls this class's DoDataExchange first and names OnReadBox,
// OnWriteBox and OnStoreBox in its message map with its own control ids. The
// controller menu's commands are mapped here; the page's controls are stored
// before the menu opens, so what is sent is what the page shows.

#include "velquin/page/Page.h"

#include <span>
#include <string>

class CSetupPage : public CPage {
public:
    // The action boxes' control ids; 0s for a page without them.
    struct ActionBoxIds {
        int read = 0;
        int write = 0;
        int store = 0;
    };
    enum class RightClick { Nothing, ControllerMenu };

    CSetupPage(UINT templateId, ActionBoxIds boxes, RightClick rightClick, StopOnShow stop = StopOnShow::Disable,
               EnterKey enter = EnterKey::Ignore);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // What "Read" reads: every axis' set-up with the ETS data.
    virtual void ReadSettings();
    // The action boxes need a connection.
    void EnableActionBoxes(bool connected);
    // The page's fields that hold numbers; Write, Store and the menu's Send and Save
    // go ahead only when each holds one (NumberFields.h). `which` adds to a field's
    // name in the refusal (the axis of a per-axis page).
    [[nodiscard]] virtual std::span<const int> NumberFieldIds() const { return {}; }
    [[nodiscard]] virtual std::string NumberFieldsWhich() const { return {}; }

    void OnReadBox();
    void OnWriteBox();
    void OnStoreBox();

    DECLARE_MESSAGE_MAP()

private:
    enum class Action { Read, Write, Store };
    void RunAction(Action action, CButton& box, const CButton& other1, const CButton& other2);
    [[nodiscard]] bool FieldsHoldNumbers();
    void OnMenuRead();
    void OnMenuSend();
    void OnMenuSave();

    ActionBoxIds m_boxIds;
    RightClick m_rightClick;
    CButton m_ReadBox;
    CButton m_WriteBox;
    CButton m_StoreBox;
};
