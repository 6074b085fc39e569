/*
 * Keeps spans and their beams consistent while the model is edited. The span table and each
 * level's beam row share one index, and zone edges, column-line span lists and the half1/half2
 * fields refer to spans by 1-based number, so inserting or deleting a span renumbers those
 * references too. A new span gets its geometry first and then joins the lists of its end lines; a
 * deleted one has its beams cut and leaves the lists before the numbers shift. Cutting, pasting
 * and picking beams work through Flux, which holds the current level and span.
 */
#include "model/records/span.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "model/fields.h"
#include "model/beam_outline.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/records/level.h"
#include "model/messages.h"
#include "model/records/section_type.h"
#include "model/records/slab_zone.h"
#include "platform/numbers.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "platform/numbers.h"

RecordTable<SpanDefinition> SpanDefinitionTable;
LevelRowTable<SpanRecord> LevelSpanTable;

namespace {

// Value initialisation zeroes the reserved bytes as well, so records built here have the same
// content wherever they are stored.
constexpr SpanDefinition MakeSpanDefinition(int16_t i, int16_t j) {
  SpanDefinition r{};
  r.i = i;
  r.j = j;
  return r;
}

constexpr SpanRecord MakeSpanRecord() {
  SpanRecord r{};
  r.idv = 3;
  return r;
}

constexpr SpanRecord MakeBeamTemplate(int16_t section) {
  SpanRecord r{};
  r.sezione = section;
  r.idv = 3;
  r.crs = 33;
  r.vs = 1;
  return r;
}

}  // namespace

const SpanDefinition kDefaultSpans[kDefaultSpanCount] = {MakeSpanDefinition(1, 2), MakeSpanDefinition(3, 4),
                                                         MakeSpanDefinition(1, 3), MakeSpanDefinition(2, 4)};
const SpanDefinition kDefaultSpanTemplate = MakeSpanDefinition(1, 2);
const SpanRecord kDefaultBeams[2] = {MakeBeamTemplate(1), MakeBeamTemplate(2)};
const SpanRecord kDefaultBeamTemplate = MakeBeamTemplate(2);

void ClearSpanDefinition(SpanDefinition& record) { record = SpanDefinition{}; }

void InitSpanDefinition(SpanDefinition& record, int16_t i, int16_t j) { record = MakeSpanDefinition(i, j); }

void InitSpanRecord(SpanRecord& record) { record = MakeSpanRecord(); }

void InitBeamTemplate(SpanRecord& record, int16_t section) { record = MakeBeamTemplate(section); }

const SpanRecord& DefaultBeamRecord(int level) { return kDefaultBeams[level == 0 ? 0 : 1]; }

// ---- operations ----

namespace {


// Capped by both the model's level count and the allocated rows, so a loop over levels stays
// inside the beam table even when Dimensions.nl is larger.
int SpanLevels() { return std::max(0, std::min<int>(Dimensions.nl, LevelSpanTable.Levels())); }

// The smallest of the model count and the two capacities. It follows Dimensions.nb, so its value
// changes as soon as an operation raises or lowers nb.
int SpanCount() {
  return std::max(0, std::min({static_cast<int>(Dimensions.nb), SpanDefinitionTable.Capacity(),
                               LevelSpanTable.RowCapacity()}));
}

int LineCount() { return std::max(0, std::min<int>(Dimensions.nc, ColumnLineTable.Capacity())); }
int ZoneCount() { return std::max(0, std::min<int>(Dimensions.ns, SlabZoneTable.Capacity())); }

bool ValidSpan(int span) { return span >= 1 && span <= SpanCount(); }
bool ValidLine(int line) { return line >= 1 && line <= LineCount(); }

// The stored nSpans is clamped to the room of the list, so a negative or oversized count cannot
// lead a loop outside line.spans.
int ListLength(const ColumnLineRecord& line) {
  return std::max(0, std::min<int>(line.nSpans, kMaxColumnLineSpans));
}

// Numbers outside the row are ignored, so half1 or half2 can be passed directly even when it is 0,
// meaning no half.
void ZeroBeam(int level, int span) {
  if (span >= 1 && span <= LevelSpanTable.RowCapacity() && level >= 0 && level < LevelSpanTable.Levels())
    ZeroRecord(LevelSpanTable.At(level, span - 1));
}

bool SpanBoundsZone(int span) {
  for (int z = 0; z < ZoneCount(); ++z) {
    const SlabZoneRecord& zone = SlabZoneTable[z];
    for (int k = 0; k < VertexCount(zone); ++k)
      if (zone.l[k] == span) return true;
  }
  return false;
}

// Level 0 counts too, so a span with only a foundation beam also needs the confirmation in
// DeleteSpan.
bool SpanHasBeams(int span) {
  for (int l = 0; l < SpanLevels(); ++l)
    if (LevelSpanTable.At(l, span - 1).sezione != 0) return true;
  return false;
}

// A deletion that destroys dependent data: refused silently while the
// confirmations are off, else asked.
bool ConfirmDeletion(int textId) {
  // No question is shown in this state, but the status text still tells the user that nothing was
  // done.
  if (!Flux.confirmEdits) {
    Flux.statusText = " Operazione annullata";
    return false;
  }
  if (textId == 10008) return ShowMessage(10008, 10000, IconQuestion, ButtonsYesNo) == AnswerYes;
  return ShowMessage(10007, 10000, IconQuestion, ButtonsYesNo) == AnswerYes;
}

// An end that is not set (0) or lies outside the column lines is skipped, so CutSpanRecord can
// pass both ends unchecked.
void RecomputeJoints(int line, int level) {
  if (!ValidLine(line)) return;
  Analysis().RecomputeJoints(line, level);
}

// The column of line `line` (1-based) at `level`.
ColumnRecord& ColumnAt(int level, int line) { return LevelColumnTable.At(level, line - 1); }

}  // namespace

bool GrowSpanTables() {
  const int count = Dimensions.nb;
  const int oldSpans = SpanDefinitionTable.Capacity();
  // Either table may be the short one, so both capacities must suffice before the growth is
  // skipped.
  if (count <= oldSpans && count <= LevelSpanTable.RowCapacity()) return true;
  if (oldSpans < count && !SpanDefinitionTable.Reallocate(count)) return false;
  if (LevelSpanTable.RowCapacity() < count && !LevelSpanTable.ReallocateRows(count)) {
    // The span table may already have grown when the beam rows fail; it goes back to its old size
    // so that a failed call leaves both capacities as they were.
    if (SpanDefinitionTable.Capacity() != oldSpans) SpanDefinitionTable.Reallocate(oldSpans);
    return false;
  }
  return true;
}

bool InsertSpan(int position, const SpanDefinition& record) {
  DimensionsRecord& d = Dimensions;
  const int oldCount = d.nb;
  // The last test refuses the insertion when the tables hold fewer spans than nb claims, since the
  // shift below would then run past them.
  if (position < 1 || position > oldCount + 1 || oldCount >= INT16_MAX || oldCount > SpanCount()) {
    Flux.statusText = " Operazione annullata";
    return false;
  }
  // Two zero ends are let through: a span whose ends are not set yet can be stored and given its
  // ends later by SetSpanEnds.
  if (record.i != 0 && record.i == record.j) {
    Flux.statusText = " Operazione annullata [nodi di estremo coincidenti]";
    return false;
  }
  const SpanDefinition inserted = record;  // may be an entry of the table itself
  // The count goes up first because GrowSpanTables sizes the tables from Dimensions.nb; it is
  // taken back when the growth fails.
  ++d.nb;
  if (!GrowSpanTables()) {
    --d.nb;
    Flux.statusText = " Operazione annullata [memoria non allocabile]";
    return false;
  }
  const int count = d.nb;
  const int levels = SpanLevels();
  if (position < count) {
    // Runs from the top down so that no entry is overwritten before it has been copied. With 5
    // spans after the insertion and position 3, index 3 moves to 4, then 2 to 3, which frees index
    // 2 for the new span.
    for (int k = count - 1; k >= position; --k) {
      SpanDefinitionTable[k] = SpanDefinitionTable[k - 1];
      for (int l = 0; l < levels; ++l) LevelSpanTable.At(l, k) = LevelSpanTable.At(l, k - 1);
    }
    for (int z = 0; z < ZoneCount(); ++z) {
      SlabZoneRecord& zone = SlabZoneTable[z];
      // Edges without a span hold 0 and stay 0, because position is at least 1.
      for (int k = 0; k < VertexCount(zone); ++k)
        if (zone.l[k] >= position) ++zone.l[k];
    }
    for (int m = 0; m < LineCount(); ++m) {
      ColumnLineRecord& line = ColumnLineTable[m];
      for (int k = 0; k < ListLength(line); ++k)
        if (line.spans[k] >= position) ++line.spans[k];
    }
    // The generated halves of split spans are spans too.
    for (int s = 0; s < count; ++s) {
      SpanDefinition& span = SpanDefinitionTable[s];
      if (span.half1 >= position) ++span.half1;
      if (span.half2 >= position) ++span.half2;
    }
  }
  Flux.span = position;
  SpanDefinitionTable[position - 1] = inserted;
  // The slot still holds the beams of the span that moved up, or old content past the former
  // count, so it is cleared on every level.
  for (int l = 0; l < levels; ++l) ZeroRecord(LevelSpanTable.At(l, position - 1));

  if (inserted.i != 0 && inserted.j != 0) {
    ComputeSpanGeometry(position);
    if (!AttachSpanToColumnLines(position)) {
      // One of the two lists may have taken the span; DeleteSpan removes it there and also undoes
      // the renumbering. The status text is set afterwards because DeleteSpan writes its own.
      DeleteSpan(position, nullptr);
      Flux.statusText = " Operazione annullata";
      return false;
    }
    Flux.statusText.clear();
  }
  return true;
}

bool DeleteSpan(int position, SpanDefinition* out) {
  DimensionsRecord& d = Dimensions;
  if (d.nb <= 0 || !ValidSpan(position)) {
    Flux.statusText = " Operazione annullata";
    return false;
  }
  // The copy is made before the questions, so `out` is filled even when the user then declines the
  // deletion.
  if (out) *out = SpanDefinitionTable[position - 1];
  // Both questions come before the first change to the model, so a refusal at either leaves the
  // span, its beams and all references untouched.
  if (SpanBoundsZone(position) && !ConfirmDeletion(10008)) return false;
  if (SpanHasBeams(position) && !ConfirmDeletion(10007)) return false;

  Flux.NotifyChange(ChangeSpanDefinitionData, InvalidationStructure);
  {
    // CutSpanRecord works at Flux.level, so the loop moves that level and restores it afterwards;
    // confirmations are off meanwhile because the user has already been asked. Level 0 is not
    // visited here: its beam is simply replaced when the rows are shifted.
    const uint8_t confirm = Flux.confirmEdits;
    const int32_t level = Flux.level;
    Flux.confirmEdits = 0;
    for (int l = SpanLevels() - 1; l >= 1; --l) {
      if (LevelSpanTable.At(l, position - 1).sezione == 0) continue;
      Flux.level = l;
      CutSpanRecord(position, nullptr);
    }
    Flux.confirmEdits = confirm;
    Flux.level = level;
  }
  // Must come before the renumbering, while the lists of the end lines still know the span by its
  // old number.
  DetachSpanFromColumnLines(position);

  // Taken while nb still includes the deleted span, so the shift below reaches the last entry. The
  // slot left over at the end keeps its old content; InsertSpan overwrites or clears it when it is
  // used again.
  const int count = SpanCount();
  const int levels = SpanLevels();
  for (int k = position - 1; k < count - 1; ++k) {
    SpanDefinitionTable[k] = SpanDefinitionTable[k + 1];
    for (int l = 0; l < levels; ++l) LevelSpanTable.At(l, k) = LevelSpanTable.At(l, k + 1);
  }
  for (int z = 0; z < ZoneCount(); ++z) {
    SlabZoneRecord& zone = SlabZoneTable[z];
    for (int k = 0; k < VertexCount(zone); ++k) {
      // An edge on the deleted span is left with no span rather than naming
      // the span that takes its number.
      if (zone.l[k] == position)
        zone.l[k] = 0;
      else if (zone.l[k] > position)
        --zone.l[k];
    }
  }
  for (int m = 0; m < LineCount(); ++m) {
    // The end lines no longer list the span; any other list naming it drops
    // it too, the later numbers move down.
    ColumnLineRecord& line = ColumnLineTable[m];
    // Compacts the list in place. Deleting span 5 from the list 2, 5, 7 gives 2, 6 with the third
    // slot zeroed and nSpans 2. The count is written last because ListLength reads it while the
    // tail is being cleared.
    int kept = 0;
    for (int k = 0; k < ListLength(line); ++k) {
      const int16_t entry = line.spans[k];
      if (entry == position) continue;
      line.spans[kept++] = entry > position ? static_cast<int16_t>(entry - 1) : entry;
    }
    for (int k = kept; k < ListLength(line); ++k) line.spans[k] = 0;
    line.nSpans = static_cast<int16_t>(kept);
  }
  // Stops one short of the old count, since the last slot no longer belongs to a span.
  for (int s = 0; s < count - 1; ++s) {
    SpanDefinition& span = SpanDefinitionTable[s];
    for (int16_t* half : {&span.half1, &span.half2}) {
      if (*half == position)
        *half = 0;
      else if (*half > position)
        --*half;
    }
  }
  --d.nb;
  // Deleting span 1 leaves number 1 current, even when no span remains.
  Flux.span = std::max(position - 1, 1);
  Flux.NotifyChange(ChangeSpanDefinitionData, InvalidationStructure);
  Analysis().LinkSpansToColumnLines();
  Flux.statusText = " Operazione effettuata";
  return true;
}

int ComputeSpanGeometry(int span) {
  if (!ValidSpan(span)) return 0;
  SpanDefinition& s = SpanDefinitionTable[span - 1];
  if (s.i == 0 || s.j == 0 || !ValidLine(s.i) || !ValidLine(s.j)) return 0;
  const double dx = static_cast<double>(ColumnLineTable[s.j - 1].xf) - ColumnLineTable[s.i - 1].xf;
  const double dy = static_cast<double>(ColumnLineTable[s.j - 1].yf) - ColumnLineTable[s.i - 1].yf;
  // Coincident ends have no direction, so dirCos and alfa keep their earlier values and only the
  // length is reset.
  if (dx == 0.0 && dy == 0.0) {
    s.luce = 0;
    return 0;
  }
  const double c = std::sqrt(dx * dx + dy * dy);
  const double cs = dx / c, sn = dy / c;
  s.dirCos[0] = cs;
  s.dirCos[1] = sn;
  // Coordinates are in mm and the length is in cm. Both steps drop the fraction: 4567.8 mm becomes
  // 4567, then 456 cm.
  s.luce = TruncateToInt(std::trunc(c) * 0.1);
  double a;
  // The smaller component is always divided by the larger, so the quotient stays within -1..1 and
  // a vertical or horizontal span never divides by zero. For dx 3000 and dy -4000 the second
  // branch gives 900 + 368.7 + 1800, stored as 3068 tenths of a degree.
  if (std::fabs(cs) > std::fabs(sn))
    a = std::atan(sn / cs) * 1800.0 / kPi + (cs > 0 ? 0.0 : 1800.0);
  else
    a = 900.0 - std::atan(cs / sn) * 1800.0 / kPi + (sn > 0 ? 0.0 : 1800.0);
  int alfa = static_cast<int>(a);
  // Only the first branch can go below zero, down to -450, so one full turn is enough. For dx 4000
  // and dy -3000 the angle is -368.7, cut to -368 and stored as 3232.
  if (alfa < 0) alfa += 3600;
  s.alfa = static_cast<int16_t>(alfa % 3600);
  return 1;
}

bool UpdateSpanFoundationLevel(int span) {
  if (!ValidSpan(span)) return false;
  SpanDefinition& s = SpanDefinitionTable[span - 1];
  if (!ValidLine(s.i) || !ValidLine(s.j)) return false;
  s.lf = std::max(ColumnLineTable[s.i - 1].lf, ColumnLineTable[s.j - 1].lf);
  return true;
}

int SetSpanEnds(int span, int i, int j) {
  if (!ValidSpan(span)) return 0;
  SpanDefinition& s = SpanDefinitionTable[span - 1];
  // The comparison respects order, so the same two lines given the other way round count as a
  // change.
  if (s.i == i && s.j == j) return 0;
  // Detaching reads the ends stored in the span, so it has to happen before they are overwritten;
  // otherwise the old lines would go on listing the span.
  DetachSpanFromColumnLines(span);
  s.i = static_cast<int16_t>(i);
  s.j = static_cast<int16_t>(j);
  ComputeSpanGeometry(span);
  AttachSpanToColumnLines(span);
  return InvalidationStructure;
}

int ReverseSpan(int span) {
  if (!ValidSpan(span)) return InvalidationStructure;
  SpanDefinition& s = SpanDefinitionTable[span - 1];
  // The span lists of the column lines need no update, because the same two lines still meet this
  // span.
  std::swap(s.i, s.j);
  for (int l = 0; l < SpanLevels(); ++l) {
    SpanRecord& beam = LevelSpanTable.At(l, span - 1);
    // The plan offsets change sign as well as end, while the vertical ones only change end.
    // Offsets dfi 50 and dfj -20 become dfi 20 and dfj -50.
    const int16_t dfi = beam.dfi;
    beam.dfi = static_cast<int16_t>(-beam.dfj);
    beam.dfj = static_cast<int16_t>(-dfi);
    std::swap(beam.dvi, beam.dvj);
  }
  return InvalidationStructure;
}

bool AttachSpanToColumnLines(int span) {
  if (!ValidSpan(span)) return false;
  const SpanDefinition& s = SpanDefinitionTable[span - 1];
  if (s.i == 0 || s.j == 0) return false;
  bool attached = true;
  // The second line is tried even when the first refuses, so each full line gets its own message.
  // A span accepted by one line only stays in that list; InsertSpan cleans this up by deleting the
  // span.
  for (const int line : {static_cast<int>(s.i), static_cast<int>(s.j)}) {
    if (AddSpanToColumnLine(line, span)) continue;
    attached = false;
    if (ValidLine(line))
      AddCheckMessage(FormatResStringI(10110, line), MessageObjectColumnLine, static_cast<int16_t>(line), -1);
  }
  return attached;
}

bool DetachSpanFromColumnLines(int span) {
  if (!ValidSpan(span)) return false;
  const SpanDefinition& s = SpanDefinitionTable[span - 1];
  RemoveSpanFromColumnLine(s.i, span);
  RemoveSpanFromColumnLine(s.j, span);
  return true;
}

bool IsSpanDefinitionValid(const SpanDefinition& span) {
  return span.i != span.j && ValidLine(span.i) && ValidLine(span.j);
}

int FindDuplicateSpan(int span) {
  if (!ValidSpan(span)) return 0;
  return FindDuplicateSpan(SpanDefinitionTable[span - 1], span);
}

int FindDuplicateSpan(const SpanDefinition& s, int except) {
  for (int k = 0; k < SpanCount(); ++k) {
    // With `except` 0 the comparison is against -1, which matches no index, so every span is
    // examined.
    if (k == except - 1) continue;
    const SpanDefinition& o = SpanDefinitionTable[k];
    if ((o.i == s.i && o.j == s.j) || (o.i == s.j && o.j == s.i)) return k + 1;
  }
  return 0;
}

bool FindSpanAt(int32_t x, int32_t y) {
  const int tol = PlanPickTolerance();
  for (int k = 0; k < SpanCount(); ++k) {
    const SpanDefinition& s = SpanDefinitionTable[k];
    if (!ValidLine(s.i) || !ValidLine(s.j)) continue;
    const ColumnLineRecord& a = ColumnLineTable[s.i - 1];
    const ColumnLineRecord& b = ColumnLineTable[s.j - 1];
    const TPoint mid = PointMid(TPoint{a.xf, a.yf}, TPoint{b.xf, b.yf});
    const double dx = static_cast<double>(x) - mid.x;
    const double dy = static_cast<double>(y) - mid.y;
    const double c = s.dirCos[0], sn = s.dirCos[1];
    // The offset from the midpoint is split along the span's direction: `across` is the distance
    // from the axis, `beyond` how far the point lies past the nearer end, negative inside the
    // span. With luce 500 cm the half length is 2500 mm, so a point 2600 mm along the axis is 100
    // mm beyond.
    const int64_t across = static_cast<int64_t>(std::fabs(dx * sn - dy * c));
    const int64_t beyond = static_cast<int64_t>(std::fabs(dx * c + dy * sn) - static_cast<int64_t>(s.luce) * 10 / 2);
    if (across <= tol && beyond <= tol) {
      Flux.SetCurrent(SelectionSpan, k + 1);
      return true;
    }
  }
  return false;
}

bool PasteSpanRecord(int span, const SpanRecord& record) {
  const int level = Flux.level;
  if (!ValidSpan(span) || level < 0 || level >= SpanLevels()) return false;
  SpanRecord& beam = LevelSpanTable.At(level, span - 1);
  beam = record;
  // A record with a lower load condition, such as a zeroed one, is raised to 3, the value the beam
  // templates also start with.
  if (beam.idv < 3) beam.idv = 3;
  Flux.span = span;
  return true;
}

bool CutSpanRecord(int span, SpanRecord* out) {
  const int level = Flux.level;
  if (!ValidSpan(span) || level < 0 || level >= SpanLevels()) return false;
  SpanRecord& beam = LevelSpanTable.At(level, span - 1);
  // Copied before the beam is zeroed: both `out` and the panel test below need the old values.
  SpanRecord copy = beam;
  copy.dp = 0;
  if (out) *out = copy;
  ZeroRecord(beam);
  const SpanDefinition& s = SpanDefinitionTable[span - 1];
  if (copy.pan > 0) {
    ZeroBeam(level, s.half1);
    ZeroBeam(level, s.half2);
  }
  Flux.span = span;
  // Done after the beams are zeroed, so that the joints are worked out without them.
  RecomputeJoints(s.i, level);
  RecomputeJoints(s.j, level);
  Flux.NotifyChange(ChangeBeamData, InvalidationStructure);
  return true;
}

int FindOrAddColumnSectionType(int32_t b, int32_t h) {
  DimensionsRecord& d = Dimensions;
  const int count = std::min<int>(d.nzp, ColumnSectionTable.Capacity());
  // Searches from the end, so among equal sections the one added last is reused.
  for (int k = count - 1; k >= 0; --k) {
    const SectionTypeRecord& t = ColumnSectionTable[k];
    if (t.forma == SectionRectangular && t.b == b && t.h == h) return k + 1;
  }
  char name[48];
  // The dimensions are in mm and the name is in cm with the fraction dropped: 300 by 250 gives
  // "30x25", and 305 also appears as 30.
  std::snprintf(name, sizeof name, "%ldx%ld", static_cast<long>(b / 10), static_cast<long>(h / 10));
  SectionTypeRecord record;
  ZeroRecord(record);
  InitSectionType(record, name, b, h, SectionRectangular);

  const int position = d.nzp + 1;
  return Analysis().InsertColumnSectionType(position, record) ? position : 0;
}

bool AttachSpanPanelToColumns(int level, int spanIndex) {
  if (!ValidSpan(spanIndex + 1) || level < 0 || level >= SpanLevels() || level >= LevelColumnTable.Levels() ||
      level >= LevelTable.Capacity())
    return false;
  const SpanRecord& beam = LevelSpanTable.At(level, spanIndex);
  if (beam.dp != 0 || beam.pan <= 0) return false;
  const SpanDefinition& s = SpanDefinitionTable[spanIndex];
  if (!ValidLine(s.i) || !ValidLine(s.j) || s.i > LevelColumnTable.RowCapacity() ||
      s.j > LevelColumnTable.RowCapacity())
    return false;
  const int ends[2] = {s.i, s.j};
  // One missing column is enough to take this path. Only the empty end is filled, an existing
  // column stays as it is, and no stiffness is added in this call.
  if (ColumnAt(level, s.i).sezione == 0 || ColumnAt(level, s.j).sezione == 0) {
    const int section = FindOrAddColumnSectionType(beam.pan, beam.pan);
    if (section == 0) return false;
    for (const int line : ends) {
      ColumnRecord& column = ColumnAt(level, line);
      if (column.sezione != 0) continue;
      column.sezione = static_cast<int16_t>(section);
      PlaceColumn(column, line);
    }
    return true;
  }
  // Both ends stand: the panel stiffens the two columns in its own plane.
  const double storey = LevelTable[level].hp / 10.0;  // cm
  if (storey <= 0.0) return false;
  const double length = s.luce;  // cm
  // Grows with the square of the panel's length over its height: 500 cm by 300 cm gives 34.56 *
  // 250000 / 90000 = 96.
  const double k = 12.0 * 2.88 * length * length / (storey * storey);
  const double cs = s.dirCos[0], ss = s.dirCos[1];
  for (const int line : ends) {
    const ColumnLineRecord& m = ColumnLineTable[line - 1];
    // Resolves the span's direction on the two axes of the column line. The squares used below
    // share k between the two terms: for axes turned 30 degrees from the span, 0.75 k goes to the
    // first and 0.25 k to the second.
    const double first = cs * m.dirCos[0] + ss * m.dirCos[1];
    const double second = -cs * m.dirCos[1] + ss * m.dirCos[0];
    ColumnRecord& column = ColumnAt(level, line);
    // The terms are added to what the column already holds, so panels of several spans meeting at
    // one line accumulate, and so does a repeated call for the same span.
    column.panelStiffness[0] = static_cast<float>(column.panelStiffness[0] + k * first * first);
    column.panelStiffness[1] = static_cast<float>(column.panelStiffness[1] + k * second * second);
  }
  return false;
}

int GetUserSpanNumber(int number) {
  // Without this, 0 would match the first span that has not been split, since its halves are 0.
  if (number < 1) return number;
  for (int k = 0; k < SpanCount(); ++k) {
    const SpanDefinition& s = SpanDefinitionTable[k];
    if (s.half1 == number || s.half2 == number) return k + 1;
  }
  return number;
}
