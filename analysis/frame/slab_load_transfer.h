// Slab load transfer: the loads of the slab fields of one level onto the
// beams of the 3D frame model, per load slot, and the slabs' seismic mass.
//
// One small stiffness model serves the whole level. Every beam that carries
// a slab edge is a support node with two degrees of freedom, its vertical
// movement and its rotation about its own axis, held by springs that stand
// for the beam (its mid-span stiffnesses in the frame model). Every slab
// field is cut into parallel strips (the joists) in its main direction and,
// with reduced rigidity, in the cross direction; each strip is a beam with
// partially fixed ends between the two edges it meets. After the solution
// the strips' end reactions become distributed loads (q), torques (t) and
// moments (pair) of the beam elements, or add to the slab loads of the
// foundation beams.
//
// Units: outline in mm, strip and beam lengths in cm, loads per area in
// kg/cm2, rigidities in kg cm.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/frame/elements.h"
#include "model/geometry.h"

class cTelaio3d;
struct SkylineRow;

// Distributes the loads of every slab field of `level` (fields with a slab
// type whose zone is founded below the level; rafts are analysed elsewhere)
// onto the beam elements of the frame model: q, t and pair of every load
// slot of the load conditions, the masses (weight) of the beams or the
// frame nodes, and the slab loads of the foundation beams' span records.
// Needs the frame's elements and their mid-span support stiffnesses (stage
// 2 or later). Adds its check messages (10203, 10204) to the current phase;
// always returns 0. The global frame model when none is given (nothing
// without one).
double AnalyzeLevelSlabs(int level);
double AnalyzeLevelSlabs(int level, cTelaio3d& frame);

// One edge of a slab field in the level system.
struct SlabEdgeRecord {
  int32_t masterEdge;      // -1, or the edge of the same field carried by the same beam element this one merges into
  int32_t supportNode;     // support node in the level system, -1 for none
  int32_t supportLevel;    // level of the supporting beam
  int32_t foundationSpan;  // span + 1 when the edge rests on a foundation beam (a rigid support), else 0
  int32_t startVertex, endVertex;
  double shareSum, torqueShareSum, momentShareSum;  // unit-load shares of the strips
  double dirCos, dirSin;   // direction of the edge's beam in the field frame
  double length;           // cm
  int32_t beam1, beam2;    // beam elements carrying the edge (beam2: second half of a split span); -1 none
};

// The strip model of one slab field.
class cModelloSol {
 public:
  int16_t zone = 0, level = 0;
  int16_t variableSlot = 0;   // load slot of the field's variable load
  int16_t vertexCount = 0;
  int32_t unsupportedStrips = 0;
  int32_t stripWidth[2] = {};  // mm, main and transverse strips
  std::vector<TPoint> vertices;  // the outline in the field frame, mm
  std::vector<SlabEdgeRecord> edges;
  double variableMassFactor = 0.0;
  double selfWeight = 0.0;          // kg/cm2
  double slotLoad[kLoadSlots] = {};  // kg/cm2; slot 0 the permanent load with the self weight
  double rigidity = 0.0;            // flexural rigidity per unit width
  double loadScale = 0.0;           // the edges' vertical shares over the field area (cm2)
  double directionFactor[2] = {};   // rigidity factor of the main and transverse strips; 0: no strips
  double meanStripLength[2] = {};   // cm
  double permanentLoad = 0.0;       // kg/cm2, the permanent part of slot 0 with the self weight
  double variableLoad = 0.0;        // kg/cm2

  // The field of `zone` at `level`: loads, outline, edges, supports and the
  // springs of the master edges' nodes; `supports` numbers the support
  // nodes by level and span (levels x spans, 1-based, 0 none). False for a
  // field whose data make no model (it is then left out).
  bool Setup(const cTelaio3d& frame, int level, int zone, double* rotationalSprings,
             double* verticalSprings, const std::vector<int32_t>& supports);
  void MeanStripLengths();
  // The strips' stiffness into the level matrix (`codes`: the equation of
  // every support node's two degrees of freedom; >= `equations` none) and
  // loadScale.
  void AssembleStiffness(SkylineRow* matrix, const int32_t* codes, int32_t equations);
  void AssembleLoads(cTelaio3d& frame, double* const* loads, int loadCount, const int32_t* codes,
                     int32_t equations);
  void DistributeReactions(cTelaio3d& frame, const double* const* solutions, int loadCount,
                           const int32_t* codes, int32_t equations);

  // Length (cm) of the strip at ordinate `y` of the outline as it stands,
  // with the (master) edges at its two ends, -1 when none.
  double StripAtOrdinate(int32_t y, int& edgeA, int& edgeB) const;
  // The plan area (cm2) of the web of the beam carrying edge `edge` that
  // lies inside the field, 0 when its span record has no section.
  double BeamAreaInsideField(int supportLevel, int edge) const;
  // Whether the edge rests on a beam element or a foundation beam.
  bool Supported(int edge) const;

 private:
  template <class StripAction>
  void ForEachStrip(StripAction action);
  void AssembleStripStiffness(SkylineRow* matrix, const int32_t* codes, int32_t equations, int a, int b,
                              int pass, double Ls);
  void StripReactions(cTelaio3d& frame, const double* const* solutions, int loadCount, const int32_t* codes,
                      int32_t equations, int a, int b, int pass, double Ls);
  int32_t lineOfVertex_[16] = {};  // column line of every vertex, 0-based
};
