// Members of one kind (beam lines, column stacks) designed side by side on
// the machine's cores, with the result of one member after the other on one
// thread. Each worker has a kit of its own (its current beam line or column
// stack, its design object, its work arrays), installed as the thread's
// current ones while it works and kept for the worker's next member. A
// member writes only its own record; what it would file in shared lists
// (check messages, check summary entries) is captured per member, and the
// calling thread then files the members' captures in the members' order
// together with what each left for it (FileMemberPiece), so that lists,
// counts and summaries end as the one-thread run leaves them.
#pragma once

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "model/messages.h"
#include "model/records/limit_state.h"
#include "platform/parallel.h"

// What one member's work filed while it ran beside others.
struct MemberCapture {
  MessageCapture messages;
  CheckSummaryCapture summary;
  std::exception_ptr error;  // thrown by the work; thrown again when filed
};

// Files the capture of one member: its messages, then its summary entries;
// throws what the member's work threw.
inline void FileMemberCapture(const MemberCapture& capture) {
  ReplayCapturedMessages(capture.messages);
  ReplayCheckSummaryCapture(capture.summary);
  if (capture.error) std::rethrow_exception(capture.error);
}

// The kits of a run's workers: a worker takes one for each piece (none when
// all are in use: it makes its own) and gives it back after, so that each is
// made once per worker at most and never used by two at a time.
template <class Kit>
class SpareKits {
 public:
  std::unique_ptr<Kit> Take() {
    std::lock_guard<std::mutex> hold(lock_);
    if (spare_.empty()) return nullptr;
    std::unique_ptr<Kit> kit = std::move(spare_.back());
    spare_.pop_back();
    return kit;
  }
  void Give(std::unique_ptr<Kit> kit) {
    if (!kit) return;
    std::lock_guard<std::mutex> hold(lock_);
    spare_.push_back(std::move(kit));
  }

 private:
  std::mutex lock_;
  std::vector<std::unique_ptr<Kit>> spare_;
};

// Runs work(i, kit, piece) for i = 0 .. count - 1 on `threads` workers, piece
// i being pieces[i] (sized here), its messages and summary entries caught in
// piece.capture. `make()` gives a new kit (made while its own messages are
// dropped: a design object made once more files nothing twice); `Kit`
// has `Install()` that makes it the calling thread's current one and
// returns a value whose `Restore()` puts back the previous ones.
template <class Kit, class Piece, class Make, class Work>
void RunMemberPieces(int count, int threads, std::vector<Piece>& pieces, const Make& make, const Work& work) {
  pieces.clear();
  pieces.resize(static_cast<size_t>(std::max(count, 0)));
  SpareKits<Kit> spare;
  ParallelFor(
      count,
      [&](int i) {
        Piece& piece = pieces[static_cast<size_t>(i)];
        std::unique_ptr<Kit> kit = spare.Take();
        try {
          if (!kit) {
            MessageCapture dropped;
            MessageCaptureScope quiet(dropped);
            kit = make();
          }
          auto installed = kit->Install();
          {
            MessageCaptureScope messages(piece.capture.messages);
            CheckSummaryCaptureScope summary(piece.capture.summary);
            try {
              work(i, *kit, piece);
            } catch (...) {
              piece.capture.error = std::current_exception();
            }
          }
          installed.Restore();
        } catch (...) {
          piece.capture.error = std::current_exception();
        }
        spare.Give(std::move(kit));
      },
      threads);
}

// The members a run leaves to the calling thread, the last ones in their
// order, in the program's own line or stack, built afresh there (as after
// another member): the program's line or stack ends as the run of one
// member after the other leaves it.
constexpr int kMembersLeftHere = 1;

// The workers a run of `count` members takes: the worker count (PELSAR_THREADS
// or the cores), at most one per member.
inline int MemberWorkers(int count) { return std::max(1, std::min(WorkerThreads(), count)); }
