// Design and elastic response spectra of the seismic action, as fractions of
// g, from the seismic fields of ProjectParameters: the single design
// spectrum of DM 16/01/1996 (four coefficients) and the horizontal and
// vertical spectra of DM 14/01/2008 per limit state; the coefficients of the
// equivalent static analysis.
//
// The limit-state code of every function: 3 the ultimate state without
// seismic limit states, 4 life safety (SLV), 5 damage (SLD), 6 operational
// (SLO), 9 collapse (SLC); any other reads the collapse group horizontally
// and has no vertical spectrum.
#pragma once

// The 2008 spectrum shape: ag S times the amplification f(T) of plateau m
// between TB, TC and TD (seconds).
double SpectrumOrdinate(double agS, double m, double tb, double tc, double td, double period);

// The design spectra of the ultimate limit states of the 2008 code never go
// below 0.2 ag: `ordinate` raised to that floor (both as fractions of g).
double WithDesignSpectrumFloor(double ordinate, double ag);

// Horizontal ordinate Sh(T) / g; `factor` multiplies the plateau (eta, or 1/q
// for a design spectrum); not used by the 1996 code. Under the 2008 code the
// ultimate-state spectra (codes 3 and 4) keep the floor of 0.2 ag; the
// damage, operational and collapse spectra are elastic and have none.
double ComputeHorizontalSpectrum(int code, double factor, double period);
// Vertical ordinate Sv(T) / g; 0 under the 1996 code and for codes 3 and
// other ones. The life-safety spectrum (code 4) keeps the floor of 0.2 ag
// (the horizontal ground acceleration of the group).
double ComputeVerticalSpectrum(int code, double factor, double period);
// q_h (q_v) for life safety (code 4), 1 for every other code.
double GetHorizontalBehaviourFactor(int code);
double GetVerticalBehaviourFactor(int code);

// The horizontal and vertical coefficients of the equivalent static
// analysis for `code`; returns the fundamental period T1 they used (0 for
// code 3 and for codes without a spectrum).
double ComputeStaticSeismicCoefficients(int code, double& horizontal, double& vertical);
// The building height (m) of the period estimate: the elevation of the top
// level minus the greatest foundation depth of the column lines, at least 0.
double StaticPeriodHeight();

// The elastic spectrum of DM 14/01/2008 at a site, unrounded: ag (g), Fo and
// TC* (s) with the soil category (0 A .. 4 E) and the topography code give
// SS, CC, ST and the corner periods TB, TC, TD (s).
struct ElasticSpectrumParameters {
  double ag, fo, ss, cc, st, tb, tc, td;
};
ElasticSpectrumParameters ComputeElasticSpectrumParameters(double ag, double fo, double tcStar, int soilCategory,
                                                           int topographyCategory);
// Se(T) / g of those parameters with the viscous factor eta.
double ElasticSpectrumOrdinate(const ElasticSpectrumParameters& s, double eta, double period);
// Sd(T) / g of the ultimate limit states with the behaviour factor q: Se(T)
// with 1/q for eta, never below 0.2 ag.
double DesignSpectrumOrdinate(const ElasticSpectrumParameters& s, double q, double period);
