/*
 * Decides which parts of the project in memory can go into the binary file, by checking the global
 * tables against the counts in Dimensions. BinaryFlagsForWriting runs the checks and returns a
 * copy of the state flags with the parts that fail switched off. LeftOutPartWarnings then compares
 * that copy with the flags still held and runs the same checks again to word the reasons. It
 * therefore has to see the same tables and dimensions as the first pass.
 */
#include "model/files/binary_parts.h"

#include <initializer_list>

#include "model/design_state.h"
#include "model/files/project_file.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/frame.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/strings.h"
#include "platform/text.h"

namespace {

bool FlagOn(const ProjectStateFlagsRecord& f, int i) { return f.flag[i] != 0; }

// "12 record invece di 14".
std::string RecordCountReason(int held, int wanted) {
  return FormatC("%d record invece di %d", held, wanted);
}

// "record 3: 5 elementi in uso e 3 allocati" for an item array of a header
// that does not hold what it counts.
std::string ItemReason(int record, int used, int allocated) {
  return FormatC("record %d: %d elementi in uso e %d allocati", record, used, allocated);
}

// The header of a run-and-stirrup table (columns, beams) that holds what it
// counts; `record` numbers it for the reason.
template <class Header, class Runs, class Stirrups>
std::string RunHeaderReason(const Header& r, int record, Runs runs, Stirrups stirrups) {
  // The accessors are asked only for a nonzero count, so an empty record passes without arrays.
  // The order of the tests matters too: a count that is negative or above its capacity is caught
  // before runs() is called.
  if (r.runCount < 0 || r.runCount > r.runCapacity || r.zoneCount < 0 || (r.runCount && !runs(r)) ||
      (r.zoneCount && !stirrups(r)))
    return ItemReason(record, r.runCount, r.runCapacity);
  return std::string();
}

template <class Header, class Bars>
std::string BarHeaderReason(const Header& r, int record, Bars bars) {
  // Same rule as for runs: zero bars need no array, and a count of 5 with a capacity of 3 fails
  // before bars() is called.
  if (r.barCount < 0 || r.barCount > r.barCapacity || (r.barCount && !bars(r)))
    return ItemReason(record, r.barCount, r.barCapacity);
  return std::string();
}

std::string ColumnReinfReason() {
  // The count is compared first, so an empty reason means one sound record for each of the nc
  // columns. The loop stops at the first bad record.
  if (ColumnReinfTable.Count() != Dimensions.nc) return RecordCountReason(ColumnReinfTable.Count(), Dimensions.nc);
  for (int i = 0; i < ColumnReinfTable.Count(); ++i) {
    std::string why = RunHeaderReason(
        ColumnReinfTable[i], i + 1, [](const ColumnReinfRecord& r) { return ColumnRuns(r); },
        [](const ColumnReinfRecord& r) { return ColumnStirrups(r); });
    if (!why.empty()) return why;
  }
  return std::string();
}

std::string FootingReinfReason() {
  // Footings are counted by nc, the same dimension as the column table.
  if (FootingReinfTable.Count() != Dimensions.nc) return RecordCountReason(FootingReinfTable.Count(), Dimensions.nc);
  for (int i = 0; i < FootingReinfTable.Count(); ++i) {
    std::string why =
        BarHeaderReason(FootingReinfTable[i], i + 1, [](const FootingReinfRecord& r) { return FootingBars(r); });
    if (!why.empty()) return why;
  }
  return std::string();
}

std::string BeamReinfReason() {
  const DimensionsRecord& d = Dimensions;
  if (BeamReinfTable.Levels() != d.nl || BeamReinfTable.Frames() != d.nt)
    return FormatC("%d livelli e %d telai invece di %d e %d", BeamReinfTable.Levels(), BeamReinfTable.Frames(), d.nl,
                   d.nt);
  for (int l = 0; l < BeamReinfTable.Levels(); ++l)
    for (int f = 0; f < BeamReinfTable.Frames(); ++f) {
      // Levels and frames are flattened into one number counted from 1: with 3 frames per level, l
      // = 1 and f = 2 give record 6.
      std::string why = RunHeaderReason(
          BeamReinfTable.At(l, f), l * BeamReinfTable.Frames() + f + 1,
          [](const BeamReinfRecord& r) { return BeamRuns(r); }, [](const BeamReinfRecord& r) { return BeamStirrups(r); });
      if (!why.empty()) return why;
    }
  return std::string();
}

std::string RaftReinfReason() {
  // Rafts have a count of their own, ns.
  if (RaftReinfTable.Count() != Dimensions.ns) return RecordCountReason(RaftReinfTable.Count(), Dimensions.ns);
  for (int i = 0; i < RaftReinfTable.Count(); ++i) {
    std::string why = BarHeaderReason(RaftReinfTable[i], i + 1, [](const RaftReinfRecord& r) { return RaftBars(r); });
    if (!why.empty()) return why;
  }
  return std::string();
}

// The design kinds, in the order of the file, with the words the warning
// names them by.
struct DesignPart {
  // Index into ProjectStateFlagsRecord::flag, also the key that DesignTableUnwritable switches on.
  int flag;
  const char* whose;
};
const DesignPart kDesignParts[] = {{FlagColumnsDesigned, "dei pilastri"},
                                   {FlagFootingsDesigned, "dei plinti"},
                                   {FlagBeamsDesigned, "delle travi"},
                                   {FlagRaftsDesigned, "delle platee"}};

}  // namespace

bool FramesWritable() {
  const DimensionsRecord& d = Dimensions;
  if (d.nt < 0 || d.nit < 0) return false;
  // Must come before the loop, which indexes both tables up to nt and the pool up to nit.
  if (d.nt > 0 && (FrameTable.Capacity() < d.nt || FrameListTable.Capacity() < d.nt)) return false;
  if (d.nit > 0 && FrameIndexPool.Capacity() < d.nit) return false;
  // Next free position in the pool. The slices must lie back to back, nodes before spans: a first
  // frame with 3 nodes and 2 spans has nodes at 0 and spans at 3, and the next frame starts at 5.
  long used = 0;
  for (int f = 0; f < d.nt; ++f) {
    const FrameRecord& r = FrameTable[f];
    const FrameListSlices& s = FrameListTable[f];
    // Keeps every pool read below within nit.
    if (r.nNodes < 0 || r.nSpans < 0 || used + r.nNodes + r.nSpans > d.nit) return false;
    // The offset of an empty slice is not compared, as nothing is read through it.
    if (r.nNodes && s.nodes != used) return false;
    for (int k = 0; k < r.nNodes; ++k) {
      int16_t node = FrameIndexPool[static_cast<int>(used) + k];
      // Pool entries count from 0, so nc itself is already out of range.
      if (node < 0 || node >= d.nc) return false;
    }
    used += r.nNodes;
    if (r.nSpans && s.spans != used) return false;
    for (int k = 0; k < r.nSpans; ++k) {
      int16_t span = FrameIndexPool[static_cast<int>(used) + k];
      if (span < 0 || span >= d.nb) return false;
    }
    used += r.nSpans;
  }
  return true;
}

bool ModelArraysWritable() {
  // The stored copy matters only when the analysis does not handle these arrays itself.
  if (Analysis().HandlesModelArrays()) return true;
  const DimensionsRecord& d = Dimensions;
  if (d.nct < 0 || d.nbt < 0) return false;
  // Element counts and byte size must all match the present dimensions, so bytes kept from a model
  // of another size are refused.
  return StoredModelArrays.columnElements == d.nct && StoredModelArrays.beamElements == d.nbt &&
         StoredModelArrays.bytes.size() == ModelArraysSize(d.nct, d.nbt);
}

// An empty string means that the table can be written; a flag that is not one of the four designs
// also gets one.
std::string DesignTableUnwritable(int designFlag) {
  switch (designFlag) {
    case FlagColumnsDesigned: return ColumnReinfReason();
    case FlagFootingsDesigned: return FootingReinfReason();
    case FlagBeamsDesigned: return BeamReinfReason();
    case FlagRaftsDesigned: return RaftReinfReason();
    default: return std::string();
  }
}

ProjectStateFlagsRecord BinaryFlagsForWriting() {
  // Works on a copy: the flags held in memory stay as they are, and LeftOutPartWarnings relies on
  // that to see what was dropped.
  ProjectStateFlagsRecord f = ProjectStateFlags;
  auto clear = [&f](std::initializer_list<int> list) {
    for (int i : list) f.flag[i] = 0;
  };
  if (!FlagOn(f, FlagModel) || !FramesWritable() || !ModelArraysWritable()) {
    // Without the model nothing derived can be stored: as after InvalidateModel,
    // and no shakedown either.
    clear({FlagModel, FlagElastic, FlagShakedownUL, FlagPushover, FlagBeamsDesigned, FlagColumnsDesigned,
           FlagFootingsDesigned, FlagRaftsDesigned, FlagShakedownSV, FlagPushoverCurves});
    return f;
  }
  // The reader takes each design only from a model with the elements it
  // stands on.
  for (const DesignPart& part : kDesignParts)
    if (!DesignHasElements(part.flag) || !DesignTableUnwritable(part.flag).empty()) f.flag[part.flag] = 0;
  // The pushover records are read over the frame that the analysis results
  // rebuild: without those, not them either.
  if (!Analysis().HandlesAnalysisResults())
    clear({FlagElastic, FlagShakedownUL, FlagShakedownSV, FlagPushover, FlagPushoverCurves});
  // Pushover needs both handlers: it stays only if the analysis results are handled as well, since
  // the step above has otherwise cleared it already.
  if (!Nonlinear().HandlesPushoverResults()) clear({FlagPushover, FlagPushoverCurves});
  return f;
}

std::vector<std::string> LeftOutPartWarnings(const ProjectStateFlagsRecord& written) {
  std::vector<std::string> warnings;
  const ProjectStateFlagsRecord& held = ProjectStateFlags;
  // Losing the model takes every design with it, so this returns early rather than adding a
  // warning for each of them.
  if (FlagOn(held, FlagModel) && !FlagOn(written, FlagModel)) {
    if (!FramesWritable()) warnings.push_back(FormatResString(29144));
    return warnings;
  }
  for (const DesignPart& part : kDesignParts) {
    // Skips designs that were not held, that are still written, or that have no elements to stand
    // on; the last are dropped without a warning.
    if (!FlagOn(held, part.flag) || FlagOn(written, part.flag) || !DesignHasElements(part.flag)) continue;
    const std::string why = DesignTableUnwritable(part.flag);
    // The resource text takes two strings in this order, for example "dei plinti" and "12 record
    // invece di 14".
    if (!why.empty()) warnings.push_back(FormatC(LoadResString(29143).c_str(), part.whose, why.c_str()));
  }
  return warnings;
}
