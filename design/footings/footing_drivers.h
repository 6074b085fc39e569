// The drivers of the footings: the design of every footing and the re-check
// of every footing with the bars it holds.
#pragma once

class cGeoPln;

// Told of every footing right after its check, while the current footing
// holds the results (the command-line driver prints them).
class FootingCheckObserver {
 public:
  virtual ~FootingCheckObserver() = default;
  virtual void FootingChecked(const cGeoPln& footing) = 0;
};

// The steel of a bar direction that the last footing design required
// (mm2), before it made the bar groups.
struct FootingDirectionRequirement {
  int bottom = 0;
  int top = 0;
};
// The two directions' requirements of a 0-based column line from the last
// DesignAllFootings; null for a line it did not design.
const FootingDirectionRequirement* FootingRequirementsOf(int line);

// Designs the footing of every column line that has one: envelopes, steel
// and bar groups (merged), one progress step per footing built; a footing
// that cannot balance its load is designed all the same, with a message.
void DesignAllFootings();

// Re-checks every footing with its bars (messages in the footings' list, the
// check summary and the footing check table), one progress step per column
// line, then makes the current column line's footing current again.
void CheckAllFootings(FootingCheckObserver* observer = nullptr);
