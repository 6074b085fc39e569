// The generated structural model. It owns no data of its own: it allocates
// the process-wide model arrays (rigid ends, member results of the 16 load
// slots, check results; model/records/results.h), computes the rigid ends,
// and allocates, grows and frees the load-slot tables of the analysis.
#pragma once


class cModello {
 public:
  // AllocateModelArrays, ComputeRigidEnds, and the designed reinforcement
  // cleared.
  cModello();
  // FreeModelArrays, FreeResults, and the pushover results freed.
  ~cModello();
  cModello(const cModello&) = delete;
  cModello& operator=(const cModello&) = delete;

  // True when every model array was allocated; otherwise all are freed.
  bool AllocateModelArrays();
  void FreeModelArrays();
  // The load-slot tables for n static slots, zeroed; the displacement vectors
  // take their length from the frame model (none without one).
  bool AllocateResults(int n);
  // Grows the load-slot tables to the total case count for the seismic cases
  // and allocates the correlation rows.
  void ExtendSeismicResults();
  void FreeResults();
  // Zeroes the member and foundation results of slots n .. 15, but those of
  // a shakedown slot whose shakedown is done (its state flag set): an
  // analysis run again on the same model (for the factor the pushover
  // needs) gives the same results and leaves the residual forces the
  // shakedown wrote; a change that makes them stale clears them first.
  void ClearSeismicResults();
  // The rigid ends of every column and beam element.
  void ComputeRigidEnds();

  bool arraysAllocated = false;
};

// The one structural model; null when there is none.
extern cModello* Modello;

// EnsureModel, which runs the data check when the model is not valid, is
// declared with the data check (analysis/check/check_data.h).

// Delete the frame model, the structural model, and clear their pointers.
void DeleteFrameAnalysis();
void DeleteStructuralModel();

// The binary project file's blocks of the structural model, through the
// building's open file. Block 40: creates the structural model and reads its
// rigid ends (a ProjectBlockStatus), or writes them (false on failure).
int ReadModelArrayBlock();
bool WriteModelArrayBlock();
// Blocks 41 to 53: sets up the load slots, the frame model and the result
// tables and reads the results, or writes them.
int ReadAnalysisResultBlocks();
bool WriteAnalysisResultBlocks();
