// The building of the footing reinforcement drawing tests, made in code: two
// column lines 5 m apart on 40 x 40 columns, level 0 the foundation; line 1
// stands on a footing of type 1, 900 x 900 x 500, line 2 on none; cover 50;
// three bar groups on line 1: 4 and 3 open bars of 14 and 12 mm in the
// primary direction, 5 open bars of 14 mm in the secondary one; the drawing
// options of kind 7 at their defaults (text heights 250, 200, 150, 150 on a
// sheet at 1:50) and the page's inner spacing 10.
#pragma once

class cGeoPln;

// Into the building in memory (layers installed): the plan, the data check,
// the footing type and the bars, the drawing options.
void MakeFootingRebarBuilding();
// The footing's bar shapes made by hand: every group open (4 points) with
// legs of 386 mm, runs of 786 mm (primary) and 786 mm (secondary), so that
// the layout rules of the drawing can be followed with round figures.
void UseHandMadeFootingShapes(cGeoPln& footing);
