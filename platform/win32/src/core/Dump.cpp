// win32test::Dump: a window tree as text for failing tests.
#include <charconv>
#include <cstdio>
#include <iterator>
#include <string>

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

void AppendStyle(std::string& out, DWORD style, bool child) {
    const std::size_t start = out.size();
    const auto flag = [&](const char* name) {
        if (out.size() != start) out += '|';
        out += name;
    };
    for (const Flag& f : kStyleFlags)
        if ((style & f.bit) == f.bit) flag(f.name);
    // For controls these two bits are WS_GROUP and WS_TABSTOP.
    if (child && (style & WS_GROUP)) flag("GROUP");
    if (child && (style & WS_TABSTOP)) flag("TABSTOP");
    if (out.size() != start) out += ' ';
    // The low word as 0x and four upper-case hex digits, without printf's cost per line.
    char low[] = "0x0000";
    for (int digit = 0; digit < 4; ++digit) low[5 - digit] = "0123456789ABCDEF"[(style >> (4 * digit)) & 0xF];
    out += low;
}

void AppendNumber(std::string& out, long long value) {
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(digits, end);
}

// What DumpTo holds before it writes: a few pages, used again and again.
constexpr std::size_t kDumpPiece = 16 * 1024;

// A tree of thousands of windows is dumped at every headless start: plain appends,
// no stream. With a file, the text goes there whenever a piece is full.
void DumpInto(HWND hwnd, int depth, std::string& out, std::FILE* file) {
    std::vector<HWND> children;
    const win32::detail::WindowExtra* extra = nullptr;
    const DWORD me = CurrentThread();
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    {
        const LockedWindow w(hwnd);
        if (!w) {
            out += "(no window)\n";
            return;
        }
        out += w->cls->name;
        if (w->IsChildWindow()) {
            out += " #";
            AppendNumber(out, w->id);
        }
        out += " \"";
        out += w->text;
        out += "\" [";
        AppendStyle(out, w->style, w->IsChildWindow());
        out += ']';
        if (!w->Visible()) out += " hidden";
        if (!w->Enabled()) out += " disabled";
        out += " (";
        for (const LONG side : {w->rect.left, w->rect.top, w->rect.right, w->rect.bottom}) {
            AppendNumber(out, side);
            out += ',';
        }
        out.back() = ')';
        // A control's own state is its thread's: only described from there, and
        // outside the lock, since describing may ask the layer.
        if (w->thread == me) extra = w->extra.get();
        children = w->children;
    }
    if (const std::string describe = extra ? extra->Describe() : std::string(); !describe.empty()) {
        out += ' ';
        out += describe;
    }
    out += '\n';
    if (file && out.size() >= kDumpPiece) {
        std::fwrite(out.data(), 1, out.size(), file);
        out.clear();
    }
    for (HWND c : children) DumpInto(c, depth + 1, out, file);
}

}  // namespace

std::string win32test::Dump(HWND hwnd) {
    // Room for a line of every window at once: grown step by step, a large tree's text
    // was copied and its pages touched twice over. Pages reserved and never written
    // cost nothing.
    std::size_t windows = 0;
    {
        std::lock_guard lock(TheCore().mutex);
        windows = TheCore().windows.size();
    }
    std::string out;
    out.reserve(windows * 128);
    DumpInto(hwnd, 0, out, nullptr);
    return out;
}

void win32test::DumpTo(std::FILE* file, HWND hwnd) {
    std::string out;
    out.reserve(kDumpPiece + 4096);
    DumpInto(hwnd, 0, out, file);
    std::fwrite(out.data(), 1, out.size(), file);
}
