#pragma once
// CAxisSetupPage: what the Axes and Limit switches pages share. One page object
// serves the four axes through m_CurrentAxis. Both pages have the action boxes
// "Read Axis" (this axis only), "Write to Controller" and "Store in Controller";
// Defaults; the copy menu; and a jump to the axis' other page. Lists and captions
// are refilled only after a language change.
//
// A derived page calls this class's OnInitDialog and DoDataExchange first and
// names the handlers below in its message map with its own control ids; the copy
// commands are mapped here.

#include "velquin/setup/shared/SetupFields.h"
#include "velquin/setup/shared/SetupPage.h"

struct AxisSettings;

class CAxisSetupPage : public CSetupPage {
public:
    // otherPageSlot: the tree slot of the other page for axis X (+ axis for the others).
    CAxisSetupPage(UINT templateId, ActionBoxIds boxes, int otherPageSlot);

    // The record of m_CurrentAxis; withTitle also sets the title.
    virtual void ApplyLanguage(int withTitle) = 0;
    // Every axis in turn, then the selected one.
    void ApplyLanguage() override;

    int m_CurrentAxis = 0;  // 0..3, the axis whose record the page shows and stores

protected:
    BOOL OnInitDialog() override;
    void OnPageShown() override;

    [[nodiscard]] bool HasAxis() const;
    // The record of m_CurrentAxis (clamped to 0..3).
    [[nodiscard]] AxisSettings& Record() const;
    // True once after each language change (and after the window is made).
    bool TakeLanguageChange();
    // Reads the axis' set-up only.
    void ReadSettings() override;
    // A refused field is named with its axis.
    [[nodiscard]] std::string NumberFieldsWhich() const override;

    void OnDefaults();
    void OnCopy();
    void OnCopyCommand(UINT id);
    void OnToOtherPage();

    DECLARE_MESSAGE_MAP()

private:
    int m_otherPageSlot;
    int m_textLanguage = -1;  // language of the last refill; -1 none yet
};
