#include <csetjmp>
#include <cstdio>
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

// An error leaves this frame by longjmp, so nothing here may need a destructor; the
// pixels go into the caller's vector.
bool ReadJpeg(ErrorManager& errors, jpeg_decompress_struct& info, const std::uint8_t* data, std::size_t size,
              std::vector<std::uint8_t>& rgb) {
    if (setjmp(errors.jump)) return false;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = 256L << 20;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    if (!SaneBitmapSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height))) return false;
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) return false;
    const std::size_t stride = std::size_t{info.output_width} * 3;
    rgb.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb.data() + stride * info.output_scanline;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
    }
    jpeg_finish_decompress(&info);
    return true;
}

void RgbRowToColors(const std::uint8_t* in, COLORREF* out, int width) {
    for (int x = 0; x < width; ++x) out[x] = RGB(in[3 * x], in[3 * x + 1], in[3 * x + 2]);
}

}  // namespace

std::optional<Canvas> DecodeJpeg(const std::uint8_t* data, std::size_t size) {
    if (!data || size == 0) return std::nullopt;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = LeaveOnError;
    errors.base.output_message = SayNothing;  // a damaged picture is no message on standard error
    std::vector<std::uint8_t> rgb;
    const bool read = ReadJpeg(errors, info, data, size, rgb);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    jpeg_destroy_decompress(&info);
    if (!read) return std::nullopt;
    Canvas pixels(width, height);
    for (int y = 0; y < height; ++y) RgbRowToColors(rgb.data() + std::size_t{3} * width * y, pixels.Row(y), width);
    return pixels;
}

}  // namespace win32::gdi
