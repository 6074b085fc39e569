/*
 * Edits and tidies the bar runs of a beam line's record in place. The edit functions insert,
 * remove or clamp a run, and inserting or removing also moves the current bar in Flux.
 * TidyBeamBars fetches the facts of the current line once and hands them to the passes, whose
 * order matters: straight runs are cut by zone, merged and joined again, then get the lengths that
 * the split reads, and the heights come last. Runs hold 1-based zones, while the line facts are
 * indexed from 0.
 */
#include "model/reinforcement/beam_bar_table.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/project.h"

BeamBarRun BeamBarTemplate = {2, 16, 0, 1, 1, 0, 0, 0, 0};

namespace {

enum { kMsgRunNotSplit = 29651 };


bool Bent(const BeamBarRun& r) { return r.firstBend > 0 || r.secondBend > 0; }

// Straight top runs get 0, bent top runs 1, bent bottom runs 3 and straight bottom runs 4, so bent
// runs sort between the straight ones.
int FaceKey(const BeamBarRun& r) {
  int key = 2 * r.face;
  if (Bent(r)) key += r.face == 0 ? 1 : -1;
  return key;
}

// Runs after index i moved down over it.
void RemoveAt(BeamReinfRecord& record, int i) {
  BeamBarRun* runs = BeamRuns(record);
  for (int k = i; k + 1 < record.runCount; ++k) runs[k] = runs[k + 1];
  runs[record.runCount - 1] = BeamBarRun{};
  record.runCount = SaturateToShort(record.runCount - 1);
}

// Appends a run; false when memory is short.
bool Append(BeamReinfRecord& record, const BeamBarRun& run) {
  // The old count is the index of the new run, so it is read before the growth.
  const int n = record.runCount;
  if (!GrowBeamRuns(record, n + 1)) return false;
  BeamRuns(record)[n] = run;
  return true;
}

int16_t RunLength(const BeamBarRun& run) { return SaturateToShort(Design().BeamRunLength(run)); }

}  // namespace

// The zones are clamped before the bends, which have to lie within them. Bends stay only on a run
// over three or more zones: with zones 2 to 5 and bends 3 and 1, the second bend is clamped to 2,
// then raised to 4.
void NormalizeBeamBar(const BeamReinfRecord& record, BeamBarRun& run) {
  const int zones = std::max<int>(record.zoneCount, 1);
  run.count = SaturateToShort(std::max<int>(run.count, 1));
  run.diameter = SaturateToShort(std::max<int>(run.diameter, 6));
  run.firstZone = SaturateToShort(std::clamp<int>(run.firstZone, 1, zones));
  run.lastZone = SaturateToShort(std::clamp<int>(run.lastZone, run.firstZone, zones));
  if (run.lastZone - run.firstZone > 1) {
    if (run.firstBend > 0) {
      run.firstBend = SaturateToShort(std::clamp<int>(run.firstBend, run.firstZone, run.lastZone));
      run.secondBend = SaturateToShort(std::clamp<int>(run.secondBend, run.firstZone, run.lastZone));
      if (run.firstBend < run.lastZone) run.secondBend = SaturateToShort(std::max<int>(run.secondBend, run.firstBend + 1));
    } else {
      run.secondBend = 0;
    }
  } else {
    run.firstBend = run.secondBend = 0;
  }
  run.heightPosition = 0;
  run.length = 0;
}

bool InsertBeamBarRecord(BeamReinfRecord& record, int position, const BeamBarRun* run) {
  const int n = record.runCount;
  position = std::clamp(position, 1, n + 1);
  if (!GrowBeamRuns(record, n + 1)) return false;
  BeamBarRun* runs = BeamRuns(record);
  // Going from the end down moves each run before its slot is overwritten.
  for (int k = n; k >= position; --k) runs[k] = runs[k - 1];
  runs[position - 1] = run ? *run : BeamBarRun{};
  Flux.beamBar = position;
  return true;
}

// Only the zones are shifted to 1-based; the bends are stored as passed.
bool InsertBeamBar(BeamReinfRecord& record, int position, int face, int count, int diameter, int firstZone,
                   int lastZone, int firstBend, int secondBend) {
  BeamBarRun run{};
  run.count = SaturateToShort(count);
  run.diameter = SaturateToShort(diameter);
  run.face = SaturateToShort(face);
  run.firstZone = SaturateToShort(firstZone + 1);
  run.lastZone = SaturateToShort(lastZone + 1);
  run.firstBend = SaturateToShort(firstBend);
  run.secondBend = SaturateToShort(secondBend);
  return InsertBeamBarRecord(record, position, &run);
}

bool RemoveBeamBar(BeamReinfRecord& record, int position, BeamBarRun* removed) {
  if (record.runCount < 3 || position < 1 || position > record.runCount || !BeamRuns(record)) return false;
  if (removed) *removed = BeamRuns(record)[position - 1];
  RemoveAt(record, position - 1);
  Flux.beamBar = std::max(1, position - 1);
  return true;
}

void DropEmptyBeamRuns(BeamReinfRecord& record) {
  BeamBarRun* runs = BeamRuns(record);
  if (!runs) return;
  int n = 0;
  for (int i = 0; i < record.runCount; ++i)
    if (runs[i].count >= 1) runs[n++] = runs[i];
  for (int i = n; i < record.runCount; ++i) runs[i] = BeamBarRun{};
  record.runCount = SaturateToShort(n);
}

// The face has to be 0 to 2 because JoinBeamRuns indexes the zone facts with it. Zone 0 is let
// through, so later passes test for it before they index line.zones.
void ClampBeamRuns(BeamReinfRecord& record, const BeamRunLine& line) {
  BeamBarRun* runs = BeamRuns(record);
  const int zones = static_cast<int>(line.zones.size());
  for (int i = 0; runs && i < record.runCount; ++i) {
    BeamBarRun& r = runs[i];
    r.firstZone = SaturateToShort(std::clamp<int>(r.firstZone, 0, zones));
    r.lastZone = SaturateToShort(std::clamp<int>(r.lastZone, r.firstZone, zones));
    r.face = SaturateToShort(std::clamp<int>(r.face, 0, 2));
  }
}

// Swaps neighbours until a pass changes nothing. The comparison has to be strict, or equal runs
// would be swapped for ever.
void SortBeamRuns(BeamReinfRecord& record) {
  BeamBarRun* runs = BeamRuns(record);
  if (!runs) return;
  auto before = [](const BeamBarRun& a, const BeamBarRun& b) {
    if (FaceKey(a) != FaceKey(b)) return FaceKey(a) < FaceKey(b);
    if (a.firstZone != b.firstZone) return a.firstZone < b.firstZone;
    return a.length > b.length;
  };
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = 0; i + 1 < record.runCount; ++i)
      if (before(runs[i + 1], runs[i])) {
        std::swap(runs[i], runs[i + 1]);
        swapped = true;
      }
  }
}

void ExpandBeamRuns(BeamReinfRecord& record) {
  // The count is fixed before the loop, so appended pieces are not visited. A run over zones 2 to
  // 4 keeps zone 2, and zones 3 and 4 become new runs.
  const int n = record.runCount;
  for (int i = 0; i < n; ++i) {
    const BeamBarRun r = BeamRuns(record)[i];
    if (r.lastZone <= r.firstZone || Bent(r)) continue;
    for (int z = r.firstZone + 1; z <= r.lastZone; ++z) {
      BeamBarRun piece{};
      piece.count = r.count;
      piece.diameter = r.diameter;
      piece.face = r.face;
      piece.firstZone = piece.lastZone = SaturateToShort(z);
      if (!Append(record, piece)) return;
    }
    BeamRuns(record)[i].lastZone = r.firstZone;
  }
}

// RemoveAt shifts the later runs, so the search starts afresh after each merge; it ends because
// each merge takes one run away.
void MergeEqualBeamRuns(BeamReinfRecord& record) {
  for (bool merged = true; merged;) {
    merged = false;
    BeamBarRun* runs = BeamRuns(record);
    for (int i = 0; runs && i < record.runCount && !merged; ++i)
      for (int j = i + 1; j < record.runCount; ++j) {
        const BeamBarRun& a = runs[i];
        const BeamBarRun& b = runs[j];
        if (a.diameter != b.diameter || a.face != b.face || a.firstZone != b.firstZone || a.lastZone != b.lastZone ||
            a.firstBend != b.firstBend || a.secondBend != b.secondBend)
          continue;
        runs[i].count = SaturateToShort(a.count + b.count);
        RemoveAt(record, j);
        merged = true;
        break;
      }
  }
}

// Joins run A to a run B that starts in the zone after A's end. B is sought only further down the
// list, which is why SortBeamRuns comes first.
void JoinBeamRuns(BeamReinfRecord& record, const BeamRunLine& line) {
  BeamBarRun* runs = BeamRuns(record);
  const int zones = static_cast<int>(line.zones.size());
  const int64_t maxLength = 30LL * ProjectParameters.beamBarMaxLength;
  for (int i = 0; runs && i < record.runCount; ++i) {
    for (int j = i + 1; j < record.runCount; ++j) {
      BeamBarRun& A = runs[i];
      BeamBarRun& B = runs[j];
      if (A.count < 1 || B.count < 1 || A.face != B.face || A.diameter != B.diameter) continue;
      if (B.firstZone != A.lastZone + 1 || Bent(A) || Bent(B)) continue;
      const int za = A.lastZone - 1, zb = B.firstZone - 1;
      if (za < 0 || zb >= zones) continue;
      const int f = A.face;
      if (!line.zones[za].leaves[f] || !line.zones[zb].enters[f]) continue;
      if (static_cast<int64_t>(line.zones[za].supportPart) + line.zones[zb].supportPart > 32000) continue;
      if (static_cast<int64_t>(A.length) + B.length >= maxLength) continue;
      // Side runs join only with equal counts, so none is left with part of its bars;
      // ComputeBeamOffsets derives their height from the count.
      if (f == 1) {
        if (A.count != B.count) continue;
        A.lastZone = B.lastZone;
        A.length = RunLength(A);
        B.count = 0;
      } else if (A.count <= B.count) {
        // With 2 bars in zones 1 to 3 and 5 in zones 4 to 6, A gets 2 bars over 1 to 6 and B keeps
        // 3. Equal counts leave B at 0, to be dropped later.
        A.lastZone = B.lastZone;
        A.length = RunLength(A);
        B.count = SaturateToShort(B.count - A.count);
      } else {
        B.firstZone = A.firstZone;
        B.length = RunLength(B);
        A.count = SaturateToShort(A.count - B.count);
      }
      j = i;  // the scan for A starts again
    }
  }
}

void SplitLongBeamRuns(BeamReinfRecord& record, const BeamRunLine& line, int anchorage) {
  const int zones = static_cast<int>(line.zones.size());
  const int64_t M = ProjectParameters.beamBarMaxLength;
  bool warned = false;
  for (int i = 0; i < record.runCount; ++i) {
    BeamBarRun r = BeamRuns(record)[i];
    if (r.lastZone - r.firstZone < 1 || r.firstZone < 1 || r.lastZone > zones) continue;
    const int64_t ad2 = 2LL * anchorage * r.diameter;
    // Both values lose the two end anchorages. With M 1200, anchorage 40 and diameter 20, F is
    // 12000 - 1600 = 10400; a length of 3000 gives G 28400.
    const int64_t F = 10 * M - ad2, G = 10LL * r.length - ad2;
    if (F >= G) continue;
    if (F <= 0) {
      // The anchorages alone take the whole bar: no piece would be shorter.
      if (!warned) AddCheckMessage(FormatResString(kMsgRunNotSplit), MessageObjectNone, -1, -1);
      warned = true;
      continue;
    }
    // The equal share of each piece: 28400 / 10400 + 1 makes 3 pieces, so the target is 9466.
    const int64_t target = G / (G / F + 1);
    int64_t sum = 0, previousSpanEnd = 0, lastSpanEnd = 0;
    int stop = r.lastZone - 1, previousStop = -1, lastStop = -1;
    // A span has three zones, and a stop is taken only at its last one (z % 3 == 2). The last two
    // span ends are kept for the choice below.
    for (int z = r.firstZone - 1; z <= r.lastZone - 1; ++z) {
      const BeamLineZoneFacts& facts = line.zones[z];
      if (z > r.firstZone - 1 && z % 3 == 0) sum += 2LL * facts.spanSupport;
      sum += static_cast<int64_t>(facts.length) + facts.supportPart;
      if (z % 3 != 2) continue;
      previousSpanEnd = lastSpanEnd;
      previousStop = lastStop;
      lastSpanEnd = sum;
      lastStop = z;
      if (sum >= target) {
        stop = z;
        break;
      }
    }
    // The span end before the target wins when it is nearer: for 9466 and ends at 7000 and 13500,
    // 2466 is less than 4034, so the cut moves back.
    if (stop == lastStop && stop >= r.firstZone - 1 + 3 && previousSpanEnd > 0 && previousStop >= r.firstZone - 1 &&
        target - previousSpanEnd < lastSpanEnd - target)
      stop = previousStop;
    if (stop >= r.lastZone - 1) continue;
    BeamBarRun rest{};
    rest.count = r.count;
    rest.diameter = r.diameter;
    rest.face = r.face;
    rest.firstZone = SaturateToShort(stop + 2);
    rest.lastZone = r.lastZone;
    rest.length = RunLength(rest);
    r.lastZone = SaturateToShort(stop + 1);
    r.length = RunLength(r);
    BeamRuns(record)[i] = r;
    // The rest goes to the end of the list, where this loop reaches it and cuts it again if it is
    // still too long.
    if (!Append(record, rest)) return;
  }
}

// Takes the depth at the run's first zone. With depth 600, cover 30 and diameter 16, a top run
// lies at 38, a bottom run at 562 and 4 side bars at 600 - 600 / 3 = 400.
void ComputeBeamOffsets(BeamReinfRecord& record, const BeamRunLine& line) {
  BeamBarRun* runs = BeamRuns(record);
  const int zones = static_cast<int>(line.zones.size());
  const int c = line.cover;
  for (int i = 0; runs && i < record.runCount; ++i) {
    BeamBarRun& r = runs[i];
    const int h = r.firstZone >= 1 && r.firstZone <= zones ? line.zones[r.firstZone - 1].depth : 0;
    const int d = r.diameter;
    // Within what a project file keeps (0 .. 32767, ClampStoredBeamReinf):
    // the bottom bars of a section shallower than its cover and half a bar
    // (a depth of 60 under a cover of 250 the data check lets in) lie at 0.
    int position;
    if (r.face == 0)
      position = c + d / 2;
    else if (r.face == 1)
      position = h - h / (r.count / 2 + 1);
    else
      position = h - c - d / 2;
    r.heightPosition = SaturateToShort(std::max(position, 0));
    r.length = RunLength(r);
  }
}

void TidyBeamBars(BeamReinfRecord& record, bool full, int anchorage) {
  BeamRunLine line;
  if (!BeamRuns(record) || !Design().CurrentBeamLineZones(line.zones, line.cover)) return;
  DropEmptyBeamRuns(record);
  ClampBeamRuns(record, line);
  if (full) {
    SortBeamRuns(record);
    ExpandBeamRuns(record);
    MergeEqualBeamRuns(record);
    SortBeamRuns(record);
    JoinBeamRuns(record, line);
    DropEmptyBeamRuns(record);
    // SplitLongBeamRuns reads the lengths, and the pieces from ExpandBeamRuns start with none.
    for (int i = 0; i < record.runCount; ++i) BeamRuns(record)[i].length = RunLength(BeamRuns(record)[i]);
    SplitLongBeamRuns(record, line, anchorage);
    SortBeamRuns(record);
    MergeEqualBeamRuns(record);
  }
  ComputeBeamOffsets(record, line);
}
