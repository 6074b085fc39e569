// The 3D view's animation: the deformed shape of a load condition, of a
// mode or of the pushover's life-safety limit, compiled frame by frame into
// display lists and swung by the timer, with its caption.
#include "views/solid_view.h"

#include <GL/gl.h>

#include <QTimer>
#include <QToolButton>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/frame/telaio3d.h"
#include "app/window_factory.h"
#include "drawing/solid/deformed_shape.h"
#include "drawing/solid/solid_options.h"
#include "model/hub/flux.h"
#include "model/layers.h"
#include "model/messages.h"
#include "model/records/dimensions.h"
#include "model/records/project.h"
#include "model/records/results.h"
#include "platform/numbers.h"
#include "platform/qt/opengl_canvas.h"
#include "platform/ui.h"

// Returns the displacements for the animation button that is checked, or null when there is no
// frame analysis or no usable result. For load conditions and modes the pointer leads into
// LoadSlotTables, so it must not be kept after those vectors change.
const double* TglMdl::AnimationVector() const {
  if (!Telaio3d) return nullptr;
  // A vector shorter than the model's length is refused, since its readers would run past the end.
  const size_t need = static_cast<size_t>(std::max(Telaio3d->vectorLength, 0));
  auto slotVector = [&](int slot) -> const double* {
    if (slot < 0 || size_t(slot) >= LoadSlotTables.displacements.size()) return nullptr;
    const std::vector<double>& v = LoadSlotTables.displacements[static_cast<size_t>(slot)];
    return v.size() >= need && !v.empty() ? v.data() : nullptr;
  };
  if (Button(QStringLiteral("BtnMoveDin"))->isChecked()) {
    // Modes count from 1: mode 3 reads seismicCases[2], whose slot then selects the displacements.
    const int m = Flux.mode - 1;
    if (m < 0 || size_t(m) >= LoadSlotTables.seismicCases.size()) return nullptr;
    return slotVector(LoadSlotTables.seismicCases[static_cast<size_t>(m)].slot);
  }
  if (Button(QStringLiteral("BtnMoveSta"))->isChecked()) {
    // The load case is limited both by the project and by the vectors stored. With nlod 5 and 12
    // vectors, last is 8, so load case 10 uses slot 7; load case 0 gives slot -1 and therefore
    // null.
    const int last = std::min<int>(Dimensions.nlod + 3, int(LoadSlotTables.displacements.size()));
    return slotVector(std::min(Flux.loadCase, last) - 1);
  }
  // The displacements at the life-safety limit of the current pushover run.
  if (Button(QStringLiteral("BtnMovePsh"))->isChecked()) return Nonlinear().PushoverSlvDisplacements();
  return nullptr;
}

// Needs the canvas's OpenGL context to be current, as it deletes, creates and compiles display
// lists. Each frame has one list for slabs and one for the other solids.
void TglMdl::BuildAnimationLists(const double* vector) {
  if (!model_) return;
  ShowStatusTextId(10017);
  materials_.Clear();
  if (animSolids_) glDeleteLists(animSolids_, kAnimationFrames);
  if (animSlabs_) glDeleteLists(animSlabs_, kAnimationFrames);
  // glGenLists returns 0 when it fails, hence the tests before each compilation.
  animSolids_ = glGenLists(kAnimationFrames);
  animSlabs_ = glGenLists(kAnimationFrames);
  SetupFog();
  std::unique_ptr<cModelgl> deformed = std::make_unique<cModelgl>();
  if (vector && Telaio3d) BuildDeformedShape(*deformed, *Telaio3d, vector, 1.0);
  ProgressStep(-2 * kAnimationFrames);
  const double A = SolidViewOptions.scale * 0.1;
  const bool dyn = Button(QStringLiteral("BtnMoveDin"))->isChecked();
  const bool psh = Button(QStringLiteral("BtnMovePsh"))->isChecked();
  // The two filters differ only in the test on SolidSlab, so a visible object goes into exactly
  // one of the lists.
  auto solids = [](const cObjectgl& o) { return o.kind != SolidSlab && IsObjectVisible(o); };
  auto slabs = [](const cObjectgl& o) { return o.kind == SolidSlab && IsObjectVisible(o); };
  auto own = [](const cObjectgl& o) { return *o.colour; };
  for (int f = 0; f < kAnimationFrames; ++f) {
    // A mode swings both ways: f = 0 gives A, 2 gives 0 and 4 gives -A. The pushover grows by 0.75
    // A a frame, and a load condition by a quarter, whatever the scale option.
    const double factor = dyn ? std::cos(f * kPi / 4) * A : psh ? 0.75 * f * A : f / 4.0;
    if (animSolids_) CompileSolidList(animSolids_ + f, *model_, deformed.get(), factor, target_, solids, own, 1, materials_);
    ProgressStep(1);
    if (animSlabs_) CompileSolidList(animSlabs_ + f, *model_, deformed.get(), factor, target_, slabs, own, 0.3f, materials_);
    ProgressStep(1);
  }
  ShowStatusText(std::string());
}

// Runs the frames forwards and back, turning before the step so the end frames are not repeated:
// five frames would go 0 1 2 3 4 3 2 1 0. It only asks for a repaint; the lists are already
// compiled.
void TglMdl::TimerTimer() {
  if (frame_ <= 0) frameStep_ = 1;
  if (frame_ >= kAnimationFrames - 1) frameStep_ = -1;
  frame_ = std::clamp(frame_ + frameStep_, 0, kAnimationFrames - 1);
  canvas_->update();
}

void TglMdl::ShowAnimationCaption() {
  QString text;
  if (Button(QStringLiteral("BtnMoveSta"))->isChecked()) {
    text = LoadConditionName(Flux.loadCase);
  } else if (Button(QStringLiteral("BtnMovePsh"))->isChecked()) {
    text = QStringLiteral("Deformata al limite di salvaguardia vita - ") + PushoverRunText();
  } else if (Button(QStringLiteral("BtnMoveDin"))->isChecked()) {
    const int m = Flux.mode - 1;
    // The period is shown only for an existing mode when analysisKind is not 0: mode 2 with 0.4567
    // s reads "Modo2 (0.457 sec)". Otherwise numbers 1 to 4 name the fixed cases below, and others
    // leave the caption empty.
    if (m >= 0 && size_t(m) < LoadSlotTables.seismicCases.size() && ProjectParameters.analysisKind != 0) {
      text = QStringLiteral("Modo") + QString::number(Flux.mode) + QStringLiteral(" (") +
             QString::number(LoadSlotTables.seismicCases[size_t(m)].period[0], 'f', 3) + QStringLiteral(" sec)");
    } else {
      static const char* kCases[4] = {"Sisma in dir. X", "Sisma in dir. Y", "Sisma in dir. Z",
                                      "Mom. torcente aggiuntivo"};
      if (Flux.mode >= 1 && Flux.mode <= 4) text = QString::fromUtf8(kCases[Flux.mode - 1]);
    }
  }
  status_[2]->setText(text);
  setWindowTitle(QStringLiteral("Animazione: ") + text);
  legend_->hide();
  SetStatusWidths();
}
