// The option windows in work areas of every size: where the work area has
// room, each opens at the size it has always opened at, its controls seen
// whole and nothing scrolled; where it has not, the window stays inside the
// work area with a scroll bar over what does not fit, and every control comes
// into view when the keyboard reaches it. When the room comes back, the
// windows the work area limited, option windows or not, take back their size
// unless the user sized them by hand.
#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "tests/app/grid_building_windows.h"
#include "app/window_factory.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/messages.h"
#include "model/records/project.h"
#include "tests/support/grid_building.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"

namespace {

// The option windows of the work area that the menus open on a building of
// a few bays, the size of each one's frame where the work area has room for
// it (the size each has always opened at), and whether the window is of
// fixed size (the user cannot size it: it takes the size of its parts).
struct OptionWindowCase {
  const char* name;
  QSize opened;
  bool fixed;
};
const OptionWindowCase kOptionWindows[] = {
    {WindowName::tbPsh, QSize(885, 612), true},   {WindowName::tbPsm, QSize(864, 559), true},
    {WindowName::tbPsmQ, QSize(734, 346), true},  {WindowName::tbGre, QSize(577, 377), true},
    {WindowName::tbOve, QSize(631, 550), true},   {WindowName::tbSpg, QSize(1005, 499), true},
    {WindowName::tbOan, QSize(481, 663), false},  {WindowName::tbOmo, QSize(263, 170), false},
    {WindowName::tbCopy, QSize(228, 413), false}, {WindowName::frmDis, QSize(648, 757), false},
    {WindowName::frmTab, QSize(753, 457), false},
};

std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

class OptionWindowsRoom : public GridBuildingWindows<> {
 protected:
  // A site given by its coordinates: every field of the seismic parameters
  // open to the user.
  static void SiteByCoordinates() { ProjectParameters.seismicZone = 5; }

  // The main window at `size`, its work area settled.
  void SizeMainWindow(QSize size) {
    form->resize(size);
    ASSERT_TRUE(WaitUntil([&] { return form->size() == size; })) << form->width() << "x" << form->height();
    Settle();
  }
  QRect WorkArea() const { return QRect(QPoint(0, 0), form->MdiArea()->viewport()->size()); }
  // The option window `name` opened as its menu command opens it: its
  // sub-window.
  QMdiSubWindow* Open(const char* name) {
    QWidget* window = ShowOrCreate(name);
    if (!window) return nullptr;
    if (!WaitUntil([window] { return window->isVisible(); })) return nullptr;
    Settle();
    return qobject_cast<QMdiSubWindow*>(window->parentWidget());
  }
  void Close(const char* name) {
    CloseWindow(name);
    EXPECT_TRUE(WaitUntil([name] { return !Windows().IsOpen(name); })) << name;
    Settle();
  }

  // The controls of the window the user works with: shown, enabled, of the
  // kinds that take the mouse or the keys (not those inside another: the
  // edit of a combo box, the scroll bars of an area).
  static std::vector<QWidget*> Controls(QWidget* window) {
    std::vector<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
      const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                           qobject_cast<QAbstractItemView*>(w);
      if (!control || !w->isVisibleTo(window) || !w->isEnabled()) continue;
      bool inner = false;
      for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        inner = inner || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
                qobject_cast<QAbstractItemView*>(p) || qobject_cast<QScrollBar*>(p);
      if (!inner) controls.push_back(w);
    }
    return controls;
  }
  // Whether `in` is seen whole in `view`, or over all of it when it is wider
  // or taller.
  static bool SeenIn(const QRect& in, const QRect& view) {
    const QRect seen = in & view;
    return seen.width() >= std::min(in.width(), view.width()) && seen.height() >= std::min(in.height(), view.height());
  }
  // Empty when `w` is seen whole (SeenIn): in the visible part of every area
  // that scrolls it, of its sub-window (within the frame) and of the work
  // area; else where it lies.
  std::string Unseen(QWidget* w) const {
    QMdiSubWindow* sub = nullptr;
    for (QWidget* p = w->parentWidget(); p && !sub; p = p->parentWidget()) sub = qobject_cast<QMdiSubWindow*>(p);
    const std::string name = std::string(w->metaObject()->className()) + " " + w->objectName().toStdString();
    if (!sub) return name + " outside the work area";
    for (QWidget* p = w->parentWidget(); p && p != sub; p = p->parentWidget())
      if (auto* area = qobject_cast<QAbstractScrollArea*>(p)) {
        const QRect in(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        if (!SeenIn(in, area->viewport()->rect()))
          return name + " at " + Text(in) + " of the area that shows " + Text(area->viewport()->rect());
      }
    const QRect inSub(w->mapTo(sub, QPoint(0, 0)), w->size());
    if (!SeenIn(inSub, sub->contentsRect()))
      return name + " at " + Text(inSub) + " of its window, which shows " + Text(sub->contentsRect());
    const QRect inArea(w->mapTo(form->MdiArea()->viewport(), QPoint(0, 0)), w->size());
    if (!SeenIn(inArea, WorkArea())) return name + " at " + Text(inArea) + " of the work area " + Text(WorkArea());
    return std::string();
  }
  // The scroll bars shown in `window` by the areas that hold its controls
  // (not those of a list or a table of its own).
  static int ScrollBarsShown(QWidget* window) {
    int shown = 0;
    for (QScrollBar* bar : window->findChildren<QScrollBar*>()) {
      QWidget* area = bar->parentWidget() ? bar->parentWidget()->parentWidget() : nullptr;
      if (bar->isVisible() && !qobject_cast<QAbstractItemView*>(area)) ++shown;
    }
    return shown;
  }

  // The user drags the bottom right corner of `sub`'s frame by `by`, as the
  // window system gives the mouse: to the main window, which hands it to
  // the frame under the pointer and keeps it there while the button is down.
  void DragCorner(QMdiSubWindow* sub, QPoint by) {
    QWindow* handle = form->windowHandle();
    ASSERT_NE(handle, nullptr);
    const QPoint from = sub->mapTo(form, QPoint(sub->width() - 2, sub->height() - 2));
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
      QMouseEvent e(type, QPointF(at), QPointF(form->mapToGlobal(at)), button, buttons, Qt::NoModifier);
      QApplication::sendEvent(handle, &e);
    };
    send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, from + by / 2, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, from + by, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
    Settle();
  }
  // The user sizes `sub` from its system menu: "Size", then `steps` presses
  // of Left and of Up on the frame that holds the keys, then Enter.
  void SizeFromSystemMenu(QMdiSubWindow* sub, int steps) {
    QAction* size = nullptr;
    for (QAction* a : sub->systemMenu()->actions())
      if (a->text() == QStringLiteral("&Size")) size = a;
    ASSERT_NE(size, nullptr);
    ASSERT_TRUE(size->isEnabled());
    size->trigger();
    auto press = [sub](int key) {
      QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(sub, &e);
    };
    for (int i = 0; i < steps; ++i) {
      press(Qt::Key_Left);
      press(Qt::Key_Up);
    }
    press(Qt::Key_Return);
    Settle();
  }

};

// Where the work area has room, each window opens at its own size, every
// control seen whole and no scroll bar shown.
TEST_F(OptionWindowsRoom, EveryWindowOpensAtItsSizeWhereTheWorkAreaHasRoom) {
  SizeMainWindow(QSize(1280, 1024));
  for (const OptionWindowCase& c : kOptionWindows) {
    QMdiSubWindow* sub = Open(c.name);
    ASSERT_NE(sub, nullptr) << c.name;
    EXPECT_EQ(sub->size(), c.opened) << c.name << " opens at " << sub->width() << "x" << sub->height();
    QWidget* window = sub->widget();
    EXPECT_EQ(ScrollBarsShown(window), 0) << c.name;
    for (QWidget* control : Controls(window)) {
      const std::string unseen = Unseen(control);
      EXPECT_EQ(unseen, "") << c.name;
    }
    Close(c.name);
  }
}

// In the work area of a main window of 800 x 600 every window stays inside
// it, shows a scroll bar where its controls do not all fit, and brings each
// control into view when the keyboard gives it the focus. Back in a large
// work area, every window shows its parts whole again at the size it opened at.
TEST_F(OptionWindowsRoom, InASmallWorkAreaEveryWindowScrollsToEachControlTheKeyboardReaches) {
  SiteByCoordinates();
  for (const OptionWindowCase& c : kOptionWindows) {
    SizeMainWindow(QSize(1280, 1024));
    QMdiSubWindow* sub = Open(c.name);
    ASSERT_NE(sub, nullptr) << c.name;
    QWidget* window = sub->widget();
    SizeMainWindow(QSize(800, 600));
    EXPECT_TRUE(WaitUntil([&] { return WorkArea().contains(sub->geometry()); }))
        << c.name << " at " << Text(sub->geometry()) << " of the work area " << Text(WorkArea());

    // A scroll bar over what does not fit.
    int unseen = 0;
    for (QWidget* control : Controls(window)) unseen += Unseen(control).empty() ? 0 : 1;
    if (unseen > 0) {
      EXPECT_GT(ScrollBarsShown(window), 0) << c.name << ": " << unseen << " controls out of view, no scroll bar";
    }
    // Each control brought into view by the focus the keys give it.
    form->MdiArea()->setActiveSubWindow(sub);
    for (QWidget* control : Controls(window)) {
      if (!(control->focusPolicy() & Qt::TabFocus)) continue;
      control->setFocus(Qt::TabFocusReason);
      EXPECT_TRUE(WaitUntil([&] { return control->hasFocus() && Unseen(control).empty(); }, 2000))
          << c.name << ": " << Unseen(control);
    }

    // Room again: every window, of fixed size or not, shows all of itself
    // at the size it opened at.
    SizeMainWindow(QSize(1280, 1024));
    EXPECT_TRUE(WaitUntil([&] { return ScrollBarsShown(window) == 0 && sub->size() == c.opened; }))
        << c.name << " at " << Text(sub->geometry());
    for (QWidget* control : Controls(window)) {
      const std::string where = Unseen(control);
      EXPECT_EQ(where, "") << c.name;
    }
    Close(c.name);
  }
}

// A window the work area of a main window of 800 x 600 limited, dragged by
// the user half out of it, takes again the size it opens at when the main
// window grows: in a work area short of its height (1000 x 680) as it opens
// there, in a large one (1600 x 960) whole, without a scroll bar, its last
// control in view; and it lies inside the work area.
TEST_F(OptionWindowsRoom, AWindowTheWorkAreaLimitedTakesItsOpeningSizeAgainWhenTheRoomComesBack) {
  SiteByCoordinates();
  for (const QSize room : {QSize(1000, 680), QSize(1600, 960)}) {
    for (const OptionWindowCase& c : kOptionWindows) {
      // As it opens in that room, by itself.
      SizeMainWindow(room);
      QMdiSubWindow* sub = Open(c.name);
      ASSERT_NE(sub, nullptr) << c.name;
      const QSize opened = sub->size();
      const int bars = ScrollBarsShown(sub->widget());
      if (room == QSize(1600, 960)) {
        EXPECT_TRUE(opened == c.opened) << c.name << " opens at " << opened.width() << "x" << opened.height();
      }
      Close(c.name);

      SizeMainWindow(QSize(800, 600));
      sub = Open(c.name);
      ASSERT_NE(sub, nullptr) << c.name;
      QWidget* window = sub->widget();
      sub->move(WorkArea().center());
      SizeMainWindow(room);
      EXPECT_TRUE(WaitUntil([&] {
        return sub->size() == opened && ScrollBarsShown(window) == bars && WorkArea().contains(sub->geometry());
      })) << c.name << " in " << room.width() << "x" << room.height() << ": at " << Text(sub->geometry())
          << " with " << ScrollBarsShown(window) << " scroll bars, opens at " << opened.width() << "x"
          << opened.height() << " with " << bars << " in the work area " << Text(WorkArea());
      if (bars == 0) {
        for (QWidget* control : Controls(window)) {
          const std::string where = Unseen(control);
          EXPECT_EQ(where, "") << c.name;
        }
      }
      Close(c.name);
    }
  }
}

// A window the user sized by hand while the work area limited it, with the
// mouse on its frame or the keys from its system menu, keeps the user's size
// when the room comes back; the work area limits it again when it shrinks
// below it, and gives it back the user's size when it grows. A window of
// fixed size as the others.
TEST_F(OptionWindowsRoom, AWindowTheUserSizedKeepsThatSizeAsTheRoomComesAndGoes) {
  SiteByCoordinates();
  const struct {
    const char* name;
    bool mouse;
  } cases[] = {{WindowName::tbOan, true}, {WindowName::frmDis, true}, {WindowName::tbPsm, true},
               {WindowName::tbOan, false}};
  for (const auto& c : cases) {
    const std::string name = std::string(c.name) + (c.mouse ? " by the mouse" : " by the keys");
    SizeMainWindow(QSize(800, 600));
    QMdiSubWindow* sub = Open(c.name);
    ASSERT_NE(sub, nullptr) << name;
    const QSize limited = sub->size();
    if (c.mouse)
      DragCorner(sub, QPoint(-40, -60));
    else
      SizeFromSystemMenu(sub, 8);
    const QSize user = sub->size();
    ASSERT_TRUE(user.width() < limited.width() && user.height() < limited.height())
        << name << " sized by hand to " << user.width() << "x" << user.height();

    SizeMainWindow(QSize(1600, 960));
    EXPECT_TRUE(sub->size() == user && WorkArea().contains(sub->geometry()))
        << name << " at " << Text(sub->geometry()) << ", sized by hand to " << user.width() << "x" << user.height();

    // A work area shorter than the user's window: the window no taller than
    // it; then room again, the user's size.
    SizeMainWindow(QSize(800, 460));
    ASSERT_LT(WorkArea().height(), user.height()) << name;
    EXPECT_TRUE(WaitUntil([&] { return WorkArea().contains(sub->geometry()); }))
        << name << " at " << Text(sub->geometry()) << " of the work area " << Text(WorkArea());
    EXPECT_EQ(sub->height(), WorkArea().height()) << name;
    SizeMainWindow(QSize(1600, 960));
    EXPECT_TRUE(WaitUntil([&] { return sub->size() == user; }))
        << name << " at " << Text(sub->geometry()) << ", sized by hand to " << user.width() << "x" << user.height();
    Close(c.name);
  }
}

// The other child windows the work area limits, the model window and the
// views, take back their size when the room comes back, inside the work
// area; a view the user sized by hand in the small work area keeps that size
// (the model window cannot be made shorter than its lists).
TEST_F(OptionWindowsRoom, OtherChildWindowsTakeBackTheSizeTheWorkAreaTookUnlessSizedByHand) {
  const struct {
    const char* name;
    bool byHand;
  } windows[] = {{WindowName::frmModello, false}, {WindowName::frmVistaPia, true}};
  for (const auto& c : windows) {
    SizeMainWindow(QSize(1600, 960));
    QMdiSubWindow* sub = Open(c.name);
    ASSERT_NE(sub, nullptr) << c.name;
    const QSize opened = sub->size();
    // Left at the bottom right corner of the large work area.
    sub->move(WorkArea().bottomRight() - QPoint(opened.width() - 1, opened.height() - 1));
    SizeMainWindow(QSize(800, 480));
    EXPECT_TRUE(WaitUntil([&] { return WorkArea().contains(sub->geometry()); }))
        << c.name << " at " << Text(sub->geometry()) << " of the work area " << Text(WorkArea());
    ASSERT_NE(sub->height(), opened.height()) << c.name << ": not limited by the work area " << Text(WorkArea());
    sub->move(WorkArea().center());
    SizeMainWindow(QSize(1600, 960));
    EXPECT_TRUE(WaitUntil([&] { return sub->size() == opened && WorkArea().contains(sub->geometry()); }))
        << c.name << " at " << Text(sub->geometry()) << ", opened at " << opened.width() << "x" << opened.height();

    if (c.byHand) {
      SizeMainWindow(QSize(800, 480));
      const QSize limited = sub->size();
      DragCorner(sub, QPoint(-40, 0));
      const QSize user = sub->size();
      ASSERT_TRUE(user == limited - QSize(40, 0)) << c.name << " sized by hand to " << user.width() << "x" << user.height();
      SizeMainWindow(QSize(1600, 960));
      EXPECT_TRUE(sub->size() == user && WorkArea().contains(sub->geometry()))
          << c.name << " at " << Text(sub->geometry()) << ", sized by hand to " << user.width() << "x" << user.height();
    }
    Close(c.name);
  }
}

// The views opened in a small work area open whole within it, and take the
// size they open at in a large one when the room comes back. (The model
// window opens at a size of its own for the room it finds.)
TEST_F(OptionWindowsRoom, ViewsOpenedInASmallWorkAreaOpenWithinItAndGrowWithTheRoom) {
  for (const char* name : {WindowName::frmVistaPia, WindowName::frmVistaDiaTrv}) {
    SizeMainWindow(QSize(1600, 960));
    QMdiSubWindow* large = Open(name);
    ASSERT_NE(large, nullptr) << name;
    const QSize opened = large->size();
    Close(name);
    SizeMainWindow(QSize(800, 480));
    QMdiSubWindow* sub = Open(name);
    ASSERT_NE(sub, nullptr) << name;
    EXPECT_TRUE(WorkArea().contains(sub->geometry()))
        << name << " at " << Text(sub->geometry()) << " of the work area " << Text(WorkArea());
    ASSERT_NE(sub->size(), opened) << name << ": not limited by the work area " << Text(WorkArea());
    SizeMainWindow(QSize(1600, 960));
    EXPECT_TRUE(WaitUntil([&] { return sub->size() == opened && WorkArea().contains(sub->geometry()); }))
        << name << " at " << Text(sub->geometry()) << ", opened at " << opened.width() << "x" << opened.height();
    Close(name);
  }
}

// Opened in a work area short of its height only (a main window of
// 1000 x 680), a window of fixed size scrolls up and down, its width whole
// beside the scroll bar; one too wide for the work area scrolls across, its
// height whole over the scroll bar where there is the room. Every window
// scrolls across only when it is too wide.
TEST_F(OptionWindowsRoom, AWindowShortOfOneSideScrollsAlongThatSideOnly) {
  SizeMainWindow(QSize(1000, 680));
  for (const OptionWindowCase& c : kOptionWindows) {
    QMdiSubWindow* sub = Open(c.name);
    ASSERT_NE(sub, nullptr) << c.name;
    auto* area = sub->widget()->findChild<QAbstractScrollArea*>(QStringLiteral("BodyArea"));
    ASSERT_NE(area, nullptr) << c.name;
    EXPECT_TRUE(WorkArea().contains(sub->geometry())) << c.name << " at " << Text(sub->geometry());
    const int bar = area->verticalScrollBar()->sizeHint().width();
    const bool tall = c.opened.height() > WorkArea().height();
    const bool wide = c.opened.width() + (tall ? bar : 0) > WorkArea().width();
    if (c.fixed) {
      EXPECT_EQ(area->verticalScrollBar()->isVisible(), tall) << c.name;
    }
    EXPECT_EQ(area->horizontalScrollBar()->isVisible(), wide) << c.name;
    Close(c.name);
  }
}

// The pushover panel and the seismic parameters in a work area of 800 x 600:
// Tab after Tab from their first field, each control it reaches is seen
// whole, to the last.
TEST_F(OptionWindowsRoom, TabReachesEveryControlOfThePushoverPanelAndTheSeismicWindowInView) {
  SiteByCoordinates();
  SizeMainWindow(QSize(800, 600));
  for (const char* name : {WindowName::tbPsh, WindowName::tbPsm}) {
    QMdiSubWindow* sub = Open(name);
    ASSERT_NE(sub, nullptr) << name;
    QWidget* window = sub->widget();
    form->MdiArea()->setActiveSubWindow(sub);
    // The controls the keys reach, in the order of the focus chain.
    std::vector<QWidget*> reached;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
      if (window->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window))
        reached.push_back(w);
    ASSERT_GT(reached.size(), 2u) << name;
    reached.front()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitUntil([&] { return reached.front()->hasFocus(); })) << name;
    for (size_t i = 1; i < reached.size(); ++i) {
      QWindow* handle = form->windowHandle();
      QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
      QCoreApplication::postEvent(handle, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier));
      QWidget* next = reached[i];
      EXPECT_TRUE(WaitUntil([&] { return next->hasFocus() && Unseen(next).empty(); }, 2000))
          << name << ": Tab " << i << " to " << next->objectName().toStdString() << ", "
          << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none")
          << " has the focus; " << Unseen(next);
    }
    Close(name);
  }
}

}  // namespace
