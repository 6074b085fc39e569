// The rows of the level tables that look at whole column stacks, kept for a
// report run.
//
// The column check tables and the joint moments of a level need each stack's
// checks run on the whole stack with its stored bars; the checks do not
// depend on the level being written. While a ReportRunScope lives (the
// report driver opens one) such a table, the first time it is written, runs
// the checks of every stack once and keeps the rows of every later level;
// each level then writes the rows kept for it, and drops them. Without a
// scope, or with keeping switched off, every level runs its own checks.
#pragma once

#include <map>
#include <string>
#include <vector>

class ReportRunScope {
 public:
  ReportRunScope();
  ~ReportRunScope();
  ReportRunScope(const ReportRunScope&) = delete;
  ReportRunScope& operator=(const ReportRunScope&) = delete;
};

// Whether a ReportRunScope lives and keeping is on.
bool ReportRowsKept();
// Keeping on (the default) or off: off, every level runs its own checks, as
// a reference for what the kept rows give.
void KeepReportRows(bool on);

// The kept rows of one table (one kind of table and limit state), by level,
// each row its cells in the order written.
class KeptLevelRows {
 public:
  bool filled = false;
  void Add(int level, const std::vector<std::string>& cells);
  // The rows kept for `level`, in the order added; they are dropped.
  std::vector<std::vector<std::string>> Take(int level);

 private:
  // A row's cells joined by NUL (no cell holds one), with their count.
  struct Row {
    size_t count = 0;
    std::string joined;
  };
  std::map<int, std::vector<Row>> rows_;
};

// The kept rows of table `name` in limit state `limitState` for this run;
// empty and not filled the first time asked. Only while ReportRowsKept().
KeptLevelRows& KeptRowsOf(const std::string& name, int limitState);

namespace report_run {
// What the joint moment rows keep of the beam lines (joint_checks.cpp).
void DropBeamEndMoments();
}  // namespace report_run
