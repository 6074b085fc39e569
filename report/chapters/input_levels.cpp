// The structural elements of one level in the report: its slab fields,
// beams, columns (with walls and footings) and rafts, each table with its
// legend. The rows read the level's element tables and, for the beams, the
// element lengths of the generated model.
//
// A row whose element refers outside its table (a section, footing or slab
// type number, a wall span, a half of a split span, a beam element) is left
// out; a zone lists at most the 16 vertices a zone can hold.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "analysis/frame/member_fields.h"
#include "model/frame_ops.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/slab_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/grid_text.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

namespace input_levels {

// The braces and \super are RTF markup for a raised 2. The slab and raft legends pass it together
// with the plain form "mq" or "kg/mq" as a further field of the row.
const char* const kAreaUnit = "m{\\super 2}";
const char* const kLoadUnit = "kg/m{\\super 2}";

// A nonzero value selects the table layouts without the crs column. The heading choice and the row
// functions both ask here, so a row gets as many cells as its heading has columns; a change to one
// side needs the same change to the other.
bool SeismicDesign() { return ProjectParameters.seismicLimitStates != 0; }

// The level is appended directly, so the title text must end with its own blank.
std::string Title(const char* title, const ReportTableArgs& a) { return title + std::to_string(a.level); }

// Levels are 0-based and `levels` is a count, so the last valid level is levels - 1. The row
// functions test it before they index a level table, because their callers bound only the row
// index.
bool LevelOk(int level, int levels) { return level >= 0 && level < levels; }

// A negative count becomes 0 and a too large one the capacity, which bounds the loops over the
// vertex and side lists of the zone and over the dp list of the slab field.
int ZoneVertices(const SlabZoneRecord& z) { return std::clamp<int>(z.nv, 0, kMaxSlabZoneVertices); }

// Finds the slab type of a field. The number is 1-based, so impalcato 3 reads entry 2; 0, a
// negative number, or one above the declared count or the table capacity gives nullptr, and the
// callers then drop the row.
const SlabTypeRecord* SlabTypeOf(const SlabFieldRecord& f) {
  if (f.impalcato < 1 || f.impalcato > Dimensions.nf || f.impalcato > SlabTypeTable.Capacity()) return nullptr;
  return &SlabTypeTable[f.impalcato - 1];
}

// Writes a blank after every number, the last included: 4 and 7 give "4 7 ". A count of 0 gives an
// empty string. The caller must bound `count` by the length of the array.
std::string NumbersWithBlanks(const int16_t* values, int count, int add = 0) {
  std::string text;
  for (int k = 0; k < count; ++k) text += std::to_string(values[k] + add) + " ";
  return text;
}

// Calls row(r, level, i) for the 0-based indices below `count` and writes r.Cells when it returns
// true. The row functions settle whether a row exists before they touch r.Cells, so a rejected
// element leaves nothing half filled. A zero or negative count writes no rows.
template <class Row>
void WriteLevelRows(cRelazione& r, int count, int level, Row row) {
  for (int i = 0; i < count; ++i)
    if (row(r, level, i)) r.WriteTableRow();
}

// The smallest of the declared count and the two table sizes, so one zone index is valid in both
// the zone table and the level's field table. A negative result is raised to 0.
int ZoneCount() {
  return std::max(0, std::min({static_cast<int>(Dimensions.ns), SlabZoneTable.Capacity(),
                               LevelSlabFieldTable.RowCapacity()}));
}

// ---- slab fields ------------------------------------------------------------

bool RowLevelSlabs(cRelazione& r, int level, int zone) {
  if (!LevelOk(level, LevelSlabFieldTable.Levels())) return false;
  const SlabZoneRecord& z = SlabZoneTable[zone];
  const SlabFieldRecord& f = LevelSlabFieldTable.At(level, zone);
  const SlabTypeRecord* type = SlabTypeOf(f);
  // The type is needed for the weight and the rt cell, so a field without a valid slab type,
  // including one with type 0 at this level, has no row.
  if (!type) return false;
  const int n = ZoneVertices(z);
  r.Cells = {std::to_string(zone + 1), NumbersWithBlanks(z.v, n)};
  std::string discharge;
  // dp is an offset from the level of the table, one per vertex: at level 3, offsets 0 and -1
  // print "3 2 ".
  for (int k = 0; k < n; ++k) discharge += std::to_string(level + f.dp[k]) + " ";
  r.Cells.push_back(discharge);
  // This cell sits between the discharge levels and the angle, where the non-seismic heading has
  // its crs column.
  if (!SeismicDesign()) r.Cells.push_back(std::to_string(f.crs));
  r.Cells.push_back(std::to_string(f.alfa) + "\xB0");
  // The factor turns the stored area into the square metres of the legend: 253000 becomes 25.3.
  r.Cells.push_back(ReportFixed(z.a * 0.0001, 8, 1));
  // Types with tipo 2 or more have no distribution factor to show; the empty cell keeps the later
  // columns in place.
  r.Cells.push_back(type->tipo >= 2 ? "" : ReportFixed(type->rt, 4, 0));
  // The casts give the braced list a single element type, without which the loop does not compile.
  // The order is that of the heading: Pp, idv, Sp, Sv.
  for (int v : {type->pt, static_cast<int32_t>(f.idv), static_cast<int32_t>(f.scp), static_cast<int32_t>(f.scv)})
    r.Cells.push_back(std::to_string(v));
  return true;
}

// The first lambda decides whether the table is written, the second writes it. Level 0 has no slab
// table, even when the project has slab zones.
GatedReportTable slabs(
    "TableLevelSlabs", [](const ReportTableArgs& a) { return Dimensions.ns != 0 && a.level != 0; },
    [](cRelazione& r, const ReportTableArgs& a) {
      // Both layouts hold two heading rows, with a number in front of each column. The number of a
      // group heading is the sum of the columns below it: 212 over the weights is 70 + 42 + 50 +
      // 50. A changed column needs its group changed as well.
      if (SeismicDesign())
        BeginReportTable(r, Title("Caratteristiche dei solai al livello ", a),
                         {{"<42|<260            |<240           |>50|>60 |>50|>212           ",
                           "   |                |               |   |    |   |           Pesi"},
                          {"<42|<260            |<240           |>50|>60 |>50|>70|>42|>50|>50",
                           "Sol|Sequenza vertici|Livelli scarico|dir|area| rt| Pp|idv| Sp| Sv"}},
                         6);
      else
        BeginReportTable(r, Title("Caratteristiche dei solai al livello ", a),
                         {{"<42|<260            |<240           |>45|>50|>60 |>50|>212           ",
                           "   |                |               |   |   |    |   |           Pesi"},
                          {"<42|<260            |<240           |>45|>50|>60 |>50|>70|>42|>50|>50",
                           "Sol|Sequenza vertici|Livelli scarico|crs|dir|area| rt| Pp|idv| Sp| Sv"}},
                         6);
      WriteLevelRows(r, ZoneCount(), a.level, RowLevelSlabs);
    });

// ---- rafts ----------------------------------------------------------------------

bool RowLevelRafts(cRelazione& r, int level, int zone) {
  if (!LevelOk(level, LevelSlabFieldTable.Levels())) return false;
  const SlabZoneRecord& z = SlabZoneTable[zone];
  // A zone is a raft row only at its own level lf, while the slab table does not look at lf.
  if (z.lf != level) return false;
  const SlabFieldRecord& f = LevelSlabFieldTable.At(level, zone);
  const SlabTypeRecord* type = SlabTypeOf(f);
  if (!type) return false;
  const int n = ZoneVertices(z);
  // The vertices and the perimeter beams are listed with the same count n, one beam number per
  // vertex. The area is scaled as in the slab table, and hm * 0.1 gives the centimetres of the
  // legend: 400 becomes 40.
  r.Cells = {std::to_string(zone + 1),        NumbersWithBlanks(z.v, n),
             NumbersWithBlanks(z.l, n),       std::to_string(f.alfa) + "\xB0",
             ReportFixed(z.a * 0.0001, 8, 1), ReportFixed(type->hm * 0.1, 8, 1),
             std::to_string(type->pt)};
  return true;
}

// The condition looks at the project and not at the level, so a level without rafts still begins
// the table and then adds no rows.
GatedReportTable rafts(
    "TableLevelRafts", [](const ReportTableArgs&) { return Dimensions.nplt != 0; },
    [](cRelazione& r, const ReportTableArgs& a) {
      BeginReportTable(r, Title("Caratteristiche delle platee al livello ", a),
                       {{"<42|<280                 |<280                 |>74|>74|>148   ",
                         "   |                     |                     |   |   |   Peso"},
                        {"<42|<280                 |<280                 |>74|>74|>74|>74",
                         "Plt|Sequenza dei vertici |Sequenza delle travi |Dir| Al| Hp| Sp"}},
                       6);
      WriteLevelRows(r, ZoneCount(), a.level, RowLevelRafts);
    });

// ---- beams --------------------------------------------------------------------

int SpanCount() {
  // Bounds a span index for both the definition table and the level's span table. RowLevelBeams
  // also uses it as the upper limit for the 1-based numbers of the two halves.
  return std::max(0, std::min({static_cast<int>(Dimensions.nb), SpanDefinitionTable.Capacity(),
                               LevelSpanTable.RowCapacity()}));
}

// The roof lowering of a 0-based column line at `level`, mm.
int RoofLowering(int line, int level) {
  // A column line outside the table counts as not lowered. That covers the -1 which RowLevelBeams
  // puts into its end lines before they are looked up.
  if (line < 0 || line >= Dimensions.nc || line >= ColumnLineTable.Capacity()) return 0;
  const ColumnLineRecord& c = ColumnLineTable[line];
  // The lowering applies at the level where the line ends; at the other levels it passes through,
  // the result is 0.
  return c.topLevel == level ? c.rc : 0;
}

// Fills the row of span s. For a split span the number, the length and the foundation mark come
// from the span's own definition d, while the section, end lines, loads and offsets come from the
// record of one half. For an unsplit span both belong to s.
bool RowLevelBeams(cRelazione& r, int level, int s) {
  if (!LevelOk(level, LevelSpanTable.Levels())) return false;
  const int spans = SpanCount();
  const SpanDefinition& d = SpanDefinitionTable[s];
  // A pointer and not a reference, because a split span redirects it to the record of a half
  // further down.
  const SpanRecord* rec = &LevelSpanTable.At(level, s);
  const bool split = d.half1 != 0 && d.half2 != 0;
  // An unsplit span without members at this level has no beam to list. A split span may have a
  // member count of 0 here, since its halves are looked at next, but it still needs a nonzero
  // section of its own.
  if (rec->sezione == 0 || (rec->memberCount == 0 && !split)) return false;
  int index = s;
  if (split) {
    // Both numbers are checked before either half is read, because the choice below may land on
    // the second one.
    if (d.half1 < 1 || d.half1 > spans || d.half2 < 1 || d.half2 > spans) return false;
    // Takes the first half when it has members at this level, otherwise the second. The numbers
    // are 1-based: halves 12 and 13 are read at indices 11 and 12.
    index = LevelSpanTable.At(level, d.half1 - 1).memberCount > 0 ? d.half1 - 1 : d.half2 - 1;
    rec = &LevelSpanTable.At(level, index);
  }
  // Tested after the redirection, so it covers the section of the record that is printed and not
  // just that of the original span.
  if (rec->sezione < 1 || rec->sezione > Dimensions.nzt || rec->sezione > BeamSectionTable.Capacity()) return false;
  int i = -1, j = -1;
  GetBeamLineEndColumnLines(index, rec->memberCount, i, j);

  // luce * 10 brings the definition length to the millimetres used below: 520 becomes 5200,
  // printed in metres as 5.2. The 64-bit type keeps the product from overflowing.
  int64_t length = int64_t{d.luce} * 10;
  // Once the model is generated, the length of an unsplit span is read from its beam element. A
  // split span keeps the definition length, because a half's element would cover a part of it. The
  // sign of the stored value is dropped.
  if (!split && ProjectStateFlags.flag[FlagModel]) {
    const int element = SpanElementIndex(*rec);
    if (element < 0 || element >= static_cast<int>(BeamRigidEnds.size())) return false;
    length = std::llabs(static_cast<long long>(BeamRigidEnds[static_cast<size_t>(element)].clear));
  }
  // How much lower end i lies than end j: the roof lowering plus the record's own offset at i,
  // minus the same sum at j. With a lowering of 100 at i, nothing else and a length of 5000, the
  // slope is 2 percent; a beam falling towards j comes out negative.
  const int64_t rise = int64_t{RoofLowering(i, level)} + rec->dvi - RoofLowering(j, level) - rec->dvj;
  // A zero length prints a slope of 0 instead of dividing by zero.
  const double slope = length == 0 ? 0.0 : static_cast<double>(rise) / static_cast<double>(length) * 100.0;

  r.Cells = {std::to_string(s + 1),
             d.lf == level ? "fnd" : " ",
             FieldText(BeamSectionTable[rec->sezione - 1].nome),
             std::to_string(i + 1) + "-" + std::to_string(j + 1),
             std::to_string(rec->dp),
             ReportFixed(static_cast<double>(length) * 0.001, 8, 2),
             ReportFixed(slope, 8, 1),
             std::to_string(rec->dt)};
  if (!SeismicDesign()) r.Cells.push_back(std::to_string(rec->crs));
  for (int v : {rec->idv, rec->fp, rec->fv, rec->mp, rec->mv}) r.Cells.push_back(std::to_string(v));
  // The transverse load cells are filled for a span with pan set and above its foundation level.
  // Otherwise three empty cells keep the row at the 16 columns of the seismic heading, or the 17
  // of the other.
  if (d.lf < level && rec->pan != 0) {
    for (int v : {rec->idt, rec->fp_t, rec->fp_b}) r.Cells.push_back(std::to_string(v));
  } else {
    r.Cells.insert(r.Cells.end(), 3, "");
  }
  return true;
}

GatedReportTable beams(
    "TableLevelBeams", [](const ReportTableArgs&) { return Dimensions.nb != 0; },
    [](cRelazione& r, const ReportTableArgs& a) {
      // The group numbers are again sums of their columns: 185 is 40 + 75 + 70, 130 is 70 + 60 and
      // 150 is 40 + 50 + 60. The second layout adds crs before idv.
      if (SeismicDesign())
        BeginReportTable(
            r, Title("Caratteristiche delle travi al livello ", a),
            {{"<46|<40|<140   |^60|>30|>60|>70|>60|>185           |>130            |>150         ",
              "   |   |       |   |   |   |   |   |Carichi esterni|Torcenti esterni|F.trasversali"},
             {"<46|<40|<140   |^60|>30|>60|>70|>60|>40|>75  |>70  |>70   |>60      |>40|>50  |>60",
              "Trv|   |Sezione|i-j| dp| Lt|Pdz| Dt|idv|  Fep|  Fev|   Mep|      Mev|idt|  ftt|ftb"}},
            6);
      else
        BeginReportTable(
            r, Title("Caratteristiche delle travi al livello ", a),
            {{"<46|<40|<140   |^60|>30|>60|>70|>60|>40|>185           |>130            |>150         ",
              "   |   |       |   |   |   |   |   |   |Carichi esterni|Torcenti esterni|F.trasversali"},
             {"<46|<40|<140   |^60|>30|>60|>70|>60|>40|>40|>75  |>70  |>70    |>60     |>40|>50  |>60",
              "Trv|   |Sezione|i-j| dp| Lt|Pdz| Dt|crs|idv|  Fep|  Fev|    Mep|     Mev|idt|  ftt|ftb"}},
            6);
      // The last dnb spans of the project are left out: with nb 40 and dnb 6 the rows stop after
      // span 34. If the difference is negative, the row loop does not run.
      WriteLevelRows(r, std::min(SpanCount(), Dimensions.nb - Dimensions.dnb), a.level, RowLevelBeams);
    });

// ---- columns, walls and footings ----------------------------------------------

int ColumnLineCount() {
  // Bounds a column line index for the line table and the level's column table alike, so
  // RowLevelColumns can index both without a test of its own.
  return std::max(0, std::min({static_cast<int>(Dimensions.nc), ColumnLineTable.Capacity(),
                               LevelColumnTable.RowCapacity()}));
}

// Chooses between a footing and a column for line c. A line at its foundation level with a footing
// type shows the footing; any other line shows its column section if it connects to a level below.
// A line with neither has no name and so no row.
bool RowLevelColumns(cRelazione& r, int level, int c) {
  if (!LevelOk(level, LevelColumnTable.Levels())) return false;
  const ColumnLineRecord& line = ColumnLineTable[c];
  const ColumnRecord& col = LevelColumnTable.At(level, c);
  const bool footing = line.lf == level;
  std::string name;
  // A line at its foundation level without a footing type falls through to the column branch, and
  // then shows a column section in a row still marked "Pl".
  if (footing && line.plinto != 0) {
    if (line.plinto < 1 || line.plinto > Dimensions.ntpln || line.plinto > FootingTypeTable.Capacity()) return false;
    name = FieldText(FootingTypeTable[line.plinto - 1].nome);
  } else if (col.connections != 0) {
    if (col.sezione < 1 || col.sezione > Dimensions.nzp || col.sezione > ColumnSectionTable.Capacity()) return false;
    name = FieldText(ColumnSectionTable[col.sezione - 1].nome);
  }
  // Catches both the line with no element at this level and the element whose type has a blank
  // name.
  if (name.empty()) return false;
  // The number does not go into a cell here. A nonzero one outside the span table drops the row
  // before ColumnLineName is asked for the label; 0 means there is no such span and passes.
  if (line.splitSpan != 0 &&
      (line.splitSpan < 1 || line.splitSpan > SpanDefinitionTable.Capacity() || line.splitSpan > Dimensions.nb))
    return false;
  const std::string label = ColumnLineName(c);
  // Loads are stored in hundredths of the printed unit: 1250 becomes 12.5.
  const auto t = [](int v) { return ReportFixed(v * 0.01, 8, 2); };
  // The lower level is the upper one minus the number of levels connected, never below 0: level 3
  // with 2 connections prints "1-3".
  r.Cells = {label, footing ? "Pl" : "", name,
             std::to_string(std::max(level - col.connections, 0)) + "-" + std::to_string(std::max(level, 0))};
  if (!SeismicDesign()) r.Cells.push_back(std::to_string(col.crs));
  r.Cells.push_back(std::to_string(col.dt));
  r.Cells.push_back(std::to_string(col.idv));
  for (int v : {col.fpx, col.fpy, col.fpz, col.fvx, col.fvy, col.fvz, col.mpx, col.mpy, col.mvx, col.mvy})
    r.Cells.push_back(t(v));
  // A footing has no transverse load along its height, so its last three cells stay empty and the
  // row keeps its 19 cells, or 20 with crs.
  if (footing) {
    r.Cells.insert(r.Cells.end(), 3, "");
  } else {
    r.Cells.push_back(std::to_string(col.idt));
    r.Cells.push_back(t(col.ftx));
    r.Cells.push_back(t(col.fty));
  }
  return true;
}

GatedReportTable columns(
    "TableLevelColumns", [](const ReportTableArgs&) { return Dimensions.nc != 0; },
    [](cRelazione& r, const ReportTableArgs& a) {
      // 170 over the forces is 60 + 55 + 55, 105 over the moments is 55 + 50 and 120 over the
      // transverse loads is 30 + 45 + 45. The layout with crs narrows some of the other columns.
      if (SeismicDesign())
        BeginReportTable(
            r, Title("Caratteristiche dei pilastri al livello ", a),
            {{"<58|^40|<120   |^40  |>30|>40|>170        |>170       |>105   |>105   |>120         ",
              "   |   |       |     |   |   |F.permanenti|F.variabili|M.perm.| M.var.|F.trasversali"},
             {"<58|^40|<120   |^40  |>30|>40|>60 |>55|>55|>60|>55|>55|>55|>50|>55|>50|>30|>45  |>45",
              "Pil|   |Sezione|li-ls| Dt|idv| Fpx|Fpy|Fpz|Fvx|Fvy|Fvz|Mpx|Mpy|Mvx|Mvy|idt|  ftx|fty"}},
            6);
      else
        BeginReportTable(
            r, Title("Caratteristiche dei pilastri al livello ", a),
            {{"<55|^38|<110   |^40  |>30|>30|>30|>170        |>170       |>105   |>105   |>120         ",
              "   |   |       |     |   |   |   |F.permanenti|F.variabili|M.perm.| M.var.|F.trasversali"},
             {"<55|^38|<110   |^40  |>30|>30|>30|>60 |>55|>55|>60|>55|>55|>55|>50|>55|>50|>30|>45  |>45",
              "Pil|   |Sezione|li-ls|crs| Dt|idv| Fpx|Fpy|Fpz|Fvx|Fvy|Fvz|Mpx|Mpy|Mvx|Mvy|idt|  ftx|fty"}},
            6);
      WriteLevelRows(r, ColumnLineCount(), a.level, RowLevelColumns);
    });

// ---- legends ------------------------------------------------------------------

const LegendRow kDynamicMassesRow = {"crs", "Coefficiente riduzione carichi accidentali per masse dinamiche", "%"};

ReportLegend slabLegend("LegendLevelSlabs", [](cRelazione& r) {
  // The rows before and after the reduction coefficients are common to both design cases and are
  // kept in arrays, so their wording stands in one place. The lists below spell out the elements,
  // so a row added to an array must also be added to both lists.
  const LegendRow head[3] = {{"Sol", "Indice del solaio"},
                             {"Sequenza vertici", "Sequenza dei montanti sul perimetro"},
                             {"Livelli scarico", "Livelli di scarico per ogni montante"}};
  const LegendRow tail[6] = {
      {"dir", "Angolo di orditura travetti o armatura platee rispetto all'asse X", "gradi"},
      {"area", "Area lorda del solaio", kAreaUnit, "mq"},
      {"rt", "Fattore di ripartizione trasversale degli scarichi", "%"},
      {"Pp", "Peso proprio del solaio", kLoadUnit, "kg/mq"},
      {"idv", "Indice condizione di carico variabile applicata"},
      {"Sp", "Sovraccarico permanente", kLoadUnit, "kg/mq"}};
  const LegendRow variable = {"Sv", "Sovraccarico variabile", kLoadUnit, "kg/mq"};
  if (SeismicDesign())
    WriteLegendRows(r, "Caratteristiche dei solai",
                    {head[0], head[1], head[2],
                     {"cra", "Coefficiente riduzione carichi accidentali per combinazione sismica", "%"},
                     {"crm", "Coefficiente riduzione carichi accidentali per masse dinamiche", "%"}, tail[0], tail[1],
                     tail[2], tail[3], tail[4], tail[5], variable});
  else
    WriteLegendRows(r, "Caratteristiche dei solai",
                    {head[0], head[1], head[2], kDynamicMassesRow, tail[0], tail[1], tail[2], tail[3], tail[4],
                     tail[5], variable});
});

// One version serves both design cases, because the raft table has no crs column.
ReportLegend raftLegend("LegendLevelRafts", [](cRelazione& r) {
  WriteLegendRows(r, "Caratteristiche delle platee",
                  {{"Plt", "Indice della platea"},
                   {"Sequenza vertici", "Sequenza dei montanti sul perimetro"},
                   {"Sequenza travi", "Sequenza delle travi sul perimetro"},
                   {"Dir", "Angolo di orditura armatura rispetto all'asse X", "gradi"},
                   {"Al", "Area lorda della platea", kAreaUnit, "mq"},
                   {"Hp", "Altezza della platea", "cm"},
                   {"Sp", "Peso proprio della platea", kLoadUnit, "kg/mq"}});
});

ReportLegend beamLegend("LegendLevelBeams", [](cRelazione& r) {
  // The head stops after Dt since the crs row goes between Dt and idv in the non-seismic list, as
  // in the heading of the table.
  const LegendRow head[7] = {{"Trv", "Indice della trave"},
                             {"Sezione", "Sigla della sezione"},
                             {"i-j", "Montanti di incidenza"},
                             {"dp", "Salto di piani nel nodo j", "n.livelli"},
                             {"Lt", "Luce totale (comprensiva dei tratti rigidi nodali)", "m"},
                             {"Pdz", "Pendenza della trave", "%"},
                             {"Dt", "Distorsione termica", "C°"}};
  // Several of these rows explain two columns at once, such as "Fep Fev", so the legend has fewer
  // rows than the table has columns.
  const LegendRow tail[5] = {
      {"idv", "Indice condizione di carico variabile applicata"},
      {"Fep Fev", "Carichi verticali esterni permanente e variabile", "kg/m"},
      {"Mep Mev", "Momenti torcenti esterni permanente ed variabile", "kg/m"},
      {"idt", "Indice condizione di carico per i carichi trasversali su parete"},
      {"ftt ftb", "Forza trasversale in testa e al piede distribuita sull'area della parete", "kg/mq"}};
  if (SeismicDesign())
    WriteLegendRows(r, "Caratteristiche delle travi",
                    {head[0], head[1], head[2], head[3], head[4], head[5], head[6], tail[0], tail[1], tail[2],
                     tail[3], tail[4]});
  else
    WriteLegendRows(r, "Caratteristiche delle travi",
                    {head[0], head[1], head[2], head[3], head[4], head[5], head[6], kDynamicMassesRow, tail[0],
                     tail[1], tail[2], tail[3], tail[4]});
});

// The crs row follows li-ls here and not Dt, because the column table places crs before the
// thermal distortion.
ReportLegend columnLegend("LegendLevelColumns", [](cRelazione& r) {
  const LegendRow head[3] = {{"Pil", "Indice del pilastro"},
                             {"Sezione", "Sigla della sezione"},
                             {"li-ls", "Livelli inferiore e superiore"}};
  const LegendRow tail[8] = {
      {"Dt", "Distorsione termica", "C°"},
      {"idv", "Indice condizione di carico variabile applicata"},
      {"Fpx Fpy Fpz", "Forza esterna permanente lungo X, Y, Z", "t"},
      {"Fvx Fvy Fvz", "Forza esterna variabile lungo X, Y, Z", "t"},
      {"Mpx Mpy", "Momento esterno permanente in dir. X e Y", "tm"},
      {"Mvx Mvy", "Momento esterno variabile in dir. X e Y", "tm"},
      {"idt", "Indice condizione di carico per i carichi trasversali distribuiti"},
      {"ftx fty", "Forza trasversale in dir. X e Y distribuita sulla luce del pilastro", "t/m"}};
  if (SeismicDesign())
    WriteLegendRows(r, "Caratteristiche dei pilastri",
                    {head[0], head[1], head[2], tail[0], tail[1], tail[2], tail[3], tail[4], tail[5], tail[6],
                     tail[7]});
  else
    WriteLegendRows(r, "Caratteristiche dei pilastri",
                    {head[0], head[1], head[2], kDynamicMassesRow, tail[0], tail[1], tail[2], tail[3], tail[4],
                     tail[5], tail[6], tail[7]});
});

}  // namespace input_levels
