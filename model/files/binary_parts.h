// What the binary project file can keep of the building in memory: the
// checks of the model part (frames, model arrays, the four design tables)
// before it is written, the flags the writer then stores, and what it says
// of a part it leaves out.
#pragma once

#include <string>
#include <vector>

#include "model/design_state.h"  // ModelHasElements, DesignHasElements: the designs the file can hold
#include "model/records/dimensions.h"
#include "model/records/project.h"

// The frames as the reader will rebuild them: consecutive slices of the pool
// in frame order, within nit entries, naming column lines and spans.
bool FramesWritable();
// The model arrays of block 40: the analysis layer writes them, or the image
// kept from the file read still matches the element counts.
bool ModelArraysWritable();

// Why a design table cannot be written as the building holds it (Italian,
// Windows-1252: "12 record invece di 14"); empty when it can. `designFlag`
// is FlagBeamsDesigned, FlagColumnsDesigned, FlagFootingsDesigned or
// FlagRaftsDesigned.
std::string DesignTableUnwritable(int designFlag);

// The warnings of a save that kept less than the flags in force announce,
// for `written` the flags it stored: a design whose table does not match the
// model, or the model part whose frames do not match the building (the
// flags the layers' absence clears, and the designs of a model without the
// elements they stand on, are no fault and go without a word).
std::vector<std::string> LeftOutPartWarnings(const ProjectStateFlagsRecord& written);
