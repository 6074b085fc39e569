// The ranges of the project parameters that the option windows edit, in one
// table: the windows take their limits from it, and the readers of the
// project files (binary, older binary, text) hold the values a file brings to
// the same ranges and say which they held, so that the two cannot drift apart
// and no computation sees a value no window lets in (a homogenisation
// coefficient of 15,000 or a column symmetry of 32,767 %).
//
// A range is given in the unit the window shows; `factor` takes it to the
// stored unit (100 for a factor stored x100, 10 for cm stored x10). The
// switches of the windows (one byte each) stand in the table too, for their
// readers: their range is that of their byte, so no reader ever holds them.
// The definitions stand in model/records/project.cpp, beside the record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/records/project.h"

// What computes from a parameter's value and keeps what it computed in the
// project (the windows and the report only show it): a value the reader
// holds makes stale what reads it, and only that.
enum ParameterReaders : uint8_t {
  ReadByAnalysis = 1,   // the elastic analysis, and all that stands on its results
  ReadByPushover = 2,   // the pushover runs and their evaluation
  ReadByShakedown = 4,  // the shakedowns
  ReadByChecks = 8,     // the design and the checks of the bars laid (the stored checks)
  // The bars as they are laid out (cGeoPil and cGeoTrv building and laying
  // out their bars, the column design levels, the section capacities): read
  // by the pushover's hinges and the shakedown's limits besides the checks.
  ReadByBarLayout = ReadByPushover | ReadByShakedown | ReadByChecks,
};

struct ParameterRange {
  const char* label;  // the field as its window names it (Windows-1252)
  int16_t ProjectParametersRecord::*shortField;
  int32_t ProjectParametersRecord::*intField;  // when shortField is null
  double min, max;  // as the window shows the value
  double factor;    // shown -> stored
  // ParameterReaders; a field whose readers are not known for sure counts
  // as read by the analysis.
  uint8_t readers = ReadByAnalysis;
  // A switch of one byte (when shortField and intField are null).
  uint8_t ProjectParametersRecord::*byteField = nullptr;
  // The stored bounds: min and max x factor, rounded.
  int32_t StoredMin() const;
  int32_t StoredMax() const;
};

// The table, in the order of the windows: analysis options, pushover
// settings, capacity design, general reinforcement rules.
const std::vector<ParameterRange>& ProjectParameterRanges();

// The range of one field; the fields of the table only (a field outside it
// is a programming fault: its range is then that of its integer type).
const ParameterRange& ParameterRangeOf(int16_t ProjectParametersRecord::*field);
const ParameterRange& ParameterRangeOf(int32_t ProjectParametersRecord::*field);
const ParameterRange& ParameterRangeOf(uint8_t ProjectParametersRecord::*field);

// What reads the fields of the table whose values differ between `before`
// and `after`: their ParameterReaders together, 0 when none differs. The
// windows that edit the values drop by it what an edit makes stale, as the
// readers of the files do for a value held.
uint8_t ReadersOfChangedParameters(const ProjectParametersRecord& before, const ProjectParametersRecord& after);

// A value held: its field, the value read and the value kept, stored units.
struct HeldParameter {
  const ParameterRange* range;
  int32_t read;
  int32_t kept;
};

// Holds every field of the table within its range; returns those it held.
std::vector<HeldParameter> HoldProjectParameterRanges(ProjectParametersRecord& p);

// One line a value, in the unit the window shows: "Coefficiente di
// omogeneizzazione: 15000 -> 25".
std::string HeldParametersText(const std::vector<HeldParameter>& held);
// The same lines, all of them.
std::vector<std::string> HeldParameterLines(const std::vector<HeldParameter>& held);

// What the readers of the binary files do once the parameters are read:
// hold them, and say so (a warning box, caption "Apertura nuovo file").
// Returns how many it held; those in *held when given.
int HoldProjectParametersAsRead(std::vector<HeldParameter>* held = nullptr);
