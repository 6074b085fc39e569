// The member forces of the elastic analysis in the text project file
// (SOLTRV, SOLPIL), per level and action, after the frame sections.
#pragma once

#include <functional>
#include <string>

// Appends the SOLTRV and SOLPIL sections of every level for every action
// that has results: the used user conditions, the seismic action when the
// site is seismic, then the nonlinear actions of the ultimate non-seismic and
// seismic states when their shakedown was run. Nothing without an elastic analysis. Forces in t,
// moments in t m. Always true.
bool WriteMemberForceSections(std::string& text);

// The sections of the design layers around the member forces: the
// reinforcement schedules (DIARPI .. DIFEPL) before them and the bill of
// quantities after them. The design layer sets them once it builds its
// designs; unset, nothing is written. False fails the export.
extern std::function<bool(std::string& text)> TextScheduleSections;
extern std::function<bool(std::string& text)> TextQuantitySections;

// The derived sections after the frames, in their order: the schedules, the
// member forces, the quantities.
bool WriteAnalysisResultSections(std::string& text);

// Sets TextProjectResultWriter to WriteAnalysisResultSections.
void InstallTextForceSections();
