// The internal forces of one level for one action (a load slot): beams at
// seven stations of each beam element, columns at head, centre and foot in
// their two bending directions, rafts at their centre and along their edges.
//
// A column whose storey count reaches below the foundation is left out; a
// raft edge without a span shows blank cells; a zone lists at most the 16
// edges a zone can hold.
#include <algorithm>
#include <string>

#include "analysis/frame/member_fields.h"
#include "model/frame_ops.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/text.h"
#include "report/chapters/column_cells.h"
#include "report/chapters/element_rows.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

namespace action_forces {

// The action name is converted to UTF-8 before it is joined to the text, which is UTF-8 already;
// mixing the two encodings would spoil accented letters.
std::string Title(const char* text, const ReportTableArgs& a) {
  return text + std::to_string(a.level) + " per azione " + Cp1252ToUtf8(ReportActionName(a.slot));
}

// Has to be tested before a slot indexes one of the result arrays, which is why it stands first in
// each row function.
bool SlotOk(int slot) { return slot >= 0 && slot < kResultSlots; }

std::string F(double value, int precision = 8) { return ReportFixed(value, precision, 2); }

int Spans() { return ReportSpanCount(); }

// ---- beams --------------------------------------------------------------------

bool RowBeamActionForces(cRelazione& r, int level, int s, int slot) {
  // SelectBeamRow decides whether the span has a row on this level and fills in its element, its
  // end lines and its net length. A false return leaves the row out of the table.
  BeamRowElement row;
  if (!SlotOk(slot) || !SelectBeamRow(level, s, row)) return false;
  const std::vector<BeamResultRecord>& results = BeamResults[slot];
  // The results of a slot can hold fewer elements than the model, for instance when the slot has
  // not been computed; then there is no row.
  if (row.element >= static_cast<int>(results.size())) return false;
  const BeamResultRecord& b = results[static_cast<size_t>(row.element)];
  // Spans and column lines are stored from 0 and printed from 1. The net length goes from
  // centimetres to metres, 425 to 4.25. The second cell shows an f when the span's lf is this
  // level.
  r.Cells = {std::to_string(s + 1), level == SpanDefinitionTable[s].lf ? "f" : "",
             std::to_string(row.first + 1) + "-" + std::to_string(row.last + 1),
             F(static_cast<double>(row.netCm) * 0.01)};
  // Moments go from kg cm to t m: 1250000 becomes 12.50. Forces below go from kg to t with 0.001.
  for (int k = 0; k < kBeamStations; ++k) r.Cells.push_back(F(b.moment[k] * 0.00001));
  r.Cells.push_back(F(b.axial * 0.001));
  // Shear and torque are shown at the first and last stations, the two ends of the span, while the
  // moment has a cell for each station. Together with the axial force this makes the 16 cells that
  // the heading declares.
  r.Cells.push_back(F(b.shear[0] * 0.001));
  r.Cells.push_back(F(b.shear[kBeamStations - 1] * 0.001));
  r.Cells.push_back(F(b.torque[0] * 0.00001));
  r.Cells.push_back(F(b.torque[kBeamStations - 1] * 0.00001));
  return true;
}

// ---- columns ------------------------------------------------------------------

bool RowColumnActionForces(cRelazione& r, int level, int c, int d, int slot) {
  ColumnRowElement row;
  if (!SlotOk(slot) || !SelectColumnRow(level, c, row)) return false;
  const ColumnLineRecord& line = ColumnLineTable[c];
  // The number of storeys the column spans down from this level: 2 storeys ending at level 3 are
  // listed from level 1 to level 3.
  const int k = row.storeys;
  const ColumnRecord& base = *row.base;
  const int element = row.element;
  const std::vector<ColumnResultRecord>& results = ColumnResults[slot];
  if (element >= static_cast<int>(results.size())) return false;
  if (d == 0) {
    if (line.splitSpan != 0 && (line.splitSpan < 1 || line.splitSpan > SpanDefinitionTable.Capacity() ||
                                line.splitSpan > Dimensions.nb))
      return false;
    r.Cells = {ColumnLabelCell(c), AngleCell(line.alfa), LevelRangeCell(level - k, level), ColumnSizeCell(base), "H"};
  } else {
    // The second direction leaves the four identifying cells blank, so the pair of rows reads as
    // one column.
    r.Cells = {"", "", "", "", "B"};
  }
  const ColumnResultRecord& f = results[static_cast<size_t>(element)];
  const auto t = [](int32_t kg) { return F(kg * 0.001, 5); };
  const auto tm = [](int32_t kgcm) { return F(kgcm * 0.00001, 5); };
  // The stored values alternate between the directions, so d picks one of each pair. Moments and
  // axial forces have pairs for head, centre and foot at 0, 2 and 4; shears have pairs for head
  // and foot at 0 and 2. With d = 1 the foot shows shear[3], moment[5] and axial[5]. The torque
  // belongs to the whole column and repeats in both rows.
  r.Cells.insert(r.Cells.end(), {t(f.shear[0 + d]), tm(f.moment[0 + d]), t(f.axial[0 + d]), tm(f.moment[2 + d]),
                                 t(f.axial[2 + d]), t(f.shear[2 + d]), tm(f.moment[4 + d]), t(f.axial[4 + d]),
                                 tm(f.torque)});
  return true;
}

// ---- rafts --------------------------------------------------------------------

bool RowRaftActionForces(cRelazione& r, int level, int z, int kind, int slot) {
  if (!SlotOk(slot) || !RaftRowApplies(level, z)) return false;
  const SlabZoneRecord& zone = SlabZoneTable[z];
  const SlabFieldRecord& field = LevelSlabFieldTable.At(level, z);
  // The head supplies the leading cells for the row kind; the centre and edge cells are appended
  // after it, so the order of these calls is the order of the columns.
  r.Cells = RaftRowHead(z, kind, field);
  const std::vector<RaftSettlementResult>& centre = SlabElementResults[slot];
  const int element = field.fieldNumber;
  // A field without an element, or with one beyond the results of this slot, keeps its row but
  // shows blanks at the centre.
  const bool hasCentre = element >= 0 && element < static_cast<int>(centre.size());
  // Kind 1 is the moment row and carries both centre directions. Kind 2 is the shear row, which
  // has no centre values but needs two empty cells to keep the edge columns in place.
  if (kind == 1) {
    r.Cells.push_back(hasCentre ? F(centre[static_cast<size_t>(element)].moment[0] * 0.00001, 5) : " ");
    r.Cells.push_back(hasCentre ? F(centre[static_cast<size_t>(element)].moment[1] * 0.00001, 5) : " ");
  } else if (kind == 2) {
    r.Cells.push_back("");
    r.Cells.push_back("");
  }
  const std::vector<FoundationBeamResult>& edges = FoundationBeamResults[slot];
  // The callback gives the value of one edge: i is the vertex of the zone, and e the number of its
  // span, counted from 1.
  AddRaftEdgeCells(r.Cells, zone, kind, [&](int i, int e) -> std::string {
    const SpanDefinition& d = SpanDefinitionTable[e - 1];
    // When both halves are set and the first lies within the spans in use, the element is looked
    // up through the first half. Span 12 with halves 40 and 41 uses index 39; without halves it
    // uses 11.
    const int index = d.half1 != 0 && d.half2 != 0 && d.half1 <= Spans() ? d.half1 - 1 : e - 1;
    const int beam = SpanElementIndex(LevelSpanTable.At(level, index));
    // The edge of the zone is the side of the beam element whose end the
    // zone's vertex is: its second end when the span ends at the vertex.
    const int end = d.j == zone.v[i] ? 1 : 0;
    // A span without an element on this level, or without a result in this slot, shows a blank
    // cell and leaves the rest of the row intact.
    if (beam < 0 || beam >= static_cast<int>(edges.size())) return " ";
    const FoundationBeamResult& f = edges[static_cast<size_t>(beam)];
    return kind == 1 ? F(f.edgeMoment[end] * 0.00001, 5) : F(f.lineReaction[end] * 0.001, 5);
  });
  return true;
}

// ---- tables -------------------------------------------------------------------

const auto kAlways = [](const ReportTableArgs&) { return true; };

GatedReportTable beams("TableBeamActionForces", kAlways, [](cRelazione& r, const ReportTableArgs& a) {
  // The upper heading groups the columns of the lower one, and its widths must be their sums:
  // seven stations of 70 make 490, 70 + 66 make 136 and 66 + 64 make 130.
  BeginReportTable(
      r, Title("Sollecitazioni travi al livello ", a),
      {{"<37|<26|^60|>50|>490                               |>70|>136    |>130          ",
        "   |   |   |   |              Mf: momenti flettenti|  N|T: tagli|Mt: m.torcenti"},
       {"<37|<26|^60|>50|>70 |>70 |>70 |>70 |>70 |>70 |>70  |>70|>70 |>66|>66    |>64   ",
        "Trv|   |i-j| Ln| 0%L|10%L|35%L|50%L|65%L|90%L|100%L|   |0%L|100%L|   0%L| 100%L"}},
      8);
  // The row function fills r.Cells and WriteTableRow writes them, so a rejected span writes
  // nothing. An invalid slot leaves the heading without rows.
  for (int s = 0; s < ReportBeamTableSpans(); ++s)
    if (RowBeamActionForces(r, a.level, s, a.slot)) r.WriteTableRow();
});

GatedReportTable columns("TableColumnActionForces", kAlways, [](cRelazione& r, const ReportTableArgs& a) {
  // The group widths are sums again: 70 + 70 + 60 = 200 for the head, 90 + 60 = 150 for the
  // centre, 90 + 70 + 60 = 220 for the foot. The centre has no shear column, in step with the
  // cells of RowColumnActionForces.
  BeginReportTable(r, Title("Sollecitazioni pilastri al livello ", a),
                   {{"<74|^70 |^50  |^90|>40|>200       |>150       |>220       |>80 ",
                     "   |alfa|li-ls|BxH|dir| Zona testa|Zona centro| Zona piede|    "},
                    {"<74|^70 |^50  |^90|>40|>70|>70|>60|>90   |>60 |>90|>70|>60|>80 ",
                     "Pil|    |     |   |   |  T|  M|  N|     M|   N|  T|  M|  N|Mtor"}},
                   8);
  const int lines = ColumnLinesInUse();
  // The direction is the inner loop, so the H and B rows of a column stay next to each other; the
  // B row depends on the one above for its label.
  for (int c = 0; c < lines; ++c)
    for (int d = 0; d < 2; ++d)
      if (RowColumnActionForces(r, a.level, c, d, a.slot)) r.WriteTableRow();
});

GatedReportTable rafts("TableRaftActionForces", kAlways, [](cRelazione& r, const ReportTableArgs& a) {
  // The sixteen edge columns of 50 fill the 800 of their group, and the two centre columns of 60
  // its 120. Another edge would need a column here as well as a cell in the row.
  BeginReportTable(r, Title("Sollecitazioni platee al livello ", a),
                   {{"<32|>40 |>120         |^800                                  ",
                     "   |    |Centro platea|       Momenti e tagli sui lati       "},
                    {"<32|>40 |>60   |>60   |>50|>50|>50|>50|>50|>50|>50|>50|>50|>50 |>50 |>50 |>50 |>50 |>50 |>50 ",
                     "Plt|dati|  dir1|  dir2|L.1|L.2|L.3|L.4|L.5|L.6|L.7|L.8|L.9|L.10|L.11|L.12|L.13|L.14|L.15|L.16"}},
                   8);
  // Three rows for each raft, in the order indices, moments, shears.
  for (int z = 0; z < ReportSlabZoneCount(); ++z)
    for (int kind = 0; kind < 3; ++kind)
      if (RowRaftActionForces(r, a.level, z, kind, a.slot)) r.WriteTableRow();
});

// ---- legends ------------------------------------------------------------------

ReportLegend beamLegend("LegendBeamActionForces", [](cRelazione& r) {
  WriteLegendRows(r, "Sollecitazioni travi per singola azione",
                  {{"Trv", "Indice della trave"},
                   {"i-j", "Indici dei due montanti di estremità"},
                   {"Ln", "Luce netta della trave", "m"},
                   {"Mf", "Momenti flettenti nelle sezioni a 0, 10, 35, 50, 65, 90, e 100% della luce", "tm"},
                   {"N", "Sforzo normale", "t"},
                   {"T", "Tagli nelle sezioni a 0, 50 e 100% della luce", "t"},
                   {"Mt", "Momenti torcenti nelle sezioni a 0 e 100% della luce", "tm"}});
});

ReportLegend columnLegend("LegendColumnActionForces", [](cRelazione& r) {
  // The first text of each entry repeats a column heading of the table, so a renamed heading has
  // to be changed here too. The optional third text is the unit.
  WriteLegendRows(r, "Sollecitazioni pilastri per singola azione",
                  {{"Pil", "Indice del pilastro"},
                   {"alfa", "Angolo di orientamento del lato H rispetto all'asse X", "gradi"},
                   {"li-ls", "Livelli inferiore e superiore del pilastro"},
                   {"BxH", "Dimensioni BxH della sezione", "cm"},
                   {"dir", "Direzione di inflessione riferimento ", "lato H/B"},
                   {"T", "Taglio in testa e al piede", "t"},
                   {"M", "Momento in testa, al centro e al piede", "tm"},
                   {"N", "Sforzo normale associato in testa, al centro e al piede", "t"},
                   {"Mtor", "Momento torcente", "tm"}});
});

ReportLegend raftLegend("LegendRaftActionForces", [](cRelazione& r) {
  // The sixteen edge columns share one entry, whose unit names both the moment and the shear
  // because the row kind decides which of them is shown.
  WriteLegendRows(r, "Sollecitazioni platee per singola azione",
                  {{"Plt", "Indice platea"},
                   {"dati", "Dati riportati sulla riga: indici, momenti, tagli"},
                   {"dir.1 dir.2", "Valori al centro platea: direzione e momento agente", "tm (per ml)"},
                   {"L.1...L.16", "Valori sui lati: indice trave, momento e taglio agente", "tm t (per ml)"}});
});

}  // namespace action_forces
