/*
 * Turns the seismic fields of ProjectParameters into spectrum ordinates as fractions of g. A
 * limit-state code is mapped to a parameter group, the group's integer fields are scaled to real
 * units, and SpectrumOrdinate supplies the shape that the stored spectra and the unrounded
 * ElasticSpectrumParameters share. The static coefficients reuse those spectra at a period
 * estimated from the building height. The code only reads the global records, so the stored
 * periods, accelerations and soil factors must be up to date (ComputeLimitStateSpectrum fills
 * them) before a 2008 spectrum is asked for.
 */
#include "analysis/seismic/seismic_action.h"

#include <algorithm>
#include <cmath>

#include "analysis/seismic/seismic_hazard.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/project.h"

namespace {

// The parameter group of a limit-state code (SLO 0 .. SLC 3).
int HorizontalGroup(int code) {
  switch (code) {
    case 4: return SeismicSLV;
    case 5: return SeismicSLD;
    case 6: return SeismicSLO;
    default: return SeismicSLC;
  }
}

// The vertical group, -1 when the code has no vertical spectrum.
int VerticalGroup(int code) {
  switch (code) {
    case 4: return SeismicSLV;
    case 5: return SeismicSLD;
    case 6: return SeismicSLO;
    case 9: return SeismicSLC;
    default: return -1;
  }
}

// Every design code other than DesignCode2008 takes the 1996 branch.
bool Code1996() { return ProjectParameters.designCode != DesignCode2008; }

// The codes whose spectrum is a design spectrum of an ultimate limit state
// (the ordinates divided by q): life safety, and the ultimate state without
// seismic limit states.
bool UltimateDesignSpectrum(int code) { return code == 3 || code == 4; }

double Coefficients1996() {
  // The four fields are percentages, so 100 is neutral: 7, 100, 100 and 100 give 0.07.
  const ProjectParametersRecord& p = ProjectParameters;
  return p.seismicCoefficient96 / 100.0 * (p.foundationCoefficient96 / 100.0) * (p.structureCoefficient96 / 100.0) *
         (p.protectionCoefficient / 100.0);
}

// Plateau factor of the static coefficients: 1 / q for life safety, the
// stored damage or operational factor otherwise.
double StaticFactor(int code, int vertical) {
  const ProjectParametersRecord& p = ProjectParameters;
  if (code == 4) {
    const double q = vertical ? GetVerticalBehaviourFactor(4) : GetHorizontalBehaviourFactor(4);
    return q != 0.0 ? 1.0 / q : 0.0;
  }
  // spectrumFactors holds a pair per group, horizontal at 2g and vertical at 2g + 1. For code 4
  // the same pair holds q itself, hence the reciprocal above.
  return p.spectrumFactors[2 * HorizontalGroup(code) + vertical] / 100.0;
}

}  // namespace

double WithDesignSpectrumFloor(double ordinate, double ag) { return std::max(ordinate, 0.2 * ag); }

double SpectrumOrdinate(double agS, double m, double tb, double tc, double td, double period) {
  // The branches join at the corners: the first reaches m at TB, the last two both give m TC / TD
  // at TD. With m = 2.5 and TB = 0.1, a period of 0.05 gives 1 - 0.5 + 1.25 = 1.75. The tests on
  // tb and period avoid dividing by zero when the corner periods are 0.
  double f;
  if (period <= tb)
    f = tb > 0.0 ? 1.0 - period / tb + period * m / tb : (period > 0.0 ? m : 1.0);
  else if (period <= tc)
    f = m;
  else if (period < td)
    f = m * tc / period;
  else
    f = period > 0.0 ? m * (tc / period) * (td / period) : m;
  return agS * f;
}

double ComputeHorizontalSpectrum(int code, double factor, double period) {
  if (Code1996()) {
    // The two pieces meet at 0.8 s, where 0.862 * 0.8^(-2/3) is 1.000 to three decimals.
    const double r = period <= 0.8 ? 1.0 : 0.862 * std::pow(period, -2.0 / 3.0);
    return r * Coefficients1996();
  }
  const ProjectParametersRecord& p = ProjectParameters;
  const int g = HorizontalGroup(code);
  const double ag = p.groundAcceleration[2 * g] / 1000.0;
  // Both factors are percentages, hence 10000: 120 and 100 give S = 1.2.
  const double s = p.ssHorizontal[g] * static_cast<double>(p.stHorizontal[g]) / 10000.0;
  // Each group owns six periods in hundredths of a second: TB, TC, TD horizontal, then the same
  // three vertical.
  const int16_t* t = p.spectrumPeriods + 6 * g;
  const double value =
      SpectrumOrdinate(ag * s, factor * (p.foStar[g] / 100.0), t[0] / 100.0, t[1] / 100.0, t[2] / 100.0, period);
  return UltimateDesignSpectrum(code) ? WithDesignSpectrumFloor(value, ag) : value;
}

double ComputeVerticalSpectrum(int code, double factor, double period) {
  if (Code1996()) return 0.0;
  const int g = VerticalGroup(code);
  if (g < 0) return 0.0;
  const ProjectParametersRecord& p = ProjectParameters;
  const double ag = p.groundAcceleration[2 * g + 1] / 1000.0;
  const double s = p.ssVertical[g] * static_cast<double>(p.stVertical[g]) / 10000.0;
  const int16_t* t = p.spectrumPeriods + 6 * g + 3;
  // The plateau comes from agStar and foStar of the group, while ag and S come from the stored
  // spectrum fields, so both sets must belong to the same site.
  const double value = SpectrumOrdinate(ag * s, factor * ComputeVerticalAmplification(g), t[0] / 100.0,
                                        t[1] / 100.0, t[2] / 100.0, period);
  // The floor is a fraction of the horizontal ground acceleration.
  return UltimateDesignSpectrum(code) ? WithDesignSpectrumFloor(value, p.groundAcceleration[2 * g] / 1000.0) : value;
}

double GetHorizontalBehaviourFactor(int code) {
  return code == 4 ? ProjectParameters.spectrumFactors[2 * SeismicSLV] / 100.0 : 1.0;
}

double GetVerticalBehaviourFactor(int code) {
  return code == 4 ? ProjectParameters.spectrumFactors[2 * SeismicSLV + 1] / 100.0 : 1.0;
}

double StaticPeriodHeight() {
  const DimensionsRecord& d = Dimensions;
  if (d.nl <= 0 || LevelTable.Capacity() < d.nl) return 0.0;
  // Starting from 0 means that negative depths never raise the height. Quotas and depths are
  // divided by 1000 to give metres.
  int32_t depth = 0;
  for (int i = 0; i < d.nc && i < ColumnLineTable.Capacity(); ++i)
    depth = std::max(depth, ColumnLineTable[i].foundationDepth);
  return std::max(0.0, (LevelTable[d.nl - 1].quota - static_cast<double>(depth)) / 1000.0);
}

double ComputeStaticSeismicCoefficients(int code, double& horizontal, double& vertical) {
  horizontal = vertical = 0.0;
  if (code == 3) {
    horizontal = Coefficients1996();
    return 0.0;
  }
  if (code < 4 || code > 6) return 0.0;
  // A height of 10 m gives 0.075 * 5.623 = 0.42 s; a height of 0 gives period 0, the start of the
  // spectrum.
  const double t1 = 0.075 * std::pow(StaticPeriodHeight(), 0.75);
  // TC is the life-safety one for codes 5 and 6 too, so the choice of lambda does not depend on
  // the limit state.
  const double tc = ProjectParameters.spectrumPeriods[6 * SeismicSLV + 1] / 100.0;
  const double lambda = Dimensions.nl > 3 && t1 < 2.0 * tc ? 0.85 : 1.0;
  horizontal = lambda * ComputeHorizontalSpectrum(code, StaticFactor(code, 0), t1);
  vertical = lambda * ComputeVerticalSpectrum(code, StaticFactor(code, 1), t1);
  return t1;
}

ElasticSpectrumParameters ComputeElasticSpectrumParameters(double ag, double fo, double tcStar, int soilCategory,
                                                           int topographyCategory) {
  const SiteAmplification site = ComputeSiteAmplification(ag, fo, tcStar, soilCategory, topographyCategory);
  ElasticSpectrumParameters s;
  s.ag = ag;
  s.fo = fo;
  s.ss = site.ss;
  s.cc = site.cc;
  s.st = site.st;
  // TB must follow TC, from which it is derived. These corners stay unrounded, unlike the stored
  // hundredths of a second.
  s.tc = site.cc * tcStar;
  s.tb = s.tc / 3.0;
  s.td = 4.0 * ag + 1.6;
  return s;
}

double ElasticSpectrumOrdinate(const ElasticSpectrumParameters& s, double eta, double period) {
  return SpectrumOrdinate(s.ag * s.ss * s.st, eta * s.fo, s.tb, s.tc, s.td, period);
}

double DesignSpectrumOrdinate(const ElasticSpectrumParameters& s, double q, double period) {
  // A q that is not positive makes the plateau 0, so from TB onwards only the floor is left.
  return WithDesignSpectrumFloor(ElasticSpectrumOrdinate(s, q > 0.0 ? 1.0 / q : 0.0, period), s.ag);
}
