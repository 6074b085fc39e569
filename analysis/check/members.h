// Beam and column members of the generated model.
//
// Consecutive beams of a frame meeting at a node that carries nothing form
// one beam member; a column continues over a level where nothing frames into
// it. The member marks live in the records:
//   SpanRecord::memberCount   n >= 1 on the first span of a member of n
//                             consecutive spans of its frame, 0 on the others;
//   SpanRecord::beamNumber    0-based number of the member, on every span of it;
//   ColumnRecord::memberStoreys  s >= 1 on the bottom column of a member of s
//                             storeys, 0 on the others;
//   ColumnRecord::columnNumber   0-based number of the member (on its bottom);
//   ColumnRecord::connections    after the check: s on the top column of each
//                             member, 0 elsewhere;
//   SlabFieldRecord::fieldNumber 0-based number of each slab field;
//   FrameRecord::beamMembers / columnMembers, and in the DimensionsRecord
//   nbt, nct, npt (wall panels), nst (slab fields) and nplt (rafts).
#pragma once

// Connection counts, break marks, the merging of beams and of columns, the
// supports of the beams (10125, 10122, 10130), the numbering and the
// per-frame counts. Fails only when no column member exists (10129).
bool BuildMembers();
// Foundation beams above the reach of the first column of an end line
// (10127); every column at or below its line's foundation level removed.
bool CheckFoundationJumps();
// Beam end and slab vertex offsets against the storeys (10108, 10118) and
// beams on opposite faces of a column line too far apart vertically
// (10107); the offsets of merged generated halves.
bool CheckVerticalOffsets();
// The connection count of the top column of every member := its storeys.
void MarkColumnMemberTops();

// Queries on the members, for the model built from them.

// The number of spans (>= 1) of the beam member starting at span `span`
// (0-based) on `level`; 0 when no member starts there.
int BeamMemberSpans(int level, int span);
// The storeys (>= 1) of the column member starting at line `line` (0-based)
// on `level`; 0 when no member starts there.
int ColumnMemberStoreys(int level, int line);
