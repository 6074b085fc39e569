#include "model/building.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "model/records/bar_type.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/hub/flux.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "model/records/shakedown_summary.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "model/reinforcement/reinf_presets.h"

cEdificio* Building = nullptr;
std::string ProgramFolder;

namespace {

bool gCurrentObjectWindowsMade = false;

int Capacity(int count, int minimum) { return std::max(count, minimum); }

}  // namespace

cEdificio::cEdificio() {
  saved = 0;
  Dimensions = kDefaultDimensions;
  ProjectParameters = kDefaultProjectParameters;
  DrawingPageSettings = kDefaultDrawingPageSettings;
  ReportPageSettings = kDefaultReportPageSettings;
  DrawingOptionsTable = kDefaultDrawingOptionsTable;
  AllocateTables();  // a failure leaves empty tables; the defaults below then fill nothing
  // A new building carries no derived data of the last one, the life-safety
  // shakedown flag included (InvalidateModel keeps that one for the data check).
  ProjectStateFlags = ProjectStateFlagsRecord{};
  ClearShakedownSummary();
  InvalidateModel();
  LoadDefaultBuilding(this);
  ApplySpecPreset(PresetDm08);
  Flux.Reset();
  MessageList.ClearAll();
  saved = 1;
}

cEdificio::~cEdificio() {
  // The pushover records are made for the frame that goes with the building.
  Nonlinear().FreePushoverResults();
  Analysis().DeleteAnalysisObjects();
  FreeTables();
  FreeReinforcementTables();
}

bool cEdificio::AllocateTables() {
  FreeTables();
  const DimensionsRecord& d = Dimensions;
  const int levels = Capacity(d.nl, kMinLevelCapacity);
  const int columnLines = Capacity(d.nc, kMinColumnLineCapacity);
  const int spans = Capacity(d.nb, kMinSpanCapacity);
  const int zones = Capacity(d.ns, kMinSlabZoneCapacity);
  const int columnSections = Capacity(d.nzp, kMinColumnSectionCapacity);

  bool ok = LevelTable.Allocate(levels);
  ok = ConcreteClassTable.Allocate(Capacity(d.ncls, kMinConcreteCapacity)) && ok;
  ok = AllocateSpecTables(levels) && ok;
  ok = ColumnLineTable.Allocate(columnLines) && ok;
  ok = SpanDefinitionTable.Allocate(spans) && ok;
  ok = SlabZoneTable.Allocate(zones) && ok;
  ok = BeamSectionTable.Allocate(Capacity(d.nzt, kMinBeamSectionCapacity)) && ok;
  ok = ColumnSectionTable.Allocate(columnSections) && ok;
  // The legacy column-section extension records are read by nothing and
  // stored by neither project file: only their count survives, in the
  // DimensionsRecord.
  ok = SlabTypeTable.Allocate(Capacity(d.nf, kMinSlabTypeCapacity)) && ok;
  ok = FootingTypeTable.Allocate(Capacity(d.ntpln, kMinFootingTypeCapacity)) && ok;
  ok = BarTypeTable.Allocate(Capacity(d.na, kMinBarTypeCapacity)) && ok;
  ok = LevelColumnTable.Allocate(levels, columnLines) && ok;
  ok = LevelSpanTable.Allocate(levels, spans) && ok;
  ok = LevelSlabFieldTable.Allocate(levels, zones) && ok;
  ok = LoadConditionTable.Allocate(Capacity(d.nlod + 3, kMinLoadConditionCapacity)) && ok;
  ok = AllocateLimitStates() && ok;
  return ok;
}

void cEdificio::FreeTables() {
  LevelTable.Free();
  ConcreteClassTable.Free();
  FreeSpecTables();
  ColumnLineTable.Free();
  SpanDefinitionTable.Free();
  SlabZoneTable.Free();
  BeamSectionTable.Free();
  ColumnSectionTable.Free();
  SlabTypeTable.Free();
  FootingTypeTable.Free();
  BarTypeTable.Free();
  LevelColumnTable.Free();
  LevelSpanTable.Free();
  LevelSlabFieldTable.Free();
  FreeFrameTable();
  Analysis().FreeFrameGeometry();
  Design().DeleteRaftGeometry();
  LoadConditionTable.Free();
  FreeLimitStates();
}

void LoadDefaultBuilding(cEdificio*) {
  DimensionsRecord& d = Dimensions;

  // 1. Levels from the last down to 0, with their rules.
  for (int i = std::min<int>(d.nl, LevelTable.Capacity()) - 1; i >= 0; --i) {
    LevelTable[i] = DefaultLevelRecord(i);
    SetLevelSpecDefaults(i);
  }
  // 2. Concretes.
  for (int i = 0; i < std::min<int>(d.ncls, ConcreteClassTable.Capacity()) && i < kDefaultConcreteClassCount; ++i)
    ConcreteClassTable[i] = kDefaultConcreteClasses[i];
  // 3. The raft rules.
  SetRaftSpecDefaults();
  // 4. No column lines, spans or slab zones: the default counts only widen
  //    the first allocation.
  d.nc = 0;
  d.nb = 0;
  d.ns = 0;
  // 5. Section, slab and footing types.
  for (int i = 0; i < std::min<int>(d.nzt, BeamSectionTable.Capacity()) && i < kDefaultBeamSectionTypeCount; ++i)
    BeamSectionTable[i] = kDefaultBeamSectionTypes[i];
  for (int i = 0; i < std::min<int>(d.nzp, ColumnSectionTable.Capacity()) && i < kDefaultColumnSectionTypeCount;
       ++i)
    ColumnSectionTable[i] = kDefaultColumnSectionTypes[i];
  for (int i = 0; i < std::min<int>(d.nf, SlabTypeTable.Capacity()) && i < kDefaultSlabTypeCount; ++i)
    SlabTypeTable[i] = kDefaultBuildingSlabTypes[i];
  for (int i = 0; i < std::min<int>(d.ntpln, FootingTypeTable.Capacity()); ++i)
    FootingTypeTable[i] = kDefaultFootingType;
  // 6. Bar types, at most the seven defaults.
  for (int i = 0; i < std::min<int>(d.na, BarTypeTable.Capacity()) && i < kDefaultBarTypeCount; ++i)
    BarTypeTable[i] = kDefaultBarTypes[i];
  // 7. The element rows of every level (empty while there are no column
  //    lines, spans or zones).
  for (int l = 0; l < std::min<int>(d.nl, LevelColumnTable.Levels()); ++l) {
    for (int i = 0; i < d.nc; ++i) LevelColumnTable.At(l, i) = DefaultColumnRecord(l);
    for (int i = 0; i < d.nb; ++i) LevelSpanTable.At(l, i) = DefaultBeamRecord(l);
    for (int i = 0; i < d.ns; ++i) LevelSlabFieldTable.At(l, i) = DefaultSlabFieldRecord(l);
  }
  // 8. Load conditions: the user conditions and the three fixed ones.
  for (int i = 0; i < std::min<int>(d.nlod + 3, LoadConditionTable.Capacity()) && i < kLoadCategoryCount; ++i)
    LoadConditionTable[i] = kDefaultLoadConditions[i];
  // 9. Limit states, and no derived data.
  SetLimitStateDefaults();
  InvalidateModel();
}

int AllocReinforcementTables(cEdificio*) {
  if (!AllocColumnReinf()) return 1;
  if (!AllocFootingReinf()) return 1;
  if (!AllocBeamReinf()) return 1;
  if (!AllocRaftReinf()) return 1;
  return 0;
}

void FreeReinforcementTables() {
  FreeColumnReinf();
  FreeFootingReinf();
  FreeBeamReinf();
  FreeRaftReinf();
  NoteBuildingDataChange();
}

cEdificio* CreateBuilding() {
  if (!gCurrentObjectWindowsMade) {
    gCurrentObjectWindowsMade = true;
    Views().CreateCurrentObjectWindows();
  }
  delete Building;
  Building = nullptr;
  Building = new cEdificio();
  NoteBuildingDataChange();
  return Building;
}

void DestroyBuilding() {
  delete Building;
  Building = nullptr;
  NoteBuildingDataChange();
}

void MarkBuildingUnsaved() {
  if (Building) Building->saved = 0;
  NoteBuildingDataChange();
}

namespace {
std::atomic<uint64_t> DataRevision{1};
}  // namespace

uint64_t BuildingDataRevision() { return DataRevision.load(std::memory_order_acquire); }

void NoteBuildingDataChange() { DataRevision.fetch_add(1, std::memory_order_acq_rel); }
