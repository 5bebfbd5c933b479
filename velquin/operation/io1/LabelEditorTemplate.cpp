/*
 * Builds the Label Editor's dialog template in memory and registers it, which has to happen before
 * the dialog is opened by its id.
 */
#include "velquin/operation/io1/LabelEditorDlg.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Windows.h"

// A small window of its own: the list of inputs and outputs above the name.
win32::DialogTemplate LabelEditorTemplate() {
    win32::DialogTemplate dlg;
    dlg.id = IDD_LABEL_EDITOR;
    dlg.caption = "Label Editor";
    dlg.cx = 186;
    dlg.cy = 92;
    dlg.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    // The control ids tie these items to the dialog's code, which replaces the captions in
    // OnInitDialog. The combo box's height of 120 is that of the opened list, so it may overlap
    // the items below it.
    dlg.items = {
        Item("Static", "Choose label to edit:", IDC_LABEL_LIST_CAPTION, SS_LEFT | WS_VISIBLE, 8, 8, 170, 8),
        Item("ComboBox", "", IDC_LABEL_LIST, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 8, 18, 170, 120),
        Item("Static", "User defined label text:", IDC_LABEL_TEXT_CAPTION, SS_LEFT | WS_VISIBLE, 8, 38, 170, 8),
        Item("Edit", "", IDC_LABEL_TEXT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 8, 48, 170, 12),
        Item("Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 128, 70, 50, 14),
    };
    return dlg;
}

void RegisterLabelEditorTemplate() { win32::RegisterDialogTemplate(LabelEditorTemplate()); }
