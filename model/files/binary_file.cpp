// The binary project file: header, blocks 1 to 54, the versions 9.20 to 9.57.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/hub/invalidate.h"
#include "model/records/bar_type.h"
#include "model/building.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/files/binary_parts.h"
#include "model/files/file_io.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/records/footing_type.h"
#include "model/records/frame.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/field_ranges.h"
#include "model/records/parameter_ranges.h"
#include "model/records/project.h"
#include "model/files/project_file.h"
#include "model/records/record_checks.h"
#include "model/files/text_file.h"
#include "model/messages.h"
#include "model/reinforcement/column_bar_table.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "model/reinforcement/stored_bar_limits.h"
#include "model/records/section_type.h"
#include "model/records/settings.h"
#include "model/records/shakedown_summary.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "platform/ui.h"

// The records are stored as the little-endian byte images they are in memory.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the project file records are little-endian images");

const char kProjectHeaderLine[] = "PE2000 VTU_9.57\n";

StoredModelArraysRecord StoredModelArrays;

namespace {
std::string& FailureText() {
  static std::string text;
  return text;
}
}  // namespace

const std::string& ProjectFileFailure() { return FailureText(); }
void SetProjectFileFailure(int id) { FailureText() = LoadResString(id); }
void SetProjectFileFailureText(const std::string& text) { FailureText() = text; }
void ClearProjectFileFailure() { FailureText().clear(); }

namespace {

enum {
  kMsgParametersHeld = 29300,     // the heading of the parameters held
  kMsgOneColumnBarValue = 29511,  // 29744 in the singular
  kMsgOneOtherBarValue = 29512,   // 29750 in the singular
};

// The file being read or written, valid only inside cEdificio::Open / Save.
ByteReader* openReader = nullptr;
// The file being read holds results that this reader passes over (an older
// version's analysis and pushover results): bytes may follow the model part.
bool resultsPassedOver = false;
SafeFileWriter* openWriter = nullptr;

const char* const kHeaderLines[] = {
    "PE2000 VTU_9.20\n", "PE2000 VTU_9.30\n", "PE2000 VTU_9.33\n", "PE2000 VTU_9.36\n", "PE2000 VTU_9.37\n",
    "PE2000 VTU_9.50\n", "PE2000 VTU_9.53\n", "PE2000 VTU_9.55\n", "PE2000 VTU_9.56\n", "PE2000 VTU_9.57\n",
};
constexpr int kKnownVersions = sizeof kHeaderLines / sizeof kHeaderLines[0];
static_assert(kKnownVersions == BinaryVersion957 + 1, "one line per version");

// Sets the file of the block operations for one scope.
template <class File>
class OpenFileScope {
 public:
  OpenFileScope(File*& slot, File* file) : slot_(slot) { slot_ = file; }
  ~OpenFileScope() { slot_ = nullptr; }
  OpenFileScope(const OpenFileScope&) = delete;
  OpenFileScope& operator=(const OpenFileScope&) = delete;

 private:
  File*& slot_;
};

bool Flag(const ProjectStateFlagsRecord& f, int i) { return f.flag[i] != 0; }

// ---- the building data (blocks 1 to 29) ------------------------------------------

// The counts of a DimensionsRecord that size the tables: none negative, at
// least the foundation level, and the generated tails within their tables.
bool BuildingCountsValid(const DimensionsRecord& d) {
  for (int16_t n : {d.nl, d.ncls, d.nlod, d.nc, d.nb, d.nzt, d.nzp, d.nf, d.ns, d.na, d.ntpln})
    if (n < 0) return false;
  if (d.nl < 1) return false;
  if (d.dnc < 0 || d.dnc > d.nc || d.dnb < 0 || d.dnb > d.nb) return false;
  if (d.dnzt < 0 || d.dnzt > d.nzt || d.dnzp < 0 || d.dnzp > d.nzp) return false;
  return true;
}

// Notes why the file is refused (a string-table id) and returns false.
bool RefuseFile(int id) {
  SetProjectFileFailure(id);
  return false;
}

// Blocks 4 to 29 in file order, for the counts of d: every block is handed
// to `visit` with as many arguments as tell its kind,
//   visit(record)                       one fixed record (or array) whole;
//   visit(table, count)                 the first count records of a table;
//   visit(rows, levels, count)          the first count records of the row of
//                                       every level, level after level.
// The size, the capacity check, the reader and the writer all walk this one
// list; the walk stops at the first visit that returns false.
template <class Visit>
bool WalkBuildingBlocks(const DimensionsRecord& d, Visit&& visit) {
  const int nl = d.nl;
  return visit(LevelTable, nl) && visit(ColumnLineTable, d.nc) && visit(SpanDefinitionTable, d.nb) &&
         visit(SlabZoneTable, d.ns) && visit(BeamSectionTable, d.nzt) && visit(ColumnSectionTable, d.nzp) &&
         visit(SlabTypeTable, d.nf) && visit(ConcreteClassTable, d.ncls) && visit(BarTypeTable, d.na) &&
         visit(FootingTypeTable, d.ntpln) &&
         // 14 to 21: the reinforcement rules.
         visit(ColumnSpecTable.bars, nl) && visit(BeamSpecTable.bars, nl) && visit(WallSpecTable.bars, nl) &&
         visit(RaftSpecTable.bars) && visit(ColumnSpecTable.detailing, nl) && visit(BeamSpecTable.detailing, nl) &&
         visit(WallSpecTable.detailing, nl) && visit(RaftSpecTable.detailing) &&
         // 22 to 24: the elements, level by level.
         visit(LevelColumnTable, nl, d.nc) && visit(LevelSpanTable, nl, d.nb) &&
         visit(LevelSlabFieldTable, nl, d.ns) &&
         // 25 to 29.
         visit(DrawingOptionsTable) && visit(DrawingPageSettings) && visit(ReportPageSettings) &&
         visit(LoadConditionTable, d.nlod + 3) && visit(LimitStateTable, static_cast<int>(kLimitStateCount));
}

// One visitor out of one lambda per kind of block.
template <class... Kinds>
struct BlockVisitor : Kinds... {
  using Kinds::operator()...;
};
template <class... Kinds>
BlockVisitor(Kinds...) -> BlockVisitor<Kinds...>;

template <class Table>
size_t RecordSize(const Table& t) {
  return sizeof(*t.data());
}
template <class Rows>
size_t RowRecordSize(const Rows& t) {
  return sizeof(*t[0]);
}

// Bytes of blocks 4 to 29 for the counts of d (valid counts).
uint64_t BuildingBlocksSize(const DimensionsRecord& d) {
  uint64_t n = 0;
  WalkBuildingBlocks(d, BlockVisitor{
                            [&](const auto& record) { return n += sizeof record, true; },
                            [&](const auto& table, int count) {
                              return n += RecordSize(table) * static_cast<uint64_t>(count), true;
                            },
                            [&](const auto& rows, int levels, int count) {
                              return n += RowRecordSize(rows) * static_cast<uint64_t>(levels) * count, true;
                            },
                        });
  return n;
}

// The building tables of blocks 4 to 29 in the order of WalkBuildingBlocks,
// as the writer's refusal names them.
const char* const kBuildingTableNames[] = {
    "dei livelli", "dei montanti", "delle campate", "delle zone di solaio", "dei tipi di sezione delle travi",
    "dei tipi di sezione dei pilastri", "dei tipi di solaio", "dei calcestruzzi", "dei tipi di barre",
    "dei tipi di plinto", "dei diametri delle barre dei pilastri", "dei diametri delle barre delle travi",
    "dei diametri delle barre delle pareti", "dei diametri delle barre delle platee",
    "delle prescrizioni delle armature dei pilastri", "delle prescrizioni delle armature delle travi",
    "delle prescrizioni delle armature delle pareti", "delle prescrizioni delle armature delle platee",
    "dei pilastri dei livelli", "delle travi dei livelli", "dei campi di solaio dei livelli",
    "delle opzioni di disegno", "dell'impostazione delle tavole", "dell'impostazione della relazione",
    "delle condizioni di carico", "degli stati limite"};

// Every table holds at least the records its count says (so the writer never
// reads outside one); else why not, for the writer's refusal: the first table
// that holds fewer, with what it holds and what the counts ask, or the counts
// themselves.
bool BuildingTablesHoldCounts(std::string* why = nullptr) {
  const DimensionsRecord& d = Dimensions;
  if (!BuildingCountsValid(d)) {
    if (why) *why = LoadResString(FileCountsInvalid);
    return false;
  }
  size_t visit = 0;
  auto refuse = [&](long held, long wanted) {
    if (why && visit < sizeof kBuildingTableNames / sizeof kBuildingTableNames[0])
      *why = FormatResStringSII(29140, kBuildingTableNames[visit], static_cast<int32_t>(held),
                                static_cast<int32_t>(wanted));
    return false;
  };
  return WalkBuildingBlocks(d, BlockVisitor{
                                   [&](const auto&) { return ++visit, true; },
                                   [&](const auto& table, int count) {
                                     if (table.Capacity() < count) return refuse(table.Capacity(), count);
                                     return ++visit, true;
                                   },
                                   [&](const auto& rows, int levels, int count) {
                                     if (rows.Levels() < levels) return refuse(rows.Levels(), levels);
                                     if (rows.RowCapacity() < count) return refuse(rows.RowCapacity(), count);
                                     return ++visit, true;
                                   },
                               });
}

// Moves blocks 4 to 29 between the tables and the open file, record run by
// record run: move(records, size, count) reads or writes count records of
// `size` bytes and returns false on a short transfer, which ends the walk.
template <class Move>
bool MoveBuildingBlocks(Move&& move) {
  return WalkBuildingBlocks(Dimensions, BlockVisitor{
                                            [&](auto& record) { return move(&record, sizeof record, 1); },
                                            [&](auto& table, int count) {
                                              return move(table.data(), RecordSize(table), count);
                                            },
                                            [&](auto& rows, int levels, int count) {
                                              for (int l = 0; l < levels; ++l)
                                                if (!move(rows[l], RowRecordSize(rows), count)) return false;
                                              return true;
                                            },
                                        });
}

// ---- the model part (blocks 30 to 40) -------------------------------------------------

// Whether every design the flags announce has the elements it stands on:
// columns and footings need column elements, beams beam elements, rafts
// either.
bool DesignsFitModel(const DimensionsRecord& d, const ProjectStateFlagsRecord& flags) {
  for (int flag : {FlagColumnsDesigned, FlagFootingsDesigned, FlagBeamsDesigned, FlagRaftsDesigned})
    if (Flag(flags, flag) && !DesignHasElements(flag, d)) return false;
  return true;
}

// The frame counts the data check can have made: at most one frame per span
// and two per column line (the capacity it builds them in), no frame longer
// than the spans allow. This also bounds the beam design table (levels x
// frames) by the element rows the file holds for every level.
bool FrameCountsValid(const DimensionsRecord& d) {
  return d.nt >= 0 && d.nit >= 0 && d.nnt >= 0 && d.nt <= d.nb + 2 * d.nc && d.nnt <= d.nb + 1;
}

// Adds to `bytes` the items (blocks 36 to 39) that `headers` design headers of
// type R at `at` announce by their counts (`second` may be null); false when
// a count is negative.
template <class R>
bool AddDesignItemsSize(const uint8_t* at, uint64_t headers, int16_t R::*first, size_t firstSize,
                        int16_t R::*second, size_t secondSize, uint64_t& bytes) {
  for (uint64_t i = 0; i < headers; ++i) {
    R r;
    std::memcpy(&r, at + i * sizeof(R), sizeof(R));
    const int a = r.*first, b = second ? r.*second : 0;
    if (a < 0 || b < 0) return false;
    bytes += firstSize * static_cast<uint64_t>(a) + secondSize * static_cast<uint64_t>(b);
  }
  return true;
}

// Bytes of blocks 30 to 40 as the file gives them from its position `at`:
// the frames and their pool, the design headers and the items they announce,
// the model arrays. False when they cannot be told: the model arrays are read
// by the analysis layer, or a count is damaged or runs beyond the file (the
// reader then drops the model part itself).
bool ModelPartSize(const ByteReader& in, size_t at, const DimensionsRecord& d, const ProjectStateFlagsRecord& flags,
                   uint64_t& size) {
  if (Analysis().HandlesModelArrays() || !FrameCountsValid(d) || d.nct < 0 || d.nbt < 0 || at > in.Size())
    return false;
  const uint64_t left = in.Size() - at;
  const uint64_t nc = static_cast<uint64_t>(d.nc), ns = static_cast<uint64_t>(d.ns);
  const uint64_t beamHeaders = static_cast<uint64_t>(d.nl) * static_cast<uint64_t>(d.nt);
  uint64_t n = sizeof(FrameRecord) * static_cast<uint64_t>(d.nt) + sizeof(int16_t) * static_cast<uint64_t>(d.nit);
  const bool beams = Flag(flags, FlagBeamsDesigned), columns = Flag(flags, FlagColumnsDesigned);
  const bool footings = Flag(flags, FlagFootingsDesigned), rafts = Flag(flags, FlagRaftsDesigned);
  if (!DesignsFitModel(d, flags)) return false;
  if (ModelHasElements(d)) {
    const uint64_t columnsAt = n, footingsAt = columnsAt + (columns ? sizeof(ColumnReinfRecord) * nc : 0);
    const uint64_t beamsAt = footingsAt + (footings ? sizeof(FootingReinfRecord) * nc : 0);
    const uint64_t raftsAt = beamsAt + (beams ? sizeof(BeamReinfRecord) * beamHeaders : 0);
    n = raftsAt + (rafts ? sizeof(RaftReinfRecord) * ns : 0);
    if (n > left) return false;
    const uint8_t* base = in.Data() + at;
    uint64_t items = 0;
    if ((columns && !AddDesignItemsSize(base + columnsAt, nc, &ColumnReinfRecord::runCount, sizeof(ColumnBarRun),
                                        &ColumnReinfRecord::zoneCount, sizeof(ColumnStirrupRecord), items)) ||
        (footings && !AddDesignItemsSize<FootingReinfRecord>(base + footingsAt, nc, &FootingReinfRecord::barCount,
                                                             sizeof(FootingBarRecord), nullptr, 0, items)) ||
        (beams && !AddDesignItemsSize(base + beamsAt, beamHeaders, &BeamReinfRecord::runCount, sizeof(BeamBarRun),
                                      &BeamReinfRecord::zoneCount, sizeof(BeamStirrupZone), items)) ||
        (rafts && !AddDesignItemsSize<RaftReinfRecord>(base + raftsAt, ns, &RaftReinfRecord::barCount,
                                                       sizeof(RaftBarRecord), nullptr, 0, items)))
      return false;
    n += items;
  } else if (beams || columns || footings || rafts) {
    return false;
  }
  n += ModelArraysSize(d.nct, d.nbt);
  if (n > left) return false;
  size = n;
  return true;
}

// Reads count records into `buffer` after checking that they are there.
bool ReadRecords(ByteReader& in, void* buffer, size_t size, long count) {
  if (count < 0) return false;
  return in.Read(buffer, size, static_cast<size_t>(count));
}

// The frames, the designs and the model arrays (blocks 30 to 40), then the
// analysis and pushover results through their layers.
int ReadModelBlocks(cEdificio* building, ByteReader& in) {
  DimensionsRecord& d = Dimensions;
  const ProjectStateFlagsRecord& flags = ProjectStateFlags;

  // 30, 31: the frames and their index pool, then the two lists of every frame.
  if (!FrameCountsValid(d)) return BlocksShortRead;
  if (!in.Has(sizeof(FrameRecord) * static_cast<uint64_t>(d.nt) + sizeof(int16_t) * static_cast<uint64_t>(d.nit)))
    return BlocksShortRead;
  FreeFrameTable();
  if (!AllocFrameTable(d.nt, d.nit)) return BlocksShortRead;
  if (!ReadRecords(in, FrameTable.data(), sizeof(FrameRecord), d.nt) ||
      !ReadRecords(in, FrameIndexPool.data(), sizeof(int16_t), d.nit))
    return BlocksShortRead;
  if (!RebuildFrameLists(d.nt, d.nit, d.nc, d.nb)) return BlocksShortRead;
  ReadChanges.valuesHeld += HoldFrameRangesAsRead();

  Analysis().BuildFrameGeometry();

  // 32 to 39: the designs.
  const bool beams = Flag(flags, FlagBeamsDesigned), columns = Flag(flags, FlagColumnsDesigned);
  const bool footings = Flag(flags, FlagFootingsDesigned), rafts = Flag(flags, FlagRaftsDesigned);
  if (!DesignsFitModel(d, flags)) return BlocksShortRead;
  if (ModelHasElements(d) && AllocReinforcementTables(building) == 0) {
    if (columns && !ReadRecords(in, ColumnReinfTable.data(), sizeof(ColumnReinfRecord), ColumnReinfTable.Count()))
      return BlocksShortRead;
    if (footings &&
        !ReadRecords(in, FootingReinfTable.data(), sizeof(FootingReinfRecord), FootingReinfTable.Count()))
      return BlocksShortRead;
    if (beams)
      for (int l = 0; l < BeamReinfTable.Levels(); ++l)
        if (!ReadRecords(in, BeamReinfTable.Row(l), sizeof(BeamReinfRecord), BeamReinfTable.Frames()))
          return BlocksShortRead;
    if (rafts && d.ns != 0 &&
        !ReadRecords(in, RaftReinfTable.data(), sizeof(RaftReinfRecord), RaftReinfTable.Count()))
      return BlocksShortRead;

    // 36 to 39: the items of every header, checked against the bytes left
    // before anything is reserved for them.
    int clampedColumnBars = 0;
    std::vector<std::string> columnBarLines, otherBarLines;
    if (columns)
      for (int i = 0; i < ColumnReinfTable.Count(); ++i) {
        ColumnReinfRecord& r = ColumnReinfTable[i];
        if (r.runCount < 0 || r.zoneCount < 0 ||
            !in.Has(sizeof(ColumnBarRun) * static_cast<uint64_t>(r.runCount) +
                    sizeof(ColumnStirrupRecord) * static_cast<uint64_t>(r.zoneCount)) ||
            !PrepareColumnReinfRead(r))
          return BlocksShortRead;
        if (!ReadRecords(in, ColumnRuns(r), sizeof(ColumnBarRun), r.runCount) ||
            !ReadRecords(in, ColumnStirrups(r), sizeof(ColumnStirrupRecord), r.zoneCount))
          return BlocksShortRead;
        clampedColumnBars += ClampStoredColumnReinf(r, i, &columnBarLines);
      }
    // Said once, each value named: the bars of a damaged file are held to
    // what the grids let in.
    if (clampedColumnBars > 0)
      SayHeldOnOpening(FormatCountI(29744, kMsgOneColumnBarValue, clampedColumnBars), columnBarLines);
    int clampedOtherBars = 0;
    if (footings)
      for (int i = 0; i < FootingReinfTable.Count(); ++i) {
        FootingReinfRecord& r = FootingReinfTable[i];
        if (r.barCount < 0 || !in.Has(sizeof(FootingBarRecord) * static_cast<uint64_t>(r.barCount)) ||
            !PrepareFootingReinfRead(r))
          return BlocksShortRead;
        if (!ReadRecords(in, FootingBars(r), sizeof(FootingBarRecord), r.barCount)) return BlocksShortRead;
        clampedOtherBars += ClampStoredFootingReinf(r, i, &otherBarLines);
      }
    if (beams) {
      for (int l = 0; l < BeamReinfTable.Levels(); ++l)
        for (int f = 0; f < BeamReinfTable.Frames(); ++f) {
          BeamReinfRecord& r = BeamReinfTable.At(l, f);
          if (r.runCount < 0 || r.zoneCount < 0 ||
              !in.Has(sizeof(BeamBarRun) * static_cast<uint64_t>(r.runCount) +
                      sizeof(BeamStirrupZone) * static_cast<uint64_t>(r.zoneCount)) ||
              !PrepareBeamReinfRead(r))
            return BlocksShortRead;
          if (!ReadRecords(in, BeamRuns(r), sizeof(BeamBarRun), r.runCount) ||
              !ReadRecords(in, BeamStirrups(r), sizeof(BeamStirrupZone), r.zoneCount))
            return BlocksShortRead;
          clampedOtherBars += ClampStoredBeamReinf(r, l, f, &otherBarLines);
        }
      Design().BuildBeamLines();
    }
    if (rafts)
      for (int i = 0; i < RaftReinfTable.Count(); ++i) {
        RaftReinfRecord& r = RaftReinfTable[i];
        if (r.barCount < 0 || !in.Has(sizeof(RaftBarRecord) * static_cast<uint64_t>(r.barCount)) ||
            !PrepareRaftReinfRead(r))
          return BlocksShortRead;
        if (!ReadRecords(in, RaftBars(r), sizeof(RaftBarRecord), r.barCount)) return BlocksShortRead;
        clampedOtherBars += ClampStoredRaftReinf(r, i, &otherBarLines);
      }
    // Said once for beams, footings and rafts together.
    if (clampedOtherBars > 0)
      SayHeldOnOpening(FormatCountI(29750, kMsgOneOtherBarValue, clampedOtherBars), otherBarLines);
  } else if (beams || columns || footings || rafts) {
    // Designs without any element cannot be placed in the file.
    return BlocksShortRead;
  }

  // 40: the model arrays.
  if (Analysis().HandlesModelArrays()) {
    int status = Analysis().ReadModelArrays();
    if (status != BlocksRead) return status;
  } else {
    if (d.nct < 0 || d.nbt < 0) return BlocksShortRead;
    const uint64_t size = ModelArraysSize(d.nct, d.nbt);
    if (!in.Has(size)) return BlocksShortRead;
    StoredModelArrays.bytes.assign(in.Data() + in.Position(), in.Data() + in.Position() + size);
    in.Seek(in.Position() + size);
    StoredModelArrays.columnElements = d.nct;
    StoredModelArrays.beamElements = d.nbt;
  }

  // 41 to 53 and 54: the results, read by their layers; without them the
  // results cannot be read.
  if (Flag(flags, FlagElastic)) {
    if (!Analysis().HandlesAnalysisResults()) return BlocksShortRead;
    int status = Analysis().ReadAnalysisResults();
    if (status != BlocksRead) return status;
  }
  if (Flag(flags, FlagPushover)) {
    if (!Nonlinear().HandlesPushoverResults()) return BlocksShortRead;
    int status = Nonlinear().ReadPushoverResults();
    if (status != BlocksRead) return status;
  }
  // Nothing follows what was read: bytes beyond it mean a part was read from
  // the wrong place.
  if (in.Remaining() != 0 && !resultsPassedOver) return BlocksShortRead;
  // Results of other data than those kept (values held above that the
  // analysis reads, members whose stored lengths are not the model's), read
  // whole, are passed over: the project opens as not analysed. Values held
  // that the analysis does not read pass over only what reads them.
  if (Flag(flags, FlagElastic) && ResultsStandOnOtherData())
    PassOverResultsOfOtherData();
  else
    PassOverResultsOfHeldSettings();
  return BlocksRead;
}

bool HasOutside(const char* name, size_t capacity, const char* x) {
  const std::string n(name, strnlen(name, capacity));
  const size_t p = n.find(x);
  return p != std::string::npos && static_cast<long>(p) < static_cast<long>(n.size()) - 3;
}

}  // namespace

// ---- versions and header -------------------------------------------------------------

int BinaryFileVersionOf(const std::string& header) {
  for (int v = 0; v < kKnownVersions; ++v)
    if (header == kHeaderLines[v]) return v;
  return BinaryVersionUnknown;
}

const char* BinaryFileHeaderLine(int version) {
  return version >= 0 && version < kKnownVersions ? kHeaderLines[version] : nullptr;
}

std::string ProjectHeaderText(const uint8_t* bytes, size_t size) {
  const void* nul = std::memchr(bytes, 0, size);
  size_t n = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - bytes) : size;
  return std::string(reinterpret_cast<const char*>(bytes), n);
}

uint64_t ModelArraysSize(int columnElements, int beamElements) {
  if (columnElements < 0 || beamElements < 0) return 0;
  return 12u * (2u * static_cast<uint64_t>(columnElements) + static_cast<uint64_t>(beamElements));
}

int MapOldLoadCategory(int i) {
  if (i < 0 || i >= LoadConditionTable.Capacity()) return 0;
  const LoadConditionRecord& r = LoadConditionTable[i];
  const int p0 = r.psi_0, p1 = r.psi_1, p2 = r.psi_2;
  auto has = [&r](const char* x) { return HasOutside(r.nome, sizeof r.nome, x); };
  switch (r.cat) {
    case 1:
      return LoadCategoryPermanent;
    case 2:
      if (p0 > 70 || p1 > 50) {
        if (p0 <= 70 && p1 <= 70) {
          if (has("aff")) return LoadCategoryCrowded;
          if (has("com")) return LoadCategoryCommercial;
          if (has("par") || has("rim")) return LoadCategoryParkingLight;
          return LoadCategoryCrowded;
        }
        if (p0 <= 100 && p1 <= 90) return LoadCategoryStorage;
        return LoadCategoryCrowded;
      }
      if (has("abi")) return LoadCategoryDwellings;
      if (has("par") || has("rim")) return LoadCategoryParkingHeavy;
      if (p2 <= 20) return LoadCategoryRoofs;
      return LoadCategoryDwellings;
    case 3:
      if (p0 == 60 && p1 == 50 && p2 == 0) return LoadCategoryThermal;
      if (p0 == 60 && p1 == 20 && p2 == 0) return LoadCategoryWind;
      if (p0 == 50 && p1 == 20 && p2 == 0) return LoadCategorySnowLow;
      if (p0 == 70 && p1 == 50 && p2 == 20) return LoadCategorySnowHigh;
      if (has("ter")) return LoadCategoryThermal;
      if (has("nto")) return LoadCategoryWind;
      if (has("eve") && p2 > 19) return LoadCategorySnowHigh;
      return LoadCategorySnowLow;
    default:
      return LoadCategoryPermanent;
  }
}

bool SaveProject(int kind, const std::string& path) {
  if (!Building) return false;
  return Building->Save(kind, path);
}

// ---- block operations --------------------------------------------------------------------

bool cEdificio::ReadBlock(void* buffer, size_t size, size_t count) {
  return !openReader || !openReader->Read(buffer, size, count);
}

bool cEdificio::WriteBlock(const void* buffer, size_t size, size_t count) {
  return !openWriter || !openWriter->Write(buffer, size, count);
}

bool cEdificio::ReadBlocks(void* const* buffers, int n, size_t size, size_t count) {
  for (int i = 0; i < n; ++i)
    if (ReadBlock(buffers[i], size, count)) return true;
  return false;
}

bool cEdificio::WriteBlocks(const void* const* buffers, int n, size_t size, size_t count) {
  for (int i = 0; i < n; ++i)
    if (WriteBlock(buffers[i], size, count)) return true;
  return false;
}

bool cEdificio::BlockAvailable(uint64_t bytes) const { return openReader && openReader->Has(bytes); }

uint64_t cEdificio::BlockBytesLeft() const { return openReader ? openReader->Remaining() : 0; }

bool cEdificio::PassOverBlock(uint64_t bytes) {
  if (!BlockAvailable(bytes)) return true;
  openReader->Seek(openReader->Position() + static_cast<size_t>(bytes));
  return false;
}

// ---- open and save ---------------------------------------------------------------------------

bool cEdificio::Open(int kind, const std::string& path) {
  bool ok = false, oldFile = false;
  ClearProjectFileFailure();
  ReadChanges = ReadChangesRecord();
  if (kind == ProjectFileBinary) {
    ByteReader in;
    uint8_t head[kProjectHeaderSize];
    if (!in.Load(path)) {
      if (in.FailureId()) SetProjectFileFailure(in.FailureId());
    } else if (!in.Read(head, sizeof head)) {
      SetProjectFileFailure(FileUnknownVersion);
    } else {
      const std::string header = ProjectHeaderText(head, sizeof head);
      OpenFileScope<ByteReader> scope(openReader, &in);
      if (BinaryFileVersionOf(header) != BinaryVersionUnknown) {
        ok = ReadBinary(header);
      } else {
        ok = ReadOldDataFile(this, in, header) != 0;
        oldFile = true;
        if (!ok && ProjectFileFailure().empty()) SetProjectFileFailure(FileUnknownVersion);
      }
    }
  }
  else if (kind == ProjectFileText)
    ok = ReadTextProject(path);  // marks the building unsaved and without derived data
  // The foundation factor follows the ductility class, whichever file brought
  // it (the text file carries the class only): what opens saves as it reopens.
  // The older files carry no mode count: theirs is set without a word.
  if (ok) HoldRecordRangesAsRead();
  if (ok) {
    std::vector<std::string> lines;
    ClampAnalysisParameters(ProjectParameters, !oldFile, &lines);
    if (!lines.empty()) SayHeldOnOpening(LoadResString(kMsgParametersHeld), lines);
  }
  if (ok && ClearNegativeDerivedCounts(Dimensions)) NoteBuildingChangedOnOpening();
  if (ok) SetFoundationFactorAsRead(ProjectParameters, kind == ProjectFileBinary);
  Flux.limitState = ProjectParameters.designCode == DesignCodeAllowable96 ? LimitStateAllowable : 0;
  // Whether or not it read whole, the building is not the one it was.
  NoteBuildingDataChange();
  // The stored checks of a value held that they read, made of the building
  // as it now stands.
  if (ok)
    MakeChecksAgainAsRead();
  else
    ReadChanges.checksToMakeAgain = false;
  // A building that the opening changed is not the file: "Salva" is offered,
  // and closing asks, as after an edit.
  if (ok && BuildingChangedOnOpening()) saved = 0;
  return ok;
}

namespace {

// A part of the results that the writer found it could not write as the
// building holds it, and leaves out when it writes the file again.
enum LeftOutPart { LeftOutNone, LeftOutAnalysis, LeftOutPushover };

// The flags a save leaves out beyond those BinaryFlagsForWriting clears, the
// part the last write failed on, and the flags it stored.
ProjectStateFlagsRecord writeLeftOut = {};
int writeFailedPart = LeftOutNone;
ProjectStateFlagsRecord flagsWritten = {};

// The flags that leaving out a part clears, in the file and in memory.
std::initializer_list<int> PartFlags(int part) {
  static const std::initializer_list<int> analysis = {FlagElastic, FlagShakedownUL, FlagShakedownSV, FlagPushover,
                                                      FlagPushoverCurves};
  static const std::initializer_list<int> pushover = {FlagPushover, FlagPushoverCurves};
  return part == LeftOutAnalysis ? analysis : pushover;
}

// Makes the building in memory what the file keeps, once a save has left
// parts out: their flags cleared and what stands on them freed, so that the
// next analysis or design makes them again.
void DropLeftOutParts(const ProjectStateFlagsRecord& written, bool analysisLeftOut, bool pushoverLeftOut) {
  ProjectStateFlagsRecord& held = ProjectStateFlags;
  if (held.flag[FlagModel] && !written.flag[FlagModel]) {
    Flux.Invalidate(InvalidationModel);
    return;
  }
  for (int flag : {FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned, FlagRaftsDesigned})
    if (!written.flag[flag]) held.flag[flag] = 0;
  // From the loads on: the stage of the frame analysis is lowered, and the
  // analysis runs whole again.
  if (analysisLeftOut) Flux.Invalidate(InvalidationAnalysisSettings);
  if (pushoverLeftOut) Flux.Invalidate(InvalidationPushoverSettings);
}

}  // namespace

const ProjectStateFlagsRecord& BinaryFlagsLastWritten() { return flagsWritten; }

bool cEdificio::Save(int kind, const std::string& path) {
  bool ok = false;
  ClearProjectFileFailure();
  if (kind == ProjectFileBinary) {
    // A part of the results that cannot be written as it stands is left out
    // and the file written again without it, said; anything else fails the
    // save (a file that cannot be written, a table of the building short of
    // its count), and the previous file stays.
    writeLeftOut = {};
    bool analysisLeftOut = false, pushoverLeftOut = false;
    std::vector<std::string> warnings;
    for (int attempt = 0; attempt < 3 && !ok; ++attempt) {
      SafeFileWriter out;
      if (!out.Open(path)) {
        if (out.FailureId()) SetProjectFileFailure(out.FailureId());
        break;
      }
      writeFailedPart = LeftOutNone;
      {
        OpenFileScope<SafeFileWriter> scope(openWriter, &out);
        uint8_t head[kProjectHeaderSize] = {};
        std::memcpy(head, kProjectHeaderLine, sizeof kProjectHeaderLine - 1);
        ok = !WriteBlock(head, 1, sizeof head) && WriteBinary();
      }
      if (ok) {
        ok = out.Commit();
        if (!ok && out.FailureId()) SetProjectFileFailure(out.FailureId());
        break;
      }
      out.Abandon();
      if (out.FailureId()) {
        SetProjectFileFailure(out.FailureId());
        break;
      }
      // A part's writer that found its tables short of the building's
      // counts says which; one that failed without a word fails the save.
      const std::string why = ProjectFileFailure();
      if (writeFailedPart == LeftOutNone || why.empty()) break;
      ClearProjectFileFailure();
      for (int flag : PartFlags(writeFailedPart)) writeLeftOut.flag[flag] = 1;
      if (writeFailedPart == LeftOutAnalysis) {
        analysisLeftOut = true;
        warnings.push_back(FormatC(LoadResString(29141).c_str(), why.c_str()));
      } else {
        pushoverLeftOut = true;
        warnings.push_back(FormatC(LoadResString(29142).c_str(), why.c_str()));
      }
    }
    if (ok) {
      std::vector<std::string> parts = LeftOutPartWarnings(flagsWritten);
      parts.insert(parts.end(), warnings.begin(), warnings.end());
      if (!parts.empty()) {
        DropLeftOutParts(flagsWritten, analysisLeftOut, pushoverLeftOut);
        std::string text;
        for (const std::string& w : parts) text += (text.empty() ? "" : "\n") + w;
        UI().MessageBox(text, LoadResString(9044), IconWarning, ButtonsOk);
      }
    }
  }
  else if (kind == ProjectFileText)
    ok = WriteTextProject(path);
  saved = ok ? 1 : 0;
  return ok;
}

bool cEdificio::WriteBinary() {
  const DimensionsRecord& d = Dimensions;
  std::string why;
  if (!BuildingTablesHoldCounts(&why)) {
    SetProjectFileFailureText(why);
    return false;
  }
  ProjectStateFlagsRecord flags = BinaryFlagsForWriting();
  for (size_t i = 0; i < sizeof flags.flag; ++i)
    if (writeLeftOut.flag[i]) flags.flag[i] = 0;
  flagsWritten = flags;

  // 1 to 3.
  // The beam reinforcement table comes with the model part: a file without
  // that part reopens with none, and says so.
  DimensionsRecord dims = Dimensions;
  if (!flags.flag[FlagModel]) dims.beamReinfLevels = 0;
  if (WriteBlock(&flags, sizeof flags, 1) || WriteBlock(&dims, sizeof dims, 1) ||
      WriteBlock(&ProjectParameters, sizeof ProjectParameters, 1))
    return false;
  // 4 to 29.
  if (!openWriter || !MoveBuildingBlocks([](const void* records, size_t size, int count) {
        return openWriter->Write(records, size, static_cast<size_t>(count));
      }))
    return false;
  if (!Flag(flags, FlagModel)) return true;

  // 30, 31: the frames, their list slots written as zero, and the pool.
  for (int f = 0; f < d.nt; ++f) {
    FrameRecord r = FrameTable[f];
    r.nodes = 0;
    r.spanList = 0;
    if (WriteBlock(&r, sizeof r, 1)) return false;
  }
  if (WriteBlock(FrameIndexPool.data(), sizeof(int16_t), d.nit)) return false;

  // 32 to 35: the design headers, their item slots zero.
  const bool beams = Flag(flags, FlagBeamsDesigned), columns = Flag(flags, FlagColumnsDesigned);
  const bool footings = Flag(flags, FlagFootingsDesigned), rafts = Flag(flags, FlagRaftsDesigned);
  if (columns)
    for (int i = 0; i < ColumnReinfTable.Count(); ++i) {
      ColumnReinfRecord r = ColumnReinfTable[i];
      r.runs = r.stirrups = 0;
      if (WriteBlock(&r, sizeof r, 1)) return false;
    }
  if (footings)
    for (int i = 0; i < FootingReinfTable.Count(); ++i) {
      FootingReinfRecord r = FootingReinfTable[i];
      r.bars = 0;
      if (WriteBlock(&r, sizeof r, 1)) return false;
    }
  if (beams)
    for (int l = 0; l < BeamReinfTable.Levels(); ++l)
      for (int f = 0; f < BeamReinfTable.Frames(); ++f) {
        BeamReinfRecord r = BeamReinfTable.At(l, f);
        r.runs = r.stirrups = 0;
        if (WriteBlock(&r, sizeof r, 1)) return false;
      }
  if (rafts && d.ns != 0)
    for (int i = 0; i < RaftReinfTable.Count(); ++i) {
      RaftReinfRecord r = RaftReinfTable[i];
      r.bars = 0;
      if (WriteBlock(&r, sizeof r, 1)) return false;
    }
  // 36 to 39: the items.
  if (columns)
    for (int i = 0; i < ColumnReinfTable.Count(); ++i) {
      const ColumnReinfRecord& r = ColumnReinfTable[i];
      if (WriteBlock(ColumnRuns(r), sizeof(ColumnBarRun), r.runCount) ||
          WriteBlock(ColumnStirrups(r), sizeof(ColumnStirrupRecord), r.zoneCount))
        return false;
    }
  if (footings)
    for (int i = 0; i < FootingReinfTable.Count(); ++i) {
      const FootingReinfRecord& r = FootingReinfTable[i];
      if (WriteBlock(FootingBars(r), sizeof(FootingBarRecord), r.barCount)) return false;
    }
  if (beams)
    for (int l = 0; l < BeamReinfTable.Levels(); ++l)
      for (int f = 0; f < BeamReinfTable.Frames(); ++f) {
        const BeamReinfRecord& r = BeamReinfTable.At(l, f);
        if (WriteBlock(BeamRuns(r), sizeof(BeamBarRun), r.runCount) ||
            WriteBlock(BeamStirrups(r), sizeof(BeamStirrupZone), r.zoneCount))
          return false;
      }
  if (rafts)
    for (int i = 0; i < RaftReinfTable.Count(); ++i) {
      const RaftReinfRecord& r = RaftReinfTable[i];
      if (WriteBlock(RaftBars(r), sizeof(RaftBarRecord), r.barCount)) return false;
    }

  // 40: the model arrays.
  if (Analysis().HandlesModelArrays()) {
    if (!Analysis().WriteModelArrays()) return false;
  } else if (WriteBlock(StoredModelArrays.bytes.data(), 1, StoredModelArrays.bytes.size())) {
    return false;
  }
  // 41 to 54: the results, by their layers (the flags say they are there).
  // A results writer that fails, the file sound, with a reason (the project
  // file's failure text) found its tables short of what the building counts.
  if (Flag(flags, FlagElastic) && !Analysis().WriteAnalysisResults()) {
    writeFailedPart = LeftOutAnalysis;
    return false;
  }
  if (Flag(flags, FlagPushover) && !Nonlinear().WritePushoverResults()) {
    writeFailedPart = LeftOutPushover;
    return false;
  }
  return true;
}

bool cEdificio::ReadBinary(const std::string& header) {
  const int version = BinaryFileVersionOf(header);
  if (version == BinaryVersionUnknown || !openReader) return false;
  ByteReader& in = *openReader;

  // 1 to 3 into copies: the building in memory is replaced only once the file
  // is known to hold the whole building.
  ProjectStateFlagsRecord flags;
  DimensionsRecord dims;
  ProjectParametersRecord params;
  if (!in.Read(&flags, sizeof flags) || !in.Read(&dims, sizeof dims) || !in.Read(&params, sizeof params))
    return RefuseFile(FileShorterThanCounts);
  if (!BuildingCountsValid(dims)) return RefuseFile(FileCountsInvalid);
  const uint64_t buildingSize = BuildingBlocksSize(dims);
  if (!in.Has(buildingSize)) return RefuseFile(FileShorterThanCounts);
  // Nothing may follow what the counts say: without the model the file ends
  // after block 29; with it, after block 40 unless results follow (results
  // that older versions kept, or that the analysis layers read and check).
  if (!flags.flag[FlagModel]) {
    if (in.Remaining() != buildingSize) return RefuseFile(FileLongerThanCounts);
  } else if (!flags.flag[FlagElastic] && !flags.flag[FlagPushover]) {
    uint64_t modelSize = 0;
    if (ModelPartSize(in, in.Position() + buildingSize, dims, flags, modelSize) &&
        in.Remaining() != buildingSize + modelSize)
      return RefuseFile(FileLongerThanCounts);
  }
  resultsPassedOver = version < BinaryVersion957 && (flags.flag[FlagElastic] || flags.flag[FlagPushover]);
  ProjectStateFlags = flags;
  Dimensions = dims;
  ProjectParameters = params;
  ReadChanges.flagsStored = flags;
  ReadChanges.flagsStoredKnown = true;
  // An older version is converted as it is read: its save writes this one.
  if (version < BinaryVersion957) NoteBuildingChangedOnOpening();

  ProjectParametersRecord& p = ProjectParameters;
  // The pushover results were written for the settings as stored, whatever
  // is held below.
  ReadChanges.pushoverRunsStored = PushoverRunCount(p.pushoverDirections, p.pushoverDistribution,
                                                    p.pushoverEccentricityOn != 0, p.pushoverEccentricity);
  // Every value set here or held below that the results stand on is counted
  // (ReadChanges): a file bringing one that the elastic analysis reads opens
  // as not analysed; one that it does not read drops what reads it.
  // (The hoop increase is counted by its readers, not as a value the elastic
  // analysis reads.)
  SetHoopIncreaseAsRead(p);
  int held = 0;
  if (version < BinaryVersion957) {
    // No analysis, pushover or capacity-curve results from older files.
    ProjectStateFlags.flag[FlagElastic] = 0;
    ProjectStateFlags.flag[FlagPushover] = 0;
    ProjectStateFlags.flag[FlagPushoverCurves] = 0;
    p.pushoverYieldRotationLimit = 0;
    p.pushoverShearLimit = 0;
    p.pushoverJointLimit = 0;
    p.jointTensionFactor = 30;
    p.jointCompressionFactor = 50;
  }
  held += SetModellingSwitchesAsRead(p);

  if (!AllocateTables()) return RefuseFile(FileOutOfMemory);
  const DimensionsRecord& d = Dimensions;
  if (!MoveBuildingBlocks([&in](void* records, size_t size, int count) {
        return in.Read(records, size, static_cast<size_t>(count));
      }))
    return false;

  held += HoldSectionsAsRead();
  if (version <= BinaryVersion937) {
    // The older load categories.
    for (int i = 0; i < d.nlod; ++i) LoadConditionTable[i].cat = static_cast<int16_t>(MapOldLoadCategory(i));
    LoadConditionTable[d.nlod].cat = LoadCategorySeismic;
    LoadConditionTable[d.nlod + 1].cat = LoadCategoryNonlinearSeismic;
    LoadConditionTable[d.nlod + 2].cat = LoadCategoryNonlinearNonSeismic;
  }
  if (version <= BinaryVersion936) {
    const LimitStateRecord* defaults = DefaultLimitStates(ProjectParameters.designCode);
    for (int i = 0; i < 3; ++i) LimitStateTable[i].concreteTensionFactor = defaults[i].concreteTensionFactor;
  }
  held += RestoreLimitStateFactorsAsRead();
  // The frame geometry is built from these as the model part is read.
  held += HoldRecordRangesAsRead();

  // The settings the results were made for, held to their windows (the
  // pushover runs the results hold are read as the settings stored them),
  // a mode count out of range said.
  const std::vector<HeldParameter> heldParameters = HoldProjectParameterRanges(ProjectParameters);
  for (const HeldParameter& h : heldParameters) CountHeldValue(h.range->readers);
  std::vector<std::string> parameterLines = HeldParameterLines(heldParameters);
  held += ClampAnalysisParameters(ProjectParameters, true, &parameterLines);
  if (!parameterLines.empty()) SayHeldOnOpening(LoadResString(kMsgParametersHeld), parameterLines);
  int fieldsHeld = 0;
  held += HoldRecordFieldsAsRead(&fieldsHeld);
  if (fieldsHeld > 0) NoteBuildingChangedOnOpening();
  ReadChanges.valuesHeld += held;
  if (!ReadResults(header)) {
    // What was read of the model part cannot be trusted: it goes with its flags.
    // The frame count stays as saved (the file saves as it opened): whatever
    // reads a frame bounds it by the table too.
    InvalidateModel();
    FreeFrameTable();
    FreeReinforcementTables();
  }
  // A shakedown stands on the analysis results it was made from: without
  // them (none in the file, or dropped above) its flags go too, the
  // life-safety one included, which the model's invalidation leaves.
  if (!ProjectStateFlags.flag[FlagElastic] &&
      (ProjectStateFlags.flag[FlagShakedownUL] || ProjectStateFlags.flag[FlagShakedownSV])) {
    ProjectStateFlags.flag[FlagShakedownUL] = ProjectStateFlags.flag[FlagShakedownSV] = 0;
    ClearShakedownSummary();
  }
  Dimensions.beamReinfLevels = static_cast<int16_t>(BeamReinfTable.Levels());
  return true;
}

bool cEdificio::ReadResults(const std::string&) {
  // The analysis results are read for the settings that made them (an older
  // file, read through here too, has no mode count to speak of).
  ClampAnalysisParameters(ProjectParameters, false);
  StoredModelArrays = StoredModelArraysRecord();
  if (!ProjectStateFlags.flag[FlagModel]) return false;
  int status = openReader ? ReadModelBlocks(this, *openReader) : BlocksShortRead;
  if (status == BlocksRead) return true;
  StoredModelArrays = StoredModelArraysRecord();
  // What was lost and what was kept, after the short message.
  if (status == BlocksShortRead)
    UI().MessageBox(LoadResString(9037) + "\n" + LoadResString(29979), LoadResString(9033), IconError, ButtonsOk);
  return false;
}
