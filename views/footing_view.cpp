/*
 * Shows the reinforcement of one footing, lets the user edit its bars with the mouse and reports
 * the outcome of the checks. Flux holds the selection (column line, bar, limit state), GeoPln the
 * geometry and check results of the selected footing, and footing_ the drawing built from them. A
 * click reaches PickAt, which either shows a check value, selects a bar or passes the click to
 * ApplyBarEdit; edits go into the FootingReinfTable record and are then reported. RefreshDrawing
 * ties the parts together: it lays the footing out again if checks changed, selects it, and only
 * then updates the status bar and the picture.
 */
#include "views/footing_view.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/window_factory.h"
#include "design/beam_line_bars.h"
#include "design/footings/footing.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/layers.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/footing_type.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/reinforcement/footing_bar_table.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/qt/qt_ui.h"
#include "platform/strings.h"

TfrmVistaPln* frmVistaPln = nullptr;

namespace {

QString ResText(int id) { return FromCp1252(LoadResString(id)); }

// GeoPln can be null or hold a footing that is not valid; both give null here, so callers need a
// single test.
const cGeoPln* CurrentFooting() { return GeoPln && GeoPln->valid ? GeoPln : nullptr; }

const FootingTypeRecord* CurrentFootingType() {
  const cGeoPln* g = CurrentFooting();
  // Footing types are numbered from 1, so 0 means none and type 3 is entry 2. The number is held
  // against both the project's count and the table's capacity before it is used as an index.
  if (!g || g->footingType < 1 || g->footingType > Dimensions.ntpln || g->footingType > FootingTypeTable.Capacity())
    return nullptr;
  return &FootingTypeTable[g->footingType - 1];
}

// The result indexes the limitStates and maxSoilPressure arrays, so a selection out of range is
// brought to the nearest valid state.
int FootingLimitState() { return std::clamp<int>(Flux.limitState, 0, kLimitStateCount - 1); }

}  // namespace

TfrmVistaPln::TfrmVistaPln(QWidget* parent) : TfrmVistaArm(DrawingFootingReinf, 16, parent) {
  resize(484, 362);
  setObjectName(QString::fromLatin1(WindowName::frmVistaPln));
  btnFerro_ = AddToolRowButton(QStringLiteral("Ferri"), QStringLiteral("Strumenti per l'editing dei ferri"), nullptr,
                               [this] { BtnFerroClick(); }, true);
  AddCommonToolButtons(QStringLiteral("Sposta il disegno"), false, true);
  toolRow_->addStretch();

  panelFe_ = new QWidget(this);
  panelFe_->setObjectName(QStringLiteral("PanelFe"));
  auto* row = new QHBoxLayout(panelFe_);
  row->setContentsMargins(1, 1, 1, 1);
  row->setSpacing(1);
  const struct {
    const char* text;
    void (TfrmVistaPln::*handler)();
  } buttons[] = {{"Inserisci", &TfrmVistaPln::BtnInsFeClick},
                 {"Cancella", &TfrmVistaPln::BtnCanFeClick},
                 {"Modifica", &TfrmVistaPln::BtnModFeClick},
                 {"Cambia Sup/Par/Inf", &TfrmVistaPln::BtnQuoFeClick}};
  for (const auto& b : buttons) {
    auto* button = new QToolButton(panelFe_);
    button->setText(QString::fromLatin1(b.text));
    button->setObjectName(QString::fromLatin1(b.text));
    button->setToolTip(QString::fromLatin1(b.text));
    button->setAutoRaise(true);
    row->addWidget(button);
    // The handler is copied into the lambda because the buttons array is local to the constructor
    // and is gone by the time a button is clicked.
    connect(button, &QToolButton::clicked, this, [this, handler = b.handler] { (this->*handler)(); });
  }
  // The panel is in no layout and floats over the drawing, so it has to be given its size here;
  // BtnFerroClick places it.
  panelFe_->adjustSize();
  panelFe_->hide();
  WatchStatusPanels(1, 1);

  Flux.drawingKind = DrawingFootingReinf;
  if (GeoPln) GeoPln->barsStale = 1;
  Flux.SelectFooting(Flux.columnLine);
  // The layout is activated first so that the surface has its real size when the drawing is
  // created from its height and width.
  layout()->activate();
  NoteOpeningSurface();
  footing_ = std::make_unique<cDisArmPln>(surface_->height(), surface_->width());
  // A plain pointer to the drawing that footing_ owns; FormClose resets it before footing_ is
  // freed.
  FootingViewDrawing = footing_.get();
  tracking_ = false;
  pendingSide_ = 1;
  const int widths[4] = {25, 15, 30, 30};
  // The panels are set up before SetMouseTool, which ends in UpdateStatusBar and writes to panels
  // 1 to 3.
  UseFourStatusPanels(widths);
  SetMouseTool(ViewToolCursor, 0);
  Windows().Register(WindowName::frmVistaPln, this);
  FitAsOpened();
}

TfrmVistaPln::~TfrmVistaPln() { FormClose(); }

// Runs at closing and again from the destructor. The shared pointers are cleared only while they
// still refer to this view, so a second run cannot disconnect a view opened in between.
void TfrmVistaPln::FormClose() {
  UnregisterView(WindowName::frmVistaPln);
  if (FootingViewDrawing == footing_.get()) FootingViewDrawing = nullptr;
  if (frmVistaPln == this) frmVistaPln = nullptr;
}

void TfrmVistaPln::FormActivate() {
  RefreshDrawing();
  Flux.drawingKind = DrawingFootingReinf;
  surface_->update();
}

// The record belongs to the table and is edited in place. The footing's columnLine counts from 0,
// unlike Flux.columnLine, which counts from 1.
FootingReinfRecord* TfrmVistaPln::Record() const {
  const cGeoPln* g = CurrentFooting();
  if (!g || g->columnLine < 0 || g->columnLine >= FootingReinfTable.Count()) return nullptr;
  return &FootingReinfTable[g->columnLine];
}

void TfrmVistaPln::RefreshDrawing() {
  const int n = Flux.columnLine;
  // New results or checks: the footing is laid out and checked again, and
  // drawn as a view opened now would draw it.
  const bool checksChanged = ChecksChangedSinceDrawn();
  // Comes before SelectFooting, so that the selection, the status bar and the picture work from
  // the new layout and checks.
  if (checksChanged) Design().RelayoutFooting();
  const bool ok = Flux.SelectFooting(n);
  if (checksChanged && ok && RefitAsOpened(footing_, FootingViewDrawing, [](cDisArmPln& d) {
        d.ComputeExtents();
        d.ZoomExtents(2);
      }))
    pendingSide_ = 1;
  // Has to follow the selection: the undersizing warning is read from the footing GeoPln holds at
  // this moment.
  UpdateStatusBar();
  // A column line outside the table gives level 0 in the title instead of reading past the table.
  const int level = n >= 1 && n <= ColumnLineTable.Capacity() ? ColumnLineTable[n - 1].lf : 0;
  ShowElement(footing_.get(), ok, QStringLiteral("Carpenteria armature nel plinto %1 al livello %2").arg(n).arg(level));
}

void TfrmVistaPln::BtnDefClick() { DefaultView(footing_.get()); }

void TfrmVistaPln::FitAsOpened() {
  SetMouseTool(ViewToolCursor, 0);
  NoteOpeningSurface();
  if (footing_) {
    footing_->ComputeExtents();
    footing_->ZoomExtents(2);
    pendingSide_ = 1;
  }
  RefreshDrawing();
}

void TfrmVistaPln::ShowNextItem() { StepElement(GeoPln, &cGeoPln::SelectNext, 1, false); }
void TfrmVistaPln::ShowPreviousItem() { StepElement(GeoPln, &cGeoPln::SelectPrevious, 1, false); }

// Redraws the bars alone, without selecting the footing again or refreshing the title and status
// bar.
void TfrmVistaPln::ShowCurrentBar() {
  if (!footing_ || !CurrentFooting()) return;
  footing_->DrawBars();
  surface_->update();
}

// ---- tools and status bar ------------------------------------------------------

void TfrmVistaPln::SetMouseTool(int tool, int kind) {
  TfrmVista::SetMouseTool(tool, kind);
  // Choosing a tool closes the bar panel. BtnFerroClick therefore has to call this method before
  // it shows the panel.
  panelFe_->hide();
  // The suffix completes the action text, as in "Inserisci ferro". The cursor and zoom tools do
  // not act on bars, so it is cleared for them even if the kind is bars.
  suffix_ = kind == FootingKindBars ? QStringLiteral(" ferro") : QString();
  if (tool == ViewToolCursor || tool == ViewToolZoomIn || tool == ViewToolZoomOut || tool == ViewToolZoomWindow)
    suffix_.clear();
  QCursor cursor(Qt::ArrowCursor);
  // The diameter tool uses the right button to enlarge a bar, so the option popup must not open on
  // it.
  SetOptionPopupEnabled(tool != FootingToolDiameter);
  static const ViewToolText kTexts[] = {
      {ViewToolCursor, "Individua/Interroga", "Clicca un ferro o un istogramma di verifica"},
      {FootingToolInsert, "Inserisci", "Clicca e trascina o clicca su sagoma esistente per aggiungere"},
      {FootingToolDelete, "Elimina", "Clicca per eliminare un ferro"},
      {FootingToolDiameter, "Modifica diametro", "Clicca col tasto sinistro per diminuire o col destro per aumentare"},
      {FootingToolType, "Cambia tipo", "Clicca sul ferro da modificare nel tipo"}};
  ViewToolTexts(tool, kTexts, 5, action_, prompt_, cursor);
  surface_->setCursor(cursor);
  UpdateStatusBar();
}

void TfrmVistaPln::UpdateStatusBar() {
  // Text and colour are emptied first: a warning from the previous footing would otherwise remain,
  // and the test at the end would take it for a current one.
  SetStatusText(3, QString());
  StatusPanel(3)->setStyleSheet(QString());
  if (ProjectStateFlags.flag[FlagElastic]) {
    SetStatusText(1, ResText(10320 + FootingLimitState()));
    // The warning says what the check of the bars shown finds, whether or
    // not the drawing shows the check diagrams.
    bool bending = false, shear = false;
    if (CurrentFooting()) {
      // The checks are brought up to date before CheckFailed is asked, since the two flags are
      // read from their results.
      GeoPln->EnsureChecked();
      bending = GeoPln->CheckFailed(FootingBendingUndersized);
      shear = GeoPln->CheckFailed(FootingShearUndersized);
    }
    if (bending || shear) {
      SetStatusText(3, UndersizingWarning(bending, shear, QStringLiteral("presso-flessione")));
      StatusPanel(3)->setStyleSheet(QStringLiteral("color: red"));
    }
  } else {
    // No checks to speak of (no analysis): no limit state.
    SetStatusText(1, QString());
  }
  SetStatusText(2, action_ + suffix_);
  // The warning has priority; the tool's prompt appears only if the panel is still empty.
  if (StatusText(3).isEmpty()) SetStatusText(3, prompt_);
}

// A click on panel 1 steps through the limit states and wraps round: with four states, 3 is
// followed by 0; with the seismic ones it goes on to 4 and wraps after 7. The modulo also brings a
// state left over from the longer range back, as 6 gives 7 % 4 = 3.
void TfrmVistaPln::StatusBarMouseDown(int panel) {
  if (panel != 1 || ProjectParameters.designCode == DesignCodeAllowable96) return;
  const int range = ProjectParameters.seismicLimitStates ? 8 : 4;
  Flux.SetCurrent(SelectionLimitState, (Flux.limitState + 1) % range);
  RefreshDrawing();
}

void TfrmVistaPln::BtnFerroClick() {
  // Sets the bar kind with the cursor tool, a pause until a tool is picked: PickAt neither selects
  // nor queries in this state, and ApplyBarEdit returns without a change.
  SetMouseTool(ViewToolCursor, FootingKindBars);
  const QPoint at = btnFerro_->mapTo(this, QPoint(0, btnFerro_->height()));
  panelFe_->move(at.x(), at.y() - 3);
  panelFe_->raise();
  panelFe_->show();
  for (QToolButton* b : panelFe_->findChildren<QToolButton*>()) b->setEnabled(true);
}

// ---- mouse ------------------------------------------------------------------------

void TfrmVistaPln::PickAt(TPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  // Check bars are tried before reinforcement bars, so a value wins where both could be hit.
  // Holding Ctrl suppresses the edits further down but not this query.
  if (tool_ == ViewToolCursor && kind_ == FootingKindNone) {
    int section = 0, bar = 0;
    if (PickCheckBar(p, section, bar))
      ShowCheckValue(section, bar, downWindow_);
    else
      PickBar(p);
  }
  if (!(modifiers & Qt::ControlModifier) && kind_ == FootingKindBars) ApplyBarEdit(button);
}

// The check value stays visible only while the mouse button is held.
void TfrmVistaPln::FormMouseUp(QPoint client) {
  TfrmVista::FormMouseUp(client);
  if (tool_ == ViewToolCursor && HintLabel()->isVisible()) {
    HintLabel()->hide();
    surface_->update();
  }
}

// Makes the first bar hit the current one and returns true; a miss leaves the selection as it was.
// Each segment is tested by its bounding box, so a sloping segment also accepts points beside it
// that lie inside the box.
bool TfrmVistaPln::PickBar(TPoint p) {
  const cGeoPln* g = CurrentFooting();
  if (!g || !footing_) return false;
  // The pick tolerance, by which the box of each segment is widened on all sides.
  const int r = DrawingOptionsTable.row[DrawingFootingReinf][13];
  const int n = std::min<int>(g->barShapeCount, static_cast<int>(g->barShapes.size()));
  const FootingReinfRecord* record = Record();
  const FootingBarRecord* bars = record ? FootingBars(*record) : nullptr;
  for (int i = 0; i < n && bars; ++i) {
    const FootingBarShape& shape = g->barShapes[static_cast<size_t>(i)];
    if (shape.bar < 0 || shape.bar >= record->barCount) continue;
    const bool secondary = (bars[shape.bar].barKind & 2) != 0;
    // Bars are stacked apart so that they do not overlap: secondary ones (bit 2 of barKind) are
    // shifted in x, the others in y. The same shift is applied here to hit a bar where it is laid
    // out.
    const TPoint o = secondary ? TPoint{footing_->secondaryOrigin.x + shape.stackOffset, footing_->secondaryOrigin.y}
                               : TPoint{footing_->primaryOrigin.x, footing_->primaryOrigin.y + shape.stackOffset};
    // The vertices sit in the middle of an array of 8. A bar with 4 vertices starts at (8 - 4) / 2
    // = 2 and ends at 5, which gives the segments 2-3, 3-4 and 4-5.
    const int first = (8 - std::clamp(shape.vertexCount, 0, 8)) / 2, last = first + shape.vertexCount - 1;
    for (int j = first; j < last; ++j) {
      const TPoint a = shape.vertices[j], b = shape.vertices[j + 1];
      if (p.x >= std::min(a.x, b.x) + o.x - r && p.x <= std::max(a.x, b.x) + o.x + r &&
          p.y >= std::min(a.y, b.y) + o.y - r && p.y <= std::max(a.y, b.y) + o.y + r) {
        // The selection counts bars from 1, while shape.bar counts from 0.
        Flux.SetCurrent(SelectionFootingBar, shape.bar + 1);
        return true;
      }
    }
  }
  return false;
}

// Finds which of two strips beside the footing was clicked. With b1 = 100 and b2 = 150, area 0 is
// x 0 to 150 with y 100 to 1100, and area 1 is x 150 to 1650 with y 0 to 100, edges excluded. The
// footing's own rectangle belongs to neither. ApplyBarEdit turns the area into the direction of
// the new bar.
bool TfrmVistaPln::PickSectionArea(TPoint p, int& area) const {
  const FootingTypeRecord* type = CurrentFootingType();
  if (!type) return false;
  const int64_t B1 = type->b1, B2 = type->b2;
  if (p.x > 0 && p.x < B2 && p.y > B1 && p.y < 11 * B1) {
    area = 0;
    return true;
  }
  if (p.x > B2 && p.x < 11 * B2 && p.y > 0 && p.y < B1) {
    area = 1;
    return true;
  }
  return false;
}

// Rebuilds the rectangles of the check diagrams round their centre and tests the point against
// them. With checkSize 800, centre (0, 0) and four bars, u is 100: the first panel spans x 100 to
// 400, and its bar 0 spans y 50 to 100, bar 3 y -100 to -50. These sizes must match the drawing's,
// or clicks would report another bar.
bool TfrmVistaPln::PickCheckBar(TPoint p, int& section, int& bar) const {
  if (!footing_ || !CurrentFooting() || !footing_->checkDiagrams) return false;
  const int32_t u = footing_->checkSize / 8;
  const TPoint Z = footing_->checkCentre;
  // Two bars (moment and shear) where the drawing shows the strengths, four
  // stresses otherwise: the limit state's switch decides, as in the drawing.
  const int n = cDisArmPln::CheckBarsPerPanel(FootingLimitState());
  const struct {
    int section;
    TPoint anchor, step, extent;
    bool tried;
  } panels[] = {
      {0, {Z.x + u, Z.y + u}, {0, -2 * u / n}, {3 * u, 0}, p.x >= Z.x + u},
      {2, {Z.x + u, Z.y - u}, {-2 * u / n, 0}, {0, -3 * u}, p.y <= Z.y - u},
      {1, {Z.x - u, Z.y - u}, {0, 2 * u / n}, {-3 * u, 0}, p.x <= Z.x - u},
      {3, {Z.x - u, Z.y + u}, {2 * u / n, 0}, {0, 3 * u}, p.y >= Z.y + u},
  };
  for (const auto& panel : panels) {
    if (!panel.tried) continue;
    for (int i = 0; i < n; ++i) {
      const TPoint a{panel.anchor.x + i * panel.step.x, panel.anchor.y + i * panel.step.y};
      const TPoint b{panel.anchor.x + (i + 1) * panel.step.x + panel.extent.x,
                     panel.anchor.y + (i + 1) * panel.step.y + panel.extent.y};
      // Steps and extents can be negative, so a and b are opposite corners in no fixed order.
      // Testing against the centre and half sizes avoids sorting them.
      const int64_t cx = (static_cast<int64_t>(a.x) + b.x) / 2, cy = (static_cast<int64_t>(a.y) + b.y) / 2;
      const int64_t hx = std::llabs(static_cast<int64_t>(b.x) - a.x) / 2, hy = std::llabs(static_cast<int64_t>(b.y) - a.y) / 2;
      if (std::llabs(p.x - cx) <= hx && std::llabs(p.y - cy) <= hy) {
        section = panel.section;
        bar = i;
        return true;
      }
    }
  }
  return false;
}

// The meaning of i depends on the limit state: with two bars per panel it is moment or shear
// against its resistance, otherwise one of four stresses. It has to be the index PickCheckBar
// found for the same state.
void TfrmVistaPln::ShowCheckValue(int k, int i, QPoint window) {
  const cGeoPln* g = CurrentFooting();
  if (!g || k < 0 || k > 3) return;
  const int l = FootingLimitState();
  const FootingLimitStateRecord& ls = g->limitStates[l];
  const FootingSideRecord& side = g->sides[k];
  char text[96];
  if (cDisArmPln::CheckBarsPerPanel(l) == 2) {
    if (i == 0)
      std::snprintf(text, sizeof text, "Ma/Mu: %.2f/%.2f ", std::fabs(ls.faceMoment[k] * 1e-6),
                    side.resistingMoment * 1e-6);
    else
      std::snprintf(text, sizeof text, "Ta/Tu: %.2f/%.2f ", ls.faceShear[k] * 0.001, side.shearResistance * 0.001);
  } else if (i == 0) {
    std::snprintf(text, sizeof text, "sigma cls:%.2f", ls.concreteStress[k] * 100);
  } else if (i == 1) {
    std::snprintf(text, sizeof text, "sigma fe:%.1f", ls.steelStress[k] * 100);
  } else if (i == 2) {
    std::snprintf(text, sizeof text, "tau cls:%.2f", ls.shearStress[k] * 100);
  } else {
    std::snprintf(text, sizeof text, "sigma ter:%.2f", side.maxSoilPressure[l] * 0.01);
  }
  QLabel* hint = HintLabel();
  hint->setText(QString::fromLatin1(text));
  // The label is sized to its text before it is moved, because its width and height centre it
  // above the click.
  hint->adjustSize();
  hint->move(window.x() - hint->width() / 2, window.y() - hint->height());
  hint->show();
}

// ---- edits ---------------------------------------------------------------------------

void TfrmVistaPln::ApplyBarEdit(Qt::MouseButton button) {
  FootingReinfRecord* r = Record();
  if (!r) return;
  // Looks the bar up at each call, since PickBar changes Flux.footingBar; a number outside 1 to
  // barCount gives null.
  auto current = [r]() -> FootingBarRecord* {
    return Flux.footingBar >= 1 && Flux.footingBar <= r->barCount ? &FootingBars(*r)[Flux.footingBar - 1] : nullptr;
  };
  if (tool_ == FootingToolInsert) {
    int area = 0;
    if (PickBar(downModel_)) {
      FootingBarRecord* bar = current();
      if (!bar) return;
      // Clicking an existing bar with the insert tool adds one more of it, up to 128.
      bar->count = static_cast<int16_t>(std::min(bar->count + 1, 128));
    } else if (PickSectionArea(downModel_, area)) {
      // Area 0 gives kind 0 and area 1 gives kind 2, the bit that PickBar reads as secondary. Bit
      // 1 starts cleared and can be switched later with the type tool.
      FootingBarTemplate.barKind = static_cast<int16_t>(2 * area);
      NormalizeFootingBar(*r, FootingBarTemplate);
      if (!InsertFootingBarRecord(*r, r->barCount + 1, &FootingBarTemplate)) return;
      // The new bar has no shape yet; laying the bars out at once gives it one that can be drawn
      // and picked.
      GeoPln->barsStale = 1;
      GeoPln->LayoutBars();
    } else {
      return;
    }
  } else if (tool_ == FootingToolDelete || tool_ == FootingToolDiameter || tool_ == FootingToolType) {
    // The first click on a bar makes it current; the next one edits it.
    const int before = Flux.footingBar;
    if (!PickBar(downModel_) || Flux.footingBar != before) return;
    FootingBarRecord* bar = current();
    if (!bar) return;
    if (tool_ == FootingToolDelete) {
      // The last piece takes the whole entry with it; with 3 pieces the count just drops to 2.
      if (bar->count < 2)
        RemoveFootingBar(*r, Flux.footingBar, &FootingBarTemplate);
      else
        --bar->count;
    } else if (tool_ == FootingToolDiameter) {
      // The left button goes down by 2 to no less than 6, the right one up by 2 to no more than
      // 36: 8 gives 6, 7 also gives 6, and 35 gives 36.
      if (button == Qt::LeftButton)
        bar->diameter = static_cast<int16_t>(bar->diameter > 7 ? bar->diameter - 2 : 6);
      else
        bar->diameter = static_cast<int16_t>(bar->diameter <= 34 ? bar->diameter + 2 : 36);
    } else {
      // Flips bit 1 and leaves the direction bit alone: kind 2 becomes 3 and then 2 again.
      bar->barKind = static_cast<int16_t>(bar->barKind ^ 1);
    }
  } else {
    return;
  }
  // A missed pick, a click that only selected a bar and a failed insertion have all returned
  // before this, so none of them is reported as an edit.
  ReportBarsEdited(BarsOf::Footing);
  KeepPictureThroughOwnEdit();
  if (tool_ == FootingToolDiameter || tool_ == FootingToolType) RefreshDrawing();
}

// ---- the window ---------------------------------------------------------------------

TfrmVistaPln* ShowFootingView() {
  return ShowOrMakeView(frmVistaPln, 760, 560, [](TfrmVistaPln& v) {
    // Fitted to the window's final size.
    v.FitAsOpened();
  });
}

void RegisterFootingView() {
  WindowClassEntry entry;
  entry.create = []() -> QWidget* { return ShowFootingView(); };
  RegisterWindowClass(WindowName::frmVistaPln, entry);
}
