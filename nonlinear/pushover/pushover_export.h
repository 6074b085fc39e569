// The export of the pushover capacity curves to a text file for other
// programs (the main window's "Esporta curve pushover"): a legend, then per
// run in run order its direction, load distribution and eccentricity, its
// total active mass and one line per curve point. Text of the original
// program: lines end with CR LF, the degree sign is the byte 0xB0, numbers
// in the C locale.
#pragma once

#include <string>

// The unit of the curves' ordinate in charts and exports, as the panel's
// control settings hold it (PushoverControlSettings.resultUnit).
enum PushoverCurveUnit { PushoverUnitAcceleration = 0, PushoverUnitBaseShear = 1 };

// Writes the curves of the records of the current record count in the unit
// of the control settings: 1 when written, 0 when the file could not be
// written whole (the target is then left as it was: the text goes to a
// temporary file beside it, renamed into place once every write and the
// close succeeded; LastFileWriteFailure says why).
int ExportPushoverCurves(const std::string& path);
// The same in the given unit.
int ExportPushoverCurves(const std::string& path, int unit);
// The text ExportPushoverCurves writes.
std::string PushoverCurvesText(int unit);
