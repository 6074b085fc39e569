// The pushover part of "Risultati globali di analisi": the settings of the
// pushover analysis, the summary of its checks per limit state with the PGA
// and the return periods, the overstrength and behaviour factors, then per
// eccentricity the results and the SLO, SLD, SLV, SLC checks of every run.
//
// A run is listed only when its record is stored: a file may hold fewer
// records than its settings ask for. With no run at all the summary shows
// "--" in place of the start values of the summary.
#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "analysis/seismic/seismic_hazard.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "nonlinear/pushover/pushover_evaluation.h"
#include "nonlinear/pushover/pushover_records.h"
#include "nonlinear/pushover/pushover_run.h"
#include "platform/text.h"
#include "report/chapters/pushover_elements.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

int ReportPushoverRunsPerEccentricity() {
  const int n = ProjectParameters.pushoverDirections;
  if (n <= 0) return 0;
  return ProjectParameters.pushoverDistribution == 2 ? 2 * n : n;
}

int ReportPushoverEccentricities() {
  return ProjectParameters.pushoverEccentricityOn != 0 && ProjectParameters.pushoverEccentricity > 0 ? 3 : 1;
}

int ReportPushoverStoredRuns() {
  return static_cast<int>(std::min<size_t>(PushoverResults().size(), static_cast<size_t>(INT_MAX)));
}

int ReportPushoverEngagedRuns() {
  const int runs = ReportPushoverRunsPerEccentricity() * ReportPushoverEccentricities();
  return std::max(0, std::min({runs, ReportPushoverStoredRuns(), static_cast<int>(kPushoverRuns)}));
}

namespace pushover_tables {

std::string W(const char* utf8) { return Utf8ToCp1252(utf8); }

const char* const kStateNames[4] = {"SLO", "SLD", "SLV", "SLC"};

// In place of the values of a run that was not evaluated.
const char* const kNotEvaluated = "non valutata";

// "90° L" for a linear, "90° C" for a constant load distribution.
std::string RunDirection(const PushoverRecordImage& r) {
  return std::to_string(r.direction) + (r.distribution != 0 ? "\xB0 L" : "\xB0 C");
}

// A return period: ">2475" past the end of the hazard curve, "n.d." without
// a hazard curve (ReturnPeriodOfCapacity gives 0 then).
std::string ReturnPeriodCell(int years) {
  return years > 2475 ? ">2475" : years <= 0 ? "n.d." : std::to_string(years);
}

// Why the capacity return periods are not given; empty when they are.
std::string HazardCurveNote() {
  switch (CapacityHazardCurve()) {
    case HazardCurveNoTable:
      return W("Periodi di ritorno della capacità non calcolati (n.d.): tabella di pericolosità sismica non "
               "disponibile");
    case HazardCurveSiteOutside:
      return W("Periodi di ritorno della capacità non calcolati (n.d.): sito fuori dal reticolo di pericolosità "
               "sismica");
    default:
      return std::string();
  }
}

// The eccentricity of index k: 0, +e, -e.
int EccentricityOf(int k) {
  const int e = ProjectParameters.pushoverEccentricity;
  return k == 1 ? e : k == 2 ? -e : 0;
}

// The record of run i of eccentricity k; null when it is not stored.
const PushoverRecordImage* RunRecord(int k, int i) {
  const int m = ReportPushoverRunsPerEccentricity();
  const long long index = static_cast<long long>(k) * m + i;
  if (k < 0 || i < 0 || index >= ReportPushoverStoredRuns()) return nullptr;
  return &PushoverResults()[static_cast<size_t>(index)].image;
}

// Runs of eccentricity k that have their record.
int RunsOf(int k) {
  const int m = ReportPushoverRunsPerEccentricity();
  if (k < 0 || m <= 0) return 0;
  return std::clamp(ReportPushoverStoredRuns() - k * m, 0, m);
}

// A table that makes `steps` progress steps after it is written.
template <class Body>
class PushoverTable : public ReportTable {
 public:
  PushoverTable(const char* name, int steps, Body body) : ReportTable(name), steps_(steps), body_(std::move(body)) {}
  int DriverSteps(const ReportTableArgs&) const override { return steps_; }
  void Write(cRelazione& r, const ReportTableArgs& args) override { body_(r, args); }

 private:
  int steps_;
  Body body_;
};

// A label and value list: section title, column layout, the cells, written.
void WriteList(cRelazione& r, const char* title, const char* columns, const std::vector<std::string>& cells) {
  r.WriteSectionTitle(W(title));
  r.SetTableColumns(columns);
  r.Cells = cells;
  r.WriteCellRows();
}

// The summary of the pushover checks as SummarisePushoverRatios gives it,
// and whether any evaluated run entered it.
struct Summary {
  double ratio[4], capacityAg[4], demandAg[4];
  double ductilityQ = 0, overstrengthQ = 0, overstrengthRatio = 0;
  int returnPeriod[4], capacityReturnPeriod[4];
  bool runs = false;
};

Summary Summarise() {
  Summary s;
  // The runs it reads: the evaluated records of the settings that are
  // stored.
  s.runs = SummarisePushoverRatios(s.ratio, s.capacityAg, s.demandAg, s.ductilityQ, s.overstrengthQ,
                                   s.overstrengthRatio, s.returnPeriod, s.capacityReturnPeriod) > 0;
  return s;
}

void WritePushoverSettings(cRelazione& r) {
  const ProjectParametersRecord& p = ProjectParameters;
  r.HeaderLines.clear();
  r.ColumnSpecs.clear();
  const auto hundredths = [](int v) { return ReportFixed(v * 0.01, 8, 2); };

  const int e = p.pushoverEccentricity;
  const std::string eccentricity =
      p.pushoverEccentricityOn != 0 && e > 0 ? FormatC("0   %d   %d cm", e, -e) : std::string("0 cm");
  WriteList(r, "Impostazioni generali per l'analisi pushover", "<600|<200",
            {W("Distribuzione accelerazioni sismiche sull'altezza:"),
             W(p.pushoverDistribution == 0   ? "Costante sull'altezza"
               : p.pushoverDistribution == 1 ? "Lineare sull'altezza"
               : p.pushoverDistribution == 2 ? "Costante e Lineare"
                                             : ""),
             W("Numero di direzioni angolari sismiche analizzate:"), std::to_string(p.pushoverDirections),
             W("Eccentricità addizionale considerate:"), eccentricity,
             W("Riduzione duttilità per elementi principali"), hundredths(p.ductilityReductionFrames),
             W("Riduzione duttilità aggiuntiva per pareti"), hundredths(p.ductilityReductionWalls),
             W("Riduzione duttilità per carenza dettagli sismici"), hundredths(p.ductilityReductionDetailing),
             W("Riduzione duttilità per carenza confinamento"), hundredths(p.confinementFactor),
             W("Riduzione duttilità al limite di salvaguardia vita"), hundredths(p.rotationReductionSLV)});

  const Summary s = Summarise();
  // A value of the summary; "--" with no run.
  const auto value = [&s](double v) { return s.runs ? ReportFixed(v, 8, 3) : std::string("--"); };
  std::vector<std::string> cells;
  const auto row = [&cells](const char* label, auto cell) {
    cells.push_back(W(label));
    for (int j = 0; j < 4; ++j) cells.push_back(cell(j));
  };
  // The amplification of soil and topography of limit state j.
  const auto soil = [&p](int j) { return p.ssHorizontal[j] * p.stHorizontal[j] * 0.0001; };
  row("Valore", [](int j) { return std::string(kStateNames[j]); });
  row("Domanda di Pga [g]", [&](int j) { return value(s.demandAg[j] * soil(j)); });
  row("Capacità di Pga [g]", [&](int j) { return value(s.capacityAg[j] * soil(j)); });
  row("Domanda di Pga  normalizzata per suolo di classe A [g]", [&](int j) { return value(s.demandAg[j]); });
  row("Capacità di Pga normalizzata per suolo di classe A [g]", [&](int j) { return value(s.capacityAg[j]); });
  row("Domanda in termini di periodo di ritorno [anni]",
      [&](int j) { return s.runs ? std::to_string(s.returnPeriod[j]) : std::string("--"); });
  row("Capacità in termini di periodo di ritorno [anni]",
      [&](int j) { return s.runs ? ReturnPeriodCell(s.capacityReturnPeriod[j]) : std::string("--"); });
  // No ratio to a demand of 0.
  row("Rapporto di Pga: capacita/domanda", [&](int j) {
    return s.demandAg[j] != 0 ? value(s.capacityAg[j] / s.demandAg[j]) : std::string("--");
  });
  row("Rapporto di duttilità (spostamenti): capacita/domanda", [&](int j) { return value(s.ratio[j]); });
  // The return periods of the capacity need the hazard curve: said where
  // they are printed when there is none.
  if (s.runs) {
    const std::string note = HazardCurveNote();
    if (!note.empty()) cells.insert(cells.end(), {note, "", "", "", ""});
  }
  // The runs the summary leaves out, and why, beside it.
  for (const std::string& note : PushoverSummaryLeftOutNotes()) cells.insert(cells.end(), {note, "", "", "", ""});
  WriteList(r, "Quadro riassuntivo delle verifiche pushover", "<600|<100|<100|<100|<100", cells);

  WriteList(r, "Fattori di sovraresistenza e di struttura", "<600|<100",
            {W("Rapporto di sovraresistenza minimo"), value(s.overstrengthRatio),
             W("Fattore di struttura valutato in funzione della sovraresistenza"), value(s.overstrengthQ),
             W("Fattore di struttura valutato in funzione della verifica di duttilità"), value(s.ductilityQ)});
}

void WritePushoverResults(cRelazione& r, int k) {
  BeginReportTable(r, "Risultati analisi pushover - ecc." + std::to_string(EccentricityOf(k)) + " cm",
                   {{"<40|>80|>70|>60|>50|>40|>80|>60|>80  |>80|>70  ",
                     "id |dir|mta|heq|trv|pil| ae| au|au/ae|q_r|pga_r"}},
                   8);
  r.Cells.clear();
  for (int i = 0; i < RunsOf(k); ++i) {
    const PushoverRecordImage& rec = *RunRecord(k, i);
    const PushoverEvaluation& ev = rec.evaluation;
    const double ae = ev.firstYieldLoad, au = ev.limitStates[SeismicSLC].limitLoadFactor;
    r.Cells = {std::to_string(i + 1),
               RunDirection(rec),
               ReportFixed(rec.totalWeight * 0.001, 9, 2),
               ReportFixed(rec.resultantHeight * 0.01, 6, 2),
               std::to_string(rec.activeBeamHinges),
               std::to_string(rec.activeColumnHinges)};
    // The values of the evaluation; a run not evaluated is said so, its
    // zero block no result.
    // Each within the 10^6 a stored record holds, au/ae too: seven figures.
    if (PushoverRunEvaluated(rec))
      r.Cells.insert(r.Cells.end(), {ReportFixed(ae, 7, 2), ReportFixed(au, 7, 2),
                                     ae > 0 ? ReportFixed(au / ae, 7, 2) : std::string("--"),
                                     ReportFixed(ev.overstrengthBehaviourFactor, 7, 2),
                                     ReportFixed(ev.slcYieldAg, 7, 2)});
    else
      r.Cells.insert(r.Cells.end(), {kNotEvaluated, "--", "--", "--", "--"});
    r.WriteTableRow();
  }
  // The runs at the step limit and those stopped before their end, named
  // under the table (nothing for runs that all ended by collapse).
  const size_t first = static_cast<size_t>(std::max(k, 0)) * static_cast<size_t>(ReportPushoverRunsPerEccentricity());
  const std::vector<std::string> notes = PushoverRunEndNotes(first, static_cast<size_t>(RunsOf(k)));
  for (const std::string& note : notes) {
    r.Cells = {note};
    r.WriteTableRow();
  }
}

// The cells of limit state s of record r (0-based over all runs); false for
// a row that is not written.
bool RowPushoverChecks(cRelazione& r, int record, int s) {
  r.Cells.clear();
  if (record < 0 || record >= ReportPushoverStoredRuns() || s < 0 || s > 3) return false;
  const PushoverRecordImage& rec = PushoverResults()[static_cast<size_t>(record)].image;
  const LimitStateEvaluation& e = rec.evaluation.limitStates[s];
  const bool first = s == 0;
  // A run not evaluated has one row that says so, no check.
  if (!PushoverRunEvaluated(rec)) {
    if (!first) return false;
    r.Cells = {std::to_string(record + 1), RunDirection(rec), ReportFixed(rec.resultantHeight * 0.01, 8, 2), "--",
               kNotEvaluated, "", "", "", "", "", "", ""};
    return true;
  }
  r.Cells = {first ? std::to_string(record + 1) : std::string(),
             first ? RunDirection(rec) : std::string(),
             first ? ReportFixed(rec.resultantHeight * 0.01, 8, 2) : std::string(),
             kStateNames[s],
             ReportFixed(e.period, 8, 2),
             ReportFixed(e.yieldForce, 8, 2),
             ReportFixed(e.displacementDemand, 8, 1),
             ReportFixed(e.capacityDisplacement, 8, 1),
             ReportFixed(e.ag, 8, 3),
             ReportFixed(e.capacityAg, 8, 3),
             std::to_string(ProjectParameters.returnPeriod[s]),
             ReturnPeriodCell(ReturnPeriodOfCapacity(e.capacityAg))};
  return true;
}

void WritePushoverChecks(cRelazione& r, int k) {
  BeginReportTable(r, "Risultati verifica pushover - ecc." + std::to_string(EccentricityOf(k)) + " cm",
                   {{"<40|>80|>80|>80|>80|>80|>160       |>160             |>160              ",
                     "id |dir|heq| SL| Te| ay|Spostamenti|Accelerazioni Pga|Periodi di ritorno"},
                    {"<40|>80|>80|>80|>80|>80|>80|>80|>80 |>80 |>80|>80",
                     "id |dir|heq| SL| Te| ay| Ud| Uc|Pgad|Pgac|Trd|Trc"}},
                   9);
  r.Cells.clear();
  const int m = ReportPushoverRunsPerEccentricity();
  for (int i = 0; i < RunsOf(k); ++i)
    for (int s = 0; s < 4; ++s)
      if (RowPushoverChecks(r, k * m + i, s)) r.WriteTableRow();
  // The runs not evaluated and why, named under the table as the checks
  // grid names them.
  const size_t first = static_cast<size_t>(std::max(k, 0)) * static_cast<size_t>(m);
  for (const std::string& note : PushoverNotEvaluatedNotes(first, static_cast<size_t>(RunsOf(k)))) {
    r.Cells = {note};
    r.WriteTableRow();
  }
}

PushoverTable settingsTable("TablePushoverSettings", 0,
                            [](cRelazione& r, const ReportTableArgs&) { WritePushoverSettings(r); });
PushoverTable resultsTable("TablePushoverResults", 1,
                           [](cRelazione& r, const ReportTableArgs& a) { WritePushoverResults(r, a.run); });
PushoverTable checksTable("TablePushoverChecks", 1,
                          [](cRelazione& r, const ReportTableArgs& a) { WritePushoverChecks(r, a.run); });

ReportLegend resultsLegend("LegendPushoverResults", [](cRelazione& r) {
  WriteLegendRows(r, "Analisi Pushover",
                  {{"id", "Indice scansione"},
                   {"dir", "Direzione angolare del sisma (antioraria rispetto x)", "°"},
                   {"  ", "Distribuzione accelerazioni (Costante/Lineare)", "C/D"},
                   {"mta", "Massa totale attivata", "t"},
                   {"heq", "Altezza della risultante sismica dallo spiccato", "m"},
                   {"trv", "Numero di travi plasticizzate"},
                   {"pil", "Numero di pilastri plasticizzati"},
                   {"ae", "Accelerazione al limite elastico", "g"},
                   {"au", "Accelerazione max raggiunta", "g"},
                   {"au/ae", "Fattore di sovraresistenza (au/ae)"},
                   {"q_r", "Fattore di struttura corrispondente alla sovraresistenza"},
                   {"pga_r", "Accelerazione di picco al suolo corrispondente a q_r", "g"}});
});

ReportLegend checksLegend("LegendPushoverChecks", [](cRelazione& r) {
  WriteLegendRows(r, "Verifica Pushover",
                  {{"id", "Indice della scansione sismica"},
                   {"dir", "Direzione angolare del sisma (antioraria rispetto x)", "°"},
                   {"  ", "Distribuzione accelerazioni (Costante/Lineare)", "C/D"},
                   {"hs", "Altezza della risultante sismica dallo spiccato", "m"},
                   {"SL", "Stato limite a cui si riferisce la verifica"},
                   {"Te", "Periodo proprio del sistema bilineare equivalente", "secondi"},
                   {"Ud", "Domanda di spostamento", "cm"},
                   {"Uc", "Capacità di spostamento", "cm"},
                   {"Pgad", "Domanda di Pga normalizzata per suolo di classe A", "g"},
                   {"Pgac", "Capacità di Pga normalizzata per suolo di classe A", "g"},
                   {"Trd", "Domanda in termini di periodo di ritorno", "anni"},
                   {"Trc", "Capacità  in termini di periodo di ritorno", "anni"}});
});

}  // namespace pushover_tables
