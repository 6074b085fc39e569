// Solutions with one profile factor shared by several callers and by the
// machine's cores: the team solve of a block of vectors, and the group
// through which independent computations on their own threads hand their
// vectors to it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "analysis/solver/skyline.h"
#include "platform/parallel.h"

// The solution of several vectors with one factor by the workers of a team
// together. The rows of the factor are dealt out in chunks of a few rows,
// each read from memory once for all the vectors; the workers hand the
// solved part on in a pipeline (a chunk reduces its rows against the part
// already solved while the chunks before it finish). Each result, and its
// energy, is SolveSkyline's on that vector alone, bit for bit: every sum
// runs in the same order, whoever computes it.
class SkylineTeamSolve : public TeamJob {
 public:
  SkylineTeamSolve();
  ~SkylineTeamSolve() override;
  SkylineTeamSolve(const SkylineTeamSolve&) = delete;
  SkylineTeamSolve& operator=(const SkylineTeamSolve&) = delete;

  // Readies the solutions of up to `maxVectors` vectors at a time with the
  // factor of `count` rows, by up to `workers` workers. False when the
  // memory cannot be had.
  bool Prepare(const SkylineRow* matrix, int32_t count, int workers, int32_t maxVectors);
  // Overwrites b[0 .. vectors - 1] (1 <= vectors <= maxVectors) with
  // K^-1 b, and energies[v] (when not null) with b^T K^-1 b, on up to
  // `workers` of the team's workers (0: all; never more than Prepare's).
  // `shareVectors`: each worker solves a share of the vectors alone (each
  // reads the whole factor, but no worker waits for another).
  void Solve(WorkerTeam& team, double* const* b, int32_t vectors, double* energies, int workers = 0,
             bool shareVectors = false);

  void Work(int worker, int workers) override;

 private:
  void Forward(int32_t chunk, double* acc, int32_t* done);
  void Diagonal(int32_t vector);
  void Backward(int32_t chunk);

  const SkylineRow* m_ = nullptr;
  int32_t n_ = 0, chunks_ = 0, maxVectors_ = 0, workers_ = 0, using_ = 0;
  bool shareVectors_ = false;
  double* const* b_ = nullptr;
  int32_t vectors_ = 0;
  double* energies_ = nullptr;
  std::vector<double> sums_;     // per worker: the running sums of a chunk's rows
  std::vector<int32_t> summed_;  // per worker: how far each row of the chunk is summed
  std::unique_ptr<std::atomic<int32_t>[]> reached_;  // per chunk of the backward pass
  struct alignas(64) Counter {
    std::atomic<int32_t> value{0};
  };
  Counter forwardNext_, solvedRows_, diagonalNext_, diagonalDone_, backwardNext_;
};

// Independent computations, each on its own thread, that solve with one
// factor side by side. A member hands its vector to the group and waits; a
// pass over the factor solves the vectors handed so far together, on the
// team, led by one of the waiting members. A pass starts once every member
// has handed a vector (or left), or a short while after the first of them
// was handed: a member slow to hand its vector (its thread kept off the
// cores by a busy machine) does not hold the others up, its vector goes
// into the next pass. Results equal SolveSkyline's bit for bit, whichever
// vectors share a pass, so they do not depend on the threads' timing.
class SkylineSolveGroup {
 public:
  // Up to `maxMembers` members; `workers` threads for the solutions (0: all
  // cores).
  SkylineSolveGroup(const SkylineRow* matrix, int32_t count, int maxMembers, int workers = 0);
  ~SkylineSolveGroup();
  SkylineSolveGroup(const SkylineSolveGroup&) = delete;
  SkylineSolveGroup& operator=(const SkylineSolveGroup&) = delete;

  // Adds `members` members (before their first solve).
  void Join(int members = 1);
  // A member with no more solves to make.
  void Leave();
  // Overwrites b with K^-1 b in the next pass; returns b^T K^-1 b.
  double Solve(double* b);

  // Block solutions made, and vectors solved in them.
  int64_t Passes() const { return passes_; }
  int64_t Vectors() const { return vectors_; }
  // The workers the passes use now.
  int Workers() const { return candidates_.empty() ? 1 : candidates_[static_cast<size_t>(level_)].workers; }

 private:
  void SolvePosted(std::unique_lock<std::mutex>& lock);
  int ChooseWorkers();
  void Measured(int level, double secondsPerVector);

  const SkylineRow* matrix_;
  int32_t count_;
  int maxMembers_;
  std::unique_ptr<WorkerTeam> team_;
  SkylineTeamSolve solver_;
  bool teamReady_ = false;
  std::mutex mutex_;
  std::condition_variable solved_;
  int active_ = 0;
  uint64_t generation_ = 0;
  // The vectors handed for the next pass, where their energies go and the
  // flags their members wait on; the same of the pass being made.
  std::vector<double*> posted_, block_;
  std::vector<double*> answers_, blockAnswers_;
  std::vector<bool*> flags_, blockFlags_;
  std::vector<double> energies_;
  bool solving_ = false;
  std::chrono::steady_clock::time_point firstPosted_;
  double lastPassSeconds_ = 0;
  int64_t passes_ = 0, vectors_ = 0;
  // How a pass is made: the pipeline of a pass needs its workers on the
  // cores at the same time, which a machine busy with other work may not
  // give. The ways in order: one worker; two workers each with a share of
  // the vectors; pipelines of 2, 4, ... and all the team's workers. The
  // group starts with the first and moves to the next way up or down when a
  // trial pass with it solves faster (per vector); the results do not
  // depend on the way.
  struct Way {
    int workers;
    bool shareVectors;
  };
  std::vector<Way> candidates_;
  std::vector<double> perVector_;    // seconds per vector at each count, last measured
  int level_ = 0;                    // the count in use
  int trialEvery_ = 2;               // passes between trials
  int sinceTrial_ = 0;
  bool trialUp_ = true;
};
