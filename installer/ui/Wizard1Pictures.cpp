// The wizard's pictures: its own "WIZARD2IMAGE" JPEG, the picture files the setup
// definition names, and the left picture enlarged for the larger layouts.
#include <string>
#include <vector>

#include "installer/common/FileHelpers.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/OwnResources.h"
#include "installer/common/VbError.h"
#include "installer/run/InstallRunState.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/BilinearResize.h"
#include "installer/ui/Wizard1.h"
#include "installer/ui/Wizard2Image.h"
#include "installer/ui/modBi_Linear.h"
#include "installer/ui/modOtherPictureTypes.h"

namespace installer {

namespace {

constexpr int kResizeWidth = 2999;  // the larger layouts' left picture
constexpr int kResizeHeight = 5592;
constexpr int kFirstOsEnlarging = 5;

}  // namespace

forms::Picture Wizard1Form::Keep(const forms::StdPicture& picture) {
    if (picture.Empty()) return {};
    pictures_.push_back(picture);
    return picture.Get();
}

forms::Picture Wizard1Form::Wizard2Image() {
    const std::string jpeg = LoadOwnResource(ui::kWizard2Image.id, ui::kWizard2Image.type).value_or("");
    forms::StdPicture picture = ui::PictureFromBytes(std::vector<std::uint8_t>(jpeg.begin(), jpeg.end()));
    if (!ui::PictureLoadFailed) return Keep(picture);
    // What the memory loader refuses may still load from a file.
    const std::string file = Folders.TempFolder + "\\QORMTICA5.GIF";
    (void)WriteWholeFile(file, jpeg);  // a file not written does not load: PictureFile says so
    return PictureFile(file);
}

forms::Picture Wizard1Form::PictureFile(const std::string& path) { return Keep(forms::LoadPicture(path)); }

bool Wizard1Form::EnlargesLeftPicture() const {
    const bool photograph =
        Setup.GUITYPE == "WIZARD2" ||
        (Wizard3() && (!Setup.WIZARDLEFTIMAGE.empty() || Setup.Wizard5Variant || Setup.Wizard6Variant));
    return !LayoutZero() && photograph && OsInfo.OsMajorVersion > kFirstOsEnlarging - 1;
}

void Wizard1Form::AddResizeBoxes() {
    for (forms::PictureBox** box : {&Hello2_, &Hello_}) {
        *box = &AddPictureBox(0, 0, kResizeWidth, kResizeHeight);
        (*box)->SetAutoSize(true);
    }
    Hello2_->SetPicture(imgLeft.Picture());
}

void Wizard1Form::StartImageResize() {
    ui::PixelArray source, target;
    int depth = 0;
    try {
        ui::GetBitmapPixels(*Hello2_, source, depth);
        ui::GetBitmapPixels(*Hello_, target, depth);
        ui::ResizeBilinear(source, target);
        ui::SetBitmapPixels(*Hello_, depth, target);
    } catch (const VbError& error) {
        // A display the pixel helpers cannot read keeps the stretched picture.
        RunState.WizardPictureNote = error.Description;
        return;
    }
    Hello_->KeepImageAsPicture();
    imgLeft.SetPicture(Hello_->Picture());
}

}  // namespace installer
