/*
 * Checks the PNG decoder against libpng and against small files built chunk by chunk. Generated
 * and installed images go through both decoders, and libpng's samples are turned into the
 * blue-green-red bytes that the decoder should give. Hand-made files then cover damaged chunks and
 * headers, ancillary chunks, background colours and odd image data. A decoder is configured with
 * SetAlpha and SetTrans before Decode, and a picture marked toBlend needs BlendOver before its
 * bits are final. Error number, text, gamma and time outlast a decode, so most tests start with a
 * fresh decoder and a few reuse one to show this.
 */
#include "installer/ui/PngDecoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "BitWriter.h"
#include "TestNames.h"
#include "PngPeer.h"
#include "ZlibPeer.h"

namespace installer::ui {
namespace {

using test::Blend;
using test::Bytes;
using test::Chunk;
using test::HeaderChunk;
using test::PngFromChunks;
using test::PngSpec;

// Three different channel values, so that swapped red and blue or a wrong channel in the blend
// changes the result.
constexpr COLORREF kFill = RGB(30, 140, 220);

// libpng's samples as the bitmap bytes the decoder should hand over: BGR(A),
// blended over the fill colour when blend is set.
Bytes Expected(const test::PeerImage& peer, bool blend, bool alpha) {
    Bytes out;
    const std::size_t pixels = static_cast<std::size_t>(peer.width) * peer.height;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* s = &peer.samples[i * peer.channels];
        // One or two channels mean grey, with alpha as the second, and the grey value is repeated
        // for the three colours. Three or four mean RGB, with alpha as the fourth. Without an
        // alpha channel the pixel counts as opaque, 255.
        const bool grey = peer.channels <= 2;
        const std::uint8_t r = s[0], g = grey ? s[0] : s[1], b = grey ? s[0] : s[2];
        const std::uint8_t a = peer.channels == 2 ? s[1] : peer.channels == 4 ? s[3] : 255;
        // Blending wins over alpha: a blended picture has three bytes per pixel and its alpha is
        // used up. The bytes follow each other without row padding, so the decoder's bits must be
        // packed the same way.
        if (blend) {
            out.insert(out.end(),
                       {Blend(b, GetBValue(kFill), a), Blend(g, GetGValue(kFill), a), Blend(r, GetRValue(kFill), a)});
        } else if (alpha) {
            out.insert(out.end(), {b, g, r, a});
        } else {
            out.insert(out.end(), {b, g, r});
        }
    }
    return out;
}

// Decodes as LoadPNG does without a background picture: blending over kFill.
struct Decoded {
    bool ok;
    DecodedPicture picture;
};
// Blends only when the decoder asks for it, over a background of three bytes per pixel in blue,
// green, red order and of the picture's own size. The picture is fetched again at the end because
// BlendOver changes it.
Decoded DecodeOverFill(PngDecoder& decoder, const Bytes& png) {
    const bool ok = decoder.Decode(png);
    if (ok && decoder.Picture().toBlend) {
        Bytes fill;
        for (int i = 0; i < decoder.Width() * decoder.Height(); ++i) {
            fill.insert(fill.end(), {GetBValue(kFill), GetGValue(kFill), GetRValue(kFill)});
        }
        decoder.BlendOver(fill);
    }
    return {ok, decoder.Picture()};
}

// ---- Samples against libpng -----------------------------------------------------

struct SampleCase {
    int colorType;
    int depth;
    bool transparency;  // a tRNS chunk, with SetTrans on
    bool setAlpha;
    int filters;
};

// Builds the test name from the fields, for example "Type6Depth8BlendedAll" for an 8-bit RGBA case
// with SetAlpha on and mixed filters. Names within a suite must be unique, so a new field that
// tells two cases apart has to appear here.
std::string Name(const SampleCase& c) {
    std::string filter = c.filters == PNG_ALL_FILTERS   ? "All"
                         : c.filters == PNG_FILTER_NONE ? "None"
                         : c.filters == PNG_FILTER_SUB  ? "Sub"
                         : c.filters == PNG_FILTER_UP   ? "Up"
                         : c.filters == PNG_FILTER_AVG  ? "Average"
                                                        : "Paeth";
    return "Type" + std::to_string(c.colorType) + "Depth" + std::to_string(c.depth) + (c.transparency ? "Trns" : "") +
           (c.setAlpha ? "Blended" : "") + filter;
}

class PngSamples : public ::testing::TestWithParam<SampleCase> {};

TEST_P(PngSamples, EqualLibpngsSamples) {
    const SampleCase& c = GetParam();
    PngSpec spec;
    spec.colorType = c.colorType;
    spec.bitDepth = c.depth;
    spec.transparency = c.transparency;
    spec.filters = c.filters;
    spec.idatSize = 97;  // IDAT chunks cut at odd places
    const Bytes png = test::WritePng(spec);

    PngDecoder decoder;
    decoder.SetAlpha(c.setAlpha);
    decoder.SetTrans(true);
    const Decoded d = DecodeOverFill(decoder, png);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(decoder.ErrorNumber(), 0);
    EXPECT_EQ(d.picture.width, spec.width);
    EXPECT_EQ(d.picture.height, spec.height);
    // HaveAlpha follows the colour type alone, 4 or 6. A tRNS chunk does not count as alpha here.
    EXPECT_EQ(decoder.HaveAlpha(), c.colorType == 4 || c.colorType == 6);

    // Works out the expected form of the picture. A tRNS chunk on an RGB or palette image is
    // blended because SetTrans is on; an alpha channel is blended only with SetAlpha. For example,
    // type 6 without SetAlpha is neither keyed nor blended, so it keeps its alpha and has 32 bits
    // per pixel.
    const bool keyed = c.transparency && (c.colorType == 2 || c.colorType == 3);
    const bool blended = keyed || (c.setAlpha && decoder.HaveAlpha());
    const bool alpha = !blended && decoder.HaveAlpha();
    EXPECT_EQ(d.picture.bitsPerPixel, alpha ? 32 : 24);
    const test::PeerImage peer = test::ReadWithLibpng(png, c.transparency);
    EXPECT_TRUE(d.picture.bits == Expected(peer, blended, alpha));
}

std::vector<SampleCase> SampleCases() {
    std::vector<SampleCase> cases;
    // One filter at a time for RGBA and RGB, so a mistake in a single filter shows under its own
    // name. Both depths matter because filters work on the distance in bytes between pixels, which
    // doubles at 16 bits.
    for (int filters : {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH}) {
        for (int depth : {8, 16}) {
            cases.push_back({6, depth, false, false, filters});
            cases.push_back({2, depth, false, false, filters});
        }
    }
    for (int depth : {8, 16}) {
        for (bool setAlpha : {false, true}) {
            cases.push_back({6, depth, false, setAlpha, PNG_ALL_FILTERS});
            cases.push_back({4, depth, false, setAlpha, PNG_ALL_FILTERS});
        }
        cases.push_back({2, depth, true, false, PNG_ALL_FILTERS});
    }
    // Palette images come with tRNS in each case because the decoder draws none without it. Depths
    // below 8 pack several pixels into a byte, so the filters work on packed bytes before the
    // indices are taken apart.
    for (int depth : {1, 2, 4, 8}) {
        cases.push_back({3, depth, true, false, PNG_ALL_FILTERS});
        cases.push_back({3, depth, true, false, PNG_FILTER_PAETH});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Libpng, PngSamples, ::testing::ValuesIn(SampleCases()),
                         [](const auto& info) { return Name(info.param); });

// ---- What is not drawn ------------------------------------------------------------

struct UndrawnCase {
    const char* name;
    int colorType;
    int depth;
    bool transparency;
    bool setTrans;
};

class PngUndrawn : public ::testing::TestWithParam<UndrawnCase> {};

TEST_P(PngUndrawn, DecodesButMakesNoBitmap) {
    const UndrawnCase& c = GetParam();
    PngSpec spec;
    spec.colorType = c.colorType;
    spec.bitDepth = c.depth;
    spec.transparency = c.transparency;
    PngDecoder decoder;
    decoder.SetTrans(c.setTrans);
    ASSERT_TRUE(decoder.Decode(test::WritePng(spec)));
    EXPECT_EQ(decoder.Picture().bitsPerPixel, 0);
    EXPECT_EQ(decoder.Picture().width, spec.width);
}

INSTANTIATE_TEST_SUITE_P(Part, PngUndrawn,
                         ::testing::Values(UndrawnCase{"PaletteWithoutTrns", 3, 8, false, true},
                                           UndrawnCase{"PaletteWithSetTransOff", 3, 4, true, false},
                                           UndrawnCase{"Grey8", 0, 8, false, true},
                                           UndrawnCase{"Grey1", 0, 1, false, true},
                                           UndrawnCase{"Grey16", 0, 16, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// SetTrans is off in a fresh decoder. The chunk is still reported by HaveTransparence, but the
// picture stays a plain 24-bit one with nothing to blend.
TEST(PngDecoder, ColorKeyIsIgnoredWithSetTransOff) {
    PngSpec spec;
    spec.colorType = 2;
    spec.transparency = true;
    PngDecoder decoder;
    ASSERT_TRUE(decoder.Decode(test::WritePng(spec)));
    EXPECT_TRUE(decoder.HaveTransparence());
    EXPECT_EQ(decoder.Picture().bitsPerPixel, 24);
    EXPECT_FALSE(decoder.Picture().toBlend);
}

TEST(PngDecoder, InterlacedImageDecodesAsItStands) {
    for (int type : {2, 3, 4, 6}) {
        PngSpec spec;
        spec.colorType = type;
        spec.bitDepth = 8;
        spec.interlaced = true;
        // Without tRNS the palette image would give no bitmap and the size check below would fail.
        spec.transparency = type == 3;
        PngDecoder decoder;
        decoder.SetAlpha(true);
        decoder.SetTrans(true);
        const Decoded d = DecodeOverFill(decoder, test::WritePng(spec));
        ASSERT_TRUE(d.ok) << type;
        EXPECT_EQ(decoder.Interlacing(), 1);
        // Only the size is checked, not the samples. With SetAlpha and SetTrans on, the four types
        // end up at three bytes per pixel.
        EXPECT_EQ(d.picture.bits.size(), static_cast<std::size_t>(spec.width * spec.height * 3)) << type;
    }
}

// ---- PNG files shipped by Debian packages -------------------------------------------

class DebianPngs : public ::testing::TestWithParam<const char*> {};

TEST_P(DebianPngs, EqualLibpngsSamples) {
    const std::filesystem::path path = GetParam();
    // The files come from packages that need not be installed, so a missing one skips its case
    // instead of failing it.
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not installed";
    std::ifstream file(path, std::ios::binary);
    const Bytes png{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};

    PngDecoder decoder;
    decoder.SetAlpha(true);
    decoder.SetTrans(true);
    const Decoded d = DecodeOverFill(decoder, png);
    ASSERT_TRUE(d.ok) << decoder.ErrorNumber();
    // Decoding successfully is all that is asked of an interlaced or undrawn file.
    if (decoder.Interlacing() == 1 || d.picture.bitsPerPixel == 0) return;  // no samples to compare
    const bool trns = decoder.HaveTransparence();
    const test::PeerImage peer = test::ReadWithLibpng(png, trns);
    // Blending is expected for opaque files too. Their alpha is 255, with which Blend has to
    // return the sample itself, so the same comparison fits pictures that the decoder did not need
    // to blend.
    EXPECT_TRUE(d.picture.bits == Expected(peer, true, false));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DebianPngs,
    ::testing::Values("/usr/share/doc/python3/_static/file.png", "/usr/share/doc/python3/_static/minus.png",
                      "/usr/share/info/gnupg-module-overview.png", "/usr/share/doc/libpng-dev/examples/pngtest.png",
                      "/usr/share/gitweb/static/git-favicon.png", "/usr/share/gitweb/static/git-logo.png",
                      "/usr/share/icons/locolor/16x16/apps/gvim.png",
                      "/usr/share/cmake-3.25/Templates/Windows/StoreLogo.png",
                      "/usr/share/icons/Adwaita/48x48/legacy/dialog-question.png",
                      "/usr/share/icons/Adwaita/48x48/legacy/dialog-information.png"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        // The name comes from the file's stem, so two paths with the same stem would clash. Stems
        // such as git-logo hold hyphens, which test names may not.
        return fenlo_test::NameFrom(std::filesystem::path(info.param).stem().string());
    });

// ---- Chunks and header --------------------------------------------------------------

Bytes SmallImageData() {
    // One RGBA pixel, 8 bits: filter byte and four samples.
    return test::ZlibCompress({0, 10, 20, 30, 255}, test::Opt(6));
}

struct ChunkFault {
    const char* name;
    Bytes file;
    std::int32_t error;
};

// Overwrites the length field of the IDAT chunk, high byte first. It starts at offset 33: 8 bytes
// of signature, then the header chunk with 13 bytes of data and 12 of length, type and CRC. The
// CRC does not cover the length, so it still matches and the length is the one fault.
Bytes WithLength(std::uint32_t length) {
    Bytes file = PngFromChunks({HeaderChunk(1, 1, 8, 6), Chunk("IDAT", SmallImageData())});
    for (int i = 0; i < 4; ++i) file[8 + 13 + 12 + i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    return file;
}

std::vector<ChunkFault> ChunkFaults() {
    const Bytes idat = Chunk("IDAT", SmallImageData());
    Bytes truncated = PngFromChunks({HeaderChunk(1, 1, 8, 6), idat});
    // Drops the last byte of the final CRC, so the chunk's data is complete but the chunk itself
    // runs past the end.
    truncated.resize(truncated.size() - 1);
    // Nine bytes of header data, where a PNG header has 13: the width, height and depth are there
    // and the rest is missing.
    Bytes shortHeader = Chunk("IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8});
    Bytes notPng = PngFromChunks({HeaderChunk(1, 1, 8, 6), idat});
    notPng[0] = 0x89 ^ 1;
    // Each row pairs a file with the error number it should leave. Lengths from 2^31 up would turn
    // negative in a signed 32-bit integer. The huge image has 60000 x 60000 = 3,600,000,000
    // pixels, more than such an integer holds, before counting 4 bytes for each. The last four
    // rows use combinations of depth, colour type and interlace method that PNG does not define.
    return {
        {"FirstByteNot137", notPng, kPngNoSignature},
        {"Empty", {}, kPngNoSignature},
        {"NoImageData", PngFromChunks({HeaderChunk(1, 1, 8, 6), Chunk("IEND", {})}), kPngNoImageData},
        {"OnlyEmptyImageData", PngFromChunks({HeaderChunk(1, 1, 8, 6), Chunk("IDAT", {}), Chunk("IEND", {})}),
         kPngNoImageData},
        {"CrcPastTheEnd", truncated, kPngChunkPastEnd},
        {"Length2To31", WithLength(0x80000000u), kPngChunkPastEnd},
        {"LengthFFFFFFFF", WithLength(0xFFFFFFFFu), kPngChunkPastEnd},
        {"PartialChunkHeader", Bytes{137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0}, kPngChunkPastEnd},
        {"ShortHeaderChunk", PngFromChunks({shortHeader, idat}), kPngChunkPastEnd},
        {"NoHeader", PngFromChunks({idat}), kPngBadHeader},
        {"ZeroWidth", PngFromChunks({HeaderChunk(0, 1, 8, 6), idat}), kPngBadHeader},
        {"Width2To31", PngFromChunks({HeaderChunk(0x80000000u, 1, 8, 6), idat}), kPngBadHeader},
        {"HugeImage", PngFromChunks({HeaderChunk(60000, 60000, 8, 6), idat}), kPngBadHeader},
        {"RgbDepth4", PngFromChunks({HeaderChunk(1, 1, 4, 2), idat}), kPngBadHeader},
        {"PaletteDepth16", PngFromChunks({HeaderChunk(1, 1, 16, 3), idat}), kPngBadHeader},
        {"ColorType5", PngFromChunks({HeaderChunk(1, 1, 8, 5), idat}), kPngBadHeader},
        {"InterlaceMethod2", PngFromChunks({HeaderChunk(1, 1, 8, 6, 2), idat}), kPngBadHeader},
    };
}

class PngChunkFaults : public ::testing::TestWithParam<ChunkFault> {};

TEST_P(PngChunkFaults, SetTheirErrorNumberAndGiveNothingToDraw) {
    const ChunkFault& c = GetParam();
    // A fresh decoder for each case, since an error number from an earlier file would stay.
    PngDecoder decoder;
    EXPECT_FALSE(decoder.Decode(c.file));
    EXPECT_EQ(decoder.ErrorNumber(), c.error);
    EXPECT_EQ(decoder.Picture().bitsPerPixel, 0);
}

INSTANTIATE_TEST_SUITE_P(Hand, PngChunkFaults, ::testing::ValuesIn(ChunkFaults()),
                         [](const auto& info) { return std::string(info.param.name); });

// A success does not reset the error number, so callers have to go by the result of Decode and
// read the number only after a failure.
TEST(PngDecoder, ErrorNumberStaysAfterALaterSuccess) {
    PngDecoder decoder;
    EXPECT_FALSE(decoder.Decode(Bytes{1, 2, 3}));
    EXPECT_TRUE(decoder.Decode(PngFromChunks({HeaderChunk(1, 1, 8, 6), Chunk("IDAT", SmallImageData())})));
    EXPECT_EQ(decoder.ErrorNumber(), kPngNoSignature);
}

TEST(PngDecoder, ReadsTheAncillaryChunks) {
    const Bytes idat = Chunk("IDAT", SmallImageData());
    // The chunks are out of the usual order on purpose of the checks below: an empty IDAT comes
    // early and must not end the reading, and a text chunk follows IEND and must be left out.
    const Bytes file =
        PngFromChunks({HeaderChunk(1, 1, 16, 6), Chunk("tEXt", {'A', 0, 'b'}), Chunk("IDAT", {}),
                       Chunk("tIME", {0x07, 0xE8, 3, 5, 7, 8, 9}), Chunk("gAMA", {0, 1, 0x86, 0xA0}),
                       Chunk("bKGD", {0xFF, 0xFF, 0, 0, 0x80, 0}), Chunk("zTXt", {'k', 0, 0, 1}),
                       Chunk("tEXt", {'C', 0, 'd'}), idat, Chunk("IEND", {}), Chunk("tEXt", {'n', 'o'})});
    PngDecoder decoder;
    EXPECT_TRUE(decoder.Decode(file));
    // The second decode adds the text again. Each of the two entries takes 4 bytes with its
    // closing zero, so two decodes give 2 x 2 x 4 = 16. The length is passed explicitly because
    // the string contains zeros.
    EXPECT_TRUE(decoder.Decode(file));
    EXPECT_EQ(decoder.Text(), std::string("A\0b\0C\0d\0A\0b\0C\0d\0", 16)) << "never cleared";
    // The year is stored high byte first: 0x07E8 is 2024, followed by month 3 and day 5.
    EXPECT_EQ(decoder.ModiTime(), "05.03.2024 07:08:09");
    // The gAMA value is stored times 100000, and 0x000186A0 is 100000.
    EXPECT_DOUBLE_EQ(decoder.gama(), 1.0);
    EXPECT_TRUE(decoder.HasBKGDChunk());
    // At 16 bits per sample the high byte is taken, so 0xFFFF, 0 and 0x8000 become 255, 0 and 128.
    EXPECT_EQ(decoder.BkgdColor(), RGB(255, 0, 128));
    EXPECT_TRUE(decoder.zText().empty());
}

// The palette is left empty for colour types that do not look the background up in one.
struct BackgroundCase {
    const char* name;
    int colorType;
    int depth;
    Bytes palette;
    Bytes bkgd;
    COLORREF color;
};

class PngBackgrounds : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(PngBackgrounds, GiveBkgdColor) {
    const BackgroundCase& c = GetParam();
    std::vector<Bytes> chunks = {HeaderChunk(1, 1, c.depth, c.colorType)};
    // PLTE goes before bKGD because a palette background is an index into it.
    if (!c.palette.empty()) chunks.push_back(Chunk("PLTE", c.palette));
    chunks.push_back(Chunk("bKGD", c.bkgd));
    chunks.push_back(Chunk("IDAT", SmallImageData()));
    PngDecoder decoder;
    (void)decoder.Decode(PngFromChunks(chunks));
    // Reports the chunk as present even when its content is rejected and the colour stays 0, so
    // the flag does not tell whether the colour is usable.
    EXPECT_TRUE(decoder.HasBKGDChunk());
    EXPECT_EQ(decoder.BkgdColor(), c.color);
}

// A 2-bit grey of 2 is scaled to 2 x 255 / 3 = 170. An RGB sample of 256 at 8 bits is capped at
// 255, but a grey of 256 gives 0. Palette index 1 picks the second entry, 4, 5, 6; with a single
// entry the same index gives 0.
INSTANTIATE_TEST_SUITE_P(
    Part, PngBackgrounds,
    ::testing::Values(BackgroundCase{"Rgb16", 2, 16, {}, {0xFF, 0xFF, 0, 0, 0x80, 0}, RGB(255, 0, 128)},
                      BackgroundCase{"Rgb8", 6, 8, {}, {0, 10, 0, 20, 0, 30}, RGB(10, 20, 30)},
                      BackgroundCase{"RgbSampleBeyondDepth", 6, 8, {}, {1, 0, 0, 0, 0, 0}, RGB(255, 0, 0)},
                      BackgroundCase{"RgbWrongLength", 6, 8, {}, {0, 10, 0, 20}, 0},
                      BackgroundCase{"Grey2", 0, 2, {}, {0, 2}, RGB(170, 170, 170)},
                      BackgroundCase{"GreyOutOfRange", 4, 8, {}, {1, 0}, 0},
                      BackgroundCase{"PaletteIndex", 3, 8, {1, 2, 3, 4, 5, 6}, {1}, RGB(4, 5, 6)},
                      BackgroundCase{"PaletteIndexBeyond", 3, 8, {1, 2, 3}, {1}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The first file sets gamma and time, and the second has both chunks too short. The values from
// the first must remain, which shows that Decode neither clears them nor reads past a short chunk.
TEST(PngDecoder, ShortAncillaryChunksAreIgnored) {
    PngDecoder decoder;
    ASSERT_TRUE(
        decoder.Decode(PngFromChunks({HeaderChunk(1, 1, 8, 6), Chunk("gAMA", {0, 1, 0x86, 0xA0}),
                                      Chunk("tIME", {0x07, 0xE8, 3, 5, 7, 8, 9}), Chunk("IDAT", SmallImageData())})));
    ASSERT_TRUE(decoder.Decode(PngFromChunks(
        {HeaderChunk(1, 1, 8, 6), Chunk("gAMA", {0, 2}), Chunk("tIME", {1, 2, 3}), Chunk("IDAT", SmallImageData())})));
    EXPECT_DOUBLE_EQ(decoder.gama(), 1.0);
    EXPECT_EQ(decoder.ModiTime(), "05.03.2024 07:08:09");
}

// ---- Sound handling of bad image data -------------------------------------------------

TEST(PngDecoder, ShortImageDataLeavesTheRestZero) {
    PngSpec spec;
    spec.colorType = 2;
    const Bytes png = test::WritePng(spec);
    const test::PeerImage peer = test::ReadWithLibpng(png, false);
    // Only the first 5 rows of data, in a stream that ends properly.
    const std::size_t rowBytes = spec.width * 3 + 1;
    // Decodes the undamaged file to supply the expected first rows, already in the decoder's own
    // byte order.
    PngDecoder full;
    ASSERT_TRUE(full.Decode(png));
    Bytes rows;
    {
        // Re-filter nothing: rows with filter 0 built from the peer's samples.
        for (int y = 0; y < 5; ++y) {
            // Each row starts with its filter byte. With 0 the samples stand for themselves, so
            // libpng's output can be reused as raw image data.
            rows.push_back(0);
            rows.insert(rows.end(), peer.samples.begin() + y * spec.width * 3,
                        peer.samples.begin() + (y + 1) * spec.width * 3);
        }
    }
    ASSERT_EQ(rows.size(), rowBytes * 5);
    PngDecoder decoder;
    // The header promises the full height while the stream holds five rows. Decoding still
    // succeeds, with a buffer of full size in which the rows without data are zero.
    ASSERT_TRUE(decoder.Decode(PngFromChunks(
        {HeaderChunk(spec.width, spec.height, 8, 2), Chunk("IDAT", test::ZlibCompress(rows, test::Opt(6)))})));
    const Bytes& bits = decoder.Picture().bits;
    ASSERT_EQ(bits.size(), static_cast<std::size_t>(spec.width * spec.height * 3));
    EXPECT_TRUE(std::equal(bits.begin(), bits.begin() + 5 * spec.width * 3, full.Picture().bits.begin()));
    EXPECT_TRUE(std::all_of(bits.begin() + 5 * spec.width * 3, bits.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(PngDecoder, PaletteIndexBeyondThePaletteIsTransparentBlack) {
    // Two pixels: index 0 (in the palette) and index 5 (beyond its 2 entries).
    const Bytes rows = {0, 0, 5};
    PngDecoder decoder;
    decoder.SetTrans(true);
    ASSERT_TRUE(
        decoder.Decode(PngFromChunks({HeaderChunk(2, 1, 8, 3), Chunk("PLTE", {9, 8, 7, 6, 5, 4}), Chunk("tRNS", {128}),
                                      Chunk("IDAT", test::ZlibCompress(rows, test::Opt(6)))})));
    // Index 0 is the entry 9, 8, 7 with the alpha 128 from tRNS, giving 7, 8, 9, 128. Index 5 has
    // no entry and gives four zeros. The picture has four bytes per pixel here because BlendOver
    // has not been called.
    EXPECT_EQ(decoder.Picture().bits, (Bytes{7, 8, 9, 128, 0, 0, 0, 0}));
}

TEST(PngDecoder, GreyWithTrnsHasNoPaletteAndShowsOnlyBackground) {
    const Bytes rows = {0, 17, 200};
    PngDecoder decoder;
    decoder.SetTrans(true);
    ASSERT_TRUE(decoder.Decode(PngFromChunks(
        {HeaderChunk(2, 1, 8, 0), Chunk("tRNS", {0, 17}), Chunk("IDAT", test::ZlibCompress(rows, test::Opt(6)))})));
    // Two pixels of four zero bytes. Alpha is 0 for both, although only the first matches the key
    // 17, so blending leaves just the background.
    EXPECT_EQ(decoder.Picture().bits, Bytes(8, 0));
    EXPECT_TRUE(decoder.Picture().toBlend);
}

TEST(PngDecoder, ShortColorKeyIsNoKey) {
    const Bytes rows = {0, 1, 2, 3};
    PngDecoder decoder;
    decoder.SetTrans(true);
    // An RGB key takes three 16-bit samples, 6 bytes. This chunk has 4, so the picture stays at 24
    // bits even though SetTrans is on.
    ASSERT_TRUE(decoder.Decode(PngFromChunks({HeaderChunk(1, 1, 8, 2), Chunk("tRNS", {0, 1, 0, 2}),
                                              Chunk("IDAT", test::ZlibCompress(rows, test::Opt(6)))})));
    EXPECT_EQ(decoder.Picture().bitsPerPixel, 24);
}

TEST(PngDecoder, UnknownFilterTypeTakesTheRowAsItStands) {
    // The first row has the undefined filter 9 and is kept as 1, 2, 3, 4. The second uses filter
    // 2, which adds the row above, so its ones become 2, 3, 4, 5. This also shows that the row
    // taken as it stands serves as the base for the next.
    const Bytes rows = {9, 1, 2, 3, 4, 2, 1, 1, 1, 1};
    PngDecoder decoder;
    ASSERT_TRUE(decoder.Decode(
        PngFromChunks({HeaderChunk(1, 2, 8, 6), Chunk("IDAT", test::ZlibCompress(rows, test::Opt(6)))})));
    EXPECT_EQ(decoder.Picture().bits, (Bytes{3, 2, 1, 4, 4, 3, 2, 5}));
}

TEST(PngDecoder, TableFailureShowsTheMessageAndGivesNothing) {
    const Bytes deflate = test::ZlibStreamWithTreeError();
    PngDecoder decoder;
    std::vector<std::string> shown;
    // The handler copies the text into a string, because a string_view does not keep its
    // characters alive after the call.
    decoder.SetMessageHandler([&](std::string_view text) { shown.emplace_back(text); });
    EXPECT_FALSE(decoder.Decode(PngFromChunks({HeaderChunk(1, 1, 8, 6), Chunk("IDAT", deflate)})));
    // This failure is told through the message handler and the result of Decode. The error number
    // stays 0, so a 0 there does not prove success.
    EXPECT_EQ(decoder.ErrorNumber(), 0);
    EXPECT_EQ(shown, std::vector<std::string>{"Error in tree creation (Static)"});
    EXPECT_EQ(decoder.Picture().bitsPerPixel, 0);
}

}  // namespace
}  // namespace installer::ui
