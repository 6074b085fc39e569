// The data-entry grids of the building: general data, levels, load
// conditions, limit-state load factors, the plan (column lines, spans, slab
// zones) and the elements of the current level (columns, beams, slab fields
// and the vertices of the current slab field).
//
// Each grid is a TnsGrid bound to one record table: it says cell by cell what
// is shown, what an edit stores, which cells do not apply, when a row is
// invalid and which item becomes current when a row is selected. Each has one
// global pointer, set while its window is open and cleared by its destructor.
// The grids work without a window; ShowOrCreateGrid (app/grids/
// tns_grid_window.h) opens one in its window.
#pragma once

#include <string>
#include <vector>

#include "app/grids/grid_logic.h"

// General data of the report: six texts of the DimensionsRecord.
class TgrGen : public TnsGrid {
 public:
  TgrGen();
  ~TgrGen() override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void Reload() override;
};

// The levels, level 0 being the foundation.
class TgrLiv : public TnsGrid {
 public:
  TgrLiv();
  ~TgrLiv() override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  int CheckRow(int row) override;
  void RowSelected(int row) override;
  bool InsertItem(int position) override;
  bool DeleteItem(int position) override;
  void Reload() override;

 private:
  std::vector<std::string> concretes_;
};

// The load conditions and their combination factors.
class TgrLod : public TnsGrid {
 public:
  TgrLod();
  ~TgrLod() override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void RowSelected(int row) override;
  bool InsertItem(int position) override;
  bool DeleteItem(int position) override;
  void Reload() override;

 private:
  std::vector<std::string> kinds_;
  std::vector<std::string> categories_;
};

// The load partial factors of the limit-state combinations.
class TgrSlv : public TnsGrid {
 public:
  TgrSlv();
  ~TgrSlv() override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void RowSelected(int row) override;
  void Reload() override;

 private:
  int RowCountNow() const;
  int RecordOfRow(int row) const;
  std::vector<std::string> psi_;
};

// The column lines ("montanti").
class TgrMon : public TnsGrid {
 public:
  TgrMon();
  ~TgrMon() override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  int CheckRow(int row) override;
  void RowSelected(int row) override;
  bool InsertItem(int position) override;
  bool DeleteItem(int position) override;
  void Reload() override;

 private:
  std::vector<std::string> placements_;
  std::vector<std::string> footings_;
};

// The spans ("campate") between two column lines.
class TgrCam : public TnsGrid {
 public:
  TgrCam();
  ~TgrCam() override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  int CheckRow(int row) override;
  void RowSelected(int row) override;
  bool InsertItem(int position) override;
  bool DeleteItem(int position) override;
  void Reload() override;
};

// The slab zones as closed sequences of column lines.
class TgrCso : public TnsGrid {
 public:
  TgrCso();
  ~TgrCso() override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  int CheckRow(int row) override;
  void RowSelected(int row) override;
  bool InsertItem(int position) override;
  bool DeleteItem(int position) override;
  void Reload() override;
};

// The columns of the column lines at the current level.
class TgrPil : public TnsGrid {
 public:
  TgrPil();
  ~TgrPil() override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void RowSelected(int row) override;
  void Reload() override;

 private:
  int installedCode_ = -1;
  std::vector<std::string> sections_;
};

// The beams of the spans at the current level.
class TgrTrv : public TnsGrid {
 public:
  TgrTrv();
  ~TgrTrv() override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  int CheckRow(int row) override;
  void RowSelected(int row) override;
  void Reload() override;

 private:
  int installedCode_ = -1;
  std::vector<std::string> sections_;
};

// The slab fields of the slab zones at the current level.
class TgrSol : public TnsGrid {
 public:
  TgrSol();
  ~TgrSol() override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void RowSelected(int row) override;
  void Reload() override;

 private:
  int installedCode_ = -1;
  std::vector<std::string> slabTypes_;
};

// The vertices of the current slab field at the current level.
class TgrDso : public TnsGrid {
 public:
  TgrDso();
  ~TgrDso() override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  int CheckRow(int row) override;
  void RowSelected(int row) override;
  int NextItem() override;
  int PreviousItem() override;
  void Reload() override;
};

extern TgrGen* grGen;
extern TgrLiv* grLiv;
extern TgrLod* grLod;
extern TgrSlv* grSlv;
extern TgrMon* grMon;
extern TgrCam* grCam;
extern TgrCso* grCso;
extern TgrPil* grPil;
extern TgrTrv* grTrv;
extern TgrSol* grSol;
extern TgrDso* grDso;

// The template a load condition inserted from TgrLod receives (at first a
// copy of the default "Abitazioni, uffici" condition); a deleted condition is
// copied into it, so that deleting and inserting moves one.
struct LoadConditionRecord;
LoadConditionRecord& LoadConditionTemplate();

// Makes the grids known to the main window's window factory under their
// names ("grGen", "grLiv" ...), so that its "&Dati" commands open them.
void RegisterDataGrids();
