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
#pragma once

#include "model/records/project.h"

void FollowSeismicFactorChanges(const ProjectParametersRecord& before);
