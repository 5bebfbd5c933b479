/*
 * Asks the system-file question in one shared form that is hidden, not unloaded, once answered, so
 * RestoreSystemFiles can still be read afterwards. Loading clears the answer, then sets fonts,
 * layout and captions for the language in use.
 */
#include "uninstaller/forms/SysBackupFiles.h"

#include "installer/ui/FormLooks.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/forms/FormLooks.h"
#include "uninstaller/forms/UninstallerFonts.h"
#include "uninstaller/texts/UninstallerStrings.h"

namespace uninstaller {

namespace {

// The design's form height is the inside of the frame, the larger one the outer height.
struct Layout {
    int formHeight, label1Height, label2Top, buttonsTop;
};
constexpr Layout kDesign{3045, 1335, 1560, 2280};
constexpr Layout kLanguageFonts{4275, 1935, 2160, 3120};  // room for the larger Far-East fonts

}  // namespace

SysBackupFilesForm::SysBackupFilesForm()
    : Form("System Backed-up Files", 8625, kDesign.formHeight, forms::Units::Twips),
      Label1(AddLabel("", 120, 120, 8295, kDesign.label1Height)),
      Label2(AddLabel("", 120, kDesign.label2Top, 8295, 615)),
      cmdRestore(AddButton("", 120, kDesign.buttonsTop, 2892, 612)),
      cmdNoRestore(AddButton("", 3240, kDesign.buttonsTop, 5292, 615, true)) {
    SetFormLook(*this, false, true);
    Label1.SetWordWrap(true);
    Label2.SetWordWrap(true);
    Label1.SetFont(installer::ui::Arial(9.75f));
    Label2.SetFont(installer::ui::Arial(9.75f, true));
    cmdRestore.SetFont(installer::ui::Arial(9.75f));
    cmdNoRestore.SetFont(installer::ui::Arial(9.75f, true));
}

void SysBackupFilesForm::PlaceForLanguage() {
    // The same form object serves repeated loads, so both branches set the size; otherwise a
    // design-font load after a CJK one would keep the tall layout. SetHeight takes an outer height
    // and 3045 is the inside of the frame, hence RestoreDesignSize and not SetHeight(3045).
    const bool cjk = UsesCjkFonts();
    const Layout& layout = cjk ? kLanguageFonts : kDesign;
    if (cjk)
        SetHeight(layout.formHeight);
    else
        RestoreDesignSize();
    Label1.SetHeight(layout.label1Height);
    Label2.SetTop(layout.label2Top);
    cmdRestore.SetTop(layout.buttonsTop);
    cmdNoRestore.SetTop(layout.buttonsTop);
}

void SysBackupFilesForm::Form_Load() {
    RestoreSystemFiles = false;
    SetIcon(MainSetupIcon());
    // This pass must come before the CJK one: it puts the charset back to the default, which would
    // undo a language font already set.
    for (forms::Control* control : std::initializer_list<forms::Control*>{&Label1, &Label2, &cmdRestore, &cmdNoRestore})
        ApplyUninstallerFont(*control, 10, false);
    PlaceForLanguage();
    if (UsesCjkFonts()) {
        for (forms::Control* control :
             std::initializer_list<forms::Control*>{&Label1, &Label2, &cmdRestore, &cmdNoRestore})
            ApplyCjkFont(*control, 12);
        ApplyCjkFont(*this, 0);
    }
    SetCaption(Definition.NAME + Definition.VERSION + " " + UninstallerText(1));
    Label1.SetCaption(UninstallerText(9));
    Label2.SetCaption(UninstallerText(10));
    cmdRestore.SetCaption(UninstallerText(11));
    cmdNoRestore.SetCaption(UninstallerText(12));
}

void SysBackupFilesForm::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    // Just the user's close box is turned into a "no"; an unload for another reason goes through.
    // Cancelling keeps the form loaded with its answer.
    if (mode != forms::UnloadMode::FormControlMenu) return;
    cancel = true;
    RestoreSystemFiles = false;
    Hide();
}

void SysBackupFilesForm::OnClick(forms::CommandButton& button) {
    // The button is told by its address, so anything but cmdRestore means keeping the new files.
    RestoreSystemFiles = &button == &cmdRestore;
    Hide();
}

SysBackupFilesForm& SysBackupFiles() {
    static SysBackupFilesForm form;
    return form;
}

}  // namespace uninstaller
