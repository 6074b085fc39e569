#include "app/window_factory.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVariant>
#include <algorithm>
#include <iterator>
#include <map>

#include "app/main_form.h"
#include "app/option_window.h"
#include "model/hub/window_names.h"
#include "platform/qt/qt_ui.h"
#include "platform/ui.h"

namespace {

struct WindowClassRecord {
  WindowClassEntry entry;
  // The widget the creator returned last, while it lives.
  QPointer<QWidget> created;
};

std::map<std::string, WindowClassRecord>& Classes() {
  static std::map<std::string, WindowClassRecord> classes;
  return classes;
}

// The widget behind a registered handle: the handle itself when it is a
// widget, else the widget its creator returned.
QWidget* WidgetOfHandle(const std::string& name, WindowHandle* handle) {
  if (!handle) return nullptr;
  if (auto* w = dynamic_cast<QWidget*>(handle)) return w;
  auto it = Classes().find(name);
  if (it == Classes().end()) return nullptr;
  if (it->second.entry.widgetOf)
    if (QWidget* w = it->second.entry.widgetOf(handle)) return w;
  if (!it->second.created.isNull()) return it->second.created.data();
  return nullptr;
}

// The widget that stands for a window in the MDI area: its sub-window when it
// is an MDI child.
QMdiSubWindow* SubWindowOf(QWidget* window) {
  for (QWidget* w = window; w; w = w->parentWidget())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
  return nullptr;
}

bool SameWindow(QWidget* a, QWidget* b) {
  if (!a || !b) return false;
  if (a == b) return true;
  QMdiSubWindow* sa = SubWindowOf(a);
  return sa && sa == SubWindowOf(b);
}

}  // namespace

void RegisterWindowClass(const std::string& name, WindowClassEntry entry) {
  WindowClassRecord& record = Classes()[name];
  record.entry = std::move(entry);
}

void UnregisterWindowClass(const std::string& name) { Classes().erase(name); }

void ClearWindowClasses() { Classes().clear(); }

const WindowClassEntry* FindWindowClass(const std::string& name) {
  auto it = Classes().find(name);
  return it == Classes().end() ? nullptr : &it->second.entry;
}

bool HasWindowCreator(const std::string& name) {
  const WindowClassEntry* entry = FindWindowClass(name);
  return entry && entry->create;
}

std::vector<std::string> WindowClassNames() {
  std::vector<std::string> names;
  for (const auto& [name, record] : Classes()) names.push_back(name);
  return names;
}

QWidget* OpenWindowWidget(const std::string& name) {
  if (WindowHandle* handle = Windows().Find(name)) return WidgetOfHandle(name, handle);
  // A window that does not register itself is known by what its creator
  // returned, as long as it is visible.
  auto it = Classes().find(name);
  if (it != Classes().end() && !it->second.created.isNull() && it->second.created->isVisible())
    return it->second.created.data();
  return nullptr;
}

bool IsWindowOpen(const std::string& name) { return Windows().IsOpen(name) || OpenWindowWidget(name) != nullptr; }

void ShowChildWindow(QWidget* window) {
  if (!window) return;
  if (QMdiSubWindow* sub = SubWindowOf(window)) {
    if (sub->isMinimized()) sub->showNormal();
    sub->show();
    if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    sub->raise();
    if (sub->widget()) sub->widget()->setFocus();
    return;
  }
  QWidget* top = window->window();
  if (top->isMinimized()) top->showNormal();
  top->show();
  top->raise();
  top->activateWindow();
}

QWidget* ShowOrCreate(const std::string& name) {
  if (QWidget* open = OpenWindowWidget(name)) {
    ShowChildWindow(open);
    return open;
  }
  auto it = Classes().find(name);
  if (it == Classes().end() || !it->second.entry.create) return nullptr;
  QWidget* created = it->second.entry.create();
  it = Classes().find(name);  // the creator may register classes itself
  if (it != Classes().end()) it->second.created = created;
  return created;
}

void CloseWindow(const std::string& name) {
  if (QWidget* w = OpenWindowWidget(name)) {
    if (QMdiSubWindow* sub = SubWindowOf(w))
      sub->close();
    else
      w->close();
  } else if (WindowHandle* handle = Windows().Find(name)) {
    handle->Close();
  }
}

std::vector<QWidget*> ProjectWindowsOutsideWorkArea() {
  // The windows that say nothing of a project.
  static const char* const kBesideProjects[] = {WindowName::AboutBox, WindowName::frmImage, WindowName::frmBox};
  std::vector<QWidget*> windows;
  for (const std::string& name : Windows().OpenNames()) {
    if (std::find(std::begin(kBesideProjects), std::end(kBesideProjects), name) != std::end(kBesideProjects))
      continue;
    QWidget* w = OpenWindowWidget(name);
    if (!w || SubWindowOf(w) || w->window() == MainForm) continue;
    if (std::find(windows.begin(), windows.end(), w->window()) == windows.end()) windows.push_back(w->window());
  }
  return windows;
}

namespace {

// Fits one framed child window to the visible MDI area of `size` (see
// KeepChildWindowsInsideMdiArea), then moves it inside.
void FitInsideMdiArea(QMdiSubWindow* sub, QSize size) {
  if (size.isEmpty() || !sub->isVisible() || sub->isMaximized() || sub->isMinimized()) return;
  // Kept on a sub-window while the work area limits it: the size it had
  // before, and the size the work area left it.
  static const char* const kSizeBeforeLimit = "sizeBeforeWorkAreaLimit";
  static const char* const kLimitedSize = "sizeInLimitingWorkArea";
  // An option window fits itself to the work area, growing back too
  // (OptionWindow::WorkAreaResized); the others take back here the size
  // the work area took from them, unless they were sized otherwise (by
  // the user's hand, by their own contents) meanwhile: that size stands.
  const bool fitsItself = qobject_cast<OptionWindow*>(sub->widget()) != nullptr;
  QSize wished = sub->property(kSizeBeforeLimit).toSize();
  if (fitsItself || sub->size() != sub->property(kLimitedSize).toSize()) wished = QSize();
  if (!wished.isValid()) wished = sub->size();
  const QSize fitted = wished.boundedTo(size).expandedTo(sub->minimumSize());
  if (fitted != sub->size()) sub->resize(fitted);
  const bool limited = !fitsItself && sub->size() != wished;
  sub->setProperty(kSizeBeforeLimit, limited ? QVariant(wished) : QVariant());
  sub->setProperty(kLimitedSize, limited ? QVariant(sub->size()) : QVariant());
  KeepInsideMdiArea(sub);
}

}  // namespace

QMdiSubWindow* AddChildWindow(QWidget* widget, QSize normalSize) {
  if (!widget) return nullptr;
  widget->setAttribute(Qt::WA_DeleteOnClose);
  if (!MainForm) {
    widget->show();
    return nullptr;
  }
  QMdiArea* area = MainForm->MdiArea();
  // Read before the new window becomes the active one.
  const QMdiSubWindow* active = area->activeSubWindow();
  const bool followMaximised = normalSize.isValid() && active && active->isMaximized();
  QMdiSubWindow* sub = area->addSubWindow(widget);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  // The normal geometry first, placed and inside the area, so that a
  // maximised window is restored to it.
  if (normalSize.isValid()) sub->resize(normalSize);
  sub->show();
  // No larger than the area shows (a small screen), so that its frame and
  // its status bar are whole; the size it opens at comes back with the room.
  FitInsideMdiArea(sub, area->viewport()->size());
  if (followMaximised) sub->showMaximized();
  return sub;
}

void KeepInsideMdiArea(QMdiSubWindow* sub) {
  if (!sub || !sub->mdiArea() || sub->isMaximized() || sub->isMinimized()) return;
  const QSize area = sub->mdiArea()->viewport()->size();
  QPoint p = sub->pos();
  p.setX(std::max(0, std::min(p.x(), area.width() - sub->width())));
  p.setY(std::max(0, std::min(p.y(), area.height() - sub->height())));
  if (p != sub->pos()) sub->move(p);
}

void KeepChildWindowsInsideMdiArea() {
  if (!MainForm) return;
  QMdiArea* area = MainForm->MdiArea();
  for (QMdiSubWindow* sub : area->subWindowList()) FitInsideMdiArea(sub, area->viewport()->size());
}

void ShowNotice(const std::string& text) {
  if (MainForm) MainForm->ShowNotice(FromCp1252(text));
}

QWidget* ActiveForm() {
  QWidget* active = QApplication::activeWindow();
  if (active && active != MainForm && !qobject_cast<QDialog*>(active) && !(active->windowFlags() & Qt::Popup))
    return active;
  if (!MainForm) return nullptr;
  QMdiSubWindow* sub = MainForm->MdiArea()->currentSubWindow();
  if (!sub) return nullptr;
  return sub->widget() ? sub->widget() : sub;
}

WindowHandle* HandleOfWidget(QWidget* window) {
  if (!window) return nullptr;
  if (auto* h = dynamic_cast<WindowHandle*>(window)) return h;
  if (QMdiSubWindow* sub = SubWindowOf(window)) {
    if (auto* h = dynamic_cast<WindowHandle*>(sub)) return h;
    if (auto* h = dynamic_cast<WindowHandle*>(sub->widget())) return h;
  }
  const std::string name = NameOfWidget(window);
  return name.empty() ? nullptr : Windows().Find(name);
}

std::string NameOfWidget(QWidget* window) {
  if (!window) return std::string();
  for (const std::string& name : Windows().OpenNames())
    if (SameWindow(WidgetOfHandle(name, Windows().Find(name)), window)) return name;
  for (const auto& entry : Classes())
    if (SameWindow(entry.second.created.data(), window)) return entry.first;
  return std::string();
}
