#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>

#include "app/main_form.h"
#include "model/building.h"
#include "model/dimensions.h"
#include "tests/support/qt_app.h"

TEST(MainForm, OpensAnEmptyMdiWindowOnANewBuilding) {
  TestApplication();
  {
    TMainForm form;
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tovanel3 2000"));
    ASSERT_NE(form.MdiArea(), nullptr);
    EXPECT_TRUE(form.MdiArea()->subWindowList().isEmpty());
    ASSERT_NE(Building, nullptr);
    EXPECT_EQ(Dimensions.nl, 2);
    EXPECT_EQ(MainForm, &form);
  }
  EXPECT_EQ(MainForm, nullptr);
  DestroyBuilding();
}
