/*
 * Measures the building member by member and turns the results into concrete, formwork, slab area
 * and steel weight. ComputeQuantities drives it: it clears the object, measures beams level by
 * level, then columns with their footings, then rafts, and finally converts units and sums the
 * totals. The measuring steps share the per-level records, where bar lengths gather by class and
 * diameter index. Beam and column steel is weighed from those lengths at the end, while raft steel
 * is weighed as it is measured. Each member's geometry must be built, and its bars laid out,
 * before its figures are read, because one geometry object serves one member after another.
 */
#include "design/quantities/quantities.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "design/base/bar_functions.h"
#include "design/base/design_base.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_stack.h"
#include "design/footings/footing.h"
#include "design/rafts/raft_design.h"
#include "design/rafts/raft_geometry.h"
#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/footing_type.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_tables.h"
#include "model/fields.h"
#include "platform/numbers.h"
#include "platform/text.h"

bool QuantitiesStale() {
  const ProjectStateFlagsRecord& f = ProjectStateFlags;
  // One designed member kind is enough. The elastic flag tells whether the analysis behind that
  // design still stands, so a model that was never designed is not stale.
  const bool designed = f.flag[FlagBeamsDesigned] || f.flag[FlagColumnsDesigned] || f.flag[FlagFootingsDesigned] ||
                        f.flag[FlagRaftsDesigned];
  return designed && f.flag[FlagElastic] == 0;
}

namespace {

constexpr double kSteelQuintalsPerMm2Cm = 7.85e-7;  // 7.85 g/cm3: kg/100 per (mm2 x cm)

// Bounds the count by the table's capacity and turns a negative one into zero, so that the records
// can be walked as a plain array.
int SectionTypeCount(const RecordTable<SectionTypeRecord>& table, int count) {
  return std::max(0, std::min(count, table.Capacity()));
}

std::vector<SectionQuantitiesRecord> SectionsOf(const RecordTable<SectionTypeRecord>& table, int count) {
  const int n = SectionTypeCount(table, count);
  std::vector<SectionQuantitiesRecord> out(static_cast<size_t>(n));
  // The address of the first record is taken only when there is one; an empty table gives an empty
  // vector.
  if (n > 0) SectionQuantities(out.data(), n, &table[0]);
  return out;
}

// Section types are numbered from 1, so type 3 reads element 2. Zero, negative or too large
// numbers give null, which the callers take as a member to leave out.
const SectionQuantitiesRecord* SectionAt(const std::vector<SectionQuantitiesRecord>& sections, int type) {
  return type >= 1 && static_cast<size_t>(type) <= sections.size() ? &sections[static_cast<size_t>(type - 1)] : nullptr;
}

// What a beam at a level gives up to the slabs that it carries.
struct SlabBeam {
  int32_t width = 0, height = 0, clearLength = 0;  // mm
};

}  // namespace

void SectionQuantities(SectionQuantitiesRecord* out, int count, const SectionTypeRecord* types) {
  for (int i = 0; i < count; ++i) {
    const SectionTypeRecord& t = types[i];
    // Type dimensions are in mm and the results in cm, hence the factor 0.1 on each.
    const double b = t.b * 0.1, h = t.h * 0.1, b1 = t.b1 * 0.1, h1 = t.h1 * 0.1, b2 = t.b2 * 0.1, h2 = t.h2 * 0.1;
    SectionQuantitiesRecord& r = out[i];
    r = SectionQuantitiesRecord{};
    switch (t.forma) {
      case SectionTUpright:
      case SectionTInverted: {
        double full = 2 * (b + h), formwork = 2 * h + b, area = b * h;
        // A flange counts only when it has a thickness. It adds its width twice to the full
        // perimeter, above and below, but once to the formwork, for its soffit. With b 300, h 500,
        // b1 200 and h1 150 mm and no second flange: full 160 + 40 = 200 cm, formwork 130 + 20 =
        // 150 cm, area 1500 + 300 = 1800 cm2.
        if (h1 > 0) full += 2 * b1, formwork += b1, area += b1 * h1;
        if (h2 > 0) full += 2 * b2, formwork += b2, area += b2 * h2;
        r.fullPerimeter = RoundToInt(full);
        r.beamFormworkPerimeter = RoundToInt(formwork);
        r.sidePerimeter = RoundToInt(2 * h);
        r.area = area;
        break;
      }
      case SectionCircular: {
        // The radius comes from the mean square of b and h. When both are 400 mm it is sqrt((1600
        // + 1600) / 8) = 20 cm, half the diameter, which gives a perimeter of 126 cm.
        const double rho = std::sqrt((b * b + h * h) * 0.125);
        const int p = RoundToInt(2 * kPi * rho);
        r.fullPerimeter = r.beamFormworkPerimeter = r.sidePerimeter = p;
        r.area = kPi * rho * rho;
        break;
      }
      default:
        r.fullPerimeter = RoundToInt(2 * b + 2 * h);
        r.beamFormworkPerimeter = RoundToInt(2 * h + b);
        r.sidePerimeter = RoundToInt(2 * h);
        r.area = b * h;
        break;
    }
  }
}

cConsuntivo::cConsuntivo() { levels.assign(static_cast<size_t>(std::max<int>(0, Dimensions.nl)), LevelQuantities{}); }

double cConsuntivo::WeightPerCm(int k) { return BarArea(2 * k) * kSteelQuintalsPerMm2Cm; }

void cConsuntivo::Clear() {
  diameterCount = 0;
  diameters.clear();
  slabArea = formwork = concrete = 0;
  beamBars = columnBars = raftBars = beamStirrups = columnStirrups = raftMeshes = totalSteel = 0;
  notes.clear();
  // The level count is read again here, so a change in the number of levels since construction is
  // followed at the next computation.
  levels.assign(static_cast<size_t>(std::max<int>(0, Dimensions.nl)), LevelQuantities{});
}

// Books a length under its class and the index diameter / 2, growing the table on demand: 12 mm
// goes to index 6. Levels outside the building and diameters or lengths that are not positive are
// dropped silently, and callers rely on this instead of testing first. The class is not checked
// and must be a valid QuantityClass.
void cConsuntivo::AddLength(int level, int cls, int diameter, double cm) {
  if (level < 0 || static_cast<size_t>(level) >= levels.size() || diameter <= 0 || cm <= 0) return;
  std::vector<double>& t = levels[static_cast<size_t>(level)].lengths[cls];
  const size_t k = static_cast<size_t>(diameter / 2);
  if (t.size() <= k) t.resize(k + 1, 0.0);
  t[k] += cm;
}

// ---- beams -------------------------------------------------------------------------------------

void cConsuntivo::MeasureBeams(int l, const std::vector<SectionQuantitiesRecord>& sections) {
  LevelQuantities& q = levels[static_cast<size_t>(l)];
  cGeoTrv* g = BeamLineGeometry;
  std::map<int, SlabBeam> slabBeams;  // by 0-based span of the plan
  const double hook = BeamStirrupSteel(l).gs;
  for (int f = 0; g && f < Dimensions.nt; ++f) {
    if (!g->BuildBeamLine(f, l)) continue;
    // A failed bar layout does not end the line: concrete and formwork are still measured, and
    // only the steel is left out.
    const bool laid = g->LayoutBars();
    const BeamReinfRecord* record = laid ? g->ReinforcementRecord() : nullptr;
    const BeamStirrupZone* stirrups = record ? BeamStirrups(*record) : nullptr;
    const int stirrupCount = stirrups ? record->zoneCount : 0;
    for (int s = 0; s < g->spanCount && static_cast<size_t>(s) < g->spans.size(); ++s) {
      const BeamSpanRecord& span = g->spans[static_cast<size_t>(s)];
      if (span.sectionTooSmall) continue;
      // The span's own record decides the section type, then the member. With neither, type 0
      // finds no section and the span is skipped.
      const int type = span.spanRecord ? span.spanRecord->sezione : span.member ? span.member->type : 0;
      const SectionQuantitiesRecord* sq = SectionAt(sections, type);
      if (!sq) continue;
      const SectionTypeRecord& st = BeamSectionTable[type - 1];
      const FrameNode* a = g->nodes[static_cast<size_t>(span.startNode)].frameNodeData;
      const FrameNode* b = g->nodes[static_cast<size_t>(span.endNode)].frameNodeData;
      // Concrete and formwork run from node to node, not over the clear span. Nodes 3000 mm apart
      // in x and 4000 mm in y give 5000 mm. Without both frame nodes the clear length plus the two
      // end offsets stands in.
      const double lengthMm = a && b ? std::hypot(static_cast<double>(b->x) - a->x, static_cast<double>(b->y) - a->y)
                                     : static_cast<double>(span.clearLength) + span.startOffset + span.endOffset;
      const double L = lengthMm * 0.1;
      q.beamConcrete += sq->area * L;
      const bool ground = (span.spanRecord && span.spanRecord->foundationBeam) || (span.member && span.member->isFoundation);
      q.beamFormwork += L * (ground ? sq->sidePerimeter : sq->beamFormworkPerimeter);
      // Zones come in threes per span, so span s owns 3s to 3s + 2. The first one gives the plan
      // span number under which the slab deduction below finds this beam again.
      const size_t firstZone = static_cast<size_t>(3 * s);
      if (firstZone < g->zones.size()) {
        SlabBeam& sb = slabBeams[g->zones[firstZone].spanNumber];
        sb.width = st.b;
        sb.height = st.h;
        sb.clearLength = span.clearLength;
      }
      if (!laid || !stirrups) continue;
      // Stirrups of the three zones (ends and centre).
      const int endDiameter = 3 * s < stirrupCount ? stirrups[3 * s].diameter : 0;
      const int centreDiameter = 3 * s + 1 < stirrupCount ? stirrups[3 * s + 1].diameter : 0;
      const int cover = g->barCover - endDiameter / 2;
      bool anyTie = false;
      // One odd leg count among the three zones is enough to need the tie length, which is worked
      // out once per span with the end zone's diameter.
      for (int k = 0; k < 3 && 3 * s + k < stirrupCount; ++k) anyTie |= (stirrups[3 * s + k].legs % 2) != 0;
      const double tie = anyTie ? TieLength(st.h, cover, hook, endDiameter) / 10.0 : 0.0;
      for (int k = 0; k < 3 && 3 * s + k < stirrupCount; ++k) {
        const BeamStirrupZone& z = stirrups[3 * s + k];
        if (z.length <= 0 || z.diameter <= 0) continue;
        // This test also protects the divisions below: one leg would divide by zero in the width,
        // and zero spacing in the count. The zone is reported in the notes, unlike an empty zone,
        // which is passed over without a word.
        if (z.legs < 2 || z.spacing <= 0) {
          notes.push_back(FormatC("level %d frame %d zone %d stirrups not counted (legs %d, spacing %d)", l, f + 1,
                                  3 * s + k + 1, z.legs, z.spacing));
          continue;
        }
        const int quotient = z.length / z.spacing;
        // The end zones take the stirrups at their borders, so the centre counts only those
        // strictly between. A length of 1500 at spacing 200 gives a quotient of 7, hence 8
        // stirrups in an end zone but 6 in the centre.
        const int count = k == 1 ? std::max(0, quotient - 1) : quotient + 1;
        const int closed = z.legs / 2;
        // Legs pair into overlapping closed stirrups, and an odd leg becomes a single tie. For b =
        // 300 mm, 4 legs give two stirrups 100 x 2 = 200 mm wide; 3 legs give one of 150 x 2 = 300
        // mm plus a tie.
        const int width = (st.b / (z.legs - 1)) * ((z.legs + 1) / 2);
        const double closedLength = StirrupLength(width, st.h, cover, 0, z.diameter, hook) / 10.0;
        const int ties = z.legs % 2;
        double flange = 0;
        if (st.forma == SectionTUpright || st.forma == SectionTInverted) {
          // Flanges of equal thickness share one stirrup across the whole width, web included.
          // Otherwise each side has its own, reaching over the web, and the two lengths are added.
          if (st.h2 == st.h1)
            flange = StirrupLength(st.b + st.b2 + st.b1, st.h2, cover, 0, centreDiameter, hook) / 10.0;
          else
            flange = (StirrupLength(st.b + st.b2, st.h2, cover, 0, endDiameter, hook) +
                      StirrupLength(st.b + st.b1, st.h1, cover, 0, endDiameter, hook)) /
                     10.0;
        }
        AddLength(l, QuantityBeamStirrups, z.diameter, count * (closed * closedLength + ties * tie + flange));
      }
    }
    // Longitudinal bars, each group once (side groups merged into the first).
    for (int i = 0; laid && i < g->barGroupCount && static_cast<size_t>(i) < g->barGroups.size(); ++i) {
      const BeamBarGroup& group = g->barGroups[static_cast<size_t>(i)];
      if (!group.run || group.multiplicity <= 0) continue;
      // Length of one bar in cm times the bars in the group times its repetitions, cut to whole cm
      // when booked: 5236 mm x 3 bars x 1 is 1570.8, booked as 1570.
      const double cm = group.length * 0.1 * group.barCount * group.multiplicity;
      AddLength(l, QuantityBeamBars, group.run->diameter, std::trunc(cm));
    }
  }
  // The slabs: each beam carrying a slab field of the level gives up the part
  // of its web inside the slab's depth (web width x slab thickness x clear
  // length), once however many fields meet on it.
  std::map<int, int32_t> thickness;  // span -> the thickest slab on it
  for (int z = 0; z < Dimensions.ns && z < SlabZoneTable.Capacity() && z < LevelSlabFieldTable.RowCapacity(); ++z) {
    const SlabFieldRecord& field = LevelSlabFieldTable.At(l, z);
    if (field.impalcato <= 0 || field.impalcato > SlabTypeTable.Capacity()) continue;
    const SlabTypeRecord& type = SlabTypeTable[field.impalcato - 1];
    // Slab thickness is the sum of two parts, a negative one counting as zero.
    const int32_t t = std::max<int32_t>(0, type.hp) + std::max<int32_t>(0, type.hm);
    const SlabZoneRecord& zone = SlabZoneTable[z];
    for (int e = 0; e < zone.nv && e < kMaxSlabZoneVertices; ++e) {
      // Span numbers in the zone start at 1, so an edge holding 0 gives -1 and is skipped. Testing
      // with count keeps the map from gaining empty entries for beams that were not measured.
      const int span = zone.l[e] - 1;
      if (span < 0 || !slabBeams.count(span)) continue;
      int32_t& held = thickness[span];
      held = std::max(held, t);
    }
  }
  for (const auto& [span, t] : thickness) {
    const SlabBeam& b = slabBeams[span];
    // The slab cannot take more than the beam's own depth. A web 300 mm wide under a 250 mm slab
    // over 4000 mm clear gives up 30 x 25 x 400 = 300000 cm3, or 0.3 m3 after the final
    // conversion.
    const double depth = std::min(t, b.height) * 0.1;
    q.beamConcrete -= b.width * 0.1 * depth * std::max(0, b.clearLength) * 0.1;
  }
  q.beamConcrete = std::max(0.0, q.beamConcrete);
}

// ---- columns and footings ---------------------------------------------------------------------

void cConsuntivo::MeasureColumns(const std::vector<SectionQuantitiesRecord>& sections) {
  cGeoPil* g = GeoPil;
  if (!g) return;
  const int lines = std::min<int>(Dimensions.nc, ColumnLineTable.Capacity());
  // The last dnc column lines are treated apart: further down, their stirrups are measured as wall
  // reinforcement.
  const int userLines = std::max(0, Dimensions.nc - Dimensions.dnc);
  const int nl = static_cast<int>(levels.size());
  for (int line = 0; line < lines; ++line) {
    if (!g->BuildColumnStack(line)) continue;
    const ColumnLineRecord& cl = ColumnLineTable[line];
    const int lf = cl.lf;
    // Footing types are numbered from 1, and zero means no footing. Its concrete goes to the
    // line's foundation level, not to the level of a storey.
    if (cl.plinto > 0 && cl.plinto <= FootingTypeTable.Capacity() && lf >= 0 && lf < nl) {
      const FootingTypeRecord& ft = FootingTypeTable[cl.plinto - 1];
      const double b1 = ft.b1 * 0.1, b2 = ft.b2 * 0.1, ht = ft.ht * 0.1;
      levels[static_cast<size_t>(lf)].columnConcrete += b1 * b2 * ht;
      // Only the four sides are formed. A footing of 1500 x 1500 x 500 mm gives 2 x 300 x 50 =
      // 30000 cm2, with 1125000 cm3 of concrete.
      levels[static_cast<size_t>(lf)].columnFormwork += 2 * (b1 + b2) * ht;
    }
    for (int s = 0; s < g->storeyCount && static_cast<size_t>(s) < g->storeys.size(); ++s) {
      const ColumnStoreyRecord& st = g->storeys[static_cast<size_t>(s)];
      if (st.level < 0 || st.level >= nl || !st.column) continue;
      const SectionQuantitiesRecord* sq = SectionAt(sections, st.column->sezione);
      if (!sq) continue;
      // The mean of the storey's two heights, in cm.
      const double height = ((st.height[0] + st.height[1]) / 2) * 0.1;
      levels[static_cast<size_t>(st.level)].columnConcrete += sq->area * height;
      levels[static_cast<size_t>(st.level)].columnFormwork += sq->fullPerimeter * height;
    }
    // Concrete and formwork are already booked at this point, so a column without a bar layout
    // loses only its steel.
    if (!g->LayoutBars()) continue;
    // Stirrups, storey by storey.
    const ColumnReinfRecord& record = ColumnReinfTable[line];
    const ColumnStirrupRecord* stirrups = ColumnStirrups(record);
    const bool wallUnderSpan = line >= userLines;
    // Each storey owns two stirrup records, 2s for its ends and 2s + 1 for its centre; a storey
    // whose pair is incomplete is not measured.
    for (int s = 0; stirrups && s < g->storeyCount && 2 * s + 1 < record.zoneCount; ++s) {
      const ColumnStoreyRecord& st = g->storeys[static_cast<size_t>(s)];
      if (st.level < 0 || st.level >= nl || static_cast<size_t>(2 * s) >= g->zones.size()) continue;
      const ColumnStirrupRecord& end = stirrups[2 * s];
      const ColumnStirrupRecord& mid = stirrups[2 * s + 1];
      if (end.diameter <= 0 && mid.diameter <= 0) continue;
      // A zone without spacing has no stirrups counted.
      for (const ColumnStirrupRecord* z : {&end, &mid})
        if (z->diameter > 0 && z->spacing <= 0)
          notes.push_back(FormatC("level %d column line %d storey %d zone %s stirrups not counted (spacing %d)",
                                  st.level, line + 1, s + 1, z == &end ? "end" : "centre", z->spacing));
      const int footMark = std::max(st.clearStart[0], st.clearStart[1]);
      const int headMark = std::min(st.clearEnd[0], st.clearEnd[1]);
      // A and B are the closely spaced lengths in cm at foot and head. Each runs from the storey's
      // end to the clear height and then over the end zone. For a 3000 mm storey clear from 0 to
      // 2500 with end length 50, A = 50 and B = 50 + 50 = 100. Spacing 10 then gives 150 / 10 + 1
      // = 16 end rows, and the remaining 150 cm at spacing 20 give 7 centre rows.
      const int A = std::max(0, footMark - st.bottomY) / 10 + end.length;
      const int B = std::max(0, st.topY - headMark) / 10 + end.length;
      const int endRows = end.spacing > 0 ? (A + B) / end.spacing + 1 : 0;
      const int centre = std::max(0, (st.topY - st.bottomY) / 10 - A - B);
      const int centreRows = mid.spacing > 0 ? centre / mid.spacing : 0;
      const ColumnStackZone& foot = g->zones[static_cast<size_t>(2 * s)];
      const double hook = ColumnStirrupSteel(st.level).gs;
      const int d = end.diameter;
      const int cover = foot.cover - d / 2;
      const int s1 = st.b, s2 = st.h;
      double piece = 0;
      if (wallUnderSpan) {
        // Wall lines have no closed stirrup: each main leg is a bar 300 mm longer than the width,
        // and each secondary leg a tie through the depth.
        piece = std::max(0, int{end.legsMain}) * ((s1 + 300) / 10.0) +
                std::max(0, int{end.legsSecondary}) * (TieLength(s2, cover, hook, d) / 10.0);
      } else {
        // The closed stirrup already supplies two legs in each direction, so only those beyond two
        // become ties: 4 main and 3 secondary legs give one stirrup, two ties along one side and
        // one along the other.
        piece = StirrupLength(s1, s2, cover, foot.shape, d, hook) / 10.0 +
                std::max(0, end.legsMain - 2) * (TieLength(s1, cover, hook, d) / 10.0) +
                std::max(0, end.legsSecondary - 2) * (TieLength(s2, cover, hook, d) / 10.0);
      }
      AddLength(st.level, QuantityColumnStirrups, end.diameter, endRows * piece);
      // The centre rows use the same piece length as the end rows but are booked under their own
      // diameter. A zone without diameter or without rows is dropped by AddLength.
      AddLength(st.level, QuantityColumnStirrups, mid.diameter, centreRows * piece);
    }
    // Longitudinal bars, each at the level above the base of the storey it starts in.
    g->UpdateBarGroups();
    const ColumnBarRun* runs = ColumnRuns(record);
    for (int i = 0; runs && i < g->barGroupCount && static_cast<size_t>(i) < g->barGroups.size(); ++i) {
      const ColumnBarGroup& b = g->barGroups[static_cast<size_t>(i)];
      if (b.run < 0 || b.run >= record.runCount) continue;
      // The last storey's level is the fallback for a bar that starts at or above every storey
      // top. Otherwise the first storey whose top lies above the start wins, so a bar starting
      // exactly at a storey's top belongs to a later one.
      int level = g->storeyCount > 0 ? g->storeys.back().level : -1;
      for (int s = 0; s < g->storeyCount; ++s)
        if (b.start < g->storeys[static_cast<size_t>(s)].topY) {
          level = g->storeys[static_cast<size_t>(s)].level;
          break;
        }
      AddLength(level, QuantityColumnBars, runs[b.run].diameter, std::trunc(b.length * 0.1));
    }
  }
  // Footing bars, at the foundation level of their line.
  cGeoPln* p = GeoPln;
  for (int line = 0; p && line < lines && line < FootingReinfTable.Count(); ++line) {
    if (ColumnLineTable[line].plinto <= 0) continue;
    // The footing has to be built before its bars can be laid out. Layout shapes and stored bar
    // records are then matched by index, the record giving diameter and count and the shape the
    // length.
    if (!p->BuildFooting(line) || !p->LayoutBars()) continue;
    const FootingReinfRecord& r = FootingReinfTable[line];
    const FootingBarRecord* bars = FootingBars(r);
    for (int i = 0; bars && i < r.barCount && static_cast<size_t>(i) < p->barShapes.size(); ++i)
      AddLength(ColumnLineTable[line].lf, QuantityColumnBars, bars[i].diameter,
                std::trunc(bars[i].count * p->barShapes[static_cast<size_t>(i)].length * 0.1));
  }
}

// ---- rafts ------------------------------------------------------------------------------------

void cConsuntivo::MeasureRafts() {
  cGeoPlt& raft = CurrentRaftGeometry();
  const int nl = static_cast<int>(levels.size());
  for (int z = 0; z < Dimensions.ns; ++z) {
    // A slab zone that gives no raft, or whose raft lacks its first part, is passed over.
    if (!raft.BuildRaft(z) || !raft.parts[0]) continue;
    const cPlateaL& field = *raft.parts[0];
    if (field.level < 0 || field.level >= nl) continue;
    LevelQuantities& q = levels[static_cast<size_t>(field.level)];
    // Thickness is in mm and area in mm2, and this is already m3, so the final conversion must
    // leave it alone: 300 mm over 50 m2 is 30 x 5e7 x 1e-8 = 15 m3.
    q.raftConcrete += field.thickness * 0.1 * static_cast<double>(field.area) * 1e-8;
    if (!raft.LayoutBars()) continue;
    const RaftReinfRecord* r = cGeoPlt::ReinfOf(z);
    const RaftBarRecord* rec = r ? RaftBars(*r) : nullptr;
    if (!rec) continue;
    // The meshes: the top and bottom bars of both directions.
    for (int face = 0; face < 2 && face < r->barCount; ++face) {
      int count[2], length[2];
      raft.StripBarSummary(face, count, length);
      // Each direction contributes its bar count times its bar length, in cm.
      const double cm = static_cast<double>(count[0]) * length[0] + static_cast<double>(count[1]) * length[1];
      const int d = rec[face].diameter;
      AddLength(field.level, QuantityRaftMeshes, d, cm);
      // Weighed here with the bar's real diameter, not through the diameter index. The length
      // booked just above serves the per-diameter tables and must not be weighed again.
      q.raftMeshes += cm * BarArea(d) * kSteelQuintalsPerMm2Cm;
    }
    // The stitching bars across the beams, each edge's own record: a group
    // that crosses both rafts (equal bars on both sides) is laid by each of
    // them, so each counts half of it.
    const int n = raft.VertexCount();
    // The first two strips are not edge strips, so edge k of the outline reads strip k + 2.
    for (int k = 0; k < n && 2 + k < raft.stripCount; ++k) {
      const RaftStrip& st = raft.strips[static_cast<size_t>(2 + k)];
      const bool shared = static_cast<size_t>(k) < raft.beamRuns.size() && raft.beamRuns[static_cast<size_t>(k)].type == 1;
      for (int face = 0; face < 2; ++face) {
        const int index = RaftStitchRecord(k, face);
        const int count = face == 0 ? st.topBarCount : st.bottomBarCount;
        if (index >= r->barCount || count <= 0) continue;
        const RaftBarRecord& bar = rec[index];
        // Ten bars of 1200 mm give 10 x 120 = 1200 cm; on a shared edge this raft books 600 and
        // leaves the other half to its neighbour.
        const double cm = count * (bar.length / 10) * (shared ? 0.5 : 1.0);
        AddLength(field.level, QuantityRaftBars, bar.diameter, cm);
        q.raftBars += cm * BarArea(bar.diameter) * kSteelQuintalsPerMm2Cm;
      }
    }
  }
}

// ---- the whole -----------------------------------------------------------------------------------

bool cConsuntivo::ComputeQuantities() {
  // Clearing first is what makes a repeated computation give the same figures, since the measuring
  // steps only add.
  Clear();
  const std::vector<SectionQuantitiesRecord> beamSections = SectionsOf(BeamSectionTable, Dimensions.nzt + Dimensions.dnzt);
  const std::vector<SectionQuantitiesRecord> columnSections =
      SectionsOf(ColumnSectionTable, Dimensions.nzp + Dimensions.dnzp);
  const int nl = static_cast<int>(levels.size());
  for (int l = nl - 1; l >= 0; --l) {
    LevelQuantities& q = levels[static_cast<size_t>(l)];
    for (int z = 0; z < Dimensions.ns && z < SlabZoneTable.Capacity() && z < LevelSlabFieldTable.RowCapacity(); ++z)
      if (l < LevelSlabFieldTable.Levels() && LevelSlabFieldTable.At(l, z).impalcato > 0) q.slabArea += SlabZoneTable[z].a;
    if (l < LevelSpanTable.Levels()) MeasureBeams(l, beamSections);
  }
  // Columns and rafts span several levels or find their own, so they run once, outside the level
  // loop, and before the conversion below.
  MeasureColumns(columnSections);
  MeasureRafts();

  // Tables differ in length by class and level, so the longest one sets the range of indices to
  // search; Length returns zero past a table's end.
  size_t slots = 0;
  for (const LevelQuantities& q : levels)
    for (const std::vector<double>& t : q.lengths) slots = std::max(slots, t.size());
  for (size_t k = 0; k < slots; ++k) {
    bool used = false;
    for (const LevelQuantities& q : levels)
      for (int c = 0; c < kQuantityClassCount && !used; ++c) used = q.Length(c, static_cast<int>(k)) != 0;
    if (used) diameters.push_back(static_cast<int>(k));
  }
  diameterCount = static_cast<int>(diameters.size());
  // The totals are summed only below, so without any bar they all stay zero, concrete and formwork
  // included.
  if (diameters.empty()) return false;

  for (int l = nl - 1; l >= 0; --l) {
    LevelQuantities& q = levels[static_cast<size_t>(l)];
    for (int k : diameters) {
      // Raft classes are absent from these sums because MeasureRafts has already weighed them.
      const double w = WeightPerCm(k);
      q.beamBars += q.Length(QuantityBeamBars, k) * w;
      q.beamStirrups += q.Length(QuantityBeamStirrups, k) * w;
      q.columnBars += q.Length(QuantityColumnBars, k) * w;
      q.columnStirrups += q.Length(QuantityColumnStirrups, k) * w;
    }
    // The measured cm3 and cm2 become m3 and m2 in place, so this must run exactly once per
    // computation and after all measuring.
    q.beamConcrete *= 1e-6;
    q.columnConcrete *= 1e-6;
    q.beamFormwork *= 1e-4;
    q.columnFormwork *= 1e-4;
    q.slabArea *= 1e-4;
    slabArea += q.slabArea;
    formwork += q.beamFormwork + q.columnFormwork;
    // All three terms are in m3 by now, the raft's from the start.
    concrete += q.beamConcrete + q.columnConcrete + q.raftConcrete;
    beamBars += q.beamBars;
    beamStirrups += q.beamStirrups;
    columnBars += q.columnBars;
    columnStirrups += q.columnStirrups;
    raftBars += q.raftBars;
    raftMeshes += q.raftMeshes;
  }
  totalSteel = beamBars + beamStirrups + columnBars + columnStirrups + raftBars + raftMeshes;
  return true;
}
