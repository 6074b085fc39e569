// Bounded access to the building tables for the data check and the model
// generation, and for the model that is built from them afterwards.
//
// Counts are taken from the DimensionsRecord and clamped to what the tables
// really hold, so that a damaged count never reads past a table. Indices are
// 0-based unless a name says "number" (1-based, as the grids show it).
#pragma once

#include <algorithm>
#include <cstdint>

#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"

namespace check {

// Levels every per-level table holds.
inline int Levels() {
  return std::max(0, std::min({static_cast<int>(Dimensions.nl), LevelTable.Capacity(), LevelColumnTable.Levels(),
                               LevelSpanTable.Levels(), LevelSlabFieldTable.Levels()}));
}
// Column lines, generated ones included.
inline int Lines() {
  return std::max(0, std::min({static_cast<int>(Dimensions.nc), ColumnLineTable.Capacity(),
                               LevelColumnTable.RowCapacity()}));
}
// Column lines the user entered (the generated tail left out).
inline int UserLines() { return std::max(0, std::min(Lines(), Dimensions.nc - Dimensions.dnc)); }
// Spans, generated halves included.
inline int Spans() {
  return std::max(0, std::min({static_cast<int>(Dimensions.nb), SpanDefinitionTable.Capacity(),
                               LevelSpanTable.RowCapacity()}));
}
inline int UserSpans() { return std::max(0, std::min(Spans(), Dimensions.nb - Dimensions.dnb)); }
inline int Zones() {
  return std::max(0, std::min({static_cast<int>(Dimensions.ns), SlabZoneTable.Capacity(),
                               LevelSlabFieldTable.RowCapacity()}));
}
inline int BeamSections() { return std::max(0, std::min<int>(Dimensions.nzt, BeamSectionTable.Capacity())); }
inline int ColumnSections() { return std::max(0, std::min<int>(Dimensions.nzp, ColumnSectionTable.Capacity())); }
inline int SlabTypes() { return std::max(0, std::min<int>(Dimensions.nf, SlabTypeTable.Capacity())); }

inline bool LevelIn(int level) { return level >= 0 && level < Levels(); }
inline bool LineIn(int line) { return line >= 0 && line < Lines(); }
inline bool SpanIn(int span) { return span >= 0 && span < Spans(); }
// A 1-based column-line number of an existing line.
inline bool LineNumberIn(int number) { return number >= 1 && number <= Lines(); }

inline LevelRecord& Level(int level) { return LevelTable[level]; }
inline ColumnLineRecord& Line(int line) { return ColumnLineTable[line]; }
inline ColumnRecord& Column(int level, int line) { return LevelColumnTable.At(level, line); }
inline SpanDefinition& Span(int span) { return SpanDefinitionTable[span]; }
inline SpanRecord& Beam(int level, int span) { return LevelSpanTable.At(level, span); }
inline SlabZoneRecord& Zone(int zone) { return SlabZoneTable[zone]; }
inline SlabFieldRecord& Field(int level, int zone) { return LevelSlabFieldTable.At(level, zone); }

// Whether line `line` carries a column at `level` (false outside the tables).
inline bool HasColumn(int level, int line) {
  return LevelIn(level) && LineIn(line) && Column(level, line).sezione != 0;
}
// Whether span `span` carries a beam at `level` (false outside the tables).
inline bool HasBeam(int level, int span) { return LevelIn(level) && SpanIn(span) && Beam(level, span).sezione != 0; }
// Whether zone `zone` carries a slab field with a slab type at `level`.
inline bool HasSlab(int level, int zone) {
  return LevelIn(level) && zone >= 0 && zone < Zones() && Field(level, zone).impalcato != 0;
}

// The section type of a beam or a column; null without one or for a number
// outside its table.
inline const SectionTypeRecord* BeamSectionOf(const SpanRecord& beam) {
  return beam.sezione >= 1 && beam.sezione <= BeamSections() ? &BeamSectionTable[beam.sezione - 1] : nullptr;
}
inline const SectionTypeRecord* ColumnSectionOf(const ColumnRecord& column) {
  return column.sezione >= 1 && column.sezione <= ColumnSections() ? &ColumnSectionTable[column.sezione - 1]
                                                                   : nullptr;
}
// Depth H of a beam's section, mm; 0 without one.
inline int32_t BeamDepth(const SpanRecord& beam) {
  const SectionTypeRecord* s = BeamSectionOf(beam);
  return s ? s->h : 0;
}

// Vertices of a zone, clamped to 0..16.
using ::VertexCount;

// Storey height hp of `level` (0 outside the levels).
inline int32_t StoreyHeight(int level) { return LevelIn(level) ? Level(level).hp : 0; }

// Whether a column carries any of the ten loads that keep members apart
// (its temperature is not among them).
inline bool ColumnLoaded(const ColumnRecord& c) {
  return c.fpz || c.fvz || c.fpx || c.fpy || c.fvx || c.fvy || c.mpx || c.mpy || c.mvx || c.mvy;
}

// Whether a column line is one the data check generated at a wall panel.
inline bool IsGeneratedLine(int line) { return line >= UserLines(); }
// Whether a span is a generated half of a span split at wall panels.
inline bool IsGeneratedSpan(int span) { return span >= UserSpans(); }

// Calls f(level, zone, vertex) for every vertex of every slab field with a
// slab type, levels from the top down to `lowest`, zones and vertices in order.
template <class F>
void ForEachSlabVertex(int lowest, F f) {
  for (int l = Levels() - 1; l >= lowest; --l)
    for (int z = 0; z < Zones(); ++z) {
      if (!HasSlab(l, z)) continue;
      for (int k = 0; k < VertexCount(Zone(z)); ++k) f(l, z, k);
    }
}

// The user span (0-based) a span stands for: the span it was split from
// when it is a generated half, else itself.
int UserSpanOf(int span);

}  // namespace check
