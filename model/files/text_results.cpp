// The result sections of the text project file.
#include "model/files/text_results.h"

#include <algorithm>
#include <cstring>

#include "model/files/text_file.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/project.h"
#include "platform/text.h"

namespace {

void Line(std::string& text, const std::string& line) {
  text += line;
  text += "\r\n";
}

// The frames whose lists lie inside the pool, as many as the table holds.
int FrameCount() {
  const int n = std::min<int>(Dimensions.nt, std::min(FrameTable.Capacity(), FrameListTable.Capacity()));
  return std::max(n, 0);
}

// The pool entries of one list of a frame, or none when they lie outside it.
bool ListInPool(int first, int count) {
  return first >= 0 && count >= 0 && static_cast<long>(first) + count <= FrameIndexPool.Capacity();
}

}  // namespace

void WriteFrameSections(std::string& text) {
  if (!ProjectStateFlags.flag[FlagModel]) return;
  const int frames = FrameCount();

  text += "\r\n";
  Line(text, "DATTEL");
  Line(text, "//Righe=numero telai, riportanti i dati caratteristici dei telai (NB:tavola non obbligatoria)");
  Line(text, "//DATI TELAI");
  Line(text, "//tel  nb  nc  nbt  nct        cx        cy        br  ty  nel");
  for (int f = 0; f < frames; ++f) {
    const FrameRecord& r = FrameTable[f];
    // The beam and column element counts the data check keeps at 16 and 20.
    int32_t beams, columns;
    std::memcpy(&beams, r.reserved16, 4);
    std::memcpy(&columns, r.reserved16 + 4, 4);
    Line(text, FormatC("%5d %3d %3d %4d %4d %9.6f %9.6f %9.2f   %1c    0", f + 1, r.nSpans, r.nNodes, beams, columns,
                       r.dirCos[0], r.dirCos[1], r.lineOffset, r.dir ? 'Y' : 'X'));
  }

  text += "\r\n";
  Line(text, "CAMTEL");
  Line(text, "//Righe=numero telai, riportanti le campate dei telai (NB:tavola non obbligatoria)");
  Line(text, "//CAMPATE NEI TELAI");
  text += "//tel. c1  c2  c3  c4  c5  c6  c7  c8  c9  c10  ...";
  for (int f = 0; f < frames; ++f) {
    const FrameRecord& r = FrameTable[f];
    text += "\r\n" + FormatC("%5d ", f + 1);
    if (!ListInPool(FrameListTable[f].spans, r.nSpans)) continue;
    for (int k = 0; k < r.nSpans; ++k) text += FormatC("%3d ", FrameIndexPool[FrameListTable[f].spans + k] + 1);
  }
  text += "\r\n";

  text += "\r\n";
  Line(text, "MONTEL");
  Line(text, "//MONTANTI NEI TELAI");
  text += "//tel  m1  m2  m3  m4  m5  m6  m7  m8  m9  m10  ...";
  for (int f = 0; f < frames; ++f) {
    const FrameRecord& r = FrameTable[f];
    text += "\r\n" + FormatC("%5d ", f + 1);
    if (!ListInPool(FrameListTable[f].nodes, r.nNodes)) continue;
    for (int k = 0; k < r.nNodes; ++k) text += FormatC("%3d ", FrameIndexPool[FrameListTable[f].nodes + k] + 1);
  }
  text += "\r\n";
}

bool WriteTextResultSections(std::string& text) {
  WriteFrameSections(text);
  // The schedules, member forces and quantities belong to the layers that
  // own those results; they write nothing while their data do not exist.
  return !TextProjectResultWriter || TextProjectResultWriter(text);
}
