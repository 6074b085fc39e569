/*
 * Spreads work over threads in two ways. ParallelFor starts threads for a single call and hands
 * out indices through a shared atomic counter, while WorkerTeam keeps its helpers asleep on a
 * condition variable and wakes them with a new generation number. In both, the calling thread
 * takes a share, so one thread fewer is started than there are workers, and a failed thread start
 * only lowers that number.
 */
#include "platform/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

int WorkerThreads() {
  if (const char* text = std::getenv("PELSAR_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    // Text without a leading number falls through to the core count; "8x" still gives 8, and 5000
    // is cut to 1024.
    if (end != text && n > 0) return static_cast<int>(std::min(n, 1024L));
  }
#if defined(__linux__)
  // The cores the process may use (taskset, a container's limit), not all
  // the machine's: more workers than cores only take turns.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int allowed = CPU_COUNT(&set);
    if (allowed > 0) return allowed;
  }
#endif
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? static_cast<int>(cores) : 1;
}

void ParallelFor(int count, const std::function<void(int)>& work, int threads) {
  if (count <= 0) return;
  if (threads <= 0) threads = WorkerThreads();
  threads = std::min(threads, count);
  if (threads <= 1) {
    for (int i = 0; i < count; ++i) work(i);
    return;
  }
  std::atomic<int> next{0};
  auto worker = [&]() {
    for (int i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::thread> pool;
  pool.reserve(static_cast<size_t>(threads - 1));
  for (int t = 1; t < threads; ++t) {
    try {
      pool.emplace_back(worker);
    } catch (const std::system_error&) {
      break;  // no more threads: the workers already started take the rest
    }
  }
  worker();
  for (std::thread& t : pool) t.join();
}

// ---- worker team ------------------------------------------------------------------

struct WorkerTeam::State {
  std::mutex mutex;
  std::condition_variable start, done;
  TeamJob* job = nullptr;
  uint64_t generation = 0;  // advanced by every Run
  int running = 0;          // helpers still in the current job
  int workers = 1;
  bool stop = false;
  std::vector<std::thread> helpers;
};

void WorkerTeam::Helper(State* s, int index) {
  uint64_t seen = 0;
  for (;;) {
    TeamJob* job = nullptr;
    int workers = 0;
    {
      std::unique_lock<std::mutex> lock(s->mutex);
      // Comparing generations keeps a helper from taking the same job twice, and lets one that
      // comes late to the wait still find a job already posted.
      s->start.wait(lock, [&] { return s->stop || s->generation != seen; });
      if (s->stop) return;
      seen = s->generation;
      job = s->job;
      workers = s->workers;
    }
    job->Work(index, workers);
    {
      std::lock_guard<std::mutex> lock(s->mutex);
      if (--s->running == 0) s->done.notify_one();
    }
  }
}

WorkerTeam::WorkerTeam(int workers) : state_(new State) {
  if (workers <= 0) workers = WorkerThreads();
  State& s = *state_;
  s.helpers.reserve(static_cast<size_t>(workers - 1));
  for (int t = 1; t < workers; ++t) {
    try {
      s.helpers.emplace_back(Helper, &s, t);
    } catch (const std::system_error&) {
      break;
    }
  }
  // Counts the helpers really started: 8 asked for and 3 started gives 4, so worker indices run 0
  // to 3 without a gap.
  s.workers = static_cast<int>(s.helpers.size()) + 1;
}

WorkerTeam::~WorkerTeam() {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    // Set under the mutex, so a helper between its check and its sleep cannot miss the wake.
    state_->stop = true;
  }
  state_->start.notify_all();
  for (std::thread& t : state_->helpers) t.join();
}

int WorkerTeam::Workers() const { return state_->workers; }

void WorkerTeam::Run(TeamJob& job) {
  State& s = *state_;
  if (s.workers <= 1) {
    job.Work(0, 1);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.job = &job;
    // Must change together with the generation, before any helper can count itself off.
    s.running = s.workers - 1;
    ++s.generation;
  }
  s.start.notify_all();
  job.Work(0, s.workers);
  std::unique_lock<std::mutex> lock(s.mutex);
  // The job belongs to the caller, so Run may not return while a helper is still inside Work.
  s.done.wait(lock, [&] { return s.running == 0; });
  s.job = nullptr;
}

void SpinWait::Pause() {
  // The count is never reset: after 256 pauses each call yields, so a fresh wait needs a new
  // object to spin again.
  if (count_ < 256) {
    ++count_;
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
    return;
  }
  std::this_thread::yield();
}
