/*
 * Gives setup pages their Read, Write and Store boxes and the matching controller menu. The boxes
 * run through RunAction, which lets one action through at a time, checks the number fields, stores
 * the controls and then transfers the settings. The menu commands go to the page host instead,
 * with the controls already stored when the menu was opened. Pages supply their own part through
 * StoreControls and the list of number fields.
 */
#include "velquin/setup/shared/SetupPage.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/page/PageHost.h"
#include "velquin/settings/ReadAllSettings.h"
#include "velquin/settings/SendAllSettings.h"
#include "velquin/setup/shared/ControllerMenu.h"

BEGIN_MESSAGE_MAP(CSetupPage, CPage)
ON_COMMAND(ID_MENU_READ_CONTROLLER, &CSetupPage::OnMenuRead)
ON_COMMAND(ID_MENU_SEND_CONTROLLER, &CSetupPage::OnMenuSend)
ON_COMMAND(ID_MENU_SAVE_CONTROLLER, &CSetupPage::OnMenuSave)
END_MESSAGE_MAP()

CSetupPage::CSetupPage(UINT templateId, ActionBoxIds boxes, RightClick rightClick, StopOnShow stop, EnterKey enter)
    : CPage(templateId, PollingOnShow::Off, stop, enter), m_boxIds(boxes), m_rightClick(rightClick) {}

void CSetupPage::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // A read id of 0 marks a page without action boxes. The three members then stay unattached,
    // which is why EnableActionBoxes makes the same test.
    if (!m_boxIds.read) return;
    DDX_Control(dx, m_boxIds.read, m_ReadBox);
    DDX_Control(dx, m_boxIds.write, m_WriteBox);
    DDX_Control(dx, m_boxIds.store, m_StoreBox);
}

BOOL CSetupPage::PreTranslateMessage(MSG* msg) {
    if (m_rightClick == RightClick::ControllerMenu && IsRightPressOnPage(*msg, *this)) {
        // Stored before the menu opens, so OnMenuSend and OnMenuSave need not store the controls
        // themselves.
        StoreControls();
        ShowControllerMenu(*this);
    }
    return CPage::PreTranslateMessage(msg);
}

void CSetupPage::ReadSettings() { ReadAllSettings(0, ControllerState.AxisCount - 1, 1); }

void CSetupPage::EnableActionBoxes(bool connected) {
    if (!m_boxIds.read) return;
    for (CButton* box : {&m_ReadBox, &m_WriteBox, &m_StoreBox}) box->EnableWindow(connected ? TRUE : FALSE);
}

void CSetupPage::RunAction(Action action, CButton& box, const CButton& other1, const CButton& other2) {
    // A click that releases the box starts nothing.
    if (box.GetCheck() != BST_CHECKED) return;
    // A running action keeps its box checked until it ends, so a click on another box handled
    // meanwhile is undone here.
    if (other1.GetCheck() == BST_CHECKED || other2.GetCheck() == BST_CHECKED) {
        box.SetCheck(BST_UNCHECKED);
        return;
    }
    // Reading skips the check because it takes nothing from the fields. For the other two a
    // refused field releases the box before anything is stored or sent.
    if (action != Action::Read && !FieldsHoldNumbers()) {
        box.SetCheck(BST_UNCHECKED);
        return;
    }
    switch (action) {
        case Action::Read: ReadSettings(); break;
        case Action::Write:
            StoreControls();
            SendAllSettings(1);
            break;
        case Action::Store:
            StoreControls();
            SendAndSaveSettings(1, 1);
            break;
    }
    if (m_pHost) m_pHost->UpdateLanguage(0);
    // Released only after the host's update, so the box holds off the other two until then.
    box.SetCheck(BST_UNCHECKED);
}

void CSetupPage::OnReadBox() { RunAction(Action::Read, m_ReadBox, m_WriteBox, m_StoreBox); }

void CSetupPage::OnWriteBox() { RunAction(Action::Write, m_WriteBox, m_ReadBox, m_StoreBox); }

void CSetupPage::OnStoreBox() { RunAction(Action::Store, m_StoreBox, m_ReadBox, m_WriteBox); }

void CSetupPage::OnMenuRead() { m_pHost->ReadController(); }

void CSetupPage::OnMenuSend() {
    if (FieldsHoldNumbers()) m_pHost->SendController();
}

void CSetupPage::OnMenuSave() {
    if (FieldsHoldNumbers()) m_pHost->SaveController();
}

// The leading :: picks the free function; without it the name would find this member, which takes
// no arguments.
bool CSetupPage::FieldsHoldNumbers() { return ::FieldsHoldNumbers(*this, NumberFieldIds(), NumberFieldsWhich()); }
