// Whether the designs of the building are done, as every command that stands
// on them asks (KindDesigned): the enabling of the main window, the pushover
// panel and the hinge capacities, the design commands, the report's
// chapters, pelsar-batch pushover and shakedown. A design is done when its
// flag is set, or when the model holds no element that design stands on: a
// building without beams (column lines on their footings) has nothing to
// design in its beams. The binary project file keeps a design's flag only
// with those elements, so such a design reads done after a reopen as it did
// before the save.
//
// The flag itself (ProjectStateFlags.flag[FlagBeamsDesigned] ...) stays what
// says that the design tables hold bars: the file's writer and reader, the
// design's own setting and clearing of it, the re-check of the designs held,
// the bar grids and editors, the drawings and schedules of the bars, and the
// questions whether any design exists at all (the report's presets and boxes,
// the quantities) read it.
#pragma once

#include "model/records/dimensions.h"
#include "model/records/project.h"

// Whether the model has members whose designs the file can hold: columns or
// beams. A building without beams (a column line on its footing) keeps the
// design of its columns and footings as any other.
bool ModelHasElements(const DimensionsRecord& d);

// Whether the model (the element counts of `d`) holds the elements the
// design of `designFlag` stands on: columns and footings column elements,
// beams beam elements, rafts either. `designFlag` is FlagBeamsDesigned,
// FlagColumnsDesigned, FlagFootingsDesigned or FlagRaftsDesigned. The binary
// file's writer keeps a design's flag and table only then, and its reader
// takes them only then.
bool DesignHasElements(int designFlag, const DimensionsRecord& d = Dimensions);

// Whether the generated model leaves the design of `designFlag` nothing to
// design: the model flag is set and the model holds no element that design
// stands on.
bool NothingToDesign(int designFlag);

// Whether the design of `designFlag` is done: its flag is set, or there is
// nothing to design (NothingToDesign).
bool KindDesigned(int designFlag);
