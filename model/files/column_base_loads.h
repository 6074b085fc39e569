// The column-base loads file: the forces at the foot of every column line,
// for every used load condition and every seismic condition, in the text
// form read by the foundation program Quarnet.
#pragma once

#include <cstdint>
#include <string>

// The analysis results the export reads. The elastic analysis provides them
// (AnalysisLayer::BaseReactions) while its results exist.
class ColumnBaseLoadResults {
 public:
  virtual ~ColumnBaseLoadResults() = default;
  // Fills the base reactions of every load slot (ComputeColumnLineReactions);
  // false when they cannot be computed.
  virtual bool ComputeReactions() = 0;
  // The number of seismic cases of the analysis.
  virtual int SeismicCaseCount() const = 0;
  // The load slot of seismic case k (0-based) of a modal analysis, as its
  // SeismicCaseRecord names it; -1 when there is none.
  virtual int SeismicCaseSlot(int k) const = 0;
  // Fx, Fy, Fz (kg) and Mx, My, Mz (kg cm) at the foot of column line
  // `line` (0-based) in load slot `slot`; false outside the tables.
  virtual bool BaseReaction(int slot, int line, int32_t values[6]) const = 0;
};

// The outcome of the export: the file written, or why it was not.
enum class BaseLoadsExport : int {
  Written = 0,
  NoAnalysis,       // no elastic analysis, or its results cannot give the reactions
  NoUsedCondition,  // no load condition is marked in use
  CannotWrite,      // the file cannot be written
};

// The reason of a refused export in the user's words (Italian), to show
// under the command's caption or print; empty for Written.
std::string BaseLoadsExportReason(BaseLoadsExport outcome);

// Writes the file at `path` from `results`: the blocks of every used load
// condition and of every seismic case (for a modal analysis the slot its
// record names, wherever it lies). Nothing is touched when there are no
// results (null, or no elastic analysis in the state flags), they cannot be
// computed, or no condition is in use; the file is written beside the target
// and moved over it, so a failed write leaves an existing file as it was.
BaseLoadsExport ExportColumnBaseLoads(const std::string& path, ColumnBaseLoadResults* results);

// The export on the results of the analysis layer (AnalysisLayer::BaseReactions).
BaseLoadsExport ExportColumnBaseLoads(const std::string& path);

// The type code of user load condition i (0-based) in the file: 0 for the
// permanent condition, 7 for the thermal one, else from its name.
int ColumnBaseLoadType(int i);
