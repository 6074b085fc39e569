// DIARTR and DIFETR: the zones and the bars of every designed beam line.
#include <string>

#include "design/beams/beam_line.h"
#include "design/schedules/text_schedules.h"
#include "model/files/text_results.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/text.h"

namespace {

// Indexed by zone number modulo 3, so it relies on the line storing three zones per span, left to
// right: z = 4 gives "mez" of the second span.
const char* const kZoneNames[3] = {"sin", "mez", "des"};
// Index 0 is the top here, as in the zone's faces[]; the section arrays of BeamZoneRecord count
// the other way, with face 0 at the bottom.
const char* const kFaceNames[3] = {"sup", "par", "inf"};

// First and last column line (1-based) of frame f.
void FrameEnds(int f, int& first, int& last) {
  // Node numbers are 0-based in the table and printed 1-based; a frame without nodes prints as
  // 0-0.
  const int16_t* nodes = FrameNodes(f);
  const int n = FrameTable[f].nNodes;
  first = nodes && n > 0 ? nodes[0] + 1 : 0;
  last = nodes && n > 0 ? nodes[n - 1] + 1 : 0;
}

bool WriteZones(std::string& text, const cGeoTrv& g, const BeamReinfRecord& record, int f, int l) {
  int first = 0, last = 0;
  FrameEnds(f, first, last);
  AppendTextLine(text, "DIARTR");
  AppendTextLine(
      text,
      "//Righe=numero zone estremo-mezzeria-estremo della travata, riportanti le aree ferro e le staffe presenti "
      "(NB:tavola non obbligatoria)");
  AppendTextLine(text, FormatC("//DISTINTA AREE DI FERRO E STAFFE NELLE TRAVI DEL TELAIO %d (%d-%d) AL LIVELLO %d",
                               f + 1, first, last, l));
  AppendTextLine(text, "//                                      Staffatura nella zona       Area ferro nella zona ");
  AppendTextLine(text, "//iz pos trv     prg  sez     L    R    nb #ds/ps  ntot/luce      Afsup     Afpar     Afinf");
  const BeamStirrupZone* stirrups = BeamStirrups(record);
  for (int z = 0; z < g.zoneCount; ++z) {
    const BeamZoneRecord& zone = g.zones[static_cast<size_t>(z)];
    const BeamSpanRecord& span = g.spans[static_cast<size_t>(zone.span)];
    // Mask 0x06 joins the bending bit (2) and the shear bit (4) of the design's own sizing;
    // checkFlags, the result of the last bar check, does not show up in this column.
    const bool undersized = (zone.flags & 0x06) != 0;
    std::string row = FormatC("%4d %3s %3d %7s ", z + 1, kZoneNames[z % 3], zone.spanNumber + 1,
                              undersized ? "sottod." : "normale");
    // A span that is not designed keeps only its zone's first four fields.
    if (!span.excluded && !span.sectionTooSmall) {
      // Zeroed first, so a zone without a stored stirrup record prints zeros, and its spacing of 0
      // skips the division below.
      BeamStirrupZone st{};
      if (stirrups && z < record.zoneCount) st = stirrups[z];
      // Integer division drops the part spacing: a length of 1000 at 150 counts 6.
      const int count = st.spacing > 0 ? st.length / st.spacing : 0;
      // Lengths are divided by ten for printing, so a 2250 mm zone shows 225. The casts to long
      // match %9ld, since variadic arguments are not converted to the format's type.
      row += FormatC("%4d %5d %4d   %3d #%-2d/%-3d %4d/%-4d  %9ld %9ld %9ld", zone.sectionType + 1, zone.length / 10,
                     zone.supportPart / 10, st.legs, st.diameter, st.spacing / 10, count, st.length / 10,
                     static_cast<long>(zone.faces[0].barArea), static_cast<long>(zone.faces[1].barArea),
                     static_cast<long>(zone.faces[2].barArea));
    }
    AppendTextLine(text, row);
  }
  return true;
}

bool WriteBars(std::string& text, const cGeoTrv& g, int f, int l) {
  int first = 0, last = 0;
  FrameEnds(f, first, last);
  AppendTextLine(text, "DIFETR");
  AppendTextLine(text, FormatC("//DISTINTA FERRI TRAVI TELAIO %d (%d-%d) AL LIVELLO %d", f + 1, first, last, l));
  AppendTextLine(text,
                 "//Righe=numero ferri long. della travata, riportanti le caratteristiche dei gruppi di ferri presenti "
                 "(NB:tavola non obbligatoria)");
  AppendTextLine(text, "//n#df pos  zi  zf   lung   zsi zsf");
  for (int i = 0; i < g.barGroupCount; ++i) {
    const BeamBarGroup& group = g.barGroups[static_cast<size_t>(i)];
    if (!group.run || group.multiplicity <= 0) continue;  // merged into an earlier group
    const BeamBarRun& run = *group.run;
    // A face outside 0 to 2 falls back to "sup", which keeps the name lookup inside its table.
    const int face = run.face >= 0 && run.face <= 2 ? run.face : 0;
    AppendTextLine(
        text, FormatC("%3d#%2d %3s %3d %3d %6d   %3d %3d", group.barCount * group.multiplicity, run.diameter,
                      kFaceNames[face], run.firstZone, run.lastZone, group.length / 10, run.firstBend, run.secondBend));
  }
  return true;
}

}  // namespace

bool WriteBeamSchedules(std::string& text) {
  // Having nothing to write counts as success, because false would end the whole export.
  if (!ProjectStateFlags.flag[FlagElastic] || !ProjectStateFlags.flag[FlagBeamsDesigned]) return true;
  cGeoTrv* g = BeamLineGeometry;
  if (!g) return true;
  for (int l = 0; l < Dimensions.nl && l < BeamReinfTable.Levels(); ++l)
    for (int f = 0; f < Dimensions.nt && f < BeamReinfTable.Frames(); ++f) {
      // One geometry object serves all the lines, so a line's text must be written before the next
      // is built. A line that fails to build or lay out is skipped before anything of it is
      // appended.
      if (!g->BuildBeamLine(f, l) || !g->LayoutBars()) continue;
      const BeamReinfRecord& record = BeamReinfTable.At(l, f);
      g->LoadZoneReinforcement();
      if (!WriteZones(text, *g, record, f, l) || !WriteBars(text, *g, f, l)) return false;
    }
  return true;
}
