// The window tests that type a new building into the grids as an engineer
// types it (File > Nuovo, then the "Dati" grids by keyboard): four column
// lines on footings at the corners of a 500 x 400 cm rectangle, the four
// spans between them, the four columns of level 1 and, when asked, their
// four beams.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "app/grids/tns_grid_window.h"
#include "app/window_factory.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "tests/app/grid_typing.h"
#include "tests/app/program_window_test.h"

class TypedFrameTest : public ProgramWindowTest {
 protected:
  // The grid window of a "Dati" command, with the keyboard focus in its table.
  TnsGridWindow* OpenGrid(const char* action, const char* name) {
    Run(action);
    EXPECT_TRUE(WaitUntil([name] { return OpenWindowWidget(name) != nullptr; })) << name;
    auto* w = qobject_cast<TnsGridWindow*>(OpenWindowWidget(name));
    if (w) {
      ShowChildWindow(w);
      TableOf(w)->setFocus(Qt::OtherFocusReason);
    }
    return w;
  }
  void Tab(TnsGridWindow* w, int times = 1) {
    for (int i = 0; i < times; ++i) Key(w, Qt::Key_Tab, QStringLiteral("\t"));
  }

  // File > Nuovo and the frame typed into "Montanti", "Campate",
  // "Pilastri" and, with `beams`, "Travi"; the grids closed again.
  void TypeFrame(bool beams) {
    Run("ActionFileNuovo");
    ASSERT_EQ(Dimensions.nc, 0);

    // "Montanti": x, y, the footing "90x90 h50" by its digit, to the next row.
    TnsGridWindow* mon = OpenGrid("ActionMontanti", WindowName::grMon);
    ASSERT_NE(mon, nullptr);
    Click(mon, 1, 0);
    for (const char* xy : {"0 0", "500 0", "0 400", "500 400"}) {
      const QStringList v = QString::fromLatin1(xy).split(QLatin1Char(' '));
      Keys(mon, v[0]);
      Tab(mon);
      Keys(mon, v[1]);
      Tab(mon, 2);
      Keys(mon, QStringLiteral("1"));
      Tab(mon, 5);
    }
    ASSERT_EQ(Dimensions.nc, 4);
    EXPECT_EQ(ColumnLineTable[3].xf, 5000);
    EXPECT_EQ(ColumnLineTable[3].yf, 4000);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(Shown(mon, 4, r), QStringLiteral("90x90 h50")) << r;

    // "Campate": the two lines of each span.
    TnsGridWindow* cam = OpenGrid("ActionCampate", WindowName::grCam);
    ASSERT_NE(cam, nullptr);
    Click(cam, 1, 0);
    for (const char* ij : {"1 2", "2 4", "4 3", "3 1"}) {
      Keys(cam, QString(QLatin1Char(ij[0])));
      Tab(cam);
      Keys(cam, QString(QLatin1Char(ij[2])));
      Tab(cam, 3);
    }
    ASSERT_EQ(Dimensions.nb, 4);

    // "Pilastri" and "Travi" of level 1: the section by its digit.
    TnsGridWindow* pil = OpenGrid("ActionPilastri", WindowName::grPil);
    ASSERT_NE(pil, nullptr);
    Run("ActionGoUp");
    ASSERT_TRUE(WaitUntil([] { return Flux.level == 1; }));
    for (int r = 0; r < 4; ++r) {
      Click(pil, 1, r);
      Keys(pil, QStringLiteral("2"));
      Key(pil, Qt::Key_Return, QStringLiteral("\r"));
      EXPECT_EQ(Shown(pil, 1, r), QStringLiteral("30x30")) << r;
    }
    if (beams) {
      TnsGridWindow* trv = OpenGrid("ActionTravi", WindowName::grTrv);
      ASSERT_NE(trv, nullptr);
      for (int r = 0; r < 4; ++r) {
        Click(trv, 2, r);
        Keys(trv, QStringLiteral("2"));
        Key(trv, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(Shown(trv, 2, r), QStringLiteral("30x50")) << r;
      }
    }
    Run("WindowElimina");
  }
};
