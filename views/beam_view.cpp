/*
 * Shows the reinforcement of one beam line, the frame and level selected in Flux, and lets the
 * mouse edit its bars and stirrups. A click is first matched against the check diagrams or the
 * bars, then, unless Ctrl is held, passed to the edit of the active kind and tool. The edits
 * change the line's reinforcement record in place and report it through NotifyBars. RefreshDrawing
 * brings layout, checks, status bar and picture into step again. The global line geometry, Flux
 * and the drawing options are shared with the rest of the program, so each handler fetches the
 * current line anew.
 */
#include "views/beam_view.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/window_factory.h"
#include "design/base/design_base.h"
#include "design/beam_line_bars.h"
#include "design/beams/beam_design.h"
#include "design/beams/beam_line.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/layers.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/records/settings.h"
#include "model/reinforcement/beam_bar_table.h"
#include "model/reinforcement/reinf_tables.h"
#include "platform/qt/qt_ui.h"
#include "platform/strings.h"
#include "views/rebar_view_parts.h"

// The open view, or null. FormClose sets it back to null, but only when it still points at the
// view being closed.
TfrmVistaTrv* frmVistaTrv = nullptr;

namespace {

// Null unless a line is built and has at least one span, so callers test only the pointer before
// they read spans, zones or bar groups.
const cGeoTrv* CurrentLine() {
  const cGeoTrv* line = BeamLineGeometry;
  return line && line->built && line->spanCount > 0 ? line : nullptr;
}

QString Caption() {
  return QStringLiteral("Carpenteria armature nel telaio %1 al livello %2").arg(Flux.frame).arg(Flux.level);
}

QString Text(int id) { return FromCp1252(LoadResString(id)); }

// With (ax, ay) a unit direction, the result is the signed distance of (bx, by) from the line
// along it: direction (1, 0) and point (5, -3) give -3. The picks below rely on both the size and
// the sign.
double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

}  // namespace

// The order matters here: the tool panels exist before SetMouseTool hides them, and the drawing
// exists before RefreshDrawing shows it.
TfrmVistaTrv::TfrmVistaTrv(QWidget* parent) : TfrmVistaArm(DrawingBeamReinf, 48, parent) {
  resize(484, 362);
  setObjectName(QString::fromLatin1(WindowName::frmVistaTrv));
  btnFerro_ = AddToolRowButton(QStringLiteral("Ferri"), QStringLiteral("Strumenti per l'editing dei ferri"), nullptr,
                               [this] { BtnFerroClick(); });
  btnStaffa_ = AddToolRowButton(QStringLiteral("Staffe"), QStringLiteral("Strumenti per l'editing della staffatura"),
                                nullptr, [this] { BtnStaffaClick(); });
  AddCommonToolButtons(QStringLiteral("Sposta il disegno"), false);
  AddToolRowButton(QStringLiteral("Riprogetta"), QStringLiteral("Riprogetto dell'armatura"), nullptr,
                   [this] { BtnApriRiprogettaClick(); });
  toolRow_->addStretch();

  panelFe_ = AddToolPanel("PanelFe", {{QStringLiteral("Inserisci"), nullptr, [this] { BtnInsFeClick(); }},
                               {QStringLiteral("Cancella"), nullptr, [this] { BtnCanFeClick(); }},
                               {QStringLiteral("Modifica"), nullptr, [this] { BtnModFeClick(); }},
                               {QStringLiteral("Cambia Sup/Par/Inf"), nullptr, [this] { BtnQuoFeClick(); }}});
  panelStf_ = AddToolPanel("PanelStf", {{QStringLiteral("Modifica"), nullptr, [this] { BtnModStfClick(); }}});
  panel3_ = AddToolPanel("Panel3", {{QStringLiteral("Assegna le specifiche"), nullptr, [this] { BtnSpecificheClick(); }},
                             {QStringLiteral("Esegui il riprogetto"), nullptr, [this] { BtnRiprogettaClick(); }}});
  WatchStatusPanels(0, 1);

  LoadBeamWorkingSpecs();
  // Set before the first refresh, so that the bars count as still to be laid out when the view
  // opens.
  if (BeamLineGeometry) BeamLineGeometry->barsPending = 1;
  Flux.SelectCurrentOrFirstBeamWithBars(true);
  Flux.drawingKind = DrawingBeamReinf;
  // The layout is activated now because the drawing is built from the surface's height and width
  // just below, which have to be the laid out ones.
  layout()->activate();
  NoteOpeningSurface();
  // The view owns the drawing; BeamViewDrawing only points at it. The height is passed before the
  // width.
  beams_ = std::make_unique<cDisArmTrv>(surface_->height(), surface_->width());
  BeamViewDrawing = beams_.get();
  pendingSide_ = 1;
  const int widths[4] = {25, 15, 30, 30};
  UseFourStatusPanels(widths);
  SetMouseTool(ViewToolCursor, 0);
  Windows().Register(WindowName::frmVistaTrv, this);
  RefreshDrawing();
}

// The members are destroyed after this body, so FormClose can still compare against beams_.
TfrmVistaTrv::~TfrmVistaTrv() { FormClose(); }

void TfrmVistaTrv::FormClose() {
  CloseWindow(WindowName::grCstr);
  UnregisterView(WindowName::frmVistaTrv);
  // The shared pointer is cleared only if it is this view's drawing, so that closing one view does
  // not take away the drawing of another.
  if (BeamViewDrawing == beams_.get()) BeamViewDrawing = nullptr;
  if (frmVistaTrv == this) frmVistaTrv = nullptr;
}

void TfrmVistaTrv::FormActivate() {
  Flux.drawingKind = DrawingBeamReinf;
  surface_->update();
}

// Null whenever there is no current line, also when the geometry exists but is not built or has no
// spans.
BeamReinfRecord* TfrmVistaTrv::Record() const {
  const cGeoTrv* line = CurrentLine();
  return line ? line->ReinforcementRecord() : nullptr;
}

// The tolerance is compared with distances in model coordinates, not in pixels. A zero or negative
// option would leave almost nothing to hit, so 100 is used instead.
int TfrmVistaTrv::PickTolerance() const {
  const int t = DrawingOptionsTable.row[DrawingBeamReinf][13];
  return t > 0 ? t : 100;
}

void TfrmVistaTrv::RefreshDrawing() {
  // New results or checks: the beam line is laid out and checked again, and
  // drawn as a view opened now would draw it.
  const bool checksChanged = ChecksChangedSinceDrawn();
  // The relayout comes before the beam is selected and drawn, so that the picture and the warning
  // in the status bar rest on the new results.
  if (checksChanged) Design().RelayoutBeamLine();
  const bool exists = Flux.SelectBeamWithBars(Flux.level, Flux.frame, false);
  // The refit is tried only for a beam that exists, and pendingSide_ then goes back to the value
  // the constructor gives it.
  if (checksChanged && exists && RefitAsOpened(beams_, BeamViewDrawing)) pendingSide_ = 1;
  UpdateStatusBar();
  ShowElement(beams_.get(), exists, Caption());
}

void TfrmVistaTrv::BtnDefClick() { DefaultView(beams_.get()); }

// The step follows the zoom through xScale and is cut to an integer: a scale of 2.5 gives 500, or
// 2500 with shift. Without a drawing it is 0.
int TfrmVistaTrv::KeyStep(bool shift) const {
  return beams_ ? static_cast<int>(beams_->xScale * (shift ? 1000 : 200)) : 0;
}

void TfrmVistaTrv::ShowNextItem() { StepElement(BeamLineGeometry, &cGeoTrv::SelectNextFrame, 1, false); }
void TfrmVistaTrv::ShowPreviousItem() { StepElement(BeamLineGeometry, &cGeoTrv::SelectPreviousFrame, 1, false); }
void TfrmVistaTrv::GoUp() { StepElement(BeamLineGeometry, &cGeoTrv::SelectNextLevel, 0, true); }
void TfrmVistaTrv::GoDown() { StepElement(BeamLineGeometry, &cGeoTrv::SelectPreviousLevel, 0, true); }

void TfrmVistaTrv::ShowCurrentBar() {
  if (!beams_ || !CurrentLine()) return;
  beams_->DrawBars();
  surface_->update();
}

// ---- tools and status bar ------------------------------------------------------

void TfrmVistaTrv::SetMouseTool(int tool, int kind) {
  // Both editing panels are hidden on every change of tool, so a caller that wants a panel open
  // has to show it after this call.
  TfrmVista::SetMouseTool(tool, kind);
  panelFe_->hide();
  panelStf_->hide();
  suffix_ = kind == BeamKindBars ? QStringLiteral(" ferro") : kind == BeamKindStirrups ? QStringLiteral(" staffatura") : QString();
  // The cursor and the view tools act on no bar or stirrup, so the text names none, even when a
  // kind is set.
  if (tool == ViewToolCursor || tool == 7 || tool == 8 || tool == ViewToolZoomWindow) suffix_.clear();
  QCursor cursor(Qt::ArrowCursor);
  // While modifying, the right button raises a value, so the option popup is switched off for that
  // tool.
  SetOptionPopupEnabled(tool != BeamToolModify);
  static const ViewToolText kTexts[] = {
      {ViewToolCursor, "Individua/Interroga", "Clicca un ferro o un istogramma di verifica"},
      {BeamToolInsert, "Inserisci", "Clicca e trascina o clicca su sagoma esistente per aggiungere"},
      {BeamToolDelete, "Elimina", "Clicca l'oggetto da eliminare"},
      {BeamToolModify, "Modifica", "Clicca col tasto sinistro per diminuire o col destro per aumentare"},
      {BeamToolFace, "Cambia quota", "Clicca sul ferro da modificare nella quota"}};
  ViewToolTexts(tool, kTexts, 5, action_, prompt_, cursor);
  surface_->setCursor(cursor);
  UpdateStatusBar();
}

void TfrmVistaTrv::UpdateStatusBar() {
  // Panel 3 is shared: it is emptied first, a warning of undersizing may then fill it, and the
  // tool's prompt goes in at the end only if it is still empty.
  SetStatusText(3, QString());
  if (ProjectStateFlags.flag[FlagElastic]) {
    // Any option value other than 1 counts as 0, so the text read below is 10350 or 10351 and no
    // other.
    const int checkKind = DrawingOptionsTable.row[DrawingBeamReinf][17] == 1 ? 1 : 0;
    bool bending = false, shear = false;
    // The warning says what the check of the bars shown finds, whether or
    // not the drawing shows the check diagrams.
    if (CurrentLine()) {
      // The check is brought up to date before its outcome is asked for; otherwise the warning
      // could speak of the bars as they were before an edit.
      BeamLineGeometry->EnsureChecked();
      bending = BeamLineGeometry->CheckFailed(BeamZoneBendingUndersized);
      shear = BeamLineGeometry->CheckFailed(BeamZoneShearUndersized);
    }
    SetStatusText(0, QStringLiteral("Verifica a ") + Text(10350 + checkKind));
    // The clamp keeps the resource number within the texts of the limit states, whatever Flux
    // holds.
    SetStatusText(1, Text(10320 + std::clamp<int>(Flux.limitState, 0, kLimitStateCount - 1)));
    SetStatusText(3, UndersizingWarning(bending, shear, QStringLiteral("flessione")));
  } else {
    // No checks to speak of (no analysis): no check kind nor limit state.
    SetStatusText(0, QString());
    SetStatusText(1, QString());
  }
  SetStatusText(2, action_ + suffix_);
  if (StatusText(3).isEmpty()) SetStatusText(3, prompt_);
}

void TfrmVistaTrv::StatusBarMouseDown(int panel) {
  if (StepCheckStatus(panel, DrawingOptionsTable.row[DrawingBeamReinf][17])) RefreshDrawing();
}

void TfrmVistaTrv::OpenToolPanel(QToolButton* button, QWidget* panel, int kind, int checkKind) {
  // The tool is set first because SetMouseTool hides the panels; the other way round, the panel
  // just opened would vanish. The drawing is refreshed only if the kind of check really changed.
  SetMouseTool(ViewToolCursor, kind);
  ShowToolPanelUnder(button, panel);
  if (SetViewCheckKind(DrawingBeamReinf, checkKind)) RefreshDrawing();
}

// The bar tools show the bending check, the stirrup tool the shear check.
void TfrmVistaTrv::BtnFerroClick() { OpenToolPanel(btnFerro_, panelFe_, BeamKindBars, 0); }
void TfrmVistaTrv::BtnStaffaClick() { OpenToolPanel(btnStaffa_, panelStf_, BeamKindStirrups, 1); }

void TfrmVistaTrv::BtnApriRiprogettaClick() { ShowRedesignPanel(this, btnFerro_, panel3_); }

void TfrmVistaTrv::BtnSpecificheClick() {
  ShowOrCreate(WindowName::grCstr);
  panel3_->hide();
}

void TfrmVistaTrv::BtnRiprogettaClick() {
  // New bars, as those of "Progetto" and of an edit: the pushover and the
  // shakedowns go first, and the columns that read the line's bars are
  // checked again after.
  RedesignCurrentBeamLine();
  KeepPictureThroughOwnEdit();
  panel3_->hide();
  Flux.NotifyChange(ChangeNone, InvalidationUnsaved);
  RefreshDrawing();
  // The two windows are told to reload last, when the redesigned line has been reported and
  // refreshed here.
  PostFormCommand(WindowName::grAlt, FormCommandReload);
  PostFormCommand(WindowName::grAtt, FormCommandReload);
}

// ---- mouse ------------------------------------------------------------------------

void TfrmVistaTrv::PickAt(TPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  HintLabel()->hide();
  const cGeoTrv* line = CurrentLine();
  if (!line || !beams_) return;
  CheckDiagramPick pick;
  // The diagrams are tried before the bars, and only while they are drawn. A hit moves the stored
  // x of the click to the x of the pick, so an edit that follows starts from there.
  if (beams_->checkDiagrams && PickBeamCheckDiagram(*line, beams_->checkBaseY, p, pick)) {
    downModel_.x = pick.x;
    ShowCheckHint(pick.zone, pick.band, pick.x);
  } else {
    PickBar(p);
  }
  // With Ctrl held the click only selects a bar or shows a hint; no edit runs, whichever tool is
  // active.
  if (modifiers & Qt::ControlModifier) return;
  if (kind_ == BeamKindBars)
    EditBarAt(button);
  else if (kind_ == BeamKindStirrups)
    EditStirrupAt(button);
}

void TfrmVistaTrv::FormMouseMove(QPoint client) {
  TfrmVista::FormMouseMove(client);
  if (tracking_ && kind_ == BeamKindBars) surface_->update();
}

void TfrmVistaTrv::FormMouseUp(QPoint client) {
  // Noted before the base class handles the release, so that the decision rests on the state
  // during the drag and not on what the base class leaves.
  const bool inserting = tracking_ && kind_ == BeamKindBars && tool_ == BeamToolInsert;
  TfrmVista::FormMouseUp(client);
  if (inserting)
    FinishBarInsert();
  else if (tool_ != ViewToolCursor)
    HintLabel()->hide();
}

void TfrmVistaTrv::PaintOverlay(QPainter& painter) {
  // The rubber line of an insert drag.
  if (!tracking_ || kind_ != BeamKindBars || tool_ != BeamToolInsert) return;
  painter.setPen(QPen(QColor(192, 192, 192), 1));
  painter.drawLine(downWindow_, currentWindow_);
}

bool TfrmVistaTrv::PickBar(TPoint p) {
  const cGeoTrv* line = CurrentLine();
  const BeamReinfRecord* record = Record();
  if (!line || !record || !beams_) return false;
  // Selects the first bar, in group order, with a segment near the point. With a tolerance of 100,
  // a segment from (0, 0) to (1000, 0) and a click at (1080, -60), across is 60 and beyond is 580
  // - 500 = 80, so the bar is hit.
  const BeamBarRun* runs = BeamRuns(*record);
  const int tolerance = PickTolerance();
  for (int g = 0; g < line->barGroupCount; ++g) {
    const BeamBarGroup& group = line->barGroups[static_cast<size_t>(g)];
    // A group without an entry in scheduleOffsets has no known place in the drawing, so it cannot
    // be picked; the test also keeps the index below within the vector.
    if (!cDisArmTrv::InSchedule(group) || g >= static_cast<int>(beams_->scheduleOffsets.size())) continue;
    TPoint q[16];
    const int n = cDisArmTrv::GroupPoints(group, q);
    const int32_t offset = beams_->scheduleOffsets[static_cast<size_t>(g)];
    for (int i = 0; i + 1 < n; ++i) {
      const double ax = q[i].x, ay = q[i].y + offset, bx = q[i + 1].x, by = q[i + 1].y + offset;
      const double len = std::hypot(bx - ax, by - ay);
      // Segments of no length are passed over, as the unit direction would divide by zero.
      if (len <= 0) continue;
      const double ux = (bx - ax) / len, uy = (by - ay) / len, cx = (ax + bx) / 2, cy = (ay + by) / 2;
      const double dx = p.x - cx, dy = p.y - cy;
      const int across = std::abs(static_cast<int>(Cross(ux, uy, dx, dy)));
      const int beyond = static_cast<int>(std::fabs(dx * ux + dy * uy) - len / 2);
      if (across <= tolerance && beyond <= tolerance) {
        // A group points into the record's array of runs, so the difference of the pointers is the
        // run's index. Flux counts bars from 1, hence the added one.
        const int index = static_cast<int>(group.run - runs) + 1;
        Flux.SetCurrent(SelectionBeamBar, index);
        return true;
      }
    }
  }
  return false;
}

int TfrmVistaTrv::PickBarPart(TPoint p) const {
  const cGeoTrv* line = CurrentLine();
  const BeamReinfRecord* record = Record();
  // Returns 1 for the body of the selected bar, 2 for its start, 3 for its end and 0 for none. The
  // bar is the one in Flux, so PickBar has to have selected it first.
  if (!line || !record || !beams_ || Flux.beamBar < 1 || Flux.beamBar > record->runCount) return 0;
  const BeamBarRun* run = &BeamRuns(*record)[Flux.beamBar - 1];
  const int tolerance = PickTolerance();
  for (int g = 0; g < line->barGroupCount; ++g) {
    const BeamBarGroup& group = line->barGroups[static_cast<size_t>(g)];
    if (group.run != run || !cDisArmTrv::InSchedule(group) || g >= static_cast<int>(beams_->scheduleOffsets.size()))
      continue;
    TPoint q[16];
    const int n = cDisArmTrv::GroupPoints(group, q);
    const int32_t offset = beams_->scheduleOffsets[static_cast<size_t>(g)];
    const int main = cDisArmTrv::MainSegment(q, n);
    const double ax = q[main].x, ay = q[main].y + offset, bx = q[main + 1].x, by = q[main + 1].y + offset;
    const double len = std::hypot(bx - ax, by - ay);
    if (len > 0) {
      const double ux = (bx - ax) / len, uy = (by - ay) / len;
      const double along = (p.x - (ax + bx) / 2) * ux + (p.y - (ay + by) / 2) * uy;
      // The body is the middle two thirds of the main segment: for one from x 0 to 3000, that is
      // 500 to 2500. Clicks outside it go on to the test of the ends.
      if (std::fabs(along) <= len / 3 && std::fabs(Cross(ux, uy, p.x - ax, p.y - ay)) <= tolerance) return 1;
    }
    const int32_t mainStart = std::min(q[main].x, q[main + 1].x);
    // Only x is compared. Points at or before the lower x of the main segment belong to the start,
    // the others to the end, so bent ends count with the side they stand on.
    for (int i = 0; i < n; ++i)
      if (std::abs(q[i].x - p.x) <= tolerance) return q[i].x <= mainStart ? 2 : 3;
  }
  return 0;
}

bool TfrmVistaTrv::IsInsertArea(TPoint p) const {
  const cGeoTrv* line = CurrentLine();
  if (!line || !beams_) return false;
  for (int s = 0; s < line->spanCount; ++s) {
    const LineSegment& base = line->spans[static_cast<size_t>(s)].bottomLine;
    // The first span ending beyond p.x - 300 decides alone, so a click up to 300 past the last
    // span still counts.
    if (base.end.x <= p.x - 300) continue;
    const double across = Cross(base.dirX, base.dirY, p.x - base.start.x, p.y - base.start.y);
    // The area lies on the negative side of the bottom line, beyond the dimension line and its
    // text. With an offset of 500 and a text height of 100 on a horizontal line, 700 below it is
    // inside and 500 is not.
    return across < -(beams_->dimensionOffset + beams_->textHeights[3]);
  }
  return false;
}

bool TfrmVistaTrv::PickStirrupLabel(TPoint p, int& zone, int& item) const {
  const cGeoTrv* line = CurrentLine();
  if (!line || !beams_) return false;
  const int32_t h2 = beams_->textHeights[2], offset = beams_->dimensionOffset;
  for (int s = 0; s < line->spanCount; ++s) {
    const LineSegment& base = line->spans[static_cast<size_t>(s)].bottomLine;
    const double along = (p.x - base.start.x) * base.dirX + (p.y - base.start.y) * base.dirY;
    // The offset is added so that across is zero on the dimension line; labels are then sought
    // within one text height on either side.
    const double across = Cross(base.dirX, base.dirY, p.x - base.start.x, p.y - base.start.y) + offset;
    if (across < -h2 || across > h2) continue;
    const SpanStirrupPlan plan = cDisArmTrv::PlanSpanStirrups(*line, s);
    for (int k = 0; k < 3; ++k) {
      // An empty zone has no label to hit, and front and back may not be called on it.
      if (plan.stations[k].empty()) continue;
      double from = plan.stations[k].front(), to = plan.stations[k].back();
      // The middle zone reaches from one end zone to the other and not just from its first to its
      // last stirrup: a clear length of 4000 with end zones of 800 gives 800 to 3200. A uniform
      // span is covered whole.
      if (k == 1) {
        from = plan.uniform ? 0 : plan.zoneLength[0];
        to = plan.uniform ? plan.clearLength : plan.clearLength - plan.zoneLength[2];
      }
      if (from > to) std::swap(from, to);
      if (along < from || along > to) continue;
      // Zones are numbered from 1, three to a span: the last zone of the second span is 3 * 1 + 2
      // + 1 = 6. The item is 3 on the positive side of the line, otherwise 1 in the first half of
      // the zone and 2 in the second.
      zone = 3 * s + k + 1;
      item = across > 0 ? 3 : along < (from + to) / 2 ? 1 : 2;
      return true;
    }
  }
  return false;
}

void TfrmVistaTrv::ShowCheckHint(int zone, int band, int32_t x) {
  const cGeoTrv* line = CurrentLine();
  // Zones are counted from 1, so the number is checked here before it is used, less one, as an
  // index.
  if (!line || !beams_ || zone < 1 || zone > line->zoneCount) return;
  const bool shear = beams_->checkKind == 1;
  if (band == 2 && shear) return;
  const int ls = std::clamp<int>(Flux.limitState, 0, kLimitStateCount - 1);
  const BeamZoneSlot& slot = line->zones[static_cast<size_t>(zone - 1)].slot[ls];
  const int face = band == 0 ? 1 : 0;  // the upper band shows the sagging side
  char text[96];
  // Limit states with a strength check show acting against resisting values; the others show
  // stresses. The factors only scale for display: a shear of 45200 reads 45.20.
  if (ls < LimitStateTable.Capacity() && LimitStateTable[ls].strengthCheck) {
    if (shear)
      std::snprintf(text, sizeof text, " Ta/Tu:%.2f/%.2f ", slot.shear * 0.001, slot.resistingShear * 0.001);
    else
      std::snprintf(text, sizeof text, " Ma/Mu: %.2f/%.2f ", std::fabs(slot.designMoment[face] * 0.000001),
                    std::fabs(slot.resistingMoment[face]) * 0.000001);
  } else if (shear) {
    std::snprintf(text, sizeof text, " st:%.1f  tc:%.1f ", slot.stirrupStress, slot.shearStress);
  } else {
    std::snprintf(text, sizeof text, " sf:%.1f  sc:%.1f ", slot.steelStress[face], slot.concreteStress[face]);
  }
  QLabel* hint = HintLabel();
  hint->setText(QString::fromLatin1(text));
  hint->adjustSize();
  const int32_t B = beams_->checkBaseY;
  const TPoint w = beams_->ModelToWindow({x, band == 0 ? B : B - 1200});
  // Window points are the surface's own.
  const int top = band == 0 ? w.y - 3 * hint->height() / 2 : w.y + hint->height() / 2;
  // The hint is centred on x and stands half its height clear of the anchor. With a height of 20
  // and the anchor at 200, it covers 170 to 190 for band 0 and starts at 210 otherwise.
  hint->move(w.x - hint->width() / 2, top);
  hint->show();
}

// ---- edits ---------------------------------------------------------------------------

// The edit reported, the line checked at once with what reads its bars (the
// columns' stored checks follow them), as the grids check their edits.
void TfrmVistaTrv::NotifyBars() {
  ReportBeamBarsEdited();
  KeepPictureThroughOwnEdit();
}

void TfrmVistaTrv::EditBarAt(Qt::MouseButton button) {
  BeamReinfRecord* record = Record();
  const cGeoTrv* line = CurrentLine();
  if (!record || !line) return;
  const bool up = button == Qt::RightButton;
  // Looked up at each call because PickBar changes Flux.beamBar; the range test gives null for a
  // selection that does not fit the record.
  auto current = [record]() -> BeamBarRun* {
    return Flux.beamBar >= 1 && Flux.beamBar <= record->runCount ? &BeamRuns(*record)[Flux.beamBar - 1] : nullptr;
  };
  switch (tool_) {
    case BeamToolInsert:
      // Cleared first so that a click that starts no drag leaves no zone of an earlier one behind.
      startZone_ = endZone_ = 0;
      if (PickBar(downModel_)) {
        if (BeamBarRun* run = current()) {
          run->count = static_cast<int16_t>(StepEditValue(run->count, 1, true, 1, 128));
          NotifyBars();
        }
      } else if (IsInsertArea(downModel_)) {
        startZone_ = BeamZoneAtX(*line, downModel_.x);
        // From here the drag runs until FormMouseUp, which calls FinishBarInsert with this start
        // zone.
        tracking_ = true;
      }
      break;
    case BeamToolDelete:
      if (PickBar(downModel_))
        if (BeamBarRun* run = current()) {
          if (run->count < 2) {
            // Copied before the removal, since run points into the record that is about to change.
            // The deleted bar then serves as the template of the next insertion. Runs of two or
            // more bars just lose one.
            const BeamBarRun copy = *run;
            if (RemoveBeamBar(*record, Flux.beamBar, nullptr)) BeamBarTemplate = copy;
          } else {
            --run->count;
          }
          NotifyBars();
        }
      break;
    case BeamToolModify:
      if (PickBar(downModel_))
        if (BeamBarRun* run = current()) {
          // The part decides what is stepped: the diameter on the body, the first or last zone at
          // the ends. Each zone is limited by the other, so the first never passes the last.
          const int part = PickBarPart(downModel_);
          if (part == 1)
            run->diameter = static_cast<int16_t>(StepEditValue(run->diameter, 2, up, 6, 36));
          else if (part == 2)
            run->firstZone = static_cast<int16_t>(StepEditValue(run->firstZone, 1, up, 1, run->lastZone));
          else if (part == 3)
            run->lastZone = static_cast<int16_t>(StepEditValue(run->lastZone, 1, up, run->firstZone, line->zoneCount));
          if (part != 0) {
            NotifyBars();
            RefreshDrawing();
          }
        }
      break;
    case BeamToolFace:
      if (PickBar(downModel_))
        if (BeamBarRun* run = current()) {
          // The face goes round 0, 1, 2 and back to 0.
          run->face = static_cast<int16_t>((run->face + 1) % 3);
          NotifyBars();
          RefreshDrawing();
        }
      break;
    default:
      break;
  }
}

void TfrmVistaTrv::FinishBarInsert() {
  // Ended before the early return, so that no drag stays active if the line or its record is gone.
  tracking_ = false;
  const cGeoTrv* line = CurrentLine();
  BeamReinfRecord* record = Record();
  if (!line || !record) return;
  endZone_ = BeamZoneAtX(*line, upModel_.x);
  // The start zone has to be found and the end may not lie before it: a drag from zone 5 back to
  // zone 3 inserts nothing, one within a single zone does.
  if (startZone_ > 0 && endZone_ >= startZone_) {
    BeamBarRun run = BeamBarTemplate;
    run.firstZone = static_cast<int16_t>(startZone_);
    run.lastZone = static_cast<int16_t>(endZone_);
    // The direction of the drag picks the face: released at a lower model y than it began, the bar
    // gets face 2, otherwise 0.
    run.face = static_cast<int16_t>(upModel_.y < downModel_.y ? 2 : 0);
    NormalizeBeamBar(*record, run);
    // Stored after the run is normalized, so the next insertion starts from the adjusted values,
    // even if this one fails.
    BeamBarTemplate = run;
    if (InsertBeamBarRecord(*record, record->runCount + 1, &run)) {
      // The bar groups point at the record's runs, so they are laid out again as soon as a run is
      // added and before the edit is reported.
      BeamLineGeometry->barsPending = 1;
      BeamLineGeometry->LayoutBars();
      NotifyBars();
    }
  }
  surface_->update();
}

void TfrmVistaTrv::EditStirrupAt(Qt::MouseButton button) {
  BeamReinfRecord* record = Record();
  const cGeoTrv* line = CurrentLine();
  int zone = 0, item = 0;
  if (!record || !line || tool_ != BeamToolModify || !PickStirrupLabel(downModel_, zone, item)) return;
  // The label comes from the line's geometry, the stirrups from the record; a zone the record does
  // not hold is left alone.
  if (zone > record->zoneCount) return;
  BeamStirrupZone& z = BeamStirrups(*record)[zone - 1];
  const bool up = button == Qt::RightButton;
  if (item == 1) {
    z.diameter = static_cast<int16_t>(StepEditValue(z.diameter, 2, up, 6, 36));
  } else if (item == 2) {
    z.spacing = static_cast<int16_t>(StepEditValue(z.spacing, 10, up, 50, 400));
    // The zone number is turned back into the span counted from 0: zone 6 gives (6 - 1) / 3 = 1,
    // the second span. Only a change of spacing needs this call; diameter and legs do not.
    SetSpanStirrupZones((zone - 1) / 3);
  } else {
    z.legs = static_cast<int16_t>(StepEditValue(z.legs, 1, up, 2, 128));
  }
  NotifyBars();
  RefreshDrawing();
}

// ---- the window ---------------------------------------------------------------------

TfrmVistaTrv* ShowBeamView() {
  return ShowOrMakeView(frmVistaTrv, 760, 520, [](TfrmVistaTrv& v) {
    v.RefreshDrawing();
  });
}

void RegisterBeamView() {
  WindowClassEntry entry;
  entry.create = []() -> QWidget* { return ShowBeamView(); };
  entry.levelStep = [](QWidget* window, int direction) {
    // A window of another class is ignored. Any direction that is not positive, zero included,
    // goes down.
    if (auto* view = dynamic_cast<TfrmVistaTrv*>(window)) direction > 0 ? view->GoUp() : view->GoDown();
  };
  RegisterWindowClass(WindowName::frmVistaTrv, entry);
}
