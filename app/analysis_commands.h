// The main window's computation commands: the model generation, the elastic
// analysis, the shakedown panel, the four reinforcement designs and "Tutto",
// and the check summary.
//
// Each command sets the work phase (ProjectPhase) before it computes, so
// that the messages it files land in that phase's list, records its outcome
// in ProjectStateFlags and lets the model window show the messages
// (ShowModelWindow through EnsureModel). The computations belong to the
// analysis, design and nonlinear layers (model/layers.h); a command whose
// layer operation is not in this version tells the user so
// (app/not_available.h) and leaves the building as it was.
//
// The main window commits the option windows before calling them and
// updates its menus after.
#pragma once

#include <QString>

// "Genera Modello": the model when it is not valid, and the model window.
void RunModelCommand(const QString& caption);

// "Analisi elastica": the model, then, when no valid analysis exists, the
// analysis layer's computation (the rafts, the frame and the foundation
// analysis, the analysis flag, and only after a success the checks and
// envelopes); then the model window for the analysis messages, the static or
// modal result grid and the reloads of the views that show results. With a
// valid analysis nothing is computed again.
void RunElasticAnalysisCommand(const QString& caption);

// "&Adattamento Plastico": shows the shakedown panel, or prepares the
// shakedown phase and creates the panel (the shakedown runs from there).
void RunShakedownCommand(const QString& caption);

enum DesignCommandKind { DesignCommandBeams, DesignCommandColumns, DesignCommandFootings, DesignCommandRafts };

// One of "T&ravi", "&Pilastri", "P&linti", "Pl&atee": asks before designing
// again, designs every member of the kind and checks them all, through the
// design command pelsar-batch runs too (design/design_command.h: the
// pushover and the shakedowns the new bars drop go first). False when
// the design layer has no design of the kind: the user was told and nothing
// changed. True otherwise, also when the kind is absent or the user said No.
bool RunDesignCommand(DesignCommandKind kind, const QString& caption);

// "&Tutto": beams, columns, footings and rafts in this order, each with its
// own question; stops at the first the design layer cannot do.
void RunAllDesignsCommand(const QString& caption);

// "&Quadro verifiche": brings the check-summary grid to the front when it is
// open; otherwise runs every check again and opens the grid.
void RunCheckSummaryCommand(const QString& caption);
