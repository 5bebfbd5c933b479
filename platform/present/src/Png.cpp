/*
 * Writes a canvas to disk as a PNG through libpng, which is loaded at run time. SavePng fetches
 * the table of entry points, opens the file and hands both to WriteRows, which feeds libpng one
 * converted row at a time. A failure in WriteRows or in the flush after it gives false and removes
 * the file.
 */
#include "present/Png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "win32/LibraryOnUse.h"

namespace present {

namespace {

// libpng's entries, loaded with the first picture saved.
struct LibPng {
    decltype(&png_create_write_struct) create_write_struct = nullptr;
    decltype(&png_create_info_struct) create_info_struct = nullptr;
    decltype(&png_destroy_write_struct) destroy_write_struct = nullptr;
    decltype(&png_set_longjmp_fn) set_longjmp_fn = nullptr;
    decltype(&png_init_io) init_io = nullptr;
    decltype(&png_set_IHDR) set_IHDR = nullptr;
    decltype(&png_write_info) write_info = nullptr;
    decltype(&png_write_row) write_row = nullptr;
    decltype(&png_write_end) write_end = nullptr;
};

// Null when libpng cannot be loaded: no picture can be saved.
const LibPng* TheLibPng() {
    using win32::LibraryEntry;
    // Both statics are set up once, on the first call, so a failed load is remembered and not
    // tried again. The library is declared first and therefore outlives the table that points into
    // it.
    static win32::LibraryOnUse library("libpng16.so.16", "no PNG files");
    static const std::optional<LibPng> libPng = library.BindAll(
        LibraryEntry{&LibPng::create_write_struct, "png_create_write_struct"},
        LibraryEntry{&LibPng::create_info_struct, "png_create_info_struct"},
        LibraryEntry{&LibPng::destroy_write_struct, "png_destroy_write_struct"},
        LibraryEntry{&LibPng::set_longjmp_fn, "png_set_longjmp_fn"}, LibraryEntry{&LibPng::init_io, "png_init_io"},
        LibraryEntry{&LibPng::set_IHDR, "png_set_IHDR"}, LibraryEntry{&LibPng::write_info, "png_write_info"},
        LibraryEntry{&LibPng::write_row, "png_write_row"}, LibraryEntry{&LibPng::write_end, "png_write_end"});
    return libPng ? &*libPng : nullptr;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool WriteRows(const LibPng& lib, std::FILE* file, const win32::Canvas& canvas) {
    png_structp png = lib.create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = lib.create_info_struct(png);
    // Three bytes a pixel, so a canvas 5 wide needs 15. The buffer is built before setjmp because
    // a longjmp back over its construction would skip its destructor.
    std::vector<png_byte> row(static_cast<std::size_t>(canvas.Width()) * 3);
    // libpng reports errors by longjmp; nothing with a destructor lives past this point.
    if (!info || setjmp(*lib.set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf)))) {
        // Reached when the info struct could not be made, or when setjmp returns a second time
        // after an error in one of the libpng calls below.
        lib.destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    lib.init_io(png, file);
    lib.set_IHDR(png, info, static_cast<png_uint_32>(canvas.Width()), static_cast<png_uint_32>(canvas.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    lib.write_info(png, info);
    for (int y = 0; y < canvas.Height(); ++y) {
        const COLORREF* src = canvas.Row(y);
        for (int x = 0; x < canvas.Width(); ++x) {
            row[static_cast<std::size_t>(x) * 3 + 0] = GetRValue(src[x]);
            row[static_cast<std::size_t>(x) * 3 + 1] = GetGValue(src[x]);
            row[static_cast<std::size_t>(x) * 3 + 2] = GetBValue(src[x]);
        }
        lib.write_row(png, row.data());
    }
    lib.write_end(png, nullptr);
    lib.destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool SavePng(const win32::Canvas& canvas, const std::string& path) {
    const LibPng* lib = TheLibPng();
    // Checked before fopen, whose "wb" would truncate a file already at path.
    if (!lib || canvas.Width() <= 0 || canvas.Height() <= 0) return false;
    bool ok = false;
    {
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
        if (!file) return false;
        ok = WriteRows(*lib, file.get(), canvas);
        // The flush stands first so that it runs even after a failed write. It brings out errors
        // such as a full disk, which the closer's unread fclose result would hide.
        ok = (std::fflush(file.get()) == 0) && ok;
    }
    // The inner block has closed the file by now; a half-written picture is not left behind.
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace present
