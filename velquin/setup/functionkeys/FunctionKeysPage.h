#pragma once
// CFunctionKeysPage: the PC Function Keys page: the action of the key whose tree
// entry (F-2 .. F-12) is selected (SelectedFKey). Every change goes into the key's
// record at once (the page has nothing to store when hidden); the main window runs
// the actions.
//
// The command list holds at most 62 characters; a '?' typed into it is removed and
// a ',' becomes '.'. The page list is rebuilt only while connected, from the tree.

#include "velquin/page/Page.h"
#include "velquin/page/PageObject.h"
#include "velquin/settings/FunctionKeySettings.h"

class CFunctionKeysPage : public CPage {
public:
    CFunctionKeysPage();

    // The texts, the page list (while connected) and the selected key's values.
    void ApplyLanguage() override;
    // Shows the selected key's record and enables the controls of its action; an
    // action outside 1..6 becomes 0 ("None").
    void UpdateKeyControls();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // The action radios and the value edits.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnUseKeyName();
    void OnKeyNameChange();
    void OnCommandsChange();
    void OnJumpTargetSelect();
    void OnOpenCommandFile();

    DECLARE_MESSAGE_MAP()

private:
    [[nodiscard]] FunctionKeySettings& Key() const { return FunctionKeyTable[m_key]; }
    void FillJumpList();
    void EnableValueEdits(bool enable);
    void ShowValues(int typeText, const double (&values)[kAxisCount]);
    void OnActionRadio(int type);
    void OnValueChange(int axis);
    // A value edit left holding no number: the box names it, the key's value returns.
    void OnValueLeft(int axis);

    CComboBox m_JumpList;
    int m_key = 2;           // the record shown, set by ApplyLanguage
    bool m_filling = false;  // the page writes its controls: the change handlers wait
};

inline constinit PageObject<CFunctionKeysPage> FunctionKeysPageObject;
inline constinit CFunctionKeysPage& FunctionKeysPage = FunctionKeysPageObject.Get();
