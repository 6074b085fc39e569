// The pushover result grids: the runs of the current curve page
// ("Risultati Analisi Pushover"), their limit-state checks ("Risultati
// Verifica Pushover") and the equilibrium points of the current curve.
//
// A page holds the runs of one eccentricity pass: the directions, doubled
// when both load distributions are run (cFlux::CurvesPerPage). Every cell is
// read from the run records (nonlinear/pushover/pushover_records.h) when the
// row is filled; what the evaluation writes shows only once the runs are
// evaluated, and a page or record that does not exist gives no row. The grids
// are read-only; each has one global pointer, cleared by its destructor.
#pragma once

#include "app/grids/grid_logic.h"

// One row per run of the current page.
class TgrRks : public TnsGrid {
 public:
  TgrRks();
  ~TgrRks() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  GridTextStyle CellTextStyle(int column, int row) override;
  void RowSelected(int row) override;
  int NextItem() override;
  int PreviousItem() override;
  void Reload() override;
  std::string Note() override;
};

// Four rows per run of the current page, SLO, SLD, SLV, SLC.
class TgrPsh : public TnsGrid {
 public:
  TgrPsh();
  ~TgrPsh() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  GridTextStyle CellTextStyle(int column, int row) override;
  std::string Note() override;
  void RowSelected(int row) override;
  int NextItem() override;
  int PreviousItem() override;
  void Reload() override;
};

// One row per equilibrium point of the current curve.
class TgrEqp : public TnsGrid {
 public:
  TgrEqp();
  ~TgrEqp() override;
  void GetCellValue(int column, int row, GridValue& value) override;
  int NextItem() override;
  int PreviousItem() override;
  void Reload() override;
  std::string Note() override;
};

extern TgrRks* grRks;
extern TgrPsh* grPsh;
extern TgrEqp* grEqp;

// Makes the three grids known to the main window as "grRks", "grPsh", "grEqp".
void RegisterPushoverGrids();
