/*
 * Brings the plan data into a state from which frames and members can be built: it measures the
 * plan, bounds levels and references, deletes or reports faulty lines and spans, and links spans
 * to column lines. The functions work on the shared tables and build on one another. CheckSpans
 * reads the beam counts of CountSpanBeams, CheckDeltaLevels raises the top levels set by
 * ComputeColumnLineLevelRanges, and CheckColumnFoundations needs the lists of
 * LinkSpansToColumnLines. Messages are gathered in r, and Failed decides whether they stop the
 * check.
 */
#include "analysis/check/plan_checks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "analysis/check/check_messages.h"
#include "analysis/check/check_tables.h"
#include "model/beam_outline.h"
#include "model/hub/flux.h"
#include "model/messages.h"
#include "model/records/footing_type.h"
#include "model/records/project.h"

using namespace check;

void ComputePlanExtentsAndElevations() {
  DimensionsRecord& d = Dimensions;
  const int lines = Lines();
  int16_t nlf = 0;
  if (lines == 0) {
    // No column line: nothing to measure (the extents would otherwise come
    // from the sentinels of the running minimum and maximum).
    d.planOrigin[0] = d.planOrigin[1] = 0;
    d.planExtents[0] = d.planExtents[1] = 0;
  } else {
    // Held in 64 bits so that the sum and the difference of two extreme coordinates cannot
    // overflow. Lines from -1000 to 5000 give an origin of 2000, the middle, and an extent of
    // 6000.
    int64_t lo[2] = {INT32_MAX, INT32_MAX}, hi[2] = {INT32_MIN + 1, INT32_MIN + 1};
    for (int m = 0; m < lines; ++m) {
      const ColumnLineRecord& line = Line(m);
      lo[0] = std::min<int64_t>(lo[0], line.xf);
      hi[0] = std::max<int64_t>(hi[0], line.xf);
      lo[1] = std::min<int64_t>(lo[1], line.yf);
      hi[1] = std::max<int64_t>(hi[1], line.yf);
      nlf = std::max(nlf, line.lf);
    }
    for (int a = 0; a < 2; ++a) {
      d.planOrigin[a] = static_cast<int32_t>((lo[a] + hi[a]) / 2);
      d.planExtents[a] = static_cast<int32_t>(std::min<int64_t>(hi[a] - lo[a], INT32_MAX));
    }
  }
  d.nlf = nlf;
  d.planOriginCm[0] = d.planOrigin[0] * 0.1;
  d.planOriginCm[1] = d.planOrigin[1] * 0.1;

  const int levels = Levels();
  // Level 0 lies at 0 and its own hp is not used: heights of 3000 and 3200 on levels 1 and 2 give
  // 0, 3000 and 6200. The sum runs in 64 bits and is bounded when stored, so the bound does not
  // disturb the levels after it.
  int64_t quota = 0;
  for (int l = 0; l < levels; ++l) {
    if (l > 0) quota += Level(l).hp;
    Level(l).quota = static_cast<int32_t>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(quota, INT32_MAX)));
  }
  ProjectParameters.totalHeight = levels > 0 ? Level(levels - 1).quota : 0;
}

void CheckFootingTypes() {
  const int types = std::max(0, std::min<int>(Dimensions.ntpln, FootingTypeTable.Capacity()));
  for (int k = 0; k < types; ++k)
    if (!FootingTypeTable[k].computed) ComputeFootingTypeProperties(FootingTypeTable[k]);
}

bool CheckSectionTypes() {
  int r = 0;
  for (int k = 0; k < BeamSections(); ++k) {
    SectionTypeRecord& t = BeamSectionTable[k];
    // A shape number above the highest one for beams is lowered to it before
    // ComputeSectionProperties receives the record.
    t.forma = std::min<int16_t>(t.forma, SectionTInverted);
    if (!t.computed && !ComputeSectionProperties(t))
      r |= Report(10101, MessageObjectBeamSection, k + 1, -1, {k + 1});
  }
  for (int k = 0; k < ColumnSections(); ++k) {
    SectionTypeRecord& t = ColumnSectionTable[k];
    t.forma = std::min<int16_t>(t.forma, SectionCircular);
    if (!t.computed && !ComputeSectionProperties(t))
      r |= Report(10102, MessageObjectColumnSection, k + 1, -1, {k + 1});
  }
  const int levels = Levels();
  for (int l = 0; l < levels; ++l)
    for (int s = 0; s < Spans(); ++s) {
      const SectionTypeRecord* t = BeamSectionOf(Beam(l, s));
      if (t && !t->inDesign) r |= Report(10199, MessageObjectBeam, s + 1, l, {s + 1, l});
    }
  for (int l = 0; l < levels; ++l)
    for (int m = 0; m < Lines(); ++m) {
      const SectionTypeRecord* t = ColumnSectionOf(Column(l, m));
      if (t && !t->inDesign) r |= Report(10200, MessageObjectColumn, m + 1, l, {m + 1, l});
    }
  return !Failed(r);
}

namespace {

// PropagateColumnLineToLevels, keeping a line that the user aligned with its
// frame aligned: without a frame link yet (the frames are built later in the
// check, or none of its class crosses it) its columns are placed by its
// angle, but the choice itself is not lost.
void PlaceColumnsOfLine(int m) {
  const int16_t ot = Line(m).ot;
  PropagateColumnLineToLevels(m + 1);
  if (ot < 2 && Line(m).telaio == kColumnLineNoFrame) Line(m).ot = ot;
}

}  // namespace

// Deletes a column line that lies on another one, or reports the pair when the deletion is
// refused, and then places the columns of the lines that remain.
bool CheckCoincidentColumnLines() {
  int r = 0;
  for (int m = 0; m < Lines();) {
    const int other = FindCoincidentColumnLine(m + 1);
    if (other != 0) {
      // A deleted line leaves its index to the next one, examined again.
      if (DeleteColumnLine(m + 1, nullptr)) continue;
      r |= Report(10178, MessageObjectColumnLine, m + 1, -1, {m + 1, other});
    }
    ++m;
  }
  for (int m = 0; m < Lines(); ++m) {
    // The frame link is cleared before the columns are placed, because PlaceColumnsOfLine gives a
    // line its ot back only while it has no link.
    Line(m).telaio = kColumnLineNoFrame;
    Line(m).splitSpan = 0;
    PlaceColumnsOfLine(m);
  }
  return !Failed(r);
}

// Finds the highest column of each line and the lowest level without one. With the foundation at
// 0, five levels and columns on 1, 2 and 4, topLevel is 4 and lowestMissingLevel 3. A line without
// gaps keeps the top level, 4, just as if only that column were missing.
bool ComputeColumnLineLevelRanges() {
  const int levels = Levels();
  for (int m = 0; m < Lines(); ++m) {
    ColumnLineRecord& line = Line(m);
    line.topLevel = line.lf;
    line.lowestMissingLevel = static_cast<int16_t>(levels - 1);
    for (int j = std::max(0, line.lf + 1); j < levels; ++j) {
      if (Column(j, m).sezione != 0)
        line.topLevel = static_cast<int16_t>(j);
      else
        line.lowestMissingLevel = static_cast<int16_t>(std::min<int>(line.lowestMissingLevel, j));
    }
  }
  return true;
}

bool ClampFoundationLevels() {
  const int levels = Levels();
  Dimensions.nla = static_cast<int16_t>(Dimensions.nl - 1);
  // A model with no levels gives 0 here and not -1, so the bounds below stay in order.
  const int16_t top = static_cast<int16_t>(std::max(Dimensions.nl - 1, 0));
  // A foundation level below the foundation (a damaged file) is the foundation.
  for (int m = 0; m < Lines(); ++m) Line(m).lf = std::max<int16_t>(0, std::min(Line(m).lf, top));
  // What follows reads the levels as held: the highest foundation level, and
  // no column at or below its line's foundation level (a line whose level
  // was beyond the levels keeps the column it had at the top, which the
  // members would otherwise take for a support until the check removed it,
  // and the analysis of the saved file would find other members).
  int16_t nlf = 0;
  for (int m = 0; m < Lines(); ++m) {
    nlf = std::max(nlf, Line(m).lf);
    for (int l = 0; l <= Line(m).lf && l < levels; ++l) Column(l, m).sezione = 0;
  }
  Dimensions.nlf = nlf;
  // Spans and zones derive their foundation level from their column lines, so the lines must be
  // bounded first. A zone takes the highest level among its vertices: 0, 0, 1, 0 gives 1.
  for (int s = 0; s < Spans(); ++s) UpdateSpanFoundationLevel(s + 1);
  for (int z = 0; z < Zones(); ++z) {
    SlabZoneRecord& zone = Zone(z);
    int16_t lf = 0;
    for (int k = 0; k < VertexCount(zone); ++k)
      if (LineNumberIn(zone.v[k])) lf = std::max(lf, Line(zone.v[k] - 1).lf);
    zone.lf = lf;
  }
  // This compares with the span levels just updated, so it has to come after them.
  for (int l = 0; l < levels; ++l)
    for (int s = 0; s < Spans(); ++s) Beam(l, s).foundationBeam = l == Span(s).lf ? 1 : 0;
  return true;
}

// Clears the halves and panel count of each span, counts its beams from the foundation level up,
// and removes the pan mark where it cannot stay.
bool CountSpanBeams() {
  int r = 0;
  const int levels = Levels();
  for (int s = 0; s < Spans(); ++s) {
    SpanDefinition& span = Span(s);
    span.half1 = span.half2 = 0;
    span.beamCount = 0;
    span.panelLevelCount = 0;
    const int lf = std::max<int>(span.lf, 0);
    for (int l = lf; l < levels; ++l)
      if (Beam(l, s).sezione != 0) ++span.beamCount;
    // Marks at or below the foundation level go silently. Done before the loop below, this keeps a
    // foundation beam with a dp from being reported for its pan.
    for (int l = 0; l <= lf && l < levels; ++l) Beam(l, s).pan = 0;
    for (int l = lf; l < levels; ++l) {
      SpanRecord& beam = Beam(l, s);
      // A beam cannot have both a dp and a pan. The dp stays, the pan is dropped and message 10175
      // tells of it.
      if (beam.sezione != 0 && beam.dp != 0 && beam.pan != 0) {
        beam.pan = 0;
        r |= Report(10175, MessageObjectBeam, s + 1, l, {s + 1, l});
      }
    }
  }
  return !Failed(r);
}

namespace {

// Whether two spans overlap along one line: they leave a shared line in the
// same direction (within about 10 degrees).
bool SpansOverlap(const SpanDefinition& s, const SpanDefinition& t) {
  const double d = s.dirCos[0] * t.dirCos[0] + s.dirCos[1] * t.dirCos[1];
  if (s.i == t.j || s.j == t.i) return -d > 0.985;
  if (s.i == t.i || s.j == t.j) return d > 0.985;
  return false;
}

}  // namespace

// Runs four passes over the spans, for length, validity, duplicates and overlaps, and then clears
// the records of absent beams. The counts from CountSpanBeams must be up to date, because the
// overlap pass leaves out spans without beams.
bool CheckSpans() {
  int r = 0;
  // Each pass deletes an offending span that nothing uses (with the
  // confirmations off a span in use is refused) and examines the same index
  // again, which now holds the next span.
  for (int s = 0; s < Spans();) {
    if (ComputeSpanGeometry(s + 1) == 0) {
      if (DeleteSpan(s + 1, nullptr)) continue;
      r |= Report(10105, MessageObjectBeam, s + 1, -1, {s + 1, Span(s).luce});
    }
    ++s;
  }
  for (int s = 0; s < Spans();) {
    if (!IsSpanDefinitionValid(Span(s))) {
      if (DeleteSpan(s + 1, nullptr)) continue;
      r |= Report(10103, MessageObjectSpan, s + 1, -1, {s + 1, Span(s).i, Span(s).j});
    }
    ++s;
  }
  for (int s = 0; s < Spans();) {
    const int other = FindDuplicateSpan(s + 1);
    if (other != 0) {
      if (DeleteSpan(s + 1, nullptr)) continue;
      r |= Report(10104, MessageObjectSpan, s + 1, -1, {s + 1, other});
    }
    ++s;
  }
  for (int s = 0; s < Spans();) {
    bool deleted = false;
    if (Span(s).beamCount > 0) {
      // Looking only at earlier spans meets each pair once and makes the later span the one to go.
      // If its deletion is refused, the search goes on and may report further overlaps.
      for (int t = 0; t < s; ++t) {
        if (Span(t).beamCount <= 0 || !SpansOverlap(Span(s), Span(t))) continue;
        if (DeleteSpan(s + 1, nullptr)) {
          deleted = true;
          break;
        }
        r |= Report(10179, MessageObjectSpan, s + 1, -1, {s + 1, t + 1});
      }
    }
    if (!deleted) ++s;
  }
  const int levels = Levels();
  for (int l = 0; l < levels; ++l)
    for (int s = 0; s < Spans(); ++s) {
      SpanRecord& beam = Beam(l, s);
      if (beam.sezione != 0) continue;
      // Done after the deletions, when the spans have their final indices. Zeroing also clears a
      // dp or pan left behind by a removed beam.
      ZeroRecord(beam);
      beam.idv = 3;
    }
  return !Failed(r);
}

// Clears the level steps that lead outside the building, then raises the top level of each line to
// the highest beam end or slab vertex reaching it. In a building of 4 levels, a dp of 1 on level 3
// points to level 4 and becomes 0.
bool CheckDeltaLevels() {
  const int levels = Levels();
  for (int l = 0; l < levels; ++l) {
    for (int s = 0; s < Spans(); ++s) {
      SpanRecord& beam = Beam(l, s);
      if (l + beam.dp < 0 || l + beam.dp >= levels) beam.dp = 0;
    }
    for (int z = 0; z < Zones(); ++z) {
      SlabFieldRecord& field = Field(l, z);
      for (int k = 0; k < kMaxSlabZoneVertices; ++k)
        if (l + field.dp[k] < 0 || l + field.dp[k] >= levels) field.dp[k] = 0;
    }
  }
  // A top level is raised and not lowered, so the column tops found before are kept. As the steps
  // were bounded above, the result stays below the number of levels.
  auto raise = [](int number, int level) {
    if (LineNumberIn(number)) {
      ColumnLineRecord& line = Line(number - 1);
      line.topLevel = static_cast<int16_t>(std::max<int>(line.topLevel, level));
    }
  };
  for (int l = 0; l < levels; ++l)
    for (int s = 0; s < Spans(); ++s) {
      const SpanRecord& beam = Beam(l, s);
      if (beam.sezione == 0) continue;
      raise(Span(s).i, l);
      raise(Span(s).j, l + beam.dp);
    }
  for (int l = 0; l < levels; ++l)
    for (int z = 0; z < Zones(); ++z) {
      if (!HasSlab(l, z)) continue;
      const SlabZoneRecord& zone = Zone(z);
      const SlabFieldRecord& field = Field(l, z);
      for (int k = 0; k < VertexCount(zone); ++k) raise(zone.v[k], l + field.dp[k]);
    }
  return true;
}

// Compares beam depths, footings and lowered column tops with the room they have, and sets the
// foundation depth of each line on the way. The top levels must be final, beams and slabs
// included.
bool CheckMemberHeights() {
  int r = 0;
  const int levels = Levels();
  for (int s = 0; s < Spans(); ++s) {
    const int lf = std::max<int>(Span(s).lf, 0);
    for (int j = lf + 1; j < levels; ++j) {
      const SpanRecord& beam = Beam(j, s);
      // A beam deeper than its storey is reported only if there is also a beam on the level below.
      const int32_t a = BeamDepth(beam);
      // The beam's presence decides, not the member mark of an earlier
      // generation, so that a check gives the same messages every time.
      if (beam.sezione != 0 && Level(j).hp < a && Beam(j - 1, s).sezione != 0)
        r |= Report(10112, MessageObjectBeam, s + 1, j, {s + 1, j});
      // Only a span founded on level 0 gets here with j = 1. Foundation and first floor beams of
      // 1500 and 1600 do not fit into a storey of 3000. The sum is made in 64 bits so that it
      // cannot overflow.
      if (j == 1 && Beam(0, s).sezione != 0 && int64_t(BeamDepth(Beam(0, s))) + a > Level(1).hp)
        r |= Report(10111, MessageObjectBeam, s + 1, 1, {s + 1});
    }
  }
  int16_t npl = 0;
  const int footings = std::max(0, std::min<int>(Dimensions.ntpln, FootingTypeTable.Capacity()));
  for (int m = 0; m < Lines(); ++m) {
    ColumnLineRecord& line = Line(m);
    line.foundationDepth = 0;
    if (line.plinto <= 0) continue;
    // Counted before the type number is tested, so npl holds the lines that ask for a footing,
    // whether or not the type exists.
    ++npl;
    if (line.plinto > footings) continue;
    const FootingTypeRecord& footing = FootingTypeTable[line.plinto - 1];
    line.foundationDepth = footing.ht;
    const int above = line.lf + 1;
    if (above < levels && HasColumn(above, m)) {
      const SectionTypeRecord* t = ColumnSectionOf(Column(above, m));
      if (t && (footing.b2 < t->h || footing.b1 < t->b))
        r |= Report(10124, MessageObjectFooting, m + 1, -1, {m + 1});
    }
  }
  Dimensions.npl = npl;
  for (int m = 0; m < Lines(); ++m) {
    const ColumnLineRecord& line = Line(m);
    if (line.topLevel > line.lf && HasColumn(line.topLevel, m) && line.rc >= StoreyHeight(line.topLevel))
      r |= Report(10113, MessageObjectColumn, m + 1, line.topLevel, {m + 1, line.topLevel});
  }
  for (int s = 0; s < Spans(); ++s) {
    const int lf = Span(s).lf;
    if (!HasBeam(lf, s)) continue;
    const int32_t h = BeamDepth(Beam(lf, s));
    for (const int number : {Span(s).i, Span(s).j}) {
      if (!LineNumberIn(number)) continue;
      const int32_t depth = Line(number - 1).foundationDepth;
      // The deepest element counts: a footing of 500 and a foundation beam of 700 give 700. The
      // footing depth must already be in place, since the loop over the lines resets the field.
      Line(number - 1).foundationDepth = std::max(depth, h);
    }
  }
  return !Failed(r);
}

// Builds the list of spans meeting at each column line, holding 1-based numbers of user spans, and
// fills the free places with 0 before sorting it.
void LinkSpansToColumnLines() {
  for (int m = 0; m < Lines(); ++m) Line(m).nSpans = 0;
  for (int s = 0; s < UserSpans(); ++s) {
    const SpanDefinition& span = Span(s);
    if (!LineNumberIn(span.i) || !LineNumberIn(span.j) || span.i == span.j) continue;
    ColumnLineRecord& a = Line(span.i - 1);
    ColumnLineRecord& b = Line(span.j - 1);
    // If either line has its list full, the span is linked to neither, so a span listed at one end
    // is listed at the other as well.
    if (a.nSpans > kMaxColumnLineSpans - 1 || b.nSpans > kMaxColumnLineSpans - 1) continue;
    a.spans[a.nSpans++] = static_cast<int16_t>(s + 1);
    b.spans[b.nSpans++] = static_cast<int16_t>(s + 1);
  }
  for (int m = 0; m < Lines(); ++m) {
    ColumnLineRecord& line = Line(m);
    for (int k = line.nSpans; k < kMaxColumnLineSpans; ++k) line.spans[k] = 0;
    SortColumnLineSpans(m + 1);
  }
}

void ComputeBeamOutlines() {
  const int32_t current = Flux.level;
  const int levels = Levels();
  for (int l = 0; l < levels; ++l) {
    // ComputeBeamOutline receives just the span, so the level is passed through Flux, whose own
    // value is put back at the end.
    Flux.level = l;
    for (int s = 0; s < UserSpans(); ++s) ComputeBeamOutline(s);
    // A second loop, so that the outlines of the whole level exist before the first one is
    // refined.
    for (int s = 0; s < UserSpans(); ++s) RefineBeamOutline(s);
  }
  Flux.level = current;
}

void ClearPanelStiffnessTerms() {
  const int levels = Levels();
  for (int l = 0; l < levels; ++l)
    for (int m = 0; m < Lines(); ++m) Column(l, m).panelStiffness[0] = Column(l, m).panelStiffness[1] = 0.0f;
}

// A column standing on the foundation level needs a footing or at least one foundation beam at its
// line; otherwise 10192 is reported. Lines without a column on the first level above the
// foundation are passed over.
bool CheckColumnFoundations() {
  int r = 0;
  for (int m = 0; m < Lines(); ++m) {
    const ColumnLineRecord& line = Line(m);
    if (!HasColumn(line.lf + 1, m)) continue;
    int beams = 0;
    for (int k = 0; k < std::min<int>(line.nSpans, kMaxColumnLineSpans); ++k) {
      const int number = line.spans[k];
      if (number >= 1 && number <= Spans() && HasBeam(line.lf, number - 1)) ++beams;
    }
    if (beams == 0 && line.plinto == 0) r |= Report(10192, MessageObjectColumn, m + 1, line.lf, {m + 1});
  }
  return !Failed(r);
}

void ResetLoadConditionReferences() {
  const int conditions = Dimensions.nlod;
  // With 5 conditions, the references 3, 4 and 5 stay. A 2 or a 6 becomes 3 in idv and 1 in idt.
  auto invalid = [conditions](int16_t id) { return id < 3 || id > conditions; };
  const int levels = Levels();
  for (int l = 0; l < levels; ++l) {
    for (int s = 0; s < Spans(); ++s) {
      SpanRecord& beam = Beam(l, s);
      if (invalid(beam.idv)) beam.idv = 3;
      if (invalid(beam.idt)) beam.idt = 1;
    }
    for (int m = 0; m < Lines(); ++m) {
      ColumnRecord& column = Column(l, m);
      if (invalid(column.idv)) column.idv = 3;
      if (invalid(column.idt)) column.idt = 1;
    }
    for (int z = 0; z < Zones(); ++z) {
      SlabFieldRecord& field = Field(l, z);
      if (invalid(field.idv)) field.idv = 3;
    }
  }
}

bool PropagateAllColumnLines() {
  // Once the frames exist, a line with a frame link keeps the placing that
  // PropagateColumnLineToLevels gives it, and its ot is not put back.
  for (int m = 0; m < Lines(); ++m) PlaceColumnsOfLine(m);
  return true;
}
