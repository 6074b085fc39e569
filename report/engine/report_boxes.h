// The boxes of the composition window and when each is enabled: one table
// that the window and pelsar-batch's report command both read, so that an
// option whose box would be disabled gives nothing in either.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/engine/relazione.h"

struct ReportBox {
  const char* name;     // the box ("BoxAnaEla"); "BoxGR" for the GR/TA box
  const char* caption;  // its caption ("Ris.elastica"); BoxGR as it is shown now
  bool enabled;
  const char* reason;   // why it is disabled (Italian); empty when enabled
};

// Every box of the composition window, in the window's order, enabled by the
// project state as the window enables it.
std::vector<ReportBox> ReportBoxes();

// The flag of `options` that the box or the name "LS0".."LS8" selects; null
// for an unknown name. "BoxQP" .. "BoxOS" are LS0 .. LS6; "BoxGR" is LS7 under
// the 2008 code and LS8 otherwise.
uint8_t* ReportOptionFlag(ReportOptionsFlags& options, const std::string& name);

// The name of the box that shows option `name` ("LS4" is "BoxSU"); `name`
// itself for a box name.
std::string ReportBoxOfOption(const std::string& name);

// Clears every option whose box is disabled (the window's commit: a flag is
// its box checked and enabled); LimitStateSelected 7 or 8, the one the GR/TA
// box does not show under the design code, is cleared too, and BoxElmPar
// always. For every flag that was set and is cleared, a note
// "CAPTION: omesso, REASON" is added to `notes` when given.
void ApplyReportBoxEnabling(ReportOptionsFlags& options, std::vector<std::string>* notes);
