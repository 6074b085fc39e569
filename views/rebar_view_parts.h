// What the reinforcement views share beyond the view framework: their tool
// panels (a row of buttons shown under the button that opens it), the
// status-bar clicks on the check kind and the limit state, and the check
// kind that goes with the bar and stirrup tools.
#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

class QToolButton;
class QWidget;

using ToolPanelButtons = std::initializer_list<std::pair<QString, std::function<void()>>>;

// A hidden panel named `name` of `owner` holding a row of buttons, each
// named by its text and running its handler.
QWidget* MakeToolPanel(QWidget* owner, const char* name, ToolPanelButtons buttons);
// Shows the panel just under `button` (3 pixels up), on top.
void ShowToolPanelUnder(QWidget* owner, QToolButton* button, QWidget* panel);
// Shows the redesign panel at the owner's right edge, under `button`.
void ShowRedesignPanel(QWidget* owner, QToolButton* button, QWidget* panel);
// A click on status panel `panel` of the view of `drawingKind`: panel 0
// toggles the check kind (word 17 of the kind's options), panel 1 steps the
// limit state over 8 (seismic limit states) or 4, not under the 1996
// allowable stresses. True when something changed and the view must redraw.
bool StatusPanelClick(int drawingKind, int panel);
// Sets the check kind of the view's options; true when it changed.
bool SetViewCheckKind(int drawingKind, int checkKind);
