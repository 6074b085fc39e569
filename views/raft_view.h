// The raft reinforcement view and editor ("Vista armature platee"): the
// drawing of the current raft field, stepping through the raft fields
// (previous/next), picking a bar group (the hub's raft bar, drawn red), the
// check value of a histogram under the mouse, and the bar tools: insert a
// stitching bar on a side of a section, delete a stitching bar, change the
// diameter or the spacing of any bar group. Every edit goes into the raft
// reinforcement table at once and is reported through cFlux::NotifyChange
// (raft bars, reinforcement edited).
#pragma once

#include <memory>

#include "rebardrawing/rafts/raft_rebar_drawing.h"
#include "views/view_window.h"

class QToolButton;
class QWidget;

enum RaftViewTool { RaftToolInsert = 1, RaftToolDelete = 2, RaftToolDiameter = 4, RaftToolSpacing = 5 };
enum { RaftBarEditing = 11 };

class TfrmVistaPlt : public TfrmVista {
 public:
  explicit TfrmVistaPlt(QWidget* parent = nullptr);
  ~TfrmVistaPlt() override;

  cDrawing* Drawing() const override { return raft_.get(); }
  cDisArmPlt* Raft() const { return raft_.get(); }
  void RefreshDrawing() override;
  void SetMouseTool(int tool, int kind) override;
  int KeyStep(bool shift) const override;
  void PickAt(TPoint model, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  void FormMouseUp(QPoint client) override;
  void ShowNextItem() override;
  void ShowPreviousItem() override;
  void FormActivate() override;
  // "Tutto": the raft fitted to its extents, as the view opens on it.
  void BtnDefClick() override;
  void FitToExtents();

  // The bars drawn again over the bitmap with the new current one red.
  void ShowCurrentBar();
  void UpdateStatusBar();
  // A click on panel 1 steps the limit state (not under the 1996 codes).
  void StatusBarMouseDown(int panel);

  void BtnFerroClick();
  void BtnInsFeClick() { SetMouseTool(RaftToolInsert, kind_); }
  void BtnCanFeClick() { SetMouseTool(RaftToolDelete, kind_); }
  void BtnDiaFeClick() { SetMouseTool(RaftToolDiameter, kind_); }
  void BtnPasFeClick() { SetMouseTool(RaftToolSpacing, kind_); }

  // ---- picking (model points) ----
  // The field in either plan (a general polygon test) or a leg of an
  // exploded section bar (within the pick tolerance) becomes the current
  // raft bar; false when none.
  bool PickBar(TPoint p);
  // The strip whose stitching bar a click in a section would insert (making
  // its raft bar current); 0 for none.
  int PickInsertionSide(TPoint p);
  bool HitCheckHistogram(TPoint p, int& strip, int& part);
  void ShowCheckLabel(int strip, int part, int x, int y);
  void EditBar(Qt::MouseButton button);

  QWidget* BarPanel() const { return panelFe_; }
  QToolButton* BarButton() const { return btnFerro_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormClose();
  int PickTolerance() const;
  std::unique_ptr<cDisArmPlt> raft_;
  int pendingSide_ = 1;
  QString action_, suffix_, prompt_;
  QToolButton* btnFerro_ = nullptr;
  QWidget* panelFe_ = nullptr;
};

// The raft view while it is open.
extern TfrmVistaPlt* frmVistaPlt;

TfrmVistaPlt* ShowRaftView();
// Makes the view known to the main window as "frmVistaPlt".
void RegisterRaftView();

// The record a raft bar number names (1, 2 the meshes' records of the
// current zone, up to 2n + 4 record k - 1, above it record 2c + 5 of the
// neighbouring zone of strip k / 2 - 1); null outside the tables.
RaftBarRecord* RaftBarOfNumber(int number);
