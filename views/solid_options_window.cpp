// The effects dialog of the 3D view: lights, fog, resolution, speed, the
// displacement scale and the colours of the check maps.
#include "views/solid_options_window.h"

#include <QColorDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTimer>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "drawing/solid/solid_options.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "platform/qt/qt_ui.h"
#include "views/solid_view.h"

TfrmOp3d* frmOp3d = nullptr;

namespace {

// The stored colour has red in its lowest byte, so 0x0000FF is pure red; ToWindowsColour packs the
// channels in the same order.
QColor FromWindowsColour(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
uint32_t ToWindowsColour(const QColor& c) {
  return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

struct SliderSpec {
  const char* name;
  const char* label;
  int lo, hi;
  int16_t SolidViewOptionsRecord::*field;
};
// The position in this table is the index used for sliders_, values_ and groupOf, and
// TrackBarChange tests positions 5 (resolution) and 6 (speed) by number. Moving a row means
// changing those too.
const SliderSpec kSliders[8] = {
    {"TrackAmb", "Luce ambiente", 0, 100, &SolidViewOptionsRecord::ambient},
    {"TrackDif", "Luce diffusa", 0, 100, &SolidViewOptionsRecord::diffuse},
    {"TrackSpe", "Luce speculare", 0, 100, &SolidViewOptionsRecord::specular},
    {"TrackBri", "Brillantezza", 0, 100, &SolidViewOptionsRecord::shininess},
    {"TrackNeb", "Densità nebbia", 0, 100, &SolidViewOptionsRecord::fog},
    {"TrackRis", "Risoluzione", 1, 8, &SolidViewOptionsRecord::resolution},
    {"TrackVel", "Velocità", 1, 10, &SolidViewOptionsRecord::speed},
    {"TrackUfx", "Spostamenti", 1, 100, &SolidViewOptionsRecord::scale},
};
// Same order as the colour panels: minimum, mean, maximum.
uint32_t SolidViewOptionsRecord::*const kColours[3] = {&SolidViewOptionsRecord::minColour,
                                                       &SolidViewOptionsRecord::meanColour,
                                                       &SolidViewOptionsRecord::maxColour};

// A colour swatch: the filled background shows the palette's Window colour, which FormActivate
// sets.
class ColourPanel : public QFrame {
 public:
  ColourPanel(QWidget* parent, std::function<void()> onDouble) : QFrame(parent), onDouble_(std::move(onDouble)) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setFixedSize(40, 20);
  }

 protected:
  void mouseDoubleClickEvent(QMouseEvent*) override { onDouble_(); }

 private:
  std::function<void()> onDouble_;
};

// The command is posted first because Repaint is what queues it to run. Without an open 3D view
// there is nothing to refresh.
void PostRefreshToView() {
  if (glMdl) {
    PostFormCommand(glMdl, FormCommandReload);
    glMdl->Repaint();
  }
}
}  // namespace

TfrmOp3d::TfrmOp3d(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  // Closing deletes the dialog, and the destructor then clears frmOp3d, so the next BtnOpzClick
  // builds a new one.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Effetti di visualizzazione"));
  auto* outer = new QVBoxLayout(this);
  auto group = [&](const char* title) {
    auto* g = new QGroupBox(QString::fromUtf8(title), this);
    auto* grid = new QGridLayout(g);
    outer->addWidget(g);
    return grid;
  };
  QGridLayout* grids[3] = {group("Riflessione dei materiali"), group("Effetti"), group("Opzioni animazione")};
  // The group box of each slider: four for the materials, one for the effects, three for the
  // animation. rows counts the lines already used in each box.
  const int groupOf[8] = {0, 0, 0, 0, 1, 2, 2, 2};
  int rows[3] = {0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    QGridLayout* g = grids[groupOf[i]];
    const int r = rows[groupOf[i]]++;
    g->addWidget(new QLabel(QString::fromUtf8(kSliders[i].label), this), r, 0);
    sliders_[i] = new QSlider(Qt::Horizontal, this);
    sliders_[i]->setObjectName(QLatin1String(kSliders[i].name));
    sliders_[i]->setRange(kSliders[i].lo, kSliders[i].hi);
    sliders_[i]->setPageStep(1);
    sliders_[i]->setTickPosition(QSlider::NoTicks);
    g->addWidget(sliders_[i], r, 1);
    values_[i] = new QLabel(this);
    values_[i]->setMinimumWidth(24);
    g->addWidget(values_[i], r, 2);
    // The signal also fires when FormActivate sets a value, hence the loading_ guard in
    // TrackBarChange.
    connect(sliders_[i], &QSlider::valueChanged, this, [this, i] { TrackBarChange(i); });
  }
  QGridLayout* colours = group("Colori mappature");
  const char* labels[3] = {"Valore minimo", "Valore medio", "Valore massimo"};
  const char* names[3] = {"PnlCm", "PnlCd", "PnlCx"};
  for (int c = 0; c < 3; ++c) {
    colours->addWidget(new QLabel(QString::fromUtf8(labels[c]), this), c, 0);
    colours_[c] = new ColourPanel(this, [this, c] { ColourPanelDoubleClick(c); });
    colours_[c]->setObjectName(QLatin1String(names[c]));
    colours->addWidget(colours_[c], c, 1);
  }
  auto* def = new QPushButton(QStringLiteral("Impostazioni di default"), this);
  def->setObjectName(QStringLiteral("BtnDefault"));
  outer->addWidget(def);
  connect(def, &QPushButton::clicked, this, [this] { BtnDefaultClick(); });
  // Comes last because it writes to every slider, label and panel made above.
  FormActivate();
}

TfrmOp3d::~TfrmOp3d() {
  if (frmOp3d == this) frmOp3d = nullptr;
}

QString TfrmOp3d::ValueText(int index) const { return values_[index]->text(); }

void TfrmOp3d::FormActivate() {
  // Setting the sliders fires valueChanged; while this is true TrackBarChange neither writes the
  // options back nor rebuilds the model.
  loading_ = true;
  for (int i = 0; i < 8; ++i) {
    const int v = SolidViewOptions.*(kSliders[i].field);
    sliders_[i]->setValue(v);
    values_[i]->setText(QString::number(v));
  }
  for (int c = 0; c < 3; ++c) {
    QPalette p = colours_[c]->palette();
    p.setColor(QPalette::Window, FromWindowsColour(SolidViewOptions.*kColours[c]));
    colours_[c]->setPalette(p);
  }
  loading_ = false;
}

// Stores the user's value in the option of the same index. The option is kept even with no 3D view
// open; what follows concerns an open one.
void TfrmOp3d::TrackBarChange(int i) {
  if (loading_) return;
  const int v = sliders_[i]->value();
  SolidViewOptions.*(kSliders[i].field) = static_cast<int16_t>(v);
  values_[i]->setText(QString::number(v));
  if (!glMdl) return;
  // The resolution needs new geometry: the model is built again first, and the posted reload then
  // compiles its lists.
  if (i == 5) {
    glMdl->RebuildModel();
    PostRefreshToView();
  } else if (i == 6) {
    // The speed changes the timer's interval alone, so a running animation goes on from its
    // current frame.
    glMdl->AnimationTimer()->setInterval(AnimationInterval(v));
  }
}

// With `pick` given no dialog opens: it receives the present colour, changes it in place and
// returns false to cancel.
void TfrmOp3d::ColourPanelDoubleClick(int panel, const std::function<bool(uint32_t&)>& pick) {
  uint32_t colour = SolidViewOptions.*kColours[panel];
  bool ok;
  if (pick) {
    ok = pick(colour);
  } else {
    const QColor c = QColorDialog::getColor(FromWindowsColour(colour), this);
    ok = c.isValid();
    if (ok) colour = ToWindowsColour(c);
  }
  if (ok) SolidViewOptions.*kColours[panel] = colour;
  // Repaints the swatches from the options, so after a cancel they show the old colour.
  FormActivate();
  // A reload during an animation would compile its frames again and start it over from frame 3,
  // and an animation shows no map to recolour.
  if (!glMdl || !glMdl->Animating()) PostRefreshToView();
}

// The options are reset before FormActivate reads them into the controls, and the view is
// refreshed last, once, since the sliders' own signals are ignored meanwhile.
void TfrmOp3d::BtnDefaultClick() {
  ResetSolidViewOptions();
  FormActivate();
  PostRefreshToView();
}
