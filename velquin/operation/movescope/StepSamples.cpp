#include "velquin/operation/movescope/StepSamples.h"

bool StepSamples::Add(std::uint32_t run, double value) {
    std::uint64_t state = m_State.load(std::memory_order_acquire);
    const int k = static_cast<int>(state & kCountBits);
    if (RunOf(state) != run || k >= kStepSamplesKept) return false;
    if (!m_Samples) {
        m_Samples = std::make_unique_for_overwrite<double[]>(kStepSampleSlots);
        m_Times = std::make_unique_for_overwrite<int[]>(kStepSampleSlots);
    }
    m_Samples[k] = value;
    m_Times[k] = k;
    // Fails when the page began another run or ended this one meanwhile: the slot
    // written stays beyond the count.
    return m_State.compare_exchange_strong(state, State(run, k + 1), std::memory_order_release,
                                           std::memory_order_relaxed);
}
