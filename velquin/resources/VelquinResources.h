#pragma once
// The resources several pages share, as data: the main dialog's and the small
// windows' templates, the common bitmaps, the icon and the string table, and the
// helpers the page templates are written with. Each page's own template and
// bitmaps live in its folder; the program registers everything at once with
// RegisterVelquinResources (velquin/app/ProgramResources.h).

#include "win32/Resources.h"

// Puts the shared resources into the layer's resource registry.
void RegisterSharedResources();

// Program name and version, as the title, the About box and the Info page show them.
inline constexpr const char* kProgramName = "Velquin";
inline constexpr const char* kProgramVersion = "1.62";

// Dialog templates of the main window and its small windows.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_MAIN = 102;
inline constexpr int IDD_SPLASH = 179;
inline constexpr int IDD_BUSY = 242;

// String table.
inline constexpr int IDS_ABOUTBOX = 101;  // the system menu's About item

// Icon.
inline constexpr int IDR_MAINFRAME = 128;

// Size of every page in dialog units: the page column right of the tree.
inline constexpr int kPageWidth = 326;
inline constexpr int kPageHeight = 306;

// A page template without controls: a hidden child dialog of the page size.
win32::DialogTemplate BlankPageTemplate(int id);

// One control line of a template, for the template files' tables.
win32::DialogItemTemplate Item(const char* className, const char* text, int id, DWORD style, int x, int y, int cx,
                               int cy);
