// The option pop-up of the drawing views: the page layout of drawing sheets
// and the drawing options of the view's kind.
#include <QAction>
#include <QKeyEvent>
#include <QMenu>

#include "model/hub/flux.h"
#include "views/drawing_options_window.h"
#include "views/page_options_window.h"
#include "views/view_window.h"

namespace {

// 'F' for the page layout, 'O' for the drawing options, 0 for other keys.
int OptionKey(const QKeyEvent* event) {
  if ((event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) != Qt::ControlModifier)
    return 0;
  if (event->key() == Qt::Key_F) return 'F';
  if (event->key() == Qt::Key_O) return 'O';
  return 0;
}

}  // namespace

void TfrmVista::CreateOptionPopup() {
  optionPopup_ = new QMenu(this);
  QAction* page = optionPopup_->addAction(QStringLiteral("Opzioni foglio di disegno"));
  page->setObjectName(QStringLiteral("Opzionifoglio"));
  page->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  connect(page, &QAction::triggered, this, [this] { OpzionifoglioClick(); });
  QAction* options = optionPopup_->addAction(QStringLiteral("Opzioni di disegno"));
  options->setObjectName(QStringLiteral("Opzionididisegno"));
  options->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(options, &QAction::triggered, this, [this] { OpzionididisegnoClick(); });
}

void TfrmVista::DropOptionPopup() {
  delete optionPopup_;
  optionPopup_ = nullptr;
}

void TfrmVista::OpzionifoglioClick() { ShowPageOptionsWindow(); }

void TfrmVista::OpzionididisegnoClick() {
  Flux.drawingKind = drawingKind_;
  ShowDrawingOptionsWindow();
}

// The view's Ctrl+F and Ctrl+O win over the main window's keys (Ctrl+O opens
// a project there) while the view has the focus.
bool TfrmVista::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && optionPopup_ &&
      OptionKey(static_cast<QKeyEvent*>(event)) != 0) {
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

bool TfrmVista::RunOptionShortcut(QKeyEvent* event) {
  if (!optionPopup_) return false;
  switch (OptionKey(event)) {
    case 'F': OpzionifoglioClick(); return true;
    case 'O': OpzionididisegnoClick(); return true;
    default: return false;
  }
}
