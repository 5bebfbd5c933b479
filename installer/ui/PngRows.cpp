/*
 * Rebuilds plain PNG rows from filtered ones by adding a prediction to each byte, modulo 256.
 * UnfilterRow picks the routine by filter type and pixel distance: SSE2 versions for 3- and 4-byte
 * pixels where the build has them, otherwise byte loops. Sub, Average and Paeth predict from bytes
 * of the same output row, so they must run from left to right. Up, Average and Paeth also read the
 * row above in its plain form, so an image has to be undone from the top down.
 */
#include "PngRows.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace installer::ui {
namespace {

// The same choice as PaethPredictor, without branches.
inline std::uint8_t Paeth(int left, int above, int upperLeft) {
    // With p = left + above - upperLeft, the distance p - left is just above - upperLeft, and p -
    // above is left - upperLeft, so p itself is not needed. For left 10, above 20, upperLeft 12
    // the distances are 8, 2 and 6, and the choice is above.
    const int pa = std::abs(above - upperLeft);
    const int pb = std::abs(left - upperLeft);
    const int pc = std::abs(left + above - 2 * upperLeft);
    const int near = pb < pa ? above : left;
    // The strict comparisons settle ties in PNG's order: left before above, above before
    // upperLeft. Using <= here would decode some rows differently.
    return static_cast<std::uint8_t>(pc < (pb < pa ? pb : pa) ? upperLeft : near);
}

// Paeth for d bytes per pixel known at compile time: the d bytes of a pixel
// are independent, so they go together.
template <std::size_t d>
void PaethPixels(const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* above, std::size_t n) {
    // The first pixel has nothing to its left; with left and upperLeft as zero, the Paeth choice
    // is the byte above.
    for (std::size_t i = 0; i < d && i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + above[i]);
    // Whole pixels are rebuilt here, so n must be a multiple of d or the last bytes of out stay
    // unwritten.
    for (std::size_t i = d; i + d <= n; i += d) {
        for (std::size_t c = 0; c < d; ++c) {
            out[i + c] = static_cast<std::uint8_t>(in[i + c] + Paeth(out[i + c - d], above[i + c], above[i + c - d]));
        }
    }
}

void PaethBytes(const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* above, std::size_t n, std::size_t d) {
    for (std::size_t i = 0; i < d && i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + above[i]);
    // out[i - d] was rebuilt earlier in this same loop, which is why d must be at least 1.
    for (std::size_t i = d; i < n; ++i)
        out[i] = static_cast<std::uint8_t>(in[i] + Paeth(out[i - d], above[i], above[i - d]));
}

void SubBytes(const std::uint8_t* in, std::uint8_t* out, std::size_t n, std::size_t d) {
    for (std::size_t i = 0; i < d && i < n; ++i) out[i] = in[i];
    for (std::size_t i = d; i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + out[i - d]);
}

void UpBytes(const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* above, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + above[i]);
}

void AverageBytes(const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* above, std::size_t n, std::size_t d) {
    for (std::size_t i = 0; i < d && i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + (above[i] >> 1));
    // The sum is formed as int, so its carry survives the shift: 200 and 100 give 150, not the 22
    // of an 8-bit sum.
    for (std::size_t i = d; i < n; ++i) out[i] = static_cast<std::uint8_t>(in[i] + ((out[i - d] + above[i]) >> 1));
}

#if defined(__SSE2__)
// Pixels of 3 or 4 bytes, one per step in the low lanes of a register: each
// pixel depends on the one to its left, so the lanes are the pixel's bytes.
// Three-byte pixels are put together in a register: a load that spans several
// smaller stores would stall.
template <std::size_t d>
__m128i LoadPixel(const std::uint8_t* p) {
    std::uint32_t v;
    if constexpr (d == 4) {
        std::memcpy(&v, p, 4);
    } else {
        // Exactly three bytes are read, so the last pixel of a row does not reach past its end.
        v = p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
    }
    return _mm_cvtsi32_si128(static_cast<int>(v));
}

template <std::size_t d>
void StorePixel(std::uint8_t* p, __m128i pixel) {
    const auto v = static_cast<std::uint32_t>(_mm_cvtsi128_si32(pixel));
    if constexpr (d == 4) {
        std::memcpy(p, &v, 4);
    } else {
        p[0] = static_cast<std::uint8_t>(v);
        p[1] = static_cast<std::uint8_t>(v >> 8);
        p[2] = static_cast<std::uint8_t>(v >> 16);
    }
}

// SSE2 has no packed absolute value. The lanes here stay within -510 to 510, far from the one
// value whose negation overflows.
inline __m128i Abs16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }
// Lanes of y where mask is set, else of x.
inline __m128i Select(__m128i mask, __m128i x, __m128i y) {
    return _mm_or_si128(_mm_andnot_si128(mask, x), _mm_and_si128(mask, y));
}

template <std::size_t d>
void SubPixels(const std::uint8_t* in, std::uint8_t* out, std::size_t n) {
    // Starting from zero gives the first pixel its missing left neighbour, so no separate loop is
    // needed for it.
    __m128i left = _mm_setzero_si128();
    for (std::size_t i = 0; i + d <= n; i += d) {
        left = _mm_add_epi8(LoadPixel<d>(in + i), left);
        StorePixel<d>(out + i, left);
    }
}

template <std::size_t d>
void AveragePixels(const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* above, std::size_t n) {
    const __m128i one = _mm_set1_epi8(1);
    __m128i left = _mm_setzero_si128();
    for (std::size_t i = 0; i + d <= n; i += d) {
        const __m128i up = LoadPixel<d>(above + i);
        // (left + up) >> 1: the rounded-up average less the lost low bit.
        const __m128i mean = _mm_sub_epi8(_mm_avg_epu8(left, up), _mm_and_si128(_mm_xor_si128(left, up), one));
        left = _mm_add_epi8(LoadPixel<d>(in + i), mean);
        StorePixel<d>(out + i, left);
    }
}

template <std::size_t d>
void PaethPixelsSse2(const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* above, std::size_t n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_set1_epi16(0xFF);
    // Zero in both lets the first pixel predict from the byte above, as in the byte loops.
    __m128i left = zero, upperLeft = zero;  // 16-bit lanes
    for (std::size_t i = 0; i + d <= n; i += d) {
        // Widened to 16 bits because the differences are signed and their sum can reach 510, which
        // bytes cannot hold.
        const __m128i up = _mm_unpacklo_epi8(LoadPixel<d>(above + i), zero);
        const __m128i raw = _mm_unpacklo_epi8(LoadPixel<d>(in + i), zero);
        const __m128i toUp = _mm_sub_epi16(up, upperLeft);
        const __m128i toLeft = _mm_sub_epi16(left, upperLeft);
        const __m128i pa = Abs16(toUp);
        const __m128i pb = Abs16(toLeft);
        const __m128i pc = Abs16(_mm_add_epi16(toUp, toLeft));
        // Select returns its last argument where the mask is set, so this is up where pb < pa,
        // else left.
        const __m128i near = Select(_mm_cmplt_epi16(pb, pa), left, up);
        const __m128i predicted = Select(_mm_cmplt_epi16(pc, _mm_min_epi16(pa, pb)), near, upperLeft);
        // The mask does the wrap modulo 256 and must come before the pack, which saturates: 200 +
        // 100 has to become 44, not 255.
        left = _mm_and_si128(_mm_add_epi16(raw, predicted), low);
        StorePixel<d>(out + i, _mm_packus_epi16(left, left));
        upperLeft = up;
    }
}
#endif

enum class RowFilter : std::uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

}  // namespace

std::uint8_t PaethPredictor(std::uint8_t left, std::uint8_t above, std::uint8_t upperLeft) {
    // Computed as int, since p runs from -255 to 510.
    const int p = left + above - upperLeft;
    const int pa = std::abs(p - left);
    const int pb = std::abs(p - above);
    const int pc = std::abs(p - upperLeft);
    if (pa <= pb && pa <= pc) return left;
    if (pb <= pc) return above;
    return upperLeft;
}

// __restrict promises that the three rows do not overlap, so out must be a buffer of its own,
// apart from above as well as in.
void UnfilterRow(std::uint8_t filter, const std::uint8_t* __restrict in, std::uint8_t* __restrict out,
                 const std::uint8_t* __restrict above, std::size_t n, std::size_t d) {
    switch (static_cast<RowFilter>(filter)) {
        case RowFilter::Sub:
#if defined(__SSE2__)
            if (d == 4) return SubPixels<4>(in, out, n);
            if (d == 3) return SubPixels<3>(in, out, n);
#endif
            return SubBytes(in, out, n, d);
        // Up does not depend on the left neighbour, so one loop serves every pixel size.
        case RowFilter::Up: return UpBytes(in, out, above, n);
        case RowFilter::Average:
#if defined(__SSE2__)
            if (d == 4) return AveragePixels<4>(in, out, above, n);
            if (d == 3) return AveragePixels<3>(in, out, above, n);
#endif
            return AverageBytes(in, out, above, n, d);
        case RowFilter::Paeth:
            switch (d) {
#if defined(__SSE2__)
                case 3: return PaethPixelsSse2<3>(in, out, above, n);
                case 4: return PaethPixelsSse2<4>(in, out, above, n);
#else
                case 3: return PaethPixels<3>(in, out, above, n);
                case 4: return PaethPixels<4>(in, out, above, n);
#endif
                // Eight bytes is a 16-bit pixel with four samples. Other distances take the byte
                // loop.
                case 8: return PaethPixels<8>(in, out, above, n);
                default: return PaethBytes(in, out, above, n, d);
            }
        default: std::memcpy(out, in, n); return;
    }
}

}  // namespace installer::ui
