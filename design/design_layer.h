// The design layer's answers to the building data (model/layers.h).
//
// Each operation of DesignLayer that the design layer builds is overridden here
// and answered true by Provides; the operations not built yet keep their
// documented defaults.
#pragma once

#include <string>
#include <vector>

#include "model/layers.h"

class PelsarDesignLayer : public DesignLayer {
 public:
  // True for every operation overridden here.
  bool Provides(Operation operation) const override;

  // ---- the shared member geometries (design/member_geometries.h), and a
  // new raft geometry in place of the current one ----
  void CreateMemberGeometries(int supports, int levels) override;
  void DeleteMemberGeometries() override;

  // ---- column stacks (column lines 1-based) ----
  bool BuildColumnStack(int columnLine, bool withBars) override;
  bool BuildColumnStackAtLevel(int level, int columnLine) override;
  void RelayoutColumnStack() override;

  // ---- footings ----
  bool BuildFooting(int columnLine) override;
  void RelayoutFooting() override;
  void CheckAllFootings() override;
  // design/footings/footing_drivers.h
  void DesignFootings() override;

  // ---- beam lines (frames 1-based) ----
  bool BuildBeamLine(int level, int frame, bool withBars) override;
  int BeamLineZoneCount() override;
  void BuildBeamLines() override;
  void RelayoutBeamLine() override;
  void CheckAllBeams() override;
  bool CurrentBeamLineZones(std::vector<BeamLineZoneFacts>& zones, int32_t& cover) override;
  int BeamRunLength(const BeamBarRun& run) override;

  // ---- text project file: the reinforcement schedules ----
  bool WriteTextScheduleSections(std::string& text) override;

  // ---- beam design (design/beams/beam_design.h) ----
  void DesignBeams() override;
  void DesignBeamLine() override;

  // ---- column checks (design/columns/column_checks.h) ----
  void CheckAllColumns() override;
  bool CurrentColumnStackZones(std::vector<ColumnStackZoneFacts>& zones, int& columnLine) override;
  // ---- column design (design/columns/column_design.h) ----
  void DesignColumns() override;
  void DesignColumnStack() override;
  // ---- rafts (design/rafts/; slab zones 1-based) ----
  bool BuildRaft(int slabZone) override;
  int RaftOutlineEdgeCount() override;
  void DeleteRaftGeometry() override;
  void RelayoutRaft() override;
  void DesignRafts() override;
  void CheckAllRafts() override;

  // ---- after an analysis and after a new model (design/stress_run.h) ----
  void EnvelopeStresses() override;
  void ClearDesignedReinforcement() override;
};
