// The check results of one kind of member as `pelsar-batch stress` prints
// them: one line per non-zero field group, in the command's order, so that
// what a project keeps compares line by line with what the command computes.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "model/records/results.h"

// "record KIND I reinforcement_pct P", "record KIND I ls L comb_pct C
// concrete_pct K steel_pct S" and "record KIND I slot K load_pct P" for every
// record of `table` (KIND "column", "beam", "footing" or "raft").
inline std::vector<std::string> CheckResultLines(const char* kind, const std::vector<CheckResultRecord>& table) {
  std::vector<std::string> lines;
  char buf[160];
  for (size_t i = 0; i < table.size(); ++i) {
    const CheckResultRecord& r = table[i];
    if (r.reinforcementPct != 0) {
      std::snprintf(buf, sizeof buf, "record %s %zu reinforcement_pct %d", kind, i, r.reinforcementPct);
      lines.push_back(buf);
    }
    for (int ls = 0; ls < kCheckLimitStates; ++ls) {
      if (r.combinationStressPct[ls] == 0 && r.concreteCheckPct[ls] == 0 && r.steelCheckPct[ls] == 0) continue;
      std::snprintf(buf, sizeof buf, "record %s %zu ls %d comb_pct %d concrete_pct %d steel_pct %d", kind, i, ls,
                    r.combinationStressPct[ls], r.concreteCheckPct[ls], r.steelCheckPct[ls]);
      lines.push_back(buf);
    }
    for (int k = 0; k < kCheckLoadSlots; ++k)
      if (r.loadConditionStressPct[k] != 0) {
        std::snprintf(buf, sizeof buf, "record %s %zu slot %d load_pct %d", kind, i, k, r.loadConditionStressPct[k]);
        lines.push_back(buf);
      }
  }
  return lines;
}

// The check records of the building in memory as `stress` prints them:
// columns, beams, footings, rafts.
inline std::vector<std::string> StoredCheckResultLines() {
  std::vector<std::string> lines;
  const struct {
    const char* kind;
    const std::vector<CheckResultRecord>* table;
  } kinds[4] = {{"column", &ColumnCheckResults},
                {"beam", &BeamCheckResults},
                {"footing", &FootingCheckResults},
                {"raft", &RaftCheckResults}};
  for (const auto& k : kinds) {
    const std::vector<std::string> some = CheckResultLines(k.kind, *k.table);
    lines.insert(lines.end(), some.begin(), some.end());
  }
  return lines;
}

// How many lines of `stored` differ from those of `computed`, one more when
// their counts differ; the first pair that differs in `first`, for the
// test's message.
inline size_t CheckLinesUnlike(const std::vector<std::string>& stored, const std::vector<std::string>& computed,
                               std::string& first) {
  size_t n = stored.size() == computed.size() ? 0 : 1;
  for (size_t i = 0; i < stored.size() && i < computed.size(); ++i)
    if (stored[i] != computed[i] && n++ == 0) first = stored[i] + "\n  stored, computed\n" + computed[i];
  return n;
}
