/*
 * Builds shared dialog data as plain values and passes it, with one string and the common bitmaps,
 * to the registries.
 */
#include "velquin/resources/VelquinResources.h"

#include "velquin/resources/SwitchBitmaps.h"

#include "velquin/resources/Bitmaps.h"
#include "velquin/resources/MainTemplates.h"
#include "win32/Windows.h"

win32::DialogTemplate BlankPageTemplate(int id) {
    win32::DialogTemplate page;
    page.id = id;
    page.cx = kPageWidth;
    page.cy = kPageHeight;
    page.style = WS_CHILD | DS_CONTROL | DS_SETFONT;
    return page;
}

win32::DialogItemTemplate Item(const char* className, const char* text, int id, DWORD style, int x, int y, int cx,
                               int cy) {
    return {className, text, id, style, 0, x, y, cx, cy};
}

void RegisterSharedResources() {
    for (auto* make : {MainDialogTemplate, AboutBoxTemplate, SplashTemplate, BusyTemplate})
        win32::RegisterDialogTemplate(make());
    // The literal is split after \xFC because a hex escape takes in all hex digits that follow, so
    // the b and e would join it.
    win32::RegisterString(IDS_ABOUTBOX,
                          "Inf&o \xFC"
                          "ber Velquin...");
    RegisterVelquinBitmaps();
    RegisterSwitchBitmaps();
}
