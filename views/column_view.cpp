/*
 * Shows the reinforcement of the current column storey and lets clicks query or edit it. The
 * level, column line and current bar live in Flux, the laid-out stack in GeoPil and the edited
 * records in ColumnReinfTable, so the view itself keeps little more than its drawing and its tool
 * texts. SetMouseTool chooses what a click means; PickAt then either shows check values, makes a
 * bar current, or passes the click to EditBar or EditStirrup. Edits change the record in place and
 * are reported through NotifyBars, and RefreshDrawing selects the stack again and redraws it.
 */
#include "views/column_view.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "app/window_factory.h"
#include "design/base/design_base.h"
#include "design/beam_line_bars.h"
#include "design/columns/column_design.h"
#include "design/columns/column_stack.h"
#include "drawing/diagrams/column_diagram.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/reinforcement/column_bar_table.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/qt/qt_ui.h"
#include "platform/strings.h"
#include "rebardrawing/columns/column_picks.h"

TfrmVistaPil* frmVistaPil = nullptr;

namespace column_view_impl {

QString Text(int id) { return FromCp1252(LoadResString(id)); }

// Returns a reference into the drawing options, so a write through it changes the stored option: 1
// means the shear check, and 0 is what the bar tools set for bending.
int16_t& CheckKindOption() { return DrawingOptionsTable.row[DrawingColumnReinf][17]; }

// One click on an edited value: up (any button but the left one) to `high`
// past `highFrom`, else by `step`; down to `low` below `lowFrom`, else by
// `step`.
int16_t Step(int value, bool up, int step, int lowFrom, int low, int highFrom, int high) {
  // The thresholds make the last step land exactly on the limit. With step 2, limits 6 and 36 and
  // thresholds 9 and 33, going up gives 32, 34, 36 and stays at 36, while going down gives 10, 8,
  // 6 and stays at 6. An odd 35 also goes to 36, and 7 to 6.
  if (up) return static_cast<int16_t>(value > highFrom ? high : value + step);
  return static_cast<int16_t>(value < lowFrom ? low : value - step);
}

}  // namespace column_view_impl
using column_view_impl::CheckKindOption;
using column_view_impl::Step;

TfrmVistaPil::TfrmVistaPil(QWidget* parent) : TfrmVistaArm(DrawingColumnReinf, 48, parent) {
  resize(484, 362);
  setObjectName(QString::fromLatin1(WindowName::frmVistaPil));
  btnFerro_ = AddToolRowButton(QStringLiteral("Ferri"), QStringLiteral("Strumenti per l'editing dei ferri"), "BtnFerro",
                               [this] { BtnFerroClick(); });
  btnStaffa_ = AddToolRowButton(QStringLiteral("Staffe"), QStringLiteral("Strumenti per l'editing della staffatura"),
                                "BtnStaffa", [this] { BtnStaffaClick(); });
  AddCommonToolButtons(QStringLiteral("Sposta il disegno. Cliccare e trascinare"), true);
  AddToolRowButton(QStringLiteral("Riprogetta"), QStringLiteral("Riprogetta l'armatura"), "BtnApriRiprogetta",
                   [this] { BtnApriRiprogettaClick(); });
  toolRow_->addStretch();

  // The two tool panels must exist before the first SetMouseTool below, which hides both.
  panelFe_ = AddToolPanel("PanelFe", {{QStringLiteral("Inserisci"), "BtnInsFe", [this] { BtnInsFeClick(); }},
                               {QStringLiteral("Cancella"), "BtnCanFe", [this] { BtnCanFeClick(); }},
                               {QStringLiteral("Modifica"), "BtnModFe", [this] { BtnModFeClick(); }}});
  panelStf_ = AddToolPanel("PanelStf", {{QStringLiteral("Modifica"), "BtnModStf", [this] { BtnModStfClick(); }}});
  panel3_ = AddToolPanel("Panel3", {{QStringLiteral("Assegna le specifiche"), "BtnSpecifiche", [this] { BtnSpecificheClick(); }},
                             {QStringLiteral("Esegui il riprogetto"), "BtnRiprogetta", [this] { BtnRiprogettaClick(); }}});
  WatchStatusPanels(0, 1);

  LoadColumnWorkingSpecs();
  // The layout is marked as out of date before the stack is selected. Level 0 is raised to 1 in
  // the selection, because a storey is named by its upper level and 0 has no level below it.
  if (GeoPil) GeoPil->layoutPending = 1;
  Flux.SelectColumnStackAtLevel(std::max<int>(Flux.level, 1), Flux.columnLine, true);
  Flux.drawingKind = DrawingColumnReinf;
  // The layout is forced now so that surface_ has its real size; the drawing is built from that
  // height and width two steps further on.
  layout()->activate();
  NoteOpeningSurface();
  column_ = std::make_unique<cDisArmPil>(surface_->height(), surface_->width());
  // A plain pointer for code outside the view; column_ stays the owner, and FormClose clears the
  // pointer again.
  ColumnViewDrawing = column_.get();
  pendingSide_ = 1;
  const int widths[4] = {25, 15, 30, 30};
  UseFourStatusPanels(widths);
  SetMouseTool(ViewToolCursor, 0);
  Windows().Register(WindowName::frmVistaPil, this);
  RefreshDrawing();
}

TfrmVistaPil::~TfrmVistaPil() { FormClose(); }

void TfrmVistaPil::FormClose() {
  CloseWindow(WindowName::grCspi);
  UnregisterView(WindowName::frmVistaPil);
  // Both globals are cleared only if they still refer to this view, so closing an old view does
  // not cut off a newer one. The tests also make a second run harmless for them, which matters
  // because the destructor calls this method too.
  if (ColumnViewDrawing == column_.get()) ColumnViewDrawing = nullptr;
  if (frmVistaPil == this) frmVistaPil = nullptr;
}

void TfrmVistaPil::FormActivate() {
  Flux.drawingKind = DrawingColumnReinf;
  surface_->update();
}

// Gives the record that edits write to, or null when there is no valid stack or its column line
// lies outside the table. The line is used here as an index from 0. EditBar and EditStirrup do
// nothing on null.
ColumnReinfRecord* TfrmVistaPil::Record() const {
  const cGeoPil* g = GeoPil;
  if (!g || !g->isValid || g->columnLine < 0 || g->columnLine >= ColumnReinfTable.Count()) return nullptr;
  return &ColumnReinfTable[g->columnLine];
}

int TfrmVistaPil::PickTolerance() const {
  const int t = DrawingOptionsTable.row[DrawingColumnReinf][13];
  // An option that is zero or negative counts as not set and gives 50.
  return t > 0 ? t : 50;
}

QString TfrmVistaPil::DrawingCaption() const {
  // Fallback when the stack is missing or has no storey at this level: level 3 reads "2-3". A
  // storey that is found replaces both numbers with its own end levels.
  int a = Flux.level - 1, b = Flux.level;
  if (const cGeoPil* g = GeoPil) {
    const int s = g->isValid ? g->StoreyOfLevel(Flux.level) : -1;
    if (s >= 0 && s < static_cast<int>(g->storeys.size())) {
      a = g->storeys[static_cast<size_t>(s)].bottomLevel;
      b = g->storeys[static_cast<size_t>(s)].topLevel;
    }
  }
  const QString levels = QStringLiteral(":  liv. %1-%2").arg(a).arg(b);
  int first = 0, second = 0;
  if (ColumnLineWallEnds(Flux.columnLine - 1, first, second))
    return QStringLiteral("Carpenteria armature nella parete %1-%2").arg(first).arg(second) + levels;
  return QStringLiteral("Carpenteria armature nel pilastro %1").arg(Flux.columnLine) + levels;
}

void TfrmVistaPil::RefreshDrawing() {
  // New results or checks: the stack is laid out and checked again, and
  // drawn as a view opened now would draw it.
  const bool checksChanged = ChecksChangedSinceDrawn();
  // The new layout has to come before the selection and the drawing, which would otherwise still
  // work on the old one.
  if (checksChanged) Design().RelayoutColumnStack();
  const bool exists = Flux.SelectColumnStackAtLevel(Flux.level, Flux.columnLine, false);
  // The drawing is refitted only when checks have changed and the column exists at this level;
  // other refreshes keep the present view of it.
  if (checksChanged && exists && RefitAsOpened(column_, ColumnViewDrawing)) pendingSide_ = 1;
  const QString caption = DrawingCaption();
  if (column_ && exists) UpdateStatusBar();
  ShowElement(column_.get(), exists, caption);
}

void TfrmVistaPil::BtnDefClick() { DefaultView(column_.get()); }

int TfrmVistaPil::KeyStep(bool shift) const {
  // 25 model units, or 125 with Shift, turned into whole pixels by truncation: a scale of 0.1
  // gives 2 or 12. Without a drawing the step is 0.
  return column_ ? static_cast<int>(column_->xScale * (shift ? 125 : 25)) : 0;
}

void TfrmVistaPil::ShowNextItem() { StepElement(GeoPil, &cGeoPil::SelectNextColumn, 1, false); }
void TfrmVistaPil::ShowPreviousItem() { StepElement(GeoPil, &cGeoPil::SelectPreviousColumn, 1, false); }
void TfrmVistaPil::GoUp() { StepElement(GeoPil, &cGeoPil::SelectNextLevel, 0, true); }
void TfrmVistaPil::GoDown() { StepElement(GeoPil, &cGeoPil::SelectPreviousLevel, 0, true); }

void TfrmVistaPil::ShowCurrentBar() {
  // A change of current bar needs only the two end sections drawn again, not the whole element;
  // both need a stack to draw from.
  if (!column_ || !column_->Stack()) return;
  column_->DrawEndSection(0);
  column_->DrawEndSection(1);
  surface_->update();
}

// ---- tools and status bar ----

void TfrmVistaPil::SetMouseTool(int tool, int kind) {
  TfrmVista::SetMouseTool(tool, kind);
  // Choosing any tool closes both panels, so OpenToolPanel has to call this method before it shows
  // one.
  panelFe_->hide();
  panelStf_->hide();
  suffix_ = kind == ColumnKindBars      ? QStringLiteral(" ferro")
            : kind == ColumnKindStirrups ? QStringLiteral(" staffatura")
                                         : QString();
  // The general view tools act on no bar or stirrup, so no edited object is named beside them even
  // if the kind is set.
  if (tool == ViewToolCursor || tool == ViewToolZoomIn || tool == ViewToolZoomOut || tool == ViewToolZoomWindow ||
      tool == ViewToolDrag)
    suffix_.clear();
  QCursor cursor(Qt::ArrowCursor);
  // Insert and modify give the right button a meaning of its own (one section only, or increase),
  // so the pop-up must not take it. Deletion does not look at the button and leaves the pop-up on.
  SetOptionPopupEnabled(tool != ColumnToolInsert && tool != ColumnToolModify);
  if (!ViewToolPrompt(tool, prompt_, cursor)) {
    switch (tool) {
      case ColumnToolInsert:
        action_ = QStringLiteral("Inserisci");
        prompt_ = QStringLiteral("Clicca su un lembo per inserire un ferro");
        break;
      case ColumnToolDelete:
        action_ = QStringLiteral("Elimina");
        prompt_ = QStringLiteral("Clicca il ferro da eliminare");
        break;
      case ColumnToolModify:
        action_ = QStringLiteral("Modifica");
        prompt_ = QStringLiteral("Clicca col tasto sinistro per diminuire o col destro per aumentare");
        break;
      default:
        action_ = QStringLiteral("Individua/Interroga");
        prompt_ = QStringLiteral("Clicca un ferro o un istogramma di verifica");
        break;
    }
  } else {
    action_ = QString();
  }
  surface_->setCursor(cursor);
  UpdateStatusBar();
}

void TfrmVistaPil::UpdateStatusBar() {
  // Cleared first because the last lines test this panel: the tool's prompt is written only where
  // no warning has been put.
  SetStatusText(3, QString());
  cGeoPil* g = GeoPil;
  const int zone = g && g->isValid ? g->ZoneOfLevel(Flux.level) : -1;
  // A storey needs two zones, its foot at this index and its head at the next, so the last zone of
  // the stack cannot start one.
  if (ProjectStateFlags.flag[FlagElastic] && zone >= 0 && zone + 1 < static_cast<int>(g->zones.size())) {
    // The warning says what the check of the bars shown finds, whether or
    // not the drawing shows the check diagrams.
    g->EnsureChecked();
    SetStatusText(0, QStringLiteral("Verifica a ") + column_view_impl::Text(10350 + (CheckKindOption() == 1 ? 1 : 0)));
    // The limit state is clamped to the known ones so that the resource number stays within its
    // run of texts.
    SetStatusText(1, column_view_impl::Text(10320 + std::clamp<int>(Flux.limitState, 0, kLimitStateCount - 1)));
    const int flags = g->StoreyUndersizing(zone);
    const bool bending = flags & ZoneUndersized, shear = flags & ZoneShearNotCovered;
    SetStatusText(3, UndersizingWarning(bending, shear, QStringLiteral("presso-flessione")));
  } else {
    // No checks to speak of (no analysis): no check kind nor limit state.
    SetStatusText(0, QString());
    SetStatusText(1, QString());
  }
  SetStatusText(2, action_ + suffix_);
  if (StatusText(3).isEmpty()) SetStatusText(3, prompt_);
}

void TfrmVistaPil::StatusBarMouseDown(int panel) {
  // The option is passed by reference and changed in the call; the drawing is redone only when the
  // call reports a change.
  if (StepCheckStatus(panel, CheckKindOption())) RefreshDrawing();
}

void TfrmVistaPil::OpenToolPanel(QToolButton* button, QWidget* panel, int kind, int checkKind) {
  // Opening a panel sets the kind but leaves the cursor tool active. EditBar and EditStirrup
  // ignore that tool, so clicks change nothing until a button of the panel is pressed.
  SetMouseTool(ViewToolCursor, kind);
  ShowToolPanelUnder(button, panel);
  int16_t& current = CheckKindOption();
  // The check kind is a stored option, so it stays as set here after the panel closes; the redraw
  // is spared when it already fits.
  if (current != checkKind) {
    current = static_cast<int16_t>(checkKind);
    RefreshDrawing();
  }
}

// The bar tools show the bending check, the stirrup tool the shear check.
void TfrmVistaPil::BtnFerroClick() { OpenToolPanel(btnFerro_, panelFe_, ColumnKindBars, 0); }
void TfrmVistaPil::BtnStaffaClick() { OpenToolPanel(btnStaffa_, panelStf_, ColumnKindStirrups, 1); }

void TfrmVistaPil::BtnApriRiprogettaClick() {
  // Placed 4 pixels from the window's right edge and just under the button row, whose lower edge
  // is taken from the bar button.
  panel3_->move(width() - panel3_->width() - 4, btnFerro_->mapTo(this, QPoint(0, btnFerro_->height())).y());
  panel3_->raise();
  panel3_->show();
}

void TfrmVistaPil::BtnSpecificheClick() {
  ShowOrCreate(WindowName::grCspi);
  panel3_->hide();
}

void TfrmVistaPil::BtnRiprogettaClick() {
  // New bars, as those of "Progetto" and of an edit: the pushover and the
  // shakedowns go first, and what read a dropped shakedown is checked again
  // after.
  if (Flux.SelectColumnStackAtLevel(Flux.level, Flux.columnLine, false)) {
    RedesignCurrentColumnStack();
    KeepPictureThroughOwnEdit();
  }
  // From here on the steps run even if no stack could be selected; only the redesign itself is
  // skipped then.
  panel3_->hide();
  Flux.NotifyChange(ChangeNone, InvalidationUnsaved);
  RefreshDrawing();
  PostFormCommand(WindowName::grAlp, FormCommandReload);
  PostFormCommand(WindowName::grAtp, FormCommandReload);
}

// ---- mouse ----

void TfrmVistaPil::PickAt(TPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (!column_ || !column_->Stack()) return;
  // Queries need the cursor tool and no edited kind. A check arm is tried first, so where an arm
  // and a bar overlap the check values win and the current bar stays as it was.
  if (tool_ == ViewToolCursor && kind_ == ColumnKindNone) {
    const ColumnArmPick arm = PickColumnCheckArm(*column_, p);
    if (arm.found)
      ShowCheckValues(arm.zone, arm.arm);
    else
      PickBar(p);
  }
  // Ctrl blocks the edits only; the query above has already been answered.
  if (modifiers & Qt::ControlModifier) return;
  if (kind_ == ColumnKindBars)
    EditBar(button);
  else if (kind_ == ColumnKindStirrups)
    EditStirrup(button);
}

void TfrmVistaPil::FormMouseUp(QPoint client) {
  TfrmVista::FormMouseUp(client);
  // The check values stay up only while the mouse button is held.
  if (tool_ == ViewToolCursor && HintLabel()->isVisible()) HintLabel()->hide();
}

bool TfrmVistaPil::PickBar(TPoint p) {
  if (!column_) return false;
  // A negative group means that no bar lies within the tolerance, and the current bar is then left
  // alone. Runs are counted from 0 in the layout but from 1 in Flux, so run 0 becomes bar 1;
  // EditBar takes the 1 off again.
  const int group = PickColumnBarGroup(*column_, p, PickTolerance());
  if (group < 0) return false;
  Flux.SetCurrent(SelectionColumnBar, GeoPil->barGroups[static_cast<size_t>(group)].run + 1);
  return true;
}

void TfrmVistaPil::ShowCheckValues(int zone, int arm) {
  const cGeoPil* g = GeoPil;
  if (!column_ || !g || zone < 0 || zone >= static_cast<int>(g->zones.size()) || column_->Z < 0) return;
  const int ls = std::clamp<int>(Flux.limitState, 0, kLimitStateCount - 1);
  const ColumnZoneState& s = g->zones[static_cast<size_t>(zone)].states[ls];
  const ColumnZoneState& foot = g->zones[static_cast<size_t>(column_->Z)].states[ls];
  const ColumnZoneState& head = g->zones[static_cast<size_t>(column_->Z + 1)].states[ls];
  const bool shear = CheckKindOption() == 1;
  // The four arms pair up on two axes: arms 0 and 1 read axis 0, arms 2 and 3 axis 1. Shear values
  // are kept per axis, bending values per arm.
  const int axis = arm / 2;
  char text[96];
  // Limit states with a strength check show acting against resisting values, the others show
  // stresses. The resisting moment takes the sign of the acting one, so that both read the same
  // way. Moments are scaled by 1e-6 and shears by 1e-3: 150000000 is shown as 150.00.
  if (ls < LimitStateTable.Capacity() && LimitStateTable[ls].strengthCheck) {
    if (shear)
      std::snprintf(text, sizeof text, " Ta/Tu: %.2f/%.2f ", s.shear[axis] * 0.001, s.shearCapacity[axis] * 0.001);
    else
      std::snprintf(text, sizeof text, " Ma/Mu: %.2f/%.2f ", s.moment[arm] * 0.000001,
                    std::copysign(s.resistingMoment[arm], static_cast<double>(s.moment[arm])) * 0.000001);
  } else if (shear) {
    // For shear the larger value of foot and head is shown whichever end was clicked, unlike the
    // bending stresses below, which belong to the clicked zone alone.
    std::snprintf(text, sizeof text, " st:%.1f  tc:%.1f ",
                  std::max(foot.stirrupStress[axis], head.stirrupStress[axis]) * 100,
                  std::max(foot.shearStress[axis], head.shearStress[axis]) * 100);
  } else {
    std::snprintf(text, sizeof text, " sf:%.1f  sc:%.1f ", s.steelStress[arm] * 100, s.concreteStress[arm] * 100);
  }
  QLabel* hint = HintLabel();
  hint->setText(QString::fromLatin1(text));
  hint->adjustSize();
  // The histogram's centre lies 5 * u, half of H, to the right of its origin, and r is the same
  // half side in pixels. With H = 1000 and a scale of 0.1 the centre is 500 model units along and
  // r is 50 pixels.
  const int32_t u = column_->H / 10;
  const TPoint origin = zone == column_->Z ? column_->footHistogram : column_->headHistogram;
  const TPoint c = column_->ModelToWindow({origin.x + 5 * u, origin.y});
  const int r = static_cast<int>(column_->H * column_->xScale * 0.5);
  const int w = hint->width(), h = hint->height();
  switch (arm) {
    case 0: hint->move(c.x + r, c.y - h / 2); break;
    // Left of the arm, so that the values do not cover the histogram.
    case 1: hint->move(c.x - r - w, c.y - h / 2); break;
    // Window y grows downwards, so arm 2 puts the label above the histogram and arm 3 below it.
    case 2: hint->move(c.x - w / 2, c.y - r - h); break;
    default: hint->move(c.x - w / 2, c.y + r); break;
  }
  hint->raise();
  hint->show();
}

// ---- edits ----

void TfrmVistaPil::NotifyBars() {
  ReportBarsEdited(BarsOf::ColumnStack);
  KeepPictureThroughOwnEdit();
}

void TfrmVistaPil::EditBar(Qt::MouseButton button) {
  ColumnReinfRecord* record = Record();
  if (!record || !column_) return;
  const bool up = button != Qt::LeftButton;
  switch (tool_) {
    case ColumnToolInsert: {
      const ColumnFacePick face = PickColumnInsertionFace(*column_, downModel_, PickTolerance());
      if (!face.found) return;
      // This is the shared template itself, not a copy: the side and zones set below remain in it
      // after the insertion.
      ColumnBarRun& run = ColumnBarRunTemplate;
      NormalizeColumnBar(*record, run);
      run.side = static_cast<int16_t>(face.face - 1);
      const int Z = column_->Z;
      // Zones in a run count from 1, while Z counts from 0. With Z = 2 the left button makes a bar
      // through the whole storey, zones 3 to 4; another button on section 1 makes one in zone 4
      // only.
      if (!up) {
        run.firstZone = static_cast<int16_t>(Z + 1);
        run.lastZone = static_cast<int16_t>(Z + 2);
      } else {
        run.firstZone = run.lastZone = static_cast<int16_t>(Z + face.section + 1);
      }
      // The new run goes after the last one. If the insertion is refused, nothing is tidied, laid
      // out or reported.
      if (!InsertColumnBarRecord(*record, record->runCount + 1, &run)) return;
      TidyColumnBars(*record, false);
      if (GeoPil) {
        // The bars are laid out again before the edit is reported, so that the groups PickBar
        // searches include the new run.
        GeoPil->layoutPending = 1;
        GeoPil->LayoutBars();
      }
      NotifyBars();
      break;
    }
    case ColumnToolDelete: {
      // PickBar makes the clicked bar current, and its number is then read back from Flux. It is
      // checked against the record because the number comes from the layout, not from the record
      // being edited.
      if (!PickBar(downModel_)) return;
      const int c = Flux.columnBar;
      if (c < 1 || c > record->runCount) return;
      ColumnBarRun& run = ColumnRuns(*record)[c - 1];
      // A click takes away one bar, not the whole run: a count of 3 becomes 2, and a run with a
      // single bar is removed.
      if (run.count < 2) RemoveColumnBar(*record, c, &ColumnBarRunTemplate);
      else --run.count;
      TidyColumnBars(*record, false);
      NotifyBars();
      break;
    }
    case ColumnToolModify: {
      if (!PickBar(downModel_)) return;
      const int c = Flux.columnBar;
      if (c < 1 || c > record->runCount) return;
      ColumnBarRun& run = ColumnRuns(*record)[c - 1];
      run.diameter = Step(run.diameter, up, 2, 9, 6, 33, 36);
      NotifyBars();
      RefreshDrawing();
      break;
    }
    default:
      break;
  }
}

void TfrmVistaPil::EditStirrup(Qt::MouseButton button) {
  ColumnReinfRecord* record = Record();
  // Stirrups have no insert or delete, so every tool but modify leaves here.
  if (!record || !column_ || tool_ != ColumnToolModify) return;
  const ColumnQuarterPick pick = PickColumnStirrupQuarter(*column_, downModel_);
  if (!pick.found || pick.zone < 0 || pick.zone >= record->zoneCount) return;
  ColumnStirrupRecord& s = ColumnStirrups(*record)[pick.zone];
  const bool up = button != Qt::LeftButton;
  // Each quarter of the stirrup symbol edits one value of the zone, within the limits given to
  // Step: diameter 6 to 36, spacing 5 to 40, and legs 2 to 128 in either direction.
  switch (pick.quarter) {
    case 1: s.diameter = Step(s.diameter, up, 2, 9, 6, 33, 36); break;
    case 2: s.spacing = Step(s.spacing, up, 1, 7, 5, 38, 40); break;
    case 3: s.legsMain = Step(s.legsMain, up, 1, 4, 2, 126, 128); break;
    default: s.legsSecondary = Step(s.legsSecondary, up, 1, 4, 2, 126, 128); break;
  }
  NotifyBars();
  RefreshDrawing();
}

// ---- the window ----

TfrmVistaPil* ShowColumnView() {
  return ShowOrMakeView(frmVistaPil, 760, 520, [](TfrmVistaPil& v) {
    v.RefreshDrawing();
  });
}

void RegisterColumnView() {
  WindowClassEntry entry;
  entry.create = []() -> QWidget* { return ShowColumnView(); };
  entry.levelStep = [](QWidget* window, int direction) {
    // The window arrives as a plain QWidget, and one of another class is ignored. A positive
    // direction goes up, any other value goes down.
    if (auto* view = dynamic_cast<TfrmVistaPil*>(window)) direction > 0 ? view->GoUp() : view->GoDown();
  };
  RegisterWindowClass(WindowName::frmVistaPil, entry);
}
