// The plan view ("Pianta"): the floor plan of the current level, its detail
// levels, level navigation, identification with the cursor and the zoom,
// drag and text-size tools of every view, and the plan editor: the object
// buttons of the tool column choose what is edited, the action panel beside
// them what is done, and the mouse does it.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "drawing/plan/plan_drawing.h"
#include "views/view_window.h"

class QButtonGroup;
class QPainter;
class QTimer;
class QToolButton;
struct ColumnRecord;
struct SlabFieldRecord;
struct SpanRecord;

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

// The column, beam or slab field of the current level on the 1-based column
// line, span or slab zone; null outside the tables.
ColumnRecord* CurrentLevelColumn(int line);
SpanRecord* CurrentLevelBeam(int span);
SlabFieldRecord* CurrentLevelSlab(int zone);

class TfrmVistaPia : public TfrmVista {
 public:
  explicit TfrmVistaPia(QWidget* parent = nullptr);
  ~TfrmVistaPia() override;

  cDrawing* Drawing() const override { return plan_.get(); }
  cDisPianta* Plan() const { return plan_.get(); }
  void RefreshDrawing() override;
  void SetMouseTool(int tool, int kind) override;
  int KeyStep(bool shift) const override { return shift ? 50 : 5; }
  // Identification with the cursor tool and no object chosen.
  void PickAt(TPoint model, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  void HoverAt(TPoint model) override;
  void BtnDefClick() override;
  void BtnDetClick();
  void BtnCursorClick();
  void GoUp();
  void GoDown();
  // The view became the active child: the tool and object are applied again
  // (a half-drawn span or slab zone is dropped).
  void FormActivate() override;

  // ---- the editor's buttons ----
  void BtnMonClick() { ChooseObject(PlanObjectColumnLine); }
  void BtnCamClick() { ChooseObject(PlanObjectSpan); }
  void BtnCsoClick() { ChooseObject(PlanObjectSlabZone); }
  void BtnPilClick() { ChooseObject(PlanObjectColumn); }
  void BtnTrvClick() { ChooseObject(PlanObjectBeam); }
  void BtnSolClick() { ChooseObject(PlanObjectSlabField); }
  void BtnDxfClick() { ChooseObject(PlanObjectUnderlay); }
  void BtnInsClick();
  void BtnCanClick();
  void BtnMovClick();
  void BtnModClick();
  void BtnQuoClick();
  // The object buttons by the detail level.
  void EnableObjectButtons();
  // Hides the action and zoom panels; the default view and the zoom need
  // something to show (a column line or the underlay).
  void ResetToolPanels();
  // Shows the current-object window of the kind (insert and modify only),
  // refreshed from its template; the others are hidden.
  void ShowTemplateWindow();
  void HideTemplateWindows();
  // Items of the current level with a section or slab type.
  static int CountColumnsAtLevel();
  static int CountBeamsAtLevel();
  static int CountSlabsAtLevel();

  // The mouse protocol of the editor (grid snap, underlay snap, Ctrl+click
  // pick into the template, dispatch to the per-object operations).
  void FormMouseDown(QPoint client, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  void FormMouseMove(QPoint client) override;
  void FormMouseUp(QPoint client) override;

  // ---- feedback while the mouse works ----
  // Shapes drawn over the picture until the next RefreshDrawing; drawing the
  // same mark twice takes it away again.
  // A cross of half size pick tolerance x scale at `at` (client pixels).
  void DrawSnapMark(uint32_t colour, QPoint at);
  // A blue line from `from` to `to`, with a snap mark at `to` once the two
  // differ by more than 2 pixels both ways.
  void DrawUnderlayDragLine(QPoint to, QPoint from);
  // Paints the feedback over the bitmap and the blink marks.
  void PaintFeedback(QPainter& painter) const;

  QToolButton* DetailButton() const { return btnDet_; }
  QToolButton* CursorButton() const { return btnCursor_; }
  QToolButton* DefaultButton() const { return btnDef_; }
  QToolButton* ZoomButton() const { return btnZoom_; }
  // The object button of a PlanObjectKind (null for others).
  QToolButton* ObjectButton(int kind) const;
  // The action button of a tool (1 insert, 2 delete, 3 move, 4 modify,
  // 10 dimension; null for others).
  QToolButton* ActionButton(int tool) const;
  QWidget* ToolPanel() const { return panelTools_; }
  QWidget* ActionPanel() const { return panelAzioni_; }
  const QString& ActionWord() const { return actionWord_; }
  const QString& ObjectLabel() const { return objectLabel_; }
  const QString& ObjectPhrase() const { return objectPhrase_; }
  const QString& Prompt() const { return prompt_; }
  bool SnapMarkShown() const { return snapMarkShown_; }
  TPoint SnappedUnderlayPoint() const { return snappedUnderlay_; }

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
  void BuildToolColumn();
  void BuildActionPanel();
  QToolButton* AddColumnButton(const QString& text, const QString& hint, void (TfrmVistaPia::*handler)());
  // Object button: tool 0 with the kind, the action panel beside the button.
  void ChooseObject(int kind);
  // The model point of a client point, on the grid when "Snap" is on and the
  // tool is no zoom or drag tool.
  TPoint SnappedModelPoint(QPoint client) const;
  // Ctrl+click with a building object: the item under p into its template.
  void PickIntoTemplate(TPoint p);
  // Panel 2: the action word and the object label (empty without an action).
  void ShowActionText();
  void RefreshTemplateWindow(int kind);

  std::unique_ptr<cDisPianta> plan_;
  // Editor state carried between the clicks of a two-step operation.
  bool snapMarkShown_ = false;    // the underlay snap cross is on the screen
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
  // The feedback shape of the tool follows the cursor from the first move
  // after the button went down.
  bool feedbackShown_ = false;
  QPoint dragFrom_, dragTo_;  // the underlay drag line
  // Marks drawn by DrawSnapMark, until the next RefreshDrawing.
  std::vector<std::pair<uint32_t, QPoint>> snapMarks_;

  // ---- the operations' own state (the editor operations add theirs here) ----

  QWidget* panelTools_ = nullptr;
  QWidget* panelAzioni_ = nullptr;
  QButtonGroup* toolGroup_ = nullptr;
  QToolButton* btnMon_ = nullptr;
  QToolButton* btnCam_ = nullptr;
  QToolButton* btnCso_ = nullptr;
  QToolButton* btnPil_ = nullptr;
  QToolButton* btnTrv_ = nullptr;
  QToolButton* btnSol_ = nullptr;
  QToolButton* btnDxf_ = nullptr;
  QToolButton* btnIns_ = nullptr;
  QToolButton* btnCan_ = nullptr;
  QToolButton* btnMov_ = nullptr;
  QToolButton* btnMod_ = nullptr;
  QToolButton* btnQuo_ = nullptr;
  QToolButton* btnDet_ = nullptr;
  QToolButton* btnCursor_ = nullptr;
  QToolButton* btnDrag_ = nullptr;
  QToolButton* btnDef_ = nullptr;
  QToolButton* btnZoom_ = nullptr;
  QToolButton* btnPrinter_ = nullptr;

  // ---- the blink of the current item (plan_blink.cpp) ----
 public:
  // Called by the hub after the current span, column line, slab zone or
  // frame changed: with "Elementi attivi" on and the plan not the active
  // window, the item's mark blinks nine times over 18 ticks of 250 ms.
  void FlashCurrentBeam();
  void FlashCurrentColumn();
  void FlashCurrentSlab();
  void FlashCurrentFrame();
  // One tick: odd ticks show the mark, even ticks clear it; the 18th stops.
  void TimerTimer();
  int BlinkTicks() const { return blinkTicks_; }
  bool Blinking() const;
  bool MarkShown() const { return markShown_; }
  QTimer* BlinkTimer() const { return blinkTimer_; }
  // The blink marks, then the editor's feedback.
  void PaintOverlay(QPainter& painter) override;

 private:
  // A mark in window pixels: a filled polygon, a 3-pixel line (two points)
  // or a filled circle (centre and radius).
  struct PlanMark {
    enum Shape { Polygon, Line, Circle } shape = Polygon;
    std::vector<QPoint> points;
    int radius = 0;
  };
  void StartBlink(int tag);
  void PaintBlinkMarks(QPainter& painter) const;
  void DrawBeamMark(int span);
  void DrawColumnMark(int line);
  void DrawSlabMark(int zone);
  void DrawFrameMark(int frame);
  QTimer* blinkTimer_ = nullptr;
  int blinkTag_ = 0;
  int blinkTicks_ = 0;
  bool markShown_ = false;
  std::vector<PlanMark> marks_;
};

// The plan view while it is open.
extern TfrmVistaPia* frmVistaPia;

// Puts the plan view, when open, back to its cursor tool (before an analysis
// or the 3D view starts).
void PlanViewCursorTool();

// Shows the plan view, creating it as an MDI child when it is not open.
TfrmVistaPia* ShowPlanView();
// Makes the view known to the main window as "frmVistaPia".
void RegisterPlanView();
