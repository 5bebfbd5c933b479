/*
 * Folds a 64-bit seed into a 24-bit state and steps that state once for each draw.
 */
#include "installer/settings/CipherRandom.h"

namespace installer {

namespace {
constexpr std::uint32_t kStartState = 0x50000;
constexpr std::uint32_t kMultiplier = 0x43FD43FD;
constexpr std::uint32_t kIncrement = 0xC39EC3;
constexpr std::uint32_t kMask24 = 0xFFFFFF;
}  // namespace

void CipherRandom::ResetAndSeed(std::int64_t seed) {
    const auto bits = static_cast<std::uint64_t>(seed);
    std::uint32_t mixed = kStartState;
    // The shifts 0, 24 and 48 bring in all 64 seed bits.
    for (int shift = 0; shift < 64; shift += 24) mixed ^= static_cast<std::uint32_t>(bits >> shift) & kMask24;
    state_ = mixed & kMask24;
}

float CipherRandom::Draw() {
    // Wrapping at 32 bits is harmless, since the mask keeps only the low 24.
    state_ = (state_ * kMultiplier + kIncrement) & kMask24;
    return static_cast<float>(state_) / 16777216.0f;
}

}  // namespace installer
