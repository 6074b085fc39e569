// Independent pieces of work side by side on the machine's cores: a small
// pool of std::thread that takes the items in order, each on the first free
// worker. The work function must touch no shared state but its own item's
// (copy what a worker needs). PELSAR_THREADS sets the number of workers (1
// runs everything on the calling thread); by default all cores.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// The number of workers: PELSAR_THREADS when it holds a positive number,
// else the cores this process may run on (at least 1).
int WorkerThreads();

// Runs work(i) for i = 0 .. count - 1 on up to `threads` workers (0: the
// WorkerThreads() default). Returns when every item is done.
void ParallelFor(int count, const std::function<void(int)>& work, int threads = 0);

// A piece of work that every worker of a team does at the same time, each
// its own share (the workers divide it among themselves).
class TeamJob {
 public:
  virtual ~TeamJob() = default;
  // Runs once on each worker, `worker` 0 .. workers - 1 (0 is the thread
  // that called WorkerTeam::Run). Must not throw.
  virtual void Work(int worker, int workers) = 0;
};

// A fixed set of threads kept for many short jobs: Run wakes them, does
// worker 0's share on the calling thread and returns when every worker is
// done. The threads sleep between jobs. One Run at a time; any thread may
// call it.
class WorkerTeam {
 public:
  // `workers` 0: WorkerThreads(). Fewer when threads cannot be started.
  explicit WorkerTeam(int workers = 0);
  ~WorkerTeam();
  WorkerTeam(const WorkerTeam&) = delete;
  WorkerTeam& operator=(const WorkerTeam&) = delete;

  int Workers() const;
  void Run(TeamJob& job);

 private:
  struct State;
  static void Helper(State* state, int index);
  std::unique_ptr<State> state_;
};

// The wait of a worker for another worker of its team: spins a short while,
// then gives the core away between looks (the other worker may have been
// put off the core by the system).
class SpinWait {
 public:
  void Pause();

 private:
  uint32_t count_ = 0;
};
