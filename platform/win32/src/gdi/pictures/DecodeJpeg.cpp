#include <csetjmp>
#include <cstdio>
#include <utility>
#include <vector>

#include <jpeglib.h>

#include "../Dib.h"
#include "PictureDecoders.h"

namespace win32::gdi {

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void LeaveOnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
void SayNothing(j_common_ptr) {}

void RgbRowToColors(const std::uint8_t* in, COLORREF* out, int width) {
    for (int x = 0; x < width; ++x) out[x] = RGB(in[3 * x], in[3 * x + 1], in[3 * x + 2]);
}

// An error leaves this frame by longjmp, so nothing here may need a destructor; the
// buffers are the caller's. Each scanline is appended to pixels as it comes, so the
// picture's memory is written once.
bool ReadJpeg(ErrorManager& errors, jpeg_decompress_struct& info, const std::uint8_t* data, std::size_t size,
              std::vector<std::uint8_t>& rgbRow, std::vector<COLORREF>& colorRow, std::vector<COLORREF>& pixels) {
    if (setjmp(errors.jump)) return false;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = 256L << 20;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    if (!SaneBitmapSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height))) return false;
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) return false;
    rgbRow.resize(std::size_t{info.output_width} * 3);
    colorRow.resize(info.output_width);
    pixels.reserve(std::size_t{info.output_width} * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgbRow.data();
        if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
        RgbRowToColors(rgbRow.data(), colorRow.data(), static_cast<int>(info.output_width));
        pixels.insert(pixels.end(), colorRow.begin(), colorRow.end());
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

std::optional<Canvas> DecodeJpeg(const std::uint8_t* data, std::size_t size) {
    if (!data || size == 0) return std::nullopt;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = LeaveOnError;
    errors.base.output_message = SayNothing;  // a damaged picture is no message on standard error
    std::vector<std::uint8_t> rgbRow;
    std::vector<COLORREF> colorRow;
    std::vector<COLORREF> pixels;
    const bool read = ReadJpeg(errors, info, data, size, rgbRow, colorRow, pixels);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    jpeg_destroy_decompress(&info);
    if (!read) return std::nullopt;
    return Canvas(width, height, std::move(pixels));
}

}  // namespace win32::gdi
