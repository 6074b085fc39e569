// "Relazione Tecnica" (TfrmTprw): the pages of the report that the chapter
// driver wrote into its page printer, with zoom, paging and printing of the
// current, even, odd or all pages. A normal top-level window, one instance,
// created by the first preview and refilled by the later ones. The keys
// and the wheel page through the report; the window keeps the keyboard
// (no control takes the focus).
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QWidget>

#include "platform/qt/qt_page_printer.h"
#include "app/posted_command_window.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QRadioButton;
class QScrollArea;
class QToolButton;
class ReportPageView;

class TfrmTprw : public QWidget, public PostedCommandWindow {
  Q_OBJECT

 public:
  explicit TfrmTprw(QWidget* parent = nullptr);
  ~TfrmTprw() override;

  QtPagePrinter& PgPrn() { return printer_; }
  // After a report: page 1 at the top, the zoom fitted, shown.
  void ShowReport();

  int CurrentPage() const { return current_; }
  int PageCount() const { return printer_.PageCount(); }
  // Prints pages first..last on the program's printer and tells what
  // happened; false when nothing was printed.
  bool PrintRange(int first, int last);
  // The vertical scroll position and its largest value.
  int ScrollPosition() const;
  int ScrollMaximum() const;

  void CmbZoomChange();
  void BtnLeftClick();
  void BtnRigthClick();
  void BtnPrnClick();

  QLabel* LbPage = nullptr;
  QComboBox* CmbZoom = nullptr;
  QToolButton* BtnLeft = nullptr;
  QToolButton* BtnRigth = nullptr;
  QToolButton* BtnPrn = nullptr;
  QRadioButton* RGPrn[4] = {};  // "Corrente", "  Pari", "Dispari", " Tutto"

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // A reload shows the report again (or closes the preview when the
  // composition window is gone), a close closes it.
  void RunPostedCommand(int command) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void GoToPage(int page, int scroll);
  void Fit();
  void UpdatePageLabel();
  void Step(bool down, int parts);

  QtPagePrinter printer_;
  QScrollArea* scroll_ = nullptr;
  ReportPageView* view_ = nullptr;
  int current_ = 1;
};

extern TfrmTprw* frmTprw;

// The print jobs of the "Invio" button: per item of RGPrn (0 current, 1 even,
// 2 odd, 3 all) the ranges first..last, each its own job.
std::vector<std::pair<int, int>> ReportPrintJobs(int item, int current, int pageCount);


// Shows the preview, creating it when it does not exist (`show` false
// creates it hidden, for a report to fill).
TfrmTprw* ShowReportPreviewWindow(bool show = true);
void RegisterReportPreviewWindow();
