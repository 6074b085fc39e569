// Mouse and keys sent to a single widget, as a user gives them, for the
// window tests of dialogs and tool windows.
#pragma once

#include <QString>
#include <Qt>

class QLineEdit;
class QWidget;

// A left click in the middle of the widget, then the events it caused.
void ClickCentre(QWidget* w);
// One key pressed and released on the widget, with the text it types.
void SendKey(QWidget* w, int key, const QString& text = QString());
// One key per character of the text.
void TypeText(QWidget* w, const QString& text);
// Replaces the field's text by keys and leaves it with Enter.
void EnterText(QLineEdit* edit, const QString& text);
