// Slab elements and slab-edge beams of the 3D frame model.
//
// A slab is not an element of the stiffness matrix: every slab field gives a
// strip of slab along each of its edges to the beam that carries the edge,
// as stiffness added to the beam's natural modes (kSlab). An edge that no
// beam carries gets a beam element of its own, a slab-edge beam (section 0),
// whose only stiffness is its strip. The slab element is the record that
// holds, while the model is generated, what this needs per edge.
//
// Units: plan and node coordinates in mm, strip widths, depths, thicknesses
// and element lengths in cm.
#pragma once

#include <cstdint>

#include "analysis/frame/elements.h"
#include "model/geometry.h"

enum {
  kMaxSlabEdges = 16,  // most edges of one slab field (those of its zone)
};

struct SlabElement {
  int16_t slabLevel;
  int16_t zone;
  int32_t edges;                             // the zone's vertex count
  int32_t edgeSpan[kMaxSlabEdges];           // 0-based span of edge k (vertex k - 1 to vertex k)
  int32_t supportLevel[kMaxSlabEdges];       // level of the beam carrying edge k
  int32_t vertexNode[kMaxSlabEdges];         // frame node of vertex k
  int32_t supportSection[kMaxSlabEdges];     // section of the carrying beam, 0 when none
  int32_t edgeBeam[kMaxSlabEdges];           // beam element carrying edge k (found or generated)
  int32_t vertexDv[kMaxSlabEdges];           // vertical offset of vertex k, mm
  int32_t stripWidth[kMaxSlabEdges];         // width of the slab strip of edge k, cm
  int32_t depth;                             // depth of the slab, cm
  int32_t tLong;                             // equivalent thickness along the span direction, cm
  int32_t tTrans;                            // across it, cm
  double iLong;                              // second moment per unit width along the span direction, cm4/cm
  double iTrans;                             // across it
};

// The arrays of the frame model the slab routines read and write.
struct SlabFrameArrays {
  AnalysisNode* nodes;
  int32_t nodeCount;
  BeamElement* beams;
  int32_t beamSlots;  // regular beams and slab-edge beams
};

// Fills the slab element of the field of `zone` at `level` and adds its
// strips to the beams that carry its edges (AddSlabStripsToBeams). An edge
// that no beam carries gets the beam number `beamCounter`, which then grows
// by one. False, with a check message, when the field's data cannot make a
// slab element (a vertex count outside 3..16, a vertex or span outside the
// tables, no valid slab type); the element is then left zeroed.
bool BuildSlabElement(SlabElement& slab, int level, int zone, int32_t& beamCounter,
                      const SlabFrameArrays& frame);

// Adds the strip of every carried edge of the slab element to its beam: to
// both halves when the span was split under a wall panel.
void AddSlabStripsToBeams(const SlabElement& slab, const SlabFrameArrays& frame);

// Adds one slab strip of width `width` (cm) to the slab stiffnesses of the
// beam; `sinTheta`, `cosTheta` give the span direction of the slab; the
// modulus is that of the beams at the level of the beam's first node.
// Nothing for a beam of L <= 1 cm. `depth` is not used.
void AddSlabStripStiffness(BeamElement& beam, double sinTheta, double cosTheta, double iTrans, double iLong, double tTrans, double tLong,
                           double depth, double width);

// The slab-edge beam of edge `i` of the slab element (from vertex `j`,
// the one before it): nodes, end points, lengths, arms, axes and rows, the
// strip stiffness (each term at least 0.01) and the unit load vectors. With
// nodal offsets on, its axis runs through the centroid of the strip: half
// the strip width inside the field, half the slab depth below its top.
void BuildSlabEdgeBeamElement(BeamElement& beam, int j, int i, AnalysisNode* nodes,
                              const SlabElement& slab, int level);

// The unit load vectors of a slab-edge beam (a uniform unit vertical load
// and a uniform unit torque), from its axes, arms and length.
void SetSlabEdgeBeamUnitLoads(BeamElement& beam);

// Strip width (cm) of a slab field across an edge of plan direction
// (cosBeta, sinBeta): a third of the field's depth across the edge, at least
// 20 cm. `outline` holds `count` vertices in mm.
int32_t SlabStripWidth(const TPoint* outline, int count, double cosBeta, double sinBeta);
