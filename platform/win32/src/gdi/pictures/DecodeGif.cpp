#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <gif_lib.h>

#include "../Dib.h"
#include "PictureDecoders.h"
#include "win32/LibraryOnUse.h"

namespace win32::gdi {

namespace {

// giflib's entries, loaded with the first GIF picture.
struct Gif {
    decltype(&DGifOpen) Open = nullptr;
    decltype(&DGifCloseFile) CloseFile = nullptr;
    decltype(&DGifGetRecordType) GetRecordType = nullptr;
    decltype(&DGifGetExtension) GetExtension = nullptr;
    decltype(&DGifGetExtensionNext) GetExtensionNext = nullptr;
    decltype(&DGifGetImageDesc) GetImageDesc = nullptr;
    decltype(&DGifGetLine) GetLine = nullptr;
};

// Null when giflib cannot be loaded: GIF pictures then load as damaged ones do.
const Gif* TheGif() {
    static LibraryOnUse library("libgif.so.7", "no GIF pictures");
    static const std::optional<Gif> gif = library.BindAll(
        LibraryEntry{&Gif::Open, "DGifOpen"}, LibraryEntry{&Gif::CloseFile, "DGifCloseFile"},
        LibraryEntry{&Gif::GetRecordType, "DGifGetRecordType"}, LibraryEntry{&Gif::GetExtension, "DGifGetExtension"},
        LibraryEntry{&Gif::GetExtensionNext, "DGifGetExtensionNext"},
        LibraryEntry{&Gif::GetImageDesc, "DGifGetImageDesc"}, LibraryEntry{&Gif::GetLine, "DGifGetLine"});
    return gif ? &*gif : nullptr;
}

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
};

int ReadBytes(GifFileType* gif, GifByteType* out, int count) {
    auto* reader = static_cast<Reader*>(gif->UserData);
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), reader->size - reader->at);
    std::memcpy(out, reader->data + reader->at, n);
    reader->at += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        TheGif()->CloseFile(gif, &error);
    }
};

// The graphic control extension's transparent colour index; -1 for none.
bool ReadExtension(const Gif& lib, GifFileType* gif, int& transparent) {
    int code = 0;
    GifByteType* block = nullptr;
    if (lib.GetExtension(gif, &code, &block) != GIF_OK) return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) transparent = (block[1] & 1) ? block[4] : -1;
    while (block) {
        if (lib.GetExtensionNext(gif, &block) != GIF_OK) return false;
    }
    return true;
}

// The row the frame's line number `index` fills: an interlaced frame's rows arrive
// in four passes. Worked out per line, as a frame may claim far more rows than
// its file holds.
int RowOf(int index, int height, bool interlaced) {
    if (!interlaced) return index;
    const int starts[] = {0, 4, 2, 1};
    const int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        const int rows = starts[pass] < height ? (height - starts[pass] + steps[pass] - 1) / steps[pass] : 0;
        if (index < rows) return starts[pass] + index * steps[pass];
        index -= rows;
    }
    return height;  // no row: index is past the frame's lines
}

// The frame over the logical screen filled with background. The screen is made
// once the frame's first row has come, so a file cut short before costs no
// screen-sized canvas.
std::optional<Canvas> ReadFrame(const Gif& lib, GifFileType* gif, int transparent, COLORREF background) {
    if (lib.GetImageDesc(gif) != GIF_OK) return std::nullopt;
    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* colors = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!colors || frame.Width <= 0 || frame.Height <= 0 || !SaneBitmapSize(frame.Width, frame.Height))
        return std::nullopt;
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
    std::optional<Canvas> pixels;
    for (int i = 0; i < frame.Height; ++i) {
        const int y = RowOf(i, frame.Height, frame.Interlace);
        if (lib.GetLine(gif, line.data(), frame.Width) != GIF_OK) return std::nullopt;
        if (!pixels) pixels.emplace(gif->SWidth, gif->SHeight, background);
        for (int x = 0; x < frame.Width; ++x) {
            const int index = line[static_cast<std::size_t>(x)];
            if (index == transparent || index >= colors->ColorCount) continue;
            const GifColorType& c = colors->Colors[index];
            pixels->SetPixel(frame.Left + x, frame.Top + y, RGB(c.Red, c.Green, c.Blue));
        }
    }
    return pixels;
}

}  // namespace

// The first frame over the logical screen, filled with the screen's background colour.
std::optional<Canvas> DecodeGif(const std::uint8_t* data, std::size_t size) {
    const Gif* lib = data ? TheGif() : nullptr;
    if (!lib) return std::nullopt;
    Reader reader{data, size, 0};
    int error = 0;
    const std::unique_ptr<GifFileType, GifCloser> gif(lib->Open(&reader, ReadBytes, &error));
    if (!gif || !SaneBitmapSize(gif->SWidth, gif->SHeight)) return std::nullopt;
    COLORREF background = RGB(255, 255, 255);
    if (gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount) {
        const GifColorType& c = gif->SColorMap->Colors[gif->SBackGroundColor];
        background = RGB(c.Red, c.Green, c.Blue);
    }
    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (lib->GetRecordType(gif.get(), &type) != GIF_OK) return std::nullopt;
        if (type == EXTENSION_RECORD_TYPE) {
            if (!ReadExtension(*lib, gif.get(), transparent)) return std::nullopt;
        } else if (type == IMAGE_DESC_RECORD_TYPE) {
            return ReadFrame(*lib, gif.get(), transparent, background);
        } else {
            return std::nullopt;  // the end, or a record no GIF has, before any frame
        }
    }
}

}  // namespace win32::gdi
