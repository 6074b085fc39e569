/*
 * Works out how much of beams and columns is rigid where members meet, and sizes, grows and
 * empties the tables that hold analysis results. ComputeRigidEnds makes three passes over the
 * shared rigid end arrays: it seeds columns with their full length, lets the beams raise the
 * column ends while writing their own records, then shortens the columns. The arrays must exist
 * first, so the constructor allocates before it computes. The load slot tables follow a separate
 * path: AllocateResults sizes them for the static cases, and ExtendSeismicResults later grows them
 * with the vector length stored there.
 */
#include "analysis/model/modello.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "analysis/frame/member_fields.h"
#include "analysis/frame/telaio3d.h"
#include "model/fields.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/records/level.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "platform/ui.h"

cModello* Modello = nullptr;

namespace {

// The column element whose head is at `level` on line `line`: the column
// record below that level whose storeys reach it; -1 when none.
int FindColumnEndingAt(int line, int level) {
  // The nearest record downward that holds a column decides alone. At level 3, with record 3 empty
  // and a two-storey column at record 2, 2 - 1 + 2 = 3 and its element is returned; with three
  // storeys the column passes through the level and the answer is -1.
  for (int m = level; m >= 1; --m) {
    const ColumnRecord& c = LevelColumnTable.At(m, line);
    const int s = ColumnStoreySpan(c);
    if (s > 0) return m - 1 + s == level ? ColumnElementIndex(c) : -1;
  }
  return -1;
}

// The column element whose foot is at `level` on line `line`; -1 when none.
int FindColumnStartingAt(int line, int level) {
  if (level + 1 >= Dimensions.nl) return -1;
  const ColumnRecord& c = LevelColumnTable.At(level + 1, line);
  return ColumnStoreySpan(c) > 0 ? ColumnElementIndex(c) : -1;
}

// The column record of element `index` at or below `level` on `line`.
const ColumnRecord* ColumnOfElement(int line, int index) {
  for (int m = 1; m < Dimensions.nl; ++m) {
    const ColumnRecord& c = LevelColumnTable.At(m, line);
    if (ColumnStoreySpan(c) > 0 && ColumnElementIndex(c) == index) return &c;
  }
  return nullptr;
}

bool ValidColumnElement(int index) {
  return index >= 0 && index < static_cast<int>(ColumnRigidEnds[0].size());
}

// One side of a beam run: its column line, level and drop, and the extent of
// its columns along the beam.
struct RunSide {
  int line = 0;
  int level = 0;
  int drop = 0;
  int above = -1, below = -1;  // column elements
  double extentAbove = -1.0, extentBelow = -1.0;
};

// Handles one level of one frame. Besides the beam's own record it raises the ends of the columns
// at both sides, so it must run for all frames before FinishColumnRigidEnds reads those ends.
void ComputeBeamRigidEnds(int frame, int level) {
  const DimensionsRecord& d = Dimensions;
  for (int k = 0; k < FrameTable[frame].nSpans; ++k) {
    FrameBeamRun run;
    if (!GetFrameBeamRun(frame, k, level, run)) continue;
    const int span = run.span, index = run.element;
    if (index >= static_cast<int>(BeamRigidEnds.size())) continue;
    const SpanRecord& rec = LevelSpanTable.At(level, span);
    const SectionTypeRecord* section =
        rec.sezione >= 1 && rec.sezione <= d.nzt ? &BeamSectionTable[rec.sezione - 1] : nullptr;
    const double depth = section ? section->h : 0.0;
    const double slope = rec.slopeCos != 0.0 ? rec.slopeCos : 1.0;
    // Depth measured vertically through a sloping beam: 50 deep with a slope cosine of 0.8 gives
    // 62.5. A zero cosine was replaced by 1 to avoid dividing by zero.
    const double D = depth / slope;
    const double ec = rec.axisCos[0], es = rec.axisCos[1];

    RunSide side[2];
    side[0].line = run.startLine;
    side[0].level = level;
    side[0].drop = run.nearDrop;
    side[1].line = run.endLine;
    side[1].level = std::min<int>(std::max(run.farLevel, 0), d.nl - 1);
    side[1].drop = run.farDrop;
    const int plane = (FrameTable[frame].dir + ColumnLineTable[side[0].line].ot) & 1;
    for (RunSide& sd : side) {
      const ColumnLineRecord& cl = ColumnLineTable[sd.line];
      // Turns the beam direction into the column line's own axes. The extent blends the section
      // sides by the squared components: a column with h 60 and b 30 gives 60 when the beam runs
      // along the first axis and 45, before truncation, when it runs at 45 degrees.
      const double c = ec * cl.dirCos[0] + es * cl.dirCos[1];
      const double s = -ec * cl.dirCos[1] + es * cl.dirCos[0];
      auto extent = [&](int element) {
        const ColumnRecord* col = ColumnOfElement(sd.line, element);
        if (!col || col->sezione < 1 || col->sezione > d.nzp) return -1.0;
        const SectionTypeRecord& cs = ColumnSectionTable[col->sezione - 1];
        return std::trunc(c * c * cs.h + s * s * cs.b);
      };
      sd.above = FindColumnStartingAt(sd.line, sd.level);
      if (sd.above >= 0) sd.extentAbove = extent(sd.above);
      const bool base = sd.level == cl.lf;
      if (base) {
        if (cl.plinto >= 1 && cl.plinto <= d.ntpln && depth > 0.0) {
          const FootingTypeRecord& ft = FootingTypeTable[cl.plinto - 1];
          // A footing shallower than the beam counts for less, by the cube of the height ratio: ht
          // 40 under a beam 80 deep gives 0.125, so a footing side of 200 yields an extent of 25.
          // From equal height upward the full side counts.
          const double ratio = std::min(ft.ht / depth, 1.0);
          sd.extentBelow = ratio * ratio * ratio * (c * c * ft.b1 + s * s * ft.b2);
        }
      } else {
        sd.below = FindColumnEndingAt(sd.line, sd.level);
        if (sd.below >= 0) sd.extentBelow = extent(sd.below);
      }
      // The beam's depth is a rigid part of the columns it meets.
      const int p = plane & 1;
      // A positive drop lifts the beam above the level. With D 50 and drop 10, the column above
      // loses 10 at its foot and the column below loses 40 at its head; at the base level the
      // column above takes 60. The maximum keeps the largest demand among the beams that meet
      // here, and a negative need leaves the zero start value.
      if (ValidColumnElement(sd.above)) {
        const double need = base ? sd.drop + D : sd.drop;
        RigidEndRecord& re = ColumnRigidEnds[p][sd.above];
        re.first = std::max<int32_t>(re.first, TruncateToInt(need));
      }
      if (ValidColumnElement(sd.below) && sd.drop < D) {
        RigidEndRecord& re = ColumnRigidEnds[p][sd.below];
        re.second = std::max<int32_t>(re.second, TruncateToInt(std::fabs(sd.drop - D)));
      }
    }
    // The length between the column axes.
    const ColumnLineRecord& a = ColumnLineTable[side[0].line];
    const ColumnLineRecord& b = ColumnLineTable[side[1].line];
    const ColumnRecord& ca = LevelColumnTable.At(side[0].level, side[0].line);
    const ColumnRecord& cb = LevelColumnTable.At(side[1].level, side[1].line);
    const double ax = ca.sezione ? ca.xc : a.xf, ay = ca.sezione ? ca.yc : a.yf;
    const double bx = cb.sezione ? cb.xc : b.xf, by = cb.sezione ? cb.yc : b.yf;
    const double G = (bx - ax) * ec + (by - ay) * es;
    auto elevation = [&](const RunSide& sd, const ColumnLineRecord& cl) {
      return double(LevelTable[sd.level].quota) - (sd.level == cl.topLevel ? cl.rc : 0);
    };
    const double V = elevation(side[1], b) + side[1].drop - elevation(side[0], a) - side[0].drop;
    int32_t length = TruncateToInt(std::sqrt(G * G + V * V));
    // Half of the smaller extent when both are known, otherwise half of the one found: 40 and 60
    // give 20, 60 alone gives 30, none gives 0.
    auto half = [](const RunSide& sd) {
      double e = -1.0;
      if (sd.extentAbove >= 0.0) e = sd.extentAbove;
      if (sd.extentBelow >= 0.0) e = e < 0.0 ? sd.extentBelow : std::min(e, sd.extentBelow);
      return e < 0.0 ? 0.0 : e / 2.0;
    };
    double r1 = half(side[0]), r2 = half(side[1]);
    const bool generated = span >= d.nb - d.dnb;
    const bool panel = rec.pan != 0 || (level + 1 < d.nl && LevelSpanTable.At(level + 1, span).pan != 0);
    RigidEndRecord& out = BeamRigidEnds[index];
    // A negative length marks a generated span with a panel, or a beam with too little left
    // between its ends: G 55 with ends of 25 and 25 falls short of 60 and stores -55 when V is 0.
    // The magnitude is at least 10, so the sign cannot vanish in a zero length.
    if ((generated && panel) || std::fabs(G) < r1 + r2 + 10.0) {
      length = -std::max<int32_t>(length, 10);
    } else {
      // A quarter of the beam depth is given back to the flexible part at each end, stopping at
      // zero: 30 with depth 50 becomes 17.5, stored as 17.
      r1 = std::max(r1 - depth / 4.0, 0.0);
      r2 = std::max(r2 - depth / 4.0, 0.0);
    }
    // For beams this is the length between the column axes; the ends are stored beside it and not
    // subtracted, unlike in the column records.
    out.clear = length;
    out.first = TruncateToInt(r1);
    out.second = TruncateToInt(r2);
  }
}

// Subtracts the ends from clear in place, so it must run once per column after ComputeRigidEnds
// has seeded the lengths; a second run would shorten the columns again.
void FinishColumnRigidEnds(int level, const std::vector<int32_t>& totals) {
  const DimensionsRecord& d = Dimensions;
  for (int line = 0; line < d.nc; ++line) {
    const ColumnRecord& c = LevelColumnTable.At(level, line);
    const int index = ColumnElementIndex(c);
    if (ColumnStoreySpan(c) <= 0 || !ValidColumnElement(index)) continue;
    const ColumnLineRecord& cl = ColumnLineTable[line];
    RigidEndRecord& p1 = ColumnRigidEnds[0][index];
    RigidEndRecord& p2 = ColumnRigidEnds[1][index];
    if (level - 1 == cl.lf && cl.plinto >= 1 && cl.plinto <= d.ntpln) {
      const int32_t ht = FootingTypeTable[cl.plinto - 1].ht;
      p1.first = std::max(p1.first, ht);
      p2.first = std::max(p2.first, ht);
    }
    if (c.sezione >= 1 && c.sezione <= d.nzp) {
      const SectionTypeRecord& s = ColumnSectionTable[c.sezione - 1];
      // Each end gives back a quarter of the section side, h in plane 0 and b in plane 1, stopping
      // at zero: an end of 50 with h 40 becomes 40.
      p1.first = std::max<int32_t>(p1.first - s.h / 4, 0);
      p1.second = std::max<int32_t>(p1.second - s.h / 4, 0);
      p2.first = std::max<int32_t>(p2.first - s.b / 4, 0);
      p2.second = std::max<int32_t>(p2.second - s.b / 4, 0);
    }
    p1.clear = TruncateToInt(double(p1.clear) - p1.first - p1.second);
    p2.clear = TruncateToInt(double(p2.clear) - p2.first - p2.second);
    // If either plane has less than 10 left, both are set to 10, which rules out a zero or
    // negative column length.
    if (p1.clear < 10 || p2.clear < 10) p1.clear = p2.clear = 10;
    if (d.dnc > 0) {
      bool wall = false;
      for (int k = 0; k < cl.nSpans && k < kMaxColumnLineSpans && !wall; ++k) {
        const int span = cl.spans[k] - 1;
        if (span >= 0 && span < d.nb && LevelSpanTable.At(level, span).pan != 0) wall = true;
      }
      if (wall) {
        // Beside a panel the ends found from the beams are replaced by fixed shares of the full
        // length, equal in both planes: 300 gives 240 clear and 30 at each end. The total is
        // passed in because clear has already been reduced.
        const int32_t total = totals[index];
        for (RigidEndRecord* p : {&p1, &p2}) {
          p->clear = TruncateToInt(total * 0.8);
          p->first = p->second = TruncateToInt(total * 0.1);
        }
      }
    }
  }
}

}  // namespace

// A failed allocation does not stop construction: ComputeRigidEnds then returns at once and
// arraysAllocated stays false, which the owner has to check.
cModello::cModello() {
  AllocateModelArrays();
  ComputeRigidEnds();
  Design().ClearDesignedReinforcement();
}

cModello::~cModello() {
  FreeModelArrays();
  FreeResults();
  Nonlinear().FreePushoverResults();
}

bool cModello::AllocateModelArrays() {
  arraysAllocated = AllocateModelResultArrays();
  return arraysAllocated;
}

void cModello::FreeModelArrays() {
  FreeModelResultArrays();
  arraysAllocated = false;
}

void cModello::ComputeRigidEnds() {
  if (!arraysAllocated) return;
  const DimensionsRecord& d = Dimensions;
  // The beam pass only raises column ends, so larger values from an earlier run would survive if
  // they were not cleared here.
  for (auto& plane : ColumnRigidEnds) std::fill(plane.begin(), plane.end(), RigidEndRecord{});
  std::fill(BeamRigidEnds.begin(), BeamRigidEnds.end(), RigidEndRecord{});
  std::vector<int32_t> totals(ColumnRigidEnds[0].size(), 0);
  for (int L = 1; L < d.nl; ++L)
    for (int line = 0; line < d.nc; ++line) {
      const ColumnRecord& c = LevelColumnTable.At(L, line);
      const int s = ColumnStoreySpan(c);
      const int index = ColumnElementIndex(c);
      if (s <= 0 || !ValidColumnElement(index)) continue;
      // Storey heights and the roof lowering come from the file: summed in
      // 64 bits and brought back into range.
      int64_t sum = 0;
      // A column starting at record 2 with two storeys adds the heights of levels 2 and 3.
      for (int m = L; m < L + s && m < d.nl; ++m) sum += LevelTable[m].hp;
      const ColumnLineRecord& cl = ColumnLineTable[line];
      if (L - 1 + s == cl.topLevel) sum -= cl.rc;
      const int32_t length = SaturateToInt(sum);
      ColumnRigidEnds[0][index].clear = ColumnRigidEnds[1][index].clear = length;
      totals[index] = length;
    }
  // Every level has its beams, the foundation level too: the foundation
  // analysis takes its beams' lengths and rigid ends from these records.
  for (int f = 0; f < d.nt; ++f)
    for (int L = d.nl - 1; L >= 0; --L) ComputeBeamRigidEnds(f, L);
  for (int L = d.nl - 1; L >= 1; --L) FinishColumnRigidEnds(L, totals);
}

bool cModello::AllocateResults(int n) {
  const DimensionsRecord& d = Dimensions;
  FreeResults();
  LoadSlotTablesRecord& t = LoadSlotTables;
  n = std::max(0, std::min(n, static_cast<int>(kResultSlots)));
  try {
    t.vectorLength = Telaio3d ? Telaio3d->vectorLength : 0;
    t.displacements.assign(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(t.vectorLength), 0.0));
    const int levels = std::max(d.nl - 1, 0);
    const int lc = d.nlod;
    t.spanSlips.assign(static_cast<size_t>(d.nb), std::vector<int32_t>(static_cast<size_t>(levels) * (lc + 3), 0));
    t.columnLineDisplacements.assign(static_cast<size_t>(d.nc),
                                     std::vector<int32_t>(static_cast<size_t>(levels) * (2 * lc + 6), 0));
    t.columnBaseForces.assign(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(d.nc) * 3, 0.0));
    t.columnLineReactions.assign(static_cast<size_t>(n), std::vector<int32_t>(static_cast<size_t>(d.nc) * 6, 0));
    t.seismicCases.assign(static_cast<size_t>(n), SeismicCaseRecord{});
    t.spanSoilPressures.assign(static_cast<size_t>(d.nb), SpanSoilPressureRecord{});
  } catch (const std::bad_alloc&) {
    FreeResults();
    return false;
  } catch (const std::length_error&) {
    // A negative count in the dimensions turns into a huge size, which the vectors refuse with
    // this exception; it is handled like a lack of memory.
    FreeResults();
    return false;
  }
  Dimensions.nlcSeismicAllocated = static_cast<int16_t>(n);
  return true;
}

void cModello::ExtendSeismicResults() {
  DimensionsRecord& d = Dimensions;
  LoadSlotTablesRecord& t = LoadSlotTables;
  const int records = std::max<int>(d.nmod, 0);
  try {
    t.modalCorrelation.assign(static_cast<size_t>(records), std::vector<double>(static_cast<size_t>(records), 0.0));
    // Every load case has its displacement vector and its column-base forces
    // (the mode slots may lie beyond the member-result slots); the other slot
    // tables stop at those.
    const int cases = std::max<int>(d.nlc, 0);
    // With 20 cases and 16 result slots, displacements and base forces grow to 20 rows while the
    // reactions stop at 16. Growing by resize keeps the rows already filled by the static cases.
    const int total = std::min<int>(cases, kResultSlots);
    if (t.displacements.size() < static_cast<size_t>(cases))
      t.displacements.resize(static_cast<size_t>(cases), std::vector<double>(static_cast<size_t>(t.vectorLength), 0.0));
    if (t.columnBaseForces.size() < static_cast<size_t>(cases))
      t.columnBaseForces.resize(static_cast<size_t>(cases), std::vector<double>(static_cast<size_t>(d.nc) * 3, 0.0));
    if (d.nlcSeismicAllocated < total) {
      t.columnLineReactions.resize(static_cast<size_t>(total), std::vector<int32_t>(static_cast<size_t>(d.nc) * 6, 0));
      d.nlcSeismicAllocated = static_cast<int16_t>(total);
    }
    // The seismic stage makes its records and its slots anew, whatever an
    // earlier run left: a seismic zone set or changed after an analysis
    // asks for more records than that run made (the file keeps nmod of
    // them), and a run that is no longer seismic leaves no displacements of
    // the last seismic one.
    t.seismicCases.assign(static_cast<size_t>(records), SeismicCaseRecord{});
    // Static cases below nlod keep their displacements. The index stays in range because
    // displacements already has at least as many rows as total.
    for (int s = std::max<int>(d.nlod, 0); s < total; ++s)
      std::fill(t.displacements[s].begin(), t.displacements[s].end(), 0.0);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
}

void cModello::FreeResults() {
  LoadSlotTables = LoadSlotTablesRecord();
}

void cModello::ClearSeismicResults() {
  const int n = Dimensions.nlod;
  for (int s = std::max<int>(n, 0); s < kResultSlots; ++s) {
    // With nlod 5, slot 5 is cleared, slot 6 is kept when the UL flag is set and slot 7 when the
    // SV flag is set; each flag protects its own slot only.
    if ((s == n + 1 && ProjectStateFlags.flag[FlagShakedownUL]) || (s == n + 2 && ProjectStateFlags.flag[FlagShakedownSV]))
      continue;
    std::fill(ColumnResults[s].begin(), ColumnResults[s].end(), ColumnResultRecord{});
    std::fill(BeamResults[s].begin(), BeamResults[s].end(), BeamResultRecord{});
    std::fill(FoundationBeamResults[s].begin(), FoundationBeamResults[s].end(), FoundationBeamResult{});
    std::fill(SlabElementResults[s].begin(), SlabElementResults[s].end(), RaftSettlementResult{});
    std::fill(ColumnLineResults[s].begin(), ColumnLineResults[s].end(), FootingPressureResult{});
  }
}

