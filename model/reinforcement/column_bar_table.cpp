/*
 * Edits the bar runs of a column's reinforcement record and tidies them against the column's stack
 * of zones. The edits change the record in place, while TidyColumnBars copies the runs into a
 * list, lets the passes sort, merge, cut and join there, and stores the list at the end. Zones are
 * 1-based and come in pairs, two to a storey, so an even zone lies just below a joint. Joins leave
 * emptied runs with count 0 for DropEmptyColumnRuns. Cuts append their pieces, which can move the
 * list's storage, so a reference to a run must not be used after an append.
 */
#include "model/reinforcement/column_bar_table.h"

#include <algorithm>
#include <climits>

#include "model/hub/flux.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_rules.h"

namespace column_bar_table_impl {

int16_t RunI16(int v) { return static_cast<int16_t>(std::clamp(v, INT16_MIN, INT16_MAX)); }

// Zones 1 and 2 give storey 1, zones 3 and 4 give storey 2.
int StoreyOfZone(int z) { return (z + 1) / 2; }

bool SpansStoreys(const ColumnBarRun& r) { return StoreyOfZone(r.lastZone) > StoreyOfZone(r.firstZone); }

// Height (cm) of the 1-based zones a..b.
int ZonesHeight(const ColumnRunStack& stack, int a, int b) {
  int h = 0;
  for (int z = std::max(a, 1); z <= b && z <= static_cast<int>(stack.zones.size()); ++z)
    h += stack.zones[static_cast<size_t>(z - 1)].height;
  return h / 10;
}

// Whether bars of `side` (corner bars also those of sides 2 and 3) may run on
// through the top of 1-based zone z.
bool Continues(const ColumnRunStack& stack, int z, int side, bool corner) {
  if (z < 1 || z > static_cast<int>(stack.zones.size())) return false;
  const ColumnStackZoneFacts& f = stack.zones[static_cast<size_t>(z - 1)];
  const int s = side == 4 ? 0 : std::clamp(side, 0, 4);
  if (!f.continues[s]) return false;
  return !corner || (f.continues[2] && f.continues[3]);
}

// Side 4 reads the entry of side 0, as in Continues; a zone outside the stack requires 0.
int Required(const ColumnRunStack& stack, int z, int side) {
  if (z < 1 || z > static_cast<int>(stack.zones.size())) return 0;
  return stack.zones[static_cast<size_t>(z - 1)].required[side >= 4 ? 0 : std::max(side, 0)];
}

// An exchange sort on a strict order keeps equal runs in their order.
template <class Less>
void ExchangeSort(ColumnRunList& runs, Less less) {
  std::stable_sort(runs.begin(), runs.end(), less);
}

// Copies the runs back into the record; false (the record as it was) when
// memory is short.
bool Store(ColumnReinfRecord& record, const ColumnRunList& runs) {
  if (!GrowColumnRuns(record, static_cast<int>(runs.size()))) return false;
  ColumnBarRun* out = ColumnRuns(record);
  for (size_t i = 0; i < runs.size(); ++i) out[i] = runs[i];
  // The slots up to the capacity are blanked, so no dropped run stays behind the list.
  for (int i = static_cast<int>(runs.size()); i < record.runCapacity; ++i) out[i] = ColumnBarRun{};
  return true;
}

// slot[z] holds the index of the run that gives this corner its bar in zone z, or -1; slot[0] is
// unused. Each bar taken becomes a run of one bar and one zone, marked as corner. From 3 bars over
// zones 1 to 2 come 2 unmarked bars over both zones, a corner bar in zone 1 and one in zone 2.
// JoinContiguousColumnRuns can put such pieces together again.
void SplitCornerStretches(ColumnRunList& runs, std::vector<int>& slot) {
  const int zones = static_cast<int>(slot.size()) - 1;
  for (int z = 1; z <= zones; ++z) {
    int R = slot[static_cast<size_t>(z)];
    if (R < 0) continue;
    // Pieces are appended, so the other runs keep their indexes. Slots whose zone has passed to a
    // piece must name that piece, or a later zone would cut the wrong run.
    auto redirect = [&](int from, int to, int lo, int hi) {
      for (int k = std::max(lo, 1); k <= std::min(hi, zones); ++k)
        if (slot[static_cast<size_t>(k)] == from) slot[static_cast<size_t>(k)] = to;
    };
    if (runs[static_cast<size_t>(R)].count > 1) {
      ColumnBarRun n = runs[static_cast<size_t>(R)];
      n.count = 1;
      n.corner = 0;
      runs.push_back(n);
      runs[static_cast<size_t>(R)].count = RunI16(runs[static_cast<size_t>(R)].count - 1);
      const int N = static_cast<int>(runs.size()) - 1;
      redirect(R, N, 1, zones);
      R = N;
    }
    if (runs[static_cast<size_t>(R)].firstZone < z) {
      ColumnBarRun m = runs[static_cast<size_t>(R)];
      m.count = 1;
      m.firstZone = RunI16(z);
      m.corner = 1;
      runs.push_back(m);
      runs[static_cast<size_t>(R)].lastZone = RunI16(z - 1);
      const int M = static_cast<int>(runs.size()) - 1;
      redirect(R, M, z, zones);
      R = M;
    }
    // The part above z keeps its index for the zones still to come, so only the slots up to z move
    // to the new piece.
    if (runs[static_cast<size_t>(R)].lastZone > z) {
      ColumnBarRun k = runs[static_cast<size_t>(R)];
      k.count = 1;
      k.lastZone = RunI16(z);
      k.corner = 1;
      runs.push_back(k);
      runs[static_cast<size_t>(R)].firstZone = RunI16(z + 1);
      const int K = static_cast<int>(runs.size()) - 1;
      redirect(R, K, 1, z);
      R = K;
    }
    runs[static_cast<size_t>(R)].corner = 1;
  }
}

}  // namespace column_bar_table_impl
using namespace column_bar_table_impl;

ColumnBarRun ColumnBarRunTemplate = {2, 16, 0, 1, 1, 0, 0};

void NormalizeColumnBar(const ColumnReinfRecord& record, ColumnBarRun& run) {
  const int zones = std::max<int>(record.zoneCount, 1);
  run.count = RunI16(std::max<int>(run.count, 1));
  run.diameter = RunI16(std::max<int>(run.diameter, 6));
  run.firstZone = RunI16(std::clamp<int>(run.firstZone, 1, zones));
  run.lastZone = RunI16(std::clamp<int>(run.lastZone, run.firstZone, zones));
  // The tidy passes work out corner and length, so an edited run starts without them.
  run.corner = 0;
  run.length = 0;
}

bool InsertColumnBarRecord(ColumnReinfRecord& record, int position, const ColumnBarRun* run) {
  const int n = record.runCount;
  position = std::clamp(position, 1, n + 1);
  if (!GrowColumnRuns(record, n + 1)) return false;
  ColumnBarRun* runs = ColumnRuns(record);
  for (int k = n; k >= position; --k) runs[k] = runs[k - 1];
  runs[position - 1] = run ? *run : ColumnBarRun{};
  Flux.columnBar = position;
  return true;
}

bool InsertColumnBar(ColumnReinfRecord& record, int position, int side, int count, int diameter, int firstZone,
                     int lastZone) {
  ColumnBarRun run{};
  run.count = RunI16(count);
  run.diameter = RunI16(diameter);
  run.side = RunI16(side);
  run.firstZone = RunI16(firstZone + 1);
  run.lastZone = RunI16(lastZone + 1);
  return InsertColumnBarRecord(record, position, &run);
}

bool RemoveColumnBar(ColumnReinfRecord& record, int position, ColumnBarRun* removed) {
  ColumnBarRun* runs = ColumnRuns(record);
  if (!runs || position < 1 || position > record.runCount) return false;
  // Copied out before the refusal below, so the caller gets the run even when it stays. A run
  // without bars can go however few runs there are.
  if (removed) *removed = runs[position - 1];
  // The last runs with bars stay.
  if (runs[position - 1].count > 0 && record.runCount < 3) return false;
  for (int k = position - 1; k + 1 < record.runCount; ++k) runs[k] = runs[k + 1];
  runs[record.runCount - 1] = ColumnBarRun{};
  record.runCount = RunI16(record.runCount - 1);
  Flux.columnBar = std::max(1, position - 1);
  return true;
}

void DropEmptyColumnRuns(ColumnRunList& runs) {
  runs.erase(std::remove_if(runs.begin(), runs.end(), [](const ColumnBarRun& r) { return r.count < 1; }), runs.end());
}

// Runs that pass a joint come first, then the order is by side, rising first zone and falling last
// zone. JoinContiguousColumnRuns searches only further down the list, so the rising zones let it
// find the upper partner.
void SortColumnRunsBySpan(ColumnRunList& runs) {
  ExchangeSort(runs, [](const ColumnBarRun& a, const ColumnBarRun& b) {
    const bool sa = SpansStoreys(a), sb = SpansStoreys(b);
    if (sa != sb) return sa;
    if (a.side != b.side) return a.side < b.side;
    if (a.firstZone != b.firstZone) return a.firstZone < b.firstZone;
    return a.lastZone > b.lastZone;
  });
}

// Within a side the run that reaches highest comes first, and thicker bars go before thinner ones
// on a tie. MarkCornerRuns keeps the earlier of two equally thick runs, so this order decides
// which one gives the corner bar.
void SortColumnRunsByFace(ColumnRunList& runs, bool ignoreCorner) {
  ExchangeSort(runs, [ignoreCorner](const ColumnBarRun& a, const ColumnBarRun& b) {
    if (a.side != b.side) return a.side < b.side;
    if (a.lastZone != b.lastZone) return a.lastZone > b.lastZone;
    if (!ignoreCorner && a.corner != b.corner) return a.corner > b.corner;
    if (a.diameter != b.diameter) return a.diameter > b.diameter;
    return a.firstZone < b.firstZone;
  });
}

void MergeEqualColumnRuns(ColumnRunList& runs, bool ignoreCorner) {
  // Each run takes in every later run equal to it, in list order: merging
  // changes no key that the test compares, so one pass leaves nothing to
  // merge.
  std::vector<uint8_t> gone(runs.size(), 0);
  for (size_t i = 0; i < runs.size(); ++i) {
    if (gone[i]) continue;
    ColumnBarRun& a = runs[i];
    for (size_t j = i + 1; j < runs.size(); ++j) {
      // The length is part of the key, so equal runs stay apart while one of them holds an
      // outdated length.
      const ColumnBarRun& b = runs[j];
      if (gone[j] || a.diameter != b.diameter || a.side != b.side || a.firstZone != b.firstZone ||
          a.lastZone != b.lastZone || a.length != b.length || (!ignoreCorner && a.corner != b.corner))
        continue;
      a.count = RunI16(a.count + b.count);
      a.corner = RunI16(a.corner | b.corner);
      gone[j] = 1;
    }
  }
  size_t kept = 0;
  for (size_t i = 0; i < runs.size(); ++i)
    if (!gone[i]) runs[kept++] = runs[i];
  runs.resize(kept);
}

// Gives sides 0 and 1 two corner slots in each zone and fills them with the thickest bars found
// there. Old marks are cleared first, because the tidy pass calls this twice and the runs have
// changed in between.
void MarkCornerRuns(ColumnRunList& runs, int zoneCount) {
  for (ColumnBarRun& r : runs) r.corner = 0;
  for (int side = 0; side < 2; ++side) {
    std::vector<int> slots[2] = {std::vector<int>(static_cast<size_t>(zoneCount) + 1, -1),
                                 std::vector<int>(static_cast<size_t>(zoneCount) + 1, -1)};
    const size_t listed = runs.size();
    for (size_t i = 0; i < listed; ++i) {
      const ColumnBarRun& r = runs[i];
      if (r.side != side) continue;
      for (int z = std::max<int>(r.firstZone, 1); z <= r.lastZone && z <= zoneCount; ++z) {
        const int offered = std::min<int>(r.count, 2);
        // After a run with 1 bar of 16 has taken the first slot, a run with 2 bars of 20 fills the
        // second and then displaces the 16. Equal diameters displace nothing.
        for (int b = 0; b < offered; ++b) {
          int& s1 = slots[0][static_cast<size_t>(z)];
          int& s2 = slots[1][static_cast<size_t>(z)];
          const int me = static_cast<int>(i);
          if (s1 < 0) s1 = me;
          else if (s2 < 0) s2 = me;
          else if (runs[static_cast<size_t>(s1)].diameter < r.diameter) s1 = me;
          else if (runs[static_cast<size_t>(s2)].diameter < r.diameter) s2 = me;
        }
      }
    }
    SplitCornerStretches(runs, slots[0]);
    SplitCornerStretches(runs, slots[1]);
  }
}

// Extends the run with fewer bars through the joint and leaves the surplus where it was: 4 bars in
// zones 1 to 2 and 2 bars in zones 3 to 4 become 2 over 1 to 4 and 2 over 1 to 2. The search
// repeats for the same A, as its end or count has changed.
void JoinContiguousColumnRuns(ColumnRunList& runs, const ColumnRunStack& stack) {
  for (size_t i = 0; i < runs.size(); ++i) {
    for (int guard = 0; guard < 1000; ++guard) {
      ColumnBarRun& A = runs[i];
      size_t found = runs.size();
      for (size_t j = i + 1; j < runs.size(); ++j) {
        const ColumnBarRun& B = runs[j];
        if (B.side == A.side && B.corner == A.corner && B.diameter == A.diameter && B.firstZone == A.lastZone + 1 &&
            Continues(stack, A.lastZone, A.side, A.corner != 0)) {
          found = j;
          break;
        }
      }
      if (found == runs.size()) break;
      ColumnBarRun& B = runs[found];
      // Side 4 runs are joined whole or not at all.
      if (A.side == 4 && A.count != B.count) break;
      if (A.count > 0 && A.count <= B.count) {
        A.lastZone = B.lastZone;
        B.count = RunI16(B.count - A.count);
      } else if (B.count > 0 && B.count <= A.count) {
        B.firstZone = A.firstZone;
        A.count = RunI16(A.count - B.count);
      } else {
        break;
      }
    }
  }
}

// Where less is required above a joint than below it, part of the bars running through are parted
// there. Differences up to 300 are ignored.
void CutColumnRunsAtJoints(ColumnRunList& runs, const ColumnRunStack& stack) {
  const int zones = static_cast<int>(stack.zones.size());
  for (int side = 0; side <= 4; ++side) {
    for (int low = 2; low + 1 <= zones; low += 2) {  // the joint between zones low and low + 1
      const int E = Required(stack, low, side), C = Required(stack, low + 1, side);
      if (std::abs(E - C) <= 300) continue;
      // Nothing required below the joint: there is nothing to scale the
      // bars from, and none are cut.
      if (E <= 0) continue;
      const int s = StoreyOfZone(low);
      int F = 0, N = 0;
      for (const ColumnBarRun& r : runs) {
        if (r.side != side) continue;
        if (StoreyOfZone(r.firstZone) <= s && StoreyOfZone(r.lastZone) > s) F += r.count;
        if (r.lastZone == low) N += r.count;
      }
      // F bars pass the joint and N end at it. With E 1000, C 500, F 6 and N 2, the upper zone
      // needs 500 * 8 / 1000 = 4 bars through, so X is 2. If C is greater than E, X is not
      // positive and nothing is cut.
      long long X = F - static_cast<long long>(C) * (F + N) / E;
      while (X > 0) {
        size_t i = 0;
        for (; i < runs.size(); ++i)
          if (runs[i].side == side && runs[i].count > 0 && runs[i].firstZone <= low && runs[i].lastZone >= low + 1) break;
        if (i == runs.size()) break;
        const ColumnBarRun r = runs[i];
        ColumnBarRun below = r;
        below.count = RunI16(static_cast<int>(std::min<long long>(X, r.count)));
        below.lastZone = RunI16(low);
        runs.push_back(below);
        // Only part of the run is parted: for X 2 and 5 bars over zones 1 to 4 with low 2, 3 bars
        // stay whole and 2 become a piece over 1 to 2 and one over 3 to 4. Otherwise the run
        // itself becomes the upper piece.
        if (X < r.count) {
          ColumnBarRun above = r;
          above.count = RunI16(static_cast<int>(X));
          above.firstZone = RunI16(low + 1);
          runs.push_back(above);
          runs[i].count = RunI16(r.count - static_cast<int>(X));
          X = 0;
        } else {
          runs[i].firstZone = RunI16(low + 1);
          X -= r.count;
        }
      }
    }
  }
  DropEmptyColumnRuns(runs);
}

// With split off, this only refreshes the lengths of runs over several zones; with it on, runs
// higher than the maximum are also cut at storey ends.
void SplitLongColumnRuns(ColumnRunList& runs, const ColumnRunStack& stack, bool split) {
  const int L = stack.maxLength;
  for (size_t i = 0; i < runs.size(); ++i) {
    ColumnBarRun& r = runs[i];
    if (r.count < 1 || r.lastZone <= r.firstZone) continue;
    // The run's field keeps 327 m (storeys of up to 800 m pass it): the
    // split is decided on the height itself.
    const int height = ZonesHeight(stack, r.firstZone, r.lastZone);
    r.length = RunI16(height);
    if (!split || L <= 0 || height <= L) continue;
    if (r.lastZone - r.firstZone + 1 > 2) {
      // P is the number of pieces and T their equal share: four storeys of 700 with L 1200 give
      // height 2800, P 3 and T 933.
      const int P = height / L + 1, T = height / P;
      int sum = 0, stop = -1;
      for (int z = r.firstZone; z <= r.lastZone; ++z) {
        sum += ZonesHeight(stack, z, z);
        if (z % 2 == 0 && sum >= T) {
          stop = z;
          break;
        }
      }
      if (stop < 0) continue;
      int cut = stop;
      // In that example zone 4 is the first storey end to reach 933, but its sum of 1400 exceeds
      // L, so the cut goes back one storey to zone 2.
      if (StoreyOfZone(stop) != StoreyOfZone(r.firstZone) && sum > L) cut = stop - 2;
      if (cut >= r.firstZone && cut < r.lastZone) {
        ColumnBarRun upper = r;
        upper.firstZone = RunI16(cut + 1);
        r.lastZone = RunI16(cut);
        r.length = RunI16(ZonesHeight(stack, r.firstZone, r.lastZone));
        upper.length = RunI16(ZonesHeight(stack, upper.firstZone, upper.lastZone));
        // The append can invalidate r, so both lengths are set before it. The loop reaches the
        // upper piece later and cuts it again if needed.
        runs.push_back(upper);
      }
    } else if (height > 2 * L) {
      ColumnBarRun second = r;
      second.firstZone = r.lastZone;
      r.lastZone = r.firstZone;
      runs.push_back(second);
    }
  }
}

// Joins whole runs only, so the counts must be equal and the joined height must stay within
// maxLength. Continues is asked as for corner bars, so sides 2 and 3 have to run on as well. The
// upper run is left with count 0, which keeps it out of further joins until the drop at the end.
void JoinColumnRunsWithinLength(ColumnRunList& runs, const ColumnRunStack& stack) {
  for (ColumnBarRun& r : runs)
    if (r.corner) r.length = RunI16(ZonesHeight(stack, r.firstZone, r.lastZone));
  for (size_t i = 0; i < runs.size(); ++i)
    for (size_t j = 0; j < runs.size(); ++j) {
      ColumnBarRun &a = runs[i], &b = runs[j];
      if (i == j || a.count < 1 || b.count < 1 || a.side >= 4 || a.side != b.side || a.corner != b.corner ||
          a.diameter != b.diameter || a.count != b.count || b.firstZone != a.lastZone + 1 ||
          !Continues(stack, a.lastZone, a.side, true))
        continue;
      const int length = ZonesHeight(stack, a.firstZone, b.lastZone);
      if (length > stack.maxLength) continue;
      a.lastZone = b.lastZone;
      a.length = RunI16(length);
      b.count = 0;
    }
  DropEmptyColumnRuns(runs);
}

void TidyColumnBars(ColumnReinfRecord& record, bool full) {
  const ColumnBarRun* stored = ColumnRuns(record);
  if (!stored) return;
  ColumnRunList runs(stored, stored + record.runCount);
  DropEmptyColumnRuns(runs);
  ColumnRunStack stack;
  int line = -1;
  // The facts describe the current column, so they are used only if its record is the very one
  // passed in. Otherwise the runs just lose their empty entries.
  const bool built = Design().CurrentColumnStackZones(stack.zones, line) && line >= 0 &&
                     line < ColumnReinfTable.Count() && &ColumnReinfTable[line] == &record;
  stack.maxLength = ProjectParameters.columnBarMaxLength;
  if (built) {
    const int zones = static_cast<int>(stack.zones.size());
    if (full) {
      SortColumnRunsByFace(runs, false);
      MergeEqualColumnRuns(runs, false);
      MarkCornerRuns(runs, zones);
      SortColumnRunsByFace(runs, false);
      // The two slots of a side yield separate one-bar runs; where zone, diameter and length
      // agree, this merge makes them one run of 2 bars.
      MergeEqualColumnRuns(runs, false);
      SortColumnRunsBySpan(runs);
      JoinContiguousColumnRuns(runs, stack);
      DropEmptyColumnRuns(runs);
      SortColumnRunsBySpan(runs);
      MergeEqualColumnRuns(runs, false);
      CutColumnRunsAtJoints(runs, stack);
      SortColumnRunsBySpan(runs);
      SplitLongColumnRuns(runs, stack, true);
      SortColumnRunsByFace(runs, false);
      MergeEqualColumnRuns(runs, false);
      MarkCornerRuns(runs, zones);
      SortColumnRunsBySpan(runs);
      JoinColumnRunsWithinLength(runs, stack);
    }
    SplitLongColumnRuns(runs, stack, false);
    // Comes after the lengths are refreshed, because the merge compares them.
    MergeEqualColumnRuns(runs, false);
    SortColumnRunsByFace(runs, false);
  }
  Store(record, runs);
}
