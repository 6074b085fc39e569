// What the reinforcement views share beyond the view framework (whose tool
// panels and status clicks they use): the redesign panel and the check kind
// that goes with the bar and stirrup tools.
#pragma once

class QToolButton;
class QWidget;

// Shows the redesign panel at the owner's right edge, under `button`.
void ShowRedesignPanel(QWidget* owner, QToolButton* button, QWidget* panel);
// Sets the check kind of the view's options; true when it changed.
bool SetViewCheckKind(int drawingKind, int checkKind);
