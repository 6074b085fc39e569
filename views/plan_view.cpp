#include "views/plan_view.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <cstdlib>

#include "app/window_factory.h"
#include "model/beam_outline.h"
#include "drawing/dxf/dxf_reader.h"
#include "drawing/plan/plan_underlay.h"
#include "model/hub/flux.h"
#include "model/hub/refresh.h"
#include "model/hub/window_names.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/level.h"
#include "model/records/settings.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "platform/qt/qt_pictures.h"
#include "platform/text.h"
#include "views/current_object_windows.h"
#include "views/dxf_underlay_dialog.h"

TfrmVistaPia* frmVistaPia = nullptr;
int TemplateInsertMode = 0;

namespace {

// The plan options of the drawing options table.
const int kSnapStepWord = 12, kDetailWord = 15;
const int kSnapByte = 53;

uint8_t& PlanOptionByte(int offset) {
  return reinterpret_cast<uint8_t*>(DrawingOptionsTable.row[DrawingPlan])[offset];
}
int Detail() { return DrawingOptionsTable.row[DrawingPlan][kDetailWord]; }

const uint32_t kFeedbackSilver = 0xC0C0C0, kFeedbackBlue = 0xFF0000;  // 0x00BBGGRR

QColor ColourOf(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

bool IsZoomOrDrag(int tool) {
  return tool == ViewToolZoomIn || tool == ViewToolZoomOut || tool == ViewToolZoomWindow || tool == ViewToolDrag;
}

// The MDI child last activated; activation that only comes back from another
// top-level window (a current-object window) is no new activation.
QPointer<QMdiSubWindow> gLastActiveChild;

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
  setWindowTitle(PlanCaption(Detail()));
  resize(630, 399);
  BuildToolColumn();
  BuildActionPanel();

  Flux.drawingKind = DrawingPlan;
  snapMarkShown_ = false;
  layout()->activate();  // the surface gets its size before the plan is fitted to it
  plan_ = std::make_unique<cDisPianta>(surface_->height(), surface_->width());
  PlanViewDrawing = plan_.get();
  EnableObjectButtons();
  const int widths[3] = {25, 50, 25};
  SetStatusWidths(widths);
  SetMouseTool(ViewToolCursor, 0);
  Windows().Register(WindowName::frmVistaPia, this);
}

TfrmVistaPia::~TfrmVistaPia() { FormClose(); }

QToolButton* TfrmVistaPia::AddColumnButton(const QString& text, const QString& hint,
                                           void (TfrmVistaPia::*handler)()) {
  auto* b = new QToolButton(panelTools_);
  b->setText(text);
  b->setToolTip(hint);
  b->setStatusTip(hint);
  b->setAutoRaise(true);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  panelTools_->layout()->addWidget(b);
  connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
  return b;
}

// The tool column at the left of the plan: the objects, the cursor, drag
// and zoom tools (one of them down at a time), the view buttons and the
// underlay (its own button, which may be up).
void TfrmVistaPia::BuildToolColumn() {
  toolRow_->parentWidget()->hide();  // the plan keeps its tools in the column
  auto* frame = static_cast<QVBoxLayout*>(layout());
  const int at = frame->indexOf(surface_);
  frame->removeWidget(surface_);
  auto* row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  panelTools_ = new QWidget(this);
  panelTools_->setObjectName(QStringLiteral("PanelTools"));
  auto* column = new QVBoxLayout(panelTools_);
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);
  row->addWidget(panelTools_);
  row->addWidget(surface_, 1);
  frame->insertLayout(at, row, 1);

  btnMon_ = AddColumnButton(QStringLiteral("Montante"), QStringLiteral("Montante"), &TfrmVistaPia::BtnMonClick);
  btnCam_ = AddColumnButton(QStringLiteral("Campata"), QStringLiteral("Campata"), &TfrmVistaPia::BtnCamClick);
  btnCso_ = AddColumnButton(QStringLiteral("Zona sol."), QStringLiteral("Campo solaio"), &TfrmVistaPia::BtnCsoClick);
  btnPil_ = AddColumnButton(QStringLiteral("Pilastro"), QStringLiteral("Pilastro"), &TfrmVistaPia::BtnPilClick);
  btnTrv_ = AddColumnButton(QStringLiteral("Trave"), QStringLiteral("Trave"), &TfrmVistaPia::BtnTrvClick);
  btnSol_ = AddColumnButton(QStringLiteral("Solaio"), QStringLiteral("Solaio"), &TfrmVistaPia::BtnSolClick);
  btnCursor_ = AddColumnButton(QStringLiteral("Cursore"), QStringLiteral("Cursore e azione di default "),
                               &TfrmVistaPia::BtnCursorClick);
  btnDrag_ = AddColumnButton(QStringLiteral("Trascina"), QStringLiteral("Sposta il disegno. Cliccare e trascinare"),
                             &TfrmVista::BtnDragClick);
  btnZoom_ = AddColumnButton(QStringLiteral("Zoom"), QStringLiteral("Zoom"), &TfrmVista::BtnZoomClick);
  btnDef_ = AddColumnButton(QStringLiteral("Default"), QStringLiteral("Vista di default "), &TfrmVistaPia::BtnDefClick);
  btnDet_ = AddColumnButton(QStringLiteral("Dettaglio"),
                            QStringLiteral("Dettaglio: Schema / Editing / C.permanenti / C.accidentali / Esecutivo "),
                            &TfrmVistaPia::BtnDetClick);
  btnPrinter_ = AddColumnButton(QStringLiteral("Stampa"), QStringLiteral("Anteprima di stampa"),
                                &TfrmVista::BtnPrinterClick);
  AddColumnButton(QStringLiteral("A+"), QStringLiteral("Ingrandisci i caratteri"), &TfrmVista::BtnFupClick);
  AddColumnButton(QStringLiteral("A-"), QStringLiteral("Riduci i caratteri"), &TfrmVista::BtnFdnClick);
  btnDxf_ = AddColumnButton(QStringLiteral("Dxf"), QStringLiteral("Attiva o disattiva lo sfondo"),
                            &TfrmVistaPia::BtnDxfClick);
  btnDxf_->setCheckable(true);
  const std::pair<QToolButton*, const char*> names[] = {
      {btnMon_, "BtnMon"},       {btnCam_, "BtnCam"}, {btnCso_, "BtnCso"}, {btnPil_, "BtnPil"},
      {btnTrv_, "BtnTrv"},       {btnSol_, "BtnSol"}, {btnCursor_, "BtnCursor"}, {btnDrag_, "BtnDrag"},
      {btnZoom_, "BtnZoom"},     {btnDef_, "BtnDef"}, {btnDet_, "BtnDet"}, {btnPrinter_, "BtnPrinter"},
      {btnDxf_, "BtnDxf"}};
  for (const auto& n : names) n.first->setObjectName(QString::fromLatin1(n.second));
  static_cast<QVBoxLayout*>(panelTools_->layout())->addStretch();

  toolGroup_ = new QButtonGroup(this);
  toolGroup_->setExclusive(true);
  for (QToolButton* b : {btnMon_, btnCam_, btnCso_, btnPil_, btnTrv_, btnSol_, btnCursor_, btnDrag_, btnZoom_}) {
    b->setCheckable(true);
    toolGroup_->addButton(b);
  }
  btnCursor_->setChecked(true);
}

// The action panel: hidden until an object is chosen, then beside its button.
void TfrmVistaPia::BuildActionPanel() {
  panelAzioni_ = new QWidget(this);
  panelAzioni_->setObjectName(QStringLiteral("PanelAzioni"));
  panelAzioni_->setAutoFillBackground(true);
  auto* row = new QHBoxLayout(panelAzioni_);
  row->setContentsMargins(1, 1, 1, 1);
  row->setSpacing(1);
  auto action = [this, row](const QString& text, void (TfrmVistaPia::*handler)()) {
    auto* b = new QToolButton(panelAzioni_);
    b->setText(text);
    b->setToolTip(text);
    row->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    return b;
  };
  btnIns_ = action(QStringLiteral("Inserisci"), &TfrmVistaPia::BtnInsClick);
  btnCan_ = action(QStringLiteral("Cancella"), &TfrmVistaPia::BtnCanClick);
  btnMov_ = action(QStringLiteral("Sposta"), &TfrmVistaPia::BtnMovClick);
  btnMod_ = action(QStringLiteral("Modifica"), &TfrmVistaPia::BtnModClick);
  btnQuo_ = action(QStringLiteral("Quota"), &TfrmVistaPia::BtnQuoClick);
  btnQuo_->setEnabled(false);
  btnIns_->setObjectName(QStringLiteral("BtnIns"));
  btnCan_->setObjectName(QStringLiteral("BtnCan"));
  btnMov_->setObjectName(QStringLiteral("BtnMov"));
  btnMod_->setObjectName(QStringLiteral("BtnMod"));
  btnQuo_->setObjectName(QStringLiteral("BtnQuo"));
  panelAzioni_->hide();
}

QToolButton* TfrmVistaPia::ObjectButton(int kind) const {
  switch (kind) {
    case PlanObjectColumnLine: return btnMon_;
    case PlanObjectSpan: return btnCam_;
    case PlanObjectSlabZone: return btnCso_;
    case PlanObjectColumn: return btnPil_;
    case PlanObjectBeam: return btnTrv_;
    case PlanObjectSlabField: return btnSol_;
    case PlanObjectUnderlay: return btnDxf_;
    default: return nullptr;
  }
}

QToolButton* TfrmVistaPia::ActionButton(int tool) const {
  switch (tool) {
    case PlanToolInsert: return btnIns_;
    case PlanToolDelete: return btnCan_;
    case PlanToolMove: return btnMov_;
    case PlanToolModify: return btnMod_;
    case PlanToolDimension: return btnQuo_;
    default: return nullptr;
  }
}

void TfrmVistaPia::FormClose() {
  CloseUnderlayDialog();
  HideTemplateWindows();
  UnregisterView(WindowName::frmVistaPia);
  if (PlanViewDrawing == plan_.get()) PlanViewDrawing = nullptr;
  if (frmVistaPia == this) frmVistaPia = nullptr;
}

void TfrmVistaPia::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

// The focus coming back (from a current-object window, or at a click into
// the plan) is no activation: the tool and a half-drawn item stay.
void TfrmVistaPia::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  Flux.drawingKind = DrawingPlan;
  surface_->update();
}

// Activation among the children of the main window (not a focus change):
// the tool and the object are applied again.
void TfrmVistaPia::FormActivate() {
  Flux.drawingKind = DrawingPlan;
  SetMouseTool(tool_, kind_);
  surface_->update();
}

void TfrmVistaPia::RefreshDrawing() {
  EnableObjectButtons();
  setWindowTitle(PlanCaption(Detail()));
  if (plan_) plan_->Draw();
  snapMarks_.clear();  // the new picture replaces every mark
  surface_->update();
}

void TfrmVistaPia::EnableObjectButtons() {
  bool building = false, members = false;
  switch (Detail()) {
    case PlanSchema: building = true; break;
    case PlanEditing: building = members = true; break;
    case PlanPermanentMap:
    case PlanVariableMap: members = true; break;
    case PlanExecutive: break;
    default: return;  // an unknown detail leaves the buttons as they are
  }
  for (QToolButton* b : {btnMon_, btnCam_, btnCso_}) b->setEnabled(building);
  for (QToolButton* b : {btnPil_, btnTrv_, btnSol_}) b->setEnabled(members);
}

void TfrmVistaPia::ResetToolPanels() {
  panelAzioni_->hide();
  zoomPanel_->hide();
  const bool anything = Dimensions.nc > 0 || PlanUnderlay != nullptr;
  btnDef_->setEnabled(anything);
  btnZoom_->setEnabled(anything);
}

void TfrmVistaPia::SetMouseTool(int tool, int kind) {
  QToolTip::hideText();
  TfrmVista::SetMouseTool(tool, kind);
  ResetToolPanels();
  feedbackShown_ = false;
  surface_->update();

  // The prompt names the object chosen before (the object buttons set it
  // with tool 0 first).
  QCursor cursor(Qt::ArrowCursor);
  bool hideTemplates = false;
  switch (tool) {
    case PlanToolInsert:
      prompt_ = QStringLiteral("Click per inserire") + objectPhrase_;
      actionWord_ = QStringLiteral("Inserisci");
      cursor = QCursor(Qt::CrossCursor);
      break;
    case PlanToolDelete:
      prompt_ = QStringLiteral("Click per cancellare") + objectPhrase_;
      actionWord_ = QStringLiteral("Cancella");
      cursor = QCursor(Qt::UpArrowCursor);
      break;
    case PlanToolMove:
      prompt_ = QStringLiteral("Click e trascinare per spostare") + objectPhrase_;
      actionWord_ = QStringLiteral("Sposta");
      cursor = ProgramCursor(CursorHandPnt);
      break;
    case PlanToolModify:
      prompt_ = QStringLiteral("Click per modificare") + objectPhrase_;
      actionWord_ = QStringLiteral("Modifica");
      cursor = QCursor(Qt::PointingHandCursor);
      break;
    case ViewToolZoomIn:
    case ViewToolZoomOut:
    case ViewToolZoomWindow:
      ViewToolPrompt(tool, prompt_, cursor);
      break;
    case PlanToolDimension:
      prompt_ = QStringLiteral("Cliccare") + objectPhrase_ + QStringLiteral(" per quotare");
      actionWord_ = QStringLiteral("Quota");
      break;
    case ViewToolDrag:
      ViewToolPrompt(tool, prompt_, cursor);
      hideTemplates = true;
      break;
    default:
      prompt_ = QStringLiteral("Seleziona l'azione o l'oggetto da localizzare");
      actionWord_.clear();
      cursor = QCursor(Qt::PointingHandCursor);
      hideTemplates = true;
      break;
  }
  surface_->setCursor(cursor);
  if (hideTemplates) HideTemplateWindows();

  CurrentObjectTemplatesRecord& t = CurrentObjectTemplates;
  switch (kind) {
    case PlanObjectColumnLine: objectPhrase_ = QStringLiteral(" il Montante"); objectLabel_ = QStringLiteral(" montante : "); break;
    case PlanObjectSpan: objectPhrase_ = QStringLiteral(" la Campata"); objectLabel_ = QStringLiteral(" campata : "); break;
    case PlanObjectSlabZone:
      objectPhrase_ = QStringLiteral(" la Zona solaio");
      objectLabel_ = QStringLiteral(" zona solaio : ");
      t.slabZone.nv = 0;
      break;
    case PlanObjectColumn: objectPhrase_ = QStringLiteral(" il Pilastro"); objectLabel_ = QStringLiteral(" pilastro : "); break;
    case PlanObjectBeam: objectPhrase_ = QStringLiteral(" la Trave"); objectLabel_ = QStringLiteral(" trave : "); break;
    case PlanObjectSlabField: objectPhrase_ = QStringLiteral(" il Solaio"); objectLabel_ = QStringLiteral(" solaio : "); break;
    case PlanObjectUnderlay: objectPhrase_ = QStringLiteral(" lo sfondo Dxf"); objectLabel_ = QStringLiteral(" sfondo Dxf : "); break;
    default:
      objectPhrase_.clear();
      objectLabel_.clear();
      // Without an object the templates follow the current items.
      if (Flux.columnLine >= 1 && Flux.columnLine <= Dimensions.nc) t.columnLine = ColumnLineTable[Flux.columnLine - 1];
      if (Flux.slabZone >= 1 && Flux.slabZone <= Dimensions.ns) t.slabZone = SlabZoneTable[Flux.slabZone - 1];
      if (Flux.span >= 1 && Flux.span <= Dimensions.nb) t.span = SpanDefinitionTable[Flux.span - 1];
      break;
  }

  SetStatusText(1, prompt_);
  if (tool == PlanToolMove && kind == PlanObjectUnderlay)
    SetStatusText(2, QStringLiteral("Ctrl+Click per assegnare l'origine [0,0] nel punto cliccato"));
  else
    ShowActionText();
}

void TfrmVistaPia::ShowActionText() {
  SetStatusText(2, actionWord_.isEmpty() ? QString() : actionWord_ + objectLabel_);
}

void TfrmVistaPia::HoverAt(TPoint model) {
  SetStatusText(0, QString::number(model.x * 0.001, 'f', 2) + QStringLiteral(" , ") +
                       QString::number(model.y * 0.001, 'f', 2));
}

void TfrmVistaPia::PickAt(TPoint p, Qt::MouseButton, Qt::KeyboardModifiers) {
  if (tool_ != ViewToolCursor || kind_ != 0) return;
  const int detail = Detail();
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

// ---- counts of the current level ----

namespace {

// The record of item n (1-based, of `count`) on the current level.
template <class R>
R* AtCurrentLevel(LevelRowTable<R>& table, int n, int count) {
  const int level = Flux.level;
  if (level < 0 || level >= Dimensions.nl || level >= table.Levels()) return nullptr;
  if (n < 1 || n > count || n > table.RowCapacity()) return nullptr;
  return &table.At(level, n - 1);
}

// How many of the `count` items of the current level are laid.
template <class R, class Laid>
int CountAtLevel(LevelRowTable<R>& table, int count, Laid laid) {
  int n = 0;
  for (int i = 1; i <= count; ++i)
    if (const R* r = AtCurrentLevel(table, i, count); r && laid(*r)) ++n;
  return n;
}

}  // namespace

ColumnRecord* CurrentLevelColumn(int line) { return AtCurrentLevel(LevelColumnTable, line, Dimensions.nc); }
SpanRecord* CurrentLevelBeam(int span) { return AtCurrentLevel(LevelSpanTable, span, Dimensions.nb); }
SlabFieldRecord* CurrentLevelSlab(int zone) { return AtCurrentLevel(LevelSlabFieldTable, zone, Dimensions.ns); }

int TfrmVistaPia::CountColumnsAtLevel() {
  return CountAtLevel(LevelColumnTable, Dimensions.nc, [](const ColumnRecord& c) { return c.sezione != 0; });
}

int TfrmVistaPia::CountBeamsAtLevel() {
  return CountAtLevel(LevelSpanTable, Dimensions.nb, [](const SpanRecord& b) { return b.sezione != 0; });
}

int TfrmVistaPia::CountSlabsAtLevel() {
  return CountAtLevel(LevelSlabFieldTable, Dimensions.ns, [](const SlabFieldRecord& s) { return s.impalcato != 0; });
}

// ---- choosing the object and the action ----

void TfrmVistaPia::ChooseObject(int kind) {
  SetMouseTool(ViewToolCursor, kind);
  QToolButton* pressed = ObjectButton(kind);
  if (!pressed) return;
  const bool underlay = kind == PlanObjectUnderlay;
  bool ins = true, can = false, mov = false, mod = false, quo = false;
  switch (kind) {
    case PlanObjectColumnLine: can = mov = mod = Dimensions.nc > 0; break;
    case PlanObjectSpan: can = quo = Dimensions.nb > 0; break;
    case PlanObjectSlabZone:
      ins = Dimensions.nc > 2;
      can = quo = Dimensions.ns > 0;
      break;
    case PlanObjectColumn: {
      const int n = CountColumnsAtLevel();
      ins = n < Dimensions.nc;
      can = mod = quo = n > 0;
      break;
    }
    case PlanObjectBeam: {
      const int n = CountBeamsAtLevel();
      ins = n < Dimensions.nb;
      can = mod = quo = n > 0;
      break;
    }
    case PlanObjectSlabField: {
      const int n = CountSlabsAtLevel();
      ins = n < Dimensions.ns;
      can = mod = quo = n > 0;
      break;
    }
    case PlanObjectUnderlay: can = mov = PlanUnderlay != nullptr; break;
    default: break;
  }
  btnIns_->setEnabled(ins);
  btnCan_->setEnabled(can);
  btnMov_->setEnabled(mov);
  btnMod_->setEnabled(mod);
  btnQuo_->setEnabled(quo);
  btnMod_->setVisible(!underlay);
  btnQuo_->setVisible(!underlay);
  pressed->setChecked(true);  // also when chosen from code
  panelAzioni_->adjustSize();
  const QPoint top = pressed->mapTo(this, QPoint(0, 0));
  panelAzioni_->move(panelTools_->geometry().right() + 1, top.y() - (underlay ? 1 : 3));
  panelAzioni_->show();
  panelAzioni_->raise();
}

void TfrmVistaPia::BtnInsClick() {
  if (kind_ == PlanObjectUnderlay) {
    panelAzioni_->hide();
    btnDxf_->setChecked(false);
    ShowUnderlayDialog();
    return;
  }
  SetMouseTool(PlanToolInsert, kind_);
  TemplateInsertMode = 1;
  ShowTemplateWindow();
  if (kind_ == PlanObjectSlabZone) CurrentObjectTemplates.slabZone.nv = 0;
}

void TfrmVistaPia::BtnCanClick() {
  if (kind_ == PlanObjectUnderlay) {
    SetUnderlayShown(false);
    SetPlanSolidFills(true);
    PostFormCommand(this, FormCommandReload);
    surface_->update();  // the next paint runs the command
    return;
  }
  SetMouseTool(PlanToolDelete, kind_);
}

void TfrmVistaPia::BtnMovClick() { SetMouseTool(PlanToolMove, kind_); }

void TfrmVistaPia::BtnModClick() {
  SetMouseTool(PlanToolModify, kind_);
  TemplateInsertMode = 0;
  ShowTemplateWindow();
}

void TfrmVistaPia::BtnQuoClick() { SetMouseTool(PlanToolDimension, kind_); }

void TfrmVistaPia::ShowTemplateWindow() {
  HideTemplateWindows();
  if (tool_ != PlanToolInsert && tool_ != PlanToolModify) return;
  QWidget* window = nullptr;
  switch (kind_) {
    case PlanObjectColumnLine: window = frmCurMon; break;
    case PlanObjectColumn: window = frmCurPil; break;
    case PlanObjectBeam: window = frmCurTrv; break;
    case PlanObjectSlabField: window = frmCurSol; break;
    default: return;
  }
  if (!window) return;  // not made (no building yet)
  window->show();
  RefreshTemplateWindow(kind_);
}

void TfrmVistaPia::HideTemplateWindows() {
  for (QWidget* w : std::initializer_list<QWidget*>{frmCurMon, frmCurPil, frmCurSol, frmCurTrv})
    if (w) w->hide();
}

// Reloads the kind's current-object window from its template when it is shown.
void TfrmVistaPia::RefreshTemplateWindow(int kind) {
  auto refresh = [](auto* window) {
    if (window && window->isVisible()) window->FormActivate();
  };
  switch (kind) {
    case PlanObjectColumnLine: refresh(frmCurMon); break;
    case PlanObjectColumn: refresh(frmCurPil); break;
    case PlanObjectBeam: refresh(frmCurTrv); break;
    case PlanObjectSlabField: refresh(frmCurSol); break;
    default: break;
  }
}

// ---- the mouse ----

TPoint TfrmVistaPia::SnappedModelPoint(QPoint client) const {
  TPoint p = plan_->WindowToModel({client.x(), client.y()});
  if (PlanOptionByte(kSnapByte) && !IsZoomOrDrag(tool_))
    SnapToGrid(p, DrawingOptionsTable.row[DrawingPlan][kSnapStepWord]);
  return p;
}

void TfrmVistaPia::FormMouseDown(QPoint client, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (!plan_) return;
  setFocus();
  if (button != Qt::LeftButton) return;
  feedbackShown_ = false;
  if (IsZoomOrDrag(tool_)) {  // on the point itself, as in every view
    TfrmVista::FormMouseDown(client, button, modifiers);
    return;
  }
  TPoint p = SnappedModelPoint(client);
  if (PlanUnderlay && snapMarkShown_ &&
      ((tool_ == PlanToolInsert && kind_ == PlanObjectColumnLine) || kind_ == PlanObjectUnderlay))
    p = snappedUnderlay_;
  downModel_ = p;
  const TPoint w = plan_->ModelToWindow(p);
  downWindow_ = previousWindow_ = currentWindow_ = QPoint(w.x, w.y);
  if (tool_ == ViewToolCursor && kind_ == PlanObjectNone) {
    PickAt(p, button, modifiers);
    return;
  }

  const bool ctrl = modifiers & Qt::ControlModifier;
  if (kind_ == PlanObjectUnderlay && ctrl) {
    // The underlay point clicked becomes the plan's origin.
    if (PlanUnderlay && PlanUnderlay->SnapToLine(p)) {
      MoveUnderlayOffset(-int64_t{p.x}, -int64_t{p.y});
      PlanUnderlay->FitToView();
      PostFormCommand(this, FormCommandReload);
      RefreshDrawing();
    }
    return;
  }
  // The action text first, so that an operation may tell why it did nothing.
  ShowActionText();
  if (!ctrl) {
    switch (kind_) {
      case PlanObjectColumnLine: ColumnLineDown(); break;
      case PlanObjectSpan: SpanDown(); break;
      case PlanObjectSlabZone: SlabZoneDown(); break;
      case PlanObjectColumn: ColumnDown(); break;
      case PlanObjectBeam: BeamDown(); break;
      case PlanObjectSlabField: SlabDown(); break;
      case PlanObjectUnderlay: UnderlayDown(); break;
      default: break;
    }
  } else {
    PickIntoTemplate(p);
  }
}

void TfrmVistaPia::PickIntoTemplate(TPoint p) {
  CurrentObjectTemplatesRecord& t = CurrentObjectTemplates;
  switch (kind_) {
    case PlanObjectColumnLine:
      if (FindColumnLineAt(p.x, p.y) && Flux.columnLine >= 1 && Flux.columnLine <= Dimensions.nc)
        t.columnLine = ColumnLineTable[Flux.columnLine - 1];
      else
        return;
      break;
    case PlanObjectSpan:
      if (FindSpanAt(p.x, p.y) && Flux.span >= 1 && Flux.span <= Dimensions.nb)
        t.span = SpanDefinitionTable[Flux.span - 1];
      return;
    case PlanObjectSlabZone:
      if (FindSlabZoneAt(p.x, p.y) && Flux.slabZone >= 1 && Flux.slabZone <= Dimensions.ns)
        t.slabZone = SlabZoneTable[Flux.slabZone - 1];
      return;
    case PlanObjectColumn: {
      const ColumnRecord* column = FindColumnAt(p.x, p.y) ? CurrentLevelColumn(Flux.columnLine) : nullptr;
      if (!column) return;
      t.column = *column;
      break;
    }
    case PlanObjectBeam: {
      const SpanRecord* beam = FindBeamAt(p.x, p.y) ? CurrentLevelBeam(Flux.span) : nullptr;
      if (!beam) return;
      t.beam = *beam;
      break;
    }
    case PlanObjectSlabField: {
      const SlabFieldRecord* slab = FindSlabFieldAt(p.x, p.y) ? CurrentLevelSlab(Flux.slabZone) : nullptr;
      if (!slab) return;
      t.slabField = *slab;
      break;
    }
    default: return;
  }
  RefreshTemplateWindow(kind_);  // the window shows the picked item when it is open
}

void TfrmVistaPia::FormMouseMove(QPoint client) {
  if (!plan_) return;
  if (tracking_ && IsZoomOrDrag(tool_)) {  // the band or the drag of every view
    TfrmVista::FormMouseMove(client);
    feedbackShown_ = true;
    surface_->update();
    return;
  }
  const TPoint p = SnappedModelPoint(client);
  if (p.x == moveModel_.x && p.y == moveModel_.y) return;
  HoverAt(p);

  // The snap mark on the nearest underlay line end or midpoint.
  if (PlanUnderlay && (((tool_ == PlanToolInsert || tool_ == PlanToolMove) && kind_ == PlanObjectColumnLine) ||
                       kind_ == PlanObjectUnderlay)) {
    TPoint q = p;
    const bool was = snapMarkShown_;
    if (PlanUnderlay->SnapToLine(q)) {
      snappedUnderlay_ = q;
      snapMarkShown_ = true;
      surface_->update();
    } else {
      snapMarkShown_ = false;
      if (was) surface_->update();
    }
  }
  moveModel_ = p;
  if (!tracking_) return;

  const TPoint w = plan_->ModelToWindow(p);
  currentWindow_ = QPoint(w.x, w.y);
  if (kind_ == PlanObjectUnderlay) DrawUnderlayDragLine(currentWindow_, downWindow_);
  feedbackShown_ = true;
  previousWindow_ = currentWindow_;
  surface_->update();
}

void TfrmVistaPia::FormMouseUp(QPoint client) {
  if (!plan_ || !tracking_) return;
  if (IsZoomOrDrag(tool_)) {
    const bool band = tool_ == ViewToolZoomWindow;
    TfrmVista::FormMouseUp(client);
    if (band) btnCursor_->setChecked(true);  // the band returns to the cursor
    surface_->update();
    return;
  }
  TPoint p = SnappedModelPoint(client);
  if (PlanUnderlay && snapMarkShown_ &&
      ((tool_ == PlanToolMove && kind_ == PlanObjectColumnLine) || kind_ == PlanObjectUnderlay))
    p = snappedUnderlay_;
  upModel_ = p;
  switch (kind_) {
    case PlanObjectColumnLine: ColumnLineUp(); break;
    case PlanObjectSpan: SpanUp(); break;
    case PlanObjectSlabZone: SlabZoneUp(); break;
    case PlanObjectColumn: ColumnUp(); break;
    case PlanObjectBeam: BeamUp(); break;
    case PlanObjectSlabField: SlabUp(); break;
    case PlanObjectUnderlay: UnderlayUp(); break;
    default: break;
  }
  surface_->update();
}

// ---- feedback ----

void TfrmVistaPia::DrawSnapMark(uint32_t colour, QPoint at) {
  for (auto it = snapMarks_.begin(); it != snapMarks_.end(); ++it) {
    if (it->first == colour && it->second == at) {
      snapMarks_.erase(it);  // drawn twice: gone
      surface_->update();
      return;
    }
  }
  snapMarks_.emplace_back(colour, at);
  surface_->update();
}

void TfrmVistaPia::DrawUnderlayDragLine(QPoint to, QPoint from) {
  // Shown by PaintFeedback while the underlay is dragged.
  dragTo_ = to;
  dragFrom_ = from;
  feedbackShown_ = true;
  surface_->update();
}

namespace {

void PaintCross(QPainter& painter, uint32_t colour, QPoint at, int h) {
  painter.setPen(QPen(ColourOf(colour), 1));
  painter.drawLine(at.x() - h, at.y() - h, at.x() + h, at.y() + h);
  painter.drawLine(at.x() - h, at.y() + h, at.x() + h, at.y() - h);
}

}  // namespace

void TfrmVistaPia::PaintFeedback(QPainter& painter) const {
  if (!plan_) return;
  const int h = static_cast<int>(PlanPickTolerance() * plan_->xScale);
  for (const auto& mark : snapMarks_) PaintCross(painter, mark.first, mark.second, h);
  if (snapMarkShown_) {
    const TPoint w = plan_->ModelToWindow(snappedUnderlay_);
    PaintCross(painter, kFeedbackBlue, QPoint(w.x, w.y), h);
  }
  if (!tracking_ || !feedbackShown_) return;
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(ColourOf(kFeedbackSilver), 1));
  if (tool_ == ViewToolZoomWindow) {
    painter.drawRect(QRect(downWindow_, currentWindow_).normalized());
    return;
  }
  if (tool_ == ViewToolDrag) return;
  switch (kind_) {
    case PlanObjectColumnLine: painter.drawEllipse(currentWindow_, 4, 4); break;
    case PlanObjectSpan:
    case PlanObjectSlabZone: painter.drawLine(rubberAnchor_, currentWindow_); break;
    case PlanObjectUnderlay: {
      painter.setPen(QPen(ColourOf(kFeedbackBlue), 1));
      painter.drawLine(dragFrom_, dragTo_);
      if (std::abs(dragTo_.x() - dragFrom_.x()) > 2 && std::abs(dragTo_.y() - dragFrom_.y()) > 2)
        PaintCross(painter, kFeedbackBlue, dragTo_, h);
      break;
    }
    default: break;
  }
}

// ---- view buttons ----

void TfrmVistaPia::BtnDefClick() {
  SetMouseTool(ViewToolCursor, 0);
  btnCursor_->setChecked(true);
  ResetToolPanels();
  if (plan_) {
    plan_->ComputeExtents();
    plan_->ZoomExtents(2);
  }
  RefreshDrawing();
}

void TfrmVistaPia::BtnDetClick() {
  SetMouseTool(ViewToolCursor, 0);
  int16_t& detail = DrawingOptionsTable.row[DrawingPlan][kDetailWord];
  detail = static_cast<int16_t>(((detail % 5) + 5 + 1) % 5);
  RefreshDrawing();
}

void PlanViewCursorTool() {
  if (frmVistaPia) frmVistaPia->BtnCursorClick();
}

void TfrmVistaPia::BtnCursorClick() {
  btnCursor_->setChecked(true);
  SetMouseTool(ViewToolCursor, 0);
  surface_->update();
}

void TfrmVistaPia::GoUp() {
  Flux.SetCurrent(SelectionLevel, Flux.level + 1);
  ResetToolPanels();
}

void TfrmVistaPia::GoDown() {
  Flux.SetCurrent(SelectionLevel, Flux.level - 1);
  ResetToolPanels();
}

TfrmVistaPia* ShowPlanView() {
  if (frmVistaPia) {
    ShowChildWindow(frmVistaPia);
    return frmVistaPia;
  }
  frmVistaPia = new TfrmVistaPia();
  if (QMdiSubWindow* sub = AddChildWindow(frmVistaPia, QSize(760, 500))) {
    // Activation among the children re-applies the tool; coming back from a
    // top-level window (a current-object window) does not.
    if (QMdiArea* area = sub->mdiArea()) {
      QObject::connect(area, &QMdiArea::subWindowActivated, frmVistaPia, [sub](QMdiSubWindow* now) {
        if (!now) return;
        const bool again = now == gLastActiveChild;
        gLastActiveChild = now;
        if (now == sub && !again && frmVistaPia) frmVistaPia->FormActivate();
      });
    }
  }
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
