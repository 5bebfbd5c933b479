// The folder label of the wizard's folder page, shortened to its layout's width.
#include "installer/settings/SetupSettings.h"
#include "installer/ui/FolderLabelFit.h"
#include "installer/ui/FormLooks.h"
#include "installer/ui/Wizard1.h"

namespace installer {

namespace {

constexpr int kLastShortenedLanguage = 700;  // the Asian and Cyrillic texts are never cut

}  // namespace

void Wizard1Form::MakeSureLocLabelFits() {
    if (ui::LanguageBaseInUse() > kLastShortenedLanguage) return;
    const int layout = LayoutZero() ? 0 : Setup.HIRESOLUTIONSCALE;
    lblInstallPath.SetCaption(ui::ShortenFolderText(lblInstallPath.Caption(), ui::FolderLabelLimit(layout)));
}

}  // namespace installer
