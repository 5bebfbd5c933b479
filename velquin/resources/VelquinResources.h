#pragma once
// Velquin's resources as data: dialog templates, bitmaps, the icon and the string
// table. RegisterVelquinResources puts them all into the layer's resource registry;
// the program calls it once before any window exists (tests may call it again).
//
// Each page's template lives in its own file (<Page>Template.cpp) so that a page's
// controls change in one place; PageTemplates.h declares them.

#include "win32/Resources.h"

void RegisterVelquinResources();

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
