#pragma once
// StepSamples: the samples of one step measurement, written by the worker and
// drawn by the Scope page. The worker writes sample k and only then raises
// SampleCount past it (release), so the page, which reads SampleCount once per
// drawing (acquire), sees only samples that are complete.
//
// Each measurement is a run with a mark of its own (never 0) that the page gives it
// when Go starts it and that its command carries. The store takes samples of its
// current run only: a run the user cancelled, or one after which Go started
// another, adds nothing any more, not even the sample it was reading meanwhile.
//
// At most kStepSamplesKept samples are kept: the sample that would be the 8192nd
// ends the measurement instead. The store is made with the first sample, so a page
// that never measures keeps none (the page lives from start to end).

#include <atomic>
#include <cstdint>
#include <memory>

inline constexpr int kStepSampleSlots = 8192;
inline constexpr int kStepSamplesKept = kStepSampleSlots - 1;

class StepSamples {
public:
    // Page: forgets every sample and makes run the current one (0: none).
    void Begin(std::uint32_t run) { m_State.store(State(run, 0), std::memory_order_release); }
    void Clear() { Begin(0); }
    // Page: no run is current any more; the samples stay.
    void End() { m_State.fetch_and(kCountBits, std::memory_order_acq_rel); }
    // Whether run is the current one. Any thread.
    [[nodiscard]] bool Current(std::uint32_t run) const {
        return RunOf(m_State.load(std::memory_order_acquire)) == run;
    }
    // Worker: adds a sample of run; its stamp is its own number. False when run is
    // not current or the store is full (kStepSamplesKept samples): the sample is not kept.
    bool Add(std::uint32_t run, double value);

    // Samples published so far; read it once and use indexes below it.
    [[nodiscard]] int SampleCount() const {
        return static_cast<int>(m_State.load(std::memory_order_acquire) & kCountBits);
    }
    [[nodiscard]] double Sample(int k) const { return m_Samples[k]; }
    [[nodiscard]] int SampleTime(int k) const { return m_Times[k]; }

private:
    // The current run and its sample count in one word, so that a sample is counted
    // only while its run is current.
    static constexpr std::uint64_t kCountBits = 0xFFFF'FFFF;
    static constexpr std::uint64_t State(std::uint32_t run, int count) {
        return std::uint64_t{run} << 32 | static_cast<std::uint32_t>(count);
    }
    static constexpr std::uint32_t RunOf(std::uint64_t state) { return static_cast<std::uint32_t>(state >> 32); }

    // Written by the worker before it publishes the first sample, read after that.
    std::unique_ptr<double[]> m_Samples;
    std::unique_ptr<int[]> m_Times;
    std::atomic<std::uint64_t> m_State{0};
};
