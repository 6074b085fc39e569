// The result sections of the text project file.
#include "model/files/text_results.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "model/files/project_file.h"
#include "model/files/text_file.h"
#include "model/layers.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/project.h"
#include "platform/text.h"

void AppendTextLine(std::string& text, const std::string& line) {
  text += line;
  text += "\r\n";
}

namespace {

// The frames whose lists lie inside the pool, as many as the table holds.
int FrameCount() {
  const int n = std::min<int>(Dimensions.nt, std::min(FrameTable.Capacity(), FrameListTable.Capacity()));
  return std::max(n, 0);
}

// The pool entries of one list of a frame, or none when they lie outside it.
bool ListInPool(int first, int count) {
  return first >= 0 && count >= 0 && static_cast<long>(first) + count <= FrameIndexPool.Capacity();
}

// One list section: an empty line, the tag and comment lines, then per frame
// a line with its number and the 1-based entries of its span (or node) list.
void WriteFrameLists(std::string& text, std::initializer_list<const char*> head, int frames, bool nodes) {
  text += "\r\n";
  size_t k = 0;
  for (const char* line : head) {
    text += line;
    if (++k < head.size()) text += "\r\n";
  }
  for (int f = 0; f < frames; ++f) {
    const FrameRecord& r = FrameTable[f];
    const int first = nodes ? FrameListTable[f].nodes : FrameListTable[f].spans;
    const int count = nodes ? r.nNodes : r.nSpans;
    text += "\r\n" + FormatC("%5d ", f + 1);
    if (!ListInPool(first, count)) continue;
    for (int e = 0; e < count; ++e) text += FormatC("%3d ", FrameIndexPool[first + e] + 1);
  }
  text += "\r\n";
}

}  // namespace

void WriteFrameSections(std::string& text) {
  if (!ProjectStateFlags.flag[FlagModel]) return;
  const int frames = FrameCount();

  text += "\r\n";
  AppendTextLine(text, "DATTEL");
  AppendTextLine(text, "//Righe=numero telai, riportanti i dati caratteristici dei telai (NB:tavola non obbligatoria)");
  AppendTextLine(text, "//DATI TELAI");
  AppendTextLine(text, "//tel  nb  nc  nbt  nct        cx        cy        br  ty  nel");
  for (int f = 0; f < frames; ++f) {
    const FrameRecord& r = FrameTable[f];
    AppendTextLine(text,
                   FormatC("%5d %3d %3d %4d %4d %9.6f %9.6f %9.2f   %1c    0", f + 1, r.nSpans, r.nNodes, r.beamMembers,
                           r.columnMembers, r.dirCos[0], r.dirCos[1], r.lineOffset, r.dir ? 'Y' : 'X'));
  }

  WriteFrameLists(text, {"CAMTEL", "//Righe=numero telai, riportanti le campate dei telai (NB:tavola non obbligatoria)",
                          "//CAMPATE NEI TELAI", "//tel. c1  c2  c3  c4  c5  c6  c7  c8  c9  c10  ..."},
                  frames, false);
  WriteFrameLists(text, {"MONTEL", "//MONTANTI NEI TELAI", "//tel  m1  m2  m3  m4  m5  m6  m7  m8  m9  m10  ..."},
                  frames, true);
}

bool WriteTextResultSections(std::string& text) {
  WriteFrameSections(text);
  // The schedules, member forces and quantities belong to the layers that
  // own those results; they write nothing while their data do not exist,
  // and refuse rather than leave out results the building holds.
  if (Analysis().WriteTextResultSections(text)) return true;
  if (ProjectFileFailure().empty()) SetProjectFileFailure(TextResultsNotWritten);
  return false;
}
