#include "views/rebar_view_parts.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QWidget>

#include "model/hub/flux.h"
#include "model/records/project.h"
#include "model/records/settings.h"

void ShowRedesignPanel(QWidget* owner, QToolButton* button, QWidget* panel) {
  panel->move(owner->width() - panel->width() - 4, button->mapTo(owner, QPoint(0, button->height())).y());
  panel->raise();
  panel->show();
}

bool SetViewCheckKind(int drawingKind, int checkKind) {
  int16_t& current = DrawingOptionsTable.row[drawingKind][17];
  if (current == checkKind) return false;
  current = static_cast<int16_t>(checkKind);
  return true;
}
