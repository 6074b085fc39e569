// The 3D solid view "Modello solido": the building as lit solids on an
// OpenGL panel, turned or flown over with the mouse, picked into the current
// items, coloured by utilisation, animated with its deformed shapes, and
// saved as a picture. With it, the effects dialog "Effetti di
// visualizzazione".
#pragma once

#include <string>

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "drawing/solid/solid_model.h"
#include "views/solid_lists.h"
#include "views/solid_options_window.h"
#include "app/posted_command_window.h"

class QLabel;
class QSlider;
class QTimer;
class QToolButton;
class QFrame;
class TOpenGLCanvas;

enum SolidNavigationMode { NavigationFly = 1, NavigationRotate = 2 };

// The colour legend of a utilisation map, beside the 3D panel while a map is
// shown: the map's name and what it is read for (limit state, load
// condition), then a bar of the map's colours from 0 % of the limit (the
// minimum colour) through 50 % (the mean) to 100 % and beyond (the maximum),
// marked every 25 %.
class SolidMapLegend : public QWidget {
 public:
  explicit SolidMapLegend(QWidget* parent = nullptr);
  void SetMap(const QString& name, const QString& detail);
  QString Name() const { return name_; }
  QString Detail() const { return detail_; }
  // The bar, and the row of the bar that shows `percent` (0 .. 100).
  QRect BarRect() const;
  int RowOf(int percent) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int TitleHeight() const;
  QString name_, detail_;
};

// Writes a picture of the 3D view to `path` in `format` ("PNG", "BMP",
// "JPG") without losing the file there when it fails; the status bar names
// the file written, a message box under `caption` (Windows-1252) says why it
// was not. False when it was not.
bool WriteSolidPicture(const QImage& picture, const QString& path, const char* format, const std::string& caption);

class TglMdl : public QWidget, public PostedCommandWindow {
 public:
  explicit TglMdl(QWidget* parent = nullptr);
  ~TglMdl() override;

  // WindowHandle: a repaint updates the panel and runs the pending command
  // after it.
  void Repaint() override;

  // Replaces the solid model (data changed, resolution changed).
  void RebuildModel();
  // Camera back to its default: centred, -60 degrees about x, 30 about z,
  // twice the model size away.
  void ResetView();
  // Buttons and lists from the project state, then a repaint.
  void RefreshView();
  // Colour of an object: its own, or its utilisation in the map mode.
  SolidColour ObjectColour(const cObjectgl& object) const;
  // Writes the picture of the view (printer resolution, white background).
  // A failure is shown in a message box, or handed back in `why` (Windows-1252)
  // when it is given.
  bool DrawPicture(std::string* why = nullptr);
  // The picture as a PNG file; the status bar says where it went, a message
  // box why it did not.
  bool SavePicture(const QString& path);
  // "Immagine > Salva come PNG...": the file asked, then SavePicture.
  void SavePictureAs();
  // A click at a panel point in selection mode.
  void PickAt(QPoint point);

  // Handlers of the tool buttons.
  void sbRotateClick();
  void sbElicopterClick();
  void sbDefaultClick();
  void BtnSelectClick();
  void BtnMoveClick();
  void BtnImpgClick();
  void ImpClick(int mode);
  void BtnOpzClick();
  void BtnPrinterClick();
  void TimerTimer();

  // State (tests and the effects dialog).
  TOpenGLCanvas* Canvas() const { return canvas_; }
  const cModelgl* Model() const { return model_.get(); }
  QToolButton* Button(const QString& name) const;
  // The map's colour legend (hidden without a map).
  SolidMapLegend* Legend() const { return legend_; }
  QString StatusText(int panel) const;
  // Status panel 0 (the tool's hint), 1 (the picked object) or 2 (the map).
  QLabel* StatusPanel(int panel) const { return status_[panel]; }
  QTimer* AnimationTimer() const { return timer_; }
  bool Animating() const { return animating_; }
  int MapMode() const { return mapMode_; }
  int Navigation() const { return navigation_; }
  bool GlReady() const { return glReady_; }
  double CameraAx() const { return ax_; }
  double CameraAz() const { return az_; }
  double CameraZ() const { return camZ_; }
  double PanX() const { return panX_; }
  double PanY() const { return panY_; }
  const QImage& PictureImage() const { return picture_; }
  // The panel painted since the picture was drawn: what it shows may be
  // another building, map, camera or size.
  bool PictureStale() const { return pictureStale_; }
  int Frame() const;

 protected:
  // Nothing while the window closes; a rebuild waits for the panel's context.
  bool PostedCommandReady(int command) const override;
  void RunPostedCommand(int command) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  // The frames of an animation, one display list each for solids and slabs.
  static constexpr int kAnimationFrames = 8;
  // Windows-1252 (plain ASCII).
  static constexpr char kGlInitError[] = "Errore nella inizializzazione dell'ambiente OpenGl";
  // The name of load condition `index` (1-based); empty outside the table.
  static QString LoadConditionName(int index);
  // The current pushover run as every caption names it, the maps of the four
  // limit states and the animation alike: its direction, "L" or "C" for its
  // load distribution, then its eccentricity in cm ("90° L  ecc.0 cm");
  // empty when there is no such run.
  static QString PushoverRunText();

  void StepCurrent(int direction);
  void OpenGLCanvasInit();
  void OpenGLCanvasResize();
  void OpenGLCanvasPaint();
  void OpenGLCanvasFailure(const QString& error);
  void MouseDown(QMouseEvent* event);
  void MouseMove(QMouseEvent* event);
  void MouseUp(QMouseEvent* event);
  void ApplyView(bool select);
  void SetupLights();
  void SetupFog();
  void BuildModelList();
  void BuildAnimationLists(const double* vector);
  const double* AnimationVector() const;
  void DeleteLists();
  void ShowToolHint(int kind);
  void ShowMapCaption();
  void ShowAnimationCaption();
  void ShowPickedObject(const cObjectgl& object);
  // A map colours the members: "Impegno" pressed and a map picked.
  bool MapShown() const;
  // No map: mode 0, no map button down.
  void ClearMap();
  void SetStatusWidths();
  void ReleaseMoveButtons(QToolButton* except);

  TOpenGLCanvas* canvas_ = nullptr;
  QFrame* panImp_ = nullptr;
  SolidMapLegend* legend_ = nullptr;
  QLabel* status_[3] = {};
  QTimer* timer_ = nullptr;
  std::unique_ptr<cModelgl> model_;
  Vector3 target_{0, 0, 0};
  bool glReady_ = false;
  bool closing_ = false;
  // Mouse and camera.
  int button_ = 0;
  QPoint last_, pick_;
  double ax_ = -60, az_ = 30, panX_ = 0, panY_ = 0, camZ_ = -1, aspect_ = 1;
  int navigation_ = NavigationRotate;
  // The user turned, flew or panned the camera since the view opened or
  // since "Vista di default".
  bool placedByUser_ = false;
  bool selectMode_ = false;
  int mapMode_ = 0;
  bool animating_ = false;
  bool offscreen_ = false;
  int frame_ = 7, frameStep_ = 1;
  SolidMaterialCache materials_;
  // Display lists.
  unsigned modelList_ = 0, animSolids_ = 0, animSlabs_ = 0;
  QImage picture_;
  bool pictureStale_ = true;
};

// The 3D view while it is open.
extern TglMdl* glMdl;
TglMdl* ShowSolidView();
void RegisterSolidView();

