#include "views/plan_view.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QMdiSubWindow>
#include <QToolButton>

#include "app/window_factory.h"
#include "model/beam_outline.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/settings.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/text.h"

TfrmVistaPia* frmVistaPia = nullptr;
int TemplateInsertMode = 0;

namespace {

QString LevelSuffix() {
  const int level = Flux.level;
  QString name;
  if (level >= 0 && level < Dimensions.nl) name = QString::fromLatin1(LevelTable[level].nome);
  return QString::number(level) + QStringLiteral(" : ") + name;
}

}  // namespace

QString PlanCaption(int detail) {
  switch (detail) {
    case PlanSchema: return QStringLiteral("Schema pianta");
    case PlanEditing: return QStringLiteral("Editing pianta liv. ") + LevelSuffix();
    case PlanPermanentMap: return QStringLiteral("Carichi permanenti liv. ") + LevelSuffix();
    case PlanVariableMap: return QStringLiteral("Carichi accidentali liv. ") + LevelSuffix();
    case PlanExecutive: return QStringLiteral("Esecutivo pianta liv. ") + LevelSuffix();
    default: return QStringLiteral("Pianta");
  }
}

TfrmVistaPia::TfrmVistaPia(QWidget* parent) : TfrmVista(DrawingPlan, 32, parent) {
  setWindowTitle(PlanCaption(DrawingOptionsTable.row[DrawingPlan][15]));
  resize(630, 399);
  btnCursor_ = AddButton(QStringLiteral("Cursore"), QStringLiteral("Cursore e azione di default "),
                         static_cast<void (TfrmVista::*)()>(&TfrmVista::BtnZoomClick));
  // The cursor button has the plan's own handler.
  disconnect(btnCursor_, nullptr, nullptr, nullptr);
  connect(btnCursor_, &QToolButton::clicked, this, [this] { BtnCursorClick(); });
  btnCursor_->setCheckable(true);
  btnCursor_->setChecked(true);
  AddButton(QStringLiteral("Sposta"), QStringLiteral("Sposta il disegno. Cliccare e trascinare"),
            &TfrmVista::BtnDragClick);
  btnZoom_ = AddButton(QStringLiteral("Zoom"), QStringLiteral("Zoom"), &TfrmVista::BtnZoomClick);
  btnDef_ = AddButton(QStringLiteral("Default"), QStringLiteral("Vista di default "), &TfrmVista::BtnDefClick);
  btnDet_ = AddButton(QStringLiteral("Dettaglio"),
                      QStringLiteral("Dettaglio: Schema / Editing / C.permanenti / C.accidentali / Esecutivo "),
                      &TfrmVista::BtnZoomClick);
  disconnect(btnDet_, nullptr, nullptr, nullptr);
  connect(btnDet_, &QToolButton::clicked, this, [this] { BtnDetClick(); });
  AddPrinterButton();
  AddButton(QStringLiteral("A+"), QStringLiteral("Ingrandisci i caratteri"), &TfrmVista::BtnFupClick);
  AddButton(QStringLiteral("A-"), QStringLiteral("Riduci i caratteri"), &TfrmVista::BtnFdnClick);
  toolRow_->addStretch();

  Flux.drawingKind = DrawingPlan;
  layout()->activate();  // the surface gets its size before the plan is fitted to it
  plan_ = std::make_unique<cDisPianta>(surface_->height(), surface_->width());
  PlanViewDrawing = plan_.get();
  const int widths[3] = {25, 50, 25};
  SetStatusWidths(widths);
  SetMouseTool(ViewToolCursor, 0);
  Windows().Register(WindowName::frmVistaPia, this);
}

TfrmVistaPia::~TfrmVistaPia() { FormClose(); }

void TfrmVistaPia::FormClose() {
  if (Windows().Find(WindowName::frmVistaPia) == this) Windows().Unregister(WindowName::frmVistaPia);
  if (Windows().Active() == this) Windows().SetActive(nullptr);
  if (PlanViewDrawing == plan_.get()) PlanViewDrawing = nullptr;
  if (frmVistaPia == this) frmVistaPia = nullptr;
}

void TfrmVistaPia::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

void TfrmVistaPia::focusInEvent(QFocusEvent* event) {
  TfrmVista::focusInEvent(event);
  Flux.drawingKind = DrawingPlan;
}

void TfrmVistaPia::RefreshDrawing() {
  const int detail = DrawingOptionsTable.row[DrawingPlan][15];
  setWindowTitle(PlanCaption(detail));
  if (plan_) plan_->Draw();
  surface_->update();
}

void TfrmVistaPia::SetMouseTool(int tool, int kind) {
  TfrmVista::SetMouseTool(tool, kind);
  const bool anything = Dimensions.nc > 0 || PlanUnderlay != nullptr;
  if (btnDef_) btnDef_->setEnabled(anything);
  if (btnZoom_) btnZoom_->setEnabled(anything);
  QString prompt;
  switch (tool) {
    case ViewToolZoomIn: prompt = QStringLiteral("Click per ingrandire l'immagine"); break;
    case ViewToolZoomOut: prompt = QStringLiteral("Click per ridurre l'immagine"); break;
    case ViewToolZoomWindow: prompt = QStringLiteral("Click e sposta il mouse per indicare la finestra"); break;
    case ViewToolDrag: prompt = QStringLiteral("Click e sposta il mouse per muovere il disegno"); break;
    default:
      prompt = QStringLiteral("Seleziona l'azione o l'oggetto da localizzare");
      surface_->setCursor(Qt::PointingHandCursor);
      break;
  }
  SetStatusText(1, prompt);
  SetStatusText(2, QString());
}

void TfrmVistaPia::HoverAt(TPoint model) {
  SetStatusText(0, QString::number(model.x * 0.001, 'f', 2) + QStringLiteral(" , ") +
                       QString::number(model.y * 0.001, 'f', 2));
}

void TfrmVistaPia::PickAt(TPoint p, Qt::MouseButton, Qt::KeyboardModifiers) {
  if (tool_ != ViewToolCursor || kind_ != 0) return;
  const int detail = DrawingOptionsTable.row[DrawingPlan][15];
  if (detail > PlanSchema) {
    const bool column = FindColumnAt(p.x, p.y);
    const bool beam = FindBeamAt(p.x, p.y);
    const bool slab = FindSlabFieldAt(p.x, p.y);
    if (column || beam || slab) return;
  }
  if (detail <= PlanEditing) {
    FindColumnLineAt(p.x, p.y);
    FindSpanAt(p.x, p.y);
    FindSlabZoneAt(p.x, p.y);
  }
}

void TfrmVistaPia::BtnDefClick() {
  SetMouseTool(ViewToolCursor, 0);
  if (btnCursor_) btnCursor_->setChecked(true);
  if (plan_) {
    plan_->ComputeExtents();
    plan_->ZoomExtents(2);
  }
  RefreshDrawing();
}

void TfrmVistaPia::BtnDetClick() {
  SetMouseTool(ViewToolCursor, 0);
  int16_t& detail = DrawingOptionsTable.row[DrawingPlan][15];
  detail = static_cast<int16_t>(((detail % 5) + 5 + 1) % 5);
  RefreshDrawing();
}

void TfrmVistaPia::BtnCursorClick() {
  if (btnCursor_) btnCursor_->setChecked(true);
  SetMouseTool(ViewToolCursor, 0);
  surface_->update();
}

void TfrmVistaPia::GoUp() { Flux.SetCurrent(SelectionLevel, Flux.level + 1); }
void TfrmVistaPia::GoDown() { Flux.SetCurrent(SelectionLevel, Flux.level - 1); }

TfrmVistaPia* ShowPlanView() {
  if (frmVistaPia) {
    ShowChildWindow(frmVistaPia);
    return frmVistaPia;
  }
  frmVistaPia = new TfrmVistaPia();
  if (QMdiSubWindow* sub = AddChildWindow(frmVistaPia)) sub->resize(660, 480);
  return frmVistaPia;
}

void RegisterPlanView() {
  WindowClassEntry entry;
  entry.create = []() -> QWidget* { return ShowPlanView(); };
  entry.levelStep = [](QWidget* window, int direction) {
    if (auto* view = dynamic_cast<TfrmVistaPia*>(window)) direction > 0 ? view->GoUp() : view->GoDown();
  };
  RegisterWindowClass(WindowName::frmVistaPia, entry);
}
