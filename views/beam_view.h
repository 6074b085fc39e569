// The beam reinforcement view and editor ("Vista armature nelle travi"): the
// reinforcement drawing of the current beam line (frame and level of the
// hub), stepping through frames (previous/next) and levels (up/down), the bar
// tools (insert by a click on a group or a drag below the stirrup
// dimensions, delete, modify, change face) and the stirrup tool (modify), the
// check-diagram hints, the status bar with the check kind, the limit state
// and the under-sizing warning, and the redesign panel. Every edit goes into
// the global reinforcement table at once (no undo) and is reported through
// cFlux::NotifyChange (beam bars, reinforcement edited).
#pragma once

#include <memory>

#include "rebardrawing/beams/beam_rebar_drawing.h"
#include "views/rebar_view_parts.h"

class QToolButton;
class QWidget;
struct BeamReinfRecord;

// The edited objects and the tools of the beam view.
enum BeamViewKind { BeamKindNone = 0, BeamKindBars = 7, BeamKindStirrups = 8 };
enum BeamViewTool { BeamToolInsert = 1, BeamToolDelete = 2, BeamToolModify = 4, BeamToolFace = 10 };

class TfrmVistaTrv : public TfrmVistaArm {
 public:
  explicit TfrmVistaTrv(QWidget* parent = nullptr);
  ~TfrmVistaTrv() override;

  cDrawing* Drawing() const override { return beams_.get(); }
  cDisArmTrv* Beams() const { return beams_.get(); }
  void RefreshDrawing() override;
  void SetMouseTool(int tool, int kind) override;
  int KeyStep(bool shift) const override;
  void PickAt(TPoint model, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  void FormMouseMove(QPoint client) override;
  void FormMouseUp(QPoint client) override;
  void ShowNextItem() override;
  void ShowPreviousItem() override;
  void PaintOverlay(QPainter& painter) override;
  void FormActivate() override;
  void BtnDefClick() override;

  void GoUp();
  void GoDown();
  // The current group drawn red over the others (the hub calls it when the
  // current beam bar changes).
  void ShowCurrentBar();
  void UpdateStatusBar();
  // Panel 0 toggles the check kind; panel 1 steps the limit state (not
  // under the 1996 codes).
  void StatusBarMouseDown(int panel) override;

  void BtnFerroClick();
  void BtnStaffaClick();
  void BtnInsFeClick() { SetMouseTool(BeamToolInsert, kind_); }
  void BtnCanFeClick() { SetMouseTool(BeamToolDelete, kind_); }
  void BtnModFeClick() { SetMouseTool(BeamToolModify, kind_); }
  void BtnQuoFeClick() { SetMouseTool(BeamToolFace, kind_); }
  void BtnModStfClick() { SetMouseTool(BeamToolModify, kind_); }
  void BtnApriRiprogettaClick();
  void BtnSpecificheClick();
  void BtnRiprogettaClick();

  // ---- picking (model points) ----
  // The schedule group under the point becomes current; false when none.
  bool PickBar(TPoint p);
  // On the current run's schedule copies: 1 the middle third of the main
  // segment, 2 a point at or before its start, 3 after its end; 0 none.
  int PickBarPart(TPoint p) const;
  bool IsInsertArea(TPoint p) const;
  // The stirrup zone (1-based) and item (1 diameter, 2 spacing, 3 legs) of
  // the stirrup texts under the point; false when none.
  bool PickStirrupLabel(TPoint p, int& zone, int& item) const;
  void ShowCheckHint(int zone, int band, int32_t x);
  void EditBarAt(Qt::MouseButton button);
  void FinishBarInsert();
  void EditStirrupAt(Qt::MouseButton button);

  QToolButton* BarButton() const { return btnFerro_; }
  QToolButton* StirrupButton() const { return btnStaffa_; }
  QWidget* BarPanel() const { return panelFe_; }
  QWidget* StirrupPanel() const { return panelStf_; }
  QWidget* RedesignPanel() const { return panel3_; }
  int StartZone() const { return startZone_; }

 private:
  void FormClose() override;
  // Shows a tool panel under its button with the edited kind and the check
  // kind that goes with it.
  void OpenToolPanel(QToolButton* button, QWidget* panel, int kind, int checkKind);
  // Reports an edit of the beam bars.
  void NotifyBars();
  BeamReinfRecord* Record() const;
  int PickTolerance() const;
  std::unique_ptr<cDisArmTrv> beams_;
  int startZone_ = 0, endZone_ = 0;
  QString action_, suffix_, prompt_;
  QToolButton* btnFerro_ = nullptr;
  QToolButton* btnStaffa_ = nullptr;
  QWidget* panelFe_ = nullptr;
  QWidget* panelStf_ = nullptr;
  QWidget* panel3_ = nullptr;
};

// The beam view while it is open.
extern TfrmVistaTrv* frmVistaTrv;

TfrmVistaTrv* ShowBeamView();
// Makes the view known to the main window as "frmVistaTrv", with its level
// step.
void RegisterBeamView();
