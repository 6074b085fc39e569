/*
 * Shows the pushover equilibrium curve in a chart window and turns cursor positions into
 * displacement and load readings. The constructor only builds the buttons, a first title and the
 * registration; FormCreate then makes the drawing, which drawing_ owns while PushoverViewDrawing
 * lends it to the rest of the program. A full refresh goes through UpdateCanvas, which renews the
 * prompt and title, draws the chart and asks the surface to repaint. FormClose withdraws the
 * global pointers and runs both on closing and on destruction.
 */
#include "views/pushover_view.h"

#include <QCloseEvent>
#include <QCursor>
#include <QLayout>
#include <QToolButton>

#include "app/window_factory.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/pushover_control.h"
#include "nonlinear/pushover/pushover_records.h"
#include "platform/qt/qt_canvas.h"
#include "platform/text.h"

TfrmVistaPsh* frmVistaPsh = nullptr;

TfrmVistaPsh::TfrmVistaPsh(QWidget* parent) : TfrmVistaChart(DrawingPushover, 16, parent) {
  resize(630, 399);
  setProperty("helpContext", 912);
  // "Cursore" and "Tutto" share BtnDefClick, so going back to the cursor also fits the whole chart
  // again.
  AddButton(QStringLiteral("Cursore"), QStringLiteral("Cursore e azione di default "), &TfrmVista::BtnDefClick)
      ->setObjectName(QStringLiteral("BtnFind"));
  AddButton(QStringLiteral("Sposta"), QStringLiteral("Sposta il disegno"), &TfrmVista::BtnDragClick)
      ->setObjectName(QStringLiteral("BtnDrag"));
  AddButton(QStringLiteral("Zoom"), QStringLiteral("Zoom"), &TfrmVista::BtnZoomClick)
      ->setObjectName(QStringLiteral("BtnZoom"));
  AddButton(QStringLiteral("Tutto"), QStringLiteral("Vista di default"), &TfrmVista::BtnDefClick)
      ->setObjectName(QStringLiteral("BtnDef"));
  AddButton(QStringLiteral("Stampa"), QStringLiteral("Anteprima di stampa"), &TfrmVista::BtnPrinterClick)
      ->setObjectName(QStringLiteral("BtnPrinter"));
  AddButton(QStringLiteral("A+"), QStringLiteral("Ingrandisci i caratteri"), &TfrmVista::BtnFupClick)
      ->setObjectName(QStringLiteral("BtnFup"));
  AddButton(QStringLiteral("A-"), QStringLiteral("Riduci i caratteri"), &TfrmVista::BtnFdnClick)
      ->setObjectName(QStringLiteral("BtnFdn"));
  toolRow_->addStretch();
  setWindowTitle(QStringLiteral("Curva di equilibrio per analisi sismica pushover in dir. "));
  Windows().Register(WindowName::frmVistaPsh, this);
}

TfrmVistaPsh::~TfrmVistaPsh() { FormClose(); }

void TfrmVistaPsh::FormCreate() {
  Flux.drawingKind = DrawingPushover;
  layout()->activate();  // the surface gets its size before the chart is fitted to it
  drawing_ = std::make_unique<cDisPushover>(surface_->height(), surface_->width());
  PushoverViewDrawing = drawing_.get();
  setWindowTitle(QString::fromStdString(Cp1252ToUtf8(FormatPushoverCurveTitle())));
  // Needs drawing_ in place: without it the fit and the first draw would be skipped.
  BtnDefClick();
  UpdateStatusWidths();
}

// Can run twice for one view, from closeEvent and then from the destructor. The comparisons let it
// clear only pointers that still refer to this view, so one opened in the meantime keeps its own.
void TfrmVistaPsh::FormClose() {
  UnregisterView(WindowName::frmVistaPsh);
  if (PushoverViewDrawing == drawing_.get()) PushoverViewDrawing = nullptr;
  if (frmVistaPsh == this) frmVistaPsh = nullptr;
}

void TfrmVistaPsh::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

namespace {
// The cursor's prompt names the quantities the readout gives: the load as
// an acceleration, or as the base shear when "Taglio(T)" is chosen.
const char* PushoverCursorPrompt() {
  return PushoverControlSettings.resultUnit == 1 ? "Leggi le coordinate [u, T] sulla barra inferiore"
                                                 : "Leggi le coordinate [u, a] sulla barra inferiore";
}
}  // namespace

void TfrmVistaPsh::UpdateCanvas() {
  // The unit of the results may have changed since the tool was chosen.
  SetToolTexts(tool_, "Individua/Interroga", PushoverCursorPrompt());
  UpdateStatusBar();
  setWindowTitle(QString::fromStdString(Cp1252ToUtf8(FormatPushoverCurveTitle())));
  // Draw comes before the surface update, so that the repaint finds the new picture.
  if (drawing_) drawing_->Draw();
  surface_->update();
}

void TfrmVistaPsh::Repaint() {
  if (drawing_) setWindowTitle(QString::fromStdString(Cp1252ToUtf8(FormatPushoverCurveTitle())));
  TfrmVistaChart::Repaint();
}

// cFlux carries the step over to the next or previous curve page and stops
// at the first and the last run: past them the same run is drawn again.
void TfrmVistaPsh::ShowNextItem() { Flux.SetCurrent(SelectionPushoverCurve, Flux.curve + 1); }

void TfrmVistaPsh::ShowPreviousItem() { Flux.SetCurrent(SelectionPushoverCurve, Flux.curve - 1); }

void TfrmVistaPsh::BtnDefClick() {
  SetMouseTool(ViewToolCursor, 0);
  if (drawing_) {
    // The zoom fits the extents, so they are computed first; the drawing itself is left to
    // UpdateCanvas.
    drawing_->ComputeExtents();
    drawing_->ZoomExtents(2);
  }
  UpdateCanvas();
}

void TfrmVistaPsh::SetMouseTool(int tool, int kind) {
  TfrmVista::SetMouseTool(tool, kind);
  SetToolTexts(tool, "Individua/Interroga", PushoverCursorPrompt());
  UpdateStatusBar();
}

void TfrmVistaPsh::UpdateStatusBar() {
  SetStatusText(1, QString());
  SetStatusText(2, prompt_);
}

// The bitmap grows with the window but keeps the chart it holds: the chart
// is drawn again only by the next refresh.
void TfrmVistaPsh::FormResize(int height, int width) {
  if (drawing_) {
    auto* bitmap = dynamic_cast<QtCanvasBitmap*>(drawing_->bitmap.get());
    // A deep copy, taken before ResizeCanvas touches the image. It goes back at the top left in
    // its old size, unscaled: a 600 x 300 chart in an 800 x 400 window leaves the right and bottom
    // strips without chart. The bitmap pointer is used again after the resize, so ResizeCanvas has
    // to keep the same bitmap object.
    const QImage old = bitmap ? bitmap->Image().copy() : QImage();
    drawing_->ResizeCanvas(height, width);
    if (bitmap && !old.isNull())
      if (auto* canvas = dynamic_cast<QtCanvas*>(&bitmap->GetCanvas()))
        canvas->DrawImage(old, {0, 0}, {old.width(), old.height()});
  }
  UpdateStatusWidths();
}

// Divides the model point by the chart's scales to get back to real quantities; a missing drawing
// or a zero scale gives an empty text instead of a division by zero.
QString TfrmVistaPsh::Readout(TPoint model) const {
  const cDisPushover* chart = drawing_.get();
  if (!chart || chart->displacementScale == 0.0 || chart->loadScale == 0.0) return QString();
  const double u = model.x / chart->displacementScale;
  const double a = model.y / chart->loadScale;
  if (PushoverControlSettings.resultUnit == 1) {
    const cNolinRiks* run = CurrentPushoverChartRun();
    const double weight = run ? run->image.totalWeight : 0.0;
    // The base shear is the acceleration times the total weight, times 0.001: a = 0.15 with a
    // weight of 200000 reads 30.00 T. Without a current run the weight counts as 0 and so does the
    // shear.
    return QString::fromLatin1(FormatC("%8.2f cm, %8.2f T", u, a * weight * 0.001).c_str());
  }
  return QString::fromLatin1(FormatC("%8.2f cm, %8.2f g", u, a).c_str());
}

TfrmVistaPsh* ShowPushoverView() {
  return ShowOrMakeView(frmVistaPsh, 760, 500, [](TfrmVistaPsh& view) { view.FormCreate(); });
}

void RegisterPushoverView() {
  WindowClassEntry entry;
  // Opening by window name takes the same path as ShowPushoverView, so FormCreate is not bypassed.
  entry.create = []() -> QWidget* { return ShowPushoverView(); };
  RegisterWindowClass(WindowName::frmVistaPsh, entry);
}
