// The pushover analysis as the user starts it: one context on the analysed
// frame, the hinge capacities, the static pre-check, then one arc-length run
// per eccentricity, direction and load distribution into the result records
// (pushover_records.h), in run order. The runs go side by side on the
// cores, each on its own copy of the context and with its own solutions on
// the frame's factor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class cRiks;

// The capacity step: fills the capacity part of every hinge record of a
// prepared context. The program takes them from the designed reinforcement
// (DesignedHingeCapacities); tests fill a small frame's hinges by hand.
class PushoverCapacities {
 public:
  virtual ~PushoverCapacities() = default;
  // False, with an Italian `error` naming the element, when the capacities
  // cannot be had.
  virtual bool ComputeHingeCapacities(cRiks& riks, std::string& error) = 0;
};

// The capacities of the designed beams and columns (both must be designed),
// the beam lines and the column stacks side by side on `threads` workers (0:
// WorkerThreads()); the records, messages and the current line and stack
// are those of the lines and stacks one after the other.
class DesignedHingeCapacities : public PushoverCapacities {
 public:
  explicit DesignedHingeCapacities(int threads = 0) : threads(threads) {}
  bool ComputeHingeCapacities(cRiks& riks, std::string& error) override;
  int threads;
};

// Why a pushover ended without its runs.
enum PushoverFailure {
  PushoverDone = 0,
  PushoverRefused = 1,          // settings or data the pushover cannot take
  PushoverNoPattern = 4,        // a pattern that cannot push, or the load factor reached 999
  PushoverNoCapacities = 5,     // the hinge capacities could not be had
  PushoverStaticFailure = 999,  // severe insufficiency under static loads
};

// What one run took: wall and processor time of the thread that made it
// (side by side with the other runs, alone on one thread), its solves with
// the elastic factor and the time in them.
struct PushoverRunFigures {
  double seconds = 0;
  double processorSeconds = 0;
  int64_t solves = 0;
  double solveSeconds = 0;
};

struct PushoverOutcome {
  int failure = PushoverDone;
  std::string message;       // Italian, for a failure
  int records = 0;           // records of the configuration
  int staticCheck = 0;       // 0, 1 or 2 (CheckStaticResistance)
  int64_t solves = 0;        // solves with the elastic factor: pre-check and all runs
  std::vector<PushoverRunFigures> runs;  // per run made, in run order
};

// The pushover of the current settings. `capacities` null takes the
// designed reinforcement; `threads` 0 the default worker count
// (PELSAR_THREADS). True when every run ended by the collapse test, the
// step limit or as a run that stopped before its end (end state 3: its
// record keeps the points before the stop, its reason is among the
// pushover's messages, and the other runs go on). The records are left
// allocated, those of runs not made zero. A pushover that fails leaves the
// members' check records as it found them (what the runs made wrote into
// them taken out again); its records stay for what they show of the runs
// made, but the project keeps none of them while its flag is clear.
bool RunPushover(PushoverCapacities* capacities = nullptr, PushoverOutcome* outcome = nullptr, int threads = 0);

// Clears what the runs wrote into the beams' and columns' check records (the
// percentages of every run at SLO, SLD, SLV and SLC): with the results gone,
// as after a change that needs a new pushover, the records read as a building
// never pushed reads them.
void ClearPushoverEngagement();

// What a table of runs says under its rows: the runs that ended at the step
// limit without a collapse mechanism, and those that stopped before their
// end; one Windows-1252 line each, none when there are none. The runs are
// records first .. first + count - 1, named by their place from 1 (the id
// of the table's rows).
std::vector<std::string> PushoverRunEndNotes(size_t first, size_t count);
