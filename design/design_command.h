// The design command of the member kinds, one piece for the main window
// ("Progetto" > "Armatura" > "Travi", "Pilastri", "Plinti", "Platee" and
// "Tutto", app/analysis_commands.cpp) and for `pelsar-batch design`
// (tools/pelsar-batch/design_command.cpp), so that both leave the same
// building: the window keeps its question, status bar, progress run and
// window notices, the batch its printed lines.
//
// New bars drop what stands on the old ones: the pushover and the
// shakedowns, as the reinforcement invalidation (cFlux::Invalidate level 4,
// which the window's notice after every design runs too) drops them: their
// flags, the shakedown's residual forces and summary, the pushover runs and
// what they wrote into the members' check records. They go BEFORE the
// design, so that neither the design nor its checks count residual forces
// the saved file no longer holds. The stored percentages that counted them
// (the stress pass of every member, the checks of the designs the command
// does not make again) are made again once the kinds are designed
// (Finish). So are the checks of the kinds that read the bars of another
// kind the command laid after them (the columns' capacity design sums the
// resisting moments of the beams' bars at every joint): whatever the order
// in which the kinds are designed, every percentage the building then keeps
// is the one a fresh stress pass and check of it computes (`pelsar-batch
// stress`).
//
// Everything goes through the design layer (model/layers.h), so that the
// window tests' doubles see each step.
#pragma once

#include "model/layers.h"

enum class DesignKind { Beams, Columns, Footings, Rafts };
constexpr int kDesignKinds = 4;

// What tells one kind's design from another's.
struct DesignKindFacts {
  int phase;         // ProjectPhase while it designs: its message list
  int designedFlag;  // its ProjectStateFlags entry
  DesignLayer::Operation operation;
  void (DesignLayer::*design)();
  void (DesignLayer::*check)();
  // The kinds whose bars its check reads besides its own, one bit each
  // (1 << DesignKind).
  unsigned checkReadsBarsOf;
};
const DesignKindFacts& FactsOfDesignKind(DesignKind kind);

// Whether the building has members of the kind: footings on some column
// line, rafts under some slab zone, beam or column elements in a generated
// model (NothingToDesign, model/design_state.h).
bool DesignKindPresent(DesignKind kind);

// Whether a shakedown stands on the bars (either slot's flag set).
bool ShakedownStandsOnTheBars();
// New bars drop what stands on the old ones: when the pushover or a
// shakedown is there, the reinforcement invalidation (cFlux::Invalidate level
// 4) drops them, and the envelopes a run keeps go with the residual forces;
// nothing otherwise. True when a shakedown went: the stored stresses and
// checks counted its residual forces.
bool DropWhatStandsOnTheBars();

// The check that follows the design of a kind; pelsar-batch prints the bars
// and the checks as it makes them.
class DesignKindCheck {
 public:
  virtual ~DesignKindCheck() = default;
  // Checks every member of `kind` just designed, under the kind's phase.
  // Default: the design layer's check of the kind.
  virtual void Check(DesignKind kind);
};

// One design command: Run for each kind it designs, in the order of
// "Tutto" (beams, columns, footings, rafts), then Finish once.
class DesignCommand {
 public:
  explicit DesignCommand(DesignKindCheck* check = nullptr) : check_(check) {}
  DesignCommand(const DesignCommand&) = delete;
  DesignCommand& operator=(const DesignCommand&) = delete;

  // Designs and checks every member of `kind`, which the design layer
  // provides: when the kind is present, the pushover and the shakedowns go
  // first (nothing is touched when neither is there); then the kind's
  // design flag cleared, its phase set and its messages emptied, the design,
  // the check, the design flag set and the building marked unsaved.
  void Run(DesignKind kind);

  // The checks of the designed kinds that are stale once the command has
  // laid its bars: when a shakedown was dropped, the stress pass of every
  // member and the checks of the designs this command did not make, without
  // the residual forces; and the check of every designed kind that reads the
  // bars of a kind laid after that kind was last checked (the columns
  // designed before, by an earlier command or by this one, when it designs
  // the beams after them). The check summary stays that of the command's own
  // checks, the phase is put back and the status box closed. Nothing when no
  // check is stale.
  void Finish();

 private:
  // Whether the stored checks of `kind`, designed, read bars laid since.
  bool ReadsBarsLaidSince(int kind) const;

  DesignKindCheck* check_;
  // The step of the command at which each kind was checked after its
  // design, and at which it laid bars (a kind present in the building);
  // 0 when not.
  int checkedAt_[kDesignKinds] = {};
  int laidAt_[kDesignKinds] = {};
  int steps_ = 0;
  bool residualsDropped_ = false;
};
