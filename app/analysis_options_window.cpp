/*
 * Fills the two option windows from ProjectParameters and writes the user's changes back into it.
 * A changed control stores its value in the record, calls Flux.Invalidate with a level chosen by
 * the field and, in the analysis window, refreshes the controls that depend on it. Handlers
 * compare with the stored value first, so showing the record again or leaving an untouched control
 * discards no results. The analysis window also commits its combo boxes and edits when it is
 * deactivated. The globals tbOan and tbOmo identify the current windows and are cleared when these
 * close or are destroyed.
 */
#include "app/analysis_options_window.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/window_factory.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/dimensions.h"
#include "model/records/parameter_ranges.h"
#include "model/records/project.h"
#include "model/records/record_checks.h"

// Null while no such window is current. FormDeactivate also uses it to tell whether this window
// may still commit.
TtbOan* tbOan = nullptr;
TtbOmo* tbOmo = nullptr;

namespace {

// The scaled edits of the analysis options: field and the invalidation level
// of a change (the range is the field's in the table of the parameters).
// E1 and E3 are apart. The viscous damping is read by the seismic stage of
// the analysis (the correlation of the modes) and by the pushover's
// evaluation (its spectra).
struct ScaledEdit {
  // The number in the edit's name, E<n>; Edit(n) turns it into the widget.
  int n;
  int16_t ProjectParametersRecord::*field;
  // Passed to Flux.Invalidate when the field changes, and not when the text gives the stored value
  // again.
  int level;
};

// Both directions run on this table: Refresh shows each row and EditExit commits it. A new factor
// needs a row here, a case in TtbOan::Edit, a range in the table of the parameters and its number
// in the list of FormDeactivate.
const ScaledEdit kScaledEdits[] = {
    {6, &ProjectParametersRecord::columnCompressibility, InvalidationAnalysisSettings},
    {7, &ProjectParametersRecord::liveReductionAbove, InvalidationAnalysisSettings},
    {8, &ProjectParametersRecord::liveReductionUpper, InvalidationAnalysisSettings},
    {9, &ProjectParametersRecord::viscousDamping, InvalidationPushover},
    {10, &ProjectParametersRecord::crackReductionSLV, InvalidationPushover},
    {11, &ProjectParametersRecord::slabFixity, InvalidationAnalysisSettings},
    {12, &ProjectParametersRecord::supportTorsionFactor, InvalidationAnalysisSettings},
    {13, &ProjectParametersRecord::slabBendingFactor, InvalidationModel},
    {14, &ProjectParametersRecord::slabTorsionFactor, InvalidationModel},
    {15, &ProjectParametersRecord::crackReductionSLD, InvalidationPushover},
    {16, &ProjectParametersRecord::crackReductionSLO, InvalidationPushover},
};

// Finds the row of edit E<n>. Null for a number outside the table, such as 1 and 3, which EditExit
// handles before it searches here.
const ScaledEdit* FindScaled(int n) {
  for (const ScaledEdit& e : kScaledEdits)
    if (e.n == n) return &e;
  return nullptr;
}

}  // namespace

// ---- analysis options ------------------------------------------------------------

TtbOan::TtbOan(QWidget* parent)
    : OptionWindow(WindowName::tbOan, QStringLiteral("Opzioni di Analisi"), 74, parent) {
  // Repainted on every posted command, even while it is the active form.
  SetTag(128 << 2);
  SetHint(this, QStringLiteral("Opzioni generali usate nell'analisi della struttura"));
  // The group boxes below are created without a parent; adding them to this layout gives them one,
  // and Qt then deletes them with the window.
  auto* layout = new QVBoxLayout(Body());

  auto* seismic = new QGroupBox(QStringLiteral("Specifiche analisi sismica"));
  auto* g1 = new QGridLayout(seismic);
  ComboAna = AddCombo(g1, 0, 0, QStringLiteral("Analisi"), "ComboAna",
                      {QStringLiteral("Statica"), QStringLiteral("Dinamica")});
  // The number given to EditExit must match the edit's name, since EditExit reads the text back
  // through Edit(n).
  E1 = AddEdit(g1, 1, 0, QStringLiteral("n. modi vibrazione"), "E1", [this] { EditExit(1); });
  ComboMod = AddCombo(g1, 2, 0, QStringLiteral("Combin. modi"), "ComboMod", {QStringLiteral("SRSS"), QStringLiteral("CQC")});
  E9 = AddEdit(g1, 3, 0, QStringLiteral("Coeff. viscoso"), "E9", [this] { EditExit(9); });
  ComboMas = AddCombo(g1, 4, 0, QStringLiteral("Masse sismiche"), "ComboMas",
                      {QStringLiteral("Distribuite sugli elementi"), QStringLiteral("Concentrate nei nodi")});
  E3 = AddEdit(g1, 5, 0, QStringLiteral("Eccentricità sismica addizionale [cm]"), "E3", [this] { EditExit(3); });
  CheckCmh = new QCheckBox(QStringLiteral("Compl. modale dir. orizz."));
  CheckCmh->setObjectName(QStringLiteral("CheckCmh"));
  CheckCmv = new QCheckBox(QStringLiteral("Compl. modale dir. vert."));
  CheckCmv->setObjectName(QStringLiteral("CheckCmv"));
  g1->addWidget(CheckCmh, 6, 0, 1, 2);
  g1->addWidget(CheckCmv, 7, 0, 1, 2);
  E10 = AddEdit(g1, 8, 0, QStringLiteral("Rid. rigidezza   SLV "), "E10", [this] { EditExit(10); });
  E15 = AddEdit(g1, 9, 0, QStringLiteral("SLD"), "E15", [this] { EditExit(15); });
  E16 = AddEdit(g1, 10, 0, QStringLiteral("SLO"), "E16", [this] { EditExit(16); });
  layout->addWidget(seismic);

  auto* vertical = new QGroupBox(QStringLiteral("Specifiche analisi per carichi verticali"));
  auto* g2 = new QGridLayout(vertical);
  E6 = AddEdit(g2, 0, 0, QStringLiteral("Riduzione compressibilità assiale c.permanente"), "E6", [this] { EditExit(6); });
  E7 = AddEdit(g2, 1, 0, QStringLiteral("Riduzione carico accidentale, piano sovrastante"), "E7", [this] { EditExit(7); });
  E8 = AddEdit(g2, 2, 0, QStringLiteral("Riduzione carico accidentale, piani superiori"), "E8", [this] { EditExit(8); });
  layout->addWidget(vertical);

  auto* slabs = new QGroupBox(QStringLiteral("Fattori di modellazione solai"));
  auto* g3 = new QGridLayout(slabs);
  E13 = AddEdit(g3, 0, 0, QStringLiteral("Riduzione contributo rigidezza flessionale fuori p."), "E13", [this] { EditExit(13); });
  E14 = AddEdit(g3, 1, 0, QStringLiteral("Riduzione contributo rigidezza torsionale"), "E14", [this] { EditExit(14); });
  E11 = AddEdit(g3, 2, 0, QStringLiteral("Riduzione per condizioni di semincastro solai"), "E11", [this] { EditExit(11); });
  E12 = AddEdit(g3, 3, 0, QStringLiteral("Riduzione rigidezza torsionale travi supporto solai"), "E12", [this] { EditExit(12); });
  layout->addWidget(slabs);

  SetHint(ComboAna, QStringLiteral("Per forze statiche equivalenti o dinamica mediante sovrapposizione modale"));
  SetHint(E1, QStringLiteral("Numero dei modi di vibrazione considerati"));
  SetHint(ComboMod, QStringLiteral("Criterio di combinazione dei modi di vibrare"));
  SetHint(E9, QStringLiteral("Coefficiente viscoso equivalente"));
  SetHint(ComboMas, QStringLiteral("Uniformemente distribuite sugli elementi o concentrate nei nodi"));
  SetHint(E3, QStringLiteral("Eccentricità accidentale addizionale [cm] (min 5% della dimensione massima)"));
  // The three limit states share one hint, as their edits hold the same kind of factor.
  for (QLineEdit* e : {E10, E15, E16})
    SetHint(e, QStringLiteral("Fattore di riduzione rigidezze per fessurazione (1=nessuna riduzione)"));
  SetHint(E6, QStringLiteral("Il fattore riduce la compressibilità dei pilastri nell'analisi per carichi permanenti "
                             "(0=compressibiltà nulla)"));
  SetHint(E7, QStringLiteral("Il fattore riduce gli scarichi nei pilastri, dovuti ai c.accidentali presenti al piano "
                             "sovrastante"));
  SetHint(E8, QStringLiteral("Il fattore riduce gli scarichi nei pilastri, dovuti ai c.accidentali presenti ai piani "
                             "superiori"));
  SetHint(E13, QStringLiteral("Il fattore riduce i contributi di rigidezza flessionale fuori piano del solaio al "
                              "modello strutturale"));
  SetHint(E14, QStringLiteral("Il fattore riduce i contributi di rigidezza torsionale del solaio al modello "
                              "strutturale"));
  SetHint(E11, QStringLiteral("Il fattore esprime il grado di incastro dei solai (1=incastro, 0=cerniera) "
                              "considerato nell'analisi degli scarichi"));
  SetHint(E12, QStringLiteral("Il fattore riduce la rigidezza torsionale delle travi di supporto nell'analisi degli "
                              "scarichi solai"));

  // The activated signal comes only from a choice of the user, not from setCurrentIndex, and it
  // comes even when the same item is picked again; the handlers therefore compare with the record
  // before they discard anything.
  connect(ComboAna, qOverload<int>(&QComboBox::activated), this, [this] { ComboAnaChange(); });
  connect(ComboMod, qOverload<int>(&QComboBox::activated), this, [this] { ComboModChange(); });
  connect(ComboMas, qOverload<int>(&QComboBox::activated), this, [this] { ComboMasChange(); });
  // A box set from code runs its handler too, as the coupling of the two
  // modal complements needs.
  connect(CheckCmv, &QCheckBox::toggled, this, [this] { CheckCmvClick(); });
  connect(CheckCmh, &QCheckBox::toggled, this, [this] { CheckCmhClick(); });
  // Must come last: it dereferences the combo boxes, check boxes and edits created above.
  Refresh();
}

TtbOan::~TtbOan() {
  // Cleared only if it still points here, so that the end of an old window can't drop the pointer
  // to a newer one.
  if (tbOan == this) tbOan = nullptr;
}

void TtbOan::FormClose() {
  // Once the pointer is cleared, a later FormDeactivate of this window returns at once and commits
  // nothing.
  if (tbOan == this) tbOan = nullptr;
}

// Maps the number of an edit to its widget, null for the unused 2, 4 and 5. Refresh uses the
// result without a test for the rows of kScaledEdits, so every n in that table needs a case here.
QLineEdit* TtbOan::Edit(int n) const {
  switch (n) {
    case 1: return E1;
    case 3: return E3;
    case 6: return E6;
    case 7: return E7;
    case 8: return E8;
    case 9: return E9;
    case 10: return E10;
    case 11: return E11;
    case 12: return E12;
    case 13: return E13;
    case 14: return E14;
    case 15: return E15;
    case 16: return E16;
    default: return nullptr;
  }
}

// Six modes for each column line on each level above the first, up to the cap. With nc = 4 and nl
// = 3 the limit is 6 x 4 x 2 = 48; with nc = 12 and nl = 3 the product is 144 and kMaxModeCount
// applies.
int TtbOan::MaxModeCount() { return std::min<int>(kMaxModeCount, 6 * Dimensions.nc * (Dimensions.nl - 1)); }

// Rewrites every edit from the record, so text that EditExit has not committed yet is replaced.
void TtbOan::Refresh() {
  ProjectParametersRecord& p = ProjectParameters;
  const bool dynamic = p.analysisKind != 0;
  // The SLD and SLO stiffness factors and the vertical modal complement are offered only for a
  // dynamic analysis under the 2008 code.
  const bool d = p.designCode == DesignCode2008 && dynamic;
  const QSignalBlocker b1(ComboAna), b2(ComboMod), b3(ComboMas);
  ComboAna->setCurrentIndex(p.analysisKind);
  E1->setText(QString::number(p.modeCount));
  E3->setText(QString::number(p.extraEccentricity));
  // Scaled fields hold hundredths in a 16-bit integer: a stored 85 is shown as 0.85.
  for (const ScaledEdit& e : kScaledEdits) Edit(e.n)->setText(Fixed((p.*e.field) / 100.0, 2));
  ComboMod->setCurrentIndex(p.modalCombination);
  // A static analysis keeps only the first choice, the distributed masses. The record must be
  // reset before ComboMas is set from it below, or the disabled box would show the old choice.
  if (!dynamic) p.massLumping = 0;
  EnableEdit(E1, dynamic);
  EnableEdit(E9, dynamic);
  EnableEdit(E10, dynamic);
  EnableEdit(E15, d);
  EnableEdit(E16, d);
  CheckCmv->setVisible(d);
  ComboMas->setCurrentIndex(p.massLumping);
  // The boxes show the stored switches: their handlers find nothing changed.
  CheckCmv->setChecked(p.modalComplementV != 0);
  CheckCmh->setChecked(p.modalComplementH != 0);
  // The list type is spelled out because the elements are pointers to different classes, from
  // which the compiler can't deduce a common one.
  for (QWidget* w : std::initializer_list<QWidget*>{ComboMod, CheckCmv, CheckCmh, ComboMas}) w->setEnabled(dynamic);
}

// Commits the text of E<n>. The parse functions report whether the field changed; only then are
// results discarded and the controls shown again, so leaving an untouched edit costs nothing.
void TtbOan::EditExit(int n) {
  ProjectParametersRecord& p = ProjectParameters;
  QLineEdit* edit = Edit(n);
  if (!edit) return;
  const std::string text = EditText(edit);
  bool changed = false;
  // Holds for the mode count and the eccentricity; a scaled edit replaces it with the level of its
  // row.
  int level = InvalidationPushover;
  if (n == 1) {
    // The upper limit is computed at each commit, so it follows the present size of the building.
    changed = ParseShortField(p.modeCount, text, kMinModeCount, MaxModeCount());
  } else if (n == 3) {
    const ParameterRange& r = ParameterRangeOf(&ProjectParametersRecord::extraEccentricity);
    changed = ParseScaledShortField(p.extraEccentricity, text, r.min, r.max, r.factor);
  } else if (const ScaledEdit* e = FindScaled(n)) {
    const ParameterRange& r = ParameterRangeOf(e->field);
    changed = ParseScaledShortField(p.*e->field, text, r.min, r.max, r.factor);
    level = e->level;
  }
  if (!changed) return;
  Flux.Invalidate(level);
  Refresh();
}

void TtbOan::ComboAnaChange() {
  ProjectParametersRecord& p = ProjectParameters;
  if (!SetShortIfChanged(p.analysisKind, static_cast<int16_t>(ComboAna->currentIndex()))) return;
  // A static analysis has no modes to combine, so the choice goes back to the first, SRSS. Refresh
  // resets the mass choice in the same way.
  if (p.analysisKind == 0) p.modalCombination = 0;
  Flux.Invalidate(InvalidationPushover);
  Refresh();
}

// The modal combination, the complements and the damping are read by the
// seismic stage of the analysis (the seismic cases and their correlation
// matrix): it runs again (level 13), not only the member forces.
void TtbOan::ComboModChange() {
  if (!SetShortIfChanged(ProjectParameters.modalCombination, static_cast<int16_t>(ComboMod->currentIndex()))) return;
  Flux.Invalidate(InvalidationPushover);
  Refresh();
}

void TtbOan::ComboMasChange() {
  if (!SetShortIfChanged(ProjectParameters.massLumping, static_cast<int16_t>(ComboMas->currentIndex()))) return;
  Flux.Invalidate(InvalidationPushover);
  Refresh();
}

// Works as a pair with CheckCmhClick. Each handler stores its own switch before it sets the other
// box, whose handler then runs nested; the comparison with the record ends the exchange.
void TtbOan::CheckCmvClick() {
  ProjectParametersRecord& p = ProjectParameters;
  const int16_t state = CheckCmv->isChecked() ? 1 : 0;
  if (state == p.modalComplementV) return;
  p.modalComplementV = state;
  // The vertical complement never goes without the horizontal one.
  if (state) CheckCmh->setChecked(true);
  Flux.Invalidate(InvalidationPushover);
}

void TtbOan::CheckCmhClick() {
  ProjectParametersRecord& p = ProjectParameters;
  const int16_t state = CheckCmh->isChecked() ? 1 : 0;
  if (state == p.modalComplementH) return;
  p.modalComplementH = state;
  // Clearing the horizontal complement clears the vertical one too. With both on, CheckCmvClick
  // runs inside this call, stores 0 and leaves the horizontal box alone.
  if (!state) CheckCmv->setChecked(false);
  Flux.Invalidate(InvalidationPushover);
}

void TtbOan::FormDeactivate() {
  if (tbOan != this) return;
  // The analysis kind goes first: on a change to static it resets the dependent choices and
  // refreshes the boxes, so the next two handlers read the reset values and not the old ones.
  ComboAnaChange();
  ComboModChange();
  ComboMasChange();
  for (int n : {1, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) EditExit(n);
  ComboMas->setEnabled(ProjectParameters.analysisKind != 0);
}

// ---- modelling options -----------------------------------------------------------

namespace {

// The order is that of the boxes from top to bottom. The constructor, Refresh and SwitchClick pair
// switch and box by index alone, so their arrays must change together with this one.
uint8_t ProjectParametersRecord::*const kSwitches[5] = {
    &ProjectParametersRecord::shearDeformation, &ProjectParametersRecord::axialDeformation,
    &ProjectParametersRecord::torsionalDeformation, &ProjectParametersRecord::nodeOffsets,
    &ProjectParametersRecord::finiteNodeSize,
};

}  // namespace

TtbOmo::TtbOmo(QWidget* parent)
    : OptionWindow(WindowName::tbOmo, QStringLiteral("Opzioni di Modellazione"), 74, parent) {
  SetHint(this, QStringLiteral("Opzioni generali usate nella modellazione della struttura"));
  auto* layout = new QVBoxLayout(Body());
  // Each row holds the address of the member that receives the box, so one loop can create, name
  // and connect all five.
  const struct {
    QCheckBox** box;
    const char* name;
    QString caption;
  } boxes[5] = {
      {&ckDefTan, "ckDefTan", QStringLiteral("Deformabilità tangenziale elementi")},
      {&ckDefAss, "ckDefAss", QStringLiteral("Deformabilità assiale pilastri")},
      {&ckDefTor, "ckDefTor", QStringLiteral("Deformabilità torsionale elementi")},
      {&ckDisAss, "ckDisAss", QStringLiteral("Disassamenti nodali elementi")},
      {&ckDimNod, "ckDimNod", QStringLiteral("Dimensioni finite del nodo")},
  };
  for (int i = 0; i < 5; ++i) {
    QCheckBox* box = new QCheckBox(boxes[i].caption);
    box->setObjectName(QString::fromLatin1(boxes[i].name));
    layout->addWidget(box);
    *boxes[i].box = box;
    connect(box, &QCheckBox::toggled, this, [this, i] { SwitchClick(i); });
  }
  // Runs after the loop because it needs all five pointers. Ticking a box here calls SwitchClick,
  // which finds the switch already stored and invalidates nothing.
  Refresh();
}

TtbOmo::~TtbOmo() {
  if (tbOmo == this) tbOmo = nullptr;
}

void TtbOmo::FormClose() {
  if (tbOmo == this) tbOmo = nullptr;
}

void TtbOmo::Refresh() {
  QCheckBox* const boxes[5] = {ckDefTan, ckDefAss, ckDefTor, ckDisAss, ckDimNod};
  for (int i = 0; i < 5; ++i) boxes[i]->setChecked(ProjectParameters.*kSwitches[i] != 0);
}

void TtbOmo::SwitchClick(int i) {
  QCheckBox* const boxes[5] = {ckDefTan, ckDefAss, ckDefTor, ckDisAss, ckDimNod};
  if (i < 0 || i > 4) return;
  // Writes only a real change, so results survive when Refresh sets a box to its stored state.
  if (!SetByteIfChanged(ProjectParameters.*kSwitches[i], boxes[i]->isChecked() ? 1 : 0)) return;
  Flux.Invalidate(InvalidationModel);
}

// ---- registration ------------------------------------------------------------------

void RegisterAnalysisOptionWindows() {
  // The lambdas capture nothing and read the global at each call, so they never keep a pointer to
  // a window closed in the meantime.
  RegisterOptionWindow(WindowName::tbOan, [] { return ShowOptionWindow(tbOan); });
  RegisterOptionWindow(WindowName::tbOmo, [] { return ShowOptionWindow(tbOmo); });
}
