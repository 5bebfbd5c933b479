// The process-wide resource registry.
#include "win32/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>

#include "win32/Window.h"
#include "NeverDestroyed.h"

namespace win32 {
namespace {

// Entries are mostly shared pointers to const objects, so what a caller has found stays usable
// after the id is registered anew or the registry is cleared.
struct Registry {
    std::mutex mutex;  // guards every member
    std::map<int, std::shared_ptr<const DialogTemplate>> dialogs;
    std::map<UINT, std::shared_ptr<const std::string>> strings;
    std::map<int, BitmapPixels> bitmaps;
    std::map<int, std::function<BitmapResource()>> bitmapSources;  // not drawn yet
    std::map<int, std::shared_ptr<const IconResource>> icons;
    std::map<int, std::shared_ptr<const MenuTemplate>> menus;
    std::map<std::string, int> names;                              // upper-cased resource names
    std::function<std::optional<std::string>(UINT)> stringSource;  // empty: none
};

std::string Upper(const char* name) {
    std::string s(name);
    // The cast matters for letters outside ASCII: toupper is undefined for negative char values.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

Registry& R() {
    static auto& registry = win32::NeverDestroyed<Registry>();
    return registry;
}

// Copies the entry out while the lock is held, so the caller needs no lock afterwards. A missing
// key gives null.
template <class Map, class Key>
auto Lookup(Map& map, Key key) -> typename Map::mapped_type {
    std::lock_guard lock(R().mutex);
    const auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
}

template <class Map, class T>
void Store(Map& map, T value) {
    // Read before value is moved from. A second registration under the same id replaces the first.
    const auto key = value.id;
    auto entry = std::make_shared<const T>(std::move(value));
    std::lock_guard lock(R().mutex);
    map[key] = std::move(entry);
}

}  // namespace

void RegisterDialogTemplate(DialogTemplate dialog) { Store(R().dialogs, std::move(dialog)); }
std::shared_ptr<const DialogTemplate> FindDialogTemplate(int id) { return Lookup(R().dialogs, id); }
namespace {

// An id is kept either as a bitmap or as a source, not both, so the latest registration decides.
void StoreBitmap(int id, BitmapPixels bitmap) {
    std::lock_guard lock(R().mutex);
    R().bitmapSources.erase(id);
    R().bitmaps[id] = std::move(bitmap);
}

}  // namespace

void RegisterBitmap(BitmapResource bitmap) {
    StoreBitmap(bitmap.id,
                {bitmap.width, bitmap.height, std::make_shared<const SharedPixels>(std::move(bitmap.pixels))});
}

void RegisterBitmap(int id, int width, int height, std::function<std::vector<COLORREF>()> draw) {
    // Negative sizes count as 0. Widening before the multiplication avoids int overflow: 50000 by
    // 50000 is 2,500,000,000.
    const std::size_t count = static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0);
    StoreBitmap(id, {width, height, std::make_shared<const SharedPixels>(count, std::move(draw))});
}

void RegisterBitmapSource(int id, std::function<BitmapResource()> draw) {
    std::lock_guard lock(R().mutex);
    // FindBitmapPixels looks at the finished bitmaps first, so an older one left here would hide
    // the new source.
    R().bitmaps.erase(id);
    R().bitmapSources[id] = std::move(draw);
}

// Gives a finished bitmap at once, else runs its source and keeps the result. An unknown id gives
// an entry whose pixels are null, which FindBitmap tests for.
BitmapPixels FindBitmapPixels(int id) {
    std::function<BitmapResource()> draw;
    {
        std::lock_guard lock(R().mutex);
        if (const auto it = R().bitmaps.find(id); it != R().bitmaps.end()) return it->second;
        const auto source = R().bitmapSources.find(id);
        if (source == R().bitmapSources.end()) return {};
        // Copied, because the registered function may be replaced or erased while this one runs.
        draw = source->second;
    }
    // Drawn outside the lock; of two threads drawing at once, the first to finish wins.
    BitmapResource bitmap = draw();
    BitmapPixels entry{bitmap.width, bitmap.height, std::make_shared<const SharedPixels>(std::move(bitmap.pixels))};
    std::lock_guard lock(R().mutex);
    R().bitmapSources.erase(id);
    // try_emplace leaves a bitmap that is already there, so threads that drew at the same time end
    // up sharing the first one.
    return R().bitmaps.try_emplace(id, std::move(entry)).first->second;
}

// Builds a new BitmapResource on each call; FindBitmapPixels hands out the shared pixels instead.
std::shared_ptr<const BitmapResource> FindBitmap(int id) {
    const BitmapPixels found = FindBitmapPixels(id);
    if (!found.pixels) return nullptr;
    return std::make_shared<const BitmapResource>(BitmapResource{id, found.width, found.height, found.pixels->Get()});
}
void RegisterIcon(IconResource icon) { Store(R().icons, std::move(icon)); }
std::shared_ptr<const IconResource> FindIcon(int id) { return Lookup(R().icons, id); }
void RegisterMenuTemplate(MenuTemplate menu) { Store(R().menus, std::move(menu)); }
std::shared_ptr<const MenuTemplate> FindMenuTemplate(int id) { return Lookup(R().menus, id); }

void RegisterString(UINT id, std::string text) {
    auto entry = std::make_shared<const std::string>(std::move(text));
    std::lock_guard lock(R().mutex);
    // Takes precedence over the string source, which StringOf asks only for ids missing from this
    // map.
    R().strings[id] = std::move(entry);
}

// Strings already kept from an earlier source remain; only ClearResources or RegisterString
// removes or replaces them.
void SetStringSource(std::function<std::optional<std::string>(UINT)> source) {
    std::lock_guard lock(R().mutex);
    R().stringSource = std::move(source);
}

namespace {

// A registered string, else the source's, kept from then on.
std::shared_ptr<const std::string> StringOf(UINT id) {
    std::function<std::optional<std::string>(UINT)> source;
    {
        std::lock_guard lock(R().mutex);
        if (const auto it = R().strings.find(id); it != R().strings.end()) return it->second;
        // Copied so that it can be called without the lock and may itself use the registry.
        source = R().stringSource;
    }
    if (!source) return nullptr;
    auto text = source(id);
    // A miss is not kept, so the source is asked again next time.
    if (!text) return nullptr;
    auto entry = std::make_shared<const std::string>(std::move(*text));
    std::lock_guard lock(R().mutex);
    return R().strings.try_emplace(id, std::move(entry)).first->second;
}

}  // namespace

std::optional<std::string> FindString(UINT id) {
    const auto s = StringOf(id);
    return s ? std::optional<std::string>(*s) : std::nullopt;
}

// Empties the registry only; objects that callers still hold live on until released.
void ClearResources() {
    std::lock_guard lock(R().mutex);
    R().dialogs.clear();
    R().strings.clear();
    R().bitmaps.clear();
    R().bitmapSources.clear();
    R().icons.clear();
    R().menus.clear();
    R().names.clear();
    R().stringSource = nullptr;
}

void RegisterResourceName(const std::string& name, int number) {
    std::lock_guard lock(R().mutex);
    R().names[Upper(name.c_str())] = number;
}

// Accepts a number stored in the pointer, "#" with decimal digits, or a registered name in any
// case, and gives -1 for no match. "#101" gives 101, "#12x" and "#70000" give -1.
int ResourceNumber(LPCSTR name) {
    if (!name) return -1;
    if (IS_INTRESOURCE(name)) return static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
    if (name[0] != '#') {
        std::lock_guard lock(R().mutex);
        const auto it = R().names.find(Upper(name));
        return it == R().names.end() ? -1 : it->second;
    }
    // A lone "#" must be caught here, since strtol would read it as 0 with nothing left over.
    if (!name[1]) return -1;
    char* end = nullptr;
    const long n = std::strtol(name + 1, &end, 10);
    // Leftover characters mean it was not a plain number. Values too big for long come back from
    // strtol as its limit and fail the range check.
    return (*end || n < 0 || n > 0xFFFF) ? -1 : static_cast<int>(n);
}

DialogItemTemplate ChildItem(const std::string& className, const std::string& text, int id, DWORD style, int x, int y,
                             int cx, int cy) {
    DialogItemTemplate item;
    item.className = className;
    item.text = text;
    item.id = id;
    // The item is a visible child whatever style the caller passes.
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}

}  // namespace win32

int LoadString(HINSTANCE, UINT id, LPSTR buffer, int size) {
    if (!buffer) return 0;
    // Kept alive for the size-0 form, which hands out a pointer to the text.
    const auto text = win32::StringOf(id);
    if (size == 0) {
        if (!text) return 0;
        *reinterpret_cast<LPCSTR*>(buffer) = text->c_str();
        return static_cast<int>(text->size());
    }
    if (size < 0) return 0;
    // Leaves room for the terminator: "Hello" with size 4 gives "Hel" and returns 3. An unknown id
    // writes an empty string and returns 0.
    const std::size_t n = text ? std::min<std::size_t>(text->size(), static_cast<std::size_t>(size - 1)) : 0;
    if (n) std::memcpy(buffer, text->data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}
