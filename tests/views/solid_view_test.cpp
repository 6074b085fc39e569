// The 3D solid view under the X server with Mesa: the building renders, the
// camera returns to its default, a click picks a column into the other
// windows, the effects dialog restores its defaults, the picture is saved,
// and a panel whose OpenGL cannot start closes with a message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QMouseEvent>
#include <QPlatformSurfaceEvent>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <initializer_list>
#include <vector>

#include "analysis/frame/telaio3d.h"
#include "analysis/model/modello.h"
#include "analysis/seismic/seismic_hazard.h"
#include "app/main_form.h"
#include "app/pushover/pushover_panel.h"
#include "app/pushover/pushover_panel_engine.h"
#include "app/view_layer.h"
#include "app/window_factory.h"
#include "drawing/solid/solid_options.h"
#include "model/building.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "nonlinear/pushover/pushover_records.h"
#include "platform/qt/opengl_canvas.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/ui.h"
#include "tests/app/widget_input.h"
#include "tests/support/grid_building.h"
#include "tests/support/seismic_site.h"
#include "tests/support/layer_doubles.h"
#include "tests/support/pushover_chart_runs.h"
#include "tests/support/qt_app.h"
#include "tests/support/recording_ui.h"
#include "tests/views/main_form_views.h"
#include "views/pushover_view.h"
#include "views/sheet_windows.h"
#include "views/solid_view.h"

#include <GL/gl.h>

namespace {

// The program's window layer without the model window, which the model
// generation of these tests would open over the 3D view.
class NoModelWindow : public PelsarViewLayer {
 public:
  void ShowModelWindow() override {}
};

class SolidView : public ::testing::Test {
 protected:
  NoModelWindow views;
  void SetUp() override {
    TestApplication();
    Windows().Clear();
    InstallLayers();
    InstallViewLayer(&views);
    ResetSolidViewOptions();
    ClearWindowClasses();
    RegisterProgramWindows();
    form = new TMainForm();
    form->resize(1000, 800);
    form->show();
    CreateBuilding();
    MakeGridBuilding(3, 2, 3);
  }
  void TearDown() override {
    TOpenGLCanvas::SimulateInitFailure(QString());
    if (frmOp3d) delete frmOp3d;
    delete form;
    ClearChartRuns();
    for (auto* t : {&BeamCheckResults, &ColumnCheckResults, &FootingCheckResults, &RaftCheckResults}) t->clear();
    for (int f : {FlagElastic, FlagBeamsDesigned, FlagColumnsDesigned}) ProjectStateFlags.flag[f] = 0;
    Settle();
    ClearWindowClasses();
    DestroyBuilding();
    InstallLayers();
    ResetSolidViewOptions();
    Windows().Clear();
    Flux.Reset();
    MessageList.ClearAll();
  }
  // Opens the view through the main window and waits for its first picture.
  TglMdl* Open() {
    form->ActionSolidoExecute();
    if (!glMdl) return nullptr;
    glMdl->parentWidget()->resize(640, 480);
    EXPECT_TRUE(WaitUntil([] { return glMdl && glMdl->GlReady() && GetFormCommand(glMdl->Tag()) == 0; }));
    Settle();
    return glMdl;
  }
  static int PaintedPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        if (std::abs(qRed(p) - 230) > 6 || std::abs(qGreen(p) - 230) > 6 || std::abs(qBlue(p) - 230) > 6) ++n;
      }
    return n;
  }
  void Drag(QWidget* w, Qt::MouseButton b, QPoint from, QPoint to) {
    QMouseEvent press(QEvent::MouseButtonPress, from, w->mapToGlobal(from), b, b, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, b, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, w->mapToGlobal(to), b, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
  }

  // What the pushover maps read: every element's check results, the
  // elastic analysis and the designs, and evaluated runs of the reference
  // curve in `directions` directions, linear and constant, 5 cm.
  static void PutDesignsAndPushoverRuns(int directions) {
    BeamCheckResults.assign(static_cast<size_t>(Dimensions.nbt), CheckResultRecord{});
    ColumnCheckResults.assign(static_cast<size_t>(Dimensions.nct), CheckResultRecord{});
    FootingCheckResults.assign(static_cast<size_t>(Dimensions.nc), CheckResultRecord{});
    RaftCheckResults.assign(static_cast<size_t>(std::max<int>(Dimensions.ns, 1)), CheckResultRecord{});
    for (int f : {FlagElastic, FlagBeamsDesigned, FlagColumnsDesigned}) ProjectStateFlags.flag[f] = 1;
    PushoverRecordPlan plan;
    plan.directions = directions;
    plan.distribution = 2;
    plan.eccentricity = 5;
    plan.eccentricityOn = true;
    PutChartRuns(plan, {ReferenceChartRun()});
  }

  // A main window of its default size (1008 x 729) in place of the
  // fixture's, on the same building, with what the pushover maps read:
  // every element's check results, the elastic analysis, the designs, and
  // evaluated runs of the reference curve, the first two made to read 0
  // degrees, constant, no eccentricity, and 90 degrees, linear, -5 cm.
  void RestartAtTheDefaultSizeWithPushoverMaps() {
    delete form;
    form = new TMainForm();
    form->show();
    ASSERT_TRUE(WaitExposed(form));
    ASSERT_EQ(form->size(), QSize(1008, 729));
    CreateBuilding();  // the start-up made a new, empty one
    MakeGridBuilding(3, 2, 3);
    PutDesignsAndPushoverRuns(4);
    ASSERT_GE(MutablePushoverResults().size(), 2u);
    const struct {
      int direction, distribution, eccentricity;
    } runs[] = {{0, 0, 0}, {90, 1, -5}};
    for (size_t k = 0; k < 2; ++k) {
      PushoverRecordImage& run = MutablePushoverResults()[k].image;
      run.direction = static_cast<int16_t>(runs[k].direction);
      run.distribution = static_cast<int16_t>(runs[k].distribution);
      run.eccentricity = static_cast<int16_t>(runs[k].eccentricity);
    }
  }
  // The 3D view as "Vista solido" opens it, at its own size.
  TglMdl* OpenAsItOpens() {
    form->ActionSolidoExecute();
    if (!glMdl) return nullptr;
    EXPECT_TRUE(WaitUntil([] { return glMdl && glMdl->GlReady() && GetFormCommand(glMdl->Tag()) == 0; }));
    Settle();
    return glMdl;
  }
  // "Impegno", then the map button `name`, as the user clicks them.
  static void ChooseMap(TglMdl* view, const char* name) {
    QToolButton* impg = view->Button(QStringLiteral("BtnImpg"));
    if (impg->isChecked()) impg->click();
    impg->click();
    QToolButton* b = view->Button(QLatin1String(name));
    ASSERT_TRUE(WaitUntil([b] { return b->isVisible() && b->isEnabled(); })) << name;
    b->click();
    EXPECT_TRUE(WaitUntil([view] { return GetFormCommand(view->Tag()) == 0; })) << name;
    Settle();
  }

  RecordingUserInterface ui;
  TMainForm* form = nullptr;
};

TEST_F(SolidView, TheBuildingRendersAsSolids) {
  TglMdl* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Windows().IsOpen(WindowName::glMdl));
  EXPECT_EQ(view->windowTitle().left(14), QStringLiteral("Modello solido"));
  ASSERT_NE(view->Model(), nullptr);
  EXPECT_EQ(view->Model()->BuiltCount(), view->Model()->objectCount);
  const QImage shown = view->Canvas()->Picture();
  ASSERT_FALSE(shown.isNull());
  if (qEnvironmentVariableIsSet("PELSAR_SOLID_PICTURE")) shown.save(qEnvironmentVariable("PELSAR_SOLID_PICTURE"));
  const int painted = PaintedPixels(shown);
  EXPECT_GE(painted * 10, shown.width() * shown.height()) << painted << " of " << shown.width() * shown.height();
  // Nothing to animate or map without an analysis or a design.
  for (const char* b : {"BtnMoveDin", "BtnMoveSta", "BtnMovePsh", "BtnImpg", "ImpArm", "ImpTc", "ImpTf", "ImpTcd",
                        "ImpPshSlv"})
    EXPECT_FALSE(view->Button(QLatin1String(b))->isEnabled()) << b;
  EXPECT_EQ(view->StatusText(0), QStringLiteral("Click e sposta il mouse per muovere il disegno"));
}

TEST_F(SolidView, MaximisedInTheMainWindowTheWholeViewIsPainted) {
  TglMdl* view = Open();
  ASSERT_NE(view, nullptr);
  const QSize before = view->Canvas()->size();
  view->parentWidget()->showMaximized();
  ASSERT_TRUE(WaitUntil([&] {
    return view->Canvas()->width() > before.width() + 100 && GetFormCommand(view->Tag()) == 0;
  }));
  const QImage shown = view->Canvas()->Picture();
  ASSERT_EQ(shown.size(), view->Canvas()->size() * view->Canvas()->devicePixelRatio());
  // The building stands in the middle of the view: painted pixels reach
  // below the middle and to the right of it.
  int bottom = -1, right = -1;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb p = shown.pixel(x, y);
      if (std::abs(qRed(p) - 230) > 6 || std::abs(qGreen(p) - 230) > 6 || std::abs(qBlue(p) - 230) > 6) {
        bottom = std::max(bottom, y);
        right = std::max(right, x);
      }
    }
  EXPECT_GT(bottom, shown.height() * 6 / 10) << "painted down to row " << bottom << " of " << shown.height();
  EXPECT_GT(right, shown.width() * 6 / 10) << "painted up to column " << right << " of " << shown.width();
}

TEST_F(SolidView, TheDefaultViewComesBackAfterTurningAndPanning) {
  TglMdl* view = Open();
  ASSERT_NE(view, nullptr);
  const double size = view->Model()->size;
  EXPECT_DOUBLE_EQ(view->CameraZ(), -2 * size);
  Drag(view->Canvas(), Qt::LeftButton, {100, 100}, {150, 80});   // rotate: az + 10, ax + 4
  EXPECT_DOUBLE_EQ(view->CameraAz(), 30 + 0.2 * 50);
  EXPECT_DOUBLE_EQ(view->CameraAx(), -60 + 0.2 * 20);
  Drag(view->Canvas(), Qt::RightButton, {100, 100}, {110, 100});  // pan by a thousandth of the distance per pixel
  EXPECT_DOUBLE_EQ(view->PanX(), 0.001 * -2 * size * 10);
  view->Button(QStringLiteral("sbElicopter"))->click();
  Drag(view->Canvas(), Qt::LeftButton, {100, 100}, {100, 200});  // fly: 100 px down doubles the distance
  EXPECT_DOUBLE_EQ(view->CameraZ(), -4 * size);
  view->Button(QStringLiteral("sbDefault"))->click();
  EXPECT_DOUBLE_EQ(view->CameraAx(), -60);
  EXPECT_DOUBLE_EQ(view->CameraAz(), 30);
  EXPECT_DOUBLE_EQ(view->CameraZ(), -2 * size);
  EXPECT_DOUBLE_EQ(view->PanX(), 0);
  EXPECT_DOUBLE_EQ(view->PanY(), 0);
  EXPECT_TRUE(WaitUntil([view] {
    return PaintedPixels(view->Canvas()->Picture()) * 10 >= view->Canvas()->width() * view->Canvas()->height();
  })) << "the default view never painted a tenth of the canvas";
}

TEST_F(SolidView, AClickOnAColumnMakesItCurrentInTheColumnGrid) {
  TglMdl* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(ShowOrCreate(WindowName::grPil), nullptr);
  Settle();
  view->Button(QStringLiteral("BtnSelect"))->click();
  EXPECT_EQ(view->StatusText(0), QStringLiteral("Seleziona l'oggetto da localizzare"));
  // Find a point of the panel that shows a column other than line 1.
  QPoint at(-1, -1);
  int line = 0;
  TOpenGLCanvas* c = view->Canvas();
  for (int y = 4; y < c->height() && at.x() < 0; y += 8)
    for (int x = 4; x < c->width() && at.x() < 0; x += 8) {
      Flux.columnLine = 1;
      view->PickAt({x, y});
      const QString s = view->StatusText(1);
      if (s.contains(QStringLiteral("Pilastro: ")) && Flux.columnLine != 1) {
        at = {x, y};
        line = Flux.columnLine;
      }
    }
  ASSERT_GE(at.x(), 0) << "no column found on the panel";
  Flux.SetCurrent(SelectionColumnLine, 1);
  Flux.SetCurrent(SelectionLevel, 0);
  Settle();
  QMouseEvent press(QEvent::MouseButtonPress, at, c->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(c, &press);
  EXPECT_EQ(Flux.columnLine, line);
  EXPECT_GE(Flux.level, 1);
  EXPECT_EQ(view->StatusText(1), QStringLiteral("Livello: ") + QString::number(Flux.level) +
                                     QStringLiteral("    Pilastro: ") + QString::number(line));
  // Releasing the button clears the readout.
  QMouseEvent release(QEvent::MouseButtonRelease, at, c->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(c, &release);
  EXPECT_TRUE(view->StatusText(1).isEmpty());
  Settle();
  EXPECT_EQ(Flux.columnLine, line);
  EXPECT_TRUE(Windows().IsOpen(WindowName::grPil));
}

TEST_F(SolidView, TheEffectsDialogRestoresItsDefaults) {
  TglMdl* view = Open();
  ASSERT_NE(view, nullptr);
  view->Button(QStringLiteral("BtnOpz"))->click();
  ASSERT_NE(frmOp3d, nullptr);
  EXPECT_EQ(frmOp3d->windowTitle(), QStringLiteral("Effetti di visualizzazione"));
  for (int i = 0; i < 8; ++i) frmOp3d->Slider(i)->setValue(frmOp3d->Slider(i)->maximum());
  frmOp3d->ColourPanelDoubleClick(0, [](uint32_t& c) {
    c = 0x00FF00;
    return true;
  });
  EXPECT_EQ(SolidViewOptions.resolution, 8);
  EXPECT_EQ(SolidViewOptions.minColour, 0x00FF00u);
  EXPECT_EQ(view->AnimationTimer()->interval(), 20);
  // The new resolution rebuilt the model: 8 segments per member.
  EXPECT_EQ(view->Model()->res, 8);
  // A cancelled colour dialog keeps the colour.
  frmOp3d->ColourPanelDoubleClick(1, [](uint32_t&) { return false; });
  EXPECT_EQ(SolidViewOptions.meanColour, 0xFFFFFFu);
  frmOp3d->findChild<QPushButton*>(QStringLiteral("BtnDefault"))->click();
  const SolidViewOptionsRecord& o = SolidViewOptions;
  EXPECT_EQ((std::vector<int>{o.ambient, o.diffuse, o.specular, o.shininess, o.fog, o.resolution, o.speed, o.scale}),
            (std::vector<int>{60, 50, 10, 20, 10, 3, 5, 10}));
  EXPECT_EQ(o.minColour, 0x800000u);
  EXPECT_EQ(o.meanColour, 0xFFFFFFu);
  EXPECT_EQ(o.maxColour, 0x0000FFu);
  EXPECT_EQ(frmOp3d->ValueText(0), QStringLiteral("60"));
  EXPECT_EQ(frmOp3d->Slider(5)->value(), 3);
  // Closing the view closes the dialog.
  view->Close();
  EXPECT_TRUE(WaitUntil([] { return glMdl == nullptr; }));
  EXPECT_TRUE(WaitUntil([] { return frmOp3d == nullptr; }));
}

TEST_F(SolidView, ThePictureIsSavedAtThePrintersResolution) {
  TglMdl* view = Open();
  ASSERT_NE(view, nullptr);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("vista.png"));
  ASSERT_TRUE(view->SavePicture(path));
  QImage saved(path);
  ASSERT_FALSE(saved.isNull());
  // 600 dpi printer: 600 / 96 x 0.5 = 3.125 times the panel.
  EXPECT_NEAR(saved.width(), view->Canvas()->width() * 3.125, 1);
  EXPECT_NEAR(saved.height(), view->Canvas()->height() * 3.125, 1);
  // White background off screen, the building on it.
  EXPECT_EQ(saved.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
  int painted = 0;
  for (int y = 0; y < saved.height(); y += 4)
    for (int x = 0; x < saved.width(); x += 4)
      if ((saved.pixel(x, y) & 0xFFFFFF) != 0xFFFFFFu) ++painted;
  EXPECT_GT(painted * 160, saved.width() * saved.height() / 16);
  EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));
}

// "Immagine > Salva come PNG..." chosen from the view's menu: the status bar
// names the file written; a folder that is not there is said in a message
// with the reason, and a cancelled dialog writes nothing and says nothing.
TEST_F(SolidView, SavingThePictureSaysWhereItWentOrWhyNot) {
  TglMdl* view = Open();
  ASSERT_NE(view, nullptr);
  auto* bar = view->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QTemporaryDir dir;
  const QString good = dir.filePath(QStringLiteral("vista.png"));
  const QString lost = dir.filePath(QStringLiteral("manca/vista.png"));
  const FileDialogFunction saved = FileDialogRunner();
  QString answer;
  std::vector<FileDialogRequest> asked;
  FileDialogRunner() = [&](QWidget*, const FileDialogRequest& request) {
    asked.push_back(request);
    FileDialogResult r;
    r.accepted = !answer.isEmpty();
    r.path = answer;
    return r;
  };
  const QStringList entry = {QStringLiteral("&Immagine"), QStringLiteral("&Salva come PNG...")};

  answer = good;
  ASSERT_TRUE(ChooseFromMenu(bar, entry));
  ASSERT_TRUE(WaitUntil([&] { return !form->Notice().isEmpty(); }));
  EXPECT_EQ(form->Notice(), QStringLiteral("Immagine salvata nel file ") + good);
  EXPECT_FALSE(QImage(good).isNull());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].save);
  EXPECT_EQ(asked[0].filters, QStringList{QStringLiteral("Immagine PNG (*.png)")});
  EXPECT_TRUE(ui.messageBoxes.empty());

  form->statusBar()->clearMessage();
  answer = lost;
  ASSERT_TRUE(ChooseFromMenu(bar, entry));
  ASSERT_TRUE(WaitUntil([&] { return !ui.messageBoxes.empty(); }));
  EXPECT_EQ(ui.MessageTextUtf8(0), "Impossibile salvare l'immagine nel file " + lost.toStdString() +
                                       "\nLa cartella del file non esiste o non vi si pu\xC3\xB2 scrivere");
  EXPECT_EQ(ui.messageBoxes[0].icon, IconError);
  EXPECT_TRUE(form->Notice().isEmpty());
  EXPECT_FALSE(QFile::exists(lost));

  answer.clear();
  ASSERT_TRUE(ChooseFromMenu(bar, entry));
  EXPECT_TRUE(WaitUntil([&] { return asked.size() == 3u; }));
  Settle();
  EXPECT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_TRUE(form->Notice().isEmpty());
  FileDialogRunner() = saved;
}

// The Stampa button's preview with "File Dxf" ticked saves the picture in
// the format chosen in the dialog, and says where, or why not.
TEST_F(SolidView, ThePreviewSavesThePictureAndSaysWhereItWentOrWhyNot) {
  TglMdl* view = Open();
  ASSERT_NE(view, nullptr);
  view->Button(QStringLiteral("BtnPrinter"))->click();
  ASSERT_TRUE(WaitUntil([] { return frmDSprw && frmDSprw->isVisible(); }));
  frmDSprw->chkDxf->setChecked(true);
  QTemporaryDir dir;
  const FileDialogFunction saved = FileDialogRunner();
  FileDialogResult answer;
  QStringList filters;
  FileDialogRunner() = [&](QWidget*, const FileDialogRequest& request) {
    filters = request.filters;
    return answer;
  };
  const struct {
    const char* name;
    int filter;
    const char* format;  // as QImageReader names it
  } cases[] = {{"vista.jpg", 2, "jpeg"}, {"vista.bmp", 1, "bmp"}};
  for (const auto& c : cases) {
    form->statusBar()->clearMessage();
    answer = {true, dir.filePath(QLatin1String(c.name)), c.filter};
    frmDSprw->brnStampaSingola->click();
    ASSERT_TRUE(WaitUntil([&] { return !form->Notice().isEmpty(); })) << c.name;
    EXPECT_EQ(form->Notice(), QStringLiteral("Immagine salvata nel file ") + answer.path);
    QImageReader reader(answer.path);
    EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.name;
    EXPECT_FALSE(reader.read().isNull()) << c.name;
  }
  EXPECT_EQ(filters.size(), 3);
  EXPECT_TRUE(ui.messageBoxes.empty());
  // A folder that is not there.
  form->statusBar()->clearMessage();
  answer = {true, dir.filePath(QStringLiteral("manca/vista.bmp")), 1};
  frmDSprw->brnStampaSingola->click();
  ASSERT_TRUE(WaitUntil([&] { return !ui.messageBoxes.empty(); }));
  EXPECT_EQ(ui.MessageTextUtf8(0), "Impossibile salvare l'immagine nel file " + answer.path.toStdString() +
                                       "\nLa cartella del file non esiste o non vi si pu\xC3\xB2 scrivere");
  EXPECT_TRUE(form->Notice().isEmpty());
  FileDialogRunner() = saved;
  frmDSprw->close();
  EXPECT_TRUE(WaitUntil([] { return frmDSprw == nullptr; }));
}

TEST_F(SolidView, AFailedOpenGlStartClosesTheViewWithAMessage) {
  TOpenGLCanvas::SimulateInitFailure(QStringLiteral("contesto non disponibile"));
  form->ActionSolidoExecute();
  ASSERT_TRUE(WaitUntil([&] { return !ui.messageBoxes.empty(); }));
  EXPECT_EQ(ui.messageBoxes.front().text,
            std::string("Errore nella inizializzazione dell'ambiente OpenGl\ncontesto non disponibile"));
  EXPECT_TRUE(WaitUntil([] { return glMdl == nullptr && !Windows().IsOpen(WindowName::glMdl); }));
  // The program goes on: the view opens once OpenGL works.
  TOpenGLCanvas::SimulateInitFailure(QString());
  ASSERT_NE(Open(), nullptr);
  EXPECT_GE(PaintedPixels(glMdl->Canvas()->Picture()) * 10,
            glMdl->Canvas()->width() * glMdl->Canvas()->height());
}

TEST_F(SolidView, AStaticSolutionAnimatesTheDeformedShape) {
  TglMdl* view = Open();
  ASSERT_NE(view, nullptr);
  // A hand-made solution in load slot 0: every storey swaying along x in
  // proportion to its height (no analysis is run here).
  Telaio3d = new cTelaio3d();
  ASSERT_TRUE(Telaio3d->DefineElements());
  std::vector<double> u(static_cast<size_t>(Telaio3d->vectorLength), 0.0);
  for (int l = 1; l < Dimensions.nl; ++l)
    for (int c = 0; c < Dimensions.nc; ++c) {
      const int eq = Telaio3d->nodes[l * Dimensions.nc + c].eq[0];
      if (eq < Telaio3d->equationCount) u[static_cast<size_t>(eq)] = 0.01 * l;
    }
  LoadSlotTables.vectorLength = Telaio3d->vectorLength;
  LoadSlotTables.displacements.assign(1, u);
  ProjectStateFlags.flag[FlagElastic] = 1;
  Flux.loadCase = 1;
  PostFormCommand(view, FormCommandReload);
  view->Repaint();
  EXPECT_TRUE(WaitUntil([view] { return GetFormCommand(view->Tag()) == 0; }));
  QToolButton* sta = view->Button(QStringLiteral("BtnMoveSta"));
  ASSERT_TRUE(sta->isEnabled());
  EXPECT_FALSE(view->Button(QStringLiteral("BtnMoveDin"))->isEnabled());  // no seismic zone
  sta->click();
  EXPECT_TRUE(WaitUntil([view] { return view->Animating() && GetFormCommand(view->Tag()) == 0; }));
  EXPECT_TRUE(view->AnimationTimer()->isActive());
  EXPECT_EQ(view->windowTitle().left(12), QStringLiteral("Animazione: "));
  // Frame 0 is the undeformed building, frame 7 the shape at 1.75 times.
  view->AnimationTimer()->stop();
  while (view->Frame() != 0) view->TimerTimer();
  Settle();
  const QImage still = view->Canvas()->Picture();
  while (view->Frame() != 7) view->TimerTimer();
  Settle();
  const QImage swayed = view->Canvas()->Picture();
  if (qEnvironmentVariableIsSet("PELSAR_SOLID_PICTURE")) swayed.save(qEnvironmentVariable("PELSAR_SOLID_PICTURE"));
  int changed = 0;
  for (int y = 0; y < still.height(); ++y)
    for (int x = 0; x < still.width(); ++x)
      if (still.pixel(x, y) != swayed.pixel(x, y)) ++changed;
  EXPECT_GT(changed * 50, still.width() * still.height());
  EXPECT_GE(PaintedPixels(swayed) * 10, swayed.width() * swayed.height());
  // No picture is saved while the animation runs: the user is told why.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("animata.png"));
  EXPECT_FALSE(view->SavePicture(path));
  ASSERT_EQ(ui.messageBoxes.size(), 1u);
  EXPECT_EQ(ui.MessageTextUtf8(0), "Impossibile salvare l'immagine nel file " + path.toStdString() +
                                       "\n\xC3\x88 in corso un'animazione: fermarla prima di salvare l'immagine");
  EXPECT_FALSE(QFile::exists(path));
  // Releasing the button stops the animation and shows the model again.
  sta->click();
  EXPECT_TRUE(WaitUntil([view] { return !view->Animating(); }));
  EXPECT_FALSE(view->AnimationTimer()->isActive());
  view->Close();
  Settle();
  delete Telaio3d;
  Telaio3d = nullptr;
  LoadSlotTables.displacements.clear();
  ProjectStateFlags.flag[FlagElastic] = 0;
}

// "Analisi elastica" on a seismic site of the 2008 code with a modal
// analysis, then the first mode played in the view.
TEST_F(SolidView, TheFirstModeAnimatesAfterTheElasticAnalysis) {
  ASSERT_TRUE(SetModalSeismicSite(3));
  form->Action("ActionAnalisi")->setEnabled(true);
  form->Action("ActionAnalisi")->trigger();
  ASSERT_EQ(ProjectStateFlags.flag[FlagElastic], 1) << MessageList.count[PhaseElastic];
  ASSERT_GE(Dimensions.modesInUse, 1);
  TglMdl* view = Open();
  ASSERT_NE(view, nullptr);
  QToolButton* dyn = view->Button(QStringLiteral("BtnMoveDin"));
  ASSERT_TRUE(dyn->isEnabled());
  Flux.mode = 1;
  dyn->click();
  EXPECT_TRUE(WaitUntil([view] { return view->Animating() && GetFormCommand(view->Tag()) == 0; }));
  view->AnimationTimer()->stop();
  while (view->Frame() != 0) view->TimerTimer();
  Settle();
  const QImage still = view->Canvas()->Picture();
  while (view->Frame() != 7) view->TimerTimer();
  Settle();
  const QImage moved = view->Canvas()->Picture();
  int changed = 0;
  for (int y = 0; y < still.height(); ++y)
    for (int x = 0; x < still.width(); ++x)
      if (still.pixel(x, y) != moved.pixel(x, y)) ++changed;
  EXPECT_GT(changed * 100, still.width() * still.height());
  dyn->click();
  EXPECT_TRUE(WaitUntil([view] { return !view->Animating(); }));
  view->Close();
  Settle();
  DeleteFrameAnalysis();
  DeleteStructuralModel();
}

TEST_F(SolidView, UtilisationMapsColourBeamsAndJoints) {
  TglMdl* view = Open();
  ASSERT_NE(view, nullptr);
  // Check records as a design would leave them: every beam at 50 % in
  // limit state 6 (value 1 + 6) and at 100 % in limit state 2.
  CheckResultRecord r{};
  r.combinationStressPct[6] = 50;
  r.combinationStressPct[2] = 100;
  BeamCheckResults.assign(static_cast<size_t>(Dimensions.nbt), r);
  ColumnCheckResults.assign(static_cast<size_t>(Dimensions.nct), CheckResultRecord{});
  FootingCheckResults.assign(static_cast<size_t>(Dimensions.nc), CheckResultRecord{});
  RaftCheckResults.assign(static_cast<size_t>(std::max<int>(Dimensions.ns, 1)), CheckResultRecord{});
  ProjectStateFlags.flag[FlagElastic] = 1;
  Flux.limitState = 2;
  view->ImpClick(3);
  EXPECT_EQ(view->MapMode(), 3);
  EXPECT_EQ(view->windowTitle(), QStringLiteral("Modello solido: Tensioni: Rara"));
  // No map: the window's name alone, no colon left hanging.
  view->ImpClick(0);
  EXPECT_EQ(view->windowTitle(), QStringLiteral("Modello solido"));
  view->ImpClick(3);
  Flux.limitState = 6;
  const cObjectgl* beam = nullptr;
  const cObjectgl* joint = nullptr;
  for (const cObjectgl& o : view->Model()->objects) {
    if (!beam && o.kind == SolidBeam && o.level == 1) beam = &o;
    if (!joint && o.kind == SolidJoint && !o.Empty()) joint = &o;
  }
  ASSERT_NE(beam, nullptr);
  ASSERT_NE(joint, nullptr);
  auto rgb = [](SolidColour c) { return std::vector<int>{c.r, c.g, c.b}; };
  EXPECT_EQ(rgb(view->ObjectColour(*beam)), (std::vector<int>{255, 255, 255}));  // 50: the mean colour
  // The joint's record averages limit states 0 to 4 only: minimum colour.
  EXPECT_EQ(rgb(view->ObjectColour(*joint)), (std::vector<int>{0, 0, 128}));
  Flux.limitState = 2;
  EXPECT_EQ(rgb(view->ObjectColour(*joint)), (std::vector<int>{255, 0, 0}));
  // Slabs keep their own colour.
  for (const cObjectgl& o : view->Model()->objects)
    if (o.kind == SolidSlab) {
      EXPECT_EQ(rgb(view->ObjectColour(o)), rgb(*o.colour));
      break;
    }
  view->Close();
  Settle();
  for (auto* t : {&BeamCheckResults, &ColumnCheckResults, &FootingCheckResults, &RaftCheckResults}) t->clear();
  ProjectStateFlags.flag[FlagElastic] = 0;
}

// A map shows its legend beside the panel: the map's name, the limit state it
// is read for, and its colours from 0 % (minimum colour) through 50 % (mean)
// to 100 % and beyond (maximum), as the effects dialog sets them. The
// buttons say in words what they do.
TEST_F(SolidView, AMapShowsItsLegendAndTheButtonsSayWhatTheyDo) {
  TglMdl* view = Open();
  ASSERT_NE(view, nullptr);
  BeamCheckResults.assign(static_cast<size_t>(Dimensions.nbt), CheckResultRecord{});
  ColumnCheckResults.assign(static_cast<size_t>(Dimensions.nct), CheckResultRecord{});
  FootingCheckResults.assign(static_cast<size_t>(Dimensions.nc), CheckResultRecord{});
  RaftCheckResults.assign(static_cast<size_t>(std::max<int>(Dimensions.ns, 1)), CheckResultRecord{});
  ProjectStateFlags.flag[FlagElastic] = 1;
  ProjectStateFlags.flag[FlagBeamsDesigned] = 1;
  Flux.limitState = 2;
  view->RefreshView();
  // A word on each button, whole.
  auto sayWhatTheyDo = [view](std::initializer_list<const char*> names) {
    for (const char* name : names) {
      QToolButton* b = view->Button(QLatin1String(name));
      ASSERT_NE(b, nullptr) << name;
      EXPECT_GE(b->text().size(), 3) << name;
      EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << name;
    }
  };
  sayWhatTheyDo({"sbRotate", "sbElicopter", "sbDefault", "BtnSelect", "BtnMoveDin", "BtnMoveSta", "BtnMovePsh",
                 "BtnImpg", "BtnOpz", "BtnPrinter"});
  SolidMapLegend* legend = view->Legend();
  ASSERT_NE(legend, nullptr);
  EXPECT_FALSE(legend->isVisible());

  // "Impegno", then "Comb." on its panel, as the user clicks them.
  QToolButton* impg = view->Button(QStringLiteral("BtnImpg"));
  ASSERT_TRUE(impg->isEnabled());
  impg->click();
  QToolButton* combination = view->Button(QStringLiteral("ImpTcb"));
  ASSERT_TRUE(WaitUntil([&] { return combination->isVisible(); }));
  sayWhatTheyDo({"ImpArm", "ImpTcd", "ImpTcb", "ImpTc", "ImpTf", "ImpPshSlo", "ImpPshSld", "ImpPshSlv", "ImpPshSlc"});
  combination->click();
  ASSERT_TRUE(WaitUntil([&] { return legend->isVisible() && legend->height() > 150; }));
  EXPECT_EQ(legend->Name(), QStringLiteral("Tensioni di riferimento per singola combinazione di carico"));
  // The status bar's tool hint and map name read whole.
  for (int panel : {0, 2}) {
    auto* label = view->findChildren<QLabel*>().isEmpty() ? nullptr : [&]() -> QLabel* {
      for (QLabel* l : view->findChildren<QLabel*>())
        if (l->text() == view->StatusText(panel)) return l;
      return nullptr;
    }();
    ASSERT_NE(label, nullptr) << panel;
    EXPECT_FALSE(label->text().isEmpty()) << panel;
    EXPECT_TRUE(WaitUntil([&] {
      return label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text());
    })) << panel << ": " << label->text().toStdString();
  }
  EXPECT_EQ(legend->Detail(), QStringLiteral("Combinazione Rara"));
  const QImage picture = legend->grab().toImage();
  const int x = legend->BarRect().center().x();
  auto at = [&](int percent) {
    const QRgb p = picture.pixel(x, legend->RowOf(percent));
    return std::vector<int>{qRed(p), qGreen(p), qBlue(p)};
  };
  // The default colours: minimum (0, 0, 128), mean (255, 255, 255), maximum
  // (255, 0, 0); below 50 % each channel is mean - (50 - v) (mean - min) / 50,
  // above it mean - (v - 50) (mean - max) / 50, rounded half away from 0.
  EXPECT_EQ(at(0), (std::vector<int>{0, 0, 128}));
  EXPECT_EQ(at(25), (std::vector<int>{128, 128, 192}));  // 255 - 127.5, 255 - 63.5
  EXPECT_EQ(at(50), (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(at(75), (std::vector<int>{255, 128, 128}));
  EXPECT_EQ(at(100), (std::vector<int>{255, 0, 0}));

  // Another map names itself; "Impegno" released takes the legend away.
  impg->click();
  impg->click();
  QToolButton* concrete = view->Button(QStringLiteral("ImpTc"));
  ASSERT_TRUE(WaitUntil([&] { return concrete->isVisible(); }));
  concrete->click();
  EXPECT_TRUE(WaitUntil([&] { return legend->Name() == QStringLiteral("Tensioni di verifica cls"); }));
  impg->click();
  EXPECT_TRUE(WaitUntil([&] { return !legend->isVisible(); }));
  view->Close();
  Settle();
  for (auto* t : {&BeamCheckResults, &ColumnCheckResults, &FootingCheckResults, &RaftCheckResults}) t->clear();
  ProjectStateFlags.flag[FlagElastic] = 0;
  ProjectStateFlags.flag[FlagBeamsDesigned] = 0;
}

// The pushover panel's "Analisi" enables the view's pushover buttons at once:
// the deformed shape with the runs, the four maps with their evaluation.
TEST_F(SolidView, APushoverFromThePanelEnablesThePushoverButtons) {
  TglMdl* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(view->Button(QStringLiteral("BtnMovePsh"))->isEnabled());
  struct Engine : PushoverPanelEngine {
    bool Run(PushoverOutcome&) override { return true; }
    bool Evaluate() override { return true; }
  } engine;
  for (int f : {FlagElastic, FlagBeamsDesigned, FlagColumnsDesigned}) ProjectStateFlags.flag[f] = 1;
  auto* panel = dynamic_cast<TtbPsh*>(ShowOrCreate(WindowName::tbPsh));
  ASSERT_NE(panel, nullptr);
  panel->SetEngine(&engine);
  panel->BtnAvviaClick();
  // Before any posted reload reaches the view.
  EXPECT_TRUE(view->Button(QStringLiteral("BtnMovePsh"))->isEnabled());
  for (const char* b : {"ImpPshSlo", "ImpPshSld", "ImpPshSlv", "ImpPshSlc"})
    EXPECT_TRUE(view->Button(QLatin1String(b))->isEnabled()) << b;
  panel->Close();
  view->Close();
  Settle();
  for (int f : {FlagElastic, FlagBeamsDesigned, FlagColumnsDesigned, FlagPushover, FlagPushoverCurves})
    ProjectStateFlags.flag[f] = 0;
}

TEST(OpenGLPanel, PixelFormatFlagsKeepEitherGdiOrDoubleBuffering) {
  TestApplication();
  TOpenGLCanvas c;
  using P = TOpenGLCanvas;
  EXPECT_EQ(c.PFDFlags(), P::f_PFD_DRAW_TO_WINDOW | P::f_PFD_SUPPORT_OPENGL | P::f_PFD_DOUBLEBUFFER);
  EXPECT_TRUE(c.DoubleBuffered());
  // Neither: double buffering comes back (GDI support was not set before).
  c.SetPFDFlags(P::f_PFD_DRAW_TO_WINDOW | P::f_PFD_SUPPORT_OPENGL);
  EXPECT_TRUE(c.PFDFlags() & P::f_PFD_DOUBLEBUFFER);
  EXPECT_FALSE(c.PFDFlags() & P::f_PFD_SUPPORT_GDI);
  // Adding GDI support drops double buffering: single-buffered.
  c.SetPFDFlags(c.PFDFlags() | P::f_PFD_SUPPORT_GDI);
  EXPECT_FALSE(c.PFDFlags() & P::f_PFD_DOUBLEBUFFER);
  EXPECT_FALSE(c.DoubleBuffered());
  // Neither again, after GDI support: GDI support stays.
  c.SetPFDFlags(P::f_PFD_DRAW_TO_WINDOW | P::f_PFD_SUPPORT_OPENGL);
  EXPECT_TRUE(c.PFDFlags() & P::f_PFD_SUPPORT_GDI);
  EXPECT_FALSE(c.PFDFlags() & P::f_PFD_DOUBLEBUFFER);
  // Manual swapping never swaps without being asked.
  c.SetSwapMode(P::SwapMode::Manual);
  EXPECT_EQ(c.GetSwapMode(), P::SwapMode::Manual);
}

TEST(OpenGLPanel, ManualSwappingShowsAFrameOnlyWhenSwapped) {
  TestApplication();
  TOpenGLCanvas c;
  c.resize(64, 48);
  c.SetSwapMode(TOpenGLCanvas::SwapMode::Manual);
  int paints = 0;
  c.OnPaint = [&paints](TOpenGLCanvas*) {
    ++paints;
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  c.show();
  ASSERT_TRUE(WaitUntil([&] { return c.isValid(); }));
  const QImage before = c.grabFramebuffer();
  EXPECT_GT(paints, 0);
  EXPECT_NE(before.pixel(10, 10) & 0xFFFFFF, 0xFF0000u);
  c.SwapBuffers();
  const QImage after = c.grabFramebuffer();
  EXPECT_EQ(after.pixel(10, 10) & 0xFFFFFF, 0xFF0000u);
  // Automatic swapping shows every frame at once.
  TOpenGLCanvas a;
  a.resize(64, 48);
  a.OnPaint = c.OnPaint;
  a.show();
  ASSERT_TRUE(WaitUntil([&] { return a.isValid(); }));
  EXPECT_EQ(a.grabFramebuffer().pixel(10, 10) & 0xFFFFFF, 0xFF0000u);
}

// ---- the pushover maps at the main window's default size ----

// The four pushover maps name the current run in the rules' one form
// ("0° C  ecc.0 cm"), in the caption and in the status panel, and the view
// as it opens in a main window of the default size shows its status panels
// whole: the map with its run and the tool's hint.
TEST_F(SolidView, AtTheDefaultSizeThePushoverMapsNameTheRunInOneFormAndTheirPanelsAreReadWhole) {
  ASSERT_NO_FATAL_FAILURE(RestartAtTheDefaultSizeWithPushoverMaps());
  TglMdl* view = OpenAsItOpens();
  ASSERT_NE(view, nullptr);
  const QRect inside = view->rect();
  const struct {
    const char* button;
    const char* caption;
    const char* panel;
  } maps[] = {
      {"ImpPshSlo", "Verifica pushover SLO - ", "Rapporto Scorrimento/Scorrimento limite per s.l. di operativit\u00e0 - "},
      {"ImpPshSld", "Verifica pushover SLD - ", "Rapporto Scorrimento/Scorrimento limite per s.l. di danno - "},
      {"ImpPshSlv", "Verifica pushover SLV - ", "Rapporto Duttilit\u00e0/Duttilit\u00e0 limite per s.l. salvaguardia vita - "},
      {"ImpPshSlc", "Verifica pushover SLC - ", "Rapporto Duttilit\u00e0/Duttilit\u00e0 limite per s.l. di collasso - "},
  };
  for (const char* run : {"0\u00b0 C  ecc.0 cm", "90\u00b0 L  ecc.-5 cm"}) {
    for (const auto& map : maps) {
      ChooseMap(view, map.button);
      EXPECT_EQ(view->windowTitle(), QStringLiteral("Modello solido: ") + QString::fromUtf8(map.caption) +
                                         QString::fromUtf8(run))
          << map.button;
      EXPECT_EQ(view->StatusText(2), QString::fromUtf8(map.panel) + QString::fromUtf8(run)) << map.button;
      for (int i : {0, 2}) {
        QLabel* panel = view->StatusPanel(i);
        EXPECT_TRUE(ShowsWholeText(panel)) << map.button << " panel " << i;
        EXPECT_TRUE(inside.contains(QRect(panel->mapTo(view, QPoint(0, 0)), panel->size())))
            << map.button << " panel " << i << " lies outside the view";
      }
    }
    // The next run, as the main window's arrow steps it.
    Flux.SetCurrent(SelectionPushoverCurve, Flux.curve + 1);
    view->Repaint();
    ASSERT_TRUE(WaitUntil([view] { return GetFormCommand(view->Tag()) == 0; }));
  }
}

// The 3D view's arrows step the current pushover run while the curve chart
// lies under it: the Window menu names the chart by the new run at once,
// before the chart is brought up.
TEST_F(SolidView, AtTheDefaultSizeTheWindowMenuNamesTheChartByTheRunTheArrowsChose) {
  ASSERT_NO_FATAL_FAILURE(RestartAtTheDefaultSizeWithPushoverMaps());
  TfrmVistaPsh* chart = ShowPushoverView();
  ASSERT_NE(chart, nullptr);
  ASSERT_TRUE(WaitUntil([chart] { return chart->isVisible() && GetFormCommand(chart->Tag()) == 0; }));
  const QString first = QString::fromLatin1("Curva analisi pushover in dir.0\xB0  d. costante  ecc.0 cm");
  const QString second = QString::fromLatin1("Curva analisi pushover in dir.90\xB0  d. lineare  ecc.-5 cm");
  EXPECT_EQ(chart->windowTitle(), first);
  // The 3D view over the whole work area, on the SLO map.
  TglMdl* view = OpenAsItOpens();
  ASSERT_NE(view, nullptr);
  auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget());
  ASSERT_NE(sub, nullptr);
  sub->showMaximized();
  form->MdiArea()->setActiveSubWindow(sub);
  ASSERT_TRUE(WaitUntil([view] { return Windows().Active() == view; }));
  ChooseMap(view, "ImpPshSlo");
  Settle();
  // The main window's "next" arrow.
  QAction* next = form->Action("ActionNext");
  ASSERT_NE(next, nullptr);
  next->trigger();
  ASSERT_TRUE(WaitUntil([view] { return Flux.curve == 2 && GetFormCommand(view->Tag()) == 0; }));
  EXPECT_TRUE(view->windowTitle().endsWith(QStringLiteral("90\u00b0 L  ecc.-5 cm"))) << view->windowTitle().toStdString();
  // The Window menu as it opens.
  QMenu* menu = form->Menu("MenuWindow");
  ASSERT_NE(menu, nullptr);
  emit menu->aboutToShow();
  QStringList charts;
  for (QAction* a : menu->actions())
    if (a->text().contains(QStringLiteral("Curva analisi pushover"))) charts << a->text();
  ASSERT_EQ(charts.size(), 1) << charts.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(charts[0].endsWith(second)) << charts[0].toStdString();
  sub->showNormal();
  chart->Close();
}

// The main window stays where it is when the 3D view opens: its native
// window is the one it was shown in (none destroyed, none made again, which
// a window manager would place anew) and its place on the screen is the same
// before and after the OpenGL panel starts, the first time and the second.
TEST_F(SolidView, OpeningTheViewLeavesTheMainWindowWhereItWas) {
  // Counts the native windows the main window loses.
  struct SurfaceWatch : QObject {
    int destroyed = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::PlatformSurface &&
          static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
              QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
        ++destroyed;
      return false;
    }
  } watch;
  // A main window of its default size where the platform placed it (the
  // program does not place it itself).
  delete form;
  form = new TMainForm();
  form->installEventFilter(&watch);
  form->show();
  ASSERT_TRUE(WaitUntil([this] { return form->windowHandle() && form->windowHandle()->isExposed(); }));
  Settle();
  EXPECT_EQ(form->width(), 1008);
  CreateBuilding();  // the start-up made a new, empty one
  MakeGridBuilding(3, 2, 3);
  const QPoint before = form->windowHandle()->position();
  const QWindow* handle = form->windowHandle();
  const WId native = form->winId();
  for (int time = 0; time < 2; ++time) {
    TglMdl* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Canvas()->isValid()) << "the OpenGL panel has no context";
    Settle();
    EXPECT_EQ(watch.destroyed, 0) << "opening " << time + 1;
    EXPECT_EQ(form->windowHandle(), handle) << "opening " << time + 1;
    EXPECT_EQ(form->winId(), native) << "opening " << time + 1;
    EXPECT_EQ(form->windowHandle()->position(), before) << "opening " << time + 1;
    EXPECT_EQ(form->pos(), before) << "opening " << time + 1;
    view->Close();
    ASSERT_TRUE(WaitUntil([] { return glMdl == nullptr; }));
  }
  form->removeEventFilter(&watch);
}

// The pushover captions name the run after the dash: its direction, its load
// distribution (L linear, C constant) and its eccentricity, in one form for
// the four limit states and the animation; and a caption of the animation
// goes with it when a map is asked for.
TEST_F(SolidView, PushoverCaptionsNameTheRunAndTheAnimationCaptionGoesWithIt) {
  TglMdl* view = Open();
  ASSERT_NE(view, nullptr);
  PutDesignsAndPushoverRuns(8);
  // The current run: the second of the page, made to read 135 degrees,
  // linear distribution, -5 cm; the run before it 90 degrees, constant, 0.
  Flux.curvePage = 1;
  Flux.curve = 2;
  const int current = Flux.CurrentCurveIndex();
  ASSERT_GE(current, 1);
  PushoverRecordImage& run = MutablePushoverResults()[static_cast<size_t>(current)].image;
  run.direction = 135;
  run.distribution = 2;
  run.eccentricity = -5;
  PushoverRecordImage& other = MutablePushoverResults()[static_cast<size_t>(current - 1)].image;
  other.direction = 90;
  other.distribution = 0;
  other.eccentricity = 0;
  PostFormCommand(view, FormCommandReload);
  view->Repaint();
  ASSERT_TRUE(WaitUntil([view] { return GetFormCommand(view->Tag()) == 0; }));

  QToolButton* impg = view->Button(QStringLiteral("BtnImpg"));
  const struct {
    const char* button;
    const char* caption;
  } maps[] = {
      {"ImpPshSlo", "Modello solido: Verifica pushover SLO - 135\u00b0 L  ecc.-5 cm"},
      {"ImpPshSld", "Modello solido: Verifica pushover SLD - 135\u00b0 L  ecc.-5 cm"},
      {"ImpPshSlv", "Modello solido: Verifica pushover SLV - 135\u00b0 L  ecc.-5 cm"},
      {"ImpPshSlc", "Modello solido: Verifica pushover SLC - 135\u00b0 L  ecc.-5 cm"},
  };
  for (const auto& map : maps) {
    // "Impegno" pressed anew shows the panel of the maps.
    if (impg->isChecked()) impg->click();
    impg->click();
    QToolButton* b = view->Button(QLatin1String(map.button));
    ASSERT_TRUE(WaitUntil([b] { return b->isVisible(); })) << map.button;
    b->click();
    EXPECT_TRUE(WaitUntil([&] { return view->windowTitle() == QString::fromUtf8(map.caption); }))
        << map.button << ": " << view->windowTitle().toStdString();
  }
  EXPECT_TRUE(view->StatusText(2).endsWith(QStringLiteral("collasso - 135\u00b0 L  ecc.-5 cm"))) << view->StatusText(2).toStdString();
  // The run before it: constant distribution, no eccentricity.
  Flux.curve = 1;
  view->ImpClick(8);
  EXPECT_EQ(view->windowTitle(), QStringLiteral("Modello solido: Verifica pushover SLV - 90\u00b0 C  ecc.0 cm"));
  Flux.curve = 2;

  // The deformed shape at the life-safety limit names its run too.
  impg->click();
  QToolButton* psh = view->Button(QStringLiteral("BtnMovePsh"));
  ASSERT_TRUE(psh->isEnabled());
  psh->click();
  ASSERT_TRUE(WaitUntil([view] { return view->Animating() && GetFormCommand(view->Tag()) == 0; }));
  EXPECT_EQ(view->windowTitle(),
            QStringLiteral("Animazione: Deformata al limite di salvaguardia vita - 135\u00b0 L  ecc.-5 cm"));
  // "Impegno" stops the animation: its caption goes with it.
  impg->click();
  EXPECT_TRUE(WaitUntil([view] { return !view->Animating() && GetFormCommand(view->Tag()) == 0; }));
  EXPECT_FALSE(view->AnimationTimer()->isActive());
  EXPECT_EQ(view->windowTitle(), QStringLiteral("Modello solido"));
  EXPECT_TRUE(view->StatusText(2).isEmpty()) << view->StatusText(2).toStdString();
  view->Close();
  Settle();
  ClearChartRuns();
  for (auto* t : {&BeamCheckResults, &ColumnCheckResults, &FootingCheckResults, &RaftCheckResults}) t->clear();
  for (int f : {FlagElastic, FlagBeamsDesigned, FlagColumnsDesigned}) ProjectStateFlags.flag[f] = 0;
}

}  // namespace
