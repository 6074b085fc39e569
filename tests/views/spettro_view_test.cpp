// The spectrum view opened from the main window's "Sp&ettri Sismici" on a new
// building with DM 14/01/2008 spectra set by the test: the menu follows the
// seismic setting, a click on the second status panel switches the
// component (DM 2008 only; DM 1996 brings the horizontal back), the readout
// at the chart's origin, "next" on the last mode, the curves' colours in the
// view's bitmap, the redraw on a resize and the print preview of the chart.
#include <gtest/gtest.h>

#include <cmath>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include "app/main_form.h"
#include "app/view_layer.h"
#include "drawing/charts/spettro_chart.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "platform/qt/qt_canvas.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/qt_app.h"
#include "tests/views/main_form_views.h"
#include "views/sheet_windows.h"
#include "views/spettro_view.h"

namespace spettro_view_test {

class SpectrumView : public ::testing::Test {
 protected:
  PelsarViewLayer views;
  void SetUp() override {
    StartMainFormWithViews(form, views, 1000, 800);
    CreateBuilding();
    ProjectParameters.designCode = DesignCode2008;
    ProjectParameters.seismicZone = 1;
    // SLO, SLD, SLV, SLC: ag, SS (ST 1), Fo, TB, TC, TD.
    const int16_t ag[4] = {60, 80, 200, 250}, ss[4] = {150, 150, 123, 123}, fo[4] = {245, 245, 247, 247};
    const int16_t t[4][3] = {{10, 30, 184}, {11, 33, 192}, {15, 45, 240}, {16, 48, 260}};
    for (int g = 0; g < 4; ++g) {
      ProjectParameters.groundAcceleration[2 * g] = ag[g];
      ProjectParameters.ssHorizontal[g] = ss[g];
      ProjectParameters.stHorizontal[g] = 100;
      ProjectParameters.foStar[g] = fo[g];
      for (int k = 0; k < 3; ++k) ProjectParameters.spectrumPeriods[6 * g + k] = t[g][k];
    }
    ProjectParameters.spectrumFactors[2 * SeismicSLV] = 390;
    SpectrumHorizontal = 1;
  }
  void TearDown() override {
    StopMainFormWithViews(form, [] { LoadSlotTables = LoadSlotTablesRecord(); });
    SpectrumHorizontal = 1;
  }
  TfrmVistaSpe* Open() {
    form->UpdateMenuItems();
    QAction* a = form->Action("ActionSpettro");
    EXPECT_TRUE(a && a->isEnabled());
    if (a) a->trigger();
    EXPECT_TRUE(WaitUntil([] { return frmVistaSpe != nullptr && frmVistaSpe->isVisible(); }));
    if (frmVistaSpe) {
      EXPECT_TRUE(WaitUntil([] { return GetFormCommand(frmVistaSpe->Tag()) == 0; }));
      EXPECT_TRUE(Settle());
    }
    return frmVistaSpe;
  }
  static int Middle(const TfrmVistaSpe& v, int panel) {
    int x = 0;
    for (int i = 0; i < panel; ++i) x += v.StatusPanelWidth(i);
    return x + v.StatusPanelWidth(panel) / 2;
  }
  // The colour of the view's bitmap at a model point.
  static QColor PixelAt(const TfrmVistaSpe& v, TPoint model) {
    const cDisSpettro* d = v.Chart();
    const TPoint p = d->ModelToDevice(model);
    const auto* bitmap = dynamic_cast<const QtCanvasBitmap*>(d->bitmap.get());
    return bitmap ? bitmap->Image().pixelColor(p.x, p.y) : QColor();
  }
  TMainForm* form = nullptr;
};

TEST_F(SpectrumView, TheMenuOffersTheViewOnlyWithASeismicSetting) {
  ProjectParameters.seismicZone = 0;
  form->UpdateMenuItems();
  ASSERT_NE(nullptr, form->Action("ActionSpettro"));
  EXPECT_FALSE(form->Action("ActionSpettro")->isEnabled());
  ProjectParameters.seismicZone = 2;
  TfrmVistaSpe* v = Open();
  ASSERT_NE(nullptr, v);
  EXPECT_EQ(v->Chart(), SpectrumViewDrawing);
  EXPECT_EQ(DrawingSpectra, Flux.drawingKind);
  EXPECT_EQ(QStringLiteral("Vista spettro orizzontale DM 14/01/2008"), v->windowTitle());
  EXPECT_EQ(QStringLiteral("Orizzontale"), v->StatusText(1));
  EXPECT_EQ(QStringLiteral("Leggi le coordinate [T, Sa] sulla barra inferiore"), v->StatusText(2));
  EXPECT_EQ(QStringLiteral("Individua/Interroga"), v->ActionName());
  EXPECT_EQ(0, v->PendingSide());
  // The view has no option pop-up.
  EXPECT_FALSE(v->OptionPopupEnabled());
  v->Close();
  EXPECT_TRUE(WaitUntil([] { return frmVistaSpe == nullptr; }));
  EXPECT_EQ(nullptr, SpectrumViewDrawing);
}

TEST_F(SpectrumView, TheSecondPanelSwitchesTheComponentUnderDm2008Only) {
  TfrmVistaSpe* v = Open();
  ASSERT_NE(nullptr, v);
  v->StatusBarMouseMove(Middle(*v, 1));
  EXPECT_EQ(QStringLiteral("Clicca per passare allo spettro verticale"), v->StatusHint());
  v->StatusBarMouseDown(Middle(*v, 1));
  EXPECT_EQ(0, SpectrumHorizontal);
  EXPECT_EQ(0, v->Chart()->horizontal);
  EXPECT_EQ(QStringLiteral("Vista spettro verticale DM 14/01/2008"), v->windowTitle());
  EXPECT_EQ(QStringLiteral("Verticale"), v->StatusText(1));
  v->StatusBarMouseMove(Middle(*v, 1));
  EXPECT_EQ(QStringLiteral("Clicca per passare allo spettro orizzontale"), v->StatusHint());
  // Elsewhere on the bar: no hint, and a click changes nothing.
  v->StatusBarMouseMove(Middle(*v, 0));
  EXPECT_EQ(QString(), v->StatusHint());
  v->StatusBarMouseDown(Middle(*v, 2));
  EXPECT_EQ(0, SpectrumHorizontal);
  // The 1996 code: the next redraw shows the horizontal spectrum again and
  // the panel can no longer switch it.
  ProjectParameters.designCode = DesignCodeLimitStates96;
  PostFormCommand(WindowName::frmVistaSpe, FormCommandReload);
  ASSERT_TRUE(WaitUntil([v] { return GetFormCommand(v->Tag()) == 0; }));
  EXPECT_EQ(1, SpectrumHorizontal);
  EXPECT_EQ(QStringLiteral("Vista spettro orizzontale DM 09/01/1996"), v->windowTitle());
  EXPECT_EQ(QStringLiteral("Orizzontale"), v->StatusText(1));
  v->StatusBarMouseDown(Middle(*v, 1));
  EXPECT_EQ(1, SpectrumHorizontal);
  v->StatusBarMouseMove(Middle(*v, 1));
  EXPECT_EQ(QString(), v->StatusHint());
}

TEST_F(SpectrumView, TheReadoutAtTheOriginIsZeroSecondsAndZeroG) {
  TfrmVistaSpe* v = Open();
  ASSERT_NE(nullptr, v);
  SendViewMouse(*v, QEvent::MouseMove, ViewWindowPoint(*v, {0, 0}), Qt::NoButton);
  EXPECT_EQ(QStringLiteral("   0.000 sec,    0.000 g"), v->StatusText(0));
  // Written again on every move, even over the same model point.
  v->SetStatusText(0, QString());
  SendViewMouse(*v, QEvent::MouseMove, ViewWindowPoint(*v, {0, 0}), Qt::NoButton);
  EXPECT_EQ(QStringLiteral("   0.000 sec,    0.000 g"), v->StatusText(0));
}

TEST_F(SpectrumView, TheCurvesAreDrawnInTheirColoursInTheBitmap) {
  TfrmVistaSpe* v = Open();
  ASSERT_NE(nullptr, v);
  const cDisSpettro* d = v->Chart();
  // On the plateaus (TB..TC): SLC fuchsia, SLV blue.
  EXPECT_EQ(QColor(255, 0, 255), PixelAt(*v, d->SpectrumPoint(SpectrumSLC, 0.32))) << "SLC";
  EXPECT_EQ(QColor(0, 0, 255), PixelAt(*v, d->SpectrumPoint(SpectrumSLV, 0.30))) << "SLV";
  // Away from the curves and in the middle of a cell of the grid (its lines
  // fall on the round steps of the axes' numbers): the paper's white.
  const double xs = d->xNumberStep * d->PeriodUnit(), ys = d->yNumberStep * d->OrdinateUnit();
  ASSERT_GT(xs, 0.0);
  ASSERT_GT(ys, 0.0);
  const TPoint empty = {static_cast<int32_t>((std::floor(6000 / xs) + 0.5) * xs),
                        static_cast<int32_t>((std::floor(3500 / ys) + 0.5) * ys)};
  EXPECT_EQ(QColor(255, 255, 255), PixelAt(*v, empty)) << empty.x << " " << empty.y;
}

TEST_F(SpectrumView, NextOnTheLastModeRedrawsTheSameMode) {
  ProjectParameters.analysisKind = 1;
  Dimensions.nmod = 2;
  LoadSlotLayout.seismic = 3;
  LoadSlotLayout.firstMode = 7;
  SeismicCaseRecord first{}, last{};
  first.period[0] = first.period[1] = first.period[2] = 0.9;
  last.period[0] = last.period[1] = last.period[2] = 0.3;
  first.slot = 7;
  last.slot = 8;
  LoadSlotTables.seismicCases = {first, last};
  ProjectStateFlags.flag[FlagElastic] = 1;
  Flux.mode = 2;
  TfrmVistaSpe* v = Open();
  ASSERT_NE(nullptr, v);
  const QImage before = dynamic_cast<const QtCanvasBitmap*>(v->Chart()->bitmap.get())->Image().copy();
  // The main window's "next" and "previous" go to the active view.
  Windows().SetActive(v);
  form->ActionNextExecute();
  ASSERT_TRUE(WaitUntil([v] { return GetFormCommand(v->Tag()) == 0; }));
  EXPECT_EQ(2, Flux.mode);
  EXPECT_EQ(before, dynamic_cast<const QtCanvasBitmap*>(v->Chart()->bitmap.get())->Image());
  // "Previous" steps to the first mode, marked at 0.9 s.
  form->ActionPreviousExecute();
  ASSERT_TRUE(WaitUntil([v] { return GetFormCommand(v->Tag()) == 0 && Flux.mode == 1; }));
  EXPECT_TRUE(Settle());
  EXPECT_NE(before, dynamic_cast<const QtCanvasBitmap*>(v->Chart()->bitmap.get())->Image());
}

TEST_F(SpectrumView, AResizeRedrawsTheChartInTheLargerBitmap) {
  TfrmVistaSpe* v = Open();
  ASSERT_NE(nullptr, v);
  auto* sub = qobject_cast<QMdiSubWindow*>(v->parentWidget());
  ASSERT_NE(nullptr, sub);
  const int width = v->Chart()->BitmapWidth();
  sub->resize(sub->width() + 120, sub->height() + 60);
  ASSERT_TRUE(WaitUntil([v, width] { return v->Chart()->BitmapWidth() == width + 120; }));
  // Drawn again, not left blank in the new bitmap.
  EXPECT_EQ(QColor(255, 0, 255), PixelAt(*v, v->Chart()->SpectrumPoint(SpectrumSLC, 0.32)));
}

TEST_F(SpectrumView, ThePrintPreviewShowsTheChart) {
  TfrmVistaSpe* v = Open();
  ASSERT_NE(nullptr, v);
  v->BtnPrinterClick();
  ASSERT_TRUE(WaitUntil([] { return frmDSprw != nullptr; }));
  ASSERT_NE(nullptr, frmDSprw->Item());
  EXPECT_EQ(DrawingSpectra, frmDSprw->Item()->kind);
  EXPECT_NE(nullptr, frmDSprw->Item()->drawing);
  EXPECT_GT(frmDSprw->Item()->width, 0);
  frmDSprw->close();
  EXPECT_TRUE(WaitUntil([] { return frmDSprw == nullptr; }));
}

}  // namespace spettro_view_test
