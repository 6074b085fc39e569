// The blocks of the binary project file that hold the model arrays (40) and
// the analysis results (41 to 53), read and written through the building's
// open file.
#include <algorithm>
#include <cstring>
#include <vector>

#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"

void DeleteFrameAnalysis() {
  delete Telaio3d;
  Telaio3d = nullptr;
}

void DeleteStructuralModel() {
  delete Modello;
  Modello = nullptr;
}

namespace {

// Block operations return true on failure.
template <class R>
bool ReadAll(std::vector<R>& v, size_t count) {
  if (v.size() < count) v.resize(count, R{});
  return count && Building->ReadBlock(v.data(), sizeof(R), count);
}
template <class R>
bool WriteAll(const std::vector<R>& v, size_t count) {
  if (v.size() < count) return true;
  return count && Building->WriteBlock(v.data(), sizeof(R), count);
}

size_t Count(int n) { return static_cast<size_t>(n > 0 ? n : 0); }

// The record of the shakedown analysis between the displacement vectors and
// the seismic cases, kept as it was read.
std::vector<uint8_t>& ShakedownRecord() {
  static std::vector<uint8_t> record(208, 0);
  return record;
}

// The per-item tables of blocks 44 and 45, one row per span or column line.
bool ReadRows(std::vector<std::vector<int32_t>>& rows, int items, size_t length) {
  rows.resize(Count(items));
  for (auto& row : rows) {
    row.resize(length, 0);
    if (length && Building->ReadBlock(row.data(), sizeof(int32_t), length)) return true;
  }
  return false;
}
bool WriteRows(const std::vector<std::vector<int32_t>>& rows, int items, size_t length) {
  if (rows.size() < Count(items)) return true;
  for (size_t i = 0; i < Count(items); ++i)
    if (length && (rows[i].size() < length || Building->WriteBlock(rows[i].data(), sizeof(int32_t), length)))
      return true;
  return false;
}

}  // namespace

int ReadModelArrayBlock() {
  const DimensionsRecord& d = Dimensions;
  if (d.nct < 0 || d.nbt < 0) return BlocksShortRead;
  if (!Building->BlockAvailable(ModelArraysSize(d.nct, d.nbt))) return BlocksShortRead;
  DeleteFrameAnalysis();
  DeleteStructuralModel();
  Modello = new cModello();
  if (!Modello->arraysAllocated) return BlocksFailedSilently;
  if (ReadAll(ColumnRigidEnds[0], Count(d.nct)) || ReadAll(ColumnRigidEnds[1], Count(d.nct)) ||
      ReadAll(BeamRigidEnds, Count(d.nbt)))
    return BlocksShortRead;
  return BlocksRead;
}

bool WriteModelArrayBlock() {
  const DimensionsRecord& d = Dimensions;
  if (!Modello || !ModelResultArraysHoldCounts()) {
    // The rigid ends follow from the building: a model made now has them.
    DeleteStructuralModel();
    Modello = new cModello();
    if (!Modello->arraysAllocated) return false;
  }
  return !(WriteAll(ColumnRigidEnds[0], Count(d.nct)) || WriteAll(ColumnRigidEnds[1], Count(d.nct)) ||
           WriteAll(BeamRigidEnds, Count(d.nbt)));
}

int ReadAnalysisResultBlocks() {
  DimensionsRecord& d = Dimensions;
  SetupLoadSlots(ProjectParameters.seismicZone > 0);
  DeleteFrameAnalysis();
  Telaio3d = new cTelaio3d();
  if (!Modello || !Telaio3d->DefineElements()) return BlocksFailedSilently;
  if (!Modello->AllocateResults(d.nlc)) return BlocksFailedSilently;
  LoadSlotTablesRecord& t = LoadSlotTables;
  const size_t neq = Count(Telaio3d->equationCount);
  const int cases = d.nlc;
  if (cases < 0 || d.nl < 1) return BlocksShortRead;
  t.displacements.resize(Count(cases), std::vector<double>(Count(t.vectorLength), 0.0));
  for (auto& v : t.displacements)
    if (neq && Building->ReadBlock(v.data(), sizeof(double), neq)) return BlocksShortRead;
  if (Building->ReadBlock(ShakedownRecord().data(), 1, ShakedownRecord().size())) return BlocksShortRead;
  t.seismicCases.assign(Count(d.nmod), SeismicCaseRecord{});
  if (ReadAll(t.seismicCases, Count(d.nmod))) return BlocksShortRead;
  const size_t levels = Count(d.nl - 1), n3 = Count(d.nlod + 3);
  if (ReadRows(t.spanSlips, d.nb, levels * n3) || ReadRows(t.columnLineDisplacements, d.nc, 2 * levels * n3))
    return BlocksShortRead;
  if (ReadAll(t.spanSoilPressures, Count(d.nb))) return BlocksShortRead;
  for (int s = 0; s < kResultSlots; ++s)
    if (ReadAll(BeamResults[s], Count(d.nbt))) return BlocksShortRead;
  for (int s = 0; s < kResultSlots; ++s)
    if (ReadAll(ColumnResults[s], Count(d.nct))) return BlocksShortRead;
  for (int s = 0; s < kResultSlots; ++s)
    if (ReadAll(ColumnLineResults[s], Count(d.nc))) return BlocksShortRead;
  for (int s = 0; s < kResultSlots; ++s)
    if (ReadAll(FoundationBeamResults[s], Count(d.nbt))) return BlocksShortRead;
  for (int s = 0; s < kResultSlots; ++s)
    if (ReadAll(SlabElementResults[s], Count(d.nst))) return BlocksShortRead;
  t.columnBaseForces.resize(Count(d.nlc));
  for (auto& v : t.columnBaseForces)
    if (ReadAll(v, 3 * Count(d.nc))) return BlocksShortRead;
  if (ReadAll(ColumnCheckResults, Count(d.nct)) || ReadAll(BeamCheckResults, Count(d.nbt)) ||
      ReadAll(FootingCheckResults, Count(d.nc)) || ReadAll(RaftCheckResults, Count(d.ns)))
    return BlocksShortRead;
  return BlocksRead;
}

bool WriteAnalysisResultBlocks() {
  const DimensionsRecord& d = Dimensions;
  const LoadSlotTablesRecord& t = LoadSlotTables;
  if (!Telaio3d || !Modello || !ModelResultArraysHoldCounts()) return false;
  const size_t neq = Count(Telaio3d->equationCount);
  const int cases = d.nlc;
  if (cases < 0 || t.displacements.size() < Count(cases)) return false;
  for (int s = 0; s < cases; ++s)
    if (t.displacements[s].size() < neq ||
        (neq && Building->WriteBlock(t.displacements[s].data(), sizeof(double), neq)))
      return false;
  if (Building->WriteBlock(ShakedownRecord().data(), 1, ShakedownRecord().size())) return false;
  if (WriteAll(t.seismicCases, Count(d.nmod))) return false;
  const size_t levels = Count(d.nl - 1), n3 = Count(d.nlod + 3);
  if (WriteRows(t.spanSlips, d.nb, levels * n3) || WriteRows(t.columnLineDisplacements, d.nc, 2 * levels * n3))
    return false;
  if (WriteAll(t.spanSoilPressures, Count(d.nb))) return false;
  for (int s = 0; s < kResultSlots; ++s)
    if (WriteAll(BeamResults[s], Count(d.nbt))) return false;
  for (int s = 0; s < kResultSlots; ++s)
    if (WriteAll(ColumnResults[s], Count(d.nct))) return false;
  for (int s = 0; s < kResultSlots; ++s)
    if (WriteAll(ColumnLineResults[s], Count(d.nc))) return false;
  for (int s = 0; s < kResultSlots; ++s)
    if (WriteAll(FoundationBeamResults[s], Count(d.nbt))) return false;
  for (int s = 0; s < kResultSlots; ++s)
    if (WriteAll(SlabElementResults[s], Count(d.nst))) return false;
  if (t.columnBaseForces.size() < Count(d.nlc)) return false;
  for (int s = 0; s < d.nlc; ++s)
    if (WriteAll(t.columnBaseForces[s], 3 * Count(d.nc))) return false;
  return !(WriteAll(ColumnCheckResults, Count(d.nct)) || WriteAll(BeamCheckResults, Count(d.nbt)) ||
           WriteAll(FootingCheckResults, Count(d.nc)) || WriteAll(RaftCheckResults, Count(d.ns)));
}

