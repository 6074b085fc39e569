/*
 * Prepares and advances the state of a pushover run: hinge records and vectors sized from the
 * analysed frame, a lateral load pattern, element forces held to the hinge capacities, and the
 * steps built on them. The records must be prepared and their capacities filled before a pattern
 * is pushed. The elastic reference solution leaves its forces in `committed`, and scaling to first
 * yield divides them. From there a residual pass makes `trial` from `committed` plus the current
 * `step`, until an accepted step commits it. Solutions here use the frame's elastic factor, so
 * yielding enters only as out-of-balance forces on the right-hand side.
 */
#include "nonlinear/pushover/riks.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "analysis/frame/elastic_analysis.h"
#include "analysis/frame/member_fields.h"
#include "analysis/frame/telaio3d.h"
#include "analysis/solver/skyline.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/pushover_control.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "nonlinear/pushover/hinge_model.h"
#include "nonlinear/pushover/riks_detail.h"

using namespace riks_detail;

// The mask holds the checks that are switched off, so a set bit clears its flag: a mask of 5 (1 +
// 4) drops column bending and column shear and leaves the other three on.
PushoverChecks CurrentPushoverChecks() {
  const ProjectParametersRecord& p = ProjectParameters;
  PushoverChecks c;
  const uint8_t mask = p.pushoverDisabledCollapse;
  c.columnBending = !(mask & 1);
  c.beamBending = !(mask & 2);
  c.columnShear = !(mask & 4);
  c.beamShear = !(mask & 8);
  c.joints = !(mask & 16);
  c.sloSldRotation = p.pushoverYieldRotationLimit != 0;
  c.slvShear = p.pushoverShearLimit != 0;
  c.slvJoint = p.pushoverJointLimit != 0;
  c.slvThreshold = p.rotationReductionSLV * 0.01;
  c.directions = p.pushoverDirections;
  // Entries 5 and 6 are read only when the table reaches them; otherwise both drift limits keep
  // their default of 0. A stored limit of 50 becomes the ratio 0.005.
  if (LimitStateTable.Capacity() > 6) {
    c.driftLimitSlo = LimitStateTable[6].interstoreyDriftLimit * 0.0001;
    c.driftLimitSld = LimitStateTable[5].interstoreyDriftLimit * 0.0001;
  }
  c.assignedControl = PushoverControlSettings.assignedPoint != 0;
  c.controlNode = PushoverControlNode(PushoverControlSettings, Dimensions.nc, Dimensions.nl);
  return c;
}

cRiks::cRiks(cTelaio3d* f) : frame(f) {}

// Reruns the elastic analysis only when the frame was restored from a file or has not reached its
// member forces, then hands over to PrepareRecords. The frame itself is changed by that rerun, so
// it belongs before any copies of the context start working on the shared factor.
bool cRiks::PrepareAnalysis(std::string* error) {
  auto fail = [error](const char* text) {
    if (error) *error = text;
    return false;
  };
  if (!frame) return fail("Modello strutturale non disponibile: eseguire l'analisi elastica.");
  // The pushover works on the factor and the member forces of the elastic
  // analysis; a frame read from a file has neither until it runs again
  // (RunPushover keeps the project's results meanwhile).
  if (frame->restoredResults || frame->stage < StageMemberForcesDone) {
    if (!frame->RunElasticAnalysis()) return fail("Analisi elastica non riuscita.");
  }
  return PrepareRecords(error);
}

// Resets the context completely: hinge records go back to zero and to unlimited capacities, so
// capacities filled earlier are lost and must be computed again. After a failed allocation some
// vectors may already have their new size and others not, so the context is not to be used.
bool cRiks::PrepareRecords(std::string* error) {
  auto fail = [error](const char* text) {
    if (error) *error = text;
    return false;
  };
  if (!frame) return fail("Modello strutturale non disponibile: eseguire l'analisi elastica.");
  checks = CurrentPushoverChecks();
  equationCount = frame->equationCount;
  // Never shorter than the equation count, because the loops over the equations index the pattern,
  // reference and constraint vectors too.
  vectorLength = std::max(frame->vectorLength, equationCount);
  columnCount = frame->columnCount;
  nodeCount = frame->nodeCount;
  beamCount = frame->beamCount;
  // Edge beams are the last ones in the beam list. The cap keeps the threshold in IsEdgeBeam from
  // going below zero.
  edgeBeamCount = std::min(frame->slabEdgeBeamCount, beamCount);
  try {
    const size_t F = static_cast<size_t>(equationCount), V = static_cast<size_t>(vectorLength);
    constraint.assign(V, 0.0);
    pattern.assign(V, 0.0);
    reference.assign(V, 0.0);
    total.assign(F, 0.0);
    step.assign(F, 0.0);
    residual.assign(F, 0.0);
    lastStepDisplacement.assign(F, 0.0);
    nodeBarForce1.assign(static_cast<size_t>(nodeCount), 0.0);
    nodeBarForce2.assign(static_cast<size_t>(nodeCount), 0.0);
    columnHinges.assign(static_cast<size_t>(columnCount), ColumnHingeRecord{});
    beamHinges.assign(static_cast<size_t>(beamCount), BeamHingeRecord{});
  } catch (const std::bad_alloc&) {
    return fail("Memoria insufficiente per l'analisi pushover.");
  }
  // The records come out of the allocation as zeros, and a zero capacity would make a section
  // yield under the smallest moment. Unlimited values keep a section elastic until the capacity
  // step fills it.
  for (BeamHingeRecord& h : beamHinges) {
    for (int s = 0; s < 3; ++s)
      h.posCapacity[s] = h.negCapacity[s] = h.posUltimate[s] = h.negUltimate[s] = h.posYield[s] = h.negYield[s] =
          kNone;
    h.shearTerm[0] = h.shearTerm[1] = kNone;
    h.shearFactor = 1.0;
  }
  for (ColumnHingeRecord& h : columnHinges) {
    for (int k = 0; k < 4; ++k)
      h.posCapacity[k] = h.negCapacity[k] = h.posUltimate[k] = h.negUltimate[k] = h.posYield[k] = h.negYield[k] =
          kNone;
    h.shearTerm[0] = h.shearTerm[1] = kNone;
    h.axialCapacity = kNone;
    h.shearFactor[0] = h.shearFactor[1] = 1.0;
    h.jointExempt = true;
  }
  return true;
}

// Works in place: `v` goes in as the load vector and comes out as the displacements. The returned
// energy is what the iterations compare with their tolerance.
double cRiks::Solve(std::vector<double>& v) {
  ++solves;
  const auto start = std::chrono::steady_clock::now();
  const double energy = frame->SolveStiffness(v.data());
  solveSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return energy;
}

// Keeps each text once, in order of first appearance, so a condition met at many steps gives a
// single message.
void cRiks::NoteWarning(const std::string& text) {
  if (std::find(warnings.begin(), warnings.end(), text) == warnings.end()) warnings.push_back(text);
}

bool cRiks::BeamHasHinges(int i) const {
  const BeamElement& b = frame->beams[i];
  return b.section != 0 && b.L > 1 && !IsEdgeBeam(i);
}

bool cRiks::ColumnHasHinges(int i) const { return frame->columns[i].L > 1; }

// ---- load pattern --------------------------------------------------------------------

void cRiks::SetPattern(int j, int n, PushoverRecordImage& record, double e) {
  // The pattern is rebuilt from zero for each direction. The record keeps whole degrees by integer
  // division, while the forces use the exact angle: with n = 7, j = 1 the record says 51 and the
  // angle is about 51.43 degrees.
  std::fill(pattern.begin(), pattern.end(), 0.0);
  if (n <= 0) n = 1;
  record.direction = static_cast<int16_t>(j * 360 / n);
  const double angle = j * 2 * kRiksPi / n;
  const double c = std::cos(angle), s = std::sin(angle);
  const bool linear = record.distribution != 0;
  double shape = 1.0;
  if (e == 0) {
    record.totalWeight = frame->BuildSeismicForces(pattern.data(), linear, shape, 1.0, 0.0, s, c);
  } else {
    // With an eccentricity the torsion needs the forces along x and along y separately, so two
    // unit patterns are built and then combined with the cosine and sine. The builder takes the
    // sine before the cosine, hence 0, 1 for x and 1, 0 for y. The recorded weight is the mean of
    // the two.
    std::vector<double> fx(pattern.size(), 0.0), fy(pattern.size(), 0.0), torsion(pattern.size(), 0.0),
        work(pattern.size(), 0.0);
    const double wx = frame->BuildSeismicForces(fx.data(), linear, shape, 1.0, 0.0, 0.0, 1.0);
    const double wy = frame->BuildSeismicForces(fy.data(), linear, shape, 1.0, 0.0, 1.0, 0.0);
    frame->BuildTorsionForces(fx.data(), fy.data(), e, torsion.data(), work.data());
    record.totalWeight = (wx + wy) / 2;
    for (size_t k = 0; k < pattern.size(); ++k) pattern[k] = c * fx[k] + s * fy[k] + torsion[k];
  }
  record.shapeFactor = shape;
  // Height of the resultant above the base of each column line.
  const int lines = Dimensions.nc > 0 ? Dimensions.nc : 1;
  double fz = 0, fz2 = 0;
  for (int32_t i = 0; i < nodeCount; ++i) {
    const AnalysisNode& node = frame->nodes[i];
    const int line = i % lines;
    const int foot = line < ColumnLineTable.Capacity() ? ColumnLineTable[line].lf : 0;
    const int32_t baseNode = foot * lines + line;
    const double base = baseNode >= 0 && baseNode < nodeCount ? frame->nodes[baseNode].z : 0.0;
    const double z = (node.z - base) * 0.1;
    const double weights[2] = {c, s};
    for (int k = 0; k < 2; ++k) {
      const int32_t eq = node.eq[k];
      // A displacement without a valid equation carries no pattern force and would index outside
      // the vector.
      if (eq < 0 || eq >= equationCount) continue;
      const double F = weights[k] * pattern[static_cast<size_t>(eq)];
      fz += F * z;
      fz2 += F * z * z;
    }
  }
  resultantHeight = fz != 0 ? std::trunc(fz2 / fz) : 0.0;
  record.resultantHeight = PushoverHeightKept(resultantHeight) ? static_cast<int16_t>(resultantHeight) : 0;
}

// ---- element forces --------------------------------------------------------------------

bool cRiks::UpdateBeamForces(int index, bool correct) {
  const BeamElement& b = frame->beams[index];
  BeamHingeRecord& h = beamHinges[static_cast<size_t>(index)];
  const int32_t F = equationCount;
  // Elastic prediction from the last committed forces plus the whole current step. Since
  // `committed` stays untouched, the pass can be repeated with an improved step without adding
  // anything twice.
  for (int m = 0; m < 6; ++m) h.trial[m] = h.committed[m] + BeamStiffness(b, m) * Row(b.B[m], b.eq, F, step.data());
  bool active = false;
  if (correct && b.L > 1) {
    double upper[3], lower[3];
    // The trial moments hold only the lateral part, so the limits are what gravity leaves of the
    // damaged capacity. With capacities of 100 both ways, damage 0.2 and a gravity moment of -30,
    // the lateral moment may range from -50 to 110.
    for (int s = 0; s < 3; ++s) {
      upper[s] = (1 - h.damage[s]) * h.posCapacity[s] - h.gravityMoment[s];
      lower[s] = -(1 - h.damage[s]) * h.negCapacity[s] - h.gravityMoment[s];
    }
    const PairFlexibility f = BendingPairFlexibility(BeamStiffness(b, 2), BeamStiffness(b, 3));
    const BeamCorrection c = CorrectBeamPair(h.trial[2], h.trial[3], f, upper, lower);
    h.trial[2] = c.s;
    h.trial[3] = c.a;
    // Overwritten at each pass, not summed: these are the plastic rotations of the whole step so
    // far, added to `plastic` only when the step is accepted.
    for (int s = 0; s < 3; ++s) h.plasticStep[s] = c.theta[s];
    active = c.active;
  }
  // The corrected forces are taken off the residual, so what the hinges could not carry stays
  // there as load for the next solution.
  for (int m = 0; m < 6; ++m) AddRow(b.B[m], b.eq, F, -h.trial[m], residual.data());
  return active;
}

bool cRiks::UpdateColumnForces(int index, bool correct) {
  const ColumnElement& col = frame->columns[index];
  ColumnHingeRecord& h = columnHinges[static_cast<size_t>(index)];
  const int32_t F = equationCount;
  for (int m = 0; m < 6; ++m) h.trial[m] = h.committed[m] + col.k[m] * Row(col.B[m], col.eq, F, step.data());
  bool active = false;
  if (correct && col.L > 1) {
    // End moments from the symmetric and antisymmetric forces, with gravity added because the
    // correction works on total moments here, unlike the beams. The lines after the correction
    // take gravity off and invert the change: S = 10, A = 4 give -3 and -7, and these give back 10
    // and 4.
    double m[4] = {-(h.trial[2] - h.trial[3]) / 2 + h.gravityMoment[0], -(h.trial[2] + h.trial[3]) / 2 + h.gravityMoment[1],
                   -(h.trial[4] - h.trial[5]) / 2 + h.gravityMoment[2], -(h.trial[4] + h.trial[5]) / 2 + h.gravityMoment[3]};
    ColumnEndCapacity ends[2];
    // Both axes of one end go into one capacity, since they are corrected together. A single
    // damage value per end, entry 0 or 1, reduces both axes.
    for (int e = 0; e < 2; ++e) {
      const double keep = 1 - h.damage[e];
      ends[e].pos1 = h.posCapacity[e] * keep;
      ends[e].neg1 = h.negCapacity[e] * keep;
      ends[e].pos2 = h.posCapacity[2 + e] * keep;
      ends[e].neg2 = h.negCapacity[2 + e] * keep;
    }
    const PairFlexibility f1 = BendingPairFlexibility(col.k[2], col.k[3]);
    const PairFlexibility f2 = BendingPairFlexibility(col.k[4], col.k[5]);
    active = CorrectColumnMoments(m, ends, f1, f2, h.plasticStep);
    for (int k = 0; k < 4; ++k) m[k] -= h.gravityMoment[k];
    h.trial[2] = -m[0] - m[1];
    h.trial[3] = m[0] - m[1];
    h.trial[4] = -m[2] - m[3];
    h.trial[5] = m[2] - m[3];
  }
  for (int mm = 0; mm < 6; ++mm) AddRow(col.B[mm], col.eq, F, -h.trial[mm], residual.data());
  return active;
}

// Out-of-balance forces at the trial load: the pattern times the committed plus current load
// factor, less the forces of all elements. It refreshes `trial` and `plasticStep` in every record,
// and returns how many elements had a hinge correction; zero means the step is elastic throughout.
int cRiks::ComputeResidual() {
  const double f = loadFactor + stepLoadFactor;
  for (int32_t k = 0; k < equationCount; ++k) residual[static_cast<size_t>(k)] = f * pattern[static_cast<size_t>(k)];
  activeBeamHinges = activeColumnHinges = 0;
  for (int b = 0; b < beamCount; ++b)
    if (UpdateBeamForces(b, !IsEdgeBeam(b))) ++activeBeamHinges;
  for (int c = 0; c < columnCount; ++c)
    if (UpdateColumnForces(c, true)) ++activeColumnHinges;
  return activeBeamHinges + activeColumnHinges;
}

// The same balance for load factor 1 with no hinge correction. It writes the elastic forces into
// `committed`, destroying any run state there, so it belongs before the first step only.
void cRiks::ReferenceResidual() {
  const int32_t F = equationCount;
  for (int32_t k = 0; k < F; ++k) residual[static_cast<size_t>(k)] = pattern[static_cast<size_t>(k)];
  for (int i = 0; i < beamCount; ++i) {
    const BeamElement& b = frame->beams[i];
    BeamHingeRecord& h = beamHinges[static_cast<size_t>(i)];
    for (int m = 0; m < 6; ++m) {
      h.committed[m] = BeamStiffness(b, m) * Row(b.B[m], b.eq, F, reference.data());
      AddRow(b.B[m], b.eq, F, -h.committed[m], residual.data());
    }
  }
  for (int i = 0; i < columnCount; ++i) {
    const ColumnElement& c = frame->columns[i];
    ColumnHingeRecord& h = columnHinges[static_cast<size_t>(i)];
    for (int m = 0; m < 6; ++m) {
      h.committed[m] = c.k[m] * Row(c.B[m], c.eq, F, reference.data());
      AddRow(c.B[m], c.eq, F, -h.committed[m], residual.data());
    }
  }
}

// ---- reference, first yield, constraint ------------------------------------------------

double cRiks::SolveReferenceDisplacement() {
  // Solves once, then refines the result against the element stiffnesses until the correction's
  // energy falls to 1e-8 of the first solution's, or 200 passes are made. The small absolute term
  // ends the loop even when the pattern does no work.
  std::copy(pattern.begin(), pattern.end(), reference.begin());
  const double w = Solve(reference);
  std::fill(step.begin(), step.end(), 0.0);
  loadFactor = 0;
  stepLoadFactor = 1.0;
  for (int pass = 0; pass < 200; ++pass) {
    ReferenceResidual();
    const double b = Solve(residual);
    for (int32_t k = 0; k < equationCount; ++k) reference[static_cast<size_t>(k)] += residual[static_cast<size_t>(k)];
    if (b <= w * 1e-8 + 1e-24) break;
  }
  return w;
}

// Elastic forces grow in proportion to the load, so dividing by the largest demand ratio brings
// the worst section exactly to yield: a ratio of 4 gives a load factor of 0.25 and a quarter of
// the reference displacements. It needs the forces SolveReferenceDisplacement left in `committed`.
// A ratio that is zero, negative or not finite returns 0 and changes nothing.
double cRiks::ScaleToFirstYield() {
  const double x = MaxFirstYieldRatio();
  if (!(x > 0) || !std::isfinite(x)) return 0;
  for (int32_t k = 0; k < equationCount; ++k) total[static_cast<size_t>(k)] = reference[static_cast<size_t>(k)] / x;
  for (BeamHingeRecord& h : beamHinges) {
    for (double& v : h.committed) v /= x;
    for (int s = 0; s < 3; ++s) h.plastic[s] = h.damage[s] = 0;
    h.shearReference = 0;
  }
  for (ColumnHingeRecord& h : columnHinges) {
    for (double& v : h.committed) v /= x;
    for (int k = 0; k < 4; ++k) h.plastic[k] = h.damage[k] = 0;
    h.shearReference = 0;
  }
  return 1 / x;
}

// Weighs each end moment caused by `u` with the inverse square of its capacity, so weak sections
// dominate: a moment of 50 gives 0.005 against a capacity of 100 and 0.00125 against 200. The
// capacity is that of the moment's own sign. Unlimited sections contribute practically nothing.
// The solved vector replaces `g`, and its product with the pattern is returned.
double cRiks::BuildConstraintVector(const std::vector<double>& u, std::vector<double>& g) {
  const int32_t F = equationCount;
  std::fill(g.begin(), g.end(), 0.0);
  auto capacity = [](double m, double pos, double neg) {
    const double c = FlooredCapacity(m > 0 ? pos : neg);
    return m / (c * c);
  };
  for (int i = 0; i < beamCount; ++i) {
    if (IsEdgeBeam(i)) continue;
    const BeamElement& b = frame->beams[i];
    const BeamHingeRecord& h = beamHinges[static_cast<size_t>(i)];
    const double S = BeamStiffness(b, 2) * Row(b.B[2], b.eq, F, u.data());
    const double A = BeamStiffness(b, 3) * Row(b.B[3], b.eq, F, u.data());
    const double mi = capacity((-S + A) / 2, h.posCapacity[0], h.negCapacity[0]);
    const double mj = capacity((-S - A) / 2, h.posCapacity[2], h.negCapacity[2]);
    AddRow(b.B[3], b.eq, F, mi - mj, g.data());
    AddRow(b.B[2], b.eq, F, -mi - mj, g.data());
  }
  for (int i = 0; i < columnCount; ++i) {
    const ColumnElement& c = frame->columns[i];
    const ColumnHingeRecord& h = columnHinges[static_cast<size_t>(i)];
    for (int axis = 0; axis < 2; ++axis) {
      const int ms = 2 + 2 * axis, ma = ms + 1;
      const double S = c.k[ms] * Row(c.B[ms], c.eq, F, u.data());
      const double A = c.k[ma] * Row(c.B[ma], c.eq, F, u.data());
      const int k1 = 2 * axis, k2 = k1 + 1;
      const double m1 = capacity((-S + A) / 2, h.posCapacity[k1], h.negCapacity[k1]);
      const double m2 = capacity((-S - A) / 2, h.posCapacity[k2], h.negCapacity[k2]);
      AddRow(c.B[ma], c.eq, F, m1 - m2, g.data());
      AddRow(c.B[ms], c.eq, F, -m1 - m2, g.data());
    }
  }
  Solve(g);
  double q = 0;
  for (int32_t k = 0; k < F; ++k) q += pattern[static_cast<size_t>(k)] * g[static_cast<size_t>(k)];
  return q;
}

// ---- steps -------------------------------------------------------------------------------

void cRiks::AcceptStep(int pass) {
  // The growth factor must be read before `stepScale` is replaced by the next one.
  const double s = StepGrowth(pass, stepScale);
  stepScale = NextStepScale(pass, stepScale);
  lastStepLoad = stepLoadFactor;
  for (int32_t k = 0; k < equationCount; ++k) {
    const size_t i = static_cast<size_t>(k);
    // The step is saved as made, before scaling, because the collapse test may go back along it.
    // What remains in `step` is the first guess for the next one: an increment of 0.1 with growth
    // 1.5 adds 0.1 to the load and starts the next step at 0.15.
    lastStepDisplacement[i] = step[i];
    total[i] += step[i];
    step[i] *= s;
  }
  loadFactor += stepLoadFactor;
  stepLoadFactor *= s;
  for (BeamHingeRecord& h : beamHinges) {
    std::copy(h.trial, h.trial + 6, h.committed);
    for (int k = 0; k < 3; ++k) h.plastic[k] += h.plasticStep[k];
  }
  for (ColumnHingeRecord& h : columnHinges) {
    std::copy(h.trial, h.trial + 6, h.committed);
    for (int k = 0; k < 4; ++k) h.plastic[k] += h.plasticStep[k];
  }
}

bool cRiks::ApplyCollapseTest() {
  collapseAtLastPoint = false;
  if (stepCount <= 9) return false;
  peakFactor = std::max(peakFactor, loadFactor);
  const double b = kCollapseShare * peakFactor - loadFactor;
  if (!(b > 0)) return false;
  // The collapse point lies on the last step: where the load crosses its
  // share of the peak between the point before and the last one, at f from
  // -1 (the point before) to 0 (the last). A load that was below its share
  // already at the point before (it fell there before the test applies, or
  // the last step did not lower it) crosses nowhere on the step: the run
  // ends at its last point as computed, nothing moved along the step.
  const double f = lastStepLoad < 0 ? b / lastStepLoad : 0.0;
  if (!(lastStepLoad < 0 && f >= -1 - 1e-9)) {
    collapseAtLastPoint = true;
    return true;
  }
  // The tolerance above admits values just past -1; the clamp keeps the state from going back
  // beyond the previous point.
  const double along = std::max(f, -1.0);
  loadFactor += b;
  for (int32_t k = 0; k < equationCount; ++k)
    total[static_cast<size_t>(k)] += along * lastStepDisplacement[static_cast<size_t>(k)];
  // The hinges go back along the step with the displacements.
  for (int i = 0; i < columnCount; ++i) {
    if (!ColumnHasHinges(i)) continue;
    ColumnHingeRecord& h = columnHinges[static_cast<size_t>(i)];
    for (int k = 0; k < 4; ++k) h.plastic[k] += along * h.plasticStep[k];
  }
  for (int i = 0; i < beamCount; ++i) {
    if (!BeamHasHinges(i)) continue;
    BeamHingeRecord& h = beamHinges[static_cast<size_t>(i)];
    for (int k = 0; k < 3; ++k) h.plastic[k] += along * h.plasticStep[k];
  }
  return true;
}

void cRiks::FoldStaticMoments() {
  for (ColumnHingeRecord& h : columnHinges) {
    const double* f = h.committed;
    h.gravityMoment[0] += (f[2] - f[3]) / 2;
    h.gravityMoment[1] += (f[2] + f[3]) / 2;
    h.gravityMoment[2] += (f[4] - f[5]) / 2;
    h.gravityMoment[3] += (f[4] + f[5]) / 2;
  }
  for (BeamHingeRecord& h : beamHinges) {
    const double S = h.committed[2], A = h.committed[3];
    h.gravityMoment[0] -= (S - A) / 2;
    h.gravityMoment[1] -= S / 2;
    h.gravityMoment[2] -= (S + A) / 2;
  }
}

// ---- static pre-check -------------------------------------------------------------------------

double cRiks::MaxGravityRatio(std::string& text) const {
  double r = 0;
  std::string columnText, beamText;
  char buffer[64];
  for (int i = 0; i < columnCount; ++i) {
    const ColumnElement& c = frame->columns[i];
    if (!(c.L > 1)) continue;
    const ColumnHingeRecord& h = columnHinges[static_cast<size_t>(i)];
    for (int k = 0; k < 4; ++k) {
      const double g = h.gravityMoment[k];
      // Takes the side the moment acts on, as the other term is negative: -60 against capacities
      // of 100 and 50 gives the larger of -0.6 and 1.2.
      const double v = std::max(g / FlooredCapacity(h.posCapacity[k]), -g / FlooredCapacity(h.negCapacity[k]));
      if (v > r) {
        r = v;
        if (v > 1) {
          std::snprintf(buffer, sizeof buffer, "Pil.%d liv.%d", c.line + 1, c.level);
          columnText = buffer;
        }
      }
    }
  }
  for (int i = 0; i < beamCount; ++i) {
    if (!BeamHasHinges(i)) continue;
    const BeamElement& b = frame->beams[i];
    const BeamHingeRecord& h = beamHinges[static_cast<size_t>(i)];
    for (int s = 0; s < 3; ++s) {
      const double g = h.gravityMoment[s];
      const double v = std::max(g / FlooredCapacity(h.posCapacity[s]), -g / FlooredCapacity(h.negCapacity[s]));
      // The maximum runs on from the columns, so a beam is named only when it exceeds the worst
      // column: a column at 1.4 and a beam at 1.3 name the column alone.
      if (v > r) {
        r = v;
        if (v > 1) {
          std::snprintf(buffer, sizeof buffer, "Trv.%d liv.%d", b.span + 1, b.level);
          beamText = buffer;
        }
      }
    }
  }
  text = columnText + " " + beamText;
  return r;
}

int cRiks::CheckStaticResistance(std::string& text) {
  const double r = MaxGravityRatio(text);
  if (r <= 1) return 0;
  // With no lateral load the residual comes only from gravity moments beyond the capacities, which
  // the iteration spreads to other sections through `step`.
  loadFactor = stepLoadFactor = 0;
  std::fill(step.begin(), step.end(), 0.0);
  double tolerance = 0;
  for (int pass = 0; pass < 100; ++pass) {
    ComputeResidual();
    const double b = Solve(residual);
    // The tolerance is relative to the first correction, and at least three passes are made before
    // convergence is accepted. A hundred passes without it mean the frame found no balance, the
    // severe case.
    if (pass == 0) tolerance = b * 1e-6 + 1e-12;
    for (int32_t k = 0; k < equationCount; ++k) step[static_cast<size_t>(k)] += residual[static_cast<size_t>(k)];
    if (pass >= 2 && b < tolerance) {
      FoldStaticMoments();
      return 1;
    }
  }
  return 2;
}
