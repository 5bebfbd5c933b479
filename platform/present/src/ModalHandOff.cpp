/*
 * Queues work from other threads and runs it on the thread that calls Serve. Run adds a job, posts
 * a message to target_ and pumps until the job's state is Done or Dropped. The mutex guards the
 * queue, while the atomic state tells the asker how its job ended.
 */
#include "ModalHandOff.h"

#include <algorithm>
#include <atomic>

namespace present {

struct ModalHandOff::Job {
    std::function<void()> work;
    std::atomic<State> state{State::Waiting};
};

ModalHandOff::~ModalHandOff() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        for (const auto& job : jobs_) job->state = State::Dropped;
        jobs_.clear();
    }
    // Wakes the askers so that their loops see Dropped.
    win32::WakeWaiters();
}

bool ModalHandOff::Run(std::function<void()> work) {
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    {
        std::lock_guard lock(mutex_);
        if (closed_) return false;
        jobs_.push_back(job);
    }
    if (!PostMessage(target_, message_, 0, 0)) {
        std::lock_guard lock(mutex_);
        std::erase(jobs_, job);
        return false;
    }
    const bool served = win32::RunModalLoop([&job] {
        const State s = job->state;
        return s == State::Done || s == State::Dropped;
    });
    if (!served) {
        // WM_QUIT: the asker leaves; a job still waiting is not shown any more.
        std::lock_guard lock(mutex_);
        std::erase(jobs_, job);
    }
    return job->state == State::Done;
}

bool ModalHandOff::Serve(UINT msg) {
    if (msg != message_) return false;
    std::shared_ptr<Job> job;
    {
        std::lock_guard lock(mutex_);
        if (jobs_.empty()) return true;  // its asker left
        job = jobs_.front();
        jobs_.pop_front();
    }
    // Runs outside the lock, so other threads can still queue jobs while a modal box is open.
    job->state = State::Running;
    job->work();
    job->state = State::Done;
    win32::WakeWaiters();
    return true;
}

}  // namespace present
