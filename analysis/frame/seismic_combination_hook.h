// The seismic combination that the member forces and the displacement
// results use: one response over the seismic case records in use
// (LoadSlotTables.seismicCases, Dimensions.seismicCases), its values indexed
// by the load slot each record names; selector 0 main, 1 damage, 2
// operational spectrum (a record's value scaled by its factor k over factor
// 0).
//
// Stand-in until the modal combination of the seismic analysis is linked in:
// the square root of the sum of squares, without correlation terms.
#pragma once

#include <cstdint>

int32_t CombineSeismicSlots(int selector, const int32_t* values);
// The combined `leading` value and the values of `first` and `second` that go
// with it (each record in proportion to its share of the leading value).
void CombineSeismicSlotsWithCompanions(int selector, int32_t& first, int32_t& second, int32_t& leading,
                                       const int32_t* firstValues, const int32_t* secondValues,
                                       const int32_t* leadingValues);
