// The soil checks: per limit state, the pressures under every foundation
// beam (its two ends and its middle) and at the four edges of every footing,
// against the allowable soil stress of the limit state (the soil's limit
// stress divided by the soil factor of the limit state). A pressure equal to
// the allowable one passes. A soil factor that is not positive is not set:
// it reduces nothing (1.00), as in the footing design and the foundation
// analysis.
//
// The foundation beam table reads the pressures the foundation analysis
// stored; the footing table rebuilds each footing and recomputes its
// envelopes for the one limit state.
#include "report/chapters/soil_checks.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "analysis/frame/member_fields.h"
#include "design/footings/footing.h"
#include "design/footings/footing_envelopes.h"
#include "model/frame_ops.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/results.h"
#include "model/records/span.h"
#include "platform/grid_text.h"
#include "platform/text.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

namespace soil_checks {

namespace {

std::string F(double value) { return ReportFixed(value, 8, 2); }

bool LimitStateOk(int s) { return s >= 0 && s < kLimitStateCount && s < LimitStateTable.Capacity(); }

// The soil factor of limit state s (hundredths) as the checks use it; 0 for
// a limit state outside the table.
int SoilFactor(int s) { return LimitStateOk(s) ? EffectiveSoilFactor(LimitStateTable[s]) : 0; }

std::string Title(const char* text, int s) { return text + Cp1252ToUtf8(LimitStateName(s, true)); }

int Spans() {
  return std::max(0, std::min({static_cast<int>(Dimensions.nb), SpanDefinitionTable.Capacity(),
                               LevelSpanTable.RowCapacity()}));
}

// The spans as the user entered them (the data check appends the halves of
// the spans it divides after them).
int UserSpans() { return std::max(0, std::min<int>(Spans(), Dimensions.nb - std::max<int>(Dimensions.dnb, 0))); }

int Levels() { return std::max(0, std::min<int>(Dimensions.nl, LevelSpanTable.Levels())); }


// Pressure `point` (1 to 7) of the maximum (set 0) or the minimum set (1)
// of span q at limit state s, hundredths of kg/cm2; 0 where the foundation
// analysis stored none.
int Pressure(int q, int set, int s, int point) {
  if (q < 0 || static_cast<size_t>(q) >= LoadSlotTables.spanSoilPressures.size()) return 0;
  const SpanSoilPressureRecord& p = LoadSlotTables.spanSoilPressures[static_cast<size_t>(q)];
  return p.value[set * kCheckLimitStates * kBeamStations + s * kBeamStations + point - 1];
}

// The greatest pressure of set `set` at the points [from, to] of span q.
int Greatest(int q, int set, int s, int from, int to) {
  int g = Pressure(q, set, s, from);
  for (int k = from + 1; k <= to; ++k) g = std::max(g, Pressure(q, set, s, k));
  return g;
}

// The net length of the beam element of `beam`, whole cm: its length less
// its two rigid ends; 0 without the element.
int64_t NetLength(const SpanRecord& beam) {
  const int element = SpanElementIndex(beam);
  if (element < 0 || static_cast<size_t>(element) >= BeamRigidEnds.size()) return 0;
  const RigidEndRecord& e = BeamRigidEnds[static_cast<size_t>(element)];
  return (int64_t{e.clear} - e.first - e.second) / 10;
}

// The footing type record of the current footing; null for a type number
// outside the table.
const FootingTypeRecord* TypeOf(const cGeoPln& g) {
  const int t = g.footingType;
  if (t < 1 || t > Dimensions.ntpln || t > FootingTypeTable.Capacity()) return nullptr;
  return &FootingTypeTable[t - 1];
}

}  // namespace

bool RowFoundationBeamSoilChecks(cRelazione& r, int level, int i, int s) {
  r.Cells.clear();
  if (i < 0 || i >= Spans() || level < 0 || level >= Levels() || !LimitStateOk(s)) return false;
  const SpanDefinition& def = SpanDefinitionTable[i];
  const SpanRecord& beam = LevelSpanTable.At(level, i);
  const bool divided = def.half1 != 0 && def.half2 != 0;
  if (def.lf != level) return false;
  // A divided span lists its foundation beam, whose elements are its halves'.
  if (divided ? beam.sezione == 0 : beam.memberCount == 0) return false;
  if (divided && (def.half1 < 1 || def.half1 > Spans() || def.half2 < 1 || def.half2 > Spans())) return false;

  // A and B: the halves in the order of the frame through the span (the
  // pressures run that way along each); an undivided span is both.
  int a = i, b = i;
  int first = -1, last = -1;
  int64_t length = 0;
  if (divided) {
    const int h1 = def.half1 - 1, h2 = def.half2 - 1;
    const bool forward = IsSpanForwardInFrame(h1);
    a = forward ? h1 : h2;
    b = forward ? h2 : h1;
    first = forward ? SpanDefinitionTable[h1].i : SpanDefinitionTable[h2].j;
    last = forward ? SpanDefinitionTable[h2].j : SpanDefinitionTable[h1].i;
    length = def.luce;
  } else {
    GetBeamLineEndColumnLines(i, beam.memberCount, first, last);
    ++first;
    ++last;
    length = NetLength(beam);
  }
  length = std::max<int64_t>(length, 0);

  // Per set the zones at end i, in the middle and at end j.
  int zone[2][3];
  for (int set = 0; set < 2; ++set) {
    zone[set][0] = Greatest(a, set, s, 1, 2);
    zone[set][1] = divided ? std::max(Greatest(a, set, s, 6, 7), Greatest(b, set, s, 1, 2))
                           : Greatest(a, set, s, 3, 5);
    zone[set][2] = Greatest(b, set, s, 6, 7);
  }
  int greatest = 0;
  for (int k = 0; k < 3; ++k) {
    zone[1][k] = std::max(zone[1][k], 0);
    greatest = std::max(greatest, zone[0][k]);
  }

  // The allowable stress, hundredths of kg/cm2: tdw x 10 / (factor x 0.01),
  // tdw in tenths; exceeded when greatest x factor > tdw x 1000.
  const int tdw = def.lf >= 0 && def.lf < LevelTable.Capacity() ? LevelTable[def.lf].tdw : 0;
  const int factor = SoilFactor(s);
  const bool allowable = factor > 0;
  const bool exceeded = allowable && int64_t{greatest} * factor > int64_t{tdw} * 1000;

  r.Cells = {std::to_string(i + 1), std::to_string(first) + "-" + std::to_string(last), std::to_string(def.lf),
             F(static_cast<double>(length) * 0.01), allowable ? F(tdw * 10.0 / (factor * 0.01) * 0.01) : "--"};
  for (int k = 0; k < 3; ++k) {
    r.Cells.push_back(F(zone[0][k] * 0.01));
    r.Cells.push_back(F(zone[1][k] * 0.01));
  }
  r.Cells.push_back(exceeded ? "!" : "");
  return true;
}

bool RowFootingSoilChecks(cRelazione& r, int line, int half, int s) {
  r.Cells.clear();
  const cGeoPln* g = GeoPln;
  const bool ok = g && LimitStateOk(s) && half >= 0 && half <= 1;
  const FootingTypeRecord* type = g ? TypeOf(*g) : nullptr;
  const int factor = SoilFactor(s);
  // tam = td x 0.1 / (factor x 0.01) kg/cm2, td in tenths; a pressure p in
  // hundredths exceeds it when p x factor > td x 1000.
  const bool allowable = type && factor > 0;
  const int td = type ? type->td : 0;
  if (half == 0) {
    const ColumnLineRecord* c = line >= 0 && line < ColumnLinesInUse() ? &ColumnLineTable[line] : nullptr;
    r.Cells = {std::to_string(line + 1), type ? FieldText(type->nome) : "", c ? (c->ot % 2 ? "Y" : "X") : "",
               c ? std::to_string(c->lf) : "", allowable ? F(td * 0.1 / (factor * 0.01)) : "--"};
  } else {
    r.Cells.assign(5, "");
  }
  r.Cells.push_back(half == 0 ? "max" : "min");
  // Faces des, sin, then sup, inf: half 0 the cases of des and sup with the
  // greatest pressures, half 1 those of sin and inf with the least.
  for (int pair = 0; pair < 2; ++pair) {
    const int face = 2 * pair + (half == 1 ? 1 : 0);
    int32_t n = 0, m = 0, p[2] = {0, 0};
    if (ok) {
      n = g->limitStates[s].axialForce[face];
      m = g->limitStates[s].moment[face];
      for (int k = 0; k < 2; ++k) {
        const FootingSideRecord& side = g->sides[2 * pair + k];
        p[k] = half == 0 ? side.maxSoilPressure[s] : side.minSoilPressure[s];
      }
    }
    const int32_t greater = std::max(p[0], p[1]);
    r.Cells.push_back(F(n * 0.001));
    r.Cells.push_back(F(m * 1e-6));
    r.Cells.push_back(F(p[0] * 0.01));
    r.Cells.push_back(F(p[1] * 0.01));
    r.Cells.push_back(!allowable ? "" : int64_t{greater} * factor > int64_t{td} * 1000 ? "!" : " ");
  }
  return true;
}

namespace {

const auto kAtLimitState = [](const ReportTableArgs& a) { return LimitStateOk(a.limitState); };

GatedReportTable foundationBeamSoil(
    "TableFoundationBeamSoilChecks", kAtLimitState, [](cRelazione& r, const ReportTableArgs& a) {
      BeginReportTable(r, Title("Verifica tensioni sul terreno di fondazione travi per combinazione ", a.limitState),
                       {{"<50|^70|>32|>113   |>110     |>110    |>110     |>18",
                         "   |   |   |       |estremo i|mezzeria|estremo j|   "},
                        {"<50|^70|>32|>63|>50|>58 |>52 |>58 |>52|>58 |>52 |>18",
                         "Trv|i-j| lf|  L|tam| max| min| max|min| max| min|   "}},
                       8);
      // From the top level down, each beam in the pass over its foundation level.
      for (int d = Levels() - 1; d >= 0; --d)
        for (int i = 0; i < UserSpans(); ++i)
          if (RowFoundationBeamSoilChecks(r, d, i, a.limitState)) r.WriteTableRow();
    });

GatedReportTable footingSoil(
    "TableFootingSoilChecks", kAtLimitState, [](cRelazione& r, const ReportTableArgs& a) {
      // One header line; its layout is the body's too.
      BeginReportTable(r, Title("Verifica tensioni sul terreno di fondazione plinti per combinazione ", a.limitState),
                       {{"<38|>105   |>38|>40|>60|>50|>80|>75|>65 |>60 |^30|>80|>75|>65 |>60 |^30",
                         "Pln|Sezione|dir| lf|tam|   |  N|  M|Sdes|Ssin|   |  N|  M|Ssup|Sinf|   "}},
                       8);
      // Every footing, with or without its bars.
      cGeoPln* g = GeoPln;
      if (!g) return;
      for (int i = 0; i < ColumnLinesInUse(); ++i) {
        if (!g->BuildFooting(i)) continue;
        FootingEnvelopes(a.limitState, a.limitState);
        for (int h = 0; h < 2; ++h)
          if (RowFootingSoilChecks(r, i, h, a.limitState)) r.WriteTableRow();
      }
    });

ReportLegend foundationBeamSoilLegend("LegendFoundationBeamSoilChecks", [](cRelazione& r) {
  WriteLegendRows(r, "Verifiche tensioni sul terreno di fondazione travi",
                  {{"Trv", "Indice della trave"},
                   {"lf", "Livello di fondazione della trave"},
                   {"L", "Luce netta della trave", "m"},
                   {"tam", "Tensione ammissibile sul terreno", "kg/cmq"},
                   {"max min", "Tensioni massima e minima sul terreno lungo la trave", "kg/cmq"},
                   {"!", "Verifica non soddisfatta"}});
});

ReportLegend footingSoilLegend("LegendFootingSoilChecks", [](cRelazione& r) {
  WriteLegendRows(r, "Verifiche tensioni sul terreno di fondazione plinti",
                  {{"Pln", "Indice del plinto"},
                   {"Sezione", "Sigla della sezione in pianta"},
                   {"dir", "Direzione di orientazione della sezione"},
                   {"lf", "Livello di fondazione"},
                   {"tam", "Tensione ammissibile sul terreno", "kg/cmq"},
                   {"N M", "Sforzo normale e momento scaricato sul terreno", "t tm"},
                   {"Sdes Ssin ...", "Tensioni sul terreno al lembo corrispondente", "kg/cmq"},
                   {"!", "Verifica non soddisfatta"}});
});

}  // namespace

}  // namespace soil_checks
