#include "views/rebar_view_parts.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QWidget>

#include "model/hub/flux.h"
#include "model/records/project.h"
#include "model/records/settings.h"

QWidget* MakeToolPanel(QWidget* owner, const char* name, ToolPanelButtons buttons) {
  auto* p = new QWidget(owner);
  p->setObjectName(QString::fromLatin1(name));
  auto* row = new QHBoxLayout(p);
  row->setContentsMargins(1, 1, 1, 1);
  row->setSpacing(1);
  for (const auto& [text, handler] : buttons) {
    auto* b = new QToolButton(p);
    b->setText(text);
    b->setObjectName(text);
    row->addWidget(b);
    QObject::connect(b, &QToolButton::clicked, owner, handler);
  }
  p->adjustSize();
  p->hide();
  return p;
}

void ShowToolPanelUnder(QWidget* owner, QToolButton* button, QWidget* panel) {
  const QPoint at = button->mapTo(owner, QPoint(0, button->height()));
  panel->move(at.x(), at.y() - 3);
  panel->raise();
  panel->show();
}

void ShowRedesignPanel(QWidget* owner, QToolButton* button, QWidget* panel) {
  panel->move(owner->width() - panel->width() - 4, button->mapTo(owner, QPoint(0, button->height())).y());
  panel->raise();
  panel->show();
}

bool StatusPanelClick(int drawingKind, int panel) {
  int16_t& checkKind = DrawingOptionsTable.row[drawingKind][17];
  if (panel == 0) {
    checkKind = checkKind == 1 ? 0 : 1;
    return true;
  }
  if (panel != 1 || ProjectParameters.designCode == DesignCodeAllowable96) return false;
  const int range = ProjectParameters.seismicLimitStates ? 8 : 4;
  Flux.SetCurrent(SelectionLimitState, (Flux.limitState + 1) % range);
  return true;
}

bool SetViewCheckKind(int drawingKind, int checkKind) {
  int16_t& current = DrawingOptionsTable.row[drawingKind][17];
  if (current == checkKind) return false;
  current = static_cast<int16_t>(checkKind);
  return true;
}
