// The grids of the type and material tables (section types, slab types,
// footing types, concretes, steels), of the reinforcement rules
// (bars and detailing rules per level, the raft rows, the working values of a
// single-member redesign) and of the solid-model drawing options.
//
// Each is a TnsGrid bound to one table, with one global pointer set while its
// window is open and cleared by its destructor. They work without a window;
// ShowOrCreateGrid (app/grids/tns_grid_window.h) opens one in its window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/grids/grid_logic.h"

// ---- type and material grids ---------------------------------------------

// Beam (TgrSzt) and column (TgrSzp) section types: the user's types, without
// those the data check appends.
class SectionTypeGrid : public TnsGrid {
 public:
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  int CheckRow(int row) override;
  void RowSelected(int row) override;
  bool InsertItem(int position) override;
  bool DeleteItem(int position) override;
  void Reload() override;

 protected:
  SectionTypeGrid(const char* name, bool columns);
  // The 0-based column of B (after the beams' "%ap").
  int FirstSizeColumn() const { return columns_ ? 3 : 4; }

 private:
  bool columns_;
  std::vector<std::string> shapes_;
};

class TgrSzt : public SectionTypeGrid {
 public:
  TgrSzt();
  ~TgrSzt() override;
};

class TgrSzp : public SectionTypeGrid {
 public:
  TgrSzp();
  ~TgrSzp() override;
};

// Slab types ("impalcati").
class TgrTso : public TnsGrid {
 public:
  TgrTso();
  ~TgrTso() override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void RowSelected(int row) override;
  bool InsertItem(int position) override;
  bool DeleteItem(int position) override;
  void Reload() override;

 private:
  std::vector<std::string> kinds_;
};

// Footing types ("plinti tipo").
class TgrPln : public TnsGrid {
 public:
  TgrPln();
  ~TgrPln() override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  int CheckRow(int row) override;
  void RowSelected(int row) override;
  bool InsertItem(int position) override;
  bool DeleteItem(int position) override;
  void Reload() override;
};

// Concretes: the limit-state strengths, or under allowable stresses the
// allowable stresses, of each class.
class TgrCls : public TnsGrid {
 public:
  TgrCls();
  ~TgrCls() override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  int CheckRow(int row) override;
  void RowSelected(int row) override;
  bool InsertItem(int position) override;
  bool DeleteItem(int position) override;
  void Reload() override;
};

// Reinforcing steels.
class TgrBat : public TnsGrid {
 public:
  TgrBat();
  ~TgrBat() override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  int CheckRow(int row) override;
  void RowSelected(int row) override;
  bool InsertItem(int position) override;
  bool DeleteItem(int position) override;
  void Reload() override;
};

// ---- reinforcement rules ------------------------------------------

// Bars of columns (TgrFep), walls (TgrFepa) and beams (TgrFet) per level.
class BarSpecGrid : public TnsGrid {
 public:
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void RowSelected(int row) override;
  void Reload() override;

 protected:
  enum Elements { ColumnBars, WallBars, BeamBars };
  BarSpecGrid(const char* name, Elements elements);

 private:
  Elements elements_;
  std::vector<std::string> barTypes_;
};

class TgrFep : public BarSpecGrid {
 public:
  TgrFep();
  ~TgrFep() override;
};

class TgrFepa : public BarSpecGrid {
 public:
  TgrFepa();
  ~TgrFepa() override;
};

class TgrFet : public BarSpecGrid {
 public:
  TgrFet();
  ~TgrFet() override;
};

// Detailing rules of columns (TgrSpp), walls (TgrSpa) and beams (TgrSpt) per
// level: column c > 0 shows the word slots_[c - 1] of the level's record.
// The end-stretch stirrup spacings of columns and walls are read by the
// checks of the bars laid (the hoops of circular columns), the pushover and
// the shakedowns: an edit of one makes them stale as an edit of the bars;
// the other words apply at the next design.
class DetailingSpecGrid : public TnsGrid {
 public:
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void RowSelected(int row) override;
  void Reload() override;

 protected:
  DetailingSpecGrid(const char* name, std::string caption, std::vector<int> slots, bool columnWords);
  virtual bool ValidLevel(int row) const = 0;
  virtual int16_t* Words(int row) = 0;

 private:
  std::string caption_;
  std::vector<int> slots_;
  bool columnWords_;  // the words are ColumnDetailingWords
};

class TgrSpp : public DetailingSpecGrid {
 public:
  TgrSpp();
  ~TgrSpp() override;

 protected:
  bool ValidLevel(int row) const override;
  int16_t* Words(int row) override;
};

class TgrSpa : public DetailingSpecGrid {
 public:
  TgrSpa();
  ~TgrSpa() override;

 protected:
  bool ValidLevel(int row) const override;
  int16_t* Words(int row) override;
};

class TgrSpt : public DetailingSpecGrid {
 public:
  TgrSpt();
  ~TgrSpt() override;

 protected:
  bool ValidLevel(int row) const override;
  int16_t* Words(int row) override;
};

// The two raft rows, "Diffusa" and "Bordo".
class TgrSppl : public TnsGrid {
 public:
  TgrSppl();
  ~TgrSppl() override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void Reload() override;

 private:
  std::vector<std::string> barTypes_;
};

// The working values of a single-member redesign, nine rows each: columns
// (TgrCspi) and beams (TgrCstr). Edits are clamped to the row's limits and
// report nothing.
class TgrCspi : public TnsGrid {
 public:
  TgrCspi();
  ~TgrCspi() override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void Reload() override;
};

class TgrCstr : public TnsGrid {
 public:
  TgrCstr();
  ~TgrCstr() override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void Reload() override;
};

// The working rules that the single-member designs of a column stack and of
// a beam line use in place of the level's rules: ColumnWorkingSpecs and
// BeamWorkingSpecs (design/base/design_base.h), edited by TgrCspi and TgrCstr.

// ---- solid-model options -------------------------------------------------------

// Per level, which element kinds the 3D solid view draws (bits 0..5 of
// levelFlags: columns, beams, walls, slabs, rafts, footings).
class TgrOdm : public TnsGrid {
 public:
  TgrOdm();
  ~TgrOdm() override;
  int SetCellValue(int column, int row, const GridValue& value) override;
  void GetCellValue(int column, int row, GridValue& value) override;
  void RowSelected(int row) override;
  void Reload() override;
};

extern TgrSzt* grSzt;
extern TgrSzp* grSzp;
extern TgrTso* grTso;
extern TgrPln* grPln;
extern TgrCls* grCls;
extern TgrBat* grBat;
extern TgrFep* grFep;
extern TgrFepa* grFepa;
extern TgrFet* grFet;
extern TgrSpp* grSpp;
extern TgrSpa* grSpa;
extern TgrSpt* grSpt;
extern TgrSppl* grSppl;
extern TgrCspi* grCspi;
extern TgrCstr* grCstr;
extern TgrOdm* grOdm;

// Makes these grids known to the main window's window factory under their
// names ("grSzt", "grSzp" ...), so that its "&Dati", "&Progetto" and options
// commands open them.
void RegisterTypeGrids();
