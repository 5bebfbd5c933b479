#include "velquin/operation/movescope/StepSamples.h"

bool StepSamples::Add(double value) {
    const int k = m_Count.load(std::memory_order_relaxed);  // only the worker writes it
    if (k >= kStepSamplesKept) return false;
    if (!m_Samples) {
        m_Samples = std::make_unique_for_overwrite<double[]>(kStepSampleSlots);
        m_Times = std::make_unique_for_overwrite<int[]>(kStepSampleSlots);
    }
    m_Samples[k] = value;
    m_Times[k] = k;
    m_Count.store(k + 1, std::memory_order_release);
    return true;
}
