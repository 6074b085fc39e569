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

namespace {

constexpr double kNone = 1e20;
constexpr double kRiksPi = 3.14159265358979323846;
constexpr double kCollapseShare = 0.8620689655172414;  // 1 / 1.16
constexpr double kLoadLimit = 999.0;

// A rotation capacity of 0 would make every ratio infinite: a hinge without
// one counts as reached at once, with a finite ratio.
double RotationCapacity(double r) { return r > 1e-9 ? r : 1e-9; }

double Ratio(double theta, double pos, double neg) {
  return theta > 0 ? theta / RotationCapacity(pos) : -theta / RotationCapacity(neg);
}

int16_t Percent(double ratio) {
  const double v = std::trunc(100.0 * ratio);
  if (!(v == v)) return 0;
  return static_cast<int16_t>(std::max(-32768.0, std::min(32767.0, v)));
}

double Row(const double* row, const int32_t* eq, int32_t F, const double* u) {
  double s = 0;
  for (int i = 0; i < 12; ++i)
    if (eq[i] >= 0 && eq[i] < F) s += row[i] * u[eq[i]];
  return s;
}

void AddRow(const double* row, const int32_t* eq, int32_t F, double f, double* r) {
  for (int i = 0; i < 12; ++i)
    if (eq[i] >= 0 && eq[i] < F) r[eq[i]] += row[i] * f;
}

double BeamStiffness(const BeamElement& b, int m) { return b.k[m] + b.kSlab[m]; }

}  // namespace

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
  if (LimitStateTable.Capacity() > 6) {
    c.driftLimitSlo = LimitStateTable[6].interstoreyDriftLimit * 0.0001;
    c.driftLimitSld = LimitStateTable[5].interstoreyDriftLimit * 0.0001;
  }
  c.assignedControl = PushoverControlSettings.assignedPoint != 0;
  c.controlNode = PushoverControlNode(PushoverControlSettings, Dimensions.nc, Dimensions.nl);
  return c;
}

cRiks::cRiks(cTelaio3d* f) : frame(f) {}

bool cRiks::PrepareAnalysis(std::string* error) {
  auto fail = [error](const char* text) {
    if (error) *error = text;
    return false;
  };
  if (!frame) return fail("Modello strutturale non disponibile: eseguire l'analisi elastica.");
  // The pushover works on the factor and the member forces of the elastic
  // analysis; a frame read from a file has neither until it runs again.
  if (frame->restoredResults || frame->stage < StageMemberForcesDone) {
    if (!frame->RunElasticAnalysis()) return fail("Analisi elastica non riuscita.");
  }
  return PrepareRecords(error);
}

bool cRiks::PrepareRecords(std::string* error) {
  auto fail = [error](const char* text) {
    if (error) *error = text;
    return false;
  };
  if (!frame) return fail("Modello strutturale non disponibile: eseguire l'analisi elastica.");
  checks = CurrentPushoverChecks();
  equationCount = frame->equationCount;
  vectorLength = std::max(frame->vectorLength, equationCount);
  columnCount = frame->columnCount;
  nodeCount = frame->nodeCount;
  beamCount = frame->beamCount;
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

double cRiks::Solve(std::vector<double>& v) {
  ++solves;
  const auto start = std::chrono::steady_clock::now();
  const double energy = frame->SolveStiffness(v.data());
  solveSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return energy;
}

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
      if (eq < 0 || eq >= equationCount) continue;
      const double F = weights[k] * pattern[static_cast<size_t>(eq)];
      fz += F * z;
      fz2 += F * z * z;
    }
  }
  record.resultantHeight = fz != 0 ? static_cast<int16_t>(std::trunc(fz2 / fz)) : 0;
}

// ---- element forces --------------------------------------------------------------------

bool cRiks::UpdateBeamForces(int index, bool correct) {
  const BeamElement& b = frame->beams[index];
  BeamHingeRecord& h = beamHinges[static_cast<size_t>(index)];
  const int32_t F = equationCount;
  for (int m = 0; m < 6; ++m) h.trial[m] = h.committed[m] + BeamStiffness(b, m) * Row(b.B[m], b.eq, F, step.data());
  bool active = false;
  if (correct && b.L > 1) {
    double upper[3], lower[3];
    for (int s = 0; s < 3; ++s) {
      upper[s] = (1 - h.damage[s]) * h.posCapacity[s] - h.gravityMoment[s];
      lower[s] = -(1 - h.damage[s]) * h.negCapacity[s] - h.gravityMoment[s];
    }
    const PairFlexibility f = BendingPairFlexibility(BeamStiffness(b, 2), BeamStiffness(b, 3));
    const BeamCorrection c = CorrectBeamPair(h.trial[2], h.trial[3], f, upper, lower);
    h.trial[2] = c.s;
    h.trial[3] = c.a;
    for (int s = 0; s < 3; ++s) h.plasticStep[s] = c.theta[s];
    active = c.active;
  }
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
    double m[4] = {-(h.trial[2] - h.trial[3]) / 2 + h.gravityMoment[0], -(h.trial[2] + h.trial[3]) / 2 + h.gravityMoment[1],
                   -(h.trial[4] - h.trial[5]) / 2 + h.gravityMoment[2], -(h.trial[4] + h.trial[5]) / 2 + h.gravityMoment[3]};
    ColumnEndCapacity ends[2];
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

// ---- joints ---------------------------------------------------------------------------

void cRiks::ComputeJointShears(bool committed) {
  std::fill(nodeBarForce1.begin(), nodeBarForce1.end(), 0.0);
  std::fill(nodeBarForce2.begin(), nodeBarForce2.end(), 0.0);
  const int lines = Dimensions.nc > 0 ? Dimensions.nc : 1;
  for (int i = 0; i < beamCount; ++i) {
    if (!BeamHasHinges(i)) continue;
    const BeamElement& b = frame->beams[i];
    const BeamHingeRecord& h = beamHinges[static_cast<size_t>(i)];
    const double* f = committed ? h.committed : h.trial;
    const double S = f[2], A = f[3];
    const double mi = h.gravityMoment[0] - (S - A) / 2, mj = h.gravityMoment[2] - (S + A) / 2;
    const int type = b.section - 1;
    const double height = type >= 0 && type < BeamSectionTable.Capacity() ? BeamSectionTable[type].h : 0.0;
    // The section's height is in mm, the moments in kg cm: the lever of the
    // bars, 0.9 of the depth to the bottom bars (38 mm of cover), in cm.
    const double lever = 0.9 * (height - 38) / 10;
    if (!(lever > 0)) {
      NoteWarning(" Trave di altezza insufficiente: nodo escluso dalla verifica pushover");
      continue;
    }
    const double forces[2] = {mi / lever, mj / lever};
    const int32_t nodes[2] = {b.node1, b.node2};
    const double cx = b.planDirection[0], cy = b.planDirection[1];
    for (int e = 0; e < 2; ++e) {
      const int32_t n = nodes[e];
      if (n < 0 || n >= nodeCount) continue;
      const int line = n % lines;
      const double ux = ColumnLineTable[line].dirCos[0], uy = ColumnLineTable[line].dirCos[1];
      double& a1 = nodeBarForce1[static_cast<size_t>(n)];
      double& a2 = nodeBarForce2[static_cast<size_t>(n)];
      a1 = std::max(a1, std::fabs(forces[e] * (cx * ux + cy * uy)));
      a2 = std::max(a2, std::fabs(forces[e] * (cy * ux - cx * uy)));
    }
  }
  for (int i = 0; i < columnCount; ++i) {
    const ColumnElement& c = frame->columns[i];
    if (!(c.L > 1)) continue;
    ColumnHingeRecord& h = columnHinges[static_cast<size_t>(i)];
    const double* f = committed ? h.committed : h.trial;
    const double v1 = c.L1 > 0 ? std::fabs(h.shearFactor[0] * f[3] + h.gravityShear[0]) / c.L1 : 0.0;
    const double v2 = c.L2 > 0 ? std::fabs(h.shearFactor[1] * f[5] + h.gravityShear[1]) / c.L2 : 0.0;
    const int32_t nodes[2] = {c.node1, c.node2};
    for (int e = 0; e < 2; ++e) {
      const int32_t n = nodes[e];
      const double a1 = n >= 0 && n < nodeCount ? nodeBarForce1[static_cast<size_t>(n)] : 0.0;
      const double a2 = n >= 0 && n < nodeCount ? nodeBarForce2[static_cast<size_t>(n)] : 0.0;
      h.jointShear[2 * e] = std::max(std::fabs(a1 - v1) - h.jointDeduction[2 * e], 0.0);
      h.jointShear[2 * e + 1] = std::max(std::fabs(a2 - v2) - h.jointDeduction[2 * e + 1], 0.0);
    }
  }
}

namespace {

// The principal stresses of joint component k of a column: sigma from the
// axial force n of its joint, tau from the joint shear. False (and a
// warning) when the joint has no area.
bool JointStresses(const ColumnHingeRecord& h, int k, double n, double& tension, double& compression) {
  const int joint = k < 2 ? 0 : 1;
  const double area = std::max(h.jointArea[joint], h.jointArea[2 + joint]);
  if (!(area > 0)) return false;
  const double sigma = n / (2 * area), tau = h.jointShear[k] / area;
  const double p = std::sqrt(sigma * sigma + tau * tau);
  tension = std::fabs(sigma - p);
  compression = sigma + p;
  return true;
}

const char* const kJointAreaWarning = " Nodo trave-pilastro senza area: escluso dalla verifica pushover";

}  // namespace

void cRiks::ComputeJointGravityStresses() {
  ComputeJointShears(true);
  for (int i = 0; i < columnCount; ++i) {
    const ColumnElement& c = frame->columns[i];
    ColumnHingeRecord& h = columnHinges[static_cast<size_t>(i)];
    if (!(c.L > 1) || !(h.shearTerm[0] < kNone) || !(h.shearTerm[1] < kNone)) continue;
    const double n[2] = {std::max(h.gravityAxial[0] / c.L, 0.0), std::max(h.gravityAxial[1] / c.L, 0.0)};
    for (int k = 0; k < 4; ++k) {
      double t = 0, p = 0;
      if (!JointStresses(h, k, n[k < 2 ? 0 : 1], t, p)) {
        NoteWarning(kJointAreaWarning);
        continue;
      }
      h.gravityTension[k] = t;
      h.gravityCompression[k] = p;
    }
  }
}

// ---- first yield ------------------------------------------------------------------------

double cRiks::BeamFirstYieldRatio(int index) const {
  const BeamHingeRecord& h = beamHinges[static_cast<size_t>(index)];
  const double S = h.committed[2], A = h.committed[3];
  const double m[3] = {-(S - A) / 2, -S / 2, -(S + A) / 2};
  double r = 0;
  for (int s = 0; s < 3; ++s) {
    r = std::max(r, m[s] / FlooredCapacity(h.posCapacity[s] - h.gravityMoment[s]));
    r = std::max(r, -m[s] / FlooredCapacity(h.gravityMoment[s] + h.negCapacity[s]));
  }
  if (h.shearTerm[0] < kNone && h.shearTerm[1] < kNone && checks.beamShear) {
    r = std::max(r, h.shearFactor * A / FlooredCapacity(h.shearTerm[0] - h.gravityShear[0]));
    r = std::max(r, h.shearFactor * A / FlooredCapacity(h.shearTerm[1] - h.gravityShear[1]));
  }
  return r;
}

double cRiks::ColumnFirstYieldRatio(int index) const {
  const ColumnElement& c = frame->columns[index];
  const ColumnHingeRecord& h = columnHinges[static_cast<size_t>(index)];
  const double* f = h.committed;
  const double m[4] = {-(f[2] - f[3]) / 2, -(f[2] + f[3]) / 2, -(f[4] - f[5]) / 2, -(f[4] + f[5]) / 2};
  double r = 0;
  for (int k = 0; k < 4; ++k) {
    r = std::max(r, m[k] / FlooredCapacity(h.posCapacity[k] - h.gravityMoment[k]));
    r = std::max(r, -m[k] / FlooredCapacity(h.negCapacity[k] + h.gravityMoment[k]));
  }
  if (h.shearTerm[0] < kNone && h.shearTerm[1] < kNone) {
    if (checks.columnShear)
      for (int axis = 0; axis < 2; ++axis) {
        const double F = h.shearFactor[axis] * f[3 + 2 * axis];
        r = std::max(r, F / FlooredCapacity(h.shearTerm[axis] - h.gravityShear[axis]));
        r = std::max(r, -F / FlooredCapacity(h.gravityShear[axis] + h.shearTerm[axis]));
      }
    if (checks.joints && !h.jointExempt && c.L > 0) {
      const double n[2] = {std::max((h.gravityAxial[0] - f[0]) / c.L, 0.0), std::max((h.gravityAxial[1] - f[0]) / c.L, 0.0)};
      for (int k = 0; k < 4; ++k) {
        double t = 0, p = 0;
        if (!JointStresses(h, k, n[k < 2 ? 0 : 1], t, p)) continue;
        const int joint = k < 2 ? 0 : 1;
        r = std::max(r, t / FlooredCapacity(h.jointTension[joint] - h.gravityTension[k]));
        r = std::max(r, p / FlooredCapacity(h.jointCompression[joint] - h.gravityCompression[k]));
      }
    }
  }
  return r;
}

double cRiks::MaxFirstYieldRatio() {
  ComputeJointShears(true);
  double r = 0;
  for (int i = 0; i < columnCount; ++i)
    if (ColumnHasHinges(i)) r = std::max(r, ColumnFirstYieldRatio(i));
  for (int i = 0; i < beamCount; ++i)
    if (BeamHasHinges(i)) r = std::max(r, BeamFirstYieldRatio(i));
  return r;
}

// ---- demand ratios --------------------------------------------------------------------------

void cRiks::BeamDemandRatios(int index, double& ultimate, double& shear, double& yield) {
  BeamHingeRecord& h = beamHinges[static_cast<size_t>(index)];
  ultimate = shear = yield = 0;
  for (int s = 0; s < 3; ++s) {
    const double theta = h.plastic[s];
    ultimate = std::max(ultimate, Ratio(theta, h.posUltimate[s], h.negUltimate[s]));
    yield = std::max(yield, Ratio(theta, h.posYield[s], h.negYield[s]));
    if (ultimate > 1) h.damage[s] = std::max(h.damage[s], HingeDamage(ultimate));
  }
  if (h.shearTerm[0] < kNone && h.shearTerm[1] < kNone) {
    const double A = h.trial[3];
    shear = std::max(std::fabs(h.shearFactor * A + h.gravityShear[0]) / FlooredCapacity(h.shearTerm[0]),
                     std::fabs(h.shearFactor * A + h.gravityShear[1]) / FlooredCapacity(h.shearTerm[1]));
    if (checks.beamShear) {
      if (shear > 1 && h.shearReference == 0) h.shearReference = std::fabs(A) / shear;
      if (h.shearReference != 0) {
        shear = std::fabs(A) / h.shearReference;
        h.damage[0] = std::max(h.damage[0], HingeDamage(shear));
        h.damage[2] = std::max(h.damage[2], HingeDamage(shear));
      }
    }
  }
}

void cRiks::ColumnDemandRatios(int index, double& ultimate, double& joint, double& shear, double& yield) {
  const ColumnElement& c = frame->columns[index];
  ColumnHingeRecord& h = columnHinges[static_cast<size_t>(index)];
  double u[4], y[4];
  for (int k = 0; k < 4; ++k) {
    u[k] = Ratio(h.plastic[k], h.posUltimate[k], h.negUltimate[k]);
    y[k] = Ratio(h.plastic[k], h.posYield[k], h.negYield[k]);
  }
  ultimate = std::sqrt(std::max(u[0] * u[0] + u[2] * u[2], u[1] * u[1] + u[3] * u[3]));
  yield = std::sqrt(std::max(y[0] * y[0] + y[2] * y[2], y[1] * y[1] + y[3] * y[3]));
  shear = joint = 0;
  const double* f = h.trial;
  if (h.shearTerm[0] < kNone && h.shearTerm[1] < kNone && checks.columnShear) {
    const double I = std::fabs(h.shearFactor[0] * f[3] + h.gravityShear[0]) / FlooredCapacity(h.shearTerm[0]);
    const double J = std::fabs(h.shearFactor[1] * f[5] + h.gravityShear[1]) / FlooredCapacity(h.shearTerm[1]);
    shear = ColumnShearMeasure(I, J);
  }
  if (checks.joints && !h.jointExempt && c.L > 0) {
    const double n[2] = {std::max((h.gravityAxial[0] - h.committed[0]) / c.L, 0.0),
                         std::max((h.gravityAxial[1] - h.committed[0]) / c.L, 0.0)};
    for (int k = 0; k < 4; ++k) {
      double t = 0, p = 0;
      if (!JointStresses(h, k, n[k < 2 ? 0 : 1], t, p)) continue;
      const int j = k < 2 ? 0 : 1;
      joint = std::max(joint, std::max(t / FlooredCapacity(h.jointTension[j]), p / FlooredCapacity(h.jointCompression[j])));
    }
    joint = std::sqrt(joint);
  }
  if (ultimate > 1)
    for (double& d : h.damage) d = std::max(d, HingeDamage(ultimate));
  const double B = std::max(shear, joint);
  const double arms = std::fabs(f[3]) + std::fabs(f[5]);
  if (B > 1 && h.shearReference == 0) h.shearReference = arms / B;
  if (h.shearReference != 0) {
    const double b2 = arms / h.shearReference;
    for (double& d : h.damage) d = std::max(d, HingeDamage(b2));
  }
}

void cRiks::MaxDemandRatios(double& ultimate, double& yield, double& joint, double& shear) {
  ComputeJointShears(false);
  for (int i = 0; i < columnCount; ++i) {
    if (!ColumnHasHinges(i)) continue;
    double u, j, s, y;
    ColumnDemandRatios(i, u, j, s, y);
    ultimate = std::max(ultimate, u);
    yield = std::max(yield, y);
    joint = std::max(joint, j);
    shear = std::max(shear, s);
  }
  for (int i = 0; i < beamCount; ++i) {
    if (!BeamHasHinges(i)) continue;
    double u, s, y;
    BeamDemandRatios(i, u, s, y);
    ultimate = std::max(ultimate, u);
    yield = std::max(yield, y);
    shear = std::max(shear, s);
  }
}

// ---- drift and engagement ------------------------------------------------------------------

namespace {

double EntryDrift(const SpanSlipRecord& e, const std::vector<double>& u, int32_t F) {
  auto at = [&u, F](int32_t eq) { return eq >= 0 && eq < F ? u[static_cast<size_t>(eq)] : 0.0; };
  double d = 0;
  for (int k = 0; k < 2; ++k) {
    if (e.ends[k]) d += at(e.ends[k][0]) * e.direction[0] + at(e.ends[k][1]) * e.direction[1];
    if (e.endsBelow[k]) d -= at(e.endsBelow[k][0]) * e.direction[0] + at(e.endsBelow[k][1]) * e.direction[1];
  }
  return d / e.doubleHeight;
}

}  // namespace

bool cRiks::MaxDriftRatio(double& ratio, double limit) const {
  const double old = ratio;
  double largest = 0;
  if (limit > 0 && frame->spanSlips)
    for (int32_t i = 0; i < frame->spanSlipCount; ++i) {
      const SpanSlipRecord& e = frame->spanSlips[i];
      if (e.doubleHeight == 0) continue;
      largest = std::max(largest, std::fabs(EntryDrift(e, total, equationCount) / limit));
    }
  ratio = largest;
  return old < 1 && ratio >= 1;
}

void cRiks::RecordEngagementSloSld(bool slo, int run) {
  const int r = run - 1;
  if (r < 0 || r >= kPushoverRuns) return;
  const double limit = slo ? checks.driftLimitSlo : checks.driftLimitSld;
  auto block = [slo](CheckResultRecord& c) -> int16_t* { return slo ? c.pushoverSloPct : c.pushoverSldPct; };
  if (limit > 0 && frame->spanSlips)
    for (int32_t i = 0; i < frame->spanSlipCount; ++i) {
      const SpanSlipRecord& e = frame->spanSlips[i];
      if (e.doubleHeight == 0) continue;
      if (e.level < 0 || e.level >= LevelSpanTable.Levels() || e.span < 0 || e.span >= LevelSpanTable.RowCapacity())
        continue;
      const int element = SpanElementIndex(LevelSpanTable.At(e.level, e.span));
      if (element < 0 || static_cast<size_t>(element) >= BeamCheckResults.size()) continue;
      block(BeamCheckResults[static_cast<size_t>(element)])[r] =
          Percent(std::fabs(EntryDrift(e, total, equationCount) / limit));
    }
  for (int i = 0; i < columnCount; ++i) {
    if (!ColumnHasHinges(i) || static_cast<size_t>(i) >= ColumnCheckResults.size()) continue;
    double u, j, s, y;
    ColumnDemandRatios(i, u, j, s, y);
    int16_t& v = block(ColumnCheckResults[static_cast<size_t>(i)])[r];
    v = std::max(v, Percent(y));
  }
  for (int i = 0; i < beamCount; ++i) {
    if (!BeamHasHinges(i) || static_cast<size_t>(i) >= BeamCheckResults.size()) continue;
    double u, s, y;
    BeamDemandRatios(i, u, s, y);
    int16_t& v = block(BeamCheckResults[static_cast<size_t>(i)])[r];
    v = std::max(v, Percent(y));
  }
}

void cRiks::RecordEngagementSlvSlc(bool slc, int run) {
  const int r = run - 1;
  if (r < 0 || r >= kPushoverRuns) return;
  ComputeJointShears(false);
  auto block = [slc](CheckResultRecord& c) -> int16_t* { return slc ? c.pushoverSlcPct : c.pushoverSlvPct; };
  for (int i = 0; i < columnCount && static_cast<size_t>(i) < ColumnCheckResults.size(); ++i) {
    int16_t value = 0;
    if (ColumnHasHinges(i)) {
      double u, j, s, y;
      ColumnDemandRatios(i, u, j, s, y);
      value = Percent(std::max(u, s));
    }
    block(ColumnCheckResults[static_cast<size_t>(i)])[r] = value;
  }
  for (int i = 0; i < beamCount && static_cast<size_t>(i) < BeamCheckResults.size(); ++i) {
    if (IsEdgeBeam(i)) continue;
    int16_t value = 0;
    if (BeamHasHinges(i)) {
      double u, s, y;
      BeamDemandRatios(i, u, s, y);
      value = Percent(std::max(u, s));
    }
    block(BeamCheckResults[static_cast<size_t>(i)])[r] = value;
  }
}

// ---- steps -------------------------------------------------------------------------------

void cRiks::AcceptStep(int pass) {
  const double s = StepGrowth(pass, stepScale);
  stepScale = NextStepScale(pass, stepScale);
  lastStepLoad = stepLoadFactor;
  for (int32_t k = 0; k < equationCount; ++k) {
    const size_t i = static_cast<size_t>(k);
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
  if (stepCount <= 9) return false;
  peakFactor = std::max(peakFactor, loadFactor);
  const double b = kCollapseShare * peakFactor - loadFactor;
  if (!(b > 0)) return false;
  const double f = lastStepLoad != 0 ? b / lastStepLoad : 0.0;
  loadFactor += b;
  for (int32_t k = 0; k < equationCount; ++k)
    total[static_cast<size_t>(k)] += f * lastStepDisplacement[static_cast<size_t>(k)];
  for (int i = 0; i < columnCount; ++i) {
    if (!ColumnHasHinges(i)) continue;
    ColumnHingeRecord& h = columnHinges[static_cast<size_t>(i)];
    for (int k = 0; k < 4; ++k) h.plastic[k] += f * h.plasticStep[k];
  }
  for (int i = 0; i < beamCount; ++i) {
    if (!BeamHasHinges(i)) continue;
    BeamHingeRecord& h = beamHinges[static_cast<size_t>(i)];
    for (int k = 0; k < 3; ++k) h.plastic[k] += f * h.plasticStep[k];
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
  loadFactor = stepLoadFactor = 0;
  std::fill(step.begin(), step.end(), 0.0);
  double tolerance = 0;
  for (int pass = 0; pass < 100; ++pass) {
    ComputeResidual();
    const double b = Solve(residual);
    if (pass == 0) tolerance = b * 1e-6 + 1e-12;
    for (int32_t k = 0; k < equationCount; ++k) step[static_cast<size_t>(k)] += residual[static_cast<size_t>(k)];
    if (pass >= 2 && b < tolerance) {
      FoldStaticMoments();
      return 1;
    }
  }
  return 2;
}

// ---- the run --------------------------------------------------------------------------------

namespace {

// Steps in a row that may miss the loose tolerance while the run is still at
// its start (fewer accepted steps than that): a run of the fixtures never
// misses one, a run whose steps stopped converging at the origin misses every
// step to the end of the budget.
constexpr int kStalledSteps = 32;

const char* const kPointValueNames[kPushoverPointValues] = {
    "moltiplicatore dei carichi", "spostamento di controllo (cm)", "rapporto di snervamento",
    "rapporto di scorrimento SLO",  "rapporto di scorrimento SLD",   "rapporto di rotazione ultima",
    "rapporto di taglio e nodi"};

}  // namespace

double cRiks::LargestTotalDisplacement() const {
  double largest = 0;
  for (int32_t k = 0; k < equationCount; ++k) {
    const double v = std::fabs(total[static_cast<size_t>(k)]);
    if (!(v <= largest)) largest = v;  // a value that is no number stays
    if (!(largest == largest)) break;
  }
  return largest;
}

void cRiks::NoteRunFailure(int point, const char* why, double value) {
  char buffer[320];
  std::snprintf(buffer, sizeof buffer,
                "!Analisi pushover %d interrotta al punto %d: %s %g oltre il limite dei risultati registrati (%g); "
                "restano i punti precedenti, l'analisi non viene valutata",
                runNumber, point, why, value, kPushoverStoredValueLimit);
  NoteWarning(buffer);
}

int cRiks::RunArcLength(cNolinRiks& record, bool startFromZero) {
  PushoverRecordImage& rec = record.image;
  double driftSlo = 0, driftSld = 0, yieldRatio = 0, ultimateRatio = 0, shearRatio = 0, jointRatio = 0;
  double shearJoint = 0;
  const double threshold = checks.slvThreshold;
  endState = 0;
  iterationTotal = 0;
  runNumber = rec.runNumber;
  sloStep = sldStep = slvStep = 0;
  const double weight = rec.totalWeight;
  const int32_t F = equationCount;
  auto copyTotal = [this, F](std::vector<double>& v) {
    std::fill(v.begin(), v.end(), 0.0);
    std::copy(total.begin(), total.begin() + std::min<size_t>(static_cast<size_t>(F), v.size()), v.begin());
  };
  auto control = [&]() {
    if (checks.assignedControl && checks.controlNode >= 0 && checks.controlNode < nodeCount) {
      const AnalysisNode& n = frame->nodes[checks.controlNode];
      const double theta = rec.direction * kRiksPi * (1.0 / 180);
      auto at = [this, F](int32_t eq) { return eq >= 0 && eq < F ? total[static_cast<size_t>(eq)] : 0.0; };
      return std::cos(theta) * at(n.eq[0]) + std::sin(theta) * at(n.eq[1]);
    }
    double s = 0;
    for (int32_t k = 0; k < F; ++k) s += pattern[static_cast<size_t>(k)] * total[static_cast<size_t>(k)];
    return weight != 0 ? s / weight : 0.0;
  };
  // The closing fields of the record, as the run ends: returns its end state.
  auto closeRecord = [&]() {
    rec.firstYieldFactor = firstYieldFactor;
    rec.peakFactor = peakFactor;
    rec.pointCount = static_cast<int16_t>(stepCount);
    rec.meanIterations = static_cast<int16_t>(stepCount > 0 ? std::min<int64_t>(iterationTotal / stepCount, 32767) : 0);
    rec.endState = static_cast<int16_t>(endState);
    rec.activeColumnHinges = static_cast<int16_t>(std::min(activeColumnHinges, 32767));
    rec.activeBeamHinges = static_cast<int16_t>(std::min(activeBeamHinges, 32767));
    rec.sloStep = static_cast<int16_t>(sloStep);
    rec.sldStep = static_cast<int16_t>(sldStep);
    rec.slvStep = static_cast<int16_t>(slvStep);
    return endState;
  };
  // A run that stops before its end keeps the points before `kept` and the
  // limit states reached at them; the rest of its record is what a run that
  // was never made leaves (zero points, steps -1, zero vectors).
  double keptPeak = 0;
  auto endFailed = [&](int kept) {
    for (int j = kept; j < kPushoverCurvePoints; ++j)
      std::fill(rec.points[j], rec.points[j] + kPushoverPointValues, 0.0f);
    stepCount = kept;
    const std::pair<int*, std::vector<double>*> states[3] = {
        {&sloStep, &record.slo}, {&sldStep, &record.sld}, {&slvStep, &record.slv}};
    for (const auto& [stepOf, vector] : states)
      if (*stepOf == 0 || *stepOf >= kept) {
        *stepOf = -1;
        std::fill(vector->begin(), vector->end(), 0.0);
      }
    peakFactor = keptPeak;
    endState = EndRunFailed;
    return closeRecord();
  };

  const double w = SolveReferenceDisplacement();
  if (!(w > 0) || !std::isfinite(w)) return -1;
  rec.initialStiffness = weight / w;
  double controlDisplacement = 0;
  if (startFromZero) {
    for (BeamHingeRecord& h : beamHinges) {
      std::fill(h.committed, h.committed + 6, 0.0);
      std::fill(h.plastic, h.plastic + 3, 0.0);
      std::fill(h.damage, h.damage + 3, 0.0);
      h.shearReference = 0;
    }
    for (ColumnHingeRecord& h : columnHinges) {
      std::fill(h.committed, h.committed + 6, 0.0);
      std::fill(h.plastic, h.plastic + 4, 0.0);
      std::fill(h.damage, h.damage + 4, 0.0);
      h.shearReference = 0;
    }
    firstYieldFactor = peakFactor = loadFactor = 0;
    stepLoadFactor = 0.005 * 0.05;
    std::fill(total.begin(), total.end(), 0.0);
    for (int32_t k = 0; k < F; ++k) step[static_cast<size_t>(k)] = reference[static_cast<size_t>(k)] * stepLoadFactor;
    stepScale = 1.0;
  } else {
    const double f1 = ScaleToFirstYield();
    if (!(f1 > 0) || !std::isfinite(f1)) return -1;
    firstYieldFactor = peakFactor = loadFactor = f1;
    stepLoadFactor = f1 * 0.005;
    for (int32_t k = 0; k < F; ++k) step[static_cast<size_t>(k)] = total[static_cast<size_t>(k)] * 0.005;
    stepScale = std::min(5 * f1, 1.0);
    controlDisplacement = control();
  }
  std::memset(rec.points, 0, sizeof rec.points);
  // The pattern's weight and the start of the curve as the record keeps
  // them, or the run stops before its first point (a start at the load
  // factor limit is left to the limit: the pushover fails there).
  if (loadFactor < kLoadLimit) {
    struct StartValue {
      const char* name;
      double value;
      bool kept;
    };
    const StartValue start[] = {
        {"peso attivo (kg)", rec.totalWeight, PushoverWeightKept(rec.totalWeight)},
        {"fattore di forma", rec.shapeFactor, PushoverValueKept(rec.shapeFactor)},
        {"rigidezza iniziale", rec.initialStiffness, PushoverValueKept(rec.initialStiffness)},
        {kPointValueNames[PointLoadFactor], loadFactor, PushoverValueKept(loadFactor)},
        {kPointValueNames[PointDisplacement], controlDisplacement, PushoverValueKept(controlDisplacement)}};
    for (const StartValue& s : start) {
      if (s.kept) continue;
      NoteRunFailure(0, s.name, s.value);
      // What the record cannot keep is not written (the first yield is the
      // load factor of the start).
      if (!start[0].kept) rec.totalWeight = 0;
      if (!start[1].kept) rec.shapeFactor = 0;
      if (!start[2].kept) rec.initialStiffness = 0;
      if (!PushoverValueKept(firstYieldFactor)) firstYieldFactor = 0;
      return endFailed(0);
    }
  }
  for (int j = 0; j < kPushoverElasticPoints; ++j) {
    rec.points[j][PointLoadFactor] = static_cast<float>(loadFactor * 0.2 * j);
    rec.points[j][PointDisplacement] = static_cast<float>(controlDisplacement * 0.2 * j);
  }
  keptPeak = peakFactor;
  const double q = BuildConstraintVector(reference, constraint);
  if (q == 0 || !std::isfinite(q)) return -1;
  const double tight = w * 1e-6 / stepScale + 1e-12;
  const double loose = w * 1e-4 / stepScale + 1e-12;
  lastStepLoad = 0;
  std::fill(lastStepDisplacement.begin(), lastStepDisplacement.end(), 0.0);

  bool collapsed = false;
  int accepted = 0, missed = 0;
  // A step past the load factor limit ends the run with end state 1, which
  // fails the whole pushover (unless the step budget ends with it): what its
  // record cannot keep is never saved.
  auto atLoadLimit = [&]() { return !(loadFactor < kLoadLimit) && stepCount + 1 < kPushoverCurvePoints; };
  stepCount = kPushoverElasticPoints;
  // The total displacement into the vector of a limit state reached at this
  // step, when the record keeps it; `vectorsKept` false otherwise.
  bool vectorsKept = true;
  auto reach = [&](std::vector<double>& v, int& stepOf) {
    if (!PushoverValueKept(LargestTotalDisplacement())) {
      vectorsKept = false;
      return;
    }
    copyTotal(v);
    stepOf = stepCount;
  };
  while (true) {
    double energy = 1e12;
    int pass = 0, passes = 0;
    for (pass = 0; pass < 100; ++pass) {
      ComputeResidual();
      double dot = 0;
      for (int32_t k = 0; k < F; ++k) dot += constraint[static_cast<size_t>(k)] * residual[static_cast<size_t>(k)];
      const double dl = -dot / q;
      for (int32_t k = 0; k < F; ++k) residual[static_cast<size_t>(k)] += dl * pattern[static_cast<size_t>(k)];
      energy = Solve(residual);
      stepLoadFactor += dl;
      for (int32_t k = 0; k < F; ++k) step[static_cast<size_t>(k)] += residual[static_cast<size_t>(k)];
      passes = pass + 1;
      if (pass > 1 && energy < tight) break;
    }
    if (pass >= 100) pass = 99;
    iterationTotal += passes;
    if (energy < loose) {
      ++accepted;
      missed = 0;
      AcceptStep(pass);
      if (MaxDriftRatio(driftSlo, checks.driftLimitSlo) && !sloStep) {
        RecordEngagementSloSld(true, runNumber);
        reach(record.slo, sloStep);
      }
      if (MaxDriftRatio(driftSld, checks.driftLimitSld) && !sldStep) {
        RecordEngagementSloSld(false, runNumber);
        reach(record.sld, sldStep);
      }
      MaxDemandRatios(ultimateRatio, yieldRatio, jointRatio, shearRatio);
      shearJoint = 0;
      if (checks.slvShear) shearJoint = std::max(shearJoint, shearRatio);
      if (checks.slvJoint) shearJoint = std::max(shearJoint, jointRatio);
      if (checks.sloSldRotation && yieldRatio > 1) {
        if (!sloStep) {
          RecordEngagementSloSld(true, runNumber);
          reach(record.slo, sloStep);
        }
        if (!sldStep) {
          RecordEngagementSloSld(false, runNumber);
          reach(record.sld, sldStep);
        }
      }
      if (!slvStep && (ultimateRatio >= threshold || shearJoint >= 1)) {
        RecordEngagementSlvSlc(false, runNumber);
        reach(record.slv, slvStep);
      }
      if (ApplyCollapseTest()) {
        collapsed = true;
        if (lastStepLoad == 0) return -1;  // no increment to go back along
      }
      controlDisplacement = control();
      if (!vectorsKept && !atLoadLimit()) {
        NoteRunFailure(stepCount, "spostamento", LargestTotalDisplacement());
        return endFailed(stepCount);
      }
    } else {
      ++missed;
    }
    float point[kPushoverPointValues];
    point[PointLoadFactor] = static_cast<float>(loadFactor);
    point[PointDisplacement] = static_cast<float>(controlDisplacement);
    point[PointYieldRatio] = static_cast<float>(yieldRatio);
    point[PointDriftRatioSlo] = static_cast<float>(driftSlo);
    point[PointDriftRatioSld] = static_cast<float>(driftSld);
    point[PointUltimateRatio] = static_cast<float>(ultimateRatio);
    point[PointShearJointRatio] = static_cast<float>(shearJoint);
    for (int v = 0; v < kPushoverPointValues && !atLoadLimit(); ++v)
      if (!PushoverValueKept(point[v])) {
        NoteRunFailure(stepCount, kPointValueNames[v], point[v]);
        return endFailed(stepCount);
      }
    std::copy(point, point + kPushoverPointValues, rec.points[stepCount]);
    keptPeak = peakFactor;
    ++stepCount;
    if (missed >= kStalledSteps && accepted < kStalledSteps) {
      char buffer[256];
      std::snprintf(buffer, sizeof buffer,
                    "!Analisi pushover %d interrotta al punto %d: %d passi di fila senza equilibrio vicino "
                    "all'origine della curva; restano i punti precedenti, l'analisi non viene valutata",
                    runNumber, stepCount, missed);
      NoteWarning(buffer);
      return endFailed(stepCount);
    }
    if (!(stepCount < kPushoverCurvePoints && !collapsed && loadFactor < kLoadLimit)) break;
    if (!std::isfinite(loadFactor)) return -1;
  }
  endState = collapsed ? EndCollapseTest : EndLoadFactorLimit;
  if (stepCount >= kPushoverCurvePoints) endState = EndStepLimit;

  // The final state into the vectors of the limit states not reached: the
  // last point goes with it when the record cannot keep it.
  if (endState != EndLoadFactorLimit && !slvStep && !PushoverValueKept(LargestTotalDisplacement())) {
    NoteRunFailure(stepCount - 1, "spostamento", LargestTotalDisplacement());
    return endFailed(stepCount - 1);
  }
  RecordEngagementSlvSlc(true, runNumber);
  if (!slvStep) {
    RecordEngagementSlvSlc(false, runNumber);
    copyTotal(record.slv);
    slvStep = stepCount - 1;
  }
  if (!sldStep) {
    RecordEngagementSloSld(false, runNumber);
    record.sld = record.slv;
    sldStep = slvStep;
  }
  if (!sloStep) {
    RecordEngagementSloSld(true, runNumber);
    record.slo = record.sld;
    sloStep = sldStep;
  }
  return closeRecord();
}
