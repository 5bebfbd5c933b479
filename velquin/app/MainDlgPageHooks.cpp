// CMainDlg: what pages need of other pages, which they may not include.
#include "velquin/app/MainDlg.h"
#include "velquin/app/PageObjects.h"
#include "velquin/operation/io1/LabelEditorDlg.h"
#include "velquin/setup/shared/IoCardFields.h"

void CMainDlg::InstallPageHooks() {
    // The Label Editor's changes reach the I/O card set-up page of the card edited.
    SetIoCardLabelsHook([](int multiIo) {
        if (multiIo)
            Io2SetupPage.ApplyLanguage();
        else
            Io1SetupPage.ApplyLanguage();
    });
    // The I/O card set-up pages' "Edit Labels".
    SetLabelEditorOpener([] {
        CLabelEditorDlg editor;
        editor.DoModal();
    });
}
