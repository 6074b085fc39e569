#include "analysis/seismic/frame_modal.h"

#include "analysis/frame/telaio3d.h"
#include "analysis/seismic/modal_analysis.h"
#include "analysis/seismic/storey_torsion.h"
#include "model/records/load_condition.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "model/records/record_checks.h"
#include "model/records/results.h"

namespace {

class FrameModalModel : public ModalModel {
 public:
  explicit FrameModalModel(cTelaio3d& frame) : frame_(frame), operators_(frame) {}
  int32_t VectorLength() const override { return frame_.MassVectorLength(); }
  int32_t WorkingSize() const override {
    return ProjectParameters.massLumping != 0 ? frame_.equationCount / 2 : frame_.vectorLength;
  }
  EigenOperators& Operators() override { return operators_; }
  double* LoadVector(int slot) override { return slot >= 0 && slot < 16 ? frame_.loadVectors[slot] : nullptr; }
  double* DisplacementVector(int slot) override {
    auto& d = LoadSlotTables.displacements;
    if (slot < 0 || static_cast<size_t>(slot) >= d.size()) return nullptr;
    auto& v = d[static_cast<size_t>(slot)];
    return static_cast<int32_t>(v.size()) >= VectorLength() && !v.empty() ? v.data() : nullptr;
  }
  double RigidTranslationMass(double* r, double* q, double x, double y, double z) override {
    return frame_.MassTimesDirection(r, q, z, y, x);
  }
  void ComputeLevelMassCentres(const double* massX, const double* massY) override {
    frame_.ComputeStoreyMasses(massX, massY);
  }
  double BuildTorsionForces(const double* massX, const double* massY, double eccentricity, double* out,
                            double* work) override {
    return frame_.BuildTorsionForces(massX, massY, eccentricity, out, work);
  }
  void BuildSeismicForces(double* out, int direction) override {
    double ratio = 0.0;
    frame_.BuildSeismicForces(out, true, ratio, 1.0, 0.0, direction == 1 ? 1.0 : 0.0, direction == 0 ? 1.0 : 0.0);
  }

 private:
  cTelaio3d& frame_;
  FrameEigenOperators operators_;
};

}  // namespace

double FrameEigenOperators::Solve(double* x) { return frame_.SolveScaled(x); }

void FrameEigenOperators::SolveMany(double* const* x, int32_t count, double* energies) {
  frame_.SolveScaledMany(x, count, energies);
}

double FrameEigenOperators::MultiplyMass(int32_t n, const double* x, bool zero, double* y) {
  return frame_.MultiplyAssembledMass(n, x, zero, y);
}

int32_t FrameEigenOperators::CountAbove(double theta) { return frame_.CountModesAbove(theta); }

bool RunDynamicAnalysis(cTelaio3d& frame, int code) {
  FrameModalModel model(frame);
  frame.AssembleMassMatrix();
  if (model.VectorLength() <= 0 || !model.LoadVector(LoadSlotLayout.seismic)) return false;
  ProjectParametersRecord& p = ProjectParameters;
  const int16_t asked = p.modeCount;
  const int found = RunModalAnalysis(model, code);
  // Without the masses the site was made non-seismic: the analysis goes on.
  if (p.seismicZone == 0) return true;
  if (found < kMinModeCount) {
    // Fewer modes than the analysis window allows (a mechanism, masses on
    // part of the frame only): the dynamic analysis has failed. The count
    // asked stays the project's; the count found would be one no project
    // file may hold.
    p.modeCount = asked;
    AddCheckMessage(FormatResStringII(29804, found, kMinModeCount), 0, 0, -1);
    return false;
  }
  return true;
}

int ComputeLevelTorsion() {
  // Results read from a file come without the factorized matrix; the storey
  // data were saved with them.
  if (!Telaio3d || Telaio3d->stage < StageFactorized || Telaio3d->restoredResults) return 0;
  FrameEigenOperators operators(*Telaio3d);
  return ComputeLevelTorsion(*Telaio3d, operators, Telaio3d->MassVectorLength());
}
