// DIARPI, DISTPI, DIFEPI (columns) and DIZOPL, DIFEPL (footings): the
// reinforcement of the designed column stacks and footings in the text
// project file.
#include <algorithm>
#include <vector>

#include "design/base/bar_functions.h"
#include "design/columns/column_stack.h"
#include "design/footings/footing.h"
#include "design/schedules/text_schedules.h"
#include "model/files/text_results.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/text.h"

namespace {

// The first four names follow the order of the zone's faces[] and of the area columns; index 4,
// "dif", takes any bar side above 3.
const char* const kColumnFaceNames[5] = {"des", "sin", "sup", "inf", "dif"};
// Indexed by the low two bits of barKind: bit 0 picks "aperto" or "chiuso", bit 1 the suffix, the
// same bit DirectionSpacing reads as the direction.
const char* const kFootingKindNames[4] = {"aperto_p", "chiuso_p", "aperto_s", "chiuso_s"};

// Lines that count as the user's are nc less dnc, kept between 0 and the table's capacity: 20
// lines with 4 to subtract give 16.
int UserColumnLines() {
  return std::max(0, std::min<int>(Dimensions.nc - Dimensions.dnc, ColumnLineTable.Capacity()));
}

// Whether the first column above the line's foundation is a column member.
bool StartsWithColumn(int line) {
  const ColumnLineRecord& cl = ColumnLineTable[line];
  // Starts one level above the foundation level, never below level 0. The row test sits in the
  // loop condition so that At is not called with a line beyond the table.
  for (int l = std::max(0, cl.lf + 1); l < LevelColumnTable.Levels() && line < LevelColumnTable.RowCapacity(); ++l) {
    const ColumnRecord& c = LevelColumnTable.At(l, line);
    // The first record with a positive memberStoreys settles the answer and higher levels are not
    // looked at; records without one are passed over.
    if (c.memberStoreys > 0) return c.sezione > 0;
  }
  return false;
}

void WriteZoneAreas(std::string& text, const cGeoPil& g) {
  AppendTextLine(text, "DIARPI");
  AppendTextLine(
      text,
      "//Righe=numero zone piede-testa del pilastro, riportanti le aree ferro presenti (NB:tavola non obbligatoria)");
  AppendTextLine(text, FormatC("//DISTINTA AREE DI FERRO NEL PILASTRO %d", g.columnLine + 1));
  AppendTextLine(text, "//iz   p/t liv      prg sez  luce     Afdes     Afsin     Afsup     Afinf");
  for (int z = 0; z < g.zoneCount; ++z) {
    const ColumnStackZone& zone = g.zones[static_cast<size_t>(z)];
    // Zones come in pairs per storey, foot then head: z = 5 is the head of storey 2.
    const ColumnStoreyRecord& s = g.storeys[static_cast<size_t>(z / 2)];
    std::string row = FormatC("%4d %5s %3d  %7s %3d ", z + 1, (z & 1) ? "testa" : "piede", s.level,
                              (zone.flags & ZoneUndersized) ? "sottod." : "normale", s.column ? s.column->sezione : 0);
    // A zone without bars keeps just its first fields, so the bars of all its faces are counted
    // before the areas are added to the row.
    int bars = 0;
    for (const ColumnFaceBlock& f : zone.faces) bars += f.barCount;
    // The clear height is shared between the two zones of the storey and also divided by ten,
    // hence the 20: a height of 3000 prints 150.
    if (bars > 0)
      row += FormatC("%5d %9ld %9ld %9ld %9ld", s.commonClearHeight / 20, static_cast<long>(zone.faces[0].steelArea),
                     static_cast<long>(zone.faces[1].steelArea), static_cast<long>(zone.faces[2].steelArea),
                     static_cast<long>(zone.faces[3].steelArea));
    AppendTextLine(text, row);
  }
}

void WriteStirrups(std::string& text, const cGeoPil& g) {
  AppendTextLine(text, "DISTPI");
  AppendTextLine(text,
                 "//Righe=numero di tese del pilastro, riportanti le staffe presenti (NB:tavola non obbligatoria)");
  AppendTextLine(text, FormatC("//DISTINTA STAFFE NEL PILASTRO %d", g.columnLine + 1));
  AppendTextLine(text, "//liv   nbpe nbse dste pste ltre   nbpc nbsc dstc pstc ltrc");
  const ColumnReinfRecord& r = ColumnReinfTable[g.columnLine];
  const ColumnStirrupRecord* st = ColumnStirrups(r);
  for (int s = 0; s < g.storeyCount; ++s) {
    // Stirrup records are stored two per storey, at 2s and 2s + 1. Both start zeroed, so a storey
    // beyond the stored records still gets its row, filled with zeros.
    ColumnStirrupRecord end{}, mid{};
    if (st && 2 * s < r.zoneCount) end = st[2 * s];
    if (st && 2 * s + 1 < r.zoneCount) mid = st[2 * s + 1];
    AppendTextLine(
        text, FormatC("%5d    %3d  %3d  %3d  %3d  %3d    %3d  %3d  %3d  %3d  %3d",
                      g.storeys[static_cast<size_t>(s)].level, end.legsMain, end.legsSecondary, end.diameter,
                      end.spacing, end.length, mid.legsMain, mid.legsSecondary, mid.diameter, mid.spacing, mid.length));
  }
}

void WriteBars(std::string& text, cGeoPil& g) {
  // Must come before barGroups is read below; it is also why the geometry is taken by non-const
  // reference here.
  g.UpdateBarGroups();
  AppendTextLine(text, "DIFEPI");
  AppendTextLine(text,
                 "//Righe=numero ferri long. del pilastro, riportanti le caratteristiche dei gruppi di ferri presenti "
                 "(NB:tavola non obbligatoria)");
  AppendTextLine(text, FormatC("//DISTINTA FERRI LONGITUDINALI NEL PILASTRO %d", g.columnLine + 1));
  AppendTextLine(text, "//n#df lembo  zi  zf   lung    quota");
  const ColumnReinfRecord& r = ColumnReinfTable[g.columnLine];
  const ColumnBarRun* runs = ColumnRuns(r);
  // By now the headings are written, so a column without stored runs leaves a section with no
  // rows.
  if (!runs) return;
  // The step is at the foot of the loop: i moves on by the number of groups merged into the row,
  // which is at least 1.
  for (int i = 0; i < g.barGroupCount;) {
    const ColumnBarGroup& b = g.barGroups[static_cast<size_t>(i)];
    int n = 1;
    // Merges neighbours that share run, length, start and starter mark. Equal groups that are not
    // adjacent stay apart: lengths 3200, 3200, 2800, 3200 of one run and start give three rows, of
    // 2, 1 and 1 bars.
    while (i + n < g.barGroupCount) {
      const ColumnBarGroup& o = g.barGroups[static_cast<size_t>(i + n)];
      if (o.run != b.run || o.length != b.length || o.start != b.start || o.isStarter != b.isStarter) break;
      ++n;
    }
    // A group whose run index is out of range gets no row, but the loop still steps past it.
    if (b.run >= 0 && b.run < r.runCount) {
      const ColumnBarRun& run = runs[b.run];
      AppendTextLine(text, FormatC("%3d#%2d   %3s %3d %3d %6d %8d ", n, run.diameter,
                                   kColumnFaceNames[std::min(4, std::max(0, int{run.side}))], run.firstZone, run.lastZone,
                                   b.length / 10, b.start));
    }
    i += n;
  }
}

// Bar spacing across a direction, mm: its width less the covers over the
// gaps between its bars; 0 with fewer than two bars.
int DirectionSpacing(const cGeoPln& f, int direction) {
  const FootingReinfRecord& r = FootingReinfTable[f.columnLine];
  const FootingBarRecord* bars = FootingBars(r);
  int n = 0;
  // Bit 1 of barKind is the direction: kinds 0 and 1 count for direction 0, kinds 2 and 3 for
  // direction 1. Without stored bars the count stays 0.
  for (int i = 0; bars && i < r.barCount; ++i)
    if (((bars[i].barKind >> 1) & 1) == direction) n += bars[i].count;
  if (n < 2) return 0;
  // Sides 0 and 2 stand for the two directions. Width 1200, cover 50 and 6 bars give 1100 / 5 =
  // 220; the test above keeps the divisor at 1 or more.
  return (f.sides[2 * direction].width - 2 * f.cover) / (n - 1);
}

}  // namespace

bool WriteColumnSchedules(std::string& text) {
  if (!ProjectStateFlags.flag[FlagElastic] || !ProjectStateFlags.flag[FlagColumnsDesigned] || !GeoPil) return true;
  for (int line = 0; line < UserColumnLines() && line < ColumnReinfTable.Count(); ++line) {
    if (!StartsWithColumn(line)) continue;
    // Nothing is appended until the stack is built, loaded and laid out, so a line that fails on
    // the way leaves no partial section behind.
    if (!GeoPil->BuildColumnStack(line)) continue;
    GeoPil->LoadZoneReinforcement();
    if (!GeoPil->LayoutBars()) continue;
    WriteZoneAreas(text, *GeoPil);
    WriteStirrups(text, *GeoPil);
    WriteBars(text, *GeoPil);
  }
  return true;
}

bool WriteFootingSchedules(std::string& text) {
  if (!ProjectStateFlags.flag[FlagElastic] || !ProjectStateFlags.flag[FlagFootingsDesigned] || !GeoPln) return true;
  // The headings go out once the flags allow it, even when no footing follows.
  AppendTextLine(text, "DIZOPL");
  AppendTextLine(text, "//Righe=numero plinti, riportanti le aree di ferro presenti (NB:tavola non obbligatoria)");
  AppendTextLine(text, "//DISTINTA GLOBALE PLINTI");
  AppendTextLine(text, "//n. sepl sepi dir  lf   hp       prg    Afs1    Afi1    Afs2    Afi2");
  // Lines that got a row in the global table. The bar lists come after that table is complete, in
  // a second pass over these lines.
  std::vector<int> footings;
  for (int line = 0; line < UserColumnLines() && line < FootingReinfTable.Count(); ++line) {
    if (ColumnLineTable[line].plinto == 0) continue;
    if (!GeoPln->BuildFooting(line) || !GeoPln->LayoutBars()) continue;
    // Has to run after the layout and before the row below, which prints the summed areas of sides
    // 0 and 2.
    GeoPln->SumBarAreas();
    const cGeoPln& f = *GeoPln;
    const ColumnLineRecord& cl = ColumnLineTable[line];
    // Areas are scaled by 0.01 and the height by 0.1: an area of 1608 prints 16.08. Either of the
    // two low flag bits marks the footing as under-sized.
    AppendTextLine(
        text, FormatC("%3d  %4d %4d   %c %3d %4.0f   %7s ", line + 1, DirectionSpacing(f, 0), DirectionSpacing(f, 1),
                      (cl.ot & 1) ? 'Y' : 'X', cl.lf, f.height * 0.1, (f.flags & 3) ? " sottod." : "normale") +
                  FormatC("%7.2f %7.2f %7.2f %7.2f", f.sides[0].topSteelArea * 0.01, f.sides[0].bottomSteelArea * 0.01,
                          f.sides[2].topSteelArea * 0.01, f.sides[2].bottomSteelArea * 0.01));
    footings.push_back(line);
  }
  for (int line : footings) {
    // GeoPln holds one footing at a time and was left on the last one of the first pass, so each
    // is built and laid out again.
    if (!GeoPln->BuildFooting(line) || !GeoPln->LayoutBars()) continue;
    const FootingReinfRecord& r = FootingReinfTable[line];
    const FootingBarRecord* bars = FootingBars(r);
    AppendTextLine(text, "DIFEPL");
    AppendTextLine(
        text,
        "//Righe=numero ferri nel plinto, riportanti le caratteristiche dei gruppi di ferri presenti (NB:tavola "
        "non obbligatoria)");
    AppendTextLine(text, FormatC("//DISTINTA FERRI PLINTO %d", line + 1));
    AppendTextLine(text, "//n#df      tipo  lung");
    // Stored bars and laid-out shapes are paired by index, so the loop ends with the shorter list;
    // count and diameter come from the record, the length from the shape.
    for (int i = 0; bars && i < GeoPln->barShapeCount && i < r.barCount; ++i) {
      const FootingBarRecord& b = bars[i];
      AppendTextLine(text, FormatC("%3d#%2d %9s %5d", b.count, b.diameter, kFootingKindNames[b.barKind & 3],
                                   GeoPln->barShapes[static_cast<size_t>(i)].length / 10));
    }
  }
  return true;
}
