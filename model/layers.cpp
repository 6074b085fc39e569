/*
 * Gives the rest of the program one access point per layer (analysis, design, nonlinear, views)
 * and a stand-by object for each, used while no layer is installed. A call goes through an
 * accessor, which picks the installed object or the stand-by one on the spot. Most default
 * operations only set their bit in a per-interface record and return an empty or negative answer;
 * a few do real work through free functions or derive their answer from the project's state flags.
 * That record is shared by the whole program and grows until it is cleared, so a check of which
 * defaults answered must clear first, run the work, then query.
 */
#include "model/layers.h"

#include <bitset>
#include <initializer_list>

#include "model/beam_outline.h"
#include "model/files/column_base_loads.h"
#include "model/files/project_file.h"
#include "model/records/project.h"
#include "model/records/section_type.h"

namespace {

// The operations whose default answered since the last clear, per interface.
template <class Layer>
std::bitset<static_cast<size_t>(Layer::Operation::Count)>& DefaultsCalled() {
  // One separate set exists per Layer type, because each template instance has its own local
  // static. Operation::Count sets the size, so every operation's value must lie below it; bitset's
  // set and test throw std::out_of_range for a larger position.
  static std::bitset<static_cast<size_t>(Layer::Operation::Count)> called;
  return called;
}

// The general form has no body: each interface needs its own specialization below, chosen by the
// type of its Operation enum. The layer cannot be deduced from that nested type, so each
// specialization names it explicitly.
template <class Operation>
void NoteDefault(Operation operation);
template <>
void NoteDefault(AnalysisLayer::Operation op) { DefaultsCalled<AnalysisLayer>().set(static_cast<size_t>(op)); }
template <>
void NoteDefault(DesignLayer::Operation op) { DefaultsCalled<DesignLayer>().set(static_cast<size_t>(op)); }
template <>
void NoteDefault(NonlinearLayer::Operation op) { DefaultsCalled<NonlinearLayer>().set(static_cast<size_t>(op)); }
template <>
void NoteDefault(ViewLayer::Operation op) { DefaultsCalled<ViewLayer>().set(static_cast<size_t>(op)); }

// Whether a state flag says that derived data of this kind exist.
bool AnyFlag(std::initializer_list<int> flags) {
  // Stops at the first flag that is set, so the list works as an "or". An empty list gives false.
  // The values are used directly as indexes into the flag array.
  for (int f : flags)
    if (ProjectStateFlags.flag[f]) return true;
  return false;
}

// These objects answer whenever the matching pointer below is null, which lets the accessors
// return a reference without a null case for their callers.
AnalysisLayer gDefaultAnalysis;
DesignLayer gDefaultDesign;
NonlinearLayer gDefaultNonlinear;
ViewLayer gDefaultView;

// Null means that no layer is installed. The pointers do not own what they point to: nothing here
// deletes a layer.
AnalysisLayer* gAnalysis = nullptr;
DesignLayer* gDesign = nullptr;
NonlinearLayer* gNonlinear = nullptr;
ViewLayer* gView = nullptr;

}  // namespace

// Clears all four interfaces together. A new interface needs its own line here, or its old bits
// would survive into the next check.
void ClearLayerDefaultsCalled() {
  DefaultsCalled<AnalysisLayer>().reset();
  DefaultsCalled<DesignLayer>().reset();
  DefaultsCalled<NonlinearLayer>().reset();
  DefaultsCalled<ViewLayer>().reset();
}
// Querying does not clear the bit. A true answer means that the default ran at least once since
// the last clear, not how often, nor whether it was the latest call.
bool LayerDefaultCalled(AnalysisLayer::Operation op) { return DefaultsCalled<AnalysisLayer>().test(static_cast<size_t>(op)); }
bool LayerDefaultCalled(DesignLayer::Operation op) { return DefaultsCalled<DesignLayer>().test(static_cast<size_t>(op)); }
bool LayerDefaultCalled(NonlinearLayer::Operation op) {
  return DefaultsCalled<NonlinearLayer>().test(static_cast<size_t>(op));
}
bool LayerDefaultCalled(ViewLayer::Operation op) { return DefaultsCalled<ViewLayer>().test(static_cast<size_t>(op)); }

// The choice is made anew at every call, so a layer installed later takes effect at once, while a
// reference kept from an earlier call still points to the previous object.
AnalysisLayer& Analysis() { return gAnalysis ? *gAnalysis : gDefaultAnalysis; }
DesignLayer& Design() { return gDesign ? *gDesign : gDefaultDesign; }
NonlinearLayer& Nonlinear() { return gNonlinear ? *gNonlinear : gDefaultNonlinear; }
ViewLayer& Views() { return gView ? *gView : gDefaultView; }

// Replaces the pointer without deleting the former layer. The caller keeps ownership and must keep
// the object alive as long as it is installed; passing null brings the default object back.
void InstallAnalysisLayer(AnalysisLayer* layer) { gAnalysis = layer; }
void InstallDesignLayer(DesignLayer* layer) { gDesign = layer; }
void InstallNonlinearLayer(NonlinearLayer* layer) { gNonlinear = layer; }
void InstallViewLayer(ViewLayer* layer) { gView = layer; }

// Zones count from 1, so zone 1 reads the first entry, 10, and zone 3 the last, 4. Anything else,
// zone 4 included, gives 0.
int ZoneSeismicCoefficient1996(int zone) {
  static const int k1996[3] = {10, 7, 4};
  return zone >= 1 && zone <= 3 ? k1996[zone - 1] : 0;
}

int DefaultZoneSeismicCoefficient(int zone) {
  const ProjectParametersRecord& p = ProjectParameters;
  // The design code is tested before the zone range because the ranges differ: zone 4 has a value
  // only in the 2008 table, and gives 0 under any other code.
  if (p.designCode != DesignCode2008) return ZoneSeismicCoefficient1996(zone);
  static const double kLife[3] = {0.8, 1.0, 1.2};
  static const double kUse[4] = {0.8, 1.0, 1.2, 1.4};
  static const int kZone[4] = {350, 250, 150, 50};
  // Guards the table access at the end, which uses zone - 1 as its index.
  if (zone < 1 || zone > 4) return 0;
  // An index outside its table falls back to the factor 1.0, which leaves the zone value unchanged
  // instead of reading past the array. With constructionType 7, useClass 1 and zone 2 the result
  // is 1.0 * 1.0 * 250 = 250.
  const double life = p.constructionType >= 0 && p.constructionType <= 2 ? kLife[p.constructionType] : 1.0;
  const double use = p.useClass >= 0 && p.useClass <= 3 ? kUse[p.useClass] : 1.0;
  // The cast cuts off decimals rather than rounding. With constructionType 0, useClass 1 and zone
  // 3 the product is 0.8 * 1.0 * 150 = 120.
  return static_cast<int>(life * use * kZone[zone - 1]);
}

// ---- the defaults ----

#define PELSAR_DEFAULT(layer, op) NoteDefault(layer::Operation::op)

// Unlike the operations below, Provides leaves no trace in the record, so asking whether an
// operation is available does not count as having called its default.
bool AnalysisLayer::Provides(Operation) const { return false; }
bool DesignLayer::Provides(Operation) const { return false; }
bool NonlinearLayer::Provides(Operation) const { return false; }
bool ViewLayer::Provides(Operation) const { return false; }

bool AnalysisLayer::StructuralModelExists() { PELSAR_DEFAULT(AnalysisLayer, StructuralModelExists); return false; }
void AnalysisLayer::DeleteStructuralModel() { PELSAR_DEFAULT(AnalysisLayer, DeleteStructuralModel); }
// Callers have to test this pointer before using it, since without an analysis layer there is no
// stage to read or write.
int16_t* AnalysisLayer::FrameAnalysisStage() { PELSAR_DEFAULT(AnalysisLayer, FrameAnalysisStage); return nullptr; }
void AnalysisLayer::DeleteFrameAnalysis() { PELSAR_DEFAULT(AnalysisLayer, DeleteFrameAnalysis); }
void AnalysisLayer::DeleteAnalysisObjects() { PELSAR_DEFAULT(AnalysisLayer, DeleteAnalysisObjects); }
void AnalysisLayer::EnsureModel() { PELSAR_DEFAULT(AnalysisLayer, EnsureModel); }
void AnalysisLayer::EnsureModelForPhase(int) { PELSAR_DEFAULT(AnalysisLayer, EnsureModelForPhase); }
bool AnalysisLayer::CheckData() { PELSAR_DEFAULT(AnalysisLayer, CheckData); return false; }
void AnalysisLayer::FreeFrameGeometry() { PELSAR_DEFAULT(AnalysisLayer, FreeFrameGeometry); }
void AnalysisLayer::BuildFrameGeometry() { PELSAR_DEFAULT(AnalysisLayer, BuildFrameGeometry); }
void AnalysisLayer::SectionMembersInserted(bool, int) { PELSAR_DEFAULT(AnalysisLayer, SectionMembersInserted); }
void AnalysisLayer::SectionMembersDeleted(bool, int) { PELSAR_DEFAULT(AnalysisLayer, SectionMembersDeleted); }
void AnalysisLayer::LinkSpansToColumnLines() { PELSAR_DEFAULT(AnalysisLayer, LinkSpansToColumnLines); }
void AnalysisLayer::RecomputeJoints(int columnLine, int level) {
  PELSAR_DEFAULT(AnalysisLayer, RecomputeJoints);
  RecomputeJointsAtColumnLine(columnLine - 1, level);
}
// The leading :: reaches the free function, which the member of the same name would otherwise
// hide. The record goes on by address, and the free function's result is returned unchanged.
bool AnalysisLayer::InsertColumnSectionType(int position, const SectionTypeRecord& record) {
  PELSAR_DEFAULT(AnalysisLayer, InsertColumnSectionType);
  return ::InsertColumnSectionType(position, &record);
}
bool AnalysisLayer::HandlesModelArrays() { PELSAR_DEFAULT(AnalysisLayer, HandlesModelArrays); return false; }
// Reads nothing and reports a short read, so a caller that checks the code does not take the model
// arrays as loaded.
int AnalysisLayer::ReadModelArrays() { PELSAR_DEFAULT(AnalysisLayer, ReadModelArrays); return BlocksShortRead; }
bool AnalysisLayer::WriteModelArrays() { PELSAR_DEFAULT(AnalysisLayer, WriteModelArrays); return false; }
bool AnalysisLayer::HandlesAnalysisResults() { PELSAR_DEFAULT(AnalysisLayer, HandlesAnalysisResults); return false; }
int AnalysisLayer::ReadAnalysisResults() { PELSAR_DEFAULT(AnalysisLayer, ReadAnalysisResults); return BlocksShortRead; }
bool AnalysisLayer::WriteAnalysisResults() { PELSAR_DEFAULT(AnalysisLayer, WriteAnalysisResults); return false; }
// The text is left untouched. True means that there was nothing to write; once FlagElastic is set,
// results exist that this default did not write, and the answer turns to false.
bool AnalysisLayer::WriteTextResultSections(std::string&) {
  PELSAR_DEFAULT(AnalysisLayer, WriteTextResultSections);
  return !AnyFlag({FlagElastic});
}
bool AnalysisLayer::UpdateSiteHazard() { PELSAR_DEFAULT(AnalysisLayer, UpdateSiteHazard); return false; }
void AnalysisLayer::ComputeSpectrumParameters() { PELSAR_DEFAULT(AnalysisLayer, ComputeSpectrumParameters); }
// Forwards to the free function above, which follows the project's design code.
int AnalysisLayer::ZoneSeismicCoefficient(int zone) {
  PELSAR_DEFAULT(AnalysisLayer, ZoneSeismicCoefficient);
  return DefaultZoneSeismicCoefficient(zone);
}
void AnalysisLayer::ComputeReturnPeriods() { PELSAR_DEFAULT(AnalysisLayer, ComputeReturnPeriods); }
bool AnalysisLayer::ComputeZoneHazard() { PELSAR_DEFAULT(AnalysisLayer, ComputeZoneHazard); return false; }
void AnalysisLayer::SetBaseBehaviourFactor() { PELSAR_DEFAULT(AnalysisLayer, SetBaseBehaviourFactor); }
double AnalysisLayer::ComputeBehaviourFactor() { PELSAR_DEFAULT(AnalysisLayer, ComputeBehaviourFactor); return 0.0; }
ColumnBaseLoadResults* AnalysisLayer::BaseReactions() { PELSAR_DEFAULT(AnalysisLayer, BaseReactions); return nullptr; }
// Without the leading :: this would call itself without end, as the member and the free function
// take the same argument.
BaseLoadsExport AnalysisLayer::ExportColumnBaseLoads(const std::string& path) {
  PELSAR_DEFAULT(AnalysisLayer, ExportColumnBaseLoads);
  return ::ExportColumnBaseLoads(path);
}
void AnalysisLayer::RunModelGeneration() { PELSAR_DEFAULT(AnalysisLayer, RunModelGeneration); }
void AnalysisLayer::RunElasticAnalysis() { PELSAR_DEFAULT(AnalysisLayer, RunElasticAnalysis); }
void AnalysisLayer::SetWallPanelColumnTerms() { PELSAR_DEFAULT(AnalysisLayer, SetWallPanelColumnTerms); }
void AnalysisLayer::CheckDisplacementLimits() { PELSAR_DEFAULT(AnalysisLayer, CheckDisplacementLimits); }
void AnalysisLayer::CheckSoilPressureUnderBeams() { PELSAR_DEFAULT(AnalysisLayer, CheckSoilPressureUnderBeams); }
bool AnalysisLayer::RunFoundationAnalysis(int) { PELSAR_DEFAULT(AnalysisLayer, RunFoundationAnalysis); return false; }

void DesignLayer::CreateMemberGeometries(int, int) { PELSAR_DEFAULT(DesignLayer, CreateMemberGeometries); }
void DesignLayer::DeleteMemberGeometries() { PELSAR_DEFAULT(DesignLayer, DeleteMemberGeometries); }
// False tells the caller that no geometry was built; the same holds for the other Build operations
// here that return a bool.
bool DesignLayer::BuildFooting(int) { PELSAR_DEFAULT(DesignLayer, BuildFooting); return false; }
bool DesignLayer::BuildBeamLine(int, int, bool) { PELSAR_DEFAULT(DesignLayer, BuildBeamLine); return false; }
bool DesignLayer::BuildColumnStack(int, bool) { PELSAR_DEFAULT(DesignLayer, BuildColumnStack); return false; }
bool DesignLayer::BuildColumnStackAtLevel(int, int) { PELSAR_DEFAULT(DesignLayer, BuildColumnStackAtLevel); return false; }
bool DesignLayer::BuildRaft(int) { PELSAR_DEFAULT(DesignLayer, BuildRaft); return false; }
// Zero makes a loop over the zones run no times, so callers need no special case for a missing
// design layer.
int DesignLayer::BeamLineZoneCount() { PELSAR_DEFAULT(DesignLayer, BeamLineZoneCount); return 0; }
int DesignLayer::RaftOutlineEdgeCount() { PELSAR_DEFAULT(DesignLayer, RaftOutlineEdgeCount); return 0; }
void DesignLayer::DeleteRaftGeometry() { PELSAR_DEFAULT(DesignLayer, DeleteRaftGeometry); }
void DesignLayer::BuildBeamLines() { PELSAR_DEFAULT(DesignLayer, BuildBeamLines); }
void DesignLayer::RelayoutBeamLine() { PELSAR_DEFAULT(DesignLayer, RelayoutBeamLine); }
void DesignLayer::RelayoutColumnStack() { PELSAR_DEFAULT(DesignLayer, RelayoutColumnStack); }
void DesignLayer::RelayoutFooting() { PELSAR_DEFAULT(DesignLayer, RelayoutFooting); }
void DesignLayer::RelayoutRaft() { PELSAR_DEFAULT(DesignLayer, RelayoutRaft); }
void DesignLayer::EnvelopeStresses() { PELSAR_DEFAULT(DesignLayer, EnvelopeStresses); }
void DesignLayer::ClearDesignedReinforcement() { PELSAR_DEFAULT(DesignLayer, ClearDesignedReinforcement); }
void DesignLayer::CheckAllBeams() { PELSAR_DEFAULT(DesignLayer, CheckAllBeams); }
void DesignLayer::CheckAllColumns() { PELSAR_DEFAULT(DesignLayer, CheckAllColumns); }
void DesignLayer::CheckAllFootings() { PELSAR_DEFAULT(DesignLayer, CheckAllFootings); }
void DesignLayer::CheckAllRafts() { PELSAR_DEFAULT(DesignLayer, CheckAllRafts); }
// Answers false only if FlagElastic is set together with at least one of the three design flags.
// With FlagElastic and FlagBeamsDesigned set a schedule would be due and the answer is false; with
// either of them alone it is true.
bool DesignLayer::WriteTextScheduleSections(std::string&) {
  PELSAR_DEFAULT(DesignLayer, WriteTextScheduleSections);
  return !(AnyFlag({FlagElastic}) && AnyFlag({FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned}));
}
// Answers true whatever the state flags say, and adds nothing to the text.
bool DesignLayer::WriteTextQuantitySections(std::string&) {
  PELSAR_DEFAULT(DesignLayer, WriteTextQuantitySections);
  return true;
}
void DesignLayer::DesignBeams() { PELSAR_DEFAULT(DesignLayer, DesignBeams); }
void DesignLayer::DesignBeamLine() { PELSAR_DEFAULT(DesignLayer, DesignBeamLine); }
void DesignLayer::DesignColumns() { PELSAR_DEFAULT(DesignLayer, DesignColumns); }
void DesignLayer::DesignColumnStack() { PELSAR_DEFAULT(DesignLayer, DesignColumnStack); }
void DesignLayer::DesignFootings() { PELSAR_DEFAULT(DesignLayer, DesignFootings); }
void DesignLayer::DesignRafts() { PELSAR_DEFAULT(DesignLayer, DesignRafts); }
// Neither the zone list nor the number is touched, so on false the caller still holds whatever it
// passed in and must not read it as a result.
bool DesignLayer::CurrentBeamLineZones(std::vector<BeamLineZoneFacts>&, int32_t&) {
  PELSAR_DEFAULT(DesignLayer, CurrentBeamLineZones);
  return false;
}
int DesignLayer::BeamRunLength(const BeamBarRun&) {
  PELSAR_DEFAULT(DesignLayer, BeamRunLength);
  return 0;
}
// Leaves both output arguments as they were, like the beam line version above.
bool DesignLayer::CurrentColumnStackZones(std::vector<ColumnStackZoneFacts>&, int&) {
  PELSAR_DEFAULT(DesignLayer, CurrentColumnStackZones);
  return false;
}

void NonlinearLayer::FreePushoverResults() { PELSAR_DEFAULT(NonlinearLayer, FreePushoverResults); }
bool NonlinearLayer::HandlesPushoverResults() { PELSAR_DEFAULT(NonlinearLayer, HandlesPushoverResults); return false; }
// Same answer as the other result readers: nothing is read, and the code says so.
int NonlinearLayer::ReadPushoverResults() { PELSAR_DEFAULT(NonlinearLayer, ReadPushoverResults); return BlocksShortRead; }
bool NonlinearLayer::WritePushoverResults() { PELSAR_DEFAULT(NonlinearLayer, WritePushoverResults); return false; }
bool NonlinearLayer::ExportPushoverCurves(const std::string&) { PELSAR_DEFAULT(NonlinearLayer, ExportPushoverCurves); return false; }
// Null stands for no displacements and must be tested before indexing.
const double* NonlinearLayer::PushoverSlvDisplacements() {
  PELSAR_DEFAULT(NonlinearLayer, PushoverSlvDisplacements);
  return nullptr;
}

// View operations without a result do nothing beyond setting their bit, so they can be called when
// no view layer is installed.
void ViewLayer::CreateCurrentObjectWindows() { PELSAR_DEFAULT(ViewLayer, CreateCurrentObjectWindows); }
void ViewLayer::ShowModelWindow() { PELSAR_DEFAULT(ViewLayer, ShowModelWindow); }
void ViewLayer::FlashCurrentFrame() { PELSAR_DEFAULT(ViewLayer, FlashCurrentFrame); }
void ViewLayer::FlashCurrentBeam() { PELSAR_DEFAULT(ViewLayer, FlashCurrentBeam); }
void ViewLayer::FlashCurrentColumn() { PELSAR_DEFAULT(ViewLayer, FlashCurrentColumn); }
void ViewLayer::FlashCurrentSlab() { PELSAR_DEFAULT(ViewLayer, FlashCurrentSlab); }
void ViewLayer::RepaintFrameViewOnBeamChange() { PELSAR_DEFAULT(ViewLayer, RepaintFrameViewOnBeamChange); }
void ViewLayer::RepaintFrameViewOnColumnChange() { PELSAR_DEFAULT(ViewLayer, RepaintFrameViewOnColumnChange); }
void ViewLayer::ShowCurrentBeamBar() { PELSAR_DEFAULT(ViewLayer, ShowCurrentBeamBar); }
void ViewLayer::ShowCurrentColumnBar() { PELSAR_DEFAULT(ViewLayer, ShowCurrentColumnBar); }
void ViewLayer::ShowCurrentStackBar() { PELSAR_DEFAULT(ViewLayer, ShowCurrentStackBar); }
void ViewLayer::ShowCurrentFootingBar() { PELSAR_DEFAULT(ViewLayer, ShowCurrentFootingBar); }
void ViewLayer::ShowCurrentRaftBar() { PELSAR_DEFAULT(ViewLayer, ShowCurrentRaftBar); }
void ViewLayer::RebuildSolidModel() { PELSAR_DEFAULT(ViewLayer, RebuildSolidModel); }
void ViewLayer::FrameViewCursorTool() { PELSAR_DEFAULT(ViewLayer, FrameViewCursorTool); }
void ViewLayer::DestroyDxfReader() { PELSAR_DEFAULT(ViewLayer, DestroyDxfReader); }
// The two sizes are not written on false, so the caller must check the answer before using them.
bool ViewLayer::SolidPictureSize(int&, int&) {
  PELSAR_DEFAULT(ViewLayer, SolidPictureSize);
  return false;
}
void ViewLayer::DrawSolidPicture(Canvas&, CanvasPoint, CanvasPoint) { PELSAR_DEFAULT(ViewLayer, DrawSolidPicture); }
void ViewLayer::RegenerateFrameView() { PELSAR_DEFAULT(ViewLayer, RegenerateFrameView); }
// Returns no drawing and leaves the four reference arguments unset, so their values mean nothing
// when the result is null.
cDrawing* ViewLayer::CreateSheetDrawing(int, int, int, int32_t, double, uint8_t, int32_t&, int32_t&, int32_t&,
                                        int32_t&) {
  PELSAR_DEFAULT(ViewLayer, CreateSheetDrawing);
  return nullptr;
}
bool ViewLayer::PlaceSheetDrawing(int, cDrawing*, int, int, Canvas*, cDxfWriter*, int32_t, int32_t) {
  PELSAR_DEFAULT(ViewLayer, PlaceSheetDrawing);
  return false;
}
// The drawing is not deleted here; false tells the caller that the pointer it passed has not been
// dealt with.
bool ViewLayer::DestroySheetDrawing(int, cDrawing*) {
  PELSAR_DEFAULT(ViewLayer, DestroySheetDrawing);
  return false;
}
void ViewLayer::ShowPushoverCurveView() { PELSAR_DEFAULT(ViewLayer, ShowPushoverCurveView); }
