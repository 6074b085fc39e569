/*
 * Answers the building data's requests by passing them to the one current geometry of each member
 * kind, or to the free functions that design and check a whole kind. Column lines, frames and slab
 * zones arrive counted from 1 and are lowered by one for the geometries. A build replaces the line
 * that was current before, so the queries about zones, run lengths and outline edges speak of
 * whatever was built last. The Relayout calls do no layout work themselves: they mark the bars
 * stale and the checks undone, and a later layout or check picks the marks up.
 */
#include "design/design_layer.h"

#include "design/beams/beam_design.h"
#include "design/beams/beam_drivers.h"
#include "design/beams/beam_line.h"
#include "design/columns/column_checks.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "design/footings/footing.h"
#include "design/footings/footing_drivers.h"
#include "design/member_geometries.h"
#include "design/rafts/raft_design.h"
#include "design/schedules/text_schedules.h"
#include "design/stress_run.h"
#include "model/records/dimensions.h"
#include "model/reinforcement/reinf_tables.h"

// The switch has to grow with the overrides: an operation left out falls to the default and is
// answered false, even though its override exists.
bool PelsarDesignLayer::Provides(Operation operation) const {
  switch (operation) {
    case Operation::CreateMemberGeometries:
    case Operation::DeleteMemberGeometries:
    case Operation::BuildColumnStack:
    case Operation::BuildColumnStackAtLevel:
    case Operation::RelayoutColumnStack:
    case Operation::BuildFooting:
    case Operation::RelayoutFooting:
    case Operation::BuildBeamLine:
    case Operation::BeamLineZoneCount:
    case Operation::BuildBeamLines:
    case Operation::RelayoutBeamLine:
    case Operation::CheckAllBeams:
    case Operation::CurrentBeamLineZones:
    case Operation::BeamRunLength:
    case Operation::WriteTextScheduleSections:
    case Operation::DesignBeams:
    case Operation::DesignBeamLine:
    case Operation::CheckAllColumns:
    case Operation::CurrentColumnStackZones:
    case Operation::DesignFootings:
    case Operation::CheckAllFootings:
    case Operation::DesignColumns:
    case Operation::DesignColumnStack:
    case Operation::BuildRaft:
    case Operation::RaftOutlineEdgeCount:
    case Operation::DeleteRaftGeometry:
    case Operation::RelayoutRaft:
    case Operation::DesignRafts:
    case Operation::CheckAllRafts:
    case Operation::EnvelopeStresses:
    case Operation::ClearDesignedReinforcement:
      return true;
    default:
      return false;
  }
}

void PelsarDesignLayer::CreateMemberGeometries(int supports, int levels) {
  // The largest beam moments of the stress run belong to the model they were
  // seen on: a new model, or another building, starts without them.
  BeamMomentMaxFoundation = BeamMomentMaxElevation = 0;
  // The arguments change places here: this function takes the levels first, its caller gives the
  // supports first. Both are plain integers, so the compiler would accept them the wrong way
  // round.
  CreateColumnAndFootingGeometries(levels, supports);
  // A new model (the data check) or a model read from a file brings a new
  // raft geometry; the stress run makes one on first use when none exists.
  DeleteCurrentRaftGeometry();
  // Called for its effect, the returned reference being dropped: with the old geometry just
  // deleted, the accessor makes the new one.
  CurrentRaftGeometry();
}

// The raft geometry is not dropped by a call here; it has an operation of its own,
// DeleteRaftGeometry.
void PelsarDesignLayer::DeleteMemberGeometries() {
  BeamMomentMaxFoundation = BeamMomentMaxElevation = 0;
  DeleteColumnAndFootingGeometries();
}

bool PelsarDesignLayer::WriteTextScheduleSections(std::string& text) { return WriteReinforcementSchedules(text); }

// With withBars the answer is that of the bar layout, so false can also mean that the stack was
// built and is current but its bars were not laid.
bool PelsarDesignLayer::BuildColumnStack(int columnLine, bool withBars) {
  if (!GeoPil || !GeoPil->BuildColumnStack(columnLine - 1)) return false;
  return !withBars || GeoPil->LayoutBars();
}

bool PelsarDesignLayer::BuildColumnStackAtLevel(int level, int columnLine) {
  if (!GeoPil) return false;
  GeoPil->currentLevel = static_cast<int16_t>(level);
  if (!GeoPil->BuildColumnStack(columnLine - 1)) return false;
  // Tested after the build because firstLevel and lastLevel are those of the stack now current.
  // When the level falls outside them the answer is false, yet the stack stays built and
  // currentLevel keeps the level asked for.
  if (level < GeoPil->firstLevel || level > GeoPil->lastLevel) return false;
  return GeoPil->LayoutBars();
}

void PelsarDesignLayer::RelayoutColumnStack() {
  if (GeoPil && GeoPil->isValid) {
    GeoPil->layoutPending = 1;
    GeoPil->recheckPending = 1;
  }
}

// For a newly built footing the build marks the shapes stale and LayoutBars makes them again. For
// the line already current, once the footings are designed, the build changes nothing and shapes
// still fresh are reused. A footing without bars gives false.
bool PelsarDesignLayer::BuildFooting(int columnLine) {
  if (!GeoPln || !GeoPln->BuildFooting(columnLine - 1)) return false;
  return GeoPln->LayoutBars();
}

// Clearing `checked` matters as much as the stale mark: EnsureChecked would otherwise go on
// trusting results found with the former bars.
void PelsarDesignLayer::RelayoutFooting() {
  if (!GeoPln) return;
  GeoPln->barsStale = 1;
  GeoPln->checked = 0;
}

// The geometry takes the frame first and counts it from 0, while the level passes through
// unchanged: level 2, frame 5 becomes BuildBeamLine(4, 2). Unlike the column stack, a failed bar
// layout does not show in the answer.
bool PelsarDesignLayer::BuildBeamLine(int level, int frame, bool withBars) {
  cGeoTrv* g = BeamLineGeometry;
  if (!g) return false;
  const bool built = g->BuildBeamLine(frame - 1, level);
  if (built && withBars) g->LayoutBars();
  return built;
}

int PelsarDesignLayer::BeamLineZoneCount() { return BeamLineGeometry ? BeamLineGeometry->zoneCount : 0; }

void PelsarDesignLayer::BuildBeamLines() {
  cGeoTrv* g = BeamLineGeometry;
  if (!g) return;
  for (int l = 0; l < Dimensions.nl; ++l)
    for (int f = 0; f < Dimensions.nt; ++f) {
      // A line without stored bars keeps the zero areas of a new frame
      // geometry, and no beam line is made current for it.
      if (l >= BeamReinfTable.Levels() || f >= BeamReinfTable.Frames() || BeamReinfTable.At(l, f).runCount <= 0)
        continue;
      // Frame and level both count from 0 in this loop, so nothing is subtracted. The current beam
      // line moves with the builds, and a caller that needs a particular line afterwards has to
      // build it again.
      if (!g->BuildBeamLine(f, l)) continue;
      // The stored bars go into the zones before the areas are stored, since the areas are meant
      // to be those of these bars.
      g->LoadZoneReinforcement();
      g->StoreZoneAreas();
    }
}

// The leading :: picks the free function; without it the method would call itself without end.
void PelsarDesignLayer::CheckAllBeams() { ::CheckAllBeams(); }

// On false neither `zones` nor `cover` is touched, so the caller's former values remain.
bool PelsarDesignLayer::CurrentBeamLineZones(std::vector<BeamLineZoneFacts>& zones, int32_t& cover) {
  const cGeoTrv* g = BeamLineGeometry;
  if (!g || !g->built) return false;
  zones.assign(static_cast<size_t>(g->zoneCount), BeamLineZoneFacts{});
  for (int z = 0; z < g->zoneCount; ++z) {
    const BeamZoneRecord& zone = g->zones[static_cast<size_t>(z)];
    // Several zones can share one span, and they then report the same depth and start offset.
    const BeamSpanRecord& span = g->spans[static_cast<size_t>(zone.span)];
    BeamLineZoneFacts& f = zones[static_cast<size_t>(z)];
    f.length = zone.length;
    f.supportPart = zone.supportPart;
    f.depth = span.depth;
    f.spanSupport = span.startOffset;
    for (int k = 0; k < 3; ++k) {
      f.enters[k] = zone.faces[k].continuousAtStart;
      f.leaves[k] = zone.faces[k].continuousAtEnd;
    }
  }
  cover = g->barCover;
  return true;
}

int PelsarDesignLayer::BeamRunLength(const BeamBarRun& run) {
  return BeamLineGeometry ? BeamLineGeometry->BarGroupLength(run) : 0;
}

void PelsarDesignLayer::RelayoutBeamLine() {
  if (!BeamLineGeometry) return;
  BeamLineGeometry->barsPending = 1;
  BeamLineGeometry->checked = 0;
}

void PelsarDesignLayer::DesignBeams() { DesignAllBeams(); }

void PelsarDesignLayer::DesignBeamLine() { DesignBeamFrame(); }

void PelsarDesignLayer::CheckAllColumns() { ::CheckAllColumns(); }

bool PelsarDesignLayer::CurrentColumnStackZones(std::vector<ColumnStackZoneFacts>& zones, int& columnLine) {
  const cGeoPil* g = GeoPil;
  if (!g || !g->isValid || g->columnLine < 0) return false;
  zones.assign(static_cast<size_t>(g->zoneCount), ColumnStackZoneFacts{});
  for (int z = 0; z < g->zoneCount; ++z) {
    const ColumnStackZone& zone = g->zones[static_cast<size_t>(z)];
    ColumnStackZoneFacts& f = zones[static_cast<size_t>(z)];
    f.height = g->ZonesHeight(z, z);
    for (int k = 0; k < 4; ++k) f.required[k] = zone.faces[k].steelArea;
    // What the last design asked of the zone, before its bars went in.
    if (g->columnLine < static_cast<int>(ColumnDesignRequirements.size())) {
      const auto& kept = ColumnDesignRequirements[static_cast<size_t>(g->columnLine)];
      // The kept areas replace the zone's own when their number matches the stack's zones. With
      // six kept entries and a stack of five zones, the indices would no longer pair up, so the
      // areas read from the faces stay.
      if (static_cast<int>(kept.size()) == g->zoneCount)
        for (int k = 0; k < 4; ++k) f.required[k] = kept[static_cast<size_t>(z)].face[k];
    }
    for (int k = 0; k < 5; ++k) f.continues[k] = zone.continues[k] != 0;
  }
  columnLine = g->columnLine;
  return true;
}
void PelsarDesignLayer::DesignFootings() { DesignAllFootings(); }

void PelsarDesignLayer::CheckAllFootings() { ::CheckAllFootings(); }
void PelsarDesignLayer::DesignColumns() { DesignAllColumns(); }

void PelsarDesignLayer::DesignColumnStack() { ::DesignColumnStack(); }
// The accessor returns a reference, so no null test is needed here, and the bars are laid only if
// the raft was built.
bool PelsarDesignLayer::BuildRaft(int slabZone) {
  cGeoPlt& raft = CurrentRaftGeometry();
  return raft.BuildRaft(slabZone - 1) && raft.LayoutBars();
}

// A closed outline has as many edges as vertices, so four vertices give 4. The pointer is read
// directly so that asking does not create a raft geometry.
int PelsarDesignLayer::RaftOutlineEdgeCount() { return RaftGeometry ? RaftGeometry->VertexCount() : 0; }

void PelsarDesignLayer::DeleteRaftGeometry() { DeleteCurrentRaftGeometry(); }

void PelsarDesignLayer::RelayoutRaft() {
  if (!RaftGeometry || !RaftGeometry->valid) return;
  RaftGeometry->barsStale = 1;
  RaftGeometry->checkDone = 0;
}

void PelsarDesignLayer::DesignRafts() { DesignAllRafts(); }

void PelsarDesignLayer::CheckAllRafts() { ::CheckAllRafts(); }

void PelsarDesignLayer::EnvelopeStresses() { ::EnvelopeStresses(); }

void PelsarDesignLayer::ClearDesignedReinforcement() { ::ClearDesignedReinforcement(); }
