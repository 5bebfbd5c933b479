#pragma once
// StepSamples: the samples of one step measurement, written by the worker and
// drawn by the Scope page. The worker writes sample k and only then raises
// SampleCount past it (release), so the page, which reads SampleCount once per
// drawing (acquire), sees only samples that are complete.
//
// At most kStepSamplesKept samples are kept: the sample that would be the 8192nd
// ends the measurement instead. The store is made with the first sample, so a page
// that never measures keeps none (the page lives from start to end).

#include <atomic>
#include <memory>

inline constexpr int kStepSampleSlots = 8192;
inline constexpr int kStepSamplesKept = kStepSampleSlots - 1;

class StepSamples {
public:
    // Forgets every sample (before a measurement is posted).
    void Clear() { m_Count.store(0, std::memory_order_release); }
    // Adds a sample; its stamp is its own number. False when the store is full
    // (kStepSamplesKept samples): the sample is not kept. Worker only.
    bool Add(double value);

    // Samples published so far; read it once and use indexes below it.
    [[nodiscard]] int SampleCount() const { return m_Count.load(std::memory_order_acquire); }
    [[nodiscard]] double Sample(int k) const { return m_Samples[k]; }
    [[nodiscard]] int SampleTime(int k) const { return m_Times[k]; }

private:
    // Written by the worker before it publishes the first sample, read after that.
    std::unique_ptr<double[]> m_Samples;
    std::unique_ptr<int[]> m_Times;
    std::atomic<int> m_Count{0};
};
