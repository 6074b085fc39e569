/*
 * Keeps a process-wide table from operation names to the live objects that carry them out, so that
 * callers can reach a table or service by its name alone. Constructing an entry adds it and
 * destroying it takes it out; the registry holds bare pointers and owns none of the objects.
 * Lookups go through one function that picks the newest entry of a name, and the typed finders
 * narrow its result. A fixed list of expected names is kept apart from the registrations, and
 * comparing the two tells which operations nobody supplies.
 */
#include "report/engine/report_registry.h"

#include <algorithm>
#include <map>

namespace {

// Built on first use: entries register from static objects of other
// translation units, in no known order. A name registered again (a test's
// stand-in for a chapter's table) hides the earlier entry until it goes.
std::map<std::string, std::vector<ReportEntry*>>& Entries() {
  // The first entry's constructor completes this map before that entry itself is complete, so at
  // exit static entries are destroyed before the map and their destructors can still use it.
  static std::map<std::string, std::vector<ReportEntry*>> entries;
  return entries;
}

}  // namespace

// Only the address is stored here: the derived part of the object does not exist yet, so an entry
// must not be looked up and used until its own constructor has finished.
ReportEntry::ReportEntry(const char* name) : name_(name) { Entries()[name_].push_back(this); }

// Takes the entry out by address rather than popping the last one, so entries sharing a name may
// go in any order. With A then B registered, destroying B makes A found again, while destroying A
// leaves B in place.
ReportEntry::~ReportEntry() {
  auto& entries = Entries();
  const auto it = entries.find(name_);
  if (it == entries.end()) return;
  std::vector<ReportEntry*>& stack = it->second;
  stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
  // Drops the name with its last entry; the iterator and the stack reference are both invalid
  // after this.
  if (stack.empty()) entries.erase(it);
}

int ReportTable::DriverSteps(const ReportTableArgs&) const { return 1; }
int ReportTable::OwnSteps(const ReportTableArgs&) const { return 0; }

ReportEntry* FindReportEntry(const std::string& name) {
  const auto& entries = Entries();
  const auto it = entries.find(name);
  // Both tests lead to null, and the one for an empty stack must come before back(), which is
  // undefined on an empty vector.
  return it == entries.end() || it->second.empty() ? nullptr : it->second.back();
}

// Null both for an unknown name and for an entry that is not a table, such as "PushoverContext".
// Only the newest entry is tried: one of another type is not skipped in favour of an older table.
ReportTable* FindReportTable(const std::string& name) { return dynamic_cast<ReportTable*>(FindReportEntry(name)); }

// The name must stay the same as the one the ReportPushoverContext constructor passes, or the
// lookup finds nothing.
ReportPushoverContext* FindPushoverContext() {
  return dynamic_cast<ReportPushoverContext*>(FindReportEntry("PushoverContext"));
}

ReportPushoverSummary* FindPushoverSummary() {
  return dynamic_cast<ReportPushoverSummary*>(FindReportEntry("SummarisePushoverRatios"));
}

// Registering an entry does not extend this list: an unlisted name can still be found, but is
// never reported as missing.
const std::vector<std::string>& ReportEntryNames() {
  static const std::vector<std::string> names = {
      // input data
      "TableHeadings", "TableLevelData", "TableColumnLines", "TableConcretes", "TableLoadTypes",
      "TableBeamSectionTypes", "TableColumnSectionTypes", "TableSlabTypes", "TableLevelSlabs", "TableLevelBeams",
      "TableLevelColumns", "TableLevelRafts",
      // analysis
      "TableAnalysisParameters", "TableCapacityDesignParameters", "TableSeismicHazard", "TableResponseSpectra",
      "TableDynamicMasses", "TableModalResults", "TableStaticMasses", "TableStoreyStiffness", "TableFoundationLoads",
      "TableBeamLoads", "TablePushoverSettings", "TablePushoverResults", "TablePushoverChecks",
      "TableBeamLimitRotations", "TableColumnLimitRotations", "TableMostEngagedElements",
      "TablePushoverModalMasses",
      // forces
      "TableBeamActionForces", "TableColumnActionForces", "TableRaftActionForces", "TableCombinationFactors",
      "TableFootingEnvelopes", "TableBeamEnvelopes", "TableColumnEnvelopes", "TableRaftEnvelopes",
      "TableJointMoments",
      // quantities and reinforcement
      "TableQuantities", "TableReinforcementSpecs", "TableMaterialLimits", "TableFootingSteelAreas",
      "TableFootingBars", "TableColumnBars", "TableColumnStirrups", "TableBeamSteelAreas", "TableBeamBars",
      "TableBeamStirrups", "TableColumnSteelAreas", "TableRaftBars",
      // checks
      "TableFootingStressChecks", "TableFootingStrengthChecks", "TableBeamStressChecks", "TableBeamStrengthChecks",
      "TableBeamCapacityDesignChecks", "TableBeamCrackingChecks", "TableBeamDecompressionChecks",
      "TableColumnStressChecks", "TableColumnBendingChecks", "TableColumnShearChecks",
      "TableColumnCapacityBendingChecks", "TableColumnCapacityShearChecks", "TableColumnCrackingChecks",
      "TableColumnDecompressionChecks", "TableRaftStressChecks", "TableRaftStrengthChecks",
      "TableRaftCrackingChecks", "TableRaftDecompressionChecks", "TableWallSlidingShearChecks", "TableJointChecks",
      "TableUndersizedFootings", "TableUndersizedBeams", "TableUndersizedColumns", "TableUndersizedRafts",
      "TableFoundationBeamSoilChecks", "TableFootingSoilChecks", "TableDriftChecks", "TableDisplacementChecks",
      "TableSafetySummary",
      // legends
      "LegendLevelData", "LegendColumnLines", "LegendConcretes", "LegendLoadTypes", "LegendSectionTypes",
      "LegendSlabTypes", "LegendLevelSlabs", "LegendLevelBeams", "LegendLevelColumns", "LegendLevelRafts",
      "LegendResponseSpectra", "LegendSeismicHazard", "LegendDynamicMasses", "LegendModalResults",
      "LegendStaticMasses", "LegendStoreyStiffness", "LegendFoundationLoads", "LegendBeamLoads",
      "LegendPushoverResults", "LegendPushoverChecks", "LegendBeamLimitRotations", "LegendColumnLimitRotations",
      "LegendMostEngagedElements", "LegendPushoverModalMasses", "LegendBeamActionForces",
      "LegendColumnActionForces", "LegendRaftActionForces", "LegendCombinationFactors", "LegendFootingEnvelopes",
      "LegendBeamEnvelopes", "LegendColumnEnvelopes", "LegendRaftEnvelopes", "LegendJointMoments",
      "LegendGlobalQuantities", "LegendLevelQuantities", "LegendDiameterQuantities", "LegendBeamBars",
      "LegendBeamStirrups", "LegendColumnBars", "LegendColumnStirrups", "LegendFootingBars", "LegendRaftBars",
      "LegendBeamSteelAreas", "LegendColumnSteelAreas", "LegendFootingSteelAreas", "LegendBeamStressChecks",
      "LegendColumnStressChecks", "LegendFootingStressChecks", "LegendRaftStressChecks",
      "LegendBeamStrengthChecks", "LegendColumnBendingChecks", "LegendColumnShearChecks",
      "LegendFootingStrengthChecks", "LegendRaftStrengthChecks", "LegendBeamCapacityDesignChecks",
      "LegendColumnCapacityBendingChecks", "LegendColumnCapacityShearChecks", "LegendBeamCrackingChecks",
      "LegendColumnCrackingChecks", "LegendRaftCrackingChecks", "LegendBeamDecompressionChecks",
      "LegendColumnDecompressionChecks", "LegendRaftDecompressionChecks", "LegendWallSlidingShearChecks",
      "LegendJointChecks", "LegendUndersizedFootings", "LegendUndersizedBeams", "LegendUndersizedColumns",
      "LegendUndersizedRafts", "LegendFoundationBeamSoilChecks", "LegendFootingSoilChecks", "LegendDriftChecks",
      "LegendDisplacementChecks", "LegendSafetySummary",
      // services
      "PushoverContext", "SummarisePushoverRatios"};
  return names;
}

// Reflects the registrations at the moment of the call, so calling it during static initialisation
// would also list entries still to be constructed. The result keeps the order of the report.
std::vector<std::string> MissingReportEntries() {
  std::vector<std::string> missing;
  for (const std::string& name : ReportEntryNames())
    if (!FindReportEntry(name)) missing.push_back(name);
  return missing;
}
