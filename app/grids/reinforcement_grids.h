// The grids of the designed reinforcement of the current member: the
// longitudinal bars and the stirrups of the current column stack and beam
// line, the bar groups of the current footing, the meshes and stitching bars
// of the current raft.
//
// They hold nothing of their own: every cell is read from the reinforcement
// tables (model/reinforcement/reinf_tables.h) when its row is refreshed, and
// every edit goes straight into them, is reported to cFlux as a reinforcement
// change (InvalidationReinforcement) and re-checks the member when the
// analysis results exist. Each grid has one global pointer, set while its
// window is open and cleared by its destructor. Closing a grid changes
// nothing by itself: the beam bar and footing bar grids re-check their
// current member on closing only when they changed a bar while open.
#pragma once

#include <string>
#include <vector>

#include "app/grids/grid_logic.h"

struct ColumnReinfRecord;
struct BeamReinfRecord;
struct FootingReinfRecord;

// Longitudinal bars of the current column or wall stack.
class TgrAlp : public TnsGrid {
 public:
  TgrAlp();
  ~TgrAlp() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void RowSelected(int row) override;
  bool InsertItem(int position) override;
  bool DeleteItem(int position) override;
  int NextItem() override;
  int PreviousItem() override;
  void Reload() override;

 private:
  std::vector<std::string> sides_;
};

// Longitudinal bars of the current beam line.
class TgrAlt : public TnsGrid {
 public:
  TgrAlt();
  ~TgrAlt() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void RowSelected(int row) override;
  bool InsertItem(int position) override;
  bool DeleteItem(int position) override;
  int NextItem() override;
  int PreviousItem() override;
  void Reload() override;

 private:
  std::vector<std::string> faces_;
  // Whether a bar of a beam line was changed while the window was open: only
  // then does closing it re-check the current line.
  bool changedBars_ = false;
};

// Stirrups of the current column or wall stack, two zones per storey.
class TgrAtp : public TnsGrid {
 public:
  TgrAtp();
  ~TgrAtp() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  int NextItem() override;
  int PreviousItem() override;
  // The next and the previous level of the stack.
  int ExtraCommandA() override;
  int ExtraCommandB() override;
  void Reload() override;

 private:
  std::string zoneNames_[2];
};

// Stirrups of the current beam line, three zones per span.
class TgrAtt : public TnsGrid {
 public:
  TgrAtt();
  ~TgrAtt() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void RowSelected(int row) override;
  int NextItem() override;
  int PreviousItem() override;
  void Reload() override;

 private:
  std::string zoneNames_[3];
};

// Bar groups of the footing under the current column line.
class TgrApl : public TnsGrid {
 public:
  TgrApl();
  ~TgrApl() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void RowSelected(int row) override;
  bool InsertItem(int position) override;
  bool DeleteItem(int position) override;
  int NextItem() override;
  int PreviousItem() override;
  void Reload() override;

 private:
  std::vector<std::string> kinds_;
  // Whether a bar group of a footing was changed while the window was open:
  // only then does closing it re-check the current footing.
  bool changedBars_ = false;
};

// Meshes and stitching bars of the raft of the current slab zone.
class TgrAplt : public TnsGrid {
 public:
  TgrAplt();
  ~TgrAplt() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void RowSelected(int row) override;
  bool InsertItem(int position) override;
  bool DeleteItem(int position) override;
  int NextItem() override;
  int PreviousItem() override;
  void Reload() override;

 private:
  std::string typeNames_[3];
};

extern TgrAlp* grAlp;
extern TgrAlt* grAlt;
extern TgrAtp* grAtp;
extern TgrAtt* grAtt;
extern TgrApl* grApl;
extern TgrAplt* grAplt;

// The reinforcement record of the current member; null when there is none.
ColumnReinfRecord* CurrentColumnReinf();
BeamReinfRecord* CurrentBeamReinf();
FootingReinfRecord* CurrentFootingReinf();

// The caption of a column stack's grid: text `wallText` and the wall's two
// column lines joined by a hyphen, or text `columnText` and the column line.
std::string ColumnStackCaption(int wallText, int columnText);

// The re-check of the current member with its present bars, when the
// analysis results exist: lays the bars out again from the tables and runs
// the member's checks (messages, check summary, check-result percentages).
// The beam line's grids report their edits and check the line with
// ReportBeamBarsEdited (design/beam_line_bars.h), which also checks again
// the columns that read its bars.
void RecheckCurrentColumnStack();
void RecheckCurrentFooting();
void RecheckCurrentRaft();

// An edit of the current column stack's, footing's or raft's bars: reported
// to cFlux as a reinforcement change (the pushover and the shakedowns go),
// the member checked again (above), then, when the edit dropped a
// shakedown, every stored check made again without its residual forces
// (BarsChange, design/beam_line_bars.h).
void ReportColumnBarsEdited();
void ReportFootingBarsEdited();
void ReportRaftBarsEdited();

// The six grids in the main window's window factory.
void RegisterReinforcementGrids();
