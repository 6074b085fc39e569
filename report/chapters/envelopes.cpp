// The force envelopes per limit state: of the beams of a level in their three
// zones, of the columns at foot and head in their two bending directions, of
// the footings at the column faces of their four cantilevers, and of the rafts
// at their centre and along their edges. The design computes every envelope;
// the rows only ask for it and print it.
//
// The beams, columns and rafts of a level are those the forces per action
// list. A column whose storey count reaches below the foundation is left out;
// a raft lists at most the 16 edges a zone can hold, an edge without its span
// with blank cells. Without footings in the building the footing table leaves
// no trace.
#include <algorithm>
#include <cstdint>
#include <string>

#include "design/base/combinations.h"
#include "design/columns/column_envelopes.h"
#include "design/footings/footing.h"
#include "design/footings/footing_envelopes.h"
#include "design/rafts/raft_design.h"
#include "design/rafts/raft_geometry.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/text.h"
#include "report/chapters/column_cells.h"
#include "report/chapters/element_rows.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

namespace envelopes {

std::string CombinationText(int s) { return " per combinazione " + Cp1252ToUtf8(LimitStateName(s, true)); }

std::string Title(const char* text, const ReportTableArgs& a) {
  return text + std::to_string(a.level) + CombinationText(a.limitState);
}

bool LimitStateOk(int s) { return s >= 0 && s < kLimitStateCount; }

std::string F(double value, int precision = 8) { return ReportFixed(value, precision, 2); }

// Of a greatest and a least value, the one of larger magnitude; the least
// when the two have the same magnitude.
int32_t LargerMagnitude(int32_t greatest, int32_t least) {
  return std::llabs(static_cast<long long>(greatest)) > std::llabs(static_cast<long long>(least)) ? greatest
                                                                                                   : least;
}

// ---- beams --------------------------------------------------------------------

bool RowBeamEnvelopes(cRelazione& r, int level, int s, int limitState) {
  BeamRowElement row;
  if (!LimitStateOk(limitState) || !SelectBeamRow(level, s, row)) return false;
  const BeamSpanEnvelopeRecord e = BeamSpanEnvelope(*row.record, limitState);
  const auto tm = [](int32_t kgcm) { return F(kgcm * 0.00001); };
  const auto t = [](int32_t kg) { return F(kg * 0.001); };
  r.Cells = {std::to_string(s + 1), level == SpanDefinitionTable[s].lf ? "f" : ""};
  for (int zone = 0; zone < 3; ++zone) {
    if (zone != 1) r.Cells.push_back(tm(LargerMagnitude(e.torsion[zone][0], e.torsion[zone][1])));
    r.Cells.insert(r.Cells.end(), {tm(e.moment[zone][0]), tm(e.moment[zone][1]), t(e.shear[zone][0]),
                                   t(e.shear[zone][1])});
  }
  return true;
}

// ---- columns ------------------------------------------------------------------

// Direction d (0 H, 1 B) at end `head` (0 foot, 1 head).
bool RowColumnEnvelopes(cRelazione& r, int c, int level, int limitState, int d, int head) {
  ColumnRowElement row;
  if (!LimitStateOk(limitState) || !SelectColumnRow(level, c, row)) return false;
  const ColumnLineRecord& line = ColumnLineTable[c];
  const int k = row.storeys;
  ColumnEndEnvelopeRecord e[2];
  ColumnElementEnvelope(*row.base, limitState, e);
  const ColumnEndEnvelopeRecord& f = e[d];
  if (head == 0 && d == 0)
    r.Cells = {ColumnLabelCell(c), GrossLengthCell(row.element), ColumnSizeCell(*row.base)};
  else if (head == 0)
    r.Cells = {"", AngleCell(line.alfa), std::to_string(level - k)};
  else
    r.Cells = {"", "", d == 0 ? ColumnSizeCell(*row.base) : std::to_string(level)};
  r.Cells.push_back(head ? "t" : "p");
  r.Cells.push_back(d == 0 ? "H" : "B");
  const auto t = [](int32_t kg) { return F(kg * 0.001, 5); };
  const auto tm = [](int32_t kgcm) { return F(kgcm * 0.00001, 5); };
  // Each end block: M1 of the two combinations, their N, their M2.
  const int32_t* b = head ? f.head : f.foot;
  r.Cells.insert(r.Cells.end(), {t(b[2]), tm(b[0]), tm(b[4]), t(b[3]), tm(b[1]), tm(b[5])});
  if (head) {
    r.Cells.insert(r.Cells.end(), {"", "", t(f.shear[0]), t(f.shear[1])});
  } else {
    // The torsion belongs to the element, whatever the direction.
    r.Cells.insert(r.Cells.end(), {tm(e[0].torsion[0]), tm(e[0].torsion[1]), t(f.shear[2]), t(f.shear[3])});
  }
  return true;
}

// ---- footings -----------------------------------------------------------------

bool RowFootingEnvelopes(cRelazione& r, int c, int limitState) {
  const cGeoPln& g = *GeoPln;
  const ColumnLineRecord& line = ColumnLineTable[c];
  const FootingLimitStateRecord& ls = g.limitStates[limitState];
  const auto cantilever = [](const FootingSideRecord& side) {
    return std::to_string(side.width / 10) + " x " + std::to_string(side.height / 10);
  };
  // Side 0 is the main direction's check cantilever, side 2 the secondary's;
  // the faces in the order right, left, upper, lower.
  const auto face = [&](int i) {
    r.Cells.push_back(F(ls.faceMoment[i] * 1e-6, 5));
    r.Cells.push_back(F(ls.faceShear[i] * 0.001, 5));
  };
  r.Cells = {std::to_string(c + 1), (line.ot & 1) ? "Y" : "X", std::to_string(line.lf), cantilever(g.sides[0]),
             std::to_string(g.sides[0].projection / 10)};
  face(0);
  face(1);
  r.Cells.insert(r.Cells.end(), {"", cantilever(g.sides[2]), std::to_string(g.sides[2].projection / 10)});
  face(2);
  face(3);
  return true;
}

// ---- rafts --------------------------------------------------------------------

// The governing envelope moment of a strip (the one of larger magnitude, the
// hogging one on a tie) with the sign the design holds the raft centre in:
// hogging positive, opposite to the analysis.
int64_t CentreEnvelopeMoment(const RaftStripLimitState& v) {
  return v.negativeMoment >= v.positiveMoment ? int64_t{v.negativeMoment} : -int64_t{v.positiveMoment};
}

// The same moment of an edge strip in its own sign, the analysis's.
int64_t EdgeEnvelopeMoment(const RaftStripLimitState& v) { return -CentreEnvelopeMoment(v); }

bool RowRaftEnvelopes(cRelazione& r, int level, int z, int kind, int limitState) {
  if (!LimitStateOk(limitState) || !RaftRowApplies(level, z)) return false;
  cGeoPlt& raft = CurrentRaftGeometry();
  if (!raft.BuildRaft(z) || !raft.parts[0]) return false;
  RaftEnvelopes(raft, limitState, limitState);
  const SlabZoneRecord& zone = SlabZoneTable[z];
  r.Cells = RaftRowHead(z, kind, LevelSlabFieldTable.At(level, z));
  const auto strip = [&](int i) -> const RaftStrip* {
    return i < static_cast<int>(raft.strips.size()) && raft.strips[static_cast<size_t>(i)].Exists()
               ? &raft.strips[static_cast<size_t>(i)]
               : nullptr;
  };
  if (kind == 1) {
    // The centre moments are printed with the sign reversed.
    for (int direction = 0; direction < 2; ++direction) {
      const RaftStrip* s = strip(direction);
      r.Cells.push_back(s ? F(-CentreEnvelopeMoment(s->limitStates[limitState]) * 1e-6, 5) : " ");
    }
  } else if (kind == 2) {
    r.Cells.push_back("");
    r.Cells.push_back("");
  }
  // Edge i's own strip runs along it inside the raft.
  AddRaftEdgeCells(r.Cells, zone, kind, [&](int i, int) -> std::string {
    const RaftStrip* s = i < raft.parts[0]->vertexCount ? strip(2 + i) : nullptr;
    if (!s) return " ";
    const RaftStripLimitState& v = s->limitStates[limitState];
    return kind == 1 ? F(EdgeEnvelopeMoment(v) * 1e-6, 5) : F(v.shear * 0.001, 5);
  });
  return true;
}

// ---- tables -------------------------------------------------------------------

const auto kAlways = [](const ReportTableArgs&) { return true; };

GatedReportTable beams("TableBeamEnvelopes", kAlways, [](cRelazione& r, const ReportTableArgs& a) {
  BeginReportTable(
      r, Title("Inviluppo sollecitazioni travi al livello ", a),
      {{"<46|>18|>328                           |>270                           |>338                         ",
        "   |   |Sollecitazioni zona di sinistra|Sollecitazioni zona di mezzeria|Sollecitazioni zona di destra"},
       {"<46|>18|>64   |>68   |>68   |>64  |>64 |>74    |>68    |>64    |>64    |>74   |>68   |>68   |>64 |>64",
        "Trv|   |    Mt|    Mx|    Mn|   Tx|  Tn|     Mx|     Mn|     Tx|     Tn|    Mt|    Mx|    Mn|  Tx| Tn"}},
      8);
  for (int s = 0; s < ReportBeamTableSpans(); ++s)
    if (RowBeamEnvelopes(r, a.level, s, a.limitState)) r.WriteTableRow();
});

GatedReportTable columns("TableColumnEnvelopes", kAlways, [](cRelazione& r, const ReportTableArgs& a) {
  BeginReportTable(r, Title("Inviluppo sollecitazioni pilastri al livello ", a),
                   {{"<74|^68 |^74|<24|<20|>220             |>220              |>150    |>150   ",
                     "Pil|luce|BxH|   |   |Pressoflessione I|Pressoflessione II|Torcente|  Tagli"},
                    {"<74|^68 |^74|<24|<20|>80  |>70  |>70  |>80  |>70  |>70   |>80 |>70|>80|>70",
                     "   |alfa|liv| zn|dir|    N|   M1|   M2|    N|   M1|    M2| Mtx|Mtn| Tx| Tn"}},
                   8);
  // H and B at the foot, then H and B at the head.
  static const int kRows[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int c = 0; c < ColumnLinesInUse(); ++c)
    for (const auto& row : kRows)
      if (RowColumnEnvelopes(r, c, a.level, a.limitState, row[0], row[1])) r.WriteTableRow();
});

// Without footings in the building the table writes nothing and makes no step.
GatedReportTable footings(
    "TableFootingEnvelopes", [](const ReportTableArgs&) { return Dimensions.npl > 0; },
    [](cRelazione& r, const ReportTableArgs& a) {
      BeginReportTable(r, "Inviluppo sollecitazioni nei plinti" + CombinationText(a.limitState),
                       {{"<32|^32|^42|<422                           |<32|<422                           ",
                         "   |   |   |Mensole in direzione principale|   |Mensole in direzione secondaria"},
                        {"<32|^32|^42|<95   |>53 |>74 |>63 |>74 |>63 |<32|<95   |>53 |>74 |>63 |>74 |>63 ",
                         "Pln|dir|lf|BxH    |   L|Mdes|Tdes|Msin|Tsin|   |BxH   |   L|Msup|Tsup|Minf|Tinf"}},
                       8);
      if (!GeoPln || !LimitStateOk(a.limitState)) return;
      for (int c = 0; c < ColumnLinesInUse(); ++c) {
        if (!GeoPln->BuildFooting(c)) continue;
        FootingEnvelopes(a.limitState, a.limitState);
        if (RowFootingEnvelopes(r, c, a.limitState)) r.WriteTableRow();
      }
    });

GatedReportTable rafts("TableRaftEnvelopes", kAlways, [](cRelazione& r, const ReportTableArgs& a) {
  BeginReportTable(r, Title("Inviluppo sollecitazioni platee al livello ", a),
                   {{"<40|>50 |>110         |^800                                  ",
                     "   |    |Centro platea|       Momenti e tagli sui lati       "},
                    {"<40|>50 |>60   |>60   |>50|>50|>50|>50|>50|>50|>50|>50|>50|>50 |>50 |>50 |>50 |>50 |>50 |>40 ",
                     "Plt|dati|  dir1|  dir2|L.1|L.2|L.3|L.4|L.5|L.6|L.7|L.8|L.9|L.10|L.11|L.12|L.13|L.14|L.15|L.16"}},
                   8);
  for (int z = 0; z < ReportSlabZoneCount(); ++z)
    for (int kind = 0; kind < 3; ++kind)
      if (RowRaftEnvelopes(r, a.level, z, kind, a.limitState)) r.WriteTableRow();
});

// ---- legends ------------------------------------------------------------------

ReportLegend footingLegend("LegendFootingEnvelopes", [](cRelazione& r) {
  WriteLegendRows(r, "Inviluppo sollecitazioni plinti",
                  {{"Pln", "Indice del plinto"},
                   {"dir", "Direzione di orientazione della sezione"},
                   {"lf", "Livello di fondazione"},
                   {"BxH", "Dimensioni B ed H delle mensole di verifica all'attacco col pilastro", "cm"},
                   {"L", "Luce di inflessione delle mensole di verifica", "cm"},
                   {"Mdes Tdes ...", "Momento e taglio max per il lembo corrispondente", "tm  t"}});
});

ReportLegend beamLegend("LegendBeamEnvelopes", [](cRelazione& r) {
  WriteLegendRows(r, "Inviluppo sollecitazioni travi",
                  {{"Trv", "Indice della trave"},
                   {"i-j", "Indici dei due montanti di estremità"},
                   {"Ln", "Luce netta della trave", "m"},
                   {"Mx Mn", "Momenti flettenti max e min per zona di sinistra, di mezzeria e di destra", "tm"},
                   {"Tx Tn", "Tagli max e min  per zona di sinistra, di mezzeria e di destra", "t"},
                   {"Mt", "Momenti torcenti max per zona di sinistra e di destra", "tm"}});
});

ReportLegend columnLegend("LegendColumnEnvelopes", [](cRelazione& r) {
  WriteLegendRows(r, "Inviluppo sollecitazioni pilastri",
                  {{"Pil", "Indice del pilastro"},
                   {"luce", "Luce lorda del pilastro (tratti rigidi compresi)", "cm"},
                   {"alfa", "Angolo di orientamento del lato H rispetto all'asse X", "gradi"},
                   {"BxH", "Dimensioni BxH della sezione", "cm"},
                   {"liv", "Livelli della zona di piede e della zona di testa"},
                   {"dir", "Direzione di inflessione per momento M1: lato H o lato B"},
                   {"zn", "Zona di riferimento per la verifica: testa o piede"},
                   {"N", "Sforzo normale", "t"},
                   {"M1 M2", "Momenti flettenti nella direzione indicata e ortogonale", "t m"},
                   {"Mtx Mtn", "Momenti torcenti massimo e minimo", "t m"},
                   {"Tx Tn", "Tagli massimo e minimo nella direzione indicata", "t"}});
});

ReportLegend raftLegend("LegendRaftEnvelopes", [](cRelazione& r) {
  WriteLegendRows(r, "Inviluppo sollecitazioni platee",
                  {{"Plt", "Indice platea"},
                   {"dati", "Dati riportati sulla riga: indici, momenti, tagli"},
                   {"dir.1 dir.2", "Valori al centro platea: direzione e momento agente", "tm (per ml)"},
                   {"L.1...L.16", "Valori sui lati: indice trave, momento e taglio agente", "tm t (per ml)"}});
});

}  // namespace envelopes
