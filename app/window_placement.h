// Where the program's tool windows (the current-object windows, the drawing
// options) appear: inside the main window's work area, beside the view that
// opened them, and always whole on the screen, also after the main window
// moves or the screen shrinks.
#pragma once

class QWidget;

// The view the engineer works in: the main window's active child window,
// else the plan view when it is open; null when there is none.
QWidget* ActiveView();
// Moves top-level `tool` to the top right corner of `opener` (the view that
// opened it; the main window's work area when null), then keeps it on screen.
void PlaceBeside(QWidget* tool, const QWidget* opener);
// Moves top-level `tool`, title bar included, by the least needed to lie
// inside the main window's work area (when it fits there) and on its screen.
void KeepOnScreen(QWidget* tool);
