// OLE pictures: global memory, a stream over it, and pictures of every format the
// loader reads, told by their content.

#include <cstring>
#include <string>
#include <vector>

#include <gif_lib.h>
#include <gtest/gtest.h>

#include "GdiTestSupport.h"
#include "PictureFixtures.h"
#include "win32/OlePictures.h"
#include "win32/SystemProfile.h"
#include "win32/TestSystem.h"

namespace {

using namespace gditest;

// Sends picture bytes along the whole OLE path: Global copies them into movable memory, Load puts
// a stream over it and loads a picture, and PixelsOf turns the picture into a canvas to compare.
// The stream owns the memory and frees it when released, unless creating the stream failed. The
// picture owns its bitmap or icon, so pixels are copied out before the picture is released.
HGLOBAL Global(const std::vector<std::uint8_t>& bytes) {
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    void* target = GlobalLock(memory);
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!bytes.empty()) std::memcpy(target, bytes.data(), bytes.size());
    GlobalUnlock(memory);
    return memory;
}

// The picture loaded from the bytes; null with the result in `result` when none.
IPicture* Load(const std::vector<std::uint8_t>& bytes, HRESULT* result = nullptr) {
    IStream* stream = nullptr;
    // TRUE hands the memory to the stream, so the release below frees it too and nothing here
    // calls GlobalFree.
    EXPECT_EQ(CreateStreamOnHGlobal(Global(bytes), TRUE, &stream), S_OK);
    // Starting from null makes a failed load return null to the caller.
    void* picture = nullptr;
    const HRESULT loaded = OleLoadPicture(stream, static_cast<LONG>(bytes.size()), FALSE, IID_IPicture, &picture);
    // The stream goes before the picture is used, so the picture cannot depend on it or on its
    // memory.
    stream->Release();
    if (result) *result = loaded;
    return static_cast<IPicture*>(picture);
}

// The picture's pixels as a bitmap's canvas (an icon drawn on white through its mask).
win32::Canvas PixelsOf(IPicture* picture) {
    HANDLE handle = nullptr;
    SHORT type = PICTYPE_NONE;
    picture->get_Handle(&handle);
    picture->get_Type(&type);
    // The canvas is returned by value: the copy stays valid after the picture and its bitmap are
    // gone.
    if (type == PICTYPE_BITMAP) return *win32::BitmapCanvas(static_cast<HBITMAP>(handle));
    // An icon is drawn onto a white canvas, so its transparent pixels read as white. The canvas is
    // 64 x 64, and a larger icon would be cut off.
    MemoryCanvas canvas(64, 64);
    // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size.
    DrawIconEx(canvas.dc(), 0, 0, static_cast<HICON>(handle), 0, 0, 0, nullptr, DI_NORMAL);
    return canvas.canvas();
}

// An interlaced GIF, 3 x 10, each row its own colour (RowColor), written by giflib
// in the order an interlaced file holds the rows.
COLORREF RowColor(int y) { return RGB(20 * y, 255 - 20 * y, 7 * y); }

std::vector<std::uint8_t> InterlacedGif() {
    constexpr int kWidth = 3, kHeight = 10;
    std::vector<std::uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(
        &bytes,
        [](GifFileType* file, const GifByteType* data, int count) {
            // giflib passes the pointer given to EGifOpen back as UserData, which lets a lambda
            // without captures reach the vector.
            auto* out = static_cast<std::vector<std::uint8_t>*>(file->UserData);
            out->insert(out->end(), data, data + count);
            // Returning the full count tells giflib that everything was written; less would count
            // as a write error.
            return count;
        },
        &error);
    // A GIF colour map needs a power of two entries, and 16 is the smallest that holds ten rows.
    // Entry y is the colour of row y.
    GifColorType colors[16]{};
    for (int y = 0; y < kHeight; ++y) {
        const COLORREF c = RowColor(y);
        colors[y] = {GetRValue(c), GetGValue(c), GetBValue(c)};
    }
    ColorMapObject* map = GifMakeMapObject(16, colors);
    EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map);
    EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, true, nullptr);
    // The four passes of an interlaced file: every eighth row from 0, every eighth from 4, every
    // fourth from 2 and every second from 1. giflib writes lines in the order given, so the order
    // has to be made here.
    for (int y : {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}) {
        GifPixelType line[kWidth] = {static_cast<GifPixelType>(y), static_cast<GifPixelType>(y),
                                     static_cast<GifPixelType>(y)};
        EGifPutLine(gif, line, kWidth);
    }
    EGifCloseFile(gif, &error);
    // The file took its own copy of the map, so this one is still ours to free.
    GifFreeMapObject(map);
    return bytes;
}

SIZE PixelSize(IPicture* picture) {
    LONG width = 0, height = 0;
    picture->get_Width(&width);
    picture->get_Height(&height);
    // OLE gives sizes in hundredths of a millimetre, 2540 to the inch, turned here into pixels at
    // 96 per inch. Adding 1270 rounds to the nearest: 5 pixels are stored as 132, and 132 * 96 /
    // 2540 would be cut to 4.
    return SIZE{(width * 96 + 1270) / 2540, (height * 96 + 1270) / 2540};
}

struct FormatCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    SHORT type;
    SIZE size;
    POINT probe;
    COLORREF probeColor;
    POINT other;
    COLORREF otherColor;
};

TEST(Pictures, EveryFormatLoadsByItsContent) {
    win32::TestSystem machine;
    const FormatCase cases[] = {
        {"gif", fenlo_test::GifTwoFrames(), PICTYPE_BITMAP, {4, 3}, {1, 0}, kBlue, {0, 0}, kRed},
        {"bmp", fenlo_test::BmpOneBit(), PICTYPE_BITMAP, {5, 3}, {0, 0}, kBlue, {4, 2}, kGreen},
        {"ico", fenlo_test::IcoEightSquare(), PICTYPE_ICON, {8, 8}, {0, 0}, kWhite, {7, 7}, kGreen},
        {"jpeg", fenlo_test::JpegSixByFour(), PICTYPE_BITMAP, {6, 4}, {5, 3}, RGB(254, 0, 0), {0, 0}, RGB(254, 0, 0)},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        IPicture* picture = Load(c.bytes);
        ASSERT_NE(picture, nullptr);
        SHORT type = PICTYPE_NONE;
        picture->get_Type(&type);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(PixelSize(picture).cx, c.size.cx);
        EXPECT_EQ(PixelSize(picture).cy, c.size.cy);
        // This copy is taken while the picture still owns its bitmap or icon.
        const win32::Canvas pixels = PixelsOf(picture);
        EXPECT_TRUE(win32::SameColor(pixels.Pixel(c.probe.x, c.probe.y), c.probeColor, 2));
        EXPECT_TRUE(win32::SameColor(pixels.Pixel(c.other.x, c.other.y), c.otherColor, 2));
        HANDLE handle = nullptr;
        picture->get_Handle(&handle);
        // Zero means this was the last reference; the handle was fetched before so that its end
        // can be checked.
        EXPECT_EQ(picture->Release(), 0u);
        // The picture's bitmap or icon went with it.
        EXPECT_EQ(GetObjectType(handle), 0u);
    }
}

TEST(Pictures, BytesThatAreNoPictureLoadNothing) {
    win32::TestSystem machine;
    std::vector<std::uint8_t> truncatedBmp = fenlo_test::BmpOneBit();
    truncatedBmp.resize(truncatedBmp.size() - 4);
    std::vector<std::uint8_t> badIco = fenlo_test::IcoEightSquare();
    badIco[14] = 0xF0;  // the image's offset far beyond the end
    std::vector<std::uint8_t> halfGif = fenlo_test::GifTwoFrames();
    halfGif.resize(20);
    std::vector<std::uint8_t> gifCutInItsRows = InterlacedGif();
    // The header and the first rows stay whole, so the loader meets the damage only while reading
    // pixel data and must then give up the entire picture.
    gifCutInItsRows.resize(gifCutInItsRows.size() - 6);
    const std::vector<std::vector<std::uint8_t>> cases = {
        {}, {'x'}, {'B', 'M'}, truncatedBmp, badIco, halfGif, gifCutInItsRows, {0xFF, 0xD8, 0xFF, 0xE0, 0, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        HRESULT result = S_OK;
        // The result starts as S_OK, so the error code below must have come from the load.
        EXPECT_EQ(Load(cases[i], &result), nullptr);
        EXPECT_EQ(result, CTL_E_INVALIDPICTURE);
    }
}

TEST(Pictures, AnInterlacedGifPutsEachRowInPlace) {
    win32::TestSystem machine;
    IPicture* picture = Load(InterlacedGif());
    ASSERT_NE(picture, nullptr);
    const win32::Canvas pixels = PixelsOf(picture);
    for (int y = 0; y < 10; ++y) {
        SCOPED_TRACE(y);
        // Neighbouring rows differ by 20 in red and in green, so a row put in the wrong place
        // cannot pass as the right one.
        EXPECT_TRUE(win32::SameColor(pixels.Pixel(2, y), RowColor(y), 2));
    }
    picture->Release();
}

TEST(Pictures, AStreamReadsAndSeeksItsMemoryAndFreesIt) {
    win32::TestSystem machine;
    const HGLOBAL memory = Global({'a', 'b', 'c', 'd'});
    EXPECT_EQ(GlobalSize(memory), 4u);
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(memory, TRUE, &stream), S_OK);
    char buffer[8] = {};
    ULONG read = 0;
    EXPECT_EQ(stream->Read(buffer, 3, &read), S_OK);
    EXPECT_EQ(std::string(buffer, read), "abc");
    // One byte is left of the three asked for: the read delivers it and reports the short count
    // with S_FALSE.
    EXPECT_EQ(stream->Read(buffer, 3, &read), S_FALSE);
    EXPECT_EQ(std::string(buffer, read), "d");
    ULONGLONG position = 0;
    EXPECT_EQ(stream->Seek(-2, STREAM_SEEK_END, &position), S_OK);
    EXPECT_EQ(position, 2u);
    // From position 2, three back would be before the start, and the seek is refused.
    EXPECT_EQ(stream->Seek(-3, STREAM_SEEK_CUR, &position), E_INVALIDARG);
    stream->Release();
    EXPECT_EQ(GlobalSize(memory), 0u);  // freed with the stream
    // GlobalFree returns the handle itself on failure and null on success, so this shows the
    // memory was already gone.
    EXPECT_EQ(GlobalFree(memory), memory);
}

TEST(Pictures, InjectedFailuresOfMemoryAndStream) {
    win32::TestSystem machine;
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["GlobalAlloc"] = ERROR_NOT_ENOUGH_MEMORY; });
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 4), nullptr);
    win32::EditSystemProfile([](win32::SystemProfile& p) {
        // The first failure must be cleared before the next step, because Global needs a working
        // GlobalAlloc.
        p.failingCalls.clear();
        p.failingCalls["CreateStreamOnHGlobal"] = ERROR_NOT_ENOUGH_MEMORY;
    });
    const HGLOBAL memory = Global({1});
    // A pointer that is not null shows that the failing call itself sets it to null.
    IStream* stream = reinterpret_cast<IStream*>(1);
    EXPECT_EQ(CreateStreamOnHGlobal(memory, TRUE, &stream), E_OUTOFMEMORY);
    EXPECT_EQ(stream, nullptr);
    // A failed call does not take over the memory despite TRUE, so the caller still has to free
    // it, and null means that worked.
    EXPECT_EQ(GlobalFree(memory), nullptr);
}

}  // namespace
