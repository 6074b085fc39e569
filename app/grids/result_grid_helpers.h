// Reading the result tables for the result grids: every accessor checks the
// index against the table it reads and answers null (or false) outside it, so
// that a grid shows empty cells where no result exists.
#pragma once

#include <cstdint>
#include <string>

#include "app/grids/grid_logic.h"
#include "model/hub/flux.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/limit_state.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"

namespace results {

// The elastic analysis has results.
inline bool Analysed() { return ProjectStateFlags.flag[FlagElastic] != 0; }

// Building records, null outside the tables (indices 0-based).
const LevelRecord* Level(int level);
const SpanDefinition* SpanDef(int span);
const SpanRecord* Beam(int level, int span);
const ColumnLineRecord* Line(int line);
const ColumnRecord* Column(int level, int line);
const SlabZoneRecord* Zone(int zone);
const SlabFieldRecord* Field(int level, int zone);
const LimitStateRecord* LimitState(int state);

// Results of a member in a load slot, null when the slot or the member lies
// outside the tables or the analysis has no results.
const BeamResultRecord* BeamResult(int slot, int member);
const ColumnResultRecord* ColumnResult(int slot, int member);
const FoundationBeamResult* FoundationResult(int slot, int member);
const RaftSettlementResult* SlabResult(int slot, int member);
const RigidEndRecord* BeamEnds(int member);
// The three base forces of a column line in a slot (axial, two moments).
const double* BaseForces(int slot, int line);
const SeismicCaseRecord* SeismicCase(int record);
const SpanSoilPressureRecord* SoilPressure(int span);

// Name of load condition c (1-based), Windows-1252.
std::string LoadCaseName(int c);
// Short name of a limit state ("QP" ... "TA").
std::string LimitStateShortName(int state);

// The 0-based span whose beam at `level` a span's row shows: its own, or for
// a span split in two by the data check its first half when that half's beam
// has members there, else its second half.
int ShownSpan(const SpanDefinition& def, int span, int level);

// "a-b" of two numbers.
std::string Pair(int a, int b);

}  // namespace results
