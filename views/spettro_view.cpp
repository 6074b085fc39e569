/*
 * Shows the seismic spectrum in a chart window, horizontal or vertical, and turns pointer
 * positions into period and ordinate values. The global SpectrumHorizontal holds the chosen
 * direction; a click on the second status panel flips it and redraws. RefreshDrawing brings
 * caption, drawing and status bar into line with that flag and the project's design code. The
 * window owns its drawing and lends it out through the global SpectrumViewDrawing, which is
 * cleared on closing.
 */
#include "views/spettro_view.h"

#include <QCloseEvent>
#include <QLayout>
#include <cstdio>

#include "app/window_factory.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/project.h"

TfrmVistaSpe* frmVistaSpe = nullptr;

TfrmVistaSpe::TfrmVistaSpe(QWidget* parent) : TfrmVistaChart(DrawingSpectra, 16, parent) {
  AddButton(QStringLiteral("Zoom"), QStringLiteral("Zoom"), &TfrmVista::BtnZoomClick);
  AddButton(QStringLiteral("Sposta"), QStringLiteral("Sposta il disegno"), &TfrmVista::BtnDragClick);
  AddButton(QStringLiteral("Tutto"), QStringLiteral("Vista di default"), &TfrmVista::BtnDefClick);
  AddButton(QStringLiteral("A+"), QStringLiteral("Ingrandisci i caratteri"), &TfrmVista::BtnFupClick);
  AddButton(QStringLiteral("A-"), QStringLiteral("Riduci i caratteri"), &TfrmVista::BtnFdnClick);
  AddButton(QStringLiteral("Stampa"), QStringLiteral("Anteprima di stampa"), &TfrmVista::BtnPrinterClick);
  toolRow_->addStretch();
  resize(630, 399);
  setWindowTitle(QStringLiteral("Vista Spettri Sismici"));
  Flux.drawingKind = DrawingSpectra;
  // Runs the layout now, because the drawing made next takes its size from surface_, which has no
  // laid-out size before this.
  layout()->activate();
  drawing_ = std::make_unique<cDisSpettro>(surface_->height(), surface_->width());
  SpectrumViewDrawing = drawing_.get();
  SpectrumHorizontal = 1;
  tracking_ = false;
  pendingSide_ = 1;
  BtnDefClick();
  UpdateStatusWidths();
  Windows().Register(WindowName::frmVistaSpe, this);
}

TfrmVistaSpe::~TfrmVistaSpe() { FormClose(); }

// Runs on close and again from the destructor. The comparisons make the repeat harmless to the two
// globals: they are cleared only while they still point to this window or its drawing.
void TfrmVistaSpe::FormClose() {
  UnregisterView(WindowName::frmVistaSpe);
  if (SpectrumViewDrawing == drawing_.get()) SpectrumViewDrawing = nullptr;
  if (frmVistaSpe == this) frmVistaSpe = nullptr;
}

void TfrmVistaSpe::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

QString TfrmVistaSpe::DrawingCaption() const {
  return QStringLiteral("Vista spettro ") +
         (SpectrumHorizontal == 1 ? QStringLiteral("orizzontale ") : QStringLiteral("verticale ")) +
         (ProjectParameters.designCode == DesignCode2008 ? QStringLiteral("DM 14/01/2008")
                                                          : QStringLiteral("DM 09/01/1996"));
}

// The flag is settled before the caption, which reads it. A pending edge alignment is used once:
// after a draw pendingSide_ is 0 until StepMode sets it again.
void TfrmVistaSpe::RefreshDrawing() {
  // The 1996 codes have no vertical spectrum.
  if (ProjectParameters.designCode != DesignCode2008) SpectrumHorizontal = 1;
  setWindowTitle(DrawingCaption());
  if (drawing_) {
    drawing_->AlignEdge(pendingSide_);
    drawing_->Draw();
    pendingSide_ = 0;
  }
  UpdateStatusBar();
  surface_->update();
}

void TfrmVistaSpe::StepMode(int direction) {
  pendingSide_ = 1;
  // The hub keeps the mode within the modes there are: past the last (or
  // before the first) the same mode stays current.
  Flux.SetCurrent(SelectionMode, Flux.mode + direction);
}

void TfrmVistaSpe::SetMouseTool(int tool, int kind) {
  TfrmVista::SetMouseTool(tool, kind);
  SetToolTexts(tool, "Individua/Interroga", "Leggi le coordinate [T, Sa] sulla barra inferiore");
  UpdateStatusBar();
}

// Prefers the direction held by the drawing over the global flag, which counts only while there is
// no drawing.
void TfrmVistaSpe::UpdateStatusBar() {
  const bool horizontal = drawing_ ? drawing_->horizontal != 0 : SpectrumHorizontal != 0;
  SetStatusText(1, horizontal ? QStringLiteral("Orizzontale") : QStringLiteral("Verticale"));
  SetStatusText(2, prompt_);
}

// Divides drawing coordinates by the units per second and per ordinate step: x = 150 with a period
// unit of 100 reads 1.500 sec. A zero unit gives an empty text instead of a division by zero.
QString TfrmVistaSpe::Readout(TPoint model) const {
  const cDisSpettro* d = drawing_.get();
  if (!d || d->PeriodUnit() == 0.0 || d->OrdinateUnit() == 0.0) return QString();
  char text[96];
  std::snprintf(text, sizeof text, "%8.3f sec, %8.3f %s", model.x / d->PeriodUnit(), model.y / d->OrdinateUnit(),
                d->acceleration ? "g" : "cm");
  return QString::fromLatin1(text);
}

// Both borders are excluded: with panels 100 and 80 wide, x from 101 to 179 counts.
bool TfrmVistaSpe::OnSecondPanel(int x) const {
  const int w0 = StatusPanelWidth(0), w1 = StatusPanelWidth(1);
  return x > w0 && x < w0 + w1;
}

void TfrmVistaSpe::StatusBarMouseDown(int x) {
  // Other codes are shut out here because RefreshDrawing would set the flag back to 1.
  if (OnSecondPanel(x) && ProjectParameters.designCode == DesignCode2008) {
    SpectrumHorizontal = SpectrumHorizontal == 1 ? 0 : 1;
    RefreshDrawing();
  }
  UpdateStatusBar();
}

void TfrmVistaSpe::StatusBarMouseMove(int x) {
  if (OnSecondPanel(x) && ProjectParameters.designCode == DesignCode2008)
    SetStatusHint(SpectrumHorizontal == 1 ? QStringLiteral("Clicca per passare allo spettro verticale")
                                          : QStringLiteral("Clicca per passare allo spettro orizzontale"));
  else
    SetStatusHint(QString());
}

// ---- opening ----

TfrmVistaSpe* ShowSpectrumView() { return ShowOrMakeView(frmVistaSpe, 760, 500, [](TfrmVistaSpe&) {}); }

void RegisterSpectrumView() {
  WindowClassEntry entry;
  entry.create = []() -> QWidget* { return ShowSpectrumView(); };
  RegisterWindowClass(WindowName::frmVistaSpe, entry);
}
