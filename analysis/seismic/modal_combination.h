// Combination of one response quantity over the seismic cases of the elastic
// analysis: the vibration modes and the residual cases of the modal analysis,
// or the equivalent static seismic cases. Square root of the sum of squares,
// or the complete quadratic combination with the modal correlation
// coefficients when the analysis is modal and ProjectParameters asks for it.
//
// The records are LoadSlotTables.seismicCases (Dimensions.seismicCases in
// use); the values are indexed by the load slot each record names. The
// spectrum selector is 0 for the main spectrum (life safety, or the single
// spectrum of the 1996 code), 1 damage, 2 operational: a record's value for
// selector k is scaled by its response factor k over its factor 0.
#pragma once

#include <cstdint>

// The modal correlation coefficient of two periods (s) at the damping ratio
// ProjectParameters.viscousDamping (%). Equal periods give 1; a period that
// is not positive correlates with nothing but an equal one.
double CqcCorrelation(double periodJ, double periodI);
// The same at an explicit damping ratio (fraction of critical).
double CqcCorrelation(double periodJ, double periodI, double damping);

// True when the complete quadratic combination is in force.
bool CqcInForce();

// Fills LoadSlotTables.modalCorrelation (Dimensions.nmod rows): the
// identity, plus the coefficients between every mode record and the records
// after it when the complete quadratic combination is in force.
void BuildModalCorrelationMatrix();

// The combined value of `values` (one per load slot), rounded half away
// from zero.
int32_t CombineModalResponse(int selector, const int32_t* values);
// The same on real values, not rounded: the combined magnitude of values
// that need not fit 32 bits (CombineModalResponse of values that fit is
// this rounded half away from zero).
double CombineModalResponseMagnitude(int selector, const double* values);
// The same on real values with the signed cross terms; 0 when the sum is not
// positive.
double CombineModalResponseSigned(int selector, const double* values);
// The combined `leading` value, and the values of `first` and `second` that
// go with it: each record contributes in proportion to its share of the
// leading component. All three rounded half away from zero; the companions
// are 0 when the leading component is 0 in every record.
void CombineModalResponseWithCompanions(int selector, int32_t& first, int32_t& second, int32_t& leading,
                                        const int32_t* firstValues, const int32_t* secondValues,
                                        const int32_t* leadingValues);
