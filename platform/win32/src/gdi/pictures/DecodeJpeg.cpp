/*
 * Decodes a JPEG into a canvas with libjpeg, which is loaded on first use. DecodeJpeg owns the
 * decompressor, the error manager and the buffers, while ReadJpeg makes the libjpeg calls that can
 * fail and is the frame a longjmp returns to. Rows go from libjpeg into an RGB block, are
 * converted to COLORREFs and then appended to the final pixels. Whether reading succeeds or fails,
 * control comes back to DecodeJpeg, which destroys the decompressor.
 */
#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include <jpeglib.h>

#include "../Dib.h"
#include "PictureDecoders.h"
#include "win32/LibraryOnUse.h"

namespace win32::gdi {

namespace {

// libjpeg's entries, loaded with the first JPEG picture.
struct Jpeg {
    decltype(&jpeg_std_error) std_error = nullptr;
    decltype(&jpeg_CreateDecompress) CreateDecompress = nullptr;
    decltype(&jpeg_mem_src) mem_src = nullptr;
    decltype(&jpeg_read_header) read_header = nullptr;
    decltype(&jpeg_start_decompress) start_decompress = nullptr;
    decltype(&jpeg_read_scanlines) read_scanlines = nullptr;
    decltype(&jpeg_finish_decompress) finish_decompress = nullptr;
    decltype(&jpeg_destroy_decompress) destroy_decompress = nullptr;
};

// Null when libjpeg cannot be loaded: JPEG pictures then load as damaged ones do.
const Jpeg* TheJpeg() {
    static LibraryOnUse library("libjpeg.so.62", "no JPEG pictures");
    // Bound once and kept for the life of the process, so the returned pointer stays valid and a
    // failed load is not tried again.
    static const std::optional<Jpeg> jpeg = library.BindAll(
        LibraryEntry{&Jpeg::std_error, "jpeg_std_error"},
        LibraryEntry{&Jpeg::CreateDecompress, "jpeg_CreateDecompress"}, LibraryEntry{&Jpeg::mem_src, "jpeg_mem_src"},
        LibraryEntry{&Jpeg::read_header, "jpeg_read_header"},
        LibraryEntry{&Jpeg::start_decompress, "jpeg_start_decompress"},
        LibraryEntry{&Jpeg::read_scanlines, "jpeg_read_scanlines"},
        LibraryEntry{&Jpeg::finish_decompress, "jpeg_finish_decompress"},
        LibraryEntry{&Jpeg::destroy_decompress, "jpeg_destroy_decompress"});
    return jpeg ? &*jpeg : nullptr;
}

// base must stay the first member: libjpeg knows only its address, and LeaveOnError casts that
// back to the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return; its code would carry on with a broken state.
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
bool ReadJpeg(const Jpeg& jpeg, ErrorManager& errors, jpeg_decompress_struct& info, const std::uint8_t* data,
              std::size_t size, std::vector<std::uint8_t>& rgb, std::vector<COLORREF>& colors,
              std::vector<COLORREF>& pixels) {
    // Returns 0 when first called and 1 when LeaveOnError jumps here. It must come before the
    // first libjpeg call that can fail.
    if (setjmp(errors.jump)) return false;
    jpeg.CreateDecompress(&info, JPEG_LIB_VERSION, sizeof(info));
    // Caps libjpeg's own working memory at 256 MiB. info.mem exists only once CreateDecompress has
    // run.
    info.mem->max_memory_to_use = 256L << 20;
    jpeg.mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg.read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    // Checked before start_decompress and the buffers below allocate by these dimensions.
    if (!SaneBitmapSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height))) return false;
    // Set between these two calls because read_header fills in the defaults and start_decompress
    // acts on them.
    info.out_color_space = JCS_RGB;
    jpeg.start_decompress(&info);
    if (info.output_components != 3) return false;
    const std::size_t width = info.output_width;
    // A width of 1000 gives 16 rows a block; a width above 16384 divides to 0 and is raised to one
    // row.
    const std::size_t blockRows = std::max<std::size_t>(1, kBlockPixels / width);
    rgb.resize(width * 3 * blockRows);
    colors.resize(width * blockRows);
    pixels.reserve(width * info.output_height);
    while (info.output_scanline < info.output_height) {
        std::size_t rows = 0;
        for (; rows < blockRows && info.output_scanline < info.output_height; ++rows) {
            JSAMPROW row = rgb.data() + width * 3 * rows;
            // Each call moves output_scanline on by one, which is what ends both loops.
            if (jpeg.read_scanlines(&info, &row, 1) != 1) return false;
        }
        RgbToColors(rgb.data(), colors.data(), width * rows);
        // The last block may be short, so only the rows just read are appended. The reserve above
        // keeps these appends from moving the picture.
        pixels.insert(pixels.end(), colors.begin(), colors.begin() + static_cast<std::ptrdiff_t>(width * rows));
    }
    jpeg.finish_decompress(&info);
    return true;
}

}  // namespace

std::optional<Canvas> DecodeJpeg(const std::uint8_t* data, std::size_t size) {
    const Jpeg* jpeg = data && size != 0 ? TheJpeg() : nullptr;
    if (!jpeg) return std::nullopt;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg->std_error(&errors.base);
    // Set after std_error, which fills base with the library's defaults, one of which ends the
    // process on an error.
    errors.base.error_exit = LeaveOnError;
    errors.base.output_message = SayNothing;  // a damaged picture is no message on standard error
    std::vector<std::uint8_t> rgb;
    std::vector<COLORREF> colors;
    std::vector<COLORREF> pixels;
    const bool read = ReadJpeg(*jpeg, errors, info, data, size, rgb, colors, pixels);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    // Runs on failure too. info started zeroed, so this also works when CreateDecompress gave up
    // early.
    jpeg->destroy_decompress(&info);
    if (!read) return std::nullopt;
    return Canvas(width, height, std::move(pixels));
}

}  // namespace win32::gdi
