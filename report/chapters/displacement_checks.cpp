// The checks of the displacements: the inter-storey drift of the spans that
// take part in the drift check and the horizontal displacement of every
// column line, per level and limit state, three elements to a line, each
// line ending with the limit of the limit state. A value equal to its limit
// is marked.
#include <algorithm>
#include <string>

#include "analysis/frame/displacement_results.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/span.h"
#include "platform/text.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

namespace displacement_checks {

std::string Title(const char* text, const ReportTableArgs& a) {
  return text + std::to_string(a.level) + " per combinazione " + Cp1252ToUtf8(LimitStateName(a.limitState, true));
}

double Limit(int s, bool drift) {
  if (s < 0 || s >= LimitStateTable.Capacity()) return 0.0;
  const LimitStateRecord& l = LimitStateTable[s];
  return (drift ? l.interstoreyDriftLimit : l.absoluteDriftLimit) * 0.01;
}

bool RowDriftChecks(cRelazione& r, int level, int j, int s, double limit) {
  if (!DriftCheckApplies(j, level)) return false;
  int32_t slip[2] = {};
  ComputeSpanSlip(j, s, level, slip);
  const double sr = std::max(slip[0], slip[1]) * 1e-4;
  const SpanDefinition& d = SpanDefinitionTable[j];
  r.Cells.insert(r.Cells.end(), {std::to_string(j + 1), std::to_string(d.i) + "-" + std::to_string(d.j),
                                 ReportFixed(sr, 8, 3), sr >= limit ? " ! " : " ", ""});
  return true;
}

// The elevation of the analysis node of a column line at a level, mm: the
// level's, less the roof lowering at the line's top level.
double NodeElevation(int line, int level) {
  if (level < 0 || level >= LevelTable.Capacity()) return 0.0;
  const ColumnLineRecord& c = ColumnLineTable[line];
  return static_cast<double>(LevelTable[level].quota) - (level == c.topLevel ? c.rc : 0);
}

bool RowDisplacementChecks(cRelazione& r, int level, int j, int s, double limit) {
  if (!DisplacementCheckApplies(j, level)) return false;
  int32_t y[2] = {}, x[2] = {};
  ComputeColumnLineDisplacement(j, s, level, y, x);
  const double q = NodeElevation(j, level) * 0.1;  // cm
  const double sax = std::max(x[0], x[1]) * 1e-4, say = std::max(y[0], y[1]) * 1e-4;
  r.Cells.insert(r.Cells.end(), {std::to_string(j + 1), ReportFixed(sax, 8, 3), ReportFixed(say, 8, 3),
                                 ReportFixed(sax * q * 0.01, 8, 3), ReportFixed(say * q * 0.01, 8, 3),
                                 sax >= limit || say >= limit ? "!" : " ", ""});
  return true;
}

int Spans() {
  return std::max(0, std::min({static_cast<int>(Dimensions.nb), SpanDefinitionTable.Capacity(),
                               LevelSpanTable.RowCapacity()}));
}

int ColumnLines() { return std::max(0, std::min<int>(Dimensions.nc, ColumnLineTable.Capacity())); }

// A table is written for a level and limit state whose check is on and
// where some element is checked, as the result grids show them.
const auto kDriftChecked = [](const ReportTableArgs& a) {
  return DriftCheckOn(a.limitState) && AnyDriftCheckAt(a.level);
};
const auto kDisplacementChecked = [](const ReportTableArgs& a) {
  return DisplacementCheckOn(a.limitState) && AnyDisplacementCheckAt(a.level);
};

GatedReportTable driftChecks("TableDriftChecks", kDriftChecked, [](cRelazione& r, const ReportTableArgs& a) {
  BeginReportTable(r, Title("Verifica degli scorrimenti di interpiano, al piano ", a),
                   {{"<50|^70|>60|<20|<55|<50|^70|>60|<20|<55|<50|^70|>60|<20|<55|>60  ",
                     "Cam|i-j| sr|   |   |Cam|i-j| sr|   |   |Cam|i-j| sr|   |   |srlim"}},
                   8);
  const double limit = Limit(a.limitState, true);
  const std::string tail = ReportFixed(limit, 8, 3);
  GroupedRows line(r, 5, &tail);
  for (int j = 0; j < Spans(); ++j)
    if (RowDriftChecks(r, a.level, j, a.limitState, limit)) line.GroupAdded();
});

GatedReportTable displacementChecks("TableDisplacementChecks", kDisplacementChecked, [](cRelazione& r, const ReportTableArgs& a) {
  BeginReportTable(
      r, Title("Verifica degli spostamenti al piano ", a),
      {{"<50|>55|>55|>55|>55|<20|<20|<50|>55|>55|>55|>55|<20|<20|<50|>55|>55|>55|>55|<20|<20|>60",
        "Mon|sax|say| sx| sy|   |   |Mon|sax|say| sx| sy|   |   |Mon|sax|say| sx| sy|   |   |salim"}},
      8);
  const double limit = Limit(a.limitState, false);
  const std::string tail = ReportFixed(limit, 8, 3);
  GroupedRows line(r, 7, &tail);
  for (int j = 0; j < ColumnLines(); ++j)
    if (RowDisplacementChecks(r, a.level, j, a.limitState, limit)) line.GroupAdded();
});

ReportLegend driftLegend("LegendDriftChecks", [](cRelazione& r) {
  WriteLegendRows(r, "Verifica degli scorrimenti di interpiano ai piani",
                  {{"Cam", "Indice della campata di verifica"},
                   {"i-j", "Nodi di estremità della campata"},
                   {"sr", "Scorrimento relativo", "% H di piano"},
                   {"sr lim", "Scorrimento relativo limite", "% H di piano"},
                   {"!", "Verifica non soddisfatta"}});
});

ReportLegend displacementLegend("LegendDisplacementChecks", [](cRelazione& r) {
  WriteLegendRows(r, "Verifiche degli spostamenti orizzontali ai piani",
                  {{"Mon", "Indice del montante di verifica"},
                   {"sax", "Spostamento assoluto in dir X", "% Q di piano"},
                   {"say", "Spostamento assoluto in dir Y", "% Q di piano"},
                   {"sx", "Spostamento assoluto in dir X", "cm"},
                   {"sy", "Spostamento assoluto in dir Y", "cm"},
                   {"sa lim", "Scorrimento assoluto limite", "% Q di piano"},
                   {"!", "Verifica non soddisfatta"}});
});

}  // namespace displacement_checks
