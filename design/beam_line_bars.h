// New bars on the current beam line laid outside the design commands: by
// hand in the beam view (its bar and stirrup tools) and in the grids of
// "Dati > Armature" (the beam line's bars and stirrups), or by the beam
// view's "Riprogetta". The line's own check follows as each of those makes
// it, and the check summary counts it; then the stored checks that read the
// line's bars are made again, so that every percentage the building keeps
// is the one a fresh stress pass and check of it computes (`pelsar-batch
// stress`):
//  - the stacks of the column lines the line's spans stand on, when the
//    columns are designed: their capacity design sums the resisting moments
//    of the beams' bars at every joint, their joint checks take the beams'
//    bar areas there (nothing else reads a beam's bars);
//  - when the new bars dropped a shakedown (as new bars do, with the
//    pushover: cFlux::Invalidate level 4), the stress pass of every member
//    and the checks of every design, which counted its residual forces.
// These re-checks only bring the stored percentages up to date: the check
// summary stays that of the line's own check. They build their members in a
// beam line and a column stack of their own, so that the current ones, which
// the views and the grids show and edit, stay as they are, with the current
// level, frame, column line and bars; the current stack, when it is among
// those checked, is checked again where it stands, so that the column views
// draw the checks the building keeps.
#pragma once

class BeamLineBarsChange {
 public:
  // Taken before the change is reported: notes whether a shakedown stands
  // on the bars.
  BeamLineBarsChange();
  BeamLineBarsChange(const BeamLineBarsChange&) = delete;
  BeamLineBarsChange& operator=(const BeamLineBarsChange&) = delete;

  // Once the current beam line holds its new bars and its own check, when
  // an elastic analysis exists: the re-checks above, the check summary, the
  // wall sliding summary and the phase put back (the status box the stress
  // pass opens closed).
  void Finish();

 private:
  bool shaken_;
};

// An edit by hand of the current beam line's bars or stirrups, made in its
// reinforcement table: reported (cFlux::NotifyChange(ChangeBeamBars,
// InvalidationReinforcement): the pushover and the shakedowns go), then,
// when an elastic analysis exists, the line's bars laid out again and the
// line checked as after an edit (cGeoTrv::RecheckAfterEdit), and what reads
// its bars checked again (BeamLineBarsChange).
void ReportBeamBarsEdited();

// The beam view's "Riprogetta": the pushover and the shakedowns dropped
// first, as the design commands drop them (new bars), the current beam line
// designed with the view's working rules and checked
// (DesignLayer::DesignBeamLine), then what reads its bars checked again
// (BeamLineBarsChange).
void RedesignCurrentBeamLine();
