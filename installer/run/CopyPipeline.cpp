#include "installer/run/CopyPipeline.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

#include "installer/common/CreateFolder.h"
#include "installer/common/FileAttributes.h"
#include "installer/common/FileHelpers.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallRecords.h"
#include "installer/common/VbText.h"
#include "installer/run/InstallRunState.h"
#include "installer/run/RunJournal.h"
#include "win32/FileSystem.h"
#include "win32/StagedCopy.h"

namespace installer::copystep {

namespace {

// Deep enough that workers never wait for the step; each copy under way holds no file open.
constexpr std::size_t kMostUnderWay = 64;
// Copies handed out together: workers are woken for this many at once (one wake-up call
// less for each), and the step fills up to this many itself when no worker took them.
constexpr std::size_t kBatch = 16;

struct PendingCopy {
    std::unique_ptr<win32::StagedCopy> copy;   // with the source's and the target's names
    const std::string* upperTarget = nullptr;  // in the pipeline's targets
    CopyKind kind = CopyKind::Single;
    std::size_t record = 0;
    bool strict = false;
    LogMark mark = 0;
    // What a strict failure of this copy puts back.
    std::size_t createdFolders = 0;
    CreateFolderOutcome folderCreation;
    bool filled = false;  // guarded by the workers' mutex
};

// Threads that fill staged copies in the order they come; the step's thread fills a
// copy itself when no worker has taken it yet (with no workers, every copy). They start
// with the first batch: a step of fewer copies fills them all itself and pays no thread.
class Workers {
public:
    explicit Workers(unsigned count) : count_(count) {}

    ~Workers() {
        {
            const std::lock_guard lock(mutex_);
            queue_.clear();
            stopping_ = true;
        }
        work_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    void Add(PendingCopy& copy) {
        bool wake = false;
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(&copy);
            wake = count_ > 0 && queue_.size() >= kBatch;
        }
        if (!wake) return;
        while (threads_.size() < count_) threads_.emplace_back([this] { Run(); });
        work_.notify_all();
    }

    // The oldest copy added and not yet waited for is filled when this returns. When no
    // worker has taken it, the step fills it and the copies queued behind it, up to a
    // batch: the change events of their links are then read by one lookup, not one each.
    void WaitFilled(PendingCopy& copy) {
        std::unique_lock lock(mutex_);
        if (!queue_.empty() && queue_.front() == &copy) {
            const std::size_t count = std::min(queue_.size(), kBatch);
            std::vector<PendingCopy*> batch(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
            queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
            lock.unlock();
            for (PendingCopy* filled : batch) filled->copy->Fill();
            lock.lock();
            for (PendingCopy* filled : batch) filled->filled = true;
            return;
        }
        if (copy.filled) return;
        ++waiting_;
        done_.wait(lock, [&] { return copy.filled; });
        --waiting_;
    }

    // No copy is queued or being filled when this returns.
    void Stop() {
        std::unique_lock lock(mutex_);
        queue_.clear();
        ++waiting_;
        done_.wait(lock, [&] { return busy_ == 0; });
        --waiting_;
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            PendingCopy* copy = queue_.front();
            queue_.pop_front();
            ++busy_;
            lock.unlock();
            copy->copy->Fill();
            lock.lock();
            copy->filled = true;
            --busy_;
            if (waiting_ > 0) done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable work_, done_;
    std::deque<PendingCopy*> queue_;
    int busy_ = 0;
    int waiting_ = 0;
    bool stopping_ = false;
    const unsigned count_;
    std::vector<std::thread> threads_;  // the step's thread alone starts and joins them
};

int g_workersForTests = -1;

unsigned WorkerCount() {
    if (g_workersForTests >= 0) return static_cast<unsigned>(g_workersForTests);
    // The step's own thread stays busy; three workers keep up with it. Only the cores this
    // process may run on are spare ones.
    cpu_set_t usable;
    const unsigned cores = sched_getaffinity(0, sizeof usable, &usable) == 0 ? static_cast<unsigned>(CPU_COUNT(&usable))
                                                                             : std::thread::hardware_concurrency();
    return std::min(3U, cores > 1 ? cores - 1 : 0U);
}

// Looks texts up by views as well: a lookup copies no path or folder of one.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct Pipeline {
    std::unique_ptr<Workers> workers;
    std::deque<std::unique_ptr<PendingCopy>> underWay;                   // oldest first
    std::vector<PendingCopy*> unjournalled;                              // the newest, not yet handed out
    std::unordered_set<std::string, TextHash, std::equal_to<>> targets;  // upper-cased, of those under way
    int inPlace = 0;                                                     // CopiesInPlace alive
    std::string upperSource, upperTarget;                                // kept for their buffers
};

std::unique_ptr<Pipeline> g_pipeline;

// The fields of Current a copy's outcome is handled with (its failure's handling and
// its step line read no others), put back afterwards.
class CopyAsCurrent {
public:
    explicit CopyAsCurrent(const PendingCopy& copy) : record_(Current.Record), strict_(Current.Strict) {
        Current.Record = copy.record;
        Current.Strict = copy.strict;
    }
    ~CopyAsCurrent() {
        Current.Record = record_;
        Current.Strict = strict_;
    }
    CopyAsCurrent(const CopyAsCurrent&) = delete;
    CopyAsCurrent& operator=(const CopyAsCurrent&) = delete;

private:
    std::size_t record_;
    bool strict_;
};

// Puts the run back to where it stood when copy started: the later copies leave
// nothing, the folders made since go (deepest first), their lines are dropped.
void UndoAfter(Pipeline& pipeline, const PendingCopy& copy) {
    pipeline.workers->Stop();
    pipeline.unjournalled.clear();
    while (pipeline.underWay.size() > 1) pipeline.underWay.pop_back();
    pipeline.targets.clear();
    std::vector<std::string>& created = InstallRecords.CreatedFolders;
    std::vector<std::string> made(created.begin() + static_cast<std::ptrdiff_t>(copy.createdFolders), created.end());
    SortDeepestFirst(made);
    for (const std::string& folder : made) {
        SetFileAttributes(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
        RemoveDirectory(folder.c_str());
    }
    created.resize(copy.createdFolders);
    FolderCreation = copy.folderCreation;
    DropLinesAfter(copy.mark);
}

// A copy makes its file under its name as its fill begins, and a kill during the fill
// leaves part of it there: the journal's lines naming the files are written first, a
// batch at a time, then the copies are handed out; the rollback, or the next run,
// deletes them by those names. Not flushed: what a killed process wrote stays, and a
// power cut that loses the lines costs a stray copy, never a user's file.
void HandOut(Pipeline& pipeline) {
    KeepRunJournal();
    for (PendingCopy* copy : pipeline.unjournalled) pipeline.workers->Add(*copy);
    pipeline.unjournalled.clear();
}

// Publishes the oldest copy under way with the step's handling of its outcome.
void FinishOldest(Pipeline& pipeline) {
    PendingCopy& copy = *pipeline.underWay.front();
    if (!pipeline.unjournalled.empty() && pipeline.unjournalled.front() == &copy) HandOut(pipeline);
    pipeline.workers->WaitFilled(copy);
    {
        const CopyAsCurrent current(copy);
        const LinesAtMark lines(copy.mark);
        bool sameSize = false;
        bool copied = false;
        try {
            copied = Attempt(Operation::Other, [&] {
                CopyToFreeName(copy.copy->NewName(), [&] {
                    if (copy.copy->Publish()) {
                        sameSize = copy.copy->SameSize();
                        return;
                    }
                    if (GetLastError() == ERROR_FILE_EXISTS) throw FileExistsError();
                    PlainCopy(copy.copy->Existing(), copy.copy->NewName(), OverTarget::Kept);
                    sameSize = CompareFileSizes(copy.copy->Existing(), copy.copy->NewName()) == 1;
                });
            });
        } catch (const StrictFailure&) {
            UndoAfter(pipeline, copy);
            pipeline.underWay.pop_front();
            throw;
        }
        if (copied) InstallRecords.InstalledFiles.push_back(copy.copy->NewName());
        if (copy.kind == CopyKind::Single) VerifyCopy(copied && sameSize);
    }
    pipeline.targets.erase(pipeline.targets.find(*copy.upperTarget));
    pipeline.underWay.pop_front();
}

}  // namespace

OverlappingCopies::OverlappingCopies() {
    g_pipeline = std::make_unique<Pipeline>();
    g_pipeline->workers = std::make_unique<Workers>(WorkerCount());
}

OverlappingCopies::~OverlappingCopies() {
    Pipeline& pipeline = *g_pipeline;
    pipeline.workers->Stop();
    pipeline.unjournalled.clear();
    // Dropped newest first, each copy's mark closed empty: the lines after it still go out.
    while (!pipeline.underWay.empty()) {
        { const LinesAtMark lines(pipeline.underWay.back()->mark); }
        pipeline.underWay.pop_back();
    }
    g_pipeline.reset();
}

CopiesInPlace::CopiesInPlace(bool applies) : applies_(applies && g_pipeline) {
    if (applies_) ++g_pipeline->inPlace;
}

CopiesInPlace::~CopiesInPlace() {
    if (applies_) --g_pipeline->inPlace;
}

bool StartCopy(const std::string& source, const std::string& target, CopyKind kind, const std::string& line) {
    Pipeline* pipeline = g_pipeline.get();
    // Lines told at once, the plain copy the flag file asks for and a name a copy under
    // way reads or writes all need the copies made in their turn.
    if (!pipeline || pipeline->inPlace > 0 || !LogLinesHeld() || RunState.CdFlagPresent) return false;
    AssignUCase(pipeline->upperTarget, target);
    AssignUCase(pipeline->upperSource, source);
    if (pipeline->targets.count(pipeline->upperTarget) != 0 || pipeline->targets.count(pipeline->upperSource) != 0)
        return false;
    std::unique_ptr<win32::StagedCopy> staged = win32::StageCopyFile(source.c_str(), target.c_str());
    if (!staged) return false;
    if (pipeline->underWay.size() >= kMostUnderWay) FinishOldest(*pipeline);
    LogStep(line);
    auto copy = std::make_unique<PendingCopy>();
    copy->copy = std::move(staged);
    copy->kind = kind;
    copy->record = Current.Record;
    copy->strict = Current.Strict;
    copy->mark = MarkHeldLines();
    copy->createdFolders = InstallRecords.CreatedFolders.size();
    copy->folderCreation = FolderCreation;
    copy->upperTarget = &*pipeline->targets.insert(pipeline->upperTarget).first;
    // Not written, the line costs a stray file after a crash, never the user's.
    (void)JournalAhead("installed", target, Flush::Later);
    pipeline->unjournalled.push_back(copy.get());
    pipeline->underWay.push_back(std::move(copy));
    if (pipeline->unjournalled.size() >= kBatch) HandOut(*pipeline);
    return true;
}

void FinishCopies() {
    if (!g_pipeline) return;
    while (!g_pipeline->underWay.empty()) FinishOldest(*g_pipeline);
}

void FinishCopiesOn(const std::string& path) {
    if (!g_pipeline || g_pipeline->targets.empty()) return;
    std::string& upper = g_pipeline->upperTarget;
    AssignUCase(upper, path);
    for (std::size_t end = upper.size(); end != std::string::npos && end > 0; end = upper.rfind('\\', end - 1)) {
        if (g_pipeline->targets.count(std::string_view(upper).substr(0, end)) != 0) {
            FinishCopies();
            return;
        }
    }
}

StrictFailure FirstFailure(const StrictFailure& failure) {
    try {
        FinishCopies();
    } catch (const StrictFailure& earlier) {
        return earlier;
    }
    return failure;
}

void SetCopyWorkersForTests(int workers) { g_workersForTests = workers; }

}  // namespace installer::copystep
