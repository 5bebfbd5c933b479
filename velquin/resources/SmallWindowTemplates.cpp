/*
 * Builds the templates of three small fixed windows, each with its controls listed in full.
 * Controls with id -1 are static and need no lookup; the About and busy texts have ids of their
 * own, so code can find them. "#336" and "#337" name the program symbol and logo registered in
 * Bitmaps.cpp.
 */
#include "velquin/resources/MainDialogIds.h"
#include "velquin/resources/MainTemplates.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Windows.h"

win32::DialogTemplate AboutBoxTemplate() {
    win32::DialogTemplate dlg;
    dlg.id = IDD_ABOUTBOX;
    dlg.caption = "Info";
    dlg.cx = 220;
    dlg.cy = 62;
    dlg.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    // SS_NOPREFIX makes an ampersand in the About text appear as written instead of underlining
    // the next letter.
    dlg.items = {
        Item("Static", "#336", -1, SS_BITMAP | WS_VISIBLE, 8, 8, 20, 20),
        Item("Static", "Velquin", IDC_ABOUT_TEXT, SS_NOPREFIX | WS_VISIBLE, 40, 10, 120, 8),
        Item("Static", "Stage controller tool", -1, WS_VISIBLE, 40, 24, 120, 8),
        Item("Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 164, 8, 50, 14),
    };
    return dlg;
}

win32::DialogTemplate SplashTemplate() {
    win32::DialogTemplate dlg;
    dlg.id = IDD_SPLASH;
    dlg.caption = kProgramName;
    dlg.cx = 200;
    dlg.cy = 80;
    // Without WS_SYSMENU the caption has no close button, and the template has no button either,
    // so the program must take the splash down itself.
    dlg.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
    dlg.items = {Item("Static", "#337", -1, SS_BITMAP | WS_VISIBLE, 10, 10, 180, 60)};
    return dlg;
}

win32::DialogTemplate BusyTemplate() {
    win32::DialogTemplate dlg;
    dlg.id = IDD_BUSY;
    dlg.cx = 140;
    dlg.cy = 30;
    dlg.style = WS_POPUP | WS_BORDER | DS_MODALFRAME | DS_SETFONT;
    dlg.items = {Item("Static", "Busy...", IDC_BUSY_TEXT, SS_CENTER | WS_VISIBLE, 5, 11, 130, 8)};
    return dlg;
}
