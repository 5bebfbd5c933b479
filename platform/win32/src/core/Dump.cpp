// win32test::Dump: a window tree as text for failing tests.
#include <cstdio>
#include <sstream>

#include "Core.h"
#include "win32/TestDriver.h"

using namespace win32::core;

namespace {

struct Flag {
    DWORD bit;
    const char* name;
};

constexpr Flag kStyleFlags[] = {
    {WS_POPUP, "POPUP"},       {WS_CHILD, "CHILD"},     {WS_MINIMIZE, "MINIMIZE"},
    {WS_MAXIMIZE, "MAXIMIZE"}, {WS_CAPTION, "CAPTION"}, {WS_VSCROLL, "VSCROLL"},
    {WS_HSCROLL, "HSCROLL"},   {WS_SYSMENU, "SYSMENU"}, {WS_THICKFRAME, "THICKFRAME"},
};

std::string StyleText(DWORD style, bool child) {
    std::string out;
    for (const Flag& f : kStyleFlags)
        if ((style & f.bit) == f.bit) out += std::string(out.empty() ? "" : "|") + f.name;
    // For controls these two bits are WS_GROUP and WS_TABSTOP.
    if (child && (style & WS_GROUP)) out += std::string(out.empty() ? "" : "|") + "GROUP";
    if (child && (style & WS_TABSTOP)) out += std::string(out.empty() ? "" : "|") + "TABSTOP";
    char low[16];
    std::snprintf(low, sizeof(low), "0x%04X", static_cast<unsigned>(style & 0xFFFF));
    return out + (out.empty() ? "" : " ") + low;
}

void DumpInto(HWND hwnd, int depth, std::ostringstream& out) {
    std::vector<HWND> children;
    const win32::detail::WindowExtra* extra = nullptr;
    const DWORD me = CurrentThread();
    {
        std::lock_guard lock(TheCore().mutex);
        const WindowObject* w = FindLocked(hwnd);
        if (!w) {
            out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << "(no window)\n";
            return;
        }
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << w->cls->name;
        if (w->IsChildWindow()) out << " #" << w->id;
        out << " \"" << w->text << "\" [" << StyleText(w->style, w->IsChildWindow()) << "]";
        if (!w->Visible()) out << " hidden";
        if (!w->Enabled()) out << " disabled";
        out << " (" << w->rect.left << "," << w->rect.top << "," << w->rect.right << "," << w->rect.bottom << ")";
        // A control's own state is its thread's: only described from there, and
        // outside the lock, since describing may ask the layer.
        if (w->thread == me) extra = w->extra.get();
        children = w->children;
    }
    if (const std::string describe = extra ? extra->Describe() : std::string(); !describe.empty())
        out << " " << describe;
    out << "\n";
    for (HWND c : children) DumpInto(c, depth + 1, out);
}

}  // namespace

std::string win32test::Dump(HWND hwnd) {
    std::ostringstream out;
    DumpInto(hwnd, 0, out);
    return out.str();
}
