// The group of independent computations that share the passes over one
// factor (SkylineSolveGroup). The team solve itself lives with the other
// solutions in skyline.cpp.
#include "analysis/solver/skyline_team.h"

#include <algorithm>
#include <chrono>

SkylineSolveGroup::SkylineSolveGroup(const SkylineRow* matrix, int32_t count, int maxMembers, int workers)
    : matrix_(matrix), count_(count), maxMembers_(std::max(maxMembers, 1)) {
  const size_t slots = static_cast<size_t>(maxMembers_);
  posted_.reserve(slots);
  answers_.reserve(slots);
  energies_.assign(slots, 0.0);
  team_.reset(new WorkerTeam(workers));
  teamReady_ = solver_.Prepare(matrix, count, team_->Workers(), maxMembers_);
  for (int w = 1; w < team_->Workers(); w *= 2) candidates_.push_back(w);
  candidates_.push_back(team_->Workers());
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
  std::unique_lock<std::mutex> lock(mutex_);
  --active_;
  if (!posted_.empty() && static_cast<int>(posted_.size()) >= active_) SolvePosted(lock);
}

double SkylineSolveGroup::Solve(double* b) {
  double energy = 0.0;
  std::unique_lock<std::mutex> lock(mutex_);
  posted_.push_back(b);
  answers_.push_back(&energy);
  if (static_cast<int>(posted_.size()) >= active_) {
    SolvePosted(lock);
  } else {
    const uint64_t generation = generation_;
    solved_.wait(lock, [&] { return generation_ != generation; });
  }
  return energy;
}

// Every member still in the group waits for this pass: nothing touches the
// posted vectors meanwhile.
void SkylineSolveGroup::SolvePosted(std::unique_lock<std::mutex>& lock) {
  const int32_t vectors = static_cast<int32_t>(posted_.size());
  if (energies_.size() < posted_.size()) energies_.resize(posted_.size());
  lock.unlock();
  if (teamReady_) {
    const int level = ChooseWorkers();
    const auto start = std::chrono::steady_clock::now();
    solver_.Solve(*team_, posted_.data(), vectors, energies_.data(), candidates_[static_cast<size_t>(level)]);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    Measured(level, took.count() / vectors);
  } else {
    for (int32_t v = 0; v < vectors; ++v) energies_[static_cast<size_t>(v)] = SolveSkyline(matrix_, count_, posted_[v]);
  }
  lock.lock();
  for (size_t v = 0; v < answers_.size(); ++v) *answers_[v] = energies_[v];
  posted_.clear();
  answers_.clear();
  ++passes_;
  vectors_ += vectors;
  ++generation_;
  solved_.notify_all();
}
