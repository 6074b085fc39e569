/*
 * Shows the bar layout of the current raft field and lets the user pick, check and edit its bar
 * groups. Flux holds the shared selection (zone, limit state, raft bar): picking and stepping
 * write to it, and RefreshDrawing reads the zone back, selects the raft, updates the status bar
 * and draws. A mouse press reaches PickAt, which either shows a check value, makes a bar current,
 * or passes the click to EditBar when bar editing is on. EditBar changes the reinforcement record
 * in place, reports the edit and refreshes. The tool and its kind must be set through
 * SetMouseTool, which also keeps the prompts in step.
 */
#include "views/raft_view.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/window_factory.h"
#include "design/beam_line_bars.h"
#include "design/rafts/raft_geometry.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/layers.h"
#include "model/records/dimensions.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/reinforcement/reinf_rules.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/qt/qt_ui.h"
#include "platform/strings.h"
#include "views/rebar_view_parts.h"

TfrmVistaPlt* frmVistaPlt = nullptr;

namespace {

// Gives the raft only when the rest of this code can index it: a field part, at least 3 vertices,
// and 2n + 2 strips for n vertices. A square needs 10: strips 0 and 1 for the meshes, 2 to 5 for
// the field's own sides, 6 to 9 for the neighbours' sides. Callers take null as nothing to show or
// edit.
const cGeoPlt* RaftOfView() {
  const cGeoPlt* raft = RaftGeometry;
  return raft && raft->valid && raft->parts[0] && raft->VertexCount() >= 3 &&
                 static_cast<int>(raft->strips.size()) >= 2 * raft->VertexCount() + 2
             ? raft
             : nullptr;
}

QString RaftViewText(int id) { return FromCp1252(LoadResString(id)); }

// The hub's limit state held to the known ones, because it is added to a text number and used as a
// table index.
int RaftViewLimitState() { return std::clamp<int>(Flux.limitState, 0, kLimitStateCount - 1); }

// Tells whether the current limit state asks for the strength check (true) or the stress check
// (false). A state beyond the table's capacity counts as having neither.
bool RaftViewSwitch(bool strength) {
  const int ls = RaftViewLimitState();
  if (ls >= LimitStateTable.Capacity()) return false;
  return (strength ? LimitStateTable[ls].strengthCheck : LimitStateTable[ls].stressCheck) != 0;
}

TPoint RaftViewShift(TPoint a, TPoint b) { return {a.x + b.x, a.y + b.y}; }

}  // namespace

RaftBarRecord* RaftBarOfNumber(int k) {
  const cGeoPlt* raft = RaftOfView();
  if (!raft || k < 1) return nullptr;
  const int n = raft->VertexCount();
  // Default case: the number points straight into the current zone's records, one lower than the
  // number itself.
  int zone = raft->slabZone, index = k - 1;
  // Past 2n + 4 the number stands for a neighbour's bar. With n = 4 the limit is 12: number 14
  // gives strip 6, the first neighbour strip, while 13 gives strip 5, which belongs to the field
  // itself and is refused.
  if (k > 2 * n + 4) {
    const int j = k / 2 - 1;
    if (j < n + 2 || j >= static_cast<int>(raft->strips.size())) return nullptr;
    const RaftStrip& st = raft->strips[static_cast<size_t>(j)];
    // Part 0 is the field itself, so a neighbour strip must have a part of 1 or more; the same
    // test keeps part - 1 inside neighbourZone.
    if (!st.Exists() || st.part < 1 || st.part > kMaxSlabZoneVertices) return nullptr;
    zone = raft->neighbourZone[st.part - 1];
    // Edge e keeps its stitching bar in record 2e + 5, so edge 3 uses record 11. EditBar uses the
    // same formula when it inserts.
    index = 2 * st.edge + 5;
  }
  RaftReinfRecord* r = cGeoPlt::ReinfOf(zone);
  if (!r || !RaftBars(*r) || index < 0 || index >= r->barCount) return nullptr;
  return &RaftBars(*r)[index];
}

TfrmVistaPlt::TfrmVistaPlt(QWidget* parent) : TfrmVista(DrawingRaftReinf, 16, parent) {
  resize(484, 362);
  setObjectName(QString::fromLatin1(WindowName::frmVistaPlt));
  // Adds one button to the tool row and returns it; only the bar button is kept, since
  // BtnFerroClick places the panel under it.
  auto add = [this](const QString& text, const QString& hint, auto handler) {
    auto* b = new QToolButton(this);
    b->setText(text);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    toolRow_->addWidget(b);
    connect(b, &QToolButton::clicked, this, handler);
    return b;
  };
  btnFerro_ = add(QStringLiteral("Ferri"), QStringLiteral("Strumenti per l'editing dei ferri"), [this] { BtnFerroClick(); });
  add(QStringLiteral("Cursore"), QStringLiteral("Cursore"), [this] { SetMouseTool(ViewToolCursor, 0); });
  add(QStringLiteral("Sposta"), QStringLiteral("Sposta il disegno. Cliccare e trascinare"), [this] { BtnDragClick(); });
  add(QStringLiteral("Zoom"), QStringLiteral("Zoom"), [this] { BtnZoomClick(); });
  add(QStringLiteral("Tutto"), QStringLiteral("Vista di default"), [this] { BtnDefClick(); });
  add(QStringLiteral("Stampa"), QStringLiteral("Anteprima di stampa"), [this] { BtnPrinterClick(); });
  add(QStringLiteral("A+"), QStringLiteral("Ingrandisci i caratteri"), [this] { BtnFupClick(); });
  add(QStringLiteral("A-"), QStringLiteral("Riduci i caratteri"), [this] { BtnFdnClick(); });
  toolRow_->addStretch();

  // The bar tools sit in a panel outside the tool row's layout. It stays hidden until
  // BtnFerroClick moves it into place.
  panelFe_ = new QWidget(this);
  panelFe_->setObjectName(QStringLiteral("PanelFe"));
  auto* row = new QHBoxLayout(panelFe_);
  row->setContentsMargins(1, 1, 1, 1);
  row->setSpacing(1);
  const std::pair<QString, std::function<void()>> buttons[] = {
      {QStringLiteral("Inserisci"), [this] { BtnInsFeClick(); }},
      {QStringLiteral("Cancella"), [this] { BtnCanFeClick(); }},
      {QStringLiteral("Modifica diametro"), [this] { BtnDiaFeClick(); }},
      {QStringLiteral("Modifica passo"), [this] { BtnPasFeClick(); }}};
  for (const auto& [text, handler] : buttons) {
    auto* b = new QToolButton(panelFe_);
    b->setText(text);
    b->setObjectName(text);
    row->addWidget(b);
    connect(b, &QToolButton::clicked, this, handler);
  }
  panelFe_->adjustSize();
  panelFe_->hide();
  for (int i = 0; i < 2; ++i) StatusPanel(i)->installEventFilter(this);

  Flux.drawingKind = DrawingRaftReinf;
  // Marked stale before the raft is selected, so that the selection works on bars that are known
  // to be out of date.
  if (RaftGeometry) RaftGeometry->barsStale = 1;
  Flux.SelectRaft(Flux.slabZone);
  // The layout has to run before the drawing is made, because the drawing takes its size from the
  // surface.
  layout()->activate();
  NoteOpeningSurface();
  raft_ = std::make_unique<cDisArmPlt>(surface_->height(), surface_->width());
  RaftViewDrawing = raft_.get();
  pendingSide_ = 1;
  const int widths[4] = {25, 15, 30, 30};
  UseFourStatusPanels(widths);
  SetMouseTool(ViewToolCursor, 0);
  Windows().Register(WindowName::frmVistaPlt, this);
  // Last step, since it refreshes the view and therefore needs the drawing, the bar panel and the
  // status panels to exist.
  FitToExtents();
}

TfrmVistaPlt::~TfrmVistaPlt() { FormClose(); }

// Reached from both closeEvent and the destructor. The shared pointers are cleared only while they
// still point at this view or its drawing, so a newer view is not cut off. The drawing is still
// alive here, as members are destroyed after the destructor's body.
void TfrmVistaPlt::FormClose() {
  UnregisterView(WindowName::frmVistaPlt);
  if (RaftViewDrawing == raft_.get()) RaftViewDrawing = nullptr;
  if (frmVistaPlt == this) frmVistaPlt = nullptr;
}

void TfrmVistaPlt::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

// Takes mouse presses on the first two status panels and consumes them; StatusBarMouseDown then
// acts on panel 1 alone. Other events go on to the base class.
bool TfrmVistaPlt::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress)
    for (int i = 0; i < 2; ++i)
      if (watched == StatusPanel(i)) {
        StatusBarMouseDown(i);
        return true;
      }
  return TfrmVista::eventFilter(watched, event);
}

// The drawing kind is shared through the hub, so it is set again whenever this view comes to the
// front.
void TfrmVistaPlt::FormActivate() {
  Flux.drawingKind = DrawingRaftReinf;
  surface_->update();
}

// The pick distance in model units comes from the drawing options; zero or a negative value falls
// back to 50.
int TfrmVistaPlt::PickTolerance() const {
  const int t = DrawingOptionsTable.row[DrawingRaftReinf][13];
  return t > 0 ? t : 50;
}

void TfrmVistaPlt::RefreshDrawing() {
  // The zone is read once, so the caption and the selection name the same raft even if the layout
  // below touches the hub.
  const int z = Flux.slabZone;
  QString caption = QStringLiteral("Carpenteria armature nella platea %1").arg(z);
  // New results or checks: the raft is laid out and checked again, and
  // drawn as a view opened now would draw it.
  const bool checksChanged = ChecksChangedSinceDrawn();
  if (checksChanged) Design().RelayoutRaft();
  if (Flux.SelectRaft(z) && raft_) {
    // The view fits its raft to its extents once more when it opens.
    if (checksChanged && RefitAsOpened(raft_, RaftViewDrawing, [](cDisArmPlt& d) {
          d.ComputeExtents();
          d.ZoomExtents(2);
        }))
      pendingSide_ = 1;
    UpdateStatusBar();
    raft_->elementMissing = 0;
    // The side to align is used once: opening, fitting and stepping set it to 1, and after a draw
    // it is 0, so later refreshes leave the user's placement alone. If no raft is found, it stays
    // pending until one is drawn.
    raft_->AlignEdge(pendingSide_);
    raft_->Draw();
    pendingSide_ = 0;
  } else {
    caption += QStringLiteral(" (non presente)");
    // The limit state as a view opened now shows it.
    UpdateStatusBar();
    if (raft_) raft_->ClearCanvas();
  }
  setWindowTitle(caption);
  surface_->update();
}

void TfrmVistaPlt::BtnDefClick() {
  // Only the button notes that the user chose this placement; the constructor calls FitToExtents
  // directly and leaves no such note.
  NotePlacedByUser();
  FitToExtents();
}

void TfrmVistaPlt::FitToExtents() {
  SetMouseTool(ViewToolCursor, 0);
  if (raft_) {
    raft_->ComputeExtents();
    raft_->ZoomExtents(2);
    pendingSide_ = 1;
  }
  RefreshDrawing();
}

// The step is a model length of 200, or 1000 with shift, turned into drawing units by the scale
// and cut to a whole number. At a scale of 0.25 that gives 50 and 250. Without a drawing the step
// is 0.
int TfrmVistaPlt::KeyStep(bool shift) const {
  return raft_ ? static_cast<int>(raft_->xScale * (shift ? 1000 : 200)) : 0;
}

void TfrmVistaPlt::ShowNextItem() {
  // Set before the selection changes, so that any refresh that follows already aligns the new
  // raft.
  pendingSide_ = 1;
  if (RaftGeometry) RaftGeometry->SelectNext();
  // The geometry steps first and the hub is then told the zone it landed on. The hub's number is
  // one higher than the geometry's, so zone 2 there is passed as 3.
  if (RaftGeometry && RaftGeometry->valid) Flux.SetCurrent(SelectionSlabZone, RaftGeometry->slabZone + 1);
}

void TfrmVistaPlt::ShowPreviousItem() {
  pendingSide_ = 1;
  if (RaftGeometry) RaftGeometry->SelectPrevious();
  if (RaftGeometry && RaftGeometry->valid) Flux.SetCurrent(SelectionSlabZone, RaftGeometry->slabZone + 1);
}

void TfrmVistaPlt::ShowCurrentBar() {
  if (!raft_ || !RaftOfView()) return;
  // Draws the bars alone over the existing picture, which avoids a full refresh when only the
  // current bar has changed.
  raft_->DrawReinforcement();
  surface_->update();
}

// ---- tools and status bar ------------------------------------------------------

void TfrmVistaPlt::SetMouseTool(int tool, int kind) {
  // The base class goes first, then the panels are hidden and the prompt emptied, so each case
  // below only sets what differs. BtnFerroClick has to show its panel after this call for the same
  // reason.
  TfrmVista::SetMouseTool(tool, kind);
  panelFe_->hide();
  panelFe_->setProperty("shown", false);
  ZoomPanel()->hide();
  SetOptionPopupEnabled(true);
  prompt_.clear();
  // The suffix completes the action text, as in "Elimina ferro". The zoom tools and the cursor
  // clear it again below, while dragging keeps both the earlier action and its suffix.
  if (kind == RaftBarEditing) suffix_ = QStringLiteral(" ferro");
  QCursor cursor(Qt::ArrowCursor);
  switch (tool) {
    case RaftToolInsert:
      action_ = QStringLiteral("Inserisci");
      prompt_ = QStringLiteral("Clicca su un lato della sezione per inserire un ferro");
      SetOptionPopupEnabled(false);
      break;
    case RaftToolDelete:
      action_ = QStringLiteral("Elimina");
      prompt_ = QStringLiteral("Clicca il ferro da eliminare");
      break;
    case RaftToolDiameter:
    case RaftToolSpacing:
      action_ = tool == RaftToolDiameter ? QStringLiteral("Modifica diametro") : QStringLiteral("Modifica passo");
      prompt_ = QStringLiteral("Clicca col tasto sinistro per diminuire o col destro per aumentare");
      SetOptionPopupEnabled(false);
      break;
    case ViewToolDrag:
      ViewToolPrompt(tool, prompt_, cursor);
      break;
    case ViewToolZoomIn:
    case ViewToolZoomOut:
    case ViewToolZoomWindow:
      ViewToolPrompt(tool, prompt_, cursor);
      action_ = tool == ViewToolZoomIn    ? QStringLiteral("Zoom+ puntuale")
                : tool == ViewToolZoomOut ? QStringLiteral("Zoom- puntuale")
                                          : QStringLiteral("Zoom a finestra");
      suffix_.clear();
      break;
    default:
      action_ = QStringLiteral("Individua/Interroga");
      prompt_ = QStringLiteral("Clicca un ferro o un istogramma di verifica");
      suffix_.clear();
      break;
  }
  surface_->setCursor(cursor);
  UpdateStatusBar();
}

void TfrmVistaPlt::UpdateStatusBar() {
  // Panel 3 is shared by the warning and the prompt. It is emptied and its colour reset first, so
  // an old red warning cannot linger, and the prompt at the end is written only if no warning took
  // the place.
  SetStatusText(3, QString());
  StatusPanel(3)->setStyleSheet(QString());
  if (ProjectStateFlags.flag[FlagElastic]) {
    // The texts of the limit states are numbered in a row from 10320, so state 2 shows text 10322.
    SetStatusText(1, RaftViewText(10320 + RaftViewLimitState()));
    // The warning says what the check of the raft's bars finds, whether or
    // not the drawing shows the check diagrams: its strips in bending, its
    // edge strips in shear.
    bool bending = false, shear = false;
    if (RaftOfView()) {
      // The check has to be up to date before its failures are asked for.
      RaftGeometry->EnsureChecked();
      bending = RaftGeometry->CheckFailed(RaftBendingUndersized);
      shear = RaftGeometry->CheckFailed(RaftShearUndersized);
    }
    if (bending || shear) {
      SetStatusText(3, UndersizingWarning(bending, shear, QStringLiteral("flessione")));
      StatusPanel(3)->setStyleSheet(QStringLiteral("color: red"));
    }
  } else {
    // No checks to speak of (no analysis): no limit state.
    SetStatusText(1, QString());
  }
  SetStatusText(2, action_ + suffix_);
  if (StatusText(3).isEmpty()) SetStatusText(3, prompt_);
}

void TfrmVistaPlt::StatusBarMouseDown(int panel) {
  if (panel != 1 || ProjectParameters.designCode == DesignCodeAllowable96) return;
  // The limit states wrap round: with four of them state 3 goes back to 0. A state left over from
  // the longer range is folded in too, as 6 becomes 7 % 4 = 3.
  const int range = ProjectParameters.seismicLimitStates ? 8 : 4;
  Flux.SetCurrent(SelectionLimitState, (Flux.limitState + 1) % range);
  RefreshDrawing();
}

void TfrmVistaPlt::BtnFerroClick() {
  // Selects the cursor with the editing kind, which the panel's buttons then pass on with their
  // own tool. The panel is placed and shown afterwards, because SetMouseTool hides it.
  SetMouseTool(ViewToolCursor, RaftBarEditing);
  const QPoint at = btnFerro_->mapTo(this, QPoint(0, btnFerro_->height()));
  panelFe_->move(at.x(), at.y() - 3);
  panelFe_->raise();
  panelFe_->show();
}

// ---- mouse ------------------------------------------------------------------------

void TfrmVistaPlt::PickAt(TPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (!RaftOfView() || !raft_) return;
  // Outside bar editing the cursor only asks questions. A check histogram wins over a bar lying
  // under the same point, but only when the drawing shows the checks.
  if (tool_ == ViewToolCursor && kind_ != RaftBarEditing) {
    int strip = 0, part = 0;
    if (raft_->checks && HitCheckHistogram(p, strip, part))
      ShowCheckLabel(strip, part, downWindow_.x(), downWindow_.y());
    else
      PickBar(p);
  }
  // Holding Ctrl suppresses the edit. With the plain cursor tool EditBar returns without changing
  // anything.
  if (kind_ == RaftBarEditing && !(modifiers & Qt::ControlModifier)) EditBar(button);
}

void TfrmVistaPlt::FormMouseUp(QPoint client) {
  TfrmVista::FormMouseUp(client);
  // The check label lives only as long as the mouse button is held down.
  if (tool_ == ViewToolCursor && HintLabel()->isVisible()) {
    HintLabel()->hide();
    surface_->update();
  }
}

bool TfrmVistaPlt::PickBar(TPoint p) {
  const cGeoPlt* raft = RaftOfView();
  if (!raft || !raft_) return false;
  const cPlateaL& field = *raft->parts[0];
  const int n = raft->VertexCount();
  TPoint outline[kMaxSlabZoneVertices];
  // The top plan is tried first and gives bar 1, the bottom plan gives bar 2. The outline is moved
  // to where each plan is drawn before the test.
  for (int plan = 0; plan < 2; ++plan) {
    const TPoint origin = plan == 0 ? raft_->TopOrigin() : raft_->BottomOrigin();
    for (int k = 0; k < n; ++k) outline[k] = RaftViewShift(field.vertices[k], origin);
    if (PointInPolygon(outline, n, p)) {
      Flux.SetCurrent(SelectionRaftBar, plan + 1);
      return true;
    }
  }
  const int32_t T3 = raft_->textHeights[3];
  const double tolerance = PickTolerance();
  for (int i = 0; i < static_cast<int>(raft_->sections.size()) && i < 16; ++i) {
    const RaftSection& s = raft_->sections[static_cast<size_t>(i)];
    const TPoint S = raft_->sectionOrigins[i];
    for (int b = 0; b < 2; ++b) {
      const RaftSectionBar& bar = s.bars[b];
      // The bars are drawn below their section, and this offset must match the drawing or clicks
      // will miss. With e8 = 300, e12 = 200 and T3 = 100 the own bar lies 500 lower. The
      // neighbour's lies 900 lower, or 700 when the own bar has fewer than two points and takes no
      // room.
      const int32_t drop = b == 0 ? s.e8 + 2 * T3 : s.e8 + s.e12 + T3 * (s.bars[0].count >= 2 ? 4 : 2);
      // Tests leg by leg, so a bar with fewer than two points cannot be hit. The first leg within
      // tolerance wins, even if a later one is nearer.
      for (int k = 0; k + 1 < bar.count; ++k) {
        const TPoint a{bar.points[k].x + S.x, bar.points[k].y + S.y - drop};
        const TPoint c{bar.points[k + 1].x + S.x, bar.points[k + 1].y + S.y - drop};
        if (DistanceToSegment(p, a, c) <= tolerance) {
          Flux.SetCurrent(SelectionRaftBar, b == 0 ? cDisArmPlt::OwnBarNumber(i) : cDisArmPlt::NeighbourBarNumber(n, i));
          return true;
        }
      }
    }
  }
  return false;
}

int TfrmVistaPlt::PickInsertionSide(TPoint p) {
  const cGeoPlt* raft = RaftOfView();
  if (!raft || !raft_) return 0;
  const int n = raft->VertexCount();
  for (int i = 0; i < static_cast<int>(raft_->sections.size()) && i < 16; ++i) {
    const RaftSection& s = raft_->sections[static_cast<size_t>(i)];
    const TPoint S = raft_->sectionOrigins[i];
    // The section's body without outline points 4 and 5, enough to tell whether the click fell on
    // this section.
    const TPoint hexagon[6] = {RaftViewShift(s.outline[0], S), RaftViewShift(s.outline[1], S), RaftViewShift(s.outline[2], S),
                               RaftViewShift(s.outline[3], S), RaftViewShift(s.outline[6], S), RaftViewShift(s.outline[7], S)};
    if (!PointInPolygon(hexagon, 6, p)) continue;
    // Left of point 6 is the field's own side, right of point 3 the neighbour's, and each is
    // accepted only for the section types listed. With n = 4, section 1 gives strip 3 on the left
    // and strip 7 on the right. A click between the two, or on a side that is not accepted, gives
    // 0.
    if (p.x < s.outline[6].x + S.x && (s.type == 0 || s.type == 4 || s.type == 5)) {
      Flux.SetCurrent(SelectionRaftBar, cDisArmPlt::OwnBarNumber(i));
      return 2 + i;
    }
    if (p.x > s.outline[3].x + S.x && (s.type == 0 || s.type == 3)) {
      Flux.SetCurrent(SelectionRaftBar, cDisArmPlt::NeighbourBarNumber(n, i));
      return n + 2 + i;
    }
    return 0;
  }
  return 0;
}

bool TfrmVistaPlt::HitCheckHistogram(TPoint p, int& strip, int& part) {
  const cGeoPlt* raft = RaftOfView();
  if (!raft || !raft_) return false;
  const int n = raft->VertexCount();
  // Tests the 400 by 400 square to the left of a corner, split into part 0 above and part 1 below.
  // For a corner at (1000, 500), the point (800, 750) is part 0 and (800, 600) is part 1. The
  // borders and the dividing line count as misses, and a miss leaves strip and part unchanged.
  auto box = [&](TPoint corner, int s) {
    const int32_t a = corner.x, b = corner.y;
    if (!(a - 400 < p.x && p.x < a)) return false;
    if (b + 200 < p.y && p.y < b + 400) part = 0;
    else if (b < p.y && p.y < b + 200) part = 1;
    else return false;
    strip = s;
    return true;
  };
  for (int i = 0; i < static_cast<int>(raft_->sections.size()) && i < 16; ++i) {
    const int type = raft_->sections[static_cast<size_t>(i)].type;
    if (box(raft_->HistogramAnchor(i, 0), i + 2)) return true;
    // Section types 5 and 6 have no second histogram, so only the others are tested for the
    // neighbour's strip.
    if (type != 5 && type != 6 && box(raft_->HistogramAnchor(i, 1), n + 2 + i)) return true;
  }
  // The mesh diagrams: the lower half only where the stress diagram is drawn.
  const TPoint C = raft_->checkCentre;
  const bool lower = RaftViewSwitch(false);
  for (int d = 0; d < 2; ++d) {
    // The second mesh direction uses the same two squares turned by a quarter: (-600, 600) becomes
    // (-600, -600). The turn swaps the order of the corners, which is why the test below sorts its
    // bounds.
    auto turn = [d](TPoint q) { return d == 1 ? TPoint{-q.y, q.x} : q; };
    const TPoint q1 = RaftViewShift(C, turn({-600, 600})), q2 = RaftViewShift(C, turn({600, -600}));
    auto between = [](int32_t v, int32_t a, int32_t b) { return std::min(a, b) < v && v < std::max(a, b); };
    if (between(p.x, q1.x, C.x) && between(p.y, q1.y, C.y)) {
      strip = d, part = 0;
      return true;
    }
    if (lower && between(p.x, C.x, q2.x) && between(p.y, C.y, q2.y)) {
      strip = d, part = 1;
      return true;
    }
  }
  return false;
}

void TfrmVistaPlt::ShowCheckLabel(int strip, int part, int x, int y) {
  const cGeoPlt* raft = RaftOfView();
  if (!raft || strip < 0 || strip >= static_cast<int>(raft->strips.size())) return;
  // The label shows the current limit state. When the strength check is on, both parts give the
  // same pair of moments; otherwise the part decides between concrete and steel. Meshes have
  // concrete in part 1 and the edge strips have it in part 0, so strip 0 part 1 and strip 3 part 0
  // both show concrete.
  const RaftStripCheck c = RaftCheckOf(raft->strips[static_cast<size_t>(strip)], RaftViewLimitState());
  char text[96];
  if (RaftViewSwitch(true))
    std::snprintf(text, sizeof text, "Ma/Mu: %.2f/%.2f ", c.acting * 0.00001, c.resisting * 0.00001);
  else if ((strip < 2) == (part == 1))
    std::snprintf(text, sizeof text, "sigma cls:%.2f", c.concrete * 100);
  else
    std::snprintf(text, sizeof text, "sigma fe:%.2f", c.steel * 100);
  QLabel* hint = HintLabel();
  hint->setText(QString::fromLatin1(text));
  // The size must follow the new text first, as the label is centred on the point and placed above
  // it.
  hint->adjustSize();
  hint->move(x - hint->width() / 2, y - hint->height());
  hint->show();
}

// ---- edits ---------------------------------------------------------------------------

void TfrmVistaPlt::EditBar(Qt::MouseButton button) {
  const cGeoPlt* raft = RaftOfView();
  if (!raft) return;
  // Left lowers the value; any other button raises it.
  const bool up = button != Qt::LeftButton;
  if (tool_ == RaftToolInsert) {
    // Strips 0 and 1 are the meshes, and PickInsertionSide gives 0 for a miss, so a stitching bar
    // starts at strip 2.
    const int s = PickInsertionSide(downModel_);
    if (s <= 0 || s >= static_cast<int>(raft->strips.size())) return;
    const RaftStrip& st = raft->strips[static_cast<size_t>(s)];
    const int zone = st.part == 0 ? raft->slabZone : raft->neighbourZone[st.part - 1];
    RaftReinfRecord* r = cGeoPlt::ReinfOf(zone);
    const int index = 2 * st.edge + 5;
    if (!r || !RaftBars(*r) || index >= r->barCount) return;
    // The row's largest spacing held to its range (10 to 40 cm): a text file
    // may hold 0.
    const int fx = std::clamp<int>(RaftSpecTable.detailing[RaftRowEdge].fx, 10, 40);
    // Inserting fills the record already kept for this edge, so the table does not grow. With fx =
    // 30 the spacing becomes 300 and the bars per metre 1000 / 300 = 3, cut to a whole number.
    RaftBarRecord& bar = RaftBars(*r)[index];
    bar.spacing = static_cast<int16_t>(10 * fx);
    bar.diameter = 6;
    bar.barsPerMetre = static_cast<int16_t>(1000 / bar.spacing);
  } else if (tool_ == RaftToolDelete || tool_ == RaftToolDiameter || tool_ == RaftToolSpacing) {
    const int remembered = Flux.raftBar;
    // The first click on a bar group only makes it current; a click on the group that is already
    // current changes it.
    if (!PickBar(downModel_) || Flux.raftBar != remembered) return;
    const int k = Flux.raftBar;
    RaftBarRecord* bar = RaftBarOfNumber(k);
    if (!bar) return;
    if (tool_ == RaftToolDelete) {
      if (k <= 4) return;  // the meshes stay
      // A deleted bar keeps its record and its diameter; zero spacing and zero bars per metre mark
      // it as absent.
      bar->spacing = 0;
      bar->barsPerMetre = 0;
    } else if (tool_ == RaftToolDiameter) {
      // Steps of 2 within 6 to 36: a right click turns 12 into 14, and a left click leaves 6 as it
      // is.
      bar->diameter = static_cast<int16_t>(up ? std::min(36, bar->diameter + 2) : std::max(6, bar->diameter - 2));
    } else {
      // Steps of 50 within 50 to 500. A spacing of 0 becomes 50 with either button, so the
      // division below has a divisor.
      bar->spacing = static_cast<int16_t>(up ? std::min(500, bar->spacing + 50) : std::max(50, bar->spacing - 50));
      bar->barsPerMetre = static_cast<int16_t>(1000 / bar->spacing);
    }
  } else {
    return;
  }
  // Only a completed change gets here; a refused click has returned earlier and reports nothing.
  ReportBarsEdited(BarsOf::Raft);
  KeepPictureThroughOwnEdit();
  RefreshDrawing();
}

// ---- the window ---------------------------------------------------------------------

TfrmVistaPlt* ShowRaftView() {
  return ShowOrMakeView(frmVistaPlt, 760, 520, [](TfrmVistaPlt& v) {
    v.RefreshDrawing();
  });
}

void RegisterRaftView() {
  WindowClassEntry entry;
  // Opening the view by name goes through ShowRaftView, the same path as a direct call.
  entry.create = []() -> QWidget* { return ShowRaftView(); };
  RegisterWindowClass(WindowName::frmVistaPlt, entry);
}
