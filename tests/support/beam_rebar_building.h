// The building of the beam reinforcement drawing tests, made in code: two
// spans of 5 m on three 40 x 40 columns (4600 mm clear), beams 30 x 50 at
// level 1 with a cover of 30, stirrups of two legs of 8 mm at 100 mm over
// 1000 mm at both ends of each span and at 200 mm in the centre, four bar
// runs; the drawing options of kind 4 give text heights 250, 200, 150, 150 on
// a sheet at 1:50 and the page's inner spacing is 10.
#pragma once

// Into the building in memory (layers installed): the plan, the data check,
// the bars and stirrups of frame 1 at level 1, the drawing options.
void MakeBeamRebarBuilding();
