// A standing multishot poll on an io_uring, its rings read in place.
#include "ReadableSignal.h"

#include <linux/io_uring.h>
#include <poll.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <mutex>

#include "FilePaths.h"

namespace win32::system {

namespace {

// Wake-ups between two looks that the ring holds; past them the poll ends and is
// armed again. Each start pays for the ring's pages: 4,096 cost 1.5 ms of a one-file
// install's 13 (a virtual machine), while a tree's copies leave a few dozen between looks.
constexpr unsigned kCompletions = 256;

std::atomic<std::uint64_t> g_armings{0};
thread_local std::uint64_t t_arming = 0;  // the arming this thread made last
// A forked child shares its parent's rings: it neither reads nor arms them.
std::atomic<bool> g_forked{false};

int Setup(unsigned entries, io_uring_params* params) {
    return static_cast<int>(syscall(__NR_io_uring_setup, entries, params));
}

int Enter(int ring, unsigned submit, unsigned flags) {
    return static_cast<int>(syscall(__NR_io_uring_enter, ring, submit, 0, flags, nullptr, 0));
}

template <typename T>
T* At(void* base, unsigned offset) {
    return reinterpret_cast<T*>(static_cast<char*>(base) + offset);
}

}  // namespace

struct ReadableSignal::Ring {
    int fd = -1;
    void* sq = MAP_FAILED;
    std::size_t sqSize = 0;
    void* cq = MAP_FAILED;  // sq itself when the kernel maps both at once
    std::size_t cqSize = 0;
    void* sqes = MAP_FAILED;
    std::size_t sqesSize = 0;
    unsigned *sqTail = nullptr, *sqMask = nullptr, *sqArray = nullptr, *sqFlags = nullptr;
    unsigned *cqHead = nullptr, *cqTail = nullptr, *cqMask = nullptr;
    io_uring_cqe* cqes = nullptr;

    bool Open() {
        io_uring_params params{};
        // Completions wait for the arming thread's next way out of the kernel, and
        // the flag tells of them meanwhile.
        params.flags = IORING_SETUP_COOP_TASKRUN | IORING_SETUP_TASKRUN_FLAG | IORING_SETUP_CQSIZE;
        params.cq_entries = kCompletions;
        fd = Setup(1, &params);
        if (fd < 0) return false;
        sqSize = params.sq_off.array + params.sq_entries * sizeof(unsigned);
        cqSize = params.cq_off.cqes + params.cq_entries * sizeof(io_uring_cqe);
        const bool single = (params.features & IORING_FEAT_SINGLE_MMAP) != 0;
        if (single) sqSize = cqSize = std::max(sqSize, cqSize);
        constexpr int kProt = PROT_READ | PROT_WRITE;
        constexpr int kFlags = MAP_SHARED | MAP_POPULATE;
        sq = mmap(nullptr, sqSize, kProt, kFlags, fd, IORING_OFF_SQ_RING);
        if (sq == MAP_FAILED) return false;
        cq = single ? sq : mmap(nullptr, cqSize, kProt, kFlags, fd, IORING_OFF_CQ_RING);
        if (cq == MAP_FAILED) return false;
        sqesSize = params.sq_entries * sizeof(io_uring_sqe);
        sqes = mmap(nullptr, sqesSize, kProt, kFlags, fd, IORING_OFF_SQES);
        if (sqes == MAP_FAILED) return false;
        sqTail = At<unsigned>(sq, params.sq_off.tail);
        sqMask = At<unsigned>(sq, params.sq_off.ring_mask);
        sqArray = At<unsigned>(sq, params.sq_off.array);
        sqFlags = At<unsigned>(sq, params.sq_off.flags);
        cqHead = At<unsigned>(cq, params.cq_off.head);
        cqTail = At<unsigned>(cq, params.cq_off.tail);
        cqMask = At<unsigned>(cq, params.cq_off.ring_mask);
        cqes = At<io_uring_cqe>(cq, params.cq_off.cqes);
        return true;
    }

    ~Ring() {
        if (sqes != MAP_FAILED) munmap(sqes, sqesSize);
        if (cq != MAP_FAILED && cq != sq) munmap(cq, cqSize);
        if (sq != MAP_FAILED) munmap(sq, sqSize);
        if (fd >= 0) close(fd);
    }

    // A standing poll for input on watched.
    bool Arm(int watched) {
        auto* sqe = static_cast<io_uring_sqe*>(sqes);
        std::memset(sqe, 0, sizeof *sqe);
        sqe->opcode = IORING_OP_POLL_ADD;
        sqe->fd = watched;
        sqe->poll32_events = POLLIN;
        sqe->len = IORING_POLL_ADD_MULTI;
        const unsigned tail = *sqTail;
        sqArray[tail & *sqMask] = 0;
        __atomic_store_n(sqTail, tail + 1, __ATOMIC_RELEASE);
        return Enter(fd, 1, 0) == 1;
    }

    // Takes the completions posted; whether there were any. ended: the poll ended.
    bool Take(bool& ended) {
        const unsigned head = *cqHead;
        const unsigned tail = __atomic_load_n(cqTail, __ATOMIC_ACQUIRE);
        for (unsigned at = head; at != tail; ++at)
            if (!(cqes[at & *cqMask].flags & IORING_CQE_F_MORE)) ended = true;
        __atomic_store_n(cqHead, tail, __ATOMIC_RELEASE);
        return head != tail;
    }
};

ReadableSignal::ReadableSignal(int fd) : fd_(fd) {
    static std::once_flag once;
    std::call_once(once, [] { pthread_atfork(nullptr, nullptr, [] { g_forked = true; }); });
    if (g_forked || FilePathsInUse() != FilePaths::Fast) return;
    auto* ring = new Ring;
    if (ring->Open())
        ring_ = ring;
    else
        delete ring;
}

ReadableSignal::~ReadableSignal() { delete ring_; }

bool ReadableSignal::MayBeReadable() {
    if (!ring_ || g_forked) return mustRead_ = true;
    const unsigned flags = __atomic_load_n(ring_->sqFlags, __ATOMIC_ACQUIRE);
    bool ended = false;
    bool posted = ring_->Take(ended);
    if (flags & IORING_SQ_CQ_OVERFLOW) {
        // Completions past the ring wait in the kernel until asked for.
        Enter(ring_->fd, 0, IORING_ENTER_GETEVENTS);
        posted = ring_->Take(ended) || posted;
    }
    if (ended) armed_ = false;
    mustRead_ =
        mustRead_ || posted || (flags & (IORING_SQ_TASKRUN | IORING_SQ_CQ_OVERFLOW)) || !armed_ || t_arming != arming_;
    return mustRead_;
}

void ReadableSignal::Emptied() {
    mustRead_ = false;
    if (armed_ || !ring_ || g_forked) return;
    arming_ = ++g_armings;
    t_arming = arming_;
    armed_ = ring_->Arm(fd_);
    // A ring that takes no poll is no use.
    if (!armed_) {
        delete ring_;
        ring_ = nullptr;
    }
}

}  // namespace win32::system
