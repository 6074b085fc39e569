/*
 * Holds table rows, keyed by table name and limit state, from the time they are added until their
 * level takes them. The count of live scopes makes the first one opened and the last one closed
 * drop everything kept, so a nested scope leaves the rows alone. Switching the keeping on or off
 * drops them too.
 */
#include "report/chapters/kept_rows.h"

#include <utility>

namespace {

int LiveReportScopes = 0;
bool KeepingOn = true;
std::map<std::pair<std::string, int>, KeptLevelRows> KeptTables;

void DropKept() {
  KeptTables.clear();
  report_run::DropBeamEndMoments();
}

}  // namespace

ReportRunScope::ReportRunScope() {
  if (LiveReportScopes++ == 0) DropKept();
}

ReportRunScope::~ReportRunScope() {
  if (--LiveReportScopes == 0) DropKept();
}

bool ReportRowsKept() { return KeepingOn && LiveReportScopes > 0; }

void KeepReportRows(bool on) {
  KeepingOn = on;
  DropKept();
}

void KeptLevelRows::Add(int level, const std::vector<std::string>& cells) {
  Row row;
  // The count tells a row without cells from a row with one empty cell; both join to an empty
  // string.
  row.count = cells.size();
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) row.joined.push_back('\0');
    row.joined += cells[i];
  }
  rows_[level].push_back(std::move(row));
}

std::vector<std::vector<std::string>> KeptLevelRows::Take(int level) {
  std::vector<std::vector<std::string>> out;
  const auto it = rows_.find(level);
  if (it == rows_.end()) return out;
  out.reserve(it->second.size());
  for (const Row& row : it->second) {
    std::vector<std::string> cells;
    cells.reserve(row.count);
    size_t start = 0;
    for (size_t i = 0; i < row.count; ++i) {
      const size_t end = i + 1 < row.count ? row.joined.find('\0', start) : row.joined.size();
      cells.push_back(row.joined.substr(start, end - start));
      start = end + 1;
    }
    out.push_back(std::move(cells));
  }
  rows_.erase(it);
  return out;
}

KeptLevelRows& KeptRowsOf(const std::string& name, int limitState) { return KeptTables[{name, limitState}]; }
