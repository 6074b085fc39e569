// The drawing sheets' windows: "Composizione dei disegni" (TfrmDis), where
// the levels, frames, column lines, zones, kinds and scales of the drawings
// are chosen; "Preview disegni" (TfrmDprw), the composed sheets on pages,
// printed or written one DXF file per sheet; and "Preview disegno"
// (TfrmDSprw), the one drawing of a view on a page, scaled and placed,
// printed or exported (the 3D picture as BMP or JPEG).
#pragma once

#include <QDialog>
#include <QImage>
#include <memory>

#include "app/option_window.h"
#include "drawing/sheet/composition.h"
#include "model/fields.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QTableWidget;
class QtPagePrinter;

// The page of a page printer at a zoom, in a scrolling area.
class SheetPageView;

class TfrmDis : public OptionWindow {
 public:
  explicit TfrmDis(QWidget* parent = nullptr);
  ~TfrmDis() override;

  // Controls into CompositionSettings and the selection (the flags sized for
  // the building of the moment, the levels from the levels field).
  void FormDeactivate() override;
  // CompositionSettings into the controls; the flags sized again.
  void FormActivate();
  // A posted command: the rows of the current frame, column line and zone.
  void Reload() override;
  void FillGrids();
  void EditPianiExit();
  void BtnSelezioneClick();
  void BtnAzzeraClick();
  void BtnPreviewClick();
  void BtnPrintClick();
  void BtnEsportaDxfClick();

  const CompositionSelection& Selection() const { return selection_; }
  // The drawings the last command sized the progress bar for.
  int LastCount() const { return lastCount_; }

  QTableWidget* gridt = nullptr;
  QTableWidget* gridp = nullptr;
  QTableWidget* gridplt = nullptr;
  QLineEdit* editPiani = nullptr;
  QPushButton* btnSelezione = nullptr;
  QPushButton* btnAzzera = nullptr;
  QCheckBox* checks[kCompositionSwitches] = {};
  QComboBox* scales[kCompositionScales] = {};
  QPushButton* btnPreview = nullptr;
  QPushButton* btnDxf = nullptr;
  QPushButton* btnPrint = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void FormClose() override;

 private:
  // The commit, the status text and progress, then the preview in `mode`:
  // shown, or running its "tutte" and closed.
  void Run(int mode, bool show);
  void GridEdited(QTableWidget* grid, std::vector<uint8_t>& flags, int row);
  CompositionSelection selection_;
  LevelRangeList levels_{};
  int lastCount_ = 0;
  bool filling_ = false;
};

class TfrmDprw : public QDialog {
 public:
  // Composes the selection on sheets; draws the pages unless `mode` is 3
  // (DXF), whose export needs no pages.
  TfrmDprw(const CompositionSelection& selection, int mode, QWidget* parent = nullptr);
  ~TfrmDprw() override;

  void BtnPrevClick();
  void BtnNextClick();
  void CbZoomChange();
  void CbFoglioChange();
  void ChkDxfClick();
  // "tutte": every page printed, or one DXF file per sheet.
  void BtnStampaTutteClick();
  // " singola": the current page printed, or written to one DXF file.
  void BrnStampaSingolaClick();

  int Page() const { return page_; }
  int OutputMode() const { return mode_; }
  QtPagePrinter& Printer() { return *printer_; }
  // The page view's vertical scroll bar.
  QScrollBar* VerticalBar() const;

  QPushButton* btnPrev = nullptr;
  QPushButton* btnNext = nullptr;
  QLabel* pagina = nullptr;
  QComboBox* cbZoom = nullptr;
  QComboBox* cbFoglio = nullptr;
  QPushButton* btnStampaTutte = nullptr;
  QPushButton* brnStampaSingola = nullptr;
  QCheckBox* chkDxf = nullptr;
  // Which drawings did not fit the page at the scale chosen and were drawn
  // at a smaller one (or left out); hidden when every drawing fitted.
  QLabel* scaleNote = nullptr;
  SheetPageView* view = nullptr;
  // The note's text; empty when every drawing has the scale chosen.
  QString ScaleNoteText() const { return scaleNoteText_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // The window sees the arrow keys before its controls do.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Up and Down browse the page by thirds and across pages; false for
  // other keys.
  bool BrowseKey(int key);
  void NewSheet();
  void DrawPages();
  void ShowPage();
  // Fits the items to the page, lays them out and writes the note.
  void FitAndLayOut();
  std::unique_ptr<QtPagePrinter> printer_;
  int mode_;
  int page_ = 1;
  bool remeasure_ = false;
  QString scaleNoteText_;
};

class TfrmDSprw : public QDialog {
 public:
  TfrmDSprw(int kind, int level, int element, int diagramMode, int diagramIndex, QWidget* parent = nullptr);
  ~TfrmDSprw() override;

  void CbZoomChange();
  void CbFoglioChange();
  void ChkDxfClick();
  void CbScalaChange();
  // The moves: dx, dy of -1, 0 or 1 by 5 mm; the placement becomes free.
  void Move(int dx, int dy);
  void Place(int placement);
  void BrnStampaSingolaClick();
  // Draws the page again (the placement applied).
  void DrawPage();

  int Kind() const { return kind_; }
  const SheetItem* Item() const;
  QtPagePrinter& Printer() { return *printer_; }

  QComboBox* cbZoom = nullptr;
  QComboBox* cbFoglio = nullptr;
  QComboBox* cbScala = nullptr;
  QPushButton* brnStampaSingola = nullptr;
  QCheckBox* chkDxf = nullptr;
  QPushButton* moveButtons[9] = {};  // BtnUpLf, BtnUp, BtnUpRg, BtnLf, BtnCenter, BtnRg, BtnDnLf, BtnDn, BtnDnRg
  // Says when the drawing does not fit the page at the scale chosen.
  QLabel* scaleNote = nullptr;
  SheetPageView* view = nullptr;

 private:
  void NewSheet();
  // Fits the item to the page, lays it out and writes the note.
  void FitAndLayOut();
  std::unique_ptr<QtPagePrinter> printer_;
  int kind_;
  int mode_ = OutputSheet;
};

extern TfrmDis* frmDis;
extern TfrmDprw* frmDprw;
extern TfrmDSprw* frmDSprw;

// Opens the composition window, or shows it when open.
TfrmDis* ShowCompositionWindow();
// The single-drawing preview of a drawing kind (the view's element from the
// hub), modal; when the drawing cannot be made a message box says why
// (nothing designed, no elastic analysis, no such element) and no preview
// opens.
TfrmDSprw* ShowSingleDrawingPreview(int kind, QWidget* owner);
// Makes the composition window known to the main window as "frmDis".
void RegisterCompositionWindow();
