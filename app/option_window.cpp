#include "app/option_window.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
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

// The scrolled area of an option window's body: it wishes the size of the
// body whole (a QScrollArea would bound it), follows the body when its size
// changes, and brings a control into view when the keyboard reaches it. It
// and the body are transparent: the window paints under them as before.
class BodyScrollArea : public QScrollArea {
 public:
  BodyScrollArea(QWidget* window, QWidget* body) : QScrollArea(window) {
    setObjectName(QStringLiteral("BodyArea"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(body);
    body->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { ShowWhole(now); });
  }

  // Scrolls `w`, when it lies in the body, into view whole (as much of it as
  // the view holds) with a small margin; QScrollArea::ensureWidgetVisible
  // would show the text cursor of a field only.
  void ShowWhole(QWidget* w) {
    if (!w || !widget() || !widget()->isAncestorOf(w)) return;
    const QRect r(w->mapTo(widget(), QPoint(0, 0)), w->size());
    const int margin = 4;
    ensureVisible(r.center().x(), r.center().y(), std::min(r.width() / 2 + margin, viewport()->width() / 2),
                  std::min(r.height() / 2 + margin, viewport()->height() / 2));
  }

  QSize sizeHint() const override {
    const int frame = 2 * frameWidth();
    return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
  }
  // A window of its own keeps the least size of its body, as it did with
  // the body's layout for its own; in the work area the window may be
  // smaller than its body, which then scrolls.
  QSize minimumSizeHint() const override {
    const int frame = 2 * frameWidth();
    if (widget() && parentWidget() && parentWidget()->isWindow())
      return widget()->minimumSizeHint() + QSize(frame, frame);
    return QScrollArea::minimumSizeHint();
  }

 protected:
  bool event(QEvent* event) override {
    // The body changed its size or wishes another (its own layout request,
    // handed on by the viewport): the window's wish changes with it.
    if (event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::event(event);
  }
};

// Tells an option window in the work area when the work area changes size,
// and when the user sizes its sub-window by hand: a resize that comes while
// the sub-window handles the mouse or the keys given to it (its frame
// dragged, or sized from its system menu), not one the program makes.
class RoomWatcher : public QObject {
 public:
  RoomWatcher(OptionWindow* window, QMdiSubWindow* sub, QWidget* viewport)
      : QObject(window), window_(window), sub_(sub), viewport_(viewport) {
    viewport->installEventFilter(this);
    sub->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!window_) return false;
    if (watched == viewport_.data()) {
      if (event->type() == QEvent::Resize) window_->WorkAreaResized();
      return false;
    }
    if (watched != sub_.data()) return false;
    switch (event->type()) {
      case QEvent::MouseMove:
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) break;
        [[fallthrough]];
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::KeyPress:
        // The user's input to the frame: what it resizes before the event
        // loop runs again is the user's doing.
        if (!byHand_) {
          byHand_ = true;
          QMetaObject::invokeMethod(this, [this] { byHand_ = false; }, Qt::QueuedConnection);
        }
        break;
      case QEvent::Resize:
        // Sized from the system menu, the frame holds the mouse.
        if (byHand_ || QWidget::mouseGrabber() == sub_.data()) window_->SizedByHand();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QPointer<OptionWindow> window_;
  QPointer<QMdiSubWindow> sub_;
  QPointer<QWidget> viewport_;
  bool byHand_ = false;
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
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  body_ = new QWidget;
  body_->setObjectName(QStringLiteral("Body"));
  bodyArea_ = new BodyScrollArea(this, body_);
  outer->addWidget(bodyArea_);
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

QWidget* OptionWindow::Foot() {
  if (!foot_) {
    foot_ = new QWidget;
    foot_->setObjectName(QStringLiteral("Foot"));
    layout()->addWidget(foot_);
  }
  return foot_;
}

QWidget* OptionWindow::AddPanel(const char* objectName) {
  auto* box = qobject_cast<QVBoxLayout*>(body_->layout());
  if (!box) {
    box = new QVBoxLayout(body_);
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

QSize OptionWindow::FittedSize(const QSize& room) const {
  const QSize body = bodyArea_->sizeHint();
  const QSize foot = foot_ && !foot_->isHidden() ? foot_->sizeHint().expandedTo(QSize(0, 0)) : QSize(0, 0);
  int height = body.height() + foot.height();
  if (!room.isValid()) return QSize(std::max(body.width(), foot.width()), height);
  // A scroll bar beside the body where its height has not the room, under it
  // where its width has not (which may then take the height's room too).
  const int across = bodyArea_->verticalScrollBar()->sizeHint().width();
  const int along = bodyArea_->horizontalScrollBar()->sizeHint().height();
  bool vertical = height > room.height();
  const bool horizontal = body.width() + (vertical ? across : 0) > room.width();
  if (horizontal) {
    height += along;
    vertical = vertical || height > room.height();
  }
  const int width = std::max(body.width() + (vertical ? across : 0), foot.width());
  return QSize(width, height).boundedTo(room);
}

bool OptionWindow::FixedSize() const {
  const QLayout* box = body_->layout();
  return box && box->sizeConstraint() == QLayout::SetFixedSize;
}

void OptionWindow::WorkAreaResized() { Fit(Refit::WorkArea); }

void OptionWindow::SizedByHand() {
  if (fitting_) return;
  if (QMdiSubWindow* sub = SubWindowOfOption(this))
    if (!sub->isMaximized() && !sub->isMinimized()) handSize_ = sub->size();
}

void OptionWindow::Fit(Refit why) {
  if (fitting_) return;
  fitting_ = true;
  // A body of fixed size keeps it, whatever the room of its area (which
  // would otherwise keep a scroll bar over a body smaller than itself); any
  // other takes the room of its area, and its own least size at the least.
  if (bodyArea_->widgetResizable() == FixedSize()) bodyArea_->setWidgetResizable(!FixedSize());
  const QSize settled = FittedSize(QSize());
  RoomChanged();
  const QSize parts = FittedSize(QSize());
  QMdiSubWindow* sub = SubWindowOfOption(this);
  if (!sub) {
    // A window of its own takes the size of its parts, as it did with the
    // body's layout for its own.
    if (why == Refit::Parts && isWindow() && FixedSize() && parts != fitted_) {
      fitted_ = parts;
      resize(parts);
    }
    fitting_ = false;
    return;
  }
  if (!sub->mdiArea() || !sub->isVisible() || sub->isMaximized() || sub->isMinimized()) {
    fitting_ = false;
    return;
  }
  const QSize room = RoomInWorkArea();
  const QMargins frame = sub->contentsMargins();
  const QSize shown = sub->size().shrunkBy(frame);
  bool refit = false;
  switch (why) {
    case Refit::Placed:
      // As it opened (whatever its parts still had to settle then), unless
      // its parts changed with their room, or the work area is short of it
      // (the sub-window larger than the work area, or brought within it and
      // smaller than the parts, without the room of its scroll bars).
      fitted_ = parts;
      refit = parts != settled ||
              (room.isValid() && (shown.width() > room.width() || shown.height() > room.height() ||
                                  shown.width() < parts.width() || shown.height() < parts.height()));
      break;
    case Refit::WorkArea:
      if (handSize_.isValid()) {
        // The size the user gave it, as much of it as the work area holds.
        const QSize size =
            handSize_.boundedTo(sub->mdiArea()->viewport()->size()).expandedTo(sub->minimumSize());
        if (size != sub->size()) {
          sub->resize(size);
          KeepInsideMdiArea(sub);
        }
        break;
      }
      // A window shown whole that still fits keeps its size; any other
      // (one the work area limited, short of its parts) takes the size it
      // opens at in this room: its parts whole again where the room came
      // back, with scroll bars where it did not.
      refit = room.isValid() && !(shown.width() >= parts.width() && shown.height() >= parts.height() &&
                                  shown.width() <= room.width() && shown.height() <= room.height());
      break;
    case Refit::Parts:
      refit = FixedSize() && parts != fitted_;
      break;
  }
  if (refit) {
    fitted_ = parts;
    // Fitted to its parts again: no longer the size the user gave it.
    if (why == Refit::Parts) handSize_ = QSize();
    const QSize size = FittedSize(room).grownBy(frame);
    if (size != sub->size()) sub->resize(size);
  }
  if (refit || why == Refit::Placed) KeepInsideMdiArea(sub);
  fitting_ = false;
}

bool OptionWindow::event(QEvent* event) {
  const bool done = QWidget::event(event);
  // The window's layout took the new wishes of its parts (the body's or the
  // foot's): the frame follows.
  if (event->type() == QEvent::LayoutRequest) Fit(Refit::Parts);
  return done;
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
  // The parts settled before the window hears of its room, so that only
  // what changes after that is followed.
  if (QLayout* box = window->Body()->layout()) box->activate();
  window->layout()->activate();
  if (QMdiArea* area = sub->mdiArea()) new RoomWatcher(window, sub, area->viewport());
  window->Fit(OptionWindow::Refit::Placed);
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
