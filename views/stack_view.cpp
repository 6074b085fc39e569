/*
 * Draws the reinforcement of the current column stack and turns clicks on it into edits of its bar
 * and stirrup records. The shared GeoPil and Flux both name a column line, and CurrentStack
 * accepts GeoPil only while the two agree. The tool buttons set a tool and a kind of object;
 * PickAt then leads to EditBarRun or EditStirrups, which find what lies under the mouse, change
 * the record in ColumnReinfTable and report the edit. RefreshDrawing selects the stack again
 * before the status bar and the picture are brought up to date.
 */
#include "views/stack_view.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/window_factory.h"
#include "design/base/design_base.h"
#include "design/beam_line_bars.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/reinforcement/column_bar_table.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/qt/qt_ui.h"
#include "platform/strings.h"
#include "views/rebar_view_parts.h"
#include "views/beam_view.h"

TfrmVistaPls* frmVistaPls = nullptr;

namespace {

// Resource strings are Windows-1252 bytes and are converted here before Qt shows them.
QString StackResText(int id) { return FromCp1252(LoadResString(id)); }

const cGeoPil* CurrentStack() {
  const cGeoPil* g = GeoPil;
  return g && g->isValid && g->storeyCount > 0 && g->columnLine == Flux.columnLine - 1 ? g : nullptr;
}

// The check kind kept in the drawing options: 0 for bending, 1 for shear. UpdateStatusBar reads
// every value other than 1 as 0.
int16_t& CheckKindWord() { return DrawingOptionsTable.row[DrawingStackReinf][17]; }

// The distance from p to the segment a-b.
double StackPointToSegment(TPoint p, TPoint a, TPoint b) {
  const double ax = a.x, ay = a.y, bx = b.x, by = b.y;
  const double dx = bx - ax, dy = by - ay;
  const double l2 = dx * dx + dy * dy;
  // t is the place of p's projection along the segment, 0 at a and 1 at b. A segment of no length
  // would divide by zero, so it takes t = 0 and gives the distance to a.
  double t = l2 > 0 ? ((p.x - ax) * dx + (p.y - ay) * dy) / l2 : 0;
  // Past an end the nearest point is that end. From (0,0) to (10,0), the point (13,4) gives t =
  // 1.3, cut to 1, and the distance 5.
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (ax + t * dx), p.y - (ay + t * dy));
}

}  // namespace

// The order matters. The tool panels come before SetMouseTool, which hides them; the layout is
// activated before the surface is measured, so the drawing gets the laid-out size; the status
// panels are set up before SetMouseTool writes to them; and RefreshDrawing comes last, when the
// drawing exists.
TfrmVistaPls::TfrmVistaPls(QWidget* parent) : TfrmVistaArm(DrawingStackReinf, 16, parent) {
  resize(484, 362);
  setObjectName(QString::fromLatin1(WindowName::frmVistaPls));
  setWindowTitle(QStringLiteral("Vista Armature Pilastri"));
  btnFerro_ = AddToolRowButton(QStringLiteral("Ferri"), QStringLiteral("Strumenti per l'editing dei ferri"), "BtnFerro",
                               [this] { BtnFerroClick(); });
  btnStaffa_ = AddToolRowButton(QStringLiteral("Staffe"), QStringLiteral("Strumenti per l'editing della staffatura"),
                                "BtnStaffa", [this] { BtnStaffaClick(); });
  AddToolRowButton(QStringLiteral("90°"), QStringLiteral("Ruota vista di 90°"), "BtnTel", [this] { BtnTelClick(); });
  AddCommonToolButtons(QStringLiteral("Sposta il disegno. Cliccare e trascinare"), true);
  AddToolRowButton(QStringLiteral("Riprogetta"), QStringLiteral("Riprogetta l'armatura"), "BtnApriRiprogetta",
                   [this] { BtnApriRiprogettaClick(); });
  toolRow_->addStretch();

  panelFe_ = AddToolPanel("PanelFe", {{QStringLiteral("Inserisci"), nullptr, [this] { BtnInsFeClick(); }},
                               {QStringLiteral("Cancella"), nullptr, [this] { BtnCanFeClick(); }},
                               {QStringLiteral("Modifica"), nullptr, [this] { BtnModFeClick(); }}});
  panelStf_ = AddToolPanel("PanelStf", {{QStringLiteral("Modifica"), nullptr, [this] { BtnModStfClick(); }}});
  panel3_ = AddToolPanel("Panel3", {{QStringLiteral("Assegna le specifiche"), nullptr, [this] { BtnSpecificheClick(); }},
                             {QStringLiteral("Esegui il riprogetto"), nullptr, [this] { BtnRiprogettaClick(); }}});
  WatchStatusPanels(0, 1);

  LoadColumnWorkingSpecs();
  if (GeoPil) GeoPil->recheckPending = 1;
  Flux.SelectColumnWithBars(Flux.columnLine);
  Flux.drawingKind = DrawingStackReinf;
  layout()->activate();
  NoteOpeningSurface();
  stack_ = std::make_unique<cDisArmPls>(surface_->height(), surface_->width());
  StackViewDrawing = stack_.get();
  pendingSide_ = 1;
  const int widths[4] = {25, 15, 30, 30};
  UseFourStatusPanels(widths);
  SetMouseTool(ViewToolCursor, 0);
  Windows().Register(WindowName::frmVistaPls, this);
  RefreshDrawing();
}

TfrmVistaPls::~TfrmVistaPls() { FormClose(); }

// Reached from the destructor too, where stack_ is still alive. The two globals are cleared only
// while they point to this view and its drawing, so those of another view stay as they are.
void TfrmVistaPls::FormClose() {
  CloseWindow(WindowName::grCspi);
  UnregisterView(WindowName::frmVistaPls);
  if (StackViewDrawing == stack_.get()) StackViewDrawing = nullptr;
  if (frmVistaPls == this) frmVistaPls = nullptr;
}

// The hub's drawing kind is shared between the views, so it is set again each time this one
// becomes active.
void TfrmVistaPls::FormActivate() {
  Flux.drawingKind = DrawingStackReinf;
  surface_->update();
}

// The pointer leads into the global table itself, so a change made through it takes effect at
// once. Null without a current stack or when its line is outside the table.
ColumnReinfRecord* TfrmVistaPls::Record() const {
  const cGeoPil* g = CurrentStack();
  if (!g || g->columnLine < 0 || g->columnLine >= ColumnReinfTable.Count()) return nullptr;
  return &ColumnReinfTable[g->columnLine];
}

// In model units, from the drawing options; zero or a negative value counts as 100.
int TfrmVistaPls::PickTolerance() const {
  const int t = DrawingOptionsTable.row[DrawingStackReinf][13];
  return t > 0 ? t : 100;
}

// WallOfLine takes the line counted from 0, while the caption shows it counted from 1. A line that
// belongs to a wall is named by the wall's two numbers instead.
QString TfrmVistaPls::DrawingCaption() const {
  const int line = Flux.columnLine - 1;
  int a = 0, b = 0;
  if (cDisArmPls::WallOfLine(line, &a, &b))
    return QStringLiteral("Carpenteria armature nella parete %1-%2").arg(a).arg(b);
  return QStringLiteral("Carpenteria armature nella pilastrata %1").arg(Flux.columnLine);
}

// The changed-checks answer is taken once and used twice: for the new layout before the stack is
// selected, and for the refit after it. The status bar follows the selection because it reads the
// stack just chosen.
void TfrmVistaPls::RefreshDrawing() {
  ++refreshes_;
  // New results or checks: the stack is laid out and checked again, and
  // drawn as a view opened now would draw it.
  const bool checksChanged = ChecksChangedSinceDrawn();
  if (checksChanged) Design().RelayoutColumnStack();
  const bool exists = Flux.SelectColumnWithBars(Flux.columnLine);
  if (checksChanged && exists && RefitAsOpened(stack_, StackViewDrawing)) pendingSide_ = 1;
  if (stack_ && exists) UpdateStatusBar();
  ShowElement(stack_.get(), exists, DrawingCaption(), QStringLiteral(" (non disponibile)"));
}

void TfrmVistaPls::BtnDefClick() { DefaultView(stack_.get()); }

// The step grows with the scale and loses its fraction: at a scale of 2.5 it is 500, or 2500 with
// Shift. It is 0 without a drawing.
int TfrmVistaPls::KeyStep(bool shift) const {
  return stack_ ? static_cast<int>(stack_->xScale * (shift ? 1000 : 200)) : 0;
}

void TfrmVistaPls::ShowNextItem() { StepElement(GeoPil, &cGeoPil::SelectNextStack, 1, false); }
void TfrmVistaPls::ShowPreviousItem() { StepElement(GeoPil, &cGeoPil::SelectPreviousStack, 1, false); }

// Draws the stack as it is laid out, without selecting it again or checking for new results as
// RefreshDrawing does.
void TfrmVistaPls::ShowCurrentBar() {
  if (!stack_ || !CurrentStack()) return;
  stack_->Draw();
  surface_->update();
}

void TfrmVistaPls::BtnTelClick() {
  if (GeoPil && GeoPil->isValid) {
    GeoPil->elevationFrame = GeoPil->elevationFrame == 0 ? 1 : 0;
    // A line that belongs to a wall stays in frame 0, so the button does not turn it.
    if (cDisArmPls::WallOfLine(GeoPil->columnLine)) GeoPil->elevationFrame = 0;
  }
  pendingSide_ = 1;
  RefreshDrawing();
}

// ---- tools and status bar ------------------------------------------------------

void TfrmVistaPls::SetMouseTool(int tool, int kind) {
  TfrmVista::SetMouseTool(tool, kind);
  panelFe_->hide();
  panelStf_->hide();
  SetOptionPopupEnabled(true);
  prompt_.clear();
  if (kind == StackKindBars) suffix_ = QStringLiteral(" ferro");
  else if (kind == StackKindStirrups) suffix_ = QStringLiteral(" staffatura");
  QCursor cursor(Qt::ArrowCursor);
  switch (tool) {
    case ViewToolCursor:
      action_ = QStringLiteral("Individua/Interroga");
      suffix_.clear();
      prompt_ = QStringLiteral("Clicca un ferro o un istogramma di verifica");
      break;
    case StackToolInsert:
      action_ = QStringLiteral("Inserisci");
      prompt_ = QStringLiteral("Clicca su un lembo per inserire un ferro");
      SetOptionPopupEnabled(false);
      break;
    case StackToolDelete:
      action_ = QStringLiteral("Elimina");
      prompt_ = QStringLiteral("Clicca il ferro da eliminare");
      break;
    case StackToolModify:
      action_ = QStringLiteral("Modifica");
      prompt_ = QStringLiteral("Clicca col tasto sinistro per diminuire o col destro per aumentare");
      // In this tool the right button increases the value, so it must not open the option pop-up.
      SetOptionPopupEnabled(false);
      break;
    default:
      action_.clear();
      if (tool == 7 || tool == 8 || tool == ViewToolZoomWindow) suffix_.clear();
      ViewToolPrompt(tool, prompt_, cursor);
      break;
  }
  surface_->setCursor(cursor);
  UpdateStatusBar();
}

// Panel 3 is shared by the under-sizing warning and the tool's prompt. It is emptied first and the
// prompt is written only if no warning took the place, so a warning hides the prompt.
void TfrmVistaPls::UpdateStatusBar() {
  SetStatusText(3, QString());
  if (ProjectStateFlags.flag[FlagElastic]) {
    const int checkKind = CheckKindWord() == 1 ? 1 : 0;
    SetStatusText(0, QStringLiteral("Verifica a ") + StackResText(10350 + checkKind));
    SetStatusText(1, StackResText(10320 + std::clamp<int>(Flux.limitState, 0, kLimitStateCount - 1)));
    // The view shows the whole stack: it warns when any of its storeys
    // fails, whatever the current level, as the check of the bars shown
    // finds it (with the check diagrams shown or not).
    if (const cGeoPil* g = CurrentStack()) {
      // The flags read below come from the check, so it must be up to date first. The call goes
      // through GeoPil, the same object as g, because g is const.
      GeoPil->EnsureChecked();
      const uint8_t flags = g->StackUndersizing();
      const bool bending = flags & ZoneUndersized, shear = flags & ZoneShearNotCovered;
      SetStatusText(3, UndersizingWarning(bending, shear, QStringLiteral("presso-flessione")));
    }
  } else {
    // No checks to speak of (no analysis): no check kind nor limit state.
    SetStatusText(0, QString());
    SetStatusText(1, QString());
  }
  SetStatusText(2, action_ + suffix_);
  if (StatusText(3).isEmpty()) SetStatusText(3, prompt_);
}

void TfrmVistaPls::StatusBarMouseDown(int panel) {
  if (StepCheckStatus(panel, DrawingOptionsTable.row[DrawingStackReinf][17])) RefreshDrawing();
}

// SetMouseTool hides the bar and stirrup panels, so it must run before the panel is shown. It also
// stores the kind, which the panel's own buttons pass on when they choose a tool. The drawing is
// refreshed only if the check kind changed.
void TfrmVistaPls::OpenToolPanel(QToolButton* button, QWidget* panel, int kind, int checkKind) {
  SetMouseTool(ViewToolCursor, kind);
  ShowToolPanelUnder(button, panel);
  for (QToolButton* b : panel->findChildren<QToolButton*>()) b->setEnabled(true);
  if (SetViewCheckKind(DrawingStackReinf, checkKind)) RefreshDrawing();
}

// The bar tools show the bending check, the stirrup tool the shear check.
void TfrmVistaPls::BtnFerroClick() { OpenToolPanel(btnFerro_, panelFe_, StackKindBars, 0); }
void TfrmVistaPls::BtnStaffaClick() { OpenToolPanel(btnStaffa_, panelStf_, StackKindStirrups, 1); }

void TfrmVistaPls::BtnApriRiprogettaClick() { ShowRedesignPanel(this, btnFerro_, panel3_); }

void TfrmVistaPls::BtnSpecificheClick() {
  ShowOrCreate(WindowName::grCspi);
  panel3_->hide();
}

// The redesign comes first, so that the refresh and the two windows told to reload find the new
// bars.
void TfrmVistaPls::BtnRiprogettaClick() {
  // New bars, as in the column view.
  if (CurrentStack()) {
    RedesignCurrentColumnStack();
    KeepPictureThroughOwnEdit();
  }
  panel3_->hide();
  Flux.NotifyChange(ChangeNone, InvalidationUnsaved);
  RefreshDrawing();
  PostFormCommand(WindowName::grAlp, FormCommandReload);
  PostFormCommand(WindowName::grAtp, FormCommandReload);
}

// ---- mouse ------------------------------------------------------------------------

void TfrmVistaPls::PickAt(TPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (!stack_ || !CurrentStack()) return;
  if (tool_ == ViewToolCursor && kind_ == StackKindNone) PickBarRun(p);
  if (modifiers & Qt::ControlModifier) return;
  if (kind_ == StackKindBars)
    EditBarRun(button);
  else if (kind_ == StackKindStirrups)
    EditStirrups(button);
}

bool TfrmVistaPls::PickBarRun(TPoint p) {
  const cGeoPil* g = CurrentStack();
  if (!g || !Record()) return false;
  const int t = PickTolerance();
  for (int j = 0; j < g->barGroupCount; ++j) {
    const ColumnBarGroup& b = g->barGroups[static_cast<size_t>(j)];
    if (!b.placed || b.run < 0) continue;
    // The count is held to the size of the point array. n points make n - 1 segments, so a
    // polyline of one point or none is never hit.
    const int n = std::min<int>(b.polylineCount, kBarPolylinePoints);
    for (int i = 0; i + 1 < n; ++i)
      if (StackPointToSegment(p, b.schedulePolyline[i], b.schedulePolyline[i + 1]) <= t) {
        // Runs are counted from 0 in the bar groups and from 1 in the hub, so run 4 becomes
        // current bar 5.
        Flux.SetCurrent(SelectionColumnBar, b.run + 1);
        return true;
      }
  }
  return false;
}

int TfrmVistaPls::WhichBarPart(TPoint p) const {
  const cGeoPil* g = CurrentStack();
  if (!g) return 0;
  // The end windows reach t sideways and beyond the end, but 10 t along the bar. With t = 100, a
  // first point at y = 0 and a last at y = 3000, heights from -100 to 1000 give 2, from 2000 to
  // 3100 give 3, and 1500 gives 1. On a short bar where the windows overlap, the first end wins.
  const int t = PickTolerance(), T = 10 * t;
  for (int j = 0; j < g->barGroupCount; ++j) {
    const ColumnBarGroup& b = g->barGroups[static_cast<size_t>(j)];
    if (!b.placed || b.run != Flux.columnBar - 1 || b.polylineCount < 2) continue;
    const TPoint F = b.schedulePolyline[0], L = b.schedulePolyline[b.polylineCount - 1];
    if (p.x >= F.x - t && p.x <= F.x + t && p.y >= F.y - t && p.y <= F.y + T) return 2;
    if (p.x >= L.x - t && p.x <= L.x + t && p.y >= L.y - T && p.y <= L.y + t) return 3;
    return 1;
  }
  return 0;
}

// Each tool first picks the run under the mouse, and a miss leaves the record alone. Insert and
// delete do not refresh here: reporting the edit makes the hub call ShowCurrentBar. Modify
// refreshes by itself.
void TfrmVistaPls::EditBarRun(Qt::MouseButton button) {
  ColumnReinfRecord* record = Record();
  const cGeoPil* g = CurrentStack();
  if (!record || !g) return;
  const bool up = button != Qt::LeftButton;
  // Looked up at each call because PickBarRun changes the hub's current bar. Null when that number
  // is outside 1 to runCount.
  auto current = [&]() -> ColumnBarRun* {
    return Flux.columnBar >= 1 && Flux.columnBar <= record->runCount ? &ColumnRuns(*record)[Flux.columnBar - 1]
                                                                      : nullptr;
  };
  switch (tool_) {
    case StackToolInsert: {
      if (!PickBarRun(downModel_)) return;
      ColumnBarRun* r = current();
      if (!r) return;
      // One more bar in the same run, up to 128.
      r->count = static_cast<int16_t>(std::min(r->count + 1, 128));
      TidyColumnBars(*record, false);
      ReportBarsEdited(BarsOf::ColumnStack);
      KeepPictureThroughOwnEdit();
      break;
    }
    case StackToolDelete: {
      if (!PickBarRun(downModel_)) return;
      ColumnBarRun* r = current();
      if (!r) return;
      // A run of 3 bars becomes 2, but a run of one is removed whole, so no run is left with a
      // count of zero.
      if (r->count <= 1)
        RemoveColumnBar(*record, Flux.columnBar, nullptr);
      else
        r->count = static_cast<int16_t>(r->count - 1);
      TidyColumnBars(*record, false);
      ReportBarsEdited(BarsOf::ColumnStack);
      KeepPictureThroughOwnEdit();
      break;
    }
    case StackToolModify: {
      if (!PickBarRun(downModel_)) return;
      ColumnBarRun* r = current();
      if (!r) return;
      const int part = WhichBarPart(downModel_);
      if (part == 1) {
        // Steps of 2 within 6 to 36: a diameter of 16 becomes 18 with the right button and 14 with
        // the left.
        r->diameter = static_cast<int16_t>(StepEditValue(r->diameter, 2, up, 6, 36));
      } else if (part == 2) {
        // Zones count from 1, two to a storey. The first zone may rise to the last but not pass
        // it, and does not fall below 1.
        r->firstZone = static_cast<int16_t>(up ? std::min<int>(r->firstZone + 1, r->lastZone)
                                               : (r->firstZone < 3 ? 1 : r->firstZone - 1));
      } else if (part == 3) {
        // The last zone stops at the top of the stack, zone 6 for three storeys, and does not fall
        // below the first, so a bar keeps at least one zone.
        r->lastZone = static_cast<int16_t>(up ? std::min<int>(r->lastZone + 1, 2 * g->storeyCount)
                                              : std::max<int>(r->lastZone - 1, r->firstZone));
      } else {
        return;
      }
      ReportBarsEdited(BarsOf::ColumnStack);
      KeepPictureThroughOwnEdit();
      RefreshDrawing();
      break;
    }
    default:
      break;
  }
}

// Returns false, with pick untouched, when the point is off the band or outside the storeys. The
// zone count is tested first because each storey reads two stirrup records.
bool TfrmVistaPls::PickStirrupZone(TPoint p, StirrupZonePick& pick) const {
  const cGeoPil* g = CurrentStack();
  const ColumnReinfRecord* record = Record();
  if (!g || !record || !stack_ || record->zoneCount < 2 * g->storeyCount) return false;
  const ColumnStirrupRecord* st = ColumnStirrups(*record);
  const int t = PickTolerance();
  const int32_t xd = stack_->stirrupDimensionX;
  if (p.x < xd - t || p.x > xd + t) return false;
  const bool right = p.x > xd;
  for (int i = 0; i < g->storeyCount; ++i) {
    const ColumnStoreyRecord& s = g->storeys[static_cast<size_t>(i)];
    const int32_t foot = s.bottomY, head = s.topY;
    // The foot belongs to the storey and the head does not, so a level shared by two storeys picks
    // the upper one.
    if (p.y < foot || p.y >= head) continue;
    const ColumnStirrupRecord& E = st[2 * i];
    // The zone boundaries as drawn.
    const StoreyStirrupPlan plan = cDisArmPls::PlanStoreyStirrups(
        foot, head, std::max(s.clearStart[0], s.clearStart[1]), std::min(s.clearEnd[0], s.clearEnd[1]), E, st[2 * i + 1]);
    // With equal stirrups both end zones shrink to nothing and the middle record covers the whole
    // storey.
    const int32_t lowerEnd = plan.equal ? foot : foot + plan.lowerLength;
    const int32_t upperStart = plan.equal ? head : head - plan.upperLength;
    const int32_t y = p.y;
    int record2 = 2 * i, half = 0;
    // Each test relies on the ones before it having failed. With the foot at 0, the head at 3000
    // and end zones of 600, the limits are 300, 600, 1500, 2400 and 2700. Height 1800 falls in the
    // upper half of the middle zone: record 2i + 1, part 2 to the right of the dimension line and
    // part 4 to the left.
    if (y < (foot + lowerEnd) / 2) half = 0;
    else if (y < lowerEnd) half = 1;
    else if (y < (lowerEnd + upperStart) / 2) record2 = 2 * i + 1, half = 0;
    else if (y < upperStart) record2 = 2 * i + 1, half = 1;
    else if (y < (upperStart + head) / 2) half = 0;
    else half = 1;
    pick.record = record2;
    pick.part = right ? 1 + half : 3 + half;
    return true;
  }
  return false;
}

// Works only with the modify tool; the left button lowers the value and the others raise it.
// Diameters step by 2 within 6 to 36, spacings by 1 within 5 to 40, and legs by 1 within 2 to 128.
void TfrmVistaPls::EditStirrups(Qt::MouseButton button) {
  ColumnReinfRecord* record = Record();
  StirrupZonePick pick;
  if (!record || tool_ != StackToolModify || !PickStirrupZone(downModel_, pick)) return;
  if (pick.record < 0 || pick.record >= record->zoneCount) return;
  ColumnStirrupRecord& S = ColumnStirrups(*record)[pick.record];
  const bool up = button != Qt::LeftButton;
  switch (pick.part) {
    case 1: S.diameter = static_cast<int16_t>(StepEditValue(S.diameter, 2, up, 6, 36)); break;
    case 2: S.spacing = static_cast<int16_t>(StepEditValue(S.spacing, 1, up, 5, 40)); break;
    case 3: S.legsMain = static_cast<int16_t>(StepEditValue(S.legsMain, 1, up, 2, 128)); break;
    default: S.legsSecondary = static_cast<int16_t>(StepEditValue(S.legsSecondary, 1, up, 2, 128)); break;
  }
  ReportBarsEdited(BarsOf::ColumnStack);
  KeepPictureThroughOwnEdit();
  RefreshDrawing();
}

// ---- the window ---------------------------------------------------------------------

TfrmVistaPls* ShowStackView() {
  return ShowOrMakeView(frmVistaPls, 760, 520, [](TfrmVistaPls& v) {
    v.RefreshDrawing();
  });
}

// The factory goes under the same name that the constructor registers the open view with, and
// creates it through ShowStackView.
void RegisterStackView() {
  WindowClassEntry entry;
  entry.create = []() -> QWidget* { return ShowStackView(); };
  RegisterWindowClass(WindowName::frmVistaPls, entry);
}
