#include "model/reinforcement/stored_bar_limits.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "model/messages.h"
#include "model/reinforcement/column_bar_table.h"
#include "model/reinforcement/reinf_rules.h"
#include "platform/strings.h"

namespace {

// The names of the members and of their fields in the messages that say
// which bars a file brought beyond their limits.
enum {
  kMsgColumnStack = 29597,       // "Pilastrata filo %d"
  kMsgBeamLine = 29598,          // "Trave livello %d telaio %d"
  kMsgFooting = 29599,           // "Plinto filo %d"
  kMsgRaft = 29600,              // "Platea zona %d"
  kMsgBarGroup = 29601,          // "ferro %d"
  kMsgStirrupZone = 29602,       // "zona %d"
  kFieldBars = 29603,            // "numero di tondini"
  kFieldDiameter = 29604,        // "diametro [mm]"
  kFieldSide = 29605,            // "lembo"
  kFieldFirstZone = 29606,       // "zona di inizio"
  kFieldLastZone = 29607,        // "zona di fine"
  kFieldFirstBend = 29608,       // "zona di prima sagoma"
  kFieldSecondBend = 29609,      // "zona di seconda sagoma"
  kFieldHeight = 29610,          // "altezza dal lembo superiore [mm]"
  kFieldLengthCm = 29611,        // "lunghezza [cm]"
  kFieldLegsMain = 29612,        // "braccia in dir. principale"
  kFieldLegsSecondary = 29613,   // "braccia in dir. secondaria"
  kFieldSpacingCm = 29614,       // "passo [cm]"
  kFieldLegs = 29615,            // "numero di braccia"
  kFieldSpacingMm = 29616,       // "passo [mm]"
  kFieldLengthMm = 29617,        // "lunghezza [mm]"
  kFieldKind = 29618,            // "tipologia"
  kFieldBarsPerMetre = 29619,    // "ferri al metro"
  kFieldAnchorage = 29620,       // "ancoraggio [diametri]"
  kFieldFace = 29621,            // "quota del gruppo"
};

// Holds `v` within lo..hi, counting the change, and naming it in `lines`
// when given: "<part>, <field>: read -> kept". `part` is called only for a
// value held.
struct Holder {
  std::vector<std::string>* lines = nullptr;
  int changed = 0;
  template <class Part>
  void operator()(int16_t& v, int lo, int hi, const Part& part, int field) {
    const int16_t held = static_cast<int16_t>(std::clamp<int>(v, lo, std::max(lo, hi)));
    if (held != v) {
      ++changed;
      if (lines) Name(part(), field, v, held);
    }
    v = held;
  }
  void Name(const std::string& part, int field, int read, int kept) {
    if (lines) lines->push_back(part + ", " + LoadResString(field) + ": " + std::to_string(read) + " -> " +
                                std::to_string(kept));
  }
};

// "Pilastrata filo 3, ferro 2": a member, then one of its rows.
std::string Row(const std::string& member, int id, int row) {
  return member + ", " + FormatResStringI(id, row);
}

// The bars laid so far on one side of a column over its zones 0..n-1: bars
// added over a range of zones, the most in any zone of a range, each in
// logarithmic time (a file may bring many runs over many zones).
class ZoneBars {
 public:
  explicit ZoneBars(int n) : n_(n), most_(static_cast<size_t>(4 * n), 0), added_(static_cast<size_t>(4 * n), 0) {}
  void Add(int a, int b, int bars) { Add(a, b, bars, 1, 0, n_ - 1); }
  int Most(int a, int b) const { return Most(a, b, 1, 0, n_ - 1); }

 private:
  void Add(int a, int b, int bars, int node, int lo, int hi) {
    if (b < lo || hi < a) return;
    const size_t k = static_cast<size_t>(node);
    if (a <= lo && hi <= b) {
      most_[k] += bars;
      added_[k] += bars;
      return;
    }
    const int mid = lo + (hi - lo) / 2;
    Add(a, b, bars, 2 * node, lo, mid);
    Add(a, b, bars, 2 * node + 1, mid + 1, hi);
    most_[k] = added_[k] + std::max(most_[2 * k], most_[2 * k + 1]);
  }
  int Most(int a, int b, int node, int lo, int hi) const {
    if (b < lo || hi < a) return INT_MIN / 2;
    const size_t k = static_cast<size_t>(node);
    if (a <= lo && hi <= b) return most_[k];
    const int mid = lo + (hi - lo) / 2;
    return added_[k] + std::max(Most(a, b, 2 * node, lo, mid), Most(a, b, 2 * node + 1, mid + 1, hi));
  }
  int n_;
  std::vector<int> most_, added_;
};

// Cuts the runs so that no side of a zone holds more bars than one run may,
// the runs in order keeping what is left there; runs outside 1..zones or
// sides 0..4 are left. Sets in `lost` (zones of them, 0-based, when given)
// bit s of every zone of a run of side s it cut. Returns how many runs it
// cut.
int CutSidesToOneRun(ColumnBarRun* runs, int runCount, int zones, std::vector<int>* lost) {
  constexpr int sides = 5;
  if (lost) lost->assign(static_cast<size_t>(std::max(zones, 0)), 0);
  if (!runs || zones <= 0) return 0;
  std::vector<ZoneBars> bars(static_cast<size_t>(sides), ZoneBars(zones));
  int cut = 0;
  for (int i = 0; i < runCount; ++i) {
    ColumnBarRun& r = runs[i];
    const int s = r.side;
    if (r.count <= 0 || s < 0 || s >= sides) continue;
    const int a = r.firstZone - 1, b = r.lastZone - 1;
    if (a < 0 || b < a || b >= zones) continue;
    ZoneBars& here = bars[static_cast<size_t>(s)];
    const int room = std::max(0, kStoredRunBarsMax - here.Most(a, b));
    if (r.count > room) {
      r.count = static_cast<int16_t>(room);
      ++cut;
      if (lost)
        for (int z = a; z <= b; ++z) (*lost)[static_cast<size_t>(z)] |= 1 << s;
    }
    here.Add(a, b, r.count);
  }
  return cut;
}

}  // namespace

std::vector<int> CutColumnSidesToOneRun(ColumnReinfRecord& record, int zones) {
  std::vector<int> lost;
  CutSidesToOneRun(record.runCount > 0 ? ColumnRuns(record) : nullptr, record.runCount, zones, &lost);
  return lost;
}

std::vector<int> CutBeamRunsToOneRun(BeamReinfRecord& record, int zones) {
  zones = std::max(zones, 0);
  std::vector<int> lost(static_cast<size_t>(zones), 0);
  BeamBarRun* runs = record.runCount > 0 ? BeamRuns(record) : nullptr;
  for (int i = 0; runs && i < record.runCount; ++i) {
    BeamBarRun& r = runs[i];
    if (r.count <= kStoredRunBarsMax) continue;
    r.count = kStoredRunBarsMax;
    if (r.face < 0 || r.face > 2) continue;
    for (int z = std::max<int>(r.firstZone, 1); z <= r.lastZone && z <= zones; ++z)
      lost[static_cast<size_t>(z - 1)] |= 1 << r.face;
  }
  return lost;
}

int ClampStoredColumnReinf(ColumnReinfRecord& record) { return ClampStoredColumnReinf(record, 0, nullptr); }
int ClampStoredBeamReinf(BeamReinfRecord& record) { return ClampStoredBeamReinf(record, 0, 0, nullptr); }
int ClampStoredFootingReinf(FootingReinfRecord& record) { return ClampStoredFootingReinf(record, 0, nullptr); }
int ClampStoredRaftReinf(RaftReinfRecord& record) { return ClampStoredRaftReinf(record, 0, nullptr); }

int ClampStoredColumnReinf(ColumnReinfRecord& record, int columnLine, std::vector<std::string>* lines) {
  Holder hold{lines};
  const std::string member = lines ? FormatResStringI(kMsgColumnStack, columnLine + 1) : std::string();
  ColumnBarRun* runs = record.runCount > 0 ? ColumnRuns(record) : nullptr;
  const int zones = std::max<int>(record.zoneCount, 1);
  for (int i = 0; runs && i < record.runCount; ++i) {
    ColumnBarRun& r = runs[i];
    const auto run = [&] { return Row(member, kMsgBarGroup, i + 1); };
    hold(r.count, 0, kStoredRunBarsMax, run, kFieldBars);
    hold(r.diameter, 0, kStoredBarDiameterMax, run, kFieldDiameter);
    hold(r.side, 0, 4, run, kFieldSide);
    // A run without bars (a record not yet filled) may keep its zones.
    if (r.count > 0) {
      hold(r.firstZone, 1, zones, run, kFieldFirstZone);
      hold(r.lastZone, r.firstZone, zones, run, kFieldLastZone);
    }
  }
  // No side of a zone holds more bars than one run may: the runs in file
  // order keep what is left there (the layout gives every bar of a side a
  // slot of its own in every zone it crosses).
  if (runs) {
    std::vector<int16_t> before;
    if (lines)
      for (int i = 0; i < record.runCount; ++i) before.push_back(runs[i].count);
    hold.changed += CutSidesToOneRun(runs, record.runCount, zones, nullptr);
    for (size_t i = 0; i < before.size(); ++i)
      if (runs[i].count != before[i])
        hold.Name(Row(member, kMsgBarGroup, static_cast<int>(i) + 1), kFieldBars, before[i], runs[i].count);
  }
  ColumnStirrupRecord* stirrups = record.zoneCount > 0 ? ColumnStirrups(record) : nullptr;
  for (int z = 0; stirrups && z < record.zoneCount; ++z) {
    ColumnStirrupRecord& s = stirrups[z];
    const auto zone = [&] { return Row(member, kMsgStirrupZone, z + 1); };
    hold(s.legsMain, 0, kStoredStirrupLegsMax, zone, kFieldLegsMain);
    hold(s.legsSecondary, 0, kStoredStirrupLegsMax, zone, kFieldLegsSecondary);
    hold(s.diameter, 0, kStoredBarDiameterMax, zone, kFieldDiameter);
    hold(s.spacing, 0, kStoredStirrupSpacingMax, zone, kFieldSpacingCm);
  }
  return hold.changed;
}

int ClampStoredBeamReinf(BeamReinfRecord& record, int level, int frame, std::vector<std::string>* lines) {
  Holder hold{lines};
  const std::string member = lines ? FormatResStringII(kMsgBeamLine, level, frame + 1) : std::string();
  const int zones = std::max<int>(record.zoneCount, 1);
  BeamBarRun* runs = record.runCount > 0 ? BeamRuns(record) : nullptr;
  for (int i = 0; runs && i < record.runCount; ++i) {
    BeamBarRun& r = runs[i];
    const auto run = [&] { return Row(member, kMsgBarGroup, i + 1); };
    hold(r.count, 0, kStoredRunBarsMax, run, kFieldBars);
    hold(r.diameter, 0, kStoredBarDiameterMax, run, kFieldDiameter);
    hold(r.face, 0, 2, run, kFieldFace);
    // A run without bars (a record not yet filled) may keep zone 0.
    hold(r.firstZone, r.count > 0 ? 1 : 0, zones, run, kFieldFirstZone);
    hold(r.lastZone, r.firstZone, zones, run, kFieldLastZone);
    hold(r.firstBend, 0, zones, run, kFieldFirstBend);
    hold(r.secondBend, 0, zones, run, kFieldSecondBend);
    hold(r.heightPosition, 0, INT16_MAX, run, kFieldHeight);
    hold(r.length, 0, INT16_MAX, run, kFieldLengthCm);
  }
  BeamStirrupZone* stirrups = record.zoneCount > 0 ? BeamStirrups(record) : nullptr;
  for (int z = 0; stirrups && z < record.zoneCount; ++z) {
    BeamStirrupZone& s = stirrups[z];
    const auto zone = [&] { return Row(member, kMsgStirrupZone, z + 1); };
    hold(s.legs, 0, kStoredStirrupLegsMax, zone, kFieldLegs);
    hold(s.diameter, 0, kStoredBarDiameterMax, zone, kFieldDiameter);
    hold(s.spacing, 0, kStoredBeamSpacingMax, zone, kFieldSpacingMm);
    hold(s.length, 0, INT16_MAX, zone, kFieldLengthMm);
  }
  return hold.changed;
}

int ClampStoredFootingReinf(FootingReinfRecord& record, int columnLine, std::vector<std::string>* lines) {
  Holder hold{lines};
  const std::string member = lines ? FormatResStringI(kMsgFooting, columnLine + 1) : std::string();
  FootingBarRecord* bars = record.barCount > 0 ? FootingBars(record) : nullptr;
  for (int i = 0; bars && i < record.barCount; ++i) {
    FootingBarRecord& b = bars[i];
    const auto bar = [&] { return Row(member, kMsgBarGroup, i + 1); };
    hold(b.count, 0, kStoredFootingBarsMax, bar, kFieldBars);
    hold(b.diameter, 0, kStoredBarDiameterMax, bar, kFieldDiameter);
    hold(b.barKind, 0, 3, bar, kFieldKind);
  }
  return hold.changed;
}

int ClampStoredRaftReinf(RaftReinfRecord& record, int slabZone, std::vector<std::string>* lines) {
  Holder hold{lines};
  const std::string member = lines ? FormatResStringI(kMsgRaft, slabZone + 1) : std::string();
  RaftBarRecord* bars = record.barCount > 0 ? RaftBars(record) : nullptr;
  for (int i = 0; bars && i < record.barCount; ++i) {
    RaftBarRecord& b = bars[i];
    const auto bar = [&] { return Row(member, kMsgBarGroup, i + 1); };
    hold(b.diameter, 0, kStoredRaftDiameterMax, bar, kFieldDiameter);
    // 0 is no bars; any other spacing within what the grid lets in.
    if (b.spacing != 0) hold(b.spacing, kStoredRaftSpacingMin, kStoredRaftSpacingMax, bar, kFieldSpacingMm);
    hold(b.length, 0, INT16_MAX, bar, kFieldLengthMm);
    hold(b.anchorage, 0, kStoredRaftAnchorageMax, bar, kFieldAnchorage);
    const int perMetre = b.spacing > 0 ? 1000 / b.spacing : 0;
    hold(b.barsPerMetre, perMetre, perMetre, bar, kFieldBarsPerMetre);
  }
  return hold.changed;
}
