// The hinge model's measures at the frame's level: joint shears, the first
// yield, the demand ratios, the storey drifts and the engagement of the
// elements that the check results keep per run.
#include "nonlinear/pushover/riks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/frame/member_fields.h"
#include "analysis/frame/telaio3d.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/results.h"
#include "model/records/section_type.h"
#include "model/records/span.h"
#include "nonlinear/pushover/hinge_model.h"
#include "nonlinear/pushover/riks_detail.h"

using namespace riks_detail;

// ---- joints ---------------------------------------------------------------------------

void cRiks::ComputeJointShears(bool committed) {
  // These arrays collect maxima, so without the reset a larger force left by an earlier call,
  // perhaps made for the other set of hinge forces, would survive into this one.
  std::fill(nodeBarForce1.begin(), nodeBarForce1.end(), 0.0);
  std::fill(nodeBarForce2.begin(), nodeBarForce2.end(), 0.0);
  const int lines = Dimensions.nc > 0 ? Dimensions.nc : 1;
  for (int i = 0; i < beamCount; ++i) {
    if (!BeamHasHinges(i)) continue;
    const BeamElement& b = frame->beams[i];
    const BeamHingeRecord& h = beamHinges[static_cast<size_t>(i)];
    const double* f = committed ? h.committed : h.trial;
    // S is the total change of the two end moments and A the difference between their changes: S =
    // 10 and A = 4 take 3 off the gravity moment at node1 and 7 off the one at node2.
    const double S = f[2], A = f[3];
    const double mi = h.gravityMoment[0] - (S - A) / 2, mj = h.gravityMoment[2] - (S + A) / 2;
    const int type = b.section - 1;
    // Section numbers count from 1. A number outside the table gives height 0 and so a lever of
    // -3.42 cm, which the test below turns into a warning and a skipped beam; a 400 mm beam gives
    // 0.9 * 362 / 10 = 32.58 cm.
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
      // The force is split along the two axes of the column line, since the column shears
      // subtracted later refer to those axes. Where several beams meet at a node the largest
      // component stays; they are not added up.
      a1 = std::max(a1, std::fabs(forces[e] * (cx * ux + cy * uy)));
      a2 = std::max(a2, std::fabs(forces[e] * (cy * ux - cx * uy)));
    }
  }
  for (int i = 0; i < columnCount; ++i) {
    const ColumnElement& c = frame->columns[i];
    // A column this short keeps the joint shears it already had. Written as a negation, the test
    // also skips a length that is not a number.
    if (!(c.L > 1)) continue;
    ColumnHingeRecord& h = columnHinges[static_cast<size_t>(i)];
    const double* f = committed ? h.committed : h.trial;
    // The shear factors and gravity shears are kept multiplied by the length, so dividing by L1 or
    // L2 yields a force that can be set against the bar force. A length of 0 counts as no shear.
    const double v1 = c.L1 > 0 ? std::fabs(h.shearFactor[0] * f[3] + h.gravityShear[0]) / c.L1 : 0.0;
    const double v2 = c.L2 > 0 ? std::fabs(h.shearFactor[1] * f[5] + h.gravityShear[1]) / c.L2 : 0.0;
    const int32_t nodes[2] = {c.node1, c.node2};
    for (int e = 0; e < 2; ++e) {
      const int32_t n = nodes[e];
      const double a1 = n >= 0 && n < nodeCount ? nodeBarForce1[static_cast<size_t>(n)] : 0.0;
      const double a2 = n >= 0 && n < nodeCount ? nodeBarForce2[static_cast<size_t>(n)] : 0.0;
      // The column shear relieves the joint, and the deduction comes off the remainder, down to
      // zero at the lowest: a bar force of 50000, a shear of 8000 and a deduction of 5000 leave
      // 37000. Indices 0 and 1 are the two axes at node1, 2 and 3 those at node2.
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
  // Joint components run end by end, whereas the moments and rotations of a column run plane by
  // plane; the same k means different things in the two kinds of array.
  const int joint = k < 2 ? 0 : 1;
  const double area = std::max(h.jointArea[joint], h.jointArea[2 + joint]);
  if (!(area > 0)) return false;
  // Sigma is half the axial stress, the centre of Mohr's circle, and p its radius. With n = 80000,
  // a shear of 30000 and an area of 1000, sigma is 40, tau 30 and p 50, so the tension is 10 and
  // the compression 90.
  const double sigma = n / (2 * area), tau = h.jointShear[k] / area;
  const double p = std::sqrt(sigma * sigma + tau * tau);
  tension = std::fabs(sigma - p);
  compression = sigma + p;
  return true;
}

const char* const kJointAreaWarning = " Nodo trave-pilastro senza area: escluso dalla verifica pushover";

}  // namespace

// The axial force used here is that of gravity alone, but the joint shears include the committed
// forces. The results are pure gravity stresses only while those committed forces are still zero.
void cRiks::ComputeJointGravityStresses() {
  ComputeJointShears(true);
  for (int i = 0; i < columnCount; ++i) {
    const ColumnElement& c = frame->columns[i];
    ColumnHingeRecord& h = columnHinges[static_cast<size_t>(i)];
    // A shear term of kNone or more marks a column left out of these checks; its stored gravity
    // stresses stay as they were.
    if (!(c.L > 1) || !(h.shearTerm[0] < kNone) || !(h.shearTerm[1] < kNone)) continue;
    // Net tension in the column is cut to zero, so it does not enter the principal stresses.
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
  // The moment varies linearly between the ends, so the middle section takes the mean of the two
  // end values.
  const double m[3] = {-(S - A) / 2, -S / 2, -(S + A) / 2};
  double r = 0;
  for (int s = 0; s < 3; ++s) {
    // Gravity has already used part of the capacity, so the push is measured against what is left.
    // With a capacity of 100 on both sides and a gravity moment of 40, a positive push has 60 to
    // go and a negative one 140.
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
  // Entries 0 and 1 are the two ends in one bending plane, 2 and 3 the same ends in the other
  // plane. Capacities and gravity moments follow the same order.
  const double m[4] = {-(f[2] - f[3]) / 2, -(f[2] + f[3]) / 2, -(f[4] - f[5]) / 2, -(f[4] + f[5]) / 2};
  double r = 0;
  for (int k = 0; k < 4; ++k) {
    r = std::max(r, m[k] / FlooredCapacity(h.posCapacity[k] - h.gravityMoment[k]));
    r = std::max(r, -m[k] / FlooredCapacity(h.negCapacity[k] + h.gravityMoment[k]));
  }
  if (h.shearTerm[0] < kNone && h.shearTerm[1] < kNone) {
    if (checks.columnShear)
      for (int axis = 0; axis < 2; ++axis) {
        // Index 3 + 2 * axis picks f[3] or f[5], the terms that carry the shear of the two planes.
        // Both signs are tried below because gravity shear helps in one direction and hinders in
        // the other.
        const double F = h.shearFactor[axis] * f[3 + 2 * axis];
        r = std::max(r, F / FlooredCapacity(h.shearTerm[axis] - h.gravityShear[axis]));
        r = std::max(r, -F / FlooredCapacity(h.gravityShear[axis] + h.shearTerm[axis]));
      }
    if (checks.joints && !h.jointExempt && c.L > 0) {
      // A positive f[0] unloads the column, so it is subtracted from the gravity axial force
      // before the cut at zero.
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
  // Must come before the loop: ColumnFirstYieldRatio reads the joint shears from the hinge records
  // and does not compute them. A frame without hinges returns 0.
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
  // Besides returning ratios, this call updates the damage and the shear reference in the hinge
  // record, so calling it is not free of side effects.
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
    // This ratio is returned even with the beam shear check switched off; the switch governs just
    // the reference and the damage below.
    shear = std::max(std::fabs(h.shearFactor * A + h.gravityShear[0]) / FlooredCapacity(h.shearTerm[0]),
                     std::fabs(h.shearFactor * A + h.gravityShear[1]) / FlooredCapacity(h.shearTerm[1]));
    if (checks.beamShear) {
      // The first time the ratio passes 1, the value of A that corresponds to ratio 1 is frozen,
      // and from then on the ratio follows A alone. With |A| = 600 and a ratio of 1.2 the
      // reference is 500; a later |A| of 750 gives 1.5. Zero means not yet set.
      if (shear > 1 && h.shearReference == 0) h.shearReference = std::fabs(A) / shear;
      if (h.shearReference != 0) {
        shear = std::fabs(A) / h.shearReference;
        // Shear failure damages the two end hinges; the middle section has no part in it.
        h.damage[0] = std::max(h.damage[0], HingeDamage(shear));
        h.damage[2] = std::max(h.damage[2], HingeDamage(shear));
      }
    }
  }
}

// The joint shears are taken as the last ComputeJointShears call left them. Like its beam
// counterpart, this method also writes damage and the shear reference.
void cRiks::ColumnDemandRatios(int index, double& ultimate, double& joint, double& shear, double& yield) {
  const ColumnElement& c = frame->columns[index];
  ColumnHingeRecord& h = columnHinges[static_cast<size_t>(index)];
  double u[4], y[4];
  for (int k = 0; k < 4; ++k) {
    u[k] = Ratio(h.plastic[k], h.posUltimate[k], h.negUltimate[k]);
    y[k] = Ratio(h.plastic[k], h.posYield[k], h.negYield[k]);
  }
  // Pairs 0, 2 and 1, 3 are the two bending planes at one end, combined as the root of the sum of
  // squares, and the worse end counts. Ratios 0.6, 0.3, 0.8, 0.4 give 1.0 at one end and 0.5 at
  // the other, so 1.0.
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
    // The root leaves 1 at 1, so the limit does not move, but it draws other values towards 1:
    // 1.44 becomes 1.2.
    joint = std::sqrt(joint);
  }
  if (ultimate > 1)
    for (double& d : h.damage) d = std::max(d, HingeDamage(ultimate));
  const double B = std::max(shear, joint);
  const double arms = std::fabs(f[3]) + std::fabs(f[5]);
  // One reference serves shear and joint together, set by whichever is worse when the first of
  // them passes 1. Arms of 900 at B = 1.5 give 600, and arms of 1200 later mean 2.0. Unlike for a
  // beam, the returned ratios stay as computed.
  if (B > 1 && h.shearReference == 0) h.shearReference = arms / B;
  if (h.shearReference != 0) {
    const double b2 = arms / h.shearReference;
    for (double& d : h.damage) d = std::max(d, HingeDamage(b2));
  }
}

// The four arguments are raised but not cleared here. RunArcLength passes the same variables at
// each accepted step, so they hold the largest demand of the run so far.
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
  // A degree of freedom without an equation in range is taken as fixed and contributes no
  // displacement.
  auto at = [&u, F](int32_t eq) { return eq >= 0 && eq < F ? u[static_cast<size_t>(eq)] : 0.0; };
  double d = 0;
  for (int k = 0; k < 2; ++k) {
    if (e.ends[k]) d += at(e.ends[k][0]) * e.direction[0] + at(e.ends[k][1]) * e.direction[1];
    if (e.endsBelow[k]) d -= at(e.endsBelow[k][0]) * e.direction[0] + at(e.endsBelow[k][1]) * e.direction[1];
  }
  // The sum covers both ends, hence the doubled height: the result is the mean drift. Ends moving
  // 3 and 5 over supports moving 1 and 1, with a storey of 300, give 6 / 600 = 0.01.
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
  // True just on the step that crosses the limit, so the caller must hand back the ratio of the
  // previous step: 0.93 to 1.04 reports a crossing, 1.04 to 1.2 does not. With no limit or no
  // entries the ratio becomes 0.
  return old < 1 && ratio >= 1;
}

void cRiks::RecordEngagementSloSld(bool slo, int run) {
  // Runs are numbered from 1, columns of the result arrays from 0; a run outside the table records
  // nothing.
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
      // This assignment replaces the beam's old value, so it has to come before the yield ratios,
      // which are merged in by maximum further down.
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
    // Taking the larger value keeps the drift percentage when it governs over the hinge rotation.
    v = std::max(v, Percent(y));
  }
}

void cRiks::RecordEngagementSlvSlc(bool slc, int run) {
  const int r = run - 1;
  if (r < 0 || r >= kPushoverRuns) return;
  // Refreshes the joint shears from the trial forces, so the result does not depend on which state
  // was evaluated before.
  ComputeJointShears(false);
  auto block = [slc](CheckResultRecord& c) -> int16_t* { return slc ? c.pushoverSlcPct : c.pushoverSlvPct; };
  for (int i = 0; i < columnCount && static_cast<size_t>(i) < ColumnCheckResults.size(); ++i) {
    int16_t value = 0;
    if (ColumnHasHinges(i)) {
      double u, j, s, y;
      ColumnDemandRatios(i, u, j, s, y);
      // The joint ratio is left out of the recorded value. Percent cuts the decimals rather than
      // rounding: 0.857 is stored as 85.
      value = Percent(std::max(u, s));
    }
    // Written for columns without hinges too, as 0, so nothing from an earlier analysis remains in
    // this run's place.
    block(ColumnCheckResults[static_cast<size_t>(i)])[r] = value;
  }
  for (int i = 0; i < beamCount && static_cast<size_t>(i) < BeamCheckResults.size(); ++i) {
    // Edge beams are passed over entirely: their stored value is left alone, not set to 0.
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
