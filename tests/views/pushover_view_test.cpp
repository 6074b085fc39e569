// The pushover view opened by the pushover panel's "Curve push." on evaluated
// runs filled in code (tests/support/pushover_chart_runs.h): its caption,
// the readout of the status bar in g and in t, stepping through the runs of
// every curve page and stopping at the last, a resize that keeps the old
// chart until the next refresh, and the chart rendered through the Qt
// canvas (the capacity curve blue, a capacity PGA that does not exceed its
// demand labelled red).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "app/pushover/pushover_panel.h"
#include "app/view_layer.h"
#include "app/window_factory.h"
#include "drawing/charts/pushover_chart.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/project.h"
#include "model/records/pushover_control.h"
#include "nonlinear/pushover/pushover_records.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_dialogs.h"
#include "tests/app/widget_input.h"
#include "tests/support/pushover_chart_runs.h"
#include "tests/support/qt_app.h"
#include "tests/support/test_folder.h"
#include "tests/views/main_form_views.h"
#include "views/pushover_view.h"
#include "views/sheet_windows.h"

namespace {

class LayerWithoutModelWindow : public PelsarViewLayer {
 public:
  void ShowModelWindow() override {}
};

PushoverRecordPlan Plan(int directions, int eccentricity, bool on) {
  PushoverRecordPlan p;
  p.directions = directions;
  p.distribution = 0;
  p.eccentricity = eccentricity;
  p.eccentricityOn = on;
  return p;
}

cNolinRiks ChartRun(int direction, int eccentricity) {
  cNolinRiks run = ReferenceChartRun();
  run.image.direction = static_cast<int16_t>(direction);
  run.image.eccentricity = static_cast<int16_t>(eccentricity);
  run.image.distribution = 0;
  return run;
}

// A caption as the view shows it (UTF-8) from its Latin-1 text.
std::string Latin1(const char* text) { return QString::fromLatin1(text).toStdString(); }

class PushoverView : public ::testing::Test {
 protected:
  void SetUp() override {
    StartMainFormWithViews(form, views, 1100, 850);
    CreateBuilding();
    // The seismic parameters are set (a life-safety ag): the panel keeps the
    // pushover settings as they are.
    ProjectParameters.groundAcceleration[4] = 250;
    PushoverControlSettings.resultUnit = 0;
  }
  void TearDown() override {
    StopMainFormWithViews(form, [] { ClearChartRuns(); });
    PushoverControlSettings.resultUnit = 0;
  }
  // "Curve push." of the pushover panel, as the user clicks it.
  TfrmVistaPsh* OpenFromPanel() {
    auto* panel = dynamic_cast<TtbPsh*>(ShowOrCreate(WindowName::tbPsh));
    EXPECT_NE(panel, nullptr);
    if (!panel) return nullptr;
    Settle();
    panel->ShowSummary();
    EXPECT_TRUE(panel->Button3->isEnabled());
    ClickCentre(panel->Button3);
    EXPECT_TRUE(WaitUntil([] { return frmVistaPsh != nullptr && frmVistaPsh->isVisible(); }));
    if (frmVistaPsh) {
      EXPECT_TRUE(Settle());
    }
    return frmVistaPsh;
  }
  // Posts a command as the main window's buttons do and waits for the view
  // to run it.
  static void Post(TfrmVistaPsh* v, int command) {
    PostFormCommand(v, command);
    v->Repaint();
    EXPECT_TRUE(WaitUntil([v] { return GetFormCommand(v->Tag()) == 0; }));
  }
  static QImage Picture(TfrmVistaPsh* v) {
    auto* bitmap = dynamic_cast<QtCanvasBitmap*>(v->Chart()->bitmap.get());
    return bitmap ? bitmap->Image().copy() : QImage();
  }
  static std::string Caption(TfrmVistaPsh* v) { return v->windowTitle().toStdString(); }
  LayerWithoutModelWindow views;
  TMainForm* form = nullptr;
};

TEST_F(PushoverView, CurvePushOpensTheViewOnTheCurrentRun) {
  PutChartRuns(Plan(4, 0, false), {ReferenceChartRun()});
  TfrmVistaPsh* v = OpenFromPanel();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(Flux.drawingKind, DrawingPushover);
  EXPECT_EQ(PushoverViewDrawing, v->Chart());
  // Two blanks before "d." and before "ecc.".
  EXPECT_EQ(Caption(v), "Curva analisi pushover in dir.90°  d. lineare  ecc.0 cm");
  EXPECT_EQ(v->StatusText(1), QString());
  EXPECT_EQ(v->StatusText(2), QStringLiteral("Leggi le coordinate [u, a] sulla barra inferiore"));
  EXPECT_EQ(v->OptionPopup(), nullptr);
  // A second click brings the same view forward.
  auto* panel = dynamic_cast<TtbPsh*>(ShowOrCreate(WindowName::tbPsh));
  ASSERT_NE(panel, nullptr);
  ClickCentre(panel->Button3);
  EXPECT_EQ(frmVistaPsh, v);
  // Discarding the pushover results closes it.
  Flux.Invalidate(InvalidationPushover);
  EXPECT_TRUE(WaitUntil([] { return frmVistaPsh == nullptr; }));
  EXPECT_EQ(PushoverViewDrawing, nullptr);
}

TEST_F(PushoverView, TheReadoutGivesCentimetresAndGOrTonnes) {
  PutChartRuns(Plan(4, 0, false), {ReferenceChartRun()});
  TfrmVistaPsh* v = OpenFromPanel();
  ASSERT_NE(v, nullptr);
  // 720 model units per cm, 10000 per g: (7200, 3000) is 10 cm, 0.30 g,
  // and with the base shear 0.30 x 23,456 kg x 0.001 = 7.04 t.
  EXPECT_EQ(v->Readout({7200, 3000}), QStringLiteral("   10.00 cm,     0.30 g"));
  PushoverControlSettings.resultUnit = 1;
  EXPECT_EQ(v->Readout({7200, 3000}), QStringLiteral("   10.00 cm,     7.04 T"));
  PushoverControlSettings.resultUnit = 0;
  // A move of the mouse writes the readout of the point under it, every time.
  const QPoint at(v->Surface()->width() / 2, v->Surface()->height() / 2);
  for (int i = 0; i < 2; ++i) {
    v->SetStatusText(0, QString());
    QMouseEvent move(QEvent::MouseMove, QPointF(at), v->Surface()->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v->Surface(), &move);
    EXPECT_EQ(v->StatusText(0), v->Readout(v->Chart()->WindowToModel({at.x(), at.y()})));
  }
  EXPECT_FALSE(v->StatusText(0).isEmpty());
}

TEST_F(PushoverView, NextStepsOverThePagesAndStopsAtTheLastRun) {
  // Two directions, eccentricity 5 cm: pages of runs at 0, +5 and -5 cm.
  PutChartRuns(Plan(2, 5, true),
               {ChartRun(0, 0), ChartRun(180, 0), ChartRun(0, 5), ChartRun(180, 5), ChartRun(0, -5), ChartRun(180, -5)});
  Flux.curve = 2;
  TfrmVistaPsh* v = OpenFromPanel();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(Caption(v), Latin1("Curva analisi pushover in dir.180\xB0  d. costante  ecc.0 cm"));
  Post(v, FormCommandNext);
  EXPECT_EQ(Flux.curvePage, 2);
  EXPECT_EQ(Flux.curve, 1);
  EXPECT_EQ(Caption(v), Latin1("Curva analisi pushover in dir.0\xB0  d. costante  ecc.5 cm"));
  Post(v, FormCommandPrevious);
  EXPECT_EQ(Flux.CurrentCurveIndex(), 1);
  // The last run: "next" draws it again.
  Flux.curvePage = 3;
  Flux.curve = 2;
  v->UpdateCanvas();
  const std::string last = Caption(v);
  EXPECT_EQ(last, Latin1("Curva analisi pushover in dir.180\xB0  d. costante  ecc.-5 cm"));
  const QImage drawn = Picture(v);
  {
    // Paint over the chart: only a redraw takes this away.
    auto* bitmap = dynamic_cast<QtCanvasBitmap*>(v->Chart()->bitmap.get());
    ASSERT_NE(bitmap, nullptr);
    auto* canvas = dynamic_cast<QtCanvas*>(&bitmap->GetCanvas());
    ASSERT_NE(canvas, nullptr);
    QImage smear(drawn.size(), QImage::Format_RGB32);
    smear.fill(Qt::green);
    canvas->DrawImage(smear, {0, 0}, {smear.width(), smear.height()});
    ASSERT_NE(Picture(v), drawn);
  }
  Post(v, FormCommandNext);
  EXPECT_EQ(Flux.CurrentCurveIndex(), 5);
  EXPECT_EQ(Caption(v), last);
  EXPECT_EQ(Picture(v), drawn);
}

TEST_F(PushoverView, AResizeKeepsTheOldChartUntilARefresh) {
  // Run 2 ends at 6 cm where run 1 ends at 10.
  cNolinRiks shorter = ScaledChartRun(0.6);
  shorter.image.direction = 180;
  shorter.image.distribution = 0;
  PutChartRuns(Plan(2, 0, false), {ChartRun(0, 0), shorter});
  TfrmVistaPsh* v = OpenFromPanel();
  ASSERT_NE(v, nullptr);
  const QImage before = Picture(v);
  // The current run changes behind the view's back (no refresh posted).
  Flux.curve = 2;
  QWidget* frame = v->parentWidget();
  ASSERT_NE(frame, nullptr);
  const int width = v->Surface()->width();
  frame->resize(frame->width() + 120, frame->height() + 80);
  ASSERT_TRUE(WaitUntil([v, width] { return v->Surface()->width() == width + 120; }));
  const QImage resized = Picture(v);
  ASSERT_EQ(resized.width(), before.width() + 120);
  // The old chart in the corner of the larger bitmap, the rest white.
  EXPECT_EQ(resized.copy(0, 0, before.width(), before.height()), before);
  EXPECT_EQ(resized.pixel(resized.width() - 1, resized.height() - 1), qRgb(255, 255, 255));
  // The refresh draws the run now current.
  v->UpdateCanvas();
  EXPECT_NE(Picture(v).copy(0, 0, before.width(), before.height()), before);
  EXPECT_EQ(Caption(v), Latin1("Curva analisi pushover in dir.180\xB0  d. costante  ecc.0 cm"));
}

TEST_F(PushoverView, ThePrinterButtonPreviewsTheChartOnOnePage) {
  const std::filesystem::path dir = FreshTestFolder("pelsar-pushover-preview");
  ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
  ProgramPrinter().setOutputFileName(QString::fromStdString((dir / "printed.pdf").string()));
  PutChartRuns(Plan(2, 0, false), {ReferenceChartRun()});
  TfrmVistaPsh* v = OpenFromPanel();
  ASSERT_NE(v, nullptr);
  v->BtnPrinterClick();
  ASSERT_NE(frmDSprw, nullptr);
  const SheetItem* item = frmDSprw->Item();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->kind, DrawingPushover);
  EXPECT_GT(item->width, 0);
  EXPECT_GT(item->height, 0);
  delete frmDSprw;
  EXPECT_EQ(frmDSprw, nullptr);
  std::filesystem::remove_all(dir);
}

// ---- the chart through the Qt canvas ----

int CountPixels(const QImage& image, QRect box, bool (*wanted)(QRgb)) {
  int n = 0;
  box = box.normalized().intersected(image.rect());
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) n += wanted(image.pixel(x, y)) ? 1 : 0;
  return n;
}
bool Reddish(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }
bool Dark(QRgb c) { return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80; }

TEST_F(PushoverView, TheCurveIsBlueAndACapacityNotAboveItsDemandIsRed) {
  PutChartRuns(Plan(2, 0, false), {ReferenceChartRun()});
  TfrmVistaPsh* v = OpenFromPanel();
  ASSERT_NE(v, nullptr);
  const cDisPushover& chart = *v->Chart();
  const QImage image = Picture(v);
  ASSERT_FALSE(image.isNull());
  auto device = [&chart](int32_t x, int32_t y) {
    const TPoint d = chart.ModelToDevice({x, y});
    return QPoint(d.x, d.y);
  };
  // Curve points 8, 10, 11 and 12 of the reference run (4 cm, 0.35 g; 5, 6
  // and 7 cm at 0.36 g), at 720 units per cm and 10000 per g.
  for (const QPoint& p : {device(2880, 3500), device(3600, 3600), device(4320, 3600), device(5040, 3600)}) {
    SCOPED_TRACE(testing::Message() << p.x() << " " << p.y());
    EXPECT_EQ(image.pixel(p), qRgb(0, 0, 255));
  }
  // The PGA bars stand at x0 = (3k - 18) T3, T3 = 300: the texts of SLV (k =
  // 3, capacity 0.20 g below its demand 0.25 g) are red, those of SLO (k =
  // 1, 0.20 g above 0.06 g) black. The column of each bar, from below its
  // name up past its value text.
  const int32_t T3 = chart.textHeights[3];
  ASSERT_EQ(T3, 300);
  auto column = [&](int k) {
    const int32_t x0 = (3 * k - 18) * T3;
    return QRect(device(x0 - T3 / 2, 7000), device(x0 + 5 * T3 / 2, -2 * T3));
  };
  EXPECT_GT(CountPixels(image, column(3), Reddish), 20);
  EXPECT_EQ(CountPixels(image, column(1), Reddish), 0);
  EXPECT_GT(CountPixels(image, column(1), Dark), 20);
}

}  // namespace
