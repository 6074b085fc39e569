// The result grids of the elastic analysis and of the checks: modes and
// periods, the equivalent static analysis, storey stiffness, the excited mass
// of the pushover modes, member forces, foundation loads, slab loads on the
// beams, soil pressures, drifts and displacements, and the check summary.
//
// Every grid is read-only and holds nothing of its own: each cell is read
// from the result tables of the structural model (model/records/results.h),
// the storey fields of the levels and the check summary when its row is
// refreshed. A table that is missing or shorter than the building's counts
// (no analysis yet, or results discarded) gives empty grey cells, never a
// value of an earlier analysis. Each grid has one global pointer, set while
// its window is open and cleared by its destructor.
#pragma once

#include <string>

#include "app/grids/grid_logic.h"

// A result grid whose previous and next commands step the current result
// load condition (clamped by the hub, no wrap); both answer 1 (reload).
class TLoadCaseGrid : public TnsGrid {
 public:
  using TnsGrid::TnsGrid;
  int NextItem() override;
  int PreviousItem() override;
};

// A result grid whose previous and next commands step the current limit state.
class TLimitStateGrid : public TnsGrid {
 public:
  using TnsGrid::TnsGrid;
  int NextItem() override;
  int PreviousItem() override;
};

// ---- modes, static analysis, storeys, pushover modes --------------------------------

// Vibration modes and periods of the modal analysis (16 columns under the
// seismic limit states, 8 otherwise).
class TgrDin : public TnsGrid {
 public:
  TgrDin();
  ~TgrDin() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void RowSelected(int row) override;
  void Reload() override;

 private:
  bool limitStates_;  // the 16-column layout, chosen once
};

// Storey masses, shear points and total shears of the equivalent static
// analysis, the top level first.
class TgrSta : public TnsGrid {
 public:
  TgrSta();
  ~TgrSta() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void RowSelected(int row) override;
  void Reload() override;

 private:
  bool limitStates_;
};

// Mass and stiffness centres, stiffnesses and regularity indices of the
// storey groups.
class TgrPia : public TnsGrid {
 public:
  TgrPia();
  ~TgrPia() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void RowSelected(int row) override;
  void Reload() override;
};

// Mass excited by each significant mode for every pushover direction.
class TgrMecc : public TnsGrid {
 public:
  TgrMecc();
  ~TgrMecc() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void RowSelected(int row) override;
  void Reload() override;
  GridTextStyle CellTextStyle(int column, int row) override;

 private:
  GridColumnDef columns_[7];
  int selected_ = 0;
};

// ---- member forces per load condition ------------------------------------------------

// Forces of the beams of the current level.
class TgrStrv : public TLoadCaseGrid {
 public:
  TgrStrv();
  ~TgrStrv() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void RowSelected(int row) override;
  void Reload() override;
};

// Forces of the columns of the current level, two rows (H, B) per column line.
class TgrSpil : public TLoadCaseGrid {
 public:
  TgrSpil();
  ~TgrSpil() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void RowSelected(int row) override;
  void Reload() override;
};

// Forces of the wall panels (the column lines generated for wall spans).
class TgrSpan : public TLoadCaseGrid {
 public:
  TgrSpan();
  ~TgrSpan() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void RowSelected(int row) override;
  void Reload() override;
};

// Raft moments at the centre and actions along every side, three rows per slab zone.
class TgrSplt : public TLoadCaseGrid {
 public:
  TgrSplt();
  ~TgrSplt() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void RowSelected(int row) override;
  void Reload() override;

 private:
  GridColumnDef columns_[20];
};

// ---- foundations, slab loads, soil pressures, displacements ---------------------------

// Forces at the foot of every column line per load condition.
class TgrScf : public TLoadCaseGrid {
 public:
  TgrScf();
  ~TgrScf() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void RowSelected(int row) override;
  void Reload() override;
};

// Distributed loads the slabs put on the beams of the current level.
class TgrSca : public TLoadCaseGrid {
 public:
  TgrSca();
  ~TgrSca() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void RowSelected(int row) override;
  void Reload() override;
};

// Soil pressures under the foundation beams for the current limit state.
class TgrTer : public TLimitStateGrid {
 public:
  TgrTer();
  ~TgrTer() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void RowSelected(int row) override;
  void Reload() override;
  GridTextStyle CellTextStyle(int column, int row) override;
};

// Inter-storey drift of every span at the current level.
class TgrVsco : public TLimitStateGrid {
 public:
  TgrVsco();
  ~TgrVsco() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void RowSelected(int row) override;
  void Reload() override;
  GridTextStyle CellTextStyle(int column, int row) override;
  std::string Note() override;
};

// Displacements of every column line at the current level.
class TgrVspt : public TLimitStateGrid {
 public:
  TgrVspt();
  ~TgrVspt() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void RowSelected(int row) override;
  void Reload() override;
  GridTextStyle CellTextStyle(int column, int row) override;
  std::string Note() override;
};

// ---- check summary --------------------------------------------------------------------

// Smallest safety factor of six check kinds at the nine limit states.
class TgrQve : public TnsGrid {
 public:
  TgrQve();
  ~TgrQve() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void Reload() override;
  GridTextStyle CellTextStyle(int column, int row) override;
};

extern TgrDin* grDin;
extern TgrSta* grSta;
extern TgrPia* grPia;
extern TgrMecc* grMecc;
extern TgrStrv* grStrv;
extern TgrSpil* grSpil;
extern TgrSpan* grSpan;
extern TgrSplt* grSplt;
extern TgrScf* grScf;
extern TgrSca* grSca;
extern TgrTer* grTer;
extern TgrVsco* grVsco;
extern TgrVspt* grVspt;
extern TgrQve* grQve;

// Makes the result grids known to the main window's window factory, which
// opens them by name (the menu commands, the elastic analysis and the check
// summary command).
void RegisterResultGrids();
