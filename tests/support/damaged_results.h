// Analysed and designed projects of the corpus damaged as a file may come to
// the program, their stored results those of other data than those the
// project opens with: a value the reader holds on opening (the vertical
// offsets of a beam beyond their grid's range, 1475.2 and 1596.1 cm, kept at
// 320 cm; a beam's load beyond its grid's), or a beam whose stored rigid ends give it another length than its
// model (a rigid part of 2,359 m at its first end, the beam 2,354 m long
// where the model makes it some metres). The tests of the opening through
// the batch and through the windows make them here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "model/building.h"
#include "model/files/project_file.h"
#include "model/records/dimensions.h"
#include "model/records/results.h"
#include "model/records/span.h"
#include "platform/strings.h"
#include "model/messages.h"
#include "tests/support/build_paths.h"

struct DamagedResultsCase {
  const char* name;
  const char* source;  // an analysed and designed project under tests/fuzz
  int message;         // the opening's message on the results passed over
  int count;           // the values held, or the members of another length
  bool (*damage)();    // on the project open in memory; false when it cannot
};

// The first beam of level 1 that is a member of the model: its vertical
// offsets at both ends far beyond the grid's 320 cm.
inline bool HoldableBeamOffsets() {
  if (LevelSpanTable.Levels() < 2) return false;
  for (int s = 0; s < Dimensions.nb && s < LevelSpanTable.RowCapacity(); ++s) {
    SpanRecord& beam = LevelSpanTable.At(1, s);
    if (beam.sezione == 0 || beam.memberCount <= 0) continue;
    beam.dvi = 14752;
    beam.dvj = 15961;
    return true;
  }
  return false;
}

// The same beam's permanent load at 32,767 kg/m, beyond the grid's 32,000.
inline bool HoldableBeamLoad() {
  if (LevelSpanTable.Levels() < 2) return false;
  for (int s = 0; s < Dimensions.nb && s < LevelSpanTable.RowCapacity(); ++s) {
    SpanRecord& beam = LevelSpanTable.At(1, s);
    if (beam.sezione == 0 || beam.memberCount <= 0) continue;
    beam.fp = 32767;
    return true;
  }
  return false;
}

// The first deformable beam element: a rigid part of 2,359,296 mm added at
// its first end.
inline bool BeamRigidPartOfKilometres() {
  for (RigidEndRecord& ends : BeamRigidEnds) {
    if (ends.clear <= 0) continue;
    ends.first += 2359296;
    return true;
  }
  return false;
}

inline const DamagedResultsCase kDamagedResultsCases[] = {
    {"held beam offsets", "pushover_corpus/pushed-and-shaken.pel", 29806, 2, HoldableBeamOffsets},
    {"held beam load", "design_corpus/seismic-designed.pel", 29806, 1, HoldableBeamLoad},
    {"beam of another length", "design_corpus/seismic-designed.pel", 29807, 1, BeamRigidPartOfKilometres},
};

// The case's project opened, damaged and saved as it stands (its flags and
// results kept) to `path`; false when any step fails.
inline bool SaveDamagedProject(const DamagedResultsCase& c, const std::filesystem::path& path) {
  CreateBuilding();
  const std::string source = (std::filesystem::path(TestSourceDir()) / "tests" / "fuzz" / c.source).string();
  if (!Building->Open(ProjectFileBinary, source) || !c.damage()) return false;
  return Building->Save(ProjectFileBinary, path.string());
}

// What the opening of the case's project says of its results (Windows-1252).
// A count of 1 has its text in the singular: 29508 for 29806, 29509 for 29807.
inline std::string PassedOverText(const DamagedResultsCase& c) {
  const int id = c.count != 1 ? c.message : c.message == 29806 ? 29508 : 29509;
  return FormatResStringI(id, c.count);
}
