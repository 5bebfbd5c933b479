#pragma once
// Loops that try a case at every step (a kill at each phase of an install ...): whole
// in the long tests (CTest label `long`, which sets FENLO_FULL_LOOPS=1; CI leaves them
// out), else on a fixed sample, the first and the last step among them, so that CI
// stays short and a run always tries the same steps.

#include <cstddef>
#include <cstdlib>
#include <vector>

namespace fenlo_test {

inline bool FullLoops() {
    const char* full = std::getenv("FENLO_FULL_LOOPS");
    return full && *full && *full != '0';
}

// All items in the long tests; else at most `most` of them, spread evenly.
template <class T>
std::vector<T> Sampled(const std::vector<T>& all, std::size_t most = 4) {
    if (FullLoops() || all.size() <= most || most < 2) return all;
    std::vector<T> sample;
    for (std::size_t i = 0; i < most; ++i) sample.push_back(all[i * (all.size() - 1) / (most - 1)]);
    return sample;
}

}  // namespace fenlo_test
