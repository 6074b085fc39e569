// The group of independent computations that share the passes over one
// factor (SkylineSolveGroup). The team solve itself lives with the other
// solutions in skyline.cpp.
#include "analysis/solver/skyline_team.h"

#include <algorithm>
#include <chrono>

SkylineSolveGroup::SkylineSolveGroup(const SkylineRow* matrix, int32_t count, int maxMembers, int workers)
    : matrix_(matrix), count_(count), maxMembers_(std::max(maxMembers, 1)) {
  const size_t slots = static_cast<size_t>(maxMembers_);
  for (auto* list : {&posted_, &block_, &answers_, &blockAnswers_}) list->reserve(slots);
  flags_.reserve(slots);
  blockFlags_.reserve(slots);
  energies_.assign(slots, 0.0);
  team_.reset(new WorkerTeam(workers));
  teamReady_ = solver_.Prepare(matrix, count, team_->Workers(), maxMembers_);
  const int all = team_->Workers();
  candidates_.push_back({1, false});
  if (all > 1) candidates_.push_back({2, true});
  for (int w = 2; w < all; w *= 2) candidates_.push_back({w, false});
  if (all > 1) candidates_.push_back({all, false});
  perVector_.assign(candidates_.size(), 0.0);
}

// The count for the next pass: the one in use, or every trialEvery_ passes
// the next one up or down (alternately) on trial.
int SkylineSolveGroup::ChooseWorkers() {
  const int top = static_cast<int>(candidates_.size()) - 1;
  if (++sinceTrial_ < trialEvery_) return level_;
  sinceTrial_ = 0;
  const bool up = trialUp_ || level_ == 0;
  trialUp_ = !trialUp_;
  if (up && level_ < top) return level_ + 1;
  if (!up && level_ > 0) return level_ - 1;
  return level_;
}

void SkylineSolveGroup::Measured(int level, double secondsPerVector) {
  perVector_[static_cast<size_t>(level)] = secondsPerVector;
  if (level == level_) return;
  if (secondsPerVector < 0.9 * perVector_[static_cast<size_t>(level_)]) {
    level_ = level;  // faster: keep it, and try the next soon
    trialEvery_ = 2;
  } else {
    trialEvery_ = std::min(trialEvery_ * 2, 16);
  }
}

SkylineSolveGroup::~SkylineSolveGroup() = default;

void SkylineSolveGroup::Join(int members) {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ += members;
}

void SkylineSolveGroup::Leave() {
  std::lock_guard<std::mutex> lock(mutex_);
  --active_;
  solved_.notify_all();  // the members waiting may now all have handed theirs
}

double SkylineSolveGroup::Solve(double* b) {
  double energy = 0.0;
  bool done = false;
  std::unique_lock<std::mutex> lock(mutex_);
  if (posted_.empty()) firstPosted_ = std::chrono::steady_clock::now();
  posted_.push_back(b);
  answers_.push_back(&energy);
  flags_.push_back(&done);
  solved_.notify_all();
  while (!done) {
    if (solving_ || posted_.empty()) {
      solved_.wait(lock);
      continue;
    }
    // The last pass's time, at least 2 ms, for the others to hand theirs: a
    // pass more would cost about as much.
    const auto deadline =
        firstPosted_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(std::max(0.002, lastPassSeconds_)));
    if (static_cast<int>(posted_.size()) >= active_ || std::chrono::steady_clock::now() >= deadline)
      SolvePosted(lock);
    else
      solved_.wait_until(lock, deadline);
  }
  return energy;
}

// Takes every vector handed so far into a pass; the vectors handed
// meanwhile wait for the next.
void SkylineSolveGroup::SolvePosted(std::unique_lock<std::mutex>& lock) {
  solving_ = true;
  block_.swap(posted_);
  blockAnswers_.swap(answers_);
  blockFlags_.swap(flags_);
  const int32_t vectors = static_cast<int32_t>(block_.size());
  if (energies_.size() < block_.size()) energies_.resize(block_.size());
  lock.unlock();
  const auto start = std::chrono::steady_clock::now();
  if (teamReady_) {
    const int level = ChooseWorkers();
    const Way way = candidates_[static_cast<size_t>(level)];
    solver_.Solve(*team_, block_.data(), vectors, energies_.data(), way.workers, way.shareVectors);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    Measured(level, took.count() / vectors);
  } else {
    for (int32_t v = 0; v < vectors; ++v) energies_[static_cast<size_t>(v)] = SolveSkyline(matrix_, count_, block_[v]);
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  lock.lock();
  for (size_t v = 0; v < blockAnswers_.size(); ++v) {
    *blockAnswers_[v] = energies_[v];
    *blockFlags_[v] = true;
  }
  block_.clear();
  blockAnswers_.clear();
  blockFlags_.clear();
  solving_ = false;
  lastPassSeconds_ = took.count();
  ++passes_;
  vectors_ += vectors;
  solved_.notify_all();
}
