#pragma once
// Resources as data. Each program registers its dialog templates, string tables,
// bitmaps, icons and menus at start-up; the layer looks them up by number, as
// FindResource does on Windows. Registering an id again replaces the entry; entries
// are handed out as shared pointers, so a replaced one stays valid for its holders.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "win32/Canvas.h"
#include "win32/Types.h"

namespace win32 {

// ---- Dialog templates ------------------------------------------------------------------
// Positions and sizes in dialog units; the dialog's cx, cy are its client area.
struct DialogItemTemplate {
    std::string className;  // "Button", "Edit", "Static", "ComboBox", ... or a registered class
    std::string text;       // window text; "#<n>" for a bitmap or icon resource number
    int id = 0;
    DWORD style = 0;  // WS_CHILD is added by the dialog manager
    DWORD exStyle = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

struct DialogTemplate {
    int id = 0;
    std::string caption;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string fontFace = "MS Sans Serif";  // used with DS_SETFONT
    int fontPointSize = 8;
    std::string className;  // empty: the dialog class "#32770"
    int menuId = 0;         // 0: no menu
    std::vector<DialogItemTemplate> items;
};

// ---- Bitmaps and icons -----------------------------------------------------------------
// Pixels top-down, row by row, each a COLORREF (0x00BBGGRR, as GetPixel returns it).
struct BitmapResource {
    int id = 0;
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;  // width * height
};

struct IconResource {
    int id = 0;
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;    // width * height, top-down
    std::vector<std::uint8_t> mask;  // width * height; 1 = transparent
};

// ---- Menus -------------------------------------------------------------------------------
struct MenuItemTemplate {
    std::string text;  // empty with MF_SEPARATOR
    UINT id = 0;
    UINT flags = 0;  // MF_SEPARATOR, MF_CHECKED, MF_GRAYED, MF_POPUP (then items)
    std::vector<MenuItemTemplate> items;
};

struct MenuTemplate {
    int id = 0;
    std::vector<MenuItemTemplate> items;
};

// ---- The registry ------------------------------------------------------------------------
// A visible child control of a template; position and size in dialog units.
DialogItemTemplate ChildItem(const std::string& className, const std::string& text, int id, DWORD style, int x, int y,
                             int cx, int cy);

void RegisterDialogTemplate(DialogTemplate dialog);
std::shared_ptr<const DialogTemplate> FindDialogTemplate(int id);  // null if absent
void RegisterString(UINT id, std::string text);
// Strings made when first asked for, as Windows reads a string table from the program's
// file only when it is loaded: the source answers an id that is not registered (nothing
// for an id it lacks), and its answer is kept. One source; ClearResources forgets it.
void SetStringSource(std::function<std::optional<std::string>(UINT id)> source);
std::optional<std::string> FindString(UINT id);
void RegisterBitmap(BitmapResource bitmap);
// A bitmap drawn when its pixels are first read (shown, copied, compared), not when it
// is registered or loaded, as Windows reads a resource only when it is used: a page's
// pictures cost nothing until the page is shown. draw gives width x height pixels.
void RegisterBitmap(int id, int width, int height, std::function<std::vector<COLORREF>()> draw);
// A bitmap drawn when first asked for, as Windows reads one from the program's file only
// when it is loaded: draw makes bitmap id once, and the drawing is kept. For a bitmap
// whose size is known only once drawn.
void RegisterBitmapSource(int id, std::function<BitmapResource()> draw);
std::shared_ptr<const BitmapResource> FindBitmap(int id);  // a copy, drawn; null if absent
// A bitmap's size and its pixels as registered (not yet drawn when they are a drawing);
// null pixels if absent. What LoadBitmap shares.
struct BitmapPixels {
    int width = 0;
    int height = 0;
    std::shared_ptr<const SharedPixels> pixels;
};
BitmapPixels FindBitmapPixels(int id);
void RegisterIcon(IconResource icon);
std::shared_ptr<const IconResource> FindIcon(int id);
void RegisterMenuTemplate(MenuTemplate menu);
std::shared_ptr<const MenuTemplate> FindMenuTemplate(int id);
void ClearResources();  // tests: forget everything registered

// A named resource ("APPICO1"): the name stands for the number from now on (names
// compare case-insensitively; ClearResources forgets them).
void RegisterResourceName(const std::string& name, int number);
// The number of a resource name: MAKEINTRESOURCE(n), "#n" or a registered name; -1
// for any other name.
int ResourceNumber(LPCSTR name);

}  // namespace win32

// Copies string id into buffer (at most size - 1 characters, terminated) and returns
// the count; 0 and an empty buffer if absent. size 0: buffer receives a pointer to the
// read-only text and the length is returned, as in Win32.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);
