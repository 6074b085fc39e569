// New bars on a member laid outside the design commands: by hand in the
// member's view (its bar and stirrup tools) and in the grids of "Dati >
// Armature" (a beam line's or column stack's bars and stirrups, a footing's
// bar groups, a raft's meshes and stitching bars), or by "Riprogetta" in the
// beam view and in the column and column-stack views. The member's own
// check follows as each of those makes it, and the check summary counts it;
// then the stored checks that read the new bars are made again, so that
// every percentage the building keeps is the one a fresh stress pass and
// check of it computes (`pelsar-batch stress`):
//  - for a beam line, the stacks of the column lines the line's spans stand
//    on, when the columns are designed: their capacity design sums the
//    resisting moments of the beams' bars at every joint, their joint checks
//    take the beams' bar areas there (nothing else reads a beam's bars, and
//    nothing reads a column's, a footing's or a raft's bars but its own
//    check);
//  - whatever the member, when the new bars dropped a shakedown (as new bars
//    do, with the pushover: cFlux::Invalidate level 4), the stress pass of
//    every member and the checks of every design, which counted its residual
//    forces.
// These re-checks only bring the stored percentages up to date: the check
// summary stays that of the member's own check. They build their members in
// a beam line, a column stack and a footing of their own, so that the
// current ones, which the views and the grids show and edit, stay as they
// are, with the current level, frame, column line and bars; the current
// stack, when it is among those checked, is checked again where it stands,
// so that the column views draw the checks the building keeps, and the
// current raft is built again on its zone.
#pragma once

enum class BarsOf { BeamLine, ColumnStack, Footing, Raft };

class BarsChange {
 public:
  // Taken before the change is reported: notes whether a shakedown stands
  // on the bars.
  explicit BarsChange(BarsOf member);
  BarsChange(const BarsChange&) = delete;
  BarsChange& operator=(const BarsChange&) = delete;

  // Once the member holds its new bars and its own check, when an elastic
  // analysis exists: the re-checks above, the check summary, the wall
  // sliding summary and the phase put back (the status box the stress pass
  // opens closed).
  void Finish();

 private:
  BarsOf member_;
  bool shaken_;
};

// The change of a member's bars reported to the hub
// (cFlux::NotifyChange(<the member's bars>, InvalidationReinforcement): the
// pushover and the shakedowns go).
void NotifyBarsEdited(BarsOf member);

// An edit by hand of the current column stack's, footing's or raft's bars in
// its view: reported (NotifyBarsEdited), then what read a dropped shakedown
// checked again (BarsChange); the views check their member when they draw
// it next. The grids, which check their member at once, report it, check it
// and then finish a BarsChange themselves.
void ReportBarsEdited(BarsOf member);

// An edit by hand of the current beam line's bars or stirrups, made in its
// reinforcement table: reported (cFlux::NotifyChange(ChangeBeamBars,
// InvalidationReinforcement): the pushover and the shakedowns go), then,
// when an elastic analysis exists, the line's bars laid out again and the
// line checked as after an edit (cGeoTrv::RecheckAfterEdit), and what reads
// its bars checked again (BarsChange).
void ReportBeamBarsEdited();

// The beam view's "Riprogetta": the pushover and the shakedowns dropped
// first, as the design commands drop them (new bars), the current beam line
// designed with the view's working rules and checked
// (DesignLayer::DesignBeamLine), reported as an edit of its bars
// (NotifyBarsEdited: the open views follow), then what reads its bars
// checked again (BarsChange).
void RedesignCurrentBeamLine();

// "Riprogetta" in the column and column-stack views: as the beam view's, for
// the current column stack (DesignLayer::DesignColumnStack, which checks it).
void RedesignCurrentColumnStack();
