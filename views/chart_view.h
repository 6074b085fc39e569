// What the two chart views (the response spectra and the pushover curve)
// share: no option pop-up (each adds its own tool buttons); three status
// panels of 25 %, 15 % and the rest (at least 30 %) of the window width; the
// readout of the chart's coordinates under the mouse in the first
// panel, written on every move; clicks and hovering over the status bar
// handed to the view with their distance from the first panel's left edge.
#pragma once

#include <QString>

#include "views/view_window.h"

class TfrmVistaChart : public TfrmVista {
 public:
  TfrmVistaChart(int drawingKind, int designerTag, QWidget* parent);

  // The readout of a model point for the first panel.
  virtual QString Readout(TPoint model) const = 0;
  // A click or a hover at x of the status bar (0 at its left edge).
  virtual void StatusBarMouseDown(int x) {}
  virtual void StatusBarMouseMove(int x) {}
  // The width of a status panel now, pixels.
  int StatusPanelWidth(int panel) const;
  // Sets the three widths from the window's width.
  void UpdateStatusWidths();
  // The status bar's hint (shown as the panels' tool tip).
  QString StatusHint() const { return hint_; }
  void SetStatusHint(const QString& hint);
  // The tool's action name (kept, shown by no panel) and prompt.
  QString ActionName() const { return action_; }
  QString Prompt() const { return prompt_; }

  void FormMouseMove(QPoint client) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The cursor tool's texts, and the texts and cursors of the common tools.
  void SetToolTexts(int tool, const char* action, const char* prompt);
  QString action_, prompt_, hint_;
};
