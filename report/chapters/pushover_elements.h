// The pushover chapters of the report: the runs they list, the ranking of
// the most engaged elements and the pushover context the limit-rotation rows
// read.
#pragma once

class cRiks;

// Runs per eccentricity of the pushover settings: the directions, doubled
// with both load distributions; 0 when the direction count is not positive.
int ReportPushoverRunsPerEccentricity();
// Eccentricities the report lists: 3 (0, +e, -e) with the eccentricity
// switched on and greater than 0, else 1.
int ReportPushoverEccentricities();
// The result records the tables may read: those stored (the settings may ask
// for more runs than a file holds).
int ReportPushoverStoredRuns();
// The runs whose engagements the check results hold: the runs of the
// settings, no more than the records stored and than the 96 engagement
// slots of an element.
int ReportPushoverEngagedRuns();

// Slots of a ranked list.
constexpr int kEngagedListSlots = 20;

// The four ranked lists (SLO, SLD, SLV, SLC) of run `run`, `length` slots
// each (at most kEngagedListSlots): ids[s][j] 0 for an empty slot, -(k + 1)
// for beam element k, c + 1 for column element c; values[s][j] its
// engagement in hundredths. Decreasing engagement, an engagement equal to
// one already ranked after it; only engagements above 0 enter; columns only
// in the SLV and SLC lists; the slab-edge beams never.
void FindMostEngagedElements(int run, int length, int ids[4][kEngagedListSlots], int values[4][kEngagedListSlots]);

// The pushover context of the limit-rotation tables: the cRiks the chapter
// driver made current for them; null outside them.
extern cRiks* CurrentPushoverContext;
