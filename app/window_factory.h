// The program's child windows by name: how each is created, and the
// single-instance protocol through which the main window opens them.
//
// Every window other than the main window exists at most once. It registers
// itself in Windows() under its name ("grLiv", "frmVistaPia", "tbOan" ...)
// when it opens and unregisters when it closes (in its close handler, not
// later). A window class is made known here by name with the function that
// creates it; the main window's command for a window that has no creator yet
// tells the user that it is not available in this version (app/not_available.h).
//
// A window is a QWidget. The main window finds the widget of an open window
// through its WindowHandle: a widget that is itself the WindowHandle directly,
// else through the class entry's widgetOf, else as the widget its creator
// returned last.
//
// Plugging a window in: add a line to RegisterProgramWindows() in
// app/window_catalog.cpp, e.g.
//
//   RegisterWindowClass("grLiv", {[] { return static_cast<QWidget*>(new TgrLiv()); }});
//
// The creator makes the window visible (AddChildWindow for an MDI child, show()
// for a tool window) and returns it.
#pragma once

#include <QSize>
#include <functional>
#include <string>
#include <vector>

class QWidget;
class QMdiSubWindow;
class WindowHandle;

struct WindowClassEntry {
  // Creates the window, shows it and returns it (null when it failed).
  std::function<QWidget*()> create;
  // Grid windows: commits the row being edited (the grid's FormDeactivate).
  // The main window calls it before it navigates or changes level.
  std::function<void(QWidget* window)> commit;
  // Views with a level step of their own (plan, column, beam and beam
  // force-diagram views): +1 up, -1 down.
  std::function<void(QWidget* window, int direction)> levelStep;
  // Windows whose WindowHandle is not the widget itself: the widget of the
  // open window with that handle.
  std::function<QWidget*(WindowHandle* handle)> widgetOf;
};

// Makes a window class known; a second registration of a name replaces the first.
void RegisterWindowClass(const std::string& name, WindowClassEntry entry);
void UnregisterWindowClass(const std::string& name);
// Forgets every window class (tests).
void ClearWindowClasses();
const WindowClassEntry* FindWindowClass(const std::string& name);
bool HasWindowCreator(const std::string& name);
// The names of the window classes known, in name order.
std::vector<std::string> WindowClassNames();

// Registers every window class the program has; called once at start-up.
void RegisterProgramWindows();

// The widget of the open window `name`; null when it is not open.
QWidget* OpenWindowWidget(const std::string& name);
bool IsWindowOpen(const std::string& name);

// Brings a window to the front, restoring it when minimised.
void ShowChildWindow(QWidget* window);

// The single-instance protocol: when the window is open, show it; otherwise
// create it through its creator. Returns the window, or null when it is
// neither open nor creatable.
QWidget* ShowOrCreate(const std::string& name);

// Closes the open window `name` (nothing when it is not open).
void CloseWindow(const std::string& name);

// The open windows that show the project outside the main window's work
// area: the registered top-level windows (the report and quantities preview
// "Relazione Tecnica", the page set-up and drawing option tool windows ...),
// but those about no project (the about box, the splash, the status box).
// The sheet and single-drawing previews and the 3D view's options are
// children of a window of the work area and go with it.
std::vector<QWidget*> ProjectWindowsOutsideWorkArea();

// Adds a widget to the main window's MDI area as a child window that frees
// itself when closed, and shows it. Without a main window the widget is shown
// as a window of its own. Returns the sub-window (null without a main window).
//
// A window given its `normalSize` (a view, of no size limit of its own) gets
// that size, whole inside the work area, before it shows; when the active
// child window is maximised it opens maximised too, and restoring it gives
// back that size. A window without one (a grid, a dialog-like window that
// sizes itself) opens framed, on top of a maximised window, which stays so.
// Either opens no larger than the visible MDI area, and takes back the size
// it opened at as the area grows, as KeepChildWindowsInsideMdiArea keeps it.
QMdiSubWindow* AddChildWindow(QWidget* widget, QSize normalSize = QSize());
// Moves an MDI child so that its frame lies inside the visible MDI area (as
// far as its size allows, its top-left corner first).
void KeepInsideMdiArea(QMdiSubWindow* sub);
// Keeps every framed child window of the main window inside the visible MDI
// area when the area changes size (the main window restored from maximised,
// made smaller): a window larger than the area is made as small as the area
// and its own minimum size allow, then moved inside. When the area grows
// again, a window it limited takes back the size it had, as much of it as
// the area holds, unless its size changed otherwise meanwhile (the user
// sized it, or its contents did). An option window fits itself, growing
// back too (OptionWindow::WorkAreaResized).
void KeepChildWindowsInsideMdiArea();

// Tells in the main window's status bar that a long piece of work ended
// (TMainForm::ShowNotice); `text` is Windows-1252. Nothing without a main
// window.
void ShowNotice(const std::string& text);

// The active form: the active top-level window when it is neither the main
// window nor a dialog, else the main window's current MDI child (its widget);
// null when there is none.
QWidget* ActiveForm();
// The engine's handle of a window widget (the widget itself, its MDI
// sub-window's widget, or the registered window whose widget it is); null for
// a window that is not registered.
WindowHandle* HandleOfWidget(QWidget* window);
// The registered name of a window widget; empty when it has none.
std::string NameOfWidget(QWidget* window);
