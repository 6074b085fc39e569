/*
 * Shows the building as a lit, fogged solid in an OpenGL panel, still, coloured by a map of check
 * results, or animated through its deformed shapes. The tool buttons hold most of the state: a
 * click posts a reload, and RefreshView then reads the buttons, decides between animation and
 * still model and compiles the display lists that painting replays. List work needs the canvas
 * context current, so callers take it first and release it after. A rebuild posted at creation
 * waits until the canvas reports its context ready.
 */
#include "views/solid_view.h"

#include "views/sheet_windows.h"

#include "model/files/file_io.h"
#include "views/node_checks.h"
#include "views/solid_lists.h"
#include "views/view_printing.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QButtonGroup>
#include <QCloseEvent>
#include <QColorDialog>
#include <QBuffer>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/frame/telaio3d.h"
#include "app/main_form.h"
#include "app/window_factory.h"
#include "drawing/solid/deformed_shape.h"
#include "drawing/solid/solid_options.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/column.h"
#include "model/records/dimensions.h"
#include "model/records/load_condition.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "model/records/slab_zone.h"
#include "model/records/span.h"
#include "nonlinear/pushover/pushover_records.h"
#include "platform/numbers.h"
#include "platform/page_printer.h"
#include "platform/strings.h"
#include "platform/text.h"
#include "platform/qt/opengl_canvas.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_ui.h"
#include "platform/numbers.h"

// The one open 3D view, or null. The constructor sets it; closing and destruction clear it.
TglMdl* glMdl = nullptr;

namespace {

// Resource texts are in code page 1252 and pass through UTF-8 to become a QString.
QString Text(int id) { return QString::fromStdString(Cp1252ToUtf8(LoadResString(id))); }

bool StateFlag(int flag) { return ProjectStateFlags.flag[flag] != 0; }
bool AnyDesign() {
  return StateFlag(FlagBeamsDesigned) || StateFlag(FlagColumnsDesigned) || StateFlag(FlagFootingsDesigned) ||
         StateFlag(FlagRaftsDesigned);
}


// The map buttons: short labels that say what each shows, and the map's
// full name (tool tip and legend).
struct MapButton {
  // Also the button's object name, by which Button() finds it.
  const char* name;
  const char* text;
  const char* hint;
};
// The order fixes the map numbers: mapMode_ is the position plus one, so the four pushover maps
// are modes 6 to 9. ImpClick, ObjectColour, CheckMapValue's argument and ShowMapCaption all use
// that number.
const MapButton kMaps[9] = {
    {"ImpArm", "% Arm.", "Percentuale di armatura"},
    {"ImpTcd", "Cond.", "Tensioni di riferimento per singola condizione di carico"},
    {"ImpTcb", "Comb.", "Tensioni di riferimento per singola combinazione di carico"},
    {"ImpTc", "Cls", "Tensioni di verifica cls"},
    {"ImpTf", "Ferro", "Tensioni di verifica ferro"},
    {"ImpPshSlo", "SLO", "Impegno di scorrimento al limite di Operatività (SLO)"},
    {"ImpPshSld", "SLD", "Impegno di scorrimento al limite di Danno (SLD)"},
    {"ImpPshSlv", "SLV", "Impegno di duttilità al limite di Salvaguardia vita (SLV)"},
    {"ImpPshSlc", "SLC", "Impegno di duttilità al limite di Collasso (SLC)"},
};

}  // namespace

// ---- the map legend ----

namespace {
constexpr int kLegendWidth = 150;
constexpr int kLegendMargin = 6;
constexpr int kLegendBarWidth = 22;
}  // namespace

SolidMapLegend::SolidMapLegend(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("LegendaImpegno"));
  setFixedWidth(kLegendWidth);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  p.setColor(QPalette::WindowText, Qt::black);
  setPalette(p);
}

void SolidMapLegend::SetMap(const QString& name, const QString& detail) {
  name_ = name;
  detail_ = detail;
  setToolTip(detail.isEmpty() ? name : name + QStringLiteral(" - ") + detail);
  update();
}

// Measures the same texts, fonts and width that paintEvent draws, so the bar starts below them. A
// text added there needs its height added here. The room is 10000 high so that only the width
// makes the words wrap.
int SolidMapLegend::TitleHeight() const {
  const QRect room(0, 0, kLegendWidth - 2 * kLegendMargin, 10000);
  const QFontMetrics m(font());
  QFont bold = font();
  bold.setBold(true);
  int h = QFontMetrics(bold).boundingRect(room, Qt::TextWordWrap, name_).height();
  if (!detail_.isEmpty()) h += m.boundingRect(room, Qt::TextWordWrap, detail_).height();
  // and the line that says what the numbers are
  return h + m.height() + 2 * kLegendMargin;
}

QRect SolidMapLegend::BarRect() const {
  const int top = TitleHeight() + fontMetrics().height() / 2;
  // 2 rows a percent where the window has room, else 1: each mark on a row
  // of its own value.
  const int room = height() - kLegendMargin - fontMetrics().height() / 2 - top;
  return QRect(kLegendMargin, top, kLegendBarWidth, room > 200 ? 201 : 101);
}

// The bottom row is 0 % and the top one 100 %, with values outside held to the ends. On a bar of
// 201 rows, 25 % lies lround(200 x 0.25) = 50 rows above the bottom.
int SolidMapLegend::RowOf(int percent) const {
  const QRect bar = BarRect();
  percent = std::clamp(percent, 0, 100);
  return bar.bottom() - static_cast<int>(std::lround((bar.height() - 1) * percent / 100.0));
}

void SolidMapLegend::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(Qt::black);
  const QFontMetrics m(font());
  QRect text(kLegendMargin, kLegendMargin, kLegendWidth - 2 * kLegendMargin, 10000);
  QFont bold = font();
  bold.setBold(true);
  painter.setFont(bold);
  QRect used = painter.boundingRect(text, Qt::TextWordWrap, name_);
  painter.drawText(text, Qt::TextWordWrap, name_);
  painter.setFont(font());
  // Each text starts just under the space the one before it took.
  text.setTop(used.bottom() + 1);
  if (!detail_.isEmpty()) {
    used = painter.boundingRect(text, Qt::TextWordWrap, detail_);
    painter.drawText(text, Qt::TextWordWrap, detail_);
    text.setTop(used.bottom() + 1);
  }
  painter.drawText(text, Qt::TextSingleLine, QStringLiteral("impegno, % del limite"));
  // The bar, a row at a time in the map's own colours.
  const QRect bar = BarRect();
  for (int y = bar.top(); y <= bar.bottom(); ++y) {
    // The inverse of RowOf: on 201 rows, the row 50 above the bottom is 25 %. This keeps the
    // colours level with their marks.
    const int percent = static_cast<int>(std::lround(100.0 * (bar.bottom() - y) / std::max(1, bar.height() - 1)));
    uint8_t rgb[3];
    MapColour(percent, SolidViewOptions, rgb);
    painter.fillRect(QRect(bar.left(), y, bar.width(), 1), QColor(rgb[0], rgb[1], rgb[2]));
  }
  painter.setPen(Qt::black);
  // drawRect with a one-pixel pen reaches one pixel past the width and height, so this outline
  // runs around the bar without covering its edge rows.
  painter.drawRect(bar.adjusted(-1, -1, 0, 0));
  for (int percent = 0; percent <= 100; percent += 25) {
    const int y = RowOf(percent);
    painter.drawLine(bar.right() + 1, y, bar.right() + 4, y);
    // The top mark also stands for larger values, since those are drawn at the end of the scale.
    const QString label = percent == 100 ? QStringLiteral("100 % e oltre") : QStringLiteral("%1 %").arg(percent);
    painter.drawText(QRect(bar.right() + 7, y - m.height() / 2, kLegendWidth - bar.right() - 8, m.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, label);
  }
}

// ---------------------------------------------------------------------------

TglMdl::TglMdl(QWidget* parent) : QWidget(parent), PostedCommandWindow(this, 144 * 4) {
  // Qt deletes the window once it is closed, so pointers to it have to be cleared in closeEvent or
  // the destructor.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Modello solido"));
  resize(484, 357);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* menu = new QMenuBar(this);
  QMenu* image = menu->addMenu(QStringLiteral("&Immagine"));
  image->setObjectName(QStringLiteral("MenuImmagine"));
  QAction* save = image->addAction(QStringLiteral("&Salva come PNG..."), this, [this] { SavePictureAs(); });
  save->setObjectName(QStringLiteral("SalvaImmagine"));
  outer->setMenuBar(menu);

  auto* row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  outer->addLayout(row, 1);
  auto* tools = new QVBoxLayout();
  tools->setContentsMargins(2, 2, 2, 2);
  tools->setSpacing(1);
  row->addLayout(tools);
  // Each button says in a word what it does; its hint says the rest.
  std::vector<QToolButton*> column;
  // Makes one tool button and collects it for the common width below. The object name matters:
  // Button() looks buttons up by it, and RefreshView and ReleaseMoveButtons list the same names.
  auto add = [&](const char* name, const QString& text, const QString& hint, bool checkable) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    b->setCheckable(checkable);
    b->setFixedHeight(26);
    tools->addWidget(b);
    column.push_back(b);
    return b;
  };
  QToolButton* rotate = add("sbRotate", QStringLiteral("Ruota"), QStringLiteral("Ruota la struttura"), true);
  QToolButton* fly = add("sbElicopter", QStringLiteral("Sorvola"), QStringLiteral("Sorvola in elicottero"), true);
  QToolButton* def = add("sbDefault", QStringLiteral("Default"), QStringLiteral("Vista di default"), false);
  QToolButton* select = add("BtnSelect", QStringLiteral("Seleziona"), QStringLiteral("Seleziona l'oggetto"), true);
  // Rotate, fly and select exclude one another, one being pressed at any time. The deformation and
  // map buttons stay out of the group because all of them may be released together;
  // ReleaseMoveButtons keeps at most one pressed.
  auto* group1 = new QButtonGroup(this);
  group1->setExclusive(true);
  group1->addButton(rotate);
  group1->addButton(fly);
  group1->addButton(select);
  rotate->setChecked(true);
  QToolButton* dyn = add("BtnMoveDin", QStringLiteral("Modi"), QStringLiteral("Attiva la simulazione delle deformate dinamiche"), true);
  QToolButton* sta = add("BtnMoveSta", QStringLiteral("Statica"), QStringLiteral("Attiva la simulazione delle deformate statiche"), true);
  QToolButton* psh = add("BtnMovePsh", QStringLiteral("Pushover"),
                         QStringLiteral("Attiva la simulazione delle deformate limite pushover (al limite SLV)"), true);
  QToolButton* impg = add("BtnImpg", QStringLiteral("Impegno"), QStringLiteral("Attiva la mappatura dell'impegno"), true);
  QToolButton* opz = add("BtnOpz", QStringLiteral("Effetti"), QStringLiteral("Effetti di visualizzazione"), false);
  QToolButton* printer = add("BtnPrinter", QStringLiteral("Stampa"), QStringLiteral("Stampa il disegno"), false);
  int columnWidth = 30;
  // Two passes: the widest button is found first, then all take its width.
  for (QToolButton* b : column) columnWidth = std::max(columnWidth, b->sizeHint().width());
  for (QToolButton* b : column) b->setFixedWidth(columnWidth);
  tools->addStretch();
  connect(rotate, &QToolButton::clicked, this, [this] { sbRotateClick(); });
  connect(fly, &QToolButton::clicked, this, [this] { sbElicopterClick(); });
  connect(def, &QToolButton::clicked, this, [this] { sbDefaultClick(); });
  connect(select, &QToolButton::clicked, this, [this] { BtnSelectClick(); });
  for (QToolButton* b : {dyn, sta, psh})
    connect(b, &QToolButton::clicked, this, [this, b] {
      // The button has already changed state when clicked arrives, so a checked button here is one
      // just pressed; the others are released before the view is refreshed.
      if (b->isChecked()) ReleaseMoveButtons(b);
      BtnMoveClick();
    });
  connect(impg, &QToolButton::clicked, this, [this, impg] {
    if (impg->isChecked()) ReleaseMoveButtons(impg);
    BtnImpgClick();
  });
  connect(opz, &QToolButton::clicked, this, [this] { BtnOpzClick(); });
  connect(printer, &QToolButton::clicked, this, [this] { BtnPrinterClick(); });

  canvas_ = new TOpenGLCanvas(this);
  canvas_->setObjectName(QStringLiteral("OpenGLCanvas"));
  row->addWidget(canvas_, 1);
  legend_ = new SolidMapLegend(this);
  legend_->hide();
  row->addWidget(legend_);
  // The canvas reports through these hooks. OnInit comes with the context, and until then glReady_
  // is false and no list is compiled for the still model.
  canvas_->OnInit = [this](TOpenGLCanvas*) { OpenGLCanvasInit(); };
  canvas_->OnResize = [this](TOpenGLCanvas*) { OpenGLCanvasResize(); };
  canvas_->OnPaint = [this](TOpenGLCanvas*) { OpenGLCanvasPaint(); };
  canvas_->OnFailure = [this](const QString& e) { OpenGLCanvasFailure(e); };
  canvas_->OnMouseDown = [this](QMouseEvent* e) { MouseDown(e); };
  canvas_->OnMouseMove = [this](QMouseEvent* e) { MouseMove(e); };
  canvas_->OnMouseUp = [this](QMouseEvent* e) { MouseUp(e); };

  auto* bar = new QHBoxLayout();
  bar->setContentsMargins(0, 0, 0, 0);
  bar->setSpacing(1);
  for (QLabel*& s : status_) {
    s = new QLabel(this);
    s->setFrameShape(QFrame::StyledPanel);
    // A text longer than its panel takes a second line: the run of a map
    // and the hint of the tool are read whole at any width of the view.
    s->setWordWrap(true);
    bar->addWidget(s);
  }
  outer->addLayout(bar);

  // The floating panel of the map buttons.
  panImp_ = new QFrame(this);
  panImp_->setObjectName(QStringLiteral("PanImp"));
  panImp_->setFrameShape(QFrame::Panel);
  panImp_->setAutoFillBackground(true);
  auto* maps = new QHBoxLayout(panImp_);
  maps->setContentsMargins(2, 2, 2, 2);
  maps->setSpacing(1);
  for (int m = 0; m < 9; ++m) {
    auto* b = new QToolButton(panImp_);
    b->setObjectName(QLatin1String(kMaps[m].name));
    b->setText(QString::fromUtf8(kMaps[m].text));
    b->setToolTip(QString::fromUtf8(kMaps[m].hint));
    b->setStatusTip(QString::fromUtf8(kMaps[m].hint));
    b->setCheckable(true);
    b->setFixedHeight(24);
    b->setMinimumWidth(28);
    maps->addWidget(b);
    // Maps are numbered from 1; 0 means that no map is chosen.
    connect(b, &QToolButton::clicked, this, [this, m] { ImpClick(m + 1); });
  }
  panImp_->adjustSize();
  panImp_->hide();

  timer_ = new QTimer(this);
  // The starting interval in milliseconds; the speed slider of the effects dialog sets another
  // through AnimationTimer().
  timer_->setInterval(50);
  connect(timer_, &QTimer::timeout, this, [this] { TimerTimer(); });

  // The view starts rotating, with the model built.
  Flux.drawingKind = 2;
  navigation_ = NavigationRotate;
  ShowToolHint(1);
  RebuildModel();
  // The camera's distance comes from the size of the model, so the model is built first.
  ResetView();
  Windows().Register(WindowName::glMdl, this);
  glMdl = this;
  // Posted without Repaint: OpenGLCanvasInit queues it once the context exists.
  PostFormCommand(this, FormCommandRebuild);
}

// Repeats the clean-up of closeEvent for a window destroyed without being closed. Each step first
// checks that it still concerns this window, so running both does no harm.
TglMdl::~TglMdl() {
  if (glMdl == this) glMdl = nullptr;
  if (Windows().Find(WindowName::glMdl) == this) Windows().Unregister(WindowName::glMdl);
  if (Windows().Active() == this) Windows().SetActive(nullptr);
}

QToolButton* TglMdl::Button(const QString& name) const { return findChild<QToolButton*>(name); }
QString TglMdl::StatusText(int panel) const { return status_[panel]->text(); }
int TglMdl::Frame() const { return frame_; }

// Asks for a new painting and queues the posted command, so a caller posts its command before
// calling this.
void TglMdl::Repaint() {
  canvas_->update();
  QueuePostedCommand();
}

void TglMdl::closeEvent(QCloseEvent* event) {
  // From here PostedCommandReady refuses every command, so none still waiting runs on a window
  // that is going away.
  closing_ = true;
  timer_->stop();
  // The display lists belong to the context and can be deleted only while it is current.
  if (glReady_ && canvas_->MakeOpenGLCanvasCurrent()) {
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    DeleteLists();
    canvas_->MakeOpenGLCanvasNotCurrent();
  }
  // Released after the lists; code that runs later in the closing finds no model and returns
  // early.
  model_.reset();
  if (glMdl == this) glMdl = nullptr;
  if (Windows().Find(WindowName::glMdl) == this) Windows().Unregister(WindowName::glMdl);
  if (Windows().Active() == this) Windows().SetActive(nullptr);
  if (frmOp3d) frmOp3d->close();
  QWidget::closeEvent(event);
}

void TglMdl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  SetStatusWidths();
}

void TglMdl::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  Flux.drawingKind = 2;
}

// 25 %, 50 % and the rest of the width; the middle panel (the picked object,
// mostly empty) gives the two others what their texts need, down to what
// its own needs.
void TglMdl::SetStatusWidths() {
  const int w = width();
  // The width a panel needs for its text on one line, with its frame and a small margin; an empty
  // panel needs none.
  auto needed = [this](int i) {
    const QString text = status_[i]->text();
    return text.isEmpty() ? 0 : status_[i]->fontMetrics().horizontalAdvance(text) + 2 * status_[i]->frameWidth() + 6;
  };
  int widths[3];
  widths[0] = static_cast<int>(std::lround(w * 0.25));
  widths[1] = static_cast<int>(std::lround(w * 0.50));
  widths[2] = std::max(0, w - widths[0] - widths[1] - 2);
  // With 1000 pixels the panels start at 250, 500 and 248. If the left text needs 400 and the
  // middle one 100, the left takes min(150, 400) = 150, leaving 400, 350 and 248. The right panel
  // then draws on what is left, so the left one has the first claim.
  for (int i : {0, 2}) {
    const int give = std::min(std::max(0, needed(i) - widths[i]), std::max(0, widths[1] - needed(1)));
    widths[i] += give;
    widths[1] -= give;
  }
  for (int i = 0; i < 3; ++i) {
    // The tool tip gives the whole text where the panel is still too narrow for it.
    status_[i]->setToolTip(status_[i]->text());
    status_[i]->setFixedWidth(widths[i]);
  }
}

// ---- posted commands ----

bool TglMdl::PostedCommandReady(int command) const {
  // A rebuild has to wait for the OpenGL context, while the other commands may run before it
  // exists. Once the window is closing, none may.
  return !closing_ && (command != FormCommandRebuild || glReady_);
}

void TglMdl::RunPostedCommand(int command) {
  switch (command) {
    case FormCommandReload:
      RefreshView();
      break;
    case FormCommandNext:
      StepCurrent(+1);
      break;
    case FormCommandPrevious:
      StepCurrent(-1);
      break;
    // The lists are compiled for the state the view is in, animated or still, before RefreshView
    // brings the buttons and captions up to date.
    case FormCommandRebuild:
      if (canvas_->MakeOpenGLCanvasCurrent()) {
        if (animating_)
          BuildAnimationLists(AnimationVector());
        else
          BuildModelList();
        canvas_->MakeOpenGLCanvasNotCurrent();
      }
      canvas_->update();
      RefreshView();
      break;
    case FormCommandClose:
      Close();
      break;
    default:
      break;
  }
}

// Next and previous move whatever the view is showing: the mode, load case or pushover curve of an
// animation, or the load case, limit state or curve of a map. SetCurrent tells whether the
// selection changed, and the costly refresh is skipped if it did not. Map 1 and the plain model
// have nothing to step.
void TglMdl::StepCurrent(int d) {
  bool changed = false;
  if (animating_) {
    if (Button(QStringLiteral("BtnMoveDin"))->isChecked()) {
      changed = Flux.SetCurrent(SelectionMode, Flux.mode + d);
    } else if (Button(QStringLiteral("BtnMoveSta"))->isChecked()) {
      // The last load case that has displacements to show. With nlod = 5 and 10 slots it is min(8,
      // 10) = 8, so a step up from 8 does nothing.
      const int withResults = std::min<int>(Dimensions.nlod + 3, int(LoadSlotTables.displacements.size()));
      if (!(d > 0 && Flux.loadCase >= withResults)) changed = Flux.SetCurrent(SelectionLoadCase, Flux.loadCase + d);
    } else {
      changed = Flux.SetCurrent(SelectionPushoverCurve, Flux.curve + d);
    }
  } else if (mapMode_ == 2) {
    changed = Flux.SetCurrent(SelectionLoadCase, Flux.loadCase + d);
  } else if (mapMode_ >= 3 && mapMode_ <= 5) {
    // The limit states end at 4; a step down goes to SetCurrent unchecked.
    if (!(d > 0 && Flux.limitState >= 4)) changed = Flux.SetCurrent(SelectionLimitState, Flux.limitState + d);
  } else if (mapMode_ >= 6 && mapMode_ <= 9) {
    changed = Flux.SetCurrent(SelectionPushoverCurve, Flux.curve + d);
  }
  if (changed) RefreshView();
}

// ---- the panel's events ----

void TglMdl::OpenGLCanvasInit() {
  // Set first, because PostedCommandReady holds the rebuild back until it is true.
  glReady_ = true;
  ResetView();
  SetupLights();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  // Brings the normals back to unit length before lighting, whatever length the faces carry.
  glEnable(GL_NORMALIZE);
  // The rebuild posted at creation waited for the context.
  if (GetFormCommand(Tag()) != FormCommandNone) Repaint();
}

void TglMdl::OpenGLCanvasResize() {
  const int w = canvas_->width() * canvas_->devicePixelRatio();
  int h = canvas_->height() * canvas_->devicePixelRatio();
  // Keeps the division below valid when the panel has been squeezed to no height.
  if (h <= 0) h = 1;
  aspect_ = double(w) / h;
  glViewport(0, 0, w, h);
  if (animating_) {
    frame_ = 3;
    frameStep_ = 1;
  }
}

void TglMdl::OpenGLCanvasPaint() {
  // The printed picture no longer matches what the window shows.
  pictureStale_ = true;
  SetupFog();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ApplyView(false);
  if (animating_ && animSolids_) {
    // The solids are drawn first and without blending; the translucent slabs come after, so that
    // they mix with the members already behind them. Each frame is one list, counted on from the
    // first list's number.
    glCallList(animSolids_ + frame_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glCallList(animSlabs_ + frame_);
    glDisable(GL_BLEND);
  } else if (modelList_) {
    glCallList(modelList_);
  }
}

void TglMdl::OpenGLCanvasFailure(const QString& error) {
  const std::string text = std::string(kGlInitError) + "\n" + Utf8ToCp1252(error.toStdString());
  UI().MessageBox(text, ToCp1252(windowTitle()), IconError, ButtonsOk);
  // Posted rather than closed on the spot, because the canvas is still inside its own call here.
  PostFormCommand(this, FormCommandClose);
  Repaint();
}

// ---- camera ----

void TglMdl::ResetView() {
  panX_ = panY_ = 0;
  // Negative, since the camera looks along -z: a model of size 1500 is seen from -3000. Without a
  // size, 1000 stands in, so the distance is not zero.
  camZ_ = -2 * (model_ && model_->size > 0 ? model_->size : 1000);
  ax_ = -60;
  az_ = 30;
}

// Sets projection and camera for painting and picking alike, so that a pick meets the same picture
// the user sees. With `select` the projection is narrowed to one pixel around pick_.
void TglMdl::ApplyView(bool select) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (select) {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    // The pick matrix has to come before the perspective. Qt counts y from the top and OpenGL from
    // the bottom: at height 600, y = 100 becomes 500.
    gluPickMatrix(pick_.x(), vp[3] - pick_.y(), 1, 1, vp);
  }
  // The near and far planes follow the camera: at camZ_ = -3000 they lie at 600 and 15000. A camZ_
  // of zero or more would leave no valid near plane.
  gluPerspective(30, aspect_, -0.2 * camZ_, -5 * camZ_);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The last 0 makes this a direction instead of a place. It is set before the camera's turns, so
  // the light stays fixed to the viewer while the model rotates.
  const GLfloat position[4] = {-1, -1, 0, 0};
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  // The vertices meet these in reverse order: turned about the vertical axis, then tilted, then
  // moved away from the eye. Since they are sent less target_, the turns go around the model's
  // centre.
  glTranslated(panX_, panY_, camZ_);
  glRotated(ax_, 1, 0, 0);
  glRotated(az_, 0, 0, 1);
}

void TglMdl::SetupLights() {
  const GLfloat one[4] = {1, 1, 1, 1};
  glLightfv(GL_LIGHT0, GL_AMBIENT, one);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, one);
  glLightfv(GL_LIGHT0, GL_SPECULAR, one);
  // Lights both sides of a face, so its winding does not leave it dark.
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
}

void TglMdl::SetupFog() {
  const double size = model_ && model_->size > 0 ? model_->size : 1;
  const GLfloat colour[4] = {0.9f, 0.9f, 0.9f, 1};
  glEnable(GL_FOG);
  glFogi(GL_FOG_MODE, GL_EXP);
  glFogfv(GL_FOG_COLOR, colour);
  // Dividing by the model's size makes one setting look alike on small and large buildings: fog 50
  // on size 1000 gives a density of 0.0005.
  glFogf(GL_FOG_DENSITY, static_cast<GLfloat>(SolidViewOptions.fog * 0.01 / size));
  glHint(GL_FOG_HINT, GL_DONT_CARE);
  glFogf(GL_FOG_START, 0);
  glFogf(GL_FOG_END, 1);
  // A picture for paper gets a white background; the window's is the grey of the fog, so distant
  // parts fade into it.
  if (offscreen_)
    glClearColor(1, 1, 1, 1);
  else
    glClearColor(0.9f, 0.9f, 0.9f, 1);
}

// ---- lists ----

void TglMdl::DeleteLists() {
  if (modelList_) glDeleteLists(modelList_, 1);
  if (animSolids_) glDeleteLists(animSolids_, kAnimationFrames);
  if (animSlabs_) glDeleteLists(animSlabs_, kAnimationFrames);
  // Zero means no list, which the painting and picking code tests before calling one.
  modelList_ = animSolids_ = animSlabs_ = 0;
}

void TglMdl::BuildModelList() {
  // Expects the canvas context to be current. During an animation the old list stays as it is,
  // since the frames are what is drawn.
  if (animating_ || !model_) return;
  // Without this, an object with the same material as the last one sent would record none, and the
  // new list would depend on whatever material was set before it ran.
  materials_.Clear();
  if (modelList_) glDeleteLists(modelList_, 1);
  modelList_ = glGenLists(1);
  if (!modelList_) return;
  SetupFog();
  // While a map colours the members the slabs are left out, so that the
  // beams under them show their colours; "Impegno" pressed without a map
  // shows the building as it is.
  const bool map = MapShown();
  // No deformed copy, so the factor of 0 has no effect. Every object is drawn opaque in the colour
  // that ObjectColour gives it.
  CompileSolidList(
      modelList_, *model_, nullptr, 0, target_,
      [map](const cObjectgl& o) { return IsObjectVisible(o) && !(map && o.kind == SolidSlab); },
      [this](const cObjectgl& o) { return ObjectColour(o); }, 1, materials_);
}

bool TglMdl::MapShown() const {
  // Both are needed: a map chosen and "Impegno" still pressed.
  return mapMode_ >= 1 && mapMode_ <= 9 && Button(QStringLiteral("BtnImpg"))->isChecked();
}

void TglMdl::ClearMap() {
  mapMode_ = 0;
  for (const MapButton& map : kMaps) Button(QLatin1String(map.name))->setChecked(false);
}

// The object's own colour, or its map colour when a map is chosen and the results it needs exist.
// Every missing piece falls back to the own colour, so a half-computed project still draws.
SolidColour TglMdl::ObjectColour(const cObjectgl& o) const {
  const SolidColour own = *o.colour;
  if (mapMode_ < 1 || mapMode_ > 9 || o.kind == SolidSlab) return own;
  // One empty table is enough to keep the own colours, whichever kind of object is asked for.
  if (BeamCheckResults.empty() || ColumnCheckResults.empty() || FootingCheckResults.empty() ||
      RaftCheckResults.empty())
    return own;
  if (mapMode_ >= 6 && !StateFlag(FlagPushoverCurves)) return own;
  const bool stress = mapMode_ == 2 || mapMode_ == 3;
  // The stress maps, 2 and 3, need the elastic analysis; the others need the design of that kind
  // of member. In map 4, a beam keeps its own colour until the beams are designed.
  auto rule = [&](int designFlag) { return (StateFlag(FlagElastic) && stress) || (StateFlag(designFlag) && !stress); };
  // Holds the joint's check, which is made on the spot. Declared outside the switch because r may
  // point to it until the colour is computed.
  CheckResultRecord record{};
  const CheckResultRecord* r = nullptr;
  // An index outside the table gives null, and so the own colour.
  auto at = [](const std::vector<CheckResultRecord>& t, int i) -> const CheckResultRecord* {
    return i >= 0 && size_t(i) < t.size() ? &t[static_cast<size_t>(i)] : nullptr;
  };
  switch (o.kind) {
    case SolidBeam:
      // Beams, columns and walls are found by `element` as it stands; footings and rafts by their
      // number less one.
      if (rule(FlagBeamsDesigned)) r = at(BeamCheckResults, o.element);
      break;
    case SolidColumn:
    case SolidWall:
      if (rule(FlagColumnsDesigned)) r = at(ColumnCheckResults, o.element);
      break;
    case SolidFooting:
      if (rule(FlagFootingsDesigned)) r = at(FootingCheckResults, o.number - 1);
      break;
    case SolidRaft:
      if (rule(FlagRaftsDesigned)) r = at(RaftCheckResults, o.number - 1);
      break;
    case SolidJoint:
      if (rule(FlagBeamsDesigned)) {
        record = NodeCheckRecord(o.number - 1, o.level);
        r = &record;
      }
      break;
    default:
      break;
  }
  if (!r) return own;
  uint8_t rgb[3];
  MapColour(CheckMapValue(*r, mapMode_, Flux.loadCase, Flux.limitState, Flux.CurrentCurveIndex()), SolidViewOptions,
            rgb);
  return {rgb[0], rgb[1], rgb[2]};
}

// ---- refresh ----

void TglMdl::ReleaseMoveButtons(QToolButton* except) {
  for (const char* name : {"BtnMoveDin", "BtnMoveSta", "BtnMovePsh", "BtnImpg"}) {
    QToolButton* b = Button(QLatin1String(name));
    if (b != except) b->setChecked(false);
  }
  if (except && except->objectName() != QLatin1String("BtnImpg")) {
    panImp_->hide();
    ClearMap();
  }
}

// Brings the whole view in line with the project and the buttons: what may be pressed, whether it
// moves, which lists exist and what the captions say. It runs through posted commands, so handlers
// change the buttons first and leave the rest to it.
void TglMdl::RefreshView() {
  const bool elastic = StateFlag(FlagElastic);
  const bool design = AnyDesign();
  struct Rule {
    const char* name;
    bool enabled;
  };
  const Rule rules[] = {
      {"BtnMoveDin", elastic && ProjectParameters.seismicZone != 0},
      {"BtnMoveSta", elastic},
      {"ImpTcd", elastic},
      {"ImpTcb", elastic},
      {"BtnMovePsh", StateFlag(FlagPushover)},
      {"ImpPshSlo", StateFlag(FlagPushoverCurves)},
      {"ImpPshSld", StateFlag(FlagPushoverCurves)},
      {"ImpPshSlv", StateFlag(FlagPushoverCurves)},
      {"ImpPshSlc", StateFlag(FlagPushoverCurves)},
      {"BtnImpg", elastic || design},
      {"ImpArm", design},
      {"ImpTc", design},
      {"ImpTf", design},
  };
  for (const Rule& r : rules) {
    QToolButton* b = Button(QLatin1String(r.name));
    b->setEnabled(r.enabled);
    // A button whose results are gone cannot stay pressed. "Impegno" is left to the code below,
    // which must also hide its panel.
    if (!r.enabled && b->isChecked() && QLatin1String(r.name) != QLatin1String("BtnImpg")) {
      b->setChecked(false);
      mapMode_ = 0;
    }
  }
  // The pressed buttons decide, whatever the handlers left in animating_.
  animating_ = Button(QStringLiteral("BtnMoveDin"))->isChecked() || Button(QStringLiteral("BtnMoveSta"))->isChecked() ||
               Button(QStringLiteral("BtnMovePsh"))->isChecked();
  // Stopped in both cases; the animated branch starts it again from the first frame.
  timer_->stop();
  if (animating_) {
    frame_ = 3;
    frameStep_ = 1;
    // Deformed shapes are drawn without a map, so its buttons and number are cleared before the
    // frames are compiled.
    ClearMap();
    panImp_->hide();
    timer_->start();
    if (canvas_->MakeOpenGLCanvasCurrent()) {
      BuildAnimationLists(AnimationVector());
      canvas_->MakeOpenGLCanvasNotCurrent();
    }
    canvas_->update();
    ShowAnimationCaption();
    return;
  }
  QToolButton* impg = Button(QStringLiteral("BtnImpg"));
  // Releasing the button alone would leave mapMode_ set and the small panel floating over the
  // view.
  if (!impg->isEnabled()) {
    // Released, as by the user: no map.
    impg->setChecked(false);
    ClearMap();
    panImp_->hide();
  }
  // A refresh may come before the context exists; the texts are then still updated, and the lists
  // follow with the posted rebuild.
  if (glReady_ && canvas_->MakeOpenGLCanvasCurrent()) {
    BuildModelList();
    canvas_->MakeOpenGLCanvasNotCurrent();
  }
  canvas_->update();
  ShowMapCaption();
}

void TglMdl::RebuildModel() {
  // The frames were compiled from the old model, so a reload is posted to compile them from the
  // new one.
  if (animating_) PostFormCommand(this, FormCommandReload);
  model_ = std::make_unique<cModelgl>();
  // Subtracted from the vertices when lists are compiled, so lists and camera agree once they are
  // compiled again.
  target_ = model_->centre;
  // A camera the user did not move stands where a view opened on the new
  // building puts it; one the user turned, flew or panned stays.
  if (!placedByUser_) ResetView();
  if (model_->skipped > 0)
    status_[1]->setText(QStringLiteral("%1 elementi non rappresentati (oltre i limiti del modello solido)")
                            .arg(model_->skipped));
  else if (status_[1]->text().endsWith(QStringLiteral("(oltre i limiti del modello solido)")))
    status_[1]->clear();
}

// ---- texts ----

void TglMdl::ShowToolHint(int kind) {
  // Kind 1 is the hint for moving the view, any other the one for selecting; the cursor follows.
  if (kind == 1) {
    status_[0]->setText(QStringLiteral("Click e sposta il mouse per muovere il disegno"));
    canvas_->setCursor(Qt::ArrowCursor);
  } else {
    status_[0]->setText(QStringLiteral("Seleziona l'oggetto da localizzare"));
    canvas_->setCursor(Qt::PointingHandCursor);
  }
  panImp_->hide();
  // Also removes the name of an object picked earlier, before the widths are shared out by the new
  // texts.
  status_[1]->clear();
  SetStatusWidths();
}

QString TglMdl::LoadConditionName(int index) {
  // Load conditions count from 1 here and from 0 in the table. An index outside gives an empty
  // name, so a caption ends early instead of failing.
  if (index < 1 || index > LoadConditionTable.Capacity()) return QString();
  return QString::fromStdString(Cp1252ToUtf8(LoadConditionTable[index - 1].nome));
}

QString TglMdl::PushoverRunText() {
  const int i = Flux.CurrentCurveIndex();
  const std::vector<cNolinRiks>& runs = PushoverResults();
  // No run for the current curve: the caption goes without it.
  if (i < 0 || size_t(i) >= runs.size()) return QString();
  const PushoverRecordImage& r = runs[size_t(i)].image;
  // Direction 90, distribution 0 and eccentricity 5 read "90° C  ecc.5 cm"; any other distribution
  // shows L.
  return QString::number(r.direction) + (r.distribution != 0 ? QStringLiteral("° L") : QStringLiteral("° C")) +
         QStringLiteral("  ecc.") + QString::number(r.eccentricity) + QStringLiteral(" cm");
}

// Writes the chosen map into the right status panel, the window title and the legend. Without a
// map, panel and suffix stay empty, which clears the panel and hides the legend.
void TglMdl::ShowMapCaption() {
  // The names of the limit states are consecutive resources: state 1 is text 10321.
  const QString ls = Text(10320 + Flux.limitState);
  // The run of a pushover map, once the curves are evaluated: one form for
  // the four limit states.
  auto run = [] { return StateFlag(FlagPushoverCurves) ? PushoverRunText() : QString(); };
  QString panel, suffix;
  switch (mapMode_) {
    case 1:
      panel = QStringLiteral("% Armatura (Af/Ac)");
      suffix = QStringLiteral("% Armatura (Af/Ac): ");
      break;
    case 2:
      panel = QStringLiteral("Tensioni di riferimento per Azione ") + LoadConditionName(Flux.loadCase);
      suffix = QStringLiteral("Tensioni: ") + LoadConditionName(Flux.loadCase);
      break;
    case 3:
      panel = QStringLiteral("Tensioni di riferimento per combinazione ") + ls;
      suffix = QStringLiteral("Tensioni: ") + ls;
      break;
    case 4:
      panel = QStringLiteral("Tensioni di verifica nel cls per combinazione ") + ls;
      suffix = QStringLiteral("Verifica cls: ") + ls;
      break;
    case 5:
      panel = QStringLiteral("Tensioni di verifica nel ferro per combinazione ") + ls;
      suffix = QStringLiteral("Verifica ferro: ") + ls;
      break;
    case 6:
      panel = QStringLiteral("Rapporto Scorrimento/Scorrimento limite per s.l. di operatività - ") + run();
      suffix = QStringLiteral("Verifica pushover SLO - ") + run();
      break;
    case 7:
      panel = QStringLiteral("Rapporto Scorrimento/Scorrimento limite per s.l. di danno - ") + run();
      suffix = QStringLiteral("Verifica pushover SLD - ") + run();
      break;
    case 8:
      panel = QStringLiteral("Rapporto Duttilità/Duttilità limite per s.l. salvaguardia vita - ") + run();
      suffix = QStringLiteral("Verifica pushover SLV - ") + run();
      break;
    case 9:
      panel = QStringLiteral("Rapporto Duttilità/Duttilità limite per s.l. di collasso - ") + run();
      suffix = QStringLiteral("Verifica pushover SLC - ") + run();
      break;
    default:
      break;
  }
  status_[2]->setText(panel);
  // Without a map the caption is the window's name alone, with no colon
  // announcing a text that does not follow.
  setWindowTitle(suffix.isEmpty() ? QStringLiteral("Modello solido") : QStringLiteral("Modello solido: ") + suffix);
  // The legend names the map and what it is read for.
  const bool map = mapMode_ >= 1 && mapMode_ <= 9;
  if (map) {
    QString detail;
    // The legend's second line tells which load or combination was read. The maps without one pass
    // an empty detail, and the legend leaves that line out.
    if (mapMode_ == 2) detail = QStringLiteral("Azione ") + LoadConditionName(Flux.loadCase);
    if (mapMode_ >= 3 && mapMode_ <= 5) detail = QStringLiteral("Combinazione ") + ls;
    legend_->SetMap(QString::fromUtf8(kMaps[mapMode_ - 1].hint), detail.trimmed());
  }
  legend_->setVisible(map);
  // The texts have changed, so the panels share the width again.
  SetStatusWidths();
}

// ---- tool buttons ----

void TglMdl::sbRotateClick() {
  navigation_ = NavigationRotate;
  // The button group changes only the pressed buttons; the mouse handlers look at this flag, so
  // each tool has to set it.
  selectMode_ = false;
  ShowToolHint(1);
}

void TglMdl::sbElicopterClick() {
  navigation_ = NavigationFly;
  selectMode_ = false;
  ShowToolHint(1);
}

void TglMdl::sbDefaultClick() {
  // Comes before the flag is cleared below, but neither depends on the other; together they put
  // the camera back and let it follow later rebuilds.
  ResetView();
  // The view as it opens: it follows the building again.
  placedByUser_ = false;
  canvas_->update();
  selectMode_ = false;
  ShowToolHint(1);
}

void TglMdl::BtnSelectClick() {
  selectMode_ = Button(QStringLiteral("BtnSelect"))->isChecked();
  ShowToolHint(2);
}

void TglMdl::BtnMoveClick() {
  // Nothing is compiled here: RefreshView reads the buttons when the command runs, and so handles
  // pressing and releasing alike.
  PostFormCommand(this, FormCommandReload);
  Repaint();
}

void TglMdl::BtnImpgClick() {
  QToolButton* impg = Button(QStringLiteral("BtnImpg"));
  if (impg->isChecked()) {
    const QPoint at = impg->mapTo(this, QPoint(impg->width() + 2, 0));
    // The panel opens beside the button, held below the window's top edge.
    panImp_->move(at.x(), std::max(0, at.y() - 3));
    panImp_->show();
    panImp_->raise();
    // A running animation stops: the model comes back still, under the
    // caption of the view without a map until one is chosen.
    if (animating_) {
      // Cleared at once, so that a painting before the reload shows the still model. The
      // deformation button has already been released, so RefreshView will not start the animation
      // again.
      animating_ = false;
      timer_->stop();
      PostFormCommand(this, FormCommandReload);
      Repaint();
    }
  } else {
    ClearMap();
    panImp_->hide();
    PostFormCommand(this, FormCommandReload);
    Repaint();
  }
}

void TglMdl::ImpClick(int mode) {
  // RefreshView works it out again from the buttons; until then the still model is painted.
  animating_ = false;
  mapMode_ = mode;
  // Pressing the map already shown leaves it pressed, since its button is checked again here. A
  // map is ended with "Impegno" instead.
  for (int m = 0; m < 9; ++m) Button(QLatin1String(kMaps[m].name))->setChecked(m + 1 == mode);
  PostFormCommand(this, FormCommandReload);
  Repaint();
  // The captions change at once, while the colours wait for the posted reload.
  ShowMapCaption();
  panImp_->hide();
}

void TglMdl::BtnOpzClick() {
  // One dialog is shared and kept while open. It is a child of this view, and closeEvent closes it
  // with the view.
  if (!frmOp3d) frmOp3d = new TfrmOp3d(this);
  // Read again at each opening, in case the options changed while the dialog was already there.
  frmOp3d->FormActivate();
  frmOp3d->show();
  frmOp3d->raise();
}

// ---- window protocol ----

TglMdl* ShowSolidView() {
  // At most one 3D view: a second request brings up the open one.
  if (glMdl) {
    ShowChildWindow(glMdl);
    return glMdl;
  }
  // The main window is made ready for OpenGL before it is first shown, so
  // that this panel leaves its native window as it is. Where it could not be
  // readied, the first OpenGL panel makes the platform create the main
  // window's native window again: its place, as the window manager gave it,
  // is made the window's own first, so that the new native window is put
  // where the old one was instead of being placed anew.
  if (MainForm && MainForm->isVisible() && !MainForm->isMaximized() && !MainForm->isFullScreen())
    MainForm->move(MainForm->pos());
  glMdl = new TglMdl();
  // The view is complete by now, but its OpenGL context comes later through OnInit, which releases
  // the waiting rebuild.
  AddChildWindow(glMdl, QSize(640, 480));
  return glMdl;
}

void RegisterSolidView() {
  WindowClassEntry entry;
  // Goes through ShowSolidView, so opening the window by its registered name also returns the
  // existing view.
  entry.create = []() -> QWidget* { return ShowSolidView(); };
  RegisterWindowClass(WindowName::glMdl, entry);
}

