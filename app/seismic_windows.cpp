/*
 * Two windows edit the seismic data directly in ProjectParameters. A typical handler takes the
 * value from its control, stops if nothing changed, recomputes what depends on it and notifies
 * Flux; Reload copies the record back into the controls. In the site window tab_ says which of the
 * four limit states the hazard and spectrum boxes stand for, so they are committed before it
 * changes. The factor window compares the record before and after an edit through
 * FollowSeismicFactorChanges. Closing the site window closes the factor window too.
 */
#include "app/seismic_windows.h"

#include <cstring>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include "analysis/seismic/seismic_hazard.h"
#include "app/rule_changes.h"
#include "app/window_factory.h"
#include "model/fields.h"
#include "model/hub/flux.h"
#include "model/hub/window_names.h"
#include "model/records/limit_state.h"
#include "model/records/project.h"

TtbPsm* tbPsm = nullptr;
TtbPsmQ* tbPsmQ = nullptr;

namespace {

// Returns its argument so that it can wrap AddEdit in an assignment. Without focus the box is also
// skipped by the Tab key.
QLineEdit* ReadOnly(QLineEdit* edit) {
  edit->setReadOnly(true);
  edit->setFocusPolicy(Qt::NoFocus);
  return edit;
}

// The check switches of the damage and operational limit states that follow
// the use class: classes III and IV check the members at the damage state and
// the drift at the operational state; classes I and II the drift at the
// damage state.
void SetUseClassChecks() {
  // A table too short to hold the operational state is left as it is, since the lines below index
  // up to that entry.
  if (LimitStateTable.Capacity() <= LimitStateSeismicOperational) return;
  // The class is stored from 0, so 2 and 3 are classes III and IV.
  const bool important = ProjectParameters.useClass >= 2;
  LimitStateTable[LimitStateSeismicDamage].stressCheck = important ? 1 : 0;
  LimitStateTable[LimitStateSeismicDamage].interstoreyDriftCheck = important ? 0 : 1;
  LimitStateTable[LimitStateSeismicOperational].interstoreyDriftCheck = important ? 1 : 0;
  UpdateLimitStateFlags();
}

// The flag is 1 just for the 2008 code with a zone from 1 up, which includes 5, the site given by
// coordinates.
void UpdateSeismicLimitStates() {
  ProjectParameters.seismicLimitStates =
      ProjectParameters.designCode == DesignCode2008 && ProjectParameters.seismicZone >= 1 ? 1 : 0;
}

}  // namespace

// ---- seismic site parameters ---------------------------------------------------------

TtbPsm::TtbPsm(QWidget* parent)
    : OptionWindow(WindowName::tbPsm, QStringLiteral("Parametri sismici del sito"), 791, parent) {
  SetHint(this, QStringLiteral("Opzioni generali usate nell'analisi della struttura"));
  auto* layout = new QVBoxLayout(Body());
  // The body keeps to its size hint, and a hidden panel takes no room in it, so the size follows
  // the panel in use.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  BuildPanel2008();
  BuildPanel1996();
  layout->addWidget(PanelNtc08);
  layout->addWidget(PanelNtc96);
  // Both panels exist whatever the design code is; Reload shows one and hides the other.
  Reload();
}

TtbPsm::~TtbPsm() {
  if (tbPsm == this) tbPsm = nullptr;
}

// The factor window is opened from this one and goes with it.
void TtbPsm::FormClose() {
  if (tbPsm == this) tbPsm = nullptr;
  if (tbPsmQ) tbPsmQ->Close();
}

void TtbPsm::BuildPanel2008() {
  PanelNtc08 = new QWidget;
  PanelNtc08->setObjectName(QStringLiteral("PanelNtc08"));
  auto* panel = new QVBoxLayout(PanelNtc08);
  panel->setContentsMargins(0, 0, 0, 0);

  auto* top = new QHBoxLayout;
  auto* site = new QGroupBox(QStringLiteral("Localizzazione del sito"));
  auto* gs = new QGridLayout(site);
  // The position in the list is the stored zone: 0 is not seismic, 1 to 4 are the zones and 5
  // takes the site from its coordinates. The tests on seismicZone depend on this order.
  CmbZona08 = AddCombo(gs, 0, 0, QStringLiteral("Zona"), "CmbZona08",
                       {QStringLiteral("Non sismica"), QStringLiteral("Sismica 1"), QStringLiteral("Sismica 2"),
                        QStringLiteral("Sismica 3"), QStringLiteral("Sismica 4"), QStringLiteral("da Lat/Long")});
  Lat = AddEdit(gs, 1, 0, QStringLiteral("Latitudine"), "Lat", [this] { LatExit(); });
  Lng = AddEdit(gs, 2, 0, QStringLiteral("Longitudine"), "Lng", [this] { LngExit(); });
  top->addWidget(site);

  auto* type = new QGroupBox(QStringLiteral("Parametri tipologici dell'edificio"));
  auto* gt = new QGridLayout(type);
  // The stored value is the position, one less than the number in the text: "2 ordinario" is
  // stored as 1. The use class below works the same way.
  CmbTipo = AddCombo(gt, 0, 0, QStringLiteral("Tipo"), "CmbTipo",
                     {QStringLiteral("1 provvisorio"), QStringLiteral("2 ordinario"), QStringLiteral("3 grande opera")});
  CmbClasse = AddCombo(gt, 1, 0, QStringLiteral("Classe d'uso"), "CmbClasse",
                       {QStringLiteral("1 agricola"), QStringLiteral("2 normale"), QStringLiteral("3 importante"),
                        QStringLiteral("4 strategica")});
  CmbDutt = AddCombo(gt, 2, 0, QStringLiteral("Duttilità"), "CmbDutt", {QStringLiteral("A alta"), QStringLiteral("B bassa")});
  VnVr = ReadOnly(AddEdit(gt, 3, 0, QStringLiteral("Vn / Vr"), "VnVr", [] {}));
  top->addWidget(type);

  auto* soil = new QGroupBox(QStringLiteral("Categorie del suolo"));
  auto* gsu = new QGridLayout(soil);
  CmbSuolo = AddCombo(gsu, 0, 0, QStringLiteral("Suolo"), "CmbSuolo",
                      {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")});
  // The items go in threes, one three per topography class, and the position is stored: "T3
  // [50%]" is 7.
  CmbTopo = AddCombo(gsu, 1, 0, QStringLiteral("Topografia"), "CmbTopo",
                     {QStringLiteral("T1  [0%]"), QStringLiteral("T1  [50%]"), QStringLiteral("T1  [100%]"),
                      QStringLiteral("T2  [0%]"), QStringLiteral("T2  [50%]"), QStringLiteral("T2  [100%]"),
                      QStringLiteral("T3  [0%]"), QStringLiteral("T3  [50%]"), QStringLiteral("T3  [100%]"),
                      QStringLiteral("T4  [0%]"), QStringLiteral("T4  [50%]"), QStringLiteral("T4  [100%]")});
  top->addWidget(soil);
  panel->addLayout(top);

  auto* periods = new QGroupBox(QStringLiteral("Periodi di ritorno dell'azione sismica"));
  auto* gp = new QGridLayout(periods);
  // The argument is the index into returnPeriod, in the same order as the tabs: SLO, SLD, SLV,
  // SLC.
  Pro = AddEdit(gp, 0, 0, QStringLiteral("SLO"), "Pro", [this] { ReturnPeriodExit(0); });
  Prd = AddEdit(gp, 0, 2, QStringLiteral("SLD"), "Prd", [this] { ReturnPeriodExit(1); });
  Pru = AddEdit(gp, 0, 4, QStringLiteral("SLV"), "Pru", [this] { ReturnPeriodExit(2); });
  Prc = AddEdit(gp, 0, 6, QStringLiteral("SLC"), "Prc", [this] { ReturnPeriodExit(3); });
  panel->addWidget(periods);

  TabControl = new QTabBar;
  TabControl->setObjectName(QStringLiteral("TabControl"));
  for (const char* t : {"sl. Operatività", "sl. Danno", "sl. Salv.Vita", "sl. Collasso"})
    TabControl->addTab(QString::fromUtf8(t));
  panel->addWidget(TabControl);

  auto* tabPage = new QHBoxLayout;
  groupHazard_ = new QGroupBox(QStringLiteral("Parametri di pericolosità sismica del sito"));
  auto* gh = new QGridLayout(groupHazard_);
  Ag = AddEdit(gh, 0, 0, QStringLiteral("ag [g]"), "Ag", [this] { AgExit(); });
  Fo = AddEdit(gh, 1, 0, QStringLiteral("Fo"), "Fo", [this] { FoExit(); });
  Tc = AddEdit(gh, 2, 0, QStringLiteral("Tc* [s]"), "Tc", [this] { TcExit(); });
  DefaultSpettri = new QPushButton(QStringLiteral("valori default"));
  DefaultSpettri->setObjectName(QStringLiteral("DefaultSpettri"));
  gh->addWidget(DefaultSpettri, 3, 0, 1, 2);
  tabPage->addWidget(groupHazard_);

  // Builds the horizontal or the vertical group from the same tables. Names, labels and boxes must
  // stay in the order of SpectrumField, because the row number is cast to it.
  const auto spectrumGroup = [this](bool vertical) {
    auto* group = new QGroupBox(vertical ? QStringLiteral("Spettro elastico verticale")
                                         : QStringLiteral("Spettro elastico orizzontale"));
    auto* g = new QGridLayout(group);
    const char* names[7][2] = {{"Ao", "Av"}, {"Tbo", "Tbv"}, {"Tco", "Tcv"}, {"Tdo", "Tdv"},
                               {"Sso", "Ssv"}, {"Sto", "Stv"}, {"Qo", "Qv"}};
    const QString labels[7] = {QStringLiteral("a [g]"), QStringLiteral("TB [s]"), QStringLiteral("TC [s]"),
                               QStringLiteral("TD [s]"), QStringLiteral("Ss"), QStringLiteral("St"),
                               QStringLiteral("eta")};
    // Addresses of the member pointers, so that the loop can store each new box in its own member.
    QLineEdit** edits[7] = {vertical ? &Av : &Ao,   vertical ? &Tbv : &Tbo, vertical ? &Tcv : &Tco,
                            vertical ? &Tdv : &Tdo, vertical ? &Ssv : &Sso, vertical ? &Stv : &Sto,
                            vertical ? &Qv : &Qo};
    for (int f = 0; f < 7; ++f) {
      QLabel* label = nullptr;
      *edits[f] = AddEdit(g, f, 0, labels[f], names[f][vertical ? 1 : 0],
                          [this, vertical, f] { SpectrumExit(vertical, static_cast<SpectrumField>(f)); }, &label);
      // Just this label is kept, because Reload switches its text between eta and q and hides it
      // on the collapse tab.
      if (f == FieldQ) (vertical ? LbQv : LbQo) = label;
    }
    // Read-only because it is derived: Reload copies Fo into the horizontal box and computes the
    // vertical one.
    QLineEdit* amplification =
        ReadOnly(AddEdit(g, 7, 0, vertical ? QStringLiteral("Fv") : QStringLiteral("Fo"), vertical ? "Fv1" : "Fo1", [] {}));
    (vertical ? Fv1 : Fo1) = amplification;
    auto* guide = new QPushButton(QStringLiteral("?"));
    guide->setObjectName(vertical ? QStringLiteral("GuidaFattoriV") : QStringLiteral("GuidaFattoriO"));
    g->addWidget(guide, 6, 2);
    (vertical ? GuidaFattoriV : GuidaFattoriO) = guide;
    return group;
  };
  tabPage->addWidget(spectrumGroup(false));
  tabPage->addWidget(spectrumGroup(true));
  panel->addLayout(tabPage);

  connect(CmbZona08, qOverload<int>(&QComboBox::activated), this, [this] { CmbZona08Change(); });
  connect(CmbClasse, qOverload<int>(&QComboBox::activated), this, [this] { CmbClasseChange(); });
  connect(CmbTipo, qOverload<int>(&QComboBox::activated), this, [this] { CmbTipoChange(); });
  connect(CmbDutt, qOverload<int>(&QComboBox::activated), this, [this] { CmbDuttChange(); });
  connect(CmbSuolo, qOverload<int>(&QComboBox::activated), this, [this] { CmbSuoloChange(); });
  connect(CmbTopo, qOverload<int>(&QComboBox::activated), this, [this] { CmbTopoChange(); });
  // Unlike the combo boxes' activated, currentChanged is also sent when code changes the tab. At
  // that moment tab_ still holds the tab that was left.
  connect(TabControl, &QTabBar::currentChanged, this, [this](int tab) { TabControlChange(tab); });
  connect(DefaultSpettri, &QPushButton::clicked, this, [this] { DefaultSpettriClick(); });
  connect(GuidaFattoriO, &QPushButton::clicked, this, [this] { GuidaFattoriClick(); });
  connect(GuidaFattoriV, &QPushButton::clicked, this, [this] { GuidaFattoriClick(); });
}

void TtbPsm::BuildPanel1996() {
  PanelNtc96 = new QWidget;
  PanelNtc96->setObjectName(QStringLiteral("PanelNtc96"));
  auto* panel = new QVBoxLayout(PanelNtc96);
  panel->setContentsMargins(0, 0, 0, 0);
  auto* group = new QGroupBox(QStringLiteral("Spettro di progetto"));
  auto* g = new QGridLayout(group);
  CmbZona96 = AddCombo(g, 0, 0, QStringLiteral("Zona"), "CmbZona96",
                       {QStringLiteral("Non sismica"), QStringLiteral("Zona 1"), QStringLiteral("Zona 2"),
                        QStringLiteral("Zona 3")});
  Cs96 = AddEdit(g, 1, 0, QStringLiteral("C"), "Cs96", [this] { Cs96Exit(); });
  // The argument picks the field and its box in Coefficient96Exit: 0 foundation, 1 structure, 2
  // protection.
  Ff96 = AddEdit(g, 2, 0, QStringLiteral("ε"), "Ff96", [this] { Coefficient96Exit(0); });
  Fs96 = AddEdit(g, 3, 0, QStringLiteral("β"), "Fs96", [this] { Coefficient96Exit(1); });
  Fp96 = AddEdit(g, 4, 0, QStringLiteral("I"), "Fp96", [this] { Coefficient96Exit(2); });
  BtnDef96 = new QPushButton(QStringLiteral("Valori di default"));
  BtnDef96->setObjectName(QStringLiteral("BtnDef96"));
  g->addWidget(BtnDef96, 5, 0, 1, 2);
  panel->addWidget(group);
  connect(CmbZona96, qOverload<int>(&QComboBox::activated), this, [this] { CmbZona96Change(); });
  connect(BtnDef96, &QPushButton::clicked, this, [this] { BtnDef96Click(); });
}

// Both arrays follow the order of SpectrumField, and the field is used as an index without a
// check.
QLineEdit* TtbPsm::SpectrumEdit(bool vertical, SpectrumField field) const {
  QLineEdit* const h[7] = {Ao, Tbo, Tco, Tdo, Sso, Sto, Qo};
  QLineEdit* const v[7] = {Av, Tbv, Tcv, Tdv, Ssv, Stv, Qv};
  return vertical ? v[field] : h[field];
}

// Shows the panel of the design code and fills it from the record, turning stored integers back
// into decimals. Handlers call it after recomputing, so that derived values appear as well. It
// also renews the flag of the seismic limit states, which depends on the code and the zone.
void TtbPsm::Reload() {
  const ProjectParametersRecord& p = ProjectParameters;
  if (p.designCode != DesignCode2008) {
    PanelNtc08->hide();
    PanelNtc96->show();
    const QSignalBlocker block(CmbZona96);
    // The four coefficients are stored in hundredths: 125 shows as 1.25.
    Cs96->setText(Fixed(p.seismicCoefficient96 / 100.0, 2));
    Ff96->setText(Fixed(p.foundationCoefficient96 / 100.0, 2));
    Fs96->setText(Fixed(p.structureCoefficient96 / 100.0, 2));
    Fp96->setText(Fixed(p.protectionCoefficient / 100.0, 2));
    // The zone can be 4 or 5 from the other panel, while this list ends at 3. The limit applies to
    // what is shown; the record keeps its value.
    const int zone = std::min<int>(p.seismicZone, 3);
    CmbZona96->setCurrentIndex(zone);
    for (QLineEdit* e : {Cs96, Ff96, Fs96, Fp96}) EnableEdit(e, zone != 0);
    if (tbPsmQ) tbPsmQ->Close();
  } else {
    PanelNtc96->hide();
    PanelNtc08->show();
    // The blockers last to the end of this branch, so filling the combo boxes and setting the tab
    // sends no signal to the handlers.
    const QSignalBlocker b1(CmbZona08), b2(CmbTipo), b3(CmbClasse), b4(CmbDutt), b5(CmbSuolo), b6(CmbTopo),
        b7(TabControl);
    CmbZona08->setCurrentIndex(p.seismicZone);
    CmbTipo->setCurrentIndex(p.constructionType);
    CmbClasse->setCurrentIndex(p.useClass);
    CmbDutt->setCurrentIndex(p.ductilityClass);
    CmbSuolo->setCurrentIndex(p.soilCategory);
    CmbTopo->setCurrentIndex(p.topographyCategory);
    VnVr->setText(QStringLiteral("%1/%2").arg(GetNominalLife()).arg(GetReferencePeriod()));
    // Coordinates are shown for zone 5 alone and the boxes are empty otherwise. They are stored in
    // thousandths of a degree: 41900 shows as 41.900.
    const bool fromSite = p.seismicZone == 5;
    Lng->setText(fromSite ? Fixed(p.longitude / 1000.0, 3) : QString());
    Lat->setText(fromSite ? Fixed(p.latitude / 1000.0, 3) : QString());
    Pro->setText(QString::number(p.returnPeriod[0]));
    Prd->setText(QString::number(p.returnPeriod[1]));
    Pru->setText(QString::number(p.returnPeriod[2]));
    Prc->setText(QString::number(p.returnPeriod[3]));

    const int k = tab_;
    TabControl->setCurrentIndex(k);
    static const char* kHints[4] = {
        "Parametri di calcolo per stato limite di Operatività (esercizio)",
        "Parametri di calcolo per stato limite di Danno (esercizio)",
        "Parametri di calcolo per stato limite di Salvaguardia Vita (ultimo)",
        "Parametri di calcolo per stato limite di Collasso Strutturale (ultimo)",
    };
    SetHint(TabControl, QString::fromUtf8(kHints[k]));
    // The scales differ: ag is in thousandths of g, Fo and Tc in hundredths. A stored 250 is 0.250
    // for ag but 2.50 for Fo.
    Ag->setText(Fixed(p.agStar[k] / 1000.0, 3));
    Fo->setText(Fixed(p.foStar[k] / 100.0, 2));
    Tc->setText(Fixed(p.tcStar[k] / 100.0, 2));
    for (int v = 0; v < 2; ++v) {
      const bool vertical = v == 1;
      // Six periods per limit state, first TB, TC and TD of the horizontal spectrum, then those of
      // the vertical. For k = 2 and v = 1 the offset is 12 + 3 = 15, so TB, TC and TD are entries
      // 15, 16 and 17.
      const int16_t* periods = p.spectrumPeriods + 6 * k + 3 * v;
      // Accelerations and factors are stored in pairs, horizontal then vertical: k = 1 has entries
      // 2 and 3.
      SpectrumEdit(vertical, FieldA)->setText(Fixed(p.groundAcceleration[2 * k + v] / 1000.0, 3));
      SpectrumEdit(vertical, FieldTb)->setText(Fixed(periods[0] / 100.0, 2));
      SpectrumEdit(vertical, FieldTc)->setText(Fixed(periods[1] / 100.0, 2));
      SpectrumEdit(vertical, FieldTd)->setText(Fixed(periods[2] / 100.0, 2));
      SpectrumEdit(vertical, FieldSs)->setText(Fixed((vertical ? p.ssVertical : p.ssHorizontal)[k] / 100.0, 2));
      SpectrumEdit(vertical, FieldSt)->setText(Fixed((vertical ? p.stVertical : p.stHorizontal)[k] / 100.0, 2));
      // The collapse factors are neither shown nor edited.
      if (k != SeismicSLC) SpectrumEdit(vertical, FieldQ)->setText(Fixed(p.spectrumFactors[2 * k + v] / 100.0, 2));
    }
    Fo1->setText(Fo->text());
    Fv1->setText(Fixed(ComputeVerticalAmplification(k), 2));
    // The same box holds the viscous factor for the states before SLV and the behaviour factor q
    // for SLV.
    const QString qLabel = k < SeismicSLV ? QStringLiteral("eta") : QStringLiteral("q");
    LbQo->setText(qLabel);
    LbQv->setText(qLabel);
    const bool collapse = k == SeismicSLC;
    for (QWidget* w : std::initializer_list<QWidget*>{Qo, Qv, LbQo, LbQv, GuidaFattoriO, GuidaFattoriV})
      w->setVisible(!collapse);

    EnableEdit(Lat, fromSite);
    EnableEdit(Lng, fromSite);
    // Zone 0 locks the other controls of the panel. The zone box is not among them, so the user
    // can choose a seismic zone again.
    const bool seismic = p.seismicZone != 0;
    for (QComboBox* c : {CmbTipo, CmbClasse, CmbDutt, CmbSuolo, CmbTopo}) c->setEnabled(seismic);
    for (QLineEdit* e : {Pro, Prd, Pru, Prc, Ag, Fo, Tc, Ao, Tbo, Tco, Tdo, Sso, Sto, Qo, Av, Tbv, Tcv, Tdv, Ssv, Stv, Qv})
      EnableEdit(e, seismic);
    for (QWidget* w : std::initializer_list<QWidget*>{TabControl, DefaultSpettri, GuidaFattoriO, GuidaFattoriV})
      w->setEnabled(seismic);
  }
  UpdateSeismicLimitStates();
}

// The edits of this window that go through here share one invalidation level; what varies is the
// kind of change told to the views, such as ChangeDesignSettings for a new zone.
void TtbPsm::Notify(ChangeKind changeKind) { Flux.NotifyChange(changeKind, InvalidationPushover); }

void TtbPsm::TabControlChange(int tab) {
  // The limits keep tab_ valid as an index into the arrays of four, and choosing the tab already
  // shown does nothing.
  if (tab < 0 || tab > 3 || tab == tab_) return;
  // The edits still show the tab that was left: keep what was typed there.
  CommitTabEdits();
  // The exit handlers use tab_ as their index, so it moves on after the commit; earlier, the old
  // tab's texts would go into the new tab's values.
  tab_ = tab;
  Reload();
}

// ---- the combo boxes ---------------------------------------------------------------

void TtbPsm::CmbZona08Change() {
  ProjectParametersRecord& p = ProjectParameters;
  // Choosing the item already stored ends here, so no results are dropped for it.
  if (!SetShortIfChanged(p.seismicZone, static_cast<int16_t>(CmbZona08->currentIndex()))) return;
  p.siteFromCoordinates = p.seismicZone == 5 ? 1 : 0;
  // Zones 1 to 4 and the coordinates get their hazard through different calls, and the spectrum is
  // recomputed when the call returns true. Zone 0 recomputes nothing and leaves the stored hazard
  // and spectrum as they were.
  if (p.seismicZone >= 1 && p.seismicZone <= 4) {
    if (UpdateSiteHazard()) ComputeSpectrumParameters();
  } else if (p.seismicZone == 5) {
    if (ReadSeismicHazard()) ComputeSpectrumParameters();
  }
  Notify(ChangeDesignSettings);
  Reload();
}

void TtbPsm::CmbClasseChange() {
  if (!SetShortIfChanged(ProjectParameters.useClass, static_cast<int16_t>(CmbClasse->currentIndex()))) return;
  // The return periods depend on the class, so they are renewed before the hazard is updated, and
  // the spectrum comes last.
  ComputeReturnPeriods();
  if (UpdateSiteHazard()) ComputeSpectrumParameters();
  // A new class also switches the damage and operational checks, which a new construction type
  // does not.
  SetUseClassChecks();
  Notify();
  Reload();
}

void TtbPsm::CmbTipoChange() {
  if (!SetShortIfChanged(ProjectParameters.constructionType, static_cast<int16_t>(CmbTipo->currentIndex()))) return;
  // The same chain as for the use class: return periods, hazard, spectrum.
  ComputeReturnPeriods();
  if (UpdateSiteHazard()) ComputeSpectrumParameters();
  Notify();
  Reload();
}

void TtbPsm::CmbDuttChange() {
  ProjectParametersRecord& p = ProjectParameters;
  if (!SetShortIfChanged(p.ductilityClass, static_cast<int16_t>(CmbDutt->currentIndex()))) return;
  SetCapacityDesignDefaults();
  SetBaseBehaviourFactor();
  SetOverstrengthRatio();
  // Comes after the three calls above because the factor is made from the terms they set. It is
  // stored in hundredths, in the horizontal entry of SLV; the vertical entry is not touched.
  p.spectrumFactors[2 * SeismicSLV] = static_cast<int16_t>(BehaviourFactorX100());
  Notify();
  Reload();
}

void TtbPsm::CmbSuoloChange() {
  if (!SetShortIfChanged(ProjectParameters.soilCategory, static_cast<int16_t>(CmbSuolo->currentIndex()))) return;
  // The soil does not alter the hazard values, so just the spectrum parameters are computed again.
  // The same goes for the topography.
  ComputeSpectrumParameters();
  Notify();
  Reload();
}

void TtbPsm::CmbTopoChange() {
  if (!SetShortIfChanged(ProjectParameters.topographyCategory, static_cast<int16_t>(CmbTopo->currentIndex()))) return;
  ComputeSpectrumParameters();
  Notify();
  Reload();
}

void TtbPsm::CmbTopoExit() {
  if (SetShortIfChanged(ProjectParameters.topographyCategory, static_cast<int16_t>(CmbTopo->currentIndex()))) Notify();
}

void TtbPsm::CmbZona96Change() {
  if (!SetShortIfChanged(ProjectParameters.seismicZone, static_cast<int16_t>(CmbZona96->currentIndex()))) return;
  // The coefficient is renewed from the new zone before Reload, which then shows it and locks the
  // boxes if the zone is 0.
  UpdateZoneCoefficient();
  Notify(ChangeDesignSettings);
  Reload();
}

// ---- the buttons ---------------------------------------------------------------------

void TtbPsm::DefaultSpettriClick() {
  // A copy of the whole record, so that the comparison below catches any field the call may
  // change. Pressing the button with the defaults already in place notifies nobody.
  const ProjectParametersRecord before = ProjectParameters;
  ComputeDefaultSpectrumParameters(tab_);
  // The spectra the analysis used are no longer those of the building.
  if (std::memcmp(&before, &ProjectParameters, sizeof before) != 0) Notify();
  Reload();
}

void TtbPsm::BtnDef96Click() {
  UpdateZoneCoefficient();
  Reload();
}

void TtbPsm::GuidaFattoriClick() { ShowSpectralFactorsWindow(); }

// ---- the edit fields ------------------------------------------------------------------

void TtbPsm::LatExit() {
  // A typed 41.9 is stored as 41900. A false result ends the handler, so leaving the box without a
  // change does not read the hazard again.
  if (!ParseScaledIntField(ProjectParameters.latitude, EditText(Lat), 0, 180, 1000)) return;
  if (!ReadSeismicHazard()) return;
  ComputeSpectrumParameters();
  Notify();
}

void TtbPsm::LngExit() {
  if (!ParseScaledIntField(ProjectParameters.longitude, EditText(Lng), 0, 360, 1000)) return;
  if (!ReadSeismicHazard()) return;
  ComputeSpectrumParameters();
  Notify();
}

void TtbPsm::ReturnPeriodExit(int s) {
  QLineEdit* const edits[4] = {Pro, Prd, Pru, Prc};
  if (s < 0 || s > 3) return;
  if (!ParseShortField(ProjectParameters.returnPeriod[s], EditText(edits[s]), 10, 5000)) return;
  if (!UpdateSiteHazard()) return;
  // A return period belongs to one limit state, so the defaults of that state alone are computed
  // again; the other three keep values typed by hand.
  ComputeDefaultSpectrumParameters(s);
  Notify();
}

// ag, Fo and Tc* are the hazard values of the tab shown. A change in one of them recomputes the
// default spectrum of that tab and leaves the other tabs alone.
void TtbPsm::AgExit() {
  if (!ParseScaledShortField(ProjectParameters.agStar[tab_], EditText(Ag), 0, 1, 1000)) return;
  ComputeDefaultSpectrumParameters(tab_);
  Notify();
}

void TtbPsm::FoExit() {
  if (!ParseScaledShortField(ProjectParameters.foStar[tab_], EditText(Fo), 0, 5, 100)) return;
  ComputeDefaultSpectrumParameters(tab_);
  Notify();
}

void TtbPsm::TcExit() {
  if (!ParseScaledShortField(ProjectParameters.tcStar[tab_], EditText(Tc), 0, 1, 100)) return;
  ComputeDefaultSpectrumParameters(tab_);
  Notify();
}

void TtbPsm::SpectrumExit(bool vertical, SpectrumField field) {
  ProjectParametersRecord& p = ProjectParameters;
  const int k = tab_, v = vertical ? 1 : 0;
  const std::string text = EditText(SpectrumEdit(vertical, field));
  // The same layout as in Reload: six periods per limit state, the vertical three after the
  // horizontal three.
  int16_t* periods = p.spectrumPeriods + 6 * k + 3 * v;
  bool changed = false;
  switch (field) {
    case FieldA: changed = ParseScaledShortField(p.groundAcceleration[2 * k + v], text, 0, 1, 1000); break;
    // Each period is bounded by its stored neighbours, which keeps TB <= TC <= TD <= 4 s. With TB
    // at 0.15 and TD at 2.00, TC may lie between 0.15 and 2.00. The bounds come from the record,
    // not from what the other boxes show.
    case FieldTb: changed = ParseScaledShortField(periods[0], text, 0, periods[1] / 100.0, 100); break;
    case FieldTc: changed = ParseScaledShortField(periods[1], text, periods[0] / 100.0, periods[2] / 100.0, 100); break;
    case FieldTd: changed = ParseScaledShortField(periods[2], text, periods[1] / 100.0, 4, 100); break;
    case FieldSs: changed = ParseScaledShortField((vertical ? p.ssVertical : p.ssHorizontal)[k], text, 0, 2, 100); break;
    case FieldSt: changed = ParseScaledShortField((vertical ? p.stVertical : p.stHorizontal)[k], text, 1, 1.6, 100); break;
    case FieldQ: {
      // Before SLV the value is a viscous factor between 0.5 and 1. From SLV on it is a q from 1
      // up to 9 for the horizontal spectrum or 4 for the vertical.
      const double lo = k < SeismicSLV ? 0.5 : 1, hi = k < SeismicSLV ? 1 : vertical ? 4 : 9;
      changed = ParseScaledShortField(p.spectrumFactors[2 * k + v], text, lo, hi, 100);
      break;
    }
  }
  // Nothing is recomputed here, because these boxes are themselves the spectrum; a value typed by
  // hand stays until the parameters are next computed.
  if (changed) Notify();
}

void TtbPsm::Cs96Exit() {
  if (ParseScaledShortField(ProjectParameters.seismicCoefficient96, EditText(Cs96), 0.01, 1, 100)) Notify();
}

// The three coefficients share the bounds 1 to 1.6, that is 100 to 160 as stored.
void TtbPsm::Coefficient96Exit(int i) {
  ProjectParametersRecord& p = ProjectParameters;
  int16_t* const fields[3] = {&p.foundationCoefficient96, &p.structureCoefficient96, &p.protectionCoefficient};
  QLineEdit* const edits[3] = {Ff96, Fs96, Fp96};
  if (i < 0 || i > 2) return;
  if (ParseScaledShortField(*fields[i], EditText(edits[i]), 1, 1.6, 100)) Notify();
}

void TtbPsm::CommitTabEdits() {
  AgExit();
  FoExit();
  TcExit();
  for (bool vertical : {false, true}) {
    // The loop needs the enumerators from FieldA to FieldQ to be consecutive, with FieldQ last.
    for (int f = FieldA; f <= FieldQ; ++f) {
      // The collapse tab hides its behaviour factors: their stale texts are
      // not the collapse factors.
      if (f == FieldQ && tab_ == SeismicSLC) continue;
      SpectrumExit(vertical, static_cast<SpectrumField>(f));
    }
  }
}

void TtbPsm::FormDeactivate() {
  // FormClose clears tbPsm, so a deactivation that arrives after it writes nothing into the
  // project.
  if (tbPsm != this) return;
  // Just the panel in use is committed; the boxes of the hidden one may hold old texts.
  if (ProjectParameters.designCode != DesignCode2008) {
    Cs96Exit();
    for (int i = 0; i < 3; ++i) Coefficient96Exit(i);
  } else {
    LatExit();
    LngExit();
    for (int s = 0; s < 4; ++s) ReturnPeriodExit(s);
    CommitTabEdits();
  }
  UpdateSeismicLimitStates();
}

// ---- spectral factors ------------------------------------------------------------------

TtbPsmQ::TtbPsmQ(QWidget* parent)
    : OptionWindow(WindowName::tbPsmQ, QStringLiteral("Fattori spettrali"), 791, parent) {
  SetHint(this, QStringLiteral("Fattore di struttura orizzontale come da Ordinanza 3274/2003"));
  auto* layout = new QVBoxLayout(Body());
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("Panel0"));
  auto* pl = new QVBoxLayout(panel);
  pl->setContentsMargins(0, 0, 0, 0);

  auto* viscous = new QGroupBox(QStringLiteral("Fattore viscoso per s.l. SLO/SLD"));
  auto* gv = new QGridLayout(viscous);
  // Both viscous factors are for display: Reload puts the defaults back into the record before
  // showing them.
  EtaO = ReadOnly(AddEdit(gv, 0, 0, QStringLiteral("orizz."), "EtaO", [] {}));
  EtaV = ReadOnly(AddEdit(gv, 1, 0, QStringLiteral("vert."), "EtaV", [] {}));
  gv->addWidget(new QLabel(QString::fromUtf8("η = [10/(5+ξ)]<sup>1/2</sup>")), 0, 2, 2, 1);
  pl->addWidget(viscous);

  auto* factors = new QGroupBox(QStringLiteral("Fattori di struttura per s.l. SLV/SLC"));
  auto* gf = new QGridLayout(factors);
  const QStringList regular = {QStringLiteral("Regolare"), QStringLiteral("Non regolare")};
  ComboRegoh = AddCombo(gf, 0, 0, QStringLiteral("Regolarità in altezza"), "ComboRegoh", regular);
  // The argument is the row of the table in FactorExit: 0 Kr, 1 Kw, 2 Ka, 3 the overstrength
  // ratio.
  Kr = AddEdit(gf, 0, 2, QStringLiteral("Kr"), "Kr", [this] { FactorExit(0); });
  ComboRegop = AddCombo(gf, 1, 0, QStringLiteral("Regolarità in pianta"), "ComboRegop", regular);
  Kw = AddEdit(gf, 1, 2, QStringLiteral("Kw"), "Kw", [this] { FactorExit(1); });
  EditDutts = ReadOnly(AddEdit(gf, 2, 0, QStringLiteral("Classe di duttilità"), "EditDutts", [] {}));
  Ka = AddEdit(gf, 2, 2, QStringLiteral("Ka"), "Ka", [this] { FactorExit(2); });
  // The position in this list is stored as the structure type, so the order must not change.
  ComboTipos = AddCombo(gf, 3, 0, QStringLiteral("Tipologia strutturale"), "ComboTipos",
                        {QStringLiteral("A telaio"), QStringLiteral("A pareti accoppiate"),
                         QStringLiteral("A pareti non accoppiate"), QStringLiteral("Mista equivalente a telaio"),
                         QStringLiteral("Mista eq. a pareti acc."), QStringLiteral("Mista eq. a pareti non acc."),
                         QStringLiteral("Deformabile torsionalmente"), QStringLiteral("A pendolo inverso")});
  Rs = AddEdit(gf, 3, 2, QStringLiteral("au/a1"), "Rs", [this] { FactorExit(3); });
  // Derived boxes: Reload fills them with the computed horizontal factor and the fixed vertical
  // one.
  qo = ReadOnly(AddEdit(gf, 4, 0, QStringLiteral("Fattore di struttura orizzontale: qo = Kr Kw Ka au/al"), "qo", [] {}));
  qv = ReadOnly(AddEdit(gf, 5, 0, QStringLiteral("Fattore di struttura verticale      qv = 1.5"), "qv", [] {}));
  pl->addWidget(factors);
  layout->addWidget(panel);

  connect(ComboRegoh, qOverload<int>(&QComboBox::activated), this, [this] { ComboRegohChange(); });
  connect(ComboRegop, qOverload<int>(&QComboBox::activated), this, [this] { ComboRegopChange(); });
  connect(ComboTipos, qOverload<int>(&QComboBox::activated), this, [this] { ComboTiposChange(); });
  // The first paint loads the window.
  PostFormCommand(this, FormCommandReload);
}

TtbPsmQ::~TtbPsmQ() {
  if (tbPsmQ == this) tbPsmQ = nullptr;
}

void TtbPsmQ::FormClose() {
  if (tbPsmQ == this) tbPsmQ = nullptr;
}

// Besides showing the record this writes to it: it restores the viscous factors and sets both q of
// SLV from the current terms. Each of the two parts notifies Flux only if it changed a stored
// value, so a reload with nothing new drops no results.
void TtbPsmQ::Reload() {
  ProjectParametersRecord& p = ProjectParameters;
  const ProjectParametersRecord& d = kDefaultProjectParameters;
  // The viscous factors of SLO and SLD are not edited: always the defaults.
  bool restored = false;
  // Entries 0 to 3 are the horizontal and vertical factors of SLO and SLD.
  for (int i = 0; i < 4; ++i)
    if (p.spectrumFactors[i] != d.spectrumFactors[i]) restored = true;
  if (restored) {
    for (int i = 0; i < 4; ++i) p.spectrumFactors[i] = d.spectrumFactors[i];
    Flux.NotifyChange(ChangeParameters, InvalidationPushover);
  }
  EtaO->setText(Fixed(p.spectrumFactors[2 * SeismicSLD] / 100.0, 2));
  EtaV->setText(Fixed(p.spectrumFactors[2 * SeismicSLD + 1] / 100.0, 2));
  Kr->setText(Fixed(p.kr / 100.0, 2));
  Ka->setText(Fixed(p.ka / 100.0, 2));
  Kw->setText(Fixed(p.kw / 100.0, 2));
  Rs->setText(Fixed(p.overstrengthRatio / 100.0, 2));
  // Kept for the comparison at the end, since the next two lines overwrite both.
  const int16_t oldH = p.spectrumFactors[2 * SeismicSLV], oldV = p.spectrumFactors[2 * SeismicSLV + 1];
  p.spectrumFactors[2 * SeismicSLV] = static_cast<int16_t>(BehaviourFactorX100());
  // 1.5 in hundredths. It replaces whatever was stored, including a vertical q typed in the site
  // window.
  p.spectrumFactors[2 * SeismicSLV + 1] = 150;
  qo->setText(Fixed(p.spectrumFactors[2 * SeismicSLV] / 100.0, 2));
  qv->setText(Fixed(p.spectrumFactors[2 * SeismicSLV + 1] / 100.0, 2));
  {
    // The blockers keep the setting of the three indexes from sending signals while the record is
    // being shown.
    const QSignalBlocker b1(ComboTipos), b2(ComboRegoh), b3(ComboRegop);
    ComboTipos->setCurrentIndex(p.structureType);
    ComboRegoh->setCurrentIndex(p.heightRegularity);
    ComboRegop->setCurrentIndex(p.planRegularity);
  }
  EditDutts->setText(p.ductilityClass == 0 ? QStringLiteral("Classe A [alta]") : QStringLiteral("Classe B [bassa]"));
  if (p.spectrumFactors[2 * SeismicSLV] != oldH || p.spectrumFactors[2 * SeismicSLV + 1] != oldV)
    Flux.NotifyChange(ChangeParameters, InvalidationPushover);
}

void TtbPsmQ::FactorExit(int i) {
  ProjectParametersRecord& p = ProjectParameters;
  struct Factor {
    int16_t* field;
    QLineEdit* edit;
    double min, max;
  };
  // The bounds are in the units the user types; the parse stores hundredths. Kw may go from 0.5 to
  // 1, stored as 50 to 100, and the overstrength ratio from 1 to 2.
  const Factor factors[4] = {{&p.kr, Kr, 0.1, 6}, {&p.kw, Kw, 0.5, 1}, {&p.ka, Ka, 0.1, 6}, {&p.overstrengthRatio, Rs, 1, 2}};
  if (i < 0 || i > 3) return;
  // Taken before the parse, which writes straight into the record; a later copy would show no
  // difference.
  const ProjectParametersRecord before = p;
  if (!ParseScaledShortField(*factors[i].field, EditText(factors[i].edit), factors[i].min, factors[i].max, 100)) return;
  // Reload goes first because it puts the new q into the record. The comparison that follows then
  // sees the changed term and the q that results from it together.
  Reload();
  FollowSeismicFactorChanges(before);
}

void TtbPsmQ::ComboRegohChange() {
  const ProjectParametersRecord before = ProjectParameters;
  // The copy above must come before this call, which already stores the new value.
  if (!SetShortIfChanged(ProjectParameters.heightRegularity, static_cast<int16_t>(ComboRegoh->currentIndex()))) return;
  // The factor tied to the regularity is set before Reload, which computes q from the terms.
  SetHeightRegularityFactor();
  Reload();
  FollowSeismicFactorChanges(before);
}

void TtbPsmQ::ComboRegopChange() {
  const ProjectParametersRecord before = ProjectParameters;
  if (!SetShortIfChanged(ProjectParameters.planRegularity, static_cast<int16_t>(ComboRegop->currentIndex()))) return;
  // Regularity in plan acts on the overstrength ratio, where regularity in height has its own
  // factor.
  SetOverstrengthRatio();
  Reload();
  FollowSeismicFactorChanges(before);
}

// The structure type gives the base of ka, the overstrength ratio and the
// capacity-design defaults.
void TtbPsmQ::ComboTiposChange() {
  const ProjectParametersRecord before = ProjectParameters;
  if (!SetShortIfChanged(ProjectParameters.structureType, static_cast<int16_t>(ComboTipos->currentIndex()))) return;
  // The three defaults are set before Reload, so q is computed once from the finished terms. They
  // replace values typed by hand for the former type.
  SetCapacityDesignDefaults();
  SetBaseBehaviourFactor();
  SetOverstrengthRatio();
  Reload();
  FollowSeismicFactorChanges(before);
}

void TtbPsmQ::FormDeactivate() {
  // After FormClose the pointer no longer leads here, and the texts of a closed window are not
  // committed.
  if (tbPsmQ != this) return;
  // Each call takes its own copy of the record and stops if its value is unchanged, so leaving an
  // untouched window recomputes nothing.
  for (int i = 0; i < 4; ++i) FactorExit(i);
}

// ---- opening and registration -----------------------------------------------------

TtbPsmQ* ShowSpectralFactorsWindow() { return ShowOptionWindow(tbPsmQ); }

// Registers an opener for each window under its name, so that either can be opened by name without
// its type being known.
void RegisterSeismicWindows() {
  RegisterOptionWindow(WindowName::tbPsm, [] { return ShowOptionWindow(tbPsm); });
  RegisterOptionWindow(WindowName::tbPsmQ, [] { return ShowOptionWindow(tbPsmQ); });
}
