// The chapter driver: which chapters and tables the report holds, in which
// order and with which arguments; the legends chapter; the progress count.
//
// One walk of the gates serves both the report and the count: in counting
// mode the walk writes nothing and only adds up the progress steps each
// table would make, so the count and the steps made cannot drift apart.
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/seismic/seismic_hazard.h"
#include "design/base/design_run.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/design_state.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/ui.h"
#include "report/chapters/kept_rows.h"
#include "report/engine/relazione.h"
#include "report/engine/report_registry.h"

namespace {

// Reads one of the project's state flags as a bool, any non-zero value counting as set. The index
// is not checked, so callers pass the Flag constants.
bool DriverStateFlag(int index) { return ProjectStateFlags.flag[index] != 0; }

// The terms of the gates, read once per report.
struct Terms {
  // True as soon as one limit state is selected in the options, whatever checks that state has
  // switched on. The envelope, structural, soil and displacement parts all stay out without it.
  bool anyLS = false;
  bool elastic = false;    // E
  bool seismic = false;    // S: seismic design switch
  bool zone = false;       // Z
  // Set for any analysisKind other than 0, so it tells the modal masses and results from the
  // static masses. The pushover modal masses ask for kind 1 exactly and therefore do not use it.
  bool modal = false;      // M
  bool shakedownUL = false, shakedownSV = false;
  bool beamsDesigned = false, columnsDesigned = false, footingsDesigned = false, raftsDesigned = false;
  bool thermal = false;    // some element carries a temperature change
  int code = 0;
  // A bit mask: non-zero opens the parameters table, and single bits such as CapacityBeamShear
  // choose which capacity tables limit state 7 gets.
  int rules = 0;           // CapacityDesignRules
  // Also the base of the slots that follow the user conditions. With n = 4 the user conditions are
  // 0 to 3, the seismic slot is 4, the shakedownSV slot 5 and the shakedownUL slot 6.
  int n = 0;               // user load conditions
  int levels = 0;
};

// Turns the project's settings and state flags into plain terms, so that the gates of the tables
// and those of the legends test the same values. DriveReport and WriteLegends each call it afresh.
Terms ReadTerms(const ReportOptionsFlags& o) {
  Terms t;
  for (int s = 0; s < kLimitStateCount; ++s) t.anyLS = t.anyLS || o.LimitStateSelected[s] != 0;
  t.elastic = DriverStateFlag(FlagElastic);
  t.seismic = ProjectParameters.seismicLimitStates != 0;
  t.zone = ProjectParameters.seismicZone != 0;
  t.modal = ProjectParameters.analysisKind != 0;
  t.shakedownUL = DriverStateFlag(FlagShakedownUL);
  t.shakedownSV = DriverStateFlag(FlagShakedownSV);
  // Done as the commands read it: a kind the model has no element of is.
  t.beamsDesigned = KindDesigned(FlagBeamsDesigned);
  t.columnsDesigned = KindDesigned(FlagColumnsDesigned);
  t.footingsDesigned = KindDesigned(FlagFootingsDesigned);
  t.raftsDesigned = KindDesigned(FlagRaftsDesigned);
  t.thermal = ProjectParameters.noThermalLoads == 0;
  t.code = ProjectParameters.designCode;
  t.rules = ProjectParameters.capacityDesignRules;
  // Negative dimensions are clamped to zero. CountElements casts the level count to size_t to size
  // its vectors, and a count of -1 would there become an enormous length.
  t.n = std::max<int>(0, Dimensions.nlod);
  t.levels = std::max<int>(0, Dimensions.nl);
  return t;
}

// The check switches of limit state s; all off for a limit state the table
// does not hold.
struct Switches {
  bool strength = false, stress = false, crack = false, displacement = false, drift = false, soil = false;
  // Chooses between two tables when the crack check is on: non-zero leads to the cracking table,
  // zero to the decompression one.
  int crackLimit = 0;
  // A bit mask read by the envelope gates: footings test it with 3, the elements of a level with
  // 7. A value of 4 thus gives beam, column and raft envelopes but no footing envelope.
  int summary = 0;
};

// Answers with every switch off when s lies outside the table, so a caller may loop over all
// kLimitStateCount states without checking the table's size: the missing states simply close their
// gates.
Switches ReadSwitches(int s) {
  Switches w;
  if (s < 0 || s >= LimitStateTable.Capacity()) return w;
  const LimitStateRecord& r = LimitStateTable[s];
  w.strength = r.strengthCheck != 0;
  w.stress = r.stressCheck != 0;
  w.crack = r.crackCheck != 0;
  w.displacement = r.absoluteDriftCheck != 0;
  w.drift = r.interstoreyDriftCheck != 0;
  w.soil = r.soilPressureCheck != 0;
  w.crackLimit = r.crackWidthLimit;
  w.summary = r.checkFlags;
  return w;
}

// A condition is active when the low byte of its u is non-zero; higher bits are masked out, so
// 0x0100 counts as inactive. DriveReport calls MarkUsedLoadConditions before the first use of this
// test, because the flags may not have been set earlier.
bool ConditionActive(int c) {
  return c >= 0 && c < LoadConditionTable.Capacity() && (LoadConditionTable[c].u & 0xFF) != 0;
}

// The elements of every level, counted once per report.
struct LevelCounts {
  // One entry per level, indexed from 0. The driver tests these entries only for zero or non-zero,
  // to decide whether a level gets a chapter or a table.
  std::vector<int16_t> slabs, rafts, beams, columns, footings;
  int foundationBeams = 0;
};

// Stops at INT16_MAX instead of wrapping. A wrapped counter could come back to zero, and the gates
// would then take a full level for an empty one.
int16_t Bump(int16_t v) { return v < INT16_MAX ? static_cast<int16_t>(v + 1) : v; }

// Counts only the kinds whose box is ticked, so a zero means either that the level has no such
// element or that the report leaves the kind out. The gates rely on this: a non-zero count already
// implies its box. The exception is foundationBeams, which is counted whatever the boxes say.
LevelCounts CountElements(const ReportOptionsFlags& o, int levels) {
  LevelCounts k;
  const size_t nl = static_cast<size_t>(levels);
  // Every vector gets its full length before the tables are looked at. A level beyond what an
  // element table holds then reads as zero, and indexing by any l below the level count stays
  // within bounds.
  k.slabs.assign(nl, 0);
  k.rafts.assign(nl, 0);
  k.beams.assign(nl, 0);
  k.columns.assign(nl, 0);
  k.footings.assign(nl, 0);
  // Each loop limit is the smallest of the project's own count and the capacities of the two
  // tables it indexes, so a count larger than either table cannot lead to reading past its end. A
  // negative count gives loops that do not run.
  const int zones = std::min<int>(Dimensions.ns, std::min(SlabZoneTable.Capacity(), LevelSlabFieldTable.RowCapacity()));
  const int spans = std::min<int>(Dimensions.nb, std::min(SpanDefinitionTable.Capacity(), LevelSpanTable.RowCapacity()));
  const int lines = std::min<int>(Dimensions.nc, std::min(ColumnLineTable.Capacity(), LevelColumnTable.RowCapacity()));
  for (int l = 0; l < levels; ++l) {
    if ((o.BoxElmSol || o.BoxElmPlt) && l < LevelSlabFieldTable.Levels()) {
      for (int z = 0; z < zones; ++z) {
        if (LevelSlabFieldTable.At(l, z).impalcato == 0) continue;
        if (o.BoxElmSol) k.slabs[l] = Bump(k.slabs[l]);
        // A zone is counted as a raft only on its own level lf, while the slab count takes it on
        // every level where its impalcato is set. A zone with lf = 0 present on levels 0, 1 and 2
        // adds one raft at level 0 and one slab at each of the three.
        if (o.BoxElmPlt && SlabZoneTable[z].lf == l) k.rafts[l] = Bump(k.rafts[l]);
      }
    }
    if (o.BoxElmTrv && l < LevelSpanTable.Levels())
      for (int b = 0; b < spans; ++b)
        if (LevelSpanTable.At(l, b).sezione != 0) k.beams[l] = Bump(k.beams[l]);
    if ((o.BoxElmPil || o.BoxElmPln) && l < LevelColumnTable.Levels()) {
      for (int c = 0; c < lines; ++c) {
        const ColumnRecord& col = LevelColumnTable.At(l, c);
        if (o.BoxElmPil && col.memberStoreys > 0) k.columns[l] = Bump(k.columns[l]);
        // A footing needs three things: a section at this level, lf equal to this level, and a
        // non-zero plinto on the column line. A line is thus counted at one level at most, however
        // many storeys its columns cross.
        if (o.BoxElmPln && col.sezione != 0 && ColumnLineTable[c].lf == l && ColumnLineTable[c].plinto != 0)
          k.footings[l] = Bump(k.footings[l]);
      }
    }
  }
  // Counts the spans that have a section on their own level lf. It takes no notice of the selected
  // level ranges, because the soil checks it opens are called once per limit state and not per
  // level. An lf outside the table is skipped.
  for (int b = 0; b < spans; ++b) {
    const int lf = SpanDefinitionTable[b].lf;
    if (lf >= 0 && lf < LevelSpanTable.Levels() && LevelSpanTable.At(lf, b).sezione != 0) ++k.foundationBeams;
  }
  return k;
}

// True when at least one span of the level has a non-zero vs; the search stops at the first. A
// level without one gets no drift table, though its displacement table may still be written.
bool SpanDriftCheckAt(int l) {
  if (l < 0 || l >= LevelSpanTable.Levels()) return false;
  const int spans = std::min<int>(Dimensions.nb, LevelSpanTable.RowCapacity());
  for (int b = 0; b < spans; ++b)
    if (LevelSpanTable.At(l, b).vs != 0) return true;
  return false;
}

// This and the helpers below set just the arguments a table needs and leave the others at the
// defaults of ReportTableArgs.
ReportTableArgs AtLevel(int l) {
  ReportTableArgs a;
  a.level = l;
  return a;
}
ReportTableArgs AtSlot(int slot) {
  ReportTableArgs a;
  a.slot = slot;
  return a;
}
ReportTableArgs AtLevelSlot(int l, int slot) {
  ReportTableArgs a;
  a.level = l;
  a.slot = slot;
  return a;
}
ReportTableArgs AtLimitState(int s) {
  ReportTableArgs a;
  a.limitState = s;
  return a;
}
ReportTableArgs AtLevelLimitState(int l, int s) {
  ReportTableArgs a;
  a.level = l;
  a.limitState = s;
  return a;
}
// The kind codes used by the callers are 0 for beams, 1 for columns, 2 for footings and 3 for
// rafts. Footings are not listed by level, and their calls pass level 0.
ReportTableArgs SpecsArgs(int l, int kind, const std::string& title) {
  ReportTableArgs a;
  a.level = l;
  a.kind = kind;
  a.title = title;
  return a;
}

}  // namespace

// Records a name once and tells the listener at that same moment, so a table called for ten levels
// is reported a single time. The list is cleared at the start of WriteReport.
void cRelazione::NoteSkipped(const char* name) {
  if (std::find(SkippedTables.begin(), SkippedTables.end(), name) != SkippedTables.end()) return;
  SkippedTables.push_back(name);
  if (Listener) Listener->Skipped(name);
}

// The single gateway to the registered tables, with three outcomes: a legend is written without
// steps or row records, a counting walk adds up steps and writes nothing, and a writing walk
// writes, notes whether rows came out, then advances the progress.
void cRelazione::CallTable(const char* name, const ReportTableArgs& args, bool legend) {
  ReportTable* table = FindReportTable(name);
  // A name that is not in the registry does not stop the report; the call is passed over. The
  // counting walk keeps quiet about it, so that the writing walk is the one to report it.
  if (!table) {
    if (!counting_) NoteSkipped(name);
    return;
  }
  if (legend) {
    if (!counting_) table->Write(*this, args);
    return;
  }
  const int driverSteps = table->DriverSteps(args);
  if (counting_) {
    // Both kinds of step are counted here, but the writing branch below makes the driver's steps
    // alone; the table's own steps have to be made inside Write. With 2 driver steps and 5 own
    // ones the count grows by 7, and the last line of this method accounts for 2 of them.
    countedSteps_ += driverSteps + table->OwnSteps(args);
    return;
  }
  // Rows are detected by comparing the running total before and after the call, so a table need
  // not report whether it wrote any. The names gathered this way are what LegendTablesWroteRows
  // consults.
  const size_t rowsBefore = rowsHeld_;
  table->Write(*this, args);
  if (rowsHeld_ != rowsBefore &&
      std::find(tablesWithRows_.begin(), tablesWithRows_.end(), name) == tablesWithRows_.end())
    tablesWithRows_.push_back(name);
  // The dry run makes no driver steps, since the same tables are called again for the real output
  // and would advance the bar twice.
  if (driverSteps > 0 && !probing_) ProgressStep(driverSteps);
}

// Walks the whole report without output to learn which tables have rows, for targets where the
// legends must be written before the tables. What the walk would disturb is saved first and put
// back afterwards. The list tablesWithRows_ is deliberately left out of the restoring, being the
// result wanted.
void cRelazione::ProbeTablesWithRows() {
  EndReportOutput();  // the preview's pages so far are written
  const ReportTargetKind target = ReportTarget;
  SafeFileWriter* const file = OutFile;
  ReportListener* const listener = Listener;
  const std::string separator = CellSeparator;
  // The contents lists are copied because the walk passes through the chapter titles too; without
  // the copies each chapter met in the dry run could be entered a second time by the real one.
  const std::vector<std::string> titles = ContentsTitles, pages = ContentsPages, levels = ContentsLevels;
  const std::vector<std::string> skipped = SkippedTables;
  const ProgressState progress = Progress;
  UserInterface& ui = UI();
  const bool statusOpen = ui.StatusBoxOpen();
  const int position = statusOpen ? ui.StatusBoxPosition() : 0;
  // An RTF file with nowhere to go: nothing is written and nothing laid out.
  ReportTarget = RtfFile;
  OutFile = nullptr;
  // With no listener the dry run reports nothing outside, neither pages nor skipped tables.
  // Restoring SkippedTables afterwards lets the real walk announce each skipped name itself.
  Listener = nullptr;
  // Must be set before the walk starts: it closes the narrative and legends parts of DriveReport,
  // and the legends part is what called this method, so without it the walk would call itself
  // without end.
  probing_ = true;
  DriveReport(false);
  probing_ = false;
  ReportTarget = target;
  OutFile = file;
  Listener = listener;
  CellSeparator = separator;
  ContentsTitles = titles;
  ContentsPages = pages;
  ContentsLevels = levels;
  SkippedTables = skipped;
  // Tables may make steps of their own inside Write, which probing_ does not hold back in
  // CallTable. The progress record and the position of the status box are therefore returned to
  // where they stood.
  Progress = progress;
  if (statusOpen) ui.StatusBoxSetPosition(position);
  // Drops whatever the dry run left held back, a table or a chapter title, so that it cannot
  // surface in the real output.
  pending_ = PendingTable();
  chapterPending_ = false;
  roomAsked_ = -1;
}

// Finds the table a legend explains by swapping the prefix: \"LegendBeamBars\" becomes
// \"TableBeamBars\", which is then looked up among the tables that wrote rows. A new legend must
// follow this naming or get its own case here, or the filter will drop it.
bool cRelazione::LegendTablesWroteRows(const std::string& name) const {
  const auto wrote = [&](const char* table) {
    return std::find(tablesWithRows_.begin(), tablesWithRows_.end(), table) != tablesWithRows_.end();
  };
  // Legends that do not pair one to one with a table: the section types legend serves two tables
  // and stays if either wrote rows, while the three quantities legends all depend on the same
  // table.
  if (name == "LegendSectionTypes") return wrote("TableBeamSectionTypes") || wrote("TableColumnSectionTypes");
  if (name == "LegendGlobalQuantities" || name == "LegendLevelQuantities" || name == "LegendDiameterQuantities")
    return wrote("TableQuantities");
  const std::string prefix = "Legend";
  // A name without the prefix has no table to be matched with and is let through.
  if (name.compare(0, prefix.size(), prefix) != 0) return true;
  return wrote(("Table" + name.substr(prefix.size())).c_str());
}

// Makes the writing walk. The scope objects must live until DriveReport returns, as the results
// they share between tables last no longer than they do.
void cRelazione::WriteReport() {
  counting_ = false;
  SkippedTables.clear();
  // The report changes no bars: the beams' joint moment sums serve every
  // column chapter, and the checks of each column stack every level.
  const DesignRunScope run;
  const ReportRunScope rows;
  // The pushover tables ask for a capacity return period per limit state
  // and run: the hazard table is read once for all of them.
  const HazardTableScope hazard;
  DriveReport(false);
}

// Runs the same walk as the report with writing turned off. Both counting_ and the argument must
// say so: CallTable reads the member, while DriveReport and its lambdas read the argument. The
// result is at least 1, so a progress range built on it is not empty.
int cRelazione::CountReportTables() {
  counting_ = true;
  countedSteps_ = 0;
  DriveReport(true);
  counting_ = false;
  return std::max(1, countedSteps_);
}

void cRelazione::DriveReport(bool counting) {
  // The in-use flags of the load conditions derive from the element tables;
  // a project saved without passing through the invalidation cascade (an
  // analysis run by the batch tool, say) may hold none, and every
  // per-condition table would vanish.
  MarkUsedLoadConditions();
  const ReportOptionsFlags& o = ReportOptions;
  const Terms t = ReadTerms(o);
  // Chapter titles are skipped while counting but still issued in the dry run, where the output
  // has been pointed at no file.
  const auto chapter = [&](const std::string& title) {
    if (!counting) WriteChapterTitle(title);
  };
  const auto step = [&](int n) {
    if (counting)
      countedSteps_ += n;
    else
      ProgressStep(n);
  };
  const auto inRange = [&](int l) { return InLevelRanges(LevelRanges, l); };
  const auto ls = [&](int s) { return o.LimitStateSelected[s] != 0; };

  // 1. The target.
  if (!counting) BeginReportOutput();

  // 2. Narrative.
  if (o.BoxIntroRel && !probing_) {
    chapter("Relazione di calcolo");
    if (counting)
      step(1);
    else
      WriteNarrative();
  }
  // 3. Legends.
  if (o.BoxIntroLeg && !probing_) {
    // One step stands for the whole chapter, matching the single ProgressStep at the end of
    // WriteLegends. The legends are not counted one by one, since how many get written is not
    // known yet.
    if (counting) {
      step(1);
    } else if (ReportTarget == RtfFile) {
      // Written at the end, in its place, once the tables have said which
      // of them wrote rows.
      HoldForLegends();
    } else {
      // The dry run comes before the title because it closes the current output and ends by
      // clearing the pending table and chapter; a title issued earlier could be lost with them.
      ProbeTablesWithRows();
      chapter("Legende dei simboli utilizzati nelle tabelle");
      legendFilter_ = true;
      WriteLegends();
      legendFilter_ = false;
    }
  }
  // 4. Global data.
  if (o.BoxDatiGlo) {
    chapter("Dati globali della struttura");
    CallTable("TableHeadings", {});
    CallTable("TableLevelData", {});
    CallTable("TableColumnLines", {});
    CallTable("TableConcretes", {});
    CallTable("TableLoadTypes", {});
  }
  // 5. The elements of every level.
  const LevelCounts k = CountElements(o, t.levels);
  const auto holdsElements = [&](int l) {
    // A level counts here only for its beams, columns or rafts; one that has nothing but slabs or
    // footings gets no chapter of forces, envelopes, reinforcement or checks. It may be called
    // only with l below the level count.
    return inRange(l) && (o.BoxElmTrv || o.BoxElmPil || o.BoxElmPlt) &&
           (k.beams[l] != 0 || k.columns[l] != 0 || k.rafts[l] != 0);
  };
  // 6. Section and slab types.
  if (o.BoxDatiElm && o.BoxElmSez) {
    CallTable("TableBeamSectionTypes", {});
    CallTable("TableColumnSectionTypes", {});
  }
  if (o.BoxDatiElm && o.BoxElmSol) CallTable("TableSlabTypes", {});
  // 7. Element description.
  if (o.BoxDatiElm && (o.BoxElmSol || o.BoxElmTrv || o.BoxElmPil || o.BoxElmPlt)) {
    for (int l = 0; l < t.levels; ++l) {
      if (!inRange(l)) continue;
      if (!k.slabs[l] && !k.beams[l] && !k.columns[l] && !k.footings[l] && !k.rafts[l]) continue;
      chapter("Descrizione degli elementi strutturali al livello " + std::to_string(l));
      if (o.BoxElmSol && k.slabs[l]) CallTable("TableLevelSlabs", AtLevel(l));
      if (o.BoxElmTrv && k.beams[l]) CallTable("TableLevelBeams", AtLevel(l));
      if (o.BoxElmPil && k.columns[l]) CallTable("TableLevelColumns", AtLevel(l));
      if (o.BoxElmPlt && k.rafts[l]) CallTable("TableLevelRafts", AtLevel(l));
    }
  }
  // 8. Analysis results.
  // The plastic slots as the load set-up lays them out (LoadSlotLayout): the
  // seismic (life-safety) shakedown in n + 1, the non-seismic ultimate one in
  // n + 2; each is written when its own shakedown has run.
  const int seismicSlot = t.n, shakedownSVSlot = t.n + 1, shakedownULSlot = t.n + 2;
  if (o.BoxAnaEla || o.BoxScaFnd || o.BoxAnaPsh || o.BoxScaTrv) {
    chapter("Risultati globali di analisi");
    if (o.BoxAnaEla) {
      CallTable("TableAnalysisParameters", {});
      if (t.seismic && t.rules != 0) CallTable("TableCapacityDesignParameters", {});
      if (t.seismic) {
        CallTable("TableSeismicHazard", {});
        CallTable("TableResponseSpectra", {});
      }
      // The two kinds of seismic masses exclude each other: a modal analysis gives dynamic masses
      // and modal results, any other the static masses.
      if (t.zone) {
        if (t.modal) {
          CallTable("TableDynamicMasses", {});
          CallTable("TableModalResults", {});
        } else {
          CallTable("TableStaticMasses", {});
        }
      }
      if (t.seismic) CallTable("TableStoreyStiffness", {});
    }
    if (o.BoxScaFnd) {
      // Condition 1 is the thermal one and is left out when the project has thermal loads off,
      // even if it is marked active. The beam loads further down leave it out in every case.
      for (int c = 0; c < t.n; ++c)
        if (ConditionActive(c) && !(c == 1 && !t.thermal)) CallTable("TableFoundationLoads", AtSlot(c));
      if (t.zone) CallTable("TableFoundationLoads", AtSlot(seismicSlot));
      if (t.shakedownUL) CallTable("TableFoundationLoads", AtSlot(shakedownULSlot));
      if (t.shakedownSV) CallTable("TableFoundationLoads", AtSlot(shakedownSVSlot));
    }
    if (o.BoxScaTrv)
      for (int l = 0; l < t.levels; ++l)
        if (inRange(l))
          for (int c = 0; c < t.n; ++c)
            if (c != 1 && ConditionActive(c) && k.beams[l]) CallTable("TableBeamLoads", AtLevelSlot(l, c));
    if (o.BoxAnaPsh) {
      CallTable("TablePushoverSettings", {});
      // One table per curve page: three with an eccentricity of either sign.
      const int runs = cFlux::CurvePages();
      for (int run = 0; run < runs; ++run) {
        ReportTableArgs a;
        a.run = run;
        CallTable("TablePushoverResults", a);
        CallTable("TablePushoverChecks", a);
      }
      if (o.BoxElmTrv || o.BoxElmPil) WriteLimitRotations(counting);
      CallTable("TableMostEngagedElements", {});
      const std::vector<SeismicCaseRecord>& cases = LoadSlotTables.seismicCases;
      // The emptiness test has to stand before the reads of cases[0]. The kind must be exactly 1,
      // and the first case must have a non-zero first participation and a non-zero first load
      // participation.
      if (t.elastic && ProjectParameters.analysisKind == 1 && !cases.empty() && cases[0].participation[0] != 0 &&
          cases[0].loadParticipation[0] != 0)
        CallTable("TablePushoverModalMasses", {});
    }
  }
  // The per-level element tables of one slot or limit state.
  const auto elementTables = [&](int l, const char* beam, const char* column, const char* raft,
                                 const ReportTableArgs& a) {
    // The three table names are passed in so that the forces and the envelopes share one gate per
    // kind. A kind absent from the level is not called at all, which keeps its steps out of the
    // count as well.
    if (o.BoxElmTrv && k.beams[l]) CallTable(beam, a);
    if (o.BoxElmPil && k.columns[l]) CallTable(column, a);
    if (o.BoxElmPlt && k.rafts[l]) CallTable(raft, a);
  };
  // 9. Forces per action.
  if (o.BoxAzPer || o.BoxAzTer || o.BoxAzVar || o.BoxAzSis || o.BoxAzDis) {
    for (int l = 0; l < t.levels; ++l) {
      if (!holdsElements(l)) continue;
      chapter("Sollecitazioni negli elementi strutturali al livello " + std::to_string(l));
      const auto forces = [&](int slot) {
        elementTables(l, "TableBeamActionForces", "TableColumnActionForces", "TableRaftActionForces",
                      AtLevelSlot(l, slot));
      };
      for (int c = 0; c < t.n; ++c) {
        if (!ConditionActive(c) || (c == 1 && !t.thermal)) continue;
        // Condition 0 answers to BoxAzPer, condition 1 to BoxAzTer and all later ones to BoxAzVar.
        // With n = 4 and BoxAzVar alone ticked, conditions 2 and 3 are written if active.
        const bool box = c == 0 ? o.BoxAzPer : c == 1 ? o.BoxAzTer : o.BoxAzVar;
        if (box) forces(c);
      }
      if (t.zone && o.BoxAzSis) forces(seismicSlot);
      if (t.shakedownUL && o.BoxAzDis) forces(shakedownULSlot);
      if (t.shakedownSV && o.BoxAzDis) forces(shakedownSVSlot);
    }
  }
  // 10. Force envelopes.
  if (o.BoxInvSl && t.anyLS) {
    // The combination factors are the same for every chapter of envelopes:
    // the first chapter prints them, the others refer to it.
    std::string factorsChapter;
    // The title is remembered in the counting walk too, so the factors table is counted once, as
    // it is written once. With footings and levels 0 and 1 in the report, the footings chapter
    // holds the table and the two level chapters hold the sentence.
    const auto combinationFactors = [&](const std::string& chapterTitle) {
      if (factorsChapter.empty()) {
        factorsChapter = chapterTitle;
        CallTable("TableCombinationFactors", {});
      } else if (!counting) {
        Cells.assign(1, std::string("I fattori di combinazione sono quelli della tabella \"Fattori di "
                                    "combinazione per l'inviluppo delle sollecitazioni\" del capitolo \"") +
                            factorsChapter + "\".");
        SetParagraphStyle(0, lsSingleSpace, BaseFontSize(), false, false);
        WriteTextLines();
      }
    };
    if (o.BoxElmPln) {
      chapter("Inviluppo delle sollecitazioni nei plinti");
      combinationFactors("Inviluppo delle sollecitazioni nei plinti");
      for (int s = 0; s < kLimitStateCount; ++s)
        if (s != 7 && ls(s) && (ReadSwitches(s).summary & 3) != 0) CallTable("TableFootingEnvelopes", AtLimitState(s));
    }
    for (int l = 0; l < t.levels; ++l) {
      if (!holdsElements(l)) continue;
      const std::string title = "Inviluppo delle sollecitazioni negli elementi strutturali al livello " + std::to_string(l);
      chapter(title);
      combinationFactors(title);
      for (int s = 0; s < kLimitStateCount; ++s)
        if (s != 7 && ls(s) && (ReadSwitches(s).summary & 7) != 0)
          elementTables(l, "TableBeamEnvelopes", "TableColumnEnvelopes", "TableRaftEnvelopes",
                        AtLevelLimitState(l, s));
    }
  }
  // 11. Joint moments.
  if (o.BoxMnodGr)
    for (int l = 1; l < t.levels; ++l)
      if (inRange(l)) CallTable("TableJointMoments", AtLevel(l));
  // 12. Quantities.
  if (o.BoxConsGlo || o.BoxConsDet) {
    chapter("Consuntivi dei materiali");
    ReportTableArgs a;
    a.global = o.BoxConsGlo != 0;
    // One box opens both the breakdown by level and the one by diameter; all the quantities come
    // from a single call.
    a.perLevel = a.perDiameter = o.BoxConsDet != 0;
    CallTable("TableQuantities", a);
  }
  // 13. Reinforcement.
  if (o.BoxDistFe || o.BoxAreaFe) {
    if (o.BoxElmPln && o.BoxAreaFe && t.footingsDesigned) {
      chapter("Disposizione armature nei plinti");
      CallTable("TableReinforcementSpecs", SpecsArgs(0, 2, "Specifiche delle armature plinti"));
      CallTable("TableMaterialLimits", SpecsArgs(0, 2, "Valori limite dei materiali per i plinti"));
      CallTable("TableFootingSteelAreas", {});
    }
    if (o.BoxElmPln && o.BoxDistFe && t.footingsDesigned) CallTable("TableFootingBars", {});
    if (o.BoxDistFe && o.BoxElmPil && t.columnsDesigned) {
      chapter("Distinta ferri nei pilastri");
      // Column bars go by column line, not by level, so the selected level ranges do not limit
      // them. Their steel areas, instead, are tabled level by level further down.
      for (int m = 0; m < std::max<int>(0, Dimensions.nc); ++m) {
        ReportTableArgs a;
        a.columnLine = m;
        CallTable("TableColumnBars", a);
        CallTable("TableColumnStirrups", a);
      }
    }
    for (int l = 0; l < t.levels; ++l) {
      if (!holdsElements(l)) continue;
      chapter("Disposizione armature negli elementi strutturali al livello " + std::to_string(l));
      const std::string ln = std::to_string(l);
      if (o.BoxElmTrv && k.beams[l] && t.beamsDesigned) {
        CallTable("TableReinforcementSpecs", SpecsArgs(l, 0, "Specifiche delle armature travi al piano " + ln));
        CallTable("TableMaterialLimits", SpecsArgs(l, 0, "Valori limite dei materiali per le travi al piano " + ln));
        if (o.BoxAreaFe) CallTable("TableBeamSteelAreas", AtLevel(l));
        if (o.BoxDistFe) {
          CallTable("TableBeamBars", AtLevel(l));
          CallTable("TableBeamStirrups", AtLevel(l));
        }
      }
      if (o.BoxElmPil && k.columns[l] && t.columnsDesigned && o.BoxAreaFe) {
        CallTable("TableReinforcementSpecs", SpecsArgs(l, 1, "Specifiche delle armature pilastri al piano " + ln));
        CallTable("TableMaterialLimits",
                  SpecsArgs(l, 1, "Valori limite dei materiali per i pilastri al piano " + ln));
        CallTable("TableColumnSteelAreas", AtLevel(l));
      }
      // Rafts have one bar table and no table of areas, so either of the two reinforcement boxes
      // is enough to bring it in.
      if (o.BoxElmPlt && k.rafts[l] && t.raftsDesigned) {
        CallTable("TableReinforcementSpecs", SpecsArgs(l, 3, "Specifiche delle armature platee al piano " + ln));
        CallTable("TableMaterialLimits", SpecsArgs(l, 3, "Valori limite dei materiali per le platee al piano " + ln));
        CallTable("TableRaftBars", AtLevel(l));
      }
    }
  }
  // 14. Structural checks.
  if (t.anyLS && (o.BoxVeRes || o.BoxVeFes)) {
    if (o.BoxElmPln && t.footingsDesigned) {
      chapter("Verifiche strutturali dei plinti");
      // Footings have fixed sets of limit states by design code. Code 1 gets a stress table for
      // state 8 alone; the other codes get stress tables for states 0 to 2 and strength tables for
      // 3 and 4. Each still needs its state selected and the matching check on.
      if (t.code != 1) {
        for (int s = 0; s <= 2; ++s)
          if (o.BoxVeRes && ls(s) && ReadSwitches(s).stress) CallTable("TableFootingStressChecks", AtLimitState(s));
        for (int s = 3; s <= 4; ++s)
          if (o.BoxVeRes && ls(s) && ReadSwitches(s).strength)
            CallTable("TableFootingStrengthChecks", AtLimitState(s));
      } else if (o.BoxVeRes && ls(8) && ReadSwitches(8).stress) {
        CallTable("TableFootingStressChecks", AtLimitState(8));
      }
    }
    for (int l = 0; l < t.levels; ++l) {
      if (!holdsElements(l)) continue;
      if (o.BoxElmTrv && k.beams[l] && t.beamsDesigned) {
        chapter("Verifiche strutturali delle travi al livello " + std::to_string(l));
        for (int s = 0; s < kLimitStateCount; ++s) {
          const Switches w = ReadSwitches(s);
          const ReportTableArgs a = AtLevelLimitState(l, s);
          if (o.BoxVeRes && ls(s)) {
            if (w.stress) CallTable("TableBeamStressChecks", a);
            if (w.strength) {
              // State 7 has no ordinary strength table: its strength switch leads to the capacity
              // design check, and that only if the rules include beam shear. The table takes the
              // level alone, the limit state being implied.
              if (s != 7)
                CallTable("TableBeamStrengthChecks", a);
              else if (t.rules & CapacityBeamShear)
                CallTable("TableBeamCapacityDesignChecks", AtLevel(l));
            }
          }
          // Cracking has its own box and does not depend on BoxVeRes, so a state may get a crack
          // table without any resistance table, or both.
          if (o.BoxVeFes && ls(s) && w.crack)
            CallTable(w.crackLimit != 0 ? "TableBeamCrackingChecks" : "TableBeamDecompressionChecks", a);
        }
      }
      // Columns are checked from level 1 up; level 0 gets no column chapter even when it has
      // columns counted.
      if (o.BoxElmPil && k.columns[l] && t.columnsDesigned && l > 0) {
        chapter("Verifiche strutturali dei pilastri al livello " + std::to_string(l));
        for (int s = 0; s < kLimitStateCount; ++s) {
          const Switches w = ReadSwitches(s);
          const ReportTableArgs a = AtLevelLimitState(l, s);
          if (o.BoxVeRes && ls(s)) {
            if (w.stress) CallTable("TableColumnStressChecks", a);
            if (w.strength) {
              if (s != 7) {
                CallTable("TableColumnBendingChecks", a);
                CallTable("TableColumnShearChecks", a);
              } else {
                // Either bit opens the table, as columns and walls share it. With
                // CapacityWallAxial set and CapacityColumnBeamRatio clear the bending table is
                // still written, and the shear table depends on its own pair of bits.
                if (t.rules & (CapacityColumnBeamRatio | CapacityWallAxial))
                  CallTable("TableColumnCapacityBendingChecks", AtLevel(l));
                if (t.rules & (CapacityColumnShear | CapacityWallShear))
                  CallTable("TableColumnCapacityShearChecks", AtLevel(l));
              }
            }
          }
          if (o.BoxVeFes && ls(s) && w.crack)
            CallTable(w.crackLimit != 0 ? "TableColumnCrackingChecks" : "TableColumnDecompressionChecks", a);
        }
      }
      if (o.BoxElmPlt && k.rafts[l] && t.raftsDesigned) {
        chapter("Verifiche strutturali delle platee al livello " + std::to_string(l));
        for (int s = 0; s < kLimitStateCount; ++s) {
          const Switches w = ReadSwitches(s);
          const ReportTableArgs a = AtLevelLimitState(l, s);
          if (o.BoxVeRes && ls(s)) {
            if (w.stress) CallTable("TableRaftStressChecks", a);
            // Rafts have no capacity design table, so state 7 is left out here without a
            // replacement.
            if (w.strength && s != 7) CallTable("TableRaftStrengthChecks", a);
          }
          if (o.BoxVeFes && ls(s) && w.crack)
            CallTable(w.crackLimit != 0 ? "TableRaftCrackingChecks" : "TableRaftDecompressionChecks", a);
        }
      }
    }
    if (o.BoxVeRes && (o.BoxElmPil || o.BoxElmPar) && ls(4)) CallTable("TableWallSlidingShearChecks", {});
    if (o.BoxVeRes && o.BoxElmPil && ls(4)) CallTable("TableJointChecks", AtLimitState(4));
  }
  // 15. Under-sized sections.
  if (o.BoxSdSlu) {
    // No chapter title is issued for these tables, because one that finds no under-sized section
    // writes nothing. They need bars to check, hence the designed terms, and they look at every
    // level whatever ranges are selected.
    if (o.BoxElmPln && t.footingsDesigned) CallTable("TableUndersizedFootings", {});
    if (o.BoxElmTrv && t.beamsDesigned) CallTable("TableUndersizedBeams", {});
    if (o.BoxElmPil && t.columnsDesigned) CallTable("TableUndersizedColumns", {});
    if (o.BoxElmPlt && t.raftsDesigned) CallTable("TableUndersizedRafts", {});
  }
  // 16. Soil.
  if (o.BoxVeTer && t.anyLS && (o.BoxElmTrv || o.BoxElmPln)) {
    chapter("Verifiche sul terreno di fondazione");
    for (int s = 0; s < kLimitStateCount; ++s) {
      if (!ReadSwitches(s).soil) continue;
      // Needs at least one beam on its foundation level, counted over the whole model. The footing
      // table has no such test and is called whenever footings are in the report.
      if (o.BoxElmTrv && k.foundationBeams > 0) CallTable("TableFoundationBeamSoilChecks", AtLimitState(s));
      if (o.BoxElmPln) CallTable("TableFootingSoilChecks", AtLimitState(s));
    }
  }
  // 17. Displacements.
  if (o.BoxVeSpo && t.anyLS) {
    chapter("Verifiche degli spostamenti");
    for (int l = 1; l < t.levels; ++l) {
      if (!inRange(l)) continue;
      // Drift needs both a span marked for it on this level and the state's own switch, while the
      // displacement tables below need the switch alone. Level 0 is left out of both.
      if (SpanDriftCheckAt(l))
        for (int s = 0; s < kLimitStateCount; ++s)
          if (ReadSwitches(s).drift && ls(s)) CallTable("TableDriftChecks", AtLevelLimitState(l, s));
      for (int s = 0; s < kLimitStateCount; ++s)
        if (ReadSwitches(s).displacement && ls(s)) CallTable("TableDisplacementChecks", AtLevelLimitState(l, s));
    }
  }
  // 18. Summary.
  if (o.BoxVeRes || o.BoxVeFes || o.BoxVeSpo || o.BoxVeTer) CallTable("TableSafetySummary", {});
  // The last table held back goes out (or, without rows, goes).
  if (!counting) EndReportOutput();
  // 19. Contents.
  if (o.BoxIntroSom && !counting && !probing_) WriteContents();
  // Has to come after the last table call: only then is the list of tables with rows complete, and
  // the legends held back for the RTF file are chosen from it.
  if (!counting) WriteHeldLegends();
  // 20. The count arrays go with `k`.
}

// The limit rotations of the pushover step. The hinge capacities need a
// prepared pushover context: when it cannot be prepared, neither the hinge
// computation nor the two limit-rotation tables run (and none is counted).
void cRelazione::WriteLimitRotations(bool counting) {
  // Counting and writing take different paths to the same gates, so that the count holds the steps
  // of these tables exactly when they can be written.
  const ReportOptionsFlags& o = ReportOptions;
  ReportPushoverContext* context = FindPushoverContext();
  if (!context) {
    if (!counting) NoteSkipped("PushoverContext");
    return;
  }
  const int levels = std::max<int>(0, Dimensions.nl);
  if (counting) {
    // The count only asks whether the context could be prepared, and leaves the costly preparation
    // to the writing walk.
    if (!context->CanPrepare()) return;
    ++countedSteps_;  // the hinge computation
  } else {
    if (!context->Prepare()) return;
    // The capacities are computed before the two tables are called, as the tables report on them.
    // A context that fails to prepare has already returned, so Release at the end is reached only
    // after a successful Prepare.
    context->ComputeHingeCapacities();
  }
  if (o.BoxElmTrv)
    for (int l = 1; l < levels; ++l)
      if (InLevelRanges(LevelRanges, l)) CallTable("TableBeamLimitRotations", AtLevel(l));
  if (o.BoxElmPil)
    for (int l = 1; l < levels; ++l)
      if (InLevelRanges(LevelRanges, l)) CallTable("TableColumnLimitRotations", AtLevel(l));
  if (!counting) context->Release();
}

// ---- the legends chapter ------------------------------------------------------------

void cRelazione::WriteLegends() {
  // Repeats the gates of DriveReport in broader form, without levels or conditions, since a legend
  // appears once however many tables it serves. A table added to the driver needs its legend added
  // here under a gate at least as wide.
  const ReportOptionsFlags& o = ReportOptions;
  const Terms t = ReadTerms(o);
  const auto ls = [&](int s) { return o.LimitStateSelected[s] != 0; };
  // After the tables (the RTF file), only the legends of tables with rows.
  const auto legend = [&](const char* name) {
    // With the filter off every legend whose gate is open is written; with it on, those whose
    // tables gave no rows are dropped. The last argument sends the call down the legend branch of
    // CallTable, which records no rows.
    if (!legendFilter_ || LegendTablesWroteRows(name)) CallTable(name, {}, true);
  };
  // The heading and the column layout are set once, before the first legend, and are the same for
  // all: symbol, description and unit. The three widths 170, 660 and 170 add up to 1000.
  HeaderLines.clear();
  ColumnSpecs.clear();
  HeaderLines.push_back("Simbolo|Descrizione|Misura");
  ColumnSpecs.push_back("<170   |<660   |<170");
  if (o.BoxDatiGlo) {
    legend("LegendLevelData");
    legend("LegendColumnLines");
    legend("LegendConcretes");
    legend("LegendLoadTypes");
  }
  if (o.BoxDatiElm) {
    if (o.BoxElmSez) legend("LegendSectionTypes");
    if (o.BoxElmSol) {
      legend("LegendSlabTypes");
      legend("LegendLevelSlabs");
    }
    if (o.BoxElmTrv) legend("LegendLevelBeams");
    if (o.BoxElmPil) legend("LegendLevelColumns");
    if (o.BoxElmPlt) legend("LegendLevelRafts");
  }
  if (o.BoxAnaEla) {
    if (t.seismic) {
      legend("LegendResponseSpectra");
      legend("LegendSeismicHazard");
    }
    // The seismic masses are tabled only with a seismic action: so are
    // their legends.
    if (t.zone && t.modal) {
      legend("LegendDynamicMasses");
      legend("LegendModalResults");
    }
    if (t.zone && !t.modal) legend("LegendStaticMasses");
    if (t.seismic) legend("LegendStoreyStiffness");
  }
  if (o.BoxScaFnd) legend("LegendFoundationLoads");
  if (o.BoxScaTrv) legend("LegendBeamLoads");
  if (o.BoxAnaPsh) {
    legend("LegendPushoverResults");
    legend("LegendPushoverChecks");
    if (o.BoxElmTrv) legend("LegendBeamLimitRotations");
    if (o.BoxElmPil) legend("LegendColumnLimitRotations");
    legend("LegendMostEngagedElements");
    legend("LegendPushoverModalMasses");
  }
  if (o.BoxAzPer || o.BoxAzTer || o.BoxAzVar || o.BoxAzSis || o.BoxAzDis) {
    if (o.BoxElmTrv) legend("LegendBeamActionForces");
    if (o.BoxElmPil) legend("LegendColumnActionForces");
    if (o.BoxElmPlt) legend("LegendRaftActionForces");
  }
  if (o.BoxInvSl && t.anyLS) {
    legend("LegendCombinationFactors");
    if (o.BoxElmPln) legend("LegendFootingEnvelopes");
    if (o.BoxElmTrv) legend("LegendBeamEnvelopes");
    if (o.BoxElmPil) legend("LegendColumnEnvelopes");
    if (o.BoxElmPlt) legend("LegendRaftEnvelopes");
  }
  if (o.BoxMnodGr) legend("LegendJointMoments");
  if (o.BoxConsGlo) legend("LegendGlobalQuantities");
  if (o.BoxConsDet) {
    legend("LegendLevelQuantities");
    legend("LegendDiameterQuantities");
  }
  if (o.BoxDistFe) {
    if (o.BoxElmTrv) {
      legend("LegendBeamBars");
      legend("LegendBeamStirrups");
    }
    if (o.BoxElmPil) {
      legend("LegendColumnBars");
      legend("LegendColumnStirrups");
    }
    if (o.BoxElmPln) legend("LegendFootingBars");
    if (o.BoxElmPlt) legend("LegendRaftBars");
  }
  if (o.BoxAreaFe) {
    if (o.BoxElmTrv) legend("LegendBeamSteelAreas");
    if (o.BoxElmPil) legend("LegendColumnSteelAreas");
    if (o.BoxElmPln) legend("LegendFootingSteelAreas");
  }
  // The gate looks at the selected states and not at their stress switches, so it can open for a
  // state that has no stress table. The row filter then removes the legend.
  if (o.BoxVeRes && (ls(0) || ls(1) || ls(2) || ls(5) || ls(8))) {
    if (o.BoxElmTrv) legend("LegendBeamStressChecks");
    if (o.BoxElmPil) legend("LegendColumnStressChecks");
    if (o.BoxElmPln) legend("LegendFootingStressChecks");
    if (o.BoxElmPlt) legend("LegendRaftStressChecks");
  }
  if (o.BoxVeRes && (ls(3) || ls(4))) {
    if (o.BoxElmTrv) legend("LegendBeamStrengthChecks");
    if (o.BoxElmPil) {
      legend("LegendColumnBendingChecks");
      legend("LegendColumnShearChecks");
    }
    if (o.BoxElmPln) legend("LegendFootingStrengthChecks");
    if (o.BoxElmPlt) legend("LegendRaftStrengthChecks");
  }
  if (o.BoxVeRes && ls(7)) {
    // The rule bits are the same ones the driver tests for the tables of state 7, so changing them
    // in one place means changing them in the other.
    if (o.BoxElmTrv && (t.rules & CapacityBeamShear)) legend("LegendBeamCapacityDesignChecks");
    if (o.BoxElmPil) {
      if (t.rules & (CapacityColumnBeamRatio | CapacityWallAxial)) legend("LegendColumnCapacityBendingChecks");
      if (t.rules & (CapacityColumnShear | CapacityWallShear)) legend("LegendColumnCapacityShearChecks");
    }
  }
  if (o.BoxVeFes && (ls(0) || ls(1) || ls(2))) {
    if (o.BoxElmTrv) legend("LegendBeamCrackingChecks");
    if (o.BoxElmPil) legend("LegendColumnCrackingChecks");
    if (o.BoxElmPlt) legend("LegendRaftCrackingChecks");
    if (ProjectParameters.environment > 0 && ProjectParameters.steelSensitivity > 0) {
      if (o.BoxElmTrv) legend("LegendBeamDecompressionChecks");
      if (o.BoxElmPil) legend("LegendColumnDecompressionChecks");
      if (o.BoxElmPlt) legend("LegendRaftDecompressionChecks");
    }
  }
  if (o.BoxVeRes && (o.BoxElmPil || o.BoxElmPar) && ls(4)) legend("LegendWallSlidingShearChecks");
  if (o.BoxVeRes && o.BoxElmPil && ls(4)) legend("LegendJointChecks");
  if (o.BoxSdSlu) {
    if (o.BoxElmPln && t.footingsDesigned) legend("LegendUndersizedFootings");
    if (o.BoxElmTrv && t.beamsDesigned) legend("LegendUndersizedBeams");
    if (o.BoxElmPil && t.columnsDesigned) legend("LegendUndersizedColumns");
    if (o.BoxElmPlt && t.raftsDesigned) legend("LegendUndersizedRafts");
  }
  if (t.anyLS && o.BoxVeTer) {
    if (o.BoxElmTrv) legend("LegendFoundationBeamSoilChecks");
    if (o.BoxElmPln) legend("LegendFootingSoilChecks");
  }
  if (t.anyLS && o.BoxVeSpo) {
    legend("LegendDriftChecks");
    legend("LegendDisplacementChecks");
  }
  if (o.BoxVeRes || o.BoxVeFes || o.BoxVeSpo || o.BoxVeTer) legend("LegendSafetySummary");
  // The one step that the counting walk reserved for this chapter, made however many legends were
  // written.
  ProgressStep(1);
}
