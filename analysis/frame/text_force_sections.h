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

// The derived sections after the frames, in their order: the design layer's
// reinforcement schedules (DesignLayer::WriteTextScheduleSections), the
// member forces, the design layer's bill of quantities
// (DesignLayer::WriteTextQuantitySections). False fails the export.
bool WriteAnalysisResultSections(std::string& text);
