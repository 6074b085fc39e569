// Mouse and keys sent to a single widget, as a user gives them, for the
// window tests of dialogs and tool windows.
#pragma once

#include <QString>
#include <QStringList>
#include <Qt>
#include <deque>
#include <filesystem>
#include <vector>

#include "platform/qt/qt_dialogs.h"

class QLineEdit;
class QPointF;
class QMenuBar;
class QWidget;

// A left click at `at` of the widget: the move there, the press, the
// release.
void ClickAt(QWidget* w, const QPointF& at);
// A left click in the middle of the widget, then the events it caused.
void ClickCentre(QWidget* w);
// One key pressed and released on the widget, with the text it types.
void SendKey(QWidget* w, int key, const QString& text = QString());
// One key per character of the text.
void TypeText(QWidget* w, const QString& text);
// Replaces the field's text by keys and leaves it with Enter.
void EnterText(QLineEdit* edit, const QString& text);

// Chooses a command of a window's menus as a user does: a click on the menu
// bar's entry `path[0]`, then the underlined letter of each further entry
// typed into the open menu (texts as the menus give them, with their '&').
// False when an entry is missing or disabled, or a menu does not open.
bool ChooseFromMenu(QMenuBar* bar, const QStringList& path);
// The same with the mouse alone: a click on each entry of the path, for
// entries whose underlined letter another entry of their menu shares.
bool ClickFromMenu(QMenuBar* bar, const QStringList& path);

// A file dialog that answers each request with the next path of `answers`
// (as a binary project, kind 1) and as cancelled once none is left; it adds
// each request to `requests` when one is given. Both must outlive it.
FileDialogFunction AnswerFileDialogs(std::deque<std::filesystem::path>& answers,
                                     std::vector<FileDialogRequest>* requests = nullptr);
// A file dialog that answers every request with `file` (as a binary
// project, kind 1).
FileDialogFunction AnswerFileDialogsWith(const std::filesystem::path& file);
