/*
 * Builds a grid building, overwrites its materials, sections and analysis options with plain
 * values, runs the elastic analysis and then replaces the weights in the resulting frame model.
 * The order matters: the options have to be in the records before the analysis runs, and the
 * weights are written afterwards into the model that Telaio3d points to.
 */
#include "tests/support/pushover_portal.h"

#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/telaio3d.h"
#include "model/records/concrete.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/section_type.h"
#include "tests/support/grid_building.h"

bool MakePushoverPortal(int storeys, int baysX, int baysY, int distribution) {
  MakeGridBuilding(baysX, baysY, storeys, 5000, false);
  // Each class gets the same E, so the result does not depend on which class a member refers to.
  for (int i = 0; i < ConcreteClassTable.Capacity(); ++i) ConcreteClassTable[i].Ec = static_cast<int32_t>(kPortalEc);
  for (int i = 0; i < ColumnSectionTable.Capacity(); ++i) InitSectionType(ColumnSectionTable[i], "P", 300, 300, 0);
  for (int i = 0; i < BeamSectionTable.Capacity(); ++i) InitSectionType(BeamSectionTable[i], "T", 300, 500, 0);
  ProjectParametersRecord& p = ProjectParameters;
  p.seismicZone = 0;
  p.shearDeformation = 0;
  p.nodeOffsets = 0;
  p.finiteNodeSize = 0;
  p.axialDeformation = 0;
  // The beam's torsion would restrain the column heads bending across the
  // frame: off, so that the columns are cantilevers at 90 degrees.
  p.torsionalDeformation = 0;
  p.pushoverDirections = 4;
  p.pushoverDistribution = static_cast<decltype(p.pushoverDistribution)>(distribution);
  p.pushoverEccentricity = 0;
  p.pushoverEccentricityOn = 0;
  if (!RunElasticAnalysisAction()) return false;
  cTelaio3d& t = *Telaio3d;
  for (int32_t b = 0; b < t.BeamSlots(); ++b) t.beams[b].weight = 0;
  for (int32_t c = 0; c < t.ColumnSlots(); ++c) t.columns[c].weight = 0;
  // Nodes below nc are the base, one per column line: with nc = 4, nodes 0 to 3 get 0 and node 4
  // onwards 10000.
  for (int32_t n = 0; n < t.nodeCount; ++n) t.nodes[n].weight = n >= Dimensions.nc ? kPortalNodeWeight : 0.0;
  return true;
}
