// The checks of the column stacks kept per column line: a stack built again
// (the drawings of the storeys of many lines, the column view moving from
// line to line) takes the findings of the check made of its line before, as
// long as its bars and the building's data are those it was made with.
#include <algorithm>

#include "design/columns/column_stack.h"
#include "model/building.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"

namespace column_kept_checks_impl {

// Past this many bytes of kept findings the older lines' are let go.
constexpr size_t kKeptBytesLimit = size_t{192} << 20;

size_t KeptBytesOf(const std::vector<uint8_t>& bars, size_t zones, size_t joints) {
  return bars.size() + zones * sizeof(ColumnStackZone) + joints * sizeof(ColumnJointRecord);
}

template <class T>
void AppendBytes(std::vector<uint8_t>& out, const T* items, int count) {
  if (!items || count <= 0) return;
  const auto* bytes = reinterpret_cast<const uint8_t*>(items);
  out.insert(out.end(), bytes, bytes + static_cast<size_t>(count) * sizeof(T));
}

}  // namespace column_kept_checks_impl
using namespace column_kept_checks_impl;

// The line's stored bars and stirrups as bytes: two kept checks of a line
// were made of the same bars when these are equal.
std::vector<uint8_t> cGeoPil::LineBars() const {
  std::vector<uint8_t> out;
  if (columnLine < 0 || columnLine >= ColumnReinfTable.Count()) return out;
  const ColumnReinfRecord& r = ColumnReinfTable[columnLine];
  AppendBytes(out, &r.zoneCount, 1);
  AppendBytes(out, &r.runCount, 1);
  AppendBytes(out, ColumnRuns(r), r.runCount);
  AppendBytes(out, ColumnStirrups(r), r.zoneCount);
  return out;
}

void cGeoPil::EnsureChecked() {
  if (!CheckPending() || !ProjectStateFlags.flag[FlagElastic]) return;
  if (!recheckPending && TakeKeptCheck()) return;
  const uint64_t revision = BuildingDataRevision();
  ++checksMade;
  CheckReinforcement();
  if (checked) KeepCheck(revision);
}

void cGeoPil::KeepCheck(uint64_t revision) {
  if (columnLine < 0) return;
  if (revision != keptRevision_) {
    // Made of other data: none of them holds any more.
    keptChecks_.clear();
    keptBytes_ = 0;
    keptRevision_ = revision;
  }
  const size_t line = static_cast<size_t>(columnLine);
  if (keptChecks_.size() <= line) keptChecks_.resize(line + 1);
  KeptCheck& kept = keptChecks_[line];
  keptBytes_ -= std::min(keptBytes_, KeptBytesOf(kept.bars, kept.zones.size(), kept.joints.size()));
  std::vector<uint8_t> bars = LineBars();
  const size_t bytes = KeptBytesOf(bars, zones.size(), joints.size());
  if (keptBytes_ + bytes > kKeptBytesLimit) {
    keptChecks_.assign(keptChecks_.size(), KeptCheck());
    keptBytes_ = 0;
  }
  KeptCheck& slot = keptChecks_[line];
  slot.revision = revision;
  slot.bars = std::move(bars);
  slot.zones = zones;
  slot.joints = joints;
  slot.zoneCount = zoneCount;
  slot.jointCount = jointCount;
  keptBytes_ += bytes;
}

bool cGeoPil::TakeKeptCheck() {
  if (columnLine < 0 || static_cast<size_t>(columnLine) >= keptChecks_.size()) return false;
  const KeptCheck& kept = keptChecks_[static_cast<size_t>(columnLine)];
  if (kept.revision == 0 || kept.revision != keptRevision_ || kept.revision != BuildingDataRevision() ||
      kept.zoneCount != zoneCount || kept.jointCount != jointCount || kept.zones.size() != zones.size() ||
      kept.joints.size() != joints.size() || kept.bars != LineBars())
    return false;
  // What the check does before it looks at anything: its phase, and the
  // bars laid out afresh (the groups as a check leaves them, whatever the
  // drawings wrote into them since the last layout).
  SetProjectPhase(PhaseColumns);
  LoadLaidReinforcement();
  // Then its findings, the faces the layout fills among them; the design's
  // own marks and minimum steel are the stack's, which the check leaves
  // alone.
  for (size_t z = 0; z < zones.size(); ++z) {
    ColumnStackZone& zone = zones[z];
    const uint8_t flags = zone.flags;
    int32_t minSteel[2] = {zone.minSteel[0], zone.minSteel[1]};
    zone = kept.zones[z];
    zone.flags = flags;
    zone.minSteel[0] = minSteel[0];
    zone.minSteel[1] = minSteel[1];
  }
  joints = kept.joints;
  checked = 1;
  recheckPending = 0;
  return true;
}
