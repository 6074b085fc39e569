// The plan view ("Pianta"): the floor plan of the current level, its detail
// levels, level navigation, identification with the cursor and the zoom,
// drag and text-size tools of every view.
#pragma once

#include <memory>

#include "drawing/plan/plan_drawing.h"
#include "views/view_window.h"

class QToolButton;

// What the plan editor edits (the object buttons).
enum PlanObjectKind {
  PlanObjectNone = 0,
  PlanObjectColumnLine = 1,
  PlanObjectSpan = 2,
  PlanObjectSlabZone = 3,
  PlanObjectColumn = 4,
  PlanObjectBeam = 5,
  PlanObjectSlabField = 6,
  PlanObjectUnderlay = 12,
};

// The editing tools of the plan, beside the ViewTool codes of every view.
enum PlanTool { PlanToolInsert = 1, PlanToolDelete = 2, PlanToolMove = 3, PlanToolModify = 4, PlanToolDimension = 10 };

// 1 after "Inserisci", 0 after "Modifica": the current-object windows keep
// their apply boxes off while the editor inserts.
extern int TemplateInsertMode;

// The caption of a detail level at the current level.
QString PlanCaption(int detail);

class TfrmVistaPia : public TfrmVista {
 public:
  explicit TfrmVistaPia(QWidget* parent = nullptr);
  ~TfrmVistaPia() override;

  cDrawing* Drawing() const override { return plan_.get(); }
  cDisPianta* Plan() const { return plan_.get(); }
  void RefreshDrawing() override;
  void SetMouseTool(int tool, int kind) override;
  int KeyStep(bool shift) const override { return shift ? 50 : 5; }
  void PickAt(TPoint model, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  void HoverAt(TPoint model) override;
  void BtnDefClick() override;
  void BtnDetClick();
  void BtnCursorClick();
  void GoUp();
  void GoDown();

  QToolButton* DetailButton() const { return btnDet_; }

  // ---- the editor's mouse protocol and per-object operations ----
  // They read the tool, the object kind and the down and up points.
  void ColumnLineDown();
  void ColumnLineUp();
  void SpanDown();
  void SpanUp();
  void SlabZoneDown();
  void SlabZoneUp();
  void ColumnDown();
  void ColumnUp();
  void BeamDown();
  void BeamUp();
  void SlabDown();
  void SlabUp();
  void UnderlayDown();
  void UnderlayUp();

  // The down and up points of the last click (model units, snapped).
  TPoint DownPoint() const { return downModel_; }
  TPoint UpPoint() const { return upModel_; }
  void SetDownPoint(TPoint p) { downModel_ = p; }
  void SetUpPoint(TPoint p) { upModel_ = p; }

  // Why the last editing click did nothing (" Operazione annullata [...]"),
  // empty when it acted or hit nothing. The down operations clear it first.
  const QString& EditorOutcome() const { return editorOutcome_; }
  // Panel 2 after an editing click: the action word, the object label and
  // the outcome (empty when there is no action and no outcome).
  QString EditorStatus() const {
    return actionWord_.isEmpty() && editorOutcome_.isEmpty() ? QString() : actionWord_ + objectLabel_ + editorOutcome_;
  }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void FormClose();
  std::unique_ptr<cDisPianta> plan_;
  // Editor state carried between the clicks of a two-step operation.
  bool snapMarkShown_ = false;    // the underlay snap cross is on the screen
  QPoint snapMarkWindow_;         // where it is drawn
  TPoint snappedUnderlay_{0, 0};  // the last snapped underlay point
  QPoint rubberAnchor_;           // the rubber line runs from here to the cursor
  int movedColumnLine_ = 0;       // 1-based column line being moved, 0 none
  QString editorOutcome_;         // why the last editing click was refused
  // Refuses the click: the outcome := `reason` (Windows-1252), shown in panel 2.
  void RefuseEdit(const std::string& reason);
  void RefuseEdit(int stringId);
  // A table edit said no: its hub text, when it left one, becomes the outcome.
  void RefuseWithHubText();
  // The dimension-line setting of the beam of the span at `p` steps on (the
  // beam is looked for first or second).
  void CycleDimensionLine(TPoint p, bool beamFirst);
  QString objectPhrase_, objectLabel_, prompt_, actionWord_;
  QToolButton* btnDet_ = nullptr;
  QToolButton* btnCursor_ = nullptr;
  QToolButton* btnDef_ = nullptr;
  QToolButton* btnZoom_ = nullptr;
};

// The plan view while it is open.
extern TfrmVistaPia* frmVistaPia;

// Shows the plan view, creating it as an MDI child when it is not open.
TfrmVistaPia* ShowPlanView();
// Makes the view known to the main window as "frmVistaPia".
void RegisterPlanView();
