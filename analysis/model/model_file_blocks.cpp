// The blocks of the binary project file that hold the model arrays (40) and
// the analysis results (41 to 53), read and written through the building's
// open file.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "analysis/frame/member_fields.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "model/building.h"
#include "model/files/project_file.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/record_checks.h"
#include "model/records/results.h"
#include "model/records/shakedown_summary.h"
#include "model/records/span.h"
#include "model/messages.h"
#include "platform/strings.h"
#include "platform/ui.h"

void DeleteFrameAnalysis() {
  delete Telaio3d;
  Telaio3d = nullptr;
}

void DeleteStructuralModel() {
  delete Modello;
  Modello = nullptr;
}

namespace {

size_t Count(int n) { return static_cast<size_t>(n > 0 ? n : 0); }

// One walk over blocks in file order, reading or writing. A table being read
// grows to the count the file holds; a table being written must hold it, or
// the walk fails naming it (the project file's failure text, which the save
// gives when it leaves the results out). The operations return true on
// failure, as the building's block operations do.
class BlockWalk {
 public:
  explicit BlockWalk(bool reading) : reading_(reading) {}

  bool Raw(void* data, size_t size, size_t count) {
    if (!count) return false;
    return reading_ ? Building->ReadBlock(data, size, count) : Building->WriteBlock(data, size, count);
  }
  template <class R>
  bool Table(const char* name, std::vector<R>& v, size_t count) {
    if (v.size() < count) {
      if (!reading_) return Short(name, v.size(), count);
      v.resize(count, R{});
    }
    return Raw(v.data(), sizeof(R), count);
  }
  // `items` rows of `length` values each.
  template <class R>
  bool Rows(const char* name, std::vector<std::vector<R>>& rows, size_t items, size_t length) {
    if (rows.size() < items) {
      if (!reading_) return Short(name, rows.size(), items);
      rows.resize(items);
    }
    for (size_t i = 0; i < items; ++i)
      if (Table(name, rows[i], length)) return true;
    return false;
  }
  // The same table of each of the 16 load slots.
  template <class R>
  bool Slots(const char* name, std::vector<R> (&tables)[kResultSlots], size_t count) {
    for (auto& t : tables)
      if (Table(name, t, count)) return true;
    return false;
  }

 private:
  bool reading_;

  static bool Short(const char* name, size_t held, size_t wanted) {
    SetProjectFileFailureText(FormatResStringSII(29140, name, static_cast<int32_t>(std::min<size_t>(held, INT32_MAX)),
                                                 static_cast<int32_t>(std::min<size_t>(wanted, INT32_MAX))));
    return true;
  }
};

bool RigidEndBlocks(BlockWalk& io) {
  const DimensionsRecord& d = Dimensions;
  return io.Table("dei tratti rigidi dei pilastri", ColumnRigidEnds[0], Count(d.nct)) ||
         io.Table("dei tratti rigidi dei pilastri", ColumnRigidEnds[1], Count(d.nct)) ||
         io.Table("dei tratti rigidi delle travi", BeamRigidEnds, Count(d.nbt));
}

bool ResultBlocks(BlockWalk& io) {
  const DimensionsRecord& d = Dimensions;
  LoadSlotTablesRecord& t = LoadSlotTables;
  const size_t levels = Count(d.nl - 1), n3 = Count(d.nlod + 3);
  return io.Rows("degli spostamenti dei casi di carico", t.displacements, Count(d.nlc),
                 Count(Telaio3d->equationCount)) ||
         io.Raw(&ShakedownSummary, sizeof ShakedownSummary, 1) ||
         io.Table("dei casi sismici e dei modi", t.seismicCases, Count(d.nmod)) ||
         io.Rows("degli scorrimenti delle campate", t.spanSlips, Count(d.nb), levels * n3) ||
         io.Rows("degli spostamenti dei montanti", t.columnLineDisplacements, Count(d.nc), 2 * levels * n3) ||
         io.Table("delle pressioni sul terreno delle travi di fondazione", t.spanSoilPressures, Count(d.nb)) ||
         io.Slots("delle sollecitazioni delle travi", BeamResults, Count(d.nbt)) ||
         io.Slots("delle sollecitazioni dei pilastri", ColumnResults, Count(d.nct)) ||
         io.Slots("delle azioni sui plinti", ColumnLineResults, Count(d.nc)) ||
         io.Slots("delle sollecitazioni delle travi di fondazione", FoundationBeamResults, Count(d.nbt)) ||
         io.Slots("dei risultati degli elementi di platea", SlabElementResults, Count(d.nst)) ||
         io.Rows("delle forze alla base dei montanti", t.columnBaseForces, Count(d.nlc), 3 * Count(d.nc)) ||
         io.Table("delle verifiche dei pilastri", ColumnCheckResults, Count(d.nct)) ||
         io.Table("delle verifiche delle travi", BeamCheckResults, Count(d.nbt)) ||
         io.Table("delle verifiche dei plinti", FootingCheckResults, Count(d.nc)) ||
         io.Table("delle verifiche delle platee", RaftCheckResults, Count(d.ns));
}

// Files written before the foundation level had its beams' rigid-end
// records hold empty ones there: such a record is made again from the
// building, with all the others (they follow from the same data).
bool FoundationBeamRecordsMissing() {
  const DimensionsRecord& d = Dimensions;
  if (d.nl < 1) return false;
  for (int q = 0; q < d.nb && q < LevelSpanTable.RowCapacity(); ++q) {
    const SpanRecord& rec = LevelSpanTable.At(0, q);
    const int element = SpanElementIndex(rec);
    if (rec.sezione == 0 || element < 0 || static_cast<size_t>(element) >= BeamRigidEnds.size()) continue;
    const RigidEndRecord& r = BeamRigidEnds[static_cast<size_t>(element)];
    if (r.clear == 0 && r.first == 0 && r.second == 0) return true;
  }
  return false;
}

// The three rigid-end tables.
struct RigidEndTables {
  std::vector<RigidEndRecord> columns[2], beams;
};

// Two lengths of a member, mm, that the model's own differ from by more than
// rounding: a centimetre, and a hundredth of the model's length.
bool OtherLength(int64_t stored, int64_t model, int64_t of) {
  const int64_t tolerance = 10 + (of < 0 ? -of : of) / 100;
  return (stored > model ? stored - model : model - stored) > tolerance;
}

// A beam's length between the column axes, and its deformable length (none
// for a rigid beam).
bool BeamOfOtherLength(const RigidEndRecord& stored, const RigidEndRecord& model) {
  auto whole = [](const RigidEndRecord& r) { return r.clear < 0 ? -int64_t{r.clear} : int64_t{r.clear}; };
  auto deformable = [](const RigidEndRecord& r) {
    return r.clear < 0 ? int64_t{0} : int64_t{r.clear} - r.first - r.second;
  };
  return OtherLength(whole(stored), whole(model), whole(model)) ||
         OtherLength(deformable(stored), deformable(model), whole(model));
}

// A column's storey length and its deformable length in one plane.
bool ColumnOfOtherLength(const RigidEndRecord& stored, const RigidEndRecord& model) {
  auto whole = [](const RigidEndRecord& r) { return int64_t{r.clear} + r.first + r.second; };
  return OtherLength(whole(stored), whole(model), whole(model)) ||
         OtherLength(stored.clear, model.clear, whole(model));
}

// The members whose rigid ends as read give them another length than those
// the model makes from the data (`model`): the elastic results were made on
// another structure, or the records are damaged.
int MembersOfOtherLength(const RigidEndTables& model) {
  int members = 0;
  for (size_t i = 0; i < model.beams.size() && i < BeamRigidEnds.size(); ++i)
    members += BeamOfOtherLength(BeamRigidEnds[i], model.beams[i]);
  for (size_t i = 0; i < model.columns[0].size() && i < ColumnRigidEnds[0].size(); ++i)
    members += ColumnOfOtherLength(ColumnRigidEnds[0][i], model.columns[0][i]) ||
               (i < model.columns[1].size() && i < ColumnRigidEnds[1].size() &&
                ColumnOfOtherLength(ColumnRigidEnds[1][i], model.columns[1][i]));
  return members;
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
  // The results stand on the members as read: of other lengths than those
  // the model has just made from the data, they are passed over
  // (ReadChanges), as they are when the reader held a value.
  const bool compare = ProjectStateFlags.flag[FlagElastic] && ReadChanges.valuesHeld == 0;
  RigidEndTables made;
  if (compare) made = {{ColumnRigidEnds[0], ColumnRigidEnds[1]}, BeamRigidEnds};
  BlockWalk in(true);
  if (RigidEndBlocks(in)) return BlocksShortRead;
  if (FoundationBeamRecordsMissing())
    Modello->ComputeRigidEnds();
  else if (compare)
    ReadChanges.membersOfOtherLength = MembersOfOtherLength(made);
  return BlocksRead;
}

bool WriteModelArrayBlock() {
  if (!Modello || !ModelResultArraysHoldCounts()) {
    // The rigid ends follow from the building: a model made now has them.
    DeleteStructuralModel();
    Modello = new cModello();
    if (!Modello->arraysAllocated) return false;
  }
  BlockWalk out(false);
  return !RigidEndBlocks(out);
}

int ReadAnalysisResultBlocks() {
  DimensionsRecord& d = Dimensions;
  SetupLoadSlots(ProjectParameters.seismicZone > 0);
  DeleteFrameAnalysis();
  // The frame is defined from the derived fields of the records, the rigid
  // ends and the building itself, none of which a data check has seen since
  // they were read: a value out of range drops the model part.
  if (!StoredModelPartValid() || !StoredRigidEndsValid() || CheckBuildingRecords() != 0)
    return BlocksShortRead;
  Telaio3d = new cTelaio3d();
  if (!Modello || !Telaio3d->DefineElements()) return BlocksFailedSilently;
  if (!Modello->AllocateResults(d.nlc)) return BlocksFailedSilently;
  if (d.nlc < 0 || d.nl < 1) return BlocksShortRead;
  // The displacement vectors keep their full length; the file holds their
  // free equations.
  LoadSlotTables.displacements.resize(Count(d.nlc), std::vector<double>(Count(LoadSlotTables.vectorLength), 0.0));
  LoadSlotTables.seismicCases.assign(Count(d.nmod), SeismicCaseRecord{});
  BlockWalk in(true);
  if (ResultBlocks(in)) return BlocksShortRead;
  // A result beyond what its field holds comes from a damaged file: held
  // results would be wrong results printed as true ones, and what is built
  // on them (combinations, checks) would pass their fields in turn. The
  // results go, and with them the model part; the data stay.
  // A damaged shakedown goes alone (the shakedown results are read back,
  // never made again from the rest), said once.
  if (const int dropped = DropDamagedShakedownResults())
    UI().MessageBox(FormatCountI(29341, 29514, dropped), LoadResString(9033), IconWarning, ButtonsOk);
  if (const int held = HoldStoredResults()) {
    UI().MessageBox(FormatCountI(29801, 29513, held), LoadResString(9033), IconWarning, ButtonsOk);
    return BlocksShortRead;
  }
  // The results stand for a finished analysis; its matrix and loads are
  // built again only when a change asks for a new run.
  Telaio3d->stage = StageMemberForcesDone;
  Telaio3d->restoredResults = true;
  return BlocksRead;
}

bool WriteAnalysisResultBlocks() {
  if (!Telaio3d || !Modello || !ModelResultArraysHoldCounts()) {
    SetProjectFileFailureText(LoadResString(29145));
    return false;
  }
  BlockWalk out(false);
  return !ResultBlocks(out);
}
