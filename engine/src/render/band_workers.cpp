/*
 * Spreads numbered jobs over a fixed set of threads, the caller included. run publishes a batch
 * under the mutex and raises generation_, which wakes the workers; they and the caller then draw
 * job numbers from the shared counter next_. The caller returns once each worker has checked out
 * through busy_. One batch runs at a time, so a job must not start another batch or change the
 * thread count.
 */
#include "band_workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "eng/scene_renderer.h"

namespace eng {
namespace {

// Worker threads started once and kept waiting for the next batch of jobs. The caller takes jobs
// too, so n threads means n - 1 workers.
class WorkerPool {
  public:
    ~WorkerPool() { resize(1); }

    int threads() const { return int(workers_.size()) + 1; }

    // Stops and joins all the old workers before making new ones, even to add a single thread. The
    // count is held to 1..64, and 1 means no workers at all.
    void resize(int threads) {
        threads = std::clamp(threads, 1, 64);
        if (threads == this->threads()) return;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            ++generation_;
        }
        wake_.notify_all();
        for (std::thread& t : workers_) t.join();
        workers_.clear();
        stopping_ = false;
        // The generation is captured here, not read inside the thread: a worker that starts late
        // would otherwise take a batch already published for an old one, and run would wait for it
        // forever.
        for (int i = 1; i < threads; ++i) workers_.emplace_back([this, g = generation_] { work(g); });
    }

    void run(int count, const std::function<void(int)>& job) {
        if (count <= 0) return;
        if (workers_.empty() || count == 1) {
            for (int i = 0; i < count; ++i) job(i);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            job_ = &job;
            count_ = count;
            next_.store(0);
            busy_ = int(workers_.size());
            ++generation_;
        }
        wake_.notify_all();
        takeJobs(job, count);
        std::unique_lock lock(mutex_);
        // Waiting for all workers, not just all jobs, keeps the caller's job object alive while
        // they use it and stops a late one from drawing numbers from the next batch.
        done_.wait(lock, [this] { return busy_ == 0; });
        job_ = nullptr;
    }

  private:
    void takeJobs(const std::function<void(int)>& job, int count) {
        // Each thread overshoots once: 10 jobs on 4 threads leave next_ at 14. The next batch sets
        // it back to 0.
        for (int i = next_.fetch_add(1); i < count; i = next_.fetch_add(1)) job(i);
    }

    // `seen` is the batch generation when the worker was made: it waits for the next one.
    void work(unsigned long seen) {
        for (;;) {
            const std::function<void(int)>* job = nullptr;
            int count = 0;
            {
                std::unique_lock lock(mutex_);
                // Comparing generations covers both spurious wake-ups and a notification sent
                // before the worker began to wait.
                wake_.wait(lock, [&] { return generation_ != seen; });
                seen = generation_;
                if (stopping_) return;
                job = job_;
                count = count_;
            }
            takeJobs(*job, count);
            std::lock_guard lock(mutex_);
            if (--busy_ == 0) done_.notify_one();
        }
    }

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    unsigned long generation_ = 0;
    bool stopping_ = false;
    const std::function<void(int)>* job_ = nullptr;
    int count_ = 0;
    int busy_ = 0;
    std::atomic<int> next_{0};
};

WorkerPool& pool() {
    static WorkerPool instance;
    return instance;
}

}  // namespace

void setRenderThreads(int threads) {
    pool().resize(threads);
}

int renderThreads() {
    return pool().threads();
}

void runOnRenderThreads(int count, const std::function<void(int)>& job) {
    pool().run(count, job);
}

}  // namespace eng
