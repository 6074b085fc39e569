/*
 * Shows the design code held in ProjectParameters as three radio items and applies a change of
 * code to the rest of the project. A click goes through RadioGroup1Click to ChooseDesignCode,
 * which stores the code, notifies Flux and then sets the limit state, the seismic input and the
 * rule preset. FormActivate afterwards reads the stored code back into the items; it also runs on
 * show, on activation and after posted commands, so the window follows changes made elsewhere. The
 * global tbNorma and the Windows() entry both refer to the open window, and FormClose drops them
 * together.
 */
#include "app/design_code_window.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/window_factory.h"
#include "model/hub/flux.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"
#include "model/reinforcement/reinf_presets.h"
#include "model/hub/window_names.h"

TtbNorma* tbNorma = nullptr;

// ---- the change of code ------------------------------------------------------------

int DesignCodeOfItem(int item) {
  // Items are screen positions, so both mappings go through the enumerators instead of casting; -1
  // marks a number that has no counterpart.
  switch (item) {
    case ItemDm2008: return DesignCode2008;
    case ItemLimitStates96: return DesignCodeLimitStates96;
    case ItemAllowable96: return DesignCodeAllowable96;
    default: return -1;
  }
}

int ItemOfDesignCode(int code) {
  switch (code) {
    case DesignCode2008: return ItemDm2008;
    case DesignCodeAllowable96: return ItemAllowable96;
    case DesignCodeLimitStates96: return ItemLimitStates96;
    default: return -1;
  }
}

void ChooseDesignCode(int item) {
  const int code = DesignCodeOfItem(item);
  // Choosing the current code again must stop here, because the steps below would overwrite the
  // limit state and the rule preset.
  if (code < 0 || ProjectParameters.designCode == code) return;
  ProjectParametersRecord& p = ProjectParameters;
  p.designCode = static_cast<int16_t>(code);
  // The code is already stored at this point, but the limit state, the seismic input and the
  // preset are still those of the old code.
  Flux.NotifyChange(ChangeDesignSettings, InvalidationAnalysisSettings);
  if (code == DesignCode2008) {
    Flux.SetCurrent(SelectionLimitState, LimitStateQuasiPermanent);
    // Without a site hazard the spectrum parameters stay as they were.
    if (Analysis().UpdateSiteHazard()) Analysis().ComputeSpectrumParameters();
    ApplySpecPreset(PresetDm08);
  } else {
    p.seismicLimitStates = 0;
    Flux.SetCurrent(SelectionLimitState,
                    code == DesignCodeAllowable96 ? LimitStateAllowable : LimitStateQuasiPermanent);
    // Zone 3 is the highest of the 1996 code.
    p.seismicZone = std::min<int16_t>(p.seismicZone, 3);
    // Read after the zone has been limited: a project in zone 4 is stored as zone 3 and gets the
    // coefficient of zone 3.
    const int coefficient = Analysis().ZoneSeismicCoefficient(p.seismicZone);
    p.seismicCoefficient96 = static_cast<int16_t>(coefficient);
    ApplySpecPreset(PresetDm96);
  }
}

// ---- the window ----------------------------------------------------------------------

TtbNorma::TtbNorma(QWidget* parent) : QWidget(parent), PostedCommandWindow(this) {
  setObjectName(QStringLiteral("tbNorma"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Contesto Normativo"));
  setProperty("helpContext", 79);

  auto* layout = new QVBoxLayout(this);
  RadioGroup1 = new QGroupBox(QStringLiteral("Norma sismica di riferimento"), this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  const QString hint =
      QStringLiteral("Scegliere la norma e controllare i parametri di progetto collegati (foglio Specifiche Generali)");
  RadioGroup1->setToolTip(hint);
  RadioGroup1->setStatusTip(hint);
  auto* items = new QVBoxLayout(RadioGroup1);
  group_ = new QButtonGroup(this);
  const QString texts[3] = {
      QStringLiteral("Decreto Ministeriale 14/01/2008 (Normativa Tecnica)"),
      QStringLiteral("Decreto Ministeriale 16/01/1996 - Stati limite"),
      QStringLiteral("Decreto Ministeriale 16/01/1996 - Tensioni ammissibili"),
  };
  for (int i = 0; i < 3; ++i) {
    Items[i] = new QRadioButton(texts[i], RadioGroup1);
    items->addWidget(Items[i]);
    // The button ids equal the indexes of Items, so idClicked and checkedId deliver a
    // DesignCodeItem directly.
    group_->addButton(Items[i], i);
  }
  layout->addWidget(RadioGroup1);
  connect(group_, &QButtonGroup::idClicked, this, [this](int id) { RadioGroup1Click(id); });

  Windows().Register(WindowName::tbNorma, this);
  FormActivate();
}

// A closed window comes through FormClose twice, from closeEvent and from here; the second pass
// finds nothing left to release.
TtbNorma::~TtbNorma() { FormClose(); }

void TtbNorma::FormActivate() {
  const int item = ItemOfDesignCode(ProjectParameters.designCode);
  // A stored code without an item leaves the radio buttons as they are.
  if (item < 0) return;
  // Selecting the item of the current code would change nothing.
  const QSignalBlocker block(group_);
  Items[item]->setChecked(true);
}

void TtbNorma::RadioGroup1Click(int item) {
  ChooseDesignCode(item);
  // Shows what was really stored, also when ChooseDesignCode ignored the item.
  FormActivate();
}

int TtbNorma::ItemIndex() const { return group_->checkedId(); }

void TtbNorma::FormClose() {
  // Each entry is cleared only while it still points to this window, so a late destructor cannot
  // remove a newer one.
  if (Windows().Find(WindowName::tbNorma) == this) Windows().Unregister(WindowName::tbNorma);
  if (Windows().Active() == this) Windows().SetActive(nullptr);
  if (tbNorma == this) tbNorma = nullptr;
}

void TtbNorma::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormActivate();
}

void TtbNorma::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Qt sends this event on losing activation too; only the gain needs a refresh.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TtbNorma::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

// A posted command runs after the paint that shows it: any command shows
// the current code again.
void TtbNorma::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QueuePostedCommand();
}

void TtbNorma::RunPostedCommand(int command) {
  if (command == FormCommandClose)
    Close();
  else
    FormActivate();
}

TtbNorma* ShowDesignCodeWindow() {
  if (tbNorma) {
    ShowChildWindow(tbNorma);
    tbNorma->FormActivate();
    return tbNorma;
  }
  tbNorma = new TtbNorma();
  if (QMdiSubWindow* sub = AddChildWindow(tbNorma)) {
    // A single border with the system menu only.
    sub->setWindowFlags(sub->windowFlags() & ~(Qt::WindowMinMaxButtonsHint));
    sub->show();
    // Switching between MDI children does not change the active top-level window, so changeEvent
    // misses it and the sub-window state is watched instead. With tbNorma as context object, Qt
    // drops the connection when the window is destroyed.
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, tbNorma,
                     [](Qt::WindowStates, Qt::WindowStates now) {
                       if ((now & Qt::WindowActive) && tbNorma) tbNorma->FormActivate();
                     });
  }
  return tbNorma;
}

void RegisterDesignCodeWindow() {
  WindowClassEntry entry;
  entry.create = []() -> QWidget* { return ShowDesignCodeWindow(); };
  RegisterWindowClass(WindowName::tbNorma, entry);
}
