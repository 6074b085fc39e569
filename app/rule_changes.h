// What an edit of the design rules or of the materials makes stale, by what
// reads the values it changed (ParameterReaders,
// model/records/parameter_ranges.h): the window of the general rules, the
// grids of the rules per level and the steels' grid report through here.
#pragma once

#include <cstdint>

#include "model/hub/flux.h"
#include "model/records/parameter_ranges.h"
#include "model/records/project.h"

// The rules changed are read by `readers`:
//  - the bars as laid out (the shakedown's limits read them): the member
//    geometries lay their bars out again, and, as after an edit of the bars,
//    the pushover and the shakedowns go (level 4);
//  - the pushover alone: its results go (the pushover settings' level);
//  - the checks, or the shakedowns gone, whose residual forces the stored
//    checks counted: the stored checks are made again (level 11, which
//    re-checks when an analysis exists); else the project is only unsaved.
// Rules a design reads only when it lays new bars (readers 0) apply at the
// next design. The last notice reports `kind` (ChangeNone: no view refresh).
void FollowChangedRules(uint8_t readers, ChangeKind kind = ChangeNone);

// A row inserted into a table of types or materials, or one deleted: the
// rules and the elements refer to the rows that stay as before (a deletion
// that leaves elements without their type reports its own, stronger,
// change), so nothing computed goes; the project is to be saved. Returns
// `done`, whether the row went in or out.
bool FollowTableRowChange(bool done);

// What an edit of the behaviour factor's terms ("Fattori di struttura") or
// of the capacity-design rules ("Opzioni di Gerarchia delle resistenze")
// makes stale, by what reads the values it changed:
//  - the factor of the seismic loads on the foundations (and its switch):
//    the analysis, which loads the foundations with it, from its load stage;
//  - the behaviour factor q of life safety: the spectra of the analysis,
//    with the pushover;
//  - kr, kw and ka: the pushover's evaluation (the q of its overstrength);
//  - the other capacity-design factors and switches: the checks.
// Through the step of the rule windows (FollowChangedRules), so the stored
// checks are made again where they read a value; a change nothing reads
// (the structure type, the regularities, the overstrength ratio alone) only
// marks the project unsaved, and no change does nothing.
void FollowSeismicFactorChanges(const ProjectParametersRecord& before);
