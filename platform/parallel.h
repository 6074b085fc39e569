// Independent pieces of work side by side on the machine's cores: a small
// pool of std::thread that takes the items in order, each on the first free
// worker. The work function must touch no shared state but its own item's
// (copy what a worker needs). PELSAR_THREADS sets the number of workers (1
// runs everything on the calling thread); by default all cores.
#pragma once

#include <functional>

// The number of workers: PELSAR_THREADS when it holds a positive number,
// else the machine's cores (at least 1).
int WorkerThreads();

// Runs work(i) for i = 0 .. count - 1 on up to `threads` workers (0: the
// WorkerThreads() default). Returns when every item is done.
void ParallelFor(int count, const std::function<void(int)>& work, int threads = 0);
