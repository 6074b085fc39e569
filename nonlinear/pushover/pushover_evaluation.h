// The verification of the pushover runs by the N2 method (DM 14/01/2008
// §7.3.4.1 and its commentary): each capacity curve turned into an
// equivalent single-degree-of-freedom system with a bilinear curve of equal
// energy, its period, the elastic demand and the displacement demand at SLO,
// SLD, SLV and SLC, the capacity displacement and the capacity ag at which
// demand equals capacity, and two estimates of the behaviour factor q. The
// results fill the evaluation block of each record (pushover_records.h),
// saved with the record.
//
// The load factor of a curve is an acceleration in g and its displacement is
// in cm: the equivalent system's force is the load factor itself and its
// stiffness k is in g per cm, T* = 2 pi / sqrt(981 k).
//
// The settings come from the project parameters: the spectrum of each limit
// state (TB, TC, TD, the horizontal ag, SS, ST, Fo), the viscous damping, the
// cracked-stiffness factor, q of SLV, Kr, Kw, Ka and the reduction of the SLV
// limit rotation. A limit state without a spectrum (ag, S, Fo, TC or TD not
// above 0, the seismic parameters never set) would give a zero spectral
// shape, which the capacity ag and the ductility search divide by: the
// evaluation is then refused and the records are left as they are.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "nonlinear/pushover/pushover_records.h"

// The first limit state (0 SLO .. 3 SLC) of the project parameters that has
// no usable spectrum; -1 when all four have one.
int PushoverLimitStateWithoutSpectrum();
// The message that refuses the evaluation for that limit state (Italian,
// Windows-1252).
std::string PushoverSpectrumMissingMessage(int limitState);

// Evaluates one run: fills `evaluation` (the record's own block) and smooths
// the start of the record's curve. False, with nothing changed and `error`
// set, when a limit state has no spectrum. A run that stopped before its end
// (EndRunFailed) is not evaluated: its block is zeroed. Nor is a run whose
// equivalent bilinear is not one at some limit state (PushoverBilinearFault:
// yield force, yield displacement or capacity displacement not above 0), nor
// one whose evaluation would write a value beyond what its record keeps
// (PushoverEvaluationFaults): its block is zeroed, its curve left as the
// run wrote it and a message naming it and why (with the limit state for
// the bilinear) goes to the current phase's list.
bool EvaluatePushoverRun(PushoverEvaluation& evaluation, cNolinRiks& record, std::string* error = nullptr);

// What became of the evaluation of a run.
enum PushoverEvaluationState {
  EvaluationKept = 0,             // the run holds its evaluation
  EvaluationRunStopped = 1,       // the run stopped before its end
  EvaluationWithoutBilinear = 2,  // no real bilinear at a limit state
  EvaluationBeyondRecord = 3,     // values beyond what the record keeps
};
// The state of the run of `record` as its record keeps it, after a save and
// a reopening too: a run that holds no evaluation and did not stop is
// evaluated again on a copy (its curve is as the run left it), which tells
// a run without a real bilinear (`limitState` set to the first limit state
// without one) from the others.
int PushoverRunEvaluationState(const PushoverRecordImage& record, int* limitState = nullptr);
// A run that holds no evaluation: its place from 1 among the records asked
// for, what became of its evaluation (PushoverEvaluationState) and, for a
// run without a real bilinear, the first limit state without one.
struct PushoverRunLeftOut {
  int place = 0;
  int state = EvaluationKept;
  int limitState = -1;
};
// The runs of records first .. first + count - 1 that hold no evaluation,
// in run order, once the runs are evaluated (state byte 10; none before).
std::vector<PushoverRunLeftOut> PushoverRunsNotEvaluated(size_t first, size_t count);
// What a table of checks says under its rows once the runs are evaluated
// (state byte 10): the runs not evaluated, those without a real bilinear
// apart, each with its limit state ("1 (SLV), 2 (SLV)"); one Windows-1252
// line each, none when every run holds its evaluation. The runs are records
// first .. first + count - 1, named by their place from 1.
std::vector<std::string> PushoverNotEvaluatedNotes(size_t first, size_t count);
// The same lines for runs already listed.
std::vector<std::string> PushoverNotEvaluatedNotes(const std::vector<PushoverRunLeftOut>& runs);

// EvaluatePushoverRun on every record of the current record count, then one
// progress step. Refused with a message box (and false, the records
// untouched) when a limit state has no spectrum. The caller marks the runs
// evaluated (state byte 10) on true.
bool EvaluatePushoverResults();

// The summary over the evaluated records of the current record count (a run
// not evaluated is left out), every argument an output; returns how many
// runs entered it: per limit state SLO, SLD, SLV, SLC the smallest ratio
// of capacity displacement to displacement demand, the smallest capacity ag
// (g) and the demand ag (g); the smallest behaviour factor from the
// ductility check, the smallest from the overstrength and the smallest
// overstrength ratio au/a1 (1.0 as soon as a run started from zero); the
// return periods of the limit states and those of the smallest capacity ag
// (years). With no evaluated run the six first outputs are 9999 and the
// periods 0.
int SummarisePushoverRatios(double ratio[4], double capacityAg[4], double demandAg[4], double& ductilityQ,
                             double& overstrengthQ, double& overstrengthRatio, int returnPeriod[4],
                             int capacityReturnPeriod[4]);
// The runs the summary leaves out (those of the current record count that
// hold no evaluation once the runs are evaluated), named by their run
// number from 1 over all the runs, in run order; none when it leaves none.
std::vector<PushoverRunLeftOut> PushoverSummaryLeftOut();
// What the summary says beside itself when it leaves runs out: a line that
// says so, then the notes of the checks tables over all the runs (the runs
// and why, PushoverNotEvaluatedNotes); Windows-1252 lines, none when it
// leaves no run out. The panel and the report print them.
std::vector<std::string> PushoverSummaryLeftOutNotes();

// ---- the steps, for the tests ----

// The elastic spectrum value at T of DM 14/01/2008 §3.2.3.2.1 with h = c d:
// 1 - T/TB + T h/TB below TB, h up to TC, TC h/T up to TD, (TC/T) h (TD/T)
// beyond, times b. With c = eta, d = Fo and b = S (or ag S) the elastic
// spectrum over ag (or itself); with c = 1/q the design spectrum.
double ElasticSpectrumValue(double t, double tb, double tc, double td, double b, double c, double d);
// The spectral acceleration x (g) at which the displacement demand of the
// bilinear system of yield force `fy` and period `period` equals the
// capacity displacement u (cm): bisection to 0.1 %.
double CapacitySpectralAcceleration(double u, double fy, double tc, double period);
// Finds the first yield (the yield ratio passing 1) into the block and
// smooths the elastic branch before it.
void SmoothPreYieldBranch(PushoverEvaluation& evaluation, PushoverRecordImage& record);
// One limit state each; EvaluatePushoverRun has filled the spectrum of the
// block first. `slvLimit` is the reduction of the SLV limit rotation.
void EvaluateSlo(PushoverEvaluation& evaluation, const PushoverRecordImage& record);
void EvaluateSld(PushoverEvaluation& evaluation, const PushoverRecordImage& record);
void EvaluateSlv(PushoverEvaluation& evaluation, const PushoverRecordImage& record, double slvLimit);
void EvaluateSlc(PushoverEvaluation& evaluation, const PushoverRecordImage& record);
