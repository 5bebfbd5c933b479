/*
 * Draws the installer's PNG resources into a form's picture box. DrawMessagePicture chooses the
 * resource by Windows version and leaves the drawing to DrawPngResource, which wraps the box for
 * the PNG loader.
 */
#include "installer/ui/FormPicture.h"

#include <cstdint>
#include <span>

#include "installer/common/HeadlessNotices.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/OwnResources.h"
#include "installer/ui/LoadPNG.h"

namespace installer::ui {

void DrawMessagePicture(forms::PictureBox& box, MessagePicture picture) {
    const bool windows6 = OsInfo.OsMajorVersion >= 6;
    DrawPngResource(box, picture == MessagePicture::Information ? (windows6 ? kWin7InfoPng : kXpInfoPng)
                                                                : (windows6 ? kWin7QuestionPng : kXpQuestionPng));
}

void DrawPngResource(forms::PictureBox& box, PngResource resource) {
    // Done before the early returns, so the box loses its border even when no picture is drawn.
    box.SetBorder(false);
    // Told forms show only their texts: decoding and blending would be for nobody.
    if (FormsAreTold()) return;
    const auto bytes = LoadOwnResource(resource.id, resource.type);
    if (!bytes) return;
    FormPictureBox target(box);
    LoadPNG loader;
    // The same box is target and background, so the transparent parts blend with what it already
    // shows.
    loader.SetPicBox(&target);
    loader.SetBackgroundPicture(&target);
    loader.SetAlpha(true);
    loader.SetTrans(true);
    loader.OpenPNGfromBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
}

}  // namespace installer::ui
