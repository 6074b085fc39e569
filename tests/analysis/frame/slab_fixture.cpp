/*
 * Builds a grid building, checks it and turns it into the global frame Telaio3d with assembled
 * stiffness, which the accessors then read by level and span or zone.
 */
#include "tests/analysis/frame/slab_fixture.h"

#include "analysis/check/check_data.h"
#include "analysis/frame/member_fields.h"
#include "model/building.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "tests/support/grid_building.h"
#include "tests/support/layer_doubles.h"

void SlabFrame::SetUp() {
  CreateBuilding();
  InstallLayers();
  MessageList.ClearAll();
}

void SlabFrame::TearDown() {
  delete Telaio3d;
  Telaio3d = nullptr;
  DestroyBuilding();
  MessageList.ClearAll();
}

void SlabFrame::Grid(int nx, int ny, int storeys, int bay) { MakeGridBuilding(nx, ny, storeys, bay); }

bool SlabFrame::Generate() {
  // A test may generate several times; the null keeps TearDown from deleting the old frame again
  // when the data check fails.
  delete Telaio3d;
  Telaio3d = nullptr;
  ProjectStateFlags.flag[FlagModel] = 0;
  if (!CheckData()) return false;
  Telaio3d = new cTelaio3d();
  // On failure the new frame stays in Telaio3d until the next Generate or TearDown deletes it.
  if (!Telaio3d->DefineElements()) return false;
  Telaio3d->AssembleStiffness();
  return true;
}

BeamElement& SlabFrame::MutableBeamOf(int level, int span) {
  // Spans count from 1, table columns from 0: span 3 reads column 2.
  return Telaio3d->beams[SpanElementIndex(LevelSpanTable.At(level, span - 1))];
}
const BeamElement& SlabFrame::BeamOf(int level, int span) { return MutableBeamOf(level, span); }

const SlabElement& SlabFrame::SlabOf(int level, int zone) {
  // The reference dies with the frame at the next Generate.
  return Telaio3d->slabs[SlabFieldElementIndex(LevelSlabFieldTable.At(level, zone - 1))];
}
