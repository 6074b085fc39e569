// The member forces of the elastic analysis in the text project file
// (SOLTRV, SOLPIL), per level and action, after the frame sections.
#pragma once

#include <string>

// Appends the SOLTRV and SOLPIL sections of every level for every action
// that has results: the used user conditions, the seismic action when the
// site is seismic, then the nonlinear actions of the ultimate non-seismic and
// seismic states when their shakedown was run. Nothing without an elastic analysis. Forces in t,
// moments in t m. Always true.
bool WriteMemberForceSections(std::string& text);

// Sets TextProjectResultWriter to write the member-force sections.
void InstallTextForceSections();
