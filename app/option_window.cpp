#include "app/option_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include "app/window_factory.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "platform/qt/qt_ui.h"
#include "platform/strings.h"
#include "platform/text.h"

namespace {

// The last message a field's value gave, while it may still be shown.
std::string& RefusedValueMessage() {
  static std::string message;
  return message;
}

// Text `id` with the field's name (its label without a closing ':' or '=')
// for %1 and `value` (Windows-1252) for %2.
std::string FieldMessage(int id, const QString& label, const std::string& value) {
  QString name = label.trimmed();
  while (name.endsWith(QLatin1Char(':')) || name.endsWith(QLatin1Char('='))) name = name.left(name.size() - 1).trimmed();
  std::string message = LoadResString(id);
  const std::string fields[2] = {ToCp1252(name), value};
  for (int i = 0; i < 2; ++i) {
    const std::string mark = "%" + std::to_string(i + 1);
    const size_t at = message.find(mark);
    if (at != std::string::npos) message.replace(at, mark.size(), fields[i]);
  }
  return message;
}

// A limit as the fields show numbers: no trailing zeros, the interface's
// decimal separator.
std::string LimitText(double limit) {
  std::string text = FormatC("%.10g", limit);
  for (char& c : text)
    if (c == '.') c = DecimalSeparator;
  return text;
}

void TellRefusedValue(const std::string& message) {
  Flux.statusText = message;
  RefusedValueMessage() = message;
}

// The MDI sub-window that shows `window`, null for a window of its own.
QMdiSubWindow* SubWindowOfOption(const QWidget* window) {
  auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  return sub && sub->widget() == window ? sub : nullptr;
}

// Keeps the MDI sub-window of an option window of fixed size to the
// window's size, and tells the window when its room changes (AddOptionWindow).
// A fixed-size layout gives its widget the size its parts need each time one
// appears, changes or goes; the sub-window, whose own layout does not follow
// a child of fixed size, would keep its size and hide what passes it.
class SubWindowFollower : public QObject {
 public:
  SubWindowFollower(OptionWindow* window, QMdiSubWindow* sub, QWidget* viewport)
      : QObject(sub), window_(window), sub_(sub), viewport_(viewport) {
    window->installEventFilter(this);
    if (viewport) viewport->installEventFilter(this);
  }

  // The sub-window around the window's size (its frame is its contents
  // margins), inside the work area.
  void Follow() {
    if (!window_ || !sub_ || !sub_->isVisible() || sub_->isMaximized() || sub_->isMinimized()) return;
    const QLayout* layout = window_->layout();
    if (!layout || layout->sizeConstraint() != QLayout::SetFixedSize) return;
    const QSize size = window_->size().grownBy(sub_->contentsMargins());
    if (size == sub_->size()) return;
    sub_->resize(size);
    KeepInsideMdiArea(sub_);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      if (watched == window_.data())
        Follow();
      else if (watched == viewport_.data() && window_)
        window_->RoomChanged();
    }
    return false;
  }

 private:
  QPointer<OptionWindow> window_;
  QPointer<QMdiSubWindow> sub_;
  QPointer<QWidget> viewport_;
};

}  // namespace

void ClearRefusedValueMessage() {
  std::string& message = RefusedValueMessage();
  if (!message.empty() && Flux.statusText == message) Flux.statusText.clear();
  message.clear();
}

OptionWindow::OptionWindow(const char* name, const QString& title, int helpContext, QWidget* parent)
    : QWidget(parent), PostedCommandWindow(this), name_(name) {
  setObjectName(QString::fromLatin1(name));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(title);
  setProperty("helpContext", helpContext);
  Windows().Register(name_, this);
}

OptionWindow::~OptionWindow() { Unregister(); }

void OptionWindow::Unregister() {
  if (Windows().Find(name_) == this) Windows().Unregister(name_);
  if (Windows().Active() == this) Windows().SetActive(nullptr);
}

std::string OptionWindow::EditText(const QLineEdit* edit) { return Utf8ToCp1252(edit->text().toStdString()); }

QString OptionWindow::Fixed(double value, int decimals) {
  QString s = QString::number(value, 'f', decimals);
  if (DecimalSeparator != '.') s.replace(QLatin1Char('.'), QLatin1Char(DecimalSeparator));
  return s;
}

void OptionWindow::EnableEdit(QLineEdit* edit, bool enabled) {
  edit->setEnabled(enabled);
  const QPalette standard = QApplication::palette(edit);
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Base, standard.color(enabled ? QPalette::Base : QPalette::Button));
  edit->setPalette(palette);
}

void OptionWindow::SetHint(QWidget* widget, const QString& hint) {
  widget->setToolTip(hint);
  widget->setStatusTip(hint);
}

QLineEdit* OptionWindow::AddEdit(QGridLayout* grid, int row, int column, const QString& label,
                                 const char* objectName, std::function<void()> exit, QLabel** labelOut) {
  auto* caption = new QLabel(label);
  grid->addWidget(caption, row, column);
  QLineEdit* edit = NewEdit(label, objectName, std::move(exit));
  caption->setBuddy(edit);
  grid->addWidget(edit, row, column + 1);
  if (labelOut) *labelOut = caption;
  return edit;
}

QLineEdit* OptionWindow::NewEdit(const QString& label, const char* objectName, std::function<void()> exit) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::fromLatin1(objectName));
  // Enter and leaving the field both run the exit handler; running it twice
  // stores nothing the second time. A text that is no number stores nothing:
  // the status bar says so and the field shows its value again (an emptied
  // field keeps its value without a word).
  connect(edit, &QLineEdit::editingFinished, this, [this, edit, label, exit] {
    // The message of an earlier value is no longer about this one.
    ClearRefusedValueMessage();
    const std::string text = EditText(edit);
    const size_t first = text.find_first_not_of(" \t");
    if (edit->isReadOnly() || first == std::string::npos) {
      exit();
      return;
    }
    if (IsNumberText(text)) {
      // A value beyond the field's range is stored at its limit, and the
      // status bar says which limit, as the grids do.
      ClearFieldClamp();
      exit();
      const FieldClamp clamp = LastFieldClamp();
      if (clamp.side != 0)
        TellRefusedValue(FieldMessage(clamp.side > 0 ? kMaximumText : kMinimumText, label, LimitText(clamp.limit)));
      return;
    }
    TellRefusedValue(FieldMessage(kNotANumberText, label, text.substr(first, text.find_last_not_of(" \t") + 1 - first)));
    Reload();
  });
  return edit;
}

QWidget* OptionWindow::AddPanel(const char* objectName) {
  auto* box = qobject_cast<QVBoxLayout*>(layout());
  if (!box) {
    box = new QVBoxLayout(this);
    box->setContentsMargins(4, 4, 4, 4);
    box->setSizeConstraint(QLayout::SetFixedSize);
  }
  auto* panel = new QWidget;
  panel->setObjectName(QString::fromLatin1(objectName));
  box->addWidget(panel, 0, Qt::AlignLeft | Qt::AlignTop);
  return panel;
}

QSize OptionWindow::RoomInWorkArea() const {
  if (QMdiSubWindow* sub = SubWindowOfOption(this)) {
    if (!sub->mdiArea()) return QSize();
    return sub->mdiArea()->viewport()->size().shrunkBy(sub->contentsMargins());
  }
  if (!isWindow() || !isVisible() || !screen()) return QSize();
  const QSize frame = frameGeometry().size() - size();
  return screen()->availableGeometry().size() - frame;
}

void OptionWindow::SelectItem(QComboBox* combo, int index) {
  combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

QComboBox* OptionWindow::AddCombo(QGridLayout* grid, int row, int column, const QString& label,
                                  const char* objectName, const QStringList& items) {
  auto* caption = new QLabel(label);
  auto* combo = new QComboBox;
  combo->setObjectName(QString::fromLatin1(objectName));
  combo->addItems(items);
  caption->setBuddy(combo);
  grid->addWidget(caption, row, column);
  grid->addWidget(combo, row, column + 1);
  return combo;
}

void OptionWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A window of its own (no main window) commits when it is left.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isWindow()) FormDeactivate();
}

void OptionWindow::closeEvent(QCloseEvent* event) {
  if (!closing_) {
    closing_ = true;
    FormDeactivate();
    FormClose();
    Unregister();
  }
  QWidget::closeEvent(event);
}

void OptionWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QueuePostedCommand();
}

void OptionWindow::RunPostedCommand(int command) {
  if (command == FormCommandClose)
    Close();
  else
    Reload();
}

QMdiSubWindow* AddOptionWindow(OptionWindow* window) {
  QMdiSubWindow* sub = AddChildWindow(window);
  if (!sub) return nullptr;
  sub->setWindowFlags(sub->windowFlags() & ~(Qt::WindowMinMaxButtonsHint));
  sub->show();
  QPointer<OptionWindow> guard(window);
  QObject::connect(sub, &QMdiSubWindow::windowStateChanged, window,
                   [guard](Qt::WindowStates before, Qt::WindowStates now) {
                     if (guard && (before & Qt::WindowActive) && !(now & Qt::WindowActive)) guard->FormDeactivate();
                   });
  // The sub-window keeps the size it opened at, whatever the window's layout
  // still had to settle then (as it always has): only what changes after
  // that is followed.
  QLayout* layout = window->layout();
  if (layout) layout->activate();
  new SubWindowFollower(window, sub, sub->mdiArea() ? sub->mdiArea()->viewport() : nullptr);
  // Placed: the window fits its room, and the sub-window follows at once.
  window->RoomChanged();
  if (layout) layout->activate();
  return sub;
}

void RegisterOptionWindow(const char* name, std::function<QWidget*()> create) {
  WindowClassEntry entry;
  entry.create = std::move(create);
  entry.commit = [](QWidget* w) {
    if (auto* form = dynamic_cast<OptionWindow*>(w)) form->FormDeactivate();
  };
  RegisterWindowClass(name, entry);
}
