/*
 * Lets the user pick a DXF file as the plan's background and tune its scale, quadrant, translation
 * and colour through the global UnderlaySettings. Values travel both ways: LoadFields copies the
 * settings into the controls when the window is built or becomes active, while the change
 * handlers, FormDeactivate and the two buttons copy them back. A change handler stores its value
 * first and then calls ApplyAtOnce, because the lines are placed from the stored settings and not
 * from the controls. ShowUnderlayDialog reuses the open window through frmDxfRead, so that pointer
 * has to be cleared when the window closes.
 */
#include "views/dxf_underlay_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/window_factory.h"
#include "drawing/plan/plan_underlay.h"
#include "model/fields.h"
#include "model/hub/window_names.h"
#include "platform/qt/qt_dialogs.h"

TfrmDxfRead* frmDxfRead = nullptr;

namespace {

// Limits in the units the user types. The settings hold thousandths, so the largest offset gives
// 1,000,000 x 1000 = 1,000,000,000, which still fits an int32_t; raising the limit above about
// 2,147,000 would not.
const double kMaxRatio = 1000000.0, kMinRatio = 0.0000001, kMaxOffset = 1000000.0;

// The typed ratio (DXF units per metre) and a translation (m) into the settings.
void CommitTypedRatio(const QLineEdit* edit) {
  ParseRealField(UnderlaySettings.unitsRatio, OptionWindow::EditText(edit), kMinRatio, kMaxRatio, 1000.0);
}
// A typed 1.5 m is stored as 1500. LoadFields multiplies by 0.001 to show it again, so the two
// factors must stay inverse to each other.
void CommitOffset(const QLineEdit* edit, int32_t& offset) {
  ParseScaledIntField(offset, OptionWindow::EditText(edit), -kMaxOffset, kMaxOffset, 1000.0);
}

}  // namespace

TfrmDxfRead::TfrmDxfRead(QWidget* parent)
    : OptionWindow(WindowName::frmDxfRead, QStringLiteral("Sfondo Dxf"), 0, parent) {
  auto* layout = new QVBoxLayout(Body());
  LbName = new QLabel;
  LbName->setObjectName(QStringLiteral("LbName"));
  layout->addWidget(LbName);

  auto* scaling = new QGroupBox(QStringLiteral("Scalatura"));
  auto* scalingGrid = new QGridLayout(scaling);
  RadioSelU = new QRadioButton(QStringLiteral("Unità Dxf"));
  RadioSelU->setObjectName(QStringLiteral("RadioSelU"));
  CmbSelU = new QComboBox;
  CmbSelU->setObjectName(QStringLiteral("CmbSelU"));
  CmbSelU->addItems({QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("dm"), QStringLiteral("m"),
                     QStringLiteral("10 m"), QStringLiteral("100 m"), QStringLiteral("km")});
  RadioRapU = new QRadioButton(QStringLiteral("Unità Dxf/metro"));
  RadioRapU->setObjectName(QStringLiteral("RadioRapU"));
  EditRapU = new QLineEdit;
  EditRapU->setObjectName(QStringLiteral("EditRapU"));
  scalingGrid->addWidget(RadioSelU, 0, 0);
  scalingGrid->addWidget(CmbSelU, 0, 1);
  scalingGrid->addWidget(RadioRapU, 1, 0);
  scalingGrid->addWidget(EditRapU, 1, 1);
  layout->addWidget(scaling);

  auto* position = new QGroupBox(QStringLiteral("Posizione rispetto all'origine"));
  auto* positionGrid = new QGridLayout(position);
  auto* quadrant = new QLabel(QStringLiteral("Quadrante"));
  CmbPos = new QComboBox;
  CmbPos->setObjectName(QStringLiteral("CmbPos"));
  CmbPos->addItems({QStringLiteral("Centrato"), QStringLiteral("X+ Y+ "), QStringLiteral("X+ Y-"),
                    QStringLiteral("X- Y-"), QStringLiteral("X- Y+ "), QStringLiteral(" ")});
  quadrant->setBuddy(CmbPos);
  positionGrid->addWidget(quadrant, 0, 0);
  positionGrid->addWidget(CmbPos, 0, 1);
  layout->addWidget(position);

  auto* fields = new QGridLayout;
  EditX = AddEdit(fields, 0, 0, QStringLiteral("Traslazione X [m]"), "EditX", [this] { EditXExit(); });
  EditY = AddEdit(fields, 1, 0, QStringLiteral("Traslazione Y [m]"), "EditY", [this] { EditYExit(); });
  CmbDxfColor = AddCombo(fields, 2, 0, QStringLiteral("Colore"), "CmbDxfColor",
                         {QStringLiteral("Viola"), QStringLiteral("Rosso"), QStringLiteral("Giallo"),
                          QStringLiteral("Cedro"), QStringLiteral("Oliva"), QStringLiteral("Turchese"),
                          QStringLiteral("Verde"), QStringLiteral("Acqua"), QStringLiteral("Blu scuro"),
                          QStringLiteral("Blu chiaro"), QStringLiteral("Fucsia"), QStringLiteral("Grigio scuro"),
                          QStringLiteral("Grigio chiaro"), QStringLiteral("Argento"), QStringLiteral("Marrone"),
                          QStringLiteral("Nero")});
  layout->addLayout(fields);

  auto* buttons = new QHBoxLayout;
  BtnApri = new QPushButton(QStringLiteral("Apri"));
  BtnApri->setObjectName(QStringLiteral("BtnApri"));
  BtnApplica = new QPushButton(QStringLiteral("Applica"));
  BtnApplica->setObjectName(QStringLiteral("BtnApplica"));
  buttons->addWidget(BtnApri);
  buttons->addWidget(BtnApplica);
  layout->addLayout(buttons);
  layout->addStretch(1);

  // One connection serves both buttons: they share a parent and exclude each other, so checking
  // either one toggles RadioSelU.
  connect(RadioSelU, &QRadioButton::toggled, this, [this] { RadioClick(); });
  // The lists use activated, which Qt emits for a user's choice but not for an index set by code,
  // so LoadFields can select items without storing or redrawing anything.
  connect(CmbSelU, qOverload<int>(&QComboBox::activated), this, [this] { CmbSelUChange(); });
  // editingFinished comes on Return or when the focus leaves, and setText does not raise it. A
  // half-typed ratio is therefore not committed at each key.
  connect(EditRapU, &QLineEdit::editingFinished, this, [this] { EditRapUExit(); });
  connect(CmbPos, qOverload<int>(&QComboBox::activated), this, [this] { CmbPosChange(); });
  connect(CmbDxfColor, qOverload<int>(&QComboBox::activated), this, [this] { CmbDxfColorChange(); });
  connect(BtnApri, &QPushButton::clicked, this, [this] { BtnApriClick(); });
  connect(BtnApplica, &QPushButton::clicked, this, [this] { BtnApplicaClick(); });

  // The units mode is the dialog's start value: "Unità Dxf" is
  // checked every time the window is created.
  RadioSelU->setChecked(UnderlaySettings.unitsMode == 1);
  RadioRapU->setChecked(UnderlaySettings.unitsMode != 1);
  // Needed although toggled is connected: if the mode is not 1, RadioSelU was unchecked already
  // and stays so, no signal comes, and the list and the field would keep their initial enabled
  // state.
  RadioClick();
  LoadFields();
  resize(204, 260);
  frmDxfRead = this;
}

TfrmDxfRead::~TfrmDxfRead() {
  // The comparison matters because FormClose may have cleared the pointer already and a newer
  // window may have taken it over by the time this one is destroyed.
  if (frmDxfRead == this) frmDxfRead = nullptr;
}

void TfrmDxfRead::FormClose() {
  // Cleared at closing and not only at destruction, so that ShowUnderlayDialog builds a new window
  // instead of raising one that is going away.
  if (frmDxfRead == this) frmDxfRead = nullptr;
}

// Ratio and translations are stored in thousandths: an offsetX of 2500 is shown as 2.500. The
// radio buttons are left alone, so reloading does not change which of the two ratio inputs is in
// use.
void TfrmDxfRead::LoadFields() {
  SelectItem(CmbSelU, UnderlaySettings.unitIndex);
  SelectItem(CmbPos, UnderlaySettings.anchor);
  SelectItem(CmbDxfColor, UnderlaySettings.colourIndex);
  EditRapU->setText(Fixed(UnderlaySettings.unitsRatio * 0.001, 3));
  EditX->setText(Fixed(UnderlaySettings.offsetX * 0.001, 3));
  EditY->setText(Fixed(UnderlaySettings.offsetY * 0.001, 3));
  ShowUnderlayState();
}

void TfrmDxfRead::ShowUnderlayState() {
  LbName->setText(QStringLiteral("File aperto: ") + QFile::decodeName(UnderlayFileName.c_str()));
  BtnApplica->setEnabled(UnderlayLoaded());
  // The caption names what the next click does, so it has to be refreshed after each call that can
  // load, show or hide the underlay.
  BtnApplica->setText(UnderlayShown() ? QStringLiteral("Nascondi") : QStringLiteral("Applica"));
}

// Qt sends ActivationChange both when activation is gained and when it is lost; isActiveWindow
// keeps the first case, since reloading on the way out could overwrite text not yet stored. An MDI
// child fails isWindow and is served by the connection made in ShowUnderlayDialog.
void TfrmDxfRead::changeEvent(QEvent* event) {
  OptionWindow::changeEvent(event);
  // A window of its own shows what the plan editor changed meanwhile.
  if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow()) LoadFields();
}

void TfrmDxfRead::RadioClick() {
  const bool list = RadioSelU->isChecked();
  CmbSelU->setEnabled(list);
  EnableEdit(EditRapU, !list);
}

// Takes the ratio from whichever input is enabled. The list's own index is not stored here,
// because CmbSelUChange does that when the user chooses.
void TfrmDxfRead::CommitRatio() {
  if (RadioSelU->isChecked())
    UnderlaySettings.unitsRatio = UnderlayUnitRatio(CmbSelU->currentIndex());
  else
    CommitTypedRatio(EditRapU);
}

void TfrmDxfRead::FormDeactivate() {
  CommitRatio();
  // An index of -1 means that nothing is selected; the stored value is then kept. The colour below
  // follows the same rule.
  if (CmbPos->currentIndex() >= 0) UnderlaySettings.anchor = CmbPos->currentIndex();
  CommitOffset(EditX, UnderlaySettings.offsetX);
  CommitOffset(EditY, UnderlaySettings.offsetY);
  if (CmbDxfColor->currentIndex() >= 0) UnderlaySettings.colourIndex = CmbDxfColor->currentIndex();
}

// With no file loaded, or with the underlay hidden, the new value just stays in the settings. The
// refit must come before the refresh, or the plan would be asked to redraw lines still in their
// old place.
void TfrmDxfRead::ApplyAtOnce(bool refit) {
  if (!UnderlayLoaded() || !UnderlayShown()) return;
  if (refit) RefitUnderlay();
  PostUnderlayRefresh();
}

void TfrmDxfRead::CmbSelUChange() {
  const int unit = CmbSelU->currentIndex();
  if (unit < 0) return;
  UnderlaySettings.unitIndex = unit;
  UnderlaySettings.unitsRatio = UnderlayUnitRatio(unit);
  // Keeps the disabled ratio field in step with the list, so that switching to the typed ratio
  // starts from the same value.
  EditRapU->setText(Fixed(UnderlaySettings.unitsRatio * 0.001, 3));
  ApplyAtOnce(true);
}

void TfrmDxfRead::EditRapUExit() {
  CommitTypedRatio(EditRapU);
  ApplyAtOnce(true);
}

void TfrmDxfRead::CmbPosChange() {
  if (CmbPos->currentIndex() < 0) return;
  UnderlaySettings.anchor = CmbPos->currentIndex();
  ApplyAtOnce(true);
}

void TfrmDxfRead::EditXExit() {
  CommitOffset(EditX, UnderlaySettings.offsetX);
  ApplyAtOnce(true);
}

void TfrmDxfRead::EditYExit() {
  CommitOffset(EditY, UnderlaySettings.offsetY);
  ApplyAtOnce(true);
}

void TfrmDxfRead::CmbDxfColorChange() {
  if (CmbDxfColor->currentIndex() < 0) return;
  UnderlaySettings.colourIndex = CmbDxfColor->currentIndex();
  // A colour does not move the lines, so the refit is skipped.
  ApplyAtOnce(false);
}

void TfrmDxfRead::BtnApriClick() {
  FileDialogRequest request;
  request.folder = QStringLiteral(".");
  request.filters = {QStringLiteral("Autocad R14 Dxf (*.dxf)")};
  const FileDialogResult chosen = RunFileDialog(this, request);
  // Cancelling leaves the settings and the current underlay as they were.
  if (!chosen.accepted) return;
  // The fields first, so that the new file is placed by what they show.
  FormDeactivate();
  // The path is passed in the file system's encoding; ShowUnderlayState decodes UnderlayFileName
  // the same way for the label.
  OpenUnderlay(QFile::encodeName(chosen.path).toStdString());
  ShowUnderlayState();
}

void TfrmDxfRead::BtnApplicaClick() {
  // Stores the fields before the toggle, so that an underlay being shown uses the values on
  // screen.
  FormDeactivate();
  ToggleUnderlay();
  ShowUnderlayState();
}

TfrmDxfRead* ShowUnderlayDialog() {
  if (frmDxfRead) {
    ShowChildWindow(frmDxfRead);
    return frmDxfRead;
  }
  auto* dialog = new TfrmDxfRead();
  frmDxfRead = dialog;
  if (QMdiSubWindow* sub = AddOptionWindow(dialog)) {
    // As an MDI child it shows what the plan editor changed meanwhile when it
    // becomes the active child again.
    QPointer<TfrmDxfRead> guard(dialog);
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, dialog,
                     [guard](Qt::WindowStates before, Qt::WindowStates now) {
                       // Acts on the change from inactive to active alone. Maximizing or restoring
                       // a child that is already active also emits this signal and must not reload
                       // the fields.
                       if (guard && !(before & Qt::WindowActive) && (now & Qt::WindowActive)) guard->LoadFields();
                     });
  }
  return dialog;
}

void CloseUnderlayDialog() {
  if (frmDxfRead) frmDxfRead->Close();
}

void RegisterUnderlayDialog() {
  RegisterOptionWindow(WindowName::frmDxfRead, [] { return ShowUnderlayDialog(); });
}
