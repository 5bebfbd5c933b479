#include "present/Png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace present {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool WriteRows(std::FILE* file, const win32::Canvas& canvas) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> row(static_cast<std::size_t>(canvas.Width()) * 3);
    // libpng reports errors by longjmp; nothing with a destructor lives past this point.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.Width()), static_cast<png_uint_32>(canvas.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < canvas.Height(); ++y) {
        const COLORREF* src = canvas.Row(y);
        for (int x = 0; x < canvas.Width(); ++x) {
            row[static_cast<std::size_t>(x) * 3 + 0] = GetRValue(src[x]);
            row[static_cast<std::size_t>(x) * 3 + 1] = GetGValue(src[x]);
            row[static_cast<std::size_t>(x) * 3 + 2] = GetBValue(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool SavePng(const win32::Canvas& canvas, const std::string& path) {
    if (canvas.Width() <= 0 || canvas.Height() <= 0) return false;
    bool ok = false;
    {
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
        if (!file) return false;
        ok = WriteRows(file.get(), canvas);
        ok = (std::fflush(file.get()) == 0) && ok;
    }
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace present
