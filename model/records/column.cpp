/*
 * Keeps the building's column lines and the columns they carry on each level: it creates default
 * records, inserts and deletes lines, finds them from a plan point and works out section
 * directions and centres. Lines sit in one table and columns in a row per level, joined by a
 * shared index, so both must grow and shift together. Spans and slab zones refer to lines by
 * 1-based number and are renumbered whenever lines move. A line's direction has to be set before
 * its columns are placed, since placement and hit tests read the stored cosines.
 */
#include "model/records/column.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "model/records/dimensions.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/frame_ops.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/numbers.h"
#include "platform/ui.h"
#include "platform/numbers.h"

RecordTable<ColumnLineRecord> ColumnLineTable;
LevelRowTable<ColumnRecord> LevelColumnTable;

std::string ColumnLineName(int line) {
  const std::string number = std::to_string(line + 1);
  // The data check marks the lines it adds with the span they split (and
  // clears the mark of the user's lines).
  if (line < 0 || line >= std::min<int>(Dimensions.nc, ColumnLineTable.Capacity())) return number;
  const int span = ColumnLineTable[line].splitSpan - 1;
  if (span < 0 || span >= std::min<int>(Dimensions.nb, SpanDefinitionTable.Capacity())) return number;
  const SpanDefinition& d = SpanDefinitionTable[span];
  return std::to_string(d.i) + "-" + std::to_string(d.j);
}

namespace {

// The mode and angle agree with FreeAngleMode(900), which gives 3. dirCos stays zero, so
// UpdateColumnLineDirection must run before the record is used for placement. telaio stays 0, a
// possible frame index, but ot 3 keeps that function from reading it as a link.
constexpr ColumnLineRecord MakeColumnLine(int32_t x, int32_t y) {
  ColumnLineRecord r{};
  r.filo = 5;
  r.ot = 3;
  r.alfa = 900;
  r.xf = x;
  r.yf = y;
  return r;
}

constexpr ColumnRecord MakeColumnRecord() {
  ColumnRecord r{};
  r.idv = 3;
  return r;
}

// Unlike MakeColumnRecord, this leaves idv at 0; PasteColumn raises it to 3 when such a record is
// stored through it.
constexpr ColumnRecord MakeColumnTemplate(int16_t section) {
  ColumnRecord r{};
  r.sezione = section;
  r.crs = 33;
  r.crm = 50;
  r.cra = 30;
  return r;
}

}  // namespace

const ColumnLineRecord kDefaultColumnLines[kDefaultColumnLineCount] = {
    MakeColumnLine(0, 0), MakeColumnLine(5000, 0), MakeColumnLine(0, 5000), MakeColumnLine(5000, 5000)};
const ColumnLineRecord kDefaultColumnLineTemplate = MakeColumnLine(0, 0);
const ColumnRecord kDefaultColumns[2] = {MakeColumnTemplate(4), MakeColumnTemplate(3)};
const ColumnRecord kDefaultColumnTemplate = MakeColumnRecord();

void InitColumnLineRecord(ColumnLineRecord& record) { record = MakeColumnLine(0, 0); }

void InitColumnLineAt(ColumnLineRecord& record, int32_t x, int32_t y) { record = MakeColumnLine(x, y); }

void InitColumnRecord(ColumnRecord& record) { record = MakeColumnRecord(); }

void InitColumnTemplate(ColumnRecord& record, int16_t section) { record = MakeColumnTemplate(section); }

const ColumnRecord& DefaultColumnRecord(int level) { return kDefaultColumns[level == 0 ? 0 : 1]; }

// ---- operations ----

namespace {


// Clamped to the rows really allocated, so a loop up to this count can index LevelColumnTable, and
// runs zero times for a negative count.
int Levels() {
  return std::max(0, std::min<int>(Dimensions.nl, LevelColumnTable.Levels()));
}

// Checks the row capacity as well as the line table, because callers go on to use line - 1 as an
// index into both.
bool ValidLine(int line) {
  return line >= 1 && line <= Dimensions.nc && line <= ColumnLineTable.Capacity() &&
         line <= LevelColumnTable.RowCapacity();
}

// Generated lines come after the user's, so scanning only this many entries skips them.
int UserLineCount() {
  return std::min<int>(Dimensions.nc - Dimensions.dnc, ColumnLineTable.Capacity());
}

int SpanCount() { return std::min<int>(Dimensions.nb, SpanDefinitionTable.Capacity()); }
int ZoneCount() { return std::min<int>(Dimensions.ns, SlabZoneTable.Capacity()); }

// The column section type of a column; null for no column or a number
// outside the table.
const SectionTypeRecord* ColumnSection(const ColumnRecord& column) {
  const int s = column.sezione;
  if (s < 1 || s > Dimensions.nzp || s > ColumnSectionTable.Capacity()) return nullptr;
  return &ColumnSectionTable[s - 1];
}

const SectionTypeRecord* BeamSection(const SpanRecord& beam) {
  const int s = beam.sezione;
  if (s < 1 || s > Dimensions.nzt || s > BeamSectionTable.Capacity()) return nullptr;
  return &BeamSectionTable[s - 1];
}


// The key by which a span list is sorted: the direction in which span `span`
// (1-based) leaves line `line`, tenths of a degree.
int LeavingAngle(int line, int span) {
  // A span that starts at the line leaves it at its own angle; one that ends there leaves the
  // opposite way. With alfa 2700 the far end gives 4500 % 3600 = 900. A number outside the table
  // gets key 0 and sorts among the first.
  if (span < 1 || span > SpanDefinitionTable.Capacity()) return 0;
  const SpanDefinition& s = SpanDefinitionTable[span - 1];
  return s.i == line ? s.alfa : (s.alfa + 1800) % 3600;
}

}  // namespace

int PlanPickTolerance() { return DrawingOptionsTable.row[0][13]; }

bool GrowColumnLineTables() {
  const int count = Dimensions.nc;
  const int oldLines = ColumnLineTable.Capacity();
  if (count <= oldLines && count <= LevelColumnTable.RowCapacity()) return true;
  if (oldLines < count && !ColumnLineTable.Reallocate(count)) return false;
  if (LevelColumnTable.RowCapacity() < count && !LevelColumnTable.ReallocateRows(count)) {
    // The line table may already have grown when the rows fail, so it is cut back to its former
    // size to keep the promise that a failure changes nothing.
    if (ColumnLineTable.Capacity() != oldLines) ColumnLineTable.Reallocate(oldLines);
    return false;
  }
  return true;
}

bool InsertColumnLine(int position, const ColumnLineRecord& record) {
  DimensionsRecord& d = Dimensions;
  const int oldCount = d.nc;
  if (position < 1 || position > oldCount + 1 || oldCount >= INT16_MAX || oldCount > ColumnLineTable.Capacity()) {
    Flux.statusText = " Operazione annullata";
    return false;
  }
  // The copy must be taken before the table is reallocated or shifted, as either could invalidate
  // or overwrite the caller's reference.
  ColumnLineRecord line = record;  // may be an entry of the table itself
  // GrowColumnLineTables takes its target from Dimensions.nc, so the count is raised first and put
  // back if growing fails.
  ++d.nc;
  if (!GrowColumnLineTables()) {
    --d.nc;
    Flux.statusText = " Operazione annullata";
    return false;
  }
  const int count = d.nc;
  const int levels = Levels();
  if (position < count) {
    // Runs from the end down so that no entry is overwritten before it has been moved. Inserting
    // at 2 among 4 lines moves index 3 to 4, 2 to 3 and 1 to 2, which frees index 1.
    for (int k = count - 1; k >= position; --k) {
      ColumnLineTable[k] = ColumnLineTable[k - 1];
      for (int l = 0; l < levels; ++l) LevelColumnTable.At(l, k) = LevelColumnTable.At(l, k - 1);
    }
    for (int s = 0; s < SpanCount(); ++s) {
      SpanDefinition& span = SpanDefinitionTable[s];
      if (span.i >= position) ++span.i;
      if (span.j >= position) ++span.j;
    }
    for (int z = 0; z < ZoneCount(); ++z) {
      SlabZoneRecord& zone = SlabZoneTable[z];
      for (int k = 0; k < VertexCount(zone); ++k)
        if (zone.v[k] >= position) ++zone.v[k];
    }
  }
  Flux.columnLine = position;
  line.nSpans = 0;
  line.nColumnMembers = static_cast<int16_t>(d.nl);
  // Clearing the link sends UpdateColumnLineDirection into its free-angle branch, so an aligned
  // line needs a definite alfa first: 900 for ot 1, 0 for ot 0. The line must also be stored in
  // the table before that call, which works on the table entry.
  line.telaio = kColumnLineNoFrame;
  if (line.ot < 2) line.alfa = line.ot == 1 ? 900 : 0;
  ColumnLineTable[position - 1] = line;
  for (int l = 0; l < levels; ++l) ZeroRecord(LevelColumnTable.At(l, position - 1));
  UpdateColumnLineDirection(position);
  return true;
}

bool DeleteColumnLine(int position, ColumnLineRecord* out) {
  DimensionsRecord& d = Dimensions;
  const int count = d.nc;
  if (count <= 0 || !ValidLine(position)) {
    Flux.statusText = " Operazione annullata";
    return false;
  }
  // The copy is made before the checks below, so `out` is filled even when the deletion is then
  // refused or declined. Only a bad position leaves it untouched.
  if (out) *out = ColumnLineTable[position - 1];

  for (int s = 0; s < SpanCount(); ++s) {
    const SpanDefinition& span = SpanDefinitionTable[s];
    if (span.i == position || span.j == position) {
      ShowMessage(10005, 10000, IconError, ButtonsOk);
      return false;
    }
  }
  for (int z = 0; z < ZoneCount(); ++z) {
    const SlabZoneRecord& zone = SlabZoneTable[z];
    for (int k = 0; k < VertexCount(zone); ++k)
      if (zone.v[k] == position) {
        ShowMessage(10006, 10000, IconError, ButtonsOk);
        return false;
      }
  }
  const int levels = Levels();
  bool hasColumns = false;
  for (int l = 0; l < levels && !hasColumns; ++l) hasColumns = LevelColumnTable.At(l, position - 1).sezione != 0;
  // The question comes after the two refusals, so the user is asked only about a deletion that can
  // go ahead. Nothing has been changed up to this point.
  if (hasColumns && ShowMessage(10004, 10000, IconQuestion, ButtonsYesNo) != AnswerYes) return false;

  for (int k = position - 1; k < count - 1; ++k) {
    ColumnLineTable[k] = ColumnLineTable[k + 1];
    for (int l = 0; l < levels; ++l) LevelColumnTable.At(l, k) = LevelColumnTable.At(l, k + 1);
  }
  for (int s = 0; s < SpanCount(); ++s) {
    SpanDefinition& span = SpanDefinitionTable[s];
    if (span.i > position) --span.i;
    if (span.j > position) --span.j;
  }
  for (int z = 0; z < ZoneCount(); ++z) {
    SlabZoneRecord& zone = SlabZoneTable[z];
    for (int k = 0; k < VertexCount(zone); ++k)
      if (zone.v[k] > position) --zone.v[k];
  }
  --d.nc;
  Flux.columnLine = position >= 2 ? position - 1 : 1;
  Flux.NotifyChange(ChangeColumnLineData, InvalidationStructure);
  Flux.statusText.clear();
  return true;
}

bool FindColumnLineAt(int32_t x, int32_t y) {
  const int tol = PlanPickTolerance();
  for (int i = 0; i < UserLineCount(); ++i) {
    const ColumnLineRecord& m = ColumnLineTable[i];
    // Widening to 64 bits before subtracting keeps the difference of two extreme 32-bit
    // coordinates from overflowing. A point exactly at the tolerance still counts.
    if (std::abs(static_cast<int64_t>(m.xf) - x) <= tol && std::abs(static_cast<int64_t>(m.yf) - y) <= tol) {
      Flux.SetCurrent(SelectionColumnLine, i + 1);
      return true;
    }
  }
  return false;
}

int FindCoincidentColumnLine(int line) {
  if (!ValidLine(line)) return 0;
  const ColumnLineRecord& m = ColumnLineTable[line - 1];
  for (int i = 0; i < std::min<int>(Dimensions.nc, ColumnLineTable.Capacity()); ++i)
    if (i != line - 1 && ColumnLineTable[i].xf == m.xf && ColumnLineTable[i].yf == m.yf) return i + 1;
  return 0;
}

bool FindColumnAt(int32_t x, int32_t y) {
  const int level = Flux.level;
  if (level < 0 || level >= Levels()) return false;
  const int lines = std::min(UserLineCount(), LevelColumnTable.RowCapacity());
  for (int i = 0; i < lines; ++i) {
    const ColumnLineRecord& m = ColumnLineTable[i];
    if (m.lf >= level) continue;
    const ColumnRecord& c = LevelColumnTable.At(level, i);
    const SectionTypeRecord* section = ColumnSection(c);
    if (!section) continue;
    const double ex = static_cast<double>(c.xc) - x;
    const double ey = static_cast<double>(c.yc) - y;
    // Turns the offset into the section's own axes: u runs along the height, v along the width.
    // The offset goes from the point to the centre, but only absolute values are compared, so its
    // sign does not matter. For b = 300 the half width is 150, and a v of 149 hits while 150
    // misses.
    const int64_t u = static_cast<int64_t>(ex * m.dirCos[0] + ey * m.dirCos[1]);
    const int64_t v = static_cast<int64_t>(-ex * m.dirCos[1] + ey * m.dirCos[0]);
    if (std::abs(v) < section->b / 2 && std::abs(u) < section->h / 2) {
      Flux.SetCurrent(SelectionColumnLine, i + 1);
      return true;
    }
  }
  return false;
}

bool PasteColumn(int line, const ColumnRecord& record) {
  const int level = Flux.level;
  if (!ValidLine(line) || level < 0 || level >= Levels()) return false;
  ColumnRecord& c = LevelColumnTable.At(level, line - 1);
  c = record;
  if (c.idv < 3) c.idv = 3;
  Flux.columnLine = line;
  return true;
}

bool CutColumn(int line, ColumnRecord* out) {
  const int level = Flux.level;
  if (!ValidLine(line) || level < 0 || level >= Levels()) return false;
  ColumnRecord& c = LevelColumnTable.At(level, line - 1);
  if (out) *out = c;
  // Zeroing the type is enough to remove the column: ColumnSection then returns null and
  // DeleteColumnLine no longer counts the level as occupied.
  c.sezione = 0;
  Flux.columnLine = line;
  return true;
}

int16_t FreeAngleMode(int alfa) {
  // Directions half a turn apart count as the same, so the angle is folded to its distance from
  // the X axis. 1700 gives min(100, 1700) = 100 and mode 2; 450 and -450 both give 450 and mode 3.
  const int a = std::abs(alfa % 1800);
  return std::min(1800 - a, a) > 449 ? 3 : 2;
}

void UpdateColumnLineDirection(int line) {
  if (!ValidLine(line)) return;
  ColumnLineRecord& m = ColumnLineTable[line - 1];
  if (m.ot <= 1 && m.telaio != kColumnLineNoFrame) {
    // Along the frame: the chord between the nodes before and after the line
    // (the line itself at an end of the frame).
    const int frame = m.telaio;
    const int k = FindFrameNode(frame, line - 1);
    int before = line - 1, after = line - 1;
    if (k >= 0) {
      const int16_t* nodes = FrameNodes(frame);
      if (k > 0) before = nodes[k - 1];
      if (k < FrameTable[frame].nNodes - 1) after = nodes[k + 1];
    }
    double dx = 0.0, dy = 0.0;
    if (before >= 0 && before < ColumnLineTable.Capacity() && after >= 0 && after < ColumnLineTable.Capacity()) {
      dx = static_cast<double>(ColumnLineTable[after].xf) - ColumnLineTable[before].xf;
      dy = static_cast<double>(ColumnLineTable[after].yf) - ColumnLineTable[before].yf;
    }
    const double length = std::sqrt(dx * dx + dy * dy);
    // With no usable chord, as when the line is not a node of the frame, the direction falls back
    // to the X or Y axis given by ot. The frame link is kept.
    if (length == 0.0) {
      m.alfa = m.ot == 1 ? 900 : 0;
      m.dirCos[0] = m.ot == 1 ? 0.0 : 1.0;
      m.dirCos[1] = m.ot == 1 ? 1.0 : 0.0;
      return;
    }
    // The larger component positive.
    if (std::fabs(dx) > std::fabs(dy) ? dx < 0 : dy < 0) {
      dx = -dx;
      dy = -dy;
    }
    const double c = dx / length, s = dy / length;
    m.dirCos[0] = c;
    m.dirCos[1] = s;
    // After the sign step the larger component is positive, so each branch divides by it and never
    // by zero. A chord (3000, 4000) gives c = 0.6, s = 0.8 and 900 - 369 = 531; (4000, -3000)
    // gives -369.
    if (c < s)
      m.alfa = static_cast<int16_t>(900 - RoundToInt(std::atan(c / s) * 1800.0 / kPi));
    else
      m.alfa = static_cast<int16_t>(RoundToInt(std::atan(s / c) * 1800.0 / kPi));
    return;
  }
  // Also reached by a line with ot 0 or 1 but no frame link: its stored alfa is used and it
  // becomes a free-angle line.
  const double angle = m.alfa * kPi / 1800.0;
  m.dirCos[0] = std::cos(angle);
  m.dirCos[1] = std::sin(angle);
  m.ot = FreeAngleMode(m.alfa);
  m.telaio = kColumnLineNoFrame;
}

void PlaceColumn(ColumnRecord& column, int line) {
  if (!ValidLine(line)) return;
  const ColumnLineRecord& m = ColumnLineTable[line - 1];
  // The fixed point is the starting value, and it remains the centre when the column has no valid
  // section or the placement code is outside 1..9.
  column.xc = m.xf;
  column.yc = m.yf;
  const SectionTypeRecord* section = ColumnSection(column);
  if (!section) return;
  const int32_t hb = section->b / 2;
  const int32_t hh = section->h / 2;
  // Offsets along the first (height) and second (width) axes by placement code.
  static const int kFirst[9] = {1, 1, 1, 0, 0, 0, -1, -1, -1};
  static const int kSecond[9] = {-1, 0, 1, -1, 0, 1, -1, 0, 1};
  if (m.filo < 1 || m.filo > 9) return;
  const double ox = static_cast<double>(kFirst[m.filo - 1]) * hh;
  const double oy = static_cast<double>(kSecond[m.filo - 1]) * hb;
  const double c = m.dirCos[0], s = m.dirCos[1];
  // Rotates the offset from section axes to plan axes. With h = 500, b = 300, filo 1 and the first
  // axis along Y, the offsets are 250 and -150, and the centre moves by +150 in X and +250 in Y.
  column.xc += RoundToInt(ox * c - oy * s);
  column.yc += RoundToInt(ox * s + oy * c);
}

void PropagateColumnLineToLevels(int line) {
  if (!ValidLine(line)) return;
  UpdateColumnLineDirection(line);
  const ColumnLineRecord& m = ColumnLineTable[line - 1];
  const int levels = Levels();
  const int above = m.lf + 1;  // the first level with a column of the line
  const bool aboveExists = above >= 1 && above < levels;
  // Goes from the top down so that the level just above the foundation is placed before the
  // foundation levels copy its centre. With lf 0 and four levels, levels 3, 2 and 1 are placed,
  // then level 0 copies level 1. If that level has no column, the foundation levels are placed by
  // their own sections; if it does not exist, they keep their old centres.
  for (int i = levels - 1; i >= 0; --i) {
    ColumnRecord& c = LevelColumnTable.At(i, line - 1);
    if (i > m.lf || (aboveExists && LevelColumnTable.At(above, line - 1).sezione == 0)) {
      PlaceColumn(c, line);
    } else if (aboveExists) {
      c.xc = LevelColumnTable.At(above, line - 1).xc;
      c.yc = LevelColumnTable.At(above, line - 1).yc;
    }
  }
}

void LinkColumnLineToFrame(int line) {
  if (!ValidLine(line)) return;
  ColumnLineRecord& m = ColumnLineTable[line - 1];
  m.telaio = kColumnLineNoFrame;
  if (FramesExist() && m.ot < 2) {
    const int frames = std::min<int>(Dimensions.nt, FrameTable.Capacity());
    int start = Flux.frame - 1;
    if (start < 0 || start >= frames) start = 0;
    // The larger of the two cosines lies between about 0.71 at 45 degrees and 1 on an axis, so 0.8
    // admits directions within about 37 degrees of X or Y. The strict comparison lets the first
    // frame found win a tie.
    double best = 0.8;
    for (int n = 0; n < frames; ++n) {
      // The search wraps round: with three frames and the second one current, the order is 1, 2,
      // 0.
      const int f = (start + n) % frames;
      if (FrameTable[f].dir != m.ot % 2) continue;
      const int k = FindFrameNode(f, line - 1);
      if (k < 0) continue;
      double c, s;
      GetFrameDirectionAtNode(f, k, c, s);
      const double along = std::max(std::fabs(c), std::fabs(s));
      if (along > best) {
        best = along;
        m.telaio = static_cast<int16_t>(f);
      }
    }
  }
  if (m.ot >= 2) m.ot = FreeAngleMode(m.alfa);
}

bool AddSpanToColumnLine(int line, int span) {
  if (!ValidLine(line)) return false;
  ColumnLineRecord& m = ColumnLineTable[line - 1];
  if (m.nSpans < 0) m.nSpans = 0;
  if (m.nSpans >= kMaxColumnLineSpans) return false;
  // The span's ends and angle must already be in SpanDefinitionTable, because the sort that
  // follows reads them. Duplicates are not checked for, and a full list is refused above without
  // change.
  m.spans[m.nSpans++] = static_cast<int16_t>(span);
  SortColumnLineSpans(line);
  return true;
}

void RemoveSpanFromColumnLine(int line, int span) {
  if (!ValidLine(line)) return;
  ColumnLineRecord& m = ColumnLineTable[line - 1];
  const int n = std::max(0, std::min<int>(m.nSpans, kMaxColumnLineSpans));
  for (int k = 0; k < n; ++k) {
    if (m.spans[k] != span) continue;
    for (int q = k; q < n - 1; ++q) m.spans[q] = m.spans[q + 1];
    m.spans[n - 1] = 0;
    m.nSpans = static_cast<int16_t>(n - 1);
    // Only the first match is removed. The list is sorted again even when the span was not found.
    break;
  }
  SortColumnLineSpans(line);
}

int SortColumnLineSpans(int line) {
  if (!ValidLine(line)) return 0;
  ColumnLineRecord& m = ColumnLineTable[line - 1];
  const int n = std::max(0, std::min<int>(m.nSpans, kMaxColumnLineSpans));
  int key[kMaxColumnLineSpans];
  // Keys are worked out once and swapped together with the span numbers, so the two arrays stay
  // paired. Keys 2700, 0, 900 end as 0, 900, 2700.
  for (int k = 0; k < n; ++k) key[k] = LeavingAngle(line, m.spans[k]);
  for (int k = 0; k < n; ++k)
    for (int q = n - 1; q > k; --q)
      if (key[q] < key[k]) {
        std::swap(key[q], key[k]);
        std::swap(m.spans[q], m.spans[k]);
      }
  return m.nSpans;
}

int SpanSideAtColumnLine(int lineIndex, int spanIndex, int& side) {
  side = 0;
  if (!ValidLine(lineIndex + 1) || spanIndex < 0 || spanIndex >= SpanDefinitionTable.Capacity()) return 0;
  const ColumnLineRecord& m = ColumnLineTable[lineIndex];
  const SpanDefinition& s = SpanDefinitionTable[spanIndex];
  const double cl = m.dirCos[0], sl = m.dirCos[1];
  double cs = s.dirCos[0], ss = s.dirCos[1];
  // Reverses a span that ends at this line, so that its direction points away from the node in
  // both cases.
  if (s.j == lineIndex + 1) {
    cs = -cs;
    ss = -ss;
  }
  const double h = cs * cl + ss * sl;
  const double g = sl * cs - cl * ss;
  // h is the cosine between the span and the section's first axis. Above 0.707 the span lies
  // within 45 degrees of that axis, and the sign of h tells which end it leaves from.
  if (std::fabs(h) > std::sqrt(2.0) / 2) {
    side = h < 0 ? 1 : 0;
    return 0;
  }
  side = g < 0 ? 1 : 0;
  return 1;
}

void GetNodeExtentsBeyondColumn(int level, int lineIndex, int spanIndex, int32_t extents[4]) {
  // Cleared first, so every early return below leaves four zeros.
  extents[0] = extents[1] = extents[2] = extents[3] = 0;
  const int levels = std::min(Levels(), LevelSpanTable.Levels());
  if (!ValidLine(lineIndex + 1) || level < 0 || level >= levels || spanIndex < 0 || spanIndex >= SpanCount() ||
      spanIndex >= LevelSpanTable.RowCapacity())
    return;
  const ColumnLineRecord& m = ColumnLineTable[lineIndex];
  // At the foundation level the column that matters is the one standing on it, so the next level
  // up is used, but no higher than the line's topLevel.
  const int columnLevel = level == m.lf ? std::min<int>(m.topLevel, m.lf + 1) : level;
  const bool columnLevelExists = columnLevel >= 0 && columnLevel < levels;
  const ColumnRecord* column = columnLevelExists ? &LevelColumnTable.At(columnLevel, lineIndex) : nullptr;

  int64_t rx = m.xf, ry = m.yf;
  if (m.nColumnMembers != 0 && column) {
    rx = column->xc;
    ry = column->yc;
  }
  int64_t minX = rx, maxX = rx, minY = ry, maxY = ry;

  const SectionTypeRecord* own = BeamSection(LevelSpanTable.At(level, spanIndex));
  if (!own) return;
  const int32_t depth = own->h;
  const int n = std::max(0, std::min<int>(m.nSpans, kMaxColumnLineSpans));
  for (int e = 0; e < n; ++e) {
    const int other = m.spans[e] - 1;
    if (other == spanIndex || other < 0 || other >= SpanCount() || other >= LevelSpanTable.RowCapacity()) continue;
    const SpanRecord& beam = LevelSpanTable.At(level, other);
    const SectionTypeRecord* section = BeamSection(beam);
    // Shallower beams and those with a nonzero dp do not extend the node.
    if (!section || beam.dp != 0 || section->h < depth) continue;
    const bool atStart = SpanDefinitionTable[other].i == lineIndex + 1;
    // Corners 0 and 3 of the outline are taken at the span's i end, 1 and 2 at its j end, so only
    // the beam end at this node is measured.
    const TPoint& a = beam.webOutline[atStart ? 0 : 1];
    const TPoint& b = beam.webOutline[atStart ? 3 : 2];
    for (const TPoint* p : {&a, &b}) {
      minX = std::min<int64_t>(minX, p->x);
      maxX = std::max<int64_t>(maxX, p->x);
      minY = std::min<int64_t>(minY, p->y);
      maxY = std::max<int64_t>(maxY, p->y);
    }
  }

  int32_t halfX = 0, halfY = 0;
  const SectionTypeRecord* section = column ? ColumnSection(*column) : nullptr;
  if (section) {
    // Half sizes are assigned to X and Y by the nearer axis, without rotating the section.
    const bool alongX = std::fabs(m.dirCos[1]) < std::fabs(m.dirCos[0]);
    halfX = (alongX ? section->h : section->b) / 2;
    halfY = (alongX ? section->b : section->h) / 2;
  }
  auto clampOut = [](int64_t v) { return static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(v, INT32_MAX))); };
  // A web reaching 400 mm toward -X with a half size of 150 gives 250; one reaching only 100 would
  // give -50 and is clamped to 0.
  extents[0] = clampOut(rx - minX - halfX);
  extents[1] = clampOut(maxX - rx - halfX);
  extents[2] = clampOut(ry - minY - halfY);
  extents[3] = clampOut(maxY - ry - halfY);
}

int ColumnLinesInUse() {
  // Takes the smallest of the three so that an index below the result fits both tables; a negative
  // count gives 0.
  return std::max(0, std::min({static_cast<int>(Dimensions.nc), ColumnLineTable.Capacity(),
                               LevelColumnTable.RowCapacity()}));
}
