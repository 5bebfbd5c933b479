#pragma once
// Realistic inputs for the decoders' benchmarks.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace installer::ui::bench {

// The repository's own C++ sources joined, at most size bytes: plain text.
std::vector<std::uint8_t> SourceText(std::size_t size);
// The benchmark program and the shared libraries it uses, at most size bytes:
// machine code and data.
std::vector<std::uint8_t> ProgramFiles(std::size_t size);

}  // namespace installer::ui::bench
