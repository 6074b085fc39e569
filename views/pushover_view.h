// The pushover view (TfrmVistaPsh): the capacity curve of the current
// pushover run, opened by "Curve push." of the pushover panel. Its caption is
// the run's title; the main window's next and previous buttons step through
// the runs of every curve page and stop at the first and the last; the first
// status panel reads the chart's coordinates under the mouse back as
// displacement in cm and acceleration in g (or base shear in t). Resizing
// keeps the old chart in the enlarged bitmap until the next refresh, zoom or
// key release. No option pop-up.
#pragma once

#include <QString>
#include <memory>

#include "drawing/charts/pushover_chart.h"
#include "views/chart_view.h"

class TfrmVistaPsh : public TfrmVistaChart {
 public:
  // The view's state only; FormCreate makes the drawing.
  explicit TfrmVistaPsh(QWidget* parent = nullptr);
  ~TfrmVistaPsh() override;

  // The drawing at the client size, the caption, the default view and the
  // status panel widths.
  void FormCreate();
  cDrawing* Drawing() const override { return drawing_.get(); }
  cDisPushover* Chart() const { return drawing_.get(); }
  // The refresh of this view: status bar, caption and chart.
  void UpdateCanvas();
  void RefreshDrawing() override { UpdateCanvas(); }
  // A command posted to the view (another window changed the current run):
  // the caption names the new run at once, also while the view lies under
  // other windows and its chart waits for its next paint.
  void Repaint() override;
  void ShowNextItem() override;
  void ShowPreviousItem() override;
  void BtnDefClick() override;
  bool TextSizeFloor() const override { return false; }
  void SetMouseTool(int tool, int kind) override;
  void FormResize(int height, int width) override;
  void UpdateStatusBar();
  // The readout of a model point: "%8.2f cm, %8.2f g" or, with the base
  // shear unit, "%8.2f cm, %8.2f T" of the current run's weight.
  QString Readout(TPoint model) const override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormClose();
  std::unique_ptr<cDisPushover> drawing_;
};

// The view while it is open.
extern TfrmVistaPsh* frmVistaPsh;

// Shows the view on the current run, creating it when it is not open.
TfrmVistaPsh* ShowPushoverView();
// Makes the view known to the main window.
void RegisterPushoverView();
