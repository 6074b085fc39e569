// The registry of the report's tables.
//
// The chapter driver does not call the table and legend operations of the
// chapters directly: it asks this registry for them by the operation's name
// ("TableLevelData", "LegendBeamEnvelopes" ...). Each chapter source under
// report/chapters/ defines its entries as objects at namespace scope, which
// register themselves when the program starts:
//
//   class LevelDataTable : public ReportTable {
//    public:
//     LevelDataTable() : ReportTable("TableLevelData") {}
//     void Write(cRelazione& r, const ReportTableArgs& args) override { ... }
//   };
//   static LevelDataTable levelDataTable;
//
// (the report library is linked whole, so every entry is linked). An entry
// that no source registers is simply missing: the driver writes nothing for
// it, makes no progress step for it, does not count it, and lists its name in
// cRelazione::SkippedTables. The pushover context of the report (a cRiks
// made current while the limit-rotation tables are written) and the pushover
// summary of the narrative are reached the same way, under the names
// "PushoverContext" and "SummarisePushoverRatios".
#pragma once

#include <string>
#include <vector>

class cRelazione;

// The arguments of a table operation; each operation reads those its rules
// give it, the others stay at their defaults.
struct ReportTableArgs {
  int level = -1;       // per-level tables (levels from 0)
  int slot = -1;        // per-action tables: the load slot
  int limitState = -1;  // per-limit-state tables: LimitStateIndex
  int run = -1;         // pushover tables: 0 without eccentricity, 1 and 2 with + and -
  int columnLine = -1;  // column bar schedules: the 0-based column line
  int kind = -1;        // reinforcement rules and material limits: 0 beams, 1 columns, 2 footings, 3 rafts
  std::string title;    // reinforcement rules and material limits: the title
  bool global = false, perLevel = false, perDiameter = false;  // quantities
};

// Something the report reaches by name.
class ReportEntry {
 public:
  explicit ReportEntry(const char* name);
  virtual ~ReportEntry();
  ReportEntry(const ReportEntry&) = delete;
  ReportEntry& operator=(const ReportEntry&) = delete;
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

// A table or legend operation of a chapter.
class ReportTable : public ReportEntry {
 public:
  explicit ReportTable(const char* name) : ReportEntry(name) {}
  // Writes the table (title, header, rows) through the writer of `report`.
  virtual void Write(cRelazione& report, const ReportTableArgs& args) = 0;
  // The progress steps the driver makes after the table: 1, or 0 for the
  // tables whose rules say they advance nothing (legends make none either).
  virtual int DriverSteps(const ReportTableArgs& args) const;
  // The progress steps the table makes itself while it writes (the re-checks
  // of the safety summary: one per element tried). Default 0.
  virtual int OwnSteps(const ReportTableArgs& args) const;
};

// The pushover context of the limit-rotation tables: a cRiks made the
// current pushover context between Prepare and Release.
class ReportPushoverContext : public ReportEntry {
 public:
  ReportPushoverContext() : ReportEntry("PushoverContext") {}
  // Creates the context, makes it current and prepares its hinge records on
  // the frame as it stands (cRiks::PrepareRecords: no new analysis); false
  // when they could not be prepared (the context is then already released).
  virtual bool Prepare() = 0;
  // The answer Prepare would give, without preparing anything (the table
  // count runs before the report).
  virtual bool CanPrepare() const = 0;
  // cRiks::ComputeHingeCapacities on the prepared context (one progress step).
  virtual void ComputeHingeCapacities() = 0;
  // Destroys the context; there is no current context afterwards.
  virtual void Release() = 0;
};

// SummarisePushoverRatios: per limit state SLO, SLD, SLV, SLC the smallest
// capacity-to-demand ratio over all pushover runs, the smallest capacity
// acceleration and the demand acceleration.
class ReportPushoverSummary : public ReportEntry {
 public:
  ReportPushoverSummary() : ReportEntry("SummarisePushoverRatios") {}
  virtual void Summarise(double ratio[4], double capacity[4], double demand[4]) = 0;
};

// The entry registered under `name`; null when none is.
ReportEntry* FindReportEntry(const std::string& name);
ReportTable* FindReportTable(const std::string& name);
ReportPushoverContext* FindPushoverContext();
ReportPushoverSummary* FindPushoverSummary();

// Every name the chapter driver and the legends chapter may ask for, in the
// order of the report (tables, then legends, then the two pushover services).
const std::vector<std::string>& ReportEntryNames();
// The names of ReportEntryNames that no source has registered.
std::vector<std::string> MissingReportEntries();
