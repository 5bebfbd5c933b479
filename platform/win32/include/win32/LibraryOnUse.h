#pragma once
// System libraries that only some runs need (the sound output, picture formats, the X
// display, fonts, PNG files), loaded when they are first used instead of at every
// program's start: a silent install, the uninstaller, the launcher and a Velquin
// without a display never load them. Each user binds the entry points it calls into a
// table of its own, once.
//
// A library that cannot be loaded, or lacks an entry point, is said once on standard
// error with what goes without it ("Fenlo: no sound: libSDL2_mixer-2.0.so.0: cannot
// open shared object file ..."); its user then carries on without it. Safe from any
// thread.
//
// A user's table is a struct of entry pointers, bound all at once and kept:
//
//     static LibraryOnUse library("libgif.so.7", "no GIF pictures");
//     static const std::optional<Gif> gif =
//         library.BindAll(LibraryEntry{&Gif::Open, "DGifOpen"}, LibraryEntry{&Gif::CloseFile, "DGifCloseFile"});

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

namespace win32 {

// One row of a table to bind: the table's slot and the entry point's name.
template <typename Table, typename Function>
struct LibraryEntry {
    Function* Table::*slot;
    const char* name;
};

class LibraryOnUse {
public:
    // fileName: the library's file name as the dynamic loader finds it (its soname);
    // without: what a run lacks when it is missing ("no sound").
    LibraryOnUse(std::string fileName, std::string without);
    ~LibraryOnUse() = default;  // never unloaded: bound entries stay valid to the end
    LibraryOnUse(const LibraryOnUse&) = delete;
    LibraryOnUse& operator=(const LibraryOnUse&) = delete;

    // Binds the entry point name into slot, loading the library first if it is not
    // yet; false, with slot null, when the library or the entry point is missing.
    template <typename Function>
    bool Bind(Function*& slot, const char* name) {
        slot = reinterpret_cast<Function*>(Entry(name));
        return slot != nullptr;
    }
    // A table with every entry bound, loading the library first if it is not yet;
    // none when the library or any entry point is missing.
    template <typename Table, typename... Function>
    std::optional<Table> BindAll(const LibraryEntry<Table, Function>&... entries) {
        Table table{};
        const bool bound = (Bind(table.*(entries.slot), entries.name) && ...);
        return bound ? std::optional<Table>(table) : std::nullopt;
    }
    // Whether the library is loaded.
    [[nodiscard]] bool Loaded() const { return handle_.load() != nullptr; }

private:
    void* Entry(const char* name);
    void SayMissing(const std::string& what);

    std::string fileName_, without_;
    std::mutex mutex_;  // guards the loading and the message
    std::atomic<void*> handle_{nullptr};
    bool failed_ = false;  // the library cannot be loaded
    bool said_ = false;    // the message is out
};

}  // namespace win32
