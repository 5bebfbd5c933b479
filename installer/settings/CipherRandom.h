#pragma once
// The cipher's repeatable generator of single-precision reals in [0, 1): a 24-bit
// linear congruential sequence, so every draw is exact in a float. Equal seeds give
// equal sequences on every machine.

#include <cstdint>

namespace installer {

class CipherRandom {
public:
    // Puts the generator into its fixed start state, then mixes the seed in.
    void ResetAndSeed(std::int64_t seed);
    float Draw();

private:
    std::uint32_t state_ = 0x50000;
};

}  // namespace installer
