// The force envelopes of the current column stack (GeoPil): per element and
// limit state the extremes at the head and the foot of each frame, and the
// biaxial design moments of every zone.
#pragma once

#include <cstdint>

struct ColumnRecord;

// One element, one direction (frame A or B), one limit state. Blocks hold,
// in order: the moment of the maximum case, of the minimum case, the axial
// force of each case, the other-axis moment of each case (kg cm, kg).
struct ColumnEndEnvelopeRecord {
  int32_t shear[4];    // head maximum, head minimum, foot maximum, foot minimum
  int32_t head[6];
  int32_t centre[6];   // the diagram variant only, else 0
  int32_t foot[6];
  int32_t torsion[2];  // direction A only
};

// The head and foot envelopes of the column's element in `limitState`,
// direction A in out[0], B in out[1]. All zero when the element has no
// results.
void ColumnElementEnvelope(const ColumnRecord& column, int limitState, ColumnEndEnvelopeRecord out[2]);
// The same with the centre block, for the force diagrams: the mid-height
// extremes are not merged into the head and foot blocks.
void ColumnElementDiagramEnvelope(const ColumnRecord& column, int limitState, ColumnEndEnvelopeRecord out[2]);

// Merges the mid-height extremes cmax and cmin of an element into one end
// block (moment of the maximum case, of the minimum case, ...). When the
// moment governs the two cases are the extreme end moments and take the
// larger of themselves and the extreme of their side. When the axial force
// governs each case keeps its own combination's end moment: a mid-height
// extreme replaces the moment of a case of its own sign only when it is
// larger, and takes the place of the case nearer to zero only when no case
// has its sign.
void MergeMidHeightExtremes(int32_t block[6], bool axialGoverns, int32_t cmax, int32_t cmin);

// Fills the zone states of every storey of the current stack for the limit
// states first..last that have a strength, stress or crack check.
void ColumnEnvelopes(int first, int last);
// The biaxial design moments of every zone of the current stack.
void ColumnBiaxialMoments(int first, int last);
// Writes in the ultimate slot of zone z (foot block) and zone z + 1 (head
// block) the axial forces of the two direction records.
void StoreColumnEndForces(int zone, const ColumnEndEnvelopeRecord& a, const ColumnEndEnvelopeRecord& b);
