/*
 * Builds the finite element model of the building from its level, column, span and slab records
 * and assembles its stiffness. DefineElements sizes and allocates the arrays, makes the nodes and
 * elements, then has the equations numbered and copied into the element records. The element
 * builders turn the records' millimetres into centimetres and account for rigid ends and offsets.
 * AssembleStiffness needs all of this finished, as the `stage` value shows. Nodes are addressed as
 * level x column lines + line, and element slots follow the numbers stored in the records, so a
 * slot may stay empty.
 */
#include "analysis/frame/telaio3d.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "analysis/frame/element_loads.h"
#include "analysis/frame/member_fields.h"
#include "analysis/solver/skyline.h"
#include "model/fields.h"
#include "model/beam_outline.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/frame.h"
#include "model/records/level.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"

cTelaio3d* Telaio3d = nullptr;

namespace {

// The element arrays: plain records, zeroed, from the large-block storage
// (their pages are taken as they are first written). Released by
// DeleteZeroed.
template <class T>
T* NewZeroed(int64_t count) {
  // The block is handed out as zeroed bytes and released without running destructors, so T must
  // need neither.
  static_assert(std::is_trivially_default_constructible<T>::value && std::is_trivially_destructible<T>::value,
                "plain records only");
  // A count of zero still allocates one record, so a null result means only that the allocation
  // failed and an empty building table is no error.
  if (count <= 0) count = 1;
  // Rejects a count whose size in bytes would overflow size_t and give a block that is too small.
  if (static_cast<uint64_t>(count) > SIZE_MAX / sizeof(T)) return nullptr;
  return static_cast<T*>(AllocateZeroedBlock(sizeof(T) * static_cast<size_t>(count)));
}

template <class T>
void DeleteZeroed(T*& array) {
  ReleaseZeroedBlock(array);
  array = nullptr;
}

// The class is a zero-based index, unlike the section numbers below. A class outside the table
// gives a modulus of 0 instead of a read out of bounds.
double Modulus(int concrete) {
  if (concrete < 0 || concrete >= ConcreteClassTable.Capacity()) return 0.0;
  return ConcreteClassTable[concrete].Ec;
}

// Section numbers in the records are one-based: 1 is the first row, and 0 or a number past the
// table gives null. The callers then skip the stiffness, which stays zero.
const SectionTypeRecord* Section(const RecordTable<SectionTypeRecord>& table, int oneBased) {
  if (oneBased < 1 || oneBased > table.Capacity()) return nullptr;
  return &table[oneBased - 1];
}

// Whether the zone's field at the level makes a slab element.
bool SlabAt(int level, int zone) {
  // Counting the edge beams, building the slabs and building the edge beams all use this same
  // test. If they differed, the beam slots reserved in DefineElements would no longer match the
  // edges visited later.
  return LevelSlabFieldTable.At(level, zone).impalcato != 0 && SlabZoneTable[zone].lf < level;
}

}  // namespace

int CountSlabEdgeBeams(int level, int zone) {
  const SlabZoneRecord& z = SlabZoneTable[zone];
  int count = 0;
  // The loop stops at the fixed vertex limit even if the record claims more. The level returned by
  // the search is not needed here, only whether a support was found.
  for (int i = 0; i < z.nv && i < kMaxSlabZoneVertices; ++i) {
    int supportLevel = level;
    if (FindSlabEdgeSupport(i, zone, level, supportLevel) == 0) ++count;
  }
  return count;
}

// ---- nodes and elements ----------------------------------------------------------------------

void InitAnalysisNode(AnalysisNode& node, int level, int line) {
  // Clearing the node also clears `used` and the offsets, so a line without a column section at
  // this level keeps dx = dy = 0.
  std::memset(&node, 0, sizeof node);
  const ColumnLineRecord& cl = ColumnLineTable[line];
  node.x = cl.xf;
  node.y = cl.yf;
  // Only the node at the line's top level is lowered by `rc`; the nodes below stand at the level's
  // elevation.
  node.z = LevelTable[level].quota - (level == cl.topLevel ? cl.rc : 0);
  const ColumnRecord& c = LevelColumnTable.At(level, line);
  if (c.sezione != 0) {
    node.dx = TruncateToInt(double(c.xc) - cl.xf);
    node.dy = TruncateToInt(double(c.yc) - cl.yf);
  }
}

// The axial force and node array parameters are ignored. All geometry comes from the column record
// at footLevel + 1 and its two rigid-end records, one for each bending plane.
void BuildColumnElement(ColumnElement& col, int footLevel, int headLevel, double,
                        const AnalysisNode*, int line) {
  const ModellingSwitches sw = CurrentModellingSwitches();
  const int n = Dimensions.nc;
  const int level = footLevel + 1;
  const ColumnRecord& rec = LevelColumnTable.At(level, line);
  const ColumnLineRecord& cl = ColumnLineTable[line];
  col.level = level;
  col.line = line;
  col.panelSlot = rec.idt - 1;
  col.node1 = footLevel * n + line;
  col.node2 = headLevel * n + line;
  const int index = ColumnElementIndex(rec);
  // The records start at zero, so a column whose index is outside the tables gets zero lengths,
  // which the 1 cm minimums below catch.
  RigidEndRecord ends[2] = {};
  for (int p = 0; p < 2; ++p)
    if (index >= 0 && index < static_cast<int>(ColumnRigidEnds[p].size())) ends[p] = ColumnRigidEnds[p][index];
  // The full height is the clear length plus both rigid ends of plane 0, in cm: 2700 clear, 0 at
  // the foot and 300 at the head give 300 cm. With finite node size, L1 becomes 270.
  col.H = (double(ends[0].clear) + ends[0].second + ends[0].first) * 0.1;
  col.L1 = col.L2 = col.H;
  if (sw.finiteNodeSize) {
    col.L1 = ends[0].clear * 0.1;
    col.L2 = ends[1].clear * 0.1;
  }
  // Zero or negative lengths become 1 cm before the stiffness is computed from them.
  if (col.H <= 0.0) col.H = 1.0;
  if (col.L1 <= 0.0) col.L1 = 1.0;
  if (col.L2 <= 0.0) col.L2 = 1.0;
  col.L = (col.L1 + col.L2) / 2.0;
  // The offsets are cut to whole centimetres: a column centre 125 mm from its line gives 12, not
  // 12.5.
  if (sw.nodeOffsets) {
    col.offX = TruncateToInt((double(rec.xc) - cl.xf) * 0.1);
    col.offY = TruncateToInt((double(rec.yc) - cl.yf) * 0.1);
  }
  col.panelRatio[0] = rec.panelStiffness[0];
  col.panelRatio[1] = rec.panelStiffness[1];
  if (sw.finiteNodeSize) {
    const double p1 = col.panelRatio[0], p2 = col.panelRatio[1];
    // The panel stiffness ratio shortens the rigid ends: a 30 cm end with ratio 0.5 counts as 20
    // cm, and ratio 0 leaves the full length.
    col.rBot1 = ends[0].first * 0.1 / (1.0 + p1);
    col.rTop1 = ends[0].second * 0.1 / (1.0 + p1);
    col.rBot2 = ends[1].first * 0.1 / (1.0 + p2);
    col.rTop2 = ends[1].second * 0.1 / (1.0 + p2);
  }
  col.planDirection[0] = cl.dirCos[0];
  col.planDirection[1] = cl.dirCos[1];
  SetColumnModeRows(col);
  const SectionTypeRecord* s = Section(ColumnSectionTable, rec.sezione);
  // The concrete class is that of the head level, which for a column over several storeys is not
  // the level holding its record.
  if (s) SetColumnStiffness(col, Modulus(LevelTable[headLevel].clsPil), *s, sw);
  SetColumnLoadVectors(col);
  double footRigid[2] = {0.0, 0.0};
  if (sw.finiteNodeSize)
    for (int p = 0; p < 2; ++p) footRigid[p] = ends[p].first * 0.1;
  SetColumnMass(col, footRigid);
}

// Works out the element's two physical ends in mm, from the nodes through the column offsets, axis
// offsets and rigid ends, and then derives lengths and node offsets in cm. The order matters: the
// full length is taken before the rigid ends are cut off, and the stiffness, load vectors and mass
// come last.
void BuildBeamElement(BeamElement& beam, int level, int farLevel, const AnalysisNode* nodes,
                      int farDrop, int nearDrop, int span, int endLine, int startLine) {
  const ModellingSwitches sw = CurrentModellingSwitches();
  const int n = Dimensions.nc;
  const SpanRecord& rec = LevelSpanTable.At(level, span);
  const SpanDefinition& def = SpanDefinitionTable[span];
  beam.section = rec.sezione;
  beam.level = level;
  beam.span = span;
  // `def.i` is a one-based column line. node1 is always at startLine; when the span is defined the
  // other way round, it is node1 that lies on the far level and takes the far drop.
  const bool forward = def.i - 1 == startLine;
  beam.node1 = (forward ? level : farLevel) * n + startLine;
  beam.node2 = (forward ? farLevel : level) * n + endLine;
  const AnalysisNode& a = nodes[beam.node1];
  const AnalysisNode& b = nodes[beam.node2];
  // Plan offsets of the two column centres from the beam axis, vertical drops.
  double s1 = PointOffsetFromBeamAxis(level, span, a.x + a.dx, a.y + a.dy);
  double s2 = PointOffsetFromBeamAxis(level, span, b.x + b.dx, b.y + b.dy);
  // The sideways offsets are flipped for a reversed beam so that they fit the direction from node1
  // to node2, which is used to apply them.
  if (!forward) {
    s1 = -s1;
    s2 = -s2;
  }
  const int d1 = forward ? nearDrop : farDrop;
  const int d2 = forward ? farDrop : nearDrop;
  const SectionTypeRecord* section = Section(BeamSectionTable, rec.sezione);
  const double v = section ? BeamSectionAxisOffsetMm(*section) : 0.0;
  double e[3] = {double(b.x - a.x), double(b.y - a.y), double(b.z - a.z)};
  double len = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
  // Coinciding nodes would divide by zero here; with length 1 the direction simply stays zero.
  if (len <= 0.0) len = 1.0;
  for (double& c : e) c /= len;
  const double c = e[2] != 0.0 ? std::sqrt(std::max(1.0 - e[0] * e[0] - e[1] * e[1], 0.0)) : 1.0;
  int32_t delta1[3] = {0, 0, 0}, delta2[3] = {0, 0, 0};
  if (sw.nodeOffsets) {
    const double sk[2] = {s1, s2};
    const int dk[2] = {d1, d2};
    int32_t* out[2] = {delta1, delta2};
    for (int k = 0; k < 2; ++k) {
      out[k][0] = RoundToInt(e[1] * sk[k] - e[0] * e[2] * v);
      out[k][1] = RoundToInt(-e[0] * sk[k] - e[1] * e[2] * v);
      out[k][2] = RoundToInt(c * v) + dk[k];
    }
  }
  beam.end1[0] = a.x + a.dx + delta1[0];
  beam.end1[1] = a.y + a.dy + delta1[1];
  beam.end1[2] = a.z + delta1[2];
  beam.end2[0] = b.x + b.dx + delta2[0];
  beam.end2[1] = b.y + b.dy + delta2[1];
  beam.end2[2] = b.z + delta2[2];
  double D = BeamEndDirection(beam, e);
  // The length between the ends before the rigid parts are removed, cut to whole millimetres:
  // 4237.8 mm gives 423.7 cm.
  beam.Lf = std::trunc(D) * 0.1;
  const int index = SpanElementIndex(rec);
  RigidEndRecord ends = {};
  if (index >= 0 && index < static_cast<int>(BeamRigidEnds.size())) ends = BeamRigidEnds[index];
  // Each end moves inwards along the axis by its own rigid length, and D shrinks by both. With 200
  // and 150 mm, 4237.8 becomes 3887.8 and L is 388.7 cm.
  if (sw.finiteNodeSize) {
    const double r1 = ends.first, r2 = ends.second;
    for (int k = 0; k < 3; ++k) {
      beam.end1[k] += RoundToInt(r1 * e[k]);
      beam.end2[k] -= RoundToInt(r2 * e[k]);
    }
    D -= r1 + r2;
  }
  // A negative clear length, or 10 mm or less left between the rigid ends, marks the beam as
  // rigid. L is then set to 1 cm, and SetBeamStiffness is told through the flag.
  const bool rigid = ends.clear < 0 || D <= 10.0;
  beam.L = rigid ? 1.0 : std::trunc(D) * 0.1;
  const int32_t pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z};
  // These offsets run from the node to the end of the deformable part, so they hold the column
  // offset, the axis offset and the rigid end together.
  for (int k = 0; k < 3; ++k) {
    beam.off1[k] = (beam.end1[k] - pa[k]) * 0.1;
    beam.off2[k] = (beam.end2[k] - pb[k]) * 0.1;
  }
  SetBeamAxes(beam, e);
  SetBeamModeRows(beam);
  if (section) SetBeamStiffness(beam, Modulus(LevelTable[level].clsTrv), *section, rigid, sw);
  SetBeamLoadVectors(beam);
  SetBeamMass(beam, sw.finiteNodeSize ? ends.first * 0.1 : 0.0);
}

// `out` is already partly filled when a later check fails, so its contents count only after a true
// result.
bool GetFrameBeamRun(int frame, int position, int level, FrameBeamRun& out) {
  const int16_t* spans = FrameSpans(frame);
  const int16_t* frameNodes = FrameNodes(frame);
  if (!spans || !frameNodes || position < 0) return false;
  const int nSpans = FrameTable[frame].nSpans;
  if (position >= nSpans) return false;
  const SpanRecord& rec = LevelSpanTable.At(level, spans[position]);
  out.span = spans[position];
  out.run = SpanRun(rec);
  out.element = SpanElementIndex(rec);
  // The run must end within the frame, because the far line is read at position + run: a run of 2
  // at position 1 needs at least 3 spans and ends at frame node 3.
  if (out.run <= 0 || position + out.run > nSpans || out.element < 0) return false;
  out.startLine = frameNodes[position];
  out.endLine = frameNodes[position + out.run];
  out.farLevel = level + rec.dp;
  out.nearDrop = rec.dvi;
  out.farDrop = rec.dvj;
  // For a beam over several spans the far drop belongs to the last span. Its definition may point
  // either way, so the end whose column line equals endLine is chosen.
  if (out.run > 1) {
    const int last = spans[position + out.run - 1];
    const SpanRecord& lastRec = LevelSpanTable.At(level, last);
    out.farDrop = SpanDefinitionTable[last].i - 1 == out.endLine ? lastRec.dvi : lastRec.dvj;
  }
  return true;
}

// Takes the sign of the plan dot product of the node-to-node vector and the span's direction.
// Nodes that coincide in plan give false.
bool BeamFollowsSpanDirection(const BeamElement& beam, const AnalysisNode* nodes, int span) {
  const AnalysisNode& a = nodes[beam.node1];
  const AnalysisNode& b = nodes[beam.node2];
  const SpanDefinition& def = SpanDefinitionTable[span];
  return (b.x - a.x) * def.dirCos[0] + (b.y - a.y) * def.dirCos[1] > 0.0;
}

// ---- the frame model -----------------------------------------------------------------------

int32_t SupernodalMinEquations = 3000;

cTelaio3d::cTelaio3d() = default;

cTelaio3d::~cTelaio3d() {
  DeleteZeroed(nodes);
  DeleteZeroed(columns);
  DeleteZeroed(beams);
  DeleteZeroed(slabs);
  DeleteZeroed(spanSlips);
  // The rows are freed first, while equationCount still tells how many there are, and then the row
  // array itself.
  if (skyline) {
    FreeSkyline(skyline, equationCount);
    DeleteZeroed(skyline);
  }
  // Load vectors are released with delete[], unlike the element arrays, so whoever fills them must
  // allocate with new[].
  for (double*& v : loadVectors) {
    delete[] v;
    v = nullptr;
  }
}

bool cTelaio3d::DefineElements() {
  const DimensionsRecord& d = Dimensions;
  ProgressStep(-5);
  const int lines = d.nc;
  nodeCount = d.nl * lines;
  topLevel = d.nl - 1;
  // A provisional value covering all degrees of freedom; NumberEquations replaces it with the
  // number of free equations. The failures before that point reset it to 0 because no matrix rows
  // exist yet for the destructor to free.
  equationCount = nodeCount * 6;
  slabEdgeBeamCount = 0;
  // The edge beams are counted before anything is built, because the beam array and the
  // connectivity list are sized from this count and do not grow.
  for (int l = topLevel; l >= 1; --l)
    for (int z = 0; z < d.ns; ++z)
      if (SlabAt(l, z)) slabEdgeBeamCount += CountSlabEdgeBeams(l, z);

  nodes = NewZeroed<AnalysisNode>(nodeCount);
  columnCapacity_ = d.nct;
  columns = NewZeroed<ColumnElement>(columnCapacity_);
  beamCapacity_ = d.nbt + slabEdgeBeamCount;
  beams = NewZeroed<BeamElement>(beamCapacity_);
  slabCapacity_ = d.nst;
  slabs = NewZeroed<SlabElement>(slabCapacity_);
  rowCapacity_ = nodeCount * 6;
  skyline = NewZeroed<SkylineRow>(rowCapacity_);
  std::vector<int32_t> codes, connectivity;
  try {
    codes.assign(static_cast<size_t>(nodeCount) * 6, 0);
    connectivity.assign(static_cast<size_t>(d.nct + d.nbt + slabEdgeBeamCount) * 4 + 4, 0);
  } catch (const std::bad_alloc&) {
    equationCount = 0;
    return false;
  }
  if (!skyline || !nodes || !columns || !beams || !slabs) {
    equationCount = 0;
    return false;
  }
  ProgressStep(1);

  for (int l = 0; l < d.nl; ++l)
    for (int c = 0; c < lines; ++c) {
      InitAnalysisNode(nodes[l * lines + c], l, c);
      // Code 1 suppresses a degree of freedom and 0 leaves it free. All six are fixed at the
      // line's foundation level and below it: with lf = 1, levels 0 and 1 are held and level 2 is
      // free.
      const int code = l <= ColumnLineTable[c].lf ? 1 : 0;
      for (int k = 0; k < 6; ++k) codes[(static_cast<size_t>(l) * lines + c) * 6 + k] = code;
    }
  ProgressStep(1);
  elementCount = DefineFrameElements(codes.data(), connectivity.data());
  if (elementCount < 0) {
    elementCount = 0;
    equationCount = 0;
    return false;
  }
  ProgressStep(1);
  // The table can be made before the numbering because it stores pointers to the nodes' equation
  // arrays, not their values; AssignEquations fills those arrays afterwards.
  BuildSpanSlipTable();
  ProgressStep(1);
  sparseFactor.Clear();
  // On entry `codes` holds the 0 and 1 marks; on return it holds the equation numbers that
  // AssignEquations copies into the nodes.
  NumberEquations(skyline, connectivity.data(), nodeCount, 6, elementCount, 0, &equationCount,
                  codes.data());
  ProgressStep(1);
  vectorLength = AssignEquations(codes.data());
  if (!AllocSkyline(skyline, equationCount)) return false;
  ProgressStep(1);
  stage = StageAssembleStiffness;
  return true;
}

// Places each element in the slot its record names and lists its two nodes for the numbering.
// Returns the number of elements, or -1 when a slab cannot be built or an edge beam has no
// reserved slot.
int32_t cTelaio3d::DefineFrameElements(int32_t* codes, int32_t* connectivity) {
  const DimensionsRecord& d = Dimensions;
  const int lines = d.nc;
  int32_t listed = 0;
  auto list = [&](int32_t a, int32_t b) {
    connectivity[4 * listed] = a;
    connectivity[4 * listed + 1] = b;
    connectivity[4 * listed + 2] = connectivity[4 * listed + 3] = 0;
    ++listed;
  };
  beamCount = columnCount = 0;
  int32_t edgeBeams = 0;
  for (int L = topLevel; L >= 1; --L) {
    for (int c = 0; c < lines; ++c) {
      const ColumnRecord& rec = LevelColumnTable.At(L, c);
      const int s = ColumnStoreySpan(rec);
      const int index = ColumnElementIndex(rec);
      // A storey span of 0 means that no column starts at this level. A positive one may cover
      // several storeys: L = 2 with s = 2 gives one element from level 1 to level 3.
      if (s <= 0 || ColumnLineTable[c].lf >= L) continue;
      if (index < 0 || index >= columnCapacity_ || L - 1 + s > topLevel) continue;
      ColumnElement& col = columns[index];
      BuildColumnElement(col, L - 1, L - 1 + s, 0.0, nodes, c);
      nodes[col.node1].used = nodes[col.node2].used = 1;
      list(col.node1, col.node2);
      ++columnCount;
    }
    for (int f = 0; f < d.nt; ++f) {
      const int16_t* frameNodes = FrameNodes(f);
      for (int k = 0; k < FrameTable[f].nSpans; ++k) {
        FrameBeamRun run;
        if (!GetFrameBeamRun(f, k, L, run) || SpanDefinitionTable[run.span].lf >= L) continue;
        // Numbers from d.nbt upwards belong to the slab-edge beams, so a frame beam may not use
        // them.
        if (run.element >= d.nbt || run.farLevel < 0 || run.farLevel > topLevel) continue;
        const int r = run.run;
        BeamElement& beam = beams[run.element];
        BuildBeamElement(beam, L, run.farLevel, nodes, run.farDrop, run.nearDrop, run.span, run.endLine,
                         run.startLine);
        nodes[beam.node1].used = nodes[beam.node2].used = 1;
        // Nodes passed over inside a run are no ends of this beam, so they are suppressed at this
        // level. A run of 3 starting at position 2 suppresses positions 3 and 4.
        for (int p = k + 1; p < k + r; ++p)
          for (int q = 0; q < 6; ++q) codes[(static_cast<size_t>(L) * lines + frameNodes[p]) * 6 + q] = 1;
        list(beam.node1, beam.node2);
        ++beamCount;
      }
    }
  }
  // Slab elements, then the slab-edge beams of the edges no beam carries,
  // in the slots after those the data check numbered.
  const SlabFrameArrays frame = {nodes, nodeCount, beams, beamCapacity_};
  int32_t nextEdgeBeam = d.nbt;
  for (int L = topLevel; L >= 1; --L)
    for (int z = 0; z < d.ns; ++z) {
      if (!SlabAt(L, z)) continue;
      const int index = SlabFieldElementIndex(LevelSlabFieldTable.At(L, z));
      if (index < 0 || index >= slabCapacity_) continue;
      if (!BuildSlabElement(slabs[index], L, z, nextEdgeBeam, frame)) return -1;
    }
  for (int L = topLevel; L >= 1; --L)
    for (int z = 0; z < d.ns; ++z) {
      if (!SlabAt(L, z)) continue;
      const int index = SlabFieldElementIndex(LevelSlabFieldTable.At(L, z));
      if (index < 0 || index >= slabCapacity_) continue;
      const SlabElement& slab = slabs[index];
      for (int i = 0; i < slab.edges; ++i) {
        // A nonzero support section means that an existing beam carries the edge, so only the
        // others get an element of their own.
        if (slab.supportSection[i] != 0) continue;
        const int at = slab.edgeBeam[i];
        if (at < d.nbt || at >= beamCapacity_) return -1;  // more edges than were counted
        BeamElement& beam = beams[at];
        // An edge takes the previous vertex index and its own, wrapping at the first: in a field
        // of four edges, edge 0 gets 3 and 0, and edge 1 gets 0 and 1.
        BuildSlabEdgeBeamElement(beam, i == 0 ? slab.edges - 1 : i - 1, i, nodes, slab, L);
        list(beam.node1, beam.node2);
        ++edgeBeams;
      }
    }
  // The counted number gives way to the number actually built, which AssembleStiffness uses as the
  // end of its edge beam loops.
  slabEdgeBeamCount = edgeBeams;
  beamCount += slabEdgeBeamCount;
  return columnCount + beamCount;
}

int32_t cTelaio3d::AssignEquations(const int32_t* codes) {
  for (int32_t i = 0; i < nodeCount; ++i)
    for (int k = 0; k < 6; ++k) nodes[i].eq[k] = codes[static_cast<size_t>(i) * 6 + k];
  // Bubble equations follow all node equations, two for each slot, empty slots included, so their
  // position depends only on the slot. With 20 nodes and 10 beam slots, column slot 3 gets 120 + 2
  // x 13 = 146 and 147.
  const int32_t base = nodeCount * 6;
  int32_t k = 0;
  auto assign = [&](int32_t* eq, int32_t* bubble, int32_t node1, int32_t node2) {
    for (int q = 0; q < 6; ++q) {
      eq[q] = nodes[node1].eq[q];
      eq[6 + q] = nodes[node2].eq[q];
    }
    bubble[0] = base + 2 * k;
    bubble[1] = base + 2 * k + 1;
    ++k;
  };
  // Beams are numbered by the data check: the regular ones fill 0 .. nbt - 1,
  // the slab-edge beams follow them.
  for (int32_t b = 0; b < beamCapacity_; ++b) {
    BeamElement& e = beams[b];
    // An empty slot is still zeroed, so both of its ends refer to node 0; its number is used up
    // only to keep the layout regular.
    assign(e.eq, e.eqBubble, e.node1, e.node2);
  }
  for (int32_t c = 0; c < columnCapacity_; ++c) {
    ColumnElement& e = columns[c];
    assign(e.eq, e.eqBubble, e.node1, e.node2);
  }
  return base + 2 * k;
}

void cTelaio3d::AssembleStiffness() {
  // The supernodal factor may hold its panels in the profile.
  sparseFactor.ReleaseFactor();
  // Element slots the generation left empty have no stiffness and add nothing.
  const int32_t regular = Dimensions.nbt;
  // The built edge beams start right after the regular ones; the limit keeps the loops inside the
  // allocated array.
  const int32_t edgeEnd = std::min(regular + slabEdgeBeamCount, beamCapacity_);
  ProgressStep(-4);
  for (int32_t b = 0; b < regular; ++b) AssembleBeamStiffness(beams[b], skyline, equationCount);
  ProgressStep(1);
  for (int32_t c = 0; c < columnCapacity_; ++c)
    AssembleColumnStiffness(columns[c], skyline, equationCount);
  ProgressStep(1);
  // The support stiffnesses are computed when the regular beams and columns are in the matrix but
  // the slab-edge beams are not. Moving the next beam loop ahead of this one would change the
  // values.
  for (int32_t b = 0; b < edgeEnd; ++b) ComputeBeamSupportStiffness(beams[b], skyline, equationCount);
  ProgressStep(1);
  for (int32_t b = regular; b < edgeEnd; ++b) AssembleBeamStiffness(beams[b], skyline, equationCount);
  ProgressStep(1);
  KeepAssembledStiffness();
  stage = StageStiffnessAssembled;
}

// Counts first to size the table, then fills it frame by frame and from the top level down. The
// old table is released first, so a building with no checked span ends with a null pointer and a
// count of 0.
void cTelaio3d::BuildSpanSlipTable() {
  const DimensionsRecord& d = Dimensions;
  DeleteZeroed(spanSlips);
  spanSlipCount = 0;
  int32_t count = 0;
  for (int l = 1; l <= topLevel; ++l)
    for (int s = 0; s < d.nb; ++s) {
      const SpanRecord& r = LevelSpanTable.At(l, s);
      if (SpanRun(r) != 0 && r.vs != 0) ++count;
    }
  if (count == 0) return;
  spanSlips = NewZeroed<SpanSlipRecord>(count);
  if (!spanSlips) return;
  // Hands out pointers into `nodes`, so the table is valid only as long as that array. An element
  // number out of range leaves the pointers null.
  auto endsOf = [&](const SpanRecord& r, const int32_t* out[2]) {
    const int index = SpanElementIndex(r);
    if (index < 0 || index >= beamCapacity_) return false;
    const BeamElement& b = beams[index];
    out[0] = nodes[b.node1].eq;
    out[1] = nodes[b.node2].eq;
    return true;
  };
  auto elevations = [&](const SpanRecord& r) {
    const int index = SpanElementIndex(r);
    if (index < 0 || index >= beamCapacity_) return 0.0;
    const BeamElement& b = beams[index];
    return double(nodes[b.node1].z) + double(nodes[b.node2].z);
  };
  // The array was sized by level and span, while this pass goes through frames, so the count is
  // tested again to prevent writing past its end.
  for (int f = 0; f < d.nt && spanSlipCount < count; ++f) {
    const int16_t* spans = FrameSpans(f);
    const int nSpans = FrameTable[f].nSpans;
    if (!spans || nSpans <= 0) break;
    for (int n = topLevel; n >= 1; --n)
      for (int j = 0; j < nSpans && spanSlipCount < count; ++j) {
        const int s = spans[j];
        if (s >= d.nb) continue;
        const SpanRecord& rec = LevelSpanTable.At(n, s);
        const int r = SpanRun(rec);
        if (r <= 0 || rec.vs == 0) continue;
        const SpanRecord* below = nullptr;
        // Looks downwards for the nearest level where a span of this run has a section; the first
        // such span along the run is taken.
        for (int m = n - 1; m >= 1 && !below; --m)
          for (int p = j; p < j + r && p < nSpans; ++p)
            if (LevelSpanTable.At(m, spans[p]).sezione != 0) {
              below = &LevelSpanTable.At(m, spans[p]);
              break;
            }
        SpanSlipRecord& slip = spanSlips[spanSlipCount++];
        slip.level = n;
        slip.span = s;
        endsOf(rec, slip.ends);
        // A span found below counts only if a beam element starts at it. Otherwise endsBelow stays
        // null and the height is measured from elevation zero.
        if (below && SpanRun(*below) > 0) endsOf(*below, slip.endsBelow);
        slip.direction[0] = rec.axisCos[0];
        slip.direction[1] = rec.axisCos[1];
        // Both ends are summed, which gives twice the height: ends at 6000 mm above ends at 3000
        // mm make (12000 - 6000) x 0.1 = 600 cm for a 300 cm storey.
        const double h =
            (elevations(rec) - (below && SpanRun(*below) > 0 ? elevations(*below) : 0.0)) * 0.1;
        slip.doubleHeight = h < 10.0 ? 0.0 : h;
      }
  }
}
