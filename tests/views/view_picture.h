// What a view shows the user: its picture, the panels of its status bar and
// its title, grabbed once the view is brought forward and has run what was
// posted to it. The tests of the views that follow an edit compare it with
// the same view opened afresh on the saved file.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "app/window_factory.h"
#include "model/hub/flux.h"
#include "tests/support/qt_app.h"
#include "views/view_window.h"

struct ViewPicture {
  QImage image;
  QString status[4];
  QString title;
};

// `panels`: how many panels its status bar has (at most 4).
inline ViewPicture PictureOfView(TfrmVista* view, int panels = 4) {
  ShowChildWindow(view);
  EXPECT_TRUE(WaitUntil([view] {
    view->Surface()->repaint();
    return GetFormCommand(view->Tag()) == 0;
  }));
  Settle();
  ViewPicture p;
  p.image = view->grab().toImage();
  for (int i = 0; i < panels; ++i) p.status[i] = view->StatusText(i);
  p.title = view->windowTitle();
  return p;
}

// How many pixels of `a` and `b` differ; -1 when their sizes do.
inline int DifferentPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) ++n;
  return n;
}
