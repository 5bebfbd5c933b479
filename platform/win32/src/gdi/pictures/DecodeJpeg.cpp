#include <algorithm>
#include <csetjmp>
#include <cstddef>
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

// Scanlines are converted and appended in blocks of about this many pixels, so a
// narrow picture's rows cost no append each.
constexpr std::size_t kBlockPixels = 16 * 1024;

void RgbToColors(const std::uint8_t* in, COLORREF* out, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i, in += 3) out[i] = RGB(in[0], in[1], in[2]);
}

// An error leaves this frame by longjmp, so nothing here may need a destructor; the
// buffers are the caller's. The picture's memory is written once, as the scanlines come.
bool ReadJpeg(ErrorManager& errors, jpeg_decompress_struct& info, const std::uint8_t* data, std::size_t size,
              std::vector<std::uint8_t>& rgb, std::vector<COLORREF>& colors, std::vector<COLORREF>& pixels) {
    if (setjmp(errors.jump)) return false;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = 256L << 20;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    if (!SaneBitmapSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height))) return false;
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) return false;
    const std::size_t width = info.output_width;
    const std::size_t blockRows = std::max<std::size_t>(1, kBlockPixels / width);
    rgb.resize(width * 3 * blockRows);
    colors.resize(width * blockRows);
    pixels.reserve(width * info.output_height);
    while (info.output_scanline < info.output_height) {
        std::size_t rows = 0;
        for (; rows < blockRows && info.output_scanline < info.output_height; ++rows) {
            JSAMPROW row = rgb.data() + width * 3 * rows;
            if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
        }
        RgbToColors(rgb.data(), colors.data(), width * rows);
        pixels.insert(pixels.end(), colors.begin(), colors.begin() + static_cast<std::ptrdiff_t>(width * rows));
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
    std::vector<std::uint8_t> rgb;
    std::vector<COLORREF> colors;
    std::vector<COLORREF> pixels;
    const bool read = ReadJpeg(errors, info, data, size, rgb, colors, pixels);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    jpeg_destroy_decompress(&info);
    if (!read) return std::nullopt;
    return Canvas(width, height, std::move(pixels));
}

}  // namespace win32::gdi
