#pragma once
// Kernel objects (threads, events) behind HANDLE values. One mutex guards the table
// and the objects' states.

#include <memory>
#include <mutex>
#include <vector>

#include "win32/Threads.h"

namespace win32::core {

struct KernelObject {
    virtual ~KernelObject() = default;
    // Must be called with KernelMutex() held.
    [[nodiscard]] virtual bool SignaledLocked() const = 0;
    // A wait was satisfied by this object (auto-reset events reset).
    virtual void ConsumeLocked() {}
    // Whether the wait that takes it now must be told it was abandoned; clears that.
    [[nodiscard]] virtual bool TakeAbandonedLocked() { return false; }
    // The thread ended: what it owned is abandoned.
    virtual void OwnerEndedLocked(DWORD /*threadId*/) {}
};

struct EventObject : KernelObject {
    bool manualReset = false;
    bool signaled = false;
    [[nodiscard]] bool SignaledLocked() const override { return signaled; }
    void ConsumeLocked() override {
        if (!manualReset) signaled = false;
    }
};

struct ThreadObject : KernelObject {
    DWORD id = 0;
    LPTHREAD_START_ROUTINE start = nullptr;
    LPVOID param = nullptr;
    int suspendCount = 0;
    int priority = THREAD_PRIORITY_NORMAL;
    bool ended = false;
    DWORD exitCode = STILL_ACTIVE;
    [[nodiscard]] bool SignaledLocked() const override { return ended; }
};

std::mutex& KernelMutex();
HANDLE AddKernelObject(std::shared_ptr<KernelObject> object);
// Must be called with KernelMutex() held; null for a closed or unknown handle.
std::shared_ptr<KernelObject> FindKernelObjectLocked(HANDLE handle);
// Abandons what the ended thread still owned (its mutexes); the caller wakes the waiters.
void AbandonObjectsOf(DWORD threadId);

}  // namespace win32::core
