// The pushover part of "Risultati globali di analisi" after the runs: the
// limit rotations of the hinges of beams and columns per level, the ten most
// engaged elements of every run at SLO, SLD, SLV and SLC, and the masses
// each pushover direction excites on the fundamental modes.
//
// The rotations come from a pushover context that the report builds for
// itself (the "PushoverContext" entry): its hinge records filled from the
// designed reinforcement, a rotation never computed left at 1e20. The
// context is prepared on the frame as it stands, without running the
// elastic analysis again: a frame read from a project file would otherwise
// replace the results the later tables read and restart the progress run.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/frame/member_fields.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/seismic/modal_analysis.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "nonlinear/pushover/pushover_records.h"
#include "nonlinear/pushover/pushover_run.h"
#include "nonlinear/pushover/riks.h"
#include "platform/text.h"
#include "report/chapters/pushover_elements.h"
#include "report/chapters/report_format.h"
#include "report/chapters/table_kit.h"

// Builds the report's pushover tables and their legends as namespace-scope objects, each made from
// a name and a lambda that writes it. The two limit-rotation tables read hinge records through
// this pointer, which ReportRiks sets in Prepare and clears in Release; while it is null they have
// a heading but no rows. ReportRiks therefore has to run Prepare, then ComputeHingeCapacities,
// then the tables, then Release. The engagement table ranks the check results of beams and columns
// run by run through FindMostEngagedElements, and the modal table reads PushoverModeTable; neither
// needs the context.
cRiks* CurrentPushoverContext = nullptr;

namespace {

// A rotation the hinge computation left as it was.
constexpr double kRotationNotComputed = 1e20;

// The engagement block of limit state s (0 SLO .. 3 SLC) of a check result.
const int16_t* EngagementBlock(const CheckResultRecord& c, int s) {
  // The pointer leads into the record itself and is indexed by run, so the caller must have
  // checked the run. A state outside 0 to 2 falls through to the SLC block.
  switch (s) {
    case 0: return c.pushoverSloPct;
    case 1: return c.pushoverSldPct;
    case 2: return c.pushoverSlvPct;
    default: return c.pushoverSlcPct;
  }
}

// Ranks element `id` of engagement v into the list of state s.
void RankEngagement(int ids[kEngagedListSlots], int values[kEngagedListSlots], int length, int id, int v) {
  // The list stays in descending order. With 80, 50, 0 in it, a value of 60 passes 80, takes the
  // place of 50 and leaves 80, 60, 50. An equal value is passed over as well, so the element
  // ranked first keeps its place. Slots start at 0, so an element with no engagement is never
  // listed.
  for (int j = 0; j < length; ++j) {
    if (values[j] >= v) continue;
    // Shifting from the end copies each entry before it is overwritten; the last one drops out of
    // the list.
    for (int k = length - 1; k > j; --k) {
      ids[k] = ids[k - 1];
      values[k] = values[k - 1];
    }
    ids[j] = id;
    values[j] = v;
    return;
  }
}

}  // namespace

// Beams and columns share one list, told apart by sign: beam k is stored as -(k + 1) and column c
// as c + 1. The offset of one keeps 0 free to mean an empty slot, which AddEngagedCells relies on.
void FindMostEngagedElements(int run, int length, int ids[4][kEngagedListSlots], int values[4][kEngagedListSlots]) {
  // Clearing comes before the early return, so the caller gets defined, empty lists even without a
  // frame or with a run out of range. It covers all the slots, not just the first `length`.
  for (int s = 0; s < 4; ++s)
    for (int j = 0; j < kEngagedListSlots; ++j) ids[s][j] = values[s][j] = 0;
  // RankEngagement trusts its length, so this clamp is what keeps it inside the arrays.
  length = std::clamp(length, 0, static_cast<int>(kEngagedListSlots));
  const cTelaio3d* frame = Telaio3d;
  if (!frame || run < 0 || run >= kPushoverRuns) return;
  // The last slabEdgeBeamCount beams of the frame are left out of the ranking. The size of the
  // results table is a second bound, for when it holds fewer entries than the frame has beams.
  const int beams = std::min<int>(std::max(frame->beamCount - frame->slabEdgeBeamCount, 0),
                                  static_cast<int>(BeamCheckResults.size()));
  for (int k = 0; k < beams; ++k)
    for (int s = 0; s < 4; ++s)
      RankEngagement(ids[s], values[s], length, -(k + 1), EngagementBlock(BeamCheckResults[k], s)[run]);
  const int columns = std::min<int>(std::max(frame->columnCount, 0), static_cast<int>(ColumnCheckResults.size()));
  // Columns start at state 2, so they compete for SLV and SLC only, and the SLO and SLD lists hold
  // beams alone. Beams were ranked first, so on a tie the beam stands above the column.
  for (int c = 0; c < columns; ++c)
    for (int s = 2; s < 4; ++s)
      RankEngagement(ids[s], values[s], length, c + 1, EngagementBlock(ColumnCheckResults[c], s)[run]);
}

namespace pushover_elements {

std::string W(const char* utf8) { return Utf8ToCp1252(utf8); }

// A table that makes `steps` progress steps after it is written.
template <class Body>
class ElementTable : public ReportTable {
 public:
  // Body is deduced from the lambda passed in, so each table below is defined without naming its
  // type.
  ElementTable(const char* name, int steps, Body body) : ReportTable(name), steps_(steps), body_(std::move(body)) {}
  int DriverSteps(const ReportTableArgs&) const override { return steps_; }
  void Write(cRelazione& r, const ReportTableArgs& args) override { body_(r, args); }

 private:
  int steps_;
  Body body_;
};

// A section "BxH" in cm, the mm truncated.
std::string SizeCell(const SectionTypeRecord* section) {
  // Sides of 300 and 505 mm give "30x50". A null section gives an empty cell, which keeps the
  // row's cell count.
  return section ? std::to_string(section->b / 10) + "x" + std::to_string(section->h / 10) : std::string();
}

std::string Rotation(double v) { return ReportFixed(v, 8, 5); }

// ---- limit rotations ------------------------------------------------------------------------

int SpanCount() {
  // The smallest of the three bounds makes any index below the result valid both in
  // SpanDefinitionTable and in the rows of LevelSpanTable. A negative count becomes 0, so the
  // loops simply do not run.
  return std::max(0, std::min({static_cast<int>(Dimensions.nb), SpanDefinitionTable.Capacity(),
                               LevelSpanTable.RowCapacity()}));
}

int ColumnLineCount() {
  return std::max(0, std::min({static_cast<int>(Dimensions.nc), ColumnLineTable.Capacity(),
                               LevelColumnTable.RowCapacity()}));
}

// Returns false when the span has no row at this level, and then leaves r.Cells untouched; the
// caller writes a row only on true.
bool RowBeamLimitRotations(cRelazione& r, int level, int span) {
  const cRiks* riks = CurrentPushoverContext;
  if (!riks || level < 0 || level >= LevelSpanTable.Levels() || span < 0 || span >= SpanCount()) return false;
  const SpanRecord& beam = LevelSpanTable.At(level, span);
  // A zero section means no beam here. The level must also lie above the span's lf: with lf = 1,
  // levels 0 and 1 give no row and 2 is the first that can.
  if (beam.sezione == 0 || level <= SpanDefinitionTable[span].lf) return false;
  const int element = SpanElementIndex(beam);
  // The sign is tested before the cast, since a negative index turned into size_t would become a
  // huge number.
  if (element < 0 || static_cast<size_t>(element) >= riks->beamHinges.size()) return false;
  const BeamHingeRecord& h = riks->beamHinges[static_cast<size_t>(element)];
  // The first yield and the first ultimate value stand for the whole record. The negated
  // comparison also turns away a NaN, which a plain >= test would let through.
  if (!(h.posYield[0] < kRotationNotComputed) || !(h.posUltimate[0] < kRotationNotComputed)) return false;
  r.Cells = {std::to_string(span + 1), SizeCell(BeamSectionType(beam.sezione))};
  // The cells must follow the heading: + and - for left end, middle and right end, first at yield,
  // then at ultimate. With the two cells already there that makes 14, one for each heading column.
  for (int k = 0; k < 3; ++k) {
    r.Cells.push_back(Rotation(h.posYield[k]));
    r.Cells.push_back(Rotation(h.negYield[k]));
  }
  for (int k = 0; k < 3; ++k) {
    r.Cells.push_back(Rotation(h.posUltimate[k]));
    r.Cells.push_back(Rotation(h.negUltimate[k]));
  }
  return true;
}

// The components of a column hinge: bending along side h (the first axis)
// at the foot and the top, then along side b.
constexpr int kAlongH = 0, kAlongB = 2;

// Writes one of the two rows of a column: end 0 is the foot, any other value the top. None of the
// tests that return false depends on `end`, so a column gets both rows or neither.
bool RowColumnLimitRotations(cRelazione& r, int level, int line, int end) {
  const cRiks* riks = CurrentPushoverContext;
  if (!riks || level < 0 || level >= LevelColumnTable.Levels() || line < 0 || line >= ColumnLineCount()) return false;
  const ColumnRecord& column = LevelColumnTable.At(level, line);
  if (ColumnStoreySpan(column) <= 0) return false;
  const int element = ColumnElementIndex(column);
  if (element < 0 || static_cast<size_t>(element) >= riks->columnHinges.size()) return false;
  const ColumnHingeRecord& h = riks->columnHinges[static_cast<size_t>(element)];
  if (!(h.posYield[kAlongH] < kRotationNotComputed) || !(h.posUltimate[kAlongH] < kRotationNotComputed)) return false;
  const bool foot = end == 0;
  // Only the foot row names the column; the top row leaves those cells blank but still present, so
  // the rotations stay under their headings. The angle is held in tenths of a degree: 450 prints
  // as 45.0.
  if (foot)
    r.Cells = {std::to_string(line + 1), SizeCell(ColumnSectionType(column.sezione)),
               ReportFixed(ColumnLineTable[line].alfa * 0.1, 8, 1) + "\xB0", "p."};
  else
    r.Cells = {"", "", "", "t."};
  // Components 0 and 1 are foot and top along h, 2 and 3 foot and top along b. The foot row thus
  // reads 0 and 2, the top row 1 and 3.
  const int kh = kAlongH + (foot ? 0 : 1), kb = kAlongB + (foot ? 0 : 1);
  r.Cells.insert(r.Cells.end(), {Rotation(h.posYield[kh]), Rotation(h.negYield[kh]), Rotation(h.posYield[kb]),
                                 Rotation(h.negYield[kb]), Rotation(h.posUltimate[kh]), Rotation(h.negUltimate[kh]),
                                 Rotation(h.posUltimate[kb]), Rotation(h.negUltimate[kb])});
  return true;
}

// The level in the arguments serves both the title and the lookup, and the table is written once
// for each level asked for. A level without valid beams leaves the heading alone.
ElementTable beamRotations("TableBeamLimitRotations", 1, [](cRelazione& r, const ReportTableArgs& a) {
  BeginReportTable(r, "Rotazioni limite per analisi pushover nelle travi al piano " + std::to_string(a.level),
                   {{"<40|<60|>450                         |>450                         ",
                     "   |   |        Limite di snervamento|           Limite di collasso"},
                    {"<40|<60|>75 |>75 |>75 |>75 |>75 |>75 |>75 |>75 |>75 |>75 |>75 |>75 ",
                     "Trv|BxH|rys+|rys-|ryc+|ryc-|ryd+|ryd-|rus+|rus-|ruc+|ruc-|rud+|rud-"}},
                   9);
  r.Cells.clear();
  for (int span = 0; span < SpanCount(); ++span)
    if (RowBeamLimitRotations(r, a.level, span)) r.WriteTableRow();
});

// The loop over the ends lies inside the loop over the lines, so the foot row is directly followed
// by its top row, whose blank cells refer back to it.
ElementTable columnRotations("TableColumnLimitRotations", 1, [](cRelazione& r, const ReportTableArgs& a) {
  BeginReportTable(r, "Rotazioni limite per analisi pushover nei pilastri al piano " + std::to_string(a.level),
                   {{"<52|^90|>70 |>70 |>330                 |>330                 ",
                     "   |   |    |    |Limite di snervamento|   Limite di collasso"},
                    {"<52|^90|>70 |>70 |>90  |>80  |>80 |>80 |>90  |>80  |>80 |>80 ",
                     "Pil|BxH|alfa|zona| ryh+| ryh-|ryb+|ryb-| ruh+| ruh-|rub+|rub-"}},
                   9);
  r.Cells.clear();
  for (int line = 0; line < ColumnLineCount(); ++line)
    for (int end = 0; end < 2; ++end)
      if (RowColumnLimitRotations(r, a.level, line, end)) r.WriteTableRow();
});

// ---- most engaged elements ------------------------------------------------------------------

// The four cells of slot j of a ranked list: kind, id, level, engagement.
void AddEngagedCells(std::vector<std::string>& cells, int id, int value) {
  const cTelaio3d* frame = Telaio3d;
  // An empty slot still yields four cells; fewer would shift the later limit states of the row
  // under the wrong headings.
  if (id == 0 || !frame) {
    cells.insert(cells.end(), {"--", "--", "--", "--"});
    return;
  }
  std::string kind, name;
  int level = 0;
  // Undoes the coding of FindMostEngagedElements: -5 is beams[4] and 5 is columns[4]. Indices in
  // the frame count from 0, the printed ones from 1.
  if (id < 0) {
    const BeamElement& b = frame->beams[-id - 1];
    kind = "trv";
    name = std::to_string(b.span + 1);
    level = b.level;
  } else {
    const ColumnElement& c = frame->columns[id - 1];
    const int x = c.line;
    const int userLines = Dimensions.nc - Dimensions.dnc;
    kind = "pil";
    name = std::to_string(x + 1);
    level = c.level;
    // A wall's line is named by the two ends of the wall's span; a line
    // whose span is out of range reads as a column line.
    if (x >= userLines && x >= 0 && x < ColumnLineTable.Capacity()) {
      // splitSpan counts from 1, so a value of 0 becomes -1, fails the range test and leaves the
      // element as "pil".
      const int span = ColumnLineTable[x].splitSpan - 1;
      if (span >= 0 && span < std::min<int>(Dimensions.nb, SpanDefinitionTable.Capacity())) {
        const SpanDefinition& d = SpanDefinitionTable[span];
        kind = "par";
        name = std::to_string(d.i) + "-" + std::to_string(d.j);
      }
    }
  }
  // Engagement is stored in hundredths of the limit: 85 prints as 0.85.
  cells.insert(cells.end(), {kind, name, std::to_string(level), ReportFixed(value * 0.01, 8, 2)});
}

ElementTable mostEngaged("TableMostEngagedElements", 0, [](cRelazione& r, const ReportTableArgs&) {
  BeginReportTable(r, "Elementi a maggiore impegno in analisi pushover",
                   {{"<120   |>220            |>220            |>220            |>220            ",
                     "       |Stato limite SLO|Stato limite SLD|Stato limite SLV|Stato limite SLC"},
                    {"<120   |>70 |>50|>40|>60|>70 |>50|>40|>60|>70 |>50|>40|>60|>70 |>50|>40|>60",
                     "Analisi|Tipo| id|liv|imp|Tipo| id|liv|imp|Tipo| id|liv|imp|Tipo| id|liv|imp"}},
                   9);
  // Must not exceed kEngagedListSlots: the ranking clamps its length, but the row loop below
  // indexes the arrays up to this number.
  constexpr int kListed = 10;
  int ids[4][kEngagedListSlots], values[4][kEngagedListSlots];
  const int runs = ReportPushoverEngagedRuns();
  for (int t = 0; t < runs; ++t) {
    // The arrays are reused from run to run without carrying anything over, because the call
    // clears them first.
    FindMostEngagedElements(t, kListed, ids, values);
    const PushoverRecordImage& rec = PushoverResults()[static_cast<size_t>(t)].image;
    for (int j = 0; j < kListed; ++j) {
      r.Cells.clear();
      // The run is named on its first row only, as in "90° L ecc.1"; a distribution other than 0
      // reads as L, linear, and 0 as C, constant.
      r.Cells.push_back(j == 0 ? std::to_string(rec.direction) + (rec.distribution != 0 ? "\xB0 L" : "\xB0 C") +
                                     " ecc." + std::to_string(rec.eccentricity)
                               : std::string());
      // Four cells for each of the four states, after the run's name, fill the 17 columns of the
      // heading.
      for (int s = 0; s < 4; ++s) AddEngagedCells(r.Cells, ids[s][j], values[s][j]);
      r.WriteTableRow();
    }
  }
});

// ---- modal masses ---------------------------------------------------------------------------

ElementTable modalMasses("TablePushoverModalMasses", 0, [](cRelazione& r, const ReportTableArgs&) {
  // The number of selected modes is clamped because it decides which entries of PushoverModeTable
  // are read. Columns from c onwards are kept but left blank.
  const int c = std::clamp(SelectPushoverModes(), 0, static_cast<int>(kPushoverModes));
  std::string labels[kPushoverModes];
  // Modes are held from 0 and printed from 1, so mode 0 is headed "modo 1".
  for (int j = 0; j < kPushoverModes; ++j)
    labels[j] = j < c ? "modo " + std::to_string(PushoverModeTable.modes[j].mode + 1) : " ";
  // A named string, because the heading takes a plain character pointer and the text must live
  // until BeginReportTable returns. It spells out six labels, so kPushoverModes has to be six for
  // rows and heading to agree.
  const std::string second = "Analisi|" + labels[0] + "|" + labels[1] + "|" + labels[2] + "|" + labels[3] + "|" +
                             labels[4] + "|" + labels[5];
  BeginReportTable(r, "Masse eccitate dall'analisi pushover sui modi di vibrazione fondamentali",
                   {{"<120   |>80|>80|>80|>80|>80|>80", "       |  M|  M|  M|  M|  M|  M"},
                    {"<120   |>80|>80|>80|>80|>80|>80", second.c_str()}},
                   9);
  // The table of selected modes holds 16 directions; without a direction
  // there is no row (and no angle to divide 360 by).
  const int n = ProjectParameters.pushoverDirections;
  // The cap limits only the number of rows; the angles below still divide by n, so they stay right
  // when there are more than 16 directions.
  const int directions = std::min(n, 16);
  // Each direction takes two rows, constant then linear. With n = 8, w = 3 gives direction 1,
  // linear, at 1 * 360 / 8 = 45 degrees. The division is whole: with n = 16 direction 1 prints as
  // 22.
  for (int w = 0; w < 2 * std::max(directions, 0); ++w) {
    const int i = w / 2;
    const bool constant = w % 2 == 0;
    r.Cells.clear();
    r.Cells.push_back(std::to_string(i * 360 / n) + (constant ? "\xB0 C " : "\xB0 L "));
    for (int j = 0; j < kPushoverModes; ++j) {
      if (j >= c) {
        r.Cells.push_back(" ");
        continue;
      }
      const PushoverModeRecord& m = PushoverModeTable.modes[j];
      // `first` belongs to the constant distribution and `second` to the linear one, in step with
      // the C and L of the row's name.
      const double q = constant ? m.first[i] : m.second[i];
      // The stored factor is squared to give the share of mass in percent: 0.8 prints as 64.00,
      // and its sign does not matter.
      r.Cells.push_back(ReportFixed(100.0 * q * q, 8, 2));
    }
    r.WriteTableRow();
  }
});

// ---- legends ----------------------------------------------------------------------------------

ReportLegend beamRotationsLegend("LegendBeamLimitRotations", [](cRelazione& r) {
  // The abbreviations repeat the headings of the beam table, so a change to one has to be made in
  // the other.
  WriteLegendRows(r, "Rotazioni limite per analisi pushover nelle travi",
                  {{"Trv", "Indice della trave"},
                   {"BxH", "Dimensioni BxH della sezione", "cm"},
                   {"rys+ rys-", "Rotazioni di snervamento +/- all'estremo di sinistra", "rad"},
                   {"ryc+ ryc-", "Rotazioni di snervamento +/- nella sezione centrale", "rad"},
                   {"ryd+ ryd-", "Rotazioni di snervamento +/- all'estremo di destra", "rad"},
                   {"rus+ rus-", "Rotazioni di collasso +/- all'estremo di sinistra", "rad"},
                   {"ruc+ ruc-", "Rotazioni di collasso +/- nella sezione centrale", "rad"},
                   {"rud+ rud-", "Rotazioni di collasso +/- all'estremo di destra", "rad"},
                   {"Convenzione", "Rotazioni r+ tendono le fibre superiori"},
                   {"Convenzione", "Rotazioni r- tendono le fibre inferiori"}});
});

// The h and b entries match the component order that RowColumnLimitRotations writes, and "zona"
// explains its "p." and "t." cells.
ReportLegend columnRotationsLegend("LegendColumnLimitRotations", [](cRelazione& r) {
  WriteLegendRows(r, "Rotazioni limite per analisi pushover nei pilastri",
                  {{"Pil", "Indice del pilastro"},
                   {"BxH", "Dimensioni BxH della sezione", "cm"},
                   {"alfa", "Angolo di orientamento del lato H rispetto all'asse X", "gradi"},
                   {"zona", "Zona di riferimento per i valori limite (piede/testa)"},
                   {"ryh+ ryh-", "Rotazioni di snervamento +/- per inflessione lungo lato h", "rad"},
                   {"ryb+ ryb-", "Rotazioni di snervamento +/- per inflessione lungo lato b", "rad"},
                   {"ruh+ ruh-", "Rotazioni di collasso +/- per inflessione lungo lato h", "rad"},
                   {"rub+ rub-", "Rotazioni di collasso +/- per inflessione lungo lato b", "rad"},
                   {"Convenzione", "Rotazioni rh+ producono compressione in direzione alfa"},
                   {"Convenzione", "Rotazioni rh- producono trazione in direzione alfa"},
                   {"Convenzione", "Rotazione rb+ producono compressione in direzione alfa+90"},
                   {"Convenzione", "Rotazione rb- producono trazione in direzione alfa+90"}});
});

// A row with a blank first cell continues the entry above it. The engagement is a ratio to the
// limit, so 1.00 means the limit is just reached.
ReportLegend mostEngagedLegend("LegendMostEngagedElements", [](cRelazione& r) {
  WriteLegendRows(r, "Elementi a maggiore impegno in analisi pushover",
                  {{"Analisi", "Direzione sismica e distribuzione accelerazioni sull'altezza"},
                   {"  ", "Direzione sismica: antioraria rispetto all'asse X"},
                   {"  ", "Distribuzione accelerazioni sull'altezza: C=Costante, L=Lineare"},
                   {"Tipo", "Tipo di elemento (trave/pilastro)"},
                   {"id", "Indice dell'elemento"},
                   {"liv", "Livello dell'elemento"},
                   {"imp", "Impegno dell'elemento al raggiungimento dello stato limite indicato:"},
                   {"  ", "Impegno SLO: scorrimento relativo/scorrimento relativo limite"},
                   {"  ", "Impegno SLD: scorrimento relativo/scorrimento relativo limite"},
                   {"  ", "Impegno SLV: rotazione palstica/rotazione plastica limite"},
                   {"  ", "Impegno SLC: rotazione palstica/rotazione plastica limite"}});
});

// The percentage under M is the squared factor worked out in the modal table, one column for each
// mode named in its heading.
ReportLegend modalMassesLegend("LegendPushoverModalMasses", [](cRelazione& r) {
  WriteLegendRows(r, "Masse eccitate dall'analisi pushover sui modi di vibrazione fondamentali",
                  {{"Analisi", "Direzione sismica e distribuzione accelerazioni sull'altezza"},
                   {"  ", "Direzione sismica: antioraria rispetto all'asse X"},
                   {"  ", "Distribuzione accelerazioni sull'altezza: C=Costante, L=Lineare"},
                   {"M", "Masse eccitate sui modi di vibrare indicati", "%"}});
});

// ---- the pushover context -------------------------------------------------------------------

// The report's own context: made current while the limit-rotation tables
// are written, its hinge capacities from the designed reinforcement.
class ReportRiks : public ReportPushoverContext {
 public:
  bool CanPrepare() const override { return Telaio3d != nullptr; }
  // Releasing first lets Prepare be called again without leaving the shared pointer on a destroyed
  // context. The pointer is set only once PrepareRecords has succeeded, so the tables never see a
  // half-prepared one.
  bool Prepare() override {
    Release();
    riks_ = std::make_unique<cRiks>(Telaio3d);
    if (!riks_->PrepareRecords()) {
      riks_.reset();
      return false;
    }
    CurrentPushoverContext = riks_.get();
    return true;
  }
  void ComputeHingeCapacities() override {
    // An element whose capacities cannot be had (an under-sized zone, a
    // kind not designed) keeps its rotations at 1e20 and gets no row.
    if (riks_) {
      std::string error;
      DesignedHingeCapacities designed;
      designed.ComputeHingeCapacities(*riks_, error);
    }
    // Made even without a context, so the progress count does not depend on whether Prepare
    // succeeded.
    ProgressStep(1);
  }
  void Release() override {
    // The pointer is cleared only if it is this object's own, so a context made current elsewhere
    // stays. The test has to come before the reset: afterwards riks_ is null, the comparison would
    // fail and the pointer would be left dangling.
    if (CurrentPushoverContext == riks_.get()) CurrentPushoverContext = nullptr;
    riks_.reset();
  }

 private:
  // Sole owner of the context; CurrentPushoverContext only borrows it and must not outlive it.
  std::unique_ptr<cRiks> riks_;
};

ReportRiks reportRiks;

}  // namespace pushover_elements
